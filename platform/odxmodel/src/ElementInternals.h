// What the element classes share inside the library: the optional part of
// every element, the slot operation behind destruction, copying, detaching
// and walking, and the macros that define the per-class members.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "odxmodel/OdxElement.h"

namespace NODX220 {

class VOdxDatabase;

// A count that moves whenever the model changes in a way an ODXLINK's
// resolution depends on (an element listed under an ID or taken out, a parent,
// a document's index, a link's reference data). What a link remembers of its
// last resolution holds while the count stays; it is never 0.
std::uint64_t ResolutionGeneration();
void InvalidateResolutions();

// The ELEMENT-ID, @ID, @OID, SDGS and processing instructions of an element;
// made on first use.
struct VElementExtras {
    std::wstring mShortName;
    std::wstring mId;
    std::wstring mOid;
    VText* mpLongName = nullptr;
    VDescription* mpDesc = nullptr;
    VSdgCollection* mpSdgs = nullptr;
    VProcessingInstructionCollection* mpPis = nullptr; // always owned
    VOdxDatabase* mpIndexedIn = nullptr;               // the index that lists the element by its ID
    VOdxElement* mpNextSameId = nullptr;               // in that index: the next element of the same ID
    bool mbHasShortName = false;
    bool mbHasId = false;
    bool mbHasOid = false;
};

// One operation over the child slots of an element.
class VSlotOp {
public:
    enum VMode {
        eDestroy, // destroy the children the element owns, clear every slot
        eClone,   // in a fresh copy: replace owned children by copies
        eDetach,  // take one element out of the slots and lists
        eVisit,   // call a function for every owned child
    };

    VSlotOp(VMode p_mode, VOdxElement* p_pSelf) : mMode(p_mode), mpSelf(p_pSelf) {}

    template <class T>
    void operator()(T*& p_slot)
    {
        VOdxElement* pSlot = p_slot;
        Handle(pSlot);
        p_slot = static_cast<T*>(pSlot);
    }
    void operator()(VOdxElement*& p_slot) { Handle(p_slot); }

    // The entries of a collection (called by the collection itself).
    void HandleEntries(VOdxElementCollection& p_collection);

    VMode mMode;
    VOdxElement* mpSelf;
    const VOdxElement* mpOriginal = nullptr;         // eClone
    const VOdxElement* mpTarget = nullptr;           // eDetach
    const std::function<void(VOdxElement&)>* mpVisit = nullptr; // eVisit
    bool mbFound = false;                            // eDetach

private:
    void Handle(VOdxElement*& p_slot);
};

}  // namespace NODX220

// Destructor and copy of a concrete element class.
#define ODXMODEL_DEFINE_ELEMENT(p_class)                                        \
    p_class::~p_class() { DestroyOwnedChildren(); }                             \
    VOdxElement* p_class::Copy(VOdxElement* p_pNewParent) const                 \
    {                                                                           \
        return FinishCopy(new p_class(*this), *this, p_pNewParent);             \
    }

// Destructor of an abstract element class.
#define ODXMODEL_DEFINE_ABSTRACT(p_class) \
    p_class::~p_class() { DestroyOwnedChildren(); }

// A concrete class without slots of its own.
#define ODXMODEL_DEFINE_PLAIN(p_class, p_base)                                  \
    ODXMODEL_DEFINE_ELEMENT(p_class)                                            \
    void p_class::ForEachSlot(VSlotOp& p_op) { p_base::ForEachSlot(p_op); }

#define ODXMODEL_DEFINE_ABSTRACT_PLAIN(p_class, p_base)                         \
    ODXMODEL_DEFINE_ABSTRACT(p_class)                                           \
    void p_class::ForEachSlot(VSlotOp& p_op) { p_base::ForEachSlot(p_op); }

// A list class declared with ODXMODEL_COLLECTION.
#define ODXMODEL_DEFINE_COLLECTION(p_class, p_item)                             \
    p_class::p_class(VOdxElement* p_pParent, VOdxTagEnum p_tag, VOwnership p_ownership) \
        : VTypedCollection<p_item>(p_pParent, p_tag, p_ownership)               \
    {                                                                           \
    }                                                                           \
    p_class::~p_class() { DestroyOwnedChildren(); }                             \
    VOdxElement* p_class::Copy(VOdxElement* p_pNewParent) const                 \
    {                                                                           \
        return FinishCopy(new p_class(*this), *this, p_pNewParent);             \
    }

namespace NODX220 {
class VDiagLayer;
class VDopBase;
class VTable;
// The DOP-BASE / TABLE with the SHORT-NAME that the layer sees (inheritance
// included); implemented with the link resolution.
VDopBase* FindDopBaseInLayer(const VDiagLayer& p_layer, const std::wstring& p_name);
VTable* FindTableInLayer(const VDiagLayer& p_layer, const std::wstring& p_name);
// GetOdxTagFromName for a NUL-terminated name, without a separate strlen.
VOdxTagEnum GetOdxTagFromCName(const char* p_pName);

// The text, or the empty text when there is none.
inline const std::wstring& TextOr(const std::optional<std::wstring>& p_text)
{
    static const std::wstring sEmpty;
    return p_text ? *p_text : sEmpty;
}

// Makes a list on first use.
template <class T>
T& MakeList(VOdxElement* p_pOwner, T*& p_slot, VOdxTagEnum p_tag,
            VOdxElementCollection::VOwnership p_ownership = VOdxElementCollection::eOwnsOwnChildren)
{
    if (p_slot == nullptr) {
        p_slot = new T(p_pOwner, p_tag, p_ownership);
    }
    return *p_slot;
}
}  // namespace NODX220
