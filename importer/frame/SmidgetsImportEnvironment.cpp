/*
 * Holds the single settings object, made with defaults on first use; after DeleteInstance the next
 * GetInstance starts from defaults again. The protocol and manufacturer getters assert that
 * mbSourceTargetProtocolInitialized is set, and the warning container getter asserts that a
 * container is current. The short-name limit lives beside the object, not in it.
 */
#include "frame/SmidgetsImportEnvironment.h"

#include "frame/Diagnostics.h"

namespace NODX220::SmidgetsImport {

namespace {

VSmidgetsImportEnvironment* gpEnvironment = nullptr;
// Deleting the environment does not bring back 64: a limit once set holds until the next
// SetMaxShortNameLength.
std::uint32_t gMaxShortNameLength = 64;

}  // namespace

VSmidgetsImportEnvironment& VSmidgetsImportEnvironment::GetInstance()
{
    if (gpEnvironment == nullptr) {
        gpEnvironment = new VSmidgetsImportEnvironment();
    }
    return *gpEnvironment;
}

void VSmidgetsImportEnvironment::DeleteInstance()
{
    delete gpEnvironment;
    gpEnvironment = nullptr;
}

VSmidgetsImportEnvironment::~VSmidgetsImportEnvironment() = default;

NODXACCESS::VProtocolStandard& VSmidgetsImportEnvironment::GetProtocolStandard()
{
    LG_ASSERT(mbSourceTargetProtocolInitialized, 0);
    return mProtocolStandard;
}

NODXACCESS::VManufacturer& VSmidgetsImportEnvironment::GetSourceManufacturer()
{
    LG_ASSERT(mbSourceTargetProtocolInitialized, 0);
    return mSourceManufacturer;
}

NODXACCESS::VManufacturer& VSmidgetsImportEnvironment::GetTargetManufacturer()
{
    LG_ASSERT(mbSourceTargetProtocolInitialized, 0);
    return mTargetManufacturer;
}

bool VSmidgetsImportEnvironment::HasCurrentWarningContainer() const
{
    return mpCurrentWarningContainer != nullptr;
}

VWarningContainerInterface& VSmidgetsImportEnvironment::GetCurrentWarningContainer()
{
    LG_ASSERT(HasCurrentWarningContainer(), 0);
    return *mpCurrentWarningContainer;
}

void VSmidgetsImportEnvironment::SetCurrentWarningContainer(VWarningContainerInterface* p_container)
{
    // Null means that no container is current. The pointer has to be reset before its owner frees
    // the container.
    mpCurrentWarningContainer = p_container;
}

std::uint32_t GetMaxShortNameLength()
{
    return gMaxShortNameLength;
}

void SetMaxShortNameLength(std::uint32_t p_length)
{
    gMaxShortNameLength = p_length;
}

}  // namespace NODX220::SmidgetsImport
