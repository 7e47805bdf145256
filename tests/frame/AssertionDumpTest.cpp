// Built as a program named "Pellquist.exe", the maker's console import tool,
// the one process in which an assertion writes a process dump first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "crashdump/CrashHandling.h"
#include "frame/Diagnostics.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

std::string Narrow(std::wstring const& p_text)
{
    return std::string(p_text.begin(), p_text.end());
}

TEST(AssertionDumpTest, ConsoleToolWritesDumpAndNamesIt)
{
    // The dump folder of the tool, made inside a scratch folder.
    std::filesystem::path scratch = std::filesystem::temp_directory_path() / "odx-assertion-dump-test";
    std::filesystem::remove_all(scratch);
    std::filesystem::create_directories(scratch / "D:\\Temp");
    std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(scratch);

    OdxTestSupport::VLogCapture log(0);
    NCustomCrashHandling::ResetDumpRequests();
    EXPECT_THROW(LG_ASSERT(false, 4556655), VLgAssertException);

    ASSERT_EQ(NCustomCrashHandling::GetDumpRequestCount(), 1);
    NCustomCrashHandling::VDumpRequest request = NCustomCrashHandling::GetLastDumpRequest();
    EXPECT_EQ(request.dumpType, 1);
    EXPECT_FALSE(request.hasSecondText);
    EXPECT_FALSE(request.hasExceptionPointers);
    EXPECT_EQ(request.flag, 1);
    std::wstring const prefix = L"D:\\Temp\\PellquistDump";
    ASSERT_EQ(request.path.rfind(prefix, 0), 0u);
    ASSERT_GT(request.path.size(), prefix.size() + 4);
    std::wstring tick = request.path.substr(prefix.size(), request.path.size() - prefix.size() - 4);
    EXPECT_EQ(tick.find_first_not_of(L"0123456789"), std::wstring::npos);
    EXPECT_EQ(request.path.substr(request.path.size() - 4), L".dmp");

    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[1].text,
              L"More detailed, technical information has been stored in the following file: \"" + request.path +
                  L"\".");
    EXPECT_TRUE(std::filesystem::exists(scratch / "D:\\Temp" / Narrow(L"PellquistDump" + tick + L".dmp")));

    // Logging off: no line, but the dump is still written.
    OdxTestSupport::VLogCapture::Configure(false, 0, 0);
    EXPECT_THROW(LG_ASSERT(false, 1), VLgAssertException);
    EXPECT_EQ(NCustomCrashHandling::GetDumpRequestCount(), 2);
    EXPECT_EQ(log.Lines().size(), 2u);

    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
