// Checker rule 61 on a DATA-OBJECT-PROP: TEXTTABLE: physical type A_UNICODE2STRING.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule061 : public VDopBasedCheckerRule {
public:
    VCheckerRule061();
    ~VCheckerRule061() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
