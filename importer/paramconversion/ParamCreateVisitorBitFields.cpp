// The bit fields of the PARAM create visitor: a bit field per run of PARAMs
// that share bytes, per Intel bit-field wrapper, per bit-field STRUCTURE and
// per bit-field record of the caller, and their hex-dump data types.
#include "paramconversion/ParamCreateVisitor.h"

#include <algorithm>
#include <vector>

#include "dopconversion/DataTypeLengthDetector.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagLayerInfo.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/QualifiedSetter.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/DataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/Interchangeable.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "paramconversion/ParamCreateVisitorInternals.h"
#include "paramconversion/ParamDefinesQlnBitfield.h"

namespace NODX220::SmidgetsImport {

using ParamCreate::kMax32;
using ParamCreate::LongNameOrShortName;
using ParamCreate::ResolveDop;
using ParamCreate::ResolveStructure;
using ParamCreate::VGeneratedElementsRelease;

namespace {

using ImportTamo::VDataType;
using ImportTamo::VInterchangeable;
using ImportTamo::VProperties;

// Source and target of the VAG group under the UDS protocol standard.
bool IsVagGroupUds()
{
    // Both manufacturers have to match, not just one. The answer changes nothing but short names:
    // that of the bit field in CreateBitField and that of its data type in CreateHexDumpDataType.
    VSmidgetsImportEnvironment const& environment = VSmidgetsImportEnvironment::GetInstance();
    int const source = environment.mSourceManufacturer;
    int const target = environment.mTargetManufacturer;
    return environment.mProtocolStandard == 2 && (source == 8 || source == 9) && (target == 8 || target == 9);
}

// The bit length of one member of a bit field: its data type's bit length,
// for a member of variable length the most it may take (a zero-terminated
// field of 10 characters counts 88 bits).
class BitLengthProvider : public ImportTamo::VInterchangeableVisitor {
public:
    // The length comes from the data type and not from the object, so a data object must have its
    // data type before it is measured.
    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override
    {
        LG_ASSERT_TEXT(p_dataObject.GetDataType() != nullptr, "i.GetDataType()", 816443);
        VDataTypeLengthDetector detector;
        p_dataObject.GetDataType()->Accept(detector);
        mBitLength = detector.GetBitLength();
    }
    // Bit fields don't nest here: GetBitfieldDataType measures the members of one bit field, and a
    // bit field among them is a broken precondition.
    void VisitBitField(ImportTamo::VBitField&) override { LG_ASSERT_TEXT(false, "false", 816443); }
    void VisitGapObject(ImportTamo::VGapObject& p_gapObject) override { mBitLength = p_gapObject.GetBitLength(); }

