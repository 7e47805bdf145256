// The smallest and largest coded value an atomic data type can hold, from its
// coded bit length and encoding. Built on the stack, applied with the data
// type's Accept and read right after; composite data types leave both at 0.
#pragma once

#include <cstdint>

#include "importmodel/DataTypeVisitor.h"
#include "importmodel/Properties.h"

namespace NODX220::SmidgetsImport {

// The limits of an integer of p_bits bits, unsigned or two's complement:
// 0 .. 2^bits - 1, or -2^(bits-1) .. 2^(bits-1) - 1. Computed in 64 bits: a
// width of 64 bits or more gives the 64-bit limits, and a width of 0 holds
// only the value 0.
void IntegerLimits(bool p_signed, std::uint32_t p_bits, double& p_min, double& p_max);

class VDataTypeMinMaxValueDetector : public ImportTamo::VDataTypeVisitor {
public:
    VDataTypeMinMaxValueDetector();
    ~VDataTypeMinMaxValueDetector() override;

    void VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType) override;
    void VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType) override;
    void VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType) override;
    void VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType) override;
    void VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType) override;
    void VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType) override;
    void VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType) override;
    void VisitPacketDataType(ImportTamo::VPacketDataType& p_dataType) override;
    void VisitMuxDataType(ImportTamo::VMuxDataType& p_dataType) override;
    void VisitStaticIterDataType(ImportTamo::VStaticIterDataType& p_dataType) override;
    void VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType& p_dataType) override;
    void VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType& p_dataType) override;
    void VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType& p_dataType) override;

    double GetMin() const { return mMin; }
    double GetMax() const { return mMax; }

private:
    // Packed BCD and float codings are not told apart from unsigned ones.
    void SetLimits(std::uint32_t p_bitLength, ImportTamo::VProperties::VEncoding p_encoding);
    void SetLimitsFromLengthDetector(ImportTamo::VDataType& p_dataType, ImportTamo::VProperties::VEncoding p_encoding);

    double mMin = 0.0;
    double mMax = 0.0;
};

}  // namespace NODX220::SmidgetsImport
