#include "odxaccess/MuxManager.h"

#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"

namespace NODXACCESS {

VMuxManager::VMuxManager(NODX220::VDiagLayer const& p_layer) : mpDiagLayer(&p_layer) {}

VMuxManager::~VMuxManager() = default;

NODX220::VDataObjectProp* VMuxManager::GetSwitchKeyDop(NODX220::VMux const& p_mux) const
{
    if (!p_mux.HasSwitchKey() || !p_mux.GetSwitchKey()->HasDataObjectPropRef()) {
        return nullptr;
    }
    return p_mux.GetSwitchKey()->GetDataObjectPropRef()->GetDataObjectProp(mpDiagLayer);
}

// The case STRUCTUREs resolve by the link itself: a STRUCTURE-SNREF looks in
// the layer the MUX stands in.
NODX220::VStructure* VMuxManager::GetCaseStructure(NODX220::VCase const& p_case) const
{
    return p_case.HasStructureLink() ? p_case.GetStructureLink()->GetStructure() : nullptr;
}

NODX220::VStructure* VMuxManager::GetDefaultCaseStructure(NODX220::VDefaultCase const& p_defaultCase) const
{
    return p_defaultCase.HasStructureLink() ? p_defaultCase.GetStructureLink()->GetStructure() : nullptr;
}

}  // namespace NODXACCESS
