// The walk of the default checker: which elements it reaches from the one
// under check, in which order, and how a violation ends it.
#include <gtest/gtest.h>

#include <chrono>
#include <list>
#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "LogCapture.h"
#include "checker/CheckerRule.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {
namespace {

using namespace OdxCheckerTest;

// Two tests compare the message of the violation with this text in full, rule number included, so
// any change of the wording in the rule must be made here too.
std::wstring const kRule12 =
    L"DIAG-CODED-TYPE/MIN-LENGTH must be lower or equal than DIAG-CODED-TYPE/MAX-LENGTH. (Checker rule 12)";

// Writes "<kind>:<SHORT-NAME>" for every element a rule of its kind is run on.
class VRecordingRules {
public:
    // Each recorder keeps a reference to mLog, so this object has to stay alive and in place while
    // the checker runs: a copy would get its own log, but the rules would go on writing to the
    // first one. The rules are added behind those the checker already has, so a default rule that
    // throws on an element keeps the recorder from logging it.
    explicit VRecordingRules(VRulesChecker& p_checker)
    {
        p_checker.AddRule(new VDtcRecorder(mLog));
        p_checker.AddRule(new VComplexRecorder(mLog));
        p_checker.AddRule(new VDopRecorder(mLog));
        p_checker.AddRule(new VParamRecorder(mLog));
    }
    // The log is not cleared between checks: a second Check on the same checker appends to the
    // entries of the first.
    std::vector<std::string> const& Log() const { return mLog; }

private:
    // Cuts each wide character down to a char, which is enough for the ASCII names in these
    // documents. Being static, it can be called from the nested recorders, which have no pointer
    // to the enclosing object.
    static std::string Name(VOdxElement const* p_pElement)
    {
        std::wstring const& name = p_pElement->GetShortName();
        return std::string(name.begin(), name.end());
    }
    // There is one recorder per rule kind, each overriding Check and reading the element under
    // check from the getter of its own base class.
    class VDtcRecorder : public VDTCDopBasedCheckerRule {
    public:
        explicit VDtcRecorder(std::vector<std::string>& p_log) : mLog(p_log) {}
        void Check() override { mLog.push_back("dtc:" + Name(GetDtcDop())); }
        std::vector<std::string>& mLog;
    };
    class VComplexRecorder : public VComplexDopBasedCheckerRule {
    public:
        explicit VComplexRecorder(std::vector<std::string>& p_log) : mLog(p_log) {}
        void Check() override
        {
            GetDiagLayer();  // set by the checker before every run
            mLog.push_back("complex:" + Name(GetComplexDop()));
        }
        std::vector<std::string>& mLog;
    };
    class VDopRecorder : public VDopBasedCheckerRule {
    public:
        explicit VDopRecorder(std::vector<std::string>& p_log) : mLog(p_log) {}
        void Check() override { mLog.push_back("dop:" + Name(GetDataObjectProp())); }
        std::vector<std::string>& mLog;
    };
    class VParamRecorder : public VParamBasedCheckerRule {
    public:
        explicit VParamRecorder(std::vector<std::string>& p_log) : mLog(p_log) {}
        void Check() override { mLog.push_back("param:" + Name(GetParam())); }
        std::vector<std::string>& mLog;
    };

