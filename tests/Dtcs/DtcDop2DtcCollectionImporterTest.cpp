// Collection importers: texts, text ids and record items of the DTC entries
// per manufacturer case, with the column mapper of that case.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "DtcOdxFixture.h"
#include "Dtcs/BmwDtcDop2DtcCollectionImporter.h"
#include "Dtcs/DtcCollection.h"
#include "Dtcs/DtcDop2DtcCollectionImporterFactory.h"
#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"
#include "Dtcs/PAG_UDSDtcDop2DtcCollectionImporter.h"
#include "Dtcs/Sdg2DtcColumnMapper.h"
#include "Dtcs/Sdg2DtcColumnMapperFactory.h"
#include "Dtcs/VAG2PAG_UDSDtcDop2DtcCollectionImporter.h"
#include "LogCapture.h"
#include "OdxFixture.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

using namespace OdxDtcTest;
using namespace NODXIMPORTTOOLS;

// The five manufacturer cases by (source, target) manufacturer.
struct VManufacturerCase {
    // Shown in the trace when a table case fails.
    char const* name;
    // Source and target are plain numbers here. VImportRun casts them to the manufacturer
    // enumeration.
    int source;
    int target;
};
VManufacturerCase const kGeneric{"generic", 36, 36};
VManufacturerCase const kVag2Pag{"VAG2PAG", 9, 4};
VManufacturerCase const kVag{"VAG", 9, 8};
VManufacturerCase const kPag{"PAG", 1, 4};
VManufacturerCase const kBmw{"BMW", 1, 10};

