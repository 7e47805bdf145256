// The conversion of one PARAM per kind: a data object, a gap object or a
// skip for the kinds the import data model has no counterpart for.
#include "paramconversion/ParamCreateVisitor.h"

#include <memory>

#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"
#include "dopconversion/DiagCodedTypeCollectVisitor.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportTamoAttributeAdder.h"
#include "frame/QualifiedSetter.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "frame/TextUtilities.h"
#include "importmodel/DataType.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"
#include "odxmodel/Sdg.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "paramconversion/OdxSdg2Attribute.h"
#include "paramconversion/ParamCreateVisitorInternals.h"
#include "paramconversion/SynchAttributeSetterFactory.h"
#include "paramconversion/SynchAttributeSetterInterface.h"

namespace NODX220::SmidgetsImport {

using ParamCreate::kMax32;
using ParamCreate::LongNameOrShortName;
using ParamCreate::ResolveDop;

namespace {

using ImportTamo::VDataType;
using ImportTamo::VDataTypeKind;
using ImportTamo::VProperties;

// Gives null for a PARAM without a DATA-OBJECT-PROP link as well as for a link the layer can't
// resolve. A caller that must tell the two apart has to ask HasDataObjectPropLink first, as
// ConvertDataObjectPropOf does; VisitPhysConst reports both with one message.
NODX220::VDataObjectProp* ResolveDataObjectProp(NODX220::VParamWithDataObjectProp& p_param,
                                                NODX220::VDiagLayer& p_layer)
{
    return p_param.HasDataObjectPropLink() ? p_param.GetDataObjectPropLink()->GetDataObjectProp(p_layer) : nullptr;
}

// What the value setters need to know of a data type.
class VDataTypeIsFieldCheckVisitor : public ImportTamo::VDataTypeVisitor {
public:
    // An identity type can be a field or a single value, so quantity, encoding and length limits
    // are read from its coded side. Whether it shows text comes from the physical side instead,
    // because a default value is written the way it is displayed.
    void VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType) override
    {
        ReadCoded(p_dataType.CodedProperties());
        mbTextDisplay = p_dataType.PhysicalDisplayProperties().GetDisplayFormat() ==
                        ImportTamo::VPhysicalDisplayProperties::DisplayFormatText;
    }
    // The physical side of a text table is text whatever its coded encoding is. SetDefaultValue
    // therefore takes a default for a field of this type as plain text and not as hexadecimal
    // digits.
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
    // From here on come the kinds for which HasSingleValue returns false. Accepting this visitor
    // on one of them runs into an assertion, so a caller with a data type of unknown kind has to
    // ask HasSingleValue first.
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
        // This list has to match the visit methods above that assert. A new kind without a single
        // value belongs in both places, since the default branch answers true and lets the caller
        // go on to Accept.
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

