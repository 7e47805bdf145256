// Turns the SCALE-CONSTRs of an INTERNAL-CONSTR that are not VALID into
// invalid ranges of the data type, and hands each to the invalids keeper to
// be fitted into the coded value range. Only atomic data types take invalid
// values; a composite one reaching this visitor is an internal error.
#pragma once

#include "importmodel/DataTypeVisitor.h"

namespace NODX220 {
class VInternalConstr;
class VScaleConstr;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VRangeKeeper;

class VInvalidValuesCollectVisitor : public ImportTamo::VDataTypeVisitor {
public:
    // Neither is owned; both must outlive the visitor.
    VInvalidValuesCollectVisitor(NODX220::VInternalConstr* p_pInternalConstr, VRangeKeeper* p_pRangeKeeper);
    ~VInvalidValuesCollectVisitor() override;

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

    virtual void HandleDataType(ImportTamo::VDataType& p_dataType);

private:
    void CollectScaleConstr(NODX220::VScaleConstr const& p_scaleConstr, ImportTamo::VDataType& p_dataType);

    NODX220::VInternalConstr* mpInternalConstr;
    VRangeKeeper* mpRangeKeeper;
};

}  // namespace NODX220::SmidgetsImport
