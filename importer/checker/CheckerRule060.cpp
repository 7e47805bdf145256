/*
 * Reports computations that do arithmetic on types that are not numbers. Check needs a method and
 * both types, keeps only the categories accepted by IsArithmeticCategory, and then requires both
 * the coded and the physical base type to pass IsNumeric.
 */
#include "checker/CheckerRule060.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

using VCoded = NODX220::VDiagCodedType;
using VPhysical = NODX220::VPhysicalType;

// Categories not listed here, such as TEXTTABLE and IDENTICAL, are exempt from the rule, and so is
// a newly added one until it gets a case.
bool IsArithmeticCategory(NODX220::VCompuMethod::VCompuCategory p_category)
{
    switch (p_category) {
        case NODX220::VCompuMethod::LINEAR:
        case NODX220::VCompuMethod::TAB_INTP:
        case NODX220::VCompuMethod::SCALE_LINEAR:
        case NODX220::VCompuMethod::RAT_FUNC:
        case NODX220::VCompuMethod::SCALE_RAT_FUNC:
            return true;
        default:
            return false;
    }
}

// Overloaded for coded and physical types because each has its own enumeration; the two lists have
// to stay in step.
bool IsNumeric(VCoded::VCodedDataType p_type)
{
    return p_type == VCoded::A_INT32 || p_type == VCoded::A_UINT32 || p_type == VCoded::A_FLOAT32 ||
           p_type == VCoded::A_FLOAT64;
}

bool IsNumeric(VPhysical::VPhysicalDataType p_type)
{
    return p_type == VPhysical::A_INT32 || p_type == VPhysical::A_UINT32 || p_type == VPhysical::A_FLOAT32 ||
           p_type == VPhysical::A_FLOAT64;
}

}  // namespace

VCheckerRule060::VCheckerRule060() = default;

VCheckerRule060::~VCheckerRule060() = default;

void VCheckerRule060::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60011);
    if (!pDop->HasCompuMethod() || !pDop->HasDiagCodedType() || !pDop->HasPhysicalType()) {
        return;
    }
    if (!IsArithmeticCategory(pDop->GetCompuMethod()->GetCategory())) {
        return;
    }
    // One side that is not numeric is enough: LINEAR from A_UINT32 to A_UNICODE2STRING is
    // reported, LINEAR from A_UINT32 to A_FLOAT64 passes.
    if (!IsNumeric(pDop->GetDiagCodedType()->GetBaseDataType()) ||
        !IsNumeric(pDop->GetPhysicalType()->GetBaseDataType())) {
        RaiseViolation(L"If COMPU-METHOD of type LINEAR, TAB-INTP, SCALE-LINEAR, RAT-FUNC or SCALE-RAT-FUNC, only "
                       L"datatypes A_INT32, A_UINT32, A_FLOAT32 or  A_FLOAT64 are alowed as internal or physical "
                       L"type. (Checker rule 60)",
                       *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