    std::uint32_t GetBitLength() const { return mBitLength; }

private:
    // Holds the result of the last visit, 0 before the first one; GetBitfieldDataType takes a new
    // provider for each member.
    std::uint32_t mBitLength = 0;
};

// One member of a bit field in view order, or the free bits in front of it
// (no record).
struct VBitfieldItem {
    NODXACCESS::VParamViewInfo* mpRecord;
    std::uint64_t mGapBits;
};

// The bits a member occupies, counted from the most significant bit of the
// list's first byte. The members of an Intel wrapper are numbered the Intel
// way: one within a byte is placed by its last bit, the others by their
// first. False when the member has no start bit or no fixed length.
bool OccupiedBits(NODXACCESS::VParamViewInfo const& p_record, bool p_intel, std::uint64_t& p_low,
                  std::uint64_t& p_high)
{
    // The test for zero length also keeps the last bit, computed as low + length - 1, from falling
    // below the first one.
    if (!p_record.HasStartBitPosition() || !p_record.HasFixBitConsumption() ||
        p_record.GetFixBitConsumption() == 0) {
        return false;
    }
    std::uint64_t const start = p_record.GetStartBitPosition();
    std::uint64_t const length = p_record.GetFixBitConsumption();
    std::uint64_t const bitPosition = p_record.HasODXBitPos() ? p_record.GetODXBitPos() : 0;
    // A missing bit position counts as 0. An Intel member at bit position 2 with 3 bits lies
    // within a byte, so start bit 5 is its last bit and it occupies 3 to 5. One of 12 bits crosses
    // a byte edge, so start bit 4 is its first and it occupies 4 to 15.
    if (p_intel && bitPosition + length <= 8) {
        // The positions are unsigned: a member with more bits than there are up to its last bit
        // would wrap to a huge low position instead of going negative.
        if (start + 1 < length) {
            return false;
        }
        p_low = start + 1 - length;
    } else {
        p_low = start;
    }
    p_high = p_low + length - 1;
    return true;
}

// The members of a group with the free bits between and around them, up to
// the byte edges, so that every member keeps its bits in the bit field. A
// group with a member that cannot be placed is taken as it is.
std::vector<VBitfieldItem> LaidOut(VParamCreateVisitor::VBitfieldGroup const& p_group)
{
    // Both bounds are inclusive, so the next free bit is mHigh + 1.
    struct VSpan {
        NODXACCESS::VParamViewInfo* mpRecord;
        std::uint64_t mLow;
        std::uint64_t mHigh;
    };
    std::vector<VSpan> spans;
    std::vector<VBitfieldItem> items;
    bool placeable = true;
    for (NODXACCESS::VParamViewInfo* pRecord : p_group.mRecords) {
        LG_ASSERT(pRecord, 826);
        // Filled in view order as the fallback result; it is thrown away below once every member
        // turns out to have a place.
        items.push_back(VBitfieldItem{pRecord, 0});
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        // After the first member without a place the short circuit skips the rest, since a partial
        // layout is of no use.
        placeable = placeable && OccupiedBits(*pRecord, p_group.mbIntel, low, high);
        if (placeable) {
            spans.push_back(VSpan{pRecord, low, high});
        }
    }
    // An empty group ends here too, with an empty list; the code below needs a first span.
    if (!placeable || spans.empty()) {
        return items;
    }
    // The view order need not be the bit order, and the gaps can only be found in ascending order.
    // Being stable, the sort leaves members with the same first bit in view order.
    std::stable_sort(spans.begin(), spans.end(),
                     [](VSpan const& p_left, VSpan const& p_right) { return p_left.mLow < p_right.mLow; });
    items.clear();
    // Starts at the byte edge at or before the first member. With members at bits 11 to 13 and 16
    // to 19, end starts at 8 and the items become a gap of 3, the first member, a gap of 2, the
    // second member and a gap of 4: 16 bits, two whole bytes.
    std::uint64_t end = spans.front().mLow / 8 * 8;
    for (VSpan const& span : spans) {
        if (span.mLow > end) {
            items.push_back(VBitfieldItem{nullptr, span.mLow - end});
        }
        items.push_back(VBitfieldItem{span.mpRecord, 0});
        // The maximum matters when members overlap: after 0 to 7, a member at 2 to 3 leaves end at
        // 8, where a plain assignment would move it back to 4 and invent a gap.
        end = std::max(end, span.mHigh + 1);
    }
    if (end % 8 != 0) {
        items.push_back(VBitfieldItem{nullptr, 8 - end % 8});
    }
    return items;
}

}  // namespace

void VParamCreateVisitor::AppendGapObject(std::uint64_t p_bitLength)
{
    // Tested before the object is added, so a skip leaves no gap object without a length in the
    // target, and the cast below can't cut off bits.
    if (p_bitLength > kMax32) {
        throw VSkipDopImportException(L"Can't create a gap object of " + std::to_wstring(p_bitLength) +
                                      L" bits: more than a gap object can hold");
    }
    ImportTamo::VGapObject& gap = mpTargetCollection->AddNewGapObject();
    gap.SetImported(true);
    gap.SetBitLength(static_cast<std::uint32_t>(p_bitLength));
    VQualifiedSetter(gap).SetFromQualifying(*mQualifyingFactory.Create(L"reserved", L"(reserved)", L""));
}

// Tries three ways in a fixed order: the qualified bit field, the caller's bit-field record at the
// running byte position, then the PARAM's own Visit operation. Each hands over its result through
// mpCreatedInterchangeable, not through a return value.
ImportTamo::VInterchangeable* VParamCreateVisitor::CreateDataObject(NODXACCESS::VParamViewInfo& p_record,
                                                                    std::wstring& p_errorText)
{
    // Cleared so that the assertion at the end catches a way that created nothing, instead of
    // returning the object of an earlier PARAM.
    mpCreatedInterchangeable = nullptr;
    NODX220::VParam& param = *p_record.GetParam();

    NODX220::VParamCollection* pBitfieldParams = nullptr;
    std::wstring name;
    std::wstring longName;
    if (VParamDefinesQlnBitfield(Layer()).IsQlnBitfield(param, pBitfieldParams, name, longName)) {
        LG_ASSERT(pBitfieldParams != nullptr, 783433);
        NODXACCESS::VParamCollectionView view(&Layer(), *pBitfieldParams, true);
        // The group only points to the view's records, so the view has to outlive the
        // CreateBitField call.
        VBitfieldGroup group;
        for (NODXACCESS::VParamViewInfo& record : view) {
            group.mRecords.push_back(&record);
        }
        // Declared after the view and therefore destroyed before it, also when CreateBitField
        // throws.
        VGeneratedElementsRelease const release(view, mCreatedDataObjects);
        CreateBitField(group, p_errorText, longName, name);
    } else if (HasBitfieldDataAtCurrentBytePosition(param) &&
               CreateBitFieldFromBitfieldData(param,
                                              mpBitfieldDataContainer->GetBitfieldDataAtBytePosition(
                                                  static_cast<unsigned int>(mCurrentBytePosition)),
                                              p_errorText)) {
        // CreateBitField has made the new bit field the created interchangeable, so the caller's
        // additional attributes land on the bit field and not on one of its members.
        for (auto const& [attributeName, attributeValue] : mpBitfieldDataContainer->GetAdditionalAttributes()) {
            mpCreatedInterchangeable->AttributeCollection().AddNewAttribute(attributeName, attributeName,
                                                                            attributeValue);
        }
    } else {
        // Also reached when there is a record but it doesn't fit the PARAM;
        // CreateBitFieldFromBitfieldData then returned false before adding a bit field to the
        // target.
        param.Accept(*this);
    }
    LG_ASSERT(mpCreatedInterchangeable != nullptr, 820);
    return mpCreatedInterchangeable;
}

bool VParamCreateVisitor::HasBitfieldDataAtCurrentBytePosition(NODX220::VParam& p_param) const
{
    // Comes before the range test, so a PARAM at a very high byte position is skipped only if
    // there are records to look up.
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
    // The test above makes this cast lossless, and also the same cast in CreateDataObject, which
    // asks here before it fetches the record.
    return mpBitfieldDataContainer->HasBitfieldDataAtBytePosition(static_cast<unsigned int>(mCurrentBytePosition));
}

// Builds the bit field from the PARAM's STRUCTURE, then tries to replace its hex-dump data type by
// a better one of the same length. Every return of false comes before CreateBitField, so the
// caller can still convert the PARAM the ordinary way.
bool VParamCreateVisitor::CreateBitFieldFromBitfieldData(NODX220::VParam& p_param,
                                                         NODXACCESS::VBitfieldData const& p_record,
                                                         std::wstring& p_errorText)
{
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
    // The record was found by byte position alone; comparing the PARAMs makes sure it describes
    // this STRUCTURE.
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
    // Kept local: a failed conversion here only means that the record isn't used, so its text must
    // not reach the caller's p_errorText.
    std::wstring errorText;
    VDataType* pConverted = ConvertDop(*pDataObjectProp, errorText);
    if (pConverted == nullptr) {
        return false;
    }

    NODXACCESS::VParamCollectionView view(&Layer(), *pParams, true);
    // Same order of declaration as in CreateDataObject: the guard has to go before the view it
    // refers to.
    VGeneratedElementsRelease const release(view, mCreatedDataObjects);
    VBitfieldGroup group;
    for (NODXACCESS::VParamViewInfo& record : view) {
        group.mRecords.push_back(&record);
    }
    ImportTamo::VBitField* pBitField =
        CreateBitField(group, p_errorText, LongNameOrShortName(p_param), p_param.GetShortName());
    LG_ASSERT(pBitField, 8123);

    VDataType* pHexDump = pBitField->GetDataType();
    VDataTypeLengthDetector convertedLength;
    pConverted->Accept(convertedLength);
    VDataTypeLengthDetector hexDumpLength;
    pHexDump->Accept(hexDumpLength);
    VDataType* pChosen = nullptr;
    // The converted data type is preferred, but only if it covers exactly the bits of the members,
    // rounded up to whole bytes. Otherwise the first data type in the document that has this
    // length, high-low byte order and a fixed length is taken, apart from the two excluded by
    // name.
    if (convertedLength.GetBitLength() == hexDumpLength.GetBitLength()) {
        pChosen = pConverted;
    } else {
        for (VDataType& candidate : Doc().DataTypeCollection()) {
            // The converted type is already known to have the wrong length. The hex dump would
            // match its own length, and if chosen it would be destroyed below while the bit field
            // uses it.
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
    // Without a match the bit field simply keeps its hex-dump data type.
    if (pChosen != nullptr) {
        // The bit field is switched over first, so that it doesn't refer to the hex dump when that
        // is destroyed.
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
    // Added to the target before its members are converted, so it stays there if one of them
    // causes a skip.
    ImportTamo::VBitField& bitField = mpTargetCollection->AddNewBitField();
    bitField.SetImported(true);
    std::wstring const defaultName = L"Bitfield";
    std::wstring const longName = p_longName.empty() ? defaultName : p_longName;
    std::wstring const shortName =
        IsVagGroupUds() ? std::wstring(L"STRUC_Bitfi") : (p_shortName.empty() ? defaultName : p_shortName);
    VQualifiedSetter(bitField).SetFromQualifying(*mQualifyingFactory.Create(shortName, longName, L""));

    bool omitGapFillers = false;
    // A second visitor with the bit field's own collection as target, so that members land inside
    // the bit field. It keeps a pointer to omitGapFillers, which is therefore declared before it.
    VParamCreateVisitor members(mpLayerInfo, &bitField.InterchangeableCollection(), mpImportedDopCollector,
                                mpUseMuxForTable, mpBitfieldDataContainer, &omitGapFillers);
    bool direct = true;
    std::vector<VBitfieldItem> const items = LaidOut(p_group);
    // Members are appended from the last bits to the first: gap 3, A, gap 2, B, gap 4 go in as gap
    // 4, B, gap 2, A, gap 3. For a group that couldn't be laid out this is the reverse view order.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (it->mpRecord == nullptr) {
            members.AppendGapObject(it->mGapBits);
            continue;
        }
        NODXACCESS::VParamViewInfo* pvi = it->mpRecord;
        NODX220::VParam& param = *pvi->GetParam();
        // A wrapper stands for a bit field of its own and can't be a member of another. The
        // message names the PARAMs of its STRUCTURE, not the wrapper.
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
        if (pDataObject != nullptr && NODXACCESS::VOpResolveParam::AsValue(param) != nullptr) {
            // Recorded in this visitor's map and not in that of the member visitor, which ends
            // with this call.
            mCreatedDataObjects[&param] = pDataObject;
        }
    }
    // Has to follow the loop, because the length is the sum over all members and gap objects
    // already in the collection.
    bitField.SetDataType(GetBitfieldDataType(bitField.InterchangeableCollection(), p_group.mbIntel));
    mpCreatedInterchangeable = &bitField;
    return &bitField;
}

ImportTamo::VIdentityDataType* VParamCreateVisitor::GetBitfieldDataType(
    ImportTamo::VInterchangeableCollection& p_members, bool p_intel)
{
    // Summed in 64 bits, since members of 32-bit length can together exceed 32 bits; the limit is
    // tested before narrowing.
    std::uint64_t bitCount = 0;
    for (VInterchangeable& member : p_members) {
        BitLengthProvider length;
        member.Accept(length);
        bitCount += length.GetBitLength();
    }
    // Rounds up to whole bytes: 16 bits give 2 bytes, 17 bits give 3.
    std::uint64_t const byteCount = bitCount / 8 + (bitCount % 8 != 0 ? 1 : 0);
    if (byteCount * 8 > kMax32) {
        throw VSkipDopImportException(L"Can't create bit field of " + std::to_wstring(bitCount) +
                                      L" bits: more than a data type can hold");
    }
    return CreateHexDumpDataType(static_cast<std::uint32_t>(byteCount), p_intel);
}

ImportTamo::VIdentityDataType* VParamCreateVisitor::CreateHexDumpDataType(std::uint32_t p_byteCount, bool p_intel)
{
    // Widened before multiplying: 0x20000000 bytes are 2^32 bits, which would wrap to 0 in 32 bits
    // and pass the test.
    if (std::uint64_t{p_byteCount} * 8 > kMax32) {
        throw VSkipDopImportException(L"Can't create a data type of " + std::to_wstring(p_byteCount) +
                                      L" bytes: more than a data type can hold");
    }
    VDiagCodedAndPhysicalTypeSetting setting;
    setting.mCodedEncoding = VProperties::EncodingUnsigned;
    setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
    setting.mbHasBitLength = true;
    setting.mbHighLowByteOrder = !p_intel;
    // An Intel bit field of up to 4 bytes is one number, a longer one a byte field, whatever
    // mbHexDumpAsField says; that flag decides for the others only.
    bool const asField = p_intel ? p_byteCount > 4 : mbHexDumpAsField;
    if (asField) {
        setting.mbIsField = true;
        // In a field the bit length is that of one element. Equal minimum and maximum fix the
        // count, so 5 bytes become exactly 5 elements of 8 bits.
        setting.mBitLength = 8;
        setting.mFieldProperties.SetMinLength(p_byteCount);
        setting.mFieldProperties.SetMaxLength(p_byteCount);
        setting.mFieldProperties.SetSizeInfo(ImportTamo::VFieldProperties::SizeInfoNone);
    } else {
        // A single value of all bits, for example 16 for 2 bytes; the test at the top keeps the
        // product within 32 bits.
        setting.mBitLength = p_byteCount * 8;
    }
    ImportTamo::VIdentityDataType* pDataType = CreateIdentityDataType(setting);
    // The same case in which an Intel bit field became a byte field above; the two conditions must
    // change together.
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
    // Replaces the short name of all three forms; the long name still tells them apart.
    if (IsVagGroupUds()) {
        shortName = L"DOP_HexDuField" + count + L"Byte";
    }
    pDataType->SetLongName(longName);
    pDataType->SetShortName(shortName);
    pDataType->SetImported(true);
    return pDataType;
}

}  // namespace NODX220::SmidgetsImport
