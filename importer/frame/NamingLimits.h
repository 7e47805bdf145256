// The length limits of created names and the cut the naming rules apply.
#pragma once

#include <cstdint>
#include <string>

#include "frame/SmidgetsImportEnvironment.h"

namespace NODX220::SmidgetsImport {

inline constexpr std::size_t kMaxLongNameLength = 255;

inline bool IsShortNameTooLong(std::wstring const& p_shortName)
{
    return p_shortName.size() > GetMaxShortNameLength();
}

// A short name longer than the limit keeps its first limit - 1 characters.
// The count is an unsigned 32-bit value, so a limit of 0 keeps every name
// whole (and calls every name too long).
inline std::wstring CutShortName(std::wstring const& p_shortName)
{
    if (!IsShortNameTooLong(p_shortName)) {
        return p_shortName;
    }
    std::uint32_t keep = GetMaxShortNameLength() - 1u;
    return p_shortName.substr(0, keep);
}

inline std::wstring CutLongName(std::wstring const& p_longName)
{
    return p_longName.substr(0, kMaxLongNameLength);
}

}  // namespace NODX220::SmidgetsImport
