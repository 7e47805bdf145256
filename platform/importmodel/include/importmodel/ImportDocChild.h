// Ownership of the objects of an import document.
//
// Every object that lives in a collection of the model (data types,
// interchangeables, units, trouble-code collections, trouble codes, invalid
// ranges, table rows, linear conversions, mux cases, functions) is a
// VImportDocChild. The document owns all of them: a made object sits in the
// document's list of unattached objects until it is appended to a collection;
// a collection that lets an object go (Remove) hands it back to that list, so
// nothing is freed before Destroy or the end of the document. An object is held
// by exactly one list at a time.
//
// VChildRef<T> is a reference from one object to another (a data object to its
// data type, say) that becomes null when its target is destroyed, so that a
// destroyed object never leaves a dangling pointer behind in the model.
#pragma once

#include <cstddef>
#include <iterator>
#include <list>
#include <memory>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class VImportDoc;
class VImportDocChild;
class VChildRefBase;
struct VModelAccess;

// Only the model itself can make document objects.
class IMPORTMODEL_EXPORT VConstructionKey {
private:
    friend struct VModelAccess;
    VConstructionKey() = default;
};

// The list behind every collection, and behind the document's unattached pool.
class IMPORTMODEL_EXPORT VChildListBase {
public:
    using List = std::list<std::unique_ptr<VImportDocChild>>;

    VChildListBase(VChildListBase const&) = delete;
    VChildListBase& operator=(VChildListBase const&) = delete;

    VImportDoc& ImportDoc() const { return *mpDoc; }
    // The object whose member this collection is; null for the document's own
    // collections and for the unattached pool.
    VImportDocChild* GetOwner() const { return mpOwner; }
    std::size_t Count() const { return mItems.size(); }
    bool IsEmpty() const { return mItems.empty(); }

protected:
    VChildListBase(VImportDoc& p_doc, VImportDocChild* p_owner);
    virtual ~VChildListBase();

    // Moves the child to the end of this list, from wherever it is. Throws
    // std::invalid_argument for a child of another document and for a child
    // that would end up inside itself (a bit field appended to its own members).
    void AppendChild(VImportDocChild& p_child);
    // Hands the child back to the document's unattached pool. Throws
    // std::invalid_argument when this list does not hold it.
    void RemoveChild(VImportDocChild& p_child);
    // Destroys every child of the list.
    void ClearChildren();
    bool HoldsChild(VImportDocChild const& p_child) const;

    // Told whenever a child joins or leaves this list (appended, made here,
    // removed, moved elsewhere, destroyed), for collections that keep an
    // index of their own. While the list itself is destroyed the hooks of
    // the derived collection are no longer reached.
    virtual void OnChildJoined(VImportDocChild& p_child);
    virtual void OnChildLeft(VImportDocChild& p_child);

    List mItems;

private:
    friend class VImportDocChild;
    friend struct VModelAccess;

    void Adopt(std::unique_ptr<VImportDocChild> p_child);

    VImportDoc* mpDoc;
    VImportDocChild* mpOwner;
};

class IMPORTMODEL_EXPORT VImportDocChild {
public:
    VImportDocChild(VImportDocChild const&) = delete;
    VImportDocChild& operator=(VImportDocChild const&) = delete;
    virtual ~VImportDocChild();

    VImportDoc& ImportDoc() const { return *mpDoc; }

    // Unlinks the object from the collection that holds it and frees it,
    // together with everything it owns. References to it become null.
    void Destroy();

    // True while a collection holds the object; false while it sits in the
    // document unattached (made and not yet appended, or removed).
    bool IsAttached() const;

    // The flag every object created by the import receives right after its
    // creation: the object was made by the importer (false until set).
    bool IsImported() const { return mbImported; }
    void SetImported(bool p_imported) { mbImported = p_imported; }

protected:
    explicit VImportDocChild(VImportDoc& p_doc);

private:
    friend class VChildListBase;
    friend class VChildRefBase;

