/*
 * Implements the element tree of the model, the tables that map tag names to tags and back, and
 * the index that finds elements by ID. Ownership follows the parent pointer: a slot or list may
 * point at an element, but deletes or deep-copies it only when that element's parent is the
 * expected owner. Destroying, copying, detaching and visiting children share one walk, in which
 * ForEachSlot offers the child pointers to a VSlotOp whose mode decides what happens. Rarely used
 * data sits in extras allocated on first write. Listing or unlisting an element and changing a
 * parent raise a global generation number, so that results of earlier resolutions can be
 * recognised as stale.
 */
#include "odxmodel/OdxElement.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "ElementInternals.h"
#include "OdxDatabase.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Odx.h"
#include "odxmodel/Sdg.h"

namespace NODX220 {

// ---------------------------------------------------------------- tag names

namespace {

struct VTagName {
    VOdxTagEnum mTag;
    const char* mpName;
};

// The order matters twice: GetOdxTagName runs a binary search over the numbers, and gTagTable
// stores positions in this array.
const VTagName gTagNames[] = {
#define ODXMODEL_TAG_NAME(p_id, p_name, p_value) {p_id, p_name},
    ODXMODEL_TAG_LIST(ODXMODEL_TAG_NAME)
#undef ODXMODEL_TAG_NAME
};

// An open-addressing table from a hash of a name to its entry in gTagNames;
// the names are few and fixed, so it never fills. The hash takes the
// length and the first and last eight bytes, which tell the names apart well
// enough for short probe chains.
constexpr std::size_t kTagSlots = 1024;
// Marks a free slot. The table has 1024 slots, so a stored position stays far below this value.
constexpr std::uint16_t kNoTag = 0xFFFF;

// memcpy allows a read from an unaligned address. The value depends on the byte order, which does
// no harm because the table is built and searched in the same process.
std::uint64_t Load8(const char* p_pBytes)
{
    std::uint64_t value = 0;
    std::memcpy(&value, p_pBytes, 8);
    return value;
}

std::uint32_t NameHash(const char* p_pName, std::size_t p_length)
{
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    // From eight bytes on, the two reads may overlap: for ten bytes they cover bytes 0 to 7 and 2
    // to 9. Shorter names are padded with zeros in the first word, and the second stays 0, so
    // nothing is read beyond the name.
    if (p_length >= 8) {
        first = Load8(p_pName);
        last = Load8(p_pName + p_length - 8);
    } else {
        std::memcpy(&first, p_pName, p_length);
    }
    // The length goes into the mix because names of more than 16 bytes can agree in their first
    // and last eight and differ only in between.
    const std::uint64_t mixed =
        (first * 0x9E3779B97F4A7C15ull) ^ (last * 0xC2B2AE3D27D4EB4Full) ^ (p_length * 0x165667B19E3779F9ull);
    return static_cast<std::uint32_t>(mixed >> 32) ^ static_cast<std::uint32_t>(mixed);
}

// Each used slot holds a position in gTagNames. The lengths are kept beside it so that a lookup
// can reject most wrong candidates without reading their text.
struct VTagTable {
    std::uint16_t mSlots[kTagSlots];
    std::uint8_t mLengths[sizeof(gTagNames) / sizeof(gTagNames[0])];
    VTagTable()
    {
        std::fill(std::begin(mSlots), std::end(mSlots), kNoTag);
        for (std::size_t i = 0; i < sizeof(gTagNames) / sizeof(gTagNames[0]); ++i) {
            const std::size_t length = std::strlen(gTagNames[i].mpName);
            mLengths[i] = static_cast<std::uint8_t>(length);
            std::size_t slot = NameHash(gTagNames[i].mpName, length) & (kTagSlots - 1);
            // On a collision the name takes the next free slot. If two names both hash to 1023,
            // the second goes to slot 0, since (1023 + 1) & 1023 is 0. The mask works only while
            // kTagSlots is a power of two.
            while (mSlots[slot] != kNoTag) {
                slot = (slot + 1) & (kTagSlots - 1);
            }
            mSlots[slot] = static_cast<std::uint16_t>(i);
        }
    }
    VOdxTagEnum Find(const char* p_pName, std::size_t p_length) const
    {
        // Follows the same path as the insertion, so reaching a free slot proves that the name is
        // unknown. The loop relies on at least one slot staying free.
        for (std::size_t slot = NameHash(p_pName, p_length) & (kTagSlots - 1); mSlots[slot] != kNoTag;
             slot = (slot + 1) & (kTagSlots - 1)) {
            const std::uint16_t index = mSlots[slot];
            // The length is compared first, so memcmp never reads past the end of the shorter
            // name.
            if (mLengths[index] == p_length && std::memcmp(gTagNames[index].mpName, p_pName, p_length) == 0) {
                return gTagNames[index].mTag;
            }
        }
        return eTagNone;
    }
};

const VTagTable gTagTable;

}  // namespace

const char* GetOdxTagName(VOdxTagEnum p_tag)
{
    // The table is sorted by name, not by number; the numbers rise with the
    // names, so a binary search by number works as well.
    const VTagName* pBegin = std::begin(gTagNames);
    const VTagName* pEnd = std::end(gTagNames);
    // Finds the first entry whose number is not below the tag. That may be the next higher tag, so
    // equality is checked afterwards.
    const VTagName* pFound = std::lower_bound(pBegin, pEnd, p_tag,
                                              [](const VTagName& p_a, VOdxTagEnum p_b) { return p_a.mTag < p_b; });
    if (pFound != pEnd && pFound->mTag == p_tag) {
        return pFound->mpName;
    }
    return "";
}

VOdxTagEnum GetOdxTagFromName(std::string_view p_name)
{
    // Stored lengths are one byte wide and the stored names end at their first NUL, so neither
    // kind of input can match an entry.
    if (p_name.size() > 255 || p_name.find('\0') != std::string_view::npos) {
        return eTagNone;
    }
    return gTagTable.Find(p_name.data(), p_name.size());
}

// Needs a NUL-terminated string; strlen runs before anything is checked.
VOdxTagEnum GetOdxTagFromCName(const char* p_pName)
{
    const std::size_t length = std::strlen(p_pName);
    return length > 255 ? eTagNone : gTagTable.Find(p_pName, length);
}

// ---------------------------------------------------------------- VSlotOp

void VSlotOp::Handle(VOdxElement*& p_slot)
{
    VOdxElement* pChild = p_slot;
    if (pChild == nullptr) {
        return;
    }
    switch (mMode) {
    case eDestroy:
        // Cleared before the delete, so a later pass over the same slot, such as the one in a base
        // class destructor, finds null. An element with another parent is only referenced here and
        // is left alive.
        p_slot = nullptr;
        if (pChild->GetParent() == mpSelf) {
            delete pChild;
        }
        break;
    case eClone:
        // A freshly copied slot still points at the original's child. An owned child is replaced
        // by a deep copy under the new parent; a mere reference keeps pointing at the same element
        // as in the original.
        if (pChild->GetParent() == mpOriginal) {
            p_slot = pChild->Copy(mpSelf);
        }
        break;
    case eDetach:
        if (pChild == mpTarget) {
            p_slot = nullptr;
            mbFound = true;
        } else if (auto* pList = dynamic_cast<VOdxElementCollection*>(pChild)) {
            // Lists that hold children of their parent (a TABLE's rows).
            if (pList->GetOwnership() == VOdxElementCollection::eOwnsParentsChildren &&
                pList->RemoveElement(mpTarget)) {
                mbFound = true;
            }
        }
        break;
    case eVisit:
        // References to elements elsewhere in the model are skipped, so a walk down the tree does
        // not leave it through them.
        if (pChild->GetParent() == mpSelf) {
            (*mpVisit)(*pChild);
        }
        break;
    }
}

void VSlotOp::HandleEntries(VOdxElementCollection& p_collection)
{
    std::vector<VOdxElement*>& entries = p_collection.mElements;
    switch (mMode) {
    case eDestroy: {
        // The list is emptied before the first delete, so the destructor of an entry that looks
        // back at the collection finds no half-deleted neighbours.
        std::vector<VOdxElement*> old;
        old.swap(entries);
        ++p_collection.mVersion;
        for (VOdxElement* pEntry : old) {
            if (pEntry != nullptr && p_collection.Owns(pEntry)) {
                delete pEntry;
            }
        }
        break;
    }
    case eClone: {
        // A view owns nothing, so the copy goes on showing the same elements as the original.
        if (p_collection.mOwnership == VOdxElementCollection::eView) {
            break;
        }
        // The entries still point at the original's elements, so their parents are compared with
        // the original's owner. Example: a list L of table T holds rows whose parent is T. When T
        // is copied to T2, the copied list has T2 as parent, and each row with parent T is
        // replaced by a copy whose parent is T2.
        const auto& original = static_cast<const VOdxElementCollection&>(*mpOriginal);
        const VOdxElement* pOldOwner = original.Owner();
        VOdxElement* pNewOwner = p_collection.mOwnership == VOdxElementCollection::eOwnsOwnChildren
                                     ? static_cast<VOdxElement*>(&p_collection)
                                     : p_collection.GetParent();
        for (VOdxElement*& pEntry : entries) {
            if (pEntry != nullptr && pEntry->GetParent() == pOldOwner) {
                pEntry = pEntry->Copy(pNewOwner);
            }
        }
        break;
    }
    case eDetach: {
        const auto it = std::find(entries.begin(), entries.end(), mpTarget);
        if (it != entries.end()) {
            entries.erase(it);
            ++p_collection.mVersion;
            mbFound = true;
        }
        break;
    }
    case eVisit:
        // Iterates over the live vector, so the visitor must not add entries to or remove them
        // from this collection.
        for (VOdxElement* pEntry : entries) {
            if (pEntry != nullptr && p_collection.Owns(pEntry)) {
                (*mpVisit)(*pEntry);
            }
        }
        break;
    }
}

// ---------------------------------------------------------------- VOdxElement

namespace {
// Changes whenever something happens that could make an earlier resolution wrong. The increments
// are atomic, but with relaxed ordering the counter does not publish other changes of the model to
// another thread.
std::atomic<std::uint64_t> gResolutionGeneration{1};
}

std::uint64_t ResolutionGeneration() { return gResolutionGeneration.load(std::memory_order_relaxed); }
void InvalidateResolutions() { gResolutionGeneration.fetch_add(1, std::memory_order_relaxed); }

VOdxElement::VOdxElement(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : mpParent(p_pParent), mpExtras(nullptr), mTag(p_tag), mLine(0)
{
}

// Makes only a shallow copy: long name, description and SDGs still point at the original's objects
// until FinishCopy walks the slots.
VOdxElement::VOdxElement(const VOdxElement& p_other)
    : mpParent(p_other.mpParent), mpExtras(nullptr), mTag(p_other.mTag), mLine(p_other.mLine)
{
    if (p_other.mpExtras != nullptr) {
        mpExtras = new VElementExtras(*p_other.mpExtras);
        // The copy is not listed in any index, even though it carries the same ID. Keeping these
        // two links would let its destructor unlist it from an index that never listed it.
        mpExtras->mpIndexedIn = nullptr;
        mpExtras->mpNextSameId = nullptr;
        // Processing instructions are not elements and ForEachSlot does not offer them, so they
        // are copied here. Sharing the pointer would delete the collection twice.
        if (p_other.mpExtras->mpPis != nullptr) {
            mpExtras->mpPis = new VProcessingInstructionCollection(*p_other.mpExtras->mpPis);
        }
    }
}

VOdxElement::~VOdxElement()
{
    // Must come before the extras are deleted, because the slots of long name, description and
    // SDGs lie in them.
    DestroyOwnedChildren();
    if (mpExtras != nullptr) {
        // Unlisting needs the ID and the list link, so it too precedes the deletion of the extras.
        // While the index is closing, the search for the element's place in its list is saved.
        if (mpExtras->mpIndexedIn != nullptr && !mpExtras->mpIndexedIn->IsClosing()) {
            mpExtras->mpIndexedIn->Unregister(*this);
        }
        delete mpExtras->mpPis;
        delete mpExtras;
    }
}

// Allocates on first use, so only paths that write should call it; the getters test mpExtras and
// leave a plain element small.
VElementExtras& VOdxElement::Extras()
{
    if (mpExtras == nullptr) {
        mpExtras = new VElementExtras();
    }
    return *mpExtras;
}

const char* VOdxElement::GetOdxTagName() const { return NODX220::GetOdxTagName(mTag); }

// Generation 0 is the element itself and 1 its parent. When the chain is shorter than asked for,
// the result is null: generation 2 for a child of a root steps to the root, then to null.
VOdxElement* VOdxElement::GetAncestor(unsigned p_generation) const
{
    const VOdxElement* p = this;
    for (unsigned i = 0; i < p_generation && p != nullptr; ++i) {
        p = p->mpParent;
    }
    return const_cast<VOdxElement*>(p);
}

// Changes who owns the element, but touches neither the old parent's slot nor the new one's; the
// caller has to keep them in step.
void VOdxElement::SetParent(VOdxElement* p_pParent)
{
    mpParent = p_pParent;
    InvalidateResolutions();
}

VOdx* VOdxElement::GetOdx() const
{
    const VOdxElement* p = this;
    // The depth is bounded by the model; the guard only protects against a
    // parent cycle made by hand.
    for (unsigned i = 0; p != nullptr && i < 10000; ++i) {
        // The tag is tested first, so the dynamic_cast runs only for likely hits. The search
        // starts at the element itself.
        if (p->mTag == eTagOdx) {
            if (auto* pOdx = dynamic_cast<const VOdx*>(p)) {
                return const_cast<VOdx*>(pOdx);
            }
        }
        p = p->mpParent;
    }
    return nullptr;
}

// Yields the nearest layer, which is the element itself if it is one, or null outside of any
// layer.
VDiagLayer* VOdxElement::GetEnclosingDiagLayer() const
{
    const VOdxElement* p = this;
    for (unsigned i = 0; p != nullptr && i < 10000; ++i) {
        switch (p->mTag) {
        case eTagProtocol:
        case eTagFunctionalGroup:
        case eTagBaseVariant:
        case eTagEcuVariant:
        case eTagEcuSharedData:
            if (auto* pLayer = dynamic_cast<const VDiagLayer*>(p)) {
                return const_cast<VDiagLayer*>(pLayer);
            }
            break;
        default:
            break;
        }
        p = p->mpParent;
    }
    return nullptr;
}

namespace {
// Lets the getters return a reference for an element without extras.
const std::wstring gEmpty;
}

bool VOdxElement::HasShortName() const { return mpExtras != nullptr && mpExtras->mbHasShortName; }
const std::wstring& VOdxElement::GetShortName() const { return mpExtras ? mpExtras->mShortName : gEmpty; }
void VOdxElement::SetShortName(std::wstring p_shortName)
{
    Extras().mShortName = std::move(p_shortName);
    // Presence is kept apart from the text, so a name set to an empty string still counts as
    // present.
    mpExtras->mbHasShortName = true;
}

bool VOdxElement::HasLongName() const { return mpExtras != nullptr && mpExtras->mpLongName != nullptr; }
VText* VOdxElement::GetLongName() const { return mpExtras ? mpExtras->mpLongName : nullptr; }
void VOdxElement::SetLongName(VText* p_pLongName) { AssignTyped(Extras().mpLongName, p_pLongName); }

bool VOdxElement::HasDesc() const { return mpExtras != nullptr && mpExtras->mpDesc != nullptr; }
VDescription* VOdxElement::GetDesc() const { return mpExtras ? mpExtras->mpDesc : nullptr; }
void VOdxElement::SetDesc(VDescription* p_pDesc) { AssignTyped(Extras().mpDesc, p_pDesc); }

bool VOdxElement::HasId() const { return mpExtras != nullptr && mpExtras->mbHasId; }
const std::wstring& VOdxElement::GetId() const { return mpExtras ? mpExtras->mId : gEmpty; }
void VOdxElement::SetId(std::wstring p_id)
{
    VElementExtras& extras = Extras();
    // Saved first because Unregister clears mpIndexedIn. The element must leave the index under
    // its old ID: the table keeps no copy of the text, so an ID changed in place could no longer
    // be found. Registering again puts it last among the elements of the new ID.
    VOdxDatabase* pIndex = extras.mpIndexedIn;
    if (pIndex != nullptr) {
        pIndex->Unregister(*this);
    }
    extras.mId = std::move(p_id);
    extras.mbHasId = true;
    if (pIndex != nullptr) {
        pIndex->Register(*this);
    }
}

bool VOdxElement::HasOid() const { return mpExtras != nullptr && mpExtras->mbHasOid; }
const std::wstring& VOdxElement::GetOid() const { return mpExtras ? mpExtras->mOid : gEmpty; }
void VOdxElement::SetOid(std::wstring p_oid)
{
    Extras().mOid = std::move(p_oid);
    mpExtras->mbHasOid = true;
}

bool VOdxElement::HasSdgCollection() const { return mpExtras != nullptr && mpExtras->mpSdgs != nullptr; }
VSdgCollection* VOdxElement::GetSdgCollection() const { return mpExtras ? mpExtras->mpSdgs : nullptr; }
VSdgCollection& VOdxElement::SdgCollection()
{
    VElementExtras& extras = Extras();
    if (extras.mpSdgs == nullptr) {
        // Created with this element as parent, which makes it an owned child that is destroyed and
        // copied along with the element.
        extras.mpSdgs = new VSdgCollection(this);
    }
    return *extras.mpSdgs;
}
void VOdxElement::SetSdgCollection(VSdgCollection* p_pSdgs) { AssignTyped(Extras().mpSdgs, p_pSdgs); }

bool VOdxElement::HasProcessingInstructionCollection() const
{
    return mpExtras != nullptr && mpExtras->mpPis != nullptr;
}
VProcessingInstructionCollection& VOdxElement::ProcessingInstructionCollection()
{
    VElementExtras& extras = Extras();
    if (extras.mpPis == nullptr) {
        extras.mpPis = new VProcessingInstructionCollection();
    }
    return *extras.mpPis;
}
const VProcessingInstructionCollection* VOdxElement::GetProcessingInstructionCollection() const
{
    return mpExtras ? mpExtras->mpPis : nullptr;
}

void VOdxElement::ForEachChild(const std::function<void(VOdxElement&)>& p_function) const
{
    // The const_casts are needed because the slot walk also serves modes that write to the slots.
    // Visiting leaves them unchanged.
    VSlotOp op(VSlotOp::eVisit, const_cast<VOdxElement*>(this));
    op.mpVisit = &p_function;
    const_cast<VOdxElement*>(this)->ForEachSlot(op);
}

// Releases the child without deleting it and leaves its parent pointer as it was; from then on the
// caller is responsible for it. Returns false when no slot or list held the child.
bool VOdxElement::DetachChild(const VOdxElement& p_child)
{
    VSlotOp op(VSlotOp::eDetach, this);
    op.mpTarget = &p_child;
    ForEachSlot(op);
    return op.mbFound;
}

// A class with further child pointers has to offer them in its own version and call this one as
// well, as VOdxElementCollection does. A pointer that is not offered is neither destroyed, cloned,
// detached nor visited.
void VOdxElement::ForEachSlot(VSlotOp& p_op)
{
    if (mpExtras != nullptr) {
        p_op(mpExtras->mpLongName);
        p_op(mpExtras->mpDesc);
        p_op(mpExtras->mpSdgs);
    }
}

void VOdxElement::DestroyOwnedChildren()
{
    VSlotOp op(VSlotOp::eDestroy, this);
    ForEachSlot(op);
}

void VOdxElement::AssignChild(VOdxElement*& p_slot, VOdxElement* p_pChild)
{
    // Assigning the present child again must do nothing, as it would otherwise be deleted while
    // the slot still points at it.
    if (p_slot == p_pChild) {
        return;
    }
    VOdxElement* pOld = p_slot;
    p_slot = p_pChild;
    if (pOld != nullptr && pOld->GetParent() == this) {
        delete pOld;
    }
}

VOdxElement* VOdxElement::FinishCopy(VOdxElement* p_pCopy, const VOdxElement& p_original, VOdxElement* p_pNewParent)
{
    // The parent must be set before the walk, because a list that owns its parent's children gives
    // the cloned entries this parent. AfterCopy comes last, when the owned children have already
    // been replaced.
    p_pCopy->mpParent = p_pNewParent;
    VSlotOp op(VSlotOp::eClone, p_pCopy);
    op.mpOriginal = &p_original;
    p_pCopy->ForEachSlot(op);
    p_pCopy->AfterCopy();
    return p_pCopy;
}

ODXMODEL_DEFINE_ABSTRACT_PLAIN(VReferencable, VOdxElement)

// ---------------------------------------------------------------- texts

VText::VText(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VText, VOdxElement)

VDescription::VDescription(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VText(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VDescription, VText)

VVt::VVt(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VText(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VVt, VText)

// ---------------------------------------------------------------- processing instructions

VProcessingInstruction::VProcessingInstruction(const std::wstring& p_name, const std::wstring& p_content)
    : mName(p_name), mContent(p_content)
{
}

VProcessingInstruction::~VProcessingInstruction() = default;

// Copies the instructions themselves, since each collection deletes its own.
VProcessingInstructionCollection::VProcessingInstructionCollection(const VProcessingInstructionCollection& p_other)
{
    mItems.reserve(p_other.mItems.size());
    for (const VProcessingInstruction* pItem : p_other.mItems) {
        mItems.push_back(new VProcessingInstruction(*pItem));
    }
}

VProcessingInstructionCollection::~VProcessingInstructionCollection() { Clear(); }

// The vector holds pointers, so the returned reference survives later additions; it ends with
// Remove, Clear or the collection.
VProcessingInstruction& VProcessingInstructionCollection::AddNew()
{
    mItems.push_back(new VProcessingInstruction());
    return *mItems.back();
}

VProcessingInstruction& VProcessingInstructionCollection::AddNew(const std::wstring& p_name,
                                                                  const std::wstring& p_content)
{
    mItems.push_back(new VProcessingInstruction(p_name, p_content));
    return *mItems.back();
}

bool VProcessingInstructionCollection::Remove(const VProcessingInstruction* p_pInstruction)
{
    const auto it = std::find(mItems.begin(), mItems.end(), p_pInstruction);
    if (it == mItems.end()) {
        return false;
    }
    delete *it;
    mItems.erase(it);
    return true;
}

void VProcessingInstructionCollection::Clear()
{
    for (VProcessingInstruction* pItem : mItems) {
        delete pItem;
    }
    mItems.clear();
}

// ---------------------------------------------------------------- value classes

VDoubleCollection::~VDoubleCollection() = default;

VByteStream::~VByteStream() = default;

// For the bytes 10 and 255, eDecimal gives "10 255", eHexPrefixed gives "0x0AFF" and any other
// format gives "0AFF". Without bytes, the prefixed form is just "0x".
std::wstring VByteStream::ToString(int p_format) const
{
    static const wchar_t* const sHex = L"0123456789ABCDEF";
    std::wstring text;
    if (p_format == eDecimal) {
        for (std::size_t i = 0; i < mBytes.size(); ++i) {
            if (i != 0) {
                text.push_back(L' ');
            }
            text += std::to_wstring(static_cast<unsigned>(mBytes[i]));
        }
        return text;
    }
    if (p_format == eHexPrefixed) {
        text = L"0x";
    }
    for (std::uint8_t byte : mBytes) {
        text.push_back(sHex[byte >> 4]);
        text.push_back(sHex[byte & 0x0F]);
    }
    return text;
}

// Blanks are accepted only at the two ends, and a prefix such as "0x" is refused because x is not
// a digit. Text without digits gives an empty stream and true. On failure p_out keeps its old
// bytes, as it is set only at the end.
bool VByteStream::FromHexText(const std::wstring& p_text, VByteStream& p_out)
{
    std::size_t begin = 0;
    std::size_t end = p_text.size();
    auto isBlank = [](wchar_t p_c) { return p_c == L' ' || p_c == L'\t' || p_c == L'\n' || p_c == L'\r'; };
    while (begin < end && isBlank(p_text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(p_text[end - 1])) {
        --end;
    }
    auto digit = [](wchar_t p_c) -> int {
        if (p_c >= L'0' && p_c <= L'9') {
            return p_c - L'0';
        }
        if (p_c >= L'a' && p_c <= L'f') {
            return p_c - L'a' + 10;
        }
        if (p_c >= L'A' && p_c <= L'F') {
            return p_c - L'A' + 10;
        }
        return -1;
    };
    std::vector<std::uint8_t> bytes;
    const std::size_t count = end - begin;
    bytes.reserve(count / 2 + 1);
    std::size_t i = begin;
    // With an odd number of digits the first one forms a byte of its own, as if a zero stood
    // before it: "ABC" becomes 0x0A, 0xBC. The rest is then even, so the loop below can read pairs
    // without passing the end.
    if (count % 2 == 1) {
        const int d = digit(p_text[i]);
        if (d < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(d));
        ++i;
    }
    for (; i < end; i += 2) {
        const int high = digit(p_text[i]);
        const int low = digit(p_text[i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    p_out.SetBytes(std::move(bytes));
    return true;
}

// ---------------------------------------------------------------- collections

VOdxElementCollection::VOdxElementCollection(VOdxElement* p_pParent, VOdxTagEnum p_tag, VOwnership p_ownership)
    : VOdxElement(p_pParent, p_tag), mOwnership(p_ownership)
{
}

// Takes over the original's pointers as they are; the clone pass in FinishCopy replaces the owned
// ones. The version count starts anew.
VOdxElementCollection::VOdxElementCollection(const VOdxElementCollection& p_other)
    : VOdxElement(p_other), mElements(p_other.mElements), mVersion(0), mOwnership(p_other.mOwnership)
{
}

// The entries have to be released here: when the base destructor makes its own pass, mElements no
// longer exists and the walk does not reach this class's ForEachSlot.
VOdxElementCollection::~VOdxElementCollection() { DestroyOwnedChildren(); }

const VOdxElement* VOdxElementCollection::Owner() const
{
    return mOwnership == eOwnsOwnChildren ? static_cast<const VOdxElement*>(this) : GetParent();
}

// The mode is tested first, so the entries of a view are not dereferenced. The element must not be
// null.
bool VOdxElementCollection::Owns(const VOdxElement* p_pElement) const
{
    return mOwnership != eView && p_pElement->GetParent() == Owner();
}

// Does not set the parent. Whether the collection will delete the element depends on the parent it
// has, so an element of another owner is merely listed.
void VOdxElementCollection::AppendElement(VOdxElement* p_pElement)
{
    if (p_pElement == nullptr) {
        return;
    }
    mElements.push_back(p_pElement);
    ++mVersion;
}

// Takes the first matching entry off the list without deleting the element, whoever owns it.
bool VOdxElementCollection::RemoveElement(const VOdxElement* p_pElement)
{
    const auto it = std::find(mElements.begin(), mElements.end(), p_pElement);
    if (it == mElements.end()) {
        return false;
    }
    mElements.erase(it);
    ++mVersion;
    return true;
}

void VOdxElementCollection::ClearElements()
{
    std::vector<VOdxElement*> old;
    // As in the destroy pass, the list is already empty when the entries' destructors run.
    old.swap(mElements);
    ++mVersion;
    for (VOdxElement* pEntry : old) {
        if (pEntry != nullptr && Owns(pEntry)) {
            delete pEntry;
        }
    }
}

bool VOdxElementCollection::ContainsElement(const VOdxElement* p_pElement) const
{
    return std::find(mElements.begin(), mElements.end(), p_pElement) != mElements.end();
}

// Drops the old entries without deleting any, which suits a view but would lose elements that the
// collection owned.
void VOdxElementCollection::AssignView(std::vector<VOdxElement*> p_elements)
{
    mElements = std::move(p_elements);
    ++mVersion;
}

void VOdxElementCollection::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op.HandleEntries(*this);
}

// ---------------------------------------------------------------- the index

namespace {
// Marks an entry whose element was taken out; never dereferenced.
char gTombstoneMarker;
// An address that differs from null and from any element. A taken-out entry cannot simply become
// null, since null ends a probe and would hide entries that were pushed further along by it.
VOdxElement* const kTombstone = reinterpret_cast<VOdxElement*>(&gTombstoneMarker);
}  // namespace

std::uint32_t VOdxDatabase::Hash(std::wstring_view p_id)
{
    // FNV-1a over the code units.
    std::uint32_t hash = 2166136261u;
    for (const wchar_t c : p_id) {
        hash = (hash ^ static_cast<std::uint32_t>(c)) * 16777619u;
    }
    return hash;
}

// The caller makes sure that the ID is not in the table yet and that a free slot exists.
// Tombstones are passed over, not reused, which is why Register counts each insertion in mUsed.
void VOdxDatabase::Insert(const VEntry& p_entry)
{
    const std::size_t mask = mTable.size() - 1;
    std::size_t slot = Home(p_entry.mHash);
    while (mTable[slot].mpElement != nullptr) {
        slot = (slot + 1) & mask;
    }
    mTable[slot] = p_entry;
}

void VOdxDatabase::Grow()
{
    // Room for twice the live IDs; tombstones are dropped.
    unsigned bits = 4;
    // Example: 12 live IDs need at least 26 slots, so the table gets 32. With 3 live IDs and many
    // tombstones the minimum of 16 is enough, and the rebuild merely clears the tombstones.
    while ((std::size_t{1} << bits) < (mIds + 1) * 2) {
        ++bits;
    }
    std::vector<VEntry> old(std::size_t{1} << bits);
    old.swap(mTable);
    // Home depends on mBits, so it must be set before the entries are inserted again.
    mBits = bits;
    mUsed = mIds;
    for (const VEntry& entry : old) {
        if (entry.mpElement != nullptr && entry.mpElement != kTombstone) {
            Insert(entry);
        }
    }
}

VOdxDatabase::VEntry* VOdxDatabase::Slot(std::wstring_view p_id, std::uint32_t p_hash)
{
    // Guards the Home call too: with mBits still 0 it would shift a 32-bit value by 32, which is
    // undefined.
    if (mTable.empty()) {
        return nullptr;
    }
    const std::size_t mask = mTable.size() - 1;
    for (std::size_t slot = Home(p_hash); mTable[slot].mpElement != nullptr; slot = (slot + 1) & mask) {
        VEntry& entry = mTable[slot];
        // The stored hash spares most text comparisons. The tombstone test must precede GetId, as
        // the marker is no element. The text comes from the first element of the list, and the
        // others share it.
        if (entry.mHash == p_hash && entry.mpElement != kTombstone && entry.mpElement->GetId() == p_id) {
            return &entry;
        }
    }
    return nullptr;
}

// The element must not be listed at this time; a second listing would link it to itself, and walks
// along the list would not end.
bool VOdxDatabase::Register(VOdxElement& p_element)
{
    InvalidateResolutions();
    const std::uint32_t hash = Hash(p_element.GetId());
    // The element has an ID, so its extras exist.
    p_element.mpExtras->mpIndexedIn = this;
    p_element.mpExtras->mpNextSameId = nullptr;
    ++mLive;
    // Elements of one ID hang in a list behind one entry, in load order, so
    // that a document that repeats an ID does not make the table's probing
    // quadratic.
    if (VEntry* pEntry = Slot(p_element.GetId(), hash)) {
        pEntry->mpLast->mpExtras->mpNextSameId = &p_element;
        pEntry->mpLast = &p_element;
        return true;
    }
    // Keeps at most three quarters of the slots in use, tombstones included, so that probes stay
    // short and meet a free slot. With 16 slots the 12th entry still fits (48 is not above 48),
    // and the 13th makes the table grow. An empty table grows at the first entry.
    if ((mUsed + 1) * 4 > mTable.size() * 3) {
        Grow();
    }
    VEntry entry;
    entry.mpElement = &p_element;
    entry.mpLast = &p_element;
    entry.mHash = hash;
    Insert(entry);
    ++mIds;
    ++mUsed;
    return false;
}

void VOdxDatabase::Unregister(VOdxElement& p_element)
{
    InvalidateResolutions();
    p_element.mpExtras->mpIndexedIn = nullptr;
    VOdxElement* const pNext = p_element.mpExtras->mpNextSameId;
    p_element.mpExtras->mpNextSameId = nullptr;
    // Searches by the element's current ID, so it must still be the one it was registered with.
    VEntry* pEntry = Slot(p_element.GetId(), Hash(p_element.GetId()));
    if (pEntry == nullptr) {
        return;
    }
    VOdxElement* pPrevious = nullptr;
    VOdxElement* p = pEntry->mpElement;
    // The list is linked one way only, so the predecessor has to be found by walking from the
    // head. The cost grows with the number of elements that share the ID.
    while (p != nullptr && p != &p_element) {
        pPrevious = p;
        p = p->mpExtras->mpNextSameId;
    }
    if (p == nullptr) {
        return;
    }
    --mLive;
    if (pPrevious == nullptr) {
        // If another element has the same ID, it becomes the head and the entry stays valid, hash
        // included. Only the last one to go leaves a tombstone.
        pEntry->mpElement = pNext != nullptr ? pNext : kTombstone;
    } else {
        pPrevious->mpExtras->mpNextSameId = pNext;
    }
    if (pEntry->mpLast == &p_element) {
        pEntry->mpLast = pPrevious;
    }
    if (pEntry->mpElement == kTombstone) {
        // mUsed stays as it is, because the tombstone still occupies its slot until Grow rebuilds
        // the table.
        --mIds;
    }
}

void VOdxDatabase::Find(std::wstring_view p_id, std::vector<VOdxElement*>& p_out) const
{
    // The const_cast is harmless because Slot only reads. An unknown ID appends nothing, and what
    // p_out already holds is kept.
    const VEntry* pEntry = const_cast<VOdxDatabase*>(this)->Slot(p_id, Hash(p_id));
    for (VOdxElement* p = pEntry != nullptr ? pEntry->mpElement : nullptr; p != nullptr;
         p = p->mpExtras->mpNextSameId) {
        p_out.push_back(p);
    }
}

}  // namespace NODX220
