// Writes a coded and physical type setting into a data type. Each of the
// seven atomic kinds keeps its coded and physical values in other places
// (coded properties with an atom and a field part, or a single coded atom;
// physical atom, physical properties or display properties), so the writer
// is a visitor with one rule per kind. Packets and muxes have no such
// values; an iteration reaching this writer is an internal error.
#pragma once

#include "importmodel/DataTypeVisitor.h"

namespace NODX220::SmidgetsImport {

class VDiagCodedAndPhysicalTypeSetting;

class VDiagCodedAndPhysicalTypeSettingVisitor : public ImportTamo::VDataTypeVisitor {
public:
    // The setting is read only and must outlive the visitor.
    explicit VDiagCodedAndPhysicalTypeSettingVisitor(VDiagCodedAndPhysicalTypeSetting const& p_setting);
    ~VDiagCodedAndPhysicalTypeSettingVisitor() override;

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

private:
    VDiagCodedAndPhysicalTypeSetting const* mpSetting;
};

}  // namespace NODX220::SmidgetsImport