    VImportDoc* mpDoc;
    VChildListBase* mpHolder = nullptr;
    VChildListBase::List::iterator mPos;
    VChildRefBase* mpFirstRef = nullptr;
    bool mbImported = false;
};

// A reference that forgets its target when the target is destroyed.
class IMPORTMODEL_EXPORT VChildRefBase {
protected:
    VChildRefBase() = default;
    VChildRefBase(VChildRefBase const& p_other) { Attach(p_other.mpTarget); }
    VChildRefBase& operator=(VChildRefBase const& p_other)
    {
        if (this != &p_other) {
            Attach(p_other.mpTarget);
        }
        return *this;
    }
    ~VChildRefBase() { Detach(); }

    void Attach(VImportDocChild* p_target);
    void Detach();

    VImportDocChild* mpTarget = nullptr;

private:
    friend class VImportDocChild;
    VChildRefBase* mpPrev = nullptr;
    VChildRefBase* mpNext = nullptr;
};

template <class T>
class IMPORTMODEL_EXPORT VChildRef : public VChildRefBase {
public:
    VChildRef() = default;
    explicit VChildRef(T* p_target) { Set(p_target); }

    T* Get() const { return static_cast<T*>(mpTarget); }
    void Set(T* p_target) { Attach(p_target); }
    explicit operator bool() const { return mpTarget != nullptr; }
};

// A collection of document objects of one kind, in insertion order.
template <class T>
class IMPORTMODEL_EXPORT VChildCollection : public VChildListBase {
public:
    template <class Item, class BaseIterator>
    class VIterator {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = std::remove_const_t<Item>;
        using difference_type = std::ptrdiff_t;
        using pointer = Item*;
        using reference = Item&;

        VIterator() = default;
        explicit VIterator(BaseIterator p_it) : mIt(p_it) {}
        reference operator*() const { return static_cast<reference>(**mIt); }
        pointer operator->() const { return &**this; }
        VIterator& operator++()
        {
            ++mIt;
            return *this;
        }
        VIterator operator++(int)
        {
            VIterator old = *this;
            ++mIt;
            return old;
        }
        VIterator& operator--()
        {
            --mIt;
            return *this;
        }
        VIterator operator--(int)
        {
            VIterator old = *this;
            --mIt;
            return old;
        }
        friend bool operator==(VIterator const& p_a, VIterator const& p_b) { return p_a.mIt == p_b.mIt; }
        friend bool operator!=(VIterator const& p_a, VIterator const& p_b) { return p_a.mIt != p_b.mIt; }

    private:
        BaseIterator mIt{};
    };

    using iterator = VIterator<T, List::iterator>;
    using const_iterator = VIterator<T const, List::const_iterator>;

    iterator Begin() { return iterator(mItems.begin()); }
    iterator End() { return iterator(mItems.end()); }
    const_iterator Begin() const { return const_iterator(mItems.cbegin()); }
    const_iterator End() const { return const_iterator(mItems.cend()); }
    iterator begin() { return Begin(); }
    iterator end() { return End(); }
    const_iterator begin() const { return Begin(); }
    const_iterator end() const { return End(); }

    // Only on a collection that is not empty.
    T& Front() { return *Begin(); }
    T& Back() { return *std::prev(End()); }
    T const& Front() const { return *Begin(); }
    T const& Back() const { return *std::prev(End()); }

    bool Contains(T const& p_item) const { return HoldsChild(p_item); }
    // Unlinks the item; it stays in the document, unattached, until it is
    // appended somewhere else or destroyed.
    void Remove(T& p_item) { RemoveChild(p_item); }
    // Destroys every item.
    void Clear() { ClearChildren(); }

protected:
    VChildCollection(VImportDoc& p_doc, VImportDocChild* p_owner) : VChildListBase(p_doc, p_owner) {}
    ~VChildCollection() = default;
};

}  // namespace ImportTamo
