// The single-PARAM import through the importer interface: the result object,
// the skip message and its log line, and what stays set afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

using VResultValue = VImportResultInfo::VResultValue;

// A byte DOP, one that breaks checker rule 11 (a display radix on a float),
// a MUX, and a STRUCTURE holding the PARAMs the tests import one by one.
std::string const kDictionary = R"(
<DATA-OBJECT-PROPS>
  <DATA-OBJECT-PROP ID="DOP_Byte"><SHORT-NAME>Byte</SHORT-NAME><LONG-NAME>Byte</LONG-NAME>
    <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
    <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
    <PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/>
  </DATA-OBJECT-PROP>
  <DATA-OBJECT-PROP ID="DOP_Radix"><SHORT-NAME>Radix</SHORT-NAME><LONG-NAME>Radix</LONG-NAME>
    <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
    <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
    <PHYSICAL-TYPE BASE-DATA-TYPE="A_FLOAT64" DISPLAY-RADIX="HEX"/>
  </DATA-OBJECT-PROP>
</DATA-OBJECT-PROPS>
<STRUCTURES>
  <STRUCTURE ID="S_CASE"><SHORT-NAME>S_CASE</SHORT-NAME><PARAMS>
    <PARAM xsi:type="VALUE"><SHORT-NAME>Item</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="DOP_Byte"/></PARAM>
  </PARAMS></STRUCTURE>
  <STRUCTURE ID="S"><SHORT-NAME>S</SHORT-NAME><PARAMS>
    <PARAM xsi:type="SYSTEM" SYSPARAM="WEEK"><SHORT-NAME>Week</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF="DOP_Byte"/></PARAM>
    <PARAM xsi:type="VALUE"><SHORT-NAME>Radix</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION><DOP-REF ID-REF="DOP_Radix"/></PARAM>
    <PARAM xsi:type="VALUE"><SHORT-NAME>Lost</SHORT-NAME><BYTE-POSITION>2</BYTE-POSITION><DOP-REF ID-REF="DOP_Missing"/></PARAM>
    <PARAM xsi:type="VALUE"><SHORT-NAME>reading</SHORT-NAME><BYTE-POSITION>3</BYTE-POSITION><DOP-REF ID-REF="M"/></PARAM>
  </PARAMS></STRUCTURE>
</STRUCTURES>
<MUXS>
  <MUX ID="M"><SHORT-NAME>M</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>
    <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="DOP_Byte"/></SWITCH-KEY>
    <CASES><CASE><SHORT-NAME>A</SHORT-NAME><STRUCTURE-REF ID-REF="S_CASE"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES>
  </MUX>
</MUXS>
)";

// gtest builds a new fixture object for each test, so no loaded model, importer, document or log
// text passes from one test to the next. Members are destroyed in reverse order of declaration:
// mDoc and the importer go before mLoad, which owns the model that mLayer points into.
class ImportParamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLoad = NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(kDictionary), "fixture.odx-d");
        mLayer = mLoad->FindDiagLayer(L"BV");
        // A fatal failure in SetUp makes gtest leave out the test body, so ImportParam can
        // dereference mLayer without a check of its own.
        ASSERT_NE(mLayer, nullptr);
        mImporter.reset(CreateOdxSmidgetsImporter(64, L"", L"", NODXACCESS::VOdxVersion(0),
                                                  NODXACCESS::VProtocolStandard(2), NODXACCESS::VManufacturer(36),
                                                  NODXACCESS::VManufacturer(36), 0xFFFFFFFFu, {}, false));
    }

    // Finds a PARAM of STRUCTURE S by its SHORT-NAME and imports it into mDoc. p_name has to exist
    // in S, because the PARAM is dereferenced right after the check. That check is an EXPECT,
    // since the ASSERT macros return void and do not compile in a function that returns a value.
    ImportTamo::VInterchangeable* ImportParam(wchar_t const* p_name, bool p_silent, VImportResultInfo& p_result)
    {
        auto* pStructure = dynamic_cast<NODX220::VStructure*>(mLoad->FindDopBase(L"S"));
        NODX220::VParam* pParam = NODX220::VOdxLoad::FindParam(pStructure->ParamCollection(), p_name);
        EXPECT_NE(pParam, nullptr);
        return mImporter->ImportParam(mDoc, *mLayer, *pParam, p_silent, mNoBitfields, p_result, false);
    }

    // Declared first, so the capture is in place before the model is loaded and outlives the
    // importer.
    OdxTestSupport::VLogCapture mLog{0};
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    NODX220::VDiagLayer* mLayer = nullptr;
    std::unique_ptr<VOdxSmidgetsImporter> mImporter;
    ImportTamo::VImportDoc mDoc;
    NODXACCESS::VBitfieldDataContainer const mNoBitfields;
};

