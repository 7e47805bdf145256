/*
 * Finds the element that a reference in the model stands for. A link first returns a target bound
 * to it; otherwise an ODXLINK is looked up by ID in the document's database, and an SNREF by
 * SHORT-NAME in a layer and its parents, or in the message, table or DTC-DOP that belongs to the
 * link. VLink::Resolve drives this, and the link classes adapt it through GetAcceptFunction, for
 * the wanted class, and ResolveSnref, for the place to search. An ODXLINK result that rests on the
 * index alone is kept in the link and holds while ResolutionGeneration() stays the same.
 */
#include "odxmodel/Link.h"

#include <algorithm>
#include <vector>

#include "ElementInternals.h"
#include "OdxDatabase.h"
#include "odxmodel/OdxModel.h"

namespace NODX220 {

namespace {

template <class T>
bool IsA(const VOdxElement* p_pElement)
{
    return dynamic_cast<const T*>(p_pElement) != nullptr;
}

// With IsCategoryTag this decides which ancestors InScope compares with a DOCREF that names no
// category kind. A layer kind missing here could not be named by such a DOCREF.
bool IsLayerTag(VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagProtocol:
    case eTagFunctionalGroup:
    case eTagBaseVariant:
    case eTagEcuVariant:
    case eTagEcuSharedData:
        return true;
    default:
        return false;
    }
}

bool IsCategoryTag(VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagDiagLayerContainer:
    case eTagComparamSpec:
    case eTagComparamSubset:
    case eTagVehicleInfoSpec:
    case eTagFlash:
    case eTagEcuConfig:
    case eTagMultipleEcuJobSpec:
    case eTagFunctionDictionary:
        return true;
    default:
        return false;
    }
}

// The category kind a DOCTYPE names (eTagNone for LAYER, CONTAINER and
// anything unknown: those accept a layer or a container of that name).
VOdxTagEnum DoctypeCategory(const std::wstring& p_doctype)
{
    if (p_doctype == L"COMPARAM-SUBSET") {
        return eTagComparamSubset;
    }
    if (p_doctype == L"COMPARAM-SPEC") {
        return eTagComparamSpec;
    }
    if (p_doctype == L"VEHICLE-INFO-SPEC") {
        return eTagVehicleInfoSpec;
    }
    if (p_doctype == L"FLASH") {
        return eTagFlash;
    }
    if (p_doctype == L"ECU-CONFIG") {
        return eTagEcuConfig;
    }
    if (p_doctype == L"MULTIPLE-ECU-JOB-SPEC") {
        return eTagMultipleEcuJobSpec;
    }
    if (p_doctype == L"FUNCTION-DICTIONARY-SPEC" || p_doctype == L"FUNCTION-DICTIONARY") {
        return eTagFunctionDictionary;
    }
    return eTagNone;
}

// Whether the element lies in a layer or category called p_docref.
bool InScope(const VOdxElement& p_element, const std::wstring& p_docref, VOdxTagEnum p_category)
{
    for (const VOdxElement* p = &p_element; p != nullptr; p = p->GetParent()) {
        const VOdxTagEnum tag = p->GetOdxTag();
        // A known kind narrows the search: with COMPARAM-SUBSET a layer of the same name is no
        // match. Without one, a DOP in layer L of container C is in scope for both DOCREF L and
        // DOCREF C.
        if (p_category != eTagNone) {
            if (tag == p_category && p->GetShortName() == p_docref) {
                return true;
            }
        } else if ((IsLayerTag(tag) || IsCategoryTag(tag)) && p->GetShortName() == p_docref) {
            return true;
        }
    }
    return false;
}

const VOdxElement* TopCategory(const VOdxElement& p_element)
{
    const VOdxElement* pFound = nullptr;
    for (const VOdxElement* p = &p_element; p != nullptr; p = p->GetParent()) {
        if (IsCategoryTag(p->GetOdxTag())) {
            // The walk goes on to the root, so the outermost category is kept.
            pFound = p;
        }
    }
    return pFound;
}

using VAcceptFn = bool (*)(const VOdxElement*);

