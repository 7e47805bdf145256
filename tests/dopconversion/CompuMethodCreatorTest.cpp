#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/CompuMethodCreator.h"
#include "dopconversion/CompuMethodFactory.h"
#include "dopconversion/IdentityCompuMethodCreator.h"
#include "dopconversion/InvalidValuesSetVisitor.h"
#include "dopconversion/LinearCompuMethodCreator.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/ScaleLinearCompuMethodCreator.h"
#include "frame/ImportException.h"
#include "odxmodel/DiagLayer.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

using ImportTamo::VPhysicalDisplayProperties;

class CompuMethodCreatorTest : public VDataObjectPropFixture {};

// The name serves as the ID of the DOP and as the trace text, so it must be unique within the
// table and free of characters that XML would need escaped.
struct VDisplayFormatCase {
    char const* name;
    std::string coded;
    std::string physical;
    int displayFormat;
};

TEST_F(CompuMethodCreatorTest, DisplayFormatFromRadixPrecisionAndText)
{
    // A text type gives 5 whatever the radix. Otherwise a given radix decides, even against a
    // precision. Without a radix, a precision above zero gives 4, while a precision of 0 gives 1,
    // the same as no precision at all.
    std::vector<VDisplayFormatCase> const cases = {
        {"NoRadix", StandardLength("A_UINT32", 8), Physical("A_UINT32"), 1},
        {"NoRadixPrecision2", StandardLength("A_FLOAT32", 32), Physical("A_FLOAT32", "", "<PRECISION>2</PRECISION>"), 4},
        {"NoRadixPrecision0", StandardLength("A_FLOAT32", 32), Physical("A_FLOAT32", "", "<PRECISION>0</PRECISION>"), 1},
        {"Hex", StandardLength("A_UINT32", 8), Physical("A_UINT32", "DISPLAY-RADIX=\"HEX\""), 0},
        {"Dec", StandardLength("A_UINT32", 8), Physical("A_UINT32", "DISPLAY-RADIX=\"DEC\""), 1},
        {"Bin", StandardLength("A_UINT32", 8), Physical("A_UINT32", "DISPLAY-RADIX=\"BIN\""), 3},
        {"Oct", StandardLength("A_UINT32", 8), Physical("A_UINT32", "DISPLAY-RADIX=\"OCT\""), 2},
        {"BinWinsOverPrecision", StandardLength("A_FLOAT32", 32),
         Physical("A_FLOAT32", "DISPLAY-RADIX=\"BIN\"", "<PRECISION>2</PRECISION>"), 3},
        {"TextWhateverRadix", StandardLength("A_ASCIISTRING", 80, "BASE-TYPE-ENCODING=\"ISO-8859-1\""),
         Physical("A_UNICODE2STRING", "DISPLAY-RADIX=\"HEX\""), 5},
    };
    std::string dops;
    for (VDisplayFormatCase const& c : cases) {
        dops += Dop(c.name, CompuMethod("IDENTICAL"), c.coded, c.physical);
    }
    Load(Odx(dops));
    for (VDisplayFormatCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Widens the name character by character to get the ID as the model holds it; this works
        // because the names are plain ASCII.
        std::wstring const id(c.name, c.name + std::char_traits<char>::length(c.name));
        auto* pIdentity = ConvertTo<ImportTamo::VIdentityDataType>(id);
        ASSERT_NE(pIdentity, nullptr);
        EXPECT_EQ(pIdentity->PhysicalDisplayProperties().GetDisplayFormat(), c.displayFormat);
    }
}

TEST_F(CompuMethodCreatorTest, PrecisionReachesTheDisplay)
{
    // The precision stands in the PHYSICAL-TYPE of the document and has to arrive as a number in
    // the display properties of the data type.
    Load(Odx(Dop("P", CompuMethod("IDENTICAL"), StandardLength("A_FLOAT32", 32),
                 Physical("A_FLOAT32", "", "<PRECISION>3</PRECISION>"))));
    auto* pIdentity = ConvertTo<ImportTamo::VIdentityDataType>(L"P");
    ASSERT_NE(pIdentity, nullptr);
    EXPECT_EQ(pIdentity->PhysicalDisplayProperties().GetPrecision(), 3u);
}

// The member names holds the end of the expected message: coded and physical type in parentheses,
// with a fixed text in place of a type the model does not know.
struct VCombinationCase {
    char const* name;
    std::string category;
    std::string coded;
    std::string physical;
    std::wstring names;
};

