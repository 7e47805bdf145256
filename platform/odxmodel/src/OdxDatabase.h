// The index of one load: every element with an @ID of every document, for
// ODXLINK resolution. Entries keep the order in which the elements were
// loaded; elements that are destroyed take themselves out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "odxmodel/OdxElement.h"

namespace NODX220 {

class VOdxDatabase {
public:
    VOdxDatabase() = default;
    VOdxDatabase(const VOdxDatabase&) = delete;
    VOdxDatabase& operator=(const VOdxDatabase&) = delete;

    // Lists the element under its ID (it must have one); true when an
    // element with the same ID was listed already.
    bool Register(VOdxElement& p_element);
    void Unregister(VOdxElement& p_element);
    // Appends the elements with the ID, in load order.
    void Find(std::wstring_view p_id, std::vector<VOdxElement*>& p_out) const;
    std::size_t GetSize() const { return mLive; }
    // Set while the load destroys its documents: elements then need not take
    // themselves out one by one.
    bool IsClosing() const { return mbClosing; }
    void SetClosing() { mbClosing = true; }

private:
    // An open-addressing table (linear probing) of the elements, keyed by
    // the hash of their ID; the ID text itself is the element's own.
    struct VEntry {
        VOdxElement* mpElement = nullptr; // null: free; kTombstone: taken out
        std::uint32_t mHash = 0;
        std::uint32_t mSequence = 0;      // load order among equal IDs
    };
    static std::uint32_t Hash(std::wstring_view p_id);
    std::size_t Home(std::uint32_t p_hash) const
    {
        return static_cast<std::size_t>((p_hash * 2654435769u) >> (32 - mBits));
    }
    void Grow();
    // Puts the entry in its slot; true when an entry with the same ID stands
    // on the way (looked for only when p_pId is given).
    bool Insert(const VEntry& p_entry, const std::wstring* p_pId = nullptr);

    std::vector<VEntry> mTable;
    unsigned mBits = 0;
    std::size_t mLive = 0;
    std::size_t mUsed = 0; // live entries and tombstones
    std::uint32_t mNextSequence = 0;
    bool mbClosing = false;
};

}  // namespace NODX220