    // The answers of one Accept call. The initial values describe a single value that is neither
    // BCD nor text.
    bool mbIsField = false;
    bool mbIsBcd = false;
    bool mbIsText = false;
    bool mbTextDisplay = false;
    // Limits of a field as the data type states them. VisitCodedConst compares them with
    // characters for a text field and with bytes for any other field. They stay 0 for types read
    // through ReadAtom, so they mean something only when mbIsField is set.
    std::uint32_t mMinLength = 0;
    std::uint32_t mMaxLength = 0;

private:
    void ReadEncoding(VProperties::VEncoding p_encoding)
    {
        // BCD and text exclude each other. Every other encoding leaves both flags false, and its
        // values are passed on without a digit check.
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
    // For types whose coded side is an atom, which is a single value and no field. Text display is
    // switched off too, and the length limits are not touched.
    void ReadAtom(ImportTamo::VCodedAtomProperties const& p_coded)
    {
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

// An empty text counts as hexadecimal, so an empty constant passes this test and is then judged by
// its byte count of 0.
bool IsHexString(std::wstring const& p_text)
{
    for (wchar_t const character : p_text) {
        if (!IsHexDigit(character)) {
            return false;
        }
    }
    return true;
}

// A character that is no hexadecimal digit counts as 0 and raises no error. Callers that must
// refuse such text check it with IsHexString beforehand, as both value setters in this file do.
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
    return 0;
}

// The kinds that have no counterpart in the import data model.
[[noreturn]] void ThrowNotSupported(wchar_t const* p_kind)
{
    // The skip exception ends the visit before anything is added to the target collection, so an
    // unsupported PARAM leaves no half-made object behind.
    throw VSkipDopImportException(std::wstring(p_kind) + L" is not supported to be transferred into a dataobject");
}

std::wstring Quoted(std::wstring const& p_text)
{
    return L"'" + p_text + L"'";
}

}  // namespace

// Reads two digits per byte, the high half first. With an odd number of digits the last one
// becomes the high half of a final byte whose low half is 0: "ABC" gives 171 (10 * 16 + 11) and
// 192 (12 * 16 + 0). An empty text gives no bytes.
std::vector<std::uint8_t> HexStringToBytes(std::wstring const& p_text)
{
    std::vector<std::uint8_t> bytes;
    // Rounds up so that a lone last digit has its byte: 3 digits reserve (3 + 1) / 2 = 2 bytes.
    bytes.reserve((p_text.size() + 1) / 2);
    for (std::size_t i = 0; i < p_text.size(); i += 2) {
        unsigned const high = HexDigitValue(p_text[i]);
        unsigned const low = i + 1 < p_text.size() ? HexDigitValue(p_text[i + 1]) : 0u;
        bytes.push_back(static_cast<std::uint8_t>(high * 16u + low));
    }
    return bytes;
}

// Produces the form in which this file hands byte fields to SetNonTextField: decimal numbers with
// one space between them. "0AFF" becomes "10 255", and an empty text stays empty.
std::wstring HexStringToDecimalByteList(std::wstring const& p_text)
{
    std::wstring result;
    for (std::uint8_t const byte : HexStringToBytes(p_text)) {
        if (!result.empty()) {
            result += L' ';
        }
        // The byte is widened first so that it is written as a number.
        result += std::to_wstring(static_cast<unsigned>(byte));
    }
    return result;
}

// Returns null with the reason in p_errorText when no data type can be made. The callers turn that
// into a skip and append the text to their own message, so a new failure path here should fill it
// as well.
ImportTamo::VDataType* VParamCreateVisitor::ConvertDop(NODX220::VDopBase& p_dop, std::wstring& p_errorText)
{
    if (p_dop.GetOdxTag() == NODX220::eTagDtcDop) {
        // Its trouble-code collection belongs to the DTC-DOP's own import: a
        // PARAM that reaches it makes none.
        p_errorText = L"Could not create DataType out of DOP '" + p_dop.GetShortName() +
                      L"': a DTC-DOP makes a trouble-code collection, not a data type.";
        return nullptr;
    }
    VDopCreateVisitor dopVisitor(Doc(), *mpLayerInfo, mpImportedDopCollector, mpBitfieldDataContainer, mpUseMuxForTable,
                                 false);
    return dopVisitor.CreateDataType(p_dop, p_errorText);
}

// The callers convert the data type first and come here only with one that exists. Keep that
// order: the data object is in the target collection as soon as this returns, and a conversion
// that failed afterwards would leave it there without a type.
ImportTamo::VDataObject& VParamCreateVisitor::AppendDataObject(ImportTamo::VDataType* p_dataType)
{
    ImportTamo::VDataObject& dataObject = mpTargetCollection->AddNewDataObject();
    dataObject.SetImported(true);
    dataObject.SetDataType(p_dataType);
    return dataObject;
}

// This and the next five visits refuse their kind by throwing. The caller learns of it through
// VSkipDopImportException, whose message names the kind.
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
    // The ODX length is wider than the 32 bits a gap object takes. Without this test the cast
    // below would cut it silently: 4294967296 bits would become 0, while 4294967295 still fits.
    // Testing before AddNewGapObject also keeps a refused PARAM from leaving a gap.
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

// A CODED-CONST has no DOP, so an identity type is built from its DIAG-CODED-TYPE. The constant is
// checked against that type before the data object is made; a constant that doesn't fit costs the
// type but never leaves a data object.
void VParamCreateVisitor::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    if (!p_param.HasDiagCodedType()) {
        throw VSkipDopImportException(L"CODED-CONST '" + p_param.GetShortName() + L"' has no DIAG-CODED-TYPE");
    }
    VDiagCodedAndPhysicalTypeSetting setting;
    // The collector writes what it finds into setting, which CreateIdentityDataType then completes
    // and applies to the new type.
    VDiagCodedTypeCollectVisitor collector(setting, L"");
    p_param.GetDiagCodedType()->Accept(collector);
    ImportTamo::VIdentityDataType* pDataType = CreateIdentityDataType(setting);

