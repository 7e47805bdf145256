/*
 * Forwards the Visit method of each DOP kind to VisitDefault, so a derived detector has to write
 * code just for the kinds it treats differently. No state is held here, and the result is whatever
 * the derived class records.
 */
#include "odxaccess/DopBaseDefaultVisitor.h"

#include "odxmodel/ComplexDop.h"
#include "odxmodel/Dtc.h"

namespace NODXACCESS {

VDopBaseDefaultVisitor::~VDopBaseDefaultVisitor() = default;

// The conversion to VDopBase needs the full class definition from the model headers. VisitDefault
// no longer sees the static kind and has to ask the DOP itself if it matters.
void VDopBaseDefaultVisitor::VisitStructure(NODX220::VStructure& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitEnvData(NODX220::VEnvData& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitStaticField(NODX220::VStaticField& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitEndOfPduField(NODX220::VEndOfPduField& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitMux(NODX220::VMux& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    VisitDefault(p_dop);
}

void VDopBaseDefaultVisitor::VisitDtcDop(NODX220::VDtcDop& p_dop)
{
    VisitDefault(p_dop);
}

}  // namespace NODXACCESS
