// odx-import on the files a user has: the output never destroys a file,
// what did not load is never imported in silence, the load's diagnostics
// and the host's notes travel with every import.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HostRunner.h"
#include "JsonChecker.h"
#include "OdxFixture.h"
#include "ZipFixture.h"

namespace OdxImportHost {
namespace {

// The tests pass this path straight to the host when they only read it. Where a command could
// write over its input, they copy its text into the scratch folder first, so the example itself is
// never an output target.
std::string const kExample = std::string(ODX_EXAMPLES_DIR) + "/window-lifter.odx-d";

// A scratch folder of its own per test, removed at the end.
class HostRealFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process ID keeps test programs that run at the same time apart, and the test name
        // keeps the tests of one process apart. The path later goes unquoted into command lines,
        // so it must hold no blanks.
        mDir = ::testing::TempDir() + "host-real-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A folder left by an earlier run with the same process ID would make create_symlink fail
        // on an existing name and add strays to Names(). On a missing folder this does nothing.
        std::filesystem::remove_all(mDir);
        std::filesystem::create_directories(mDir);
    }
    // remove_all deletes a symbolic link itself and does not follow it, so the links that tests
    // create here cannot lead the cleanup out of the folder. It also runs after a failed ASSERT.
    void TearDown() override { std::filesystem::remove_all(mDir); }

