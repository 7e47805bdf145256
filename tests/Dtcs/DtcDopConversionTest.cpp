// The DTC-DOP visit of the DOP create visitor: one trouble-code collection per
// DTC-DOP, with codes, texts, attributes, record columns, service mapping and
// the SUB-COMPONENTs that refer to each code.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DtcImportFixture.h"
#include "DtcOdxFixture.h"
#include "Dtcs/InterModelDTC2ImportTamoMapper.h"
#include "Dtcs/RecordItemCollection.h"
#include "LogCapture.h"
#include "OdxFixture.h"
#include "dopconversion/DiagLayerInfo.h"
#include "dopconversion/DopCreateVisitor.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/OdxModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

using namespace OdxDtcImportTest;
using OdxDtcTest::Dtc;
using OdxDtcTest::DtcDop;
using OdxDtcTest::DtcDops;
using ImportTamo::VAttribute;

// Shared by two cases of the skip test: a PHYSICAL-TYPE of another base type and no PHYSICAL-TYPE
// at all give the same message.
std::wstring const kRule38 = L"The BASE-DATA-TYPE at the PHYSICAL-TYPE must be set to A_UINT32. (Checker rule 38)";

// Holds the loaded document and the import document that the visitor writes to. Tests set the
// manufacturers before converting, because the columns and attributes that come out depend on
// them.
class DtcDopConversionTest : public ::testing::Test {
protected:
    // Loads the document and lets the DTC-DOP p_id accept a visitor for the
    // layer p_layer.
    ImportTamo::VTroubleCodeCollection* Convert(std::string const& p_xml, wchar_t const* p_layer = L"BV",
                                                wchar_t const* p_id = L"A")
    {
        // Assigning mLoad destroys the load of an earlier call, so pointers into that load end
        // here. Collections from earlier calls belong to mDoc and stay valid.
        mLoad = mbLenientLoad ? NODX220::VOdxLoad::LoadText(p_xml) : OdxTestSupport::LoadOdx(p_xml);
        NODX220::VDiagLayer* pLayer = mLoad->FindDiagLayer(p_layer);
        NODX220::VDtcDop* pDtcDop = mLoad->FindDtcDop(p_id);
        EXPECT_NE(pLayer, nullptr);
        EXPECT_NE(pDtcDop, nullptr);
        // Returns null after the non-fatal checks. Callers that go on to use the collection stop
        // at their own ASSERT_NE.
        if (pLayer == nullptr || pDtcDop == nullptr) {
            return nullptr;
        }
        // Layer info and visitor live only for this call. The returned collection can be used
        // afterwards because the import document owns it.
        VDiagLayerInfo layerInfo(pLayer);
        VDopCreateVisitor visitor(mDoc, layerInfo, nullptr, nullptr, nullptr);
        pDtcDop->Accept(visitor);
        // A DTC-DOP yields a trouble-code collection and no data type, so the other result of the
        // visitor has to stay null.
        EXPECT_EQ(visitor.GetCreatedDataType(), nullptr);
        return visitor.GetCreatedTroubleCodeCollection();
    }

    // Convert for a DTC-DOP that must be skipped; the skip's message. The
    // document may hold load errors.
    std::wstring ConvertExpectingSkip(std::string const& p_xml)
    {
        // Stays set for the rest of the test, so later calls of Convert load leniently as well.
        mbLenientLoad = true;
        try {
            Convert(p_xml);
        } catch (VSkipDopImportException const& skip) {
            EXPECT_EQ(skip.GetElementId(), L"A");
            // Convert assigns mLoad before the visitor throws, so the DTC-DOP can still be looked
            // up here and compared by address.
            EXPECT_EQ(skip.GetElement(), mLoad->FindDtcDop(L"A"));
            return skip.GetMessage();
        }
        // Reached only when Convert returns normally. The empty string then also fails the
        // caller's comparison with the expected message.
        ADD_FAILURE() << "no skip";
        return L"";
    }

