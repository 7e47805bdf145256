// A document with many elements: the reader frees the DOM of each list item
// as it goes, and CheckReferences shares its work among threads; neither may
// change what is loaded or reported.
#include <gtest/gtest.h>

#include <string>

#include "OdxTestSupport.h"
#include "odxmodel/OdxModel.h"

using namespace NODX220;

namespace {

constexpr int kDops = 12000;

// kDops DOPs, every seventh with a UNIT-REF that does not resolve, and
// STRUCTUREs whose PARAMs refer to the DOPs by ODXLINK and by SNREF, every
// eleventh to a DOP that does not exist.
std::string ManyElements()
{
    std::string ddds = "<DATA-OBJECT-PROPS>";
    for (int i = 0; i < kDops; ++i) {
        const std::string n = std::to_string(i);
        ddds += odxtest::Dop("dop." + n, "Dop_" + n, i % 7 == 0 ? "<UNIT-REF ID-REF=\"no.unit." + n + "\"/>" : "");
    }
    ddds += "</DATA-OBJECT-PROPS><STRUCTURES>";
    for (int i = 0; i < kDops / 2; ++i) {
        const std::string n = std::to_string(i);
        const std::string target = i % 11 == 0 ? "Missing_" + n : "Dop_" + n;
        ddds += "<STRUCTURE ID=\"st." + n + "\"><SHORT-NAME>St_" + n + "</SHORT-NAME><PARAMS>"
                "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>A</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
                "<DOP-REF ID-REF=\"dop." + std::to_string(kDops - 1 - i) + "\"/></PARAM>"
                "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>B</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
                "<DOP-SNREF SHORT-NAME=\"" + target + "\"/></PARAM></PARAMS></STRUCTURE>";
    }
    ddds += "</STRUCTURES>";
    return odxtest::Layer(ddds);
}

std::unique_ptr<VOdxLoad> LoadWithThreads(const std::string& p_xml, unsigned p_threads)
{
    VOdxLoadOptions options;
    options.mCheckThreads = p_threads;
    return VOdxLoad::LoadText(p_xml, "many.odx-d", options);
}

}  // namespace

TEST(OdxLargeDocument, EveryItemIsReadWhileTheDomIsFreed)
{
    const auto pLoad = LoadWithThreads(ManyElements(), 1);
    VDiagLayer* pLayer = pLoad->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VDiagDataDictionarySpec* pDdds = pLayer->GetDiagDataDictionarySpec();
    ASSERT_NE(pDdds, nullptr);
    ASSERT_EQ(pDdds->DataObjectPropCollection().Count(), static_cast<std::size_t>(kDops));
    ASSERT_EQ(pDdds->StructureCollection().Count(), static_cast<std::size_t>(kDops / 2));
    EXPECT_EQ(pDdds->DataObjectPropCollection()[kDops - 1].GetShortName(), L"Dop_" + std::to_wstring(kDops - 1));
    VStructure& structure = pDdds->StructureCollection()[5];
    EXPECT_EQ(structure.GetShortName(), L"St_5");
    ASSERT_EQ(structure.ParamCollection().Count(), 2u);
    auto* pFirst = dynamic_cast<VValue*>(structure.ParamCollection().Get(0));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pFirst->GetDopBaseLink(), nullptr);
    EXPECT_EQ(pFirst->GetDopBaseLink()->GetDopBase(), pLoad->FindDopBase(L"dop." + std::to_wstring(kDops - 6)));
    // Lines still count from the start of the text.
    EXPECT_EQ(structure.GetLine(), 5u);
}

TEST(OdxLargeDocument, ThreadedCheckReportsWhatTheSerialCheckReports)
{
    const std::string xml = ManyElements();
    const auto pSerial = LoadWithThreads(xml, 1);
    const auto pThreaded = LoadWithThreads(xml, 4);
    const std::string serial = odxtest::DiagnosticsText(*pSerial);
    EXPECT_EQ(odxtest::DiagnosticsText(*pThreaded), serial);
    // Every seventh DOP's UNIT-REF and every eleventh STRUCTURE's DOP-SNREF.
    const std::size_t expected = (kDops + 6) / 7 + (kDops / 2 + 10) / 11;
    EXPECT_EQ(pSerial->GetWarningCount(), expected) << serial.substr(0, 2000);
    EXPECT_EQ(pSerial->GetErrorCount(), 0u) << serial.substr(0, 2000);
    // In document order: the UNIT-REFs (in the DOPs) come before the SNREFs.
    ASSERT_FALSE(pThreaded->GetDiagnostics().empty());
    EXPECT_NE(pThreaded->GetDiagnostics().front().mText.find(L"no.unit.0"), std::wstring::npos);
    EXPECT_NE(pThreaded->GetDiagnostics().back().mText.find(L"Missing_"), std::wstring::npos);
}
