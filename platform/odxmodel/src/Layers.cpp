// DIAG-DATA-DICTIONARY-SPEC, REQUEST, RESPONSE, LIBRARY, the layers and the
// document root with its categories.
#include <algorithm>
#include <string_view>
#include <utility>

#include "ElementInternals.h"
#include "odxmodel/OdxModel.h"

namespace NODX220 {

// The SHORT-NAME index of one DIAG-DATA-DICTIONARY-SPEC, rebuilt when its lists change.
struct VNameIndex {
    // Both lists are sorted by name, which LookUp needs for its binary search. The pointers are
    // not owned.
    std::vector<std::pair<std::wstring_view, VDopBase*>> mDops;
    std::vector<std::pair<std::wstring_view, VTable*>> mTables;
    std::uint64_t mVersion = ~std::uint64_t(0);
};

// ---------------------------------------------------------------- DIAG-DATA-DICTIONARY-SPEC

VDiagDataDictionarySpec::VDiagDataDictionarySpec(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VOdxElement(p_pParent, p_tag)
{
}

VDiagDataDictionarySpec::~VDiagDataDictionarySpec()
{
    DestroyOwnedChildren();
    // The view is not among the slots in ForEachSlot, so it is deleted by hand. It is made as
    // eView; the elements it lists belong to the lists destroyed above.
    delete mpDopBaseView;
}

VOdxElement* VDiagDataDictionarySpec::Copy(VOdxElement* p_pNewParent) const
{
    // The copy constructor takes over the original's slot pointers. The eClone pass over
    // ForEachSlot then replaces owned children by copies, and AfterCopy drops what the slots do
    // not cover.
    return FinishCopy(new VDiagDataDictionarySpec(*this), *this, p_pNewParent);
}

void VDiagDataDictionarySpec::AfterCopy()
{
    // The pointer still names the original's view, so it is cleared and not deleted; keeping it
    // would let two destructors delete one object.
    mpDopBaseView = nullptr;
    mpIndex.reset();
    // Makes the next RefreshViews() fill a new view from the copied lists. mDopListOrder is kept,
    // since it tells in which order to join them.
    mViewVersion = ~std::uint64_t(0);
}

void VDiagDataDictionarySpec::ForEachSlot(VSlotOp& p_op)
{
    // The calls below decide what is destroyed, copied, detached and visited. A new child member
    // needs its line here: without it a copy would go on pointing at the original's child.
    VOdxElement::ForEachSlot(p_op);
    p_op(mpDtcDops);
    p_op(mpEnvDataDescs);
    p_op(mpDops);
    p_op(mpStructures);
    p_op(mpStaticFields);
    p_op(mpDynLengthFields);
    p_op(mpDynEndFields);
    p_op(mpEndOfPduFields);
    p_op(mpMuxs);
    p_op(mpEnvDatas);
    p_op(mpUnitSpec);
    p_op(mpTables);
}

// Makes the list on first use and notes its tag at the same moment. The view of DOP-BASEs follows
// this order: ask for the structures first and the DTC-DOPs second, and the structures come first
// in it.
template <class T>
T& VDiagDataDictionarySpec::List(T*& p_slot, VOdxTagEnum p_tag)
{
    if (p_slot == nullptr) {
        p_slot = new T(this, p_tag);
        mDopListOrder.push_back(p_tag);
    }
    return *p_slot;
}

VDtcDopCollection& VDiagDataDictionarySpec::DtcDopCollection() { return List(mpDtcDops, eTagDtcDops); }
VEnvDataDescCollection& VDiagDataDictionarySpec::EnvDataDescCollection()
{
    return List(mpEnvDataDescs, eTagEnvDataDescs);
}
VDataObjectPropCollection& VDiagDataDictionarySpec::DataObjectPropCollection()
{
    return List(mpDops, eTagDataObjectProps);
}
VStructureCollection& VDiagDataDictionarySpec::StructureCollection() { return List(mpStructures, eTagStructures); }
VStaticFieldCollection& VDiagDataDictionarySpec::StaticFieldCollection()
{
    return List(mpStaticFields, eTagStaticFields);
}
VDynamicLengthFieldCollection& VDiagDataDictionarySpec::DynamicLengthFieldCollection()
{
    return List(mpDynLengthFields, eTagDynamicLengthFields);
}
VDynamicEndmarkerFieldCollection& VDiagDataDictionarySpec::DynamicEndmarkerFieldCollection()
{
    return List(mpDynEndFields, eTagDynamicEndmarkerFields);
}
VEndOfPduFieldCollection& VDiagDataDictionarySpec::EndOfPduFieldCollection()
{
    return List(mpEndOfPduFields, eTagEndOfPduFields);
}
VMuxCollection& VDiagDataDictionarySpec::MuxCollection() { return List(mpMuxs, eTagMuxs); }
VEnvDataCollection& VDiagDataDictionarySpec::EnvDataCollection() { return List(mpEnvDatas, eTagEnvDatas); }
// This list goes through MakeList and so stays out of mDopListOrder and the DOP-BASE view;
// ListVersions() adds it separately.
VTableCollection& VDiagDataDictionarySpec::TableCollection() { return MakeList(this, mpTables, eTagTables); }

// Leads from a tag in mDopListOrder back to its slot. The result is null for a list not made yet
// and for other tags, so callers test it.
VOdxElementCollection* VDiagDataDictionarySpec::ListOf(VOdxTagEnum p_tag) const
{
    switch (p_tag) {
    case eTagDtcDops:
        return mpDtcDops;
    case eTagEnvDataDescs:
        return mpEnvDataDescs;
    case eTagDataObjectProps:
        return mpDops;
    case eTagStructures:
        return mpStructures;
    case eTagStaticFields:
        return mpStaticFields;
    case eTagDynamicLengthFields:
        return mpDynLengthFields;
    case eTagDynamicEndmarkerFields:
        return mpDynEndFields;
    case eTagEndOfPduFields:
        return mpEndOfPduFields;
    case eTagMuxs:
        return mpMuxs;
    case eTagEnvDatas:
        return mpEnvDatas;
    case eTagTables:
        return mpTables;
    default:
        return nullptr;
    }
}

std::uint64_t VDiagDataDictionarySpec::ListVersions() const
{
    // Adds one number per list made, so making an empty list moves the sum just as a change in a
    // list does. Two lists with versions 3 and 0 give 2 + 4 + 1 = 7; when the second goes to
    // version 1 the sum is 8.
    std::uint64_t version = mDopListOrder.size();
    for (VOdxTagEnum tag : mDopListOrder) {
        if (const VOdxElementCollection* pList = ListOf(tag)) {
            version += pList->GetVersion() + 1;
        }
    }
    if (mpTables != nullptr) {
        // The table list counts in the upper 32 bits, apart from the DOP lists as long as their
        // sum stays below 2^32. At version 2 it adds 3 << 32. A change in the tables thus renews
        // the name index, and the DOP view with it.
        version += (mpTables->GetVersion() + 1) << 32;
    }
    return version;
}

void VDiagDataDictionarySpec::RefreshViews()
{
    const std::uint64_t version = ListVersions();
    // Tested before the version, so that mpDopBaseView is set on both ways out and callers can
    // dereference it.
    if (mpDopBaseView == nullptr) {
        mpDopBaseView = new VDopBaseCollection(this, eTagDopBases, VOdxElementCollection::eView);
    }
    if (version == mViewVersion) {
        return;
    }
    std::vector<VOdxElement*> all;
    for (VOdxTagEnum tag : mDopListOrder) {
        if (const VOdxElementCollection* pList = ListOf(tag)) {
            // Elements of one list stay together and in their order; the lists follow one another
            // as they were first asked for.
            all.insert(all.end(), pList->GetElements().begin(), pList->GetElements().end());
        }
    }
    mpDopBaseView->AssignView(std::move(all));
    mViewVersion = version;
}

VDopBaseCollection& VDiagDataDictionarySpec::DopBaseCollection()
{
    RefreshViews();
    return *mpDopBaseView;
}

namespace {
template <class T>
void SortIndex(std::vector<std::pair<std::wstring_view, T*>>& p_index)
{
    // Stable, so elements of equal name keep their list order. FindInLayer in Link.cpp takes the
    // first match it accepts, so this order decides which of two equal names wins.
    std::stable_sort(p_index.begin(), p_index.end(),
                     [](const auto& p_a, const auto& p_b) { return p_a.first < p_b.first; });
}

template <class T>
std::vector<T*> LookUp(const std::vector<std::pair<std::wstring_view, T*>>& p_index, const std::wstring& p_name)
{
    std::vector<T*> found;
    const std::wstring_view key(p_name);
    // Goes to the first entry not less than the key and reads on while the name is equal. For
    // names A, B, B, C and key B it starts at the second entry, takes two and stops at C. A name
    // not listed yields an empty result.
    auto it = std::lower_bound(p_index.begin(), p_index.end(), key,
                               [](const auto& p_entry, std::wstring_view p_key) { return p_entry.first < p_key; });
    for (; it != p_index.end() && it->first == key; ++it) {
        // The element may have been renamed since the index was built.
        if (it->second->GetShortName() == p_name) {
            found.push_back(it->second);
        }
    }
    return found;
}
}  // namespace

std::vector<VDopBase*> VDiagDataDictionarySpec::FindDopBases(const std::wstring& p_shortName)
{
    RefreshViews();
    const std::uint64_t version = ListVersions();
    // One version covers both indexes, so the first lookup after a change rebuilds DOPs and TABLEs
    // together.
    if (!mpIndex || mpIndex->mVersion != version) {
        auto pIndex = std::make_shared<VNameIndex>();
        for (VDopBase& dop : *mpDopBaseView) {
            pIndex->mDops.emplace_back(std::wstring_view(dop.GetShortName()), &dop);
        }
        // The slot is tested instead of calling TableCollection(), which would make an empty list.
        // That would move ListVersions() after version was taken and leave the new index out of
        // date at once.
        if (mpTables != nullptr) {
            for (VTable& table : *mpTables) {
                pIndex->mTables.emplace_back(std::wstring_view(table.GetShortName()), &table);
            }
        }
        SortIndex(pIndex->mDops);
        SortIndex(pIndex->mTables);
        pIndex->mVersion = version;
        mpIndex = pIndex;
    }
    return LookUp(mpIndex->mDops, p_shortName);
}

std::vector<VTable*> VDiagDataDictionarySpec::FindTables(const std::wstring& p_shortName)
{
    // Called for its effect, not its result: afterwards mpIndex is set and built for the current
    // lists, tables included.
    FindDopBases(std::wstring());
    return LookUp(mpIndex->mTables, p_shortName);
}

// ---------------------------------------------------------------- REQUEST, RESPONSE, LIBRARY

VRequest::VRequest(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VRequest)
void VRequest::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpParams);
}
// Makes the list when it is missing. Code that just reads can ask HasParamCollection() first, as
// FindInMessage in Link.cpp does, and so leaves the element unchanged.
VParamCollection& VRequest::ParamCollection() { return MakeList(this, mpParams, eTagParams); }

