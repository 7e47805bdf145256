// The base of every ODX element of the object model, the collections in which
// elements are listed, and the small value classes shared by all families
// (texts, processing instructions, lists of numbers, byte streams).
//
// Ownership. An element owns the children that are bound into it, that is,
// the children set into one of its slots or appended to one of its
// collections whose parent is that element (for a collection: whose parent is
// the collection). Binding an element whose parent is some other element only
// refers to it. Loaded elements therefore belong to their document; an
// element made by VOdxFactory belongs to whoever made it until it is bound
// into its parent. Destroying an element destroys the children it owns.
//
// Has/Get. Optional children and values come as Has/Get pairs. A Get of an
// absent child answers null, a Get of an absent number 0 and of an absent text
// the empty text, unless the class says otherwise (ODX defaults).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <type_traits>
#include <vector>

#include "odxmodel/OdxModelExport.h"
#include "odxmodel/OdxTagEnum.h"

namespace NODX220 {

class VOdx;
class VDiagLayer;
class VLink;
class VText;
class VDescription;
class VSdgCollection;
class VProcessingInstructionCollection;
class VOdxElement;
class VSlotOp;
struct VElementExtras;

// Forward iterator over a list of pointers; dereferencing gives the element.
// Elements stored as VOdxElement are handed out as T (a class derived from
// VOdxElement, or one of the choice interfaces they implement).
template <class T, class TStored = VOdxElement>
class VExternalIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = T*;
    using reference = T&;

    VExternalIterator() = default;
    explicit VExternalIterator(typename std::vector<TStored*>::const_iterator p_pos) : mPos(p_pos) {}

    T& operator*() const { return *Get(); }
    T* operator->() const { return Get(); }
    T* Get() const { return Convert(*mPos); }

    VExternalIterator& operator++()
    {
        ++mPos;
        return *this;
    }
    VExternalIterator operator++(int)
    {
        VExternalIterator old(*this);
        ++mPos;
        return old;
    }
    bool operator==(const VExternalIterator& p_other) const { return mPos == p_other.mPos; }
    bool operator!=(const VExternalIterator& p_other) const { return mPos != p_other.mPos; }

    static T* Convert(TStored* p_pStored)
    {
        if constexpr (std::is_same_v<T, TStored> || std::is_base_of_v<TStored, T>) {
            return static_cast<T*>(p_pStored);
        } else {
            return dynamic_cast<T*>(p_pStored);
        }
    }

private:
    typename std::vector<TStored*>::const_iterator mPos{};
};

class ODXMODEL_API VOdxElement {
public:
    VOdxElement(VOdxElement* p_pParent, VOdxTagEnum p_tag);
    virtual ~VOdxElement();
    VOdxElement& operator=(const VOdxElement&) = delete;

    // The kind of the element (its ODX element name or, for PARAMs and
    // DIAG-CODED-TYPEs, its xsi:type).
    VOdxTagEnum GetOdxTag() const { return mTag; }
    void SetOdxTag(VOdxTagEnum p_tag) { mTag = p_tag; }
    const char* GetOdxTagName() const;

    // The parent mirrors the XML nesting, list elements included: a
    // DATA-OBJECT-PROP's parent is its DATA-OBJECT-PROPS list.
    VOdxElement* GetParent() const { return mpParent; }
    // Changes the parent pointer only; it moves no ownership.
    void SetParent(VOdxElement* p_pParent);
    // The n-th ancestor (1 = parent), or null.
    VOdxElement* GetAncestor(unsigned p_generation) const;
    // The document root reached through the parents, or null.
    VOdx* GetOdx() const;
    // The nearest DIAG-LAYER among the element itself and its ancestors.
    VDiagLayer* GetEnclosingDiagLayer() const;

    // Line of the element in its source file; 0 for generated elements.
    std::uint32_t GetLine() const { return mLine; }
    void SetLine(std::uint32_t p_line) { mLine = p_line; }

    // ELEMENT-ID: SHORT-NAME, LONG-NAME (text with TI) and DESC.
    bool HasShortName() const;
    const std::wstring& GetShortName() const;
    void SetShortName(std::wstring p_shortName);
    bool HasLongName() const;
    VText* GetLongName() const;
    void SetLongName(VText* p_pLongName);
    bool HasDesc() const;
    VDescription* GetDesc() const;
    void SetDesc(VDescription* p_pDesc);

    // @ID and @OID. Every element can carry them; ODX gives IDs to the
    // referencable kinds (VReferencable).
    bool HasId() const;
    const std::wstring& GetId() const;
    void SetId(std::wstring p_id);
    bool HasOid() const;
    const std::wstring& GetOid() const;
    void SetOid(std::wstring p_oid);

