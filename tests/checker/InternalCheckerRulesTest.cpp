// The importer's own two rules: reference cycles through complex DOPs, and
// RESERVED PARAMs whose size is not one fixed bit length.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "LogCapture.h"
#include "checker/InternalCheckerRuleForRecursionsDOPs.h"
#include "checker/InternalCheckerRuleReservedConsistency.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

using namespace OdxCheckerTest;

// The wide texts here are compared with the checker's message character for character, so a change
// in a rule's wording must be repeated in them.
std::wstring const kCycle = L"DOP has cyclic references.";
std::wstring const kReservedSize = L"RESERVED has DIAG-CODED-TYPE with a different size than RESERVED/BIT-LENGTH";

// The id is also written as the SHORT-NAME, so one string serves in references, look-ups and
// expected results. p_params must already be complete PARAM elements, as nothing is escaped or
// checked.
std::string EnvData(std::string const& p_id, std::string const& p_params)
{
    return "<ENV-DATA ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_params +
           "</PARAMS></ENV-DATA>\n";
}

// The value becomes both limits and the tail of the SHORT-NAME, so 2 gives a case C2 that covers
// just the key 2. Cases of one MUX therefore need different values, or their names and ranges
// collide.
std::string Case(std::string const& p_structureId, int p_value)
{
    std::string const value = std::to_string(p_value);
    return "<CASE><SHORT-NAME>C" + value + "</SHORT-NAME><STRUCTURE-REF ID-REF=\"" + p_structureId +
           "\"/><LOWER-LIMIT>" + value + "</LOWER-LIMIT><UPPER-LIMIT>" + value + "</UPPER-LIMIT></CASE>";
}

// The switch key sits in byte 0 and is read through D8, so the document must also contain
// kGoodDop, and the selected STRUCTURE begins behind it at byte 1. An empty default id leaves the
// DEFAULT-CASE out altogether instead of writing an empty reference.
std::string Mux(std::string const& p_id, std::string const& p_defaultStructureId, std::string const& p_cases)
{
    return "<MUX ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
           "<SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"D8\"/></SWITCH-KEY>" +
           (p_defaultStructureId.empty()
                ? std::string()
                : "<DEFAULT-CASE><SHORT-NAME>DEF</SHORT-NAME><STRUCTURE-REF ID-REF=\"" + p_defaultStructureId +
                      "\"/></DEFAULT-CASE>") +
           "<CASES>" + p_cases + "</CASES></MUX>\n";
}

// D8 is where chains end, as it refers to no further DOP. Mux, Table and several dictionary
// entries name it by this id, so each document here includes it. It has to stay above
// kCycleDictionary, because constants of one source file are initialised from top to bottom and
// the dictionary copies this text.
std::string const kGoodDop = Dop("D8", CompuMethod("IDENTICAL"), StandardLength("A_UINT32", 8), Physical("A_UINT32"));

// The PARAM carries an ID because a TABLE-STRUCT does not name its TABLE itself: it points at a
// key such as TK_TS, and the key leads on to the TABLE.
std::string TableKeyParam(std::string const& p_id, std::string const& p_table)
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><TABLE-REF ID-REF=\"" +
           p_table + "\"/></PARAM>";
}

// A TABLE keyed by D8 whose one row holds the STRUCTURE.
std::string Table(std::string const& p_id, std::string const& p_rowStructure)
{
    // The row's ID is derived from the table's, so T_CYC gets T_CYC_R. That keeps the IDs apart in
    // one document although each row has the SHORT-NAME R.
    return "<TABLE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><KEY-DOP-REF ID-REF=\"D8\"/><TABLE-ROW ID=\"" +
           p_id + "_R\"><SHORT-NAME>R</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF=\"" + p_rowStructure +
           "\"/></TABLE-ROW></TABLE>";
}

