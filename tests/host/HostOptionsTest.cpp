#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "HostOptions.h"
#include "JsonChecker.h"

namespace OdxImportHost {
namespace {

TEST(HostOptionsTest, WrongCommandLines)
{
    struct VCase {
        std::vector<std::string> args;
        std::string error;
    };
    std::vector<VCase> const cases = {
        {{}, "no command given"},
        {{"dop"}, "expected a command and one file"},
        {{"frobnicate", "a.odx"}, "unknown command frobnicate"},
        {{"dop", "a.odx", "--id", "X"}, "dop needs --layer"},
        {{"dop", "a.odx", "--layer", "L"}, "dop needs --id"},
        {{"params", "a.odx", "--layer", "L"}, "params needs either --request or --response"},
        {{"params", "a.odx", "--layer", "L", "--request", "A", "--response", "B"},
         "params needs either --request or --response"},
        {{"param", "a.odx", "--layer", "L", "--request", "A"}, "param needs --param"},
        {{"load", "a.odx", "--protocol", "x2"}, "--protocol takes a number, not 'x2'"},
        {{"load", "a.odx", "--max-short-name", "-1"}, "--max-short-name takes a number, not '-1'"},
        {{"load", "a.odx", "--layer"}, "--layer needs a value"},
        {{"load", "a.odx", "--bogus"}, "unknown option --bogus"},
    };
    for (VCase const& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptionsTest, SettingsAndSelectors)
{
    std::string error;
    auto options = ParseHostOptions({"param", "f.pdx", "--layer", "Lay\xC3\xA9r", "--response", "R1", "--param", "P",
                                     "--dtc-attribute", "A", "--dtc-attribute", "B", "--target-manufacturer", "9",
                                     "--default-max-length", "4294967295", "--silent", "--log-level", "2"},
                                    error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->command, "param");
    EXPECT_EQ(options->file, "f.pdx");
    EXPECT_EQ(options->layer, L"Lay\u00E9r");
    EXPECT_EQ(options->responseId, L"R1");
    EXPECT_TRUE(options->requestId.empty());
    EXPECT_EQ(options->paramShortName, L"P");
    EXPECT_EQ(options->dtcAttributes, (std::set<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(options->targetManufacturer, 9);
    EXPECT_EQ(options->sourceManufacturer, 36);
    EXPECT_EQ(options->defaultMaxLength, 4294967295u);
    EXPECT_TRUE(options->silent);
    EXPECT_EQ(options->logLevel, 2);
}

// The program itself: exit codes and where its complaints go.
int RunHost(std::string const& p_arguments, std::string& p_stdout, std::string const& p_stderrFile = "/dev/null")
{
    std::string command = std::string(ODX_IMPORT_PROGRAM) + " " + p_arguments + " 2>" + p_stderrFile;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    std::size_t read = 0;
    p_stdout.clear();
    while ((read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        p_stdout.append(buffer, read);
    }
    int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HostProgramTest, ExitCodes)
{
    std::string out;
    EXPECT_EQ(RunHost("--help", out), 0);
    EXPECT_NE(out.find("odx-import load FILE"), std::string::npos);
    EXPECT_EQ(RunHost("dop", out), 2);
    EXPECT_EQ(RunHost("load /no/such/file.odx-d", out), 2);
    EXPECT_TRUE(out.empty());
}

std::string const kExample = std::string(ODX_EXAMPLES_DIR) + "/window-lifter.odx-d";

TEST(HostProgramTest, LoadReportsCountsAndDiagnostics)
{
    std::string out;
    ASSERT_EQ(RunHost("load " + kExample, out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "");
    EXPECT_NE(out.find("\"BASE-VARIANT\": 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"STRUCTURE\": 1"), std::string::npos) << out;
    EXPECT_NE(out.find("\"errors\": 0"), std::string::npos) << out;
}

TEST(HostProgramTest, EmptyImportDocumentIsValidJson)
{
    std::string out;
    ASSERT_EQ(RunHost("units " + kExample, out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    EXPECT_NE(out.find("\"document\": {"), std::string::npos);
    EXPECT_NE(out.find("\"returned\": null"), std::string::npos);
}

TEST(HostProgramTest, UnknownLayerOrIdIsAUsageError)
{
    std::string out;
    EXPECT_EQ(RunHost("dop " + kExample + " --layer Nowhere --id DOP_Position", out), 2);
    EXPECT_EQ(RunHost("dop " + kExample + " --layer WindowLifter --id NoSuchDop", out), 2);
    EXPECT_EQ(RunHost("params " + kExample + " --layer WindowLifter --request NoSuchRequest", out), 2);
    EXPECT_TRUE(out.empty());
}

TEST(HostProgramTest, DopCommandWritesTheResultObject)
{
    std::string out;
    ASSERT_EQ(RunHost("dop " + kExample + " --layer WindowLifter --id DOP_Identical8 --silent", out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    EXPECT_NE(out.find("\"result\": {\"state\": "), std::string::npos) << out;
}

TEST(HostProgramTest, BrokenFileIsAUsageError)
{
    std::string const broken = ::testing::TempDir() + "broken.odx-d";
    FILE* file = std::fopen(broken.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("<ODX><DIAG-LAYER-CONTAINER", file);
    std::fclose(file);
    std::string out;
    std::string const errors = ::testing::TempDir() + "broken.err";
    EXPECT_EQ(RunHost("load " + broken, out, errors), 2);
    FILE* err = std::fopen(errors.c_str(), "r");
    ASSERT_NE(err, nullptr);
    char line[512] = {};
    EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    EXPECT_NE(std::string(line).find("broken.odx-d"), std::string::npos) << line;
}

}  // namespace
}  // namespace OdxImportHost
