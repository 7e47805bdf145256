// Visitors over the thirteen data-type kinds.
#pragma once

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

// Forward declarations are enough because the operations take references. DataType.h includes this
// header, so including it back from here would be circular.
class VDataType;
class VIdentityDataType;
class VTextTableDataType;
class VLinearDataType;
class VPiecewiseLinearDataType;
class VValueTableDataType;
class VFormulaDataType;
class VProcedureDataType;
class VPacketDataType;
class VMuxDataType;
class VStaticIterDataType;
class VNumeratorIterDataType;
class VEndOfServiceIterDataType;
class VEndMarkerIterDataType;

// One half of a double dispatch, the other being VDataType::Accept: the virtual Accept picks the
// kind, the virtual operation picks the visitor, so callers need neither a switch over GetKind nor
// a cast.
class IMPORTMODEL_EXPORT VDataTypeVisitor {
public:
    virtual ~VDataTypeVisitor();

    // Pure virtual like the twelve after it, so a concrete visitor derived directly from this
    // class must handle all kinds. Adding a kind here stops such visitors from compiling until
    // they do.
    virtual void VisitIdentityDataType(VIdentityDataType& p_dataType) = 0;
    virtual void VisitTextTableDataType(VTextTableDataType& p_dataType) = 0;
    virtual void VisitLinearDataType(VLinearDataType& p_dataType) = 0;
    virtual void VisitPiecewiseLinearDataType(VPiecewiseLinearDataType& p_dataType) = 0;
    virtual void VisitValueTableDataType(VValueTableDataType& p_dataType) = 0;
    virtual void VisitFormulaDataType(VFormulaDataType& p_dataType) = 0;
    virtual void VisitProcedureDataType(VProcedureDataType& p_dataType) = 0;
    // The seven kinds above are the atomic ones of VDataType::IsAtomic; the six from here on hold
    // members.
    virtual void VisitPacketDataType(VPacketDataType& p_dataType) = 0;
    virtual void VisitMuxDataType(VMuxDataType& p_dataType) = 0;
    virtual void VisitStaticIterDataType(VStaticIterDataType& p_dataType) = 0;
    virtual void VisitNumeratorIterDataType(VNumeratorIterDataType& p_dataType) = 0;
    virtual void VisitEndOfServiceIterDataType(VEndOfServiceIterDataType& p_dataType) = 0;
    virtual void VisitEndMarkerIterDataType(VEndMarkerIterDataType& p_dataType) = 0;

    // Lets the data type call the operation of its kind.
    virtual void DispatchDataType(VDataType& p_dataType);
};

// Sends every kind to VisitDefault unless an operation is overridden.
class IMPORTMODEL_EXPORT VDataTypeDefaultVisitor : public VDataTypeVisitor {
public:
    ~VDataTypeDefaultVisitor() override;

    // Overriding one of these operations replaces its forwarding, so VisitDefault no longer sees
    // that kind unless the override calls it.
    void VisitIdentityDataType(VIdentityDataType& p_dataType) override;
    void VisitTextTableDataType(VTextTableDataType& p_dataType) override;
    void VisitLinearDataType(VLinearDataType& p_dataType) override;
    void VisitPiecewiseLinearDataType(VPiecewiseLinearDataType& p_dataType) override;
    void VisitValueTableDataType(VValueTableDataType& p_dataType) override;
    void VisitFormulaDataType(VFormulaDataType& p_dataType) override;
    void VisitProcedureDataType(VProcedureDataType& p_dataType) override;
    void VisitPacketDataType(VPacketDataType& p_dataType) override;
    void VisitMuxDataType(VMuxDataType& p_dataType) override;
    void VisitStaticIterDataType(VStaticIterDataType& p_dataType) override;
    void VisitNumeratorIterDataType(VNumeratorIterDataType& p_dataType) override;
    void VisitEndOfServiceIterDataType(VEndOfServiceIterDataType& p_dataType) override;
    void VisitEndMarkerIterDataType(VEndMarkerIterDataType& p_dataType) override;

    // Does nothing unless overridden.
    virtual void VisitDefault(VDataType& p_dataType);
};

}  // namespace ImportTamo
