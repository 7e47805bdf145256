// How many bits a DIAG-CODED-TYPE occupies on the wire: an optional minimum
// and an optional maximum. An unset value is an ordinary answer (a length
// that ODX leaves to the data), never an error.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "odxmodel/DiagCodedType.h"

namespace NODX220 {
class VDataObjectProp;
class VDiagLayer;
}  // namespace NODX220

namespace NODXACCESS {

class VDiagCodedTypeBitConsumption : public NODX220::VDiagCodedTypeVisitor {
public:
    explicit VDiagCodedTypeBitConsumption(NODX220::VDiagLayer const& p_layer);
    ~VDiagCodedTypeBitConsumption() override;

    // Forgets the previous answer and measures the type.
    void Calculate(NODX220::VDiagCodedType& p_type);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    // Meaningful only when the has-test is true.
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }

    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType& p_type) override;
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type) override;
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type) override;
    void VisitStandardLengthType(NODX220::VStandardLengthType& p_type) override;

    // True when the DOP's PHYSICAL-TYPE is A_UINT32.
    static bool IsUnsignedIntegerDop(NODX220::VDataObjectProp const& p_dop);
    // The values a length key of that type can take: 0 up to the all-ones
    // value of its BIT-LENGTH (at most 32 bits), ANDed with its BIT-MASK.
    static void GetKeyValueRange(NODX220::VStandardLengthType const& p_keyType, std::uint32_t& p_smallest,
                                 std::uint32_t& p_largest);

private:
    void Reset();
    void SetMin(std::optional<std::uint32_t> p_bits);
    void SetMax(std::optional<std::uint32_t> p_bits);

    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
};

// A bit length of the model (64 bits) as a 32-bit length of the layout
// analysis; unset when it does not fit, so that a length beyond 32 bits is
// never taken for a short one.
std::optional<std::uint32_t> NarrowBitLength(std::uint64_t p_bits);
// A byte count as a 32-bit length in bits; unset when it does not fit.
std::optional<std::uint32_t> BytesToBitLength(std::uint64_t p_bytes);

// A decimal text (only blanks, signs, digits and exponent letters, the
// empty text included) read like the C library's conversion into a 32-bit
// unsigned long; any other text goes to ParseHexNumber. p_success tells
// whether the text could be read.
std::uint32_t ParseUnsignedNumber(std::wstring const& p_text, bool& p_success);
// A text "0x..." or "0X..." of hexadecimal digits (and blanks) read base
// 16, a value beyond 32 bits giving 4294967295; any other text gives 0 and
// no success.
std::uint32_t ParseHexNumber(std::wstring const& p_text, bool& p_success);

}  // namespace NODXACCESS
