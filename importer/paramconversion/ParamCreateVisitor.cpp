// The entry points of the PARAM create visitor and its walk over a view:
// gap filling, the bit-field areas and one interchangeable per record.
#include "paramconversion/ParamCreateVisitor.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <set>
#include <unordered_set>

#include "dopconversion/DataTypeLengthDetector.h"
#include "dopconversion/DiagLayerInfo.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/Interchangeable.h"
#include "odxaccess/MuxForTableCreator.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxaccess/VWRangeExcludingMuxChecker.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxFactory.h"
#include "odxsmidgets/ParamPtrList.h"
#include "paramconversion/ParamCreateVisitorInternals.h"

namespace NODX220::SmidgetsImport {

using ParamCreate::ResolveDop;
using ParamCreate::ResolveStructure;
using ParamCreate::VGeneratedElementsRelease;

namespace {

using ImportTamo::VDataType;
using ImportTamo::VInterchangeable;

// Iterations that read to the end of their PARAM list: nothing may follow
// a data object of such a type.
class VDataTypeRequiresToBeLastDataObject : public ImportTamo::VDataTypeDefaultVisitor {
public:
    void VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) override { mbResult = true; }
    void VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) override { mbResult = true; }
    void VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) override { mbResult = true; }
    void VisitMuxDataType(ImportTamo::VMuxDataType&) override { mbResult = false; }
    void VisitDefault(VDataType&) override { mbResult = false; }

    // Holds false until a data type has accepted the visitor.
    bool GetResult() const { return mbResult; }

private:
    bool mbResult = false;
};

// The length of an interchangeable in whole bytes.
class VInterchangeableByteLengthDetector : public ImportTamo::VInterchangeableVisitor {
public:
    void VisitDataObject(ImportTamo::VDataObject& p_dataObject) override { Measure(p_dataObject.GetDataType()); }
    void VisitBitField(ImportTamo::VBitField& p_bitField) override { Measure(p_bitField.GetDataType()); }
    void VisitGapObject(ImportTamo::VGapObject& p_gapObject) override { mByteLength = p_gapObject.GetBitLength() / 8; }

    std::uint32_t GetByteLength() const { return mByteLength; }

private:
    void Measure(VDataType* p_pDataType)
    {
        // A data object or bit field without a data type keeps the length 0, so it does not move
        // the byte position of the walk.
        if (p_pDataType == nullptr) {
            return;
        }
        VDataTypeLengthDetector detector;
        p_pDataType->Accept(detector);
        // The integer division drops a started byte: 16 bits count as 2 bytes, 12 bits as 1.
        mByteLength = detector.GetBitLength() / 8;
    }

    std::uint32_t mByteLength = 0;
};

// The ODX elements a view generated, with everything they own: converted
// and remembered under these addresses, they must be forgotten before the
// addresses are freed.
void CollectOwnedElements(NODX220::VOdxElement& p_element, std::unordered_set<NODX220::VOdxElement const*>& p_owned)
{
    p_owned.insert(&p_element);
    p_element.ForEachChild([&p_owned](NODX220::VOdxElement& p_child) { CollectOwnedElements(p_child, p_owned); });
}

}  // namespace

// Runs when the walk of a view ends, also by an exception. The map entries and the collector's
// memory of the generated elements go first, the elements last. The view must still be alive here,
// because the list of generated elements belongs to it.
ParamCreate::VGeneratedElementsRelease::~VGeneratedElementsRelease()
{
    std::vector<NODX220::VOdxElement*>& generated = mpView->GetCreatedElements();
    if (generated.empty()) {
        return;
    }
    // The whole set is gathered before anything is destroyed, since both the walk over the
    // children and the casts below need living elements.
    std::unordered_set<NODX220::VOdxElement const*> owned;
    for (NODX220::VOdxElement* pElement : generated) {
        CollectOwnedElements(*pElement, owned);
    }
    for (NODX220::VOdxElement const* pOwned : owned) {
        if (auto const* pParam = dynamic_cast<NODX220::VParam const*>(pOwned)) {
            // The map is keyed by PARAM address. An entry left behind could later be taken for a
            // different PARAM allocated at the same address.
            mpCreatedDataObjects->erase(pParam);
        }
    }
    for (NODX220::VOdxElement* pElement : generated) {
        if (auto const* pDop = dynamic_cast<NODX220::VDopBase const*>(pElement);
            pDop != nullptr && VImportedDopCollector::HasInstance()) {
            VImportedDopCollector::GetInstance().Forget(pDop);
        }
        NODX220::VOdxFactory::Instance().DestroyElement(pElement);
    }
    // The pointers are dangling by now, so the view must not keep them.
    generated.clear();
}

