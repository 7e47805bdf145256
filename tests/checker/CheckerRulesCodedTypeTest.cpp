// Rules 11, 12, 42, 43 and 114: the PHYSICAL-TYPE and the DIAG-CODED-TYPE of a
// DATA-OBJECT-PROP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "LogCapture.h"
#include "odxmodel/OdxModel.h"

namespace {

using namespace OdxCheckerTest;

// Checks the rules on the coded type, the physical type and the internal constraint of a
// DATA-OBJECT-PROP. One test loads each combination from ODX text and compares the reported
// message, including which rule speaks when two are broken. The other builds the elements directly
// in memory, because it needs objects with required parts left out, and expects the checker to
// stay silent. The message constants are compared whole, so a change of wording in the checker has
// to be repeated here.
std::wstring const kRule11Radix =
    L"PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. "
    L"(Checker rule 11)";
// Rule 11 has two messages, one for the radix and one for the precision. A test for the rule
// number alone could not tell which half objected.
std::wstring const kRule11Precision =
    L"PHYSICAL-TYPE/PRECISION is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as A_FLOAT32 or "
    L"A_FLOAT64. (Checker rule 11)";
std::wstring const kRule12 =
    L"DIAG-CODED-TYPE/MIN-LENGTH must be lower or equal than DIAG-CODED-TYPE/MAX-LENGTH. (Checker rule 12)";
std::wstring const kRule42 =
    L"If BASE-DATA-TYPE is A_BYTEFIELD, A_ASCIISTRING, A_UTF8STRING the IS-HIGHLOW-BYTE-ORDER must not be present "
    L"except DIAG-CODED-TYPE is of type LEADING-LENGTH-INFO-TYPE. (Checker rule 42)";
std::wstring const kRule43 =
    L"If INTERNAL-CONSTR is present within element DATA-OBJECT-PROP, then DIAG-CODED-TYPE/BASE-DATA-TYPE shall be "
    L"a ordered data type (A_BYTEFIELD, A_INT32, A_UINT32, A_FLOAT32 or A_FLOAT64). (Checker rule 43)";
std::wstring const kRule114 =
    L"For DIAG-CODED-TYPE with BASE-DATA-TYPE in {A_INT32, A_UINT32, A_FLOAT32, A_FLOAT64} only "
    L"STANDARD-LENGTH-TYPE and PARAM-LENGTH-INFO-TYPE can be used. (Checker rule 114)";

// The table uses this method throughout. With IDENTICAL, rule 59 also watches the types, so the
// rows pair equal types or a narrow coded string with A_UNICODE2STRING. Other pairs could bring in
// a message the row is not about.
std::string const kIdentical = CompuMethod("IDENTICAL");
std::string const kInternalConstr =
    "<INTERNAL-CONSTR><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>10</UPPER-LIMIT></INTERNAL-CONSTR>";
// The leading blank separates the attribute from the one before it in the start tag.
std::string const kLowByteFirst = " IS-HIGHLOW-BYTE-ORDER=\"false\"";

struct VCase {
    char const* name;
    std::string codedType;
    std::string physicalType;
    // Elements that follow the physical type, here either nothing or the internal constraint.
    std::string tail;
    std::wstring message;  // empty: the DATA-OBJECT-PROP passes every rule
};

class CheckerRulesCodedTypeTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(CheckerRulesCodedTypeTest, RuleAndMessagePerCase)
{
    // Limits are inclusive in rule 12: 4 against 2 fails, 4 against 4 passes, and a missing
    // maximum leaves nothing to compare. Rule 11 lets A_INT32 show DEC but neither HEX nor BIN.
    // When an A_INT32 has both HEX and a PRECISION, both halves are broken and the radix message
    // wins. A_BYTEFIELD counts as ordered for rule 43, whereas the string types do not. In the
    // last row A_ASCIISTRING breaks rule 42 by its byte order and rule 43 by its constraint, and
    // 42 is reported.
    std::vector<VCase> const cases = {
        // Rule 11: DISPLAY-RADIX and PRECISION.
        {"int32 hex", StandardLength("A_INT32"), Physical("A_INT32", " DISPLAY-RADIX=\"HEX\""), "", kRule11Radix},
        {"int32 bin", StandardLength("A_INT32"), Physical("A_INT32", " DISPLAY-RADIX=\"BIN\""), "", kRule11Radix},
        {"int32 dec", StandardLength("A_INT32"), Physical("A_INT32", " DISPLAY-RADIX=\"DEC\""), "", L""},
        {"uint32 hex", StandardLength("A_UINT32"), Physical("A_UINT32", " DISPLAY-RADIX=\"HEX\""), "", L""},
        {"uint32 precision", StandardLength("A_UINT32"), Physical("A_UINT32", "", "<PRECISION>2</PRECISION>"), "",
         kRule11Precision},
        {"float64 precision", StandardLength("A_FLOAT64", 64), Physical("A_FLOAT64", "", "<PRECISION>2</PRECISION>"),
         "", L""},
        {"int32 hex and precision", StandardLength("A_INT32"),
         Physical("A_INT32", " DISPLAY-RADIX=\"HEX\"", "<PRECISION>2</PRECISION>"), "", kRule11Radix},
        // Rule 12: MIN-LENGTH against MAX-LENGTH.
        {"min 4 max 2", MinMaxLength("A_BYTEFIELD", 4, 2), Physical("A_BYTEFIELD"), "", kRule12},
        {"min 4 no max", MinMaxLength("A_BYTEFIELD", 4), Physical("A_BYTEFIELD"), "", L""},
        {"min 4 max 4", MinMaxLength("A_BYTEFIELD", 4, 4), Physical("A_BYTEFIELD"), "", L""},
        // Rule 42: IS-HIGHLOW-BYTE-ORDER false outside LEADING-LENGTH-INFO-TYPE.
        {"ascii standard low first", StandardLength("A_ASCIISTRING", 32, kLowByteFirst),
         Physical("A_UNICODE2STRING"), "", kRule42},
        {"bytefield min-max low first",
         "<DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\" "
         "IS-HIGHLOW-BYTE-ORDER=\"false\" TERMINATION=\"ZERO\"><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>",
         Physical("A_BYTEFIELD"), "", kRule42},
        {"ascii standard high first", StandardLength("A_ASCIISTRING", 32, " IS-HIGHLOW-BYTE-ORDER=\"true\""),
         Physical("A_UNICODE2STRING"), "", L""},
        {"ascii leading low first", LeadingLength("A_ASCIISTRING", kLowByteFirst), Physical("A_UNICODE2STRING"), "",
         L""},
        {"uint32 low first", StandardLength("A_UINT32", 32, kLowByteFirst), Physical("A_UINT32"), "", L""},
        // Rule 43: INTERNAL-CONSTR only over an ordered coded type.
        {"unicode with constraint", StandardLength("A_UNICODE2STRING", 32), Physical("A_UNICODE2STRING"),
         kInternalConstr, kRule43},
        {"utf8 with constraint", StandardLength("A_UTF8STRING", 32), Physical("A_UNICODE2STRING"), kInternalConstr,
         kRule43},
        {"bytefield with constraint", StandardLength("A_BYTEFIELD", 32), Physical("A_BYTEFIELD"), kInternalConstr,
         L""},
        {"float32 with constraint", StandardLength("A_FLOAT32"), Physical("A_FLOAT32"), kInternalConstr, L""},
        // Rule 114: numeric coded types only with a fixed or PARAM-given length.
        {"uint32 min-max", MinMaxLength("A_UINT32", 1, 4), Physical("A_UINT32"), "", kRule114},
        {"float64 leading", LeadingLength("A_FLOAT64"), Physical("A_FLOAT64"), "", kRule114},
        {"int32 param length", ParamLength("A_INT32"), Physical("A_INT32"), "", L""},
        {"bytefield min-max", MinMaxLength("A_BYTEFIELD", 1, 4), Physical("A_BYTEFIELD"), "", L""},
        // Two rules broken: the earlier one in the rule order reports.
        {"rules 12 and 114", MinMaxLength("A_UINT32", 4, 2), Physical("A_UINT32"), "", kRule12},
        {"rules 42 and 43", StandardLength("A_ASCIISTRING", 32, kLowByteFirst), Physical("A_UNICODE2STRING"),
         kInternalConstr, kRule42},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        VLoadedLayer layer(LayerDocument(DopList(Dop("DOP", kIdentical, c.codedType, c.physicalType, c.tail))));
        ASSERT_TRUE(layer.IsLoaded());
        // Rows that break a checker rule still have to load without errors. The loader and the
        // checker judge different things, and only the checker is tested here.
        ASSERT_EQ(layer.ErrorsText(), "");
        auto* pDop = layer.Find<NODX220::VDataObjectProp>(L"DOP");
        ASSERT_NE(pDop, nullptr);

        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDop);
        EXPECT_EQ(outcome.message, c.message);
        // The flag is checked apart from the text. A violation without a message would pass the
        // comparison above and fail here.
        EXPECT_EQ(outcome.violated, !c.message.empty());
        if (outcome.violated) {
            EXPECT_EQ(outcome.elementId, L"DOP");
            EXPECT_EQ(outcome.pElement, pDop);
        }
    }
}

