// The single-PARAM import over every PARAM of every REQUEST and RESPONSE of
// the real ODX files of other projects: each gives a result, none ends in an
// internal error.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "LogCapture.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/LgAssertException.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

// The path comes from a build definition, and the folder may be absent, in which case the test
// below skips itself.
std::filesystem::path const kSamples = ODX_SAMPLES_DIR;

// Totals over the whole run, passed by reference through the ImportEach calls.
struct VCounts {
    std::size_t imported = 0;
    std::size_t skipped = 0;
};

// Imports every PARAM into its own document and result, so nothing carries over to the next. The
// pointer, state and message must agree: an object with Ok, or null with Failed and the skip text.
void ImportEach(VOdxSmidgetsImporter& p_importer, VDiagLayer& p_layer, VParamCollection& p_params, VCounts& p_counts)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    for (VParam& param : p_params) {
        SCOPED_TRACE(std::string(param.GetShortName().begin(), param.GetShortName().end()));
        ImportTamo::VImportDoc doc;
        VImportResultInfo result;
        ImportTamo::VInterchangeable* pCreated = nullptr;
        try {
            pCreated = p_importer.ImportParam(doc, p_layer, param, true, noBitfields, result, false);
        } catch (VLgAssertException const& e) {
            // Recorded without stopping, so one internal error does not hide those of later
            // PARAMs; such a PARAM enters neither count.
            ADD_FAILURE() << "internal error " << e.GetErrorCode();
            continue;
        }
        if (pCreated != nullptr) {
            ++p_counts.imported;
            EXPECT_EQ(result.GetState(), VImportResultInfo::VResultValue::Ok);
            // Only the start is compared, because a silent import may append its warnings after
            // Ok.
            EXPECT_EQ(result.GetMessageW().rfind(L"Ok", 0), 0u);
        } else {
            ++p_counts.skipped;
            EXPECT_EQ(result.GetState(), VImportResultInfo::VResultValue::Failed);
            EXPECT_EQ(result.GetMessageW().rfind(L"Skipping PARAM with SHORT-NAME=\"", 0), 0u);
        }
    }
}

TEST(ImportParamSamplesTest, EveryRequestAndResponseParamGivesAResult)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    OdxTestSupport::VLogCapture log;
    // One importer serves the whole run, so state left over from one file would show up in the
    // following ones.
    std::unique_ptr<VOdxSmidgetsImporter> importer(CreateOdxSmidgetsImporter(
        64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2), NODXACCESS::VManufacturer(36),
        NODXACCESS::VManufacturer(36), 0xFFFFFFFFu, {}, false));
    VCounts counts;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
        std::string const extension = entry.path().extension().string();
        // The prefix test accepts .odx as well as longer forms such as .odx-d, while .pdx must
        // match exactly.
        if (!entry.is_regular_file() || (extension.rfind(".odx", 0) != 0 && extension != ".pdx")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        // The layers and PARAMs are reached through this load, so it must live until the loops
        // below are done with the file.
        auto pLoad = VOdxLoad::LoadFile(entry.path().string());
        for (VDiagLayer* pLayer : pLoad->GetDiagLayers()) {
            if (pLayer->HasRequestCollection()) {
                for (VRequest& request : pLayer->RequestCollection()) {
                    if (request.HasParamCollection()) {
                        ImportEach(*importer, *pLayer, request.ParamCollection(), counts);
                    }
                }
            }
            for (VResponse& response : pLayer->ResponseCollection()) {
                if (response.HasParamCollection()) {
                    ImportEach(*importer, *pLayer, response.ParamCollection(), counts);
                }
            }
        }
    }
    // Guards against an empty success: a folder without usable files, or an importer that skips
    // nearly everything, would otherwise pass.
    EXPECT_GT(counts.imported, 200u);
    // Finds assertions that were logged but handled before they could reach the catch in
    // ImportEach.
    for (auto const& line : log.Lines()) {
        EXPECT_EQ(line.text.find(L"An unexpected error occurred"), std::wstring::npos);
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
