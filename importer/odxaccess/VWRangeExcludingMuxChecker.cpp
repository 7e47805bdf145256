#include "odxaccess/VWRangeExcludingMuxChecker.h"

namespace NODXIMPORTTOOLS {

VIsVWRangeExcludingMuxChecker::~VIsVWRangeExcludingMuxChecker() = default;

VVWRangeExcludingMuxChecker::VVWRangeExcludingMuxChecker(NODX220::VDopBase* p_pDop, NODX220::VDiagLayer* p_pLayer)
    : mpDop(p_pDop), mpLayer(p_pLayer)
{
}

VVWRangeExcludingMuxChecker::~VVWRangeExcludingMuxChecker()
{
    delete mpChecker;
}

bool VVWRangeExcludingMuxChecker::Check(bool)
{
    static_cast<void>(mpDop);
    static_cast<void>(mpLayer);
    return false;
}

}  // namespace NODXIMPORTTOOLS
