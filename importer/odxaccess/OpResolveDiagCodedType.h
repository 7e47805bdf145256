// Turns a DIAG-CODED-TYPE of any kind into one concrete kind, or null, so
// that callers never cast by hand.
#pragma once

#include "odxmodel/DiagCodedType.h"

namespace NODXACCESS {

class VOpResolveDiagCodedType : private NODX220::VDiagCodedTypeVisitor {
public:
    ~VOpResolveDiagCodedType() override;

    // The type as STANDARD-LENGTH-TYPE, or null when it is of another kind.
    static NODX220::VStandardLengthType* AsStandardLengthType(NODX220::VDiagCodedType& p_type);

private:
    VOpResolveDiagCodedType() = default;

    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type) override;
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type) override;
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type) override;
    void VisitStandardLengthType(NODX220::VStandardLengthType& p_type) override;

    // Not owned; at most one is set.
    NODX220::VLeadingLengthInfoType* mpLeadingLengthInfoType = nullptr;
    NODX220::VMinMaxLengthType* mpMinMaxLengthType = nullptr;
    NODX220::VParamLengthInfoType* mpParamLengthInfoType = nullptr;
    NODX220::VStandardLengthType* mpStandardLengthType = nullptr;
};

}  // namespace NODXACCESS
