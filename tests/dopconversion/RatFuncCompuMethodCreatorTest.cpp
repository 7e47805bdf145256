/*
 * Checks how a RAT-FUNC computation method becomes a formula data type. ODX text is put together
 * from small helpers and loaded, and then single DOPs are converted by their id; Load has to come
 * before any conversion. The results looked at are the formula text, the invalid ranges derived
 * from the limits of the scale, and the message of a skipped DOP. Cases are mostly kept in tables,
 * with the case name serving as the DOP's id. The last test asks the creator directly and needs no
 * document.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <string>
#include <utility>
#include <vector>

#include "CompuCreatorsFixture.h"
#include "dopconversion/RatFuncCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class RatFuncCompuMethodCreatorTest : public VCompuCreatorsFixture {
protected:
    // Turns the invalid ranges into pairs of start and end, in collection order, so that a whole
    // list can be compared at once. The comparison is therefore sensitive to order.
    static std::vector<std::pair<double, double>> InvalidRanges(ImportTamo::VDataType const& p_type)
    {
        std::vector<std::pair<double, double>> ranges;
        for (ImportTamo::VInvalidRange const& range : p_type.InvalidRangeCollection()) {
            ranges.emplace_back(range.GetStartValue().GetAsDouble(), range.GetEndValue().GetAsDouble());
        }
        return ranges;
    }
};

// The coefficients are separated by blanks and stand in ascending powers of x. An empty
// denominator leaves the division out of the formula, while an empty numerator is written as 1.
struct VFormulaCase {
    char const* name;
    std::string numerator;
    std::string denominator;
    std::wstring formula;
};

// The coefficient at position i is multiplied by pow(x,i) and always carries its sign, so "1.5 -2"
// gives +1.5 for x^0 and -2 for x^1. Zero terms are kept. Numbers have six decimals unless that
// would lose digits: 0.0000125 does not fit and is written as 1.25e-05, while 1e20 fits and is
// written out in full.
std::vector<VFormulaCase> const kFormulaCases = {
    {"Quotient", "1.5 -2", "3", L"(+1.500000*pow(x,0)-2.000000*pow(x,1))\n   /\n(+3.000000*pow(x,0))"},
    {"NoDenominator", "0 1", "", L"(+0.000000*pow(x,0)+1.000000*pow(x,1))"},
    {"EmptyNumerator", "", "2", L"1\n   /\n(+2.000000*pow(x,0))"},
    {"Square", "1 0 -0.25", "", L"(+1.000000*pow(x,0)+0.000000*pow(x,1)-0.250000*pow(x,2))"},
    {"NegativeZero", "-0", "", L"(-0.000000*pow(x,0))"},
    {"Rounding", "0.0000004 2.0000005e-3 1234567.125", "",
     L"(+4e-07*pow(x,0)+0.0020000005*pow(x,1)+1234567.125000*pow(x,2))"},
    {"SmallCoefficients", "0.0000125 -0.0000003 0.25", "",
     L"(+1.25e-05*pow(x,0)-3e-07*pow(x,1)+0.250000*pow(x,2))"},
    {"Large", "1e20", "", L"(+100000000000000000000.000000*pow(x,0))"},
};

TEST_F(RatFuncCompuMethodCreatorTest, FormulaText)
{
    // All cases share one document, which is loaded once; each DOP is then converted on its own.
    std::string dops;
    for (VFormulaCase const& c : kFormulaCases) {
        dops += Dop(c.name, CompuMethod("RAT-FUNC", Scale(Coeffs(c.numerator, c.denominator))), StandardLength("A_UINT32", 8),
                    Physical("A_FLOAT64"));
    }
    Load(Odx(dops), true);
    for (VFormulaCase const& c : kFormulaCases) {
        SCOPED_TRACE(c.name);
        auto* pType = ConvertTo<ImportTamo::VFormulaDataType>(Wide(c.name));
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetCodedToPhysFormula(), c.formula);
    }
}

// A host may run with a locale whose decimal mark is a comma, for C and C++
// formatting alike.
TEST_F(RatFuncCompuMethodCreatorTest, FormulaTextIgnoresTheProcessLocale)
{
    // Narrow and wide streams use separate facets, so both need replacing. With groups of three
    // digits, a formatter that follows the global locale would write 1234567.5 as 1.234.567,5.
    struct VCommaNumpunct : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    struct VCommaWideNumpunct : std::numpunct<wchar_t> {
        wchar_t do_decimal_point() const override { return L','; }
        wchar_t do_thousands_sep() const override { return L'.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    Load(Odx(Dop("Quotient", CompuMethod("RAT-FUNC", Scale(Coeffs("1.5 -2", "3"))), StandardLength("A_UINT32", 8),
                 Physical("A_FLOAT64"))));
    // A null name only queries the current locale. The result is copied into a string because a
    // later setlocale call may overwrite the buffer it points to.
    std::string const savedC = std::setlocale(LC_ALL, nullptr);
    // The locale takes ownership of the two facets, so they are not deleted here. The combined
    // locale has no name, and installing it leaves the C locale alone; that one is set separately
    // below.
    std::locale const savedCpp = std::locale::global(
        std::locale(std::locale(std::locale::classic(), new VCommaNumpunct), new VCommaWideNumpunct));
    // The first name the system knows is used. Where none is installed, only the C++ half of the
    // test has an effect.
    for (char const* name : {"de_DE.UTF-8", "de_DE", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            break;
        }
    }
    // The text is copied out and checked only after both locales are back, so that a failing check
    // cannot leave the comma locale to later tests.
    std::wstring formula;
    if (auto* pType = ConvertTo<ImportTamo::VFormulaDataType>(L"Quotient")) {
        formula = pType->GetCodedToPhysFormula();
    }
    // Installing a named C++ locale also sets the C locale, so the C locale has to be restored
    // last.
    std::locale::global(savedCpp);
    std::setlocale(LC_ALL, savedC.c_str());
    EXPECT_EQ(formula, kFormulaCases[0].formula);
}

// The codes outside the scale are invalid: for 16 bits and [10, 100] these
// are 0 to 9 and 101 to 65535; 10 and 100 stay valid.
TEST_F(RatFuncCompuMethodCreatorTest, CodesOutsideTheScaleAreInvalid)
{
    std::string const coeffs = Coeffs("0 1", "2");
    Load(Odx(Dop("Closed", CompuMethod("RAT-FUNC", Scale(Lower("10") + Upper("100") + coeffs)), StandardLength("A_UINT32", 16),
                 Physical("A_FLOAT64")) +
             Dop("Open", CompuMethod("RAT-FUNC", Scale(Lower("10", "OPEN") + Upper("100", "OPEN") + coeffs)),
                 StandardLength("A_UINT32", 16), Physical("A_FLOAT64")) +
             Dop("Infinite",
                 CompuMethod("RAT-FUNC", Scale(Lower("", "INFINITE") + Upper("", "INFINITE") + coeffs)),
                 StandardLength("A_UINT32", 16), Physical("A_FLOAT64")) +
             Dop("AtTheLimits", CompuMethod("RAT-FUNC", Scale(Lower("-5") + Upper("65535") + coeffs)),
                 StandardLength("A_UINT32", 16), Physical("A_FLOAT64")) +
             Dop("NoLimits", CompuMethod("RAT-FUNC", Scale(coeffs)), StandardLength("A_INT32", 8), Physical("A_FLOAT64"))));
    using VRanges = std::vector<std::pair<double, double>>;
    // An open limit makes its own value invalid too: with 10 and 100 open, the ranges grow to 0 to
    // 10 and 100 to 65535. Limits of -5 and 65535 cover every 16-bit code, so nothing is left
    // outside.
    std::vector<std::pair<wchar_t const*, VRanges>> const cases = {
        {L"Closed", {{0, 9}, {101, 65535}}},
        {L"Open", {{0, 10}, {100, 65535}}},
        {L"Infinite", {}},
        {L"AtTheLimits", {}},
        {L"NoLimits", {}},
    };
    for (auto const& [id, ranges] : cases) {
        SCOPED_TRACE(id);
        auto* pType = ConvertTo<ImportTamo::VFormulaDataType>(id);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(InvalidRanges(*pType), ranges);
    }
}

// Float codings get no invalid ranges from the scale: the float correction
// refuses their open ends and missing limits, which would lose the DOP.
TEST_F(RatFuncCompuMethodCreatorTest, FloatCodingsKeepTheFormulaWithoutInvalidRanges)
{
    // With an integer coding, these limits would make the codes above 100 invalid.
    std::string const scale = Scale(Lower("-40") + Upper("100") + Coeffs("0 1", "2"));
    Load(Odx(Dop("Float32", CompuMethod("RAT-FUNC", scale), StandardLength("A_FLOAT32", 32), Physical("A_FLOAT64")) +
             Dop("Float64", CompuMethod("RAT-FUNC", scale), StandardLength("A_FLOAT64", 64), Physical("A_FLOAT64"))));
    for (wchar_t const* id : {L"Float32", L"Float64"}) {
        SCOPED_TRACE(id);
        auto* pType = ConvertTo<ImportTamo::VFormulaDataType>(id);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetCodedToPhysFormula(),
                  L"(+0.000000*pow(x,0)+1.000000*pow(x,1))\n   /\n(+2.000000*pow(x,0))");
        EXPECT_EQ(pType->InvalidRangeCollection().Count(), 0u);
    }
    // The invalid ranges are left out silently; the import reports nothing about it.
    EXPECT_TRUE(LogTexts().empty());
}

// The message is the part specific to the case; SkipText combines it with the DOP's id before the
// comparison.
struct VSkipCase {
    char const* name;
    std::string compuMethod;
    std::wstring message;
};

TEST_F(RatFuncCompuMethodCreatorTest, Skips)
{
    std::string const coeffs = Coeffs("0 1");
    // A missing COMPU-INTERNAL-TO-PHYS and an empty list of scales give the same message, while a
    // PROG-CODE in place of the scales has its own. Texts are compared exactly, including the
    // spelling 'RATFUNC' in the CompuConst case.
    std::vector<VSkipCase> const cases = {
        {"NoToPhys", CompuMethod("RAT-FUNC"),
         L"<COMPU-INTERNAL-TO-PHYS> of type 'RAT-FUNC' must contain one or more scales"},
        {"NoScales",
         "<COMPU-METHOD><CATEGORY>RAT-FUNC</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES/></COMPU-INTERNAL-TO-PHYS>"
         "</COMPU-METHOD>",
         L"<COMPU-INTERNAL-TO-PHYS> of type 'RAT-FUNC' must contain one or more scales"},
        {"ProgCode",
         "<COMPU-METHOD><CATEGORY>RAT-FUNC</CATEGORY><COMPU-INTERNAL-TO-PHYS><PROG-CODE><CODE-FILE>a</CODE-FILE>"
         "<SYNTAX>JAR</SYNTAX><REVISION>1</REVISION></PROG-CODE></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>",
         L"No <COMPU-SCALES> found."},
        {"CompuConst", CompuMethod("RAT-FUNC", Scale(ConstV("1"))),
         L"No <COMPU-RATIONAL-COEFFS> found in <COMPU-SCALE> of type 'RATFUNC'"},
        // One formula cannot stand for several scales, and the limits of each
        // would mark the codes of the others invalid.
        {"TwoScales",
         CompuMethod("RAT-FUNC", Scale(Lower("0") + Upper("9") + coeffs) + Scale(Lower("10") + Upper("20") + coeffs)),
         L"RAT-FUNCs with multiple SCALES can not be imported."},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, c.compuMethod, StandardLength("A_UINT32", 8), Physical("A_FLOAT64"));
    }
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id = Wide(c.name);
        EXPECT_EQ(SkipOf(id), SkipText(id, c.message));
    }
}

TEST_F(RatFuncCompuMethodCreatorTest, AnyTypeCombinationPasses)
{
    VRatFuncCompuMethodCreator creator;
    // Both loops step through the enumerators by value, so they cover the types numbered from
    // A_INT32 to A_BYTEFIELD. A type added outside that span would not be tried.
    for (int coded = NODX220::VDiagCodedType::A_INT32; coded <= NODX220::VDiagCodedType::A_BYTEFIELD; ++coded) {
        for (int physical = NODX220::VPhysicalType::A_INT32; physical <= NODX220::VPhysicalType::A_BYTEFIELD;
             ++physical) {
            EXPECT_TRUE(creator.IsSupported(static_cast<NODX220::VDiagCodedType::VCodedDataType>(coded),
                                            static_cast<NODX220::VPhysicalType::VPhysicalDataType>(physical)));
        }
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
