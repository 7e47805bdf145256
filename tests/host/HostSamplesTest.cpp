// odx-import on the shared sample files: load lists every layer with its
// IDs, and every ID it lists is one the command of its kind accepts with
// that layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "HostCommands.h"
#include "JsonChecker.h"
#include "odxmodel/Odx.h"
#include "odxsmidgets/LgAssertException.h"
#include "textcodec/Utf8.h"

namespace OdxImportHost {
namespace {

// Runs the load command on each sample file, checks that the listing is well-formed JSON, then
// loads the same file again to get model objects to walk. Each layer found there must appear in
// the listing by short name, and its DOPs, requests and responses go back through the lookup
// functions by ID. A refused ID arrives as a VUsageError, which the test turns into a failure
// naming the layer.
std::vector<std::string> SampleFiles()
{
    std::vector<std::string> files;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(ODX_SAMPLES_DIR)) {
        std::string const extension = entry.path().extension().string();
        // The .odx test is a prefix match, so .odx-d passes as well as .odx, while .pdx must match
        // exactly.
        if (entry.is_regular_file() && (extension == ".pdx" || extension.rfind(".odx", 0) == 0)) {
            files.push_back(entry.path().string());
        }
    }
    // Directory iteration has no fixed order; sorting keeps runs comparable.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(HostSamplesTest, EveryListedIdIsAcceptedWithItsLayer)
{
    if (!std::filesystem::is_directory(ODX_SAMPLES_DIR)) {
        GTEST_SKIP() << "no odx-samples folder at " << ODX_SAMPLES_DIR;
    }
    std::size_t layers = 0;
    std::size_t ids = 0;
    for (std::string const& file : SampleFiles()) {
        SCOPED_TRACE(file);
        VHostOptions options;
        options.command = "load";
        options.files = {file};
        std::ostringstream listing;
        RunCommand(options)->Write(listing);
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(listing.str()), "");

        // The listing is written from these lists; each entry must pass the
        // lookup its command makes.
        std::unique_ptr<NODX220::VOdxLoad> load = LoadFiles({file});
        for (NODX220::VDiagLayer* layer : load->GetDiagLayers()) {
            ++layers;
            EXPECT_NE(listing.str().find("\"shortName\": \"" + NTextCodec::ToUtf8(layer->GetShortName()) + "\""),
                      std::string::npos);
            // The ID lookups below use the layer found by name, not the pointer from the list.
            NODX220::VDiagLayer& named = FindLayer(*load, layer->GetShortName());
            // The try block covers one layer: a refused ID skips the rest of that layer, and the
            // next layer is still checked.
            try {
                if (layer->HasDiagDataDictionarySpec()) {
                    for (NODX220::VDopBase& dop : layer->GetDiagDataDictionarySpec()->DopBaseCollection()) {
                        ++ids;
                        FindDopBase(*load, named, dop.GetId());
                        // A DTC-DOP must be accepted by both the general and the special lookup.
                        if (dynamic_cast<NODX220::VDtcDop*>(&dop) != nullptr) {
                            FindDtcDop(*load, named, dop.GetId());
                        }
                    }
                }
                if (layer->HasRequestCollection()) {
                    for (NODX220::VRequest& request : layer->RequestCollection()) {
                        ++ids;
                        FindRequest(*load, named, request.GetId());
                    }
                }
                if (layer->HasResponseCollection()) {
                    for (NODX220::VResponse& response : layer->ResponseCollection()) {
                        ++ids;
                        FindResponse(*load, named, response.GetId());
                    }
                }
            } catch (VUsageError const& error) {
                ADD_FAILURE() << NTextCodec::ToUtf8(layer->GetShortName()) << ": " << error.message;
            }
        }
    }
    // Without these lower bounds the test would pass on an empty folder, because none of the loops
    // would run.
    EXPECT_GT(layers, 40u);
    EXPECT_GT(ids, 500u);
}

// The whole-document import with the service PARAMs ends normally on every
// sample: no internal error, valid JSON.
TEST(HostSamplesTest, ServiceDataImportOfEverySample)
{
    if (!std::filesystem::is_directory(ODX_SAMPLES_DIR)) {
        GTEST_SKIP() << "no odx-samples folder at " << ODX_SAMPLES_DIR;
    }
    for (std::string const& file : SampleFiles()) {
        SCOPED_TRACE(file);
        VHostOptions options;
        options.command = "odx";
        options.files = {file};
        options.serviceData = true;
        std::ostringstream output;
        try {
            RunCommand(options)->Write(output);
        } catch (VLgAssertException const& assertion) {
            ADD_FAILURE() << "internal error " << assertion.GetErrorCode() << ": " << assertion.GetExpression();
            continue;
        }
        EXPECT_EQ(OdxTestSupport::VJsonChecker::Check(output.str()), "");
    }
}

// FSNR2000 has one DTC-DOP, which several VALUEs of its STRUCTUREs reach:
// the import makes one trouble-code collection for it, not one per reach.
TEST(HostSamplesTest, ServiceDataImportMakesOneCollectionPerDtcDop)
{
    std::string const file = std::string(ODX_SAMPLES_DIR) + "/classic-diagnostic-adapter/FSNR2000.pdx";
    if (!std::filesystem::exists(file)) {
        GTEST_SKIP() << "no " << file;
    }
    VHostOptions options;
    options.command = "odx";
    options.files = {file};
    options.serviceData = true;
    std::ostringstream output;
    RunCommand(options)->Write(output);
    std::string const json = output.str();
    std::size_t collections = 0;
    for (std::size_t at = json.find("\"recordTemplate\""); at != std::string::npos;
         at = json.find("\"recordTemplate\"", at + 1)) {
        ++collections;
    }
    EXPECT_EQ(collections, 1u);
}

}  // namespace
}  // namespace OdxImportHost