// One record item as (name, value, text id).
struct VItem {
    std::wstring name;
    std::wstring value;
    std::wstring textId;
    // Compares all three fields, so a wrong or unexpected text id fails a test just as a wrong
    // value does.
    bool operator==(VItem const&) const = default;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of VItem. Without it a failed comparison would print the raw bytes of the struct.
void PrintTo(VItem const& p_item, std::ostream* p_out)
{
    *p_out << testing::PrintToString(p_item.name) << "=" << testing::PrintToString(p_item.value) << " ti "
           << testing::PrintToString(p_item.textId);
}

// One DTC entry as plain data, with its items in collection order. Comparing vectors of these
// checks codes, texts, text ids, items and both orders at once.
struct VEntry {
    std::uint32_t code;
    std::wstring text;
    std::wstring textId;
    std::vector<VItem> items;
    bool operator==(VEntry const&) const = default;
};

void PrintTo(VEntry const& p_entry, std::ostream* p_out)
{
    *p_out << p_entry.code << " " << testing::PrintToString(p_entry.text) << " ti "
           << testing::PrintToString(p_entry.textId) << " " << testing::PrintToString(p_entry.items);
}

// Copies the collection into plain entries. Nothing in the result points back into the collection
// or the load, so it may outlive the VImportRun it came from.
std::vector<VEntry> Entries(NODXIM::VDtcCollection const& p_collection)
{
    std::vector<VEntry> entries;
    for (auto iter = p_collection.Begin(); iter != p_collection.End(); ++iter) {
        // The item list starts empty and is filled below. An entry without record items therefore
        // compares equal to an expected entry written with {}.
        VEntry entry{iter->GetTroubleCode(), iter->GetText(), iter->GetTextId(), {}};
        NODXIM::VRecordItemCollection& items = iter->RecordItems();
        for (auto item = items.Begin(); item != items.End(); ++item) {
            entry.items.push_back({item->GetName(), item->GetValue(), item->GetTextId()});
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

// Fills a collection from a DTC-DOP of the load with the collection importer
// and mapper of the case. The short form loads the DTC-DOPs into the layer BV
// and imports "A".
class VImportRun {
public:
    // Delegates to the other constructor with a document made from p_dtcDops. The string must
    // contain a DTC-DOP with the ID "A", or the run ends before the import.
    VImportRun(VManufacturerCase const& p_case, std::string const& p_dtcDops)
        : VImportRun(p_case, OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(p_dtcDops))), L"BV", L"A")
    {
    }

    // Takes ownership of the load and does the whole import during construction, so a finished
    // object can be read at once. If the layer or the DTC-DOP is not found, the test fails, the
    // collection stays empty and mImporterType stays null.
    VImportRun(VManufacturerCase const& p_case, std::unique_ptr<NODX220::VOdxLoad> p_load, wchar_t const* p_layer,
               wchar_t const* p_dtcDopId)
        : mLoad(std::move(p_load))
    {
        auto const source = static_cast<NODXACCESS::VManufacturer>(p_case.source);
        auto const target = static_cast<NODXACCESS::VManufacturer>(p_case.target);
        auto const protocol = NODXACCESS::ProtocolStandardDefault;
        NODX220::VDiagLayer* pLayer = mLoad->FindDiagLayer(p_layer);
        NODX220::VDtcDop* pDtcDop = mLoad->FindDtcDop(p_dtcDopId);
        // GoogleTest's fatal assertions cannot be used in a constructor. The checks are therefore
        // non-fatal, and the explicit return below keeps null pointers away from the factories.
        EXPECT_NE(pLayer, nullptr);
        EXPECT_NE(pDtcDop, nullptr);
        if (pLayer == nullptr || pDtcDop == nullptr) {
            return;
        }
        // Mapper and importer are created from the same source, target and protocol, so they
        // belong to the same case. The importer is given the mapper and works with it during
        // Import.
        VSdg2DtcColumnMapper* pMapper = VSdg2DtcColumnMapperFactory().Create(source, target, protocol);
        VDtcDop2DtcCollectionImporter* pImporter =
            VDtcDop2DtcCollectionImporterFactory().Create(source, target, protocol, pMapper, pLayer, pDtcDop);
        // Dereferencing inside typeid yields the dynamic class, not the base class. It has to be
        // read before Destroy; the type_info itself lives until the program ends, so keeping its
        // address is fine.
        mImporterType = &typeid(*pImporter);
        pImporter->Import(mCollection);
        // The importer goes first because it was given the mapper, which therefore stays alive as
        // long as the importer does.
        pImporter->Destroy();
        pMapper->Destroy();
    }

    // Kept alive with the run because the entries point to their source DTCs in this load. It is
    // declared before the collection and is therefore destroyed after it.
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    NODXIM::VDtcCollection mCollection;
    // Null means that no importer was created. Check it before dereferencing.
    std::type_info const* mImporterType = nullptr;
};

// The items of the single DTC (code 1) of "A", built with p_dtcBody after its
// TROUBLE-CODE.
std::vector<VItem> ItemsOf(VManufacturerCase const& p_case, std::string const& p_dtcBody,
                           std::string const& p_moreDtcDops = "")
{
    VImportRun const run(p_case, DtcDop("A", Dtc("D1", "1", p_dtcBody)) + p_moreDtcDops);
    std::vector<VEntry> const entries = Entries(run.mCollection);
    EXPECT_EQ(entries.size(), 1u);
    // The size check above is not fatal, so an empty import still reaches this line and must not
    // index entry 0.
    return entries.empty() ? std::vector<VItem>() : entries[0].items;
}

// The content goes in unescaped, so character references such as &#10; reach the XML parser.
// Attributes follow the tag name directly and must start with a blank, as in " TI=\"TI_1\"".
std::string Text(std::string const& p_content, std::string const& p_attributes = "")
{
    return "<TEXT" + p_attributes + ">" + p_content + "</TEXT>";
}

// Attributes must begin with a blank here too, since they are joined straight to the tag name.
std::string Sd(std::string const& p_value, std::string const& p_attributes = "")
{
    return "<SD" + p_attributes + ">" + p_value + "</SD>";
}

// The ID is "CAP_" plus the short name, so Caption("One") can be referred to as CAP_One. Using the
// same name twice in one document would give two elements the same ID.
std::string Caption(std::string const& p_shortName)
{
    return "<SDG-CAPTION ID=\"CAP_" + p_shortName + "\"><SHORT-NAME>" + p_shortName + "</SHORT-NAME></SDG-CAPTION>";
}

std::string Sdgs(std::string const& p_sdgs)
{
    return "<SDGS>" + p_sdgs + "</SDGS>";
}

// Adds no caption of its own. A caption or caption reference is put in front of the SDs by the
// caller, and leaving it out is how the cases without a caption are built.
std::string Sdg(std::string const& p_content)
{
    return "<SDG>" + p_content + "</SDG>";
}

class DtcDop2DtcCollectionImporterTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog{0};
};

TEST_F(DtcDop2DtcCollectionImporterTest, FactoryChoosesTheImporterOfTheCase)
{
    struct VCase {
        VManufacturerCase manufacturers;
        // A reference, because type_info objects cannot be copied.
        std::type_info const& expected;
    };
    // Source 8 or 9 with target 4 gives the VAG2PAG importer, and with the other targets tried
    // here the VAG one. Direction counts: 1 to 10 is the BMW case, while 10 to 1 falls back to the
    // generic importer.
    std::vector<VCase> const cases = {
        {kVag2Pag, typeid(VVAG2PAG_UDSDtcDop2DtcCollectionImporter)},
        {{"8 to 4", 8, 4}, typeid(VVAG2PAG_UDSDtcDop2DtcCollectionImporter)},
        {kVag, typeid(VVAG_UDSDtcDop2DtcCollectionImporter)},
        {{"9 to 36", 9, 36}, typeid(VVAG_UDSDtcDop2DtcCollectionImporter)},
        {{"8 to 10", 8, 10}, typeid(VVAG_UDSDtcDop2DtcCollectionImporter)},
        {kBmw, typeid(VBmwDtcDop2DtcCollectionImporter)},
        {kPag, typeid(VPAG_UDSDtcDop2DtcCollectionImporter)},
        {kGeneric, typeid(VGenericDtcDop2DtcCollectionImporter)},
        {{"10 to 1", 10, 1}, typeid(VGenericDtcDop2DtcCollectionImporter)},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.manufacturers.name);
        // The DTC-DOP holds no DTCs, since the choice depends on the manufacturers alone. The
        // import still runs, so each importer also has to cope with an empty list.
        VImportRun const run(testCase.manufacturers, DtcDop("A", ""));
        ASSERT_NE(run.mImporterType, nullptr);
        EXPECT_EQ(*run.mImporterType, testCase.expected);
    }
}

