/*
 * Reports scales that do not say which internal values they apply to. Check first asks
 * NeedsLowerLimits whether the category is bound by the rule, then passes each
 * internal-to-physical scale to HasValidLimits, which looks at the presence of the limits and, for
 * a single value, at the interval type.
 */
#include "checker/CheckerRule130.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// LINEAR, COMPUCODE and RAT-FUNC scales need not name their values.
bool NeedsLowerLimits(NODX220::VCompuMethod::VCompuCategory p_category)
{
    return p_category != NODX220::VCompuMethod::LINEAR && p_category != NODX220::VCompuMethod::COMPUCODE &&
           p_category != NODX220::VCompuMethod::RAT_FUNC;
}

// The limit contents are not read, so an upper limit below the lower one is not noticed here.
bool HasValidLimits(NODX220::VCompuScale const& p_scale)
{
    // A scale with only an UPPER-LIMIT fails at this point.
    if (!p_scale.HasLowerLimit()) {
        return false;
    }
    // Without UPPER-LIMIT the scale stands for the one LOWER-LIMIT value.
    return p_scale.HasUpperLimit() || p_scale.GetLowerLimit()->GetIntervalType() == NODX220::VLimit::CLOSED;
}

}  // namespace

VCheckerRule130::VCheckerRule130() = default;

VCheckerRule130::~VCheckerRule130() = default;

void VCheckerRule130::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60016);
    // The exempt categories are listed in NeedsLowerLimits, so any other one, TEXTTABLE or
    // TAB_INTP for instance, is checked.
    if (!pDop->HasCompuMethod() || !NeedsLowerLimits(pDop->GetCompuMethod()->GetCategory())) {
        return;
    }
    NODX220::VCompuScaleCollection const* pScales = FindInternalToPhysScales(*pDop);
    if (pScales == nullptr) {
        return;
    }
    for (NODX220::VCompuScale const& scale : *pScales) {
        if (!HasValidLimits(scale)) {
            RaiseViolation(L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except the "
                           L"COMPU-METHOD is of CATEGORY LINEAR. If no UPPER-LIMIT is defined the COMPU-SCALE will "
                           L"be applied only for the value defined in LOWER-LIMIT/CONTENT. In this case "
                           L"INTERVAL-TYPE at LOWER-LIMIT must be defined as CLOSED. (Checker rule 130)",
                           *pDop);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
