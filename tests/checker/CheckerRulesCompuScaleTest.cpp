// Rules 52, 117, 130, 138 and 228: the COMPU-SCALEs of a DATA-OBJECT-PROP's
// COMPU-INTERNAL-TO-PHYS.
#include <gtest/gtest.h>

#include <list>
#include <utility>
#include <string>
#include <vector>

#include "CheckerTestDocument.h"
#include "LogCapture.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace {

using namespace OdxCheckerTest;

// Feeds hand-written COMPU-SCALEs to the default checker and compares the message it ends with,
// letter for letter, against the texts below. The string helpers write single scales, CompuMethod
// and Dop wrap them into a DATA-OBJECT-PROP with the ID "DOP", and VLoadedLayer loads the finished
// document. RunDefaultChecker then turns the end of the check into a VCheckOutcome. The
// denominator rule can also end in a warning, so two tests read the places where warnings arrive:
// the import result and the captured log. Both places hang on process-wide singletons, which a
// test has to set before the check and put back afterwards.
std::wstring const kRule52 =
    L"Each COMP-INTERNAL-TO-PHYS/COMPU-SCALE of type TAB-INTP must contain exactly one LOWER-LIMIT with CONTENT of "
    L"numerical type (no empty string) and no UPPER-LIMIT. (Checker rule 52)";
std::wstring const kRule117 =
    L"If the DIAG-CODED-TYPE of a DATA-OBJECT-PROP is defined as a string type the definition of a range for "
    L"COMPU-METHOD/CATEGORY[TEXTTABLE]/COMPU-SCALES/COMPU-SCALE is not allowed. In this case LOWER-LIMIT/CONTENT "
    L"must be identical with UPPER-LIMIT/CONTENT. (Checker rule 117)";
std::wstring const kRule130 =
    L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except the COMPU-METHOD is of CATEGORY "
    L"LINEAR. If no UPPER-LIMIT is defined the COMPU-SCALE will be applied only for the value defined in "
    L"LOWER-LIMIT/CONTENT. In this case INTERVAL-TYPE at LOWER-LIMIT must be defined as CLOSED. (Checker rule 130)";
// The two spaces before "must" belong to the expected text: the outcome is compared by exact
// equality, so tidying them here makes the "inverse 1 and 2" case fail.
std::wstring const kRule138 =
    L"COMPU-INVERSE-VALUE of all the COMPU-SCALEs with same physical string value  must be identical. (Checker rule "
    L"138)";
std::wstring const kRule228 =
    L"In the case of (scale) linear calculation, the content of V inside COMPU-DENOMINATOR shall match the Schema "
    L"datatype xsd:unsignedInt regardless of the datatypes. (Checker rule 228)";
// The quoted name is the one given to the element under test, so renaming "DOP" in the documents
// means changing this text too. The test without a document sets just an ID and expects the same
// text, so the ID is what the warning shows there.
std::wstring const kWarning228 =
    L"DOP 'DOP' uses COMPU-DENOMINATOR value which is different to xsd:unsignedInt (CR228).";

// A TAB-INTP point: the LOWER-LIMIT as given (null: none), an optional
// UPPER-LIMIT.
std::string TabIntpScale(char const* p_lower, char const* p_upper = nullptr)
{
    // Null and "" are different inputs. Null leaves the LOWER-LIMIT element out, while "" writes
    // an empty one; the cases "tab-intp no lower" and "tab-intp empty" rest on that difference.
    // TabIntpScale("1", "2") writes both limits.
    std::string text = "<COMPU-SCALE>";
    if (p_lower != nullptr) {
        text += std::string("<LOWER-LIMIT>") + p_lower + "</LOWER-LIMIT>";
    }
    if (p_upper != nullptr) {
        text += std::string("<UPPER-LIMIT>") + p_upper + "</UPPER-LIMIT>";
    }
    return text + "<COMPU-CONST><V>1</V></COMPU-CONST></COMPU-SCALE>";
}

// p_limits and p_inverse are finished elements, as Limits() and Inverse() return them, and go in
// unchanged; p_text is bare text that gets its VT here. An empty p_inverse leaves no trace in the
// scale.
std::string TextScale(std::string const& p_limits, std::string const& p_text, std::string const& p_inverse = "")
{
    return "<COMPU-SCALE>" + p_limits + p_inverse + "<COMPU-CONST><VT>" + p_text + "</VT></COMPU-CONST></COMPU-SCALE>";
}