    // Joins the name to the folder and creates nothing, so it also serves for links and outputs
    // that do not exist yet.
    std::string Path(std::string const& p_name) const { return mDir + "/" + p_name; }
    std::string Write(std::string const& p_name, std::string const& p_text) const
    {
        // The unnamed stream closes at the end of this statement, so the bytes are on file before
        // the caller starts the host on the returned path. Binary mode keeps ZIP archives
        // unchanged, and a second Write to the same name replaces the first content.
        std::ofstream(Path(p_name), std::ios::binary) << p_text;
        return Path(p_name);
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (auto const& entry : std::filesystem::directory_iterator(mDir)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives the entries in no particular order; sorting lets tests compare
        // the whole list with a fixed one.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string mDir;

};

TEST_F(HostRealFilesTest, OutputOntoAnInputIsRefused)
{
    std::string const input = Write("in.odx-d", ReadFile(kExample));
    std::string const pdx = Write("in.pdx", OdxTestSupport::MakeZip({{"in.odx-d", ReadFile(kExample)}}));
    // The link points at the input by its full path, so a write through link.json would land in
    // in.odx-d.
    std::filesystem::create_symlink(input, Path("link.json"));
    struct VCase {
        std::string arguments;
        // Just the middle of the message: the loop puts the program name before it and "; nothing
        // written" after it.
        std::string error;
    };
    // Comparing path strings would find only the first and last cases. The symbolic link and the
    // "/./" spelling name the same file in other words, so the host has to compare the files
    // themselves. In the second case the clash is with the second of two inputs, and the message
    // gives that one as it was typed.
    std::vector<VCase> const cases = {
        {"load " + input + " --output " + input, "--output " + input + " is the input file " + input},
        {"odx " + kExample + " " + input + " --output " + Path("link.json"),
         "--output " + Path("link.json") + " is the input file " + input},
        {"odx " + input + " --output " + mDir + "/./in.odx-d", "--output " + mDir + "/./in.odx-d is the input file " +
                                                                   input},
        {"units " + pdx + " --output " + pdx, "--output " + pdx + " is the input file " + pdx},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        std::string errors;
        EXPECT_EQ(RunHostWithErrors(c.arguments, out, errors), 2);
        EXPECT_EQ(errors, "odx-import: " + c.error + "; nothing written\n");
        EXPECT_TRUE(out.empty());
    }
    // One comparison after the loop covers the three cases aimed at this file: had one of them
    // written anything, the text would differ from the example.
    EXPECT_EQ(ReadFile(input), ReadFile(kExample));
    // is_symlink looks at the link and not at its target, so it would fail if the output had been
    // renamed over the link.
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.json")));
}

// The output goes to a temporary file beside the target first: a failed
// write leaves the earlier file as it was and no temporary file behind.
TEST_F(HostRealFilesTest, AFailedWriteLeavesTheEarlierFile)
{
    std::string const previous = Write("prev.json", "previous\n");
    std::string out;
    std::string errors;
    // A file-size limit of 1 KiB cuts the output off (the shell runs the
    // first command, --help, before the limit, and the second one under it).
    std::string const limited = "--help >/dev/null; ulimit -f 1; " + std::string(ODX_IMPORT_PROGRAM) + " odx " +
                                kExample + " --service-data --output " + previous;
    // RunHostWithErrors puts the program in front of its argument, which is why the string starts
    // with a harmless --help. Past the limit the system sends SIGXFSZ, which by default ends a
    // process; exit code 2 and the message below require the host to see the failed write instead.
    // The import's output must stay larger than the limit for this to test anything.
    EXPECT_EQ(RunHostWithErrors(limited, out, errors), 2);
    EXPECT_EQ(errors, "odx-import: cannot write " + previous + ": file too large\n");
    EXPECT_EQ(ReadFile(previous), "previous\n");
    // Comparing the complete folder listing catches a leftover temporary file whatever its name
    // is.
    EXPECT_EQ(Names(), std::vector<std::string>{"prev.json"});
    // A device that is full: written directly, never replaced.
    EXPECT_EQ(RunHostWithErrors("odx " + kExample + " --output /dev/full", out, errors), 2);
    // On Linux every write to /dev/full fails with ENOSPC, so this failure needs no disk that is
    // really full.
    EXPECT_EQ(errors, "odx-import: cannot write /dev/full: no space left on device\n");
    // A write that succeeds replaces the file a link names; the link stays.
    std::filesystem::create_symlink(previous, Path("link.json"));
    ASSERT_EQ(RunHostWithErrors("odx " + kExample + " --output " + Path("link.json"), out, errors), 0) << errors;
    // The JSON is read from prev.json although the command named link.json: the write has to
    // follow the link. An empty result from Check means that it found nothing to complain about.
    EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(ReadFile(previous)), "");
    EXPECT_TRUE(std::filesystem::is_symlink(Path("link.json")));
    // The extra parentheses keep the preprocessor from splitting the macro argument at the comma
    // between the two names; the one-name list above needs none.
    EXPECT_EQ(Names(), (std::vector<std::string>{"link.json", "prev.json"}));
}

// A PDX member that cannot be unpacked or is no XML: `load` reports it, and
// an import refuses to run on the rest, with one line naming the member.
TEST_F(HostRealFilesTest, AMemberThatDidNotLoadStopsEveryImport)
{
    std::string const example = ReadFile(kExample);
    // Both members must be stored uncompressed, or the search below would not find "<ODX" in the
    // archive's bytes. The example must also contain "<ODX" just once, or the second hit would lie
    // in good.odx-d.
    std::string crc = OdxTestSupport::MakeZip({{"good.odx-d", example}, {"crc.odx-d", example}}, true);
    // The second copy of the text is the stored member crc.odx-d.
    std::size_t const second = crc.find("<ODX", crc.find("<ODX") + 1);
    // Going on without a hit would do harm: npos + 1 wraps to 0, and the next line would overwrite
    // the first byte of the archive.
    ASSERT_NE(second, std::string::npos);
    // "<ODX" becomes "<QDX". The length stays the same, so the archive's sizes and offsets still
    // fit and only the checksum of crc.odx-d is wrong.
    crc[second + 1] = 'Q';
    struct VCase {
        std::string name;
        std::string archive;
        std::string error;
    };
    std::vector<VCase> const cases = {
        {"crc.pdx", crc, "crc.pdx!crc.odx-d: error: the member cannot be unpacked: CRC error"},
        {"xml.pdx", OdxTestSupport::MakeZip({{"good.odx-d", example}, {"bad.odx-d", "<ODX><DIAG-LAYER-CONTAINER"}}),
         "xml.pdx!bad.odx-d:1: error: the document is no well-formed XML"},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const pdx = Write(c.name, c.archive);
        std::string out;
        std::string errors;
        // `load` exits 0 even with a broken member, since reporting it is its job; the same file
        // makes the imports below exit 2.
        ASSERT_EQ(RunHostWithErrors("load " + pdx, out, errors), 0);
        EXPECT_NE(out.find("\"errors\": 1,"), std::string::npos) << out;
        for (std::string const& command : {"odx " + pdx + " --service-data", "dop " + pdx + " --layer WindowLifter "
                                                                                                "--id DOP_Position"}) {
            EXPECT_EQ(RunHostWithErrors(command, out, errors), 2) << command;
            // rfind with position 0 tests for a prefix, so the parser may add details after the
            // expected text. Each c.error starts with the archive's name, and mDir and a slash
            // turn that into the full path.
            EXPECT_EQ(errors.rfind("odx-import: cannot load " + mDir + "/" + c.error, 0), 0u) << errors;
            // The prefix test alone would let further lines pass; a count of one newline holds the
            // report to a single line.
            EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
            EXPECT_TRUE(out.empty());
        }
    }
    // A .pdx that is no zip archive says so.
    std::string const text = Write("text.pdx", example);
    std::string out;
    std::string errors;
    EXPECT_EQ(RunHostWithErrors("odx " + text, out, errors), 2);
    // The path appears twice: the host names the file it cannot load, then quotes the diagnostic,
    // which starts with the path as well.
    EXPECT_EQ(errors, "odx-import: cannot load " + text + ": " + text + ": error: the file is not a zip archive\n");
}

// Diagnostics of documents that did load go into every import's output,
// with a count on stderr when there are errors.
TEST_F(HostRealFilesTest, LoadDiagnosticsTravelWithEveryImport)
{
    // DOP_A is intact. DOP_Bad has two defects, an unknown base data type and a reference to a
    // unit that does not exist, which together give the one error and one warning expected below.
    std::string const odx = OdxTestSupport::LayerDocument(
        "<DATA-OBJECT-PROPS>\n" + OdxTestSupport::IdenticalDop("DOP_A", OdxTestSupport::ShortName("A")) +
        "<DATA-OBJECT-PROP ID=\"DOP_Bad\"><SHORT-NAME>Bad</SHORT-NAME>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BOGUS\">"
        "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
        "<UNIT-REF ID-REF=\"U_Missing\"/></DATA-OBJECT-PROP>\n</DATA-OBJECT-PROPS>\n");
    std::string const file = Write("diagnosed.odx-d", odx);
    // The `dop` command asks for the intact DOP_A, so the diagnostics about DOP_Bad must come
    // along even when the requested object has no part in them.
    for (std::string const& command : {"odx " + file, "units " + file, "dop " + file + " --layer BV --id DOP_A"}) {
        SCOPED_TRACE(command);
        std::string out;
        std::string errors;
        ASSERT_EQ(RunHostWithErrors(command, out, errors), 0) << errors;
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        // Pins the layout of the block, with the counts before the list, and requires the first
        // diagnostic to start with the file's path.
        EXPECT_NE(out.find("\"load\": {\n    \"errors\": 1,\n    \"warnings\": 1,\n    \"diagnostics\": [\n      \"" +
                           file + ":"),
                  std::string::npos)
            << out;
        EXPECT_NE(out.find("A_BOGUS"), std::string::npos) << out;
        EXPECT_NE(out.find("U_Missing"), std::string::npos) << out;
        // Only the start of stderr is compared, because `units` adds a note of its own when the
        // load has no ECU-SHARED-DATA layer, as is the case here.
        EXPECT_EQ(errors.rfind("odx-import: the load reported 1 error and 1 warning; \"load\" in the output lists "
                               "them\n",
                               0),
                  0u)
            << errors;
    }
    // Without errors, nothing on stderr.
    std::string out;
    std::string errors;
    ASSERT_EQ(RunHostWithErrors("odx " + kExample, out, errors), 0);
    // The block is present even when there is nothing to report, so a reader of the output can
    // rely on finding it.
    EXPECT_NE(out.find("\"load\": {\n    \"errors\": 0,\n    \"warnings\": 0,\n    \"diagnostics\": []\n  },"),
              std::string::npos)
        << out;
    EXPECT_EQ(errors, "");
}

// windows-1252 has printable characters at 0x80 to 0x9F, where ISO-8859-1
// has control characters; its five undefined bytes read as U+FFFD.
TEST_F(HostRealFilesTest, Windows1252IsDecodedWithItsOwnTable)
{
    // Both labels must select the same table. The warning expected below says windows-1252 in both
    // rounds, whichever label the document used.
    for (std::string const encoding : {"windows-1252", "cp1252"}) {
        SCOPED_TRACE(encoding);
        // The long name holds raw bytes: 0x93 and 0x94 are the curly quotes, 0x80 is the euro
        // sign, 0xE9 is e acute, 0x9C is the oe ligature, and 0x81 is undefined. Only 0xE9 would
        // read the same in ISO-8859-1.
        std::string odx = OdxTestSupport::LayerDocument("<DATA-OBJECT-PROPS>\n" +
                                                        OdxTestSupport::IdenticalDop(
                                                            "DOP_Price", OdxTestSupport::ShortName("Price") +
                                                                             "<LONG-NAME>\x93\x80 \xE9\x9C\x81\x94"
                                                                             "</LONG-NAME>") +
                                                        "</DATA-OBJECT-PROPS>\n");
        // Only the label changes, from UTF-8 to the name under test; the bytes of the text stay as
        // they are. The first "UTF-8" in the document must therefore be the one in the XML
        // declaration.
        odx.replace(odx.find("UTF-8"), 5, encoding);
        std::string const file = Write("cp.odx-d", odx);
        std::string out;
        ASSERT_EQ(RunHost("dop " + file + " --layer BV --id DOP_Price", out), 0);
        // The same text in UTF-8: U+201C, U+20AC, a space, U+00E9, U+0153, U+FFFD for the
        // undefined 0x81, and U+201D.
        EXPECT_NE(out.find("\xE2\x80\x9C\xE2\x82\xAC \xC3\xA9\xC5\x93\xEF\xBF\xBD\xE2\x80\x9D"), std::string::npos)
            << out;
        EXPECT_NE(out.find(file + ":10: warning: the text holds a byte that windows-1252 does not define here; each "
                                  "reads as U+FFFD"),
                  std::string::npos)
            << out;
    }
}

// Each command line exits 0 with nothing on stderr, or with its error
// given, exit 2 and that one line.
struct VRefusalCase {
    std::string arguments;
    // Empty when the command must succeed; otherwise the message without the program name and the
    // line end, which ExpectRefusals adds.
    std::string error;
};

// Adds --silent to every command and compares stderr as a whole, so an unexpected note fails a
// successful case too. Standard output is not checked. The checks are EXPECTs, so one failing case
// does not hide the ones after it.
void ExpectRefusals(std::vector<VRefusalCase> const& p_cases)
{
    for (VRefusalCase const& c : p_cases) {
        SCOPED_TRACE(c.arguments);
        std::string out;
        std::string errors;
        EXPECT_EQ(RunHostWithErrors(c.arguments + " --silent", out, errors), c.error.empty() ? 0 : 2);
        EXPECT_EQ(errors, c.error.empty() ? "" : "odx-import: " + c.error + "\n");
    }
}

// BV Base holds DOP_Gone, DOP_Kept and the GLOBAL-NEG-RESPONSE GNR_Gone;
// EV Ev inherits from it but not Gone.
std::string const kNotInherited = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>Base</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>)" +
                                  OdxTestSupport::IdenticalDop("DOP_Gone", OdxTestSupport::ShortName("Gone")) +
                                  OdxTestSupport::IdenticalDop("DOP_Kept", OdxTestSupport::ShortName("Kept")) + R"(
      </DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC>
      <GLOBAL-NEG-RESPONSES><GLOBAL-NEG-RESPONSE ID="GNR_Gone"><SHORT-NAME>Gone</SHORT-NAME><PARAMS>
        <PARAM xsi:type="CODED-CONST"><SHORT-NAME>SID</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
          <CODED-VALUE>127</CODED-VALUE>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        </PARAM></PARAMS></GLOBAL-NEG-RESPONSE></GLOBAL-NEG-RESPONSES>
    </BASE-VARIANT></BASE-VARIANTS>
    <ECU-VARIANTS><ECU-VARIANT ID="EV"><SHORT-NAME>Ev</SHORT-NAME>
      <PARENT-REFS><PARENT-REF ID-REF="BV" xsi:type="BASE-VARIANT-REF">
        <NOT-INHERITED-DOPS><NOT-INHERITED-DOP><DOP-BASE-SNREF SHORT-NAME="Gone"/></NOT-INHERITED-DOP></NOT-INHERITED-DOPS>
        <NOT-INHERITED-GLOBAL-NEG-RESPONSES><NOT-INHERITED-GLOBAL-NEG-RESPONSE><GLOBAL-NEG-RESPONSE-SNREF SHORT-NAME="Gone"/></NOT-INHERITED-GLOBAL-NEG-RESPONSE></NOT-INHERITED-GLOBAL-NEG-RESPONSES>
      </PARENT-REF></PARENT-REFS>
    </ECU-VARIANT></ECU-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";

