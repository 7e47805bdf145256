/*
 * Holds a value that is empty, a number, a text or a field of elements, and converts between these
 * forms on reading. The setters fix the kind and reset the data of the other kinds, so the readers
 * can switch on mKind alone. Numbers are parsed and printed with from_chars and to_chars, which
 * ignore the locale. Ordering works on numeric meaning, whereas equality compares the stored form.
 */
#include "importmodel/Value.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

namespace ImportTamo {

namespace {

bool IsBlank(wchar_t p_char)
{
    return p_char == L' ' || p_char == L'\t' || p_char == L'\n' || p_char == L'\r' || p_char == L'\v' ||
           p_char == L'\f';
}

int HexDigitValue(wchar_t p_char)
{
    if (p_char >= L'0' && p_char <= L'9') {
        return static_cast<int>(p_char - L'0');
    }
    if (p_char >= L'a' && p_char <= L'f') {
        return static_cast<int>(p_char - L'a') + 10;
    }
    if (p_char >= L'A' && p_char <= L'F') {
        return static_cast<int>(p_char - L'A') + 10;
    }
    return -1;
}

// The leading number of a text, whatever the process locale: blanks are
// skipped, a "0x" or "0X" prefix reads a hexadecimal integer, anything else
// the longest decimal floating-point number at the start (0 when none).
double ParseLeadingNumber(std::wstring const& p_text)
{
    std::size_t pos = 0;
    while (pos < p_text.size() && IsBlank(p_text[pos])) {
        ++pos;
    }
    bool negative = false;
    std::size_t afterSign = pos;
    if (afterSign < p_text.size() && (p_text[afterSign] == L'+' || p_text[afterSign] == L'-')) {
        negative = p_text[afterSign] == L'-';
        ++afterSign;
    }
    // The prefix counts only with a hex digit behind it; "0xg" falls through to the decimal branch
    // and gives 0. "-0x1F" becomes 1 * 16 + 15 = 31 and returns -31.
    if (afterSign + 1 < p_text.size() && p_text[afterSign] == L'0' &&
        (p_text[afterSign + 1] == L'x' || p_text[afterSign + 1] == L'X') && afterSign + 2 < p_text.size() &&
        HexDigitValue(p_text[afterSign + 2]) >= 0) {
        double value = 0.0;
        for (std::size_t i = afterSign + 2; i < p_text.size() && HexDigitValue(p_text[i]) >= 0; ++i) {
            // Summing in a double means long digit strings lose precision instead of wrapping
            // around.
            value = value * 16.0 + HexDigitValue(p_text[i]);
        }
        return negative ? -value : value;
    }
    // from_chars reads narrow text; only ASCII can belong to a number.
    std::string narrow;
    for (std::size_t i = afterSign; i < p_text.size() && p_text[i] > 0 && p_text[i] < 0x80; ++i) {
        narrow.push_back(static_cast<char>(p_text[i]));
    }
    // The sign is already consumed, and from_chars would accept another minus, turning "--5" into
    // 5.
    if (narrow.empty() || narrow[0] == '-' || narrow[0] == '+') {
        return 0.0;
    }
    double value = 0.0;
    auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    // from_chars leaves value unchanged when out of range, so the text is parsed again as long
    // double. Where that type is wider, 1e-400 is read and narrows to zero; where it is not, the
    // second parse fails too and the result is 0.
    if (error == std::errc::result_out_of_range) {
        long double wide = 0.0L;
        auto [wideEnd, wideError] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), wide);
        (void)wideEnd;
        value = wideError == std::errc() ? static_cast<double>(wide) : 0.0;
    } else if (error != std::errc()) {
        return 0.0;
    }
    (void)end;
    return negative ? -value : value;
}

