// Checker rule 228 on a DATA-OBJECT-PROP: LINEAR and SCALE-LINEAR: COMPU-DENOMINATOR is a whole number (only a 2.2.0
// document is rejected, others warn).
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule228 : public VDopBasedCheckerRule {
public:
    VCheckerRule228();
    ~VCheckerRule228() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