// Every shape the cycle rule follows, with and without a cycle.
std::string const kCycleDictionary =
    DopList(kGoodDop) + "<STRUCTURES>" + Structure("S_A", ValueParam("TO_B", "S_B", "0")) +
    Structure("S_B", ValueParam("TO_A", "S_A", "0")) + Structure("S_SELF", ValueParam("SELF", "S_SELF", "0")) +
    Structure("S_ENTRY", ValueParam("D", "D8", "0") + ValueParam("INTO_CYCLE", "S_A", "1")) +
    Structure("S_TWICE", ValueParam("FIRST", "S_LEAF", "0") + ValueParam("SECOND", "S_LEAF", "1")) +
    Structure("S_LEAF", ValueParam("D", "D8", "0")) + Structure("S_MISSING", ValueParam("NOWHERE", "MISSING", "0")) +
    Structure("S_IN_MUX", ValueParam("BACK", "M_CYCLE", "0")) + Structure("S_IN_DEFAULT", ValueParam("BACK", "M_DEFAULT", "0")) +
    Structure("S_IN_FIELD", ValueParam("BACK", "F_CYCLE", "0")) + Structure("S_IN_SNFIELD", ValueParam("BACK", "F_SNREF", "0")) +
    Structure("S_VIA_EDD", ValueParam("DESC", "EDD", "0")) + Structure("S_VIA_ENVDATA", ValueParam("E", "ED_CYCLE", "0")) +
    Structure("S_ROW", TableKeyParam("TK_ROW", "T_CYC")) + Structure("S_KEY_OK", TableKeyParam("TK_OK", "T_OK")) +
    Structure("S_KEYHOLDER", TableKeyParam("TK_TS", "T_TS")) +
    Structure("S_TS", R"(<PARAM xsi:type="TABLE-STRUCT"><SHORT-NAME>TS</SHORT-NAME><TABLE-KEY-REF ID-REF="TK_TS"/></PARAM>)") +
    "</STRUCTURES><END-OF-PDU-FIELDS>"
    R"(<END-OF-PDU-FIELD ID="F_CYCLE"><SHORT-NAME>F_CYCLE</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_IN_FIELD"/></END-OF-PDU-FIELD>)"
    R"(<END-OF-PDU-FIELD ID="F_LEAF"><SHORT-NAME>F_LEAF</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_LEAF"/></END-OF-PDU-FIELD>)"
    R"(<END-OF-PDU-FIELD ID="F_MISSING"><SHORT-NAME>F_MISSING</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="MISSING"/></END-OF-PDU-FIELD>)"
    "</END-OF-PDU-FIELDS><DYNAMIC-LENGTH-FIELDS>"
    R"(<DYNAMIC-LENGTH-FIELD ID="F_SNREF"><SHORT-NAME>F_SNREF</SHORT-NAME><BASIC-STRUCTURE-SNREF SHORT-NAME="S_IN_SNFIELD"/><OFFSET>1</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>)"
    "</DYNAMIC-LENGTH-FIELDS><MUXS>" +
    Mux("M_CYCLE", "S_LEAF", Case("S_LEAF", 0) + Case("S_IN_MUX", 1)) +
    Mux("M_DEFAULT", "S_IN_DEFAULT", Case("S_LEAF", 0)) +
    Mux("M_SHARED", "S_LEAF", Case("S_LEAF", 0) + Case("S_LEAF", 1) + Case("MISSING", 2)) + "</MUXS>" +
    "<ENV-DATA-DESCS><ENV-DATA-DESC ID=\"EDD\"><SHORT-NAME>EDD</SHORT-NAME><PARAM-SNREF SHORT-NAME=\"SEL\"/>"
    "<ENV-DATA-REFS><ENV-DATA-REF ID-REF=\"ED_BACK\"/></ENV-DATA-REFS></ENV-DATA-DESC></ENV-DATA-DESCS>"
    "<ENV-DATAS>" +
    EnvData("ED_BACK", ValueParam("BACK", "S_VIA_EDD", "0")) + EnvData("ED_CYCLE", ValueParam("BACK", "S_VIA_ENVDATA", "0")) +
    "</ENV-DATAS><TABLES>" + Table("T_CYC", "S_ROW") + Table("T_OK", "S_LEAF") + Table("T_TS", "S_TS") + "</TABLES>";

class InternalCheckerRulesTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so this object is constructed before
    // the test body, destroyed after it, and carries nothing over to the next one.
    OdxTestSupport::VLogCapture mLog;
};

// Positions count from zero, so of 18 rules the last two are at 16 and 17. The count is asserted
// first because GetRule throws on an index past the end.
TEST_F(InternalCheckerRulesTest, RulesRunLastAtTheirFixedPositions)
{
    // The checker is given the layer by reference, so the layer is declared first and is destroyed
    // after it.
    VBaseVariant layer(nullptr);
    VDefaultRulesChecker checker(layer);
    ASSERT_EQ(checker.GetRuleCount(), 18u);
    EXPECT_NE(dynamic_cast<VInternalCheckerRuleReservedConsistency*>(checker.GetRule(16)), nullptr);
    EXPECT_NE(dynamic_cast<VInternalCheckerRuleForRecursionsDOPs*>(checker.GetRule(17)), nullptr);
}

