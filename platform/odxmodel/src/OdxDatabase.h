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

    // Lists the element under its ID (it must have one).
    void Register(VOdxElement& p_element);
    void Unregister(VOdxElement& p_element);
    // The elements with the ID, in load order.
    void Find(std::wstring_view p_id, std::vector<VOdxElement*>& p_out) const;
    std::size_t GetSize() const { return mIndex.size(); }
    // Set while the load destroys its documents: elements then need not take
    // themselves out one by one.
    bool IsClosing() const { return mbClosing; }
    void SetClosing() { mbClosing = true; }

private:
    // ID (a view of the element's own ID text) to load sequence and element.
    std::unordered_multimap<std::wstring_view, std::pair<std::uint64_t, VOdxElement*>> mIndex;
    std::uint64_t mNextSequence = 0;
    bool mbClosing = false;
};

}  // namespace NODX220
