// How many bits the coded value of an atomic data type occupies, whether its
// coded byte order is high-low and whether its length is fixed. Built on the
// stack, applied with the data type's Accept and read right after; composite
// data types leave it as it was built.
#pragma once

#include <cstdint>

#include "importmodel/DataTypeVisitor.h"

namespace ImportTamo {
class VCodedProperties;
}

namespace NODX220::SmidgetsImport {

class VDataTypeLengthDetector : public ImportTamo::VDataTypeVisitor {
public:
    VDataTypeLengthDetector();
    ~VDataTypeLengthDetector() override;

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

    // The coded length in bits. A field longer than 4294967295 bits (a
    // terminated field without MAX-LENGTH, say) reads 4294967295.
    std::uint32_t GetBitLength() const { return mBitLength; }
    bool IsHighLowByteOrder() const { return mbHighLow; }
    // Only identity, text-table and procedure data types answer this; the
    // other kinds leave it false.
    bool IsFixedLength() const { return mbFixedLength; }

private:
    void DetectCodedProperties(ImportTamo::VCodedProperties const& p_coded);

    std::uint32_t mBitLength = 0;
    bool mbHighLow = false;
    bool mbFixedLength = false;
};

}  // namespace NODX220::SmidgetsImport
