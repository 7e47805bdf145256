/*
 * Turns the DIAG-CODED-TYPE of a data object into the coded half of a setting: encoding, bit
 * length, mask, byte order and field lengths. Collect is the way in; Accept then picks the visit
 * method for the concrete kind. The three supported kinds first refuse encodings that no base type
 * may use, then look up the pair of base type and encoding, and work out lengths in elements. What
 * cannot be represented ends in a VSkipDopImportException, while a tolerable loss is reported as a
 * warning and the import goes on.
 */
#include "dopconversion/DiagCodedTypeCollectVisitor.h"

#include <charconv>
#include <utility>

#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VFieldProperties;
using ImportTamo::VProperties;
using ImportTamo::VPhysicalDisplayProperties;
using NODX220::VDiagCodedType;

// PARAM-LENGTH-INFO-TYPE has no value here, as its visit method refuses it before an encoding is
// chosen.
enum class VKind { LeadingLengthInfo, MinMaxLength, StandardLength };

wchar_t const* KindName(VKind p_kind)
{
    switch (p_kind) {
    case VKind::LeadingLengthInfo:
        return L"LEADING-LENGTH-INFO-TYPE";
    case VKind::MinMaxLength:
        return L"MIN-MAX-LENGTH-TYPE";
    case VKind::StandardLength:
        break;
    }
    return L"STANDARD-LENGTH-TYPE";
}

std::wstring Quoted(std::wstring const& p_text)
{
    return L"\"" + p_text + L"\"";
}

// The largest 64-bit value has 20 digits, so 24 characters suffice and the conversion cannot fail.
// No terminator is written; result.ptr marks the end, and the digits are widened one by one.
std::wstring UnsignedText(std::uint64_t p_value)
{
    char buffer[24];
    auto const result = std::to_chars(buffer, buffer + sizeof buffer, p_value);
    return std::wstring(buffer, result.ptr);
}

std::wstring CodedName(VDiagCodedType const& p_type)
{
    return CodedDataTypeToString(p_type.GetBaseDataType());
}

std::wstring EncodingName(VDiagCodedType const& p_type)
{
    return EncodingToString(p_type.GetBaseTypeEncoding());
}

// "BASE-DATA-TYPE="..." and BASE-TYPE-ENCODING="..." is not supported for
// xsi::type="..."", the start of two messages.
std::wstring NotSupportedText(VDiagCodedType const& p_type, VKind p_kind)
{
    return L"BASE-DATA-TYPE=" + Quoted(CodedName(p_type)) + L" and BASE-TYPE-ENCODING=" +
           Quoted(EncodingName(p_type)) + L" is not supported for xsi::type=" + Quoted(KindName(p_kind));
}

// BIT-LENGTH, MIN-LENGTH and MAX-LENGTH are held in 32 bits: a larger value
// would become another length without notice.
std::uint32_t Narrowed(std::uint64_t p_value, wchar_t const* p_what, VKind p_kind)
{
    // Without this check 4294967296 would be cast to 0. The limit itself, 4294967295, still
    // passes.
    if (p_value > 0xFFFFFFFFu) {
        throw VSkipDopImportException(L"Value of " + std::wstring(p_what) + L"=" + Quoted(UnsignedText(p_value)) +
                                      L" is larger than 4294967295 for xsi::type=" + Quoted(KindName(p_kind)));
    }
    return static_cast<std::uint32_t>(p_value);
}

// What a pair of BASE-DATA-TYPE and BASE-TYPE-ENCODING becomes in one kind of
// DIAG-CODED-TYPE.
struct VCodedEncodingChoice {
    // False by default, so an empty choice means that the pair is refused.
    bool supported = false;
    VProperties::VEncoding encoding = VProperties::EncodingUnsigned;
    // A byte field that is shown as hexadecimal bytes.
    bool hexDisplay = false;
    // A LEADING-LENGTH-INFO-TYPE over A_BYTEFIELD.
    bool leadingLengthByteField = false;
    // UTF-8 text that the model holds as 8-bit text.
    bool handledAsAscii = false;
};

VCodedEncodingChoice Supported(VProperties::VEncoding p_encoding)
{
    VCodedEncodingChoice choice;
    choice.supported = true;
    choice.encoding = p_encoding;
    return choice;
}

