// The command-line host as a program: exit codes, output and what goes to
// stderr.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HostRunner.h"
#include "JsonChecker.h"
#include "OdxFixture.h"
#include "ZipFixture.h"

namespace OdxImportHost {
namespace {

TEST(HostProgramTest, ExitCodes)
{
    // Receives what the host prints to stdout. It is replaced by each run, so the help text is
    // gone when it is checked for being empty at the end.
    std::string out;
    EXPECT_EQ(RunHost("--help", out), 0);
    EXPECT_NE(out.find("odx-import load FILE"), std::string::npos);
    // A command without its file is wrong usage; a file that does not exist gives the same exit
    // code.
    EXPECT_EQ(RunHost("dop", out), 2);
    EXPECT_EQ(RunHost("load /no/such/file.odx-d", out), 2);
    EXPECT_TRUE(out.empty());
}

// Goes into command lines unquoted, so the path of the examples folder must be free of blanks.
std::string const kExample = std::string(ODX_EXAMPLES_DIR) + "/window-lifter.odx-d";

TEST(HostProgramTest, LoadReportsCountsAndDiagnostics)
{
    std::string out;
    ASSERT_EQ(RunHost("load " + kExample, out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "");
    // The counts are searched with their keys, so these numbers have to follow when the example
    // file gains or loses elements.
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
    // units creates no single object to hand back, yet the key is still written, with null.
    EXPECT_NE(out.find("\"returned\": null"), std::string::npos);
}

TEST(HostProgramTest, UnknownLayerOrIdIsAUsageError)
{
    std::string out;
    EXPECT_EQ(RunHost("dop " + kExample + " --layer Nowhere --id DOP_Position", out), 2);
    // The layer is right in this call and the next, so the refusal comes from the ID alone.
    EXPECT_EQ(RunHost("dop " + kExample + " --layer WindowLifter --id NoSuchDop", out), 2);
    EXPECT_EQ(RunHost("params " + kExample + " --layer WindowLifter --request NoSuchRequest", out), 2);
    EXPECT_TRUE(out.empty());
}

TEST(HostProgramTest, DopCommandWritesTheResultObject)
{
    std::string out;
    ASSERT_EQ(RunHost("dop " + kExample + " --layer WindowLifter --id DOP_Identical8 --silent", out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    // Looks for the result object without fixing its state; the cases below check the states
    // themselves.
    EXPECT_NE(out.find("\"result\": {\"state\": "), std::string::npos) << out;
}

TEST(HostProgramTest, DopBreakingACheckerRuleIsSkipped)
{
    // DOP_Hex asks for a HEX display while its physical type is A_FLOAT64. This is the one
    // combination the checker rule refuses; the rest of the DOP is plain.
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
    // Exit code 0 although nothing was converted: a skip is a result that the JSON describes, not
    // an error of the host. The log level makes the log lines appear on stderr, which is sent to a
    // file here.
    ASSERT_EQ(RunHost("dop " + file + " --layer BV --id DOP_Hex --log-level 1", out, errors), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    // Holds a backslash before each quote, because it is compared with the JSON text as written
    // and not with the decoded message.
    std::string const message = "Skipping DOP-BASE with ID=\\\"DOP_Hex\\\". PHYSICAL-TYPE/DISPLAY-RADIX is only "
                                "allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. (Checker rule 11)";
    EXPECT_NE(out.find("\"state\": 2, \"message\": \"" + message + "\""), std::string::npos) << out;
    EXPECT_NE(out.find("\"returned\": null"), std::string::npos);
    // The skip line goes to the log, which the host writes to stderr.
    FILE* err = std::fopen(errors.c_str(), "r");
    ASSERT_NE(err, nullptr);
    // Filled with zeros so that it is a valid empty string even if nothing can be read.
    char line[1024] = {};
    // Reads the first line, so the skip has to be the first thing logged.
    EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    // The log is plain text, so the quotes stand without the backslashes they have in the JSON.
    EXPECT_NE(std::string(line).find("ZAZ Adido: Skipping DOP-BASE with ID=\"DOP_Hex\"."), std::string::npos) << line;
}

TEST(HostProgramTest, ParamCommandPrintsTheCreatedInterchangeable)
{
    // A PARAM selection, the name expected for the created object and its kind in the output.
    struct VCase {
        std::string arguments;
        std::string name;
        std::string kind;
    };
    // Spare comes out as a GapObject and the others as DataObjects. Year is looked up in a
    // response, which covers the second selector.
    for (VCase const& c : {VCase{"--request RQ_WriteMode --param Motor", "Motor", "DataObject"},
                           VCase{"--request RQ_WriteMode --param Spare", "Spare", "GapObject"},
                           VCase{"--request RQ_WriteMode --param DID", "DID", "DataObject"},
                           VCase{"--response PR_WriteMode --param Year", "Year", "DataObject"}}) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        ASSERT_EQ(RunHost("param " + kExample + " --layer WindowLifter " + c.arguments + " --silent", out), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        // The text is left open after "Ok", so the message may go on with further words.
        EXPECT_NE(out.find("\"result\": {\"state\": 1, \"message\": \"Ok"), std::string::npos) << out;
        EXPECT_NE(out.find("\"returned\": \"" + c.name + "\""), std::string::npos) << out;
        // Matches two neighbouring lines with their line break and indentation. This ties the kind
        // to the right object, but a change of the JSON layout breaks it.
        EXPECT_NE(out.find("\"kind\": \"" + c.kind + "\",\n        \"shortName\": \"" + c.name + "\""),
                  std::string::npos)
            << out;
    }
}

TEST(HostProgramTest, ParamWithUnresolvedDopIsSkipped)
{
    // The DOP-REF names DOP_Missing, and the document defines no DOP at all. The file must still
    // load, since the reference is needed just when the PARAM is converted.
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
    // The text ends inside a start tag, so the XML cannot be parsed.
    std::string const broken = WriteScratchFile("broken.odx-d", "<ODX><DIAG-LAYER-CONTAINER");
    std::string out;
    std::string const errors = ::testing::TempDir() + "broken.err";
    EXPECT_EQ(RunHost("load " + broken, out, errors), 2);
    FILE* err = std::fopen(errors.c_str(), "r");
    ASSERT_NE(err, nullptr);
    char line[512] = {};
    EXPECT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    // The message must name the file, so that the user can tell which of several is broken.
    EXPECT_NE(std::string(line).find("broken.odx-d"), std::string::npos) << line;
}

// The PARAM-list commands and the service PARAMs of the whole-document
// import put interchangeables into the document; the plain whole-document
// import puts none there.
TEST(HostProgramTest, ListCommandsAndServiceDataImportParams)
{
    // A command line, the "returned" value as JSON text, and whether the document's own list must
    // hold something.
    struct VCase {
        std::string arguments;
        char const* returned;
        bool interchangeables;
    };
    // The line break and the four blanks pick out the list of the document itself. A deeper object
    // may have an empty list of the same name, which is indented further and does not match.
    std::string const topLevelEmpty = "\n    \"interchangeables\": []";
    std::string const layer = " --layer WindowLifter";
    for (VCase const& c : {VCase{"params " + kExample + layer + " --response PR_ReadStatus", "true", true},
                           VCase{"telegram " + kExample + layer + " --request RQ_ReadStatus", "true", true},
                           VCase{"odx " + kExample + " --service-data", "null", true},
                           VCase{"odx " + kExample, "null", false}}) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        ASSERT_EQ(RunHost(c.arguments, out), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        EXPECT_NE(out.find(std::string("\"returned\": ") + c.returned), std::string::npos) << out;
        // The empty list being absent means that there are entries, so the comparison is made
        // against the expected flag in both directions.
        EXPECT_EQ(out.find(topLevelEmpty) == std::string::npos, c.interchangeables) << out;
    }
}

// The importer's assertion reports name the same release (DiagnosticsTest).
TEST(HostProgramTest, VersionIsTheProjectsRelease)
{
    std::string out;
    ASSERT_EQ(RunHost("--version", out), 0);
    // Compares the whole output, so nothing else may be printed along with the version.
    EXPECT_EQ(out, std::string("odx-import ") + ODX_PROJECT_VERSION + "\n");
}

// Paths the system refuses and options out of place: one line on stderr,
// exit code 2, nothing on stdout.
TEST(HostProgramTest, EveryHostErrorIsOneLine)
{
    // The process ID keeps test runs that go on at the same time out of each other's folder.
    std::string const dir = ::testing::TempDir() + "host-paths-" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    // A link may be created before its target exists. A then points to B and B to A, so opening
    // either runs round in a loop until the system gives up.
    std::filesystem::create_symlink(dir + "/B", dir + "/A");
    std::filesystem::create_symlink(dir + "/A", dir + "/B");
    // 300 characters and the extension exceed the 255 bytes that common file systems allow for one
    // name.
    std::string const longName = dir + "/" + std::string(300, 'x') + ".odx-d";
    struct VCase {
        std::string arguments;
        std::string error;
    };
    // The fifth row puts a good file before the folder: the error must name the argument that
    // failed, not the first one. The last two texts are those that HostOptionsTest expects from
    // the parser, with the pointer to --help added.
    std::vector<VCase> const cases = {
        {"load " + dir + "/A", "cannot load " + dir + "/A: too many levels of symbolic links"},
        {"load " + longName, "cannot load " + longName + ": file name too long"},
        {"load " + dir, "cannot load " + dir + ": is a directory"},
        {"load " + dir + "/none.odx-d", "cannot load " + dir + "/none.odx-d: no such file"},
        {"load " + kExample + " " + dir, "cannot load " + dir + ": is a directory"},
        {"odx " + kExample + " --protocol 12345", "--protocol takes one of 0, 1, 2, 3, not '12345' (see --help)"},
        {"odx " + kExample + " --fallback", "--fallback does not apply to odx (only to dop) (see --help)"},
    };
    for (VCase const& c : cases) {
        std::string out;
        std::string errors;
        EXPECT_EQ(RunHostWithErrors(c.arguments, out, errors), 2) << c.arguments;
        // Full equality, with one line break at the end, is what proves that there is a single
        // line.
        EXPECT_EQ(errors, "odx-import: " + c.error + "\n");
        EXPECT_TRUE(out.empty()) << out;
    }
    // Removes the two links themselves; it does not follow them.
    std::filesystem::remove_all(dir);
}

// A DIAG-DATA-DICTIONARY-SPEC with one DATA-OBJECT-PROP.
std::string OneDopDictionary(std::string const& p_id, std::string const& p_shortName)
{
    // The result is a complete dictionary element, so it can be put into a layer as it stands. The
    // SHORT-NAME differs from the ID, which lets the tests tell the two apart in the output.
    return "<DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>" +
           OdxTestSupport::IdenticalDop(p_id, OdxTestSupport::ShortName(p_shortName)) +
           "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC>";
}

// ESD Shared <- BV Base <- EV Ev1, EV Ev2; BV Loop1 and Loop2 name each
// other as parents.
std::string const kLayers = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <ECU-SHARED-DATAS><ECU-SHARED-DATA ID="ESD"><SHORT-NAME>Shared</SHORT-NAME>
      )" + OneDopDictionary("DOP_Shared", "S") + R"(
    </ECU-SHARED-DATA></ECU-SHARED-DATAS>
    <BASE-VARIANTS>
      <BASE-VARIANT ID="BV"><SHORT-NAME>Base</SHORT-NAME>
        )" + OneDopDictionary("DOP_Base", "B") + R"(
        <PARENT-REFS><PARENT-REF ID-REF="ESD" xsi:type="ECU-SHARED-DATA-REF"/></PARENT-REFS>
      </BASE-VARIANT>
      <BASE-VARIANT ID="L1"><SHORT-NAME>Loop1</SHORT-NAME>
        <PARENT-REFS><PARENT-REF ID-REF="L2" xsi:type="BASE-VARIANT-REF"/></PARENT-REFS>
      </BASE-VARIANT>
      <BASE-VARIANT ID="L2"><SHORT-NAME>Loop2</SHORT-NAME>
        )" + OneDopDictionary("DOP_Loop2", "L") + R"(
        <PARENT-REFS><PARENT-REF ID-REF="L1" xsi:type="BASE-VARIANT-REF"/></PARENT-REFS>
      </BASE-VARIANT>
    </BASE-VARIANTS>
    <ECU-VARIANTS>
      <ECU-VARIANT ID="EV1"><SHORT-NAME>Ev1</SHORT-NAME>
        <PARENT-REFS><PARENT-REF ID-REF="BV" xsi:type="BASE-VARIANT-REF"/></PARENT-REFS>
      </ECU-VARIANT>
      <ECU-VARIANT ID="EV2"><SHORT-NAME>Ev2</SHORT-NAME>
        )" + OneDopDictionary("DOP_Ev2", "E") + R"(
        <REQUESTS><REQUEST ID="RQ_Ev2"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>
          <PARAM xsi:type="CODED-CONST"><SHORT-NAME>SID</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
            <CODED-VALUE>34</CODED-VALUE>
            <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
          </PARAM></PARAMS></REQUEST></REQUESTS>
        <PARENT-REFS><PARENT-REF ID-REF="BV" xsi:type="BASE-VARIANT-REF"/></PARENT-REFS>
      </ECU-VARIANT>
    </ECU-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";

TEST(HostProgramTest, IdsCountOnlyInTheLayerAndWhatItInherits)
{
    std::string const file = WriteScratchFile("layers.odx-d", kLayers);
    // The arguments without the file, which the loop appends, the exit code, and the error without
    // the program name in front.
    struct VCase {
        std::string arguments;
        int exitCode;
        std::string error;
    };
    // Ev1 has no DOPs of its own: DOP_Base comes from its parent and DOP_Shared from the parent of
    // that. Inheritance runs one way, so Shared does not see DOP_Base. For Loop1 the search must
    // find DOP_Loop2 in the other layer of the loop, and must also come to an end when looking for
    // DOP_Base. DOP_Ev2 is in Ev2 but is no DTC-DOP, hence the different text in the last row.
    std::vector<VCase> const cases = {
        {"dop --layer Ev2 --id DOP_Ev2", 0, ""},
        {"dop --layer Ev1 --id DOP_Base", 0, ""},
        {"dop --layer Ev1 --id DOP_Shared", 0, ""},
        {"dop --layer Loop1 --id DOP_Loop2", 0, ""},
        {"dop --layer Ev1 --id DOP_Ev2", 2, "DOP-BASE with ID DOP_Ev2 belongs to DIAG-LAYER Ev2, which Ev1 does not "
                                            "inherit from"},
        {"dop --layer Shared --id DOP_Base", 2, "DOP-BASE with ID DOP_Base belongs to DIAG-LAYER Base, which Shared "
                                                "does not inherit from"},
        {"dop --layer Loop1 --id DOP_Base", 2, "DOP-BASE with ID DOP_Base belongs to DIAG-LAYER Base, which Loop1 does "
                                               "not inherit from"},
        {"params --layer Ev1 --request RQ_Ev2", 2, "REQUEST with ID RQ_Ev2 belongs to DIAG-LAYER Ev2, which Ev1 does "
                                                   "not inherit from"},
        {"dtc --layer Ev2 --id DOP_Ev2", 2, "no DTC-DOP with ID DOP_Ev2"},
    };
    for (VCase const& c : cases) {
        std::string out;
        std::string errors;
        // The file follows the options here, so the parser has to accept files after them.
        EXPECT_EQ(RunHostWithErrors(c.arguments + " " + file + " --silent", out, errors), c.exitCode) << c.arguments;
        // A case without an error text expects stderr to stay empty.
        EXPECT_EQ(errors, c.error.empty() ? "" : "odx-import: " + c.error + "\n") << c.arguments;
    }
}

TEST(HostProgramTest, LoadListsLayersWithTheirIds)
{
    std::string const file = WriteScratchFile("listed.odx-d", kLayers);
    std::string out;
    ASSERT_EQ(RunHost("load " + file, out), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    // Compared with its exact indentation and line breaks. The parent is shown both as the ID
    // written in the reference, BV, and as the SHORT-NAME of the layer it resolves to, Base.
    std::string const ev2 = R"(      "shortName": "Ev2",
      "kind": "ECU-VARIANT",
      "parents": [{"idRef": "BV", "layer": "Base"}],
      "dops": [
        {"id": "DOP_Ev2", "shortName": "E", "kind": "DATA-OBJECT-PROP"}
      ],
      "requests": [
        {
          "id": "RQ_Ev2",
          "shortName": "RQ",
          "params": ["SID"]
        }
      ],
      "responses": []
    })";
    EXPECT_NE(out.find(ev2), std::string::npos) << out;
    // The entry of a layer begins with the file it came from; Loop1 must be listed although its
    // parents form a loop.
    EXPECT_NE(out.find("\"document\": \"" + file + "\"" + ",\n      \"shortName\": \"Loop1\""),
              std::string::npos)
        << out;
}

TEST(HostProgramTest, IdGivenTwiceIsALoadWarning)
{
    std::string const file = WriteScratchFile(
        "twice.odx-d", OdxTestSupport::LayerDocument(
                           "<DATA-OBJECT-PROPS>\n" + OdxTestSupport::IdenticalDop("D", "<SHORT-NAME>A</SHORT-NAME>") +
                           OdxTestSupport::IdenticalDop("D", "<SHORT-NAME>B</SHORT-NAME>") + "</DATA-OBJECT-PROPS>\n"));
    std::string out;
    // The load succeeds despite the repeated ID, as a warning does not affect the exit code.
    ASSERT_EQ(RunHost("load " + file, out), 0);
    EXPECT_NE(out.find("\"warnings\": 1,"), std::string::npos) << out;
    EXPECT_NE(out.find(file + ":11: warning: the ID 'D' is given a second time in the document (first at " + file +
                       ":10)"),
              std::string::npos)
        << out;
}

// Two documents that refer to each other load as one set, from loose files
// as from the members of one PDX, in either order.
std::string const kSharedUnits = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC_Units"><SHORT-NAME>DLC_Units</SHORT-NAME>
    <ECU-SHARED-DATAS><ECU-SHARED-DATA ID="ESD_Units"><SHORT-NAME>Units</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC>
        <DATA-OBJECT-PROPS>)" + OdxTestSupport::IdenticalDop("DOP_Shared", "<SHORT-NAME>S</SHORT-NAME>") +
                                     R"(</DATA-OBJECT-PROPS>
        <UNIT-SPEC><UNITS><UNIT ID="U_Kilovolt"><SHORT-NAME>Kilovolt</SHORT-NAME><DISPLAY-NAME>kV</DISPLAY-NAME></UNIT></UNITS></UNIT-SPEC>
      </DIAG-DATA-DICTIONARY-SPEC>
    </ECU-SHARED-DATA></ECU-SHARED-DATAS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
// Has no DOPs of its own. Its parent reference names the other document through DOCREF, whose
// value is the SHORT-NAME of that document's container.
std::string const kVariant = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC_Variant"><SHORT-NAME>DLC_Variant</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>Variant</SHORT-NAME>
      <PARENT-REFS><PARENT-REF ID-REF="ESD_Units" DOCREF="DLC_Units" DOCTYPE="CONTAINER" xsi:type="ECU-SHARED-DATA-REF"/></PARENT-REFS>
    </BASE-VARIANT></BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";

TEST(HostProgramTest, LooseFilesResolveEachOther)
{
    std::string const units = WriteScratchFile("units.odx-d", kSharedUnits);
    std::string const variant = WriteScratchFile("variant.odx-d", kVariant);
    std::string out;
    // Alone, the file still loads with exit code 0 and the open reference is reported in the
    // output. This makes the absence of the message below meaningful.
    ASSERT_EQ(RunHost("load " + variant, out), 0);
    EXPECT_NE(out.find("PARENT-REF ID-REF='ESD_Units' DOCREF='DLC_Units' does not resolve"), std::string::npos) << out;
    // With the variant first, the reference is read before its target, so resolving has to wait
    // until the whole set is loaded.
    for (std::string const& files : {variant + " " + units, units + " " + variant}) {
        ASSERT_EQ(RunHost("load " + files, out), 0);
        EXPECT_EQ(out.find("does not resolve"), std::string::npos) << out;
        EXPECT_NE(out.find("\"parents\": [{\"idRef\": \"ESD_Units\", \"layer\": \"Units\"}]"), std::string::npos)
            << out;
        // DOP_Shared is defined in the units file and reached from Variant through the parent
        // reference, so this needs both documents.
        EXPECT_EQ(RunHost("dop " + files + " --layer Variant --id DOP_Shared", out), 0) << files;
    }
}

// Every unit of a load, however its documents are ordered in the archive.
std::vector<std::string> UnitNames(std::string const& p_json)
{
    std::vector<std::string> names;
    // Names before the list belong to other objects and are passed over. From here the search runs
    // to the end of the text, so no other shortName may come after the units.
    std::size_t const units = p_json.find("\"units\": [");
    // If there is no units list, the loop does not start and the result is empty.
    for (std::size_t at = p_json.find("\"shortName\": \"", units); at != std::string::npos && units != std::string::npos;
         at = p_json.find("\"shortName\": \"", at + 1)) {
        // 14 is the length of the searched text, from the quote before shortName to the quote that
        // opens the value.
        std::size_t const begin = at + 14;
        names.push_back(p_json.substr(begin, p_json.find('"', begin) - begin));
    }
    // Sorted, so that the order of the documents in the archive does not show in the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HostProgramTest, UnitsOfEveryDocumentOfAPdx)
{
    std::string const example = ReadFile(kExample);
    std::vector<std::vector<std::string>> seen;
    for (bool exampleFirst : {true, false}) {
        std::vector<std::pair<std::string, std::string>> members = {{"window-lifter.odx-d", example},
                                                                     {"units.odx-d", kSharedUnits}};
        // Builds the second archive from the same two members in the other order.
        if (!exampleFirst) {
            std::swap(members[0], members[1]);
        }
        std::string const pdx = WriteScratchFile(exampleFirst ? "ab.pdx" : "ba.pdx", OdxTestSupport::MakeZip(members));
        std::string out;
        ASSERT_EQ(RunHost("units " + pdx, out), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        seen.push_back(UnitNames(out));
        ASSERT_EQ(RunHost("odx " + pdx + " --silent", out), 0);
        // Both commands must import the same units from one archive, though the whole-document
        // import brings in more besides.
        EXPECT_EQ(UnitNames(out), seen.back());
    }
    // Fixing the number as well keeps the comparison below from passing with two lists that are
    // both short or empty.
    EXPECT_EQ(seen[0].size(), 5u);
    EXPECT_EQ(seen[0], seen[1]);
}

// A DTC-DOP that breaks checker rule 38.
std::string const kBadDtcDop = OdxTestSupport::LayerDocument(R"(<DTC-DOPS><DTC-DOP ID="DTCDOP_Text">
  <SHORT-NAME>Text</SHORT-NAME>
  <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>
  <PHYSICAL-TYPE BASE-DATA-TYPE="A_UNICODE2STRING"/>
  <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
  <DTCS><DTC ID="DTC_1"><SHORT-NAME>DTC_1</SHORT-NAME><TROUBLE-CODE>1</TROUBLE-CODE></DTC></DTCS>
</DTC-DOP></DTC-DOPS>
)");

TEST(HostProgramTest, SkippedDtcDopSaysWhyInTheLog)
{
    std::string const file = WriteScratchFile("rule38.odx-d", kBadDtcDop);
    // Written with the backslashes of the JSON, since it is searched in the output and not on
    // stderr.
    std::string const skip = "ZAZ Adido: Skipping DTCDOP with ID=\\\"DTCDOP_Text\\\". The BASE-DATA-TYPE at the "
                             "PHYSICAL-TYPE must be set to A_UINT32. (Checker rule 38)";
    std::string out;
    std::string errors;
    // Neither --silent nor --log-level is given: the log then goes into the JSON and stderr stays
    // empty.
    ASSERT_EQ(RunHostWithErrors("dtc " + file + " --layer BV --id DTCDOP_Text", out, errors), 0);
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
    // The list is closed right after the entry, so the skip must be logged exactly once.
    EXPECT_NE(out.find("\"returned\": null,\n  \"log\": [\n    {\"level\": 0, \"text\": \"" + skip + "\"}\n  ],"),
              std::string::npos)
        << out;
    EXPECT_EQ(errors, "");
    // With --log-level the lines also go to stderr; silent, there are none.
    ASSERT_EQ(RunHostWithErrors("dtc " + file + " --layer BV --id DTCDOP_Text --log-level 0", out, errors), 0);
    // The same line as on the terminal: with its level in front and with plain quotes.
    EXPECT_NE(errors.find("[log 0] ZAZ Adido: Skipping DTCDOP with ID=\"DTCDOP_Text\"."), std::string::npos)
        << errors;
    ASSERT_EQ(RunHostWithErrors("dtc " + file + " --layer BV --id DTCDOP_Text --silent", out, errors), 0);
    // The key stays in the output with an empty list, so a reader of the JSON need not expect it
    // to be missing.
    EXPECT_NE(out.find("\"log\": [],"), std::string::npos) << out;
}

// Cycles through the rows of a TABLE and through the ENV-DATAs of an
// ENV-DATA-DESC are skips, found before any conversion follows them.
TEST(HostProgramTest, CyclesThroughTablesAndEnvDataAreSkipped)
{
    // Two separate loops. S_ROW holds the TABLE-KEY TK, which refers to table T, whose row R
    // refers back to S_ROW. EDD refers to the ENV-DATA ED, whose PARAM BACK has EDD as its DOP.
    // Neither passes through plain nested structures alone.
    std::string const odx = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC>
        <ENV-DATA-DESCS><ENV-DATA-DESC ID="EDD"><SHORT-NAME>EDD</SHORT-NAME><PARAM-SNREF SHORT-NAME="SEL"/>
          <ENV-DATA-REFS><ENV-DATA-REF ID-REF="ED"/></ENV-DATA-REFS></ENV-DATA-DESC></ENV-DATA-DESCS>
        <DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID="D8"><SHORT-NAME>D8</SHORT-NAME>
          <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
          <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>
        <STRUCTURES><STRUCTURE ID="S_ROW"><SHORT-NAME>S_ROW</SHORT-NAME><PARAMS>
          <PARAM xsi:type="TABLE-KEY" ID="TK"><SHORT-NAME>TK</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><TABLE-REF ID-REF="T"/></PARAM>
        </PARAMS></STRUCTURE></STRUCTURES>
        <ENV-DATAS><ENV-DATA ID="ED"><SHORT-NAME>ED</SHORT-NAME><PARAMS>
          <PARAM xsi:type="VALUE"><SHORT-NAME>BACK</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="EDD"/></PARAM>
        </PARAMS></ENV-DATA></ENV-DATAS>
        <TABLES><TABLE ID="T"><SHORT-NAME>T</SHORT-NAME><KEY-DOP-REF ID-REF="D8"/>
          <TABLE-ROW ID="T_R"><SHORT-NAME>R</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S_ROW"/></TABLE-ROW>
        </TABLE></TABLES>
      </DIAG-DATA-DICTIONARY-SPEC>
    </BASE-VARIANT></BASE-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";
    std::string const file = WriteScratchFile("cycles.odx-d", odx);
    // Each loop is entered at the DOP it starts and ends with; D8 belongs to neither.
    for (char const* id : {"S_ROW", "EDD"}) {
        SCOPED_TRACE(id);
        std::string out;
        // A conversion that followed the loop would not end, so the exit code already shows that
        // it was found in time.
        ASSERT_EQ(RunHost("dop " + file + " --layer BV --id " + id + " --silent", out), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        EXPECT_NE(out.find("\"state\": 2, \"message\": \"Skipping DOP-BASE with ID=\\\"" + std::string(id) +
                           "\\\". DOP has cyclic references.\""),
                  std::string::npos)
            << out;
    }
}

}  // namespace
}  // namespace OdxImportHost