    // Shared by the four recorders, so the order of entries across the kinds is the order of the
    // walk.
    std::vector<std::string> mLog;
};

// Gives the walk a DOP-REF in a PARAM type other than VALUE. Position and constant are fixed, as
// the tests care only about the reference.
std::string PhysConstParam(std::string const& p_name, std::string const& p_dopId)
{
    return "<PARAM xsi:type=\"PHYS-CONST\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF "
           "ID-REF=\"" +
           p_dopId + "\"/></PARAM>";
}

// Passes the default rules, so a walk that reaches it goes on to the next element.
std::string const kGoodDop =
    Dop("D_OK", CompuMethod("IDENTICAL"), StandardLength("A_UINT32"), Physical("A_UINT32"));
// Breaks rule 12 only.
std::string const kRule12Dop =
    Dop("D_BAD", CompuMethod("IDENTICAL"), MinMaxLength("A_BYTEFIELD", 4, 2), Physical("A_BYTEFIELD"));

// GoogleTest builds a new fixture object for each test, so the log capture starts with the test
// and ends with it.
class DefaultRulesCheckerTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

// Every element before what it references, references in document order;
// one that the references reach again is not checked again. A reference
// that does not resolve is not followed.
TEST_F(DefaultRulesCheckerTest, WalkOrderFollowsResolvableReferencesOnce)
{
    // SYSTEM is the third PARAM type with a DOP-REF in this test, after VALUE and PHYS-CONST. It
    // stands behind the unresolvable P4, so its entry also shows that the walk goes on after a
    // missing target.
    std::string const systemParam =
        "<PARAM xsi:type=\"SYSTEM\" SYSPARAM=\"TIMESTAMP\"><SHORT-NAME>P5</SHORT-NAME><BYTE-POSITION>3"
        "</BYTE-POSITION><DOP-REF ID-REF=\"D_SYS\"/></PARAM>";
    // S_TOP refers to S_SHARED twice and before its definition. P4 names an ID that the document
    // does not define.
    VLoadedLayer layer(LayerDocument(
        DopList(kGoodDop + Dop("D_PC", CompuMethod("IDENTICAL"), StandardLength("A_UINT32"), Physical("A_UINT32")) +
                Dop("D_SYS", CompuMethod("IDENTICAL"), StandardLength("A_UINT32"), Physical("A_UINT32"))) +
        "<STRUCTURES>" +
        Structure("S_TOP", ValueParam("P1", "S_SHARED", "0") + ValueParam("P2", "S_SHARED", "1") +
                               PhysConstParam("P3", "D_PC") + ValueParam("P4", "MISSING", "2") + systemParam) +
        Structure("S_SHARED", ValueParam("PS", "D_OK", "0")) + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    // The dangling reference of P4 does not count as a load error here, so the walk really meets
    // it.
    ASSERT_EQ(layer.ErrorsText(), "");

    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    EXPECT_NO_THROW(checker.Check(*layer.Find<VStructure>(L"S_TOP")));
    // P1 leads into S_SHARED, PS and D_OK before P2 has its turn. P2 itself is logged, but
    // S_SHARED behind it is not entered again. P4 has no entry after it because MISSING resolves
    // to nothing.
    EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"complex:S_TOP", "param:P1", "complex:S_SHARED",
                                                        "param:PS", "dop:D_OK", "param:P2", "param:P3",
                                                        "dop:D_PC", "param:P4", "param:P5", "dop:D_SYS"}));

    // A new check starts afresh.
    EXPECT_NO_THROW(checker.Check(*layer.Find<VStructure>(L"S_SHARED")));
    // The 11 entries from above plus complex:S_SHARED, param:PS and dop:D_OK. If the checker still
    // remembered S_SHARED from the first check, the count would stay at 11.
    EXPECT_EQ(recorder.Log().size(), 14u);
}

// The check starts at S_OUTER and the fault lies two references deeper, so the exception must
// carry the DOP that broke the rule and not the element the check was called with.
TEST_F(DefaultRulesCheckerTest, NestedViolationNamesTheNestedDop)
{
    // P_LATE refers to a good DOP behind the bad one, so its absence from the log shows that the
    // walk stopped.
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop + kRule12Dop) + "<STRUCTURES>" +
                                     Structure("S_OUTER", ValueParam("P1", "S_INNER", "0")) +
                                     Structure("S_INNER", ValueParam("P_OK", "D_OK", "0") + ValueParam("P_BAD", "D_BAD", "1") +
                                                              ValueParam("P_LATE", "D_OK", "2")) +
                                     "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    try {
        checker.Check(*layer.Find<VStructure>(L"S_OUTER"));
        // Without this a check that throws nothing would skip the expectations in the handler and
        // go unnoticed.
        FAIL() << "no violation";
    } catch (VSkipDopImportException const& violation) {
        EXPECT_EQ(violation.GetMessage(), kRule12);
        EXPECT_EQ(violation.GetElementId(), L"D_BAD");
        // Compares addresses: the exception points at the element in the loaded model, so it can
        // be used only as long as the layer lives.
        EXPECT_EQ(violation.GetElement(), layer.Find<VDataObjectProp>(L"D_BAD"));
    }
    // The first violation ends the walk: nothing after D_BAD's rule 12.
    EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"complex:S_OUTER", "param:P1", "complex:S_INNER",
                                                        "param:P_OK", "dop:D_OK", "param:P_BAD"}));
    // The checker is usable again after a violation.
    EXPECT_NO_THROW(checker.Check(*layer.Find<VDataObjectProp>(L"D_OK")));
}