// p_pSole, when given, learns whether the answer depends only on the index:
// the link names no DOCREF and the ID has at most one element, which
// p_ppSole then receives (null: none).
VOdxElement* ResolveOdxlink(const VOdxlink& p_link, const VOdxElement& p_from, VAcceptFn p_accept,
                            bool* p_pSole = nullptr, VOdxElement** p_ppSole = nullptr)
{
    if (!p_link.HasIdRef()) {
        return nullptr;
    }
    // The index is reached through the document of the referring element; outside a document, or
    // before it has a database, nothing resolves.
    const VOdx* pOdx = p_from.GetOdx();
    if (pOdx == nullptr || pOdx->GetDatabase() == nullptr) {
        return nullptr;
    }
    // Reused between calls: resolution runs for every link of a load.
    thread_local std::vector<VOdxElement*> tCandidates;
    // The buffer is shared by the calls on this thread, so p_accept must not resolve an ODXLINK
    // itself: that would overwrite the candidates in the middle of the loop below.
    std::vector<VOdxElement*>& candidates = tCandidates;
    candidates.clear();
    pOdx->GetDatabase()->Find(p_link.GetIdRef(), candidates);
    // A DOCREF brings in names and parents, so such an answer is not reported as sole. The sole
    // element is handed out before p_accept is asked, which lets the caller keep it and test it
    // against another accept function later.
    const bool hasDocref = p_link.HasDocref();
    if (p_pSole != nullptr && !hasDocref && candidates.size() <= 1) {
        *p_pSole = true;
        *p_ppSole = candidates.empty() ? nullptr : candidates.front();
    }
    if (candidates.empty()) {
        return nullptr;
    }
    const VOdxTagEnum category = hasDocref ? DoctypeCategory(p_link.GetDoctype()) : eTagNone;
    const VDiagLayer* pFromLayer = nullptr;
    const VOdxElement* pFromCategory = nullptr;
    if (!hasDocref && candidates.size() > 1) {
        pFromLayer = p_from.GetEnclosingDiagLayer();
        pFromCategory = TopCategory(p_from);
    }
    VOdxElement* pBest = nullptr;
    // Below rank 0, so an accepted candidate from elsewhere still beats no result.
    int bestRank = -1;
    for (VOdxElement* pCandidate : candidates) {
        if (p_accept != nullptr && !p_accept(pCandidate)) {
            continue;
        }
        // The first accepted candidate inside the DOCREF is the answer. Those outside are dropped,
        // with no falling back to them when none is inside.
        if (hasDocref) {
            if (InScope(*pCandidate, p_link.GetDocref(), category)) {
                return pCandidate;
            }
            continue;
        }
        if (candidates.size() == 1) {
            return pCandidate;
        }
        // Near beats far: of three candidates in another container, in the same container and in
        // the same layer, the ranks are 0, 1 and 2 and the last is returned. On a tie the one
        // listed first stays, because the comparison is strict.
        int rank = 0;
        if (pFromLayer != nullptr && pCandidate->GetEnclosingDiagLayer() == pFromLayer) {
            rank = 2;
        } else if (pFromCategory != nullptr && TopCategory(*pCandidate) == pFromCategory) {
            rank = 1;
        }
        if (rank > bestRank) {
            bestRank = rank;
            pBest = pCandidate;
        }
    }
    return pBest;
}

enum class VSnrefList { eDopBases, eTables };

// The layers an SNREF search has entered (against PARENT-REF cycles); a few
// inline, more on the heap.
class VVisitedLayers {
public:
    bool Contains(const VDiagLayer* p_pLayer) const
    {
        // mCount also counts the layers in mMore, so both limits are needed: with 10 layers the
        // loop stops after 8 and the other two are searched for below.
        for (std::size_t i = 0; i < mCount && i < kInline; ++i) {
            if (mInline[i] == p_pLayer) {
                return true;
            }
        }
        return std::find(mMore.begin(), mMore.end(), p_pLayer) != mMore.end();
    }
    void Add(const VDiagLayer* p_pLayer)
    {
        if (mCount < kInline) {
            mInline[mCount] = p_pLayer;
        } else {
            mMore.push_back(p_pLayer);
        }
        ++mCount;
    }
    std::size_t Size() const { return mCount; }

private:
    static constexpr std::size_t kInline = 8;
    const VDiagLayer* mInline[kInline] = {};
    std::size_t mCount = 0;
    std::vector<const VDiagLayer*> mMore;
};

