/*
 * Implements ownership, moving and references for the objects of a document. A list owns its
 * children, and each child records its holder and its position there, so it can be moved or
 * destroyed without a search. Moves splice the list node, which keeps the position valid. Objects
 * taken out of a collection go to the document's unattached pool. References to an object form a
 * linked list that starts in the object, which lets its destructor reset them.
 */
#include "importmodel/ImportDocChild.h"

#include <stdexcept>

#include "ModelAccess.h"
#include "importmodel/ImportDoc.h"

namespace ImportTamo {

VChildListBase::VChildListBase(VImportDoc& p_doc, VImportDocChild* p_owner) : mpDoc(&p_doc), mpOwner(p_owner) {}

// Hooks of derived classes no longer run at this point; calls to OnChildLeft from here reach the
// empty base version.
VChildListBase::~VChildListBase()
{
    ClearChildren();
}

void VChildListBase::Adopt(std::unique_ptr<VImportDocChild> p_child)
{
    // Taken before the move, which leaves p_child null.
    VImportDocChild& child = *p_child;
    mItems.push_back(std::move(p_child));
    child.mpHolder = this;
    child.mPos = std::prev(mItems.end());
    OnChildJoined(child);
}

// Both checks come before any change, so a throw leaves the child where it was.
void VChildListBase::AppendChild(VImportDocChild& p_child)
{
    if (&p_child.ImportDoc() != mpDoc) {
        throw std::invalid_argument("ImportTamo: an object of another document cannot be appended");
    }
    // Walk up the owners of this list: the child must not be one of them, or it
    // would end up holding itself.
    for (VChildListBase const* list = this; list != nullptr;) {
        VImportDocChild const* owner = list->mpOwner;
        if (owner == nullptr) {
            break;
        }
        if (owner == &p_child) {
            throw std::invalid_argument("ImportTamo: an object cannot be appended to its own members");
        }
        list = owner->mpHolder;
    }
    VChildListBase* from = p_child.mpHolder;
    // Splicing within the same list moves the child to the end, and no hook runs since it neither
    // joins nor leaves.
    mItems.splice(mItems.end(), from->mItems, p_child.mPos);
    p_child.mpHolder = this;
    if (from != this) {
        from->OnChildLeft(p_child);
        OnChildJoined(p_child);
    }
}

// Does not destroy the child: it passes to the unattached pool and can be appended again.
void VChildListBase::RemoveChild(VImportDocChild& p_child)
{
    if (p_child.mpHolder != this) {
        throw std::invalid_argument("ImportTamo: the collection does not hold the object to remove");
    }
    VChildListBase& pool = VModelAccess::Unattached(*mpDoc);
    pool.mItems.splice(pool.mItems.end(), mItems, p_child.mPos);
    p_child.mpHolder = &pool;
    OnChildLeft(p_child);
}

void VChildListBase::ClearChildren()
{
    // One at a time from the back, so that the list stays consistent while an
    // object's destructor runs.
    while (!mItems.empty()) {
        std::unique_ptr<VImportDocChild> last = std::move(mItems.back());
        mItems.pop_back();
        // The hook needs a live object, as VDataTypeCollection reads the id from it.
        OnChildLeft(*last);
        last.reset();
    }
}

void VChildListBase::OnChildJoined(VImportDocChild&) {}

void VChildListBase::OnChildLeft(VImportDocChild&) {}

bool VChildListBase::HoldsChild(VImportDocChild const& p_child) const
{
    return p_child.mpHolder == this;
}

VImportDocChild::VImportDocChild(VImportDoc& p_doc) : mpDoc(&p_doc) {}

// The loop ends because Detach moves mpFirstRef on to the next reference.
VImportDocChild::~VImportDocChild()
{
    // Every reference to this object forgets it.
    while (mpFirstRef != nullptr) {
        mpFirstRef->Detach();
    }
}

// The object is gone on return, so the caller must not touch it again. The holder is copied first
// because it is still needed after the node is erased.
void VImportDocChild::Destroy()
{
    VChildListBase* holder = mpHolder;
    std::unique_ptr<VImportDocChild> self = std::move(*mPos);
    holder->mItems.erase(mPos);
    holder->OnChildLeft(*self);
    self.reset();
}

// A member of an unattached object counts as attached, since its holder is that object's list and
// not the pool.
bool VImportDocChild::IsAttached() const
{
    return mpHolder != &VModelAccess::Unattached(*mpDoc);
}

// Puts this reference at the head of the target's list. Null only detaches.
void VChildRefBase::Attach(VImportDocChild* p_target)
{
    if (p_target == mpTarget) {
        return;
    }
    Detach();
    if (p_target == nullptr) {
        return;
    }
    mpTarget = p_target;
    mpPrev = nullptr;
    mpNext = p_target->mpFirstRef;
    if (mpNext != nullptr) {
        mpNext->mpPrev = this;
    }
    p_target->mpFirstRef = this;
}

void VChildRefBase::Detach()
{
    if (mpTarget == nullptr) {
        return;
    }
    if (mpPrev != nullptr) {
        mpPrev->mpNext = mpNext;
    } else {
        // No predecessor means this was the first reference, so the target's head must move on.
        mpTarget->mpFirstRef = mpNext;
    }
    if (mpNext != nullptr) {
        mpNext->mpPrev = mpPrev;
    }
    mpTarget = nullptr;
    mpPrev = nullptr;
    mpNext = nullptr;
}

}  // namespace ImportTamo