VResponse::VResponse(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VResponse)
void VResponse::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpParams);
}
VParamCollection& VResponse::ParamCollection() { return MakeList(this, mpParams, eTagParams); }

ODXMODEL_DEFINE_COLLECTION(VRequestCollection, VRequest)
ODXMODEL_DEFINE_COLLECTION(VResponseCollection, VResponse)

VLibrary::VLibrary(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VLibrary, VReferencable)
const std::wstring& VLibrary::GetCodeFile() const { return TextOr(mCodeFile); }
// The getters hand out a reference to the member, or to one shared empty string when the text is
// absent. The result does not tell an absent text from an empty one.
const std::wstring& VLibrary::GetEncryption() const { return TextOr(mEncryption); }
const std::wstring& VLibrary::GetSyntax() const { return TextOr(mSyntax); }
const std::wstring& VLibrary::GetRevision() const { return TextOr(mRevision); }
const std::wstring& VLibrary::GetEntrypoint() const { return TextOr(mEntrypoint); }

ODXMODEL_DEFINE_COLLECTION(VLibraryCollection, VLibrary)
ODXMODEL_DEFINE_COLLECTION(VParentRefCollection, VParentRef)

// ---------------------------------------------------------------- layers

VDiagLayerVisitor::~VDiagLayerVisitor() = default;
// Lets the layer pick the visit method: Accept of a VBaseVariant calls VisitBaseVariant, so
// callers need no test of the layer's type.
void VDiagLayerVisitor::DispatchDiagLayer(VDiagLayer& p_layer) { p_layer.Accept(*this); }

