#include "dopconversion/DopCreateVisitor.h"

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "Dtcs/DtcDopConversion.h"
#include "dopconversion/DataObjectPropConversion.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/FieldConversion.h"
#include "dopconversion/MuxConversion.h"
#include "dopconversion/StructureConversion.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/QualifiedSetter.h"
#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"
#include "odxaccess/ParamByteUsage.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxFactory.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "paramconversion/ParamCreateVisitor.h"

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
// cycles it can see, this catches every other road.
class VConversionScope {
public:
    static constexpr std::size_t kMaxDepth = VDopCreateVisitor::kMaxNestingDepth;

    // p_reentryAllowed: the self-referencing MUX pass converts the MUX whose
    // conversion led to it once more.
    // p_level: the DOP is a level of the nesting limit (a structure that a
    // field or MUX converts in place is not).
    VConversionScope(NODX220::VDopBase const& p_dop, bool p_reentryAllowed, bool p_level = true)
        : mpDop(&p_dop), mbLevel(p_level)
    {
        if (mbLevel && Depth() >= kMaxDepth) {
            ++Refusals();
            throw VSkipDopImportException(L"DOP is nested deeper than " + std::to_wstring(kMaxDepth) + L" levels.");
        }
        mbInserted = Converting().insert(mpDop).second;
        if (!mbInserted && !p_reentryAllowed) {
            ++Refusals();
            throw VSkipDopImportException(L"DOP has cyclic references.");
        }
        if (mbLevel) {
            ++Depth();
        }
    }

    // How many conversions this thread refused for where they were reached
    // from.
    static std::uint64_t& Refusals()
    {
        thread_local std::uint64_t refusals = 0;
        return refusals;
    }

    ~VConversionScope()
    {
        if (mbLevel) {
            --Depth();
        }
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
    bool mbLevel;
    bool mbInserted = false;
};

// The last skip of a conversion on this thread: its error text, its DOP
// and the reason at its bottom. A skip whose message ends in that text was
// caused by it and has the same reason at its bottom.
struct VLastSkip {
    std::wstring mErrorText;
    std::wstring mDopName;
    std::wstring mReason;

    static VLastSkip& Get()
    {
        thread_local VLastSkip last;
        return last;
    }
};

bool EndsWith(std::wstring const& p_text, std::wstring const& p_end)
{
    return p_text.size() >= p_end.size() && p_text.compare(p_text.size() - p_end.size(), p_end.size(), p_end) == 0;
}

VFailedConversions*& ActiveFailedConversions()
{
    thread_local VFailedConversions* pActive = nullptr;
    return pActive;
}

// A PARAM collection that lists PARAMs of other owners for one conversion:
// they are taken out again, never destroyed, on every path.
class VBorrowedParamCollection {
public:
    VBorrowedParamCollection(NODX220::VDiagLayer& p_layer, NODXACCESS::VParamPtrList const& p_params)
        : mpCollection(NODX220::VOdxFactory::Instance().MakeParamCollection(&p_layer, NODX220::eTagParams))
    {
        mpCollection->Reserve(p_params.size());
        for (NODX220::VParam* pParam : p_params) {
            mpCollection->Append(pParam);
        }
    }

    ~VBorrowedParamCollection()
    {
        // A collection destroys only the entries whose parent it is: none
        // of these.
        mpCollection->Clear();
        NODX220::VOdxFactory::Instance().DestroyElement(mpCollection);
    }

    VBorrowedParamCollection(VBorrowedParamCollection const&) = delete;
    VBorrowedParamCollection& operator=(VBorrowedParamCollection const&) = delete;

    NODX220::VParamCollection& Get() const { return *mpCollection; }

private:
    NODX220::VParamCollection* mpCollection;
};

// The PARAM conversion of a complex DOP's members, given either a
// collection with a byte size or a list without; the gap fillers of the
// layout view are converted too. Making nothing is a skip with the
// conversion's error text.
void ConvertMembers(VDopCreateVisitor& p_visitor, ImportTamo::VInterchangeableCollection& p_target,
                    NODX220::VParamCollection* p_pCollection, NODXACCESS::VParamPtrList* p_pList,
                    std::uint32_t p_byteSize)
{
    bool omitGapFillers = false;
    VParamCreateVisitor paramVisitor(&p_visitor.GetLayerInfo(), &p_target, p_visitor.GetImportedDopCollector(),
                                     p_visitor.GetUseMuxForTable(), p_visitor.GetBitfieldDataContainer(),
                                     &omitGapFillers);
    std::wstring errorText;
    ImportTamo::VInterchangeable* pFirst = p_pCollection != nullptr
                                               ? paramVisitor.CreateFromStructureParams(*p_pCollection, p_byteSize,
                                                                                        errorText)
                                               : paramVisitor.CreateFromParamPtrList(*p_pList, errorText);
    if (pFirst == nullptr) {
        throw VSkipDopImportException(errorText);
    }
}

[[noreturn]] void ThrowNotSupported(wchar_t const* p_kind)
{
    throw VSkipDopImportException(L"Create DOP out of '" + std::wstring(p_kind) + L"' is not supported");
}

}  // namespace