// A DATA-OBJECT-PROP that lacks a part ODX requires is invalid but occurs in
// real files; the rules that would read the part do not apply, and the
// conversion reports what is missing.
TEST_F(CheckerRulesCodedTypeTest, MissingPartsAreNotRead)
{
    using namespace NODX220;
    // No document is loaded in this test, so the layer is an empty object without a parent. It
    // serves all cases because the checker is only asked about the element built below.
    VBaseVariant layer(nullptr);
    // The flags say which parts are present, so false means the part is left unset.
    struct VPartsCase {
        char const* name;
        bool compuMethod;
        bool codedType;
        bool physicalType;
    };
    std::vector<VPartsCase> const cases = {
        {"nothing", false, false, false},
        {"no compu method", false, true, true},
        {"no coded type", true, false, true},
        {"no physical type", true, true, false},
    };
    // The categories reach the different type rules: IDENTICAL falls under rule 59, TEXTTABLE
    // under 61 and 62, and the other three under 60. Without a COMPU-METHOD the category is not
    // used, and those cases repeat the same element.
    std::vector<VCompuMethod::VCompuCategory> const categories = {
        VCompuMethod::IDENTICAL, VCompuMethod::LINEAR, VCompuMethod::TEXTTABLE, VCompuMethod::TAB_INTP,
        VCompuMethod::SCALE_LINEAR};
    for (VPartsCase const& c : cases) {
        for (VCompuMethod::VCompuCategory category : categories) {
            SCOPED_TRACE(std::string(c.name) + " category " + std::to_string(category));
            // A new element is built on each pass. Reusing one would keep parts set by an earlier
            // case, and the missing part would no longer be missing.
            VDataObjectProp dop(nullptr);
            dop.SetId(L"DOP");
            if (c.compuMethod) {
                // The part gets the element as its parent and is then handed over through the
                // setter. The test does not delete it, and the same pattern is used for the two
                // types below.
                auto* pMethod = new VCompuMethod(&dop);
                pMethod->SetCategory(category);
                dop.SetCompuMethod(pMethod);
            }
            if (c.codedType) {
                // A string: LINEAR would reject it, were a missing physical
                // type read as a number.
                auto* pCoded = new VStandardLengthType(&dop);
                pCoded->SetBaseDataType(VDiagCodedType::A_ASCIISTRING);
                dop.SetDiagCodedType(pCoded);
            }
            if (c.physicalType) {
                auto* pPhysical = new VPhysicalType(&dop);
                // A wide string suits IDENTICAL and TEXTTABLE but is not numeric. In the case
                // without a coded type, LINEAR would therefore be rejected if rule 60 judged the
                // physical type alone. Expecting silence means the rule has to wait until both
                // types are there.
                pPhysical->SetBaseDataType(VPhysicalType::A_UNICODE2STRING);
                dop.SetPhysicalType(pPhysical);
            }
            VCheckOutcome const outcome = RunDefaultChecker(layer, dop);
            // The message is narrowed character by character just to be printed on failure, which
            // shows which rule read a part it should have left alone.
            EXPECT_FALSE(outcome.violated) << std::string(outcome.message.begin(), outcome.message.end());
        }
    }
}

}  // namespace