// Decides by base data type first, then by encoding and kind. It neither throws nor touches the
// setting; ApplyCodedEncoding turns the result into one or the other.
VCodedEncodingChoice ChooseCodedEncoding(VKind p_kind, VDiagCodedType const& p_type)
{
    using Type = VDiagCodedType;
    Type::VEncoding const encoding = p_type.GetBaseTypeEncoding();
    // A missing encoding is not the same as an explicit NONE: A_INT32 of standard length accepts
    // the first as two's complement and refuses the second.
    bool const notGiven = !p_type.HasBaseTypeEncoding();

    switch (p_type.GetBaseDataType()) {
    case Type::A_BYTEFIELD: {
        if (p_kind == VKind::LeadingLengthInfo) {
            // Every encoding, BCD-P included, gives the same byte field.
            VCodedEncodingChoice choice = Supported(VProperties::EncodingUnsigned);
            choice.leadingLengthByteField = true;
            choice.hexDisplay = true;
            return choice;
        }
        if (encoding == Type::BCD_P) {
            return Supported(VProperties::EncodingPackedBcd);
        }
        if (encoding == Type::NONE || notGiven) {
            VCodedEncodingChoice choice = Supported(VProperties::EncodingUnsigned);
            // For a standard length the flag stays false, because VisitStandardLengthType picks
            // the format of a byte field itself.
            choice.hexDisplay = p_kind == VKind::MinMaxLength;
            return choice;
        }
        return {};
    }
    case Type::A_UINT32:
        // BCD-P digits are accepted in all three kinds, a plain unsigned number in a standard
        // length only.
        if (encoding == Type::BCD_P) {
            return Supported(VProperties::EncodingPackedBcd);
        }
        if (p_kind == VKind::StandardLength && (encoding == Type::NONE || notGiven)) {
            return Supported(VProperties::EncodingUnsigned);
        }
        return {};
    case Type::A_INT32:
        if (p_kind == VKind::StandardLength && (encoding == Type::TWO_C || notGiven)) {
            return Supported(VProperties::EncodingTwosComplement);
        }
        return {};
    case Type::A_FLOAT32:
        // The encoding is not looked at for floats, so what CheckEncodingSupported lets through is
        // accepted.
        if (p_kind == VKind::StandardLength) {
            return Supported(VProperties::EncodingFloat32);
        }
        return {};
    case Type::A_FLOAT64:
        if (p_kind == VKind::StandardLength) {
            return Supported(VProperties::EncodingFloat64);
        }
        return {};
    case Type::A_ASCIISTRING:
        // With a leading length the encoding must be spelled out; the other two kinds also take
        // text without one.
        if (encoding == Type::ISO_8859_1 || (notGiven && p_kind != VKind::LeadingLengthInfo)) {
            return Supported(VProperties::Encoding8BitString);
        }
        return {};
    case Type::A_UTF8STRING:
        if (encoding == Type::UTF_8 || notGiven) {
            // An explicit UTF-8 leads to the warning in each kind, a missing encoding only with a
            // leading length or minimum and maximum lengths.
            VCodedEncodingChoice choice = Supported(VProperties::Encoding8BitString);
            // A plain STANDARD-LENGTH-TYPE without encoding passes quietly.
            choice.handledAsAscii = !(notGiven && p_kind == VKind::StandardLength);
            return choice;
        }
        return {};
    case Type::A_UNICODE2STRING:
        // The visit methods later recognise two-byte text by this encoding when they convert bytes
        // to characters.
        if (encoding == Type::UCS_2 || notGiven) {
            return Supported(VProperties::EncodingUcs2String);
        }
        return {};
    default:
        return {};
    }
}

bool IsStringType(VDiagCodedType::VCodedDataType p_type)
{
    return p_type == VDiagCodedType::A_ASCIISTRING || p_type == VDiagCodedType::A_UTF8STRING ||
           p_type == VDiagCodedType::A_UNICODE2STRING;
}

}  // namespace

// The setting is filled in place and must outlive the visitor. The id serves the warning texts
// only.
VDiagCodedTypeCollectVisitor::VDiagCodedTypeCollectVisitor(VDiagCodedAndPhysicalTypeSetting& p_setting,
                                                           std::wstring p_dopId)
    : mpSetting(&p_setting), mDopId(std::move(p_dopId))
{
}

VDiagCodedTypeCollectVisitor::~VDiagCodedTypeCollectVisitor() = default;