// D_OK is used by P1 and P2 but logged once, which shows that the list shares one memory of
// checked elements instead of starting afresh for each PARAM.
TEST_F(DefaultRulesCheckerTest, CheckParamsChecksEveryParamInOrderAsOneCheck)
{
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop + kRule12Dop) + "<STRUCTURES>" +
                                     Structure("S", ValueParam("P1", "D_OK", "0") + PhysConstParam("P2", "D_OK") +
                                                        ValueParam("P3", "D_BAD", "1") + ValueParam("P4", "D_OK", "2")) +
                                     "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    // The list is passed without its STRUCTURE, so no complex:S entry appears in the log.
    VParamCollection& params = *layer.Find<VStructure>(L"S")->GetParamCollection();

    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    try {
        checker.CheckParams(params);
        FAIL() << "no violation";
    } catch (VSkipDopImportException const& violation) {
        EXPECT_EQ(violation.GetMessage(), kRule12);
        EXPECT_EQ(violation.GetElementId(), L"D_BAD");
    }
    // P3 is logged before its DOP is checked; rule 12 then throws at D_BAD, and P4 is not reached.
    EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"param:P1", "dop:D_OK", "param:P2", "param:P3"}));
}

TEST_F(DefaultRulesCheckerTest, DtcDopRunsOnlyTheDtcDopRulesAndIsNotDescended)
{
    // Its DIAG-CODED-TYPE and PHYSICAL-TYPE would break rules 11 and 114 in a
    // DATA-OBJECT-PROP; the DTC-DOP rules 18 and 38 pass.
    VLoadedLayer layer(LayerDocument(R"(<DTC-DOPS><DTC-DOP ID="DTCDOP"><SHORT-NAME>DTCDOP</SHORT-NAME>
      <DIAG-CODED-TYPE xsi:type="MIN-MAX-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32" TERMINATION="ZERO">
        <MIN-LENGTH>1</MIN-LENGTH>
      </DIAG-CODED-TYPE>
      <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"><PRECISION>2</PRECISION></PHYSICAL-TYPE>
      <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
      <DTCS><DTC ID="DTC1"><SHORT-NAME>DTC1</SHORT-NAME><TROUBLE-CODE>256</TROUBLE-CODE><TEXT>text</TEXT></DTC></DTCS>
    </DTC-DOP></DTC-DOPS>)"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");
    auto* pDtcDop = layer.Find<VDtcDop>(L"DTCDOP");
    ASSERT_NE(pDtcDop, nullptr);

    // This run has the default rules alone and tells whether they accept the DTC-DOP. The second
    // run, with the recorders, tells which rule kinds were applied.
    EXPECT_FALSE(RunDefaultChecker(layer.Layer(), *pDtcDop).violated);
    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    checker.Check(*pDtcDop);
    EXPECT_EQ(recorder.Log(), (std::vector<std::string>{"dtc:DTCDOP"}));
}

// The DIAG-CODED-TYPE passed here holds the very lengths that break rule 12, 4 as minimum and 2 as
// maximum. Still nothing is raised, because the rule runs on the DOP and not on its parts. Passing
// the layer does not make the checker descend into its DOPs either.
TEST_F(DefaultRulesCheckerTest, ElementOfNoRuleKindIsLeftAlone)
{
    VLoadedLayer layer(LayerDocument(DopList(kRule12Dop)));
    ASSERT_TRUE(layer.IsLoaded());
    VDataObjectProp* pDop = layer.Find<VDataObjectProp>(L"D_BAD");
    ASSERT_NE(pDop, nullptr);

    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    EXPECT_NO_THROW(checker.Check(*pDop->GetDiagCodedType()));
    EXPECT_NO_THROW(checker.Check(layer.Layer()));
    EXPECT_TRUE(recorder.Log().empty());
}

// STRUCTUREs that share their sub-structures: every level references the
// next one twice. Following each reference anew would take 2^40 steps.
TEST_F(DefaultRulesCheckerTest, SharedSubStructuresAreCheckedOnce)
{
    int const levels = 40;
    std::string structures;
    for (int level = 0; level < levels; ++level) {
        // The last level refers to the DOP, so the chain ends in an element without further
        // references.
        std::string const next = level + 1 < levels ? "S" + std::to_string(level + 1) : "D_OK";
        structures += Structure("S" + std::to_string(level), ValueParam("A", next, "0") + ValueParam("B", next, "1"));
    }
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop) + "<STRUCTURES>" + structures + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    VDefaultRulesChecker checker(layer.Layer());
    VRecordingRules recorder(checker);
    checker.Check(*layer.Find<VStructure>(L"S0"));
    // Each STRUCTURE and each of its two PARAMs once, and the DOP at the end.
    EXPECT_EQ(recorder.Log().size(), static_cast<std::size_t>(3 * levels + 1));
    // In S39, A leads to D_OK and B follows. The walk then returns level by level to the pending B
    // of each STRUCTURE, so the last entry is the B of S0 and the DOP stands in the middle of the
    // log.
    EXPECT_EQ(recorder.Log().back(), "param:B");
}

