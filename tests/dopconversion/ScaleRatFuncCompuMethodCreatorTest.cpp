/*
 * Tests how a SCALE-RAT-FUNC COMPU-METHOD becomes a linear, piecewise linear or formula data type,
 * and what that data type then holds. Each test builds ODX text with the fixture's helpers, loads
 * it once and converts its DOPs by name, comparing either the data type or the exact skip text.
 * The creator comes from the VCompuMethodFactory singleton and outlives a conversion, so the first
 * test also checks what it keeps afterwards. The others cover the formula text, the source of the
 * range, the type combinations and the order in which faulty scales are reported.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CompuCreatorsFixture.h"
#include "dopconversion/CompuMethodFactory.h"
#include "dopconversion/ScaleRatFuncCompuMethodCreator.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class ScaleRatFuncCompuMethodCreatorTest : public VCompuCreatorsFixture {
protected:
    // Fetches the instance the factory holds instead of building a new one, because the caller
    // wants to see the delegate that the preceding Convert left in it. The cast is needed to reach
    // GetImplementingCreator.
    static VScaleRatFuncCompuMethodCreator& SharedCreator()
    {
        auto* pCreator = dynamic_cast<VScaleRatFuncCompuMethodCreator*>(
            &VCompuMethodFactory::GetInstance().GetCreator(NODX220::VCompuMethod::SCALE_RAT_FUNC));
        EXPECT_NE(pCreator, nullptr);
        return *pCreator;
    }
};

struct VDelegateCase {
    char const* name;
    // The scales to put into the COMPU-METHOD. An empty string selects the hand-written method
    // with an empty COMPU-SCALES element.
    std::string scales;
    ImportTamo::VDataTypeKind kind;
};

// The delegate follows from the count of coefficients alone.
TEST_F(ScaleRatFuncCompuMethodCreatorTest, DelegateByScales)
{
    // Builds a scale with both limits and a numerator but no denominator. The limits of the three
    // pieces below neither touch nor overlap: 0 to 9, 10 to 19, 20 to 29.
    auto piece = [](char const* p_lower, char const* p_upper, char const* p_numerator) {
        return Scale(Lower(p_lower) + Upper(p_upper) + Coeffs(p_numerator));
    };
    std::vector<VDelegateCase> const cases = {
        {"OneLinearScale", Scale(Coeffs("3 2", "4")), ImportTamo::VDataTypeKind::Linear},
        {"OneSquareScale", Scale(Coeffs("3 2 1")), ImportTamo::VDataTypeKind::Formula},
        // A zero square term is still a third value.
        {"ZeroSquareTerm", Scale(Coeffs("1 2 0")), ImportTamo::VDataTypeKind::Formula},
        {"TwoDenominatorValues", Scale(Coeffs("3 2", "4 1")), ImportTamo::VDataTypeKind::Formula},
        {"ThreeLinearScales", piece("0", "9", "0 1") + piece("10", "19", "5 2") + piece("20", "29", "7"),
         ImportTamo::VDataTypeKind::PiecewiseLinear},
        {"NoScales", "", ImportTamo::VDataTypeKind::PiecewiseLinear},
    };
    std::string dops;
    for (VDelegateCase const& c : cases) {
        // An empty COMPU-SCALES element is written out by hand, since the case needs
        // COMPU-INTERNAL-TO-PHYS to be present. CompuMethod without scales is what Skips uses to
        // get a method that lacks it.
        std::string const method = c.scales.empty() ? "<COMPU-METHOD><CATEGORY>SCALE-RAT-FUNC</CATEGORY>"
                                                      "<COMPU-INTERNAL-TO-PHYS><COMPU-SCALES/></COMPU-INTERNAL-TO-PHYS>"
                                                      "</COMPU-METHOD>"
                                                    : CompuMethod("SCALE-RAT-FUNC", c.scales);
        // The name identifies the DOP here and is the key for Convert below, so the names within
        // the table must differ.
        dops += Dop(c.name, method, StandardLength("A_UINT32", 8), Physical("A_FLOAT32"));
    }
    Load(Odx(dops), true);
    for (VDelegateCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring error;
        ImportTamo::VDataType* pType = Convert(Wide(c.name), error);
        EXPECT_EQ(error, L"");
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetKind(), c.kind);
        // The delegate keeps nothing of the conversion once it is over.
        VCompuMethodCreator const* pDelegate = SharedCreator().GetImplementingCreator();
        ASSERT_NE(pDelegate, nullptr);
        EXPECT_EQ(pDelegate->mpCompuScalesRangeKeeper, nullptr);
        EXPECT_EQ(pDelegate->mpInvalidsRangeKeeper, nullptr);
        // Only OneLinearScale yields this type. The offset is divided out, 3 / 4 = 0.75, while the
        // factor stays the unreduced pair 2 and 4 instead of becoming 1 / 2. For x = 2 both forms
        // give 7 / 4 = 1.75.
        if (auto* pLinear = dynamic_cast<ImportTamo::VLinearDataType*>(pType)) {
            // 3 + 2x over 4.
            EXPECT_EQ(pLinear->LinearConversion().GetFactorNumerator(), 2.0);
            EXPECT_EQ(pLinear->LinearConversion().GetFactorDenominator(), 4u);
            EXPECT_EQ(pLinear->LinearConversion().GetOffset(), 0.75);
        }
        // One linear conversion per scale, counting the piece whose numerator is the single value
        // 7. NoScales still converts without an error and ends with an empty collection.
        if (auto* pPieces = dynamic_cast<ImportTamo::VPiecewiseLinearDataType*>(pType)) {
            EXPECT_EQ(pPieces->LinearConversionCollection().Count(), c.scales.empty() ? 0u : 3u);
        }
    }

}

TEST_F(ScaleRatFuncCompuMethodCreatorTest, FormulaDelegateWritesTheFormulaAndInvalidRanges)
{
    Load(Odx(Dop("Square", CompuMethod("SCALE-RAT-FUNC", Scale(Lower("10") + Upper("100") + Coeffs("3 2 1"))),
                 StandardLength("A_UINT32", 16), Physical("A_FLOAT64"))));
    auto* pType = ConvertTo<ImportTamo::VFormulaDataType>(L"Square");
    ASSERT_NE(pType, nullptr);
    // Coefficients are listed by rising power, so "3 2 1" means 3 + 2x + x squared, which is 11
    // for x = 2. Without a denominator the formula has no division.
    EXPECT_EQ(pType->GetCodedToPhysFormula(), L"(+3.000000*pow(x,0)+2.000000*pow(x,1)+1.000000*pow(x,2))");
    // The limits 10 to 100 leave values of the 16-bit unsigned coding uncovered on both sides, 0
    // to 9 and 101 to 65535, hence two invalid ranges.
    EXPECT_EQ(pType->InvalidRangeCollection().Count(), 2u);
}

// The delegate gets no INTERNAL-CONSTR: a LINEAR delegate takes its range
// from the scale, where a LINEAR COMPU-METHOD takes that of the constraint.
TEST_F(ScaleRatFuncCompuMethodCreatorTest, LinearDelegateIgnoresTheInternalConstr)
{
    std::string const scale = Scale(Lower("0") + Upper("100") + Coeffs("0 1"));
    // The constraint lies strictly inside the scale's 0 to 100, so either end of the resulting
    // range shows which of the two it was taken from.
    std::string const constr = "<INTERNAL-CONSTR>" + Lower("5") + Upper("50") + "</INTERNAL-CONSTR>";
    Load(Odx(Dop("Delegated", CompuMethod("SCALE-RAT-FUNC", scale), StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                 constr) +
             Dop("Plain", CompuMethod("LINEAR", scale), StandardLength("A_UINT32", 8), Physical("A_UINT32"), constr)));
    auto* pDelegated = ConvertTo<ImportTamo::VLinearDataType>(L"Delegated");
    auto* pPlain = ConvertTo<ImportTamo::VLinearDataType>(L"Plain");
    ASSERT_NE(pDelegated, nullptr);
    ASSERT_NE(pPlain, nullptr);
    // Both ends are the scale's, although the DOP carries the constraint.
    ImportTamo::VRange const& delegated = pDelegated->LinearConversion().GetRange();
    EXPECT_EQ(delegated.GetStartValue().GetAsDouble(), 0.0);
    EXPECT_EQ(delegated.GetEndValue().GetAsDouble(), 100.0);
    // Same scale and same constraint, but the LINEAR category narrows the range to 5 to 50.
    ImportTamo::VRange const& plain = pPlain->LinearConversion().GetRange();
    EXPECT_EQ(plain.GetStartValue().GetAsDouble(), 5.0);
    EXPECT_EQ(plain.GetEndValue().GetAsDouble(), 50.0);
}

// The combination check is the delegate's.
TEST_F(ScaleRatFuncCompuMethodCreatorTest, TypeCombinationOfTheDelegate)
{
    std::string const pieces =
        Scale(Lower("0") + Upper("9") + Coeffs("0 1")) + Scale(Lower("10") + Upper("19") + Coeffs("5 2"));
    Load(Odx(Dop("PiecesOverDouble", CompuMethod("SCALE-RAT-FUNC", pieces), StandardLength("A_FLOAT64", 64),
                 Physical("A_FLOAT64")) +
             Dop("SquareOverDouble", CompuMethod("SCALE-RAT-FUNC", Scale(Coeffs("3 2 1"))), StandardLength("A_FLOAT64", 64),
                 Physical("A_FLOAT64"))));
    // Two linear scales lead to the piecewise linear delegate, which refuses a double on both
    // sides.
    EXPECT_EQ(SkipOf(L"PiecesOverDouble"),
              SkipText(L"PiecesOverDouble",
                       L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_FLOAT64/A_FLOAT64)"));
    // The same pair of types passes once a third coefficient leads to the formula delegate, so the
    // refusal above does not come from the SCALE-RAT-FUNC creator itself.
    EXPECT_NE(ConvertTo<ImportTamo::VFormulaDataType>(L"SquareOverDouble"), nullptr);
}

// A COMPU-METHOD that must be skipped and the exact reason. The unnamed namespace keeps this
// struct apart from the differently shaped VSkipCase of other test files.
struct VSkipCase {
    char const* name;
    std::string compuMethod;
    std::wstring message;
};

// Covers faults found before a delegate is chosen as well as those a delegate reports itself. The
// second kind can be told by the text: LinearWithoutNumerator names type 'LINEAR' although the
// category is SCALE-RAT-FUNC.
TEST_F(ScaleRatFuncCompuMethodCreatorTest, Skips)
{
    // Building blocks for the order cases: two coefficients count as linear, three do not, and the
    // constant has no coefficients at all. In linear + constant + square the walk stops at the
    // constant and reports the missing coefficients; with the last two swapped it stops at the
    // square and never gets to the constant.
    std::string const linear = Scale(Lower("0") + Upper("9") + Coeffs("0 1"));
    std::string const square = Scale(Lower("10") + Upper("19") + Coeffs("0 1 2"));
    std::string const constant = Scale(Lower("20") + Upper("29") + ConstV("3"));
    std::vector<VSkipCase> const cases = {
        {"NoToPhys", CompuMethod("SCALE-RAT-FUNC"),
         L"No 'CUMPU-INTERNAL-TO-PHYS' found in 'COMPU-METHOD' of type 'SCALE-RAT-FUNC'"},
        {"ProgCode",
         "<COMPU-METHOD><CATEGORY>SCALE-RAT-FUNC</CATEGORY><COMPU-INTERNAL-TO-PHYS><PROG-CODE><CODE-FILE>a</CODE-FILE>"
         "<SYNTAX>JAR</SYNTAX><REVISION>1</REVISION></PROG-CODE></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>",
         L"No <COMPU-SCALES> found."},
        {"OneConstant", CompuMethod("SCALE-RAT-FUNC", constant),
         L"No 'COMPU-RATIONAL-COEFF' found in 'COMPU-SCALE' of type 'SCALE-RAT-FUNC'"},
        {"SecondOfThreeNotLinear", CompuMethod("SCALE-RAT-FUNC", linear + square + linear),
         L"SCALE-RAT-FUNCs with multiple non-linear SCALES can not be imported."},
        // The scales are looked at in document order up to the first that is
        // not linear.
        {"ConstantBeforeSquare", CompuMethod("SCALE-RAT-FUNC", linear + constant + square),
         L"No 'COMPU-RATIONAL-COEFF' found in 'COMPU-SCALE' of type 'SCALE-RAT-FUNC'"},
        {"SquareBeforeConstant", CompuMethod("SCALE-RAT-FUNC", linear + square + constant),
         L"SCALE-RAT-FUNCs with multiple non-linear SCALES can not be imported."},
        // The delegates' own skips pass unchanged.
        {"LinearWithoutNumerator", CompuMethod("SCALE-RAT-FUNC", Scale(Coeffs("", "1"))),
         L"Object must contain at least one numerator in 'COMPU-SCALE' of type 'LINEAR'"},
        {"PiecesWithoutLowerLimit", CompuMethod("SCALE-RAT-FUNC", linear + Scale(Upper("19") + Coeffs("1"))),
         L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except the COMPU-METHOD is of "
         L"CATEGORY LINEAR. (Checker rule 130)"},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, c.compuMethod, StandardLength("A_UINT32", 8), Physical("A_FLOAT32"));
    }
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id = Wide(c.name);
        // SkipText wraps the message with the DOP's name, so the comparison covers the whole text
        // and not just a part of it.
        EXPECT_EQ(SkipOf(id), SkipText(id, c.message));
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