    // SDGS of the element. SdgCollection() makes an empty SDGS when there is
    // none.
    bool HasSdgCollection() const;
    VSdgCollection* GetSdgCollection() const;
    VSdgCollection& SdgCollection();
    void SetSdgCollection(VSdgCollection* p_pSdgs);

    // Processing instructions that stand directly in the element, in
    // document order. ProcessingInstructionCollection() makes an empty
    // collection when there is none.
    bool HasProcessingInstructionCollection() const;
    VProcessingInstructionCollection& ProcessingInstructionCollection();
    const VProcessingInstructionCollection* GetProcessingInstructionCollection() const;

    // A deep copy of the element and the children it owns, with the given
    // parent. The copy joins no collection of that parent; references
    // (links) are copied as links and resolve as the originals do.
    virtual VOdxElement* Copy(VOdxElement* p_pNewParent) const = 0;

    // The element as a link (VLink and the classes derived from it), else
    // null; a cheap alternative to dynamic_cast for walks over many
    // elements.
    virtual VLink* AsLink() { return nullptr; }
    const VLink* AsLink() const { return const_cast<VOdxElement*>(this)->AsLink(); }

    // Calls the function for every child the element owns, in slot order.
    void ForEachChild(const std::function<void(VOdxElement&)>& p_function) const;
    // Takes the element out of this element's slots and lists (without
    // destroying it); false when it was in none.
    bool DetachChild(const VOdxElement& p_child);

protected:
    VOdxElement(const VOdxElement& p_other);

    // Lists the child slots of the element; every class that adds slots
    // overrides it and calls its base first.
    virtual void ForEachSlot(VSlotOp& p_op);
    // Destroys the owned children; called by the destructor of every class.
    void DestroyOwnedChildren();
    // Sets a child slot, destroying the child it held when that one was
    // owned by this element.
    void AssignChild(VOdxElement*& p_slot, VOdxElement* p_pChild);
    template <class T>
    void AssignTyped(T*& p_slot, T* p_pChild)
    {
        VOdxElement* pSlot = p_slot;
        AssignChild(pSlot, p_pChild);
        p_slot = static_cast<T*>(pSlot);
    }
    // Called on a fresh copy after its children were copied; classes that
    // keep views or caches reset them here.
    virtual void AfterCopy() {}
    // Finishes a copy: gives it its parent and copies the owned children.
    static VOdxElement* FinishCopy(VOdxElement* p_pCopy, const VOdxElement& p_original,
                                   VOdxElement* p_pNewParent);

private:
    friend class VSlotOp;
    friend class VOdxDatabase;
    VElementExtras& Extras();

    VOdxElement* mpParent;
    VElementExtras* mpExtras;
    VOdxTagEnum mTag;
    std::uint32_t mLine;
};

// Declares the members every concrete element class has: its copy operation,
// its slot list and its (protected) copy constructor.
#define ODXMODEL_ELEMENT(p_class)                                               \
public:                                                                         \
    ~p_class() override;                                                        \
    VOdxElement* Copy(VOdxElement* p_pNewParent) const override;               \
                                                                                \
protected:                                                                      \
    p_class(const p_class&) = default;                                          \
    void ForEachSlot(VSlotOp& p_op) override;                                   \
                                                                                \
public:

// The same for abstract intermediate classes.
#define ODXMODEL_ABSTRACT_ELEMENT(p_class)                                      \
public:                                                                         \
    ~p_class() override;                                                        \
                                                                                \
protected:                                                                      \
    p_class(const p_class&) = default;                                          \
    void ForEachSlot(VSlotOp& p_op) override;                                   \
                                                                                \
public:

// An element that ODX gives an @ID and that ODXLINKs can name.
class ODXMODEL_API VReferencable : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VReferencable)
    using VOdxElement::VOdxElement;
};

// A text with an optional text identifier: LONG-NAME, SHORT-LABEL, TEXT and
// the texts made by the factory. The text keeps its exact content.
class ODXMODEL_API VText : public VOdxElement {
    ODXMODEL_ELEMENT(VText)
    explicit VText(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLongName);

    const std::wstring& GetBaseMember() const { return mText; }
    void SetBaseMember(std::wstring p_text) { mText = std::move(p_text); }
    bool HasTi() const { return mbHasTi; }
    const std::wstring& GetTi() const { return mTi; }
    void SetTi(std::wstring p_ti)
    {
        mTi = std::move(p_ti);
        mbHasTi = true;
    }

private:
    std::wstring mText;
    std::wstring mTi;
    bool mbHasTi = false;
};

