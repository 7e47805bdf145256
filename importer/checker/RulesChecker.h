// An ordered list of checker rules that the checker owns; the order is the
// order in which the rules run.
#pragma once

#include <cstdint>
#include <vector>

namespace NODX220::SmidgetsImport {

class VCheckerRule;

class VRulesChecker {
public:
    static constexpr std::uint32_t kNoRuleIndex = 0xFFFFFFFFu;

    VRulesChecker();
    VRulesChecker(VRulesChecker const&) = delete;
    VRulesChecker& operator=(VRulesChecker const&) = delete;
    // Deletes every rule.
    virtual ~VRulesChecker();

    virtual std::uint32_t GetRuleCount() const;
    // The index of the first occurrence of the rule, or kNoRuleIndex.
    virtual std::uint32_t GetRuleIndex(VCheckerRule const* p_pRule) const;
    // Appends the rule; the checker takes ownership.
    virtual void AddRule(VCheckerRule* p_pRule);
    // The index must be below GetRuleCount.
    virtual VCheckerRule* GetRule(std::uint32_t p_index) const;
    // Moves the first occurrence of the rule to p_index, counted among the
    // other rules. False, and nothing changes, when the rule is absent or
    // p_index is greater than the number of other rules.
    virtual bool MoveRule(VCheckerRule const* p_pRule, std::uint32_t p_index);
    virtual bool HasRule(VCheckerRule const* p_pRule) const;
    virtual void DeleteAllRules();
    virtual bool HasRules() const;

private:
    std::vector<VCheckerRule*> mRules;  // owned
};

}  // namespace NODX220::SmidgetsImport
