/*
 * Reports text tables over coded strings in which a scale spans more than one value. Check narrows
 * the DOP down to that category and those base types, fetches the internal-to-physical scales and
 * asks IsRange about each. Scales over numbers may be ranges and never reach the loop.
 */
#include "checker/CheckerRule117.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// All three encodings count as strings; a byte field does not, so its scales may span a range.
bool IsStringCodedType(NODX220::VDiagCodedType::VCodedDataType p_type)
{
    return p_type == NODX220::VDiagCodedType::A_ASCIISTRING || p_type == NODX220::VDiagCodedType::A_UTF8STRING ||
           p_type == NODX220::VDiagCodedType::A_UNICODE2STRING;
}

// A scale with both limits must name one single value.
bool IsRange(NODX220::VCompuScale const& p_scale)
{
    // A scale with just one limit, or none, is not a range for this rule.
    if (!p_scale.HasLowerLimit() || !p_scale.HasUpperLimit()) {
        return false;
    }
    NODX220::VLimit const& lower = *p_scale.GetLowerLimit();
    NODX220::VLimit const& upper = *p_scale.GetUpperLimit();
    // The contents are compared as text, not as numbers, so 1 and 01 differ. The interval types
    // must agree too: AB to AB with one side CLOSED and the other OPEN counts as a range.
    return lower.GetBaseMember() != upper.GetBaseMember() || lower.GetIntervalType() != upper.GetIntervalType();
}

}  // namespace

VCheckerRule117::VCheckerRule117() = default;

VCheckerRule117::~VCheckerRule117() = default;

void VCheckerRule117::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60015);
    if (!pDop->HasCompuMethod() || !pDop->HasDiagCodedType()) {
        return;
    }
    if (pDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::TEXTTABLE ||
        !IsStringCodedType(pDop->GetDiagCodedType()->GetBaseDataType())) {
        return;
    }
    NODX220::VCompuScaleCollection const* pScales = FindInternalToPhysScales(*pDop);
    if (pScales == nullptr) {
        return;
    }
    for (NODX220::VCompuScale const& scale : *pScales) {
        if (IsRange(scale)) {
            RaiseViolation(L"If the DIAG-CODED-TYPE of a DATA-OBJECT-PROP is defined as a string type the definition "
                           L"of a range for COMPU-METHOD/CATEGORY[TEXTTABLE]/COMPU-SCALES/COMPU-SCALE is not "
                           L"allowed. In this case LOWER-LIMIT/CONTENT must be identical with UPPER-LIMIT/CONTENT. "
                           L"(Checker rule 117)",
                           *pDop);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