// One loaded dictionary serves all cases, and each case starts a check at a different DOP. The
// reported element shows where the chain closed, which is the start itself only if the start lies
// on the cycle.
TEST_F(InternalCheckerRulesTest, CycleIsReportedWithTheDopThatClosesIt)
{
    VLoadedLayer layer(LayerDocument(kCycleDictionary));
    ASSERT_TRUE(layer.IsLoaded());
    // The dictionary contains cycles and references to MISSING on purpose, and neither may count
    // as a loading error. If anything else failed to load, the outcomes below would prove nothing,
    // so the test stops here.
    ASSERT_EQ(layer.ErrorsText(), "");

    struct VCase {
        wchar_t const* start;
        wchar_t const* closing;  // null: no violation
    };
    // S_ENTRY runs to S_A, S_B and S_A again, so S_A is named. M_CYCLE closes through its case 1,
    // while M_DEFAULT closes through its DEFAULT-CASE alone, as its one case ends at S_LEAF. S_TS
    // goes through the key TK_TS to the table T_TS, whose row holds S_TS again.
    std::vector<VCase> const cases = {
        {L"S_A", L"S_A"},
        {L"S_B", L"S_B"},
        {L"S_SELF", L"S_SELF"},
        // The DOP met a second time, not the one the check started from.
        {L"S_ENTRY", L"S_A"},
        // Siblings and MUX cases that share a STRUCTURE close no cycle.
        {L"S_TWICE", nullptr},
        {L"M_SHARED", nullptr},
        {L"F_LEAF", nullptr},
        {L"M_CYCLE", L"M_CYCLE"},
        {L"S_IN_MUX", L"S_IN_MUX"},
        {L"M_DEFAULT", L"M_DEFAULT"},
        {L"F_CYCLE", L"F_CYCLE"},
        {L"S_IN_FIELD", L"S_IN_FIELD"},
        {L"F_SNREF", L"F_SNREF"},
        {L"ED_CYCLE", L"ED_CYCLE"},
        // References that do not resolve are not followed.
        {L"S_MISSING", nullptr},
        {L"F_MISSING", nullptr},
        // An ENV-DATA-DESC's ENV-DATAs and the row STRUCTUREs of a
        // TABLE-KEY's or TABLE-STRUCT's TABLE are on the chain.
        {L"S_VIA_EDD", L"S_VIA_EDD"},
        {L"EDD", L"EDD"},
        {L"S_ROW", L"S_ROW"},
        {L"S_TS", L"S_TS"},
        {L"S_KEY_OK", nullptr},
    };
    for (VCase const& c : cases) {
        // Widths are converted character by character, which is enough because the ids are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.start, c.start + std::wcslen(c.start)));
        // The look-up uses the common base class, since the starts are STRUCTUREs, MUXes, fields,
        // ENV-DATAs and an ENV-DATA-DESC.
        VDopBase* pStart = layer.Find<VDopBase>(c.start);
        ASSERT_NE(pStart, nullptr);
        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pStart);
        if (c.closing == nullptr) {
            EXPECT_FALSE(outcome.violated) << std::string(outcome.message.begin(), outcome.message.end());
            continue;
        }
        ASSERT_TRUE(outcome.violated);
        EXPECT_EQ(outcome.message, kCycle);
        EXPECT_EQ(outcome.elementId, c.closing);
        // Comparing addresses proves that the loaded object itself is reported, not just some
        // element with the same id.
        EXPECT_EQ(outcome.pElement, layer.Find<VDopBase>(c.closing));
    }
}

