// The DTC-DOP import operation through the importer interface: the returned
// trouble-code collection, skips with their log line, the registry of
// converted DOPs, and real files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DtcImportFixture.h"
#include "DtcOdxFixture.h"
#include "LogCapture.h"
#include "OdxFixture.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"

namespace NODX220::SmidgetsImport {
namespace {

using namespace OdxDtcImportTest;
using OdxDtcTest::Dtc;
using OdxDtcTest::DtcDop;
using OdxDtcTest::DtcDops;

// Expected tail of the skip line, compared as a whole string, so one changed character in the
// importer's message fails the DUP and BOTH cases.
std::wstring const kRule18 =
    L"A DTC-DOP holds a set of DTCs that may either be referenced via an odxlink or that may be contained within "
    L"the DTC-DOP. Within this set, every DTC/TROUBLE-CODE must be unique. (Checker rule 18)";
std::wstring const kRule38 = L"The BASE-DATA-TYPE at the PHYSICAL-TYPE must be set to A_UINT32. (Checker rule 38)";

// Varies the physical base type alone: the coded type stays A_UINT32 at 24 bits, so a DTC-DOP
// built here with A_INT32 breaks the rule about the PHYSICAL-TYPE and not one about the coded
// side. The id doubles as short name, and p_dtcs goes in unescaped, so it has to be finished XML.
std::string DtcDopOfType(std::string const& p_id, std::string const& p_physicalBaseType, std::string const& p_dtcs)
{
    return "<DTC-DOP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"" +
           p_physicalBaseType + "\"/><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>" + p_dtcs +
           "</DTCS></DTC-DOP>\n";
}

// A DTC-DOP that passes, three that break a checker rule, one whose code no
// trouble code can hold, and a DATA-OBJECT-PROP.
std::string const kDictionary =
    DtcDops(DtcDop("A", Dtc("D1", "1", Text("one")) + Dtc("D2", "2", Text("two"))) +
            DtcDopOfType("DUP", "A_UINT32", Dtc("DUP1", "256") + Dtc("DUP2", "256")) +
            DtcDopOfType("INT", "A_INT32", Dtc("INT1", "1")) +
            DtcDopOfType("BOTH", "A_INT32", Dtc("BOTH1", "256") + Dtc("BOTH2", "256")) +
            DtcDopOfType("WIDE", "A_UINT32", Dtc("WIDE1", "4294967297"))) +
    "<DATA-OBJECT-PROPS>" + OdxTestSupport::IdenticalDop("DOP_Byte", OdxTestSupport::ShortName("Byte")) +
    "</DATA-OBJECT-PROPS>\n";

// Each test starts with kDictionary loaded and layer BV selected. Tests that need a real file call
// Load again, which swaps the ODX data, the layer and the importer but keeps mDoc and mLog, so
// collections and log lines from before the swap are still there afterwards.
class DtcDopImportTest : public ::testing::Test {
protected:
    void SetUp() override { Load(NODX220::VOdxLoad::LoadText(OdxTestSupport::LayerDocument(kDictionary)), L"BV"); }

    void Load(std::unique_ptr<NODX220::VOdxLoad> p_load, wchar_t const* p_layer)
    {
        // The old importer goes before the ODX data it worked on is replaced. mLayer points into
        // mLoad, so it has to be looked up anew after each swap; the pointer from the previous
        // load dangles once mLoad is assigned.
        mImporter.reset();
        mLoad = std::move(p_load);
        mLayer = mLoad->FindDiagLayer(p_layer);
        ASSERT_NE(mLayer, nullptr);
        unsigned const maxLength = 0xFFFFFFFFu;
        mImporter.reset(CreateOdxSmidgetsImporter(64, L"", L"", NODXACCESS::VOdxVersion(0),
                                                  NODXACCESS::VProtocolStandard(2), NODXACCESS::VManufacturer(36),
                                                  NODXACCESS::VManufacturer(36), maxLength, {}, false));
    }

    ImportTamo::VTroubleCodeCollection* ImportDtcDop(wchar_t const* p_id, bool p_silent)
    {
        // Null can mean an unknown id or a skipped DTC-DOP. The expectation keeps the two apart: a
        // mistyped id fails the test even where the caller expects null. It is EXPECT and not
        // ASSERT because the fatal form needs a function that returns void.
        NODX220::VDtcDop* pDtcDop = mLoad->FindDtcDop(p_id);
        EXPECT_NE(pDtcDop, nullptr);
        return pDtcDop == nullptr ? nullptr : mImporter->ImportDtcDop(mDoc, *mLayer, *pDtcDop, p_silent);
    }

