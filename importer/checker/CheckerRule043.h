// Checker rule 43 on a DATA-OBJECT-PROP: INTERNAL-CONSTR only over an ordered coded type.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule043 : public VDopBasedCheckerRule {
public:
    VCheckerRule043();
    ~VCheckerRule043() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