    ImportTamo::VValue value;
    // The data type already stands in the document here, so each refusal of the constant has to be
    // thrown inside this block for the type to be removed again.
    try {
        std::wstring const* pCodedValue = p_param.GetCodedValue();
        if (pCodedValue == nullptr) {
            throw VSkipDopImportException(L"Could not get value for CODED-CONST");
        }
        // Builds the exception without throwing it, so the checks below can write "throw
        // invalid()". It reads the coded value and therefore has to follow the null check.
        auto const invalid = [&]() {
            return VSkipDopImportException(L"CODED-CONST " + Quoted(p_param.GetShortName()) +
                                           L" has invalid coded const value (=" + Quoted(*pCodedValue) + L")");
        };
        // The type was just made as an identity type, which this visitor handles, so
        // HasSingleValue needn't be asked.
        VDataTypeIsFieldCheckVisitor kind;
        pDataType->Accept(kind);
        if (kind.mbIsField && kind.mbIsText) {
            // Text is measured in characters and both limits are allowed: with limits 2 and 4,
            // "ABC" is taken and "ABCDE" is refused.
            if (pCodedValue->size() < kind.mMinLength || pCodedValue->size() > kind.mMaxLength) {
                throw invalid();
            }
            value.SetTextField(*pCodedValue);
        } else if (kind.mbIsField) {
            // A byte field constant: hexadecimal digits, two per byte, as
            // many bytes as the field may hold. Fewer bytes than the field
            // takes are imported as they stand, with a word.
            std::size_t const byteCount = (pCodedValue->size() + 1) / 2;
            // Only too many bytes or a wrong character refuse the constant. For a field of at most
            // 2 bytes, "123" counts as (3 + 1) / 2 = 2 bytes and is taken, while "123456" counts
            // as 3 and is refused.
            if (!IsHexString(*pCodedValue) || byteCount > kind.mMaxLength) {
                throw invalid();
            }
            if (byteCount < kind.mMinLength) {
                Diagnostics::ReportWarning(L"CODED-CONST " + Quoted(p_param.GetShortName()) +
                                           L" has the coded const value " + Quoted(*pCodedValue) + L" of " +
                                           std::to_wstring(byteCount) + L" bytes, fewer than the " +
                                           std::to_wstring(kind.mMinLength) + L" bytes of its field");
            }
            value.SetNonTextField(HexStringToDecimalByteList(*pCodedValue));
        } else {
            // A single value is passed on as written; neither its digits nor its length are
            // checked here.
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

// Completes p_setting as well as reading it: the caller supplies the coded part, and the physical
// encoding and display format are filled in here. The new type belongs to the document's
// collection; the pointer returned is never null and is not to be deleted.
ImportTamo::VIdentityDataType* VParamCreateVisitor::CreateIdentityDataType(VDiagCodedAndPhysicalTypeSetting& p_setting)
{
    ImportTamo::VIdentityDataType& dataType = Doc().DataTypeCollection().AddNewIdentityDataType();
    dataType.SetImported(true);
    VQualifyingFactory names;
    VQualifiedSetter(dataType).SetFromQualifying(*names.CreateUnique(L"NewIdentity"));
    // The physical side takes over the coded encoding, so a constant reads the same on both sides.
    // Only the display format still has to be chosen, and it follows from the encoding.
    p_setting.mPhysicalEncoding = p_setting.mCodedEncoding;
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
    // Encodings not named above are shown in hexadecimal.
    default:
        p_setting.mDisplayFormat = ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
        break;
    }
    // The writer applies the finished setting to the type, so physical encoding and display format
    // have to be set before this point.
    VDiagCodedAndPhysicalTypeSettingVisitor writer(p_setting);
    dataType.Accept(writer);
    return &dataType;
}

// Unlike a CODED-CONST, the constant is a physical value and its type comes from a DOP. A PARAM
// without a constant is still imported, as a data object with no constant value.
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
    if (std::wstring const* pConstant = p_param.GetPhysConstantValue()) {
        ImportTamo::VValue value(*pConstant);
        // Marks the text as a value on the physical side; the constant of a CODED-CONST is stored
        // without this mark.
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

// Shared by LENGTH-KEY and SYSTEM. It either returns a usable type or throws a skip, so callers
// need no null check. p_beforeErrorText is merely the punctuation between the message and the
// conversion's reason, as in "Could not convert DATA-OBJECT-PROP of LENGTH-KEY. " followed by the
// error text.
ImportTamo::VDataType& VParamCreateVisitor::ConvertDataObjectPropOf(NODX220::VParamWithDataObjectProp& p_param,
                                                                    wchar_t const* p_kind,
                                                                    wchar_t const* p_beforeErrorText)
{
    std::wstring const kind(p_kind);
    // Asked separately so that a missing reference and one that leads nowhere get different
    // messages.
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
    // System parameters with a counterpart among the semantics. The names are compared exactly,
    // including case, so "year" would end up as unknown. To support another one, add a row here.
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
    // Three names are recognised but have no semantic to map to, so they are set to none
    // explicitly. Any other name leaves the semantic of the new data object as it was created. All
    // of these cases warn, and none skips the PARAM.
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

// The steps run in a fixed order: resolve and convert the DOP, append the data object, give it
// default value, synchronisation ID and common properties, then tie it to its selector. Failures
// up to the conversion throw before a data object exists.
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
    // A DOP that the bit field container has a default for is replaced before the conversion, so
    // the data type is made from the default and not from the DOP the PARAM refers to. Without a
    // container the referenced DOP is used.
    if (mpBitfieldDataContainer != nullptr && mpBitfieldDataContainer->HasDefaultDop(pDop)) {
        pDop = mpBitfieldDataContainer->GetDefaultDop(pDop);
    }
    std::wstring errorText;
    VDataType* pDataType = ConvertDop(*pDop, errorText);
    if (pDataType == nullptr) {
        throw VSkipDopImportException(L"Failed to import VALUE '" + shortName + L"' :" + errorText);
    }
    ImportTamo::VDataObject& dataObject = AppendDataObject(pDataType);
    // Set already here, ahead of SetCommonProperties, so that it names this data object even if
    // one of the steps between or after them throws.
    mpCreatedInterchangeable = &dataObject;

    if (p_param.HasPhysicalDefaultValue()) {
        SetDefaultValue(p_param, dataObject, *pDataType);
    }

    // The synchronisation ID is looked for only when the environment names an identifying
    // attribute. The factory hands over ownership and can return null, hence the unique_ptr and
    // the test before Set.
    if (!VSmidgetsImportEnvironment::GetInstance().mIdentifyingAttributeName.empty()) {
        std::unique_ptr<VSynchAttributeSetterInterface> const setter(
            VSynchAttributeSetterFactory().Create(dataObject.AttributeCollection(), p_param));
        if (setter != nullptr) {
            setter->Set();
        }
    }

    SetCommonProperties(p_param, dataObject);

    // mSelectorOf leads from a PARAM to the PARAM that selects its content. A mux can't be
    // imported without such a selector. A VALUE that has none itself is remembered under its
    // address, so that a later PARAM can name it as its selector.
    NODX220::VParam* const* selector = mSelectorOf.find(&p_param);
    if (selector == nullptr) {
        if (pDataType->GetKind() == VDataTypeKind::Mux) {
            throw VSkipDopImportException(L"No Selector provided for DataObject");
        }
        mCreatedDataObjects[&p_param] = &dataObject;
    } else {
        // The selector's data object can be found only if the selector was visited earlier. If
        // request or response order puts the content first, the look-up fails and the PARAM is
        // skipped.
        ImportTamo::VDataObject* const* selectorObject = mCreatedDataObjects.find(*selector);
        if (selectorObject == nullptr) {
            throw VSkipDopImportException(L"Selector data object is behind content");
        }
        ImportTamo::VDataObject* pSelectorDataObject = *selectorObject;
        LG_ASSERT(pSelectorDataObject, 8322);
        dataObject.SetSelectorDataObject(pSelectorDataObject);
    }

    VSmidgetsImportEnvironment const& environment = VSmidgetsImportEnvironment::GetInstance();
    bool const tableAttributes = (environment.mSourceManufacturer == 8 || environment.mSourceManufacturer == 9) &&
                                 environment.mTargetManufacturer == 4 && environment.mProtocolStandard == 2;
    // Under this one combination of settings, the two table-related processing instructions are
    // carried over as attributes under their own names. Other instructions are passed over.
    if (tableAttributes && p_param.HasProcessingInstructionCollection()) {
        VImportTamoAttributeAdder adder(dataObject.AttributeCollection());
        for (NODX220::VProcessingInstruction const& instruction : *p_param.GetProcessingInstructionCollection()) {
            if (instruction.GetName() == L"ReferencedTableShortName" || instruction.GetName() == L"IsTableStruct") {
                adder.AddAttribute(instruction.GetName().c_str(), instruction.GetName().c_str(),
                                   instruction.GetContent().c_str());
            }
        }
    }
}

// A default that doesn't suit the data type never skips the PARAM: the method returns early and
// the data object stays, just without a default value. The form of the text is chosen by how the
// type displays its value, since the default is a physical one.
void VParamCreateVisitor::SetDefaultValue(NODX220::VValue& p_param, ImportTamo::VDataObject& p_dataObject,
                                          ImportTamo::VDataType& p_dataType)
{
    std::wstring const& text = p_param.GetPhysicalDefaultValue();
    auto const notImported = [&](std::wstring const& p_reason) {
        Diagnostics::ReportWarning(L"PHYSICAL-DEFAULT-VALUE " + Quoted(text) + L" of VALUE " +
                                   Quoted(p_param.GetShortName()) + L" is not imported: " + p_reason);
    };
    // Has to come before Accept, because the visitor asserts on packets, muxes and iterations, and
    // a VALUE may well have such a type.
    if (!VDataTypeIsFieldCheckVisitor::HasSingleValue(p_dataType)) {
        notImported(std::wstring(ImportTamo::DataTypeKindName(p_dataType.GetKind())) +
                    L" data types hold no default value");
        return;
    }
    VDataTypeIsFieldCheckVisitor kind;
    p_dataType.Accept(kind);
    ImportTamo::VValue value;
    value.SetPhysical(true);
    if (kind.mbIsField && kind.mbTextDisplay) {
        value.Set(text);
    } else if (kind.mbIsField) {
        // Field lengths are not compared here, unlike for a CODED-CONST. "0A10" is stored as the
        // byte list "10 16".
        if (!IsHexString(text)) {
            notImported(L"a byte field takes hexadecimal digits only");
            return;
        }
        value.SetNonTextField(HexStringToDecimalByteList(text));
    } else if (!kind.mbIsBcd) {
        value.Set(text);
    } else {
        // BCD takes decimal digits only, so a text such as "1A" is dropped although it would pass
        // as hexadecimal below.
        if (!MatchesPattern(text.c_str(), L"[0-9]*")) {
            return;
        }
        std::uint32_t parsed = 0;
        // Reading the digits as hexadecimal puts one decimal digit into each half byte, which is
        // packed BCD: "1234" gives 0x1234. The number itself isn't used; the parse only tests that
        // the digits fit into 32 bits, and the original text is stored.
        if (!ParseUInt32((L"0x" + text).c_str(), parsed)) {
            LogRecord(1, L"Incorrect BCD string '" + text + L"' given.");
            return;
        }
        value.Set(text);
    }
    p_dataObject.SetDefaultValue(value);
}

// The last step common to the supported kinds, for data objects and gaps alike. The long name
// falls back to the short name and a missing description becomes empty, so the names are complete
// even for a PARAM that has just a SHORT-NAME.
void VParamCreateVisitor::SetCommonProperties(NODX220::VParam& p_param, ImportTamo::VInterchangeable& p_object)
{
    std::wstring const shortName = p_param.GetShortName();
    std::wstring const longName = LongNameOrShortName(p_param);
    std::wstring const description = p_param.HasDesc() ? p_param.GetDesc()->GetContent() : std::wstring();
    std::unique_ptr<VQualifying> const names = mQualifyingFactory.Create(shortName, longName, description);
    // The text identifiers have to be added to names before SetFromQualifying hands them to the
    // object below.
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
    // Tells the rest of the visitor which object came out of this PARAM. For a gap or a constant
    // this is the only place it is set, so a visit that skips earlier leaves the member as it was.
    mpCreatedInterchangeable = &p_object;
}

}  // namespace NODX220::SmidgetsImport