// What one run found free of cycles is remembered; a run that found a cycle
// leaves nothing behind that would hide it from the next check.
TEST_F(InternalCheckerRulesTest, OneCheckerReportsTheCycleEveryTime)
{
    VLoadedLayer layer(LayerDocument(kCycleDictionary));
    ASSERT_TRUE(layer.IsLoaded());
    // A single checker handles the whole sequence; with a new one for each start, nothing
    // remembered from an earlier run could influence a later one.
    VDefaultRulesChecker checker(layer.Layer());
    // The order matters. S_TWICE passes first, S_ENTRY fails, S_LEAF must still pass after that
    // failure, and the second S_ENTRY must fail just like the first. S_B then enters the same
    // cycle from its other side, so S_B is named instead of S_A.
    for (wchar_t const* start : {L"S_TWICE", L"S_ENTRY", L"S_LEAF", L"S_ENTRY", L"S_B"}) {
        SCOPED_TRACE(std::string(start, start + std::wcslen(start)));
        // The std::wstring makes this a comparison of text; two wchar_t pointers would be compared
        // by address.
        bool const cycleExpected = std::wstring(start) != L"S_TWICE" && std::wstring(start) != L"S_LEAF";
        try {
            checker.Check(*layer.Find<VDopBase>(start));
            // Check reports a violation by throwing, so this line is reached only when the start
            // passed.
            EXPECT_FALSE(cycleExpected);
        } catch (VSkipDopImportException const& violation) {
            EXPECT_TRUE(cycleExpected);
            EXPECT_EQ(violation.GetMessage(), kCycle);
            EXPECT_EQ(violation.GetElementId(), std::wstring(start) == L"S_B" ? L"S_B" : L"S_A");
        }
    }
}

// Every level is a MUX whose two CASEs and DEFAULT-CASE hold a STRUCTURE
// that references the next level twice: following every chain anew would
// take 6^30 steps.
TEST_F(InternalCheckerRulesTest, SharedSubStructuresAreFollowedOnce)
{
    int const levels = 30;
    std::string muxes;
    std::string structures;
    for (int level = 0; level < levels; ++level) {
        std::string const suffix = std::to_string(level);
        // The chain runs M0, S0, M1, S1 and so on. At level 29 there is no next MUX, so S29 refers
        // to D8 and the chain ends without a cycle.
        std::string const next = level + 1 < levels ? "M" + std::to_string(level + 1) : "D8";
        // The DEFAULT-CASE and both CASEs hold the same STRUCTURE, which gives three ways from a
        // MUX to its level's STRUCTURE, and the two PARAMs below double them.
        muxes += Mux("M" + suffix, "S" + suffix, Case("S" + suffix, 0) + Case("S" + suffix, 1));
        structures += Structure("S" + suffix, ValueParam("A", next, "0") + ValueParam("B", next, "1"));
    }
    VLoadedLayer layer(
        LayerDocument(DopList(kGoodDop) + "<STRUCTURES>" + structures + "</STRUCTURES><MUXS>" + muxes + "</MUXS>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    // Timing starts after loading, so the limit covers the two checks alone. Ten seconds is ample
    // for work that grows with the number of levels, whereas 6^30 is about 2.2 * 10^23 steps.
    auto const start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunDefaultChecker(layer.Layer(), *layer.Find<VMux>(L"M0")).violated);
    EXPECT_FALSE(RunDefaultChecker(layer.Layer(), *layer.Find<VStructure>(L"S0")).violated);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// A long chain of nested STRUCTUREs that closes on its first one: found
// without running out of stack, and checking every STRUCTURE on the way does
// not walk the chain below it again.
TEST_F(InternalCheckerRulesTest, LongChainIsFollowedWithoutRecursion)
{
    int const levels = 20000;
    std::string structures;
    for (int level = 0; level < levels; ++level) {
        // The last STRUCTURE, S19999, refers to CLOSE, and CLOSE refers back to S0, so the cycle
        // spans 20001 STRUCTUREs.
        std::string const next = level + 1 < levels ? "S" + std::to_string(level + 1) : "CLOSE";
        structures += Structure("S" + std::to_string(level), ValueParam("P", next, "0"));
    }
    // OPEN is loaded along with the chain but nothing refers to it yet; it gives the second half
    // of the test an end that leads only to D8.
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop) + "<STRUCTURES>" + structures +
                                     Structure("CLOSE", ValueParam("BACK", "S0", "0")) +
                                     Structure("OPEN", ValueParam("END", "D8", "0")) + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    // This check has to come before CLOSE is pointed elsewhere below, as that change is made in
    // the loaded model and removes the cycle.
    VCheckOutcome const cycle = RunDefaultChecker(layer.Layer(), *layer.Find<VStructure>(L"S0"));
    EXPECT_TRUE(cycle.violated);
    EXPECT_EQ(cycle.elementId, L"S0");

    // Without the closing reference the whole chain passes.
    dynamic_cast<VValue&>(*layer.Find<VStructure>(L"CLOSE")->GetParamCollection()->begin())
        .GetDopBaseLink()
        ->SetDopBase(layer.Find<VStructure>(L"OPEN"));
    // The chain now runs from S0 over CLOSE and OPEN to D8. Only this passing check is timed,
    // since it has to get through the whole chain and clear each STRUCTURE on it.
    auto const start = std::chrono::steady_clock::now();
    EXPECT_FALSE(RunDefaultChecker(layer.Layer(), *layer.Find<VStructure>(L"S0")).violated);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// The limit is 4294967295, or 2^32 - 1. Cut to 32 bits, 4294967296 would become 0 and 4294967304
// would become 8, both accepted lengths, so these two cases show that the value is judged before
// any such loss.
TEST_F(InternalCheckerRulesTest, ReservedMustHaveOneFixedThirtyTwoBitLength)
{
    struct VCase {
        // Kept as text because it goes into the document as it stands and also labels the trace.
        char const* bitLength;
        bool violated;
    };
    std::vector<VCase> const cases = {
        {"8", false},
        {"0", false},
        {"4294967295", false},
        {"4294967296", true},
        {"4294967304", true},
    };
    std::string params;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Case i becomes the PARAM R followed by i, and the expected element id below is built in
        // the same way.
        params += ReservedParam("R" + std::to_string(i), cases[i].bitLength, "0");
    }
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop) + "<STRUCTURES>" +
                                     Structure("S", params + ValueParam("V", "D8", "0")) + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    VParamCollection& collection = *layer.Find<VStructure>(L"S")->GetParamCollection();
    std::size_t i = 0;
    // PARAMs and cases are walked side by side, which relies on the collection keeping document
    // order. The five RESERVEDs come first, so index 5 is the VALUE V, and the loop ends there
    // before cases is read past its end.
    for (VParam& param : collection) {
        if (i == cases.size()) {
            // The VALUE is no RESERVED.
            EXPECT_FALSE(RunDefaultChecker(layer.Layer(), param).violated);
            break;
        }
        SCOPED_TRACE(cases[i].bitLength);
        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), param);
        EXPECT_EQ(outcome.violated, cases[i].violated);
        if (cases[i].violated) {
            EXPECT_EQ(outcome.message, kReservedSize);
            EXPECT_EQ(outcome.elementId, L"R" + std::to_wstring(i));
            EXPECT_EQ(outcome.pElement, &param);
        }
        ++i;
    }

    // Reached from the STRUCTURE, the first offending RESERVED is named.
    VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *layer.Find<VStructure>(L"S"));
    EXPECT_TRUE(outcome.violated);
    EXPECT_EQ(outcome.message, kReservedSize);
    // R0 to R2 pass and R3 holds 4294967296. R4 offends too, but it comes later and is not the one
    // named.
    EXPECT_EQ(outcome.elementId, L"R3");
}

