/*
 * Checks VByteField, a number of arbitrary length kept as bytes with the least significant one
 * first. Hexadecimal text and the elements of a field value run the other way, most significant
 * first, so ParseHex, SetFromValue, WriteToValue and ToDecimalText each reverse the order. The
 * tests cover these conversions, stepping by one with carry and borrow, comparison regardless of
 * leading zeros, and the checks on single hex pairs. Bad text ends in a skip whose message names
 * it, while wrong arguments to HexPairToByte end in an assertion.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/ByteField.h"
#include "importmodel/Value.h"

namespace NODX220::SmidgetsImport {
namespace {

using Bytes = std::vector<std::uint8_t>;
using RangesTest::Field;
using RangesTest::SkipMessageOf;

// Builds a field from bytes given least significant first: {0x00, 0x01} is 256, not 1.
VByteField Of(Bytes const& p_bytes)
{
    VByteField field;
    field.SetBytes(p_bytes);
    return field;
}

TEST(ByteFieldTest, ParseHex)
{
    struct VCase {
        std::wstring text;
        Bytes bytes;  // least significant first
    };
    // Splitting from the left makes an odd number of digits differ from the usual reading: "a1b"
    // becomes the pairs A1 and B, hence {0x0B, 0xA1} or 0xA10B, not 0x0A1B. Leading zeros are kept
    // as bytes, so "00FF" has two.
    std::vector<VCase> const cases = {
        {L"0A1B", {0x1B, 0x0A}},
        // Pairs are taken from the left; the odd last digit is a byte of its own.
        {L"a1b", {0x0B, 0xA1}},
        {L"1F.00", {0x1F}},
        {L"1F.0", {0x1F}},
        {L"0a", {0x0A}},
        {L"0A", {0x0A}},
        {L"F", {0x0F}},
        {L"", {}},
        {L"00FF", {0xFF, 0x00}},
    };
    for (VCase const& c : cases) {
        VByteField field;
        field.SetBytes({1, 2, 3});  // replaced, not extended
        field.ParseHex(c.text);
        EXPECT_EQ(field.GetBytes(), c.bytes) << c.text;
    }
}

TEST(ByteFieldTest, ParseHexRefusesOtherCharacters)
{
    struct VCase {
        std::wstring text;
        std::wstring named;  // the text the message names
    };
    // The last case has a null character inside. Its length of 3 is given explicitly, as the
    // string would otherwise end after the 1, and the literal is split so that \0 and 2 are not
    // read as one octal escape. The message must contain the text in full.
    std::vector<VCase> const cases = {
        {L"1G", L"1G"},
        // Only a fraction of zeros is cut.
        {L"1F.01", L"1F.01"},
        {L"1F.", L"1F."},
        {L".00", L".00"},
        {L"1 2", L"1 2"},
        {L"-1", L"-1"},
        {std::wstring(L"1\0" L"2", 3), std::wstring(L"1\0" L"2", 3)},
    };
    for (VCase const& c : cases) {
        VByteField field;
        EXPECT_EQ(SkipMessageOf([&] { field.ParseHex(c.text); }), L"Value: '" + c.named + L"' is not a valid hex value")
            << c.text;
    }
}

// A carry out of the top byte adds a byte, so 0xFF becomes {0x00, 0x01}. A borrow never removes
// one: 0x0100 becomes {0xFF, 0x00}. An empty field counts as zero when stepping up but stays empty
// when stepping down.
TEST(ByteFieldTest, IncrementAndDecrement)
{
    struct VCase {
        Bytes before;
        Bytes incremented;
        Bytes decremented;
    };
    std::vector<VCase> const cases = {
        {{0xFF}, {0x00, 0x01}, {0xFE}},
        {{}, {0x01}, {}},
        {{0x00, 0x01}, {0x01, 0x01}, {0xFF, 0x00}},
        {{0xFF, 0xFF}, {0x00, 0x00, 0x01}, {0xFE, 0xFF}},
        // Stepping down from zero wraps, keeping the length.
        {{0x00, 0x00}, {0x01, 0x00}, {0xFF, 0xFF}},
        {{0x10, 0x20}, {0x11, 0x20}, {0x0F, 0x20}},
    };
    for (VCase const& c : cases) {
        // Both steps change the field in place, so each starts from its own copy.
        VByteField up = Of(c.before);
        up.Increment();
        EXPECT_EQ(up.GetBytes(), c.incremented);
        VByteField down = Of(c.before);
        down.Decrement();
        EXPECT_EQ(down.GetBytes(), c.decremented);
    }
}

// Neighbours differ by exactly one, in either order, and equal values are not neighbours. Compare
// goes by the number and not by the first stored byte: 0xFF is below 0x0100 although its first
// byte is larger.
TEST(ByteFieldTest, NeighboursAndComparison)
{
    // 0x0100 and 0xFF
    EXPECT_TRUE(Of({0x00, 0x01}).IsNeighbour(Of({0xFF})));
    EXPECT_TRUE(Of({0xFF}).IsNeighbour(Of({0x00, 0x01})));
    EXPECT_FALSE(Of({0x02}).IsNeighbour(Of({0x00})));
    EXPECT_FALSE(Of({0x05}).IsNeighbour(Of({0x05})));
    // Zero bytes at the most significant end do not count.
    EXPECT_TRUE(Of({0x06, 0x00, 0x00}).IsNeighbour(Of({0x05})));
    EXPECT_TRUE(Of({0x05, 0x00}).IsEqual(Of({0x05})));
    EXPECT_LT(Of({0xFF}).Compare(Of({0x00, 0x01})), 0);
    EXPECT_GT(Of({0x01, 0x01}).Compare(Of({0xFF, 0x00})), 0);
    EXPECT_TRUE(Of({}).IsZero());
    EXPECT_TRUE(Of({0, 0}).IsZero());
    EXPECT_FALSE(Of({0, 1}).IsZero());
}

TEST(ByteFieldTest, FieldValuesReadAndWriteTheMostSignificantByteFirst)
{
    VByteField field;
    field.ParseHex(L"0A1B");
    // Starts as text, so the write has to replace the content and also turn the value into a
    // field.
    ImportTamo::VValue value(L"old text");
    field.WriteToValue(value);
    ASSERT_TRUE(value.IsField());
    // 0x0A is 10 and 0x1B is 27; read as a number, 10 * 256 + 27 gives 2587, which is 0x0A1B.
    EXPECT_EQ(value.GetElements(), (std::vector<std::wstring>{L"10", L"27"}));
    // The model reads the same number from the field.
    EXPECT_EQ(value.GetAsDouble(), 0x0A1B);

    VByteField back;
    back.SetFromValue(value);
    EXPECT_EQ(back.GetBytes(), (Bytes{0x1B, 0x0A}));
    ImportTamo::VValue again;
    back.WriteToValue(again);
    EXPECT_EQ(again.GetElements(), value.GetElements());

    std::wstring text;
    back.ToDecimalText(text);
    EXPECT_EQ(text, L"10 27");
}

TEST(ByteFieldTest, SetFromValue)
{
    struct VCase {
        ImportTamo::VValue value;
        Bytes bytes;
    };
    // 300 is 256 + 44, so 44 is left after the cut to 8 bits. The numeric value 10 goes through
    // its text "10", which is then read as hexadecimal and gives 0x10, or 16.
    std::vector<VCase> const cases = {
        {Field({L"1", L"2", L"3"}), {3, 2, 1}},
        // Elements are cut to 8 bits.
        {Field({L"300"}), {44}},
        {Field({}), {}},
        // Anything but a field is read as hexadecimal text.
        {ImportTamo::VValue(L"0102"), {2, 1}},
        {ImportTamo::VValue(10), {0x10}},
    };
    for (VCase const& c : cases) {
        VByteField field;
        // Old content that must vanish, even where the new value is an empty field.
        field.SetBytes({9, 9});
        field.SetFromValue(c.value);
        EXPECT_EQ(field.GetBytes(), c.bytes) << c.value.Get();
    }
    VByteField field;
    EXPECT_EQ(SkipMessageOf([&] { field.SetFromValue(ImportTamo::VValue(L"xyz")); }),
              L"Value: 'xyz' is not a valid hex value");
}

TEST(ByteFieldTest, EmptyFieldIsWrittenAsEmptyField)
{
    // Begins as a number, so an empty byte field must still turn it into a field, one without
    // elements.
    ImportTamo::VValue value(5);
    VByteField().WriteToValue(value);
    EXPECT_TRUE(value.IsField());
    EXPECT_EQ(value.GetFieldSize(), 0u);
}

TEST(ByteFieldTest, HexPairGuards)
{
    OdxTestSupport::VLogCapture log;
    bool valid = true;
    EXPECT_EQ(VByteField::HexPairToByte(L"4f", 0, valid), 0x4F);
    EXPECT_TRUE(valid);
    // The second argument is where the pair starts. At position 2 of "4f7" a single digit is left,
    // which becomes the low half of the byte.
    EXPECT_EQ(VByteField::HexPairToByte(L"4f7", 2, valid), 0x07);
    EXPECT_TRUE(valid);
    // For an invalid digit just the flag is checked; the returned byte is ignored.
    VByteField::HexPairToByte(L"4x", 0, valid);
    EXPECT_FALSE(valid);

    RangesTest::ExpectAssertion(
        log, [] {
            bool ok = true;
            VByteField::HexPairToByte(nullptr, 0, ok);
        },
        "p_Byte != 0", 60000, L"ByteField.cpp");
    // Position 2 of "12" is the terminator, so there is no digit left to read. Callers must stop
    // before the end of the text.
    RangesTest::ExpectAssertion(
        log, [] {
            bool ok = true;
            VByteField::HexPairToByte(L"12", 2, ok);
        },
        "p_Byte[p_iPos] != 0", 60001, L"ByteField.cpp");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