TEST_F(DtcDop2DtcCollectionImporterTest, SourceNameAndEntriesInAscendingCodeOrder)
{
    // Code 9 stands before code 2 in the document, so the expected order 2, 9 can only come from
    // sorting by code.
    VImportRun const run(kGeneric, DtcDop("A", Dtc("D9", "9", Text("nine")) + Dtc("D2", "2")));
    // The source name joins the short names of container, layer and DTC-DOP with slashes: DLC, BV
    // and A.
    EXPECT_STREQ(run.mCollection.GetSourceName(), L"DLC/BV/A");
    std::vector<VEntry> const expected = {{2, L"", L"", {}}, {9, L"nine", L"", {}}};
    EXPECT_EQ(Entries(run.mCollection), expected);
    ASSERT_NE(run.mCollection.FindDtc(9), run.mCollection.End());
    // The entry refers to the DTC object inside the load, not to a copy of it.
    EXPECT_EQ(run.mCollection.FindDtc(9)->GetSource(), run.mLoad->FindById<NODX220::VDtc>(L"D9"));
}

// For "  Sensor\r\nfault \n" the generic and BMW importers drop the line breaks, giving
// "Sensorfault". The two VAG importers turn CR and LF into one blank each, hence two blanks
// between the words. All four then trim the ends, while PAG leaves the text as it is.
TEST_F(DtcDop2DtcCollectionImporterTest, TextCleaningPerCase)
{
    struct VCase {
        VManufacturerCase manufacturers;
        std::string text;
        std::wstring expected;
    };
    // The breaks are written as character references because an XML parser normalises literal line
    // breaks; a literal CR LF would arrive as a single LF.
    std::string const sensorFault = "  Sensor&#13;&#10;fault &#10;";
    // Nothing but breaks and blanks. Whether breaks are dropped or become blanks, trimming leaves
    // an empty text; PAG alone keeps the characters.
    std::string const breaksOnly = " &#13;&#10; &#10;&#13; ";
    std::vector<VCase> const cases = {
        {kGeneric, sensorFault, L"Sensorfault"},
        {kBmw, sensorFault, L"Sensorfault"},
        {kVag2Pag, sensorFault, L"Sensor  fault"},
        {kVag, sensorFault, L"Sensor  fault"},
        {kPag, sensorFault, L"  Sensor\r\nfault \n"},
        {kGeneric, breaksOnly, L""},
        {kBmw, breaksOnly, L""},
        {kVag2Pag, breaksOnly, L""},
        {kVag, breaksOnly, L""},
        {kPag, breaksOnly, L" \r\n \n\r "},
        // Only blanks are trimmed.
        {kGeneric, "\tTab\t", L"\tTab\t"},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.manufacturers.name << " " << testCase.text);
        VImportRun const run(testCase.manufacturers, DtcDop("A", Dtc("D1", "1", Text(testCase.text))));
        // Fatal when nothing was imported, because the next line dereferences Begin().
        ASSERT_NE(run.mCollection.Begin(), run.mCollection.End());
        EXPECT_EQ(std::wstring(run.mCollection.Begin()->GetText()), testCase.expected);
    }
}

