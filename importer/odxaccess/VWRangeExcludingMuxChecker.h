// Recognises the MUXes of the VW range-excluding convention (SWITCH-KEY and
// CASE structures on the same bytes) and builds the ODX element that is
// converted in their place.
//
// Recognition is not part of this build yet: Check answers "no match" for
// every DOP-BASE, so that every MUX converts as a MUX.
#pragma once

namespace NODX220 {
class VDiagLayer;
class VDopBase;
}  // namespace NODX220

namespace NODXIMPORTTOOLS {

// The checker of one recognised pattern.
class VIsVWRangeExcludingMuxChecker {
public:
    virtual ~VIsVWRangeExcludingMuxChecker();
    // The replacement element; the caller owns it.
    virtual NODX220::VDopBase* CreateDop() = 0;
};

class VVWRangeExcludingMuxChecker {
public:
    VVWRangeExcludingMuxChecker(NODX220::VDopBase* p_pDop, NODX220::VDiagLayer* p_pLayer);
    VVWRangeExcludingMuxChecker(VVWRangeExcludingMuxChecker const&) = delete;
    VVWRangeExcludingMuxChecker& operator=(VVWRangeExcludingMuxChecker const&) = delete;
    virtual ~VVWRangeExcludingMuxChecker();

    // p_selfReferencingFirst: try the self-referencing pattern before the
    // others instead of last.
    virtual bool Check(bool p_selfReferencingFirst);
    // The checker of the matched pattern, or null.
    VIsVWRangeExcludingMuxChecker* GetChecker() const { return mpChecker; }

private:
    NODX220::VDopBase* mpDop;                // not owned
    NODX220::VDiagLayer* mpLayer;            // not owned
    VIsVWRangeExcludingMuxChecker* mpChecker = nullptr;  // owned
};

}  // namespace NODXIMPORTTOOLS
