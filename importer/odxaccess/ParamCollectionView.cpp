#include "odxaccess/ParamCollectionView.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <queue>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/MuxManager.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
#include "odxaccess/ParamByteOrderDetector.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Param.h"

namespace NODXACCESS {

// ---------------------------------------------------------------- construction

VParamCollectionView::VParamCollectionView(NODX220::VDiagLayer* p_pDiagLayer, NODX220::VParamCollection& p_params,
                                           bool p_bOrdinaryList)
    : mbOrdinaryList(p_bOrdinaryList), mpDiagLayer(p_pDiagLayer)
{
    VParamPtrList params;
    for (NODX220::VParam& param : p_params) {
        params.push_back(&param);
    }
    Build(params);
}

VParamCollectionView::VParamCollectionView(NODX220::VDiagLayer* p_pDiagLayer, VParamPtrList const& p_params,
                                           bool p_bOrdinaryList)
    : mbOrdinaryList(p_bOrdinaryList), mpDiagLayer(p_pDiagLayer)
{
    Build(p_params);
}

VParamCollectionView::~VParamCollectionView()
{
    Clear();
}

// A construction that fails (a PARAM the layout cannot place) leaves no
// view behind that could hand out the elements generated so far, so they
// are destroyed here.
void VParamCollectionView::Build(VParamPtrList const& p_params)
{
    LG_ASSERT(mpDiagLayer != nullptr, 0);
    try {
        Clear();
        Fill(p_params);
        ConvertIntelParams();
        if (mbOrdinaryList) {
            CalculateStartBits();
        } else {
            CalculateIntelStartBits();
        }
        SortByStartBit();
    } catch (...) {
        Clear();
        for (NODX220::VOdxElement* pElement : mCreatedElements) {
            NODX220::VOdxFactory::Instance().DestroyElement(pElement);
        }
        mCreatedElements.clear();
        throw;
    }
}

void VParamCollectionView::Clear()
{
    for (VParamViewInfo* pParamViewInfo : mViewCollection) {
        LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != 0", 40019);
        delete pParamViewInfo;
    }
    mViewCollection.clear();
    mPositionOf.clear();
}

void VParamCollectionView::Append(VParamViewInfo* p_pRecord)
{
    mViewCollection.push_back(p_pRecord);
    mPositionOf[p_pRecord] = std::prev(mViewCollection.end());
}

void VParamCollectionView::Fill(VParamPtrList const& p_params)
{
    for (NODX220::VParam* param : p_params) {
        LG_ASSERT_TEXT(param != nullptr, "param != 0", 40020);
        Append(new VParamViewInfo(mpDiagLayer, param));
    }
}

// ---------------------------------------------------------------- records

VParamCollectionView::Iterator VParamCollectionView::InsertCopy(Iterator p_pos, VParamViewInfo const& p_record)
{
    auto* pCopy = new VParamViewInfo(p_record);
    VRecordList::iterator const inserted = mViewCollection.insert(p_pos.GetPosition(), pCopy);
    mPositionOf[pCopy] = inserted;
    return Iterator(inserted);
}

void VParamCollectionView::Remove(VParamViewInfo* p_pRecord)
{
    EraseViewInfo(p_pRecord);
}

void VParamCollectionView::EraseViewInfo(VParamViewInfo* p_pParamViewInfo)
{
    auto const found = mPositionOf.find(p_pParamViewInfo);
    if (found == mPositionOf.end()) {
        return;
    }
    LG_ASSERT_TEXT(*found->second != nullptr, "pParamViewInfo != nullptr", 40019);
    mViewCollection.erase(found->second);
    mPositionOf.erase(found);
    delete p_pParamViewInfo;
}

// ---------------------------------------------------------------- start bits

// Start bits of an ordinary list. A record with a BYTE-POSITION starts in
// that byte, shifted by the offset of its first bit; one without starts at
// the first byte edge behind its predecessor, as long as that end is known.
void VParamCollectionView::CalculateStartBits()
{
    std::uint64_t iEnd = 0;  // 64 bits: the end of a record may lie beyond the 32-bit range
    bool bEndSet = true;
    for (VParamViewInfo* pParamViewInfo : mViewCollection) {
        LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != 0", 40021);
        NODX220::VParam& param = *pParamViewInfo->GetParam();
        std::uint64_t const b = pParamViewInfo->HasODXBitPos() ? pParamViewInfo->GetODXBitPos() : 0;
        bool const bFixed = pParamViewInfo->HasFixBitConsumption();
        std::uint64_t const L = bFixed ? pParamViewInfo->GetFixBitConsumption() : 0;

        // A BIT-POSITION without a fixed length has nothing to place it by
        // within its byte: the record starts at its byte, and nothing can
        // follow it at a known bit.
        std::uint64_t iOffset = 0;
        if (VOpResolveParam::AsTableStruct(param) == nullptr && bFixed && (b != 0 || L % 8 != 0)) {
            iOffset = b + L > 8 ? 7 - ((b + L - 1) % 8) : 8 - L - b;
        }

        pParamViewInfo->ClearStartBitPosition();
        if (pParamViewInfo->HasODXBytePos()) {
            pParamViewInfo->SetStartBitPosition(ToStartBit(
                pParamViewInfo->GetODXBytePosInBits() + pParamViewInfo->GetInnerBitOffset() + iOffset, param));
        } else if (bEndSet) {
            // ODX starts a PARAM without BYTE-POSITION at the byte edge next
            // to the end of the PARAM before it.
            pParamViewInfo->SetStartBitPosition(ToStartBit((iEnd + 7) / 8 * 8, param));
        }

        if (pParamViewInfo->HasStartBitPosition() && bFixed) {
            iEnd = std::uint64_t{pParamViewInfo->GetStartBitPosition()} + L;
            bEndSet = true;
        } else {
            bEndSet = false;
        }
    }
}

// Start bits of the members of an Intel wrapper STRUCTURE, whose BYTE-
// POSITIONs were mirrored when the wrapper was made: the start bit names the
// member's least significant bit counted the Intel way.
void VParamCollectionView::CalculateIntelStartBits()
{
    for (VParamViewInfo* pParamViewInfo : mViewCollection) {
        LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != 0", 40021);
        std::int64_t const B = pParamViewInfo->HasODXBytePos() ? pParamViewInfo->GetODXBytePos() : 0;
        std::int64_t const b = pParamViewInfo->HasODXBitPos() ? pParamViewInfo->GetODXBitPos() : 0;
        std::int64_t L = 0;
        if (pParamViewInfo->HasMaxBitConsumption()) {
            L = pParamViewInfo->GetMaxBitConsumption();
        } else if (pParamViewInfo->HasMinBitConsumption()) {
            L = pParamViewInfo->GetMinBitConsumption();
        }

        // k: the bytes the member spans from its BIT-POSITION on, the count
        // by which the wrapper mirrored its BYTE-POSITION.
        std::int64_t t = 0;
        if (b + L <= 8) {
            t = 8 * B - b + 7;
        } else {
            std::int64_t const k = (b + L + 7) / 8;
            t = 8 * (B + k) - L - b;
        }
        if (t < 0 && t >= -255) {
            t += 9;
        }
        pParamViewInfo->ClearStartBitPosition();
        // Only a BIT-POSITION beyond 7 can leave t negative here; such a
        // member gets no start bit rather than one near 4294967295.
        if (t >= 0) {
            pParamViewInfo->SetStartBitPosition(ToStartBit(static_cast<std::uint64_t>(t), *pParamViewInfo->GetParam()));
        }
    }
}

// ---------------------------------------------------------------- sorting

// Sorts groups of records by the start bit of their first record; a group is
// a record with a start bit and the records without one that follow it, so
// that a record that could not be placed stays behind its predecessor. The
// sort is stable: groups with equal start bits keep their order.
void VParamCollectionView::SortByStartBit()
{
    if (mViewCollection.empty()) {
        return;
    }
    std::size_t const OLDSIZE = mViewCollection.size();

    // Records at the head without a start bit cannot begin a group; they
    // stay in front, in their order, and the rest is sorted behind them.
    VRecordList head;
    while (!mViewCollection.empty() && !mViewCollection.front()->HasStartBitPosition()) {
        head.splice(head.end(), mViewCollection, mViewCollection.begin());
    }
    if (!head.empty()) {
        LogRecord(3, L"Sorting of PARAMs: bad bit positions found");
    }

    std::vector<VRecordList> groups;
    groups.reserve(mViewCollection.size());
    while (!mViewCollection.empty()) {
        auto groupEnd = std::next(mViewCollection.begin());
        while (groupEnd != mViewCollection.end() && !(*groupEnd)->HasStartBitPosition()) {
            ++groupEnd;
        }
        groups.emplace_back();
        groups.back().splice(groups.back().end(), mViewCollection, mViewCollection.begin(), groupEnd);
    }

    std::stable_sort(groups.begin(), groups.end(), [](VRecordList const& lhs, VRecordList const& rhs) {
        LG_ASSERT_TEXT(lhs.size() != 0, "lhs.size() != 0", 40015);
        LG_ASSERT_TEXT(rhs.size() != 0, "rhs.size() != 0", 40016);
        VParamViewInfo const* pLeft = lhs.front();
        VParamViewInfo const* pRight = rhs.front();
        LG_ASSERT_TEXT(pLeft->HasStartBitPosition() == true, "pLeft->HasStartBitPosition() == true", 40017);
        LG_ASSERT_TEXT(pRight->HasStartBitPosition() == true, "pRight->HasStartBitPosition() == true", 40018);
        return pLeft->GetStartBitPosition() < pRight->GetStartBitPosition();
    });

    // Splicing moves the list nodes, so the remembered positions stay valid.
    mViewCollection.splice(mViewCollection.end(), head);
    for (VRecordList& group : groups) {
        mViewCollection.splice(mViewCollection.end(), group);
    }
    LG_ASSERT(OLDSIZE == mViewCollection.size(), 40022);
}

// ---------------------------------------------------------------- gap filling

namespace {

// The PARAMs a record stands for: a generated Intel wrapper stands for the
// members it copies, which are the PARAMs the user wrote.
std::vector<NODX220::VParam const*> WrittenParams(NODX220::VParam const& p_param, NODX220::VDiagLayer* p_pLayer)
{
    if (VParamViewInfo::IsIntelBitfieldWrapper(p_param)) {
        if (NODX220::VValue const* pValue = dynamic_cast<NODX220::VValue const*>(&p_param);
            pValue != nullptr && pValue->HasDopBaseLink()) {
            if (auto* pStructure =
                    dynamic_cast<NODX220::VStructure*>(pValue->GetDopBaseLink()->GetDopBase(p_pLayer))) {
                std::vector<NODX220::VParam const*> members;
                for (NODX220::VParam const& member : pStructure->ParamCollection()) {
                    members.push_back(&member);
                }
                if (!members.empty()) {
                    return members;
                }
            }
        }
    }
    return {&p_param};
}

// A PARAM that the layout drops because it shares bits with another: a
// warning, so that no PARAM disappears while the import reports success.
// A dropped Intel wrapper names each PARAM it holds.
void ReportLeftOut(NODX220::VParam const& p_removed, NODX220::VParam const& p_kept, NODX220::VDiagLayer* p_pLayer)
{
    std::vector<NODX220::VParam const*> const keptParams = WrittenParams(p_kept, p_pLayer);
    std::wstring kept = keptParams.size() == 1 ? L"PARAM " : L"PARAMs ";
    for (std::size_t i = 0; i < keptParams.size(); ++i) {
        kept += (i == 0 ? L"'" : L", '") + keptParams[i]->GetShortName() + L"'";
    }
    for (NODX220::VParam const* pRemoved : WrittenParams(p_removed, p_pLayer)) {
        NODX220::SmidgetsImport::Diagnostics::ReportWarning(L"PARAM '" + pRemoved->GetShortName() +
                                                            L"' overlaps with " + kept + L" and is left out");
    }
}

// The length by which a record moves the running end of the gap walk.
std::uint64_t GapWalkLength(VParamViewInfo const& p_record)
{
    if (p_record.HasFixBitConsumption()) {
        return p_record.GetFixBitConsumption();
    }
    if (p_record.HasMinBitConsumption()) {
        return p_record.GetMinBitConsumption();
    }
    return 0;
}

}  // namespace

bool VParamCollectionView::GetEmbeddedSelector(NODX220::VParam& p_param, std::uint64_t& p_relativeBytePos,
                                               std::uint32_t& p_bitLength, NODX220::VDataObjectProp*& p_pDop,
                                               std::uint64_t* p_pBitOffset) const
{
    NODX220::VValue* pValue = VOpResolveParam::AsValue(p_param);
    if (pValue == nullptr || !pValue->HasDopBaseLink()) {
        return false;
    }
    NODX220::VDopBase* pDop = pValue->GetDopBaseLink()->GetDopBase(mpDiagLayer);
    if (pDop == nullptr) {
        return false;
    }
    NODX220::VDataObjectProp* pSelectorDop = nullptr;
    std::uint64_t iBytePosition = 0;
    std::uint64_t iBitPosition = 0;
    if (NODX220::VMux* pMux = VOpResolveDopBase::AsMux(*pDop)) {
        if (!pMux->HasSwitchKey()) {
            return false;
        }
        pSelectorDop = VMuxManager(*mpDiagLayer).GetSwitchKeyDop(*pMux);
        iBytePosition = pMux->GetSwitchKey()->GetBytePosition();
        iBitPosition = pMux->GetSwitchKey()->GetBitPosition();
    } else if (NODX220::VDynamicLengthField* pField = VOpResolveDopBase::AsDynamicLengthField(*pDop)) {
        NODX220::VDetermineNumberOfItems* pDetermine = pField->GetDetermineNumberOfItems();
        if (pDetermine == nullptr || !pDetermine->HasDataObjectPropRef()) {
            return false;
        }
        pSelectorDop = pDetermine->GetDataObjectPropRef()->GetDataObjectProp(mpDiagLayer);
        iBytePosition = pDetermine->GetBytePosition();
    }
    if (pSelectorDop == nullptr) {
        return false;
    }
    VDopBaseBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(*pSelectorDop);
    if (!consumption.HasMin() || !consumption.HasMax() || consumption.GetMin() != consumption.GetMax()) {
        return false;
    }
    p_relativeBytePos = iBytePosition;
    p_bitLength = consumption.GetMin();
    p_pDop = pSelectorDop;
    if (p_pBitOffset != nullptr) {
        // As for a PARAM of that length at that BIT-POSITION; a key that
        // fills whole bytes from BIT-POSITION 0 starts at the byte.
        std::uint64_t const L = p_bitLength;
        std::uint64_t const b = iBitPosition;
        *p_pBitOffset = b == 0 && L % 8 == 0 ? 0 : (b + L > 8 ? 7 - ((b + L - 1) % 8) : 8 - L - b);
    }
    return true;
}

void VParamCollectionView::FillGaps(NODX220::SmidgetsImport::VPointerMap<NODX220::VParam, NODX220::VParam*>& p_selectorOf,
                                    std::deque<NODX220::VParam*>& p_generatedParams, bool p_bOmitFillers,
                                    std::uint32_t& p_structureByteSize)
{
    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();

    // A generated PARAM belongs to the caller's queue at once; its record is
    // made here, placed at p_startBit.
    auto makeRecord = [this](NODX220::VParam& p_param, std::uint64_t p_startBit, NODX220::VParam& p_blamed) {
        auto pRecord = std::make_unique<VParamViewInfo>(mpDiagLayer, &p_param);
        pRecord->SetStartBitPosition(ToStartBit(p_startBit, p_blamed));
        return pRecord;
    };
    auto makeFiller = [&](std::uint64_t p_bits) {
        NODX220::VReserved* pFiller = factory.MakeReserved(mpDiagLayer, NODX220::eTagReserved);
        p_generatedParams.push_back(pFiller);
        pFiller->SetShortName(L"reserved");
        NODX220::VText* pLongName = factory.MakeText(pFiller, NODX220::eTagLongName);
        pLongName->SetBaseMember(L"(reserved)");
        pFiller->SetLongName(pLongName);
        pFiller->SetBitLength(p_bits);
        return pFiller;
    };
    auto makeSelector = [&](NODX220::VParam& p_served, NODX220::VDataObjectProp& p_dop) {
        NODX220::VValue* pSelector = factory.MakeValue(mpDiagLayer, NODX220::eTagValue);
        p_generatedParams.push_back(pSelector);
        std::wstring const shortName = p_served.GetShortName() + L"_Selector";
        pSelector->SetShortName(shortName);
        NODX220::VText* pLongName = factory.MakeText(pSelector, NODX220::eTagLongName);
        pLongName->SetBaseMember(p_served.HasLongName() ? p_served.GetLongName()->GetBaseMember() + L" Selector"
                                                        : shortName);
        pSelector->SetLongName(pLongName);
        NODX220::VDopBaseLink* pLink = factory.MakeDopBaseLink(pSelector, NODX220::eTagDopRef);
        NODX220::VOdxlink* pOdxlink = factory.MakeOdxlink(pLink, NODX220::eTagOdxlink);
        pOdxlink->SetIdRef(p_dop.GetId());
        pLink->SetLink(pOdxlink);
        pLink->SetDopBase(&p_dop);
        pSelector->SetDopBaseLink(pLink);
        return pSelector;
    };

    // Records that start before their predecessors end are dropped: the
    // layout cannot hold both, but the PARAM dropped is named, with the one
    // whose bits it would share. Once a record is dropped, a walk from the
    // front would come to the same running end again, so one pass does.
    {
        std::uint64_t iEnd = 0;
        NODX220::VParam const* pEndSetter = nullptr;
        for (auto pos = mViewCollection.begin(); pos != mViewCollection.end();) {
            VParamViewInfo* pParamViewInfo = *pos;
            LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != nullptr", 40019);
            ++pos;
            if (!pParamViewInfo->HasStartBitPosition()) {
                continue;
            }
            if (pParamViewInfo->GetStartBitPosition() < iEnd) {
                ReportLeftOut(*pParamViewInfo->GetParam(), *pEndSetter, mpDiagLayer);
                EraseViewInfo(pParamViewInfo);
            } else {
                iEnd = std::uint64_t{pParamViewInfo->GetStartBitPosition()} + GapWalkLength(*pParamViewInfo);
                pEndSetter = pParamViewInfo->GetParam();
            }
        }
    }

    // The holes between the records; the new records are collected and
    // join the view afterwards.
    std::vector<std::unique_ptr<VParamViewInfo>> collected;
    std::uint64_t iEnd = 0;
    for (VParamViewInfo* pParamViewInfo : mViewCollection) {
        LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != nullptr", 40019);
        std::uint64_t const iLength = GapWalkLength(*pParamViewInfo);
        if (!pParamViewInfo->HasStartBitPosition()) {
            iEnd += iLength;
            continue;
        }
        std::uint64_t const iStart = pParamViewInfo->GetStartBitPosition();
        if (iStart <= iEnd) {
            iEnd = iStart + iLength;
            continue;
        }
        NODX220::VParam& param = *pParamViewInfo->GetParam();
        std::uint64_t iRelativeBytePos = 0;
        std::uint32_t iSelectorBits = 0;
        NODX220::VDataObjectProp* pSelectorDop = nullptr;
        std::uint64_t iSelectorBitOffset = 0;
        if (GetEmbeddedSelector(param, iRelativeBytePos, iSelectorBits, pSelectorDop, &iSelectorBitOffset)) {
            std::uint64_t const iBytePos = pParamViewInfo->HasODXBytePos() ? pParamViewInfo->GetODXBytePos() : iEnd / 8;
            // Keeps the sum below from wrapping round; the selector's record
            // checks the start bit itself.
            if (iRelativeBytePos >= VParamViewInfo::kUnset) {
                SkipParamBeyondBitRange(param);
            }
            std::uint64_t const iSelectorStart = 8 * (iBytePos + iRelativeBytePos) + iSelectorBitOffset;
            // The bits between the running end and the selector are a gap
            // whether or not the selector is the DOP's first byte; left
            // open, everything behind it would move up in the converted
            // packet. A selector that starts at or before the running end
            // overlaps what is there and gets no filler in front.
            if (iSelectorStart > iEnd) {
                NODX220::VReserved* pFiller = makeFiller(iSelectorStart - iEnd);
                if (!p_bOmitFillers) {
                    collected.push_back(makeRecord(*pFiller, iEnd, param));
                }
            }
            NODX220::VValue* pSelector = makeSelector(param, *pSelectorDop);
            collected.push_back(makeRecord(*pSelector, iSelectorStart, param));
            p_selectorOf[&param] = pSelector;
            std::uint64_t const iSelectorEnd = iSelectorStart + iSelectorBits;
            if (iSelectorEnd < iStart) {
                NODX220::VReserved* pFiller = makeFiller(iStart - iSelectorEnd);
                collected.push_back(makeRecord(*pFiller, iSelectorEnd, param));
            }
        } else {
            NODX220::VReserved* pFiller = makeFiller(iStart - iEnd);
            if (!p_bOmitFillers) {
                collected.push_back(makeRecord(*pFiller, iEnd, param));
            }
        }
        iEnd = iStart + iLength;
    }

    // The collected records join the view, the last collected first.
    for (auto pos = collected.rbegin(); pos != collected.rend(); ++pos) {
        Append(pos->release());
    }

    // A list without size that ends inside a byte, when it begins with a
    // BIT-POSITION, is padded to the byte boundary.
    if (p_structureByteSize == VParamViewInfo::kUnset && iEnd % 8 != 0 && !mViewCollection.empty() &&
        mViewCollection.front()->HasODXBitPos() && mViewCollection.front()->GetODXBitPos() != 0) {
        NODX220::VReserved* pFiller = makeFiller(8 - iEnd % 8);
        Append(makeRecord(*pFiller, iEnd, *pFiller).release());
    }

    // A sized list is padded to its size when every record has a fixed
    // length.
    if (p_structureByteSize != VParamViewInfo::kUnset) {
        std::uint64_t iSum = 0;
        bool bVoid = false;
        VParamViewInfo const* pLast = nullptr;
        for (VParamViewInfo const* pParamViewInfo : mViewCollection) {
            if (!pParamViewInfo->HasFixBitConsumption()) {
                bVoid = true;
                break;
            }
            iSum += pParamViewInfo->GetFixBitConsumption();
            if (pParamViewInfo->HasStartBitPosition() &&
                (pLast == nullptr || pParamViewInfo->GetStartBitPosition() >= pLast->GetStartBitPosition())) {
                pLast = pParamViewInfo;
            }
        }
        std::uint64_t const iSizeBits = std::uint64_t{p_structureByteSize} * 8;
        if (!bVoid && iSum < iSizeBits) {
            std::uint64_t const iLastEnd =
                pLast == nullptr ? 0 : std::uint64_t{pLast->GetStartBitPosition()} + pLast->GetFixBitConsumption();
            NODX220::VReserved* pFiller = makeFiller(iSizeBits - iSum);
            Append(makeRecord(*pFiller, iLastEnd, *pFiller).release());
        }
    }

    SortByStartBit();

    // A MUX or DYNAMIC-LENGTH-FIELD VALUE that got no selector of its own
    // takes the first VALUE that stands at its selector's byte.
    std::unordered_map<std::uint64_t, NODX220::VParam*> firstValueAt;
    for (VParamViewInfo const* pParamViewInfo : mViewCollection) {
        if (pParamViewInfo->HasODXBytePos() && VOpResolveParam::AsValue(*pParamViewInfo->GetParam()) != nullptr) {
            firstValueAt.emplace(pParamViewInfo->GetODXBytePos(), pParamViewInfo->GetParam());
        }
    }
    for (VParamViewInfo const* pParamViewInfo : mViewCollection) {
        NODX220::VParam* pParam = pParamViewInfo->GetParam();
        if (!pParamViewInfo->HasODXBytePos() || p_selectorOf.count(pParam) != 0) {
            continue;
        }
        std::uint64_t iRelativeBytePos = 0;
        std::uint32_t iSelectorBits = 0;
        NODX220::VDataObjectProp* pSelectorDop = nullptr;
        if (!GetEmbeddedSelector(*pParam, iRelativeBytePos, iSelectorBits, pSelectorDop) ||
            iRelativeBytePos > std::numeric_limits<std::uint64_t>::max() - pParamViewInfo->GetODXBytePos()) {
            continue;
        }
        auto const found = firstValueAt.find(pParamViewInfo->GetODXBytePos() + iRelativeBytePos);
        if (found != firstValueAt.end()) {
            p_selectorOf[pParam] = found->second;
        }
    }
}

// ---------------------------------------------------------------- Intel PARAMs

namespace {

constexpr wchar_t kTestProgrData[] = L"Param_TestProgrData";

// The bit length by which Intel PARAMs are measured: the maximum, else the
// minimum, else 0.
std::uint64_t IntelBitLength(VParamViewInfo const& p_record)
{
    if (p_record.HasMaxBitConsumption()) {
        return p_record.GetMaxBitConsumption();
    }
    if (p_record.HasMinBitConsumption()) {
        return p_record.GetMinBitConsumption();
    }
    return 0;
}

std::uint64_t BitPositionOf(VParamViewInfo const& p_record)
{
    return p_record.HasODXBitPos() ? p_record.GetODXBitPos() : 0;
}

// How many bytes a PARAM with BIT-POSITION b and bit length L touches.
std::uint64_t BytesTouched(std::uint64_t p_bitPosition, std::uint64_t p_bitLength)
{
    if (p_bitPosition + p_bitLength <= 8) {
        return 1;
    }
    if (p_bitLength < 8) {
        return 2;
    }
    return p_bitLength / 8 + (p_bitLength % 8 != 0 ? 1 : 0);
}

// How many bytes a PARAM spans from its BIT-POSITION b on: the bytes an
// Intel bit field's wrapper has to hold of it.
std::uint64_t BytesSpanned(std::uint64_t p_bitPosition, std::uint64_t p_bitLength)
{
    return p_bitPosition + p_bitLength <= 8 ? 1 : (p_bitPosition + p_bitLength + 7) / 8;
}

bool IsByteAligned(std::uint64_t p_bitPosition, std::uint64_t p_bitLength)
{
    return p_bitLength % 8 == 0 && p_bitPosition == 0;
}

// What the grouping walk needs of one record, in view order.
struct VIntelWalkRecord {
    VParamViewInfo* mpRecord;
    std::uint64_t miBitPosition;
    std::uint64_t miBitLength;
    std::uint64_t miBytesTouched;
    // Its position in a walk over all records: its BYTE-POSITION, or the
    // running position of the records before it.
    std::uint64_t miPosition;
    bool mbGrouped = false;
};

}  // namespace

// ODX numbers the bits of a low-high PARAM from the least significant bit of
// its first byte upwards; one that crosses a byte boundary cannot be placed
// by the start-bit rule. Each such PARAM is gathered with the PARAMs that
// share its bytes and the group is replaced by a generated VALUE "Bitfeld"
// over a STRUCTURE "Bitfield_Struct" with copies of the group's PARAMs, laid
// out as the PARAM conversion reads an Intel bit field.
void VParamCollectionView::ConvertIntelParams()
{
    if (!mbOrdinaryList) {
        return;
    }

    auto isCandidate = [this](VParamViewInfo const& p_record) {
        VParamByteOrderDetector detector(mpDiagLayer);
        p_record.GetParam()->Accept(detector);
        std::uint64_t const b = BitPositionOf(p_record);
        std::uint64_t const L = IntelBitLength(p_record);
        return detector.HasPositionableParam() && !detector.IsHighLowByteOrder() && b + L >= 9 && !IsByteAligned(b, L);
    };
    std::vector<VParamViewInfo*> candidateRecords;
    for (VParamViewInfo* pRecord : mViewCollection) {
        if (isCandidate(*pRecord)) {
            candidateRecords.push_back(pRecord);
        }
    }
    if (candidateRecords.empty()) {
        return;
    }

    ReorderForIntelGrouping();

    // The records in their (possibly new) view order, with the positions of
    // a walk over all of them. The candidates keep the order they had before.
    std::vector<VIntelWalkRecord> records;
    records.reserve(mViewCollection.size());
    std::unordered_map<VParamViewInfo const*, std::size_t> indexOf;
    {
        std::uint64_t iRunning = 0;
        for (VParamViewInfo* pRecord : mViewCollection) {
            std::uint64_t const b = BitPositionOf(*pRecord);
            std::uint64_t const L = IntelBitLength(*pRecord);
            std::uint64_t const k = BytesTouched(b, L);
            std::uint64_t const iPosition = pRecord->HasODXBytePos() ? pRecord->GetODXBytePos() : iRunning;
            iRunning = iPosition + k;
            indexOf[pRecord] = records.size();
            records.push_back(VIntelWalkRecord{pRecord, b, L, k, iPosition});
        }
    }
    std::vector<std::size_t> candidates;
    candidates.reserve(candidateRecords.size());
    for (VParamViewInfo const* pRecord : candidateRecords) {
        auto const found = indexOf.find(pRecord);
        LG_ASSERT(found != indexOf.end(), 40040);
        candidates.push_back(found->second);
    }

    // Every record by its position in the walk, to find the records inside a
    // window without walking the whole view for every candidate.
    std::vector<std::pair<std::uint64_t, std::size_t>> byPosition;
    byPosition.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        byPosition.emplace_back(records[i].miPosition, i);
    }
    std::sort(byPosition.begin(), byPosition.end());

