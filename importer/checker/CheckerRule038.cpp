/*
 * Reports a DTC-DOP whose physical type is not an unsigned 32-bit integer; Check raises the
 * violation but leaves the decision to the static predicate.
 */
#include "checker/CheckerRule038.h"

#include "frame/Diagnostics.h"
#include "odxmodel/Dtc.h"

namespace NODX220::SmidgetsImport {

VCheckerRule038::VCheckerRule038() = default;

VCheckerRule038::~VCheckerRule038() = default;

void VCheckerRule038::Check()
{
    NODX220::VDtcDop* pDop = GetDtcDop();
    LG_ASSERT_TEXT(pDop != nullptr, "pDop != 0", 60006);
    if (!HasUInt32PhysicalType(*pDop)) {
        RaiseViolation(kMessage, *pDop);
    }
}

bool VCheckerRule038::HasUInt32PhysicalType(NODX220::VDtcDop const& p_dtcDop)
{
    // The presence test has to come first because it guards the dereference.
    return p_dtcDop.HasPhysicalType() &&
           p_dtcDop.GetPhysicalType()->GetBaseDataType() == NODX220::VPhysicalType::A_UINT32;
}

}  // namespace NODX220::SmidgetsImport
