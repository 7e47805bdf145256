// The index of one load: every element with an @ID of every document, for
// ODXLINK resolution. Elements of one ID keep the order in which they were
// listed; elements that are destroyed take themselves out.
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
    // An open-addressing table (linear probing) of the IDs, keyed by their
    // hash; each entry heads the list of the elements with that ID (linked
    // through their extras, in load order). The ID text is the elements' own.
    struct VEntry {
        VOdxElement* mpElement = nullptr; // the first element; null: free; kTombstone: taken out
        VOdxElement* mpLast = nullptr;    // the last element of the list
        std::uint32_t mHash = 0;
    };
    static std::uint32_t Hash(std::wstring_view p_id);
    std::size_t Home(std::uint32_t p_hash) const
    {
        return static_cast<std::size_t>((p_hash * 2654435769u) >> (32 - mBits));
    }
    void Grow();
    void Insert(const VEntry& p_entry);
    // The entry of the ID, or null.
    VEntry* Slot(std::wstring_view p_id, std::uint32_t p_hash);

    std::vector<VEntry> mTable;
    unsigned mBits = 0;
    std::size_t mLive = 0; // elements listed
    std::size_t mIds = 0;  // live entries
    std::size_t mUsed = 0; // live entries and tombstones
    bool mbClosing = false;
};

}  // namespace NODX220
