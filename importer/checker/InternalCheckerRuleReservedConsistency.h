// The importer's own rule on a PARAM: a RESERVED must take one fixed bit
// length, the one its BIT-LENGTH gives.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VInternalCheckerRuleReservedConsistency : public VParamBasedCheckerRule {
public:
    VInternalCheckerRuleReservedConsistency();
    ~VInternalCheckerRuleReservedConsistency() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
