// Values, ranges with unset ends, and attributes in insertion order.
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <stdexcept>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

// Exercises the values, ranges and attributes of the import model. A VValue is empty or holds a
// text, a number or a field of elements, with a physical mark kept apart from the content.
// Ordering compares what the contents read as in numbers, whereas equality also looks at the kind.
// A VRange has two ends that may each be unset, and attributes keep their insertion order and are
// searched by key.
TEST(Value, TextsReadAsNumbers)
{
    struct Case {
        wchar_t const* text;
        double expected;
    };
    // Reading takes the longest number at the start and ignores the rest, so 12ab after two blanks
    // gives 12. No number at all gives 0, as do a bare 0x and a double sign. Hex digits and the x
    // may have either case, a sign may precede them, and a number too large for a double becomes
    // infinity.
    Case const cases[] = {
        {L"5", 5.0},         {L"-128", -128.0},   {L"+7", 7.0},     {L"  12ab", 12.0}, {L"1.25", 1.25},
        {L"1e3", 1000.0},    {L"0x1F", 31.0},     {L"0XfF", 255.0}, {L"-0x10", -16.0}, {L"abc", 0.0},
        {L"", 0.0},          {L"0x", 0.0},        {L"--5", 0.0},    {L".5", 0.5},      {L"4294967295", 4294967295.0},
        {L"1e400", std::numeric_limits<double>::infinity()},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(VValue(c.text).GetAsDouble(), c.expected) << std::wstring(c.text).size();
    }
}

TEST(Value, NumberParsingIgnoresTheProcessLocale)
{
    char const* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next setlocale call, so the name is
    // copied before the locale is changed.
    std::string saved = previous != nullptr ? previous : "C";
    // A locale with a decimal comma, when the machine has one.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr) {
        // Under a decimal comma, locale-dependent parsing would stop at the point and give 1, and
        // printing would give 2,5.
        EXPECT_EQ(VValue(L"1.5").GetAsDouble(), 1.5);
        EXPECT_EQ(VValue(2.5).Get(), L"2.5");
    }
    // The locale belongs to the whole process; left changed, it would affect the tests that run
    // afterwards.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(VValue(L"1.5").GetAsDouble(), 1.5);
}

TEST(Value, NumbersAsText)
{
    EXPECT_EQ(VValue(255).Get(), L"255");
    EXPECT_EQ(VValue(-1.25).Get(), L"-1.25");
    EXPECT_EQ(VValue(1e300).Get(), L"1e+300");
    // The largest 32-bit unsigned number must not pass through a signed int, which would print it
    // as -1.
    EXPECT_EQ(VValue(4294967295u).Get(), L"4294967295");
    EXPECT_EQ(VValue().Get(), L"");
    // A text is returned as it was given and not rewritten as the number 34 it reads as.
    EXPECT_EQ(VValue(L"0x22").Get(), L"0x22");
}

TEST(Value, KindsAndPhysicalMark)
{
    VValue value;
    EXPECT_FALSE(value.HasValue());
    EXPECT_FALSE(value.IsPhysical());
    // The mark is set before any content, so the checks below show that neither Set nor Clear
    // resets it.
    value.SetPhysical(true);
    value.Set(L"3");
    EXPECT_TRUE(value.IsText());
    EXPECT_TRUE(value.IsPhysical());
    value.Set(3.0);
    EXPECT_TRUE(value.IsNumber());
    EXPECT_TRUE(value.IsPhysical());
    value.Clear();
    EXPECT_FALSE(value.HasValue());
    EXPECT_TRUE(value.IsPhysical());
}

TEST(Value, FieldsKeepTheOrderElementsWereAdded)
{
    VValue bytes;
    bytes.SetNonTextField(L"10 27");
    EXPECT_TRUE(bytes.IsField());
    EXPECT_FALSE(bytes.IsTextField());
    ASSERT_EQ(bytes.GetFieldSize(), 2u);
    EXPECT_EQ(bytes.GetElement(0), L"10");
    EXPECT_EQ(bytes.GetElement(1), L"27");
    EXPECT_EQ(bytes.Get(), L"10 27");
    // The elements count as digits to the base 256 with the first as the highest: 10 * 256 + 27 =
    // 2587.
    EXPECT_EQ(bytes.GetAsDouble(), 10.0 * 256 + 27);
    EXPECT_THROW(bytes.GetElement(2), std::out_of_range);

    bytes.AddFieldElement(L"1");
    EXPECT_EQ(bytes.GetElement(2), L"1");
    // Clearing the elements leaves the kind alone: the value is an empty field and not an empty
    // value.
    bytes.ClearField();
    EXPECT_TRUE(bytes.IsField());
    EXPECT_EQ(bytes.GetFieldSize(), 0u);

    VValue number(7);
    // The old content 7 is dropped and does not become the first element, hence a size of 1.
    number.AddFieldElement(L"255");  // a value that was no field becomes one
    EXPECT_TRUE(number.IsField());
    EXPECT_EQ(number.GetFieldSize(), 1u);

    VValue text;
    // A text field has one element per character and joins them without blanks, unlike the number
    // field above.
    text.SetTextField(L"AB");
    EXPECT_TRUE(text.IsTextField());
    EXPECT_EQ(text.GetFieldSize(), 2u);
    EXPECT_EQ(text.GetElement(1), L"B");
    EXPECT_EQ(text.Get(), L"AB");

    VValue empty;
    empty.SetNonTextField(L"");
    EXPECT_TRUE(empty.IsField());
    EXPECT_EQ(empty.GetFieldSize(), 0u);
}

