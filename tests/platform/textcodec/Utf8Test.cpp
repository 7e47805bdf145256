// The one UTF-8 codec, in both wide forms: UTF-32 units (wchar_t here) and
// UTF-16 units (wchar_t of Windows), the latter tested through char16_t.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "CaseName.h"
#include "textcodec/Utf8.h"

namespace {

// One UTF-8 text and what it must decode to in each wide form. The two expectations differ in
// length only for characters above U+FFFF, which take one UTF-32 unit but two UTF-16 units. The
// strings are built from literals, so a zero byte would end a case early.
struct VDecodeCase {
    char const* name;
    std::string utf8;
    std::u32string utf32;
    std::u16string utf16;

    friend std::ostream& operator<<(std::ostream& p_out, VDecodeCase const& p_case) { return p_out << p_case.name; }
};

class Utf8Decode : public ::testing::TestWithParam<VDecodeCase> {};

TEST_P(Utf8Decode, ReadsTheSameCharactersInBothWideForms)
{
    VDecodeCase const& testCase = GetParam();
    std::u32string utf32;
    // The decoder appends, so each wide form starts from its own empty string.
    NTextCodec::AppendDecodedUtf8(utf32, testCase.utf8);
    EXPECT_EQ(utf32, testCase.utf32);
    std::u16string utf16;
    NTextCodec::AppendDecodedUtf8(utf16, testCase.utf8);
    EXPECT_EQ(utf16, testCase.utf16);
}

// U+1F600 shows the surrogate split: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give
// D83D and lower ten bits 0x200 give DE00. The rejected sequences would otherwise read as '/' (C0
// AF), U+D800 (ED A0 80) and U+110000 (F4 90 80 80). The cut-off case differs from these: its two
// bytes E2 82 yield a single U+FFFD.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decode,
    ::testing::Values(VDecodeCase{"Ascii", "ODX 2.2", U"ODX 2.2", u"ODX 2.2"},
                      VDecodeCase{"TwoThreeAndFourBytes", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u00E4\u20AC\U0001F600",
                                  u"\u00E4\u20AC\xD83D\xDE00"},
                      // Each byte that starts no valid sequence reads as one U+FFFD.
                      VDecodeCase{"BadContinuation", "a\xC3(b", U"a\uFFFD(b", u"a\uFFFD(b"},
                      VDecodeCase{"StrayContinuationAndFF", "\x80\xFF", U"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
                      VDecodeCase{"Overlong", "\xC0\xAF", U"\uFFFD\uFFFD", u"\uFFFD\uFFFD"},
                      VDecodeCase{"EncodedSurrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD", u"\uFFFD\uFFFD\uFFFD"},
                      VDecodeCase{"BeyondU10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD",
                                  u"\uFFFD\uFFFD\uFFFD\uFFFD"},
                      // A sequence the end of the text cuts off ends the text.
                      VDecodeCase{"CutOffAtTheEnd", "ab\xE2\x82", U"ab\uFFFD", u"ab\uFFFD"}),
    OdxTestSupport::VCaseName());

TEST(Utf8Encode, WritesBothWideFormsAndReplacesWhatIsNoCharacter)
{
    std::string fromUtf32;
    NTextCodec::AppendEncodedUtf8(fromUtf32, std::u32string_view(U"\u00E4\u20AC\U0001F600"));
    EXPECT_EQ(fromUtf32, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80");
    std::string fromUtf16;
    NTextCodec::AppendEncodedUtf8(fromUtf16, std::u16string_view(u"\u00E4\u20AC\xD83D\xDE00"));
    // Both wide forms of the same text must give identical bytes, so the surrogate pair has to be
    // joined into one four-byte sequence.
    EXPECT_EQ(fromUtf16, fromUtf32);

    // A lone surrogate and a unit beyond U+10FFFF become U+FFFD.
    std::u16string const loneSurrogates = {u'a', char16_t(0xDC00), u'b', char16_t(0xD800)};
    std::string replaced;
    NTextCodec::AppendEncodedUtf8(replaced, std::u16string_view(loneSurrogates));
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the \xBD escape.
    EXPECT_EQ(replaced, "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    // 0x110000 is the first value past the Unicode range; 0xD800 is in range but is a surrogate,
    // which UTF-32 does not allow either.
    std::u32string const beyond = {char32_t(0x110000), char32_t(0xD800)};
    replaced.clear();
    NTextCodec::AppendEncodedUtf8(replaced, std::u32string_view(beyond));
    EXPECT_EQ(replaced, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Encode, WideTextRoundTrips)
{
    std::wstring const text = L"Fensterheber \u00E4\u00F6\u00FC \u20AC \U0001F600";
    EXPECT_EQ(NTextCodec::FromUtf8(NTextCodec::ToUtf8(text)), text);
}

}  // namespace