TEST_F(InternalCheckerRulesTest, ReservedRuleWithoutLayerPasses)
{
    VReserved reserved(nullptr);
    // This length is a violation when the rule runs with a layer, so passing here is due to the
    // layer's absence and not to a harmless value. The rule is used directly, without a checker
    // that could supply a layer.
    reserved.SetBitLength(4294967296u);
    VInternalCheckerRuleReservedConsistency rule;
    rule.SetParam(&reserved);
    EXPECT_NO_THROW(rule.Check());
}

// Running a rule before an element is bound to it is a programming error, so it ends in an
// assertion exception and not in the import exception used for violations.
TEST_F(InternalCheckerRulesTest, RuleWithoutElementIsAnInternalError)
{
    VInternalCheckerRuleReservedConsistency reservedRule;
    VInternalCheckerRuleForRecursionsDOPs cycleRule;
    std::vector<std::pair<VCheckerRule*, char const*>> const cases = {
        {&reservedRule, "GetParam() != 0"},
        {&cycleRule, "GetComplexDop() != 0"},
    };
    for (auto const& [pRule, expression] : cases) {
        SCOPED_TRACE(expression);
        try {
            pRule->Check();
            // Reached only if Check returned normally. An exception of another type is not caught
            // here and fails the test through the framework.
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            EXPECT_EQ(assertion.GetExpression(), expression);
            // Both rules use the code 60014, so only the expression tells which of them raised the
            // assertion.
            EXPECT_EQ(assertion.GetErrorCode(), 60014);
        }
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
