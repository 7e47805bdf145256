/*
 * Converts a PARAM list into data objects, gap objects and bit fields in a target collection of
 * the import model. An entry point builds a view of the list; the walk swaps special MUXes, fills
 * gaps, groups records that share bytes, and sends the rest to the Visit method of their kind. A
 * bit field is filled by a nested visitor that works on its member collection. The byte position,
 * the selector map and the map of created data objects carry state from PARAM to PARAM, so the
 * order of the walk matters. What cannot be represented ends the conversion with
 * VSkipDopImportException.
 */
#include "paramconversion/ParamCreateVisitor.h"

#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>

#include "dopconversion/DataTypeLengthDetector.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"
#include "dopconversion/DiagCodedTypeCollectVisitor.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportTamoAttributeAdder.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/QualifiedSetter.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "frame/TextUtilities.h"
#include "importmodel/DataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"
#include "odxaccess/MuxForTableCreator.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxaccess/VWRangeExcludingMuxChecker.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Sdg.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/ParamPtrList.h"
#include "paramconversion/OdxSdg2Attribute.h"
#include "paramconversion/ParamDefinesQlnBitfield.h"
#include "paramconversion/SynchAttributeSetterFactory.h"
#include "paramconversion/SynchAttributeSetterInterface.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VDataType;
using ImportTamo::VDataTypeKind;
using ImportTamo::VInterchangeable;
using ImportTamo::VProperties;

// Lengths are added and compared in 64 bits against this bound before they are narrowed to the 32
// bits of the import model.
constexpr std::uint64_t kMax32 = std::numeric_limits<std::uint32_t>::max();

// Source and target of the VAG group under the UDS protocol standard.
bool IsVagGroupUds()
{
    VSmidgetsImportEnvironment const& environment = VSmidgetsImportEnvironment::GetInstance();
    int const source = environment.mSourceManufacturer;
    int const target = environment.mTargetManufacturer;
    // The two sides may differ: source 8 with target 9 qualifies, while source 8 with target 4
    // does not. That last pair has its own test in VisitValue.
    return environment.mProtocolStandard == 2 && (source == 8 || source == 9) && (target == 8 || target == 9);
}

std::wstring LongNameOrShortName(NODX220::VOdxElement const& p_element)
{
    // The choice depends on the LONG-NAME element being there, not on its content, so an empty
    // LONG-NAME is taken as it is.
    return p_element.HasLongName() ? p_element.GetLongName()->GetBaseMember() : p_element.GetShortName();
}

// Null stands both for a missing reference and for one that does not resolve in the layer.
// VisitValue needs different messages for the two cases and therefore tests HasDopBaseLink itself
// first.
NODX220::VDopBase* ResolveDop(NODX220::VValue& p_value, NODX220::VDiagLayer& p_layer)
{
    return p_value.HasDopBaseLink() ? p_value.GetDopBaseLink()->GetDopBase(p_layer) : nullptr;
}

// Null covers a PARAM that is no VALUE, a DOP that does not resolve and a DOP that is no
// STRUCTURE. The caller decides what that means: the walk skips the import for an Intel wrapper,
// while the search by bit-field records takes it as no match.
NODX220::VStructure* ResolveStructure(NODX220::VParam& p_param, NODX220::VDiagLayer& p_layer)
{
    NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(p_param);
    NODX220::VDopBase* pDop = pValue != nullptr ? ResolveDop(*pValue, p_layer) : nullptr;
    return pDop != nullptr ? NODXACCESS::VOpResolveDopBase::AsStructure(*pDop) : nullptr;
}

NODX220::VDataObjectProp* ResolveDataObjectProp(NODX220::VParamWithDataObjectProp& p_param,
                                                NODX220::VDiagLayer& p_layer)
{
    return p_param.HasDataObjectPropLink() ? p_param.GetDataObjectPropLink()->GetDataObjectProp(p_layer) : nullptr;
}

// Iterations that read to the end of their PARAM list: nothing may follow
// a data object of such a type.
class VDataTypeRequiresToBeLastDataObject : public ImportTamo::VDataTypeDefaultVisitor {
public:
    void VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) override { mbResult = true; }
    void VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) override { mbResult = true; }
    void VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) override { mbResult = true; }
    void VisitMuxDataType(ImportTamo::VMuxDataType&) override { mbResult = false; }
    void VisitDefault(VDataType&) override { mbResult = false; }

    bool GetResult() const { return mbResult; }

private:
    bool mbResult = false;
};

// The length of an interchangeable in whole bytes.
class VInterchangeableByteLengthDetector : public ImportTamo::VInterchangeableVisitor {
public:
    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override { Measure(p_dataObject.GetDataType()); }
    void VisitBitField(ImportTamo::VBitField& p_bitField) override { Measure(p_bitField.GetDataType()); }
    // The division rounds down, so a gap of 12 bits moves the byte position by 1. Fixed-length
    // records that do not fill whole bytes are gathered into bit fields before the walk measures
    // them, and the data type of a bit field has whole bytes.
    void VisitGapObject(ImportTamo::VGapObject& p_gapObject) override { mByteLength = p_gapObject.GetBitLength() / 8; }

    std::uint32_t GetByteLength() const { return mByteLength; }

private:
    void Measure(VDataType* p_pDataType)
    {
        // The length stays 0, so an object without a data type does not move the byte position.
        if (p_pDataType == nullptr) {
            return;
        }
        VDataTypeLengthDetector detector;
        p_pDataType->Accept(detector);
        mByteLength = detector.GetBitLength() / 8;
    }

    std::uint32_t mByteLength = 0;
};

// The bit length of one member of a bit field. A member whose length is not
// fixed has no place among bits that share bytes.
class BitLengthProvider : public ImportTamo::VInterchangeableVisitor {
public:
    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override
    {
        LG_ASSERT_TEXT(p_dataObject.GetDataType() != nullptr, "i.GetDataType()", 816443);
        VDataType& dataType = *p_dataObject.GetDataType();
        VDataTypeLengthDetector detector;
        dataType.Accept(detector);
        VDataTypeKind const kind = dataType.GetKind();
        // The detector's answer on fixed length is heeded for these three kinds only. A member of
        // another kind passes with the bit length the detector reports, whatever IsFixedLength
        // says.
        bool const answersFixedLength =
            kind == VDataTypeKind::Identity || kind == VDataTypeKind::TextTable || kind == VDataTypeKind::Procedure;
        if (answersFixedLength && !detector.IsFixedLength()) {
            throw VSkipDopImportException(L"Can't create bit field: member '" + p_dataObject.GetShortName() +
                                          L"' has no fixed length");
        }
        mBitLength = detector.GetBitLength();
    }
    // Members are converted directly by their Visit methods, past the bit-field branches of
    // CreateDataObject, so a bit field inside a bit field is a programming error.
    void VisitBitField(ImportTamo::VBitField&) override { LG_ASSERT_TEXT(false, "false", 816443); }
    void VisitGapObject(ImportTamo::VGapObject& p_gapObject) override { mBitLength = p_gapObject.GetBitLength(); }

    std::uint32_t GetBitLength() const { return mBitLength; }

private:
    std::uint32_t mBitLength = 0;
};

