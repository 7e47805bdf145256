/*
 * Measures the least and greatest number of bits a coded type can take, as a visitor over the
 * kinds of DIAG-CODED-TYPE. Calculate clears the old answer and dispatches the type; the matching
 * Visit method then sets whichever bounds it can prove and leaves the others unset. Lengths pass
 * through the narrowing helpers, which turn a value too big for 32 bits into an unset bound. The
 * number parsers at the top read the BIT-MASK of a length key, from which the longest possible
 * data is worked out.
 */
#include "odxaccess/DiagCodedTypeBitConsumption.h"

#include <limits>

#include "odxaccess/OpResolveDiagCodedType.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"
#include "odxmodel/PhysicalType.h"

namespace NODXACCESS {
namespace {

constexpr std::uint32_t kMaxUInt32 = std::numeric_limits<std::uint32_t>::max();

// A length key counts only while it can name a few bytes at most.
constexpr std::uint32_t kKeyValueLimit = 5;

bool IsBlank(wchar_t p_char)
{
    return p_char == L' ' || p_char == L'\t' || p_char == L'\n' || p_char == L'\r' || p_char == L'\f' ||
           p_char == L'\v';
}

// Gives -1 for a character that is no digit. Letters count from 10 up, so ReadDigits with radix 10
// stops at them by comparing with the radix.
int HexDigitValue(wchar_t p_char)
{
    if (p_char >= L'0' && p_char <= L'9') {
        return p_char - L'0';
    }
    if (p_char >= L'a' && p_char <= L'f') {
        return p_char - L'a' + 10;
    }
    if (p_char >= L'A' && p_char <= L'F') {
        return p_char - L'A' + 10;
    }
    return -1;
}

// Digits of the radix from p_pos on, as far as they go; a value beyond 32
// bits saturates, as a 32-bit unsigned long does.
std::uint32_t ReadDigits(std::wstring const& p_text, std::size_t p_pos, int p_radix)
{
    std::uint64_t value = 0;
    bool overflow = false;
    for (; p_pos < p_text.size(); ++p_pos) {
        int const digit = HexDigitValue(p_text[p_pos]);
        if (digit < 0 || digit >= p_radix) {
            break;
        }
        // The sum is done in 64 bits and clamped after each digit, so it cannot wrap however long
        // the text is. For "4294967296" the last step gives 429496729 * 10 + 6, one above the
        // limit, and the result stays 4294967295.
        value = value * static_cast<std::uint64_t>(p_radix) + static_cast<std::uint64_t>(digit);
        if (value > kMaxUInt32) {
            overflow = true;
            value = kMaxUInt32;
        }
    }
    return overflow ? kMaxUInt32 : static_cast<std::uint32_t>(value);
}

}  // namespace

std::optional<std::uint32_t> NarrowBitLength(std::uint64_t p_bits)
{
    if (p_bits > kMaxUInt32) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(p_bits);
}

std::optional<std::uint32_t> BytesToBitLength(std::uint64_t p_bytes)
{
    // Checked before multiplying: 536870911 bytes give 4294967288 bits, while 536870912 would wrap
    // to 0 in 32 bits.
    if (p_bytes > kMaxUInt32 / 8) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(p_bytes * 8);
}

std::uint32_t ParseUnsignedNumber(std::wstring const& p_text, bool& p_success)
{
    // Exponent letters keep a text on the decimal path but are not evaluated: the digits end
    // there, so "12e3" gives 12. "0x10" contains an x and is read as hexadecimal, giving 16.
    if (p_text.find_first_not_of(L" +-0123456789eE") != std::wstring::npos) {
        return ParseHexNumber(p_text, p_success);
    }
    // Leading blanks, one sign, then the decimal digits as far as they go; a
    // minus negates modulo 2^32 unless the magnitude saturated.
    std::size_t pos = 0;
    while (pos < p_text.size() && IsBlank(p_text[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < p_text.size() && (p_text[pos] == L'+' || p_text[pos] == L'-')) {
        negative = p_text[pos] == L'-';
        ++pos;
    }
    std::uint32_t value = ReadDigits(p_text, pos, 10);
    // For example "-5" becomes 4294967291.
    if (negative && value != kMaxUInt32) {
        value = static_cast<std::uint32_t>(0u - value);
    }
    // This path succeeds even without a digit; the empty text gives 0.
    p_success = true;
    return value;
}

std::uint32_t ParseHexNumber(std::wstring const& p_text, bool& p_success)
{
    // The prefix must stand at the very start, so a leading blank fails. Blanks further on are
    // accepted but end the number: "0x1F 20" gives 31.
    if (p_text.size() < 2 || p_text[0] != L'0' || (p_text[1] != L'x' && p_text[1] != L'X') ||
        p_text.find_first_not_of(L" 0123456789ABCDEFXabcdefx") != std::wstring::npos) {
        p_success = false;
        return 0;
    }
    p_success = true;
    return ReadDigits(p_text, 2, 16);
}

// Only the address is kept, so the layer must outlive this object. It is needed to resolve the DOP
// link of a length key.
VDiagCodedTypeBitConsumption::VDiagCodedTypeBitConsumption(NODX220::VDiagLayer const& p_layer)
    : mpDiagLayer(&p_layer)
{
}

VDiagCodedTypeBitConsumption::~VDiagCodedTypeBitConsumption() = default;

void VDiagCodedTypeBitConsumption::Reset()
{
    mbHasMin = false;
    mbHasMax = false;
    miMin = 0;
    miMax = 0;
}

void VDiagCodedTypeBitConsumption::SetMin(std::optional<std::uint32_t> p_bits)
{
    mbHasMin = p_bits.has_value();
    miMin = p_bits.value_or(0);
}

void VDiagCodedTypeBitConsumption::SetMax(std::optional<std::uint32_t> p_bits)
{
    mbHasMax = p_bits.has_value();
    miMax = p_bits.value_or(0);
}

void VDiagCodedTypeBitConsumption::Calculate(NODX220::VDiagCodedType& p_type)
{
    // The Visit methods set only the bounds they know, so without this a bound of the previously
    // measured type would survive.
    Reset();
    DispatchDiagCodedType(p_type);
}

// Only the length field itself is fixed; the data after it is not.
void VDiagCodedTypeBitConsumption::VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type)
{
    SetMin(NarrowBitLength(p_type.GetBitLength()));
}

void VDiagCodedTypeBitConsumption::VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type)
{
    // A MIN-LENGTH of 2 and a MAX-LENGTH of 10 give 16 and 80 bits; without a MAX-LENGTH the
    // maximum stays unset.
    SetMin(BytesToBitLength(p_type.GetMinLength()));
    if (p_type.HasMaxLength()) {
        SetMax(BytesToBitLength(p_type.GetMaxLength()));
    }
}

// The data is as many bytes long as its LENGTH-KEY says. Only a key that
// can name no more than four bytes gives a maximum.
void VDiagCodedTypeBitConsumption::VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type)
{
    // Each early return in this method leaves both bounds unset, meaning that the length is open.
    if (!p_type.HasLengthKeyRef()) {
        return;
    }
    NODX220::VLengthKey* pLengthKey = p_type.GetLengthKeyRef()->GetLengthKey();
    if (pLengthKey == nullptr || !pLengthKey->HasDataObjectPropLink()) {
        return;
    }
    NODX220::VDataObjectProp* pKeyDop = pLengthKey->GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer);
    // The coded value of the key equals the byte count only with an IDENTICAL computation; any
    // other category could turn a small coded value into a large length.
    if (pKeyDop == nullptr || !IsUnsignedIntegerDop(*pKeyDop) || !pKeyDop->HasDiagCodedType() ||
        !pKeyDop->HasCompuMethod() ||
        pKeyDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::IDENTICAL) {
        return;
    }
    NODX220::VStandardLengthType* pKeyType =
        VOpResolveDiagCodedType::AsStandardLengthType(*pKeyDop->GetDiagCodedType());
    // The value range is derived from a fixed BIT-LENGTH, which needs a standard length type.
    if (pKeyType == nullptr) {
        return;
    }
    std::uint32_t smallest = 0;
    std::uint32_t largest = 0;
    GetKeyValueRange(*pKeyType, smallest, largest);
    // The smallest key value is 0, so the minimum becomes 0 bits. A 2-bit key reaches 3 and gives
    // a maximum of 24 bits; an unmasked 3-bit key reaches 7 and gives none.
    if (smallest < kKeyValueLimit) {
        SetMin(smallest * 8);
    }
    if (largest < kKeyValueLimit) {
        SetMax(largest * 8);
    }
}

