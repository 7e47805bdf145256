/*
 * Fills an intermediate DTC collection from one DTC-DOP. The shared Import builds a column mapper
 * and a collection importer for the manufacturer pair, lets them add the entries, and then sets
 * variant, instance and OID. Each manufacturer class calls that shared Import first and afterwards
 * overwrites variant and instance; the other order would lose its names.
 * VDiagLayerServiceMappingVisitor supplies the shared variant by letting the layer's kind pick the
 * visit method.
 */
#include "Dtcs/DtcDopImporter.h"

#include <cstdint>
#include <memory>

#include "Dtcs/DtcCollection.h"
#include "Dtcs/DtcDop2DtcCollectionImporterFactory.h"
#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"
#include "Dtcs/Sdg2DtcColumnMapper.h"
#include "Dtcs/Sdg2DtcColumnMapperFactory.h"
#include "frame/ScopeExit.h"
#include "odxmodel/Dtc.h"

namespace NODXIMPORTTOOLS {

namespace {

// Serves four of the five layer kinds; an ECU variant brings its own name.
wchar_t const kBaseVariantName[] = L"Basis_Variante";

// The Porsche variant names by protocol standard.
wchar_t const* PorscheVariant(NODXACCESS::VProtocolStandard p_protocolStandard)
{
    // Values 0 and 1 share Base_Variant, 2 is written without the underscore, and another value,
    // such as 3, gives an empty name. Callers store the empty name too, so nothing of the layer's
    // variant remains.
    std::int32_t const protocolStandard = p_protocolStandard;
    if (protocolStandard == 2) {
        return L"BasisVariante";
    }
    if (protocolStandard == 0 || protocolStandard == 1) {
        return L"Base_Variant";
    }
    return L"";
}

}  // namespace

VDtcDopImporter::VDtcDopImporter(NODXACCESS::VManufacturer p_sourceManufacturer,
                                 NODXACCESS::VManufacturer p_targetManufacturer,
                                 NODXACCESS::VProtocolStandard p_protocolStandard)
    : mSourceManufacturer(p_sourceManufacturer),
      mTargetManufacturer(p_targetManufacturer),
      mProtocolStandard(p_protocolStandard)
{
}

VDtcDopImporter::~VDtcDopImporter() = default;

NODXACCESS::VManufacturer VDtcDopImporter::GetSourceManufacturer() const
{
    return mSourceManufacturer;
}

NODXACCESS::VManufacturer VDtcDopImporter::GetTargetManufacturer() const
{
    return mTargetManufacturer;
}

NODXACCESS::VProtocolStandard VDtcDopImporter::GetProtocolStandard() const
{
    return mProtocolStandard;
}

// The layer is held as a plain pointer and has to outlive the importer. Import dereferences it, so
// null is not allowed.
VGenericDtcDopImporter::VGenericDtcDopImporter(NODXACCESS::VManufacturer p_sourceManufacturer,
                                               NODXACCESS::VManufacturer p_targetManufacturer,
                                               NODXACCESS::VProtocolStandard p_protocolStandard,
                                               NODX220::VDiagLayer* p_pDiagLayer)
    : VDtcDopImporter(p_sourceManufacturer, p_targetManufacturer, p_protocolStandard), mpDiagLayer(p_pDiagLayer)
{
}

VGenericDtcDopImporter::~VGenericDtcDopImporter() = default;

void VGenericDtcDopImporter::Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection)
{
    {
        // The collection importer goes before the mapper it uses.
        std::unique_ptr<VSdg2DtcColumnMapper, NODX220::SmidgetsImport::VDestroyDeleter> const pMapper(VSdg2DtcColumnMapperFactory().Create(
            GetSourceManufacturer(), GetTargetManufacturer(), GetProtocolStandard()));
        std::unique_ptr<VDtcDop2DtcCollectionImporter, NODX220::SmidgetsImport::VDestroyDeleter> const pCollectionImporter(
            VDtcDop2DtcCollectionImporterFactory().Create(GetSourceManufacturer(), GetTargetManufacturer(),
                                                          GetProtocolStandard(), pMapper.get(), GetDiagLayer(),
                                                          &p_dtcDop));
        pCollectionImporter->Import(p_collection);
    }
    VDiagLayerServiceMappingVisitor serviceMapping;
    // The layer calls back the visit method of its kind, which sets the name. This runs for the
    // manufacturer classes as well, although they replace the result.
    serviceMapping.DispatchDiagLayer(*GetDiagLayer());
    // SetVariant copies the characters, so the name may go with the visitor.
    p_collection.SetVariant(serviceMapping.GetVariantName().c_str());
    p_collection.SetInstance(L"Fault_Memory");
    // Set only when present, so HasObjectIdentifier stays false on a fresh collection; the
    // manufacturer classes leave the OID alone.
    if (p_dtcDop.HasOid()) {
        p_collection.SetObjectIdentifier(p_dtcDop.GetOid().c_str());
    }
}

