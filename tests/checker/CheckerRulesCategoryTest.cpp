// Rules 59 to 62: the COMPU-CATEGORY against the coded and physical base
// types of a DATA-OBJECT-PROP.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "LogCapture.h"
#include "odxmodel/OdxModel.h"

namespace {

using namespace OdxCheckerTest;

// Runs the default checker on a DATA-OBJECT-PROP for chosen combinations of category, coded type
// and physical type, and compares the message it reports. Each row of the table becomes a small
// ODX document that is loaded, searched for the element "DOP" and checked. An empty expected
// message means that no rule may object. The message constants are compared whole, so they must
// match the checker's texts character by character.
std::wstring const kRule59 =
    L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY IDENTICAL the PHYSICAL-TYPE / "
    L"BASE-DATA-TYPE and the DIAG-CODED-TYPE / BASE-DATA-TYPE must be identical. Exception if the DIAG-CODED-TYPE / "
    L"BASE-DATA-TYPE is A_ASCIISTRING or A_UTF8STRING the PHYSICAL-TYPE / BASE-DATA-TYPE is A_UNICODE2STRING. "
    L"(Checker rule 59)";
// The two blanks before A_FLOAT64 belong to the compared text.
std::wstring const kRule60 =
    L"If COMPU-METHOD of type LINEAR, TAB-INTP, SCALE-LINEAR, RAT-FUNC or SCALE-RAT-FUNC, only datatypes A_INT32, "
    L"A_UINT32, A_FLOAT32 or  A_FLOAT64 are alowed as internal or physical type. (Checker rule 60)";
std::wstring const kRule61 =
    L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY TEXTTABLE the PHYSICAL-TYPE / "
    L"BASE-DATA-TYPE must be A_UNICODE2STRING. (Checker rule 61)";
// This rule looks at the coded side of a TEXTTABLE and rule 61 at the physical side, so one
// element can break both.
std::wstring const kRule62 =
    L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY TEXTTABLE the DIAG-CODED-TYPE / "
    L"BASE-DATA-TYPE must be A_INT32, A_UINT32, A_ASCIISTRING, A_UTF8STRING, A_UNICODE2STRING or A_BYTEFIELD. "
    L"(Checker rule 62)";

struct VCase {
    char const* category;
    char const* codedType;
    char const* physicalType;
    std::wstring message;  // empty: passes
};

class CheckerRulesCategoryTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(CheckerRulesCategoryTest, RuleAndMessagePerCase)
{
    // The exception in rule 59 covers narrow strings only: A_ASCIISTRING to A_UNICODE2STRING
    // passes, but A_BYTEFIELD to the same type is rejected. Rule 60 is tried with the wrong type
    // on either side, because one non-numeric side is enough to break it.
    std::vector<VCase> const cases = {
        // Rule 59: IDENTICAL keeps the type; narrow strings become wide ones.
        {"IDENTICAL", "A_UTF8STRING", "A_UNICODE2STRING", L""},
        {"IDENTICAL", "A_ASCIISTRING", "A_UNICODE2STRING", L""},
        {"IDENTICAL", "A_UNICODE2STRING", "A_UNICODE2STRING", L""},
        {"IDENTICAL", "A_INT32", "A_UINT32", kRule59},
        {"IDENTICAL", "A_FLOAT32", "A_FLOAT64", kRule59},
        {"IDENTICAL", "A_BYTEFIELD", "A_BYTEFIELD", L""},
        {"IDENTICAL", "A_BYTEFIELD", "A_UNICODE2STRING", kRule59},
        {"IDENTICAL", "A_ASCIISTRING", "A_BYTEFIELD", kRule59},
        // Rule 60: the arithmetic categories need numbers on both sides.
        {"LINEAR", "A_UINT32", "A_FLOAT64", L""},
        {"LINEAR", "A_UINT32", "A_UNICODE2STRING", kRule60},
        {"SCALE-RAT-FUNC", "A_BYTEFIELD", "A_FLOAT64", kRule60},
        {"RAT-FUNC", "A_INT32", "A_BYTEFIELD", kRule60},
        {"SCALE-LINEAR", "A_ASCIISTRING", "A_INT32", kRule60},
        {"TAB-INTP", "A_FLOAT32", "A_INT32", L""},
        // Rules 61 and 62: TEXTTABLE shows a wide string of a non-float code.
        {"TEXTTABLE", "A_UINT32", "A_UNICODE2STRING", L""},
        {"TEXTTABLE", "A_BYTEFIELD", "A_UNICODE2STRING", L""},
        {"TEXTTABLE", "A_UINT32", "A_UINT32", kRule61},
        {"TEXTTABLE", "A_FLOAT32", "A_UNICODE2STRING", kRule62},
        {"TEXTTABLE", "A_FLOAT64", "A_INT32", kRule61},  // 61 runs before 62
        // COMPUCODE computes anything from anything.
        {"COMPUCODE", "A_BYTEFIELD", "A_FLOAT64", L""},
        {"COMPUCODE", "A_FLOAT32", "A_UNICODE2STRING", L""},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(std::string(c.category) + " " + c.codedType + " " + c.physicalType);
        // A_FLOAT64 needs 64 bits and the other types get 32, so the bit length gives no cause for
        // complaint. The std::string around codedType matters: comparing two char const* would
        // compare addresses.
        std::string const codedType = StandardLength(c.codedType, std::string(c.codedType) == "A_FLOAT64" ? 64 : 32);
        VLoadedLayer layer(
            LayerDocument(DopList(Dop("DOP", CompuMethod(c.category), codedType, Physical(c.physicalType)))));
        ASSERT_TRUE(layer.IsLoaded());
        // The document has to load without errors, so that whatever is reported below comes from
        // the type combination and not from a malformed document.
        ASSERT_EQ(layer.ErrorsText(), "");
        auto* pDop = layer.Find<NODX220::VDataObjectProp>(L"DOP");
        ASSERT_NE(pDop, nullptr);

        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDop);
        // This comparison also covers the passing rows, where any message at all differs from the
        // expected empty one.
        EXPECT_EQ(outcome.message, c.message);
        if (outcome.violated) {
            EXPECT_EQ(outcome.elementId, L"DOP");
            // The outcome has to point at the very object that was passed in, not just at one with
            // the same ID.
            EXPECT_EQ(outcome.pElement, pDop);
        }
    }
}

}  // namespace