// What the value setters need to know of a data type.
class VDataTypeIsFieldCheckVisitor : public ImportTamo::VDataTypeVisitor {
public:
    void VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType) override
    {
        ReadCoded(p_dataType.CodedProperties());
        mbTextDisplay = p_dataType.PhysicalDisplayProperties().GetDisplayFormat() ==
                        ImportTamo::VPhysicalDisplayProperties::DisplayFormatText;
    }
    void VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType) override
    {
        ReadCoded(p_dataType.CodedProperties());
        mbTextDisplay = true;
    }
    void VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType) override
    {
        ReadAtom(p_dataType.CodedAtomProperties());
    }
    void VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType) override
    {
        ReadAtom(p_dataType.CodedAtomProperties());
    }
    void VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType) override
    {
        ReadAtom(p_dataType.CodedAtomProperties());
    }
    void VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType) override
    {
        ReadAtom(p_dataType.CodedAtomProperties());
    }
    void VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType) override
    {
        ReadCoded(p_dataType.CodedProperties());
        mbTextDisplay = false;
    }
    // Reaching one of these kinds is a programming error: SetDefaultValue filters them out with
    // HasSingleValue, and VisitCodedConst sends in an identity type it has just made.
    void VisitPacketDataType(ImportTamo::VPacketDataType&) override { LG_ASSERT_TEXT(false, "false", 60049); }
    void VisitMuxDataType(ImportTamo::VMuxDataType&) override { LG_ASSERT_TEXT(false, "false", 60850); }
    void VisitStaticIterDataType(ImportTamo::VStaticIterDataType&) override { LG_ASSERT_TEXT(false, "false", 60851); }
    void VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) override
    {
        LG_ASSERT_TEXT(false, "false", 60852);
    }
    void VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) override
    {
        LG_ASSERT_TEXT(false, "false", 60853);
    }
    void VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) override
    {
        LG_ASSERT_TEXT(false, "false", 60854);
    }

    // Packets, muxes and iterations hold no single value to ask about.
    static bool HasSingleValue(VDataType const& p_dataType)
    {
        // The list has to match the asserting Visit methods above. A kind missing here would count
        // as a single value, pass SetDefaultValue and run into the assertion.
        switch (p_dataType.GetKind()) {
        case VDataTypeKind::Packet:
        case VDataTypeKind::Mux:
        case VDataTypeKind::StaticIter:
        case VDataTypeKind::NumeratorIter:
        case VDataTypeKind::EndOfServiceIter:
        case VDataTypeKind::EndMarkerIter:
            return false;
        default:
            return true;
        }
    }

    bool mbIsField = false;
    bool mbIsBcd = false;
    bool mbIsText = false;
    bool mbTextDisplay = false;
    std::uint32_t mMinLength = 0;
    std::uint32_t mMaxLength = 0;

private:
    void ReadEncoding(VProperties::VEncoding p_encoding)
    {
        mbIsBcd = p_encoding == VProperties::EncodingPackedBcd;
        mbIsText = p_encoding == VProperties::Encoding8BitString || p_encoding == VProperties::EncodingUcs2String;
    }
    void ReadCoded(ImportTamo::VCodedProperties const& p_coded)
    {
        mbIsField = p_coded.GetQuantity() == VProperties::QuantityField;
        ReadEncoding(p_coded.GetEncoding());
        mMinLength = p_coded.GetMinLength();
        mMaxLength = p_coded.GetMaxLength();
    }
    void ReadAtom(ImportTamo::VCodedAtomProperties const& p_coded)
    {
        // An atom type holds one value, so the length limits stay 0; they are read for fields
        // only.
        mbIsField = false;
        mbTextDisplay = false;
        ReadEncoding(p_coded.GetEncoding());
    }
};

bool IsHexDigit(wchar_t p_character)
{
    return (p_character >= L'0' && p_character <= L'9') || (p_character >= L'A' && p_character <= L'F') ||
           (p_character >= L'a' && p_character <= L'f');
}

bool IsHexString(std::wstring const& p_text)
{
    // An empty text passes because no character fails. VisitCodedConst therefore checks the number
    // of bytes as well.
    for (wchar_t const character : p_text) {
        if (!IsHexDigit(character)) {
            return false;
        }
    }
    return true;
}

unsigned HexDigitValue(wchar_t p_character)
{
    if (p_character >= L'0' && p_character <= L'9') {
        return static_cast<unsigned>(p_character - L'0');
    }
    if (p_character >= L'A' && p_character <= L'F') {
        return static_cast<unsigned>(p_character - L'A') + 10u;
    }
    if (p_character >= L'a' && p_character <= L'f') {
        return static_cast<unsigned>(p_character - L'a') + 10u;
    }
    // A character that is no hexadecimal digit counts as 0 without an error, so text that may hold
    // others has to go through IsHexString first.
    return 0;
}

// The kinds that have no counterpart in the import data model.
[[noreturn]] void ThrowNotSupported(wchar_t const* p_kind)
{
    throw VSkipDopImportException(std::wstring(p_kind) + L" is not supported to be transferred into a dataobject");
}

std::wstring Quoted(std::wstring const& p_text)
{
    return L"'" + p_text + L"'";
}

// The ODX elements a view generated, with everything they own: converted
// and remembered under these addresses, they must be forgotten before the
// addresses are freed.
void CollectOwnedElements(NODX220::VOdxElement& p_element, std::unordered_set<NODX220::VOdxElement const*>& p_owned)
{
    // The recursion takes in the whole subtree, so the PARAMs inside a generated STRUCTURE are
    // found as well as the STRUCTURE itself.
    p_owned.insert(&p_element);
    p_element.ForEachChild([&p_owned](NODX220::VOdxElement& p_child) { CollectOwnedElements(p_child, p_owned); });
}

// Deletes the ODX elements a view generated when it goes out of scope, also
// after a skip. Data objects remembered under PARAMs among them are
// forgotten first: another PARAM may later be made at the same address.
class VGeneratedElementsRelease {
public:
    VGeneratedElementsRelease(NODXACCESS::VParamCollectionView& p_view,
                              std::map<NODX220::VParam*, ImportTamo::VDataObject*>& p_createdDataObjects)
        : mpView(&p_view), mpCreatedDataObjects(&p_createdDataObjects)
    {
    }
    // A copy would delete the generated elements at the end of its own scope, while the walk may
    // still be using them.
    VGeneratedElementsRelease(VGeneratedElementsRelease const&) = delete;
    VGeneratedElementsRelease& operator=(VGeneratedElementsRelease const&) = delete;
    ~VGeneratedElementsRelease()
    {
        std::vector<NODX220::VOdxElement*>& generated = mpView->GetCreatedElements();
        if (generated.empty()) {
            return;
        }
        // The addresses are gathered while the elements still exist, because ForEachChild has to
        // walk them. The clean-up of the map below then compares pointers and reads nothing from
        // the elements.
        std::unordered_set<NODX220::VOdxElement const*> owned;
        for (NODX220::VOdxElement* pElement : generated) {
            CollectOwnedElements(*pElement, owned);
        }
        for (auto it = mpCreatedDataObjects->begin(); it != mpCreatedDataObjects->end();) {
            // erase hands back the next iterator, which keeps the loop valid while it removes
            // entries. PARAMs of the source document are not in the set and stay remembered for
            // later selectors.
            it = owned.count(it->first) != 0 ? mpCreatedDataObjects->erase(it) : std::next(it);
        }
        for (NODX220::VOdxElement* pElement : generated) {
            if (auto const* pDop = dynamic_cast<NODX220::VDopBase const*>(pElement);
                pDop != nullptr && VImportedDopCollector::HasInstance()) {
                // The DOP is taken out of the collector before it is destroyed; otherwise a new
                // DOP at the same address could be answered with the data type of the old one.
                VImportedDopCollector::GetInstance().Forget(pDop);
            }
            NODX220::VOdxFactory::Instance().DestroyElement(pElement);
        }
        // The list belongs to the view, which outlives this object. Emptying it leaves no pointers
        // to destroyed elements behind.
        generated.clear();
    }

private:
    NODXACCESS::VParamCollectionView* mpView;
    std::map<NODX220::VParam*, ImportTamo::VDataObject*>* mpCreatedDataObjects;
};

}  // namespace

// Two digits make one byte. With an odd number of digits the last one becomes the high half of its
// byte: "A1B" gives 0xA1 and 0xB0, not 0x0A and 0x1B.
std::vector<std::uint8_t> HexStringToBytes(std::wstring const& p_text)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve((p_text.size() + 1) / 2);
    for (std::size_t i = 0; i < p_text.size(); i += 2) {
        unsigned const high = HexDigitValue(p_text[i]);
        unsigned const low = i + 1 < p_text.size() ? HexDigitValue(p_text[i + 1]) : 0u;
        bytes.push_back(static_cast<std::uint8_t>(high * 16u + low));
    }
    return bytes;
}

// Writes the bytes as decimal numbers parted by single spaces, the form handed to SetNonTextField:
// "0A1B" becomes "10 27". An empty text gives an empty list.
std::wstring HexStringToDecimalByteList(std::wstring const& p_text)
{
    std::wstring result;
    for (std::uint8_t const byte : HexStringToBytes(p_text)) {
        if (!result.empty()) {
            result += L' ';
        }
        result += std::to_wstring(static_cast<unsigned>(byte));
    }
    return result;
}

