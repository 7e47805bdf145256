// PHYSICAL-TYPE of a DATA-OBJECT-PROP or DTC-DOP.
#pragma once

#include <cstdint>
#include <optional>

#include "odxmodel/OdxElement.h"

namespace NODX220 {

class ODXMODEL_API VPhysicalType : public VOdxElement {
    ODXMODEL_ELEMENT(VPhysicalType)
    // Physical BASE-DATA-TYPE; a value the model does not know reads
    // ePhysicalDataTypeUnknown.
    enum VPhysicalDataType : std::int32_t {
        A_INT32 = 0,
        A_UINT32 = 1,
        A_FLOAT32 = 2,
        A_FLOAT64 = 3,
        A_UNICODE2STRING = 4,
        A_BYTEFIELD = 5,
        ePhysicalDataTypeUnknown = 6,
    };
    // DISPLAY-RADIX. Without DISPLAY-RADIX GetDisplayRadix answers
    // eRadixNotGiven, a value outside HEX to OCT.
    enum VRadix : std::int32_t {
        HEX = 0,
        DEC = 1,
        BIN = 2,
        OCT = 3,
        eRadixNotGiven = 4,
    };

    explicit VPhysicalType(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagPhysicalType);

    VPhysicalDataType GetBaseDataType() const { return mBaseDataType; }
    void SetBaseDataType(VPhysicalDataType p_type) { mBaseDataType = p_type; }
    bool HasDisplayRadix() const { return mRadix != eRadixNotGiven; }
    VRadix GetDisplayRadix() const { return mRadix; }
    void SetDisplayRadix(VRadix p_radix) { mRadix = p_radix; }
    bool HasPrecision() const { return mPrecision.has_value(); }
    std::uint64_t GetPrecision() const { return mPrecision.value_or(0); }
    void SetPrecision(std::uint64_t p_precision) { mPrecision = p_precision; }
    void ClearPrecision() { mPrecision.reset(); }

private:
    VPhysicalDataType mBaseDataType = A_UINT32;
    VRadix mRadix = eRadixNotGiven;
    std::optional<std::uint64_t> mPrecision;
};

}  // namespace NODX220
