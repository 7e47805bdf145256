// Stand-in for the host's logging library: a process-wide logger with an
// enabled flag, a group mask, a level and named groups, plus a replaceable
// sink so that tests can capture what is written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#define LOGGING_EXPORT __attribute__((visibility("default")))

namespace NQuillonSharedUtil::Logging {

struct VLogLevel {
    enum VSeverityLevel : int {
        Error = 0,
        Warning = 1,
        Info = 2,
        Progress = 3,
        Debug = 4,
    };
};

// One record built by streaming texts and numbers into it.
class LOGGING_EXPORT VDecoratedLogRecord {
public:
    VDecoratedLogRecord(VLogLevel::VSeverityLevel p_level, std::uint32_t p_groupId);

    VDecoratedLogRecord& operator<<(wchar_t const* p_text);
    VDecoratedLogRecord& operator<<(std::wstring const& p_text);
    VDecoratedLogRecord& operator<<(unsigned int p_value);

    VLogLevel::VSeverityLevel GetLevel() const { return mLevel; }
    std::uint32_t GetGroupId() const { return mGroupId; }
    std::wstring GetText() const { return mText.str(); }

private:
    VLogLevel::VSeverityLevel mLevel;
    std::uint32_t mGroupId;
    std::wostringstream mText;
};

// What reaches the sink: one written line.
struct VLogLine {
    VLogLevel::VSeverityLevel level;
    std::uint32_t groupId;
    std::wstring text;
    bool decorated;
};

class LOGGING_EXPORT VLogging {
public:
    using Sink = std::function<void(VLogLine const&)>;

    static VLogging& GetInstance();

    bool IsEnabled() const { return mbEnabled; }
    void SetEnabled(bool p_enabled) { mbEnabled = p_enabled; }
    std::uint32_t GetGlobalLogGroupMask() const { return mGroupMask; }
    void SetGlobalLogGroupMask(std::uint32_t p_mask) { mGroupMask = p_mask; }
    VLogLevel::VSeverityLevel GetGlobalLogLevel() const { return mLevel; }
    void SetGlobalLogLevel(VLogLevel::VSeverityLevel p_level) { mLevel = p_level; }

    // Each new name gets the next free bit; a known name gets its old id.
    // Past 32 names there is no bit left and the id is 0, which no mask holds.
    std::uint32_t GetOrCreateGroupId(char const* p_groupName);

    // A plain line is written as given: its caller has already decided that
    // it is wanted.
    void Log(VLogLevel::VSeverityLevel p_level, std::uint32_t p_groupId, wchar_t const* p_text);
    // A record is filtered here, by the enabled flag, the group mask and the level.
    void Log(VDecoratedLogRecord const& p_record);

    // Replaces where lines go; an empty sink restores the default (stderr).
    void SetSink(Sink p_sink);

private:
    VLogging();
    void Write(VLogLine const& p_line);

    bool mbEnabled = false;
    std::uint32_t mGroupMask = 0;
    VLogLevel::VSeverityLevel mLevel = VLogLevel::Error;
    std::map<std::string, std::uint32_t> mGroups;
    Sink mSink;
};

}  // namespace NQuillonSharedUtil::Logging