    OdxTestSupport::VLogCapture mLog{0};
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    // Selects how Convert loads. Set it before the call, for documents whose errors the conversion
    // itself has to meet.
    bool mbLenientLoad = false;
    // Collects the results of all conversions within one test. Tests that count its collections
    // rely on starting with an empty document.
    ImportTamo::VImportDoc mDoc;
};

TEST_F(DtcDopConversionTest, OneTroubleCodePerDtcWithTextsAndSourceAttributes)
{
    SetManufacturers(36, 36);
    // The codes stand as 32, 16, 4294967295, so the ascending order expected below is not the
    // document order. The last one is the largest value that fits into 32 bits and must come
    // through uncut.
    std::string const dtcs = Dtc("D2", "32", Text("Second", " TI=\"TI_2\"")) + Dtc("D1", "16", Text("First")) +
                             "<DTC ID=\"D3\" OID=\"OID_D3\"><SHORT-NAME>D3</SHORT-NAME>"
                             "<TROUBLE-CODE>4294967295</TROUBLE-CODE>" +
                             Text("Last", " TI=\"\"") + "</DTC>";
    ImportTamo::VTroubleCodeCollection* pCollection =
        Convert(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", dtcs, "", " OID=\"OID_A\""))));
    ASSERT_NE(pCollection, nullptr);

    EXPECT_TRUE(pCollection->IsImported());
    EXPECT_EQ(pCollection->GetSourceName(), L"DLC/BV/A");
    EXPECT_EQ(pCollection->GetObjectIdentifier(), L"OID_A");
    EXPECT_EQ(pCollection->ServiceMapping().GetVariant(), L"Basis_Variante");
    EXPECT_EQ(pCollection->ServiceMapping().GetInstance(), L"Fault_Memory");
    // None of the DTCs has anything that becomes a record item, so the template has no columns.
    EXPECT_TRUE(Template(*pCollection).empty());

    // Ascending codes; a text id only where the TI is not empty.
    struct VExpected {
        std::uint32_t code;
        std::wstring text;
        bool hasTextId;
        std::wstring textId;
        std::wstring oid;
        // The code as decimal text, the form it takes in the Source_Error_Code attribute.
        std::wstring codeText;
    };
    std::vector<VExpected> const expected = {
        {16, L"First", false, L"", L"", L"16"},
        {32, L"Second", true, L"TI_2", L"", L"32"},
        {4294967295u, L"Last", false, L"", L"OID_D3", L"4294967295"},
    };
    std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pCollection);
    // Both lists are indexed with the same i below, so different lengths must end the test here.
    ASSERT_EQ(codes.size(), expected.size());
    for (std::size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(expected[i].code);
        ImportTamo::VTroubleCode const& code = *codes[i];
        EXPECT_TRUE(code.IsImported());
        EXPECT_EQ(code.GetCode(), expected[i].code);
        EXPECT_EQ(code.GetErrorText(), expected[i].text);
        // Presence is checked apart from the value, since GetTextId returns an empty string either
        // way. D3 with TI="" must look the same as D1 without a TI.
        EXPECT_EQ(code.ErrorText().HasTextId(), expected[i].hasTextId);
        EXPECT_EQ(code.ErrorText().GetTextId(), expected[i].textId);
        EXPECT_EQ(code.GetObjectIdentifier(), expected[i].oid);
        // Compares the complete list, so an additional attribute or a different order fails too.
        EXPECT_EQ(Attributes(code), (std::vector<VAttribute>{
                                        {L"Source_Error_Code", L"Source Error Code", expected[i].codeText},
                                        {L"Source_Error_Text", L"Source Error Text", expected[i].text},
                                    }));
    }

    // The collection is the document's, the only one, and no data type.
    ASSERT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 1u);
    // Compares addresses: the collection the visitor returned is the one stored in the document,
    // not a copy.
    EXPECT_EQ(&*mDoc.TroubleCodeCollectionCollection().Begin(), pCollection);
    EXPECT_TRUE(mDoc.DataTypeCollection().IsEmpty());
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    EXPECT_TRUE(mLog.Lines().empty());
}