// Stores the pointers without taking ownership. The two bool switches are read through their
// pointers on each use, so a change by the caller takes effect in the next walk; a null pointer
// counts as false.
VParamCreateVisitor::VParamCreateVisitor(VDiagLayerInfo* p_layerInfo, ImportTamo::VInterchangeableCollection* p_target,
                                         VImportedDopCollector* p_collector, bool* p_useMuxForTable,
                                         NODXACCESS::VBitfieldDataContainer const* p_bitfieldData,
                                         bool* p_omitGapFillers)
    : mpLayerInfo(p_layerInfo),
      mpTargetCollection(p_target),
      mpImportedDopCollector(p_collector),
      mpBitfieldDataContainer(p_bitfieldData),
      mpOmitGapFillers(p_omitGapFillers),
      mpUseMuxForTable(p_useMuxForTable)
{
}

VParamCreateVisitor::~VParamCreateVisitor()
{
    // The data objects remembered under the fillers go first: their
    // addresses are about to be freed.
    mSelectorOf.clear();
    mCreatedDataObjects.clear();
    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
    // Fillers of every walk of this visitor gather in mGapFillers and live until here, because
    // data objects stay remembered under their addresses between walks.
    for (NODX220::VParam* pFiller : mGapFillers) {
        factory.DestroyElement(pFiller);
    }
}

NODX220::VDiagLayer& VParamCreateVisitor::Layer() const
{
    return mpLayerInfo->GetDiagLayer();
}

ImportTamo::VImportDoc& VParamCreateVisitor::Doc() const
{
    return mpTargetCollection->ImportDoc();
}

// Converts a ready-made PARAM list. No byte size is known for it, so gap filling gets kNoByteSize.
ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParamPtrList(NODXACCESS::VParamPtrList& p_params,
                                                                          std::wstring& p_errorText)
{
    NODXACCESS::VParamCollectionView view(&Layer(), p_params, true);
    std::set<std::wstring> const& wrapperNames = p_params.GetIntelWrapperNames();
    if (!wrapperNames.empty()) {
        for (NODXACCESS::VParamViewInfo& record : view) {
            if (wrapperNames.count(record.GetParam()->GetShortName()) != 0) {
                // Matched by SHORT-NAME. The flag sends the record down the wrapper branch of
                // CreateInterchangeables even when the PARAM itself does not pass
                // IsIntelBitfieldWrapper.
                record.SetIntelBitfieldWrapper(true);
            }
        }
    }
    return WalkAndRelease(view, kNoByteSize, p_errorText);
}