TEST_F(CompuMethodCreatorTest, UnsupportedCombinationIsSkippedNamingBothTypes)
{
    // One complete scale for the categories that need one. Without it, LINEAR and SCALE-LINEAR
    // could be skipped for missing scales, and the combination of types would not be what is
    // tested.
    std::string const oneScale = Scale(Lower("0") + Upper("10") + Coeffs("0 1"));
    std::vector<VCombinationCase> const cases = {
        {"IdenticalFloatText", "IDENTICAL", StandardLength("A_FLOAT32", 32), Physical("A_UNICODE2STRING"),
         L"(A_FLOAT32/A_UNICODE2STRING)"},
        {"LinearText", "LINEAR", StandardLength("A_ASCIISTRING", 8), Physical("A_FLOAT64"), L"(A_ASCIISTRING/A_FLOAT64)"},
        {"ScaleLinearFloat64", "SCALE-LINEAR", StandardLength("A_FLOAT64", 64), Physical("A_FLOAT64"), L"(A_FLOAT64/A_FLOAT64)"},
        {"UnknownCodedType", "IDENTICAL", StandardLength("A_INT99", 8), Physical("A_UINT32"),
         L"(C O D E D   U N K N O W N/A_UINT32)"},
        {"UnknownPhysicalType", "IDENTICAL", StandardLength("A_UINT32", 8), Physical("A_UINT99"),
         L"(A_UINT32/P H Y S I C A L   U N K N O W N)"},
    };
    std::string dops;
    for (VCombinationCase const& c : cases) {
        dops += Dop(c.name, CompuMethod(c.category, c.category == "IDENTICAL" ? "" : oneScale), c.coded, c.physical);
    }
    // The unknown base types are load errors that the file still holds.
    Load(Odx(dops), true);
    for (VCombinationCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id(c.name, c.name + std::char_traits<char>::length(c.name));
        // Two blanks before the parenthesis.
        EXPECT_EQ(SkipOf(id), SkipText(id, L"Combination of INTERNAL-/PHYSICAL Type is not supported.  " + c.names));
    }
}

// Calls the conversion directly, below the level that turns a skip into an error text. The
// exception carries the ID of the DOP separately, and its message is the bare reason without the
// leading text that names the DOP.
TEST_F(CompuMethodCreatorTest, SkipInsideTheConversionNamesTheDop)
{
    Load(Odx(Dop("DOP_Bad", CompuMethod("IDENTICAL"), StandardLength("A_INT32", 8), Physical("A_UINT32"))));
    VDopCreateVisitor visitor = Visitor();
    try {
        VDataObjectPropConversion::Convert(visitor, DopById(L"DOP_Bad"));
        FAIL() << "no skip";
    } catch (VSkipDopImportException const& e) {
        EXPECT_EQ(e.GetElementId(), L"DOP_Bad");
        EXPECT_EQ(e.GetMessage(), L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_INT32/A_UINT32)");
    }
    // The skip comes after work on the document has begun, so both the collection and the
    // unattached objects have to be empty again.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
}

