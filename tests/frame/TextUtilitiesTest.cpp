/*
 * Checks free functions that read numbers with a radix prefix, write a number as decimal text and
 * match a whole text against a pattern, and a small adder that writes attributes into a
 * collection. The tests need no fixture and share no state; most run a table of inputs through one
 * function. The parsers and the matcher report failure by their return value. A parser also sets
 * its output to 0 then, while the matcher can explain the reason in an optional error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame/ImportTamoAttributeAdder.h"
#include "frame/TextUtilities.h"
#include "importmodel/Attribute.h"

namespace NODX220::SmidgetsImport {
namespace {

TEST(TextUtilitiesTest, ParseUInt32)
{
    struct VCase {
        wchar_t const* text;
        bool ok;
        std::uint32_t value;
    };
    // The prefixes are 0x, % and o, in lower case only. Decimal text may start with a blank or a
    // sign, and -1 wraps around to the largest value. After the prefix is taken off, the digits
    // may carry a second 0x. The limit is 32 bits: 4294967295 passes, one more fails.
    std::vector<VCase> const cases = {
        {L"0x1F", true, 31},        {L"%101", true, 5},           {L"o17", true, 15},
        {L"42", true, 42},          {L"0X1F", false, 0},          {L"0x", false, 0},
        {L"12ab", false, 0},        {L"4294967296", false, 0},    {L"", false, 0},
        {L"4294967295", true, 4294967295u}, {L"0xFFFFFFFF", true, 4294967295u}, {L"0x100000000", false, 0},
        {L" 7", true, 7},           {L"+7", true, 7},             {L"-1", true, 4294967295u},
        {L"0", true, 0},            {L"%2", false, 0},            {L"o8", false, 0},
        {L"-", false, 0},           {L"0x0x1F", true, 31},        {L"99999999999999999999999", false, 0},
    };
    for (VCase const& c : cases) {
        // A start value that no case expects, so a parser that leaves its output untouched on
        // failure is noticed.
        std::uint32_t value = 12345;
        EXPECT_EQ(ParseUInt32(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    std::uint32_t value = 1;
    EXPECT_FALSE(ParseUInt32(nullptr, value));
    EXPECT_EQ(value, 0u);
}

TEST(TextUtilitiesTest, ParseInt64)
{
    struct VCase {
        wchar_t const* text;
        bool ok;
        std::int64_t value;
    };
    // Sixteen hexadecimal digits are taken as a bit pattern, so all ones give -1. Decimal text has
    // to fit the signed range: 9223372036854775808 fails, although it would fit into 64 bits
    // without a sign.
    std::vector<VCase> const cases = {
        {L"-5", true, -5},
        {L"0xFFFFFFFFFFFFFFFF", true, -1},
        {L"9223372036854775807", true, INT64_MAX},
        {L"-9223372036854775808", true, INT64_MIN},
        {L"9223372036854775808", false, 0},
        {L"0x10000000000000000", false, 0},
        {L"%11", true, 3},
        {L"1.5", false, 0},
    };
    for (VCase const& c : cases) {
        std::int64_t value = 12345;
        EXPECT_EQ(ParseInt64(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(TextUtilitiesTest, RadixPrefix)
{
    struct VCase {
        wchar_t const* text;
        int radix;
        bool failed;
        std::wstring rest;
    };
    // A leading zero is no prefix, so 01 stays decimal and keeps both digits. A prefix with no
    // digits after it still reports its radix, but counts as failed.
    std::vector<VCase> const cases = {
        {L"%1", 2, false, L"1"}, {L"0x1", 16, false, L"1"}, {L"o1", 8, false, L"1"},
        {L"01", 10, false, L"01"}, {L"0x", 16, true, L""}, {L"", 10, true, L""},
    };
    for (VCase const& c : cases) {
        // The function moves this pointer past the prefix, and the digits are read on from there.
        wchar_t const* position = c.text;
        bool failed = false;
        EXPECT_EQ(RadixFromPrefix(position, failed), c.radix) << c.text;
        EXPECT_EQ(failed, c.failed) << c.text;
        EXPECT_EQ(std::wstring(position), c.rest) << c.text;
    }
    wchar_t const* none = nullptr;
    bool failed = false;
    // Radix 0 is returned for a null pointer only in this case; the failures in the table still
    // give a usable radix.
    EXPECT_EQ(RadixFromPrefix(none, failed), 0);
    EXPECT_TRUE(failed);
}

TEST(TextUtilitiesTest, Int64ToWString)
{
    // The smallest value is written as a subtraction because its digits without the sign do not
    // fit into a signed 64-bit literal.
    EXPECT_EQ(Int64ToWString(-9223372036854775807LL - 1), L"-9223372036854775808");
    EXPECT_EQ(Int64ToWString(1234567), L"1234567");
}

TEST(TextUtilitiesTest, MatchesPattern)
{
    // The patterns the conversions and checker rules use, and a few others.
    std::wstring const limit = L"[+-]?([1-9]?[0-9]*(\\.[0-9]*)?)";
    struct VCase {
        std::wstring text;
        std::wstring pattern;
        bool matches;
    };
    // The pattern has to cover the whole text: ab contains a match for a|b but is refused, and 12a
    // fails on its last character. In the limit pattern each part is optional, so +.5 passes
    // without digits before the point.
    std::vector<VCase> const cases = {
        {L"123", L"[0-9]*", true},  {L"12a", L"[0-9]*", false},   {L"", L"[0-9]*", true},
        {L"-1.5", limit, true},     {L"+.5", limit, true},        {L"1e3", limit, false},
        {L"0x12", limit, false},    {L" 1", limit, false},        {L"abcabc", L"(abc){2}", true},
        {L"abc", L"(abc){2}", false}, {L"a|b", L"a\\|b", true},   {L"ab", L"a|b", false},
        {L"b", L"a|b", true},       {L"x1_", L"\\w+", true},      {L"x y", L"\\w+", false},
        {L"aaa", L"a{2,}", true},   {L"a", L"a{2,3}", false},     {L"A", L"[^a-z]", true},
        {L"-", L"[a-]", true},      {L"\n", L".", false},         {L"abab", L"(a|b)*b", true},
        {L"aa", L"(a\\1)", false},  // a back reference: the standard library answers
    };
    for (VCase const& c : cases) {
        // A match must not write to the error text, so a caller may keep an earlier message in it.
        std::wstring error = L"untouched";
        EXPECT_EQ(MatchesPattern(c.text.c_str(), c.pattern.c_str(), &error), c.matches) << c.text << " ~ " << c.pattern;
        if (c.matches) {
            EXPECT_EQ(error, L"untouched");
        }
    }

    std::wstring error;
    EXPECT_FALSE(MatchesPattern(L"12a", L"[0-9]*", &error));
    EXPECT_EQ(error, L"Text: '12a' does not match with pattern '[0-9]*'");
    // A broken pattern is answered with false and a message of its own, not with an exception and
    // not with the text for a mismatch.
    EXPECT_FALSE(MatchesPattern(L"1", L"([0-9]", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(error.find(L"Text:"), std::wstring::npos);
    // The error text is optional, even when there is something to report.
    EXPECT_FALSE(MatchesPattern(L"1", L"([0-9]", nullptr));
}

TEST(TextUtilitiesTest, MatchesPatternOnMegabyteText)
{
    // 2^20 characters, far more than a matcher that recurses once per character could be expected
    // to handle on the call stack.
    std::wstring digits(1 << 20, L'7');
    EXPECT_TRUE(MatchesPattern(digits.c_str(), L"[0-9]*"));
    EXPECT_TRUE(MatchesPattern((L"-" + digits + L"." + digits).c_str(), L"[+-]?([1-9]?[0-9]*(\\.[0-9]*)?)"));
    // The mismatch sits at the very end, so the whole text has to be read before the answer is
    // known.
    digits.back() = L'x';
    std::wstring error;
    EXPECT_FALSE(MatchesPattern(digits.c_str(), L"[0-9]*", &error));
    // A pattern only the standard library can match refuses such a text
    // instead of overflowing the stack.
    EXPECT_FALSE(MatchesPattern(digits.c_str(), L"(7)\\1*x", &error));
    EXPECT_FALSE(error.empty());
}

TEST(TextUtilitiesTest, AttributeAdderKeepsOrderAndWritesDecimals)
{
    // The adder writes into this collection and has none of its own to hand back, so results are
    // read here.
    ImportTamo::VAttributeCollection attributes;
    VImportTamoAttributeAdder adder(attributes);
    adder.AddIntAttribute(L"Signed", L"Signed", -1);
    // The largest unsigned value would come out as -1 if it went through the signed method.
    adder.AddUnsignedAttribute(L"Source_Error_Code", L"Source Error Code", 4294967295u);
    adder.AddAttribute(L"Text", L"Shown text", L"value");
    ASSERT_EQ(attributes.Count(), 3u);
    EXPECT_EQ(attributes.Find(L"Signed")->GetValue(), L"-1");
    ImportTamo::VAttribute const* code = attributes.Find(L"Source_Error_Code");
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->GetValue(), L"4294967295");
    EXPECT_EQ(code->GetDisplayName(), L"Source Error Code");
    // Lookup goes by the first argument; the second is only the text to show.
    EXPECT_EQ(attributes.Find(L"Text")->GetDisplayName(), L"Shown text");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