// An empty interval type drops the whole INTERVAL-TYPE attribute instead of writing it with no
// value, so the cases can tell a limit without the attribute from one marked CLOSED. Limits("0",
// "3", "OPEN", "OPEN") marks both ends, Limits("0", "0") neither.
std::string Limits(std::string const& p_lower, std::string const& p_upper, std::string const& p_lowerType = "",
                   std::string const& p_upperType = "")
{
    auto attribute = [](std::string const& p_type) {
        return p_type.empty() ? std::string() : " INTERVAL-TYPE=\"" + p_type + "\"";
    };
    return "<LOWER-LIMIT" + attribute(p_lowerType) + ">" + p_lower + "</LOWER-LIMIT><UPPER-LIMIT" +
           attribute(p_upperType) + ">" + p_upper + "</UPPER-LIMIT>";
}

// The value comes with its own tag, so the caller picks between a number, "<V>1</V>", and a text,
// "<VT>a</VT>". The rule 138 cases need both.
std::string Inverse(std::string const& p_value)
{
    return "<COMPU-INVERSE-VALUE>" + p_value + "</COMPU-INVERSE-VALUE>";
}

// TEXTTABLE scales for the coded values 0, 1, 2 ...: each a text and an
// inverse value (empty: none).
std::string TextScales(std::vector<std::pair<std::string, std::string>> const& p_textsAndInverses)
{
    std::string scales;
    int value = 0;
    for (auto const& [text, inverse] : p_textsAndInverses) {
        // The counter moves on with every pair, so no two scales share a coded value, and using
        // the number for both limits makes each scale a single point. Two "On" entries thus become
        // the codes 0 and 1 with the same physical text, which is the situation rule 138 looks at.
        std::string const limit = std::to_string(value++);
        // An empty inverse has to skip Inverse(), which would otherwise write an empty
        // COMPU-INVERSE-VALUE; the case "inverse 1, 1 and none" needs the element to be absent.
        scales += TextScale(Limits(limit, limit), text, inverse.empty() ? "" : Inverse(inverse));
    }
    return scales;
}

// The numerator is fixed at 0 and 1, so a coded value x stands for x divided by the denominator.
// p_denominator is passed with its V tags, which lets a case give several: "<V>2</V><V>2.5</V>"
// passes, as the first V alone decides there.
std::string LinearScale(std::string const& p_denominator, std::string const& p_limits = "")
{
    return "<COMPU-SCALE>" + p_limits +
           "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>0</V><V>1</V></COMPU-NUMERATOR><COMPU-DENOMINATOR>" +
           p_denominator + "</COMPU-DENOMINATOR></COMPU-RATIONAL-COEFFS></COMPU-SCALE>";
}

// A limit with no INTERVAL-TYPE and no UPPER-LIMIT satisfies rule 130. SCALE-LINEAR cases aimed at
// rule 228 need it, since without a LOWER-LIMIT rule 130 would report before the denominator is
// judged.
std::string const kLowerOnly = "<LOWER-LIMIT>0</LOWER-LIMIT>";

// One row of the table. The texts from category to scales are ready-made pieces of ODX or plain
// names that go straight into Dop and CompuMethod; name just labels failures.
struct VCase {
    std::string name;
    std::string category;
    std::string codedType;
    std::string physicalType;
    std::string scales;
    std::wstring message;  // empty: passes
    // Has to stay the last member: the rows are filled by position, and those that stop after the
    // message get this default. A single row overrides it, with 2.1.0.
    std::string modelVersion = "2.2.0";
};

class CheckerRulesCompuScaleTest : public ::testing::Test {
protected:
    // The returned environment is dropped, the call itself is what counts. The fixture is
    // constructed before SetUp runs, so mLog is already in place by then.
    void SetUp() override { NODX220::SmidgetsImport::VSmidgetsImportEnvironment::GetInstance(); }

