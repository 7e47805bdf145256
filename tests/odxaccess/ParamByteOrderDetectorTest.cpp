// Byte order of PARAMs and DOP-BASEs: the detector of the Intel wrapping and
// the flip detector of the byte usage.
#include <gtest/gtest.h>

#include <string>

#include "CaseName.h"
#include "LayoutFixture.h"
#include "ParamViewTestSupport.h"
#include "odxaccess/ParamByteOrderDetector.h"
#include "odxmodel/ComplexDop.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using namespace ParamViewTestSupport;
using OdxTestSupport::Structure;

// The attribute is spelled out as false here, which makes this the low-high (Intel) type. It
// stands inside the PARAM itself, so a CODED-CONST is judged without resolving any DOP.
std::string const kLowCodedType =
    R"(<DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32" IS-HIGHLOW-BYTE-ORDER="false"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>)";
// Leaves IS-HIGHLOW-BYTE-ORDER out: a coded type without the attribute counts as high-low, which
// the CC_HIGH case relies on.
std::string const kHighCodedType =
    R"(<DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>)";

// S_MIXED puts its high-low PARAM between two low-high ones, so a detector that kept only the
// first or the last answer would wrongly report low-high.
std::string const kStructures = Structure("S_ALL_LOW", ValueParam("A", "L8") + ValueParam("B", "L4")) +
                                Structure("S_MIXED", ValueParam("A", "L8") + ValueParam("B", "D8") + ValueParam("C", "L8")) +
                                // The VALUE whose DOP does not resolve says nothing and keeps the answer
                                // of the PARAM before it.
                                Structure("S_LOW_THEN_SILENT", ValueParam("A", "L8") + ValueParam("B", "NOPE")) +
                                Structure("S_EMPTY", "");

// Each SHORT-NAME doubles as the name of a test case, so renaming a PARAM here means renaming its
// case too. The references to NOPE are meant to stay unresolved.
std::string const kParams =
    PositionedParam("CODED-CONST", "CC_LOW", kLowCodedType, "0", "") +
    PositionedParam("CODED-CONST", "CC_HIGH", kHighCodedType, "0", "") +
    R"(<PARAM xsi:type="PHYS-CONST"><SHORT-NAME>PC_LOW</SHORT-NAME><PHYS-CONSTANT-VALUE>0</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="L8"/></PARAM>)"
    R"(<PARAM xsi:type="SYSTEM" SYSPARAM="TIMESTAMP"><SHORT-NAME>SYS_LOW</SHORT-NAME><DOP-REF ID-REF="L8"/></PARAM>)" +
    ValueParam("V_LOW", "L8") + ValueParam("V_HIGH", "D8") + ValueParam("V_MISSING", "NOPE") + ValueParam("V_MUX_LOW", "M_LOWKEY") +
    ValueParam("V_MUX_HIGH", "M_KEY0") + ValueParam("V_S_ALL_LOW", "S_ALL_LOW") + ValueParam("V_S_MIXED", "S_MIXED") +
    ValueParam("V_S_SILENT", "S_LOW_THEN_SILENT") + ValueParam("V_S_EMPTY", "S_EMPTY") + ValueParam("V_FIELD", "F_DYN") +
    ReservedParam("RES", "8") + "<PARAM xsi:type=\"DYNAMIC\"><SHORT-NAME>DYN</SHORT-NAME></PARAM>" +
    R"(<PARAM xsi:type="TABLE-KEY" ID="TK"><SHORT-NAME>TK</SHORT-NAME><TABLE-SNREF SHORT-NAME="NOPE"/></PARAM>)"
    R"(<PARAM xsi:type="TABLE-ENTRY"><SHORT-NAME>TE</SHORT-NAME><TARGET>KEY</TARGET><TABLE-ROW-REF ID-REF="NOPE"/></PARAM>)";

// The two flags are not opposites: V_MUX_LOW expects false for both, because the detectors treat a
// VALUE over a complex DOP differently.
struct VByteOrderCase {
    char const* name;
    bool highLow;  // VParamByteOrderDetector
    bool lowHigh;  // VParamByteFlipDetector

    // GoogleTest prints a failing case through this operator; without it the struct would show up
    // as raw bytes.
    friend std::ostream& operator<<(std::ostream& p_out, VByteOrderCase const& p_case) { return p_out << p_case.name; }
};

class ByteOrderDetection : public ::testing::TestWithParam<VByteOrderCase> {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_P(ByteOrderDetection, AnswersByTheCodedTypeReached)
{
    VByteOrderCase const& testCase = GetParam();
    OdxTestSupport::VLayoutDocument const document(StructureDocument(kParams, kStructures));
    // Widens the name character by character, which is enough only because the case names are
    // plain ASCII.
    VParam& param = document.Param(
        L"S", std::wstring(testCase.name, testCase.name + std::char_traits<char>::length(testCase.name)));

    // A fresh detector for each case matters: V_MISSING and TK contribute no order of their own,
    // so their expected true is the answer the detector starts with.
    VParamByteOrderDetector detector(&document.Layer());
    param.Accept(detector);
    EXPECT_EQ(detector.IsHighLowByteOrder(), testCase.highLow);
    // Has to come before the getter, which throws when no PARAM was visited. It holds even for TE
    // and DYN, which the byte usage rejects as not positionable.
    ASSERT_TRUE(detector.HasPositionableParam());
    EXPECT_EQ(detector.GetPositionableParam(), &param);

