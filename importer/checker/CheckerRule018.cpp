#include "checker/CheckerRule018.h"

#include <cstdint>
#include <set>

#include "frame/Diagnostics.h"
#include "odxmodel/Dtc.h"

namespace NODX220::SmidgetsImport {

VCheckerRule018::VCheckerRule018() = default;

VCheckerRule018::~VCheckerRule018() = default;

void VCheckerRule018::Check()
{
    NODX220::VDtcDop* pDop = GetDtcDop();
    LG_ASSERT_TEXT(pDop != nullptr, "pDop != 0", 60005);
    // Asking for an absent DTCS would add an empty list to the document.
    if (!pDop->HasDtcProxyCollection()) {
        return;
    }
    // Trouble codes are 32-bit values in the trouble-code collection, so two
    // codes that agree in their low 32 bits are the same code there. DTCs
    // reached through a DTC-REF are left to the DTC view, which keeps the
    // first DTC of a code.
    std::set<std::uint32_t> seen;
    for (NODX220::IDtcProxy& proxy : pDop->DtcProxyCollection()) {
        if (!proxy.IsDtc()) {
            continue;
        }
        auto const key = static_cast<std::uint32_t>(proxy.AsDtc()->GetTroubleCode() & 0xFFFFFFFFu);
        if (!seen.insert(key).second) {
            RaiseViolation(L"A DTC-DOP holds a set of DTCs that may either be referenced via an odxlink or that may "
                           L"be contained within the DTC-DOP. Within this set, every DTC/TROUBLE-CODE must be "
                           L"unique. (Checker rule 18)",
                           *pDop);
        }
    }
}

}  // namespace NODX220::SmidgetsImport
