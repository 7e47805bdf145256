// Checker rule 117 on a DATA-OBJECT-PROP: TEXTTABLE over a string coded type: no ranges, a scale stands for one value.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule117 : public VDopBasedCheckerRule {
public:
    VCheckerRule117();
    ~VCheckerRule117() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