// The pointers are borrowed and have to outlive the visitor. The two flags are kept as pointers
// and read when they are needed, so a change made after construction still counts; a null flag
// means off. Bit-field data may be null too, but layer info and target collection are used without
// a test.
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

NODX220::VDiagLayer& VParamCreateVisitor::Layer() const
{
    return mpLayerInfo->GetDiagLayer();
}

ImportTamo::VImportDoc& VParamCreateVisitor::Doc() const
{
    return mpTargetCollection->ImportDoc();
}

// ---------------------------------------------------------------------------
// Entry points and the walk

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParamPtrList(NODXACCESS::VParamPtrList& p_params,
                                                                          std::wstring& p_errorText)
{
    NODXACCESS::VParamCollectionView view(&Layer(), p_params, true);
    std::set<std::wstring> const& wrapperNames = p_params.GetIntelWrapperNames();
    if (!wrapperNames.empty()) {
        for (NODXACCESS::VParamViewInfo& record : view) {
            if (wrapperNames.count(record.GetParam()->GetShortName()) != 0) {
                // The walk expands a flagged record into an Intel bit field made from the PARAMs
                // of its STRUCTURE, just as it does for a PARAM that IsIntelBitfieldWrapper
                // recognises. The match goes by SHORT-NAME, so PARAMs of the list that share the
                // name are flagged together.
                record.SetIntelBitfieldWrapper(true);
            }
        }
    }
    return WalkAndRelease(view, kNoByteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromStructureParams(NODX220::VParamCollection& p_params,
                                                                             std::uint32_t p_byteSize,
                                                                             std::wstring& p_errorText)
{
    NODXACCESS::VParamPtrList params;
    bool hasTableKey = false;
    for (auto it = p_params.Begin(); it != p_params.End(); ++it) {
        params.push_back(&*it);
        hasTableKey = hasTableKey || NODXACCESS::VOpResolveParam::AsTableKey(*it) != nullptr;
    }
    // MUXes for tables are built only when the list has a TABLE-KEY and the switch is on. With the
    // switch off the list is walked as it stands, and VisitTableKey then refuses the TABLE-KEY.
    if (!hasTableKey || mpUseMuxForTable == nullptr || !*mpUseMuxForTable) {
        NODXACCESS::VParamCollectionView view(&Layer(), p_params, true);
        return WalkAndRelease(view, p_byteSize, p_errorText);
    }
    std::vector<NODX220::VOdxElement*> generated;
    NODXIMPORTTOOLS::VMuxForTableCreator(true).Create(params, Layer(), generated);
    // These elements go to VOdxHeap and not into the created elements of the view, so the release
    // at the end of the walk does not delete them. Being in both places would free them twice.
    for (NODX220::VOdxElement* pElement : generated) {
        VOdxHeap::GetInstance().Add(pElement);
    }
    NODXACCESS::VParamCollectionView view(&Layer(), params, true);
    return WalkAndRelease(view, p_byteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParams(NODX220::VParamCollection& p_params,
                                                                    std::wstring& p_errorText)
{
    return CreateFromStructureParams(p_params, kNoByteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromViewInfo(NODXACCESS::VParamViewInfo& p_record,
                                                                      bool* p_direct, std::wstring& p_errorText)
{
    // The direct way skips the bit-field detection of CreateDataObject. Bit-field members take it,
    // because a bit field may not hold another one. An Intel wrapper is kept off this way even
    // when the flag is set, since its own Visit method would make a plain data object of it.
    if (!NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(*p_record.GetParam()) && p_direct != nullptr && *p_direct) {
        // Cleared first, so that the result of an earlier PARAM cannot be returned for this one.
        mpCreatedInterchangeable = nullptr;
        p_record.GetParam()->Accept(*this);
        return mpCreatedInterchangeable;
    }
    return CreateDataObject(p_record, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::WalkAndRelease(NODXACCESS::VParamCollectionView& p_view,
                                                                  std::uint32_t p_byteSize, std::wstring& p_errorText)
{
    // The guard lives until the walk has returned or thrown. During the walk, selectors are looked
    // up by PARAM address, so generated PARAMs may not disappear earlier.
    VGeneratedElementsRelease const release(p_view, mCreatedDataObjects);
    return CreateInterchangeables(p_view, p_byteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateInterchangeables(NODXACCESS::VParamCollectionView& p_view,
                                                                          std::uint32_t p_byteSize,
                                                                          std::wstring& p_errorText)
{
    // Positions count from the start of this list, so a visitor used for a second list has to
    // begin at 0 again. The MUX values are swapped before gap filling and grouping, which then
    // work on the replacement records. The selector map is emptied because its pairs belong to the
    // previous view.
    mCurrentBytePosition = 0;
    ReplaceVwRangeExcludingMuxValues(p_view);
    mSelectorOf.clear();

    {
        // The generated PARAMs go to the store also when gap filling is
        // skipped half-way.
        struct VStoreGenerated {
            std::deque<NODX220::VParam*> mParams;
            ~VStoreGenerated()
            {
                for (NODX220::VParam* pParam : mParams) {
                    VOdxHeap::GetInstance().Add(pParam);
                }
            }
        } generated;
        std::uint32_t byteSize = p_byteSize;
        // A missing flag means that gap fillers are made.
        bool const omitFillers = mpOmitGapFillers != nullptr && *mpOmitGapFillers;
        p_view.FillGaps(mSelectorOf, generated.mParams, omitFillers, byteSize);
    }

    VBitfieldAreas bitfieldAreas;
    CollectBitfieldAreas(p_view, bitfieldAreas);

    std::vector<VInterchangeable*> created;
    // The position moves on after an object is finished. CreateDataObject looks up bit-field
    // records at the byte where its PARAM starts, so moving earlier would find the record of the
    // next PARAM.
    auto const addCreated = [this, &created](VInterchangeable* p_pCreated) {
        IncreaseCurrentBytePosition(*p_pCreated);
        created.push_back(p_pCreated);
    };

    VBitfieldGroup pending;
    for (NODXACCESS::VParamViewInfo& record : p_view) {
        // A record that opens an area starts a group, and the records after it join until the
        // area's last record closes it. Take A and B with 4 bits each, then C with 8 bits from a
        // byte boundary: the area runs from A to B, both wait in the group, B triggers the bit
        // field, and C becomes a data object. An area of one record opens and closes in the same
        // pass.
        if (!pending.mRecords.empty() || bitfieldAreas.count(&record) != 0) {
            pending.mRecords.push_back(&record);
            auto const searcher = bitfieldAreas.find(pending.mRecords.front());
            LG_ASSERT(searcher != bitfieldAreas.end(), 817);
            if (searcher->second == &record) {
                addCreated(CreateBitField(pending, p_errorText, L"", L""));
                pending.mRecords.clear();
            }
            continue;
        }
        NODX220::VParam& param = *record.GetParam();
        // A wrapper is known either by the flag set from the name list or by the PARAM itself; one
        // of the two is enough.
        if (!record.IntelBitfieldWrapperFlag() && !NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(param)) {
            addCreated(CreateDataObject(record, p_errorText));
            continue;
        }
        NODX220::VStructure* pStructure = ResolveStructure(param, Layer());
        if (pStructure == nullptr) {
            // Nothing else could stand for the PARAM: passing over it would
            // lose it while the import reports success.
            throw VSkipDopImportException(L"Intel bit-field wrapper PARAM '" + param.GetShortName() +
                                          L"' is no VALUE that leads to a STRUCTURE");
        }
        VBitfieldGroup group;
        group.mbIntel = true;
        // Declared outside the block below because the group holds pointers to the records of this
        // view. The view has to live until CreateBitField has used them.
        std::unique_ptr<NODXACCESS::VParamCollectionView> pMembers;
        if (NODX220::VParamCollection* pParams = pStructure->GetParamCollection()) {
            pMembers = std::make_unique<NODXACCESS::VParamCollectionView>(&Layer(), *pParams, false);
            for (NODXACCESS::VParamViewInfo& member : *pMembers) {
                group.mRecords.push_back(&member);
            }
        }
        addCreated(CreateBitField(group, p_errorText, L"", L""));
    }
    // Makes a bit field of a group that is still open. The areas come from this same view and
    // close at their last record, so normally nothing is left here.
    if (!pending.mRecords.empty()) {
        addCreated(CreateBitField(pending, p_errorText, L"", L""));
    }

    // Looks at neighbouring pairs once the list is complete; the last object is exempt, since
    // nothing follows it. Comparing i + 1 with the size keeps an empty list from wrapping below 0.
    // Gaps and bit fields in front are passed over, as the test applies to data objects.
    for (std::size_t i = 0; i + 1 < created.size(); ++i) {
        auto* pDataObject = dynamic_cast<ImportTamo::VDataObject*>(created[i]);
        if (pDataObject == nullptr || pDataObject->GetDataType() == nullptr) {
            continue;
        }
        VDataTypeRequiresToBeLastDataObject lastCheck;
        pDataObject->GetDataType()->Accept(lastCheck);
        if (lastCheck.GetResult()) {
            throw VSkipDopImportException(L"It is not possible to have a data object '" +
                                          created[i + 1]->GetShortName() +
                                          L"' right after a parameter of variable length!");
        }
    }
    // Returns the first object only; the others are reached through the target collection. Null
    // means that the list produced nothing.
    return created.empty() ? nullptr : created.front();
}

void VParamCreateVisitor::IncreaseCurrentBytePosition(ImportTamo::VInterchangeable& p_interchangeable)
{
    VInterchangeableByteLengthDetector detector;
    p_interchangeable.Accept(detector);
    mCurrentBytePosition += detector.GetByteLength();
}

void VParamCreateVisitor::CollectBitfieldAreas(NODXACCESS::VParamCollectionView& p_view, VBitfieldAreas& p_areas) const
{
    NODXACCESS::VParamViewInfo const* pFirst = nullptr;
    NODXACCESS::VParamViewInfo const* pLast = nullptr;
    for (NODXACCESS::VParamViewInfo const& record : p_view) {
        // A record belongs to an area when its length is no multiple of 8 or when it starts inside
        // a byte. With 12 bits from bit 0 and 4 bits from bit 12, both records are members and
        // form one area of 16 bits. An 8-bit record starting at bit 4 is a member through its
        // start alone. A record without a fixed length is none and ends the area.
        bool const member =
            record.HasFixBitConsumption() && (record.GetFixBitConsumption() % 8 != 0 ||
                                              (record.HasStartBitPosition() && record.GetStartBitPosition() % 8 != 0));
        if (member) {
            pFirst = pFirst != nullptr ? pFirst : &record;
            pLast = &record;
            continue;
        }
        if (pFirst != nullptr) {
            // Resetting the first record is enough: the last one is written again by the next
            // member before it is read.
            p_areas[pFirst] = pLast;
            pFirst = nullptr;
        }
    }
    // Closes an area that reaches to the end of the list, which the loop leaves open.
    if (pFirst != nullptr) {
        p_areas[pFirst] = pLast;
    }
}

void VParamCreateVisitor::ReplaceVwRangeExcludingMuxValues(NODXACCESS::VParamCollectionView& p_view)
{
    struct VReplacement {
        NODXACCESS::VParamViewInfo* mpOld;
        std::unique_ptr<NODXACCESS::VParamViewInfo> mpNew;
        NODXACCESS::VParamCollectionView::Iterator mPosition;
    };
    // The replacements are gathered here and carried out after the loop, so the view does not
    // change while it is being walked.
    std::vector<VReplacement> replacements;
    bool const selfReferencingFirst = VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux;
    for (auto it = p_view.Begin(); it != p_view.End(); ++it) {
        NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(*it->GetParam());
        NODX220::VDopBase* pDop = pValue != nullptr ? ResolveDop(*pValue, Layer()) : nullptr;
        if (pDop == nullptr) {
            continue;
        }
        NODXIMPORTTOOLS::VVWRangeExcludingMuxChecker checker(pDop, &Layer());
        if (!checker.Check(selfReferencingFirst) || checker.GetChecker() == nullptr) {
            continue;
        }
        NODX220::VDopBase* pReplacement = checker.GetChecker()->CreateDop();
        // Handed over at once, so the new element has an owner even if a later step throws.
        VOdxHeap::GetInstance().Add(pReplacement);
        // The copy stays out of the VALUE's PARAM list: the host's document
        // must not grow by it.
        auto* pCopy = static_cast<NODX220::VValue*>(pValue->Copy(pValue->GetParent()));
        VOdxHeap::GetInstance().Add(pCopy);
        if (pValue->HasBytePosition()) {
            pCopy->SetBytePosition(pValue->GetBytePosition());
        }
        if (pValue->HasBitPosition()) {
            pCopy->SetBitPosition(pValue->GetBitPosition());
        }
        NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
        // The new link gets its target set directly beside the ID-REF. The replacement stands in
        // no collection of the document, so a search by ID could not be relied on to find it.
        NODX220::VDopBaseLink* pLink = factory.MakeDopBaseLink(pCopy, NODX220::eTagDopRef);
        NODX220::VOdxlink* pOdxlink = factory.MakeOdxlink(pLink, NODX220::eTagOdxlink);
        pOdxlink->SetIdRef(pReplacement->GetId());
        pLink->SetLink(pOdxlink);
        pLink->SetDopBase(pReplacement);
        pCopy->SetDopBaseLink(pLink);

        auto pRecord = std::make_unique<NODXACCESS::VParamViewInfo>(&Layer(), pCopy);
        // The new record keeps the place of the old one, so gap filling and bit-field grouping
        // find the VALUE at the same bit as before.
        if (it->HasStartBitPosition()) {
            pRecord->SetStartBitPosition(it->GetStartBitPosition());
        }
        replacements.push_back(VReplacement{&*it, std::move(pRecord), it});
    }
    for (VReplacement& replacement : replacements) {
        // The insertion comes first because the stored position refers to the old record, which
        // Remove then takes out.
        p_view.InsertCopy(replacement.mPosition, *replacement.mpNew);
        p_view.Remove(replacement.mpOld);
    }
}

// ---------------------------------------------------------------------------
// Conversion per PARAM kind

ImportTamo::VDataType* VParamCreateVisitor::ConvertDop(NODX220::VDopBase& p_dop, std::wstring& p_errorText)
{
    // Null means that the conversion failed, with the reason in p_errorText. The Visit methods
    // turn that into a skip, while CreateBitFieldFromBitfieldData gives up its attempt and lets
    // the PARAM be converted the ordinary way.
    VDopCreateVisitor dopVisitor(Doc(), *mpLayerInfo, mpImportedDopCollector, mpBitfieldDataContainer, mpUseMuxForTable,
                                 false);
    return dopVisitor.CreateDataType(p_dop, p_errorText);
}

// Takes a finished data type, so callers convert the DOP first. A failed conversion then leaves no
// data object without a type in the target collection.
ImportTamo::VDataObject& VParamCreateVisitor::AppendDataObject(ImportTamo::VDataType* p_dataType)
{
    ImportTamo::VDataObject& dataObject = mpTargetCollection->AddNewDataObject();
    dataObject.SetImported(true);
    dataObject.SetDataType(p_dataType);
    return dataObject;
}

// This kind and the next five throw. The exception leaves the whole walk, so a list with such a
// PARAM fails instead of losing the PARAM unnoticed.
void VParamCreateVisitor::VisitTableEntry(NODX220::VTableEntry&)
{
    ThrowNotSupported(L"TABLE-ENTRY");
}

void VParamCreateVisitor::VisitTableKey(NODX220::VTableKey&)
{
    ThrowNotSupported(L"TABLE-KEY");
}

void VParamCreateVisitor::VisitTableStruct(NODX220::VTableStruct&)
{
    ThrowNotSupported(L"TABLE-STRUCT");
}

void VParamCreateVisitor::VisitMatchingRequestParam(NODX220::VMatchingRequestParam&)
{
    ThrowNotSupported(L"MATCHING-REQUEST-PARAM");
}

void VParamCreateVisitor::VisitDynamic(NODX220::VDynamic&)
{
    ThrowNotSupported(L"DYNAMIC");
}

void VParamCreateVisitor::VisitNrcConst(NODX220::VNrcConst&)
{
    ThrowNotSupported(L"NRC-CONST");
}

void VParamCreateVisitor::VisitReserved(NODX220::VReserved& p_param)
{
    // Tested before the cast below, which would cut the length: 4294967296 bits would turn into a
    // gap of 0 bits.
    if (p_param.GetBitLength() > kMax32) {
        throw VSkipDopImportException(L"RESERVED '" + p_param.GetShortName() + L"' has a BIT-LENGTH of " +
                                      std::to_wstring(p_param.GetBitLength()) +
                                      L" bits, more than a gap object can hold");
    }
    ImportTamo::VGapObject& gap = mpTargetCollection->AddNewGapObject();
    gap.SetImported(true);
    gap.SetBitLength(static_cast<std::uint32_t>(p_param.GetBitLength()));
    SetCommonProperties(p_param, gap);
}

void VParamCreateVisitor::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    if (!p_param.HasDiagCodedType()) {
        throw VSkipDopImportException(L"CODED-CONST '" + p_param.GetShortName() + L"' has no DIAG-CODED-TYPE");
    }
    VDiagCodedAndPhysicalTypeSetting setting;
    VDiagCodedTypeCollectVisitor collector(setting, L"");
    p_param.GetDiagCodedType()->Accept(collector);
    // The type is made before the value is looked at, because its encoding and its length limits
    // decide which form the constant must have.
    ImportTamo::VIdentityDataType* pDataType = CreateIdentityDataType(setting);

    ImportTamo::VValue value;
    // The new type already stands in the document's collection while the data object does not
    // exist yet. A refused value therefore has to remove the type before the skip goes on, or it
    // would stay behind without a user.
    try {
        std::wstring const* pCodedValue = p_param.GetCodedValue();
        if (pCodedValue == nullptr) {
            throw VSkipDopImportException(L"Could not get value for CODED-CONST");
        }
        auto const invalid = [&]() {
            return VSkipDopImportException(L"CODED-CONST " + Quoted(p_param.GetShortName()) +
                                           L" has invalid coded const value (=" + Quoted(*pCodedValue) + L")");
        };
        VDataTypeIsFieldCheckVisitor kind;
        pDataType->Accept(kind);
        if (kind.mbIsField && kind.mbIsText) {
            // For a text field the limits are compared with the number of characters, not of
            // bytes.
            if (pCodedValue->size() < kind.mMinLength || pCodedValue->size() > kind.mMaxLength) {
                throw invalid();
            }
            value.SetTextField(*pCodedValue);
        } else if (kind.mbIsField) {
            // A byte field constant: hexadecimal digits, two per byte, as
            // many bytes as the field may hold.
            std::size_t const byteCount = (pCodedValue->size() + 1) / 2;
            // Half a byte at the end counts as a whole one, in step with HexStringToBytes: "1F0"
            // has (3 + 1) / 2 = 2 bytes, so it fits a field of 2 to 4 bytes and is stored as "31
            // 0".
            if (!IsHexString(*pCodedValue) || byteCount < kind.mMinLength || byteCount > kind.mMaxLength) {
                throw invalid();
            }
            value.SetNonTextField(HexStringToDecimalByteList(*pCodedValue));
        } else {
            // A single value is passed on as text; neither its length nor its digits are checked
            // here.
            value.Set(*pCodedValue);
        }
    } catch (VSkipDopImportException const&) {
        // The type was made for this PARAM alone.
        pDataType->Destroy();
        throw;
    }
    ImportTamo::VDataObject& dataObject = AppendDataObject(pDataType);
    dataObject.SetConstValue(value);
    SetCommonProperties(p_param, dataObject);
}

ImportTamo::VIdentityDataType* VParamCreateVisitor::CreateIdentityDataType(VDiagCodedAndPhysicalTypeSetting& p_setting)
{
    ImportTamo::VIdentityDataType& dataType = Doc().DataTypeCollection().AddNewIdentityDataType();
    dataType.SetImported(true);
    VQualifyingFactory names;
    // The name is provisional and serves to keep the new type apart from others.
    // CreateHexDumpDataType replaces it with one that tells the size.
    VQualifiedSetter(dataType).SetFromQualifying(*names.CreateUnique(L"NewIdentity"));
    // The caller's setting is changed in place. An identity type does not convert, so the physical
    // side takes the encoding of the coded side.
    p_setting.mPhysicalEncoding = p_setting.mCodedEncoding;
    // The display format follows from the encoding and overwrites what the caller had set.
    // Unsigned values fall to the default and are shown in hexadecimal, which agrees with the
    // format CreateHexDumpDataType asks for.
    switch (p_setting.mCodedEncoding) {
    case VProperties::EncodingTwosComplement:
    case VProperties::EncodingPackedBcd:
        p_setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatDec;
        break;
    case VProperties::EncodingFloat32:
    case VProperties::EncodingFloat64:
        p_setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatPrecision;
        break;
    case VProperties::Encoding8BitString:
    case VProperties::EncodingUcs2String:
        p_setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatText;
        break;
    default:
        p_setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
        break;
    }
    // The writer comes last, when the physical encoding and the display format are settled,
    // because it carries the setting into the type.
    VDiagCodedAndPhysicalTypeSettingVisitor writer(p_setting);
    dataType.Accept(writer);
    return &dataType;
}

void VParamCreateVisitor::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    NODX220::VDataObjectProp* pDop = ResolveDataObjectProp(p_param, Layer());
    if (pDop == nullptr) {
        throw VSkipDopImportException(L"Could not get DOP-OBJECT-PROP for PHYS-CONST object");
    }
    std::wstring errorText;
    VDataType* pDataType = ConvertDop(*pDop, errorText);
    if (pDataType == nullptr) {
        throw VSkipDopImportException(L"Could not convert DOP-OBJECT-PROP for PHYS-CONST object:" + errorText);
    }
    ImportTamo::VDataObject& dataObject = AppendDataObject(pDataType);
    // The constant is given in physical form and marked so, unlike that of a CODED-CONST. A
    // PHYS-CONST without a value still becomes a data object, but one without a constant.
    if (std::wstring const* pConstant = p_param.GetPhysConstantValue()) {
        ImportTamo::VValue value(*pConstant);
        value.SetPhysical(true);
        dataObject.SetConstValue(value);
    }
    SetCommonProperties(p_param, dataObject);
}

void VParamCreateVisitor::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    VDataType& dataType = ConvertDataObjectPropOf(p_param, L"LENGTH-KEY", L". ");
    SetCommonProperties(p_param, AppendDataObject(&dataType));
}

// Returns a reference, so its callers need no null test: a missing link, an unresolved link and a
// failed conversion each throw with their own message. p_beforeErrorText is merely the punctuation
// between the kind and the converter's text.
ImportTamo::VDataType& VParamCreateVisitor::ConvertDataObjectPropOf(NODX220::VParamWithDataObjectProp& p_param,
                                                                    wchar_t const* p_kind,
                                                                    wchar_t const* p_beforeErrorText)
{
    std::wstring const kind(p_kind);
    if (!p_param.HasDataObjectPropLink()) {
        throw VSkipDopImportException(L"No DATA-OBJECT-PROP reference available for " + kind);
    }
    NODX220::VDataObjectProp* pDop = ResolveDataObjectProp(p_param, Layer());
    if (pDop == nullptr) {
        throw VSkipDopImportException(L"Could not resolve DATA-OBJECT-PROP reference for " + kind);
    }
    std::wstring errorText;
    VDataType* pDataType = ConvertDop(*pDop, errorText);
    if (pDataType == nullptr) {
        throw VSkipDopImportException(L"Could not convert DATA-OBJECT-PROP of " + kind + p_beforeErrorText + errorText);
    }
    return *pDataType;
}

void VParamCreateVisitor::VisitSystem(NODX220::VSystem& p_param)
{
    VDataType& dataType = ConvertDataObjectPropOf(p_param, L"SYSTEM", L".");
    ImportTamo::VDataObject& dataObject = AppendDataObject(&dataType);

    using Semantic = ImportTamo::VInterchangeable::VSystemSemantic;
    struct VSysparam {
        wchar_t const* mpName;
        Semantic mSemantic;
    };
    // SYSPARAMs that have a counterpart in the import model. The comparison is exact, so "year"
    // would not match YEAR and would end in the warning for unknown names.
    static VSysparam const kWithSemantic[] = {
        {L"TESTERID", Semantic::SystemSemanticTesterId}, {L"YEAR", Semantic::SystemSemanticYear},
        {L"MONTH", Semantic::SystemSemanticMonth},       {L"DAY", Semantic::SystemSemanticDay},
        {L"HOUR", Semantic::SystemSemanticHour},         {L"MINUTE", Semantic::SystemSemanticMinute},
        {L"SECOND", Semantic::SystemSemanticSecond},     {L"USERID", Semantic::SystemSemanticUserId},
    };
    std::wstring const& sysparam = p_param.GetSysparam();
    bool known = false;
    for (VSysparam const& entry : kWithSemantic) {
        if (sysparam == entry.mpName) {
            dataObject.SetSystemSemantic(entry.mSemantic);
            known = true;
        }
    }
    // Three names are recognised but have no counterpart, so the semantic is set to none
    // explicitly. An unknown name leaves the semantic untouched. In both cases the PARAM is kept
    // and a warning is given, because its data type is still usable.
    if (!known) {
        if (sysparam == L"TIMEZONE") {
            dataObject.SetSystemSemantic(Semantic::SystemSemanticNone);
            Diagnostics::ReportWarning(
                L"<PARAM> of type 'SYSTEM' which SYSPARAM 'TIMEZONE' is imported without semantics");
        } else if (sysparam == L"CENTURY") {
            dataObject.SetSystemSemantic(Semantic::SystemSemanticNone);
            Diagnostics::ReportWarning(
                L"'PARAM' of type 'SYSTEM' which SYSPARAM 'CENTURY' is imported without semantics");
        } else if (sysparam == L"WEEK") {
            dataObject.SetSystemSemantic(Semantic::SystemSemanticNone);
            Diagnostics::ReportWarning(L"'PARAM' of type 'SYSTEM' which SYSPARAM 'WEEK' is imported without semantics");
        } else {
            Diagnostics::ReportWarning(L"Unknown SYSPARAM='" + sysparam +
                                       L"' in <PARAM> of type 'SYSTEM'. PARAM is imported without semantics");
        }
    }
    SetCommonProperties(p_param, dataObject);
}

void VParamCreateVisitor::VisitValue(NODX220::VValue& p_param)
{
    std::wstring const& shortName = p_param.GetShortName();
    if (!p_param.HasDopBaseLink()) {
        throw VSkipDopImportException(L"No DOP-BASE reference available for VALUE '" + shortName + L"'");
    }
    NODX220::VDopBase* pDop = ResolveDop(p_param, Layer());
    if (pDop == nullptr) {
        throw VSkipDopImportException(L"Could not resolve DOP-BASE reference for VALUE '" + shortName + L"'");
    }
    // The bit-field data may name another DOP to stand in for this one. The exchange has to come
    // before the conversion, since the data type is made from the DOP chosen here.
    if (mpBitfieldDataContainer != nullptr && mpBitfieldDataContainer->HasDefaultDop(pDop)) {
        pDop = mpBitfieldDataContainer->GetDefaultDop(pDop);
    }
    std::wstring errorText;
    VDataType* pDataType = ConvertDop(*pDop, errorText);
    if (pDataType == nullptr) {
        throw VSkipDopImportException(L"Failed to import VALUE '" + shortName + L"' :" + errorText);
    }
    ImportTamo::VDataObject& dataObject = AppendDataObject(pDataType);
    mpCreatedInterchangeable = &dataObject;

    if (p_param.HasPhysicalDefaultValue()) {
        // The data type has to be known by now, because its encoding and quantity decide how the
        // default text is read.
        SetDefaultValue(p_param, dataObject, *pDataType);
    }

    if (!VSmidgetsImportEnvironment::GetInstance().mIdentifyingAttributeName.empty()) {
        std::unique_ptr<VSynchAttributeSetterInterface> const setter(
            VSynchAttributeSetterFactory().Create(dataObject.AttributeCollection(), p_param));
        // The factory may give no setter for a PARAM, in which case no attribute is added.
        if (setter != nullptr) {
            setter->Set();
        }
    }

    SetCommonProperties(p_param, dataObject);

    // The map leads from a content PARAM to the PARAM that selects it. A VALUE without an entry is
    // remembered as a possible selector for later PARAMs, but it may not have a MUX type, which
    // cannot work without a selector.
    auto const selector = mSelectorOf.find(&p_param);
    if (selector == mSelectorOf.end()) {
        if (pDataType->GetKind() == VDataTypeKind::Mux) {
            throw VSkipDopImportException(L"No Selector provided for DataObject");
        }
        mCreatedDataObjects[&p_param] = &dataObject;
    } else {
        // The selector has to be converted earlier in the walk. With key K before MUX value M, the
        // visit of K stores its data object and the visit of M finds it; with M first, the search
        // fails and the import is skipped.
        auto const selectorObject = mCreatedDataObjects.find(selector->second);
        if (selectorObject == mCreatedDataObjects.end()) {
            throw VSkipDopImportException(L"Selector data object is behind content");
        }
        ImportTamo::VDataObject* pSelectorDataObject = selectorObject->second;
        LG_ASSERT(pSelectorDataObject, 8322);
        dataObject.SetSelectorDataObject(pSelectorDataObject);
    }

    VSmidgetsImportEnvironment const& environment = VSmidgetsImportEnvironment::GetInstance();
    // Holds for source 8 or 9 with target 4 under protocol standard 2, a different pairing from
    // the one IsVagGroupUds tests.
    bool const tableAttributes = (environment.mSourceManufacturer == 8 || environment.mSourceManufacturer == 9) &&
                                 environment.mTargetManufacturer == 4 && environment.mProtocolStandard == 2;
    if (tableAttributes && p_param.HasProcessingInstructionCollection()) {
        VImportTamoAttributeAdder adder(dataObject.AttributeCollection());
        for (NODX220::VProcessingInstruction const& instruction : *p_param.GetProcessingInstructionCollection()) {
            // Other processing instructions are passed over. The instruction's name becomes both
            // key and display name, and its content becomes the value.
            if (instruction.GetName() == L"ReferencedTableShortName" || instruction.GetName() == L"IsTableStruct") {
                adder.AddAttribute(instruction.GetName().c_str(), instruction.GetName().c_str(),
                                   instruction.GetContent().c_str());
            }
        }
    }
}

void VParamCreateVisitor::SetDefaultValue(NODX220::VValue& p_param, ImportTamo::VDataObject& p_dataObject,
                                          ImportTamo::VDataType& p_dataType)
{
    std::wstring const& text = p_param.GetPhysicalDefaultValue();
    // A default that does not fit is reported and left out, whereas a bad CODED-CONST skips the
    // import. The data object stays usable without its default.
    auto const notImported = [&](std::wstring const& p_reason) {
        Diagnostics::ReportWarning(L"PHYSICAL-DEFAULT-VALUE " + Quoted(text) + L" of VALUE " +
                                   Quoted(p_param.GetShortName()) + L" is not imported: " + p_reason);
    };
    // This test has to come before the visitor below, which asserts on packets, muxes and
    // iterations.
    if (!VDataTypeIsFieldCheckVisitor::HasSingleValue(p_dataType)) {
        notImported(std::wstring(ImportTamo::DataTypeKindName(p_dataType.GetKind())) +
                    L" data types hold no default value");
        return;
    }
    VDataTypeIsFieldCheckVisitor kind;
    p_dataType.Accept(kind);
    ImportTamo::VValue value;
    value.SetPhysical(true);
    // A field shown as text takes the default unchanged. Other fields need hexadecimal digits,
    // which are rewritten as a list of decimal bytes: "1F0" becomes "31 0".
    if (kind.mbIsField && kind.mbTextDisplay) {
        value.Set(text);
    } else if (kind.mbIsField) {
        if (!IsHexString(text)) {
            notImported(L"a byte field takes hexadecimal digits only");
            return;
        }
        value.SetNonTextField(HexStringToDecimalByteList(text));
    } else if (!kind.mbIsBcd) {
        value.Set(text);
    } else {
        // A text with other characters than decimal digits leaves the data object without a
        // default.
        if (!MatchesPattern(text.c_str(), L"[0-9]*")) {
            return;
        }
        std::uint32_t parsed = 0;
        // Packed BCD keeps one decimal digit in 4 bits, so reading the digits as hexadecimal gives
        // the coded number: "12" is read as 0x12. Eight digits fill the 32 bits. The number serves
        // as a check only; the value is set from the text itself.
        if (!ParseUInt32((L"0x" + text).c_str(), parsed)) {
            LogRecord(1, L"Incorrect BCD string '" + text + L"' given.");
            return;
        }
        value.Set(text);
    }
    p_dataObject.SetDefaultValue(value);
}

void VParamCreateVisitor::SetCommonProperties(NODX220::VParam& p_param, ImportTamo::VInterchangeable& p_object)
{
    std::wstring const shortName = p_param.GetShortName();
    std::wstring const longName = LongNameOrShortName(p_param);
    std::wstring const description = p_param.HasDesc() ? p_param.GetDesc()->GetContent() : std::wstring();
    std::unique_ptr<VQualifying> const names = mQualifyingFactory.Create(shortName, longName, description);
    // The translation ids are set only where the ODX element has them, so a name or description
    // without one stays without an id.
    if (p_param.HasLongName() && p_param.GetLongName()->HasTi()) {
        names->SetNameTI(p_param.GetLongName()->GetTi().c_str());
    }
    if (p_param.HasDesc() && p_param.GetDesc()->HasTi()) {
        names->SetDescTI(p_param.GetDesc()->GetTi().c_str());
    }
    if (p_param.HasSdgCollection()) {
        VOdxSdg2Attribute(p_object.AttributeCollection()).Convert(*p_param.GetSdgCollection());
    }
    VQualifiedSetter(p_object).SetFromQualifying(*names);
    if (p_param.HasOid()) {
        p_object.SetObjectIdentifier(p_param.GetOid());
    }
    // This is how a Visit method hands its result back. CreateDataObject and CreateFromViewInfo
    // read the pointer after the visit, so a new Visit method has to end here or set the pointer
    // itself.
    mpCreatedInterchangeable = &p_object;
}

// ---------------------------------------------------------------------------
// Bit fields

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateDataObject(NODXACCESS::VParamViewInfo& p_record,
                                                                    std::wstring& p_errorText)
{
    // Cleared so that the assertion at the end speaks about this PARAM and not about the one
    // before.
    mpCreatedInterchangeable = nullptr;
    NODX220::VParam& param = *p_record.GetParam();

    NODX220::VParamCollection* pBitfieldParams = nullptr;
    std::wstring name;
    std::wstring longName;
    // Three ways are tried in this order: the PARAM defines a bit field of its own, a bit-field
    // record lies at the current byte and fits its STRUCTURE, or the Visit method of its kind
    // converts it.
    if (VParamDefinesQlnBitfield(Layer()).IsQlnBitfield(param, pBitfieldParams, name, longName)) {
        LG_ASSERT(pBitfieldParams != nullptr, 783433);
        NODXACCESS::VParamCollectionView view(&Layer(), *pBitfieldParams, true);
        VBitfieldGroup group;
        for (NODXACCESS::VParamViewInfo& record : view) {
            group.mRecords.push_back(&record);
        }
        // Declared after the view it refers to, so it runs before the view goes, also when
        // CreateBitField throws.
        VGeneratedElementsRelease const release(view, mCreatedDataObjects);
        CreateBitField(group, p_errorText, longName, name);
    } else if (HasBitfieldDataAtCurrentBytePosition(param) &&
               CreateBitFieldFromBitfieldData(param,
                                              mpBitfieldDataContainer->GetBitfieldDataAtBytePosition(
                                                  static_cast<unsigned int>(mCurrentBytePosition)),
                                              p_errorText)) {
        // These attributes go to bit fields made from a record; the other two ways do not add
        // them.
        for (auto const& [attributeName, attributeValue] : mpBitfieldDataContainer->GetAdditionalAttributes()) {
            mpCreatedInterchangeable->AttributeCollection().AddNewAttribute(attributeName, attributeName,
                                                                            attributeValue);
        }
    } else {
        param.Accept(*this);
    }
    LG_ASSERT(mpCreatedInterchangeable != nullptr, 820);
    return mpCreatedInterchangeable;
}

bool VParamCreateVisitor::HasBitfieldDataAtCurrentBytePosition(NODX220::VParam& p_param) const
{
    // Without records the position does not matter, so the range test below is not reached and a
    // long list converts as usual.
    if (mpBitfieldDataContainer == nullptr || mpBitfieldDataContainer->empty()) {
        return false;
    }
    if (mCurrentBytePosition > kMax32) {
        // The records are placed by 32-bit byte positions: a wrapped position
        // would pick the record of another PARAM.
        throw VSkipDopImportException(L"PARAM '" + p_param.GetShortName() + L"' lies at byte " +
                                      std::to_wstring(mCurrentBytePosition) +
                                      L", beyond the byte positions of bit-field records");
    }
    return mpBitfieldDataContainer->HasBitfieldDataAtBytePosition(static_cast<unsigned int>(mCurrentBytePosition));
}

bool VParamCreateVisitor::CreateBitFieldFromBitfieldData(NODX220::VParam& p_param,
                                                         NODXACCESS::VBitfieldData const& p_record,
                                                         std::wstring& p_errorText)
{
    // Returning false means that the record does not fit and the PARAM is to be converted the
    // ordinary way. These returns come before CreateBitField appends to the target collection, so
    // a given-up attempt leaves no object there.
    NODX220::VStructure* pStructure = ResolveStructure(p_param, Layer());
    if (pStructure == nullptr) {
        return false;
    }
    NODX220::VParamCollection* pParams = pStructure->GetParamCollection();
    if (pParams == nullptr) {
        return false;
    }
    std::vector<NODX220::VParam*> structureParams;
    for (auto it = pParams->Begin(); it != pParams->End(); ++it) {
        structureParams.push_back(&*it);
    }
    // A matching byte position is not enough: the record must also describe the PARAMs of this
    // very STRUCTURE and name the PARAM whose DOP gives the data type.
    if (!p_record.HasSameParams(structureParams) || !p_record.HasParamOfStructure()) {
        return false;
    }
    NODX220::VValue* pStructureValue = NODXACCESS::VOpResolveParam::AsValue(*p_record.GetParamOfStructure());
    NODX220::VDopBase* pDop = pStructureValue != nullptr ? ResolveDop(*pStructureValue, Layer()) : nullptr;
    NODX220::VDataObjectProp* pDataObjectProp =
        pDop != nullptr ? NODXACCESS::VOpResolveDopBase::AsDataObjectProp(*pDop) : nullptr;
    if (pDataObjectProp == nullptr) {
        return false;
    }
    // A local text keeps the reason for a failed attempt out of p_errorText, since the PARAM may
    // still be converted the ordinary way.
    std::wstring errorText;
    VDataType* pConverted = ConvertDop(*pDataObjectProp, errorText);
    if (pConverted == nullptr) {
        return false;
    }

    NODXACCESS::VParamCollectionView view(&Layer(), *pParams, true);
    VGeneratedElementsRelease const release(view, mCreatedDataObjects);
    VBitfieldGroup group;
    for (NODXACCESS::VParamViewInfo& record : view) {
        group.mRecords.push_back(&record);
    }
    ImportTamo::VBitField* pBitField =
        CreateBitField(group, p_errorText, LongNameOrShortName(p_param), p_param.GetShortName());
    LG_ASSERT(pBitField, 8123);

    // CreateBitField has given the bit field a hex dump type of the size of its members. It is the
    // measure for the choice below and stays in place when no better type is found.
    VDataType* pHexDump = pBitField->GetDataType();
    VDataTypeLengthDetector convertedLength;
    pConverted->Accept(convertedLength);
    VDataTypeLengthDetector hexDumpLength;
    pHexDump->Accept(hexDumpLength);
    VDataType* pChosen = nullptr;
    // The converted type is taken when it is as long as the hex dump. If the hex dump measures 16
    // bits and the converted type 8, the document is searched for the first type of fixed length
    // with 16 bits and high-low byte order.
    if (convertedLength.GetBitLength() == hexDumpLength.GetBitLength()) {
        pChosen = pConverted;
    } else {
        for (VDataType& candidate : Doc().DataTypeCollection()) {
            // The converted type has already failed on length, and the hex dump would match
            // itself, which would then destroy the type in use.
            if (&candidate == pConverted || &candidate == pHexDump) {
                continue;
            }
            VDataTypeLengthDetector length;
            candidate.Accept(length);
            if (length.GetBitLength() == hexDumpLength.GetBitLength() && length.IsHighLowByteOrder() &&
                length.IsFixedLength() && candidate.GetShortName() != L"GroupOfDtcDataType" &&
                candidate.GetShortName() != L"RC") {
                pChosen = &candidate;
                break;
            }
        }
    }
    if (pChosen != nullptr) {
        // The new type is set before the hex dump is destroyed, so the bit field does not point to
        // a destroyed type in between.
        pBitField->SetDataType(pChosen);
        // Made for this bit field alone and replaced: it must not stay in
        // the document.
        pHexDump->Destroy();
    }
    return true;
}

ImportTamo::VBitField* VParamCreateVisitor::CreateBitField(VBitfieldGroup const& p_group, std::wstring& p_errorText,
                                                           std::wstring const& p_longName,
                                                           std::wstring const& p_shortName)
{
    // The bit field joins the target before its members exist, because the nested visitor needs
    // its member collection. If a member throws, the incomplete bit field is already in the target
    // collection.
    ImportTamo::VBitField& bitField = mpTargetCollection->AddNewBitField();
    bitField.SetImported(true);
    std::wstring const defaultName = L"Bitfield";
    std::wstring const longName = p_longName.empty() ? defaultName : p_longName;
    // Under the VAG setting a fixed short name wins over the one passed in. The long name is not
    // affected and keeps the caller's text.
    std::wstring const shortName =
        IsVagGroupUds() ? std::wstring(L"STRUC_Bitfi") : (p_shortName.empty() ? defaultName : p_shortName);
    VQualifiedSetter(bitField).SetFromQualifying(*mQualifyingFactory.Create(shortName, longName, L""));

    bool omitGapFillers = false;
    // The nested visitor has its own selector map, created objects and byte position, so
    // converting members does not disturb the walk around it. It shares the collector of imported
    // DOPs. The flag is a local variable, which is enough because the visitor does not outlive
    // this method.
    VParamCreateVisitor members(mpLayerInfo, &bitField.InterchangeableCollection(), mpImportedDopCollector,
                                mpUseMuxForTable, mpBitfieldDataContainer, &omitGapFillers);
    bool direct = true;
    // The members are made from the last record to the first: for A in bits 0 to 3 and B in bits 4
    // to 7, the member collection holds B and then A.
    for (auto it = p_group.mRecords.rbegin(); it != p_group.mRecords.rend(); ++it) {
        NODXACCESS::VParamViewInfo* pvi = *it;
        LG_ASSERT(pvi, 826);
        NODX220::VParam& param = *pvi->GetParam();
        // A wrapper among the bits stands for a whole STRUCTURE and cannot be one member. The
        // message lists the PARAMs of that STRUCTURE, so the user can find the place.
        if (NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(param)) {
            NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(param);
            LG_ASSERT(pValue, 43223);
            NODX220::VStructure* pStructure = ResolveStructure(param, Layer());
            LG_ASSERT(pStructure, 43224);
            std::wstring message = L"Can't create bit field out of the following PARAMs :";
            if (NODX220::VParamCollection* pParams = pStructure->GetParamCollection()) {
                for (auto member = pParams->Begin(); member != pParams->End(); ++member) {
                    message += L" '" + member->GetShortName() + L"'";
                }
            }
            throw VSkipDopImportException(message);
        }
        VInterchangeable* pMember = members.CreateFromViewInfo(*pvi, &direct, p_errorText);
        auto* pDataObject = dynamic_cast<ImportTamo::VDataObject*>(pMember);
        // The nested visitor keeps its own map, which ends with this method. Copying VALUE members
        // into the outer map lets a later MUX find its selector inside this bit field.
        if (pDataObject != nullptr && NODXACCESS::VOpResolveParam::AsValue(param) != nullptr) {
            mCreatedDataObjects[&param] = pDataObject;
        }
    }
    // The members have to be in place first, since the size of the type is the sum of their
    // lengths.
    bitField.SetDataType(GetBitfieldDataType(bitField.InterchangeableCollection(), p_group.mbIntel));
    mpCreatedInterchangeable = &bitField;
    return &bitField;
}

ImportTamo::VIdentityDataType* VParamCreateVisitor::GetBitfieldDataType(
    ImportTamo::VInterchangeableCollection& p_members, bool p_intel)
{
    std::uint64_t bitCount = 0;
    for (VInterchangeable& member : p_members) {
        BitLengthProvider length;
        member.Accept(length);
        bitCount += length.GetBitLength();
    }
    // Rounds up to whole bytes: 12 bits give 1 + 1 = 2 bytes, 16 bits give 2 + 0 = 2. No members
    // give 0.
    std::uint64_t const byteCount = bitCount / 8 + (bitCount % 8 != 0 ? 1 : 0);
    // The test is made on the rounded size, because that is what gets stored: 536870911 bytes are
    // 4294967288 bits and still fit, one byte more does not.
    if (byteCount * 8 > kMax32) {
        throw VSkipDopImportException(L"Can't create bit field of " + std::to_wstring(bitCount) +
                                      L" bits: more than a data type can hold");
    }
    return CreateHexDumpDataType(static_cast<std::uint32_t>(byteCount), p_intel);
}

ImportTamo::VIdentityDataType* VParamCreateVisitor::CreateHexDumpDataType(std::uint32_t p_byteCount, bool p_intel)
{
    // Widened before multiplying, because the product in 32 bits would wrap and pass the test. It
    // protects the multiplication further down for callers that come with their own byte count.
    if (std::uint64_t{p_byteCount} * 8 > kMax32) {
        throw VSkipDopImportException(L"Can't create a data type of " + std::to_wstring(p_byteCount) +
                                      L" bytes: more than a data type can hold");
    }
    VDiagCodedAndPhysicalTypeSetting setting;
    setting.mCodedEncoding = VProperties::EncodingUnsigned;
    setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
    setting.mbHasBitLength = true;
    setting.mbHighLowByteOrder = !p_intel;
    // An Intel bit field of up to 4 bytes is one number with low-high byte order; from 5 bytes on
    // it becomes a field of 8-bit elements. For the other byte order the member flag alone
    // decides, whatever the size.
    bool const asField = p_intel ? p_byteCount > 4 : mbHexDumpAsField;
    if (asField) {
        setting.mbIsField = true;
        setting.mBitLength = 8;
        // Equal minimum and maximum give the field a fixed length, so 5 bytes mean exactly 5
        // elements of 8 bits.
        setting.mFieldProperties.SetMinLength(p_byteCount);
        setting.mFieldProperties.SetMaxLength(p_byteCount);
        setting.mFieldProperties.SetSizeInfo(ImportTamo::VFieldProperties::SizeInfoNone);
    } else {
        setting.mBitLength = p_byteCount * 8;
    }
    ImportTamo::VIdentityDataType* pDataType = CreateIdentityDataType(setting);
    // Single bytes have no byte order of their own, so a field cannot express the Intel order. The
    // attribute records that its bytes are to be reversed.
    if (p_intel && p_byteCount > 4) {
        pDataType->AttributeCollection().AddNewAttribute(L"ReverseBitfieldBytes", L"ReverseBitfieldBytes", L"yes");
    }
    std::wstring const count = std::to_wstring(p_byteCount);
    std::wstring shortName;
    std::wstring longName;
    if (p_intel) {
        shortName = L"HexDump_Intel_" + count + L"_Byte";
        longName = L"HexDump (Intel) " + count + L" Byte";
    } else if (mbHexDumpAsField) {
        shortName = L"HexDump_Field_" + count + L"_Byte";
        longName = L"HexDump Field " + count + L" Byte";
    } else {
        shortName = L"HexDump_" + count + L"_Byte";
        longName = L"HexDump " + count + L" Byte";
    }
    // Under the VAG setting this short name replaces the variants above, also for Intel types and
    // types that are no field: 2 bytes give DOP_HexDuField2Byte. The long name still tells them
    // apart.
    if (IsVagGroupUds()) {
        shortName = L"DOP_HexDuField" + count + L"Byte";
    }
    // Both names are set last, because CreateIdentityDataType has already given the type a
    // provisional one.
    pDataType->SetLongName(longName);
    pDataType->SetShortName(shortName);
    pDataType->SetImported(true);
    return pDataType;
}

}  // namespace NODX220::SmidgetsImport
