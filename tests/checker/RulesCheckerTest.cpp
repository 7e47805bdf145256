// The rule list of the checker, the rule kinds and how the init visitor binds
// an element to a rule.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "checker/CheckerInitDefaultVisitor.h"
#include "checker/CheckerRule.h"
#include "checker/CheckerRule011.h"
#include "checker/CheckerRule012.h"
#include "checker/CheckerRule018.h"
#include "checker/CheckerRule038.h"
#include "checker/CheckerRule042.h"
#include "checker/CheckerRule043.h"
#include "checker/CheckerRule052.h"
#include "checker/CheckerRule059.h"
#include "checker/CheckerRule060.h"
#include "checker/CheckerRule061.h"
#include "checker/CheckerRule062.h"
#include "checker/CheckerRule114.h"
#include "checker/CheckerRule117.h"
#include "checker/CheckerRule130.h"
#include "checker/CheckerRule138.h"
#include "checker/CheckerRule228.h"
#include "checker/InternalCheckerRuleForRecursionsDOPs.h"
#include "checker/InternalCheckerRuleReservedConsistency.h"
#include "checker/DefaultRulesChecker.h"
#include "checker/RulesChecker.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

// Counts its own destruction.
class VCountedRule : public VParamBasedCheckerRule {
public:
    // A null counter means that the deletion is not counted, which suits tests that look only at
    // the list.
    explicit VCountedRule(int* p_pDeleted = nullptr) : mpDeleted(p_pDeleted) {}
    ~VCountedRule() override
    {
        if (mpDeleted != nullptr) {
            ++*mpDeleted;
        }
    }
    // Empty because these tests treat the rule as an entry in a list and do not run it.
    void Check() override {}

private:
    // Points to a counter owned by the test. It is written from the destructor, so it must outlive
    // the rule and with it the checker that deletes the rule.
    int* mpDeleted;
};

class RulesCheckerTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

// Indices follow the order of adding, from zero. The look-ups go by object identity: outside has
// the same type as the added rules and is still not found.
TEST_F(RulesCheckerTest, IndexHasAndGet)
{
    VRulesChecker checker;
    EXPECT_FALSE(checker.HasRules());
    // Created with new because the checker takes ownership and deletes its rules; outside can live
    // on the stack because it is never added.
    auto* pFirst = new VCountedRule;
    auto* pSecond = new VCountedRule;
    VCountedRule outside;
    checker.AddRule(pFirst);
    checker.AddRule(pSecond);

    EXPECT_TRUE(checker.HasRules());
    EXPECT_EQ(checker.GetRuleCount(), 2u);
    EXPECT_EQ(checker.GetRuleIndex(pFirst), 0u);
    EXPECT_EQ(checker.GetRuleIndex(pSecond), 1u);
    // A rule that is not in the list yields the largest 32-bit value, which callers must test for
    // before using the result as an index.
    EXPECT_EQ(checker.GetRuleIndex(&outside), 0xFFFFFFFFu);
    EXPECT_TRUE(checker.HasRule(pSecond));
    EXPECT_FALSE(checker.HasRule(&outside));
    EXPECT_EQ(checker.GetRule(1), pSecond);
    // With two rules the valid indices are 0 and 1, so 2 is the first that must be refused.
    EXPECT_THROW(checker.GetRule(2), VLgAssertException);
}

// The target is the rule's place in the finished list, counted after the rule has been taken out.
// Moving 0 to 2 first leaves 1, 2 and then appends, giving 1, 2, 0. A target of 3 does not exist
// among three rules, so the move is refused and the order stays as it was. Moving a rule to its
// own place counts as a success.
TEST_F(RulesCheckerTest, MoveRuleCountsAmongTheOtherRules)
{
    struct VCase {
        std::uint32_t from;
        std::uint32_t to;
        bool moved;
        std::vector<int> order;  // rule numbers after the move
    };
    std::vector<VCase> const cases = {
        {0, 0, true, {0, 1, 2}}, {0, 2, true, {1, 2, 0}}, {2, 0, true, {2, 0, 1}},
        {1, 2, true, {0, 2, 1}}, {0, 3, false, {0, 1, 2}}, {2, 3, false, {0, 1, 2}},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE("from " + std::to_string(c.from) + " to " + std::to_string(c.to));
        // A new checker for each case, so that the numbers in order always refer to the sequence
        // 0, 1, 2.
        VRulesChecker checker;
        // Remembers the original sequence to compare with after the move. These pointers own
        // nothing; the checker deletes the rules.
        std::vector<VCheckerRule*> rules;
        for (int i = 0; i < 3; ++i) {
            rules.push_back(new VCountedRule);
            checker.AddRule(rules.back());
        }
        EXPECT_EQ(checker.MoveRule(rules[c.from], c.to), c.moved);
        // A move must neither lose nor double a rule, and the right count also keeps the GetRule
        // calls below within range.
        ASSERT_EQ(checker.GetRuleCount(), 3u);
        for (std::uint32_t i = 0; i < 3; ++i) {
            EXPECT_EQ(checker.GetRule(i), rules[c.order[i]]) << "index " << i;
        }
    }
    VRulesChecker checker;
    VCountedRule absent;
    // The rule was never added, so there is nothing to move and the call returns false instead of
    // throwing.
    EXPECT_FALSE(checker.MoveRule(&absent, 0));
}

