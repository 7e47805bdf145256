/*
 * Picks one of three setters from the ODX version and target manufacturer in the import
 * environment, and binds it to the given attributes and PARAM. The environment is read anew on
 * each call, and the factory keeps no state of its own. Creating a setter stores nothing yet; that
 * happens when its Set is called.
 */
#include "paramconversion/SynchAttributeSetterFactory.h"

#include "frame/Diagnostics.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/OdxAccessEnums.h"
#include "odxmodel/OdxElement.h"
#include "odxmodel/Param.h"
#include "paramconversion/SynchAttributeSetterInterface.h"

namespace NODX220::SmidgetsImport {

namespace {

// Only under ODX version 1 do the manufacturers' SDG conventions apply; every
// other version reads the host's processing instruction.
constexpr NODXACCESS::VOdxVersion kOdxVersionWithSdgConventions = static_cast<NODXACCESS::VOdxVersion>(1);

// A missing collection and an empty one both count as having no instructions.
bool HasProcessingInstructions(NODX220::VParam const& p_param)
{
    NODX220::VProcessingInstructionCollection const* pInstructions = p_param.GetProcessingInstructionCollection();
    return pInstructions != nullptr && pInstructions->Count() != 0;
}

}  // namespace

VSynchAttributeSetterFactory::~VSynchAttributeSetterFactory() = default;

VSynchAttributeSetterInterface* VSynchAttributeSetterFactory::Create(ImportTamo::VAttributeCollection& p_target,
                                                                     NODX220::VParam& p_param) const
{
    VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
    if (environment.mOdxVersion == kOdxVersionWithSdgConventions) {
        NODXACCESS::VManufacturer const target = environment.GetTargetManufacturer();
        if (target == NODXACCESS::ManufacturerDaimler) {
            return new VSynchAttributeSetterDaimler(p_target, p_param);
        }
        if (target == NODXACCESS::ManufacturerVolvo) {
            return new VSynchAttributeSetterVolvo(p_target, p_param);
        }
        // For the remaining manufacturers the PARAM itself decides: without instructions its SDGs
        // are searched, while a single instruction of whatever name is enough to fall through to
        // the instruction setter below.
        if (!HasProcessingInstructions(p_param)) {
            return new VSynchAttributeSetterDaimler(p_target, p_param);
        }
    }
    return new VSynchAttributeSetterProcessingInstruction(p_target, p_param);
}

}  // namespace NODX220::SmidgetsImport
