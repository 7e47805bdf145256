// Checker rule 11 on a DATA-OBJECT-PROP: PHYSICAL-TYPE/DISPLAY-RADIX only with A_UINT32, PHYSICAL-TYPE/PRECISION only
// with a float type.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule011 : public VDopBasedCheckerRule {
public:
    VCheckerRule011();
    ~VCheckerRule011() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
