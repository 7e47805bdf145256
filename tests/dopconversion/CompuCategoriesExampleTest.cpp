// The project's example file holds a DATA-OBJECT-PROP of each COMPU-METHOD
// CATEGORY; each imports through the importer's DOP-BASE operation, checker
// included, as the host's dop command runs it.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxLoader.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/ImportResultInfo.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

// A DOP of the example file and the kind of data type it has to become.
struct VExampleDop {
    wchar_t const* id;
    ImportTamo::VDataTypeKind kind;
};

// Runs each DOP through Import and checks state, result and kind. The ASSERTs end the test at the
// first DOP that is missing or gives no data type, while a wrong kind is reported and the loop
// goes on.
TEST(CompuCategoriesExampleTest, EveryCategoryImports)
{
    OdxTestSupport::VLogCapture log(1);
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadFile(ODX_EXAMPLES_DIR "/window-lifter.odx-d");
    ASSERT_EQ(load->GetErrorCount(), 0u);
    NODX220::VDiagLayer* pLayer = load->FindDiagLayer(L"WindowLifter");
    ASSERT_NE(pLayer, nullptr);
    // The factory function returns a raw pointer, which the unique_ptr takes over.
    std::unique_ptr<VOdxSmidgetsImporter> importer(CreateOdxSmidgetsImporter(
        64, L"", L"", NODXACCESS::VOdxVersion(0), NODXACCESS::VProtocolStandard(2), NODXACCESS::VManufacturer(36),
        NODXACCESS::VManufacturer(36), 0xFFFFFFFFu, {}, false));
    NODXACCESS::VBitfieldDataContainer const noBitfields;

    // The kind does not identify the category: two entries become a TextTable and two a
    // PiecewiseLinear.
    std::vector<VExampleDop> const dops = {
        {L"DOP_Identical8", ImportTamo::VDataTypeKind::Identity},
        {L"DOP_Position", ImportTamo::VDataTypeKind::Linear},
        {L"DOP_SupplyVoltage", ImportTamo::VDataTypeKind::PiecewiseLinear},
        {L"DOP_MotorState", ImportTamo::VDataTypeKind::TextTable},
        {L"DOP_LifterMode", ImportTamo::VDataTypeKind::TextTable},
        {L"DOP_PinchForce", ImportTamo::VDataTypeKind::Procedure},
        {L"DOP_MotorTemperature", ImportTamo::VDataTypeKind::ValueTable},
        {L"DOP_Speed", ImportTamo::VDataTypeKind::Formula},
        {L"DOP_MotorCurrent", ImportTamo::VDataTypeKind::PiecewiseLinear},
    };
    std::set<int> categories;
    // One document takes all the imports, so each DOP is converted next to the results of those
    // before it.
    ImportTamo::VImportDoc doc;
    for (VExampleDop const& dop : dops) {
        // Narrows the ID character by character, which is enough for the plain ASCII IDs above.
        SCOPED_TRACE(std::string(dop.id, dop.id + std::wstring(dop.id).size()));
        NODX220::VDopBase* pDop = load->FindDopBase(dop.id);
        ASSERT_NE(pDop, nullptr);
        auto* pDataObjectProp = dynamic_cast<NODX220::VDataObjectProp*>(pDop);
        ASSERT_NE(pDataObjectProp, nullptr);
        // Collected from the model and not from the table, so the count at the end shows what the
        // file really holds.
        categories.insert(pDataObjectProp->GetCompuMethod()->GetCategory());

        VImportResultInfo result;
        ImportTamo::VDataType* pType = importer->Import(doc, *pDop, *pLayer, false, noBitfields, result, false);
        EXPECT_EQ(result.GetState(), VImportResultInfo::VResultValue::Ok) << std::string(
            result.GetMessageW().begin(), result.GetMessageW().end());
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetKind(), dop.kind);
    }
    // Nine DOPs must give eight different categories, so exactly one category occurs twice. A
    // changed example file that loses a category fails here even if every import succeeds.
    EXPECT_EQ(categories.size(), 8u);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
