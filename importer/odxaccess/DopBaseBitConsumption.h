// How many bits an ODX DOP-BASE occupies on the wire: an optional minimum and
// an optional maximum, plus the inner byte offset at which the content of a
// DYNAMIC-LENGTH-FIELD or MUX starts. One visitor for every kind and the
// calculators for the composite kinds STRUCTURE and ENV-DATA, and
// ENV-DATA-DESC (MUX: MuxBitConsumption.h). Every calculation starts from a
// reset; an unset value is an ordinary answer. Calculators are built on the
// caller's stack for one question.
//
// A structure that contains itself (through its PARAMs, a table row, a MUX
// case or an ENV-DATA) has no length: where the measure comes back to a
// structure that is still being measured, that structure counts as unset;
// so does one nested deeper than kMaxStructureNesting (MemoCycleScope.h).
// Within one question every structure is measured once, however often it is
// referenced.
#pragma once

#include <cstddef>
#include <cstdint>

#include "odxmodel/DopBase.h"

namespace NODX220 {
class VBasicStructure;
class VDiagLayer;
}  // namespace NODX220

namespace NODXACCESS {

class VDopBaseBitConsumption : public NODX220::VDopBaseVisitor {
public:
    explicit VDopBaseBitConsumption(NODX220::VDiagLayer const& p_layer);
    ~VDopBaseBitConsumption() override;

    // Forgets the previous answer and measures the DOP.
    void Calculate(NODX220::VDopBase& p_dop);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    // Meaningful only when the has-test is true.
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }
    // The OFFSET of a DYNAMIC-LENGTH-FIELD, the BYTE-POSITION of a MUX's
    // cases; 0 for the other kinds.
    std::uint32_t GetInnerByteOffset() const { return miInnerByteOffset; }

    void VisitStructure(NODX220::VStructure& p_dop) override;
    void VisitEnvData(NODX220::VEnvData& p_dop) override;
    void VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop) override;
    void VisitStaticField(NODX220::VStaticField& p_dop) override;
    void VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop) override;
    void VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop) override;
    void VisitEndOfPduField(NODX220::VEndOfPduField& p_dop) override;
    void VisitMux(NODX220::VMux& p_dop) override;
    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override;
    void VisitDtcDop(NODX220::VDtcDop& p_dop) override;

private:
    void Reset();
    void MeasureBasicStructure(NODX220::VBasicStructure& p_structure);
    void MeasureCodedType(NODX220::VDiagCodedType* p_pType);

    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
    std::uint32_t miInnerByteOffset = 0;
};

// STRUCTURE and ENV-DATA: BYTE-SIZE × 8 when given, else the sum of the
// PARAMs' lengths raised to whole bytes (known only when known for every
// PARAM). PARAM positions are not looked at.
class VBasicStructureBitConsumption {
public:
    explicit VBasicStructureBitConsumption(NODX220::VDiagLayer const& p_layer);
    virtual ~VBasicStructureBitConsumption();

    void Calculate(NODX220::VBasicStructure& p_structure);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }

private:
    void MeasureParams(NODX220::VBasicStructure& p_structure);

    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
};

// ENV-DATA-DESC: the smallest known minimum and the largest known maximum
// of its referenced ENV-DATAs.
class VEnvDataDescBitConsumption {
public:
    explicit VEnvDataDescBitConsumption(NODX220::VDiagLayer const& p_layer);
    virtual ~VEnvDataDescBitConsumption();

    void Calculate(NODX220::VEnvDataDesc& p_envDataDesc);

    bool HasMin() const { return mbHasMin; }
    bool HasMax() const { return mbHasMax; }
    std::uint32_t GetMin() const { return miMin; }
    std::uint32_t GetMax() const { return miMax; }

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHasMin = false;
    bool mbHasMax = false;
    std::uint32_t miMin = 0;
    std::uint32_t miMax = 0;
};

}  // namespace NODXACCESS