// The element with the SHORT-NAME among the DOP-BASEs (or TABLEs) the layer
// sees. A local name hides inherited ones, even of another class.
VOdxElement* FindInLayer(const VDiagLayer& p_layer, const std::wstring& p_name, VSnrefList p_list,
                         VAcceptFn p_accept, VVisitedLayers& p_visited)
{
    // A layer reached by two ways is searched the first time only. The limit counts layers over
    // the whole search, not depth: up to 65 are entered, and further ones are treated as having no
    // match.
    if (p_visited.Contains(&p_layer) || p_visited.Size() > 64) {
        return nullptr;
    }
    p_visited.Add(&p_layer);
    auto& layer = const_cast<VDiagLayer&>(p_layer);
    if (VDiagDataDictionarySpec* pDdds = layer.GetDiagDataDictionarySpec()) {
        bool foundAny = false;
        if (p_list == VSnrefList::eDopBases) {
            for (VDopBase* pDop : pDdds->FindDopBases(p_name)) {
                foundAny = true;
                if (p_accept == nullptr || p_accept(pDop)) {
                    return pDop;
                }
            }
        } else {
            for (VTable* pTable : pDdds->FindTables(p_name)) {
                foundAny = true;
                if (p_accept == nullptr || p_accept(pTable)) {
                    return pTable;
                }
            }
        }
        // The name exists here but with the wrong class, so the parents are not asked. If this
        // layer has a structure X and its parent a data object X, a link that wants a data object
        // gets null.
        if (foundAny) {
            return nullptr;
        }
    }
    // Keeps ParentRefCollection() below from making an empty list in a layer that is just being
    // read.
    if (!layer.HasParentRefCollection()) {
        return nullptr;
    }
    struct VParent {
        int mPriority;
        std::size_t mOrder;
        const VParentRef* mpRef;
        const VDiagLayer* mpLayer;
    };
    std::vector<VParent> parents;
    std::size_t order = 0;
    for (VParentRef& ref : layer.ParentRefCollection()) {
        // A parent reference that does not resolve is skipped, and the search goes on with the
        // others.
        if (const VDiagLayer* pParent = ref.GetDiagLayer()) {
            parents.push_back(VParent{pParent->GetInheritancePriority(), order++, &ref, pParent});
        }
    }
    // Highest priority first, and equal priorities in the order of the PARENT-REFs, which the
    // stable sort keeps: 1, 3, 3 becomes the first 3, the second 3, then 1.
    std::stable_sort(parents.begin(), parents.end(),
                     [](const VParent& p_a, const VParent& p_b) { return p_a.mPriority > p_b.mPriority; });
    for (const VParent& parent : parents) {
        // An excluded name shuts off this parent's whole branch, including what the parent
        // inherits itself; the next parent may still supply the name.
        const bool notInherited = p_list == VSnrefList::eDopBases ? parent.mpRef->IsNotInheritedDop(p_name)
                                                                 : parent.mpRef->IsNotInheritedTable(p_name);
        if (notInherited) {
            continue;
        }
        // Goes up through this parent's ancestors before the next parent gets its turn.
        if (VOdxElement* pFound = FindInLayer(*parent.mpLayer, p_name, p_list, p_accept, p_visited)) {
            return pFound;
        }
    }
    return nullptr;
}

const VOdxElement* EnclosingMessage(const VOdxElement& p_element)
{
    // Starts at the parent and returns the nearest message, or null when none encloses the
    // element.
    for (const VOdxElement* p = p_element.GetParent(); p != nullptr; p = p->GetParent()) {
        if (dynamic_cast<const VRequest*>(p) != nullptr || dynamic_cast<const VResponse*>(p) != nullptr) {
            return p;
        }
    }
    return nullptr;
}

}  // namespace

VDopBase* FindDopBaseInLayer(const VDiagLayer& p_layer, const std::wstring& p_name)
{
    VVisitedLayers visited;
    // The cast holds without an accept function, because in this mode FindInLayer returns elements
    // from FindDopBases() alone.
    return static_cast<VDopBase*>(FindInLayer(p_layer, p_name, VSnrefList::eDopBases, nullptr, visited));
}

