// Checker rule 38 on a DTC-DOP: the BASE-DATA-TYPE of its PHYSICAL-TYPE is
// A_UINT32. The DTC-DOP conversion applies the same test before it converts.
#pragma once

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

class VCheckerRule038 : public VDTCDopBasedCheckerRule {
public:
    static constexpr wchar_t kMessage[] =
        L"The BASE-DATA-TYPE at the PHYSICAL-TYPE must be set to A_UINT32. (Checker rule 38)";

    VCheckerRule038();
    ~VCheckerRule038() override;
    void Check() override;

    // False also for a DTC-DOP without PHYSICAL-TYPE: its base type is not
    // A_UINT32 either.
    static bool HasUInt32PhysicalType(NODX220::VDtcDop const& p_dtcDop);
};

}  // namespace NODX220::SmidgetsImport
