// Checker rule 130 on a DATA-OBJECT-PROP: Every scale has a LOWER-LIMIT; without UPPER-LIMIT it is CLOSED (not for
// LINEAR, COMPUCODE, RAT-FUNC).
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule130 : public VDopBasedCheckerRule {
public:
    VCheckerRule130();
    ~VCheckerRule130() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