// Each DOP lacks or misstates one part that the conversion needs. Each must end in a skip with its
// own message, so that an incomplete document costs one DOP and does not stop the import with an
// internal error.
TEST_F(CompuMethodCreatorTest, ConversionsOfEveryShapeEndInASkipNotAnAssertion)
{
    std::string const coded = StandardLength("A_UINT32", 8);
    std::string const physical = Physical("A_UINT32");
    // PROG-CODE is present but a LINEAR conversion needs scales, so the message is about the
    // scales alone. The empty element in the next text has neither and gets the message that names
    // both.
    std::string const progCode =
        "<COMPU-METHOD><CATEGORY>LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS><PROG-CODE>"
        "<CODE-FILE>scale.jar</CODE-FILE><SYNTAX>JAR</SYNTAX><REVISION>1</REVISION>"
        "<ENTRYPOINT>Scale</ENTRYPOINT></PROG-CODE></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>";
    std::string const emptyToPhys = "<COMPU-METHOD><CATEGORY>LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS/></COMPU-METHOD>";
    std::string const noCategory = "<COMPU-METHOD><CATEGORY>QUADRATIC</CATEGORY></COMPU-METHOD>";
    // The last three DOPs are written out by hand, as each leaves out an element that the Dop
    // helper takes as an argument. The final argument admits a document with load errors.
    Load(Odx(Dop("ProgCode", progCode, coded, physical) + Dop("EmptyToPhys", emptyToPhys, coded, physical) +
             Dop("UnknownCategory", noCategory, coded, physical) +
             "<DATA-OBJECT-PROP ID=\"NoCompuMethod\"><SHORT-NAME>NoCompuMethod</SHORT-NAME>" + coded + physical +
             "</DATA-OBJECT-PROP>" + "<DATA-OBJECT-PROP ID=\"NoPhysicalType\"><SHORT-NAME>NoPhysicalType</SHORT-NAME>" +
             CompuMethod("IDENTICAL") + coded + "</DATA-OBJECT-PROP>" +
             "<DATA-OBJECT-PROP ID=\"NoCodedType\"><SHORT-NAME>NoCodedType</SHORT-NAME>" + CompuMethod("IDENTICAL") +
             physical + "</DATA-OBJECT-PROP>"),
         true);

    EXPECT_EQ(SkipOf(L"ProgCode"), SkipText(L"ProgCode", L"No <COMPU-SCALES> found."));
    EXPECT_EQ(SkipOf(L"EmptyToPhys"),
              SkipText(L"EmptyToPhys", L"No <COMPU-SCALES> or <PROG-CODE> found in <COMPU-INTERNAL-TO-PHYS>."));
    EXPECT_EQ(SkipOf(L"UnknownCategory"),
              SkipText(L"UnknownCategory", L"CATEGORY of <COMPU-METHOD> is not supported."));
    EXPECT_EQ(SkipOf(L"NoCompuMethod"), SkipText(L"NoCompuMethod", L"No <COMPU-METHOD> found."));
    EXPECT_EQ(SkipOf(L"NoPhysicalType"), SkipText(L"NoPhysicalType", L"PHYSICAL-TYPE is missing"));
    EXPECT_EQ(SkipOf(L"NoCodedType"), SkipText(L"NoCodedType", L"DIAG-CODED-TYPE is missing"));
}

// The name is also the DOP's ID. An empty list of ranges means that the scale leaves no value of
// the coding invalid.
struct VScaleInvalidsCase {
    char const* name;
    std::string limits;
    // Start and end of each invalid range, in order.
    std::vector<std::pair<double, double>> ranges;
};

// The invalid ranges a scale leaves on a 16-bit unsigned coding, once the
// invalids keeper has fitted them.
TEST_F(CompuMethodCreatorTest, InvalidRangesBelowAndAboveAScaleOn16Bits)
{
    // The coding reaches from 0 to 65535. A closed scale from 10 to 100 leaves 0 to 9 and 101 to
    // 65535; with open limits 10 and 100 are invalid too. A missing or infinite limit leaves no
    // range on its side, and neither does a limit at or beyond the end of the coding. The last
    // case reads "10.0 rpm" as 10 and "1e2" as 100.
    std::vector<VScaleInvalidsCase> const cases = {
        {"Closed", Lower("10") + Upper("100"), {{0, 9}, {101, 65535}}},
        {"Open", Lower("10", "OPEN") + Upper("100", "OPEN"), {{0, 10}, {100, 65535}}},
        {"LowerOnly", Lower("10"), {{0, 9}}},
        {"AtTheLimits", Lower("0") + Upper("65535"), {}},
        {"BeyondTheLimits", Lower("-5") + Upper("70000"), {}},
        {"Infinite", Lower("", "INFINITE") + Upper("", "INFINITE"), {}},
        {"LeadingNumericPart", Lower("10.0 rpm") + Upper("1e2"), {{0, 9}, {101, 65535}}},
    };
    std::string dops;
    for (VScaleInvalidsCase const& c : cases) {
        dops += Dop(c.name, CompuMethod("LINEAR", Scale(c.limits + Coeffs("0 1"))), StandardLength("A_UINT32", 16),
                    Physical("A_UINT32"));
    }
    Load(Odx(dops));
    for (VScaleInvalidsCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id(c.name, c.name + std::char_traits<char>::length(c.name));
        NODX220::VDataObjectProp& dop = DopById(id);
        // A creator of its own and not the factory's shared one, since this test stops halfway
        // through a conversion and would leave its pointers set.
        VLinearCompuMethodCreator creator;
        VRangeKeeper invalids;
        ImportTamo::VDataType* pDataType = creator.Create(mDoc, *dop.GetCompuMethod());
        // The coded type has to be known before ranges are added, and the keeper has to be set
        // too: asking a creator for an unset keeper is an assertion.
        creator.SetCodedAndPhysicalTypes(dop);
        creator.mpInvalidsRangeKeeper = &invalids;
        creator.AddInvalidRangesFromScale(*creator.GetCompuScales(*dop.GetCompuMethod())->Get(0));
        // Up to here the ranges are only in the keeper. The visitor fits them to the coding of the
        // DOP and writes them into the data type, where they are compared.
        VInvalidValuesSetVisitor setter(false, &invalids, &dop);
        pDataType->Accept(setter);

        ImportTamo::VInvalidRangeCollection const& ranges = pDataType->InvalidRangeCollection();
        // Must be an ASSERT: the loop below advances expected once per range and would run past
        // the end of the list if there were more ranges than expected.
        ASSERT_EQ(ranges.Count(), c.ranges.size());
        auto expected = c.ranges.begin();
        for (ImportTamo::VInvalidRange const& range : ranges) {
            ASSERT_TRUE(range.HasStartValue());
            ASSERT_TRUE(range.HasEndValue());
            EXPECT_EQ(range.GetStartValue().GetAsDouble(), expected->first);
            EXPECT_EQ(range.GetEndValue().GetAsDouble(), expected->second);
            ++expected;
        }
        // No full conversion takes this data type over, so it is disposed of by hand before the
        // next case creates its own.
        pDataType->Destroy();
    }
}

