/*
 * Counts and remembers each dump request, then writes a one-line text file if the path names a
 * file in an existing folder. The request is recorded before the path is checked, so a refused one
 * still shows up in GetDumpRequestCount and GetLastDumpRequest until ResetDumpRequests clears
 * both.
 */
#include "crashdump/CrashHandling.h"

#include <fstream>
#include <sys/stat.h>

namespace NCustomCrashHandling {

namespace {

int gRequestCount = 0;
VDumpRequest gLastRequest;

// Paths come from the caller as wide text; file names here are bytes.
std::string ToNarrow(std::wstring const& p_text)
{
    std::string out;
    for (wchar_t c : p_text) {
        // Each wchar_t outside 0 to 0x7F becomes one underscore; the lower bound matters where
        // wchar_t is signed.
        out += (c >= 0 && c < 0x80) ? static_cast<char>(c) : '_';
    }
    return out;
}

bool IsFolder(std::string const& p_path)
{
    struct stat info {};
    return !p_path.empty() && ::stat(p_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

bool CreateDumpFile(int p_dumpType, wchar_t const* p_path, wchar_t const* p_secondText, void* p_exceptionPointers,
                    int p_flag)
{
    ++gRequestCount;
    gLastRequest = VDumpRequest{p_dumpType, p_path != nullptr ? p_path : L"", p_secondText != nullptr,
                                p_exceptionPointers != nullptr, p_flag};

    std::string path = ToNarrow(gLastRequest.path);
    // The last separator of either kind splits the path: out\logs/a.dmp gives folder out\logs and
    // file a.dmp. A bare file name is refused.
    auto separator = path.find_last_of("\\/");
    if (separator == std::string::npos) {
        return false;
    }
    std::string folder = path.substr(0, separator);
    std::string file = path.substr(separator + 1);
    if (file.empty() || !IsFolder(folder)) {
        return false;
    }
    std::ofstream out(folder + "/" + file);
    out << "process dump stand-in, type " << p_dumpType << "\n";
    return static_cast<bool>(out);
}

int GetDumpRequestCount()
{
    return gRequestCount;
}

VDumpRequest GetLastDumpRequest()
{
    return gLastRequest;
}

void ResetDumpRequests()
{
    gRequestCount = 0;
    gLastRequest = VDumpRequest{};
}

}  // namespace NCustomCrashHandling
