#include "dopconversion/DopCreateVisitor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>

#include "Dtcs/DtcDopConversion.h"
#include "dopconversion/DataObjectPropConversion.h"
#include "dopconversion/DiagLayerInfo.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportedDopCollector.h"
#include "frame/QualifiedSetter.h"
#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VDataType;

// The layer a DOP stands in: DOP, its list, the DIAG-DATA-DICTIONARY-SPEC,
// the DIAG-LAYER. A generated DOP has no such layer.
NODX220::VOdxElement* LayerElementOf(NODX220::VDopBase const& p_dop)
{
    return p_dop.GetAncestor(3);
}

std::optional<VDataType::VSourceLayerInfo> LayerKindOf(NODX220::VDopBase const& p_dop)
{
    NODX220::VOdxElement const* layer = LayerElementOf(p_dop);
    if (layer == nullptr) {
        return std::nullopt;
    }
    switch (layer->GetOdxTag()) {
    case NODX220::eTagProtocol:
        return VDataType::SourceLayerProtocol;
    case NODX220::eTagFunctionalGroup:
        return VDataType::SourceLayerFunctionalGroup;
    case NODX220::eTagBaseVariant:
        return VDataType::SourceLayerBaseVariant;
    case NODX220::eTagEcuVariant:
        return VDataType::SourceLayerEcuVariant;
    case NODX220::eTagEcuSharedData:
        return VDataType::SourceLayerEcuSharedData;
    default:
        return std::nullopt;
    }
}

bool IsOfEcuSharedData(NODX220::VDopBase const& p_dop)
{
    return LayerKindOf(p_dop) == VDataType::SourceLayerEcuSharedData;
}

// The DOPs whose conversion is under way on this thread. A conversion that
// comes back to one of them follows a cycle; the checker's rule catches the
// cycles it can see, this catches every other road. The depth limit keeps a
// deep but acyclic nesting from exhausting the stack: each level costs a
// conversion of a DOP and of its PARAMs, and real files nest a few levels.
class VConversionScope {
public:
    static constexpr std::size_t kMaxDepth = 200;

    // p_reentryAllowed: the self-referencing MUX pass converts the MUX whose
    // conversion led to it once more.
    VConversionScope(NODX220::VDopBase const& p_dop, bool p_reentryAllowed) : mpDop(&p_dop)
    {
        if (Depth() >= kMaxDepth) {
            throw VSkipDopImportException(L"DOP is nested deeper than " + std::to_wstring(kMaxDepth) + L" levels.");
        }
        mbInserted = Converting().insert(mpDop).second;
        if (!mbInserted && !p_reentryAllowed) {
            throw VSkipDopImportException(L"DOP has cyclic references.");
        }
        ++Depth();
    }

    ~VConversionScope()
    {
        --Depth();
        if (mbInserted) {
            Converting().erase(mpDop);
        }
    }

    VConversionScope(VConversionScope const&) = delete;
    VConversionScope& operator=(VConversionScope const&) = delete;

private:
    static std::unordered_set<NODX220::VDopBase const*>& Converting()
    {
        thread_local std::unordered_set<NODX220::VDopBase const*> converting;
        return converting;
    }

    static std::size_t& Depth()
    {
        thread_local std::size_t depth = 0;
        return depth;
    }

    NODX220::VDopBase const* mpDop;
    bool mbInserted = false;
};

[[noreturn]] void ThrowNotSupported(wchar_t const* p_kind)
{
    throw VSkipDopImportException(L"Create DOP out of '" + std::wstring(p_kind) + L"' is not supported");
}

}  // namespace

VDopCreateVisitor::VDopCreateVisitor(ImportTamo::VImportDoc& p_doc, VDiagLayerInfo& p_layerInfo,
                                     VImportedDopCollector* p_collector,
                                     NODXACCESS::VBitfieldDataContainer const* p_bitfieldData, bool* p_useMuxForTable,
                                     bool p_selfRefMuxPass)
    : mpImportDoc(&p_doc),
      mLayerInfo(&p_layerInfo),
      mpImportedDopCollector(p_collector),
      mpBitfieldDataContainer(p_bitfieldData),
      mpUseMuxForTable(p_useMuxForTable),
      mbSelfRefMuxPass(p_selfRefMuxPass)
{
}

VDopCreateVisitor::~VDopCreateVisitor() = default;