    // Every test gets a new fixture and so its own capture. Within one test the lines pile up,
    // which is why a test with several rounds has to clear it.
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(CheckerRulesCompuScaleTest, RuleAndMessagePerCase)
{
    std::string const uint32 = StandardLength("A_UINT32");
    std::string const ascii = StandardLength("A_ASCIISTRING");
    std::string const physFloat = Physical("A_FLOAT64");
    std::string const physText = Physical("A_UNICODE2STRING");
    // Some rows place the fault behind a good scale: "tab-intp 1e3" starts with a valid 10, and
    // "denominator 2.5 second" with a valid 2, so a check that stopped at the first scale would
    // fail them. The denominator rows turn on the fraction: 2.0 and 1e20 pass, 2.5 does not. The
    // last two rows break two rules at once and fix which message wins, so they depend on the
    // order of the rules in the checker.
    std::vector<VCase> cases = {
        // Rule 52: every TAB-INTP point has a plain decimal LOWER-LIMIT only.
        {"tab-intp 10", "TAB-INTP", uint32, physFloat, TabIntpScale("10"), L""},
        {"tab-intp -3.5", "TAB-INTP", uint32, physFloat, TabIntpScale("-3.5"), L""},
        {"tab-intp +.5", "TAB-INTP", uint32, physFloat, TabIntpScale("+.5"), L""},
        {"tab-intp 007", "TAB-INTP", uint32, physFloat, TabIntpScale("007"), L""},
        {"tab-intp 1.", "TAB-INTP", uint32, physFloat, TabIntpScale("1."), L""},
        {"tab-intp lone +", "TAB-INTP", uint32, physFloat, TabIntpScale("+"), L""},
        {"tab-intp lone .", "TAB-INTP", uint32, physFloat, TabIntpScale("."), L""},
        {"tab-intp 1e3", "TAB-INTP", uint32, physFloat, TabIntpScale("10") + TabIntpScale("1e3"), kRule52},
        {"tab-intp 0x10", "TAB-INTP", uint32, physFloat, TabIntpScale("0x10"), kRule52},
        {"tab-intp blank", "TAB-INTP", uint32, physFloat, TabIntpScale("1 2"), kRule52},
        {"tab-intp empty", "TAB-INTP", uint32, physFloat, TabIntpScale(""), kRule52},
        {"tab-intp no lower", "TAB-INTP", uint32, physFloat, TabIntpScale(nullptr), kRule52},
        {"tab-intp upper", "TAB-INTP", uint32, physFloat, TabIntpScale("1", "2"), kRule52},
        // Rule 117: a TEXTTABLE over a string code maps single values.
        {"ascii Off Off", "TEXTTABLE", ascii, physText, TextScale(Limits("Off", "Off"), "off"), L""},
        {"ascii Off On", "TEXTTABLE", ascii, physText, TextScale(Limits("Off", "On"), "off"), kRule117},
        {"ascii Off Off closed open", "TEXTTABLE", ascii, physText,
         TextScale(Limits("Off", "Off", "CLOSED", "OPEN"), "off"), kRule117},
        {"ascii lower only", "TEXTTABLE", ascii, physText, TextScale(kLowerOnly, "off"), L""},
        {"uint32 Off On", "TEXTTABLE", uint32, physText, TextScale(Limits("Off", "On"), "off"), L""},
        {"uint32 closed open", "TEXTTABLE", uint32, physText, TextScale(Limits("0", "0", "CLOSED", "OPEN"), "off"),
         L""},
        // Rule 130: LOWER-LIMIT everywhere but LINEAR, COMPUCODE and RAT-FUNC.
        {"rat-func no lower", "RAT-FUNC", uint32, physFloat, LinearScale("<V>1</V>"), L""},
        {"linear no lower", "LINEAR", uint32, physFloat, LinearScale("<V>1</V>"), L""},
        {"scale-linear no lower", "SCALE-LINEAR", uint32, physFloat, LinearScale("<V>1</V>"), kRule130},
        {"scale-linear lower only", "SCALE-LINEAR", uint32, physFloat, LinearScale("<V>1</V>", kLowerOnly), L""},
        {"texttable lower open", "TEXTTABLE", uint32, physText,
         TextScale("<LOWER-LIMIT INTERVAL-TYPE=\"OPEN\">0</LOWER-LIMIT>", "off"), kRule130},
        {"texttable lower infinite", "TEXTTABLE", uint32, physText,
         TextScale("<LOWER-LIMIT INTERVAL-TYPE=\"INFINITE\">0</LOWER-LIMIT>", "off"), kRule130},
        {"texttable lower open upper", "TEXTTABLE", uint32, physText,
         TextScale(Limits("0", "3", "OPEN", "OPEN"), "off"), L""},
        // Rule 138: one inverse value per physical text.
        {"inverse 1 and 1", "TEXTTABLE", uint32, physText, TextScales({{"On", "<V>1</V>"}, {"On", "<V>1</V>"}}), L""},
        {"inverse 1 and 2", "TEXTTABLE", uint32, physText, TextScales({{"On", "<V>1</V>"}, {"On", "<V>2</V>"}}),
         kRule138},
        {"inverse 1, 1 and none", "TEXTTABLE", uint32, physText,
         TextScales({{"On", "<V>1</V>"}, {"On", "<V>1</V>"}, {"On", ""}}), L""},
        {"inverse per text", "TEXTTABLE", uint32, physText, TextScales({{"On", "<V>1</V>"}, {"Off", "<V>2</V>"}}),
         L""},
        // An inverse value given as text has no number to compare.
        {"inverse texts a and b", "TEXTTABLE", uint32, physText,
         TextScales({{"On", "<VT>a</VT>"}, {"On", "<VT>b</VT>"}}), L""},
        {"inverse 1 and text", "TEXTTABLE", uint32, physText, TextScales({{"On", "<V>1</V>"}, {"On", "<VT>b</VT>"}}),
         L""},
        // Rule 228: in a 2.2.0 document the denominator is a whole number.
        {"denominator 2.0", "LINEAR", uint32, physFloat, LinearScale("<V>2.0</V>"), L""},
        {"denominator -2", "LINEAR", uint32, physFloat, LinearScale("<V>-2</V>"), L""},
        {"denominator 1e20", "LINEAR", uint32, physFloat, LinearScale("<V>1e20</V>"), L""},
        {"denominator 2.5", "LINEAR", uint32, physFloat, LinearScale("<V>2.5</V>"), kRule228},
        {"denominator 2.5 second", "SCALE-LINEAR", uint32, physFloat,
         LinearScale("<V>2</V>", kLowerOnly) + LinearScale("<V>2.5</V>", kLowerOnly), kRule228},
        {"denominator first V only", "LINEAR", uint32, physFloat, LinearScale("<V>2</V><V>2.5</V>"), L""},
        {"denominator 2.5 rat-func", "RAT-FUNC", uint32, physFloat, LinearScale("<V>2.5</V>"), L""},
        {"denominator 2.5 in 2.1.0", "LINEAR", uint32, physFloat, LinearScale("<V>2.5</V>"), L"", "2.1.0"},
        // Two rules broken: the earlier one reports.
        {"rules 130 and 228", "SCALE-LINEAR", uint32, physFloat, LinearScale("<V>2.5</V>"), kRule130},
        {"rules 52 and 130", "TAB-INTP", uint32, physFloat, TabIntpScale(nullptr), kRule52},
    };
    for (VCase const& c : cases) {
        // All rows share one test body, so the trace is what tells which row a failure belongs to.
        SCOPED_TRACE(c.name);
        VLoadedLayer layer(LayerDocument(DopList(Dop("DOP", CompuMethod(c.category, c.scales), c.codedType, c.physicalType)), "BASE-VARIANT", "BV", c.modelVersion));
        // Has to come before Layer(), which dereferences the layer pointer without a test. A
        // failed ASSERT leaves the whole test, so the rows after it are not run.
        ASSERT_TRUE(layer.IsLoaded());
        // A clean load makes sure that a violation further down comes from the rule and not from a
        // mistake in the XML of the row.
        ASSERT_EQ(layer.ErrorsText(), "");
        auto* pDop = layer.Find<NODX220::VDataObjectProp>(L"DOP");
        ASSERT_NE(pDop, nullptr);

        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDop);
        // Covers both outcomes at once: the message stays empty when nothing is thrown, so a
        // passing row compares empty with empty, and an unexpected violation shows its text.
        EXPECT_EQ(outcome.message, c.message);
        // The ID and the element are filled in by a violation alone. After a pass they still hold
        // their empty defaults, and comparing them would fail.
        if (outcome.violated) {
            EXPECT_EQ(outcome.elementId, L"DOP");
            EXPECT_EQ(outcome.pElement, pDop);
        }
    }
}