VTable* FindTableInLayer(const VDiagLayer& p_layer, const std::wstring& p_name)
{
    VVisitedLayers visited;
    return static_cast<VTable*>(FindInLayer(p_layer, p_name, VSnrefList::eTables, nullptr, visited));
}

// ---------------------------------------------------------------- references

ODXMODEL_DEFINE_ABSTRACT_PLAIN(VReference, VOdxElement)

VOdxElement* VReference::GetTarget() const
{
    // The link knows the wanted class, a bound target and where a SHORT-NAME is searched, so it
    // does the work when this is its reference.
    if (const auto* pLink = dynamic_cast<const VLink*>(GetParent())) {
        if (pLink->GetLink() == this) {
            return pLink->ResolveTarget(nullptr);
        }
    }
    // Without a link around it an ODXLINK can still be found by ID, with no test of its class; an
    // SNREF has no place to search and yields null.
    if (const auto* pOdxlink = dynamic_cast<const VOdxlink*>(this)) {
        return ResolveOdxlink(*pOdxlink, *this, nullptr);
    }
    return nullptr;
}

VOdxlink::VOdxlink(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReference(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VOdxlink, VReference)

void VOdxlink::SetIdRef(std::wstring p_idRef)
{
    mIdRef = std::move(p_idRef);
    mbHasIdRef = true;
    ForgetResolutions();
}

void VOdxlink::SetDocref(std::wstring p_docref)
{
    mDocref = std::move(p_docref);
    // A remembered result was found without a DOCREF. With one, the scope counts, so the old
    // answer may not hold.
    ForgetResolutions();
}

// mResolved is set by VLink::ResolveOdxlinkOf when a link keeps a result of this reference. It is
// not cleared here, so later changes move the count again.
void VOdxlink::ForgetResolutions()
{
    // A reference nobody resolved yet (one being built) leaves what links
    // remember of other references alone.
    if (mResolved.mValue.load(std::memory_order_relaxed)) {
        InvalidateResolutions();
    }
}

VSnref::VSnref(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReference(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VSnref, VReference)

// ---------------------------------------------------------------- VLink

VLink::VLink(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VLink)

void VLink::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpLink);
}

void VLink::SetLink(VReference* p_pLink)
{
    AssignTyped(mpLink, p_pLink);
    // The count is never 0, so 0 marks the remembered result as void. It belongs to this link
    // alone, so the shared count need not move for it.
    mSoleGeneration.mValue.store(0, std::memory_order_relaxed);
}

bool VLink::IsOdxlink() const { return dynamic_cast<const VOdxlink*>(mpLink) != nullptr; }
bool VLink::IsSnref() const { return dynamic_cast<const VSnref*>(mpLink) != nullptr; }
VOdxlink* VLink::GetOdxlink() const { return dynamic_cast<VOdxlink*>(mpLink); }
VSnref* VLink::GetSnref() const { return dynamic_cast<VSnref*>(mpLink); }

const std::wstring& VLink::GetReferenceText() const
{
    static const std::wstring sEmpty;
    if (const VOdxlink* pOdxlink = GetOdxlink()) {
        return pOdxlink->GetIdRef();
    }
    if (const VSnref* pSnref = GetSnref()) {
        return pSnref->GetReferencedShortName();
    }
    return sEmpty;
}

VOdxElement* VLink::ResolveTarget(const VDiagLayer* p_pLayer) const
{
    return Resolve(p_pLayer, GetAcceptFunction());
}

VOdxElement* VLink::Resolve(const VDiagLayer* p_pLayer, VAcceptFn p_accept) const
{
    // A bound target takes precedence over the reference. If it has the wrong class the result is
    // null; the reference is not tried instead.
    if (mpTarget != nullptr) {
        return (p_accept == nullptr || p_accept(mpTarget)) ? mpTarget : nullptr;
    }
    if (mpLink == nullptr) {
        return nullptr;
    }
    if (const auto* pOdxlink = dynamic_cast<const VOdxlink*>(mpLink)) {
        return ResolveOdxlinkOf(*pOdxlink, p_accept);
    }
    if (const auto* pSnref = dynamic_cast<const VSnref*>(mpLink)) {
        // The caller's layer goes before the layer the link lies in. Say a request in a base
        // variant names DOP X: resolved for an ECU variant with its own X it yields that one, and
        // with null the one the base variant sees. An ODXLINK ignores the layer.
        const VDiagLayer* pLayer = p_pLayer != nullptr ? p_pLayer : GetEnclosingDiagLayer();
        return ResolveSnref(pSnref->GetReferencedShortName(), pLayer, p_accept);
    }
    return nullptr;
}

