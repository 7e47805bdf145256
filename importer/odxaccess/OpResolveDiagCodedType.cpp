/*
 * Each callback stores the object it is handed in the pointer of its own kind, and the static cast
 * reads back one of those pointers once the dispatch has returned.
 */
#include "odxaccess/OpResolveDiagCodedType.h"

namespace NODXACCESS {

VOpResolveDiagCodedType::~VOpResolveDiagCodedType() = default;

NODX220::VStandardLengthType* VOpResolveDiagCodedType::AsStandardLengthType(NODX220::VDiagCodedType& p_type)
{
    VOpResolveDiagCodedType resolver;
    resolver.DispatchDiagCodedType(p_type);
    // Still null when the dispatch ended in the callback of another kind.
    return resolver.mpStandardLengthType;
}

void VOpResolveDiagCodedType::VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type)
{
    mpLeadingLengthInfoType = &p_type;
}

void VOpResolveDiagCodedType::VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type)
{
    mpMinMaxLengthType = &p_type;
}

void VOpResolveDiagCodedType::VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type)
{
    mpParamLengthInfoType = &p_type;
}

void VOpResolveDiagCodedType::VisitStandardLengthType(NODX220::VStandardLengthType& p_type)
{
    mpStandardLengthType = &p_type;
}

}  // namespace NODXACCESS