// Results are written straight into p_setting and not rolled back: when a visit throws, the
// setting may already hold a length or a mask and should not be used further.
void VDiagCodedTypeCollectVisitor::Collect(NODX220::VDataObjectProp const& p_dop,
                                           VDiagCodedAndPhysicalTypeSetting& p_setting, std::wstring const& p_dopId)
{
    if (!p_dop.HasDiagCodedType()) {
        throw VSkipDopImportException(L"DIAG-CODED-TYPE is missing");
    }
    VDiagCodedTypeCollectVisitor visitor(p_setting, p_dopId);
    p_dop.GetDiagCodedType()->Accept(visitor);
}

// Must run before ApplyCodedEncoding. That lookup ignores the encoding of floats and of
// leading-length byte fields, so A_FLOAT32 with SM would pass without this check; other pairs
// would be refused with a less exact message.
void VDiagCodedTypeCollectVisitor::CheckEncodingSupported(NODX220::VDiagCodedType const& p_type) const
{
    switch (p_type.GetBaseTypeEncoding()) {
    case VDiagCodedType::ONE_C:
        throw VSkipDopImportException(L"One's complement used in BASE-TYPE-ENCODING=" + Quoted(L"1C") +
                                      L" is not supported.");
    case VDiagCodedType::BCD_UP:
    case VDiagCodedType::SM:
    case VDiagCodedType::ISO_8859_2:
    case VDiagCodedType::WINDOWS_1252:
        throw VSkipDopImportException(L"BASE-TYPE-ENCODING=" + Quoted(EncodingName(p_type)) + L" is not supported.");
    default:
        break;
    }
}

void VDiagCodedTypeCollectVisitor::ThrowInvalidBitLength(std::uint64_t p_bitLength,
                                                         NODX220::VDiagCodedType const& p_type) const
{
    throw VSkipDopImportException(L"Bitlength='" + UnsignedText(p_bitLength) + L"' is not valid in BASE-DATA-TYPE='" +
                                  CodedName(p_type) + L"'");
}

namespace {

// Sets the coded encoding of the kind, or refuses the pair. Returns the
// choice for what else it implies.
VCodedEncodingChoice ApplyCodedEncoding(VDiagCodedAndPhysicalTypeSetting& p_setting, VKind p_kind,
                                        VDiagCodedType const& p_type, std::wstring const& p_dopId)
{
    VCodedEncodingChoice const choice = ChooseCodedEncoding(p_kind, p_type);
    if (!choice.supported) {
        throw VSkipDopImportException(NotSupportedText(p_type, p_kind));
    }
    p_setting.mCodedEncoding = choice.encoding;
    // The flag and the hexadecimal format are set but not reset here, so the setting has to arrive
    // with its defaults.
    if (choice.leadingLengthByteField) {
        p_setting.mbLeadingLengthByteField = true;
    }
    if (choice.hexDisplay) {
        p_setting.mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatHex;
    }
    if (choice.handledAsAscii) {
        Diagnostics::ReportWarning(L"DataType " + Quoted(p_dopId) + L" using BASE-DATA-TYPE=" +
                                   Quoted(CodedName(p_type)) + L" and BASE-TYPE-ENCODING=" +
                                   Quoted(EncodingName(p_type)) + L"  for xsi::type=" + Quoted(KindName(p_kind)) +
                                   L" will be handled as ASCII string");
    }
    return choice;
}

}  // namespace