void VGenericDtcDopImporter::Destroy()
{
    // Requires an importer made with new and no use of it afterwards; the virtual destructor makes
    // the derived part go too.
    delete this;
}

NODX220::VDiagLayer* VGenericDtcDopImporter::GetDiagLayer() const
{
    return mpDiagLayer;
}

VVAG2PAG_UDSDtcDopImporter::~VVAG2PAG_UDSDtcDopImporter() = default;

void VVAG2PAG_UDSDtcDopImporter::Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection)
{
    VGenericDtcDopImporter::Import(p_dtcDop, p_collection);
    // Replaces the variant found from the layer: an ECU variant named ECU_A under protocol
    // standard 1 ends up as Base_Variant.
    p_collection.SetVariant(PorscheVariant(GetProtocolStandard()));
    p_collection.SetInstance(L"EventAndFaultMemoryManagement");
}

VVAG_UDSDtcDopImporter::~VVAG_UDSDtcDopImporter() = default;

void VVAG_UDSDtcDopImporter::Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection)
{
    VGenericDtcDopImporter::Import(p_dtcDop, p_collection);
    NODXACCESS::VProtocolStandard const protocolStandard = GetProtocolStandard();
    // Values 0, 1 and 2 share one name here; a value outside that range clears the variant set by
    // the shared Import.
    p_collection.SetVariant(protocolStandard >= 0 && protocolStandard <= 2 ? L"BV_BaseVaria" : L"");
    p_collection.SetInstance(L"Event_And_Fault_Memory_Management");
}

VPAG_UDSDtcDopImporter::~VPAG_UDSDtcDopImporter() = default;

void VPAG_UDSDtcDopImporter::Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection)
{
    VGenericDtcDopImporter::Import(p_dtcDop, p_collection);
    // Variant and instance equal those of VVAG2PAG_UDSDtcDopImporter; the entries can still
    // differ, because the collection importer is chosen by the manufacturers and not by this
    // class.
    p_collection.SetVariant(PorscheVariant(GetProtocolStandard()));
    p_collection.SetInstance(L"EventAndFaultMemoryManagement");
}

VBmwDtcDopImporter::~VBmwDtcDopImporter() = default;

void VBmwDtcDopImporter::Import(NODX220::VDtcDop& p_dtcDop, NODXIM::VDtcCollection& p_collection)
{
    VGenericDtcDopImporter::Import(p_dtcDop, p_collection);
    // Fixed names: neither the layer's kind nor the protocol standard matters here.
    p_collection.SetVariant(L"CommonDiagnostics");
    p_collection.SetInstance(L"FaultMemory");
}

VDiagLayerServiceMappingVisitor::VDiagLayerServiceMappingVisitor() = default;

VDiagLayerServiceMappingVisitor::~VDiagLayerServiceMappingVisitor() = default;

void VDiagLayerServiceMappingVisitor::VisitProtocol(NODX220::VProtocol& /*p_layer*/)
{
    mVariantName = kBaseVariantName;
}

void VDiagLayerServiceMappingVisitor::VisitFunctionalGroup(NODX220::VFunctionalGroup& /*p_layer*/)
{
    mVariantName = kBaseVariantName;
}

void VDiagLayerServiceMappingVisitor::VisitBaseVariant(NODX220::VBaseVariant& /*p_layer*/)
{
    mVariantName = kBaseVariantName;
}

void VDiagLayerServiceMappingVisitor::VisitEcuVariant(NODX220::VEcuVariant& p_layer)
{
    mVariantName = p_layer.GetShortName();
}

void VDiagLayerServiceMappingVisitor::VisitEcuSharedData(NODX220::VEcuSharedData& /*p_layer*/)
{
    mVariantName = kBaseVariantName;
}

std::wstring const& VDiagLayerServiceMappingVisitor::GetVariantName() const
{
    // Empty until a layer has been dispatched; the reference is good for the visitor's lifetime.
    return mVariantName;
}

}  // namespace NODXIMPORTTOOLS
