/*
 * Tests how the scales of a TAB-INTP COMPU-METHOD become the rows of a value table data type.
 * Well-formed scales are converted and the rows compared with their order in the document;
 * malformed ones are converted to compare the exact skip text, which also fixes the order of the
 * checks. The last test asks the creator directly which type pairs it supports and then converts
 * one text pair from end to end.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CompuCreatorsFixture.h"
#include "dopconversion/TabInterpolCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

class TabInterpolCompuMethodCreatorTest : public VCompuCreatorsFixture {
protected:
    // A well-formed interpolation point has a LOWER-LIMIT and a numeric constant but no
    // UPPER-LIMIT, which MalformedScalesAreSkippedInOrder expects to be refused even when both are
    // equal.
    static std::string Point(std::string const& p_lower, std::string const& p_v)
    {
        return Scale(Lower(p_lower) + ConstV(p_v));
    }
};

TEST_F(TabInterpolCompuMethodCreatorTest, OneRowPerScaleInDocumentOrder)
{
    // Neither sorted nor freed of duplicates; a LOWER-LIMIT is read by its
    // leading number.
    std::string const scales = Point("10", "1.5") + Point("-3.5", "-2") + Point("12abc", "7") + Point("abc", "4") +
                               Point("10", "3");
    Load(Odx(Dop("Curve", CompuMethod("TAB-INTP", scales), StandardLength("A_UINT32", 16), Physical("A_FLOAT32"))));
    auto* pType = ConvertTo<ImportTamo::VValueTableDataType>(L"Curve");
    ASSERT_NE(pType, nullptr);
    std::vector<std::pair<double, double>> rows;
    for (ImportTamo::VValueTableRow const& row : pType->ValueTableRowCollection()) {
        rows.emplace_back(row.GetCodedValue(), row.GetMappedValue());
    }
    // "12abc" gives 12 and "abc", having no leading number, gives 0 instead of a skip. The value
    // 10 appears twice with different results, 1.5 and 3, and both rows stay where they were.
    EXPECT_EQ(rows, (std::vector<std::pair<double, double>>{{10, 1.5}, {-3.5, -2}, {12, 7}, {0, 4}, {10, 3}}));
    EXPECT_EQ(pType->CodedAtomProperties().GetBitLength(), 16u);
    // No ranges: nothing to correct, nothing invalid.
    EXPECT_EQ(pType->InvalidRangeCollection().Count(), 0u);
}

// Holds only the scales, because the category and both types are the same for each case.
struct VSkipCase {
    char const* name;
    std::string scales;
    std::wstring message;
};

// Each faulty scale also carries the faults that are looked at later, so the
// case shows which check comes first.
TEST_F(TabInterpolCompuMethodCreatorTest, MalformedScalesAreSkippedInOrder)
{
    // A valid first scale precedes each faulty one, so the creator must look past the first scale
    // to find the fault.
    std::string const good = Point("0", "0");
    // The later fault that several cases carry. NoCompuConst, for example, also lacks a
    // LOWER-LIMIT and has this UPPER-LIMIT, yet the missing constant is reported. The order is
    // constant, V, missing lower limit, upper limit, limit type, empty text; the OPEN and INFINITE
    // cases have an empty text too and are still refused for their type.
    std::string const upper = Upper("5");
    std::vector<VSkipCase> const cases = {
        {"NoCompuConst", good + Scale(upper + Coeffs("1 2")),
         L"No <COMPU-CONST> found in <COMPU-SCALE> found in datatype of type 'TABINTP'"},
        {"NoV", good + Scale(upper + ConstVt("five")),
         L"No <V> found in <COMPU-CONST> found in datatype of type 'TABINTP'"},
        {"NoLowerLimit", good + Scale(upper + ConstV("1")),
         L"No lower limit found in <COMPU-SCALE> of type 'TABINTP' (Checker rule 52)"},
        // Even an UPPER-LIMIT equal to the LOWER-LIMIT.
        {"UpperLimit", good + Scale(Lower("5") + upper + ConstV("1")),
         L"Upper limit found in <COMPU-SCALE> of type 'TABINTP' (Checker rule 52)"},
        {"OpenLowerLimit", good + Scale(Lower("", "OPEN") + ConstV("1")),
         L"Lower limit type found in <COMPU-SCALE> of type 'TABINTP' differs from type 'CLOSED'"},
        {"InfiniteLowerLimit", good + Scale(Lower("", "INFINITE") + ConstV("1")),
         L"Lower limit type found in <COMPU-SCALE> of type 'TABINTP' differs from type 'CLOSED'"},
        {"EmptyLowerLimit", good + Scale(Lower("", "CLOSED") + ConstV("1")),
         L"Lower limit given for compu method of category \"TAB-INTP\"  must not be empty string. (Checker rule 52)"},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += Dop(c.name, CompuMethod("TAB-INTP", c.scales), StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    }
    // These two stay out of the table because a missing COMPU-INTERNAL-TO-PHYS and an empty
    // COMPU-SCALES share one message, checked in the second loop below.
    dops += Dop("NoToPhys", CompuMethod("TAB-INTP"), StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    dops += Dop("NoScales",
                "<COMPU-METHOD><CATEGORY>TAB-INTP</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES/>"
                "</COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>",
                StandardLength("A_UINT32", 8), Physical("A_UINT32"));
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::wstring const id = Wide(c.name);
        EXPECT_EQ(SkipOf(id), SkipText(id, c.message));
    }
    for (wchar_t const* id : {L"NoToPhys", L"NoScales"}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(SkipOf(id),
                  SkipText(id, L"<COMPU-INTERNAL-TO-PHYS> of type 'TABINTP' must contain one or more scales"));
    }
}

// The checker refuses non-numeric types before conversion; the creator
// itself takes any pair.
TEST_F(TabInterpolCompuMethodCreatorTest, AnyTypeCombinationPasses)
{
    VTabInterpolCompuMethodCreator creator;
    // Walks both enumerations by value from A_INT32 to A_BYTEFIELD. A type whose value lies
    // outside that span would not be covered.
    for (int coded = NODX220::VDiagCodedType::A_INT32; coded <= NODX220::VDiagCodedType::A_BYTEFIELD; ++coded) {
        for (int physical = NODX220::VPhysicalType::A_INT32; physical <= NODX220::VPhysicalType::A_BYTEFIELD;
             ++physical) {
            EXPECT_TRUE(creator.IsSupported(static_cast<NODX220::VDiagCodedType::VCodedDataType>(coded),
                                            static_cast<NODX220::VPhysicalType::VPhysicalDataType>(physical)));
        }
    }
    // IsSupported alone does not show that a conversion succeeds, so a pair with text on both
    // sides is converted as well.
    Load(Odx(Dop("TextPoints", CompuMethod("TAB-INTP", Point("1", "2")),
                 StandardLength("A_ASCIISTRING", 8, "BASE-TYPE-ENCODING=\"ISO-8859-1\""), Physical("A_UNICODE2STRING"))));
    EXPECT_NE(ConvertTo<ImportTamo::VValueTableDataType>(L"TextPoints"), nullptr);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