// BIT-LENGTH is the width of the length field in front of the value, not of the value. It selects
// size info and maximum, while mBitLength receives the size of one element. The encoding must be
// applied first, since the two-byte test reads it back from the setting.
void VDiagCodedTypeCollectVisitor::VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type)
{
    VDiagCodedAndPhysicalTypeSetting& setting = *mpSetting;
    CheckEncodingSupported(p_type);
    ApplyCodedEncoding(setting, VKind::LeadingLengthInfo, p_type, mDopId);

    // The length field of 1 to 5 bytes; the longest values it allows are
    // the model's own.
    VFieldProperties::VSizeInfo sizeInfo = VFieldProperties::SizeInfoNone;
    std::uint32_t maxLength = 0;
    // Only whole bytes up to five are known: 16 gives a two-byte length and at most 65534, while
    // 12 is refused.
    switch (p_type.GetBitLength()) {
    case 8:
        sizeInfo = VFieldProperties::SizeInfoLeadingLength1Byte;
        maxLength = 255;
        break;
    case 16:
        sizeInfo = VFieldProperties::SizeInfoLeadingLength2Bytes;
        maxLength = 65534;
        break;
    case 24:
        sizeInfo = VFieldProperties::SizeInfoLeadingLength3Bytes;
        maxLength = 65533;
        break;
    case 32:
        sizeInfo = VFieldProperties::SizeInfoLeadingLength4Bytes;
        maxLength = 65532;
        break;
    case 40:
        sizeInfo = VFieldProperties::SizeInfoLeadingLength5Bytes;
        maxLength = 65531;
        break;
    default:
        throw VSkipDopImportException(
            L"Value of BIT-LENGTH is not supported for xsi::type=\"LEADING-LENGTH-INFO-TYPE\"");
    }
    setting.mFieldProperties.SetSizeInfo(sizeInfo);

    bool const ucs2 = setting.mCodedEncoding == VProperties::EncodingUcs2String;
    if (ucs2) {
        // The length counts bytes, the field counts two-byte characters.
        maxLength >>= 1;
    }
    // A minimum of 0 allows an empty value. For two-byte text an 8-bit length field gives at most
    // 255 >> 1 = 127 characters.
    setting.mFieldProperties.SetMinLength(0);
    setting.mFieldProperties.SetMaxLength(maxLength);

    setting.mbIsField = true;
    setting.mBitLength = ucs2 ? 16 : 8;
    setting.mbHasBitLength = true;
    setting.mbHighLowByteOrder = p_type.IsHighLowByteOrder();
}

void VDiagCodedTypeCollectVisitor::VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type)
{
    VDiagCodedAndPhysicalTypeSetting& setting = *mpSetting;
    CheckEncodingSupported(p_type);
    ApplyCodedEncoding(setting, VKind::MinMaxLength, p_type, mDopId);

    // The setting keeps MIN-LENGTH and MAX-LENGTH as given, in bytes; the field properties at the
    // end receive the converted numbers.
    std::uint32_t minLength = Narrowed(p_type.GetMinLength(), L"MIN-LENGTH", VKind::MinMaxLength);
    setting.mMinLength = minLength;
    setting.mbHasMinLength = true;
    // Stands in when MAX-LENGTH is absent. mbHasMaxLength then stays as it was, so the default
    // does not pass for a given value, yet it is halved for two-byte text like one.
    std::uint32_t maxLength = VSmidgetsImportEnvironment::GetInstance().mDefaultMaxLength;
    if (p_type.HasMaxLength()) {
        maxLength = Narrowed(p_type.GetMaxLength(), L"MAX-LENGTH", VKind::MinMaxLength);
        setting.mMaxLength = maxLength;
        setting.mbHasMaxLength = true;
    }

    bool const ucs2 = setting.mCodedEncoding == VProperties::EncodingUcs2String;
    setting.mBitLength = ucs2 ? 16 : 8;
    setting.mbHasBitLength = true;
    if (ucs2) {
        // The lengths count bytes, the field counts two-byte characters.
        maxLength -= maxLength % 2;
        // Rounds down: a minimum of 3 and a maximum of 9 bytes become 1 and 4 characters.
        minLength /= 2;
        maxLength /= 2;
    }

    switch (p_type.GetTermination()) {
    case NODX220::VMinMaxLengthType::ZERO:
        // Goes by the base type, so A_UINT32 in BCD-P ends as a terminated field, not as a
        // terminated string.
        setting.mFieldProperties.SetSizeInfo(IsStringType(p_type.GetBaseDataType())
                                                 ? VFieldProperties::SizeInfoTerminatedString
                                                 : VFieldProperties::SizeInfoTerminatedField);
        break;
    case NODX220::VMinMaxLengthType::END_OF_PDU:
        setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoNone);
        break;
    // The field is still imported, with the same size info as END-OF-PDU, and the warning tells of
    // the lost terminator.
    case NODX220::VMinMaxLengthType::HEX_FF:
        setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoNone);
        Diagnostics::ReportWarning(NotSupportedText(p_type, VKind::MinMaxLength) +
                                   L" using TERMINATION='HEX-FF' Termination is set to no size info!");
        break;
    default:
        // A termination the object model does not know: guessing one would
        // give the field a wrong length.
        throw VSkipDopImportException(L"Value of TERMINATION is not supported for xsi::type=\"MIN-MAX-LENGTH-TYPE\"");
    }

    setting.mFieldProperties.SetMinLength(minLength);
    setting.mFieldProperties.SetMaxLength(maxLength);
    setting.mbIsField = true;
    setting.mbHighLowByteOrder = p_type.IsHighLowByteOrder();
}