// Both keeper pointers are null in a new creator. Using one before it is set is a mistake in the
// calling code and not in the document, so it ends in an assertion and not in a skip.
TEST_F(CompuMethodCreatorTest, UnsetKeepersAreInternalErrors)
{
    VIdentityCompuMethodCreator creator;
    try {
        creator.GetCompuScalesRangeKeeper();
        // Reached only if nothing was thrown; without it, a missing assertion would let the test
        // pass.
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "mpCompuScalesRangeKeeper != 0");
        EXPECT_EQ(e.GetErrorCode(), 60019);
    }
    try {
        creator.GetInvalidsRangeKeeper();
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "mpInvalidsRangeKeeper != 0");
        EXPECT_EQ(e.GetErrorCode(), 60020);
    }
}

TEST_F(CompuMethodCreatorTest, FactoryHoldsOneCreatorPerCategory)
{
    // The factory is a singleton that earlier tests may have used, so it is deleted first to look
    // at a newly built one.
    VCompuMethodFactory::DeleteInstance();
    VCompuMethodFactory& factory = VCompuMethodFactory::GetInstance();
    VCompuMethodCreator& identity = factory.GetCreator(NODX220::VCompuMethod::IDENTICAL);
    EXPECT_NE(dynamic_cast<VIdentityCompuMethodCreator*>(&identity), nullptr);
    // The same address for the same category: the creator is stored in the factory and not made
    // anew for each call.
    EXPECT_EQ(&factory.GetCreator(NODX220::VCompuMethod::IDENTICAL), &identity);
    EXPECT_NE(dynamic_cast<VLinearCompuMethodCreator*>(&factory.GetCreator(NODX220::VCompuMethod::LINEAR)), nullptr);
    EXPECT_NE(dynamic_cast<VScaleLinearCompuMethodCreator*>(&factory.GetCreator(NODX220::VCompuMethod::SCALE_LINEAR)),
              nullptr);

    // A category without creator (the model's unknown one).
    try {
        // The lookup finds no entry and asserts, as there is no creator to return a reference to.
        // HasCreator is the way to ask first.
        factory.GetCreator(NODX220::VCompuMethod::eCategoryUnknown);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "searcher != mMethods.end()");
        EXPECT_EQ(e.GetErrorCode(), 60022);
    }

    // The second call meets no instance and must do nothing. GetInstance then builds a new factory
    // with its creators; factory and identity from above must not be used any more.
    VCompuMethodFactory::DeleteInstance();
    VCompuMethodFactory::DeleteInstance();
    EXPECT_TRUE(VCompuMethodFactory::GetInstance().HasCreator(NODX220::VCompuMethod::LINEAR));
}

