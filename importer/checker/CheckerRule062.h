// Checker rule 62 on a DATA-OBJECT-PROP: TEXTTABLE: no float coded type.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule062 : public VDopBasedCheckerRule {
public:
    VCheckerRule062();
    ~VCheckerRule062() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