TEST_F(HostRealFilesTest, LayerHonoursItsNotInheritedLists)
{
    std::string const file = Write("not-inherited.odx-d", kNotInherited);
    // The first three cases show that the lists remove only what they name, and only for Ev: Kept
    // still reaches Ev, and Base keeps its own objects. The command gives an ID but the lists give
    // SHORT-NAMEs, so DOP_Gone has to be matched through its name Gone. The DOP and the response
    // share that name, and each is excluded by the list for its own kind.
    std::vector<VRefusalCase> cases = {
        {"dop --layer Ev --id DOP_Kept", ""},
        {"dop --layer Base --id DOP_Gone", ""},
        {"params --layer Base --response GNR_Gone", ""},
        {"dop --layer Ev --id DOP_Gone", "DOP-BASE with ID DOP_Gone of DIAG-LAYER Base is not inherited by Ev: a "
                                         "PARENT-REF on the way lists Gone as not inherited"},
        {"params --layer Ev --response GNR_Gone", "RESPONSE with ID GNR_Gone of DIAG-LAYER Base is not inherited by "
                                                  "Ev: a PARENT-REF on the way lists Gone as not inherited"},
    };
    for (VRefusalCase& c : cases) {
        // The path is known only at run time, so it is added here, after the options; this is why
        // the vector is not const.
        c.arguments += " " + file;
    }
    ExpectRefusals(cases);
}

