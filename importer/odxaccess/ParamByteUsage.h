// The used-bit map of one PARAM collection. PARAMs are added one by one;
// each marks the bits it occupies in the bytes it spans, laid out by the
// Intel or the Motorola rule according to its byte order. Overlapping PARAMs
// are reported, a PARAM without any position is appended after the bytes
// already in use, and the free bits inside partly used bytes can be listed
// afterwards (the STRUCTURE conversion fills them with RESERVED PARAMs).
//
// Bits are numbered 0 (least significant) to 7. The bit length
// kNoBitLength stands for a PARAM whose length is not known.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace NODX220 {
class VDiagLayer;
class VParam;
class VPositionableParam;
}  // namespace NODX220

namespace NODXACCESS {

inline constexpr std::uint32_t kNoBitLength = 4294967295u;

// A PARAM longer than this many bytes keeps its inner, fully used bytes as
// one run instead of one entry per byte, so that a huge length cannot make
// the map allocate gigabytes.
inline constexpr std::uint32_t kMaxBytesPerParamInMap = 4096u;

// One byte: which bits are used and which PARAM last claimed each bit.
class VParamByteUsage {
public:
    virtual ~VParamByteUsage();

    std::uint8_t GetMask() const { return miMask; }
    NODX220::VParam* GetOwner(unsigned p_bit) const { return mOwners[p_bit]; }
    // Marks the bits of the mask as used by the PARAM (which takes over
    // bits already used).
    void Claim(std::uint8_t p_mask, NODX220::VParam* p_pParam);

private:
    std::uint8_t miMask = 0;
    std::array<NODX220::VParam*, 8> mOwners{};  // not owned
};

// A run of consecutive fully used bytes of one PARAM.
struct VFullByteRun {
    std::uint32_t miLast;       // last byte index of the run (inclusive)
    NODX220::VParam* mpOwner;   // not owned
};

// Byte index to usage, in ascending byte index; owns the usages. Besides
// the single bytes it may hold runs of fully used bytes (keyed by their
// first byte index); runs never overlap one another.
class VByteList {
public:
    using VBytes = std::map<std::uint32_t, std::unique_ptr<VParamByteUsage>>;
    using VRuns = std::map<std::uint32_t, VFullByteRun>;

    VByteList();
    virtual ~VByteList();
    VByteList(VByteList const&) = delete;
    VByteList& operator=(VByteList const&) = delete;

    // The usage of the byte, made empty when missing. A byte made inside a
    // run starts fully used by the run's owner.
    VParamByteUsage& GetOrCreate(std::uint32_t p_byteIndex);

    VBytes const& Bytes() const { return mBytes; }
    VRuns const& Runs() const { return mRuns; }
    bool IsEmpty() const { return mBytes.empty() && mRuns.empty(); }
    // Meaningful only when not empty.
    std::uint32_t GetHighestByteIndex() const;

    // The run that holds the byte, or null.
    VFullByteRun const* FindRun(std::uint32_t p_byteIndex, std::uint32_t* p_pFirst = nullptr) const;
    // Adds a run over bytes [first, last]; the parts of older runs it covers
    // are cut away.
    void AddRun(std::uint32_t p_first, std::uint32_t p_last, NODX220::VParam* p_pOwner);

private:
    VBytes mBytes;
    VRuns mRuns;
};

// Lays out the bytes of one PARAM in its own byte list.
class IByteBitAllocator {
public:
    explicit IByteBitAllocator(NODX220::VParam& p_param) : mpParam(&p_param) {}
    virtual ~IByteBitAllocator();
    IByteBitAllocator(IByteBitAllocator const&) = delete;
    IByteBitAllocator& operator=(IByteBitAllocator const&) = delete;

    // p_bytePosition + p_byteCount - 1 must fit 32 bits, p_bitPosition lie
    // in 0 to 7 and p_byteCount be the bytes that p_bitPosition and
    // p_bitLength span.
    virtual void Allocate(std::uint32_t p_bytePosition, std::uint32_t p_byteCount, std::uint32_t p_bitPosition,
                          std::uint32_t p_bitLength) = 0;

