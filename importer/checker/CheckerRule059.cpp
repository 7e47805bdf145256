/*
 * Reports an IDENTICAL computation whose coded and physical base types do not fit together. Check
 * requires the method and both types to be present, filters on the category and hands the two base
 * types to IsIdenticalPair, which maps each coded type to the one physical type it accepts.
 */
#include "checker/CheckerRule059.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

using VCoded = NODX220::VDiagCodedType;
using VPhysical = NODX220::VPhysicalType;

// An IDENTICAL method passes values through unchanged, so both sides must be
// the same type; a coded string of any encoding is shown as a wide string.
bool IsIdenticalPair(VCoded::VCodedDataType p_coded, VPhysical::VPhysicalDataType p_physical)
{
    // The two enumerations are distinct types, so equality is spelled out pair by pair instead of
    // comparing the values directly.
    switch (p_coded) {
        case VCoded::A_INT32:
            return p_physical == VPhysical::A_INT32;
        case VCoded::A_UINT32:
            return p_physical == VPhysical::A_UINT32;
        case VCoded::A_FLOAT32:
            return p_physical == VPhysical::A_FLOAT32;
        case VCoded::A_FLOAT64:
            return p_physical == VPhysical::A_FLOAT64;
        case VCoded::A_BYTEFIELD:
            return p_physical == VPhysical::A_BYTEFIELD;
        // Three encodings share one physical type: A_UTF8STRING with A_UNICODE2STRING passes,
        // A_UTF8STRING with A_BYTEFIELD does not.
        case VCoded::A_ASCIISTRING:
        case VCoded::A_UTF8STRING:
        case VCoded::A_UNICODE2STRING:
            return p_physical == VPhysical::A_UNICODE2STRING;
        // A coded type without a case counts as a mismatch and is reported, so a new enumerator
        // needs its own pair here.
        default:
            return false;
    }
}

}  // namespace

VCheckerRule059::VCheckerRule059() = default;

VCheckerRule059::~VCheckerRule059() = default;

void VCheckerRule059::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60010);
    // With one of the three parts absent there is no pair to compare, and the getters below are
    // dereferenced without further tests.
    if (!pDop->HasCompuMethod() || !pDop->HasDiagCodedType() || !pDop->HasPhysicalType()) {
        return;
    }
    if (pDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::IDENTICAL) {
        return;
    }
    if (!IsIdenticalPair(pDop->GetDiagCodedType()->GetBaseDataType(), pDop->GetPhysicalType()->GetBaseDataType())) {
        RaiseViolation(L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY IDENTICAL the "
                       L"PHYSICAL-TYPE / BASE-DATA-TYPE and the DIAG-CODED-TYPE / BASE-DATA-TYPE must be identical. "
                       L"Exception if the DIAG-CODED-TYPE / BASE-DATA-TYPE is A_ASCIISTRING or A_UTF8STRING the "
                       L"PHYSICAL-TYPE / BASE-DATA-TYPE is A_UNICODE2STRING. (Checker rule 59)",
                       *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