VDiagLayer::VDiagLayer(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}

VDiagLayer::~VDiagLayer()
{
    DestroyOwnedChildren();
    delete mpResponseView;
}

void VDiagLayer::AfterCopy()
{
    // Still owned by the original; ResponseCollection() makes a new view for the copy.
    mpResponseView = nullptr;
    mResponseViewVersion = ~std::uint64_t(0);
}

void VDiagLayer::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpDdds);
    p_op(mpRequests);
    p_op(mpPosResponses);
    p_op(mpNegResponses);
    p_op(mpGlobalNegResponses);
    p_op(mpSubComponents);
    p_op(mpLibraries);
    p_op(mpParentRefs);
}

VRequestCollection& VDiagLayer::RequestCollection() { return MakeList(this, mpRequests, eTagRequests); }
VResponseCollection& VDiagLayer::PosResponseCollection() { return MakeList(this, mpPosResponses, eTagPosResponses); }
VResponseCollection& VDiagLayer::NegResponseCollection() { return MakeList(this, mpNegResponses, eTagNegResponses); }
VResponseCollection& VDiagLayer::GlobalNegResponseCollection()
{
    return MakeList(this, mpGlobalNegResponses, eTagGlobalNegResponses);
}
VSubComponentCollection& VDiagLayer::SubComponentCollection()
{
    return MakeList(this, mpSubComponents, eTagSubComponents);
}
VLibraryCollection& VDiagLayer::LibraryCollection() { return MakeList(this, mpLibraries, eTagLibrarys); }
VParentRefCollection& VDiagLayer::ParentRefCollection() { return MakeList(this, mpParentRefs, eTagParentRefs); }