// Outside a 2.2.0 document rule 228 only warns, once per offending scale,
// and the DATA-OBJECT-PROP passes.
TEST_F(CheckerRulesCompuScaleTest, Rule228WarnsOutsideModelVersion220)
{
    using NODX220::SmidgetsImport::VImportResultInfo;
    using NODX220::SmidgetsImport::VOdxSmidgetsSilent;
    using NODX220::SmidgetsImport::VSmidgetsImportEnvironment;
    // The denominators are 2.5, 3 and 0.5. The first and the last have a fraction and the middle
    // one has not, so exactly two warnings are due. Each scale needs its LOWER-LIMIT, or rule 130
    // would end the check with a violation.
    std::string const scales = LinearScale("<V>2.5</V>", kLowerOnly) + LinearScale("<V>3</V>", kLowerOnly) +
                               LinearScale("<V>0.5</V>", kLowerOnly);
    VLoadedLayer layer(LayerDocument(DopList(Dop("DOP", CompuMethod("SCALE-LINEAR", scales), StandardLength("A_UINT32"), Physical("A_FLOAT64"))), "BASE-VARIANT", "BV", "2.1.0"));
    ASSERT_TRUE(layer.IsLoaded());
    auto* pDop = layer.Find<NODX220::VDataObjectProp>(L"DOP");
    ASSERT_NE(pDop, nullptr);

    // Both rounds check the same loaded element, and only the route of the warning changes. The
    // round with false stands last, so the singleton is left not silent, which the next test
    // relies on when it looks for its warning in the log.
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent ? "silent" : "not silent");
        // The capture spans both rounds, so without this the counts of one round would include
        // what an earlier one had logged.
        mLog.Clear();
        VImportResultInfo result;
        // The environment is given the address of a local object. It has to be set before the
        // check, because the warnings are raised while the rules run.
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
        VOdxSmidgetsSilent::GetInstance().SetSilent(silent);

        VCheckOutcome const outcome = RunDefaultChecker(layer.Layer(), *pDop);
        // Must happen before the round ends: result dies with the loop body, and the singleton
        // would keep pointing at it. The expectations below read result directly and don't need
        // the registration.
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);

        EXPECT_FALSE(outcome.violated);
        if (silent) {
            // In silent mode the warnings go to the container and the log stays empty; the other
            // branch expects the reverse. The two entries are equal because the text names the
            // element and not the scale.
            EXPECT_EQ(result.GetWarnings(), (std::list<std::wstring>{kWarning228, kWarning228}));
            EXPECT_TRUE(mLog.Lines().empty());
        } else {
            EXPECT_TRUE(result.GetWarnings().empty());
            ASSERT_EQ(mLog.Lines().size(), 2u);
            for (auto const& line : mLog.Lines()) {
                // The prefix belongs to the log line. The container in the silent round holds the
                // bare text without it.
                EXPECT_EQ(line.text, L"ZAZ Adido: " + kWarning228);
                EXPECT_EQ(line.level, 1);
            }
        }
    }
}

