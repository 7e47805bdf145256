/*
 * Measures the structure of each CASE with a calculator of its own and folds the results into one
 * smallest and one largest length. Cases without a structure, or with a MUX directly among their
 * VALUEs, are dropped before measuring and have no influence on the result. The byte position of
 * the cases is not included in the lengths.
 */
#include "odxaccess/MuxBitConsumption.h"

#include <algorithm>

#include "frame/Diagnostics.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/MuxManager.h"
#include "odxaccess/OpResolveParam.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"

namespace NODXACCESS {

VMuxBitConsumption::VMuxBitConsumption(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer) {}

VMuxBitConsumption::~VMuxBitConsumption() = default;

void VMuxBitConsumption::Calculate(NODX220::VMux& p_mux)
{
    mbHasMin = false;
    mbHasMax = false;
    miMin = 0;
    miMax = 0;
    if (!p_mux.HasCaseCollection()) {
        return;
    }
    VMuxManager const manager(*mpDiagLayer);
    // The first measured case has to set the start values, since a minimum starting at 0 could
    // never rise. Cases of 8, 24 and 16 bits give 8 to 24. If every case is skipped, both lengths
    // stay unset.
    bool first = true;
    for (NODX220::VCase& muxCase : p_mux.CaseCollection()) {
        NODX220::VStructure* pStructure = manager.GetCaseStructure(muxCase);
        if (pStructure == nullptr || HasMuxValue(pStructure->GetParamCollection())) {
            continue;
        }
        VBasicStructureBitConsumption consumption(*mpDiagLayer);
        consumption.Calculate(*pStructure);
        if (first) {
            first = false;
            mbHasMin = consumption.HasMin();
            miMin = consumption.HasMin() ? consumption.GetMin() : 0;
            mbHasMax = consumption.HasMax();
            miMax = consumption.HasMax() ? consumption.GetMax() : 0;
            continue;
        }
        // One case of unknown length makes the value unknown for good.
        if (mbHasMin) {
            if (consumption.HasMin()) {
                miMin = std::min(miMin, consumption.GetMin());
            } else {
                mbHasMin = false;
                miMin = 0;
            }
        }
        if (mbHasMax) {
            if (consumption.HasMax()) {
                miMax = std::max(miMax, consumption.GetMax());
            } else {
                mbHasMax = false;
                miMax = 0;
            }
        }
    }
}

// Looks at the given list only, not into nested structures, so a MUX further down is not found
// here. VALUEs without a DOP link, or with one that does not resolve, are passed over.
bool VMuxBitConsumption::HasMuxValue(NODX220::VParamCollection const* p_pParams) const
{
    if (p_pParams == nullptr) {
        return false;
    }
    for (NODX220::VParam& param : *p_pParams) {
        if (param.GetOdxTag() != NODX220::eTagValue) {
            continue;
        }
        // The tag has just been checked, so a null result would mean that tag and class disagree.
        NODX220::VValue* pValue = VOpResolveParam::AsValue(param);
        LG_ASSERT(pValue, 0);
        if (!pValue->HasDopBaseLink()) {
            continue;
        }
        NODX220::VDopBase* pDop = pValue->GetDopBaseLink()->GetDopBase(mpDiagLayer);
        if (pDop != nullptr && pDop->GetOdxTag() == NODX220::eTagMux) {
            return true;
        }
    }
    return false;
}

}  // namespace NODXACCESS
