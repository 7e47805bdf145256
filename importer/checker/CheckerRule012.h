// Checker rule 12 on a DATA-OBJECT-PROP: MIN-LENGTH of a MIN-MAX-LENGTH-TYPE not above its MAX-LENGTH.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule012 : public VDopBasedCheckerRule {
public:
    VCheckerRule012();
    ~VCheckerRule012() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
