/*
 * Looks for linear computations whose denominator is not a whole number and grades the finding by
 * document version. Check walks the internal-to-physical scales, skips those without a denominator
 * and tests the first denominator value of the rest. A fractional value is raised as a violation
 * under the strict version and reported as a warning for older documents.
 */
#include "checker/CheckerRule228.h"

#include <cmath>

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Odx.h"

namespace NODX220::SmidgetsImport {
namespace {

bool IsLinearCategory(NODX220::VCompuMethod::VCompuCategory p_category)
{
    return p_category == NODX220::VCompuMethod::LINEAR || p_category == NODX220::VCompuMethod::SCALE_LINEAR;
}

// Only ODX 2.2.0 requires the denominator to be an xsd:unsignedInt; older
// documents are converted with a warning. A DATA-OBJECT-PROP outside any
// document counts as older.
bool IsStrictModelVersion(NODX220::VDataObjectProp const& p_dop)
{
    // The version is compared as exact text, and the null test covers a DOP without a document.
    NODX220::VOdx const* pOdx = p_dop.GetOdx();
    return pOdx != nullptr && pOdx->GetModelVersion() == L"2.2.0";
}

// Neither sign nor range is looked at: -2 and 1e20 are whole numbers.
bool IsWholeNumber(double p_value)
{
    // For 2.5 the floor is 2, so the comparison fails; for -2 it is -2 and the value passes.
    return !std::isnan(p_value) && p_value == std::floor(p_value);
}

}  // namespace

VCheckerRule228::VCheckerRule228() = default;

VCheckerRule228::~VCheckerRule228() = default;

void VCheckerRule228::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60017);
    if (!pDop->HasCompuMethod() || !IsLinearCategory(pDop->GetCompuMethod()->GetCategory())) {
        return;
    }
    NODX220::VCompuScaleCollection const* pScales = FindInternalToPhysScales(*pDop);
    if (pScales == nullptr) {
        return;
    }
    for (NODX220::VCompuScale const& scale : *pScales) {
        NODX220::VCompuRationalCoeffs const* pCoeffs = scale.GetCompuRationalCoeffs();
        // Rational coefficients are optional on a scale. The count test guards the access to index
        // 0 below.
        if (pCoeffs == nullptr || !pCoeffs->HasCompuDenominator() || pCoeffs->CompuDenominator().Count() == 0) {
            continue;
        }
        if (IsWholeNumber(pCoeffs->CompuDenominator().GetValue(0))) {
            continue;
        }
        if (IsStrictModelVersion(*pDop)) {
            RaiseViolation(L"In the case of (scale) linear calculation, the content of V inside COMPU-DENOMINATOR "
                           L"shall match the Schema datatype xsd:unsignedInt regardless of the datatypes. (Checker "
                           L"rule 228)",
                           *pDop);
        }
        // The ID tells the user which DOP is meant, as the warning takes only a text and not the
        // object.
        Diagnostics::ReportWarning(L"DOP '" + pDop->GetId() +
                                   L"' uses COMPU-DENOMINATOR value which is different to xsd:unsignedInt (CR228).");
    }
}

}  // namespace NODX220::SmidgetsImport
