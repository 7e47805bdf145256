/*
 * Checks how a SCALE-LINEAR computation method becomes a piecewise linear data type, with one
 * linear conversion for each scale. Most tests load ODX text and convert a DOP by its id, which
 * also runs the range correction, so they see the final limits. One test drives the creator by
 * hand to see the limits as they are before that correction. Malformed scales are expected to skip
 * the whole DOP with an exact message, and unsupported type combinations are asked of the creator
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/ScaleLinearCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class ScaleLinearCompuMethodCreatorTest : public VDataObjectPropFixture {
protected:
    // Widens character by character without any decoding, which is enough for the plain ASCII case
    // names used as ids.
    static std::wstring Id(char const* p_name) { return std::wstring(p_name, p_name + std::strlen(p_name)); }

    // Gives access by index, in collection order. The pointers lead into the data type's own
    // collection, so they are valid only as long as the type and its conversions exist.
    static std::vector<ImportTamo::VLinearConversion const*> Conversions(ImportTamo::VPiecewiseLinearDataType& p_type)
    {
        std::vector<ImportTamo::VLinearConversion const*> conversions;
        // The loop variable has to be a reference; the address of a copy would dangle after each
        // pass.
        for (ImportTamo::VLinearConversion const& conversion : p_type.LinearConversionCollection()) {
            conversions.push_back(&conversion);
        }
        return conversions;
    }
};

TEST_F(ScaleLinearCompuMethodCreatorTest, OneConversionPerScale)
{
    // Coefficients are the offset followed by the factor, with an optional denominator after them.
    // The codes 31 to 255 belong to no scale, yet the check at the end expects no invalid range
    // for them.
    std::string const scales =
        Scale(Lower("0") + Upper("10", "OPEN") + Coeffs("0 1")) +
        Scale(Lower("10") + Upper("20") + Coeffs("5 2", "2") + "<COMPU-INVERSE-VALUE><V>3</V></COMPU-INVERSE-VALUE>") +
        Scale(Lower("21") + Upper("30") + Coeffs("7"));
    Load(Odx(Dop("Pieces", CompuMethod("SCALE-LINEAR", scales), StandardLength("A_UINT32", 8), Physical("A_FLOAT32"))));
    auto* pType = ConvertTo<ImportTamo::VPiecewiseLinearDataType>(L"Pieces");
    ASSERT_NE(pType, nullptr);
    std::vector<ImportTamo::VLinearConversion const*> const conversions = Conversions(*pType);
    ASSERT_EQ(conversions.size(), 3u);

    EXPECT_EQ(conversions[0]->GetFactorNumerator(), 1.0);
    EXPECT_EQ(conversions[0]->GetFactorDenominator(), 1u);
    EXPECT_EQ(conversions[0]->GetOffset(), 0.0);
    EXPECT_EQ(conversions[0]->GetRange().GetStartValue().GetAsDouble(), 0.0);
    // The scale ends at 10 but leaves 10 out, so for an integer coding the last code is 9. This
    // also keeps it from overlapping the next scale, which starts at 10.
    EXPECT_EQ(conversions[0]->GetRange().GetEndValue().GetAsDouble(), 9.0);
    EXPECT_FALSE(conversions[0]->HasInverseValue());

    // (5 + 2x) / 2: the factor keeps numerator and denominator apart and is not reduced to 1,
    // while the offset is already divided, 5 / 2 = 2.5.
    EXPECT_EQ(conversions[1]->GetFactorNumerator(), 2.0);
    EXPECT_EQ(conversions[1]->GetFactorDenominator(), 2u);
    EXPECT_EQ(conversions[1]->GetOffset(), 2.5);
    EXPECT_EQ(conversions[1]->GetRange().GetStartValue().GetAsDouble(), 10.0);
    EXPECT_EQ(conversions[1]->GetRange().GetEndValue().GetAsDouble(), 20.0);
    // Taken whatever the factor.
    ASSERT_TRUE(conversions[1]->HasInverseValue());
    EXPECT_EQ(conversions[1]->GetInverseValue().GetAsDouble(), 3.0);

    // A single coefficient is a constant: the factor becomes 0 and the value 7 goes into the
    // offset.
    EXPECT_EQ(conversions[2]->GetFactorNumerator(), 0.0);
    EXPECT_EQ(conversions[2]->GetOffset(), 7.0);

    // The open end of the first scale leaves out nothing: the second starts
    // at 10.
    EXPECT_EQ(pType->InvalidRangeCollection().Count(), 0u);
}

TEST_F(ScaleLinearCompuMethodCreatorTest, LimitsStayTextsAndAMissingUpperLimitHasNoEnd)
{
    Load(Odx(Dop("FromFive", CompuMethod("SCALE-LINEAR", Scale(Lower("5") + Coeffs("0 1"))), StandardLength("A_UINT32", 8),
                 Physical("A_UINT32"))));
    NODX220::VDataObjectProp& dop = DopById(L"FromFive");
    // The steps of a conversion are done by hand here: create the type, set the coded and physical
    // types, attach the two range keepers, then fill. Stopping after Fill shows the limits before
    // they are corrected.
    VScaleLinearCompuMethodCreator creator;
    VRangeKeeper compuScales;
    VRangeKeeper invalids;
    auto* pType = dynamic_cast<ImportTamo::VPiecewiseLinearDataType*>(creator.Create(mDoc, *dop.GetCompuMethod()));
    ASSERT_NE(pType, nullptr);
    creator.SetCodedAndPhysicalTypes(dop);
    // Both keepers must be attached before Fill, which enters the range of each scale into the
    // keeper for scales.
    creator.mpCompuScalesRangeKeeper = &compuScales;
    creator.mpInvalidsRangeKeeper = &invalids;
    creator.Fill(*dop.GetCompuMethod());

    ASSERT_EQ(pType->LinearConversionCollection().Count(), 1u);
    ImportTamo::VRange const& range = pType->LinearConversionCollection().Front().GetRange();
    ASSERT_TRUE(range.HasStartValue());
    // The limit is still the text from the document, not a number; turning it into one is left to
    // later steps.
    EXPECT_TRUE(range.GetStartValue().IsText());
    EXPECT_EQ(range.GetStartValue().Get(), L"5");
    // A missing upper limit is left unset at this stage and not filled with a default.
    EXPECT_FALSE(range.HasEndValue());
    ASSERT_EQ(compuScales.GetRanges().size(), 1u);
    EXPECT_FALSE(compuScales.GetRanges().front()->mbLowerOpen);
    // A missing upper limit counts as closed, so the correction has no end value to leave out.
    EXPECT_FALSE(compuScales.GetRanges().front()->mbUpperOpen);
    // The type made by hand lives in the same document that the conversion below uses, so it is
    // removed first. Neither pType nor range may be used after this.
    pType->Destroy();

    // The correction then gives it the coding's maximum.
    auto* pConverted = ConvertTo<ImportTamo::VPiecewiseLinearDataType>(L"FromFive");
    ASSERT_NE(pConverted, nullptr);
    // The coding has 8 bits unsigned, so the missing end becomes 2^8 - 1 = 255. The start was
    // given and keeps its value 5.
    ImportTamo::VRange const& corrected = pConverted->LinearConversionCollection().Front().GetRange();
    EXPECT_EQ(corrected.GetStartValue().Get(), L"5");
    EXPECT_EQ(corrected.GetEndValue().GetAsDouble(), 255.0);
}

// An open lower limit leaves its value out; no scale ends there, so it
// becomes an invalid value.
TEST_F(ScaleLinearCompuMethodCreatorTest, ValueLeftOutByAnOpenLimitBecomesInvalid)
{
    // The second scale starts at 11, directly after the closed end 10, so there is no gap between
    // the two. That leaves 0 as the one value an open limit excludes.
    std::string const scales =
        Scale(Lower("0", "OPEN") + Upper("10") + Coeffs("0 1")) + Scale(Lower("11") + Upper("20") + Coeffs("0 2"));
    Load(Odx(Dop("Gap", CompuMethod("SCALE-LINEAR", scales), StandardLength("A_UINT32", 8), Physical("A_UINT32"))));
    auto* pType = ConvertTo<ImportTamo::VPiecewiseLinearDataType>(L"Gap");
    ASSERT_NE(pType, nullptr);
    ASSERT_EQ(pType->InvalidRangeCollection().Count(), 1u);
    ImportTamo::VInvalidRange const& invalid = pType->InvalidRangeCollection().Front();
    // A single value is stored as a range whose start and end are equal.
    EXPECT_EQ(invalid.GetStartValue().GetAsDouble(), 0.0);
    EXPECT_EQ(invalid.GetEndValue().GetAsDouble(), 0.0);
    // The document gives no reason why the value is invalid, so the kind stays undefined and the
    // text tells where the range came from.
    EXPECT_EQ(invalid.GetInvalidity(), ImportTamo::VInvalidRange::InvalidityNotDefined);
    EXPECT_EQ(invalid.GetAssignedText(), L"Did not find value as a close interval limit in exclude definitions");
}

TEST_F(ScaleLinearCompuMethodCreatorTest, NoScalesAtAllIsAccepted)
{
    // An empty COMPU-SCALES element gives a type without conversions. The same input is a reason
    // to skip the DOP for RAT-FUNC.
    Load(Odx(Dop("Empty",
                 "<COMPU-METHOD><CATEGORY>SCALE-LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES/>"
                 "</COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>",
                 StandardLength("A_UINT32", 8), Physical("A_UINT32"))),
         true);
    auto* pType = ConvertTo<ImportTamo::VPiecewiseLinearDataType>(L"Empty");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(pType->LinearConversionCollection().Count(), 0u);
}

// The name is also the DOP's id, and the message is the text expected after SkipText has combined
// it with that id.
struct VSkipCase {
    char const* name;
    std::string compuMethod;
    std::wstring message;
};

TEST_F(ScaleLinearCompuMethodCreatorTest, MalformedScalesAreSkipped)
{
    // Valid limits, so that a case using them fails because of its coefficients or its other
    // scale.
    std::string const limits = Lower("0") + Upper("10");
    // Coefficients are judged by how many there are, not by their values: a second denominator of
    // 0 is refused just like a third numerator of 0. One bad scale loses the whole DOP even when
    // an earlier one was good. In SameStart each scale is valid by itself; the clash shows only
    // when the ranges are compared, and the later one, [0,20], is reported.
    std::vector<VSkipCase> const cases = {
        {"NoToPhys", CompuMethod("SCALE-LINEAR"),
         L"No <COMPU-INTERNAL-TO-PHYS> found in <COMPU-METHOD> of type 'SCALE-LINEAR'"},
        {"CompuConst", CompuMethod("SCALE-LINEAR", Scale(limits + "<COMPU-CONST><V>3</V></COMPU-CONST>")),
         L"No <COMPU-RATIONAL-COEFFS> found in <COMPU-SCALE> of type 'SCALE-LINEAR'"},
        {"NoNumerator", CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("", "1"))),
         L"Object must contain at least one numerator in <COMPU-SCALE> of type 'SCALE-LINEAR'"},
        // Zero terms of higher order are not accepted here, unlike LINEAR.
        {"Square", CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("1 2 0"))),
         L"No square allowed in <COMPU-SCALE> of type 'SCALE-LINEAR'"},
        {"TwoDenominators", CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("1 2", "1 0"))),
         L"Function contains none linear intervals in <COMPU-SCALE> of type 'SCALE-LINEAR'"},
        {"NoLowerLimit", CompuMethod("SCALE-LINEAR", Scale(Upper("10") + Coeffs("0 1"))),
         L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except the COMPU-METHOD is of "
         L"CATEGORY LINEAR. (Checker rule 130)"},
        {"OpenLowerWithoutUpper", CompuMethod("SCALE-LINEAR", Scale(Lower("0", "OPEN") + Coeffs("0 1"))),
         L"No UPPER-LIMIT is defined. In this case INTERVAL-TYPE at LOWER-LIMIT must be defined as CLOSED. (Checker "
         L"rule 130)"},
        {"ZeroDenominator", CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("1 2", "0"))),
         L"COMPU-DENOMINATOR value '0' in <COMPU-SCALE> of type 'SCALE-LINEAR' is not supported. It must be a "
         L"number from 1 to 4294967295."},
        // The second scale is as bad as the first was good.
        {"SecondScaleBad", CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("0 1")) + Scale(Coeffs("0 1"))),
         L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except the COMPU-METHOD is of "
         L"CATEGORY LINEAR. (Checker rule 130)"},
        {"SameStart",
         CompuMethod("SCALE-LINEAR", Scale(limits + Coeffs("0 1")) + Scale(Lower("0") + Upper("20") + Coeffs("0 2"))),
         L"Found too many incorrect ranges in data type: Start value of range [0,20] is already defined."},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, c.compuMethod, StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    }
    Load(Odx(dops), true);
    // Each DOP is converted separately, so all cases are checked even though every one of them is
    // skipped.
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkipOf(Id(c.name)), SkipText(Id(c.name), c.message));
    }
}

TEST_F(ScaleLinearCompuMethodCreatorTest, CodedFloat64IsRefused)
{
    VScaleLinearCompuMethodCreator creator;
    using Coded = NODX220::VDiagCodedType;
    using Physical = NODX220::VPhysicalType;
    // A_FLOAT64 is accepted as the physical type; it is refused only as the coded type, where
    // A_FLOAT32 is still allowed. Byte fields as coded type and strings as physical type are
    // refused as well.
    EXPECT_TRUE(creator.IsSupported(Coded::A_FLOAT32, Physical::A_FLOAT64));
    EXPECT_TRUE(creator.IsSupported(Coded::A_INT32, Physical::A_UINT32));
    EXPECT_FALSE(creator.IsSupported(Coded::A_FLOAT64, Physical::A_FLOAT64));
    EXPECT_FALSE(creator.IsSupported(Coded::A_BYTEFIELD, Physical::A_UINT32));
    EXPECT_FALSE(creator.IsSupported(Coded::A_UINT32, Physical::A_UNICODE2STRING));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