VFailedConversions::VFailedConversions(NODX220::VDiagLayer const& p_layer)
    : mpLayer(&p_layer), mpOuter(ActiveFailedConversions())
{
    ActiveFailedConversions() = this;
}

VFailedConversions::~VFailedConversions()
{
    ActiveFailedConversions() = mpOuter;
}

VFailedConversions* VFailedConversions::For(NODX220::VDiagLayer const& p_layer)
{
    VFailedConversions* pActive = ActiveFailedConversions();
    return pActive != nullptr && pActive->mpLayer == &p_layer ? pActive : nullptr;
}

VFailedConversions::VReason const* VFailedConversions::Reason(NODX220::VDopBase const& p_dop) const
{
    auto const found = mReasons.find(&p_dop);
    return found != mReasons.end() ? &found->second : nullptr;
}

void VFailedConversions::Add(NODX220::VDopBase const& p_dop, VReason const& p_reason)
{
    mReasons.try_emplace(&p_dop, p_reason);
}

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
    VFailedConversions* pFailed = mbSelfRefMuxPass ? nullptr : VFailedConversions::For(layer);
    if (pFailed != nullptr) {
        if (VFailedConversions::VReason const* pReason = pFailed->Reason(p_dop)) {
            p_errorText = L"Could not create DataType out of DOP '" + p_dop.GetShortName() + L"': " + pReason->mText;
            VLastSkip::Get() = VLastSkip{p_errorText, p_dop.GetShortName(), pReason->mBottom};
            return nullptr;
        }
    }
    std::uint64_t const refusalsBefore = VConversionScope::Refusals();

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
        // What a later reach answers: this skip's own message, where the
        // skip of a DOP below caused it, with that DOP and the reason at the
        // bottom in place of that DOP's message.
        VLastSkip& last = VLastSkip::Get();
        VFailedConversions::VReason reason{e.GetMessage(), e.GetMessage()};
        if (!last.mErrorText.empty() && EndsWith(e.GetMessage(), last.mErrorText)) {
            reason.mText = e.GetMessage().substr(0, e.GetMessage().size() - last.mErrorText.size()) +
                           L"Could not create DataType out of DOP '" + last.mDopName + L"': " + last.mReason;
            reason.mBottom = last.mReason;
        }
        if (pFailed != nullptr && VConversionScope::Refusals() == refusalsBefore) {
            pFailed->Add(p_dop, reason);
        }
        last = VLastSkip{p_errorText, p_dop.GetShortName(), std::move(reason.mBottom)};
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

void VDopCreateVisitor::CreateInterchangeablesFromParams(NODX220::VParamCollection& p_params,
                                                         ImportTamo::VInterchangeableCollection& p_target,
                                                         std::uint32_t p_byteSize)
{
    NODX220::VDiagLayer& layer = mLayerInfo->GetDiagLayer();
    // Adding the PARAMs gives those without any position the byte after the
    // ones in use.
    NODXACCESS::VParamField field(&layer);
    for (NODX220::VParam& param : p_params) {
        field.AddParam(param);
    }
    std::vector<NODXACCESS::VFreeBitRange> freeRanges;
    field.GetFreeBitRanges(freeRanges);
    if (!freeRanges.empty()) {
        NODXACCESS::VParamPtrList params;
        for (NODX220::VParam& param : p_params) {
            params.push_back(&param);
        }
        FillReservedGaps(params, p_target, p_byteSize);
        return;
    }
    ConvertMembers(*this, p_target, &p_params, nullptr, p_byteSize);
}