    // Each wrapper with the group member that stands first in the view.
    std::vector<std::pair<std::unique_ptr<VParamViewInfo>, VParamViewInfo*>> wrappers;
    for (std::size_t const c : candidates) {
        VIntelWalkRecord& candidate = records[c];
        NODX220::VParam& candidateParam = *candidate.mpRecord->GetParam();
        VParamByteOrderDetector detector(mpDiagLayer);
        candidateParam.Accept(detector);
        if (!detector.HasPositionableParam() || !candidate.mpRecord->HasODXBytePos()) {
            LogRecord(1, L"Identified \"INTEL-Param\" with SHORT-NAME='" + candidateParam.GetShortName() +
                             L"' but this PARAM can't get handled due to its missing BYTE-POSITION!");
            continue;
        }
        if (candidate.mbGrouped) {
            continue;
        }

        // The walk leaves the candidate out, so the records without
        // BYTE-POSITION right behind it take their positions from the
        // record before it.
        std::size_t const runBegin = c + 1;
        std::size_t runEnd = runBegin;
        std::vector<std::uint64_t> runPositions;
        {
            std::uint64_t iRunning = c == 0 ? 0 : records[c - 1].miPosition + records[c - 1].miBytesTouched;
            while (runEnd < records.size() && !records[runEnd].mpRecord->HasODXBytePos()) {
                runPositions.push_back(iRunning);
                iRunning += records[runEnd].miBytesTouched;
                ++runEnd;
            }
        }
        auto positionOf = [&](std::size_t p_index) {
            return p_index >= runBegin && p_index < runEnd ? runPositions[p_index - runBegin]
                                                           : records[p_index].miPosition;
        };

        // The records whose positions lie in the window, taken in view order.
        // The window only moves up, so each position range is looked up
        // once; a record met after the window has left it is passed over.
        std::priority_queue<std::size_t, std::vector<std::size_t>, std::greater<>> inWindow;
        std::uint64_t iLow = candidate.mpRecord->GetODXBytePos();
        // The window is the bytes the PARAM touches, its last one included.
        std::uint64_t iHigh = iLow + candidate.miBytesTouched - 1;
        bool bScanned = false;
        std::uint64_t iScannedHigh = 0;
        auto scanUpTo = [&](std::uint64_t p_low, std::uint64_t p_high) {
            std::uint64_t const iFrom = bScanned ? iScannedHigh + 1 : p_low;
            if (bScanned && iScannedHigh >= p_high) {
                return;
            }
            auto const first =
                std::lower_bound(byPosition.begin(), byPosition.end(), std::make_pair(iFrom, std::size_t{0}));
            for (auto pos = first; pos != byPosition.end() && pos->first <= p_high; ++pos) {
                std::size_t const i = pos->second;
                if (i != c && !(i >= runBegin && i < runEnd)) {
                    inWindow.push(i);
                }
            }
            auto const runFirst = std::lower_bound(runPositions.begin(), runPositions.end(), iFrom);
            for (auto pos = runFirst; pos != runPositions.end() && *pos <= p_high; ++pos) {
                inWindow.push(runBegin + static_cast<std::size_t>(pos - runPositions.begin()));
            }
            iScannedHigh = p_high;
            bScanned = true;
        };
        scanUpTo(iLow, iHigh);

        std::vector<std::size_t> joined;
        bool bAbandon = false;
        std::size_t iLastVisited = 0;
        bool bVisitedAny = false;
        while (!inWindow.empty()) {
            std::size_t const x = inWindow.top();
            inWindow.pop();
            if (bVisitedAny && x <= iLastVisited) {
                continue;  // already met, or met before the window came to it
            }
            iLastVisited = x;
            bVisitedAny = true;
            std::uint64_t const iPosition = positionOf(x);
            if (iPosition < iLow || iPosition > iHigh) {
                continue;
            }
            VIntelWalkRecord& member = records[x];
            // A record wrapped with an earlier group is not copied twice.
            if (member.mbGrouped) {
                continue;
            }
            NODX220::VParam& memberParam = *member.mpRecord->GetParam();
            VParamByteOrderDetector memberDetector(mpDiagLayer);
            memberParam.Accept(memberDetector);
            if (memberDetector.IsHighLowByteOrder() && VOpResolveParam::AsReserved(memberParam) == nullptr) {
                LogRecord(1, L"Identified \"MOTOROLA-Param\" with SHORT-NAME='" + memberParam.GetShortName() +
                                 L"' but this PARAM can't get extracted due to INTEL based extraction of PARAM'" +
                                 candidateParam.GetShortName() + L"'");
                bAbandon = true;
                break;
            }
            if (IsByteAligned(member.miBitPosition, member.miBitLength)) {
                continue;
            }
            if (iPosition > iLow) {
                iLow = iPosition;
                iHigh = iPosition + member.miBytesTouched - 1;
                scanUpTo(iLow, iHigh);
            }
            joined.push_back(x);
        }
        if (bAbandon) {
            // The view keeps all its records; the elements made so far stay
            // among the generated ones for the caller to destroy.
            return;
        }

        // The wrapper places its members by their BYTE-POSITIONs; a member
        // placed only by its neighbours cannot be laid out. Known only now:
        // a later neighbour may still have abandoned the wrapping.
        for (std::size_t const x : joined) {
            NODX220::VParam& memberParam = *records[x].mpRecord->GetParam();
            if (!records[x].mpRecord->HasODXBytePos()) {
                throw NODX220::SmidgetsImport::VSkipDopImportException(
                    L"Can't wrap the INTEL bit field of PARAM '" + candidateParam.GetShortName() + L"': PARAM '" +
                        memberParam.GetShortName() + L"' shares its bytes but has no BYTE-POSITION",
                    memberParam.GetId(), &memberParam);
            }
        }

        // A candidate that no other record joins is wrapped alone: its
        // Intel bit numbering cannot be placed by the start-bit rule either.
        std::sort(joined.begin(), joined.end());
        std::vector<VParamViewInfo*> group{candidate.mpRecord};
        candidate.mbGrouped = true;
        for (std::size_t const x : joined) {
            group.push_back(records[x].mpRecord);
            records[x].mbGrouped = true;
        }
        std::size_t const first = joined.empty() ? c : std::min(c, joined.front());
        wrappers.emplace_back(std::unique_ptr<VParamViewInfo>(MakeIntelWrapper(group)), records[first].mpRecord);
    }

