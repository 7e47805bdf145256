/*
 * Keeps raw rule pointers in one vector and finds a rule by a linear search for the same pointer,
 * not for an equal rule. MoveRule and HasRule both build on GetRuleIndex and its not-found value.
 * Because one pointer may be in the list more than once, deletion first reduces the list to
 * distinct objects.
 */
#include "checker/RulesChecker.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "checker/CheckerRule.h"
#include "frame/Diagnostics.h"

namespace NODX220::SmidgetsImport {

VRulesChecker::VRulesChecker() = default;

VRulesChecker::~VRulesChecker()
{
    DeleteAllRules();
}

std::uint32_t VRulesChecker::GetRuleCount() const
{
    return static_cast<std::uint32_t>(mRules.size());
}

std::uint32_t VRulesChecker::GetRuleIndex(VCheckerRule const* p_pRule) const
{
    auto const found = std::find(mRules.begin(), mRules.end(), p_pRule);
    if (found == mRules.end()) {
        return kNoRuleIndex;
    }
    return static_cast<std::uint32_t>(std::distance(mRules.begin(), found));
}

void VRulesChecker::AddRule(VCheckerRule* p_pRule)
{
    LG_ASSERT(p_pRule != nullptr, 0);
    mRules.push_back(p_pRule);
}

VCheckerRule* VRulesChecker::GetRule(std::uint32_t p_index) const
{
    LG_ASSERT(p_index < GetRuleCount(), 0);
    return mRules[p_index];
}

bool VRulesChecker::MoveRule(VCheckerRule const* p_pRule, std::uint32_t p_index)
{
    std::uint32_t const from = GetRuleIndex(p_pRule);
    // The subtraction cannot wrap, since a found rule means at least one entry.
    if (from == kNoRuleIndex || p_index > GetRuleCount() - 1) {
        return false;
    }
    VCheckerRule* pRule = mRules[from];
    mRules.erase(mRules.begin() + from);
    mRules.insert(mRules.begin() + p_index, pRule);
    return true;
}

bool VRulesChecker::HasRule(VCheckerRule const* p_pRule) const
{
    // As a signed number kNoRuleIndex is -1, so an absent rule tests as negative.
    return static_cast<std::int32_t>(GetRuleIndex(p_pRule)) >= 0;
}

void VRulesChecker::DeleteAllRules()
{
    // A rule added twice is still one object and is deleted once.
    std::vector<VCheckerRule*> rules;
    // The member is empty before the first rule is destroyed, so it does not hold dangling
    // pointers meanwhile.
    rules.swap(mRules);
    // std::unique drops adjacent duplicates only, hence the sort.
    std::sort(rules.begin(), rules.end(), std::less<VCheckerRule*>());
    rules.erase(std::unique(rules.begin(), rules.end()), rules.end());
    for (VCheckerRule* pRule : rules) {
        delete pRule;
    }
}

bool VRulesChecker::HasRules() const
{
    return !mRules.empty();
}

}  // namespace NODX220::SmidgetsImport
