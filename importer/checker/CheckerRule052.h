// Checker rule 52 on a DATA-OBJECT-PROP: TAB-INTP scales have exactly one numeric LOWER-LIMIT and no UPPER-LIMIT.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule052 : public VDopBasedCheckerRule {
public:
    VCheckerRule052();
    ~VCheckerRule052() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
