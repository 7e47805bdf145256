/*
 * Checks what reaches the log, and what reaches the import result instead, for plain lines,
 * records, warnings and failed assertions. The logging tests create a VLogCapture, emit something
 * and then read the captured lines back. The enabled flag, group mask, level, silent flag and
 * current warning container are shared process state, so the order of configuring, emitting and
 * clearing decides what a check sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "frame/Diagnostics.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxsmidgets/LgAssertException.h"
#include "textcodec/Utf8.h"

namespace NODX220::SmidgetsImport {
namespace {

using OdxTestSupport::VLogCapture;

// The flag lives in the singleton, so it keeps this value after the calling statement until it is
// set again.
void SetSilent(bool p_silent)
{
    VOdxSmidgetsSilent::GetInstance().SetSilent(p_silent);
}

TEST(DiagnosticsTest, EveryUnitSharesTheImportersLogGroup)
{
    auto& logging = NQuillonSharedUtil::Logging::VLogging::GetInstance();
    // Asking for a known name gives back the id already handed out for it, so equality shows that
    // the constant was registered under this name.
    EXPECT_EQ(kLogGroupId, logging.GetOrCreateGroupId("GroupTollan"));
    // The id is used as a bit mask in the next test, and a zero id would have no bit to match.
    EXPECT_NE(kLogGroupId, 0u);
    EXPECT_NE(logging.GetOrCreateGroupId("SomeOtherComponent"), kLogGroupId);
}

TEST(DiagnosticsTest, PlainLineNeedsEnabledGroupAndLevel)
{
    struct VCase {
        bool enabled;
        bool groupInMask;
        int globalLevel;
        int lineLevel;
        bool written;
    };
    std::vector<VCase> const cases = {
        {true, true, 2, 0, true},  {true, true, 2, 1, true},   {true, true, 2, 2, true},
        {true, true, 2, 3, false}, {false, true, 3, 0, false}, {true, false, 3, 0, false},
        {true, true, 0, 0, true},  {true, true, 0, 1, false},
    };
    VLogCapture log;
    for (VCase const& c : cases) {
        log.Clear();
        // The complement sets every bit except the group's own, so the masked-out case tests the
        // group's bit and not merely a nonzero mask.
        unsigned mask = c.groupInMask ? kLogGroupId : ~kLogGroupId;
        VLogCapture::Configure(c.enabled, mask, c.globalLevel);
        LogLine(c.lineLevel, L"text");
        // A fatal check, because the code below reads the first line and needs it to exist.
        ASSERT_EQ(log.Lines().size(), c.written ? 1u : 0u)
            << "enabled " << c.enabled << " mask " << c.groupInMask << " level " << c.globalLevel << " line "
            << c.lineLevel;
        if (c.written) {
            EXPECT_EQ(log.Lines()[0].text, L"ZAZ Adido: text");
            EXPECT_EQ(log.Lines()[0].level, c.lineLevel);
            EXPECT_FALSE(log.Lines()[0].decorated);
        }
    }
}

TEST(DiagnosticsTest, SilentHidesPlainLinesButNotRecordsOrAssertions)
{
    // Level 3 admits the levels used here, which leaves the silent flag as the reason for a
    // missing line.
    VLogCapture log(3);
    SetSilent(true);
    LogLineUnlessSilent(0, L"skip");
    LogLineUnlessSilent(3, L"progress");
    Diagnostics::ReportWarning(L"warning");
    EXPECT_TRUE(log.Lines().empty());

    LogRecord(2, L"record");
    EXPECT_THROW(LG_ASSERT(1 == 2, 7), VLgAssertException);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, L"record");  // no prefix
    EXPECT_TRUE(log.Lines()[0].decorated);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the rest of the report holds the file and line.
    EXPECT_EQ(log.Lines()[1].text.rfind(L"\nAn unexpected error occurred.", 0), 0u);
}

TEST(DiagnosticsTest, RecordsGoToTheLoggerWheneverEnabled)
{
    VLogCapture log(0);
    LogRecord(0, L"kept");
    LogRecord(2, L"filtered by the logger's own level");
    // A full mask and level 3 leave the disabled flag as the only thing that can stop the next
    // record.
    VLogCapture::Configure(false, 0xFFFFFFFFu, 3);
    LogRecord(0, L"disabled");
    ASSERT_EQ(log.Texts(), std::vector<std::wstring>{L"kept"});
}

TEST(DiagnosticsTest, WarningRule)
{
    VLogCapture log(3);
    VImportResultInfo result;

    // Not silent: a level-1 line, nothing in the result.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    Diagnostics::ReportWarning(L"loud");
    ASSERT_EQ(log.Texts(), std::vector<std::wstring>{L"ZAZ Adido: loud"});
    EXPECT_EQ(log.Lines()[0].level, 1);
    EXPECT_TRUE(result.GetWarnings().empty());

    // Silent with a container: into the result, unchanged, no line.
    log.Clear();
    SetSilent(true);
    Diagnostics::ReportWarning(L"quiet");
    // The same text is sent twice to show that the result keeps duplicates instead of merging
    // them.
    Diagnostics::ReportWarning(L"quiet");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(result.GetMessageW(), L"(Warnings: {quiet}{quiet})");

    // Silent without a container: dropped.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
    // The container pointed at the local result; it is cleared first, so the size of 2 below shows
    // that this warning no longer reaches it.
    Diagnostics::ReportWarning(L"lost");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(result.GetWarnings().size(), 2u);
}

TEST(DiagnosticsTest, AssertionReportText)
{
    VLogCapture log(0);
    // Must equal the line of the assertion two lines further down; inserting a line between them
    // breaks the expected text.
    int const line = __LINE__ + 2;
    try {
        // The given text takes the place of the real condition, so the exception and the report
        // quote HasDiagLayer() and not false.
        LG_ASSERT_TEXT(false, "HasDiagLayer()", 60001);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "HasDiagLayer()");
        EXPECT_EQ(assertion.GetErrorCode(), 60001);
    }
    std::wstring const expected =
        L"\nAn unexpected error occurred. The current import operation must be aborted. Please try to import "
        L"again. If the issue persists, the following information might help Norvik to provide you with a "
        L"solution as quickly as possible: Error code '60001'. Expression: 'HasDiagLayer()'. File: "
        L"'DiagnosticsTest.cpp'. Line: '" +
        std::to_wstring(line) + L"'. Version: '" + Diagnostics::kVersionText + L"'. ";
    // This test program is not the console import tool: no dump, no second line.
    ASSERT_EQ(log.Texts(), std::vector<std::wstring>{expected});
    EXPECT_EQ(log.Lines()[0].level, 0);
}

TEST(DiagnosticsTest, AssertionWithoutLoggingStillThrows)
{
    // Throwing must not depend on logging: callers rely on the exception to stop the import even
    // when no report can be written.
    VLogCapture log(0);
    VLogCapture::Configure(false, 0xFFFFFFFFu, 3);
    EXPECT_THROW(LG_ASSERT(false, 0), VLgAssertException);
    EXPECT_TRUE(log.Lines().empty());
}

// The release number is the project's, which odx-import --version prints.
TEST(DiagnosticsTest, VersionTextStartsWithTheProjectsRelease)
{
    std::wstring const version = Diagnostics::kVersionText;
    // Compares the part before the first space. Without a space, find gives npos and substr
    // returns the whole text, so a bare release number works too.
    EXPECT_EQ(version.substr(0, version.find(L' ')), NTextCodec::FromUtf8(ODX_PROJECT_VERSION));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
