// Checker rule 138 on a DATA-OBJECT-PROP: TEXTTABLE: scales with the same text have the same inverse value.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule138 : public VDopBasedCheckerRule {
public:
    VCheckerRule138();
    ~VCheckerRule138() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