// DESC: its text content with the markup removed, and its TI.
class ODXMODEL_API VDescription : public VText {
    ODXMODEL_ELEMENT(VDescription)
    explicit VDescription(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDesc);
    // The content (the same as GetBaseMember).
    const std::wstring& GetContent() const { return GetBaseMember(); }
};

// VT: a text value of a COMPU-CONST, COMPU-INVERSE-VALUE or
// COMPU-DEFAULT-VALUE.
class ODXMODEL_API VVt : public VText {
    ODXMODEL_ELEMENT(VVt)
    explicit VVt(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagVt);
};

// A processing instruction <?name content?>.
class ODXMODEL_API VProcessingInstruction {
public:
    VProcessingInstruction() = default;
    VProcessingInstruction(const std::wstring& p_name, const std::wstring& p_content);
    virtual ~VProcessingInstruction();

    const std::wstring& GetName() const { return mName; }
    void SetName(std::wstring p_name) { mName = std::move(p_name); }
    const std::wstring& GetContent() const { return mContent; }
    void SetContent(std::wstring p_content) { mContent = std::move(p_content); }

private:
    std::wstring mName;
    std::wstring mContent;
};

class ODXMODEL_API VProcessingInstructionCollection {
public:
    using Iterator = VExternalIterator<VProcessingInstruction, VProcessingInstruction>;

    VProcessingInstructionCollection() = default;
    VProcessingInstructionCollection(const VProcessingInstructionCollection& p_other);
    VProcessingInstructionCollection& operator=(const VProcessingInstructionCollection&) = delete;
    virtual ~VProcessingInstructionCollection();

    std::size_t Count() const { return mItems.size(); }
    Iterator Begin() const { return Iterator(mItems.begin()); }
    Iterator End() const { return Iterator(mItems.end()); }
    Iterator begin() const { return Begin(); }
    Iterator end() const { return End(); }
    VProcessingInstruction& Get(std::size_t p_index) const { return *mItems.at(p_index); }
    // Appends a new empty instruction and returns it.
    VProcessingInstruction& AddNew();
    VProcessingInstruction& AddNew(const std::wstring& p_name, const std::wstring& p_content);
    // Removes and destroys one instruction.
    bool Remove(const VProcessingInstruction* p_pInstruction);
    void Clear();

private:
    std::vector<VProcessingInstruction*> mItems;
};

// A list of doubles in document order (COMPU-NUMERATOR, COMPU-DENOMINATOR).
class ODXMODEL_API VDoubleCollection {
public:
    VDoubleCollection() = default;
    virtual ~VDoubleCollection();
    VDoubleCollection(const VDoubleCollection&) = default;
    VDoubleCollection& operator=(const VDoubleCollection&) = default;

    std::size_t Count() const { return mValues.size(); }
    double GetValue(std::size_t p_index) const { return mValues.at(p_index); }
    double operator[](std::size_t p_index) const { return mValues.at(p_index); }
    void Append(double p_value) { mValues.push_back(p_value); }
    void Clear() { mValues.clear(); }
    std::vector<double>::const_iterator Begin() const { return mValues.begin(); }
    std::vector<double>::const_iterator End() const { return mValues.end(); }
    std::vector<double>::const_iterator begin() const { return mValues.begin(); }
    std::vector<double>::const_iterator end() const { return mValues.end(); }

private:
    std::vector<double> mValues;
};

// The bytes of a hexBinary value (BIT-MASK) in document order.
class ODXMODEL_API VByteStream {
public:
    // Text forms of ToString.
    enum VFormat : int {
        eDecimal = 1,     // decimal bytes separated by single blanks
        eHexPrefixed = 2, // "0x" followed by the hexadecimal digits
        eHexDigits = 3,   // the hexadecimal digits, two per byte, upper case
    };

    VByteStream() = default;
    explicit VByteStream(std::vector<std::uint8_t> p_bytes) : mBytes(std::move(p_bytes)) {}
    virtual ~VByteStream();
    VByteStream(const VByteStream&) = default;
    VByteStream& operator=(const VByteStream&) = default;

    std::size_t Count() const { return mBytes.size(); }
    std::uint8_t operator[](std::size_t p_index) const { return mBytes.at(p_index); }
    const std::vector<std::uint8_t>& GetBytes() const { return mBytes; }
    void SetBytes(std::vector<std::uint8_t> p_bytes) { mBytes = std::move(p_bytes); }
    std::wstring ToString(int p_format = eHexDigits) const;
    // Reads hexadecimal digits (blanks around them allowed; an odd count is
    // read as if a leading 0 stood in front). False on any other character.
    static bool FromHexText(const std::wstring& p_text, VByteStream& p_out);

private:
    std::vector<std::uint8_t> mBytes;
};