// REQUESTs and responses come with the DIAG-SERVICEs that reference them.
// Ev does not inherit Base's DIAG-SERVICEs Gone and AlsoGone; Kept
// shares RQ_Shared and NR_Shared with them; nothing references RQ_Free.
std::string Message(std::string const& p_kind, std::string const& p_id)
{
    // The ID doubles as SHORT-NAME, and p_kind names both the opening and the closing tag. All
    // messages have the same single parameter, so the cases differ only in which DIAG-SERVICEs
    // reference them.
    return "<" + p_kind + " ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + R"(</SHORT-NAME><PARAMS>
        <PARAM xsi:type="CODED-CONST"><SHORT-NAME>SID</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
          <CODED-VALUE>34</CODED-VALUE>
          <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        </PARAM></PARAMS></)" + p_kind + ">";
}

// RQ_Both is referenced by two services, Twice and DS_Again, and both are excluded. DS_Again
// carries the SHORT-NAME AlsoGone, as DS_AlsoGone does, so one entry in the exclusion list takes
// out two services.
std::string const kNotInheritedDiagComms = R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME>
    <BASE-VARIANTS><BASE-VARIANT ID="BV"><SHORT-NAME>Base</SHORT-NAME>
      <DIAG-COMMS>
        <DIAG-SERVICE ID="DS_Gone"><SHORT-NAME>Gone</SHORT-NAME><REQUEST-REF ID-REF="RQ_Gone"/>
          <POS-RESPONSE-REFS><POS-RESPONSE-REF ID-REF="PR_Gone"/></POS-RESPONSE-REFS>
          <NEG-RESPONSE-REFS><NEG-RESPONSE-REF ID-REF="NR_Shared"/></NEG-RESPONSE-REFS></DIAG-SERVICE>
        <DIAG-SERVICE ID="DS_AlsoGone"><SHORT-NAME>AlsoGone</SHORT-NAME><REQUEST-REF ID-REF="RQ_Shared"/></DIAG-SERVICE>
        <DIAG-SERVICE ID="DS_Kept"><SHORT-NAME>Kept</SHORT-NAME><REQUEST-REF ID-REF="RQ_Shared"/>
          <NEG-RESPONSE-REFS><NEG-RESPONSE-REF ID-REF="NR_Shared"/></NEG-RESPONSE-REFS></DIAG-SERVICE>
        <DIAG-SERVICE ID="DS_Twice"><SHORT-NAME>Twice</SHORT-NAME><REQUEST-REF ID-REF="RQ_Both"/></DIAG-SERVICE>
        <DIAG-SERVICE ID="DS_Again"><SHORT-NAME>AlsoGone</SHORT-NAME><REQUEST-REF ID-REF="RQ_Both"/></DIAG-SERVICE>
      </DIAG-COMMS>
      <REQUESTS>)" + Message("REQUEST", "RQ_Gone") + Message("REQUEST", "RQ_Shared") +
                                          Message("REQUEST", "RQ_Both") + Message("REQUEST", "RQ_Free") + R"(</REQUESTS>
      <POS-RESPONSES>)" + Message("POS-RESPONSE", "PR_Gone") + R"(</POS-RESPONSES>
      <NEG-RESPONSES>)" + Message("NEG-RESPONSE", "NR_Shared") + R"(</NEG-RESPONSES>
    </BASE-VARIANT></BASE-VARIANTS>
    <ECU-VARIANTS><ECU-VARIANT ID="EV"><SHORT-NAME>Ev</SHORT-NAME>
      <PARENT-REFS><PARENT-REF ID-REF="BV" xsi:type="BASE-VARIANT-REF">
        <NOT-INHERITED-DIAG-COMMS>
          <NOT-INHERITED-DIAG-COMM><DIAG-COMM-SNREF SHORT-NAME="Gone"/></NOT-INHERITED-DIAG-COMM>
          <NOT-INHERITED-DIAG-COMM><DIAG-COMM-SNREF SHORT-NAME="AlsoGone"/></NOT-INHERITED-DIAG-COMM>
          <NOT-INHERITED-DIAG-COMM><DIAG-COMM-SNREF SHORT-NAME="Twice"/></NOT-INHERITED-DIAG-COMM>
        </NOT-INHERITED-DIAG-COMMS>
      </PARENT-REF></PARENT-REFS>
    </ECU-VARIANT></ECU-VARIANTS>
  </DIAG-LAYER-CONTAINER>
</ODX>
)";

