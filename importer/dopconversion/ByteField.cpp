/*
 * Converts byte-field values between text, model fields and a vector of bytes on which it does
 * carry, borrow and comparison. Texts and fields are read most significant byte first while the
 * vector starts with the least significant, so each conversion reverses the order and the
 * arithmetic can run upwards from index 0. Both readers build a separate vector first and replace
 * the member at the end, so hexadecimal text that is refused leaves the former value in place.
 */
#include "dopconversion/ByteField.h"

#include <algorithm>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/Value.h"

namespace NODX220::SmidgetsImport {

namespace {

int HexDigitValue(wchar_t p_character)
{
    if (p_character >= L'0' && p_character <= L'9') {
        return p_character - L'0';
    }
    if (p_character >= L'a' && p_character <= L'f') {
        return p_character - L'a' + 10;
    }
    if (p_character >= L'A' && p_character <= L'F') {
        return p_character - L'A' + 10;
    }
    return -1;
}

// Hexadecimal digits, a point and one or more zeros, as "1F.00".
bool IsHexWithZeroFraction(std::wstring const& p_text)
{
    std::size_t const point = p_text.find(L'.');
    // Digits are required on both sides of the point, so ".00" and "1F." are not shortened and
    // later fail as invalid hexadecimal text.
    if (point == 0 || point == std::wstring::npos || point + 1 == p_text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < point; ++i) {
        if (HexDigitValue(p_text[i]) < 0) {
            return false;
        }
    }
    return std::all_of(p_text.begin() + static_cast<std::ptrdiff_t>(point) + 1, p_text.end(),
                       [](wchar_t p_character) { return p_character == L'0'; });
}

// The leading decimal number of an element, modulo 256 (cut to 8 bits).
std::uint8_t ElementToByte(std::wstring const& p_element)
{
    unsigned value = 0;
    for (wchar_t const character : p_element) {
        if (character < L'0' || character > L'9') {
            break;
        }
        // Cutting at every digit gives the same result as cutting once at the end, and keeps a
        // long number from overflowing. "300" goes 3, 30, 300 and ends as 44. An element that does
        // not start with a digit gives 0.
        value = (value * 10u + static_cast<unsigned>(character - L'0')) & 0xFFu;
    }
    return static_cast<std::uint8_t>(value);
}

}  // namespace

VByteField::VByteField() = default;

VByteField::VByteField(VByteField const& p_other) = default;

VByteField& VByteField::operator=(VByteField const& p_other) = default;

VByteField::~VByteField() = default;

std::uint8_t VByteField::HexPairToByte(wchar_t const* p_Byte, std::size_t p_iPos, bool& p_valid)
{
    LG_ASSERT_TEXT(p_Byte != nullptr, "p_Byte != 0", 60000);
    LG_ASSERT_TEXT(p_Byte[p_iPos] != 0, "p_Byte[p_iPos] != 0", 60001);
    int const high = HexDigitValue(p_Byte[p_iPos]);
    if (high < 0) {
        p_valid = false;
        return 0;
    }
    // A lone last digit is the value itself, not a high nibble: "F" gives 15, not 240. The
    // terminating NUL is what marks this case, so the text must have one.
    if (p_Byte[p_iPos + 1] == 0) {
        return static_cast<std::uint8_t>(high);
    }
    int const low = HexDigitValue(p_Byte[p_iPos + 1]);
    if (low < 0) {
        p_valid = false;
        return 0;
    }
    return static_cast<std::uint8_t>(high * 16 + low);
}

void VByteField::ParseHex(std::wstring const& p_text)
{
    std::wstring text = p_text;
    if (IsHexWithZeroFraction(text)) {
        text.erase(text.find(L'.'));
    }

    // A NUL inside the text is no digit either; checking every character
    // first keeps the pair reader from stopping early on one.
    bool valid = std::all_of(text.begin(), text.end(),
                             [](wchar_t p_character) { return HexDigitValue(p_character) >= 0; });
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2 + 1);
    // An odd digit count leaves the short byte at the least significant end: "ABC" is read as AB
    // and 0C, stored as 0C, AB, and so has the value 0xAB0C.
    for (std::size_t position = 0; valid && position < text.size(); position += 2) {
        bytes.push_back(HexPairToByte(text.c_str(), position, valid));
    }
    if (!valid) {
        throw VSkipDopImportException(L"Value: '" + text + L"' is not a valid hex value");
    }
    // The last pair of the text is the least significant byte.
    mBytes.assign(bytes.rbegin(), bytes.rend());
}

