/*
 * Fills the import document's unit collection while walking down from diagnostic layer to data
 * dictionary, unit spec and single UNIT, stopping quietly where a level is absent. Construction
 * clears the collection, so it has to come before the first layer is visited. The set of display
 * names lives as long as the visitor and decides which UNITs are copied.
 */
#include "dopconversion/UnitImporterVisitor.h"

#include "frame/Diagnostics.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/Unit.h"
#include "odxmodel/Odx.h"

namespace NODX220::SmidgetsImport {

// Keeps a pointer into the document, which therefore has to outlive the visitor.
VUnitImporterVisitor::VUnitImporterVisitor(ImportTamo::VImportDoc& p_doc) : mpUnitCollection(&p_doc.UnitCollection())
{
    LG_ASSERT_TEXT(mpUnitCollection != nullptr, "mpUnitCollection != 0", 1);
    mpUnitCollection->Clear();
}

VUnitImporterVisitor::~VUnitImporterVisitor() = default;

void VUnitImporterVisitor::ImportUnits(NODX220::VOdx& p_odx, ImportTamo::VImportDoc& p_doc)
{
    // One visitor serves all containers; one per layer would clear the units already collected and
    // forget their names.
    VUnitImporterVisitor visitor(p_doc);
    for (NODX220::VDiagLayerContainer& container : p_odx.DiagLayerContainerCollection()) {
        for (NODX220::VDiagLayer& layer : container.DiagLayerCollection()) {
            layer.Accept(visitor);
        }
    }
}

void VUnitImporterVisitor::VisitProtocol(NODX220::VProtocol&) {}

void VUnitImporterVisitor::VisitFunctionalGroup(NODX220::VFunctionalGroup&) {}

void VUnitImporterVisitor::VisitBaseVariant(NODX220::VBaseVariant&) {}

void VUnitImporterVisitor::VisitEcuVariant(NODX220::VEcuVariant&) {}

void VUnitImporterVisitor::VisitEcuSharedData(NODX220::VEcuSharedData& p_layer)
{
    VisitUnitLayer(p_layer);
}

void VUnitImporterVisitor::VisitUnitLayer(NODX220::VDiagLayer& p_layer)
{
    if (p_layer.HasDiagDataDictionarySpec()) {
        VisitDiagDataDictionarySpec(*p_layer.GetDiagDataDictionarySpec());
    }
}

void VUnitImporterVisitor::VisitDiagDataDictionarySpec(NODX220::VDiagDataDictionarySpec& p_spec)
{
    if (p_spec.HasUnitSpec()) {
        VisitUnitSpec(*p_spec.GetUnitSpec());
    }
}

void VUnitImporterVisitor::VisitUnitSpec(NODX220::VUnitSpec& p_unitSpec)
{
    if (!p_unitSpec.HasUnitCollection()) {
        return;
    }
    for (NODX220::VUnit& unit : p_unitSpec.UnitCollection()) {
        VisitUnit(unit);
    }
}

void VUnitImporterVisitor::VisitUnit(NODX220::VUnit& p_unit)
{
    // With "km/h" in two layers, the second insert reports false and that UNIT is dropped whole,
    // even if its SHORT-NAME differs.
    if (!mDisplayNames.insert(p_unit.GetDisplayName()).second) {
        return;
    }
    ImportTamo::VUnit& unit = mpUnitCollection->AddNewUnit();
    unit.SetImported(true);
    unit.SetShortName(p_unit.GetShortName());
    unit.SetDisplayName(p_unit.GetDisplayName());
    // The long name is optional, and so is its text id; without them the new unit's name or id is
    // not set here.
    if (NODX220::VText const* pLongName = p_unit.GetLongName()) {
        unit.Name().SetText(pLongName->GetBaseMember());
        if (pLongName->HasTi()) {
            unit.Name().SetTextId(pLongName->GetTi());
        }
    }
}

}  // namespace NODX220::SmidgetsImport
