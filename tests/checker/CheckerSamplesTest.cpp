// The checker over every DOP-BASE and every PARAM list of the real ODX files
// of other projects: a violation is a finding about the file, but nothing
// may end in an internal error.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "LogCapture.h"
#include "checker/DefaultRulesChecker.h"
#include "frame/ImportException.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

std::filesystem::path const kSamples = ODX_SAMPLES_DIR;

TEST(CheckerSamplesTest, EveryDopAndParamListOfTheSamplesIsChecked)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    OdxTestSupport::VLogCapture log;
    std::size_t files = 0;
    std::size_t checkedDops = 0;
    std::map<std::wstring, std::size_t> violations;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
        std::string const extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension.rfind(".odx", 0) != 0 && extension != ".pdx")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        ++files;
        auto pLoad = VOdxLoad::LoadFile(entry.path().string());
        for (VDiagLayer* pLayer : pLoad->GetDiagLayers()) {
            VDefaultRulesChecker checker(*pLayer);
            auto check = [&](VOdxElement& p_element) {
                try {
                    checker.Check(p_element);
                } catch (VSkipDopImportException const& violation) {
                    ++violations[violation.GetMessage()];
                }
            };
            auto checkParams = [&](VParamCollection& p_params) {
                try {
                    checker.CheckParams(p_params);
                } catch (VSkipDopImportException const& violation) {
                    ++violations[violation.GetMessage()];
                }
            };
            if (pLayer->HasDiagDataDictionarySpec()) {
                for (VDopBase& dop : pLayer->GetDiagDataDictionarySpec()->DopBaseCollection()) {
                    ASSERT_NO_THROW(check(dop)) << "DOP-BASE " << std::string(dop.GetId().begin(), dop.GetId().end());
                    ++checkedDops;
                }
            }
            if (pLayer->HasRequestCollection()) {
                for (VRequest& request : pLayer->RequestCollection()) {
                    if (request.HasParamCollection()) {
                        ASSERT_NO_THROW(checkParams(request.ParamCollection()));
                    }
                }
            }
            for (VResponse& response : pLayer->ResponseCollection()) {
                if (response.HasParamCollection()) {
                    ASSERT_NO_THROW(checkParams(response.ParamCollection()));
                }
            }
        }
    }
    EXPECT_GT(files, 5u);
    EXPECT_GT(checkedDops, 50u);
    // The samples break rules 11 and 59 (a DISPLAY-RADIX on byte fields,
    // IDENTICAL between different types); those files are skipped element by
    // element, not rejected as a whole.
    EXPECT_FALSE(violations.empty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
