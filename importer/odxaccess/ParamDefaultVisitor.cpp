/*
 * Passes each of the twelve PARAM kinds, as its VParam base, to the pure virtual VisitDefault. A
 * detector that overrides one kind takes it out of this default path, while the others still
 * arrive at its VisitDefault. The concrete type is gone from the signature there, so a detector
 * that needs members of one kind overrides that kind's method. These methods add no checks and
 * keep no state.
 */
#include "odxaccess/ParamDefaultVisitor.h"

namespace NODXACCESS {

VParamDefaultVisitor::~VParamDefaultVisitor() = default;

void VParamDefaultVisitor::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitDynamic(NODX220::VDynamic& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitReserved(NODX220::VReserved& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitSystem(NODX220::VSystem& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitTableKey(NODX220::VTableKey& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    VisitDefault(p_param);
}

void VParamDefaultVisitor::VisitValue(NODX220::VValue& p_param)
{
    VisitDefault(p_param);
}

}  // namespace NODXACCESS
