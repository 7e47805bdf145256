// How many bits the cases of a MUX occupy, for the DOP-BASE bit consumption.
#pragma once

#include <cstdint>

namespace NODX220 {
class VDiagLayer;
class VMux;
class VParamCollection;
}  // namespace NODX220

namespace NODXACCESS {

// MUX: the smallest and largest length of its CASE STRUCTUREs (the
// SWITCH-KEY and the DEFAULT-CASE do not count); one case of unknown length
// makes the value unknown. Cases whose STRUCTURE holds a VALUE over a MUX
// are left out.
class VMuxBitConsumption {
public:
    explicit VMuxBitConsumption(NODX220::VDiagLayer const& p_layer);
    virtual ~VMuxBitConsumption();

    void Calculate(NODX220::VMux& p_mux);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }

    // True when some PARAM of the list is a VALUE whose DOP is a MUX.
    bool HasMuxValue(NODX220::VParamCollection const* p_pParams) const;

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
};

}  // namespace NODXACCESS
