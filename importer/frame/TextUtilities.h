// Small text and number functions shared by the conversions and the checker.
// None of them depends on the process locale.
#pragma once

#include <cstdint>
#include <string>

namespace NODX220::SmidgetsImport {

// Reads a radix prefix at p_position and moves past it: "%" binary, "0x"
// hexadecimal, "o" octal, anything else decimal (nothing skipped). Returns
// 0 for a null text. p_failed is set when there is no text, or nothing is
// left after the prefix.
int RadixFromPrefix(wchar_t const*& p_position, bool& p_failed);

// An unsigned 32-bit number with an optional radix prefix. Like the C
// library's unsigned conversion of a 32-bit unsigned long: leading blanks
// and a sign are taken, a minus negates modulo 2^32, and a magnitude above
// 4294967295 is a range error. The whole text must be consumed. On failure
// p_value is 0.
bool ParseUInt32(wchar_t const* p_text, std::uint32_t& p_value);

// The same for 64 bits: decimal texts as a signed number, the other radixes
// as an unsigned one whose bits are taken.
bool ParseInt64(wchar_t const* p_text, std::int64_t& p_value);

// The leading decimal number of a text, as the limits of COMPU-SCALEs and
// constraints are read: blanks, an optional sign, digits with an optional
// fraction and exponent; what follows is ignored. 0 when the text does not
// begin with a number.
double LeadingDecimalValue(std::wstring const& p_text);

// The beginning of a text as the standard wide-text-to-double conversion
// reads it in the "C" locale, whatever the process locale: blanks, an
// optional sign, then a decimal number (as LeadingDecimalValue), a
// hexadecimal one ("0x" digits, fraction and "p" exponent), INF, INFINITY or
// NAN in any case. 0 when the text does not begin with a number.
double WideTextToDouble(std::wstring const& p_text);

std::wstring Int64ToWString(std::int64_t p_value);

// The number in fixed notation with p_decimals decimals, as "%.*f" writes it
// in the C locale, however long it gets.
std::wstring FormatFixed(double p_value, int p_decimals);

// True when the whole text matches the ECMAScript pattern. Otherwise, when
// p_error is given, it tells why: the two texts, or the library's message
// for a bad pattern.
bool MatchesPattern(wchar_t const* p_text, wchar_t const* p_pattern, std::wstring* p_error = nullptr);

// Narrow texts of this program (library messages, expressions) are UTF-8.
std::wstring NarrowToWide(std::string const& p_text);

}  // namespace NODX220::SmidgetsImport
