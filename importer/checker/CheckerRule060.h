// Checker rule 60 on a DATA-OBJECT-PROP: LINEAR, TAB-INTP, SCALE-LINEAR, RAT-FUNC, SCALE-RAT-FUNC: numeric coded and
// physical types.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule060 : public VDopBasedCheckerRule {
public:
    VCheckerRule060();
    ~VCheckerRule060() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
