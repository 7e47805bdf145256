// Zip archives made in tests, for PDX files with chosen members.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <zip.h>

namespace OdxTestSupport {

// A zip archive with the given members (name, content), in this order, as
// bytes; stored members stand in it as they are, so that a test can find
// and change their bytes.
inline std::string MakeZip(const std::vector<std::pair<std::string, std::string>>& p_members, bool p_stored = false)
{
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("odx-test-" + std::to_string(::getpid()) + ".zip");
    int error = 0;
    zip_t* pArchive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    EXPECT_NE(pArchive, nullptr);
    if (pArchive == nullptr) {
        return {};
    }
    for (const auto& member : p_members) {
        zip_source_t* pSource = zip_source_buffer(pArchive, member.second.data(), member.second.size(), 0);
        const zip_int64_t index = zip_file_add(pArchive, member.first.c_str(), pSource, ZIP_FL_OVERWRITE);
        if (p_stored && index >= 0) {
            zip_set_file_compression(pArchive, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
        }
    }
    zip_close(pArchive);
    std::string bytes;
    if (std::FILE* pFile = std::fopen(path.c_str(), "rb")) {
        char chunk[4096];
        std::size_t got = 0;
        while ((got = std::fread(chunk, 1, sizeof(chunk), pFile)) > 0) {
            bytes.append(chunk, got);
        }
        std::fclose(pFile);
    }
    std::filesystem::remove(path);
    return bytes;
}

}  // namespace OdxTestSupport
