// How every unit of the importer reports: plain log lines with the
// "ZAZ Adido: " prefix, decorated records, the warning rule and the assertion
// idiom. Each unit that includes this header registers the log group once
// during static initialisation and keeps the id for all its lines.
#pragma once

#include <cstdint>
#include <string>

namespace NODX220::SmidgetsImport::Diagnostics {

// The importer's own log group; every unit gets the same id for it.
inline constexpr char kLogGroupName[] = "GroupTollan";
inline constexpr wchar_t kLinePrefix[] = L"ZAZ Adido: ";
// Release number and release date of this build, named in assertion reports.
inline constexpr wchar_t kVersionText[] = L"1.0.0 2026-12-26";

std::uint32_t RegisterLogGroup(char const* p_groupName);

bool IsSilent();

// A plain line: written only when logging is enabled, the group is in the
// global mask and the global level is at least p_level; prefixed.
void WritePlainLine(std::uint32_t p_groupId, int p_level, std::wstring const& p_text);

// A decorated record: handed to the logger whenever logging is enabled; the
// logger applies its own mask and level. No prefix, whatever the silent flag.
void WriteRecord(std::uint32_t p_groupId, int p_level, std::wstring const& p_text);

// The warning rule: silent, the text goes to the current warning container
// (or nowhere when there is none); otherwise it is a level-1 plain line.
void ReportWarning(std::wstring const& p_text);
// How many warnings this thread has reported so far, wherever they went: a
// check tells by it whether an element raised one.
std::uint64_t ReportedWarningCount();

// Writes the assertion report (and, inside the console import tool, a process
// dump) and throws VLgAssertException. p_file is the base name of the source.
[[noreturn]] void AssertionFailed(char const* p_expression, int p_errorCode, char const* p_file, int p_line,
                                  std::uint32_t p_groupId);

}  // namespace NODX220::SmidgetsImport::Diagnostics

namespace {

// This unit's id of the importer's log group.
const std::uint32_t kLogGroupId =
    ::NODX220::SmidgetsImport::Diagnostics::RegisterLogGroup(::NODX220::SmidgetsImport::Diagnostics::kLogGroupName);

inline void LogLine(int p_level, std::wstring const& p_text)
{
    ::NODX220::SmidgetsImport::Diagnostics::WritePlainLine(kLogGroupId, p_level, p_text);
}

// Skip lines, warnings and progress lines vanish while the call is silent.
inline void LogLineUnlessSilent(int p_level, std::wstring const& p_text)
{
    if (!::NODX220::SmidgetsImport::Diagnostics::IsSilent()) {
        LogLine(p_level, p_text);
    }
}

inline void LogRecord(int p_level, std::wstring const& p_text)
{
    ::NODX220::SmidgetsImport::Diagnostics::WriteRecord(kLogGroupId, p_level, p_text);
}

}  // namespace

// Checks an invariant; a broken one is reported and ends in VLgAssertException.
// The report names the expression as written here.
#define LG_ASSERT(condition, errorCode) LG_ASSERT_TEXT(condition, #condition, errorCode)

// The same with the expression text given separately, where the report must
// name a text that differs from the code.
#define LG_ASSERT_TEXT(condition, expressionText, errorCode)                                                  \
    do {                                                                                                      \
        if (!(condition)) {                                                                                   \
            ::NODX220::SmidgetsImport::Diagnostics::AssertionFailed(expressionText, errorCode, __FILE_NAME__, \
                                                                    __LINE__, kLogGroupId);                   \
        }                                                                                                     \
    } while (false)