void VDiagCodedTypeCollectVisitor::VisitParamLengthInfoType(NODX220::VParamLengthInfoType&)
{
    throw VSkipDopImportException(L"xsi::type=\"PARAM-LENGTH-INFO-TYPE\" is not supported.");
}

// Treats the value as one atom at first, then turns byte fields and longer text into fields of
// equal elements. The total length stays in mBitLength until the element count is known.
void VDiagCodedTypeCollectVisitor::VisitStandardLengthType(NODX220::VStandardLengthType& p_type)
{
    VDiagCodedAndPhysicalTypeSetting& setting = *mpSetting;
    CheckEncodingSupported(p_type);

    std::uint32_t const bitLength = Narrowed(p_type.GetBitLength(), L"BIT-LENGTH", VKind::StandardLength);
    setting.mBitLength = bitLength;
    setting.mbHasBitLength = true;
    setting.mbIsField = false;

    if (p_type.HasBitMask()) {
        // Most significant byte first; of a longer mask the last four bytes
        // are the 32 bits the model holds.
        std::uint32_t mask = 0;
        // The bytes FF 00 give 0xFF00. With AA BB CC DD EE the fifth shift pushes AA out of the 32
        // bits and leaves 0xBBCCDDEE.
        for (std::uint8_t const byte : p_type.GetBitMask().GetBytes()) {
            mask = (mask << 8) | byte;
        }
        setting.mBitMask = mask;
        setting.mbHasBitMask = true;
    }

    setting.mbHighLowByteOrder = p_type.IsHighLowByteOrder();
    ApplyCodedEncoding(setting, VKind::StandardLength, p_type, mDopId);

    VDiagCodedType::VCodedDataType const baseType = p_type.GetBaseDataType();
    bool const isNumber32 = baseType == VDiagCodedType::A_INT32 || baseType == VDiagCodedType::A_UINT32 ||
                            baseType == VDiagCodedType::A_FLOAT32;
    // The limits concern numbers only: A_UINT32 with 33 bits is refused, while text and byte
    // fields may be longer than 64 bits.
    if ((isNumber32 && bitLength > 32) || (baseType == VDiagCodedType::A_FLOAT64 && bitLength > 64)) {
        ThrowInvalidBitLength(bitLength, p_type);
    }
    if (bitLength == 64 && !IsStringType(baseType) && baseType != VDiagCodedType::A_BYTEFIELD) {
        setting.mCodedEncoding = VProperties::EncodingFloat64;
    }

    // For a number the atom is the whole value, so the count below becomes 1.
    std::uint32_t atomSize = bitLength;
    switch (baseType) {
    case VDiagCodedType::A_ASCIISTRING:
    case VDiagCodedType::A_UTF8STRING:
        atomSize = 8;
        // Exactly one character stays an atom; 32 bits become a field of four. Two-byte text below
        // follows the same rule with 16 bits.
        setting.mbIsField = bitLength != 8;
        setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoNone);
        break;
    case VDiagCodedType::A_UNICODE2STRING:
        atomSize = 16;
        setting.mbIsField = bitLength != 16;
        setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoNone);
        break;
    case VDiagCodedType::A_BYTEFIELD:
        atomSize = 8;
        // Unlike text, a byte field remains a field even when it is a single byte long.
        setting.mbIsField = true;
        setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoNone);
        setting.mDisplayFormat = p_type.GetBaseTypeEncoding() == VDiagCodedType::BCD_P
                                     ? VPhysicalDisplayProperties::DisplayFormatDec
                                     : VPhysicalDisplayProperties::DisplayFormatHex;
        break;
    default:
        break;
    }
    // Has to come before the division, which would drop a remainder: 20 bits of 8-bit characters
    // would count as 2. Only the atom size is passed, so mBitLength must still hold the total
    // here.
    setting.CheckBitLengthDivisibleBy(atomSize);

    // A 32-bit A_ASCIISTRING gives 32 / 8 = 4 and mBitLength 8; a 16-bit A_UINT32 gives 16 / 16 =
    // 1 and keeps mBitLength 16. Equal minimum and maximum express the fixed length.
    std::uint32_t const count = bitLength / atomSize;
    if (setting.mbIsField) {
        setting.mBitLength = atomSize;
    }
    setting.mFieldProperties.SetMinLength(count);
    setting.mFieldProperties.SetMaxLength(count);
}

}  // namespace NODX220::SmidgetsImport