// A reference cycle cannot make the walk go round; whether a cycle is
// allowed is a rule's matter, so the walk is shown here without rules.
TEST_F(DefaultRulesCheckerTest, ReferenceCycleEndsTheWalk)
{
    VLoadedLayer layer(LayerDocument("<STRUCTURES>" + Structure("S_A", ValueParam("TO_B", "S_B", "0")) +
                                     Structure("S_B", ValueParam("TO_A", "S_A", "0")) + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    VDefaultRulesChecker checker(layer.Layer());
    // Must come before the recorders are added, as it would remove them too.
    checker.DeleteAllRules();
    VRecordingRules recorder(checker);
    // TO_A is logged as a PARAM of S_B, but its target S_A was already checked, so the walk ends
    // after four entries.
    checker.Check(*layer.Find<VStructure>(L"S_A"));
    EXPECT_EQ(recorder.Log(),
              (std::vector<std::string>{"complex:S_A", "param:TO_B", "complex:S_B", "param:TO_A"}));
}

// The walk keeps its own stack: a long chain of nested STRUCTUREs does not
// deepen the call stack of the check.
TEST_F(DefaultRulesCheckerTest, DeepNestingIsWalkedWithoutRecursion)
{
    int const levels = 20000;
    std::string structures;
    for (int level = 0; level < levels; ++level) {
        std::string const next = level + 1 < levels ? "S" + std::to_string(level + 1) : "D_OK";
        structures += Structure("S" + std::to_string(level), ValueParam("P", next, "0"));
    }
    VLoadedLayer layer(LayerDocument(DopList(kGoodDop) + "<STRUCTURES>" + structures + "</STRUCTURES>"));
    ASSERT_TRUE(layer.IsLoaded());

    VDefaultRulesChecker checker(layer.Layer());
    // Leaves the recorders as the only rules, so the test depends on the walk alone. The order
    // matters: recorders added earlier would be deleted here.
    checker.DeleteAllRules();
    VRecordingRules recorder(checker);
    checker.Check(*layer.Find<VStructure>(L"S0"));
    // One STRUCTURE and one PARAM per level plus the DOP: 2 * 20000 + 1 = 40001 entries.
    EXPECT_EQ(recorder.Log().size(), static_cast<std::size_t>(2 * levels + 1));
    EXPECT_EQ(recorder.Log().back(), "dop:D_OK");
}

// A DOP reached twice within one check is run through the rules twice as
// long as it raises a warning: its warning comes once per reach.
TEST_F(DefaultRulesCheckerTest, WarningsOfASharedDopComeOncePerReach)
{
    // The scale divides by 2.5, which is not an unsigned integer. That is worth a warning but does
    // not break a rule, so the walk goes on to P2.
    std::string const linearDop =
        Dop("D_LINEAR",
            CompuMethod("LINEAR", "<COMPU-SCALE><COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>0</V><V>1</V>"
                                  "</COMPU-NUMERATOR><COMPU-DENOMINATOR><V>2.5</V></COMPU-DENOMINATOR>"
                                  "</COMPU-RATIONAL-COEFFS></COMPU-SCALE>"),
            StandardLength("A_UINT32"), Physical("A_FLOAT64"));
    VLoadedLayer layer(LayerDocument(DopList(linearDop) + "<STRUCTURES>" +
                                         Structure("S", ValueParam("P1", "D_LINEAR", "0") +
                                                            ValueParam("P2", "D_LINEAR", "4")) +
                                         "</STRUCTURES>", "BASE-VARIANT", "BV", "2.1.0"));
    ASSERT_TRUE(layer.IsLoaded());
    ASSERT_EQ(layer.ErrorsText(), "");

    VImportResultInfo result;
    // The environment is a singleton and keeps a pointer to this local object, so the pointer has
    // to be taken back before the test returns.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    // The helper reports a violation in its outcome, which is looked at only after the container
    // has been reset.
    VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *layer.Find<VStructure>(L"S"));
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);

    EXPECT_FALSE(outcome.violated);
    std::wstring const warning =
        L"DOP 'D_LINEAR' uses COMPU-DENOMINATOR value which is different to xsd:unsignedInt (CR228).";
    // The list keeps duplicates: one entry for the reach through P1 and one for P2.
    EXPECT_EQ(result.GetWarnings(), (std::list<std::wstring>{warning, warning}));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
