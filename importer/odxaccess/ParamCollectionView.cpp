#include "odxaccess/ParamCollectionView.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>

#include "frame/Diagnostics.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/MuxManager.h"
#include "odxaccess/OpResolveDopBase.h"
#include "odxaccess/OpResolveParam.h"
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
// that byte, shifted by the offset of its first bit; one without starts
// where its predecessor ended, as long as that end is known.
void VParamCollectionView::CalculateStartBits()
{
    std::uint64_t iEnd = 0;  // 64 bits: the end of a record may lie beyond the 32-bit range
    bool bEndSet = true;
    bool bFirst = true;
    for (VParamViewInfo* pParamViewInfo : mViewCollection) {
        LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != 0", 40021);
        bool const bIsFirst = bFirst;
        bFirst = false;
        NODX220::VParam& param = *pParamViewInfo->GetParam();
        std::uint64_t const b = pParamViewInfo->HasODXBitPos() ? pParamViewInfo->GetODXBitPos() : 0;
        bool const bFixed = pParamViewInfo->HasFixBitConsumption();
        std::uint64_t const L = bFixed ? pParamViewInfo->GetFixBitConsumption() : 0;

        std::uint64_t iOffset = 0;
        if (VOpResolveParam::AsTableStruct(param) != nullptr || (b == 0 && (!bFixed || L % 8 == 0))) {
            iOffset = 0;
        } else if (bFixed) {
            iOffset = b + L > 8 ? 7 - ((b + L - 1) % 8) : 8 - L - b;
        } else {
            // A BIT-POSITION without a length to place it by: the record keeps
            // what it has (the first one starts the list).
            if (bIsFirst) {
                pParamViewInfo->SetStartBitPosition(0);
            }
            continue;
        }

        pParamViewInfo->ClearStartBitPosition();
        if (pParamViewInfo->HasODXBytePos()) {
            pParamViewInfo->SetStartBitPosition(ToStartBit(
                pParamViewInfo->GetODXBytePosInBits() + pParamViewInfo->GetInnerBitOffset() + iOffset, param));
        } else if (bEndSet) {
            pParamViewInfo->SetStartBitPosition(ToStartBit(iEnd, param));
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

        std::int64_t t = 0;
        if (b + L <= 8) {
            t = 8 * B - b + 7;
        } else if (L < 8) {
            t = 8 * (B + 2) - L - b;
        } else {
            std::int64_t const k = L / 8 + (L % 8 != 0 ? 1 : 0);
            t = k == 1 ? 8 * B - b + 7 : 8 * (B + k) - L - b;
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
                                               std::uint32_t& p_bitLength, NODX220::VDataObjectProp*& p_pDop) const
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
    if (NODX220::VMux* pMux = VOpResolveDopBase::AsMux(*pDop)) {
        if (!pMux->HasSwitchKey()) {
            return false;
        }
        pSelectorDop = VMuxManager(*mpDiagLayer).GetSwitchKeyDop(*pMux);
        iBytePosition = pMux->GetSwitchKey()->GetBytePosition();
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
    return true;
}

void VParamCollectionView::FillGaps(std::map<NODX220::VParam*, NODX220::VParam*>& p_selectorOf,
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

    // Records that start before their predecessors end are dropped. Once a
    // record is dropped, a walk from the front would come to the same
    // running end again, so one pass does.
    {
        std::uint64_t iEnd = 0;
        for (auto pos = mViewCollection.begin(); pos != mViewCollection.end();) {
            VParamViewInfo* pParamViewInfo = *pos;
            LG_ASSERT_TEXT(pParamViewInfo != nullptr, "pParamViewInfo != nullptr", 40019);
            ++pos;
            if (!pParamViewInfo->HasStartBitPosition()) {
                continue;
            }
            if (pParamViewInfo->GetStartBitPosition() < iEnd) {
                EraseViewInfo(pParamViewInfo);
            } else {
                iEnd = std::uint64_t{pParamViewInfo->GetStartBitPosition()} + GapWalkLength(*pParamViewInfo);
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
        if (GetEmbeddedSelector(param, iRelativeBytePos, iSelectorBits, pSelectorDop)) {
            std::uint64_t const iBytePos = pParamViewInfo->HasODXBytePos() ? pParamViewInfo->GetODXBytePos() : iEnd / 8;
            // Keeps the sum below from wrapping round; the selector's record
            // checks the start bit itself.
            if (iRelativeBytePos >= VParamViewInfo::kUnset) {
                SkipParamBeyondBitRange(param);
            }
            std::uint64_t const iSelectorStart = 8 * (iBytePos + iRelativeBytePos);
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

void VParamCollectionView::ConvertIntelParams()
{
    if (!mbOrdinaryList) {
        return;
    }
}

}  // namespace NODXACCESS
