// How many bits one ODX PARAM occupies on the wire: an optional minimum and
// an optional maximum, plus the inner byte offset of a VALUE whose DOP starts
// its content some bytes into the PARAM. An unset value is an ordinary
// answer, never an error.
//
// Calculate does not reset: a second PARAM measured with the same calculator
// keeps every value its own kind does not set. Build a fresh calculator for
// each PARAM.
#pragma once

#include <cstdint>

#include "odxaccess/DiagCodedTypeBitConsumption.h"
#include "odxmodel/Param.h"

namespace NODX220 {
class VDiagLayer;
class VTableRow;
}  // namespace NODX220

namespace NODXACCESS {

class VParamBitConsumption : public NODX220::VParamVisitor {
public:
    // Links are resolved in the layer.
    explicit VParamBitConsumption(NODX220::VDiagLayer const& p_layer);
    ~VParamBitConsumption() override;

    void Calculate(NODX220::VParam& p_param);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    // Meaningful only when the has-test is true.
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }
    // 0 unless a VALUE over a DYNAMIC-LENGTH-FIELD or MUX set it.
    std::uint32_t GetInnerByteOffset() const { return miInnerByteOffset; }

    void VisitCodedConst(NODX220::VCodedConst& p_param) override;
    void VisitDynamic(NODX220::VDynamic& p_param) override;
    void VisitLengthKey(NODX220::VLengthKey& p_param) override;
    void VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param) override;
    void VisitNrcConst(NODX220::VNrcConst& p_param) override;
    void VisitPhysConst(NODX220::VPhysConst& p_param) override;
    void VisitReserved(NODX220::VReserved& p_param) override;
    void VisitSystem(NODX220::VSystem& p_param) override;
    void VisitTableEntry(NODX220::VTableEntry& p_param) override;
    void VisitTableKey(NODX220::VTableKey& p_param) override;
    void VisitTableStruct(NODX220::VTableStruct& p_param) override;
    void VisitValue(NODX220::VValue& p_param) override;

private:
    void MeasureBy(NODX220::VDiagCodedType& p_type);
    void MeasureByDopOf(NODX220::VParamWithDataObjectProp& p_param);
    void MeasureRow(NODX220::VTableRow& p_row);
    void MeasureAllRows(NODX220::VTable& p_table);
    template <class TMessage>
    void MeasureTableStructIn(NODX220::VTableStruct& p_tableStruct, TMessage const& p_message);
    void SetMin(std::uint32_t p_bits);
    void SetMax(std::uint32_t p_bits);

    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    NODX220::VParam* mpParam = nullptr;      // the PARAM of the last calculation; not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
    VDiagCodedTypeBitConsumption mDiagCodedTypeBitConsumption;
    std::uint32_t miInnerByteOffset = 0;
};

}  // namespace NODXACCESS
