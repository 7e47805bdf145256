// The layout record of one PARAM in a PARAM view: where the PARAM starts in
// its list (start bit), its ODX BYTE-POSITION and BIT-POSITION, how many bits
// it occupies and whether it stands for a generated Intel bit-field wrapper.
//
// Bits are counted from the most significant bit of byte 0: bit 8 × n is the
// most significant bit of byte n, bit 8 × n + 7 its least significant one.
// Every value but the inner byte offset and the wrapper flag may be unset;
// each getter asserts that its value is present.
#pragma once

#include <cstdint>

namespace NODX220 {
class VDiagLayer;
class VParam;
}  // namespace NODX220

namespace NODXACCESS {

class VParamViewInfo {
public:
    // The value that stands for "unset" in the 32-bit fields.
    static constexpr std::uint32_t kUnset = 0xFFFFFFFFu;

    // Takes the PARAM's ODX positions and measures it in the layer. A
    // position that the 32-bit fields cannot hold makes the import skip the
    // PARAM (VSkipDopImportException) instead of wrapping round.
    VParamViewInfo(NODX220::VDiagLayer* p_pDiagLayer, NODX220::VParam* p_pParam);
    // Copies everything but the inner byte offset, which only the start-bit
    // calculation of a view's construction reads.
    VParamViewInfo(VParamViewInfo const& p_other);
    VParamViewInfo& operator=(VParamViewInfo const&) = delete;
    virtual ~VParamViewInfo();

    NODX220::VDiagLayer* GetDiagLayer() const { return mpDiagLayer; }
    NODX220::VParam* GetParam() const { return mpParam; }

    bool HasStartBitPosition() const { return miStartBit != kUnset; }
    std::uint32_t GetStartBitPosition() const;
    void SetStartBitPosition(std::uint32_t p_startBit) { miStartBit = p_startBit; }
    void ClearStartBitPosition() { miStartBit = kUnset; }

    bool HasODXBytePos() const { return miOdxBytePos != kUnset; }
    std::uint32_t GetODXBytePos() const;
    // The BYTE-POSITION × 8, in 64 bits so that it cannot wrap round.
    std::uint64_t GetODXBytePosInBits() const;
    bool HasODXBitPos() const { return miOdxBitPos != kUnset; }
    std::uint32_t GetODXBitPos() const;

    bool HasMinBitConsumption() const { return miMinBits != kUnset; }
    std::uint32_t GetMinBitConsumption() const;
    bool HasMaxBitConsumption() const { return miMaxBits != kUnset; }
    std::uint32_t GetMaxBitConsumption() const;
    // Minimum and maximum both known and equal.
    bool HasFixBitConsumption() const;
    std::uint32_t GetFixBitConsumption() const;

    // Bytes into the PARAM at which a DYNAMIC-LENGTH-FIELD's or MUX's content
    // starts; 0 for other PARAMs and for copies.
    std::uint32_t GetInnerByteOffset() const { return miInnerByteOffset; }
    std::uint64_t GetInnerBitOffset() const { return std::uint64_t{miInnerByteOffset} * 8u; }

    void SetIntelBitfieldWrapper(bool p_wrapper) { mbIntelBitfieldWrapper = p_wrapper; }
    bool& IntelBitfieldWrapperFlag() { return mbIntelBitfieldWrapper; }
    bool IntelBitfieldWrapperFlag() const { return mbIntelBitfieldWrapper; }

    // The SDG marker of the VALUEs generated to wrap an Intel bit field. The
    // marker text stands in the SDG's SI, so that it never turns into an
    // attribute of the converted object.
    static bool IsIntelBitfieldWrapper(NODX220::VParam const& p_param);
    static void MarkAsIntelBitfieldWrapper(NODX220::VParam& p_param);

private:
    NODX220::VDiagLayer* mpDiagLayer;  // not owned
    NODX220::VParam* mpParam;          // not owned
    std::uint32_t miStartBit = kUnset;
    std::uint32_t miOdxBytePos = kUnset;
    std::uint32_t miOdxBitPos = kUnset;
    std::uint32_t miMinBits = kUnset;
    std::uint32_t miMaxBits = kUnset;
    std::uint32_t miInnerByteOffset = 0;
    bool mbIntelBitfieldWrapper = false;
};

// Makes the import skip a PARAM whose position in its list lies beyond the
// bits that the 32-bit layout fields can hold (start bit 4294967294 at most).
[[noreturn]] void SkipParamBeyondBitRange(NODX220::VParam& p_param);

// A position of the model (64 bits) as a start bit of the layout; the import
// skips p_param when the value does not fit.
std::uint32_t ToStartBit(std::uint64_t p_bits, NODX220::VParam& p_param);

}  // namespace NODXACCESS
