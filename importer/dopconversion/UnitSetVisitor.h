// Writes the unit of a DATA-OBJECT-PROP into its data type: the UNIT's
// DISPLAY-NAME as the unit text of the physical value, and the unit's SI
// formula in front of the data type's description. Text tables and
// composite data types show no unit.
#pragma once

#include "dopconversion/UnitData.h"
#include "importmodel/DataTypeVisitor.h"

namespace ImportTamo {
class VDataType;
}

namespace NODX220::SmidgetsImport {

class VUnitSetVisitor : public ImportTamo::VDataTypeVisitor {
public:
    explicit VUnitSetVisitor(VUnitData p_unitData);
    ~VUnitSetVisitor() override;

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

    // Puts the formula and "; " in front of the description (also an empty
    // one); nothing for a unit without formula.
    virtual void SetFormula(ImportTamo::VDataType& p_dataType);

private:
    VUnitData mUnitData;
};

}  // namespace NODX220::SmidgetsImport
