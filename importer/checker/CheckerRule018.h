// Checker rule 18 on a DTC-DOP: the TROUBLE-CODEs of the DTCs written inside
// it are unique.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule018 : public VDTCDopBasedCheckerRule {
public:
    VCheckerRule018();
    ~VCheckerRule018() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
