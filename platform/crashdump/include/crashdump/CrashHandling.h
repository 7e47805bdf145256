// Stand-in for the host's crash-dump library. It cannot write a real process
// dump; it records each request and, when the target folder exists, writes a
// small text file in place of the dump so that a caller's path handling can
// be checked end to end.
#pragma once

#include <string>

#define CRASHDUMP_EXPORT __attribute__((visibility("default")))

namespace NCustomCrashHandling {

// The last request, as the stand-in saw it.
struct VDumpRequest {
    int dumpType = 0;
    std::wstring path;
    bool hasSecondText = false;
    bool hasExceptionPointers = false;
    int flag = 0;
};

// The path may use '\' or '/' as separator; its folder is everything before
// the last one. Returns true when the file was written.
CRASHDUMP_EXPORT bool CreateDumpFile(int p_dumpType, wchar_t const* p_path, wchar_t const* p_secondText,
                                     void* p_exceptionPointers, int p_flag);

// For tests: how many requests there were, and the last one.
CRASHDUMP_EXPORT int GetDumpRequestCount();
CRASHDUMP_EXPORT VDumpRequest GetLastDumpRequest();
CRASHDUMP_EXPORT void ResetDumpRequests();

}  // namespace NCustomCrashHandling
