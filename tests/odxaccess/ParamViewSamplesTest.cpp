// The PARAM view over every PARAM list of the real ODX files of other
// projects: every list is laid out and made dense without an internal error,
// and the records come out in start-bit order.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <string>

#include "LogCapture.h"
#include "frame/ImportException.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/OdxLoader.h"
#include "odxmodel/OdxModel.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;

// When this is not a directory, the test skips itself instead of failing.
std::filesystem::path const kSamples = ODX_SAMPLES_DIR;

// Tallies shared by the whole run: one object is passed by reference through each LayOut call, and
// the expectations on it come after the last file.
struct VCounts {
    std::size_t lists = 0;
    std::size_t records = 0;
    std::size_t skipped = 0;
    std::size_t wrappers = 0;
};

// Equal start bits are allowed, and a record without a start bit is passed over without resetting
// the comparison. Start bits 0, 8, none, 8, 16 pass; 0, 16, 8 fails at the third record, because 8
// is less than 16.
void ExpectStartBitOrder(VParamCollectionView& p_view)
{
    std::uint32_t iPrevious = 0;
    for (VParamViewInfo& record : p_view) {
        if (record.HasStartBitPosition()) {
            EXPECT_GE(record.GetStartBitPosition(), iPrevious)
                << std::string(record.GetParam()->GetShortName().begin(), record.GetParam()->GetShortName().end());
            iPrevious = record.GetStartBitPosition();
        }
    }
}

void LayOut(VDiagLayer& p_layer, VParamCollection& p_params, std::uint32_t p_byteSize, VCounts& p_counts)
{
    ++p_counts.lists;
    // Declared outside the try block so that PARAMs generated before an exception are still
    // destroyed below. The view ends with the try block, so it is gone before its generated PARAMs
    // are.
    std::deque<VParam*> generated;
    try {
        VParamCollectionView view(&p_layer, p_params, true);
        NODX220::SmidgetsImport::VPointerMap<VParam, VParam*> selectorOf;
        view.FillGaps(selectorOf, generated, false, p_byteSize);
        ExpectStartBitOrder(view);
        for (VParamViewInfo& record : view) {
            ++p_counts.records;
            if (record.IntelBitfieldWrapperFlag()) {
                ++p_counts.wrappers;
                auto* pValue = dynamic_cast<VValue*>(record.GetParam());
                ASSERT_NE(pValue, nullptr);
                // A wrapper record must be a VALUE whose DOP link resolves, in this layer, to a
                // STRUCTURE. A plain view over that STRUCTURE, without FillGaps, has to show as
                // many records as the list has PARAMs.
                auto* pStructure = dynamic_cast<VStructure*>(pValue->GetDopBaseLink()->GetDopBase(p_layer));
                ASSERT_NE(pStructure, nullptr);
                VParamCollectionView members(&p_layer, pStructure->ParamCollection(), false);
                EXPECT_EQ(members.Count(), pStructure->ParamCollection().Count());
            }
        }
        // Comes after the loop above, which still reads PARAMs and DOPs through the records.
        for (VOdxElement* pElement : view.GetCreatedElements()) {
            VOdxFactory::Instance().DestroyElement(pElement);
        }
    } catch (SmidgetsImport::VSkipDopImportException const&) {
        // A skipped DOP is only counted here, so the remaining lists are still laid out; the test
        // demands a count of zero at its end. Other exceptions are not caught and end the test.
        ++p_counts.skipped;
    }
    for (VParam* pParam : generated) {
        VOdxFactory::Instance().DestroyElement(pParam);
    }
}

TEST(ParamViewSamplesTest, EveryParamListOfTheSamplesIsLaidOut)
{
    if (!std::filesystem::is_directory(kSamples)) {
        GTEST_SKIP() << "no odx-samples folder at " << kSamples;
    }
    // Set up before the first load, so that the check at the end covers loading as well as layout.
    OdxTestSupport::VLogCapture log;
    VCounts counts;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(kSamples)) {
        std::string const extension = entry.path().extension().string();
        // The first comparison is a prefix test: ".odx" and ".odx-d" both pass, while ".pdx" has
        // to match exactly. Case matters, so ".ODX" is passed over.
        if (!entry.is_regular_file() || (extension.rfind(".odx", 0) != 0 && extension != ".pdx")) {
            continue;
        }
        SCOPED_TRACE(entry.path().string());
        auto pLoad = VOdxLoad::LoadFile(entry.path().string());
        for (VDiagLayer* pLayer : pLoad->GetDiagLayers()) {
            if (pLayer->HasDiagDataDictionarySpec()) {
                for (VDopBase& dop : pLayer->GetDiagDataDictionarySpec()->DopBaseCollection()) {
                    if (auto* pStructure = dynamic_cast<VBasicStructure*>(&dop);
                        pStructure != nullptr && pStructure->HasParamCollection()) {
                        // The size is compared before it is narrowed to 32 bits. A size of
                        // 0x100000001 would otherwise be cut to 1; here it becomes kUnset, the
                        // same as a STRUCTURE without BYTE-SIZE.
                        std::uint32_t const iByteSize =
                            pStructure->HasByteSize() && pStructure->GetByteSize() < 0xFFFFFFFFu
                                ? static_cast<std::uint32_t>(pStructure->GetByteSize())
                                : VParamViewInfo::kUnset;
                        LayOut(*pLayer, pStructure->ParamCollection(), iByteSize, counts);
                    }
                }
            }
            if (pLayer->HasRequestCollection()) {
                for (VRequest& request : pLayer->RequestCollection()) {
                    if (request.HasParamCollection()) {
                        LayOut(*pLayer, request.ParamCollection(), VParamViewInfo::kUnset, counts);
                    }
                }
            }
            for (VResponse& response : pLayer->ResponseCollection()) {
                if (response.HasParamCollection()) {
                    LayOut(*pLayer, response.ParamCollection(), VParamViewInfo::kUnset, counts);
                }
            }
        }
    }
    // Lower bounds keep the test from passing on a folder in which few or no lists were found.
    EXPECT_GT(counts.lists, 50u);
    EXPECT_GT(counts.records, 200u);
    EXPECT_EQ(counts.skipped, 0u);
    // No assertion report reached the log.
    for (auto const& line : log.Lines()) {
        EXPECT_EQ(line.text.find(L"An unexpected error occurred"), std::wstring::npos);
    }
}

}  // namespace
}  // namespace NODXACCESS
