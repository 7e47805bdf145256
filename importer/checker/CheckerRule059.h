// Checker rule 59 on a DATA-OBJECT-PROP: IDENTICAL: coded and physical type are the same (strings become
// A_UNICODE2STRING).
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule059 : public VDopBasedCheckerRule {
public:
    VCheckerRule059();
    ~VCheckerRule059() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
