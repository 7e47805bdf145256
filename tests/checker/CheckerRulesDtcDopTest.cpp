// Rules 18 and 38: unique trouble codes among the DTCs written inside a
// DTC-DOP, and an A_UINT32 PHYSICAL-TYPE.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "DtcOdxFixture.h"
#include "LogCapture.h"
#include "checker/CheckerRule018.h"
#include "checker/CheckerRule038.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

using namespace OdxCheckerTest;
using OdxDtcTest::Dtc;
using OdxDtcTest::DtcDop;

// Runs the default checker over DTC-DOPs written as ODX and compares the message and the element
// it reports. Every case goes through VLoadedLayer and RunDefaultChecker, so the two rules are
// tested in their place among the others and not alone. That place matters: when both are broken
// the duplicate code is reported, and a separate test pins the positions of the two rule objects.
// The last test takes the rules out of the checker and shows what Check does when no element was
// set.
std::wstring const kRule18 =
    L"A DTC-DOP holds a set of DTCs that may either be referenced via an odxlink or that may be contained within "
    L"the DTC-DOP. Within this set, every DTC/TROUBLE-CODE must be unique. (Checker rule 18)";
std::wstring const kRule38 = L"The BASE-DATA-TYPE at the PHYSICAL-TYPE must be set to A_UINT32. (Checker rule 38)";

class CheckerRulesDtcDopTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(CheckerRulesDtcDopTest, RuleAndMessagePerCase)
{
    struct VCase {
        char const* name;
        std::string physicalType;
        std::string dtcs;
        // The default-free members are filled by position, so every row has to give all four.
        std::wstring message;  // empty: the DTC-DOP passes both rules
    };
    std::string const uint32 = Physical("A_UINT32");
    // 256 is the 0x100 of the case names. In "same low 32 bits" the first code is 4294967552,
    // which is 4294967296 (2 to the power of 32) plus 256; cut to 32 bits it equals the second
    // code, so the pair counts as a duplicate. The DTC-REF row repeats a code as well but passes,
    // since the comparison covers the DTCs written inside the DTC-DOP.
    std::vector<VCase> const cases = {
        {"distinct codes", uint32, Dtc("D1", "256", "<TEXT>t</TEXT>") + Dtc("D2", "257", "<TEXT>t</TEXT>"), L""},
        {"two inline DTCs 0x100", uint32, Dtc("D1", "256", "<TEXT>t</TEXT>") + Dtc("D2", "256", "<TEXT>t</TEXT>"), kRule18},
        // The DTC view keeps the first of them later on.
        {"inline 0x100 and a DTC-REF to 0x100", uint32, Dtc("D1", "256", "<TEXT>t</TEXT>") + "<DTC-REF ID-REF=\"OTHER_D\"/>",
         L""},
        {"same low 32 bits", uint32, Dtc("D1", "4294967552", "<TEXT>t</TEXT>") + Dtc("D2", "256", "<TEXT>t</TEXT>"), kRule18},
        {"empty DTCS", uint32, "", L""},
        {"A_INT32", Physical("A_INT32"), Dtc("D1", "256", "<TEXT>t</TEXT>"), kRule38},
        {"A_FLOAT64", Physical("A_FLOAT64"), Dtc("D1", "256", "<TEXT>t</TEXT>"), kRule38},
        {"both rules broken", Physical("A_INT32"), Dtc("D1", "256", "<TEXT>t</TEXT>") + Dtc("D2", "256", "<TEXT>t</TEXT>"), kRule18},
    };
    // Gives the DTC-REF row a target that carries the same code, 256. It is put into every
    // document, so the rows differ in the first DTC-DOP alone.
    std::string const other = DtcDop("OTHER", Dtc("OTHER_D", "256", "<TEXT>t</TEXT>"), "", "", uint32);
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        VLoadedLayer layer(
            LayerDocument("<DTC-DOPS>" + DtcDop("DTCDOP", c.dtcs, "", "", c.physicalType) + other + "</DTC-DOPS>"));
        ASSERT_TRUE(layer.IsLoaded());
        ASSERT_EQ(layer.ErrorsText(), "");
        auto* pDtcDop = layer.Find<NODX220::VDtcDop>(L"DTCDOP");
        ASSERT_NE(pDtcDop, nullptr);

        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDtcDop);
        EXPECT_EQ(outcome.message, c.message);
        // Together with the message this also catches a violation that carries an empty text,
        // which the comparison above would take for a pass.
        EXPECT_EQ(outcome.violated, !c.message.empty());
        if (outcome.violated) {
            EXPECT_EQ(outcome.elementId, L"DTCDOP");
            EXPECT_EQ(outcome.pElement, pDtcDop);
        }
    }
}