TEST_F(RulesCheckerTest, TheCheckerOwnsItsRules)
{
    // Declared outside the blocks because the checker's destructor still raises it when a block
    // ends.
    int deleted = 0;
    {
        VRulesChecker checker;
        checker.AddRule(new VCountedRule(&deleted));
        checker.AddRule(new VCountedRule(&deleted));
        // The rules are deleted at once, not when the checker goes, and the emptied checker can be
        // filled again. The rule added afterwards falls to the destructor, which brings the count
        // from 2 to 3.
        checker.DeleteAllRules();
        EXPECT_EQ(deleted, 2);
        EXPECT_FALSE(checker.HasRules());
        checker.AddRule(new VCountedRule(&deleted));
    }
    EXPECT_EQ(deleted, 3);

    // A rule added twice is one object and is deleted once.
    deleted = 0;
    {
        VRulesChecker checker;
        auto* pRule = new VCountedRule(&deleted);
        checker.AddRule(pRule);
        checker.AddRule(pRule);
        // With two entries for the same rule, the index of the first one is returned.
        EXPECT_EQ(checker.GetRuleIndex(pRule), 0u);
    }
    // Deleting the same pointer twice would be undefined behaviour, so whatever removes the rules
    // has to recognise repeated entries.
    EXPECT_EQ(deleted, 1);
}

TEST_F(RulesCheckerTest, DefaultCheckerRegistersTheRulesInTheirFixedOrder)
{
    VBaseVariant layer(nullptr);
    VDefaultRulesChecker checker(layer);
    using VIsRule = bool (*)(VCheckerRule*);
    // Each entry pairs a label for the failure text with a type test. The lambdas capture nothing,
    // so they convert to the plain function pointer VIsRule. A new rule in the checker needs an
    // entry at the same position here.
    std::vector<std::pair<char const*, VIsRule>> const expected = {
        {"011", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule011*>(p) != nullptr; }},
        {"012", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule012*>(p) != nullptr; }},
        {"018", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule018*>(p) != nullptr; }},
        {"038", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule038*>(p) != nullptr; }},
        {"042", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule042*>(p) != nullptr; }},
        {"043", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule043*>(p) != nullptr; }},
        {"052", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule052*>(p) != nullptr; }},
        {"059", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule059*>(p) != nullptr; }},
        {"060", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule060*>(p) != nullptr; }},
        {"061", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule061*>(p) != nullptr; }},
        {"062", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule062*>(p) != nullptr; }},
        {"114", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule114*>(p) != nullptr; }},
        {"117", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule117*>(p) != nullptr; }},
        {"130", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule130*>(p) != nullptr; }},
        {"138", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule138*>(p) != nullptr; }},
        {"228", [](VCheckerRule* p) { return dynamic_cast<VCheckerRule228*>(p) != nullptr; }},
        {"RESERVED consistency",
         [](VCheckerRule* p) { return dynamic_cast<VInternalCheckerRuleReservedConsistency*>(p) != nullptr; }},
        {"cyclic DOPs",
         [](VCheckerRule* p) { return dynamic_cast<VInternalCheckerRuleForRecursionsDOPs*>(p) != nullptr; }},
    };
    // Catches a rule added or dropped at the end, and guarantees that GetRule is called only with
    // valid indices in the loop.
    ASSERT_EQ(checker.GetRuleCount(), expected.size());
    for (std::uint32_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(expected[i].second(checker.GetRule(i))) << "rule " << expected[i].first << " at index " << i;
    }
}

