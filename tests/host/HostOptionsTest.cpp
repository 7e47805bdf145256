#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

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

}  // namespace
}  // namespace OdxImportHost