// LEVEL and DISPLAY-TROUBLE-CODE of a VAG-group source become record items;
// for a Daimler target the DTC attribute names turn items into attributes.
TEST_F(DtcDopConversionTest, RecordItemsBecomeColumnsOrAttributes)
{
    struct VCase {
        char const* name;
        int target;
        std::set<std::wstring> attributeNames;
        std::vector<std::wstring> columns;
        // Per trouble code 1, 2, 3: the record and the attributes after the
        // two source attributes.
        std::vector<std::vector<std::wstring>> records;
        // An empty inner list means the trouble code has no attribute beyond the two source
        // attributes.
        std::vector<std::vector<VAttribute>> attributes;
    };
    // An item turns into an attribute only if the target is 1 and its name is listed exactly. In
    // the first case Level leaves the template, so each record has just the Display column. With
    // target 36, with no names, or with "level" in lower case, both columns remain.
    std::vector<VCase> const cases = {
        {"Daimler with Level", 1, {L"Level"}, {L"Display"},
         {{L"P0001"}, {L"P0002"}, {L""}},
         {{{L"Level", L"Level", L"3"}}, {}, {{L"Level", L"Level", L"5"}}}},
        {"other target with Level", 36, {L"Level"}, {L"Level", L"Display"},
         {{L"3", L"P0001"}, {L"", L"P0002"}, {L"5", L""}},
         {{}, {}, {}}},
        {"Daimler without names", 1, {}, {L"Level", L"Display"},
         {{L"3", L"P0001"}, {L"", L"P0002"}, {L"5", L""}},
         {{}, {}, {}}},
        // The names are compared exactly.
        {"Daimler with level", 1, {L"level"}, {L"Level", L"Display"},
         {{L"3", L"P0001"}, {L"", L"P0002"}, {L"5", L""}},
         {{}, {}, {}}},
    };
    // D2 has no LEVEL and D3 no DISPLAY-TROUBLE-CODE. A gap shows as an empty cell when the item
    // is a column, but as no attribute at all when it is an attribute.
    std::string const dtcs = Dtc("D1", "1", "<DISPLAY-TROUBLE-CODE>P0001</DISPLAY-TROUBLE-CODE>" + Text("one") +
                                                "<LEVEL>3</LEVEL>") +
                             Dtc("D2", "2", "<DISPLAY-TROUBLE-CODE>P0002</DISPLAY-TROUBLE-CODE>" + Text("two")) +
                             Dtc("D3", "3", Text("three") + "<LEVEL>5</LEVEL>");
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Source 9 is what makes LEVEL and DISPLAY-TROUBLE-CODE become items; the generic importer
        // ignores both.
        SetManufacturers(9, c.target, c.attributeNames);
        // Every case adds another collection to the same mDoc. Only the one returned here is
        // examined, so the earlier ones do no harm.
        ImportTamo::VTroubleCodeCollection* pCollection =
            Convert(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", dtcs))));
        ASSERT_NE(pCollection, nullptr);
        EXPECT_EQ(Template(*pCollection), c.columns);
        std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pCollection);
        ASSERT_EQ(codes.size(), 3u);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Record(*codes[i]), c.records[i]);
            std::vector<VAttribute> attributes = Attributes(*codes[i]);
            // Guards the erase below, which would run past the end of a shorter list.
            ASSERT_GE(attributes.size(), 2u);
            // Removes Source_Error_Code and Source_Error_Text, so the table lists only what the
            // record items contributed.
            attributes.erase(attributes.begin(), attributes.begin() + 2);
            EXPECT_EQ(attributes, c.attributes[i]);
        }
    }
}