TEST_F(DtcDop2DtcCollectionImporterTest, TextIdOnlyWhenTheTextHasANonEmptyTi)
{
    // Covers a filled TI, an empty TI and a DTC without any TEXT. The last two both end with an
    // empty text id, and the missing TEXT gives an empty text, not a missing entry.
    VImportRun const run(kGeneric, DtcDop("A", Dtc("D1", "1", Text("one", " TI=\"TI_1\"")) +
                                                    Dtc("D2", "2", Text("two", " TI=\"\"")) + Dtc("D3", "3")));
    std::vector<VEntry> const expected = {{1, L"one", L"TI_1", {}}, {2, L"two", L"", {}}, {3, L"", L"", {}}};
    EXPECT_EQ(Entries(run.mCollection), expected);
}

TEST_F(DtcDop2DtcCollectionImporterTest, LevelAndDisplayTroubleCodePerCase)
{
    struct VCase {
        VManufacturerCase manufacturers;
        std::string body;
        std::vector<VItem> expected;
    };
    // Builds the element even for an empty code, so display("") differs from a DTC without the
    // element: the first yields an item with an empty value, the second no item.
    auto const display = [](std::string const& p_code) {
        return "<DISPLAY-TROUBLE-CODE>" + p_code + "</DISPLAY-TROUBLE-CODE>";
    };
    auto const level = [](std::string const& p_level) { return "<LEVEL>" + p_level + "</LEVEL>"; };
    // VAG2PAG rewrites level 5 to 4 and keeps 0 and 255. "05" also becomes 4, so the level is
    // compared as a number and not as text. The display codes "P0000" and "P" become empty, but
    // their item stays. That rule is exact: "p0000" and "U0000" pass unchanged, and VAG and PAG
    // keep "P0000".
    std::vector<VCase> const cases = {
        {kVag2Pag, level("5"), {{L"Level", L"4", L""}}},
        {kVag, level("5"), {{L"Level", L"5", L""}}},
        {kPag, level("5"), {{L"Level", L"5", L""}}},
        {kGeneric, level("5"), {}},
        {kBmw, level("5"), {}},
        {kVag2Pag, level("0"), {{L"Level", L"0", L""}}},
        {kVag2Pag, level("255"), {{L"Level", L"255", L""}}},
        {kVag2Pag, level("05"), {{L"Level", L"4", L""}}},
        {kVag2Pag, display("P0000"), {{L"Display", L"", L""}}},
        {kVag2Pag, display("P"), {{L"Display", L"", L""}}},
        {kVag2Pag, display("P0100"), {{L"Display", L"P0100", L""}}},
        {kVag2Pag, display("p0000"), {{L"Display", L"p0000", L""}}},
        {kVag2Pag, display("U0000"), {{L"Display", L"U0000", L""}}},
        {kVag2Pag, display(""), {{L"Display", L"", L""}}},
        {kVag, display("P0000"), {{L"Display", L"P0000", L""}}},
        {kPag, display("P0000"), {{L"Display", L"P0000", L""}}},
        {kGeneric, display("P0100"), {}},
        {kBmw, display("P0100"), {}},
        {kVag, "", {}},
        // Level, then Display, then the SDG items.
        {kVag,
         display("P0100") + Text("t") + level("3") + Sdgs(Sdg(Sd("x", " SI=\"Testzyklus\""))),
         {{L"Level", L"3", L""}, {L"Display", L"P0100", L""}, {L"Testzyklus", L"x", L""}}},
        // An SDG item of the same column replaces the Level item.
        {kVag2Pag,
         level("5") + Sdgs(Sdg(Sd("from SDG", " SI=\"Level\""))),
         {{L"Level", L"from SDG", L""}}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.manufacturers.name << " " << testCase.body);
        // Each body is imported on its own, so a failure points to one body and one manufacturer
        // case.
        EXPECT_EQ(ItemsOf(testCase.manufacturers, testCase.body), testCase.expected);
    }
}