TEST_F(ImportParamTest, SuccessSaysOkAndKeepsTheSilentWarnings)
{
    VImportResultInfo result;
    ImportTamo::VInterchangeable* pCreated = ImportParam(L"Week", true, result);
    ASSERT_NE(pCreated, nullptr);
    // The returned pointer is the object that the document holds, not a copy. Front is enough to
    // find it because mDoc was empty before.
    EXPECT_EQ(pCreated, &mDoc.InterchangeableCollection().Front());
    EXPECT_EQ(pCreated->GetShortName(), L"Week");
    EXPECT_EQ(result.GetState(), VResultValue::Ok);
    // A silent import still collects its warnings in the result object; what silence suppresses is
    // the log line, as the empty log below shows.
    EXPECT_EQ(
        result.GetWarnings(),
        (std::list<std::wstring>{L"'PARAM' of type 'SYSTEM' which SYSPARAM 'WEEK' is imported without semantics"}));
    // rfind with position 0 can match at index 0 only, so this is a "starts with" test and leaves
    // the rest of the text open.
    EXPECT_EQ(result.GetMessageW().rfind(L"Ok(Warnings: {", 0), 0u);
    EXPECT_TRUE(mLog.Lines().empty());
    EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
    // Unlike the warning container, the silent flag is not reset after the call. It stays in the
    // singleton until something sets it again.
    EXPECT_TRUE(VOdxSmidgetsSilent::GetInstance().IsSilent());
}

TEST_F(ImportParamTest, SkipNamesTheParamAndIsLoggedUnlessSilent)
{
    struct VCase {
        wchar_t const* param;
        std::wstring reason;
    };
    // Radix fails on a checker rule, Lost on a reference to an ID the dictionary does not have,
    // and reading on a MUX imported without a selector.
    for (VCase const& c : std::vector<VCase>{
             {L"Radix",
              L"PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as "
              L"a A_UINT32. (Checker rule 11)"},
             {L"Lost", L"Could not resolve DOP-BASE reference for VALUE 'Lost'"},
             // Its data object was made before the selector was missed; it
             // goes with the skip.
             {L"reading", L"No Selector provided for DataObject"}}) {
        std::wstring const expected = L"Skipping PARAM with SHORT-NAME=\"" + std::wstring(c.param) + L"\". " + c.reason;
        for (bool const silent : {false, true}) {
            SCOPED_TRACE(testing::Message() << (silent ? "silent" : "not silent"));
            // The six passes share one capture, so lines of an earlier pass would otherwise be
            // compared again.
            mLog.Clear();
            VImportResultInfo result;
            EXPECT_EQ(ImportParam(c.param, silent, result), nullptr);
            EXPECT_EQ(result.GetState(), VResultValue::Failed);
            EXPECT_EQ(result.GetMessageW(), expected);
            // The log line is the result's message behind a fixed prefix; a silent import leaves
            // the message as it is and writes no line.
            std::vector<std::wstring> const lines =
                silent ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"ZAZ Adido: " + expected};
            EXPECT_EQ(mLog.Texts(), lines);
            EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
        }
    }
    // mDoc is not cleared between passes, so this one check covers the six failed imports
    // together.
    EXPECT_TRUE(mDoc.InterchangeableCollection().IsEmpty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