void VDiagCodedTypeBitConsumption::VisitStandardLengthType(NODX220::VStandardLengthType& p_type)
{
    SetMin(NarrowBitLength(p_type.GetBitLength()));
    SetMax(NarrowBitLength(p_type.GetBitLength()));
}

bool VDiagCodedTypeBitConsumption::IsUnsignedIntegerDop(NODX220::VDataObjectProp const& p_dop)
{
    return p_dop.HasPhysicalType() &&
           p_dop.GetPhysicalType()->GetBaseDataType() == NODX220::VPhysicalType::A_UINT32;
}

void VDiagCodedTypeBitConsumption::GetKeyValueRange(NODX220::VStandardLengthType const& p_keyType,
                                                    std::uint32_t& p_smallest, std::uint32_t& p_largest)
{
    p_smallest = 0;
    std::uint64_t const bitLength = p_keyType.GetBitLength();
    // The wide case is split off because shifting a 64-bit value by 64 or more is undefined. A
    // BIT-LENGTH of 8 gives 256 - 1 = 255.
    p_largest = bitLength >= 32 ? kMaxUInt32 : static_cast<std::uint32_t>((std::uint64_t(1) << bitLength) - 1);
    if (p_keyType.HasBitMask()) {
        bool success = false;
        // The "0x" prefix forces the hexadecimal path; bare digits such as "10" would be read as
        // decimal. As p_largest is all ones, the AND yields the greatest value the mask lets
        // through: 255 with mask 0F gives 15.
        std::uint32_t const mask =
            ParseUnsignedNumber(L"0x" + p_keyType.GetBitMask().ToString(NODX220::VByteStream::eHexDigits), success);
        p_largest = success ? (p_largest & mask) : 0;
    }
}

}  // namespace NODXACCESS
