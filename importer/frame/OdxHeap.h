// The store of ODX elements that conversions generate on the fly and that
// must outlive the conversion that made them (rewritten tables, replacement
// DOPs and their VALUE copies, reserved fillers of bit fields). It owns them
// until an import operation releases the store. Gap fillers are not here:
// the PARAM conversion that made them destroys them when it ends.
#pragma once

#include <map>
#include <tuple>
#include <vector>

namespace NODX220 {
class VOdxElement;
}

namespace NODX220::SmidgetsImport {

class VOdxHeap {
public:
    // The store, created empty on first use.
    static VOdxHeap& GetInstance();
    // Frees the store and its elements, if there is a store.
    static void ReleaseInstance();

    virtual ~VOdxHeap();
    VOdxHeap(VOdxHeap const&) = delete;
    VOdxHeap& operator=(VOdxHeap const&) = delete;

    void Add(NODX220::VOdxElement* p_element);
    std::size_t Count() const { return mElements.size(); }

    // Generated elements that stand for one ODX shape while the store lives
    // (one import call), so that every conversion that meets the shape
    // shares them and finds their data types in the registry. The key names
    // the ODX elements of the shape, the layer they resolve in and a
    // variant; the element must be one of the store's.
    using VSharedKey = std::tuple<void const*, void const*, void const*, int>;
    NODX220::VOdxElement* FindShared(VSharedKey const& p_key) const;
    void AddShared(VSharedKey const& p_key, NODX220::VOdxElement* p_element);

private:
    VOdxHeap() = default;

    std::vector<NODX220::VOdxElement*> mElements;
    std::map<VSharedKey, NODX220::VOdxElement*> mShared;
};

}  // namespace NODX220::SmidgetsImport
