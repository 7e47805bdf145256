/*
 * Holds the outcome of an import: a state, a message and the warnings gathered on the way. The
 * state starts as Failed, so success has to be set explicitly.
 */
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {

VImportResultInfo::VImportResultInfo() : mState(VResultValue::Failed) {}

VImportResultInfo::VImportResultInfo(VImportResultInfo const& p_other) = default;

VImportResultInfo& VImportResultInfo::operator=(VImportResultInfo const& p_other) = default;

VImportResultInfo::~VImportResultInfo() = default;

void VImportResultInfo::AppendWarningMessage(std::wstring const& p_message)
{
    mWarnings.push_back(p_message);
}

VImportResultInfo::VResultValue VImportResultInfo::GetState() const
{
    return mState;
}

void VImportResultInfo::SetState(VResultValue const& p_state)
{
    mState = p_state;
}

// Message "Done" with warnings "a" and "b" gives "Done(Warnings: {a}{b})"; without warnings the
// message is returned unchanged. The stored message is not altered, so repeated calls do not pile
// up warnings.
std::wstring VImportResultInfo::GetMessageW() const
{
    std::wstring text = mMessage;
    if (!mWarnings.empty()) {
        text += L"(Warnings: ";
        for (std::wstring const& warning : mWarnings) {
            text += L"{" + warning + L"}";
        }
        text += L")";
    }
    return text;
}

void VImportResultInfo::SetMessage(std::wstring const& p_message)
{
    mMessage = p_message;
}

}  // namespace NODX220::SmidgetsImport
