// The store of ODX elements that conversions generate on the fly (rewritten
// tables, gap fillers, replacement DOPs). It owns them until an import
// operation releases the store.
#pragma once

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

private:
    VOdxHeap() = default;

    std::vector<NODX220::VOdxElement*> mElements;
};

}  // namespace NODX220::SmidgetsImport