std::wstring FormatNumber(double p_number)
{
    char buffer[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // which fits well within the buffer.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), p_number);
    if (error != std::errc()) {
        return L"";
    }
    return std::wstring(buffer, end);
}

std::vector<std::wstring> SplitAtBlanks(std::wstring const& p_text)
{
    std::vector<std::wstring> parts;
    std::size_t pos = 0;
    while (pos < p_text.size()) {
        while (pos < p_text.size() && IsBlank(p_text[pos])) {
            ++pos;
        }
        std::size_t start = pos;
        while (pos < p_text.size() && !IsBlank(p_text[pos])) {
            ++pos;
        }
        // Trailing blanks leave an empty stretch here, so no empty part is ever stored.
        if (pos > start) {
            parts.push_back(p_text.substr(start, pos - start));
        }
    }
    return parts;
}

// -1, 0 or 1: two non-text fields as unsigned numbers, first element most
// significant, the shorter one with zeros in front.
int CompareFields(std::vector<std::wstring> const& p_a, std::vector<std::wstring> const& p_b)
{
    // Both fields are aligned at their last element. For "1 0" against "255" the length is 2, the
    // second is read as "0 255", and 1 > 0 decides at the first position.
    std::size_t const length = p_a.size() > p_b.size() ? p_a.size() : p_b.size();
    for (std::size_t i = 0; i < length; ++i) {
        std::size_t const padA = length - p_a.size();
        std::size_t const padB = length - p_b.size();
        double const a = i < padA ? 0.0 : ParseLeadingNumber(p_a[i - padA]);
        double const b = i < padB ? 0.0 : ParseLeadingNumber(p_b[i - padB]);
        if (a < b) {
            return -1;
        }
        if (b < a) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Replaces kind and content but leaves mbPhysical as it is, as do the other setters below.
void VValue::Set(std::wstring const& p_text)
{
    mKind = KindText;
    mText = p_text;
    mNumber = 0.0;
    mElements.clear();
    mbTextField = false;
}

void VValue::Set(double p_number)
{
    mKind = KindNumber;
    mNumber = p_number;
    mText.clear();
    mElements.clear();
    mbTextField = false;
}

void VValue::Clear()
{
    mKind = KindNone;
    mNumber = 0.0;
    mText.clear();
    mElements.clear();
    mbTextField = false;
}

std::wstring VValue::Get() const
{
    switch (mKind) {
    case KindNumber:
        return FormatNumber(mNumber);
    case KindText:
        return mText;
    case KindField: {
        std::wstring joined;
        for (std::size_t i = 0; i < mElements.size(); ++i) {
            // Elements of a text field are single characters when set by SetTextField and join
            // without gaps; other elements need the blank so that SplitAtBlanks can separate them
            // again.
            if (i > 0 && !mbTextField) {
                joined += L' ';
            }
            joined += mElements[i];
        }
        return joined;
    }
    case KindNone:
        break;
    }
    return L"";
}

double VValue::GetAsDouble() const
{
    switch (mKind) {
    case KindNumber:
        return mNumber;
    case KindText:
        return ParseLeadingNumber(mText);
    case KindField: {
        if (mbTextField) {
            return 0.0;
        }
        double value = 0.0;
        for (std::wstring const& element : mElements) {
            // Elements act as base-256 digits, most significant first: "1 0x10" gives 1 * 256 + 16
            // = 272.
            value = value * 256.0 + ParseLeadingNumber(element);
        }
        return value;
    }
    case KindNone:
        break;
    }
    return 0.0;
}

void VValue::SetTextField(std::wstring const& p_text)
{
    ClearField();
    mbTextField = true;
    for (wchar_t character : p_text) {
        mElements.emplace_back(1, character);
    }
}

void VValue::SetNonTextField(std::wstring const& p_elements)
{
    ClearField();
    mElements = SplitAtBlanks(p_elements);
}

void VValue::ClearField()
{
    mKind = KindField;
    mNumber = 0.0;
    mText.clear();
    mElements.clear();
    mbTextField = false;
}

void VValue::AddFieldElement(std::wstring const& p_element)
{
    // A value of another kind loses its content and starts as an empty non-text field, while an
    // existing field keeps its text flag.
    if (mKind != KindField) {
        ClearField();
    }
    mElements.push_back(p_element);
}

std::wstring const& VValue::GetElement(std::uint32_t p_index) const
{
    if (p_index >= mElements.size()) {
        throw std::out_of_range("ImportTamo::VValue: field element index out of range");
    }
    return mElements[p_index];
}

bool operator==(VValue const& p_a, VValue const& p_b)
{
    // Kinds are not converted, so the number 5 and the text "5" are unequal although GetAsDouble
    // returns 5 for both.
    if (p_a.mKind != p_b.mKind || p_a.mbPhysical != p_b.mbPhysical) {
        return false;
    }
    switch (p_a.mKind) {
    case VValue::KindNumber:
        return p_a.mNumber == p_b.mNumber;
    case VValue::KindText:
        return p_a.mText == p_b.mText;
    case VValue::KindField:
        return p_a.mbTextField == p_b.mbTextField && p_a.mElements == p_b.mElements;
    case VValue::KindNone:
        break;
    }
    return true;
}

bool operator<(VValue const& p_a, VValue const& p_b)
{
    // Comparing element by element avoids the rounding that GetAsDouble brings to long fields.
    // Fields "1" and "0 1" are then neither less than the other, yet operator== tells them apart.
    if (p_a.IsField() && p_b.IsField() && !p_a.IsTextField() && !p_b.IsTextField()) {
        return CompareFields(p_a.mElements, p_b.mElements) < 0;
    }
    // Text fields and empty values count as 0 in this comparison.
    return p_a.GetAsDouble() < p_b.GetAsDouble();
}

}  // namespace ImportTamo