bool VDiagLayer::HasResponseCollection() const
{
    // Looks at the slots alone and makes nothing. A list that exists but is empty also counts.
    return mpPosResponses != nullptr || mpNegResponses != nullptr || mpGlobalNegResponses != nullptr;
}

VResponseCollection& VDiagLayer::ResponseCollection()
{
    if (mpResponseView == nullptr) {
        mpResponseView = new VResponseCollection(this, eTagResponses, VOdxElementCollection::eView);
    }
    std::uint64_t version = 1;
    for (const VResponseCollection* pList : {mpPosResponses, mpNegResponses, mpGlobalNegResponses}) {
        // Chains the three versions so that their places matter. A missing list counts 0 and a
        // list at version 0 counts 1, so making a list shows as well. With no list the value is
        // 1000003^3; with just the first list, at version 0, it is 1000004 * 1000003^2. Unsigned
        // overflow wraps and is well defined.
        version = version * 1000003u + (pList != nullptr ? pList->GetVersion() + 1 : 0);
    }
    if (version != mResponseViewVersion) {
        std::vector<VOdxElement*> all;
        // The order is fixed as positive, negative, global negative, unlike the dictionary's view,
        // which follows the order in which its lists were made.
        for (const VResponseCollection* pList : {mpPosResponses, mpNegResponses, mpGlobalNegResponses}) {
            if (pList != nullptr) {
                all.insert(all.end(), pList->GetElements().begin(), pList->GetElements().end());
            }
        }
        mpResponseView->AssignView(std::move(all));
        mResponseViewVersion = version;
    }
    return *mpResponseView;
}

VDopBase* VDiagLayer::FindDopBase(const std::wstring& p_shortName) const
{
    // Asks this layer's dictionary first and then the layers it inherits from; null when that
    // finds nothing.
    return FindDopBaseInLayer(*this, p_shortName);
}

VTable* VDiagLayer::FindTable(const std::wstring& p_shortName) const { return FindTableInLayer(*this, p_shortName); }

ODXMODEL_DEFINE_ABSTRACT_PLAIN(VHierarchyElement, VDiagLayer)

#define ODXMODEL_DEFINE_LAYER(p_class, p_base, p_visit)                                        \
    p_class::p_class(VOdxElement* p_pParent, VOdxTagEnum p_tag) : p_base(p_pParent, p_tag) {} \
    ODXMODEL_DEFINE_PLAIN(p_class, p_base)                                                     \
    void p_class::Accept(VDiagLayerVisitor& p_visitor) { p_visitor.p_visit(*this); }

