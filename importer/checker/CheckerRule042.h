// Checker rule 42 on a DATA-OBJECT-PROP: IS-HIGHLOW-BYTE-ORDER false on a byte field or narrow string only in a
// LEADING-LENGTH-INFO-TYPE.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule042 : public VDopBasedCheckerRule {
public:
    VCheckerRule042();
    ~VCheckerRule042() override;
    void Check() override;
};

}  // namespace NODX220::SmidgetsImport