// Carries upwards while a byte wraps to 0: the stored bytes FF 01 (511) become 00 02 (512), and a
// single FF becomes 00 01. An empty value has no byte to step and becomes a single 1.
void VByteField::Increment()
{
    for (std::uint8_t& byte : mBytes) {
        ++byte;
        if (byte != 0) {
            return;
        }
    }
    mBytes.push_back(1);
}

// Borrows through zero bytes up to the first one that is not zero: the stored bytes 00 01 (256)
// become FF 00 (255), with the leading zero byte kept. An empty value stays empty.
void VByteField::Decrement()
{
    for (std::uint8_t& byte : mBytes) {
        if (byte != 0) {
            --byte;
            return;
        }
        byte = 255;
    }
}

int VByteField::Compare(VByteField const& p_other) const
{
    std::size_t const length = std::max(mBytes.size(), p_other.mBytes.size());
    // Runs from the most significant byte down, so the first difference decides. The missing bytes
    // of the shorter value count as 0, which makes 05 and 05 00 equal.
    for (std::size_t i = length; i-- > 0;) {
        unsigned const mine = i < mBytes.size() ? mBytes[i] : 0u;
        unsigned const theirs = i < p_other.mBytes.size() ? p_other.mBytes[i] : 0u;
        if (mine != theirs) {
            return mine < theirs ? -1 : 1;
        }
    }
    return 0;
}

bool VByteField::IsZero() const
{
    return std::all_of(mBytes.begin(), mBytes.end(), [](std::uint8_t p_byte) { return p_byte == 0; });
}

// Steps copies, so p_other is unchanged. The zero byte that Decrement may leave at the top does
// not matter, because IsEqual compares numerically: FF is a neighbour of the stored bytes 00 01.
bool VByteField::IsNeighbour(VByteField const& p_other) const
{
    VByteField above = p_other;
    above.Increment();
    if (IsEqual(above)) {
        return true;
    }
    VByteField below = p_other;
    below.Decrement();
    return IsEqual(below);
}

void VByteField::SetFromValue(ImportTamo::VValue const& p_value)
{
    if (!p_value.IsField()) {
        ParseHex(p_value.Get());
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::uint32_t const count = p_value.GetFieldSize();
    bytes.reserve(count);
    // The first element is the most significant byte.
    for (std::uint32_t i = count; i-- > 0;) {
        bytes.push_back(ElementToByte(p_value.GetElement(i)));
    }
    mBytes = std::move(bytes);
}

void VByteField::ToDecimalText(std::wstring& p_text) const
{
    p_text.clear();
    for (std::size_t i = mBytes.size(); i-- > 0;) {
        if (!p_text.empty()) {
            p_text += L' ';
        }
        p_text += std::to_wstring(static_cast<unsigned>(mBytes[i]));
    }
}

// Elements are appended, so the old ones are cleared first and the bytes are walked from the most
// significant end, the order SetFromValue expects.
void VByteField::WriteToValue(ImportTamo::VValue& p_value) const
{
    p_value.ClearField();
    for (std::size_t i = mBytes.size(); i-- > 0;) {
        p_value.AddFieldElement(std::to_wstring(static_cast<unsigned>(mBytes[i])));
    }
}

}  // namespace NODX220::SmidgetsImport