// The storage of every element list. Each list is itself an element (its
// parent chain mirrors the XML), except for the few groups the XML writes
// without a list element (a TABLE's rows, an SDG's entries, a document's
// categories): those lists own the children of their parent. The combined
// views (DopBaseCollection, DiagLayerCollection, ResponseCollection) own
// nothing.
class ODXMODEL_API VOdxElementCollection : public VOdxElement {
public:
    enum VOwnership : std::uint8_t {
        eOwnsOwnChildren,     // entries whose parent is the collection
        eOwnsParentsChildren, // entries whose parent is the collection's parent
        eView,                // owns nothing
    };

    ~VOdxElementCollection() override;

    std::size_t Count() const { return mElements.size(); }
    bool IsEmpty() const { return mElements.empty(); }
    VOdxElement* GetElement(std::size_t p_index) const { return mElements.at(p_index); }
    const std::vector<VOdxElement*>& GetElements() const { return mElements; }
    void AppendElement(VOdxElement* p_pElement);
    // Makes room for p_count entries in all (a hint; changes no entry).
    void Reserve(std::size_t p_count) { mElements.reserve(p_count); }
    // Unlinks the element without destroying it; false when it is not
    // listed.
    bool RemoveElement(const VOdxElement* p_pElement);
    // Unlinks every entry and destroys the entries the collection owns.
    void ClearElements();
    bool ContainsElement(const VOdxElement* p_pElement) const;
    VOwnership GetOwnership() const { return mOwnership; }
    // Grows with every change of the list.
    std::uint64_t GetVersion() const { return mVersion; }

    // Replaces all entries of a view (eView only).
    void AssignView(std::vector<VOdxElement*> p_elements);

protected:
    VOdxElementCollection(VOdxElement* p_pParent, VOdxTagEnum p_tag, VOwnership p_ownership);
    VOdxElementCollection(const VOdxElementCollection& p_other);
    void ForEachSlot(VSlotOp& p_op) override;

private:
    friend class VSlotOp;
    bool Owns(const VOdxElement* p_pElement) const;
    const VOdxElement* Owner() const;

    std::vector<VOdxElement*> mElements;
    std::uint64_t mVersion = 0;
    VOwnership mOwnership;
};

template <class T>
class ODXMODEL_API VTypedCollection : public VOdxElementCollection {
public:
    using Iterator = VExternalIterator<T>;

    Iterator Begin() const { return Iterator(GetElements().begin()); }
    Iterator End() const { return Iterator(GetElements().end()); }
    Iterator begin() const { return Begin(); }
    Iterator end() const { return End(); }
    T* Get(std::size_t p_index) const { return Iterator::Convert(GetElement(p_index)); }
    T& operator[](std::size_t p_index) const { return *Get(p_index); }
    void Append(T* p_pItem) { AppendElement(ToElement(p_pItem)); }
    bool Remove(T* p_pItem) { return RemoveElement(ToElement(p_pItem)); }
    void Clear() { ClearElements(); }
    bool Contains(T* p_pItem) const { return ContainsElement(ToElement(p_pItem)); }

protected:
    VTypedCollection(VOdxElement* p_pParent, VOdxTagEnum p_tag, VOwnership p_ownership)
        : VOdxElementCollection(p_pParent, p_tag, p_ownership)
    {
    }
    VTypedCollection(const VTypedCollection&) = default;

private:
    static VOdxElement* ToElement(T* p_pItem)
    {
        if constexpr (std::is_base_of_v<VOdxElement, T>) {
            return p_pItem;
        } else {
            return dynamic_cast<VOdxElement*>(p_pItem);
        }
    }
};

// Declares a list class of items of type p_item.
#define ODXMODEL_COLLECTION(p_class, p_item, p_defaultTag)                                  \
    class ODXMODEL_API p_class final : public VTypedCollection<p_item> {                    \
    public:                                                                                 \
        explicit p_class(VOdxElement* p_pParent, VOdxTagEnum p_tag = p_defaultTag,          \
                         VOwnership p_ownership = eOwnsOwnChildren);                        \
        ~p_class() override;                                                                \
        VOdxElement* Copy(VOdxElement* p_pNewParent) const override;                       \
                                                                                            \
    protected:                                                                              \
        p_class(const p_class&) = default;                                                  \
    };

}  // namespace NODX220