// ODX requires the PHYSICAL-TYPE, but real files lack it (the loader reports
// it and loads the DTC-DOP all the same): its base type is no A_UINT32.
TEST_F(CheckerRulesDtcDopTest, MissingPhysicalTypeBreaksRule38)
{
    // The last argument, the physical type, is empty. The load errors are not compared here as
    // they are in the table test, because the loader is expected to report the gap.
    VLoadedLayer layer(LayerDocument("<DTC-DOPS>" + DtcDop("DTCDOP", Dtc("D1", "256", "<TEXT>t</TEXT>"), "", "", "") + "</DTC-DOPS>"));
    ASSERT_TRUE(layer.IsLoaded());
    auto* pDtcDop = layer.Find<NODX220::VDtcDop>(L"DTCDOP");
    ASSERT_NE(pDtcDop, nullptr);
    // Guards the premise: if the loader filled in a type of its own, the test would no longer be
    // about a missing one.
    ASSERT_FALSE(pDtcDop->HasPhysicalType());

    VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDtcDop);
    EXPECT_TRUE(outcome.violated);
    EXPECT_EQ(outcome.message, kRule38);
    EXPECT_EQ(outcome.elementId, L"DTCDOP");
}

TEST_F(CheckerRulesDtcDopTest, RulesStandThirdAndFourth)
{
    // An empty layer will do, as no element is checked; the rules are there once the checker is
    // constructed.
    NODX220::VBaseVariant layer(nullptr);
    NODX220::SmidgetsImport::VDefaultRulesChecker checker(layer);
    // Asserted first because the indexes 2 and 3 below need at least four rules.
    ASSERT_GE(checker.GetRuleCount(), 4u);
    // GetRule counts from 0, so index 2 is the third rule. The cast gives null for a rule of
    // another type, which is how a changed order shows up. Rule 18 standing before rule 38 is what
    // decides the "both rules broken" case.
    EXPECT_NE(dynamic_cast<NODX220::SmidgetsImport::VCheckerRule018*>(checker.GetRule(2)), nullptr);
    EXPECT_NE(dynamic_cast<NODX220::SmidgetsImport::VCheckerRule038*>(checker.GetRule(3)), nullptr);
}

TEST_F(CheckerRulesDtcDopTest, CheckWithoutDtcDopIsAnInternalError)
{
    // The rules are created directly, without a checker that would set the DTC-DOP before calling
    // Check.
    NODX220::SmidgetsImport::VCheckerRule018 rule18;
    NODX220::SmidgetsImport::VCheckerRule038 rule38;
    struct VCase {
        // Points at one of the two local rules above, which outlive the loop; nothing is owned
        // here.
        NODX220::SmidgetsImport::VCheckerRule* pRule;
        int code;
    };
    for (VCase const& c : {VCase{&rule18, 60005}, VCase{&rule38, 60006}}) {
        SCOPED_TRACE(c.code);
        try {
            c.pRule->Check();
            // Reached if Check returns normally. ADD_FAILURE records that and carries on, so the
            // second rule is still tried, where FAIL would leave the test.
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            EXPECT_EQ(assertion.GetExpression(), "pDop != 0");
            // Both rules assert the same expression, so the code is what tells them apart: 60005
            // for rule 18 and 60006 for rule 38.
            EXPECT_EQ(assertion.GetErrorCode(), c.code);
        }
    }
}

}  // namespace
