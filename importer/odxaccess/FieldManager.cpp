#include "odxaccess/FieldManager.h"

#include "odxmodel/ComplexDop.h"

namespace NODXACCESS {

VFieldManager::~VFieldManager() = default;

NODX220::VBasicStructure* VFieldManager::GetBasicStructure(NODX220::VField const& p_field) const
{
    if (!p_field.HasBasicStructureLinkEnvDataDescLinkChoice()) {
        return nullptr;
    }
    NODX220::IBasicStructureLinkEnvDataDescLinkChoice* pChoice = p_field.GetBasicStructureLinkEnvDataDescLinkChoice();
    // A link bound directly to its target (generated fields) has neither
    // reference form but is a BASIC-STRUCTURE link all the same.
    if (pChoice == nullptr ||
        !(pChoice->IsBasicStructureLink() || pChoice->HasBasicStructureRef() || pChoice->HasBasicStructureSnref())) {
        return nullptr;
    }
    NODX220::VBasicStructureLink* pLink = pChoice->AsBasicStructureLink();
    return pLink != nullptr ? pLink->GetBasicStructure() : nullptr;
}

}  // namespace NODXACCESS