TEST_F(HostRealFilesTest, LayerHonoursNotInheritedDiagComms)
{
    std::string const file = Write("not-inherited-diag-comms.odx-d", kNotInheritedDiagComms);
    std::string const somersault = std::string(ODX_SAMPLES_DIR) + "/odxtools/somersault.pdx";
    // A message is refused only when every service that references it is excluded. RQ_Shared and
    // NR_Shared stay reachable through Kept, and RQ_Free has no service that could take it away.
    // For RQ_Both the message lists the two names involved and leaves out Gone; AlsoGone comes
    // before Twice although DS_Twice stands first among the services.
    std::vector<VRefusalCase> const cases = {
        {"params --layer Base --request RQ_Gone " + file, ""},
        {"params --layer Ev --request RQ_Shared " + file, ""},
        {"params --layer Ev --response NR_Shared " + file, ""},
        {"params --layer Ev --request RQ_Free " + file, ""},
        {"params --layer Ev --request RQ_Gone " + file,
         "REQUEST with ID RQ_Gone of DIAG-LAYER Base is not inherited by Ev: a PARENT-REF on the way lists Gone as "
         "not inherited"},
        {"params --layer Ev --response PR_Gone " + file,
         "RESPONSE with ID PR_Gone of DIAG-LAYER Base is not inherited by Ev: a PARENT-REF on the way lists Gone as "
         "not inherited"},
        {"params --layer Ev --request RQ_Both " + file,
         "REQUEST with ID RQ_Both of DIAG-LAYER Base is not inherited by Ev: a PARENT-REF on the way lists "
         "AlsoGone, Twice as not inherited"},
        // somersault_lazy does not inherit do_backward_flips; the NEG-RESPONSE
        // of its excluded set_operation_params is also report_status's.
        {"params --layer somersault_lazy --request somersault.RQ.do_backward_flips " + somersault,
         "REQUEST with ID somersault.RQ.do_backward_flips of DIAG-LAYER somersault_base_variant is not inherited by "
         "somersault_lazy: a PARENT-REF on the way lists do_backward_flips as not inherited"},
        {"params --layer somersault_assiduous --request somersault.RQ.do_backward_flips " + somersault, ""},
        {"params --layer somersault_lazy --response somersault.NR.general_negative_response " + somersault, ""},
    };
    ExpectRefusals(cases);
}

