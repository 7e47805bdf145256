// The system's reason for a failed call, as the host's one-line errors
// show it.
#pragma once

#include <string>
#include <system_error>

namespace OdxImportHost {

// "no space left on device": the system's text with a small first letter,
// so that it reads on after "cannot write FILE: ".
inline std::string SystemErrorText(std::error_code const& p_error)
{
    std::string reason = p_error.message();
    if (!reason.empty() && reason[0] >= 'A' && reason[0] <= 'Z') {
        reason[0] = static_cast<char>(reason[0] - 'A' + 'a');
    }
    return reason;
}

inline std::string SystemErrorText(int p_errno)
{
    return SystemErrorText(std::error_code(p_errno, std::generic_category()));
}

}  // namespace OdxImportHost