VOdxElement* VLink::ResolveOdxlinkOf(const VOdxlink& p_odxlink, VAcceptFn p_accept) const
{
    // Read before the lookup: if the count moves meanwhile, the result is filed under the old one
    // and not used again.
    const std::uint64_t generation = ResolutionGeneration();
    // The acquire pairs with the release store below, so a thread that sees the current count also
    // sees the mpSole stored before it.
    if (mSoleGeneration.mValue.load(std::memory_order_acquire) == generation) {
        VOdxElement* pSole = mpSole.mValue.load(std::memory_order_relaxed);
        // Null is remembered as well and means that no element was listed under this ID. p_accept
        // is asked each time, because mpSole was kept untested.
        return pSole != nullptr && (p_accept == nullptr || p_accept(pSole)) ? pSole : nullptr;
    }
    bool sole = false;
    VOdxElement* pSole = nullptr;
    VOdxElement* pFound = ResolveOdxlink(p_odxlink, *this, p_accept, &sole, &pSole);
    // With a DOCREF or several elements of the same ID nothing is kept, and the next call looks up
    // again.
    if (sole) {
        p_odxlink.mResolved.mValue.store(true, std::memory_order_relaxed);
        mpSole.mValue.store(pSole, std::memory_order_relaxed);
        // Stored last, since it declares mpSole valid. The mark in the reference goes first, so
        // that a later change of its ID or DOCREF moves the count.
        mSoleGeneration.mValue.store(generation, std::memory_order_release);
    }
    return pFound;
}

// The general case searches the DOP-BASEs a layer sees. VTableLink, VTableRowLink, VDtcLink and
// VTableKeyLink have their own version.
VOdxElement* VLink::ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer, VAcceptFn p_accept) const
{
    if (p_pLayer == nullptr) {
        return nullptr;
    }
    VVisitedLayers visited;
    return FindInLayer(*p_pLayer, p_name, VSnrefList::eDopBases, p_accept, visited);
}

// Null lets an element of any class pass; the link classes below test for their target class
// instead.
VLink::VAcceptFn VLink::GetAcceptFunction() const { return nullptr; }

// ---------------------------------------------------------------- link classes