TEST_F(DtcDop2DtcCollectionImporterTest, SdgItemsPerCase)
{
    struct VCase {
        char const* name;
        VManufacturerCase manufacturers;
        std::string sdgs;
        std::vector<VItem> expected;
    };
    // Points to a caption defined outside the tested DTC-DOP, so the reference has to be resolved
    // across the whole load.
    std::string const captionRef = "<SDG-CAPTION-REF ID-REF=\"CAP_Shared\"/>";
    // Each row is one rule for naming a column. SIs are matched exactly, so "Level " with its
    // trailing blank finds no column. BMW joins caption and SI before the lookup: "BASIS_INFO" and
    // "Group of DTC" lead to BASIS_INFO_GroupOfDtc. In the PAG row with two SDs, the SD without SI
    // triggers the caption rule, but the value comes from the group's first element, "first".
    std::vector<VCase> const cases = {
        // Generic: the caption names the column, the first SD gives the value.
        {"generic caption, first SD", kGeneric,
         Sdg(Caption("Extra") + Sd("first", " SI=\"a\" TI=\"TI_A\"") + Sd("second", " SI=\"b\"")),
         {{L"Extra", L"first", L"TI_A"}}},
        {"generic first element a nested SDG", kGeneric,
         Sdg(Caption("Extra") + Sdg(Sd("inner")) + Sd("after")), {}},
        {"generic no caption", kGeneric, Sdg(Sd("value")), {}},
        {"generic caption without elements", kGeneric, Sdg(Caption("Extra")), {}},
        {"generic caption by reference", kGeneric, Sdg(captionRef + Sd("shared")), {{L"Shared", L"shared", L""}}},
        {"generic unresolved caption reference", kGeneric, Sdg("<SDG-CAPTION-REF ID-REF=\"NOPE\"/>" + Sd("x")), {}},
        {"generic later SDG replaces", kGeneric,
         Sdg(Caption("One") + Sd("1")) + Sdg(Caption("Two") + Sd("2")) + Sdg("<SDG-CAPTION-REF ID-REF=\"CAP_One\"/>" +
                                                                             Sd("1 again")),
         {{L"Two", L"2", L""}, {L"One", L"1 again", L""}}},
        // VAG and VAG2PAG: every SD by its SI; the caption plays no part.
        {"VAG SIs", kVag,
         Sdg(Caption("Ignored") + Sd("t", " SI=\"Testbedingung\" TI=\"TI_T\"") + Sdg(Sd("n", " SI=\"Testzyklus\"")) +
             Sd("e", " SI=\"Entst&#246;rzeit\"") + Sd("u", " SI=\"Unknown\"")),
         {{L"Testbedingung", L"t", L"TI_T"}, {L"Entstoerzeit", L"e", L""}}},
        {"VAG2PAG SIs", kVag2Pag,
         Sdg(Sd("h", " SI=\"Heilung\"") + Sd("a", " SI=\"Anmerkung\"") + Sd("l", " SI=\"Level \"")),
         {{L"FailurePassTime", L"h", L""}, {L"Bemerkungen", L"a", L""}}},
        {"VAG SD without SI", kVag, Sdg(Caption("Testzyklus") + Sd("no SI") + Sd("empty SI", " SI=\"\"")), {}},
        {"VAG source, generic mapper: SD without SI names no column", {"9 to 36", 9, 36},
         Sdg(Sd("no SI") + Sd("empty SI", " SI=\"\"") + Sd("v", " SI=\"Anything\"")),
         {{L"Anything", L"v", L""}}},
        // PAG: SI, or the caption rule for an SD without one.
        {"PAG SI", kPag, Sdg(Caption("Other") + Sd("c", " SI=\"TestCondition\" TI=\"TI_C\"")),
         {{L"TestCondition", L"c", L"TI_C"}}},
        {"PAG German SI", kPag, Sdg(Sd("c", " SI=\"Testbedingung\"")), {}},
        {"PAG caption fallback", kPag, Sdg(Caption("TestCycle") + Sd("cycle")), {{L"TestCycle", L"cycle", L""}}},
        {"PAG caption fallback takes the first element", kPag,
         Sdg(Caption("TestCycle") + Sd("first", " SI=\"Unknown\"") + Sd("second")), {{L"TestCycle", L"first", L""}}},
        {"PAG unknown caption", kPag, Sdg(Caption("Whatever") + Sd("x")), {}},
        // BMW: caption SHORT-NAME, "_" and SI; no text ids.
        {"BMW caption and SI", kBmw, Sdg(Caption("REFERENZ") + Sd("ref", " SI=\"REFERENZ-LH\" TI=\"TI_R\"")),
         {{L"REFERENZ", L"ref", L""}}},
        {"BMW several SDs", kBmw,
         Sdg(Caption("BASIS_INFO") + Sd("b", " SI=\"Beschreibung\"") + Sd("no SI") +
             Sd("g", " SI=\"Group of DTC\"")),
         {{L"BASIS_INFO_Beschreibung", L"b", L""}, {L"BASIS_INFO_GroupOfDtc", L"g", L""}}},
        {"BMW without caption", kBmw, Sdg(Sd("ref", " SI=\"REFERENZ-LH\"")), {}},
    };
    // The caption that the references name stands in a DTC of another DTC-DOP.
    std::string const holder = DtcDop("HOLDER", Dtc("H1", "99", Sdgs(Sdg(Caption("Shared")))));
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The holder is appended for every case, whether the case refers to it or not. Its DTC 99
        // belongs to another DTC-DOP and must not show up among the entries of "A".
        VImportRun const run(testCase.manufacturers, DtcDop("A", Dtc("D1", "1", Sdgs(testCase.sdgs))) + holder);
        std::vector<VEntry> const entries = Entries(run.mCollection);
        // Exactly one entry is required before entry 0 is read; DTC 99 of the holder would make it
        // two.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].items, testCase.expected);
    }
}