// The same file twice, however named, loads once: its IDs are not given a
// second time.
TEST_F(HostRealFilesTest, TheSameFileTwiceLoadsOnce)
{
    std::string const file = Write("once.odx-d", ReadFile(kExample));
    // The second name is a link, so the host can recognise the repeat only by the file behind the
    // name.
    std::filesystem::create_symlink(file, Path("again.odx-d"));
    std::string out;
    ASSERT_EQ(RunHost("load " + file + " " + Path("again.odx-d"), out), 0);
    EXPECT_NE(out.find("\"documents\": 1,"), std::string::npos) << out;
    // Exactly one warning: had the document been read twice, each repeated ID could have added its
    // own.
    EXPECT_NE(out.find("\"warnings\": 1,"), std::string::npos) << out;
    // Both names appear as typed on the command line, the repeated one first and the one that was
    // loaded in brackets.
    EXPECT_NE(out.find(Path("again.odx-d") + ": warning: the file is given a second time (first as " + file +
                       "); it is loaded once"),
              std::string::npos)
        << out;
}

// Units come only from ECU-SHARED-DATA layers; without one the output and
// stderr say so, with the UNIT-SPECs passed over.
TEST_F(HostRealFilesTest, UnitsWithoutAnEcuSharedDataSayWhy)
{
    std::string const unitSpec =
        "<UNIT-SPEC><UNITS><UNIT ID=\"U_V\"><SHORT-NAME>Volt</SHORT-NAME><DISPLAY-NAME>V</DISPLAY-NAME></UNIT>"
        "</UNITS></UNIT-SPEC>";
    struct VCase {
        std::string name;
        std::string odx;
        std::string note;
    };
    std::string const prefix = "units come only from the UNIT-SPECs of ECU-SHARED-DATA layers, and the load has none; ";
    // The counts 1 and 0 check the grammar of the note: "1 UNIT-SPEC was" against "0 UNIT-SPECs
    // were". The third case puts the same UNIT-SPEC into an ECU-SHARED-DATA layer, where it
    // counts, so no note is due.
    std::vector<VCase> const cases = {
        {"bv.odx-d", OdxTestSupport::LayerDocument(unitSpec), prefix + "1 UNIT-SPEC of other layers was passed over"},
        {"empty.odx-d", OdxTestSupport::LayerDocument(""), prefix + "0 UNIT-SPECs of other layers were passed over"},
        {"esd.odx-d", OdxTestSupport::LayerDocument(unitSpec, "ECU-SHARED-DATA", "ESD"), ""},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out;
        std::string errors;
        // A load without usable units is no failure: the command exits 0 and explains itself in a
        // note.
        ASSERT_EQ(RunHostWithErrors("units " + Write(c.name, c.odx), out, errors), 0);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "") << out;
        if (c.note.empty()) {
            EXPECT_EQ(errors, "");
            EXPECT_NE(out.find("\"shortName\": \"Volt\""), std::string::npos) << out;
        } else {
            EXPECT_EQ(errors, "odx-import: " + c.note + "\n");
            // The expected text runs from the opening to the closing bracket of "log", so the note
            // must be its only entry, worded as on stderr.
            EXPECT_NE(out.find("\"log\": [\n    {\"level\": 1, \"text\": \"" + c.note + "\"}\n  ],"), std::string::npos)
                << out;
        }
    }
}

}  // namespace
}  // namespace OdxImportHost