#define ODXMODEL_DEFINE_LINK(p_class, p_target, p_name)                                   \
    p_class::p_class(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VLink(p_pParent, p_tag) \
    {                                                                                     \
    }                                                                                     \
    ODXMODEL_DEFINE_PLAIN(p_class, VLink)                                                 \
    ODXMODEL_DEFINE_LINK_TARGET(p_class, p_target, p_name)

// The static_cast relies on the accept function: an element of another class comes out of Resolve
// as null. An override of ResolveSnref therefore has to apply p_accept or yield the right class by
// itself.
#define ODXMODEL_DEFINE_LINK_TARGET(p_class, p_target, p_name)                            \
    p_target* p_class::Get##p_name(const VDiagLayer* p_pLayer) const                      \
    {                                                                                     \
        return static_cast<p_target*>(Resolve(p_pLayer, GetAcceptFunction()));            \
    }                                                                                     \
    void p_class::Set##p_name(p_target* p_pTarget) { SetBoundTarget(p_pTarget); }         \
    VLink::VAcceptFn p_class::GetAcceptFunction() const { return &IsA<p_target>; }

ODXMODEL_DEFINE_LINK(VDopBaseLink, VDopBase, DopBase)
ODXMODEL_DEFINE_LINK(VDataObjectPropLink, VDataObjectProp, DataObjectProp)
ODXMODEL_DEFINE_LINK(VStructureLink, VStructure, Structure)
ODXMODEL_DEFINE_LINK(VBasicStructureLink, VBasicStructure, BasicStructure)
ODXMODEL_DEFINE_LINK(VEnvDataDescLink, VEnvDataDesc, EnvDataDesc)
ODXMODEL_DEFINE_LINK(VEnvDataLink, VEnvData, EnvData)
ODXMODEL_DEFINE_LINK(VTableLink, VTable, Table)
ODXMODEL_DEFINE_LINK(VTableRowLink, VTableRow, TableRow)
ODXMODEL_DEFINE_LINK(VDtcDopLink, VDtcDop, DtcDop)
ODXMODEL_DEFINE_LINK(VDtcLink, VDtc, Dtc)
ODXMODEL_DEFINE_LINK(VUnitLink, VUnit, Unit)
ODXMODEL_DEFINE_LINK(VPhysicalDimensionLink, VPhysicalDimension, PhysicalDimension)
ODXMODEL_DEFINE_LINK(VLengthKeyLink, VLengthKey, LengthKey)
ODXMODEL_DEFINE_LINK(VLibraryLink, VLibrary, Library)
ODXMODEL_DEFINE_LINK(VSdgCaptionLink, VSdgCaption, SdgCaption)

VDynEndDopRef::VDynEndDopRef(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDopBaseLink(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VDynEndDopRef, VDopBaseLink)

VOdxElement* VTableLink::ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                                      VAcceptFn p_accept) const
{
    if (p_pLayer == nullptr) {
        return nullptr;
    }
    VVisitedLayers visited;
    // The table mode also makes the search respect the tables, not the DOPs, that a PARENT-REF
    // excludes.
    return FindInLayer(*p_pLayer, p_name, VSnrefList::eTables, p_accept, visited);
}

VOdxElement* VTableRowLink::ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                                         VAcceptFn p_accept) const
{
    // A TABLE-ROW-SNREF names a row of the table named beside it.
    const VTableLink* pTableLink = nullptr;
    if (const auto* pGroup = dynamic_cast<const VOdxlinkToTable*>(GetParent())) {
        pTableLink = pGroup->GetTableRef();
    } else if (const auto* pSnrefGroup = dynamic_cast<const VSnrefToTable*>(GetParent())) {
        pTableLink = pSnrefGroup->GetTableSnref();
    }
    if (pTableLink == nullptr) {
        return nullptr;
    }
    // The same p_pLayer is passed on, so an SNREF to the table is resolved for the layer the
    // caller asked about before the row is looked up in it.
    const VTable* pTable = pTableLink->GetTable(p_pLayer);
    if (pTable == nullptr) {
        return nullptr;
    }
    VTableRow* pRow = pTable->FindTableRow(p_name);
    return (pRow != nullptr && (p_accept == nullptr || p_accept(pRow))) ? pRow : nullptr;
}

VOdxElement* VDtcLink::ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer, VAcceptFn p_accept) const
{
    // The DTC-DOP-REF beside the reference: in a DTC-CONNECTOR, or in the
    // LINKED-DTC-DOP above its NOT-INHERITED-DTC-SNREFS.
    const VDtcDopLink* pDopLink = nullptr;
    const VOdxElement* p = GetParent();
    // Two steps up cover both places. From a not-inherited entry the first step meets its list,
    // which matches neither class, and the second the VLinkedDtcDop; in a connector the first step
    // already matches and ends the loop.
    for (int i = 0; i < 2 && p != nullptr && pDopLink == nullptr; ++i, p = p->GetParent()) {
        if (const auto* pConnector = dynamic_cast<const VDtcConnector*>(p)) {
            pDopLink = pConnector->GetDtcDopRef();
        } else if (const auto* pLinked = dynamic_cast<const VLinkedDtcDop*>(p)) {
            pDopLink = pLinked->GetDtcDopRef();
        }
    }
    if (pDopLink == nullptr) {
        return nullptr;
    }
    VDtcDop* pDtcDop = pDopLink->GetDtcDop(p_pLayer);
    if (pDtcDop == nullptr) {
        return nullptr;
    }
    VDtc* pDtc = pDtcDop->FindDtc(p_name);
    return (pDtc != nullptr && (p_accept == nullptr || p_accept(pDtc))) ? pDtc : nullptr;
}

// ---------------------------------------------------------------- VTableKeyLink

