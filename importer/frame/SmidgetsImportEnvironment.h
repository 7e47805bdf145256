// The settings of the import, one object per process, written by the factory
// and read by every subsystem. Settings without a getter are read directly.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "odxmodel/OdxAccessEnums.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {

class VSmidgetsImportEnvironment {
public:
    // Created with the defaults on first use, so that an operation called
    // before the factory works on defaults.
    static VSmidgetsImportEnvironment& GetInstance();
    static void DeleteInstance();

    virtual ~VSmidgetsImportEnvironment();

    // These three assert that the factory has run.
    NODXACCESS::VProtocolStandard& GetProtocolStandard();
    NODXACCESS::VManufacturer& GetSourceManufacturer();
    NODXACCESS::VManufacturer& GetTargetManufacturer();

    bool HasCurrentWarningContainer() const;
    VWarningContainerInterface& GetCurrentWarningContainer();
    void SetCurrentWarningContainer(VWarningContainerInterface* p_container);

    NODXACCESS::VProtocolStandard mProtocolStandard = NODXACCESS::ProtocolStandardDefault;
    NODXACCESS::VManufacturer mSourceManufacturer = NODXACCESS::ManufacturerDefault;
    NODXACCESS::VManufacturer mTargetManufacturer = NODXACCESS::ManufacturerDefault;
    bool mbSourceTargetProtocolInitialized = false;
    VWarningContainerInterface* mpCurrentWarningContainer = nullptr;  // not owned
    std::wstring mIdentifyingAttributeName;
    std::wstring mSynchronizationIdName;
    NODXACCESS::VOdxVersion mOdxVersion = NODXACCESS::OdxVersionUnknown;
    std::uint32_t mDefaultMaxLength = 0xFFFFFFFFu;
    std::set<std::wstring> mDtcAttributeNames;
    bool mbVwRangeExcludingMux = false;

private:
    VSmidgetsImportEnvironment() = default;
};

// Makes a warning container the environment's current one for one import
// operation and clears it when the operation is left, however it is left:
// an internal error or bad_alloc on its way to the host must not leave the
// environment pointing at the caller's result object, which the caller then
// frees.
class VCurrentWarningContainerScope {
public:
    explicit VCurrentWarningContainerScope(VWarningContainerInterface* p_container)
    {
        VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(p_container);
    }
    VCurrentWarningContainerScope(VCurrentWarningContainerScope const&) = delete;
    VCurrentWarningContainerScope& operator=(VCurrentWarningContainerScope const&) = delete;
    ~VCurrentWarningContainerScope() { VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr); }
};

// The longest SHORT-NAME the naming rules produce; only the factory writes it.
std::uint32_t GetMaxShortNameLength();
void SetMaxShortNameLength(std::uint32_t p_length);

}  // namespace NODX220::SmidgetsImport
