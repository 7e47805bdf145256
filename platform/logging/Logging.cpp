/*
 * Turns log calls into VLogLine values and hands them to one output point. Both Log overloads end
 * in Write, which calls the installed sink or, when there is none, prints UTF-8 to stderr. The
 * plain overload goes straight there, while a streamed record must first pass the enabled flag,
 * the group mask and the level. That state lives in the one instance from GetInstance and is
 * changed without a lock.
 */
#include "logging/VLogging.h"

#include <cstdio>

#include "textcodec/Utf8.h"

namespace NQuillonSharedUtil::Logging {

namespace {

void WriteToStderr(VLogLine const& p_line)
{
    std::string text = NTextCodec::ToUtf8(p_line.text);
    std::fprintf(stderr, "[log %d] %s\n", static_cast<int>(p_line.level), text.c_str());
}

}  // namespace

VDecoratedLogRecord::VDecoratedLogRecord(VLogLevel::VSeverityLevel p_level, std::uint32_t p_groupId)
    : mLevel(p_level), mGroupId(p_groupId)
{
}

VDecoratedLogRecord& VDecoratedLogRecord::operator<<(wchar_t const* p_text)
{
    // Streaming a null wide string is undefined behaviour, so a null adds nothing and the chain
    // goes on.
    if (p_text != nullptr) {
        mText << p_text;
    }
    return *this;
}

VDecoratedLogRecord& VDecoratedLogRecord::operator<<(std::wstring const& p_text)
{
    mText << p_text;
    return *this;
}

VDecoratedLogRecord& VDecoratedLogRecord::operator<<(unsigned int p_value)
{
    // Plain digits, where a stream could insert the locale's digit grouping.
    mText << std::to_wstring(p_value);
    return *this;
}

VLogging::VLogging() = default;

VLogging& VLogging::GetInstance()
{
    static VLogging instance;
    return instance;
}

std::uint32_t VLogging::GetOrCreateGroupId(char const* p_groupName)
{
    // A null name shares the group of the empty name.
    std::string name = p_groupName != nullptr ? p_groupName : "";
    auto found = mGroups.find(name);
    if (found != mGroups.end()) {
        return found->second;
    }
    // Uses the size before the insert: with two names known, the third gets 1 << 2 = 4. Shifting
    // by 32 would be undefined, hence the bound.
    std::uint32_t id = mGroups.size() < 32 ? (std::uint32_t{1} << mGroups.size()) : 0;
    mGroups.emplace(name, id);
    return id;
}

void VLogging::Log(VLogLevel::VSeverityLevel p_level, std::uint32_t p_groupId, wchar_t const* p_text)
{
    Write(VLogLine{p_level, p_groupId, p_text != nullptr ? p_text : L"", false});
}

void VLogging::Log(VDecoratedLogRecord const& p_record)
{
    // Lower numbers are more severe: at Warning (1), Info (2) is dropped because 1 < 2, and Error
    // (0) passes.
    if (!mbEnabled || (p_record.GetGroupId() & mGroupMask) == 0 || mLevel < p_record.GetLevel()) {
        return;
    }
    Write(VLogLine{p_record.GetLevel(), p_record.GetGroupId(), p_record.GetText(), true});
}

void VLogging::SetSink(Sink p_sink)
{
    mSink = std::move(p_sink);
}

void VLogging::Write(VLogLine const& p_line)
{
    // Calling an empty std::function would throw std::bad_function_call.
    if (mSink) {
        mSink(p_line);
    } else {
        WriteToStderr(p_line);
    }
}

}  // namespace NQuillonSharedUtil::Logging
