// The DOP-BASE import operation through the importer interface.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "ImporterFixture.h"
#include "OdxFixture.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/DopBase.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/LgAssertException.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

using VResultValue = VImportResultInfo::VResultValue;

// A STRUCTURE of one byte, an ENV-DATA, and a DATA-OBJECT-PROP that breaks a
// checker rule (a display radix on a float).
std::string const kDictionary = R"(
<DATA-OBJECT-PROPS>
  <DATA-OBJECT-PROP ID="DOP_Radix">
    <SHORT-NAME>Radix</SHORT-NAME>
    <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
    <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
    <PHYSICAL-TYPE BASE-DATA-TYPE="A_FLOAT64" DISPLAY-RADIX="HEX"/>
  </DATA-OBJECT-PROP>
  <DATA-OBJECT-PROP ID="DOP_Byte">
    <SHORT-NAME>Byte</SHORT-NAME>
    <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
    <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
    <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
  </DATA-OBJECT-PROP>
</DATA-OBJECT-PROPS>
<STRUCTURES>
  <STRUCTURE ID="STR_One">
    <SHORT-NAME>One</SHORT-NAME>
    <LONG-NAME>One byte</LONG-NAME>
    <BYTE-SIZE>1</BYTE-SIZE>
    <PARAMS>
      <PARAM xsi:type="VALUE"><SHORT-NAME>B</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="DOP_Byte"/></PARAM>
    </PARAMS>
  </STRUCTURE>
</STRUCTURES>
<ENV-DATAS>
  <ENV-DATA ID="ENV_1">
    <SHORT-NAME>Env</SHORT-NAME>
    <ALL-VALUE/>
  </ENV-DATA>
</ENV-DATAS>
)";

// Runs single imports against a document built from kDictionary. The importer, layer, target
// document, result and captured log are inherited from the base fixture, and a test that needs
// another dictionary loads its own.
class ImportOperationTest : public OdxTestSupport::VImporterTest {
protected:
    ImportOperationTest() : VImporterTest(0) {}

    // BV is the id of the layer in the generated document; the assertion test below looks the same
    // layer up again after a reload.
    void SetUp() override { LoadAndCreate(OdxTestSupport::LayerDocument(kDictionary), L"BV"); }

    // Finds the DOP-BASE by ID and imports it into the shared mDoc and mResult. The ID must exist
    // in the loaded document, as the pointer is dereferenced at once. A test that imports a second
    // time passes its own result object, so that the two outcomes stay apart.
    ImportTamo::VDataType* Import(wchar_t const* p_id, bool p_silent, bool p_fallback)
    {
        NODX220::VDopBase* dop = mLoad->FindDopBase(p_id);
        EXPECT_NE(dop, nullptr) << p_id;
        return mImporter->Import(mDoc, *dop, *mLayer, p_silent, mNoBitfields, mResult, p_fallback);
    }
};

TEST_F(ImportOperationTest, EnvDataMakesNothingAndSaysSo)
{
    // An ENV-DATA ends in a null pointer and a failed result, not in an exception, so the host has
    // to look at the result to learn the reason.
    EXPECT_EQ(Import(L"ENV_1", false, false), nullptr);
    EXPECT_EQ(mResult.GetState(), VResultValue::Failed);
    EXPECT_EQ(mResult.GetMessageW(), L"Could not create data type out of DOP='Env' {ENV-DATA}");
    EXPECT_TRUE(mLog.Lines().empty());  // that message is not logged
    EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
}

TEST_F(ImportOperationTest, CheckerViolationSkipsTheDop)
{
    // DOP_Radix has an A_FLOAT64 physical type with DISPLAY-RADIX HEX, while rule 11 accepts a
    // radix for A_UINT32 only. The skip text is the ID part followed by the rule's own message.
    std::wstring const expected =
        L"Skipping DOP-BASE with ID=\"DOP_Radix\". PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if "
        L"PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. (Checker rule 11)";
    EXPECT_EQ(Import(L"DOP_Radix", false, false), nullptr);
    EXPECT_EQ(mResult.GetState(), VResultValue::Failed);
    EXPECT_EQ(mResult.GetMessageW(), expected);
    // The log line is the result message behind the importer's prefix, so both must change
    // together.
    ASSERT_EQ(mLog.Texts(), std::vector<std::wstring>{L"ZAZ Adido: " + expected});
    EXPECT_EQ(mLog.Lines()[0].level, 0);

    // Silent: the same result, no line.
    mLog.Clear();
    // A fresh object is needed: mResult already holds this text from the first import and could
    // not show that the silent run wrote it as well.
    VImportResultInfo silentResult;
    mImporter->Import(mDoc, *mLoad->FindDopBase(L"DOP_Radix"), *mLayer, true, mNoBitfields, silentResult, false);
    EXPECT_EQ(silentResult.GetMessageW(), expected);
    EXPECT_TRUE(mLog.Lines().empty());
    // Checked after both runs: a skipped DOP-BASE must not leave a half-built data type in the
    // document.
    EXPECT_TRUE(mDoc.DataTypeCollection().IsEmpty());
}