TEST_F(DtcDopConversionTest, ItemsOfOneNameShareAColumnAndKeepTheirTextIds)
{
    SetManufacturers(36, 36);
    // D2 names "Other" before "Extra", but D1 has already opened the column "Extra". The template
    // becomes Extra, Other, and the record of D2 is x2, o2 in spite of its own order.
    std::string const dtcs =
        Dtc("D1", "1", Text("one") + Sdgs(Sdg("Extra", "x1", " TI=\"TI_X\""))) +
        Dtc("D2", "2", Text("two") + Sdgs(Sdg("Other", "o2") + Sdg("Extra", "x2")));
    ImportTamo::VTroubleCodeCollection* pCollection =
        Convert(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", dtcs))));
    ASSERT_NE(pCollection, nullptr);

    EXPECT_EQ(Template(*pCollection), (std::vector<std::wstring>{L"Extra", L"Other"}));
    std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pCollection);
    ASSERT_EQ(codes.size(), 2u);
    // Every record is completed to the template's width.
    EXPECT_EQ(Record(*codes[0]), (std::vector<std::wstring>{L"x1", L""}));
    EXPECT_EQ(Record(*codes[1]), (std::vector<std::wstring>{L"x2", L"o2"}));
    // The text id belongs to the single cell. D2 uses the same column without a TI, so its cell
    // must not take over TI_X.
    EXPECT_EQ(codes[0]->GetItem(0).GetTextId(), L"TI_X");
    EXPECT_FALSE(codes[1]->GetItem(0).HasTextId());
    EXPECT_FALSE(codes[1]->GetItem(1).HasTextId());
}

TEST_F(DtcDopConversionTest, RecordItemMapperReusesTheTemplatesColumns)
{
    SetManufacturers(36, 36);
    ImportTamo::VTroubleCodeCollection& collection = mDoc.MakeTroubleCodeCollection();
    // Fills the template before the mapper is constructed, so the mapper has to pick up columns
    // that it did not create itself.
    for (wchar_t const* column : {L"A", L"B", L"A"}) {
        collection.RecordTemplateMapping().Append(ImportTamo::VItemMapping(column));
    }
    VInterModelDTC2ImportTamoMapper mapper(collection);
    NODXIM::VRecordItemCollection items;
    items.AddRecordItem(L"A", L"1");
    items.AddRecordItem(L"C", L"3")->SetTextId(L"TI_C");
    items.AddRecordItem(L"B", L"2");
    ImportTamo::VTroubleCode& code = collection.AppendNew();
    // "A" goes to index 0, "B" to index 1 and the unknown "C" to a new column 3. Index 2, the
    // second "A", stays empty, which gives the record 1, 2, empty, 3.
    mapper.MapRecordItems(code, items);

    // "A" twice in the template: the lower index; "C" is new.
    EXPECT_EQ(Template(collection), (std::vector<std::wstring>{L"A", L"B", L"A", L"C"}));
    EXPECT_EQ(Record(code), (std::vector<std::wstring>{L"1", L"2", L"", L"3"}));
    EXPECT_EQ(code.GetItem(3).GetTextId(), L"TI_C");
    EXPECT_FALSE(code.GetItem(0).HasTextId());

    // A second trouble code finds "C" where the first put it.
    ImportTamo::VTroubleCode& second = collection.AppendNew();
    NODXIM::VRecordItemCollection more;
    more.AddRecordItem(L"C", L"33");
    // The same mapper is used again, so the column it appended for the first code must already be
    // known. The value lands at index 3 and the three cells before it are filled with empty ones.
    mapper.MapRecordItems(second, more);
    EXPECT_EQ(Record(second), (std::vector<std::wstring>{L"", L"", L"", L"33"}));
    // Still four columns: "C" was found, not appended a second time.
    EXPECT_EQ(collection.RecordTemplateMapping().GetNumberOfTemplateItem(), 4u);
}