    // Each wrapper takes the place of its group's first member, so that the
    // records without BYTE-POSITION around the group keep following what
    // they followed.
    for (auto& [pWrapper, pFirstMember] : wrappers) {
        VParamViewInfo* const pRecord = pWrapper.release();
        auto const found = mPositionOf.find(pFirstMember);
        LG_ASSERT(found != mPositionOf.end(), 40041);
        mPositionOf[pRecord] = mViewCollection.insert(found->second, pRecord);
    }
    for (VIntelWalkRecord const& record : records) {
        if (record.mbGrouped) {
            EraseViewInfo(record.mpRecord);
        }
    }
}

// A list whose BYTE-POSITIONs go up and down is put in order of BYTE-POSITION,
// BIT-POSITION, length and last letter of the SHORT-NAME, so that the PARAMs
// sharing bytes stand together; when two records agree in all four the order
// stays as it is. A record without BYTE-POSITION is placed by the record
// before it and moves with that record; those at the head stay there.
void VParamCollectionView::ReorderForIntelGrouping()
{
    bool bRose = false;
    bool bFell = false;
    bool bFirst = true;
    std::uint64_t iPrevious = 0;
    using VKey = std::tuple<std::uint64_t, std::uint64_t, std::uint64_t, std::uint32_t>;
    // Each positioned record with the records without BYTE-POSITION that
    // follow it. All blocks are taken before anything moves: once a block
    // has moved, the list around the others is no longer the one read.
    struct VBlock {
        VKey mKey;
        std::vector<VRecordList::iterator> mRecords;
    };
    std::vector<VBlock> blocks;
    for (auto pos = mViewCollection.begin(); pos != mViewCollection.end(); ++pos) {
        VParamViewInfo const& record = **pos;
        if (!record.HasODXBytePos()) {
            if (!blocks.empty()) {
                blocks.back().mRecords.push_back(pos);
            }
            continue;
        }
        std::uint64_t const iBytePos = record.GetODXBytePos();
        if (!bFirst) {
            bRose = bRose || iBytePos > iPrevious;
            bFell = bFell || iBytePos < iPrevious;
        }
        bFirst = false;
        iPrevious = iBytePos;
        std::wstring const& shortName = record.GetParam()->GetShortName();
        std::uint32_t const iLastChar = shortName.empty() ? 0 : static_cast<std::uint32_t>(shortName.back());
        blocks.push_back(VBlock{VKey{iBytePos, BitPositionOf(record), IntelBitLength(record), iLastChar}, {pos}});
    }
    if (!bRose || !bFell) {
        return;
    }
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](VBlock const& p_left, VBlock const& p_right) { return p_left.mKey < p_right.mKey; });
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        if (blocks[i].mKey == blocks[i - 1].mKey) {
            return;
        }
    }
    // Records without BYTE-POSITION at the head belong to no block and stay
    // in front. Splicing moves the list nodes, so the remembered positions
    // stay valid.
    VRecordList ordered;
    for (VBlock const& block : blocks) {
        for (VRecordList::iterator const pos : block.mRecords) {
            ordered.splice(ordered.end(), mViewCollection, pos);
        }
    }
    mViewCollection.splice(mViewCollection.end(), ordered);
}