VTableKeyLink::VTableKeyLink(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VLink(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VTableKeyLink, VLink)

VLink::VAcceptFn VTableKeyLink::GetAcceptFunction() const { return &IsA<VTableKey>; }

VTableKey* VTableKeyLink::FindInMessage(const VOdxElement* p_pMessage) const
{
    VParamCollection* pParams = nullptr;
    if (const auto* pRequest = dynamic_cast<const VRequest*>(p_pMessage)) {
        // Asked first because ParamCollection() would make a missing list, and the message is
        // const here.
        if (pRequest->HasParamCollection()) {
            pParams = &const_cast<VRequest*>(pRequest)->ParamCollection();
        }
    } else if (const auto* pResponse = dynamic_cast<const VResponse*>(p_pMessage)) {
        if (pResponse->HasParamCollection()) {
            pParams = &const_cast<VResponse*>(pResponse)->ParamCollection();
        }
    }
    const VSnref* pSnref = GetSnref();
    // A null message ends here too: both casts fail and pParams stays null.
    if (pParams == nullptr || pSnref == nullptr) {
        return nullptr;
    }
    for (VParam& param : *pParams) {
        if (param.GetShortName() == pSnref->GetReferencedShortName()) {
            // A parameter of that name with another class is passed over and the search goes on.
            // The message's own parameters are looked at, not those inside structures.
            if (auto* pKey = dynamic_cast<VTableKey*>(&param)) {
                return pKey;
            }
        }
    }
    return nullptr;
}

VOdxElement* VTableKeyLink::ResolveSnref(const std::wstring&, const VDiagLayer*, VAcceptFn) const
{
    // The name comes from the link's own SNREF and FindInMessage tests the class, so the arguments
    // are not needed.
    return FindInMessage(EnclosingMessage(*this));
}

VTableKey* VTableKeyLink::GetTableKey() const { return static_cast<VTableKey*>(Resolve(nullptr, GetAcceptFunction())); }

VTableKey* VTableKeyLink::GetTableKey(const VRequest& p_request) const
{
    // A bound target or an ODXLINK does not depend on the message. An SNREF is searched in the
    // given request, which serves links that lie outside a message, where GetTableKey() finds
    // nothing.
    if (HasBoundTarget() || IsOdxlink()) {
        return GetTableKey();
    }
    return FindInMessage(&p_request);
}

VTableKey* VTableKeyLink::GetTableKey(const VResponse& p_response) const
{
    if (HasBoundTarget() || IsOdxlink()) {
        return GetTableKey();
    }
    return FindInMessage(&p_response);
}

void VTableKeyLink::SetTableKey(VTableKey* p_pTableKey) { SetBoundTarget(p_pTableKey); }

// ---------------------------------------------------------------- VParentRef

VParentRef::VParentRef(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VLink(p_pParent, p_tag) {}
// As a target, a layer of any kind is accepted, because IsA<VDiagLayer> passes derived classes.
ODXMODEL_DEFINE_PLAIN(VParentRef, VLink)
ODXMODEL_DEFINE_LINK_TARGET(VParentRef, VDiagLayer, DiagLayer)

bool VParentRef::IsNotInheritedDop(const std::wstring& p_shortName) const
{
    // Exact comparison; an empty list excludes nothing.
    return std::find(mNotInheritedDops.begin(), mNotInheritedDops.end(), p_shortName) != mNotInheritedDops.end();
}

bool VParentRef::IsNotInheritedTable(const std::wstring& p_shortName) const
{
    // Kept apart from the DOPs: a name excluded there can still be inherited as a TABLE.
    return std::find(mNotInheritedTables.begin(), mNotInheritedTables.end(), p_shortName) !=
           mNotInheritedTables.end();
}

// ---------------------------------------------------------------- link lists

ODXMODEL_DEFINE_COLLECTION(VDopBaseLinkCollection, VDopBaseLink)
ODXMODEL_DEFINE_COLLECTION(VEnvDataLinkCollection, VEnvDataLink)
ODXMODEL_DEFINE_COLLECTION(VDtcLinkCollection, VDtcLink)
ODXMODEL_DEFINE_COLLECTION(VUnitLinkCollection, VUnitLink)
ODXMODEL_DEFINE_COLLECTION(VLibraryLinkCollection, VLibraryLink)

}  // namespace NODX220
