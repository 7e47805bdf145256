// The outcome of one import call as the host reads it: state, message and the
// warnings collected while the call ran silent.
#pragma once

#include <list>
#include <string>

#include "odxsmidgets/Export.h"

namespace NODX220::SmidgetsImport {

// Receives the warnings of a silent import call.
class SMIDGETS_EXPORT VWarningContainerInterface {
public:
    VWarningContainerInterface() = default;
    VWarningContainerInterface(VWarningContainerInterface const&) = default;
    VWarningContainerInterface& operator=(VWarningContainerInterface const&) = default;

    virtual void AppendWarningMessage(std::wstring const& p_message) = 0;

protected:
    // Never deleted through this interface: the host owns the result objects.
    ~VWarningContainerInterface() = default;
};

class SMIDGETS_EXPORT VImportResultInfo : public VWarningContainerInterface {
public:
    enum class VResultValue : int {
        Ok = 1,
        Failed = 2,
    };

    VImportResultInfo();
    VImportResultInfo(VImportResultInfo const& p_other);
    VImportResultInfo& operator=(VImportResultInfo const& p_other);

    void AppendWarningMessage(std::wstring const& p_message) override;
    virtual ~VImportResultInfo();
    virtual VResultValue GetState() const;
    virtual void SetState(VResultValue const& p_state);
    // The message followed, when there are warnings, by
    // "(Warnings: {first}{second}...)".
    virtual std::wstring GetMessageW() const;
    virtual void SetMessage(std::wstring const& p_message);

    // The warnings one by one, in the order they were appended.
    std::list<std::wstring> const& GetWarnings() const { return mWarnings; }

private:
    VResultValue mState;
    std::wstring mMessage;
    std::list<std::wstring> mWarnings;
};

}  // namespace NODX220::SmidgetsImport
