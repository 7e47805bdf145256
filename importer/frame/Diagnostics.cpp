/*
 * Filters and writes the importer's log output and turns broken invariants into exceptions. Plain
 * lines pass a group and level test here, while decorated records need only enabled logging. A
 * warning is counted for its thread first and then goes to the warning container or becomes a
 * plain line, depending on the silent flag. A failed assertion may write a dump and a report, but
 * ends in a throw in every case.
 */
#include "frame/Diagnostics.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>

#include "crashdump/CrashHandling.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "logging/VLogging.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport::Diagnostics {

namespace {

using NQuillonSharedUtil::Logging::VLogging;
using Level = NQuillonSharedUtil::Logging::VLogLevel::VSeverityLevel;

// Only the maker's console import tool writes process dumps.
constexpr char kDumpingProcessName[] = "Pellquist.exe";

// The mask is tested bitwise: group id 4 passes mask 6 but not mask 3. A lower level is more
// urgent: with the global level at 1, lines of level 0 and 1 are written and those of level 2 are
// not.
bool IsLineWanted(std::uint32_t p_groupId, int p_level)
{
    VLogging& logging = VLogging::GetInstance();
    return logging.IsEnabled() && (p_groupId & logging.GetGlobalLogGroupMask()) != 0 &&
           static_cast<int>(logging.GetGlobalLogLevel()) >= p_level;
}

std::string CurrentProcessFileName()
{
    // The error code overload keeps a failed read from throwing; the empty name it gives matches
    // no process, so no dump is made.
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.filename().string();
}

// Milliseconds of a monotonic clock, cut to 32 bits as a tick count is.
std::uint32_t TickCount()
{
    auto now = std::chrono::steady_clock::now().time_since_epoch();
    // The cut makes the value wrap to 0 after 2^32 ms, about 49.7 days.
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

std::wstring ToWide(char const* p_text)
{
    std::wstring out;
    for (char const* c = p_text; c != nullptr && *c != '\0'; ++c) {
        // Going through unsigned char keeps bytes above 127 positive where char is signed: 0xE9
        // becomes 233. Each byte gives one wide character, so multi-byte sequences are not
        // decoded.
        out += static_cast<wchar_t>(static_cast<unsigned char>(*c));
    }
    return out;
}

}  // namespace

std::uint32_t RegisterLogGroup(char const* p_groupName)
{
    return VLogging::GetInstance().GetOrCreateGroupId(p_groupName);
}

bool IsSilent()
{
    return VOdxSmidgetsSilent::GetInstance().IsSilent();
}

void WritePlainLine(std::uint32_t p_groupId, int p_level, std::wstring const& p_text)
{
    if (!IsLineWanted(p_groupId, p_level)) {
        return;
    }
    std::wostringstream line;
    line << kLinePrefix << p_text;
    VLogging::GetInstance().Log(static_cast<Level>(p_level), p_groupId, line.str().c_str());
}

void WriteRecord(std::uint32_t p_groupId, int p_level, std::wstring const& p_text)
{
    VLogging& logging = VLogging::GetInstance();
    if (!logging.IsEnabled()) {
        return;
    }
    NQuillonSharedUtil::Logging::VDecoratedLogRecord record(static_cast<Level>(p_level), p_groupId);
    record << p_text;
    logging.Log(record);
}

namespace {

std::uint64_t& WarningCount()
{
    // Each thread starts at 0 and sees only its own warnings, so a count taken before and after a
    // step is not disturbed by other threads.
    thread_local std::uint64_t count = 0;
    return count;
}

}  // namespace

std::uint64_t ReportedWarningCount()
{
    return WarningCount();
}

void ReportWarning(std::wstring const& p_text)
{
    // Counted before the silent test, so that a warning dropped for lack of a container still
    // shows in the count.
    ++WarningCount();
    if (IsSilent()) {
        VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
        if (environment.HasCurrentWarningContainer()) {
            environment.GetCurrentWarningContainer().AppendWarningMessage(p_text);
        }
        return;
    }
    WritePlainLine(kLogGroupId, 1, p_text);
}

void AssertionFailed(char const* p_expression, int p_errorCode, char const* p_file, int p_line,
                     std::uint32_t p_groupId)
{
    std::wstring dumpPath;
    // Comes before the log filter, so the dump does not depend on the log settings. In other
    // processes the path stays empty, which also suppresses the second report line below.
    if (CurrentProcessFileName() == kDumpingProcessName) {
        dumpPath = L"D:\\Temp\\PellquistDump" + std::to_wstring(TickCount()) + L".dmp";
        NCustomCrashHandling::CreateDumpFile(1, dumpPath.c_str(), nullptr, nullptr, 1);
    }

    if (IsLineWanted(p_groupId, 0)) {
        VLogging& logging = VLogging::GetInstance();
        std::wostringstream report;
        report << L"\nAn unexpected error occurred. The current import operation must "
               << L"be aborted. Please try to import again. If the issue persists, the following information might help "
               << L"Norvik to provide you with a solution as quickly as possible: "
               << L"Error code '" << std::to_wstring(p_errorCode) << L"'. Expression: '" << ToWide(p_expression)
               << L"'. File: '" << ToWide(p_file) << L"'. Line: '" << std::to_wstring(p_line) << L"'. Version: '"
               << kVersionText << L"'. ";
        logging.Log(Level::Error, p_groupId, report.str().c_str());
        if (!dumpPath.empty()) {
            std::wstring second = L"More detailed, technical information has been stored in the following file: \"" +
                                  dumpPath + L"\".";
            logging.Log(Level::Error, p_groupId, second.c_str());
        }
    }
    // Outside the filter: with logging off the report is lost, but the caller still never
    // continues past a broken invariant.
    throw VLgAssertException(p_expression, p_errorCode);
}

}  // namespace NODX220::SmidgetsImport::Diagnostics
