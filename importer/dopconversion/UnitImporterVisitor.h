// Replaces the units of an import document by the UNITs of an ODX document.
// Only ECU-SHARED-DATA layers supply units; among UNITs with the same
// DISPLAY-NAME the first one met wins, across all layers of the run.
#pragma once

#include <set>
#include <string>

#include "odxmodel/DiagLayer.h"

namespace ImportTamo {
class VImportDoc;
class VUnitCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VOdx;
}

namespace NODX220::SmidgetsImport {

class VUnitImporterVisitor : public NODX220::VDiagLayerVisitor {
public:
    // Empties the document's units; each layer then accepts the visitor.
    explicit VUnitImporterVisitor(ImportTamo::VImportDoc& p_doc);
    ~VUnitImporterVisitor() override;

    // The units of every DIAG-LAYER of every DIAG-LAYER-CONTAINER of the ODX
    // document, in document order, replace those of the import document.
    static void ImportUnits(NODX220::VOdx& p_odx, ImportTamo::VImportDoc& p_doc);

    // Layers of these kinds hold no units of their own for the host.
    void VisitProtocol(NODX220::VProtocol& p_layer) override;
    void VisitFunctionalGroup(NODX220::VFunctionalGroup& p_layer) override;
    void VisitBaseVariant(NODX220::VBaseVariant& p_layer) override;
    void VisitEcuVariant(NODX220::VEcuVariant& p_layer) override;
    void VisitEcuSharedData(NODX220::VEcuSharedData& p_layer) override;

    virtual void VisitUnitLayer(NODX220::VDiagLayer& p_layer);
    virtual void VisitUnitSpec(NODX220::VUnitSpec& p_unitSpec);
    virtual void VisitDiagDataDictionarySpec(NODX220::VDiagDataDictionarySpec& p_spec);
    virtual void VisitUnit(NODX220::VUnit& p_unit);

private:
    ImportTamo::VUnitCollection* mpUnitCollection;
    // The display names of the units added so far.
    std::set<std::wstring> mDisplayNames;
};

}  // namespace NODX220::SmidgetsImport
