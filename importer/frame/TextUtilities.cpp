/*
 * Turns wide text into integers and doubles, formats numbers back into text and checks texts
 * against patterns, without consulting the process locale. The integer parsers run in two steps:
 * the radix prefix is stripped first, then one shared digit loop converts the rest under a limit
 * the parser passes in. The floating-point readers skip blanks and sign, copy the number's
 * characters into a narrow string and give that to std::from_chars. No state is kept between
 * calls. Integer parsing demands that the whole text is used, while the floating-point readers
 * stop quietly at the first character that does not fit.
 */
#include "frame/TextUtilities.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "frame/PatternMatcher.h"
#include "textcodec/Utf8.h"

namespace NODX220::SmidgetsImport {

namespace {

bool IsBlank(wchar_t p_char)
{
    // The range from tab to carriage return also covers line feed, vertical tab and form feed.
    return p_char == L' ' || (p_char >= L'\t' && p_char <= L'\r');
}

bool IsAsciiDigit(wchar_t p_char)
{
    return p_char >= L'0' && p_char <= L'9';
}

int DigitValue(wchar_t p_char)
{
    if (p_char >= L'0' && p_char <= L'9') {
        return p_char - L'0';
    }
    if (p_char >= L'a' && p_char <= L'z') {
        return p_char - L'a' + 10;
    }
    if (p_char >= L'A' && p_char <= L'Z') {
        return p_char - L'A' + 10;
    }
    // Larger than any radix in use, so a foreign character and the terminating null both end the
    // digit loop in Convert.
    return 99;
}

// What the C library's strtoul family reads: blanks, a sign, for radix 16 an
// optional "0x", then digits. p_magnitude saturates at p_limit + 1 (range
// error). Returns false when no digit was read.
struct VConversion {
    bool negative = false;
    bool rangeError = false;
    bool consumedAll = false;
    // Holds the absolute value without the sign, and is meaningful only while rangeError is false.
    std::uint64_t magnitude = 0;
};

// Converts a null-terminated text whose radix is already known. The sign is only recorded; the
// callers apply it, because the 32-bit and 64-bit parsers negate differently.
VConversion Convert(wchar_t const* p_text, int p_radix, std::uint64_t p_limit)
{
    VConversion result;
    wchar_t const* c = p_text;
    while (IsBlank(*c)) {
        ++c;
    }
    if (*c == L'+' || *c == L'-') {
        result.negative = *c == L'-';
        ++c;
    }
    // The tests run left to right and stop at the first mismatch, so nothing behind the terminator
    // is read. A hexadecimal digit must follow the "x"; otherwise only the "0" counts as a digit
    // and the "x" stops the loop.
    if (p_radix == 16 && c[0] == L'0' && (c[1] == L'x' || c[1] == L'X') && DigitValue(c[2]) < 16) {
        c += 2;
    }
    wchar_t const* digits = c;
    for (; DigitValue(*c) < p_radix; ++c) {
        auto digit = static_cast<std::uint64_t>(DigitValue(*c));
        // Tests before multiplying, so the 64-bit arithmetic cannot wrap. With limit 4294967295
        // and radix 10, a magnitude of 429496729 accepts the digit 5, since (4294967295 - 5) / 10
        // is 429496729, but rejects 6, where the quotient drops to 429496728. The loop runs on
        // after a range error so that consumedAll still describes the whole text.
        if (result.magnitude > (p_limit - digit) / static_cast<std::uint64_t>(p_radix)) {
            result.rangeError = true;
        } else {
            result.magnitude = result.magnitude * static_cast<std::uint64_t>(p_radix) + digit;
        }
    }
    // Without a digit nothing counts as read.
    result.consumedAll = c != digits && *c == L'\0';
    return result;
}

}  // namespace

// Moves the caller's own pointer, so the digits can be converted from where it ends up. A prefix
// counts only at the very first character and in lower case; with a blank or sign before it, the
// text is taken as decimal. A lone "%" sets p_failed although radix 2 is returned, so callers must
// test the flag as well.
int RadixFromPrefix(wchar_t const*& p_position, bool& p_failed)
{
    p_failed = false;
    if (p_position == nullptr) {
        p_failed = true;
        return 0;
    }
    int radix = 10;
    if (p_position[0] == L'%') {
        radix = 2;
        p_position += 1;
    } else if (p_position[0] == L'0' && p_position[1] == L'x') {
        radix = 16;
        p_position += 2;
    } else if (p_position[0] == L'o') {
        radix = 8;
        p_position += 1;
    }
    if (*p_position == L'\0') {
        p_failed = true;
    }
    return radix;
}

bool ParseUInt32(wchar_t const* p_text, std::uint32_t& p_value)
{
    p_value = 0;
    bool failed = false;
    int radix = RadixFromPrefix(p_text, failed);
    if (failed || radix == 0) {
        return false;
    }
    VConversion conversion = Convert(p_text, radix, 0xFFFFFFFFu);
    if (conversion.rangeError || !conversion.consumedAll) {
        return false;
    }
    auto magnitude = static_cast<std::uint32_t>(conversion.magnitude);
    // Unsigned negation wraps, so "-1" gives 4294967295.
    p_value = conversion.negative ? static_cast<std::uint32_t>(0u - magnitude) : magnitude;
    return true;
}

bool ParseInt64(wchar_t const* p_text, std::int64_t& p_value)
{
    p_value = 0;
    bool failed = false;
    int radix = RadixFromPrefix(p_text, failed);
    if (failed || radix == 0) {
        return false;
    }
    constexpr std::uint64_t kAllBits = ~std::uint64_t{0};
    constexpr std::uint64_t kLargestSigned = kAllBits >> 1;
    // Decimal texts need their own limit, because the negative range reaches one further than the
    // positive one: 9223372036854775808 is accepted only with a minus.
    if (radix == 10) {
        // Signed: up to 2^63 - 1, or 2^63 with a minus.
        VConversion conversion = Convert(p_text, radix, kLargestSigned + 1);
        if (conversion.rangeError || !conversion.consumedAll ||
            (!conversion.negative && conversion.magnitude > kLargestSigned)) {
            return false;
        }
        p_value = conversion.negative ? static_cast<std::int64_t>(0 - conversion.magnitude)
                                      : static_cast<std::int64_t>(conversion.magnitude);
        return true;
    }
    VConversion conversion = Convert(p_text, radix, kAllBits);
    if (conversion.rangeError || !conversion.consumedAll) {
        return false;
    }
    // The full 64-bit pattern is allowed here, so "0xFFFFFFFFFFFFFFFF" becomes -1.
    std::uint64_t bits = conversion.negative ? 0 - conversion.magnitude : conversion.magnitude;
    p_value = static_cast<std::int64_t>(bits);
    return true;
}

namespace {

// The digits of a number at p_pos (decimal, or hexadecimal after the "0x"),
// with an optional fraction and an optional exponent (after "e", or "p" for
// hexadecimal, with an optional sign and decimal digits), as the text that
// std::from_chars reads; empty when there is no digit.
struct VNumberText {
    std::string text;
    bool negativeExponent = false;
};

VNumberText ReadNumberText(std::wstring const& p_text, std::size_t p_pos, bool p_hexadecimal)
{
    auto const isDigit = [p_hexadecimal](wchar_t p_char) {
        return IsAsciiDigit(p_char) ||
               (p_hexadecimal && ((p_char >= L'a' && p_char <= L'f') || (p_char >= L'A' && p_char <= L'F')));
    };
    std::size_t const size = p_text.size();
    VNumberText number;
    std::size_t digits = 0;
    while (p_pos < size && isDigit(p_text[p_pos])) {
        // Narrowing loses nothing, since isDigit admits only ASCII characters.
        number.text += static_cast<char>(p_text[p_pos++]);
        ++digits;
    }
    if (p_pos < size && p_text[p_pos] == L'.') {
        number.text += '.';
        ++p_pos;
        while (p_pos < size && isDigit(p_text[p_pos])) {
            number.text += static_cast<char>(p_text[p_pos++]);
            ++digits;
        }
    }
    // Digits on both sides of the point are counted together, so ".5" and "5." are numbers but "."
    // alone is not.
    if (digits == 0) {
        return VNumberText();
    }
    wchar_t const marker = p_hexadecimal ? L'p' : L'e';
    // Subtracting the distance between the cases gives the upper-case marker. Hexadecimal numbers
    // need "p", because "e" is one of their digits.
    if (p_pos < size && (p_text[p_pos] == marker || p_text[p_pos] == marker - (L'a' - L'A'))) {
        std::size_t exponentPos = p_pos + 1;
        std::string exponent(1, static_cast<char>(marker));
        bool negative = false;
        if (exponentPos < size && (p_text[exponentPos] == L'+' || p_text[exponentPos] == L'-')) {
            negative = p_text[exponentPos] == L'-';
            exponent += static_cast<char>(p_text[exponentPos]);
            ++exponentPos;
        }
        // The exponent is built apart and joined only once a digit is found, so "12e+" reads as
        // 12.
        if (exponentPos < size && IsAsciiDigit(p_text[exponentPos])) {
            while (exponentPos < size && IsAsciiDigit(p_text[exponentPos])) {
                exponent += static_cast<char>(p_text[exponentPos++]);
            }
            number.text += exponent;
            number.negativeExponent = negative;
        }
    }
    return number;
}

double NumberValue(VNumberText const& p_number, std::chars_format p_format, bool p_negative)
{
    double value = 0.0;
    std::from_chars_result const result =
        std::from_chars(p_number.text.data(), p_number.text.data() + p_number.text.size(), value, p_format);
    if (result.ec == std::errc::result_out_of_range) {
        // Beyond a double: an infinity, as the C library reads it; too small:
        // zero.
        value = p_number.negativeExponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    // The sign goes on last, which keeps the negative zero of "-0".
    return p_negative ? -value : value;
}

// Blanks and an optional sign at the start of a text; the position behind
// them.
std::size_t SkipBlanksAndSign(std::wstring const& p_text, bool& p_negative)
{
    std::size_t pos = 0;
    while (pos < p_text.size() && IsBlank(p_text[pos])) {
        ++pos;
    }
    p_negative = false;
    if (pos < p_text.size() && (p_text[pos] == L'+' || p_text[pos] == L'-')) {
        p_negative = p_text[pos] == L'-';
        ++pos;
    }
    return pos;
}

}  // namespace

double LeadingDecimalValue(std::wstring const& p_text)
{
    bool negative = false;
    VNumberText const number = ReadNumberText(p_text, SkipBlanksAndSign(p_text, negative), false);
    return number.text.empty() ? 0.0 : NumberValue(number, std::chars_format::general, negative);
}

double WideTextToDouble(std::wstring const& p_text)
{
    bool negative = false;
    std::size_t const pos = SkipBlanksAndSign(p_text, negative);
    auto const lower = [](wchar_t p_char) {
        return p_char >= L'A' && p_char <= L'Z' ? static_cast<wchar_t>(p_char - L'A' + L'a') : p_char;
    };
    auto const startsWith = [&](std::wstring_view p_word) {
        // The position never exceeds the size, so the subtraction cannot wrap. p_word must be in
        // lower case, as only the text's side is folded.
        if (p_text.size() - pos < p_word.size()) {
            return false;
        }
        for (std::size_t i = 0; i < p_word.size(); ++i) {
            if (lower(p_text[pos + i]) != p_word[i]) {
                return false;
            }
        }
        return true;
    };
    double const sign = negative ? -1.0 : 1.0;
    // Also covers "infinity", as the rest of the text is ignored.
    if (startsWith(L"inf")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    if (startsWith(L"nan")) {
        // copysign sets the sign bit of the NaN directly; a multiplication would not reliably
        // carry it over.
        return std::copysign(std::numeric_limits<double>::quiet_NaN(), sign);
    }
    // Must come before the decimal reading, which would stop at the "x" and give 0.
    if (startsWith(L"0x")) {
        VNumberText const number = ReadNumberText(p_text, pos + 2, true);
        // Without hexadecimal digits only the "0" before the "x" is read.
        return number.text.empty() ? sign * 0.0 : NumberValue(number, std::chars_format::hex, negative);
    }
    // Starts again from the beginning of the text, so blanks and sign are skipped a second time
    // there.
    return LeadingDecimalValue(p_text);
}

// ParseInt64 reads the result back to the same value, down to -9223372036854775808.
std::wstring Int64ToWString(std::int64_t p_value)
{
    return std::to_wstring(p_value);
}

std::wstring FormatFixed(double p_value, int p_decimals)
{
    // A double in fixed notation can take over 300 characters; grow until
    // it fits.
    std::string buffer(32, '\0');
    while (true) {
        std::to_chars_result const result =
            std::to_chars(buffer.data(), buffer.data() + buffer.size(), p_value, std::chars_format::fixed, p_decimals);
        if (result.ec == std::errc()) {
            // std::to_chars writes no terminator, so result.ptr marks the end; its ASCII
            // characters widen one by one.
            return std::wstring(buffer.data(), result.ptr);
        }
        buffer.resize(buffer.size() * 4);
    }
}

// Null pointers count as empty texts. A mismatch and a bad pattern both return false, so only
// p_error tells them apart; on a match it is left untouched.
bool MatchesPattern(wchar_t const* p_text, wchar_t const* p_pattern, std::wstring* p_error)
{
    std::wstring text = p_text != nullptr ? p_text : L"";
    std::wstring pattern = p_pattern != nullptr ? p_pattern : L"";
    try {
        // Built inside the try block so that an exception for a bad pattern ends as a false result
        // with a message.
        VPatternMatcher matcher(pattern);
        if (matcher.MatchesWhole(text)) {
            return true;
        }
        if (p_error != nullptr) {
            *p_error = L"Text: '" + text + L"' does not match with pattern '" + pattern + L"'";
        }
    } catch (std::exception const& error) {
        if (p_error != nullptr) {
            *p_error = NarrowToWide(error.what());
        }
    }
    return false;
}

std::wstring NarrowToWide(std::string const& p_text)
{
    return NTextCodec::FromUtf8(p_text);
}

}  // namespace NODX220::SmidgetsImport
