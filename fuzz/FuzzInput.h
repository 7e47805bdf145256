// What both fuzz targets do with their input: one ODX document (any encoding
// the loader knows) or, when it starts like a zip archive, a PDX, loaded with
// small limits so that one input stays fast.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "odxmodel/OdxLoader.h"

namespace odxfuzz {

inline NODX220::VOdxLoadOptions LoadOptions()
{
    NODX220::VOdxLoadOptions options;
    options.mMaxFileSize = 1u << 20;
    options.mMaxArchiveMemberSize = 1u << 20;
    options.mMaxArchiveTotalSize = 4u << 20;
    options.mMaxArchiveMembers = 16;
    options.mMaxSdgDepth = 32;
    options.mCheckThreads = 1;
    return options;
}

inline std::string_view Bytes(const std::uint8_t* p_pData, std::size_t p_size)
{
    return std::string_view(reinterpret_cast<const char*>(p_pData), p_size);
}

inline void AddInput(NODX220::VOdxLoad& p_load, std::string_view p_bytes)
{
    if (p_bytes.size() >= 4 && p_bytes.substr(0, 4) == std::string_view("PK\x03\x04", 4)) {
        p_load.AddArchive(p_bytes, "fuzz.pdx");
    } else {
        p_load.AddText(p_bytes, "fuzz.odx-d");
    }
}

}  // namespace odxfuzz