    VByteList const& GetBytes() const { return mBytes; }
    // The byte at which a PARAM without positions was appended; the ODX
    // element itself is left as it is. Empty for every other PARAM.
    std::optional<std::uint32_t> GetDerivedBytePosition(NODX220::VParam const& p_param) const;

protected:
    // ORs the mask into the byte, with the PARAM as owner of its bits.
    void Store(std::uint32_t p_byteIndex, std::uint8_t p_mask);
    // Stores the inner bytes [first, last], all fully used: one by one for
    // an ordinary PARAM, as a run for a very long one.
    void StoreFullBytes(std::uint32_t p_first, std::uint32_t p_last, std::uint32_t p_byteCount);
    // The error codes of the checks of one byte order.
    struct VCheckCodes {
        int miSingleByte;
        int miLeastSignificantByte;
        int miConsumedBits;
        int miRemainingAtMostEight;
        int miRemainingAboveZero;
        int miMostSignificantByte;
    };
    // Lays the bits out from BIT-POSITION of the least significant byte on,
    // towards the most significant byte: with p_intel, the byte at
    // BYTE-POSITION is the least significant, else the last one is.
    void AllocateInOrder(bool p_intel, std::uint32_t p_bytePosition, std::uint32_t p_byteCount,
                         std::uint32_t p_bitPosition, std::uint32_t p_bitLength, VCheckCodes const& p_codes);

    VByteList mBytes;
    NODX220::VParam* mpParam;  // not owned
};

// Least significant bit at BIT-POSITION of the byte at BYTE-POSITION,
// growing towards higher byte indexes.
class VByteBitAllocatorIntel : public IByteBitAllocator {
public:
    using IByteBitAllocator::IByteBitAllocator;
    ~VByteBitAllocatorIntel() override;
    void Allocate(std::uint32_t p_bytePosition, std::uint32_t p_byteCount, std::uint32_t p_bitPosition,
                  std::uint32_t p_bitLength) override;
};

// Least significant bit at BIT-POSITION of the last byte, most significant
// bits in the low bits of the byte at BYTE-POSITION.
class VByteBitAllocatorMotorola : public IByteBitAllocator {
public:
    using IByteBitAllocator::IByteBitAllocator;
    ~VByteBitAllocatorMotorola() override;
    void Allocate(std::uint32_t p_bytePosition, std::uint32_t p_byteCount, std::uint32_t p_bitPosition,
                  std::uint32_t p_bitLength) override;
};

// Free bits of one byte; never spans two bytes.
struct VFreeBitRange {
    std::uint32_t miByteIndex;
    std::uint32_t miFirstBit;  // 0 = least significant
    std::uint32_t miBitCount;

    bool operator==(VFreeBitRange const& p_other) const = default;
};

class VParamField {
public:
    explicit VParamField(NODX220::VDiagLayer const* p_pDiagLayer);
    virtual ~VParamField();
    VParamField(VParamField const&) = delete;
    VParamField& operator=(VParamField const&) = delete;

    void AddParam(NODX220::VParam& p_param);
    // Appends the runs of free bits of every partly used byte, in ascending
    // byte and bit order; untouched bytes are not reported.
    void GetFreeBitRanges(std::vector<VFreeBitRange>& p_out) const;

    VByteList const& GetBytes() const { return mBytes; }
    // The byte at which a PARAM without positions was appended; the ODX
    // element itself is left as it is. Empty for every other PARAM.
    std::optional<std::uint32_t> GetDerivedBytePosition(NODX220::VParam const& p_param) const;

    void MergeParamBytes(std::uint64_t p_bytePosition, std::uint64_t p_bitPosition, std::uint32_t p_bitLength,
                         bool p_lowHigh, NODX220::VPositionableParam& p_param);

private:
    bool IsLowHighParam(NODX220::VParam& p_param) const;
    struct VMeasure {
        std::uint32_t miBitLength;
        std::uint32_t miInnerByteOffset;
    };
    VMeasure Measure(NODX220::VParam& p_param) const;
    void MergeByte(std::uint32_t p_byteIndex, std::uint8_t p_mask, NODX220::VParam& p_param, bool p_reportOverlap);
    void MergeRun(std::uint32_t p_first, std::uint32_t p_last, NODX220::VParam& p_param, bool p_reportOverlap);
    void ReportOverlap(NODX220::VParam& p_param, NODX220::VParam const* p_pOwner, std::uint32_t p_byteIndex) const;

    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    VByteList mBytes;
    std::unordered_map<NODX220::VParam const*, std::uint32_t> mDerivedBytePositions;
};

}  // namespace NODXACCESS
