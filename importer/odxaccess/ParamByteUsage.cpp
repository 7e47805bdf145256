/*
 * Keeps the map of used bits for a set of PARAMs. AddParam measures a PARAM and finds its byte
 * order, then MergeParamBytes has an Intel or Motorola allocator lay it out in a private byte list
 * and merges that list into the shared one. Overlaps are reported during the merge, after which
 * the newer PARAM owns the bits. The order of the AddParam calls therefore matters, both for
 * ownership and because a PARAM without positions goes behind the highest byte used so far.
 * GetFreeBitRanges reads the state reached at the time of its call.
 */
#include "odxaccess/ParamByteUsage.h"

#include <iterator>
#include <limits>
#include <string>

#include "frame/Diagnostics.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxaccess/ParamByteOrderDetector.h"
#include "odxmodel/Param.h"

namespace NODXACCESS {
namespace {

// Byte indexes are 32 bits wide; the limit is held in 64 bits so that a sum can be compared with
// it before it is narrowed.
constexpr std::uint64_t kLastByteIndex = std::numeric_limits<std::uint32_t>::max();

// The bits p_from to p_to (both 0 to 7) set; 0 when p_from > p_to.
std::uint8_t BitsFromTo(std::uint32_t p_from, std::uint32_t p_to)
{
    if (p_from > p_to || p_to > 7) {
        return 0;
    }
    // From 2 to 5 the width is 4, so 0xF is shifted by 2 and gives 0x3C. From 0 to 7 the shift by
    // 8 still fits the unsigned int and gives 0xFF.
    return static_cast<std::uint8_t>(((1u << (p_to - p_from + 1)) - 1u) << p_from);
}

bool IsAligned(std::uint32_t p_bitPosition, std::uint32_t p_bitLength)
{
    // The unknown length needs its own test, because kNoBitLength is not a multiple of 8. Aligned
    // PARAMs use whole bytes, so byte order makes no difference to their masks.
    return p_bitPosition == 0 && (p_bitLength == kNoBitLength || p_bitLength % 8 == 0);
}

// The single byte of a PARAM that does not leave its byte.
std::uint8_t SingleByteMask(std::uint32_t p_bitPosition, std::uint32_t p_bitLength)
{
    // With an unknown length the rest of the byte is taken: from bit 3 the mask is 0xF8.
    if (p_bitLength == kNoBitLength) {
        return BitsFromTo(p_bitPosition, 7);
    }
    // Added in 64 bits so a large length cannot wrap, then cut at bit 7. Position 2 with length 3
    // ends at bit 4 and gives 0x1C.
    std::uint64_t const last = std::uint64_t{p_bitPosition} + p_bitLength - 1;
    return BitsFromTo(p_bitPosition, static_cast<std::uint32_t>(last < 7 ? last : 7));
}

std::wstring Name(NODX220::VParam const* p_pParam)
{
    // An owner may be null; the message then shows an empty name.
    return p_pParam != nullptr ? p_pParam->GetShortName() : std::wstring();
}

}  // namespace

// ---------------------------------------------------------------- VParamByteUsage

VParamByteUsage::~VParamByteUsage() = default;

// Bits outside the mask keep their present owner, so one byte can belong to several PARAMs.
void VParamByteUsage::Claim(std::uint8_t p_mask, NODX220::VParam* p_pParam)
{
    miMask = static_cast<std::uint8_t>(miMask | p_mask);
    for (unsigned bit = 0; bit < 8; ++bit) {
        if ((p_mask & (1u << bit)) != 0) {
            mOwners[bit] = p_pParam;
        }
    }
}

// ---------------------------------------------------------------- VByteList

VByteList::VByteList() = default;

VByteList::~VByteList() = default;

VParamByteUsage& VByteList::GetOrCreate(std::uint32_t p_byteIndex)
{
    auto found = mBytes.find(p_byteIndex);
    if (found != mBytes.end()) {
        return *found->second;
    }
    auto usage = std::make_unique<VParamByteUsage>();
    // The run itself stays in place. Copying its owner into the new byte lets a later overlap
    // check on that byte still see the bits as used and name the right PARAM.
    if (VFullByteRun const* pRun = FindRun(p_byteIndex)) {
        usage->Claim(0xFF, pRun->mpOwner);
    }
    return *mBytes.emplace(p_byteIndex, std::move(usage)).first->second;
}

std::uint32_t VByteList::GetHighestByteIndex() const
{
    // An empty list also gives 0, the same as a list that uses byte 0 alone, which is why callers
    // have to ask IsEmpty first.
    std::uint32_t highest = 0;
    if (!mBytes.empty()) {
        highest = mBytes.rbegin()->first;
    }
    // Runs never overlap, so the last one ends highest.
    if (!mRuns.empty() && mRuns.rbegin()->second.miLast > highest) {
        highest = mRuns.rbegin()->second.miLast;
    }
    return highest;
}

VFullByteRun const* VByteList::FindRun(std::uint32_t p_byteIndex, std::uint32_t* p_pFirst) const
{
    // upper_bound finds the first run that starts behind the byte. As runs do not overlap, the one
    // before it is the only run that can hold the byte.
    auto after = mRuns.upper_bound(p_byteIndex);
    if (after == mRuns.begin()) {
        return nullptr;
    }
    auto const candidate = std::prev(after);
    // A run over bytes 10 to 20 is the candidate for byte 21 too, but ends before it.
    if (candidate->second.miLast < p_byteIndex) {
        return nullptr;
    }
    // The output is written on success only; when null is returned it keeps its old value.
    if (p_pFirst != nullptr) {
        *p_pFirst = candidate->first;
    }
    return &candidate->second;
}

void VByteList::AddRun(std::uint32_t p_first, std::uint32_t p_last, NODX220::VParam* p_pOwner)
{
    // A run that starts at or before p_first is not found by upper_bound, so the loop has to step
    // back to it if it reaches into the new range.
    auto at = mRuns.upper_bound(p_first);
    if (at != mRuns.begin() && std::prev(at)->second.miLast >= p_first) {
        at = std::prev(at);
    }
    while (at != mRuns.end() && at->first <= p_last) {
        std::uint32_t const first = at->first;
        // Copied because the erase below destroys the entry, while its end and owner are still
        // needed for the leftover pieces.
        VFullByteRun const old = at->second;
        at = mRuns.erase(at);
        // With an old run 10 to 30 and a new one 15 to 20, this keeps 10 to 14 and the next step
        // keeps 21 to 30, both with the old owner. The conditions also rule out wrapping in
        // p_first - 1 and p_last + 1.
        if (first < p_first) {
            mRuns.emplace(first, VFullByteRun{p_first - 1, old.mpOwner});
        }
        if (old.miLast > p_last) {
            // The tail starts behind p_last, so the loop ends when it looks at it.
            at = mRuns.emplace(p_last + 1, VFullByteRun{old.miLast, old.mpOwner}).first;
        }
    }
    // emplace does not replace an existing key; the loop has already removed any run that started
    // at p_first.
    mRuns.emplace(p_first, VFullByteRun{p_last, p_pOwner});
}

// ---------------------------------------------------------------- allocators

IByteBitAllocator::~IByteBitAllocator() = default;

void IByteBitAllocator::Store(std::uint32_t p_byteIndex, std::uint8_t p_mask)
{
    LG_ASSERT_TEXT(p_mask > 0, "byteValue>0", 5474567);
    mBytes.GetOrCreate(p_byteIndex).Claim(p_mask, mpParam);
}

void IByteBitAllocator::StoreFullBytes(std::uint32_t p_first, std::uint32_t p_last, std::uint32_t p_byteCount)
{
    // A PARAM of two bytes has no inner bytes: for bytes 4 and 5 the caller passes first 5 and
    // last 4.
    if (p_first > p_last) {
        return;
    }
    // The limit is compared with the byte count of the whole PARAM, not with the length of this
    // inner range.
    if (p_byteCount > kMaxBytesPerParamInMap) {
        mBytes.AddRun(p_first, p_last, mpParam);
        return;
    }
    for (std::uint32_t index = p_first;; ++index) {
        Store(index, 0xFF);
        // The end is tested after storing, since p_last may be the largest 32-bit value, where a
        // test of index <= p_last would never fail.
        if (index == p_last) {
            break;
        }
    }
}

void IByteBitAllocator::AllocateInOrder(bool p_intel, std::uint32_t p_bytePosition, std::uint32_t p_byteCount,
                                        std::uint32_t p_bitPosition, std::uint32_t p_bitLength,
                                        VCheckCodes const& p_codes)
{
    // Must come first, because the last index is computed from p_byteCount - 1.
    if (p_byteCount == 0) {
        return;
    }
    std::uint32_t const last = p_bytePosition + (p_byteCount - 1);
    if (IsAligned(p_bitPosition, p_bitLength)) {
        StoreFullBytes(p_bytePosition, last, p_byteCount);
        return;
    }
    if (p_byteCount == 1) {
        std::uint8_t const byteValue = SingleByteMask(p_bitPosition, p_bitLength);
        LG_ASSERT_TEXT(byteValue > 0, "byteValue>0", p_codes.miSingleByte);
        Store(p_bytePosition, byteValue);
        return;
    }
    // Example with BIT-POSITION 4, 10 bits and bytes 5 and 6: the least significant byte gets 0xF0
    // and holds 4 bits, the other gets 0x3F for the remaining 6. Intel puts 0xF0 into byte 5,
    // Motorola into byte 6.
    std::uint32_t const leastSignificant = p_intel ? p_bytePosition : last;
    std::uint32_t const mostSignificant = p_intel ? last : p_bytePosition;
    std::uint8_t const lowValue = BitsFromTo(p_bitPosition, 7);
    LG_ASSERT_TEXT(lowValue > 0, "byteValue>0", p_codes.miLeastSignificantByte);
    Store(leastSignificant, lowValue);
    std::uint64_t consumed = 8 - p_bitPosition;
    StoreFullBytes(p_bytePosition + 1, last - 1, p_byteCount);
    // At least two bytes are left at this point, so p_byteCount - 2 cannot wrap.
    consumed += std::uint64_t{p_byteCount - 2} * 8;
    // Checked before the unsigned subtraction below, which would wrap otherwise. It holds when
    // p_byteCount is the rounded-up span of position and length; the remainder is then 1 to 8
    // bits.
    LG_ASSERT_TEXT(consumed < p_bitLength, "iConsumedBits < iBitLength", p_codes.miConsumedBits);
    std::uint64_t const remaining = p_bitLength - consumed;
    LG_ASSERT_TEXT(remaining <= 8, "iRemainingInLastByte <=8", p_codes.miRemainingAtMostEight);
    LG_ASSERT_TEXT(remaining > 0, "iRemainingInLastByte > 0", p_codes.miRemainingAboveZero);
    std::uint8_t const highValue = BitsFromTo(0, static_cast<std::uint32_t>(remaining - 1));
    LG_ASSERT_TEXT(highValue > 0, "byteValue>0", p_codes.miMostSignificantByte);
    Store(mostSignificant, highValue);
}

VByteBitAllocatorIntel::~VByteBitAllocatorIntel() = default;

void VByteBitAllocatorIntel::Allocate(std::uint32_t p_bytePosition, std::uint32_t p_byteCount,
                                      std::uint32_t p_bitPosition, std::uint32_t p_bitLength)
{
    // The codes merely tell the assertions of the two byte orders apart; they do not influence the
    // layout.
    static constexpr VCheckCodes kCodes{5343467, 5343468, 2765445, 2765445, 2765445, 5343469};
    AllocateInOrder(true, p_bytePosition, p_byteCount, p_bitPosition, p_bitLength, kCodes);
}

VByteBitAllocatorMotorola::~VByteBitAllocatorMotorola() = default;

// From the last byte, which holds the least significant bits, back to the
// byte at BYTE-POSITION.
void VByteBitAllocatorMotorola::Allocate(std::uint32_t p_bytePosition, std::uint32_t p_byteCount,
                                         std::uint32_t p_bitPosition, std::uint32_t p_bitLength)
{
    static constexpr VCheckCodes kCodes{5474533, 5474567, 2765443, 2765445, 2765455, 5474566};
    AllocateInOrder(false, p_bytePosition, p_byteCount, p_bitPosition, p_bitLength, kCodes);
}

// ---------------------------------------------------------------- VParamField

VParamField::VParamField(NODX220::VDiagLayer const* p_pDiagLayer) : mpDiagLayer(p_pDiagLayer) {}

VParamField::~VParamField() = default;

bool VParamField::IsLowHighParam(NODX220::VParam& p_param) const
{
    // A new detector for each PARAM, because kinds that say nothing leave its answer untouched and
    // must count as high-low.
    VParamByteFlipDetector detector(mpDiagLayer);
    p_param.Accept(static_cast<NODX220::VParamVisitor&>(detector));
    return detector.IsLowHighByteOrder();
}

VParamField::VMeasure VParamField::Measure(NODX220::VParam& p_param) const
{
    // Without a diag layer nothing is measured: the length is unknown and the PARAM will take a
    // single byte.
    if (mpDiagLayer == nullptr) {
        return VMeasure{kNoBitLength, 0};
    }
    VParamBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(p_param);
    if (!consumption.HasMax()) {
        // The inner byte offset is kept even when there is no upper bound for the length.
        return VMeasure{kNoBitLength, consumption.GetInnerByteOffset()};
    }
    // A PARAM of variable length records the bits it takes at least; later
    // PARAMs may well use the bytes beyond.
    return VMeasure{consumption.HasMin() ? consumption.GetMin() : consumption.GetMax(),
                    consumption.GetInnerByteOffset()};
}

void VParamField::AddParam(NODX220::VParam& p_param)
{
    auto* pPositionable = dynamic_cast<NODX220::VPositionableParam*>(&p_param);
    // A DYNAMIC PARAM has no place of its own in the layout, whatever the
    // object model derives it from.
    if (pPositionable == nullptr || p_param.GetOdxTag() == NODX220::eTagDynamic) {
        LogRecord(1, L"PARAM '" + p_param.GetShortName() +
                         L"' is not of kind POSITIONABLE-PARAM. Can't calculate byte/bit position!");
        return;
    }
    VMeasure const measure = Measure(p_param);
    // The PARAM starts where the PARAM view places it: behind the inner
    // byte offset of its DOP (the BYTE-POSITION of a MUX, the OFFSET of a
    // field) counted from its BYTE-POSITION.
    std::uint64_t const bytePosition =
        pPositionable->HasBytePosition() ? pPositionable->GetBytePosition() + measure.miInnerByteOffset : 0;
    // Missing positions are passed on as 0. MergeParamBytes asks the PARAM again to tell a missing
    // position from a real 0; a PARAM with just a BIT-POSITION counts as placed in byte 0.
    std::uint64_t const bitPosition = pPositionable->HasBitPosition() ? pPositionable->GetBitPosition() : 0;
    bool const lowHigh = IsLowHighParam(p_param);
    MergeParamBytes(bytePosition, bitPosition, measure.miBitLength, lowHigh, *pPositionable);
}

std::optional<std::uint32_t> VParamField::GetDerivedBytePosition(NODX220::VParam const& p_param) const
{
    // Looked up by the address of the PARAM object, so the same object that was added must be
    // passed.
    auto const found = mDerivedBytePositions.find(&p_param);
    if (found == mDerivedBytePositions.end()) {
        return std::nullopt;
    }
    return found->second;
}

void VParamField::ReportOverlap(NODX220::VParam& p_param, NODX220::VParam const* p_pOwner,
                                std::uint32_t p_byteIndex) const
{
    LogRecord(1, L"Parameter '" + p_param.GetShortName() + L"' overlaps with '" + Name(p_pOwner) +
                     L"' in BYTE-POS=" + std::to_wstring(p_byteIndex));
}

void VParamField::MergeByte(std::uint32_t p_byteIndex, std::uint8_t p_mask, NODX220::VParam& p_param,
                            bool p_reportOverlap)
{
    VParamByteUsage& usage = mBytes.GetOrCreate(p_byteIndex);
    std::uint8_t const overlap = static_cast<std::uint8_t>(usage.GetMask() & p_mask);
    if (p_reportOverlap && overlap != 0) {
        // One report per byte, naming the owner of the highest shared bit: an overlap of 0x14
        // names the owner of bit 4. The search ends because the overlap is not zero.
        unsigned highest = 7;
        while ((overlap & (1u << highest)) == 0) {
            --highest;
        }
        ReportOverlap(p_param, usage.GetOwner(highest), p_byteIndex);
    }
    // Has to follow the report, since claiming replaces the owners the report reads.
    usage.Claim(p_mask, &p_param);
}

void VParamField::MergeRun(std::uint32_t p_first, std::uint32_t p_last, NODX220::VParam& p_param,
                           bool p_reportOverlap)
{
    if (p_reportOverlap) {
        // Runs first, then single bytes: each overlapping run is reported
        // once, at its first byte inside the new run.
        std::uint32_t runFirst = 0;
        if (VFullByteRun const* pRun = mBytes.FindRun(p_first, &runFirst)) {
            ReportOverlap(p_param, pRun->mpOwner, p_first);
        }
        // A run that starts exactly at p_first is skipped by upper_bound; FindRun has reported it
        // already.
        for (auto at = mBytes.Runs().upper_bound(p_first); at != mBytes.Runs().end() && at->first <= p_last; ++at) {
            ReportOverlap(p_param, at->second.mpOwner, at->first);
        }
    }
    // Bytes with an entry of their own must be filled too, because GetFreeBitRanges reads these
    // entries and would otherwise still list their bits as free.
    for (auto at = mBytes.Bytes().lower_bound(p_first); at != mBytes.Bytes().end() && at->first <= p_last; ++at) {
        MergeByte(at->first, 0xFF, p_param, p_reportOverlap);
    }
    // Done last: AddRun cuts away the older runs whose owners are reported above.
    mBytes.AddRun(p_first, p_last, &p_param);
}

void VParamField::MergeParamBytes(std::uint64_t p_bytePosition, std::uint64_t p_bitPosition,
                                  std::uint32_t p_bitLength, bool p_lowHigh, NODX220::VPositionableParam& p_param)
{
    // ODX allows BIT-POSITION 0 to 7 only; a larger one would leave the byte
    // the PARAM starts in.
    if (p_bitPosition > 7) {
        LogRecord(1, L"PARAM '" + p_param.GetShortName() + L"' has BIT-POSITION=" + std::to_wstring(p_bitPosition) +
                         L" outside 0 to 7. Can't calculate byte/bit position!");
        return;
    }
    // A PARAM of no bits occupies nothing.
    if (p_bitLength == 0) {
        return;
    }
    std::uint32_t const bitPosition = static_cast<std::uint32_t>(p_bitPosition);
    // Rounded up to whole bytes in 64 bits: position 4 with 10 bits gives 21 / 8 = 2. An unknown
    // length counts as one byte. The largest known length still gives a count that fits 32 bits.
    std::uint64_t const byteCount =
        p_bitLength == kNoBitLength ? 1 : (std::uint64_t{bitPosition} + p_bitLength + 7) / 8;
    bool const positioned = p_param.HasBytePosition() || p_param.HasBitPosition();

    std::uint64_t target = p_bytePosition;
    if (!positioned) {
        // An empty list starts at byte 0; if byte 6 is the highest in use, the PARAM goes to byte
        // 7.
        target = mBytes.IsEmpty() ? 0 : std::uint64_t{mBytes.GetHighestByteIndex()} + 1;
    }
    // byteCount is at least 1 here. This check comes before the casts to 32 bits below and also
    // catches an append behind the last possible byte.
    if (target + byteCount - 1 > kLastByteIndex) {
        LogRecord(1, L"PARAM '" + p_param.GetShortName() + L"' ends beyond BYTE-POS=" +
                         std::to_wstring(kLastByteIndex) + L". Can't calculate byte/bit position!");
        return;
    }

    std::unique_ptr<IByteBitAllocator> allocator;
    if (p_lowHigh) {
        allocator = std::make_unique<VByteBitAllocatorIntel>(p_param);
    } else {
        allocator = std::make_unique<VByteBitAllocatorMotorola>(p_param);
    }
    // Without positions the allocator lays the PARAM out from byte 0 and its
    // bytes are moved behind the bytes in use.
    std::uint32_t const allocatedFrom = positioned ? static_cast<std::uint32_t>(target) : 0;
    allocator->Allocate(allocatedFrom, static_cast<std::uint32_t>(byteCount), bitPosition, p_bitLength);
    // Zero for a positioned PARAM, which was laid out at its final place.
    std::uint32_t const shift = static_cast<std::uint32_t>(target) - allocatedFrom;

    // Single bytes and runs in ascending byte order.
    VByteList const& bytes = allocator->GetBytes();
    auto byte = bytes.Bytes().begin();
    auto run = bytes.Runs().begin();
    // Merges two sorted sequences so that overlaps are reported in byte order. A long unaligned
    // PARAM yields its first byte, then the run of inner bytes, then its last byte.
    while (byte != bytes.Bytes().end() || run != bytes.Runs().end()) {
        if (run == bytes.Runs().end() || (byte != bytes.Bytes().end() && byte->first < run->first)) {
            std::uint8_t const mask = byte->second->GetMask();
            LG_ASSERT_TEXT(mask > 0, "byteValue > 0", 234234);
            // The last argument turns off overlap reports for an appended PARAM, whose bytes all
            // lie behind those in use.
            MergeByte(byte->first + shift, mask, p_param, positioned);
            ++byte;
        } else {
            MergeRun(run->first + shift, run->second.miLast + shift, p_param, positioned);
            ++run;
        }
    }
    if (!positioned) {
        // Stored after the merge, so a PARAM rejected above gets no derived position.
        mDerivedBytePositions[&p_param] = static_cast<std::uint32_t>(target);
    }
}

// Results are appended and p_out is not cleared. Runs need no look, as their bytes are fully used.
void VParamField::GetFreeBitRanges(std::vector<VFreeBitRange>& p_out) const
{
    for (auto const& [byteIndex, usage] : mBytes.Bytes()) {
        std::uint8_t const mask = usage->GetMask();
        if (mask == 0xFF) {
            continue;
        }
        unsigned bit = 0;
        while (bit < 8) {
            if ((mask & (1u << bit)) != 0) {
                ++bit;
                continue;
            }
            // For mask 0x3C the loop yields two ranges: 2 bits from bit 0 and 2 bits from bit 6.
            unsigned const first = bit;
            while (bit < 8 && (mask & (1u << bit)) == 0) {
                ++bit;
            }
            p_out.push_back(VFreeBitRange{byteIndex, first, bit - first});
        }
    }
}

}  // namespace NODXACCESS