void VDopCreateVisitor::FillReservedGaps(NODXACCESS::VParamPtrList const& p_params,
                                         ImportTamo::VInterchangeableCollection& p_target, std::uint32_t p_byteSize)
{
    NODX220::VDiagLayer& layer = mLayerInfo->GetDiagLayer();
    NODXACCESS::VParamField field(&layer);
    NODXACCESS::VParamPtrList params;
    for (NODX220::VParam* pParam : p_params) {
        field.AddParam(*pParam);
        params.push_back(pParam);
    }
    std::vector<NODXACCESS::VFreeBitRange> freeRanges;
    field.GetFreeBitRanges(freeRanges);
    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
    for (NODXACCESS::VFreeBitRange const& range : freeRanges) {
        // The layout view orders PARAMs by their start bits, so the fillers
        // may simply go to the end.
        NODX220::VReserved* pReserved = factory.MakeReserved(&layer, NODX220::eTagReserved);
        VOdxHeap::GetInstance().Add(pReserved);
        pReserved->SetBitLength(range.miBitCount);
        NODX220::VText* pLongName = factory.MakeText(pReserved, NODX220::eTagLongName);
        pLongName->SetBaseMember(L"(reserved)");
        pReserved->SetLongName(pLongName);
        pReserved->SetShortName(L"reserved");
        pReserved->SetBytePosition(range.miByteIndex);
        pReserved->SetBitPosition(range.miFirstBit);
        params.push_back(pReserved);
    }

    if (p_byteSize == kNoByteSize) {
        ConvertMembers(*this, p_target, nullptr, &params, p_byteSize);
        return;
    }
    // The byte size reaches the conversion only with a PARAM collection: one
    // that lists the PARAMs without owning them.
    VBorrowedParamCollection collection(layer, params);
    ConvertMembers(*this, p_target, &collection.Get(), nullptr, p_byteSize);
}

void VDopCreateVisitor::CreateInterchangeablesFromStructure(NODX220::VBasicStructure& p_structure,
                                                            ImportTamo::VInterchangeableCollection& p_target,
                                                            std::uint32_t p_byteSize)
{
    // Converted in place (a field's items, a MUX case), the structure is
    // under way as much as a DOP converted through CreateDataType: a
    // TABLE-KEY rewrite makes a new MUX each time, so a row that leads back
    // here would otherwise never meet a DOP twice. It is no DOP level of its
    // own, though: the field or MUX that converts it is.
    VConversionScope const scope(p_structure, false, false);
    NODX220::VParamCollection* pParams = p_structure.GetParamCollection();
    if (pParams != nullptr && pParams->Count() != 0) {
        CreateInterchangeablesFromParams(*pParams, p_target, p_byteSize);
        return;
    }
    // An empty case or item is an empty member list; with a byte size, a
    // gap of that size.
    std::uint32_t byteSize = p_byteSize;
    if (byteSize == kNoByteSize && p_structure.HasByteSize()) {
        byteSize = ByteSizeOf(p_structure);
    }
    if (byteSize == kNoByteSize || byteSize == 0) {
        return;
    }
    // Without adding a PARAMS element to the host's structure.
    FillReservedGaps(NODXACCESS::VParamPtrList(), p_target, byteSize);
}

std::uint32_t VDopCreateVisitor::ByteSizeOf(NODX220::VBasicStructure const& p_structure)
{
    if (!p_structure.HasByteSize()) {
        return kNoByteSize;
    }
    // The largest value means "no byte size" to the conversion.
    if (p_structure.GetByteSize() >= kNoByteSize) {
        throw VSkipDopImportException(L"Could not import 'STRUCTURE' '" + p_structure.GetShortName() +
                                          L"': BYTE-SIZE " + std::to_wstring(p_structure.GetByteSize()) +
                                          L" does not fit 32 bits.",
                                      p_structure.GetId(), const_cast<NODX220::VBasicStructure*>(&p_structure));
    }
    return static_cast<std::uint32_t>(p_structure.GetByteSize());
}

ImportTamo::VDataType* VDopCreateVisitor::CreateReferencedDataType(NODX220::VDopBase& p_dop,
                                                                   std::wstring& p_errorText)
{
    NODXACCESS::VBitfieldDataContainer const noBitfieldData;
    VDopCreateVisitor nested(*mpImportDoc, *mLayerInfo, mpImportedDopCollector, &noBitfieldData, mpUseMuxForTable);
    return nested.CreateDataType(p_dop, p_errorText);
}

void VDopCreateVisitor::VisitStructure(NODX220::VStructure& p_dop)
{
    VStructureConversion::Convert(*this, p_dop);
}

void VDopCreateVisitor::VisitEnvData(NODX220::VEnvData&)
{
    // An ENV-DATA becomes part of the trouble-code collection, not a data
    // type of its own.
}

void VDopCreateVisitor::VisitEnvDataDesc(NODX220::VEnvDataDesc&)
{
    // As ENV-DATA.
}

void VDopCreateVisitor::VisitStaticField(NODX220::VStaticField& p_dop)
{
    VFieldConversion::ConvertStaticField(*this, p_dop);
}

void VDopCreateVisitor::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    VFieldConversion::ConvertDynamicLengthField(*this, p_dop);
}

void VDopCreateVisitor::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop)
{
    VFieldConversion::ConvertDynamicEndmarkerField(*this, p_dop);
}

void VDopCreateVisitor::VisitEndOfPduField(NODX220::VEndOfPduField& p_dop)
{
    VFieldConversion::ConvertEndOfPduField(*this, p_dop);
}

void VDopCreateVisitor::VisitMux(NODX220::VMux& p_dop)
{
    VMuxConversion::Convert(*this, p_dop);
}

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
