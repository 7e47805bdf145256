/*
 * Applies one unit to whichever data type accepts the visitor. Each handler for a type with a
 * single physical value stores the display name in that type's physical properties and then lets
 * SetFormula extend the description. The remaining handlers are empty. The unit data is held by
 * the visitor and only read, so one visitor can serve several data types.
 */
#include "dopconversion/UnitSetVisitor.h"

#include <utility>

#include "importmodel/DataType.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace NODX220::SmidgetsImport {

VUnitSetVisitor::VUnitSetVisitor(VUnitData p_unitData) : mUnitData(std::move(p_unitData)) {}

VUnitSetVisitor::~VUnitSetVisitor() = default;

void VUnitSetVisitor::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    p_dataType.PhysicalDisplayProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

void VUnitSetVisitor::VisitTextTableDataType(ImportTamo::VTextTableDataType&) {}

void VUnitSetVisitor::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    p_dataType.PhysicalDisplayProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

void VUnitSetVisitor::VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    p_dataType.PhysicalDisplayProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

void VUnitSetVisitor::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    p_dataType.PhysicalDisplayProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

void VUnitSetVisitor::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    // Formula types keep the unit in their atom properties, and procedure types in
    // PhysicalProperties, unlike the display properties used by the other handlers.
    p_dataType.PhysicalAtomProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

void VUnitSetVisitor::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    p_dataType.PhysicalProperties().SetUnit(mUnitData.GetDisplayName());
    SetFormula(p_dataType);
}

// The empty handlers from here on do not step into the parts of a composite type, so units there
// are left as they are.
void VUnitSetVisitor::VisitPacketDataType(ImportTamo::VPacketDataType&) {}

void VUnitSetVisitor::VisitMuxDataType(ImportTamo::VMuxDataType&) {}

void VUnitSetVisitor::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&) {}

void VUnitSetVisitor::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) {}

void VUnitSetVisitor::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) {}

void VUnitSetVisitor::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) {}

// Turns the description "Distance" into "km = 1000.00 * m; Distance". Nothing checks for a formula
// already in front, so visiting the same data type twice would put it there twice.
void VUnitSetVisitor::SetFormula(ImportTamo::VDataType& p_dataType)
{
    std::wstring const formula = mUnitData.BuildFormula();
    // A unit with neither dimension nor offset has no formula; its display name has still been set
    // by the calling handler.
    if (formula.empty()) {
        return;
    }
    p_dataType.SetDescription(formula + L"; " + p_dataType.GetDescription());
}

}  // namespace NODX220::SmidgetsImport
