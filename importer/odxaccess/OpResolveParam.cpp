/*
 * Sorts a PARAM by double dispatch: the callback for its real kind stores the address in a
 * short-lived resolver, and the cast returns the pointer of the kind it was asked for. A further
 * cast needs just one more static method that reads the matching pointer.
 */
#include "odxaccess/OpResolveParam.h"

namespace NODXACCESS {

VOpResolveParam::~VOpResolveParam() = default;

NODX220::VReserved* VOpResolveParam::AsReserved(NODX220::VParam& p_param)
{
    VOpResolveParam resolver;
    resolver.DispatchParam(p_param);
    return resolver.mpReserved;
}

NODX220::VTableKey* VOpResolveParam::AsTableKey(NODX220::VParam& p_param)
{
    // The new resolver starts with all pointers null, so nothing from an earlier PARAM can leak
    // into this answer.
    VOpResolveParam resolver;
    resolver.DispatchParam(p_param);
    return resolver.mpTableKey;
}

NODX220::VTableStruct* VOpResolveParam::AsTableStruct(NODX220::VParam& p_param)
{
    VOpResolveParam resolver;
    resolver.DispatchParam(p_param);
    return resolver.mpTableStruct;
}

// Null also for PHYS-CONST, SYSTEM and LENGTH-KEY: they link to a DOP as well, but each has a
// callback of its own.
NODX220::VValue* VOpResolveParam::AsValue(NODX220::VParam& p_param)
{
    VOpResolveParam resolver;
    resolver.DispatchParam(p_param);
    return resolver.mpValue;
}

void VOpResolveParam::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    mpCodedConst = &p_param;
}

void VOpResolveParam::VisitDynamic(NODX220::VDynamic& p_param)
{
    mpDynamic = &p_param;
}

void VOpResolveParam::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    mpLengthKey = &p_param;
}

void VOpResolveParam::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    mpMatchingRequestParam = &p_param;
}

void VOpResolveParam::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    mpNrcConst = &p_param;
}

void VOpResolveParam::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    mpPhysConst = &p_param;
}

void VOpResolveParam::VisitReserved(NODX220::VReserved& p_param)
{
    mpReserved = &p_param;
}

void VOpResolveParam::VisitSystem(NODX220::VSystem& p_param)
{
    mpSystem = &p_param;
}

// A TABLE-ENTRY is neither a TABLE-KEY nor a TABLE-STRUCT here; both of those casts answer null
// for it.
void VOpResolveParam::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    mpTableEntry = &p_param;
}

void VOpResolveParam::VisitTableKey(NODX220::VTableKey& p_param)
{
    mpTableKey = &p_param;
}

void VOpResolveParam::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    mpTableStruct = &p_param;
}

void VOpResolveParam::VisitValue(NODX220::VValue& p_param)
{
    mpValue = &p_param;
}

}  // namespace NODXACCESS