    ImportTamo::VTroubleCodeCollection const* LastCollection() const
    {
        // Gives the address of the element that iteration reaches last, or null for an empty
        // document. The address is compared with the pointer ImportDtcDop returned, so the loop
        // variable must stay a reference; a copy would have an address of its own.
        ImportTamo::VTroubleCodeCollectionCollection const& collections = mDoc.TroubleCodeCollectionCollection();
        ImportTamo::VTroubleCodeCollection const* pLast = nullptr;
        for (ImportTamo::VTroubleCodeCollection const& collection : collections) {
            pLast = &collection;
        }
        return pLast;
    }

    OdxTestSupport::VLogCapture mLog{0};
    // Members are destroyed in reverse order, so the document goes first, then the importer, then
    // the ODX data, with the log capture last. Moving mLoad below mImporter would free the layers
    // while the importer still exists.
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    NODX220::VDiagLayer* mLayer = nullptr;
    std::unique_ptr<VOdxSmidgetsImporter> mImporter;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(DtcDopImportTest, PassingDtcDopReturnsTheDocumentsLastCollection)
{
    ImportTamo::VTroubleCodeCollection* pFirst = ImportDtcDop(L"A", false);
    ASSERT_NE(pFirst, nullptr);
    // Pointer identity, not equal content: the caller receives the object that sits in the
    // document, not a copy of it.
    EXPECT_EQ(LastCollection(), pFirst);
    EXPECT_EQ(Codes(*pFirst).size(), 2u);
    // The silent flag lives in a singleton and is still readable after the call. It holds what the
    // latest call passed: false here, true after the second import below.
    EXPECT_FALSE(VOdxSmidgetsSilent::GetInstance().IsSilent());

    // Every call makes a collection of its own.
    ImportTamo::VTroubleCodeCollection* pSecond = ImportDtcDop(L"A", true);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pSecond, pFirst);
    EXPECT_EQ(LastCollection(), pSecond);
    EXPECT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 2u);
    EXPECT_TRUE(VOdxSmidgetsSilent::GetInstance().IsSilent());

    // A successful import leaves no traces besides the collection: no log line, no open warning
    // container and no data type in the document.
    EXPECT_TRUE(mLog.Lines().empty());
    EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
    EXPECT_TRUE(mDoc.DataTypeCollection().IsEmpty());
}

TEST_F(DtcDopImportTest, SkipGivesNullAndOneLogLineUnlessSilent)
{
    struct VCase {
        wchar_t const* id;
        std::wstring message;
    };
    // BOTH repeats code 256 and also has an A_INT32 physical type, yet only the duplicate is
    // reported, so the uniqueness rule is decided first and one reason is given per skip. WIDE
    // holds 4294967297, which is 2^32 + 1; cut to 32 bits it would pass as the valid code 1.
    std::vector<VCase> const cases = {
        {L"DUP", kRule18},
        {L"INT", kRule38},
        {L"BOTH", kRule18},
        {L"WIDE", L"The TROUBLE-CODE 4294967297 of the DTC 'WIDE1' (ID 'WIDE1') does not fit into 32 bits."},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(std::wstring(c.id));
        mLog.Clear();
        EXPECT_EQ(ImportDtcDop(c.id, false), nullptr);
        // Comparing the full list also proves that there is exactly one line. It is fatal on
        // failure because the next check reads element 0.
        ASSERT_EQ(mLog.Texts(), std::vector<std::wstring>{L"ZAZ Adido: Skipping DTCDOP with ID=\"" +
                                                          std::wstring(c.id) + L"\". " + c.message});
        EXPECT_EQ(mLog.Lines()[0].level, 0);

        // Drops the line of the loud call; without this the silent call could not be shown to add
        // nothing.
        mLog.Clear();
        EXPECT_EQ(ImportDtcDop(c.id, true), nullptr);
        EXPECT_TRUE(mLog.Lines().empty());
    }
    // Checked once after all eight calls, two per case: a skip must not leave an empty or
    // half-filled collection behind, either in the document or among its unattached objects.
    EXPECT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 0u);
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
}

TEST_F(DtcDopImportTest, RegistryOfConvertedDopsIsEmptied)
{
    NODXACCESS::VBitfieldDataContainer const noBitfields;
    VImportResultInfo result;
    NODX220::VDopBase& dop = *mLoad->FindDopBase(L"DOP_Byte");
    ASSERT_NE(mImporter->Import(mDoc, dop, *mLayer, false, noBitfields, result, false), nullptr);
    // The registry is a singleton, so this count of one is the precondition that gives the later
    // zero its meaning: the DTC-DOP import has something to clear.
    EXPECT_EQ(VImportedDopCollector::GetInstance().Count(), 1u);

    ASSERT_NE(ImportDtcDop(L"A", false), nullptr);
    EXPECT_EQ(VImportedDopCollector::GetInstance().Count(), 0u);
    // A skipped DTC-DOP empties it as well.
    ASSERT_NE(mImporter->Import(mDoc, dop, *mLayer, false, noBitfields, result, false), nullptr);
    // Silent, since only the registry matters here. DUP is rejected for its repeated code, which
    // shows that the clearing does not depend on a successful result.
    EXPECT_EQ(ImportDtcDop(L"DUP", true), nullptr);
    EXPECT_EQ(VImportedDopCollector::GetInstance().Count(), 0u);
}