    VParamByteFlipDetector flip(&document.Layer());
    param.Accept(static_cast<VParamVisitor&>(flip));
    EXPECT_EQ(flip.IsLowHighByteOrder(), testCase.lowHigh);
}

// In V_S_SILENT, A gives low-high and the unresolved B leaves it, so the structure is uniformly
// low-high and highLow is false. V_S_MIXED meets both orders and falls back to high-low.
INSTANTIATE_TEST_SUITE_P(Cases, ByteOrderDetection,
                         ::testing::Values(VByteOrderCase{"CC_LOW", false, true}, VByteOrderCase{"CC_HIGH", true, false},
                      VByteOrderCase{"PC_LOW", false, true}, VByteOrderCase{"SYS_LOW", false, true},
                      VByteOrderCase{"V_LOW", false, true}, VByteOrderCase{"V_HIGH", true, false},
                      VByteOrderCase{"V_MISSING", true, false},
                      // The byte usage takes a VALUE over a MUX or STRUCTURE for
                      // Motorola; the Intel wrapping looks inside.
                      VByteOrderCase{"V_MUX_LOW", false, false}, VByteOrderCase{"V_MUX_HIGH", true, false},
                      VByteOrderCase{"V_S_ALL_LOW", false, false}, VByteOrderCase{"V_S_MIXED", true, false},
                      VByteOrderCase{"V_S_SILENT", false, false}, VByteOrderCase{"V_S_EMPTY", true, false},
                      VByteOrderCase{"V_FIELD", true, false}, VByteOrderCase{"RES", true, false},
                      VByteOrderCase{"DYN", true, false}, VByteOrderCase{"TK", true, false},
                      VByteOrderCase{"TE", true, false}),
    OdxTestSupport::VCaseName());

class ByteOrderDetectorTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(ByteOrderDetectorTest, ReusedDetectorKeepsThePreviousAnswerForSilentKinds)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(kParams, kStructures));
    VParamByteOrderDetector detector(&document.Layer());
    // Moves the detector off its starting answer; otherwise the check after TK could not tell a
    // kept answer from the initial one.
    document.Param(L"S", L"V_LOW").Accept(detector);
    document.Param(L"S", L"TK").Accept(detector);
    EXPECT_FALSE(detector.IsHighLowByteOrder());
    // A silent PARAM leaves the byte order alone but still replaces the last PARAM visited.
    EXPECT_EQ(detector.GetPositionableParam(), &document.Param(L"S", L"TK"));
    // A RESERVED always answers high-low and becomes the last PARAM.
    document.Param(L"S", L"RES").Accept(detector);
    EXPECT_TRUE(detector.IsHighLowByteOrder());
    EXPECT_EQ(detector.GetPositionableParam(), &document.Param(L"S", L"RES"));
}

TEST_F(ByteOrderDetectorTest, NothingVisitedIsAnAssertionFailure)
{
    // The null layer does no harm here, since no PARAM is visited and so no reference has to be
    // resolved.
    VParamByteOrderDetector detector(nullptr);
    EXPECT_FALSE(detector.HasPositionableParam());
    try {
        detector.GetPositionableParam();
        // Reached only if the getter returns; without it a missing exception would let the test
        // pass.
        ADD_FAILURE() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetErrorCode(), 583443);
        EXPECT_EQ(assertion.GetExpression(), "HasPositionableParam()");
    }
}

// A STRUCTURE that contains itself: where it is met again it counts as
// high-low, so here its orders differ (low-high, then high-low).
TEST_F(ByteOrderDetectorTest, StructureThatContainsItselfEnds)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("V", "S_CYCLE"), Structure("S_CYCLE", ValueParam("A", "L8") + ValueParam("SELF", "S_CYCLE"))));
    VParamByteOrderDetector detector(&document.Layer());
    // Returning at all is half of the test: without a guard against structures still being
    // examined, SELF would lead back into S_CYCLE endlessly.
    document.Param(L"S", L"V").Accept(detector);
    EXPECT_TRUE(detector.IsHighLowByteOrder());
}

// Forty levels of STRUCTUREs that each refer to the next one twice: examined
// once per STRUCTURE, not 2^40 times.
TEST_F(ByteOrderDetectorTest, SharedStructuresAreExaminedOnce)
{
    std::string structures = Structure("N40", ValueParam("A", "L8"));
    // Builds from N39 down to N0. The counter must be signed, because the loop ends when it
    // reaches -1.
    for (int level = 39; level >= 0; --level) {
        std::string const next = "N" + std::to_string(level + 1);
        structures += Structure("N" + std::to_string(level), ValueParam("A", next) + ValueParam("B", next));
    }
    OdxTestSupport::VLayoutDocument const document(StructureDocument(ValueParam("V", "N0"), structures));
    VParamByteOrderDetector detector(&document.Layer());
    document.Param(L"S", L"V").Accept(detector);
    // The single low-high PARAM in N40 has to carry up through all levels to V. B meets a
    // structure that A has already finished, so it must get that structure's stored answer;
    // counting it as high-low, as for a structure that contains itself, would turn this result to
    // true.
    EXPECT_FALSE(detector.IsHighLowByteOrder());
}

}  // namespace
}  // namespace NODXACCESS