// A DTC of an ECU-SHARED-DATA names its layer, also when a DTC-DOP of another
// layer takes it over by DTC-REF; the DTC's own layer decides.
TEST_F(DtcDopConversionTest, DtcsOfSharedDataNameTheirLayer)
{
    SetManufacturers(36, 36);
    // The first argument fills the layer ESD and the second the layer BV. "A" in BV has one DTC of
    // its own and takes over D_S from the shared layer by reference.
    std::string const xml = TwoLayerDocument(DtcDops(DtcDop("S", Dtc("D_S", "1", Text("shared")))),
                                             DtcDops(DtcDop("A", Dtc("D_A", "2", Text("own")) + OdxDtcTest::DtcRef("D_S"))));
    // The three attributes naming the layer come before the two source attributes. DOCREF is the
    // short name of the layer and ID-REF the ID of the DTC.
    std::vector<VAttribute> const sharedAttributes = {
        {L"DOCTYPE", L"DOCTYPE", L"LAYER"},
        {L"DOCREF", L"DOCREF", L"ESD"},
        {L"ID_REF", L"ID-REF", L"D_S"},
        {L"Source_Error_Code", L"Source Error Code", L"1"},
        {L"Source_Error_Text", L"Source Error Text", L"shared"},
    };

    ImportTamo::VTroubleCodeCollection* pShared = Convert(xml, L"ESD", L"S");
    ASSERT_NE(pShared, nullptr);
    ASSERT_EQ(Codes(*pShared).size(), 1u);
    EXPECT_EQ(Attributes(*Codes(*pShared)[0]), sharedAttributes);

    // Loads the same text a second time, which destroys the first load. From here on only the
    // collection of "A" is examined.
    ImportTamo::VTroubleCodeCollection* pOwn = Convert(xml, L"BV", L"A");
    ASSERT_NE(pOwn, nullptr);
    std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pOwn);
    ASSERT_EQ(codes.size(), 2u);
    // Code 1 sorts before code 2, so the shared DTC is first. Its attributes equal those from the
    // direct conversion of "S", although BV is the layer being converted here.
    EXPECT_EQ(Attributes(*codes[0]), sharedAttributes);
    // D_A lies in BV itself, which is not an ECU-SHARED-DATA layer, so it gets no layer
    // attributes.
    EXPECT_EQ(Attributes(*codes[1]), (std::vector<VAttribute>{
                                         {L"Source_Error_Code", L"Source Error Code", L"2"},
                                         {L"Source_Error_Text", L"Source Error Text", L"own"},
                                     }));
}

