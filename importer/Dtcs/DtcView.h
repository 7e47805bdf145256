// The ODX DTCs a DTC-DOP offers, one per 32-bit trouble code, in ascending
// code order: its own DTCs (inline and by DTC-REF) first, then those of its
// LINKED-DTC-DOPS minus their NOT-INHERITED-DTC-SNREFS. Everything is
// resolved once, at construction, for the layer of the import call.
#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>

namespace NODX220 {
class VDiagLayer;
class VDtc;
class VDtcDop;
class VDtcProxyCollection;
class VLinkedDtcDop;
}  // namespace NODX220

namespace NODXACCESS {

// Walks the view's map; yields the ODX DTC of each entry.
class VExternalMapIterator {
public:
    using Position = std::map<std::uint32_t, NODX220::VDtc*>::const_iterator;

    VExternalMapIterator() = default;
    explicit VExternalMapIterator(Position p_position) : mPosition(p_position) {}

    NODX220::VDtc& operator*() const { return *mPosition->second; }
    NODX220::VDtc* operator->() const { return mPosition->second; }
    // The key: the low 32 bits of the DTC's TROUBLE-CODE.
    std::uint32_t GetTroubleCode() const { return mPosition->first; }

    VExternalMapIterator& operator++()
    {
        ++mPosition;
        return *this;
    }
    VExternalMapIterator operator++(int)
    {
        VExternalMapIterator old(*this);
        ++mPosition;
        return old;
    }

    bool operator==(VExternalMapIterator const& p_other) const { return mPosition == p_other.mPosition; }
    bool operator!=(VExternalMapIterator const& p_other) const { return mPosition != p_other.mPosition; }

private:
    Position mPosition{};
};

class VDtcView {
public:
    VDtcView(NODX220::VDiagLayer& p_diagLayer, NODX220::VDtcDop& p_dtcDop);
    VDtcView(VDtcView const&) = delete;
    VDtcView& operator=(VDtcView const&) = delete;
    virtual ~VDtcView();

    VExternalMapIterator Begin() const;
    VExternalMapIterator End() const;

private:
    using VExclusionSet = std::unordered_set<NODX220::VDtc const*>;

    void AddProxies(NODX220::VDtcProxyCollection const& p_dtcs, VExclusionSet const& p_excluded);
    void AddLinkedDtcDop(NODX220::VLinkedDtcDop& p_linked);
    void AddDtc(NODX220::VDtc& p_dtc);

    NODX220::VDiagLayer& mDiagLayer;
    std::map<std::uint32_t, NODX220::VDtc*> mDtcs;  // not owned
};

}  // namespace NODXACCESS