ImportTamo::VDataType* VDopCreateVisitor::CreateDataType(NODX220::VDopBase& p_dop, std::wstring& p_errorText)
{
    mpCreatedDataType = nullptr;
    NODX220::VDiagLayer& layer = mLayerInfo->GetDiagLayer();

    // The self-referencing MUX pass makes the mux data type that the
    // generated DOP's data type names; the MUX itself stays registered with
    // the outer conversion's result, so that every conversion of it returns
    // the same data type.
    VImportedDopCollector& registry = VImportedDopCollector::GetInstance();
    VDataType* pKnown = nullptr;
    if (!mbSelfRefMuxPass && registry.IsImported(p_dop, layer, *mpImportDoc, pKnown)) {
        return pKnown;
    }

    try {
        VConversionScope const scope(p_dop, mbSelfRefMuxPass);
        p_dop.Accept(*this);

        NODX220::VDiagLayer* pRegistrationLayer = &mLayerInfo->GetDiagLayer();
        if (mpCreatedDataType != nullptr && IsOfEcuSharedData(p_dop)) {
            // Shared data belongs to its ECU-SHARED-DATA: the host must not
            // change it, and a DATA-OBJECT-PROP of it is the same data type
            // in every layer that imports it.
            mpCreatedDataType->SetMayBeModified(false);
            if (p_dop.GetOdxTag() == NODX220::eTagDataObjectProp) {
                if (auto* pShared = dynamic_cast<NODX220::VDiagLayer*>(LayerElementOf(p_dop))) {
                    pRegistrationLayer = pShared;
                }
            }
        }
        if (mpCreatedDataType == nullptr) {
            return nullptr;
        }
        if (!mbSelfRefMuxPass) {
            registry.Add(p_dop, *pRegistrationLayer, *mpCreatedDataType);
        }
        return mpCreatedDataType;
    } catch (VSkipDopImportException const& e) {
        p_errorText = L"Could not create DataType out of DOP '" + p_dop.GetShortName() + L"': " + e.GetMessage();
        LogLineUnlessSilent(0, p_errorText);
        if (mpCreatedDataType != nullptr) {
            mpCreatedDataType->Destroy();
            mpCreatedDataType = nullptr;
        }
        return nullptr;
    }
}

void VDopCreateVisitor::FinishDataType(NODX220::VDopBase const& p_dop, ImportTamo::VDataType& p_dataType)
{
    try {
        VQualifiedSetter(p_dataType).SetFromDop(p_dop);
    } catch (VSkipDopImportException const&) {
        // Not yet the result of the visit, so CreateDataType would not know
        // to destroy it.
        if (&p_dataType != mpCreatedDataType) {
            p_dataType.Destroy();
        }
        throw;
    }
    mpImportDoc->DataTypeCollection().AppendDataType(p_dataType);
    mpCreatedDataType = &p_dataType;
    p_dataType.SetImported(true);
    p_dataType.SetOdxId(p_dop.GetId());
    AddOdxLinkAttributes(p_dop, p_dataType.AttributeCollection());
    if (std::optional<VDataType::VSourceLayerInfo> const kind = LayerKindOf(p_dop)) {
        p_dataType.SetSourceLayerInfo(*kind);
    }
}

void VDopCreateVisitor::AddOdxLinkAttributes(NODX220::VDopBase const& p_dop,
                                             ImportTamo::VAttributeCollection& p_attributes) const
{
    if (!IsOfEcuSharedData(p_dop)) {
        return;
    }
    p_attributes.AddNewAttribute(L"DOCTYPE", L"DOCTYPE", L"LAYER");
    if (auto const* pShared = dynamic_cast<NODX220::VEcuSharedData const*>(LayerElementOf(p_dop))) {
        p_attributes.AddNewAttribute(L"DOCREF", L"DOCREF", pShared->GetShortName());
    }
    p_attributes.AddNewAttribute(L"ID_REF", L"ID-REF", p_dop.GetId());
}

// The kinds below are converted by their own units as they arrive; until
// then they make nothing.

void VDopCreateVisitor::VisitStructure(NODX220::VStructure&) {}

void VDopCreateVisitor::VisitEnvData(NODX220::VEnvData&)
{
    // An ENV-DATA becomes part of the trouble-code collection, not a data
    // type of its own.
}

void VDopCreateVisitor::VisitEnvDataDesc(NODX220::VEnvDataDesc&)
{
    // As ENV-DATA.
}

void VDopCreateVisitor::VisitStaticField(NODX220::VStaticField&) {}

void VDopCreateVisitor::VisitDynamicLengthField(NODX220::VDynamicLengthField&) {}

void VDopCreateVisitor::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField&) {}

void VDopCreateVisitor::VisitEndOfPduField(NODX220::VEndOfPduField&) {}

void VDopCreateVisitor::VisitMux(NODX220::VMux&) {}

void VDopCreateVisitor::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    VDataObjectPropConversion::Convert(*this, p_dop);
}

void VDopCreateVisitor::VisitDtcDop(NODX220::VDtcDop& p_dop)
{
    mpCreatedTroubleCodeCollection = nullptr;
    mpCreatedTroubleCodeCollection = &VDtcDopConversion::Convert(*mpImportDoc, *mLayerInfo, p_dop);
}

void VDopCreateVisitor::VisitComplexDop(NODX220::VComplexDop&)
{
    ThrowNotSupported(L"<COMPLEX-DOP>");
}

void VDopCreateVisitor::VisitBasicStructure(NODX220::VBasicStructure&)
{
    ThrowNotSupported(L"<BASIC-STRUCTURE>");
}

}  // namespace NODX220::SmidgetsImport
