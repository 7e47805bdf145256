#include "paramconversion/ParamCreateVisitor.h"

#include "dopconversion/DiagLayerInfo.h"
#include "frame/ImportException.h"
#include "importmodel/Interchangeable.h"
#include "odxaccess/ParamViewInfo.h"

namespace NODX220::SmidgetsImport {

VParamCreateVisitor::VParamCreateVisitor(VDiagLayerInfo* p_layerInfo, ImportTamo::VInterchangeableCollection* p_target,
                                         VImportedDopCollector* p_collector, bool* p_useMuxForTable,
                                         NODXACCESS::VBitfieldDataContainer const* p_bitfieldData,
                                         bool* p_omitGapFillers)
    : mpLayerInfo(p_layerInfo),
      mpTargetCollection(p_target),
      mpImportedDopCollector(p_collector),
      mpBitfieldDataContainer(p_bitfieldData),
      mpOmitGapFillers(p_omitGapFillers),
      mpUseMuxForTable(p_useMuxForTable)
{
}

VParamCreateVisitor::~VParamCreateVisitor() = default;

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParamPtrList(NODXACCESS::VParamPtrList&, std::wstring&)
{
    return nullptr;
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromStructureParams(NODX220::VParamCollection&, std::uint32_t,
                                                                             std::wstring&)
{
    return nullptr;
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParams(NODX220::VParamCollection& p_params,
                                                                    std::wstring& p_errorText)
{
    return CreateFromStructureParams(p_params, kNoByteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromViewInfo(NODXACCESS::VParamViewInfo& p_record,
                                                                      bool* p_direct, std::wstring& p_errorText)
{
    if (!NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(*p_record.GetParam()) && p_direct != nullptr &&
        *p_direct) {
        mpCreatedInterchangeable = nullptr;
        p_record.GetParam()->Accept(*this);
        return mpCreatedInterchangeable;
    }
    return CreateDataObject(p_record, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateDataObject(NODXACCESS::VParamViewInfo& p_record,
                                                                    std::wstring&)
{
    mpCreatedInterchangeable = nullptr;
    p_record.GetParam()->Accept(*this);
    return mpCreatedInterchangeable;
}

void VParamCreateVisitor::VisitCodedConst(NODX220::VCodedConst&) {}
void VParamCreateVisitor::VisitDynamic(NODX220::VDynamic&) {}
void VParamCreateVisitor::VisitLengthKey(NODX220::VLengthKey&) {}
void VParamCreateVisitor::VisitMatchingRequestParam(NODX220::VMatchingRequestParam&) {}
void VParamCreateVisitor::VisitNrcConst(NODX220::VNrcConst&) {}
void VParamCreateVisitor::VisitPhysConst(NODX220::VPhysConst&) {}
void VParamCreateVisitor::VisitReserved(NODX220::VReserved&) {}
void VParamCreateVisitor::VisitSystem(NODX220::VSystem&) {}
void VParamCreateVisitor::VisitTableEntry(NODX220::VTableEntry&) {}
void VParamCreateVisitor::VisitTableKey(NODX220::VTableKey&) {}
void VParamCreateVisitor::VisitTableStruct(NODX220::VTableStruct&) {}
void VParamCreateVisitor::VisitValue(NODX220::VValue&) {}

}  // namespace NODX220::SmidgetsImport