// One creator serves every DOP of its category: nothing of one conversion
// reaches the next, nor stays reachable after it.
TEST_F(CompuMethodCreatorTest, SharedCreatorForgetsEachConversion)
{
    // The scale has no limits of its own, so a range in a result can come only from the
    // INTERNAL-CONSTR.
    std::string const scale = Scale(Coeffs("0 1"));
    Load(Odx(Dop("WithConstr", CompuMethod("LINEAR", scale), StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                 "<INTERNAL-CONSTR>" + Lower("10") + Upper("20") + "</INTERNAL-CONSTR>") +
             Dop("WithoutConstr", CompuMethod("LINEAR", scale), StandardLength("A_UINT32", 8), Physical("A_UINT32"))));
    // The DOP with the constraint goes first on purpose: if the creator kept it, the limits 10 and
    // 20 would turn up in the second data type.
    auto* pFirst = ConvertTo<ImportTamo::VLinearDataType>(L"WithConstr");
    auto* pSecond = ConvertTo<ImportTamo::VLinearDataType>(L"WithoutConstr");
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_EQ(pFirst->LinearConversion().GetRange().GetStartValue().GetAsDouble(), 10.0);
    EXPECT_FALSE(pSecond->LinearConversion().GetRange().HasStartValue());
    EXPECT_FALSE(pSecond->LinearConversion().GetRange().HasEndValue());

    VCompuMethodCreator& creator = VCompuMethodFactory::GetInstance().GetCreator(NODX220::VCompuMethod::LINEAR);
    // The creator outlives the conversion, while the data type and the keepers need not. Pointers
    // left here could refer to destroyed objects when the creator is used next.
    EXPECT_EQ(creator.mpDataType, nullptr);
    EXPECT_EQ(creator.mpCompuScalesRangeKeeper, nullptr);
    EXPECT_EQ(creator.mpInvalidsRangeKeeper, nullptr);
    EXPECT_EQ(creator.GetInternalConstr(), nullptr);
}

// Reading skips leading blanks, accepts a sign and stops at the first character that does not
// continue a number. So "0x1F" gives 0, "1,5" gives 1, and the e in "1e" is dropped as no digits
// follow it. Text without a number gives 0, which cannot be told from a real zero. Overflow gives
// plus or minus HUGE_VAL, underflow 0.
TEST(LeadingDecimalValueTest, ReadsTheLeadingNumberOnly)
{
    struct VCase {
        std::wstring text;
        double value;
    };
    std::vector<VCase> const cases = {
        {L"42", 42.0},        {L"  -7.5", -7.5},      {L"+3", 3.0},     {L"1e3", 1000.0}, {L"2.5E-1x", 0.25},
        {L"12ab", 12.0},      {L"10 rpm", 10.0},      {L"1e", 1.0},     {L".5", 0.5},     {L"5.", 5.0},
        {L"", 0.0},           {L"abc", 0.0},          {L"-", 0.0},      {L"0x1F", 0.0},   {L"1,5", 1.0},
        {L"1e999", HUGE_VAL}, {L"-1e999", -HUGE_VAL}, {L"1e-999", 0.0},
    };
    for (VCase const& c : cases) {
        // Compared exactly, without a tolerance: the finite results can be represented exactly as
        // double, and HUGE_VAL equals itself.
        EXPECT_EQ(LeadingDecimalValue(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    }
}

// As the standard wide-text-to-double conversion reads it (the CASE limits
// of the VW rewrite): hexadecimal numbers, INF and NAN besides the decimal
// ones.
TEST(WideTextToDoubleTest, ReadsWhatTheStandardConversionReads)
{
    struct VCase {
        std::wstring text;
        double value;
    };
    std::vector<VCase> const cases = {
        {L"0xFFFE", 65534.0}, {L" -0x10", -16.0},  {L"0x1.8p1", 3.0}, {L"0X1fz", 31.0}, {L"0x", 0.0},
        {L"0xg", 0.0},        {L"0x1p", 1.0},      {L"42", 42.0},     {L"2.5E-1x", 0.25}, {L"", 0.0},
        {L"abc", 0.0},        {L"inf", HUGE_VAL},  {L"-Infinity", -HUGE_VAL}, {L"1e999", HUGE_VAL},
    };
    for (VCase const& c : cases) {
        EXPECT_EQ(WideTextToDouble(c.text), c.value) << std::string(c.text.begin(), c.text.end());
    }
    EXPECT_TRUE(std::isnan(WideTextToDouble(L"NaN")));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