ODXMODEL_DEFINE_LAYER(VProtocol, VHierarchyElement, VisitProtocol)
ODXMODEL_DEFINE_LAYER(VFunctionalGroup, VHierarchyElement, VisitFunctionalGroup)
ODXMODEL_DEFINE_LAYER(VBaseVariant, VHierarchyElement, VisitBaseVariant)
ODXMODEL_DEFINE_LAYER(VEcuVariant, VHierarchyElement, VisitEcuVariant)
ODXMODEL_DEFINE_LAYER(VEcuSharedData, VDiagLayer, VisitEcuSharedData)

ODXMODEL_DEFINE_COLLECTION(VDiagLayerCollection, VDiagLayer)

// ---------------------------------------------------------------- categories and root

VOdxCategory::VOdxCategory(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VOdxCategory, VReferencable)

VDiagLayerContainer::VDiagLayerContainer(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxCategory(p_pParent, p_tag)
{
}

VDiagLayerContainer::~VDiagLayerContainer()
{
    DestroyOwnedChildren();
    delete mpView;
}

VOdxElement* VDiagLayerContainer::Copy(VOdxElement* p_pNewParent) const
{
    return FinishCopy(new VDiagLayerContainer(*this), *this, p_pNewParent);
}

void VDiagLayerContainer::AfterCopy()
{
    VOdxCategory::AfterCopy();
    // Cleared without a delete, which leaves the original's view alone.
    mpView = nullptr;
    mViewVersion = ~std::uint64_t(0);
}

void VDiagLayerContainer::ForEachSlot(VSlotOp& p_op)
{
    VOdxCategory::ForEachSlot(p_op);
    p_op(mpProtocols);
    p_op(mpFunctionalGroups);
    p_op(mpEcuSharedDatas);
    p_op(mpBaseVariants);
    p_op(mpEcuVariants);
}

// The five slots share one type, so the tag is what tells them apart later. It is noted when the
// list is made, and DiagLayerCollection() joins the lists in that order.
VDiagLayerCollection& VDiagLayerContainer::List(VDiagLayerCollection*& p_slot, VOdxTagEnum p_tag)
{
    if (p_slot == nullptr) {
        p_slot = new VDiagLayerCollection(this, p_tag);
        mListOrder.push_back(p_tag);
    }
    return *p_slot;
}

VDiagLayerCollection& VDiagLayerContainer::ProtocolCollection() { return List(mpProtocols, eTagProtocols); }
VDiagLayerCollection& VDiagLayerContainer::FunctionalGroupCollection()
{
    return List(mpFunctionalGroups, eTagFunctionalGroups);
}
VDiagLayerCollection& VDiagLayerContainer::EcuSharedDataCollection()
{
    return List(mpEcuSharedDatas, eTagEcuSharedDatas);
}
VDiagLayerCollection& VDiagLayerContainer::BaseVariantCollection() { return List(mpBaseVariants, eTagBaseVariants); }
VDiagLayerCollection& VDiagLayerContainer::EcuVariantCollection() { return List(mpEcuVariants, eTagEcuVariants); }

VDiagLayerCollection& VDiagLayerContainer::DiagLayerCollection()
{
    if (mpView == nullptr) {
        mpView = new VDiagLayerCollection(this, eTagDiagLayers, VOdxElementCollection::eView);
    }
    // Turns a noted tag back into its slot. A further list would need a case here as well as its
    // accessor; without it its layers would be missing from the view.
    auto listOf = [this](VOdxTagEnum p_tag) -> VDiagLayerCollection* {
        switch (p_tag) {
        case eTagProtocols:
            return mpProtocols;
        case eTagFunctionalGroups:
            return mpFunctionalGroups;
        case eTagEcuSharedDatas:
            return mpEcuSharedDatas;
        case eTagBaseVariants:
            return mpBaseVariants;
        case eTagEcuVariants:
            return mpEcuVariants;
        default:
            return nullptr;
        }
    };
    // Same sum as in the dictionary: protocols at version 4 and ECU variants at version 0 give 2 +
    // 5 + 1 = 8.
    std::uint64_t version = mListOrder.size();
    for (VOdxTagEnum tag : mListOrder) {
        if (const VDiagLayerCollection* pList = listOf(tag)) {
            version += pList->GetVersion() + 1;
        }
    }
    if (version != mViewVersion) {
        std::vector<VOdxElement*> all;
        for (VOdxTagEnum tag : mListOrder) {
            if (const VDiagLayerCollection* pList = listOf(tag)) {
                all.insert(all.end(), pList->GetElements().begin(), pList->GetElements().end());
            }
        }
        mpView->AssignView(std::move(all));
        mViewVersion = version;
    }
    return *mpView;
}

VComparamSubset::VComparamSubset(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxCategory(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VComparamSubset)
void VComparamSubset::ForEachSlot(VSlotOp& p_op)
{
    VOdxCategory::ForEachSlot(p_op);
    p_op(mpDops);
    p_op(mpUnitSpec);
}
VDataObjectPropCollection& VComparamSubset::DataObjectPropCollection()
{
    return MakeList(this, mpDops, eTagDataObjectProps);
}

ODXMODEL_DEFINE_COLLECTION(VDiagLayerContainerCollection, VDiagLayerContainer)
ODXMODEL_DEFINE_COLLECTION(VComparamSubsetCollection, VComparamSubset)
ODXMODEL_DEFINE_COLLECTION(VOdxCategoryCollection, VOdxCategory)

VOdx::VOdx(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}

void VOdx::SetDatabase(VOdxDatabase* p_pDatabase)
{
    mpDatabase = p_pDatabase;
    // ODXLINKs are looked up in the database of their document, so targets found through the
    // former one must be forgotten. The count is shared: links in other documents look up again
    // too.
    InvalidateResolutions();
}
ODXMODEL_DEFINE_ELEMENT(VOdx)
void VOdx::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpContainers);
    p_op(mpSubsets);
    p_op(mpOthers);
}
VDiagLayerContainerCollection& VOdx::DiagLayerContainerCollection()
{
    // If ViewDiagLayerContainersOf() has set the slot before, this returns that view, since
    // MakeList leaves a set slot as it is.
    return MakeList(this, mpContainers, eTagDiagLayerContainers, VOdxElementCollection::eOwnsParentsChildren);
}
void VOdx::ViewDiagLayerContainersOf(const std::vector<VOdx*>& p_documents)
{
    if (mpContainers == nullptr) {
        mpContainers = new VDiagLayerContainerCollection(this, eTagDiagLayerContainers, VOdxElementCollection::eView);
    }
    // A document that already has a list of its own keeps it: filling it would replace its
    // containers by those of other documents.
    if (mpContainers->GetOwnership() != VOdxElementCollection::eView) {
        return;
    }
    std::vector<VOdxElement*> all;
    for (VOdx* pDocument : p_documents) {
        // This document is passed over because its own list is the one being filled. Entries of
        // p_documents must not be null.
        if (pDocument != this && pDocument->mpContainers != nullptr) {
            const std::vector<VOdxElement*>& own = pDocument->mpContainers->GetElements();
            all.insert(all.end(), own.begin(), own.end());
        }
    }
    // A snapshot: there is no version check here, so the call has to be repeated when a document's
    // containers change.
    mpContainers->AssignView(std::move(all));
}
VComparamSubsetCollection& VOdx::ComparamSubsetCollection()
{
    return MakeList(this, mpSubsets, eTagComparamSubsets, VOdxElementCollection::eOwnsParentsChildren);
}
VOdxCategoryCollection& VOdx::OtherCategoryCollection()
{
    return MakeList(this, mpOthers, eTagCategories, VOdxElementCollection::eOwnsParentsChildren);
}
VOdxCategory* VOdx::GetCategory() const
{
    // The first container wins, then the first subset, then the first other category; null for a
    // document with none. The slots are read directly, because the accessors would make missing
    // lists. When the containers are a view, the result comes from another document.
    if (mpContainers != nullptr && !mpContainers->IsEmpty()) {
        return mpContainers->Get(0);
    }
    if (mpSubsets != nullptr && !mpSubsets->IsEmpty()) {
        return mpSubsets->Get(0);
    }
    if (mpOthers != nullptr && !mpOthers->IsEmpty()) {
        return mpOthers->Get(0);
    }
    return nullptr;
}

}  // namespace NODX220
