/*
 * Checks how ParseHostOptions turns a list of arguments into options or into an error text. A
 * wrong list must give an empty optional and put its reason into the string passed by reference; a
 * right one gives an optional whose fields are then compared. The tests share no state. Error
 * texts are compared in full, so a new command, a new permitted value or a new wording has to be
 * entered here as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HostOptions.h"

namespace OdxImportHost {
namespace {

TEST(HostOptionsTest, WrongCommandLines)
{
    // The arguments as the host would get them, without the program name, and the exact error
    // text.
    struct VCase {
        std::vector<std::string> args;
        std::string error;
    };
    // Some rows also fix which complaint comes first. load does not take --layer, yet "--layer" at
    // the end of the line is reported as lacking its value, not as out of place. A value may start
    // with a dash: "-1" is read as the value and then refused.
    std::vector<VCase> const cases = {
        {{}, "no command given"},
        {{"dop"}, "expected a command and at least one file"},
        {{"frobnicate", "a.odx"}, "unknown command frobnicate (commands: load, odx, units, dop, param, dtc, params, "
                                  "telegram)"},
        {{"dop", "a.odx", "--id", "X"}, "dop needs --layer"},
        {{"dop", "a.odx", "--layer", "L"}, "dop needs --id"},
        {{"params", "a.odx", "--layer", "L"}, "params needs either --request or --response"},
        {{"params", "a.odx", "--layer", "L", "--request", "A", "--response", "B"},
         "params needs either --request or --response"},
        {{"param", "a.odx", "--layer", "L", "--request", "A"}, "param needs --param"},
        {{"odx", "a.odx", "--protocol", "x2"}, "--protocol takes one of 0, 1, 2, 3, not 'x2'"},
        {{"odx", "a.odx", "--max-short-name", "-1"}, "--max-short-name takes a number, not '-1'"},
        {{"load", "a.odx", "--layer"}, "--layer needs a value"},
        {{"load", "a.odx", "--bogus"}, "unknown option --bogus"},
        // Enumerations take the values the importer tells apart.
        {{"odx", "a.odx", "--protocol", "12345"}, "--protocol takes one of 0, 1, 2, 3, not '12345'"},
        {{"dtc", "a.odx", "--source-manufacturer", "5"}, "--source-manufacturer takes one of 1, 4, 8, 9, 10, 14, 36, "
                                                         "not '5'"},
        {{"dtc", "a.odx", "--target-manufacturer", "-1"}, "--target-manufacturer takes one of 1, 4, 8, 9, 10, 14, "
                                                          "36, not '-1'"},
        {{"odx", "a.odx", "--log-level", "4"}, "--log-level takes one of 0, 1, 2, 3, not '4'"},
        // Options that the command would ignore.
        {{"odx", "a.odx", "--fallback"}, "--fallback does not apply to odx (only to dop)"},
        {{"load", "a.odx", "--silent"}, "--silent does not apply to load (only to odx, dop, param, dtc, params, "
                                        "telegram)"},
        {{"units", "a.odx", "--silent"}, "--silent does not apply to units (only to odx, dop, param, dtc, params, "
                                         "telegram)"},
        {{"load", "a.odx", "--log-level", "2"}, "--log-level does not apply to load (only to odx, units, dop, param, "
                                                "dtc, params, telegram)"},
        {{"odx", "a.odx", "--layer", "L"}, "--layer does not apply to odx (only to dop, param, dtc, params, telegram)"},
        {{"params", "a.odx", "--layer", "L", "--request", "R", "--param", "P"},
         "--param does not apply to params (only to param)"},
        {{"dop", "a.odx", "--layer", "L", "--id", "X", "--hex-dump-as-field"},
         "--hex-dump-as-field does not apply to dop (only to telegram)"},
        // An option that keeps one value, given twice.
        {{"dop", "a.odx", "--layer", "L", "--id", "X", "--id", "Y"}, "--id is given twice"},
        {{"odx", "a.odx", "--output", "x.json", "--output", "y.json"}, "--output is given twice"},
    };
    for (VCase const& c : cases) {
        // New for each case, so that the text of an earlier case cannot stand in for a missing
        // one.
        std::string error;
        EXPECT_FALSE(ParseHostOptions(c.args, error).has_value());
        EXPECT_EQ(error, c.error);
    }
}

TEST(HostOptionsTest, SettingsAndSelectors)
{
    std::string error;
    // The two bytes C3 A9 are the UTF-8 form of U+00E9. The layer must come out as five wide
    // characters, which shows that arguments are decoded and not widened byte by byte.
    auto options = ParseHostOptions({"param", "f.pdx", "--layer", "Lay\xC3\xA9r", "--response", "R1", "--param", "P",
                                     "--dtc-attribute", "A", "--dtc-attribute", "B", "--target-manufacturer", "9",
                                     "--default-max-length", "4294967295", "--silent", "--log-level", "2"},
                                    error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->command, "param");
    EXPECT_EQ(options->files, (std::vector<std::string>{"f.pdx"}));
    EXPECT_EQ(options->layer, L"Lay\u00E9r");
    EXPECT_EQ(options->responseId, L"R1");
    // Just --response was given, and the selector not given stays empty.
    EXPECT_TRUE(options->requestId.empty());
    EXPECT_EQ(options->paramShortName, L"P");
    // --dtc-attribute may be repeated and collects its values, unlike --id or --output, which are
    // refused the second time.
    EXPECT_EQ(options->dtcAttributes, (std::set<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(options->targetManufacturer, 9);
    // Not on the command line, so this is the default; the target manufacturer above was set to 9.
    EXPECT_EQ(options->sourceManufacturer, 36);
    // 4294967295 is 2^32 - 1, the largest 32-bit unsigned value, and must be neither refused nor
    // cut.
    EXPECT_EQ(options->defaultMaxLength, 4294967295u);
    EXPECT_TRUE(options->silent);
    EXPECT_EQ(options->logLevel, 2);
}

TEST(HostOptionsTest, SeveralFilesLoadAsOneSet)
{
    std::string error;
    // The first word is the command and the words after it are files, kept in the order given.
    auto options = ParseHostOptions({"units", "a.odx-d", "b.odx-d", "c.pdx"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_EQ(options->files, (std::vector<std::string>{"a.odx-d", "b.odx-d", "c.pdx"}));
    // --version stands alone: the demand for a command and a file does not apply to it.
    options = ParseHostOptions({"--version"}, error);
    ASSERT_TRUE(options.has_value()) << error;
    EXPECT_TRUE(options->version);
}

}  // namespace
}  // namespace OdxImportHost