TEST_F(DtcDopConversionTest, SubComponentsAreNamedOnTheirTroubleCodes)
{
    // Code 0x123456 (1193046) is connected from B, A and (twice) from A
    // again; code 16 from C through another DTC-DOP with a DTC of that code;
    // code 32 from nobody. Connectors that do not resolve count for nothing.
    std::string const subComponents =
        "<SUB-COMPONENTS>" +
        SubComponent("B", {{"A", "D_123456"}}) + SubComponent("A", {{"A", "D_123456"}, {"A", "D_123456"}}) +
        SubComponent("C", {{"OTHER", "O_16"}}) + SubComponent("D", {{"A", "NoSuchDtc"}, {"NoSuchDop", "D_16"}}) +
        "</SUB-COMPONENTS>";
    // OTHER has its own DTC with code 16. Sub-component C refers to O_16 and is still expected at
    // D_16 of "A", so the match goes by code value and not by DTC.
    std::string const dtcDops = DtcDops(
        DtcDop("A", Dtc("D_123456", "1193046", Text("t") + Sdgs(Sdg("", "X", " SI=\"@@@QZX@@@\""))) +
                        Dtc("D_16", "16", Text("t")) + Dtc("D_32", "32", Text("t"))) +
        DtcDop("OTHER", Dtc("O_16", "16", Text("t"))));
    struct VCase {
        char const* name;
        int source;
        int target;
        std::set<std::wstring> attributeNames;
        std::wstring expected;  // the attribute of code 0x123456
    };
    // A VAG-group source for a Daimler target with the name among the DTC
    // attribute names: the SD becomes an attribute "@@@QZX@@@" first, and the
    // names are appended to it.
    std::vector<VCase> const cases = {
        {"generic", 36, 36, {}, L"A;B"},
        {"attribute already there", 9, 1, {L"@@@QZX@@@"}, L"X;A;B"},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        SetManufacturers(c.source, c.target, c.attributeNames);
        // The shared layer stays empty. The DTC-DOPs and the sub-components both go into the other
        // layer, BV.
        ImportTamo::VTroubleCodeCollection* pCollection =
            Convert(TwoLayerDocument("", dtcDops, subComponents));
        ASSERT_NE(pCollection, nullptr);
        std::vector<ImportTamo::VTroubleCode const*> const codes = Codes(*pCollection);
        ASSERT_EQ(codes.size(), 3u);
        // Collects every value stored under the key. Comparing the result with a one-element list
        // therefore also proves that the names share a single attribute.
        auto subComponentsOf = [](ImportTamo::VTroubleCode const& p_code) {
            std::vector<std::wstring> values;
            for (VAttribute const& attribute : p_code.AttributeCollection()) {
                if (attribute.GetKey() == L"@@@QZX@@@") {
                    EXPECT_EQ(attribute.GetDisplayName(), L"@@@QZX@@@");
                    values.push_back(attribute.GetValue());
                }
            }
            return values;
        };
        EXPECT_EQ(codes[0]->GetCode(), 16u);
        EXPECT_EQ(subComponentsOf(*codes[0]), std::vector<std::wstring>{L"C"});
        EXPECT_EQ(codes[1]->GetCode(), 32u);
        // A code without a sub-component gets no such attribute, not one with an empty value.
        EXPECT_TRUE(subComponentsOf(*codes[1]).empty());
        EXPECT_EQ(codes[2]->GetCode(), 1193046u);
        // The document names B before A, and A twice more. The result "A;B" is sorted and free of
        // duplicates. In the second case the attribute already holds "X", which stays in front:
        // "X;A;B".
        EXPECT_EQ(subComponentsOf(*codes[2]), std::vector<std::wstring>{c.expected});
        // The attribute comes after the DTC's own attributes.
        EXPECT_EQ(Attributes(*codes[2]).back().GetKey(), L"@@@QZX@@@");
    }
}