TEST_F(DtcDop2DtcCollectionImporterTest, LayerOutsideAContainerIsAnAssertion)
{
    auto load = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", Dtc("D1", "1")))));
    // Built by hand with a null parent, so this layer has no container from which the first part
    // of the source name could be taken.
    NODX220::VBaseVariant detached(nullptr);
    detached.SetShortName(L"LOOSE");
    VGenericSdg2DtcColumnMapper mapper;
    // Created directly and not through the factories, because the layer under test does not come
    // from a load. The mapper is declared first and so outlives the importer that holds its
    // address.
    VGenericDtcDop2DtcCollectionImporter importer(load->FindDtcDop(L"A"), &detached, &mapper);
    NODXIM::VDtcCollection collection;
    try {
        importer.Import(collection);
        ADD_FAILURE() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "pContainer != 0");
        EXPECT_EQ(assertion.GetErrorCode(), 60000);
    }
    // "A" does hold a DTC, so an empty collection shows that the container is checked before any
    // entry is added.
    EXPECT_EQ(collection.Begin(), collection.End());
}

TEST_F(DtcDop2DtcCollectionImporterTest, SampleFiles)
{
    // The sample folder is optional. Without it the test counts as skipped, not as failed.
    if (!std::filesystem::is_directory(ODX_SAMPLES_DIR)) {
        GTEST_SKIP() << "no odx-samples folder at " << ODX_SAMPLES_DIR;
    }
    struct VCase {
        VManufacturerCase manufacturers;
        // Starts with a slash because it is appended directly to ODX_SAMPLES_DIR.
        char const* file;
        wchar_t const* layer;
        wchar_t const* dtcDop;
        std::wstring sourceName;
        std::vector<VEntry> expected;
    };
    // Sorted by code, not by the number in the text: "DTC Code 2" comes last because its code
    // 234567 is the largest.
    std::vector<VEntry> const flxc = {
        {123456, L"DTC Code 1", L"", {}}, {123457, L"DTC Code 3", L"", {}}, {123458, L"DTC Code 4", L"", {}},
        {123459, L"DTC Code 5", L"", {}}, {123460, L"DTC Code 6", L"", {}}, {234567, L"DTC Code 2", L"", {}},
    };
    // The layer is looked up by short name but the DTC-DOP by ID, while the source name uses the
    // short name: ID DTCDOP_1 appears there as DTC_DOP. The interleaved file runs twice, and only
    // the VAG run yields the Level and Display items.
    std::vector<VCase> const cases = {
        {kGeneric, "/diag-converter/FLXC1000.pdx", L"FLXC1000", L"BV.FLXC1000.DOP.RecordDataType",
         L"FLXC1000/FLXC1000/RecordDataType", flxc},
        {kVag, "/diag-converter/dtc_interleaved.odx", L"TestECU_Base", L"DTCDOP_1", L"TestECU/TestECU_Base/DTC_DOP",
         {{256, L"Mass Air Flow Circuit Malfunction", L"", {{L"Level", L"2", L""}, {L"Display", L"P0100", L""}}},
          {512, L"Injector Circuit Malfunction", L"", {{L"Level", L"1", L""}, {L"Display", L"P0200", L""}}}}},
        {kGeneric, "/diag-converter/dtc_interleaved.odx", L"TestECU_Base", L"DTCDOP_1",
         L"TestECU/TestECU_Base/DTC_DOP",
         {{256, L"Mass Air Flow Circuit Malfunction", L"", {}}, {512, L"Injector Circuit Malfunction", L"", {}}}},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testing::Message() << testCase.manufacturers.name << " " << testCase.file);
        VImportRun const run(testCase.manufacturers,
                             NODX220::VOdxLoad::LoadFile(std::string(ODX_SAMPLES_DIR) + testCase.file), testCase.layer,
                             testCase.dtcDop);
        EXPECT_EQ(std::wstring(run.mCollection.GetSourceName()), testCase.sourceName);
        EXPECT_EQ(Entries(run.mCollection), testCase.expected);
    }
}

}  // namespace
