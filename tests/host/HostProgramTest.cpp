// The command-line host as a program: exit codes, output and what goes to
// stderr.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "JsonChecker.h"

namespace OdxImportHost {
namespace {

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
    EXPECT_NE(out.find("\"STRUCTURE\": 6"), std::string::npos) << out;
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

// Writes p_text to a file of the test's scratch folder and returns its path.
std::string WriteScratchFile(std::string const& p_name, std::string const& p_text)
{
    std::string const path = ::testing::TempDir() + p_name;
    FILE* file = std::fopen(path.c_str(), "w");
    EXPECT_NE(file, nullptr);
    if (file != nullptr) {
        std::fputs(p_text.c_str(), file);
        std::fclose(file);
    }
    return path;
}

TEST(HostProgramTest, DopBreakingACheckerRuleIsSkipped)
{
    std::string const odx = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>
        <DATA-OBJECT-PROP ID="DOP_Hex">
          <SHORT-NAME>Hex</SHORT-NAME>
          <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
          <PHYSICAL-TYPE BASE-DATA-TYPE="A_FLOAT64" DISPLAY-RADIX="HEX"/>
        </DATA-OBJECT-PROP>
      </DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC>
    </BASE-VARIANT></BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
    std::string const file = WriteScratchFile("rule11.odx-d", odx);
    std::string const errors = ::testing::TempDir() + "rule11.err";
    std::string out;
    ASSERT_EQ(RunHost("dop " + file + " --layer BV --id DOP_Hex --log-level 1", out, errors), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    std::string const message = "Skipping DOP-BASE with ID=\\\"DOP_Hex\\\". PHYSICAL-TYPE/DISPLAY-RADIX is only "
                                "allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. (Checker rule 11)";
    EXPECT_NE(out.find("\"state\": 2, \"message\": \"" + message + "\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"returned\": null"), std::string::npos);
    // The skip line goes to the log, which the host writes to stderr.
    FILE* err = std::fopen(errors.c_str(), "r");
    ASSERT_NE(err, nullptr);
    char line[1024] = {};
    EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    EXPECT_NE(std::string(line).find("ZAZ Adido: Skipping DOP-BASE with ID=\"DOP_Hex\"."), std::string::npos) << line;
}

TEST(HostProgramTest, ParamCommandPrintsTheCreatedInterchangeable)
{
    struct VCase {
        std::string arguments;
        std::string name;
        std::string kind;
    };
    for (VCase const& c : {VCase{"--request RQ_WriteMode --param Motor", "Motor", "DataObject"},
                           VCase{"--request RQ_WriteMode --param Spare", "Spare", "GapObject"},
                           VCase{"--request RQ_WriteMode --param DID", "DID", "DataObject"},
                           VCase{"--response PR_WriteMode --param Year", "Year", "DataObject"}}) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        ASSERT_EQ(RunHost("param " + kExample + " --layer WindowLifter " + c.arguments + " --silent", out), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        EXPECT_NE(out.find("\"result\": {\"state\": 1, \"message\": \"Ok"), std::string::npos) << out;
        EXPECT_NE(out.find("\"returned\": \"" + c.name + "\""), std::string::npos) << out;
        EXPECT_NE(out.find("\"kind\": \"" + c.kind + "\",\n        \"shortName\": \"" + c.name + "\""),
                  std::string::npos)
            << out;
    }
}

TEST(HostProgramTest, ParamWithUnresolvedDopIsSkipped)
{
    std::string const odx = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
      <REQUESTS><REQUEST ID="RQ"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>
        <PARAM xsi:type="VALUE"><SHORT-NAME>V</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="DOP_Missing"/></PARAM>
      </PARAMS></REQUEST></REQUESTS>
    </BASE-VARIANT></BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
    std::string const file = WriteScratchFile("unresolved.odx-d", odx);
    std::string out;
    ASSERT_EQ(RunHost("param " + file + " --layer BV --request RQ --param V --silent", out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    std::string const message =
        "Skipping PARAM with SHORT-NAME=\\\"V\\\". Could not resolve DOP-BASE reference for VALUE 'V'";
    EXPECT_NE(out.find("\"state\": 2, \"message\": \"" + message + "\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"returned\": null"), std::string::npos);
}

TEST(HostProgramTest, BrokenFileIsAUsageError)
{
    std::string const broken = WriteScratchFile("broken.odx-d", "<ODX><DIAG-LAYER-CONTAINER");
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