// Walks the PARAMs of a STRUCTURE. The list is rewritten for the MUX form only when it has a
// TABLE-KEY and the caller's switch is on; otherwise the view is built straight from the
// collection and the pointer list serves only to find the key.
ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromStructureParams(NODX220::VParamCollection& p_params,
                                                                             std::uint32_t p_byteSize,
                                                                             std::wstring& p_errorText)
{
    NODXACCESS::VParamPtrList params;
    bool hasTableKey = false;
    for (auto it = p_params.Begin(); it != p_params.End(); ++it) {
        params.push_back(&*it);
        hasTableKey = hasTableKey || NODXACCESS::VOpResolveParam::AsTableKey(*it) != nullptr;
    }
    if (!hasTableKey || mpUseMuxForTable == nullptr || !*mpUseMuxForTable) {
        NODXACCESS::VParamCollectionView view(&Layer(), p_params, true);
        return WalkAndRelease(view, p_byteSize, p_errorText);
    }
    // Must precede the view, which is built from the rewritten list.
    NODXIMPORTTOOLS::VMuxForTableCreator::RewriteForImport(params, Layer());
    NODXACCESS::VParamCollectionView view(&Layer(), params, true);
    return WalkAndRelease(view, p_byteSize, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromParams(NODX220::VParamCollection& p_params,
                                                                    std::wstring& p_errorText)
{
    return CreateFromStructureParams(p_params, kNoByteSize, p_errorText);
}

// Converts a single record outside a walk. With p_direct set, the PARAM is dispatched to its Visit
// method, which leaves its result in mpCreatedInterchangeable, and p_errorText stays untouched. An
// Intel bit-field wrapper takes the CreateDataObject path even then.
ImportTamo::VInterchangeable* VParamCreateVisitor::CreateFromViewInfo(NODXACCESS::VParamViewInfo& p_record,
                                                                      bool* p_direct, std::wstring& p_errorText)
{
    if (!NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(*p_record.GetParam()) && p_direct != nullptr && *p_direct) {
        // Without the reset, a Visit method that creates nothing would hand back the result of an
        // earlier call.
        mpCreatedInterchangeable = nullptr;
        p_record.GetParam()->Accept(*this);
        return mpCreatedInterchangeable;
    }
    return CreateDataObject(p_record, p_errorText);
}

ImportTamo::VInterchangeable* VParamCreateVisitor::WalkAndRelease(NODXACCESS::VParamCollectionView& p_view,
                                                                  std::uint32_t p_byteSize, std::wstring& p_errorText)
{
    // Must be a named local: its destructor then runs after the walk has finished or thrown, while
    // the generated PARAMs are no longer read.
    VGeneratedElementsRelease const release(p_view, mCreatedDataObjects);
    return CreateInterchangeables(p_view, p_byteSize, p_errorText);
}

// Turns the records of a view into interchangeables, in order, and returns the first one, or null
// for an empty view. The steps depend on each other: MUX replacement and gap filling change the
// view, the bit-field areas are read from the result, and only then are the records converted.
ImportTamo::VInterchangeable* VParamCreateVisitor::CreateInterchangeables(NODXACCESS::VParamCollectionView& p_view,
                                                                          std::uint32_t p_byteSize,
                                                                          std::wstring& p_errorText)
{
    mCurrentBytePosition = 0;
    // Comes before gap filling so that the gaps and the bit-field areas are worked out from the
    // replacement records and not from the MUX.
    ReplaceVwRangeExcludingMuxValues(p_view);
    mSelectorOf.clear();

    {
        // The generated PARAMs are kept also when gap filling is skipped
        // half-way.
        struct VKeepGenerated {
            std::vector<NODX220::VParam*>& mKept;
            std::deque<NODX220::VParam*> mParams;
            // Hands the fillers to the visitor, whose destructor frees them.
            ~VKeepGenerated() { mKept.insert(mKept.end(), mParams.begin(), mParams.end()); }
        } generated{mGapFillers, {}};
        std::uint32_t byteSize = p_byteSize;
        bool const omitFillers = mpOmitGapFillers != nullptr && *mpOmitGapFillers;
        p_view.FillGaps(mSelectorOf, generated.mParams, omitFillers, byteSize);
    }

    VBitfieldAreas bitfieldAreas;
    // The areas are keyed by record address, so nothing may insert or remove records of the view
    // from here on.
    CollectBitfieldAreas(p_view, bitfieldAreas);

    std::vector<VInterchangeable*> created;
    // The argument is created before this runs, so a record is converted while
    // mCurrentBytePosition still holds the sum of the lengths before it: after objects of 2 and 1
    // bytes, the third one sees 3.
    auto const addCreated = [this, &created](VInterchangeable* p_pCreated) {
        IncreaseCurrentBytePosition(*p_pCreated);
        created.push_back(p_pCreated);
    };

    VBitfieldGroup pending;
    for (NODXACCESS::VParamViewInfo& record : p_view) {
        // The first record of an area opens the group, and every following record joins it until
        // the area's last one is reached.
        if (!pending.mRecords.empty() || bitfieldAreas.count(&record) != 0) {
            pending.mRecords.push_back(&record);
            auto const searcher = bitfieldAreas.find(pending.mRecords.front());
            LG_ASSERT(searcher != bitfieldAreas.end(), 817);
            // An area of a single record has the same first and last record and is closed at once.
            if (searcher->second == &record) {
                addCreated(CreateBitField(pending, p_errorText, L"", L""));
                pending.mRecords.clear();
            }
            continue;
        }
        NODX220::VParam& param = *record.GetParam();
        if (!record.IntelBitfieldWrapperFlag() && !NODXACCESS::VParamViewInfo::IsIntelBitfieldWrapper(param)) {
            addCreated(CreateDataObject(record, p_errorText));
            continue;
        }
        NODX220::VStructure* pStructure = ResolveStructure(param, Layer());
        if (pStructure == nullptr) {
            // Nothing else could stand for the PARAM: passing over it would
            // lose it while the import reports success.
            throw VSkipDopImportException(L"Intel bit-field wrapper PARAM '" + param.GetShortName() +
                                          L"' is no VALUE that leads to a STRUCTURE");
        }
        VBitfieldGroup group;
        group.mbIntel = true;
        // The group holds only addresses of member records, so this view must live until
        // CreateBitField has returned.
        std::unique_ptr<NODXACCESS::VParamCollectionView> pMembers;
        if (NODX220::VParamCollection* pParams = pStructure->GetParamCollection()) {
            pMembers = std::make_unique<NODXACCESS::VParamCollectionView>(&Layer(), *pParams, false);
            for (NODXACCESS::VParamViewInfo& member : *pMembers) {
                group.mRecords.push_back(&member);
            }
        }
        addCreated(CreateBitField(group, p_errorText, L"", L""));
    }
    if (!pending.mRecords.empty()) {
        addCreated(CreateBitField(pending, p_errorText, L"", L""));
    }

    // Checks each neighbouring pair; the last object has no successor and may be of variable
    // length. Writing i + 1 on the left keeps an empty list from wrapping around, as size() - 1
    // would.
    for (std::size_t i = 0; i + 1 < created.size(); ++i) {
        auto* pDataObject = dynamic_cast<ImportTamo::VDataObject*>(created[i]);
        if (pDataObject == nullptr || pDataObject->GetDataType() == nullptr) {
            continue;
        }
        VDataTypeRequiresToBeLastDataObject lastCheck;
        pDataObject->GetDataType()->Accept(lastCheck);
        // With three objects of which the second reads to the end of the service, the exception
        // names the third, the one that cannot follow.
        if (lastCheck.GetResult()) {
            throw VSkipDopImportException(L"It is not possible to have a data object '" +
                                          created[i + 1]->GetShortName() +
                                          L"' right after a parameter of variable length!");
        }
    }
    return created.empty() ? nullptr : created.front();
}

void VParamCreateVisitor::IncreaseCurrentBytePosition(ImportTamo::VInterchangeable& p_interchangeable)
{
    VInterchangeableByteLengthDetector detector;
    p_interchangeable.Accept(detector);
    mCurrentBytePosition += detector.GetByteLength();
}

// An area is a run of records that do not fill whole bytes. A whole free
// byte between two of them ends the run: one bit field over both would close
// up the free bits in between.
void VParamCreateVisitor::CollectBitfieldAreas(NODXACCESS::VParamCollectionView& p_view, VBitfieldAreas& p_areas) const
{
    NODXACCESS::VParamViewInfo const* pFirst = nullptr;
    NODXACCESS::VParamViewInfo const* pLast = nullptr;
    std::uint64_t areaEnd = 0;  // the first bit behind the area so far; 0 when unknown
    for (NODXACCESS::VParamViewInfo const& record : p_view) {
        // Length and start both count: 8 bits from bit 4 belong to an area, 16 bits from bit 8 do
        // not. A record without a fixed length is no member.
        bool const member =
            record.HasFixBitConsumption() && (record.GetFixBitConsumption() % 8 != 0 ||
                                              (record.HasStartBitPosition() && record.GetStartBitPosition() % 8 != 0));
        // Compares whole bytes. With an area ending at bit 12, the end rounds up to 16 and the
        // limit is 24: a record from bit 20 lies in byte 2 and still joins, one from bit 26 leaves
        // byte 2 free and starts a new area. If the end or the record's start is unknown, the
        // record joins.
        if (member && pFirst != nullptr && areaEnd != 0 && record.HasStartBitPosition() &&
            record.GetStartBitPosition() / 8 * 8 >= (areaEnd + 7) / 8 * 8 + 8) {
            p_areas[pFirst] = pLast;
            pFirst = nullptr;
        }
        if (member) {
            // Reached for a fresh area, also right after a split; the end of the previous area
            // must not carry over.
            if (pFirst == nullptr) {
                areaEnd = 0;
            }
            pFirst = pFirst != nullptr ? pFirst : &record;
            pLast = &record;
            if (record.HasStartBitPosition()) {
                std::uint64_t const end = std::uint64_t{record.GetStartBitPosition()} + record.GetFixBitConsumption();
                // A record that lies inside the bits already covered must not pull the end back.
                areaEnd = std::max(areaEnd, end);
            }
            continue;
        }
        // A record of whole bytes on a byte boundary, or one without a fixed length, closes the
        // area before it.
        if (pFirst != nullptr) {
            p_areas[pFirst] = pLast;
            pFirst = nullptr;
        }
    }
    // Closes an area that runs up to the last record of the view.
    if (pFirst != nullptr) {
        p_areas[pFirst] = pLast;
    }
}

// Swaps each VALUE whose DOP is a range-excluding MUX for a copy that refers to the replacement
// element. The first loop only collects and the second changes the view, so the iteration is not
// disturbed. The stored iterators must therefore stay valid while other records are inserted and
// removed.
void VParamCreateVisitor::ReplaceVwRangeExcludingMuxValues(NODXACCESS::VParamCollectionView& p_view)
{
    struct VReplacement {
        NODXACCESS::VParamViewInfo* mpOld;
        std::unique_ptr<NODXACCESS::VParamViewInfo> mpNew;
        NODXACCESS::VParamCollectionView::Iterator mPosition;
    };
    std::vector<VReplacement> replacements;
    // Decides only whether the self-referencing test runs first or last; the replacement takes
    // place with either setting.
    bool const selfReferencingFirst = VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux;
    for (auto it = p_view.Begin(); it != p_view.End(); ++it) {
        NODX220::VValue* pValue = NODXACCESS::VOpResolveParam::AsValue(*it->GetParam());
        NODX220::VDopBase* pDop = pValue != nullptr ? ResolveDop(*pValue, Layer()) : nullptr;
        if (pDop == nullptr) {
            continue;
        }
        NODXIMPORTTOOLS::VVWRangeExcludingMuxChecker checker(pDop, &Layer());
        if (!checker.Check(selfReferencingFirst) || checker.GetChecker() == nullptr) {
            continue;
        }
        NODX220::VDopBase* pReplacement = checker.GetChecker()->CreateDop();
        // CreateDop leaves ownership to the caller. The replacement has to outlive this loop and
        // the checker, since the copied VALUE points to it.
        VOdxHeap::GetInstance().Add(pReplacement);
        // The copy stays out of the VALUE's PARAM list: the host's document
        // must not grow by it.
        auto* pCopy = static_cast<NODX220::VValue*>(pValue->Copy(pValue->GetParent()));
        VOdxHeap::GetInstance().Add(pCopy);
        // Positions are set only where the original has them, so a VALUE without a position does
        // not gain one.
        if (pValue->HasBytePosition()) {
            pCopy->SetBytePosition(pValue->GetBytePosition());
        }
        if (pValue->HasBitPosition()) {
            pCopy->SetBitPosition(pValue->GetBitPosition());
        }
        NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
        NODX220::VDopBaseLink* pLink = factory.MakeDopBaseLink(pCopy, NODX220::eTagDopRef);
        NODX220::VOdxlink* pOdxlink = factory.MakeOdxlink(pLink, NODX220::eTagOdxlink);
        pOdxlink->SetIdRef(pReplacement->GetId());
        pLink->SetLink(pOdxlink);
        // The resolved pointer is set besides the ID-REF because the replacement joins no
        // collection of the document, where a search for its ID could find it.
        pLink->SetDopBase(pReplacement);
        pCopy->SetDopBaseLink(pLink);

        auto pRecord = std::make_unique<NODXACCESS::VParamViewInfo>(&Layer(), pCopy);
        // The new record takes over the start bit, which the area search later reads.
        if (it->HasStartBitPosition()) {
            pRecord->SetStartBitPosition(it->GetStartBitPosition());
        }
        replacements.push_back(VReplacement{&*it, std::move(pRecord), it});
    }
    for (VReplacement& replacement : replacements) {
        // Inserting comes first, because the stored position is that of the old record and would
        // be lost with its removal.
        p_view.InsertCopy(replacement.mPosition, *replacement.mpNew);
        p_view.Remove(replacement.mpOld);
    }
}

}  // namespace NODX220::SmidgetsImport