TEST_F(DtcDopImportTest, SampleFiles)
{
    std::filesystem::path const samples = ODX_SAMPLES_DIR;
    // The samples are optional: a checkout without the folder reports the test as skipped, not
    // failed.
    if (!std::filesystem::is_directory(samples)) {
        GTEST_SKIP() << "no odx-samples folder at " << samples;
    }
    // FLXC1000: six DTCs, imported by ascending code.
    Load(NODX220::VOdxLoad::LoadFile((samples / "diag-converter/FLXC1000.pdx").string()), L"FLXC1000");
    ImportTamo::VTroubleCodeCollection* pCollection = ImportDtcDop(L"BV.FLXC1000.DOP.RecordDataType", false);
    ASSERT_NE(pCollection, nullptr);
    EXPECT_EQ(pCollection->GetSourceName(), L"FLXC1000/FLXC1000/RecordDataType");
    std::vector<std::pair<std::uint32_t, std::wstring>> codes;
    // Code and text are gathered as pairs so that one comparison covers the values, their pairing
    // and their order. The order shows in "DTC Code 2": its code 234567 is the highest, so it
    // comes last.
    for (ImportTamo::VTroubleCode const* pCode : Codes(*pCollection)) {
        codes.emplace_back(pCode->GetCode(), pCode->GetErrorText());
    }
    EXPECT_EQ(codes, (std::vector<std::pair<std::uint32_t, std::wstring>>{{123456, L"DTC Code 1"},
                                                                          {123457, L"DTC Code 3"},
                                                                          {123458, L"DTC Code 4"},
                                                                          {123459, L"DTC Code 5"},
                                                                          {123460, L"DTC Code 6"},
                                                                          {234567, L"DTC Code 2"}}));
    EXPECT_TRUE(mLog.Lines().empty());

    // dtc_interleaved: the DTC-DOP lacks the PHYSICAL-TYPE that ODX requires.
    Load(NODX220::VOdxLoad::LoadFile((samples / "diag-converter/dtc_interleaved.odx").string()), L"TestECU_Base");
    // A missing PHYSICAL-TYPE yields the same message as the wrong type in the INT case. The log
    // was just found empty, so the single line below can only come from this call.
    EXPECT_EQ(ImportDtcDop(L"DTCDOP_1", false), nullptr);
    EXPECT_EQ(mLog.Texts(),
              std::vector<std::wstring>{L"ZAZ Adido: Skipping DTCDOP with ID=\"DTCDOP_1\". " + kRule38});
}

TEST_F(DtcDopImportTest, ProjectExample)
{
    std::unique_ptr<NODX220::VOdxLoad> load = NODX220::VOdxLoad::LoadFile(ODX_EXAMPLES_DIR "/window-lifter.odx-d");
    // The counts are read before the load is moved into the fixture, as the local pointer is null
    // afterwards. Requiring zero errors and warnings keeps a damaged example file from showing up
    // as an importer failure.
    ASSERT_EQ(load->GetErrorCount(), 0u);
    ASSERT_EQ(load->GetWarningCount(), 0u);
    Load(std::move(load), L"WindowLifter");
    ImportTamo::VTroubleCodeCollection* pCollection = ImportDtcDop(L"DTCDOP_WindowLifter", false);
    ASSERT_NE(pCollection, nullptr);
    EXPECT_EQ(pCollection->GetSourceName(), L"DLC_WindowLifter/WindowLifter/WindowLifterFaults");
    // The template names one record column, so each record checked below has one entry. A DTC
    // without a value for it still gets that entry, as an empty string, which is what the last DTC
    // shows.
    EXPECT_EQ(Template(*pCollection), std::vector<std::wstring>{L"TestCondition"});
    std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pCollection);
    // Fatal, because elements 0 and 2 are read next.
    ASSERT_EQ(codes.size(), 3u);
    EXPECT_EQ(codes[0]->GetCode(), 0x9A1011u);
    EXPECT_EQ(codes[0]->GetErrorText(), L"Motor temperature above limit");
    EXPECT_EQ(codes[0]->ErrorText().GetTextId(), L"TI_MotorOverTemperature");
    EXPECT_EQ(Record(*codes[0]), std::vector<std::wstring>{L"Motor running for more than 2 s"});
    EXPECT_EQ(codes[2]->GetCode(), 0x9A1213u);
    EXPECT_EQ(Record(*codes[2]), std::vector<std::wstring>{L""});
    EXPECT_TRUE(mLog.Lines().empty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