// Builds the STRUCTURE with mirrored copies of the members and the VALUE
// "Bitfeld" over it; returns the VALUE's record.
VParamViewInfo* VParamCollectionView::MakeIntelWrapper(std::vector<VParamViewInfo*> const& p_members)
{
    // The STRUCTURE ends behind the last byte that any member reaches from
    // its BIT-POSITION on.
    std::uint64_t iFirstByte = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t iEndByte = 0;
    std::wstring names;
    for (VParamViewInfo const* pvi : p_members) {
        LG_ASSERT(pvi->HasODXBytePos(), 4556655);
        iFirstByte = std::min<std::uint64_t>(iFirstByte, pvi->GetODXBytePos());
        iEndByte = std::max(iEndByte, pvi->GetODXBytePos() + BytesSpanned(BitPositionOf(*pvi), IntelBitLength(*pvi)));
        names += (names.empty() ? L"'" : L", '") + pvi->GetParam()->GetShortName() + L"'";
    }
    LogRecord(2, L"Replacing " + std::to_wstring(p_members.size()) + L"xPARAMs called " + names +
                     L" by using according Intel based STRUCTURE");

    std::uint64_t const iByteSize = iEndByte - iFirstByte;

    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
    NODX220::VStructure* pStructure = factory.MakeStructure(mpDiagLayer, NODX220::eTagStructure);
    mCreatedElements.push_back(pStructure);
    pStructure->SetShortName(L"Bitfield_Struct");
    NODX220::VText* pStructureLongName = factory.MakeText(pStructure, NODX220::eTagLongName);
    pStructureLongName->SetBaseMember(L"Bitfield_Struct");
    pStructure->SetLongName(pStructureLongName);
    pStructure->SetByteSize(iByteSize);

    // A "Param_TestProgrData" that shares its place with another member is
    // the same data under a second name.
    std::map<std::pair<std::uint64_t, std::uint64_t>, NODX220::VParam const*> otherNameAt;
    for (VParamViewInfo const* pvi : p_members) {
        if (pvi->GetParam()->GetShortName() != kTestProgrData) {
            otherNameAt.emplace(std::make_pair(pvi->GetODXBytePos(), BitPositionOf(*pvi)), pvi->GetParam());
        }
    }
    NODX220::VParamCollection& params = pStructure->ParamCollection();
    for (VParamViewInfo const* pvi : p_members) {
        NODX220::VParam& param = *pvi->GetParam();
        if (param.GetShortName() == kTestProgrData) {
            auto const other = otherNameAt.find({pvi->GetODXBytePos(), BitPositionOf(*pvi)});
            if (other != otherNameAt.end()) {
                ReportLeftOut(param, *other->second, mpDiagLayer);
                continue;
            }
        }
        auto* pCopy = static_cast<NODX220::VParam*>(factory.CopyElement(param, &params));
        params.Append(pCopy);
        auto* pPositioned = dynamic_cast<NODX220::VPositionableParam*>(pCopy);
        LG_ASSERT(pPositioned != nullptr, 0);

        // Mirrored: the wrapper's members are read from its last byte down.
        std::int64_t const iRelative = static_cast<std::int64_t>(pvi->GetODXBytePos() - iFirstByte);
        std::int64_t const b = static_cast<std::int64_t>(BitPositionOf(*pvi));
        std::int64_t const L = static_cast<std::int64_t>(IntelBitLength(*pvi));
        std::int64_t q = static_cast<std::int64_t>(iByteSize) - iRelative - 1;
        std::int64_t const k = static_cast<std::int64_t>(BytesSpanned(static_cast<std::uint64_t>(b),
                                                                      static_cast<std::uint64_t>(L)));
        if (k > 1 && q + 1 >= k) {
            q = q - k + 1;
        }
        pPositioned->SetBytePosition(static_cast<std::uint64_t>(q));
    }

    NODX220::VValue* pValue = factory.MakeValue(mpDiagLayer, NODX220::eTagValue);
    mCreatedElements.push_back(pValue);
    pValue->SetShortName(L"Bitfeld");
    NODX220::VText* pValueLongName = factory.MakeText(pValue, NODX220::eTagLongName);
    pValueLongName->SetBaseMember(L"Bitfeld");
    pValue->SetLongName(pValueLongName);
    NODX220::VDopBaseLink* pLink = factory.MakeDopBaseLink(pValue, NODX220::eTagDopRef);
    NODX220::VOdxlink* pOdxlink = factory.MakeOdxlink(pLink, NODX220::eTagOdxlink);
    pOdxlink->SetIdRef(pStructure->GetId());
    pLink->SetLink(pOdxlink);
    pLink->SetDopBase(pStructure);
    pValue->SetDopBaseLink(pLink);
    pValue->SetBytePosition(iFirstByte);
    VParamViewInfo::MarkAsIntelBitfieldWrapper(*pValue);

    auto pRecord = std::make_unique<VParamViewInfo>(mpDiagLayer, pValue);
    pRecord->SetIntelBitfieldWrapper(true);
    return pRecord.release();
}

}  // namespace NODXACCESS
