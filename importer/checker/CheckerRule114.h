// Checker rule 114 on a DATA-OBJECT-PROP: Numeric coded types only in a STANDARD-LENGTH-TYPE or PARAM-LENGTH-INFO-TYPE.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule114 : public VDopBasedCheckerRule {
public:
    VCheckerRule114();
    ~VCheckerRule114() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
