// The bit consumption over every DOP-BASE and every PARAM of the real ODX
// files of other projects: unknown lengths are ordinary answers, but nothing
// may end in an internal error or a log line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LogCapture.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;

// Runs the two bit length calculators over the ODX and PDX files below a folder fixed at build
// time, and checks exact lengths for a few known elements. The broad test walks from file to
// layer, then through the layer's dictionary, requests and responses, with MeasureParams as the
// common step for PARAM lists. Its counters show at the end that the walk really met enough
// elements. Both tests skip when the folder is absent.
std::filesystem::path const kSamples = ODX_SAMPLES_DIR;

// Adds to the caller's counter, so the total runs on over all lists. A throw ends this helper
// only: the rest of the list stays unmeasured, the failure is recorded and the caller goes on with
// its next list.
void MeasureParams(VDiagLayer const& p_layer, VParamCollection& p_params, std::size_t& p_measured)
{
    for (VParam& param : p_params) {
        // Built anew for each PARAM, because Calculate leaves bounds standing that the next
        // PARAM's kind does not set.
        VParamBitConsumption consumption(p_layer);
        ASSERT_NO_THROW(consumption.Calculate(param))
            << "PARAM " << std::string(param.GetShortName().begin(), param.GetShortName().end());
        ++p_measured;
    }
}

TEST(LayoutSamplesTest, EveryDopAndParamOfTheSamplesIsMeasured)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    // Created before the first file is loaded, so the check for an empty log covers loading as
    // well as measuring.
    OdxTestSupport::VLogCapture log;
    std::size_t files = 0;
    std::size_t dops = 0;
    std::size_t params = 0;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
        std::string const extension = entry.path().extension().string();
        // The first test is for a prefix, so ".odx" and ".odx-d" both pass, while ".pdx" must
        // match in full. Upper-case extensions are passed over.
        if (!entry.is_regular_file() || (extension.rfind(".odx", 0) != 0 && extension != ".pdx")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ++files;
        auto pLoad = VOdxLoad::LoadFile(entry.path().string());
        for (VDiagLayer* pLayer : pLoad->GetDiagLayers()) {
            if (pLayer->HasDiagDataDictionarySpec()) {
                for (VDopBase& dop : pLayer->GetDiagDataDictionarySpec()->DopBaseCollection()) {
                    VDopBaseBitConsumption consumption(*pLayer);
                    // Unlike the assertion in MeasureParams, this one sits in the test body and
                    // ends the whole walk.
                    ASSERT_NO_THROW(consumption.Calculate(dop))
                        << "DOP-BASE " << std::string(dop.GetId().begin(), dop.GetId().end());
                    ++dops;
                    // A STRUCTURE is itself a DOP-BASE: it is measured as a whole first, then its
                    // PARAMs one by one.
                    if (auto* pStructure = dynamic_cast<VBasicStructure*>(&dop);
                        pStructure != nullptr && pStructure->HasParamCollection()) {
                        MeasureParams(*pLayer, pStructure->ParamCollection(), params);
                    }
                }
            }
            if (pLayer->HasRequestCollection()) {
                for (VRequest& request : pLayer->RequestCollection()) {
                    if (request.HasParamCollection()) {
                        MeasureParams(*pLayer, request.ParamCollection(), params);
                    }
                }
            }
            for (VResponse& response : pLayer->ResponseCollection()) {
                if (response.HasParamCollection()) {
                    MeasureParams(*pLayer, response.ParamCollection(), params);
                }
            }
        }
    }
    // Lower bounds instead of exact counts let the sample folder grow. Without them an empty
    // folder would pass, since none of the loops would run.
    EXPECT_GT(files, 5u);
    EXPECT_GT(dops, 50u);
    EXPECT_GT(params, 200u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(LayoutSamplesTest, KnownLengthsOfTheSamples)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    OdxTestSupport::VLogCapture log;
    auto pSomersault = VOdxLoad::LoadFile((kSamples / "odxtools/somersault.pdx").string());
    VDiagLayer* pLayer = pSomersault->FindById<VDiagLayer>(L"somersault.base_variant");
    VResponse* pResponse = pSomersault->FindResponse(L"somersault.PR.status_report");
    ASSERT_NE(pLayer, nullptr);
    ASSERT_NE(pResponse, nullptr);
    // The TABLE-KEY is as long as the table's KEY-DOP; the TABLE-STRUCT, which
    // names no row, as long as the longest row STRUCTURE (three bytes).
    for (auto const& [name, bits] : {std::pair{L"last_pos_response_key", 8u}, std::pair{L"last_pos_response", 24u}}) {
        VParam* pParam = VOdxLoad::FindParam(*pResponse, name);
        ASSERT_NE(pParam, nullptr);
        VParamBitConsumption consumption(*pLayer);
        consumption.Calculate(*pParam);
        EXPECT_TRUE(consumption.HasMin() && consumption.HasMax());
        EXPECT_EQ(consumption.GetMin(), bits);
        EXPECT_EQ(consumption.GetMax(), bits);
    }

    auto pSynthetic = VOdxLoad::LoadFile((kSamples / "odx-converter/synthetic-odx/base-variant.odx-d").string());
    VDiagLayer* pSynthLayer = pSynthetic->FindById<VDiagLayer>(L"bv_synth_ecu");
    ASSERT_NE(pSynthLayer, nullptr);
    VDopBaseBitConsumption field(*pSynthLayer);
    field.Calculate(*pSynthetic->FindDopBase(L"sf_fixed_items"));
    // Equal bounds mean a fixed length, here six bytes.
    EXPECT_EQ(field.GetMin(), 48u);
    EXPECT_EQ(field.GetMax(), 48u);
    ASSERT_TRUE(pSynthLayer->HasSdgCollection());
    VSdgCaption* pCaption = VSdgManager().GetSdgCaption(pSynthLayer->SdgCollection()[0]);
    ASSERT_NE(pCaption, nullptr);
    EXPECT_EQ(pCaption->GetShortName(), L"TestCaption");
}

}  // namespace
}  // namespace NODXACCESS