TEST(Value, Ordering)
{
    EXPECT_TRUE(VValue(L"10") >= VValue(10));
    EXPECT_TRUE(VValue(11) >= VValue(L"10"));
    // Compared as texts, 9 would come after 10 and the result would be true.
    EXPECT_FALSE(VValue(L"9") >= VValue(L"10"));  // numbers, not texts

    VValue small;
    // One element, 255, against two elements that read as 1 * 256 + 0 = 256, so the field with the
    // smaller digits is the larger value.
    small.SetNonTextField(L"255");
    VValue big;
    big.SetNonTextField(L"1 0");
    EXPECT_TRUE(big >= small);
    EXPECT_FALSE(small >= big);
    VValue sameAsSmall;
    sameAsSmall.SetNonTextField(L"0 255");  // zeros in front change nothing
    EXPECT_TRUE(sameAsSmall >= small);
    EXPECT_TRUE(small >= sameAsSmall);

    EXPECT_EQ(VValue(L"1"), VValue(L"1"));
    EXPECT_NE(VValue(L"1"), VValue(1));  // text and number are different values
}

TEST(Range, EndsMayBeUnsetAndUnsetAgain)
{
    VRange range;
    EXPECT_FALSE(range.HasStartValue());
    EXPECT_FALSE(range.HasEndValue());
    EXPECT_THROW(range.GetStartValue(), std::logic_error);
    EXPECT_THROW(range.GetEndValue(), std::logic_error);

    range.SetStartValue(VValue(L"5"));
    EXPECT_TRUE(range.HasStartValue());
    EXPECT_FALSE(range.HasEndValue());
    EXPECT_EQ(range.GetStartValue().GetAsDouble(), 5.0);

    range.SetEndValue(10);
    range.UnsetStartValue();
    EXPECT_FALSE(range.HasStartValue());
    EXPECT_EQ(range.GetEndValue().GetAsDouble(), 10.0);

    VRange other;
    // The start is set first so that SetRange has something to unset; copying only the ends that
    // are set would leave the 1 here.
    other.SetStartValue(1);
    other.SetRange(range);  // the unset start comes along
    EXPECT_FALSE(other.HasStartValue());
    EXPECT_TRUE(other.HasEndValue());
    EXPECT_EQ(other, range);
}

TEST(Attributes, InsertionOrderFindAndClear)
{
    VAttributeCollection attributes;
    // This reference is compared and removed after two more attributes have been added, so adding
    // must not move existing ones.
    VAttribute& first = attributes.AddNewAttribute();
    first.SetValue(L"1");
    first.SetDisplayName(L"Key");
    first.SetKey(L"KEY");
    attributes.AddNewAttribute(L"OTHER", L"Other", L"2");
    attributes.AddNewAttribute(L"KEY", L"Key", L"3");

    std::vector<std::wstring> values;
    for (VAttribute const& attribute : attributes) {
        values.push_back(attribute.GetValue());
    }
    EXPECT_EQ(values, (std::vector<std::wstring>{L"1", L"2", L"3"}));

    ASSERT_NE(attributes.Find(L"KEY"), nullptr);
    EXPECT_EQ(attributes.Find(L"KEY"), &first);  // the first of equal keys
    EXPECT_EQ(attributes.Find(L"key"), nullptr);  // keys compare exactly
    EXPECT_EQ(attributes.Find(L"Other"), nullptr);  // display names are not keys

    EXPECT_TRUE(attributes.Remove(first));
    // With the first KEY gone the lookup falls through to the later one, whose value is 3.
    EXPECT_EQ(attributes.Find(L"KEY")->GetValue(), L"3");

    // Taken after the removal, so it holds two attributes of its own, which clearing the source
    // does not touch.
    VAttributeCollection copy = attributes;
    attributes.Clear();
    EXPECT_TRUE(attributes.IsEmpty());
    EXPECT_EQ(copy.Count(), 2u);
}