// A DATA-OBJECT-PROP outside any document counts as not 2.2.0.
TEST_F(CheckerRulesCompuScaleTest, Rule228WithoutDocumentOnlyWarns)
{
    using namespace NODX220;
    // Neither the layer nor the DATA-OBJECT-PROP gets a parent, so there is no document from which
    // a model version could be read. The two are not linked to each other either; the checker
    // receives them separately.
    VBaseVariant layer(nullptr);
    VDataObjectProp dop(nullptr);
    dop.SetId(L"DOP");
    // The tree is built by hand from here on. Each part is constructed with the element above it
    // and must also be handed to that element by a setter or Append, otherwise the walk from dop
    // would not reach it. The test deletes none of the parts.
    auto* pMethod = new VCompuMethod(&dop);
    // LINEAR is exempt from rule 130, so the scale below can do without limits and the denominator
    // is the one thing left to object to.
    pMethod->SetCategory(VCompuMethod::LINEAR);
    auto* pToPhys = new VCompuInternalToPhys(pMethod);
    auto* pScales = new VCompuScaleCollection(pToPhys);
    auto* pScale = new VCompuScale(pScales);
    auto* pCoeffs = new VCompuRationalCoeffs(pScale);
    pCoeffs->CompuNumerator().Append(1.0);
    // 2.5 has a fraction, as in the case that violates rule 228 in a 2.2.0 document; here the same
    // number may just warn.
    pCoeffs->CompuDenominator().Append(2.5);
    pScale->SetCompuRationalCoeffs(pCoeffs);
    pScales->Append(pScale);
    pToPhys->SetCompuScales(pScales);
    pMethod->SetCompuInternalToPhys(pToPhys);
    dop.SetCompuMethod(pMethod);

    VCheckOutcome const outcome = RunDefaultChecker(layer, dop);
    EXPECT_FALSE(outcome.violated);
    // The count is asserted, not merely expected, since the next line indexes the first entry.
    ASSERT_EQ(mLog.Lines().size(), 1u);
    EXPECT_EQ(mLog.Lines()[0].text, L"ZAZ Adido: " + kWarning228);
}

}  // namespace