// Nothing of a skipped DTC-DOP stays in the document.
TEST_F(DtcDopConversionTest, SkippedDtcDopLeavesNoCollection)
{
    SetManufacturers(36, 36);
    // Writes the DTC-DOP out by hand, so that the PHYSICAL-TYPE can have another base type or be
    // absent.
    auto dtcDopWithPhysicalType = [](std::string const& p_physicalType, std::string const& p_dtcs) {
        return "<DTC-DOPS><DTC-DOP ID=\"A\"><SHORT-NAME>A</SHORT-NAME>"
               "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
               "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE>" +
               p_physicalType + "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>" + p_dtcs +
               "</DTCS></DTC-DOP></DTC-DOPS>";
    };
    // Works on its own copy of the text. The text must contain exactly this BIT-LENGTH element; if
    // it does not, find returns npos and replace throws std::out_of_range.
    auto codedLength = [](std::string p_dtcDop, std::string const& p_bits) {
        std::string const given = "<BIT-LENGTH>24</BIT-LENGTH>";
        return p_dtcDop.replace(p_dtcDop.find(given), given.size(), "<BIT-LENGTH>" + p_bits + "</BIT-LENGTH>");
    };
    struct VCase {
        char const* name;
        std::string dictionary;
        std::wstring message;
    };
    // The skip covers the whole DTC-DOP: one bad code is enough, even next to a valid one such as
    // 512 or 1. In the inherited case "A" itself is fine, and the bad code reaches it through its
    // link to "B".
    std::vector<VCase> const cases = {
        {"A_INT32", dtcDopWithPhysicalType("<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_INT32\"/>", Dtc("D1", "1")), kRule38},
        // ODX requires the PHYSICAL-TYPE; real files lack it.
        {"no PHYSICAL-TYPE", dtcDopWithPhysicalType("", Dtc("D1", "1")), kRule38},
        // No trouble code can hold it: cut to 32 bits it would be the code 256.
        {"code beyond 32 bits", DtcDops(DtcDop("A", Dtc("D1", "4294967552") + Dtc("D2", "512"))),
         L"The TROUBLE-CODE 4294967552 of the DTC 'D1' (ID 'D1') does not fit into 32 bits."},
        // Inherited DTCs pass no checker rule; the loader left the code out.
        {"inherited code the loader rejected",
         DtcDops(DtcDop("A", Dtc("D1", "1"), OdxDtcTest::Linked("B")) + DtcDop("B", Dtc("D2", "0x12"))),
         L"The TROUBLE-CODE of the DTC 'D2' (ID 'D2') is missing or not a number."},
        {"coded type of no bits", DtcDops(codedLength(DtcDop("A", Dtc("D1", "1")), "0")),
         L"The DIAG-CODED-TYPE of the DTC-DOP 'A' (ID 'A') has the BIT-LENGTH 0; trouble codes take 1 to 32 bits."},
        {"coded type beyond 32 bits", DtcDops(codedLength(DtcDop("A", Dtc("D1", "1")), "33")),
         L"The DIAG-CODED-TYPE of the DTC-DOP 'A' (ID 'A') has the BIT-LENGTH 33; trouble codes take 1 to 32 bits."},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ConvertExpectingSkip(OdxTestSupport::LayerDocument(c.dictionary)), c.message);
        // mDoc is shared by all cases, so anything left behind by one of them would also show up
        // in the counts of the cases after it.
        EXPECT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 0u);
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    }
}

TEST_F(DtcDopConversionTest, CreateDataTypeOfADtcDopReturnsNoDataType)
{
    SetManufacturers(36, 36);
    mLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", Dtc("D1", "1", Text("t"))))));
    VDiagLayerInfo layerInfo(mLoad->FindDiagLayer(L"BV"));
    VDopCreateVisitor visitor(mDoc, layerInfo, nullptr, nullptr, nullptr);
    std::wstring error;
    // The null result is not an error here. The empty error text tells it apart from a failure,
    // and the actual result is fetched through GetCreatedTroubleCodeCollection.
    EXPECT_EQ(visitor.CreateDataType(*mLoad->FindDtcDop(L"A"), error), nullptr);
    EXPECT_TRUE(error.empty());
    ASSERT_NE(visitor.GetCreatedTroubleCodeCollection(), nullptr);
    EXPECT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 1u);
}

TEST_F(DtcDopConversionTest, VisitWithoutLayerIsAnInternalError)
{
    SetManufacturers(36, 36);
    mLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(DtcDops(DtcDop("A", Dtc("D1", "1")))));
    // Default-constructed, so it refers to no layer. The visitor can be built with it, and the
    // assertion comes only when a DTC-DOP is visited.
    VDiagLayerInfo noLayer;
    VDopCreateVisitor visitor(mDoc, noLayer, nullptr, nullptr, nullptr);
    try {
        mLoad->FindDtcDop(L"A")->Accept(visitor);
        ADD_FAILURE() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "mLayerInfo.HasDiagLayer()");
        EXPECT_EQ(assertion.GetErrorCode(), 500001);
    }
    // The assertion must leave neither a created collection in the visitor nor an unattached
    // object in the document.
    EXPECT_EQ(visitor.GetCreatedTroubleCodeCollection(), nullptr);
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
