/*
 * Reports interpolation tables with a scale that is not a single numeric point. Check leaves early
 * for other categories, fetches the internal-to-physical scales and tests each through
 * IsTabIntpPoint, which looks at the limits and at the text of the lower one.
 */
#include "checker/CheckerRule052.h"

#include "frame/Diagnostics.h"
#include "frame/PatternMatcher.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// A decimal number without exponent; sign, integer part and fraction each
// optional.
constexpr wchar_t kNumericLimitPattern[] = L"[+-]?([1-9]?[0-9]*(\\.[0-9]*)?)";

bool IsTabIntpPoint(NODX220::VCompuScale const& p_scale)
{
    // This order matters: the lower limit is dereferenced below only once it is known to exist.
    if (!p_scale.HasLowerLimit() || p_scale.HasUpperLimit()) {
        return false;
    }
    std::wstring const& content = p_scale.GetLowerLimit()->GetBaseMember();
    // Built once: the rule asks for every COMPU-SCALE of every TAB-INTP.
    static VPatternMatcher const numericLimit(kNumericLimitPattern);
    // The empty text needs its own test because every part of the pattern is optional and would
    // match it. As examples, -12.5 matches, while 1e5 fails at the exponent.
    return !content.empty() && numericLimit.MatchesWhole(content);
}

}  // namespace

VCheckerRule052::VCheckerRule052() = default;

VCheckerRule052::~VCheckerRule052() = default;

void VCheckerRule052::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60009);
    if (!pDop->HasCompuMethod() || pDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::TAB_INTP) {
        return;
    }
    NODX220::VCompuScaleCollection const* pScales = FindInternalToPhysScales(*pDop);
    // A table without such scales has no points to test and passes.
    if (pScales == nullptr) {
        return;
    }
    for (NODX220::VCompuScale const& scale : *pScales) {
        if (!IsTabIntpPoint(scale)) {
            RaiseViolation(L"Each COMP-INTERNAL-TO-PHYS/COMPU-SCALE of type TAB-INTP must contain exactly one "
                           L"LOWER-LIMIT with CONTENT of numerical type (no empty string) and no UPPER-LIMIT. "
                           L"(Checker rule 52)",
                           *pDop);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
