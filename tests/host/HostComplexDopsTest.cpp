// `odx-import dop` on every STRUCTURE, field and MUX of the project's example
// and of the real ODX files of other projects: each gives state 1 or a skip
// with its message; none crashes or ends in an internal error.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "HostRunner.h"
#include "JsonChecker.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"

namespace OdxImportHost {
namespace {

// The samples folder may be absent; the test that walks it checks this first and is then skipped.
std::filesystem::path const kSamples = ODX_SAMPLES_DIR;
std::filesystem::path const kExamples = ODX_EXAMPLES_DIR;

// Selects the DOPs by their tag. A tag not listed counts as simple, so a new complex kind must be
// added here or the tests pass it by without notice.
bool IsComplexDop(NODX220::VDopBase const& p_dop)
{
    switch (p_dop.GetOdxTag()) {
    case NODX220::eTagStructure:
    case NODX220::eTagStaticField:
    case NODX220::eTagDynamicLengthField:
    case NODX220::eTagDynamicEndmarkerField:
    case NODX220::eTagEndOfPduField:
    case NODX220::eTagMux:
        return true;
    default:
        return false;
    }
}

std::string Narrow(std::wstring const& p_text)
{
    // Makes one char of each wide character, so the text has to be ASCII to arrive unchanged on
    // the command line.
    return std::string(p_text.begin(), p_text.end());
}

// Totals over several files: the caller owns them and each host run adds one to exactly one of the
// two.
struct VCounts {
    std::size_t converted = 0;
    std::size_t skipped = 0;
};

void ImportEveryComplexDop(std::filesystem::path const& p_file, std::vector<std::string> const& p_options,
                           VCounts& p_counts)
{
    SCOPED_TRACE(p_file.string());
    // The file is loaded in the test process to learn its layers and IDs; each conversion then
    // runs through the host, which loads the file again.
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadFile(p_file.string());
    for (NODX220::VDiagLayer* pLayer : load->GetDiagLayers()) {
        NODX220::VDiagDataDictionarySpec* pSpec = pLayer->GetDiagDataDictionarySpec();
        // Layers without a dictionary have nothing to convert, and names with a blank are left
        // out, as are IDs with one below.
        if (pSpec == nullptr || pLayer->GetShortName().find(L' ') != std::wstring::npos) {
            continue;
        }
        for (NODX220::VDopBase& dop : pSpec->DopBaseCollection()) {
            if (!IsComplexDop(dop) || dop.GetId().empty() || dop.GetId().find(L' ') != std::wstring::npos) {
                continue;
            }
            // An option text is appended straight after --silent, so it must be empty or begin
            // with a blank.
            for (std::string const& option : p_options) {
                std::string const arguments = "dop '" + p_file.string() + "' --layer '" +
                                              Narrow(pLayer->GetShortName()) + "' --id '" + Narrow(dop.GetId()) +
                                              "' --silent" + option;
                SCOPED_TRACE(arguments);
                std::string out;
                // A fatal failure leaves this function and so ends the work on this file; the
                // caller still goes on to the next one.
                ASSERT_EQ(RunHost(arguments, out), 0) << out;
                EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(out), "");
                if (out.find("\"state\": 1") != std::string::npos) {
                    ++p_counts.converted;
                } else {
                    ++p_counts.skipped;
                    // Whatever is not state 1 must be state 2 and give a reason: an empty message
                    // fails.
                    EXPECT_NE(out.find("\"state\": 2"), std::string::npos) << out;
                    EXPECT_EQ(out.find("\"message\": \"\""), std::string::npos) << out;
                }
            }
        }
    }
}

TEST(HostComplexDopsTest, EveryStructureFieldAndMuxOfTheExampleConverts)
{
    VCounts counts;
    ImportEveryComplexDop(kExamples / "window-lifter.odx-d", {"", " --vw-range-excluding-mux"}, counts);
    EXPECT_EQ(counts.skipped, 0u);
    // Each DOP is imported twice, without and with the option, so at least 8 complex DOPs give 2 *
    // 8 = 16 conversions.
    EXPECT_GE(counts.converted, 2u * 8u);
}

TEST(HostComplexDopsTest, EveryStructureFieldAndMuxOfTheSamplesGivesAResult)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    VCounts counts;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
        std::string const extension = entry.path().extension().string();
        // The extension is compared as written, so a file ending in ".PDX" is not picked up.
        if (entry.is_regular_file() && (extension == ".pdx" || extension == ".odx" || extension == ".odx-d")) {
            ImportEveryComplexDop(entry.path(), {""}, counts);
        }
    }
    // Skips are acceptable for these files, but a folder that yields no conversion at all fails.
    EXPECT_GT(counts.converted, 0u);
    std::printf("converted %zu, skipped %zu\n", counts.converted, counts.skipped);
}

}  // namespace
}  // namespace OdxImportHost
