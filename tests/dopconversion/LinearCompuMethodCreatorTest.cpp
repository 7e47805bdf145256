/*
 * Feeds DOPs with a COMPU-METHOD of category LINEAR through load and conversion and checks the
 * factor, offset, inverse value, range and invalid range that come out, or the message of a DOP
 * that is skipped. The table tests work in two passes: the first joins one DOP per row into a
 * single ODX text and loads it, the second converts each DOP and compares it with its row. The
 * row's name is the DOP's id in both passes, so names must be unique within a table. The last test
 * asks the creator itself which type pairs it takes and loads nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/LinearCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class LinearCompuMethodCreatorTest : public VDataObjectPropFixture {
protected:
    // Widens char by char without decoding, which is enough for the plain ASCII names used here.
    static std::wstring Id(char const* p_name) { return std::wstring(p_name, p_name + std::strlen(p_name)); }

    // Points into the data type that the conversion made, so the pointer is good only while that
    // data type lives. Null means the DOP gave no linear data type, and callers assert on that
    // before they read.
    ImportTamo::VLinearConversion const* ConversionOf(std::wstring const& p_id)
    {
        auto* pLinear = ConvertTo<ImportTamo::VLinearDataType>(p_id);
        return pLinear != nullptr ? &pLinear->LinearConversion() : nullptr;
    }
};

// The expected parts of physical = (n0 + n1 * internal) / d. The slope n1 and the denominator d
// are kept apart, while the offset is the finished quotient n0 / d.
struct VCoefficientCase {
    char const* name;
    std::string coeffs;
    double factorNumerator;
    std::uint32_t factorDenominator;
    double offset;
};

TEST_F(LinearCompuMethodCreatorTest, CoefficientsGiveFactorAndOffset)
{
    // "5 2 0 0" over "4 0" gives the factor 2/4 and the offset 5 / 4 = 1.25. With the denominator
    // 2.5 the stored whole number is 2, yet the offset is 5 / 2.5 = 2.0 and not 5 / 2 = 2.5, so it
    // is worked out from the denominator before that is cut. A missing denominator counts as 1.
    std::vector<VCoefficientCase> const cases = {
        {"ZeroTermsIgnored", Coeffs("5 2 0 0", "4 0"), 2.0, 4u, 1.25},
        {"ConstantOnly", Coeffs("5"), 0.0, 1u, 5.0},
        {"NoDenominator", Coeffs("-40 0.5"), 0.5, 1u, -40.0},
        {"NonWholeDenominator", Coeffs("5 2", "2.5"), 2.0, 2u, 2.0},
        {"LargestDenominator", Coeffs("0 1", "4294967295"), 1.0, 4294967295u, 0.0},
    };
    std::string dops;
    for (VCoefficientCase const& c : cases) {
        dops += Dop(c.name, CompuMethod("LINEAR", Scale(c.coeffs)), StandardLength("A_UINT32", 8), Physical("A_FLOAT64"));
    }
    Load(Odx(dops));
    for (VCoefficientCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTamo::VLinearConversion const* pConversion = ConversionOf(Id(c.name));
        ASSERT_NE(pConversion, nullptr);
        // The slope is taken over undivided and must match exactly; the offset below is the result
        // of a division and is compared with the tolerance of EXPECT_DOUBLE_EQ.
        EXPECT_EQ(pConversion->GetFactorNumerator(), c.factorNumerator);
        EXPECT_EQ(pConversion->GetFactorDenominator(), c.factorDenominator);
        EXPECT_DOUBLE_EQ(pConversion->GetOffset(), c.offset);
    }
}

// The message is the bare reason; SkipText adds what the importer puts around it for the DOP's id.
struct VSkipCase {
    char const* name;
    std::string compuMethod;
    std::wstring message;
};

TEST_F(LinearCompuMethodCreatorTest, MalformedMethodsAreSkipped)
{
    // The rows put the start of the message and the refused value in front of this tail. The value
    // is shown as the parsed number and not as the ODX text, so INF is expected as 'inf' and NaN
    // as 'nan'.
    std::wstring const denominatorEnd =
        L"' in 'COMPU-SCALE' of type 'LINEAR' is not supported. It must be a number from 1 to 4294967295.";
    // Each row breaks one rule: one COMPU-SCALE, rational coefficients, at least one numerator, no
    // square term, no internal value in the denominator. In the denominator rows 0.5 would be cut
    // to 0, and 4294967296 is one more than 32 unsigned bits can hold.
    std::vector<VSkipCase> const cases = {
        {"NoScales", CompuMethod("LINEAR"), L"No 'COMPU-SCALES' found in 'COMPU-METHOD' of type 'LINEAR'"},
        {"TwoScales", CompuMethod("LINEAR", Scale(Coeffs("0 1")) + Scale(Coeffs("0 2"))),
         L"Exactly one 'COMPU-SCALE' must be defined in a 'COMPU-METHOD' of type 'LINEAR'"},
        {"CompuConst", CompuMethod("LINEAR", Scale("<COMPU-CONST><V>3</V></COMPU-CONST>")),
         L"No 'COMPU-RATIONAL-COEFFS' found in 'COMPU-SCALE' of type 'LINEAR'"},
        {"NoNumerator", CompuMethod("LINEAR", Scale(Coeffs("", "1"))),
         L"Object must contain at least one numerator in 'COMPU-SCALE' of type 'LINEAR'"},
        {"Square", CompuMethod("LINEAR", Scale(Coeffs("1 2 3"))),
         L"No square allowed in 'COMPU-SCALE' of type 'LINEAR'"},
        {"DenominatorTerm", CompuMethod("LINEAR", Scale(Coeffs("1 2", "4 1"))),
         L"Function contains none linear intervals in 'COMPU-SCALE' of type 'LINEAR'"},
        // A denominator that would divide by zero or lose its value.
        {"ZeroDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "0"))),
         L"COMPU-DENOMINATOR value '0" + denominatorEnd},
        {"NegativeDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "-2"))),
         L"COMPU-DENOMINATOR value '-2" + denominatorEnd},
        {"FractionDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "0.5"))),
         L"COMPU-DENOMINATOR value '0.5" + denominatorEnd},
        {"HugeDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "4294967296"))),
         L"COMPU-DENOMINATOR value '4294967296" + denominatorEnd},
        {"InfiniteDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "INF"))),
         L"COMPU-DENOMINATOR value 'inf" + denominatorEnd},
        {"NanDenominator", CompuMethod("LINEAR", Scale(Coeffs("1 2", "NaN"))),
         L"COMPU-DENOMINATOR value 'nan" + denominatorEnd},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, c.compuMethod, StandardLength("A_UINT32", 8), Physical("A_FLOAT64"));
    }
    // A COMPU-NUMERATOR without V is a load error the file still holds.
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkipOf(Id(c.name)), SkipText(Id(c.name), c.message));
    }
}

TEST_F(LinearCompuMethodCreatorTest, InverseValueOnlyForAConstantConversion)
{
    // With the coefficient 5 alone each internal value gives 5, so the way back cannot be computed
    // and the 7 from ODX is needed. With 5 + 2 * x the way back is (y - 5) / 2, and the same
    // element is expected to be dropped.
    std::string const inverse = "<COMPU-INVERSE-VALUE><V>7</V></COMPU-INVERSE-VALUE>";
    Load(Odx(Dop("Constant", CompuMethod("LINEAR", Scale(Coeffs("5") + inverse)), StandardLength("A_UINT32", 8),
                 Physical("A_UINT32")) +
             Dop("Sloped", CompuMethod("LINEAR", Scale(Coeffs("5 2") + inverse)), StandardLength("A_UINT32", 8),
                 Physical("A_UINT32"))));
    ImportTamo::VLinearConversion const* pConstant = ConversionOf(L"Constant");
    ASSERT_NE(pConstant, nullptr);
    ASSERT_TRUE(pConstant->HasInverseValue());
    EXPECT_EQ(pConstant->GetInverseValue().GetAsDouble(), 7.0);
    ImportTamo::VLinearConversion const* pSloped = ConversionOf(L"Sloped");
    ASSERT_NE(pSloped, nullptr);
    EXPECT_FALSE(pSloped->HasInverseValue());
}

// A start or end without a value means that the range must not have that limit at all, which
// differs from a limit of 0.
struct VRangeCase {
    char const* name;
    std::string scaleLimits;
    std::string internalConstr;
    std::optional<double> start;
    std::optional<double> end;
};

// Over an unsigned 8-bit coding. The INTERNAL-CONSTR's limits win over the
// scale's, the first VALID SCALE-CONSTR serves only when neither gives any,
// and a limit the correction filled in stays only where ODX asked for one.
TEST_F(LinearCompuMethodCreatorTest, ConversionRangeFromTheLimitsThatWin)
{
    // The correction fits limits to the coding's 0 to 255: -10 becomes 0, 300 becomes 255 and an
    // INFINITE lower limit becomes 0. Open limits move inward by one whole number, 10 to 11 and
    // 200 to 199. In ScaleUpperOnly the filled-in start is dropped again, since no LOWER-LIMIT
    // stands anywhere.
    std::vector<VRangeCase> const cases = {
        {"ScaleOnly", Lower("10") + Upper("200"), "", 10.0, 200.0},
        {"ConstrWins", Lower("10") + Upper("200"), Lower("20") + Upper("100"), 20.0, 100.0},
        {"ConstrInfiniteLower", Lower("10") + Upper("200"), Lower("", "INFINITE") + Upper("100"), 0.0, 100.0},
        {"ConstrUpperOnly", "", Upper("100"), std::nullopt, 100.0},
        // A LOWER-LIMIT of the scale keeps the start the correction filled in.
        {"ConstrUpperScaleLower", Lower("10") + Upper("200"), Upper("100"), 0.0, 100.0},
        {"ScaleUpperOnly", Upper("100"), "", std::nullopt, 100.0},
        {"NoLimits", "", "", std::nullopt, std::nullopt},
        {"CutToTheCoding", Lower("-10") + Upper("300"), "", 0.0, 255.0},
        {"OpenLimitsClosedInside", Lower("10", "OPEN") + Upper("200", "OPEN"), "", 11.0, 199.0},
        {"FirstValidScaleConstr", "",
         "<SCALE-CONSTRS>" + ScaleConstr("NOT-VALID", Lower("0") + Upper("4")) +
             ScaleConstr("VALID", Lower("5") + Upper("50")) + "</SCALE-CONSTRS>",
         5.0, 50.0},
        // Two closed VALID SCALE-CONSTRs: the first serves the correction,
        // which no ODX limit asked for, so nothing stays.
        {"TwoValidScaleConstrs", "",
         "<SCALE-CONSTRS>" + ScaleConstr("VALID", Lower("5") + Upper("50")) +
             ScaleConstr("VALID", Lower("60") + Upper("70")) + "</SCALE-CONSTRS>",
         std::nullopt, std::nullopt},
        // The one closed VALID SCALE-CONSTR has the last word, after the
        // correction: its limits stay as ODX gives them.
        {"ValidScaleConstrAfterCorrection", "",
         "<SCALE-CONSTRS>" + ScaleConstr("VALID", Lower("5") + Upper("300")) + "</SCALE-CONSTRS>", 5.0, 300.0},
        {"InfiniteValidScaleConstr", "",
         "<SCALE-CONSTRS>" + ScaleConstr("VALID", Lower("", "INFINITE") + Upper("50")) + "</SCALE-CONSTRS>", 0.0,
         std::nullopt},
    };
    std::string dops;
    for (VRangeCase const& c : cases) {
        // A row without constraint text gets no INTERNAL-CONSTR element, rather than an empty one.
        std::string const constr =
            c.internalConstr.empty() ? "" : "<INTERNAL-CONSTR>" + c.internalConstr + "</INTERNAL-CONSTR>";
        // The coefficients "0 1" make physical equal to internal, so the expected numbers are the
        // same on both sides of the conversion.
        dops += Dop(c.name, CompuMethod("LINEAR", Scale(c.scaleLimits + Coeffs("0 1"))), StandardLength("A_UINT32", 8),
                    Physical("A_UINT32"), constr);
    }
    Load(Odx(dops));
    for (VRangeCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTamo::VLinearConversion const* pConversion = ConversionOf(Id(c.name));
        ASSERT_NE(pConversion, nullptr);
        ImportTamo::VRange const& range = pConversion->GetRange();
        // Presence is asserted before the values are read, so the getters below are reached only
        // for limits that exist.
        ASSERT_EQ(range.HasStartValue(), c.start.has_value());
        ASSERT_EQ(range.HasEndValue(), c.end.has_value());
        if (c.start) {
            EXPECT_EQ(range.GetStartValue().GetAsDouble(), *c.start);
        }
        if (c.end) {
            EXPECT_EQ(range.GetEndValue().GetAsDouble(), *c.end);
        }
    }
}

// An open limit leaves its limit value out; no other range covers it, so it
// becomes an invalid value of the data type.
TEST_F(LinearCompuMethodCreatorTest, OpenLimitMakesItsValueInvalid)
{
    Load(Odx(Dop("Open", CompuMethod("LINEAR", Scale(Lower("10", "OPEN") + Upper("200") + Coeffs("0 1"))),
                 StandardLength("A_UINT32", 8), Physical("A_UINT32"))));
    auto* pLinear = ConvertTo<ImportTamo::VLinearDataType>(L"Open");
    ASSERT_NE(pLinear, nullptr);
    // Only the open lower limit leaves a value out; the closed 200 belongs to the range and adds
    // no second entry. The entry covers the single value 10, so its start and end are equal.
    ASSERT_EQ(pLinear->InvalidRangeCollection().Count(), 1u);
    ImportTamo::VInvalidRange const& invalid = pLinear->InvalidRangeCollection().Front();
    EXPECT_EQ(invalid.GetStartValue().GetAsDouble(), 10.0);
    EXPECT_EQ(invalid.GetEndValue().GetAsDouble(), 10.0);
    EXPECT_EQ(invalid.GetInvalidity(), ImportTamo::VInvalidRange::InvalidityNotDefined);
    EXPECT_EQ(invalid.GetAssignedText(), L"Did not find value as a close interval limit in exclude definitions");
}

TEST_F(LinearCompuMethodCreatorTest, OnlyNumbersOnBothSides)
{
    VLinearCompuMethodCreator creator;
    using Coded = NODX220::VDiagCodedType;
    using Physical = NODX220::VPhysicalType;
    // Walks the enumerators as integers, so it relies on them being consecutive from A_INT32 to
    // A_BYTEFIELD with the numeric types up to A_FLOAT64 first. A type put in between changes what
    // the comparison below expects.
    for (int coded = Coded::A_INT32; coded <= Coded::A_BYTEFIELD; ++coded) {
        for (int physical = Physical::A_INT32; physical <= Physical::A_BYTEFIELD; ++physical) {
            auto const codedType = static_cast<Coded::VCodedDataType>(coded);
            auto const physicalType = static_cast<Physical::VPhysicalDataType>(physical);
            EXPECT_EQ(creator.IsSupported(codedType, physicalType),
                      coded <= Coded::A_FLOAT64 && physical <= Physical::A_FLOAT64)
                << coded << "/" << physical;
        }
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
