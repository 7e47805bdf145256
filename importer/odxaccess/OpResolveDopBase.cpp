/*
 * Sorts a DOP-BASE by double dispatch: the casts hand it to a temporary resolver, the callback for
 * its real kind stores the address, and the cast returns the one pointer it was asked for. The
 * result points at the caller's object, not at the resolver, so it stays usable after the resolver
 * is gone.
 */
#include "odxaccess/OpResolveDopBase.h"

#include "odxmodel/ComplexDop.h"
#include "odxmodel/Dtc.h"

namespace NODXACCESS {

VOpResolveDopBase::~VOpResolveDopBase() = default;

NODX220::VDataObjectProp* VOpResolveDopBase::AsDataObjectProp(NODX220::VDopBase& p_dop)
{
    VOpResolveDopBase resolver;
    resolver.DispatchDopBase(p_dop);
    return resolver.mpDataObjectProp;
}

NODX220::VDynamicLengthField* VOpResolveDopBase::AsDynamicLengthField(NODX220::VDopBase& p_dop)
{
    VOpResolveDopBase resolver;
    resolver.DispatchDopBase(p_dop);
    return resolver.mpDynamicLengthField;
}

NODX220::VMux* VOpResolveDopBase::AsMux(NODX220::VDopBase& p_dop)
{
    VOpResolveDopBase resolver;
    resolver.DispatchDopBase(p_dop);
    return resolver.mpMux;
}

NODX220::VStructure* VOpResolveDopBase::AsStructure(NODX220::VDopBase& p_dop)
{
    VOpResolveDopBase resolver;
    resolver.DispatchDopBase(p_dop);
    return resolver.mpStructure;
}

void VOpResolveDopBase::VisitStructure(NODX220::VStructure& p_dop)
{
    mpStructure = &p_dop;
}

void VOpResolveDopBase::VisitEnvData(NODX220::VEnvData& p_dop)
{
    mpEnvData = &p_dop;
}

// An ENV-DATA-DESC reaching this callback leaves mpStructure null, so AsStructure does not pass it
// off as a STRUCTURE.
void VOpResolveDopBase::VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop)
{
    mpEnvDataDesc = &p_dop;
}

void VOpResolveDopBase::VisitStaticField(NODX220::VStaticField& p_dop)
{
    mpStaticField = &p_dop;
}

void VOpResolveDopBase::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    mpDynamicLengthField = &p_dop;
}

void VOpResolveDopBase::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop)
{
    mpDynamicEndmarkerField = &p_dop;
}

void VOpResolveDopBase::VisitEndOfPduField(NODX220::VEndOfPduField& p_dop)
{
    mpEndOfPduField = &p_dop;
}

void VOpResolveDopBase::VisitMux(NODX220::VMux& p_dop)
{
    mpMux = &p_dop;
}

void VOpResolveDopBase::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    mpDataObjectProp = &p_dop;
}

// A DTC-DOP is kept apart from a DATA-OBJECT-PROP: AsDataObjectProp answers null for it, and
// callers must be ready for that.
void VOpResolveDopBase::VisitDtcDop(NODX220::VDtcDop& p_dop)
{
    mpDtcDop = &p_dop;
}

}  // namespace NODXACCESS