TEST_F(ImportOperationTest, ComplexDopBecomesAByteFieldOnlyWithFallback)
{
    // The last argument turns the fallback on, which makes the one-byte STRUCTURE an identity data
    // type instead of a converted structure.
    ImportTamo::VDataType* byteField = Import(L"STR_One", false, true);
    ASSERT_NE(byteField, nullptr);
    EXPECT_EQ(mResult.GetState(), VResultValue::Ok);
    // Success leaves the message empty here, unlike the single-PARAM import, which writes Ok.
    EXPECT_EQ(mResult.GetMessageW(), L"");
    EXPECT_EQ(byteField->GetKind(), ImportTamo::VDataTypeKind::Identity);

    // Without the fallback the STRUCTURE goes through the ordinary conversion.
    VImportResultInfo ordinary;
    // Both imports use the same mDoc, so the differing address shows that the second one does not
    // hand back the byte field made by the first.
    ImportTamo::VDataType* converted =
        mImporter->Import(mDoc, *mLoad->FindDopBase(L"STR_One"), *mLayer, false, mNoBitfields, ordinary, false);
    EXPECT_NE(converted, byteField);
}

// The whole-document import: a violation is reported for every DOP-BASE that
// reaches it, however many DOP-BASEs before it reached the same elements
// clean.
TEST_F(ImportOperationTest, WholeDocumentReportsEachViolationWhereverItIsReached)
{
    // Builds a STRUCTURE with a single VALUE PARAM that refers to p_target. The target may be a
    // simple DOP or another STRUCTURE, which lets the calls below form chains.
    auto structure = [](std::string const& p_id, std::string const& p_target) {
        return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS><PARAM xsi:type=\"VALUE\">"
               "<SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"" + p_target +
               "\"/></PARAM></PARAMS></STRUCTURE>";
    };
    // Keeps only the DATA-OBJECT-PROPS of kDictionary and adds new structures. Top and Other both
    // reach DOP_Byte through Chain1 and Chain2 and are clean. BadA refers to DOP_Radix, and BadB
    // and BadC reach it through BadA, so they meet elements that were already checked for an
    // earlier DOP-BASE.
    std::string const dictionary = kDictionary.substr(0, kDictionary.find("<STRUCTURES>")) + "<STRUCTURES>" +
                                   structure("Chain2", "DOP_Byte") + structure("Chain1", "Chain2") +
                                   structure("Top", "Chain1") + structure("BadA", "DOP_Radix") +
                                   structure("BadB", "BadA") + structure("Other", "Chain1") +
                                   structure("BadC", "BadA") + "</STRUCTURES>";
    std::unique_ptr<NODX220::VOdxLoad> load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(dictionary));
    ASSERT_FALSE(load->GetDocuments().empty());
    mImporter->ImportOdx(mDoc, load->GetDocument(0), false, false);

    std::wstring const violation =
        L"PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. "
        L"(Checker rule 11)";
    std::vector<std::wstring> skips;
    for (std::wstring const& text : mLog.Texts()) {
        // The whole-document import may log other lines too; only the skips are compared.
        if (text.find(L"Skipping") != std::wstring::npos) {
            skips.push_back(text);
        }
    }
    std::vector<std::wstring> expected;
    // The vectors must match in order and count: one skip for each of these four, none for the
    // clean structures, and none lost because BadA had been visited before.
    for (wchar_t const* id : {L"DOP_Radix", L"BadA", L"BadB", L"BadC"}) {
        expected.push_back(L"ZAZ Adido: Skipping DOP-BASE with ID=\"" + std::wstring(id) + L"\". " + violation);
    }
    EXPECT_EQ(skips, expected);
}

// An internal error on its way to the host leaves no current warning
// container behind: the caller frees its result object afterwards.
TEST_F(ImportOperationTest, AssertionInsideImportLeavesNoWarningContainer)
{
    mLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(R"(
<DTC-DOPS>
  <DTC-DOP ID="DTCDOP_1">
    <SHORT-NAME>Codes</SHORT-NAME>
    <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>
    <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
    <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
    <DTCS><DTC ID="DTC_1"><SHORT-NAME>D1</SHORT-NAME><TROUBLE-CODE>1</TROUBLE-CODE></DTC></DTCS>
  </DTC-DOP>
</DTC-DOPS>
)"));
    // The old layer pointer belonged to the load that was just replaced, so it has to be fetched
    // again before the import.
    mLayer = mLoad->FindDiagLayer(L"BV");
    ASSERT_NE(mLayer, nullptr);
    // The DTC import reads the manufacturers, which assert until the factory ran.
    VSmidgetsImportEnvironment::GetInstance().mbSourceTargetProtocolInitialized = false;
    // Imported silently, the mode in which warnings go to the container; the exception must pass
    // through to the caller and still leave the container cleared.
    EXPECT_THROW(Import(L"DTCDOP_1", true, false), VLgAssertException);
    EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
    // The flag sits in a singleton, so it is put back for tests that run later in the same
    // process.
    VSmidgetsImportEnvironment::GetInstance().mbSourceTargetProtocolInitialized = true;
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
