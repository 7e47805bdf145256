/*
 * Checks which units of an ODX document end up in the import document and in what order, first
 * with small generated layers and then with the window lifter example, whose DOPs are converted as
 * well. The generated XML is loaded, the importer visitor walks its layers and fills the unit
 * collection, and Rows copies the result into plain strings for comparison. Creating the visitor
 * already empties the collection, so whatever a test puts there beforehand shows whether old
 * content is replaced.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "dopconversion/UnitImporterVisitor.h"
#include "importmodel/ImportDocJsonWriter.h"
#include "odxmodel/Odx.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

// p_longName is a complete LONG-NAME element, not just its text, so that a caller can add a TI
// attribute or leave the element out.
std::string UnitXml(std::string const& p_id, std::string const& p_name, std::string const& p_display,
                    std::string const& p_longName = "")
{
    return "<UNIT ID=\"" + p_id + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_longName + "<DISPLAY-NAME>" +
           p_display + "</DISPLAY-NAME></UNIT>";
}

// p_name becomes both ID and SHORT-NAME, and p_tag decides the kind of layer. The kind matters
// here, since it settles whether the units are imported.
std::string LayerXml(std::string const& p_tag, std::string const& p_name, std::string const& p_units)
{
    return "<" + p_tag + " ID=\"" + p_name + "\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC><UNIT-SPEC><UNITS>" + p_units +
           "</UNITS></UNIT-SPEC></DIAG-DATA-DICTIONARY-SPEC></" + p_tag + ">";
}

struct VUnitRow {
    std::wstring shortName;
    std::wstring displayName;
    std::wstring longName;
    std::wstring textId;
};

// Keeps the order of the collection, which the tests rely on when they index rows. It also expects
// each unit to be marked as imported, so every caller checks that too.
std::vector<VUnitRow> Rows(ImportTamo::VImportDoc const& p_doc)
{
    std::vector<VUnitRow> rows;
    for (ImportTamo::VUnit const& unit : p_doc.UnitCollection()) {
        rows.push_back({unit.GetShortName(), unit.GetDisplayName(), unit.GetLongName(), unit.Name().GetTextId()});
        EXPECT_TRUE(unit.IsImported());
    }
    return rows;
}

class UnitImporterVisitorTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(UnitImporterVisitorTest, UnitsOfTheSharedDataFirstDisplayNameWins)
{
    // Six units go in and four come out. "PercentAgain" repeats the display name % of the first
    // layer and is dropped although its ID and SHORT-NAME differ; "Rpm" is dropped because it
    // belongs to a base variant. The remaining units keep document order: Percent, Volt,
    // Kilometre, volt.
    std::string const xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
        "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME>"
        "<ECU-SHARED-DATAS>" +
        LayerXml("ECU-SHARED-DATA", "ESD_A",
                 UnitXml("UA_Percent", "Percent", "%", "<LONG-NAME TI=\"TI_PCT\">Per cent</LONG-NAME>") +
                     UnitXml("UA_Volt", "Volt", "V", "<LONG-NAME>Volt</LONG-NAME>")) +
        LayerXml("ECU-SHARED-DATA", "ESD_B",
                 UnitXml("UB_Percent", "PercentAgain", "%") + UnitXml("UB_Km", "Kilometre", "km") +
                     UnitXml("UB_Volt", "volt", "v")) +
        "</ECU-SHARED-DATAS><BASE-VARIANTS>" + LayerXml("BASE-VARIANT", "BV", UnitXml("UBV_Rpm", "Rpm", "rpm")) +
        "</BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    std::unique_ptr<NODX220::VOdxLoad> pLoad = NODX220::VOdxLoad::LoadText(xml);
    ASSERT_EQ(pLoad->GetErrorCount(), 0u);

    // What the document held before is replaced.
    mDoc.UnitCollection().AddNewUnit().SetDisplayName(L"old");
    VUnitImporterVisitor::ImportUnits(pLoad->GetDocument(0), mDoc);

    std::vector<VUnitRow> const rows = Rows(mDoc);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].shortName, L"Percent");
    EXPECT_EQ(rows[0].displayName, L"%");
    // The element's text and its TI attribute arrive separately, as long name and text ID.
    EXPECT_EQ(rows[0].longName, L"Per cent");
    EXPECT_EQ(rows[0].textId, L"TI_PCT");
    EXPECT_EQ(rows[1].shortName, L"Volt");
    EXPECT_EQ(rows[1].longName, L"Volt");
    EXPECT_EQ(rows[2].shortName, L"Kilometre");
    EXPECT_EQ(rows[2].longName, L"");
    // Display names are told apart by case.
    EXPECT_EQ(rows[3].displayName, L"v");
}

TEST_F(UnitImporterVisitorTest, ALayerOfAnotherKindSuppliesNoUnits)
{
    ImportTamo::VUnit& kept = mDoc.UnitCollection().AddNewUnit();
    kept.SetDisplayName(L"old");
    // The constructor alone clears the collection, before any layer has been visited. The count
    // right after it separates this effect from that of the visit below.
    VUnitImporterVisitor visitor(mDoc);
    EXPECT_EQ(mDoc.UnitCollection().Count(), 0u);

    std::string const xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
        "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
        "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>" +
        LayerXml("BASE-VARIANT", "BV", UnitXml("U_Rpm", "Rpm", "rpm")) +
        "</BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    std::unique_ptr<NODX220::VOdxLoad> pLoad = NODX220::VOdxLoad::LoadText(xml);
    ASSERT_EQ(pLoad->GetErrorCount(), 0u);
    // The layer is visited directly, without ImportUnits, so the empty result comes from the
    // visitor's handling of a base variant and not from a walk that skips it.
    pLoad->FindDiagLayer(L"BV")->Accept(visitor);
    EXPECT_EQ(mDoc.UnitCollection().Count(), 0u);
}

// The project's example: its ECU-SHARED-DATA holds the units, and its
// DATA-OBJECT-PROPs of the three categories convert with them.
class WindowLifterExampleTest : public VDataObjectPropFixture {
protected:
    // The base SetUp runs first, then its load is replaced by the example. The order matters: the
    // layer is looked up in the new load, and the layer info is built from that layer. A failed
    // ASSERT here makes the test framework skip the test body, so the tests may use these members
    // without checking them.
    void SetUp() override
    {
        VDataObjectPropFixture::SetUp();
        mpLoad = NODX220::VOdxLoad::LoadFile(ODX_EXAMPLES_DIR "/window-lifter.odx-d");
        ASSERT_EQ(mpLoad->GetErrorCount(), 0u) << LoadDiagnostics();
        mpLayer = mpLoad->FindDiagLayer(L"WindowLifter");
        ASSERT_NE(mpLayer, nullptr);
        mpLayerInfo = std::make_unique<VDiagLayerInfo>(mpLayer);
    }
};

TEST_F(WindowLifterExampleTest, UnitsImportIntoTheDocument)
{
    VUnitImporterVisitor::ImportUnits(mpLoad->GetDocument(0), mDoc);
    std::vector<VUnitRow> const rows = Rows(mDoc);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].displayName, L"%");
    EXPECT_EQ(rows[1].displayName, L"V");
    EXPECT_EQ(rows[1].textId, L"TI_Volt");
    EXPECT_EQ(rows[2].displayName, L"mm/s");
    EXPECT_EQ(rows[3].displayName, L"\u00B0C");

    // The search text includes the single space after the colon, so it depends on the writer's
    // spacing as well as on the value.
    std::string const json = ImportTamo::VImportDocJsonWriter::Write(mDoc);
    EXPECT_NE(json.find("\"displayName\": \"mm/s\""), std::string::npos) << json;
}

TEST_F(WindowLifterExampleTest, DopsOfTheThreeCategoriesConvert)
{
    auto* pRaw = ConvertTo<ImportTamo::VIdentityDataType>(L"DOP_Identical8");
    ASSERT_NE(pRaw, nullptr);
    EXPECT_EQ(pRaw->PhysicalDisplayProperties().GetDisplayFormat(),
              ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex);

    // The unit comes from the display name, while the range without a valid value keeps its own
    // text next to the linear conversion.
    auto* pPosition = ConvertTo<ImportTamo::VLinearDataType>(L"DOP_Position");
    ASSERT_NE(pPosition, nullptr);
    EXPECT_EQ(pPosition->PhysicalDisplayProperties().GetUnit(), L"%");
    EXPECT_EQ(pPosition->LinearConversion().GetFactorNumerator(), 0.5);
    ASSERT_EQ(pPosition->InvalidRangeCollection().Count(), 1u);
    EXPECT_EQ(pPosition->InvalidRangeCollection().Front().GetAssignedText(), L"Unknown");

    // Two scales give two linear pieces. The unit shows the display name V, but the formula in the
    // description starts with the SHORT-NAME Volt; the DOP's own description follows after "; ".
    auto* pVoltage = ConvertTo<ImportTamo::VPiecewiseLinearDataType>(L"DOP_SupplyVoltage");
    ASSERT_NE(pVoltage, nullptr);
    EXPECT_EQ(pVoltage->LinearConversionCollection().Count(), 2u);
    EXPECT_EQ(pVoltage->PhysicalDisplayProperties().GetUnit(), L"V");
    EXPECT_EQ(pVoltage->GetDescription(),
              L"Volt = 1.00 * (m^2*kg)/(s^3*A); Fine steps up to 20 V, coarse steps above.");
    EXPECT_EQ(pVoltage->InvalidRangeCollection().Count(), 1u);

    // A text DOP also converts to an identity type, and here the coded length limit is what has to
    // survive.
    auto* pText = ConvertTo<ImportTamo::VIdentityDataType>(L"DOP_Text16");
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->CodedProperties().GetMaxLength(), 16u);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