TEST_F(RulesCheckerTest, RuleWithoutElementOrLayerIsAnInternalError)
{
    struct VCase {
        char const* name;
        std::unique_ptr<VCheckerRule> pRule;
        int code;
    };
    // Filled by push_back because the entries hold a unique_ptr: a braced initialiser list would
    // have to copy them, and they can only be moved.
    std::vector<VCase> cases;
    cases.push_back({"011", std::make_unique<VCheckerRule011>(), 60003});
    cases.push_back({"012", std::make_unique<VCheckerRule012>(), 60004});
    cases.push_back({"042", std::make_unique<VCheckerRule042>(), 60007});
    cases.push_back({"043", std::make_unique<VCheckerRule043>(), 60008});
    cases.push_back({"052", std::make_unique<VCheckerRule052>(), 60009});
    cases.push_back({"059", std::make_unique<VCheckerRule059>(), 60010});
    cases.push_back({"060", std::make_unique<VCheckerRule060>(), 60011});
    cases.push_back({"061", std::make_unique<VCheckerRule061>(), 60012});
    cases.push_back({"062", std::make_unique<VCheckerRule062>(), 60013});
    cases.push_back({"114", std::make_unique<VCheckerRule114>(), 60014});
    cases.push_back({"117", std::make_unique<VCheckerRule117>(), 60015});
    cases.push_back({"130", std::make_unique<VCheckerRule130>(), 60016});
    cases.push_back({"138", std::make_unique<VCheckerRule138>(), 60017});
    cases.push_back({"228", std::make_unique<VCheckerRule228>(), 60017});
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.pRule->Check();
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            // The expression is the same for all these rules, so the code is what identifies the
            // source, except that 138 and 228 share 60017.
            EXPECT_EQ(assertion.GetExpression(), "GetDataObjectProp() != 0");
            EXPECT_EQ(assertion.GetErrorCode(), c.code);
        }
        // HasDiagLayer can be asked at any time, while GetDiagLayer asserts if no layer is set.
        // That assertion has the code 0, as it does not belong to a particular rule.
        EXPECT_FALSE(c.pRule->HasDiagLayer());
        try {
            c.pRule->GetDiagLayer();
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            EXPECT_EQ(assertion.GetExpression(), "HasDiagLayer()");
            EXPECT_EQ(assertion.GetErrorCode(), 0);
        }
    }
}

// Each rule kind takes only its own element type; the others leave it
// unbound and not applicable.
TEST_F(RulesCheckerTest, InitVisitorBindsTheElementToItsKindOnly)
{
    VStructure structure(nullptr);
    VDataObjectProp dop(nullptr);
    VDtcDop dtcDop(nullptr);
    VValue param(nullptr);
    VStandardLengthType codedType(nullptr);

    // One minimal rule for each kind. Check may be private and empty because the test only passes
    // the rules to the binder and never runs them.
    class VDtcRule : public VDTCDopBasedCheckerRule {
        void Check() override {}
    };
    class VCodedRule : public VDiagCodedTypeBasedCheckerRule {
        void Check() override {}
    };
    class VComplexRule : public VComplexDopBasedCheckerRule {
        void Check() override {}
    };
    class VDopRule : public VDopBasedCheckerRule {
        void Check() override {}
    };
    class VParamRule : public VParamBasedCheckerRule {
        void Check() override {}
    };

    // The order must match that of rules below, since a rule is expected to apply exactly when
    // both indices are equal.
    std::vector<VOdxElement*> const elements = {&dtcDop, &codedType, &structure, &dop, &param};
    for (std::size_t e = 0; e < elements.size(); ++e) {
        SCOPED_TRACE("element " + std::to_string(e));
        // Created anew for each element, so a binding left from the previous element cannot be
        // mistaken for a new one.
        VDtcRule dtcRule;
        VCodedRule codedRule;
        VComplexRule complexRule;
        VDopRule dopRule;
        VParamRule paramRule;
        std::vector<VCheckerRule*> const rules = {&dtcRule, &codedRule, &complexRule, &dopRule, &paramRule};
        for (std::size_t r = 0; r < rules.size(); ++r) {
            // Each pair gets its own binder, so IsApplicable reflects this one Accept call and
            // nothing earlier.
            VCheckerInitDefaultVisitor binder(elements[e]);
            rules[r]->Accept(binder);
            // Of the 25 pairs only the five with equal indices apply. In particular, the DTC DOP
            // is not taken by the rule kind for data object properties, nor the other way round.
            EXPECT_EQ(binder.IsApplicable(), r == e) << "rule kind " << r;
        }
        // The getters confirm what IsApplicable claims: the matching rule holds the very element
        // that was passed in, and the other four still hold null.
        EXPECT_EQ(dtcRule.GetDtcDop(), e == 0 ? &dtcDop : nullptr);
        EXPECT_EQ(codedRule.GetDiagCodedType(), e == 1 ? &codedType : nullptr);
        EXPECT_EQ(complexRule.GetComplexDop(), e == 2 ? &structure : nullptr);
        EXPECT_EQ(dopRule.GetDataObjectProp(), e == 3 ? &dop : nullptr);
        EXPECT_EQ(paramRule.GetParam(), e == 4 ? &param : nullptr);
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
