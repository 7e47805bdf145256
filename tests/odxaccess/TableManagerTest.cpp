// The table and MUX managers: every link chain gives its target or null.
#include <gtest/gtest.h>

#include <string>

#include "LayoutFixture.h"
#include "odxaccess/MuxManager.h"
#include "odxaccess/TableManager.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using OdxTestSupport::Message;
using OdxTestSupport::ReservedParam;
using OdxTestSupport::Structure;
using OdxTestSupport::UIntDop;

// Builds a document whose keys, rows, tables and MUXes cover the link forms, both intact and
// broken, and checks that the managers follow each chain to the right object or give null. A
// TABLE-STRUCT leads to its TABLE-KEY, the key to a table and perhaps a fixed row, and the row to
// a structure. Dangling links are ordinary results; only a choice that contradicts itself raises
// an assertion. Results are compared by address with objects fetched from the same document. Here
// the name serves as both ID and SHORT-NAME, so a key can be reached by either kind of reference.
std::string TableKey(std::string const& p_name, std::string const& p_links)
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_links +
           "</PARAM>";
}

// No ID is written, because nothing in the document refers to a TABLE-STRUCT; the tests find it by
// SHORT-NAME. The link is passed as ready XML so that both reference forms fit.
std::string TableStruct(std::string const& p_name, std::string const& p_keyLink)
{
    return "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_keyLink + "</PARAM>";
}

// The two structures differ in ID and length, so a lookup that lands on the wrong one is noticed.
// The ID MISSING is defined nowhere and stands behind each dangling reference. Each lookup gets a
// good link, an absent one and a dangling one: in MUX through its three cases, in TAB through its
// rows, and for key DOPs across the three tables. TAB_NOKEY holds references to rows instead of
// rows of its own.
std::string const kDictionary = "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" + Structure("S16", ReservedParam("R", "16")) +
                                Structure("S24", ReservedParam("R", "24")) + R"(</STRUCTURES>
    <MUXS>
      <MUX ID="MUX"><SHORT-NAME>MUX</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></SWITCH-KEY>
        <DEFAULT-CASE><SHORT-NAME>DEF</SHORT-NAME><STRUCTURE-REF ID-REF="S24"/></DEFAULT-CASE>
        <CASES>
          <CASE><SHORT-NAME>C_S16</SHORT-NAME><STRUCTURE-REF ID-REF="S16"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE>
          <CASE><SHORT-NAME>C_NONE</SHORT-NAME><LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></CASE>
          <CASE><SHORT-NAME>C_BAD</SHORT-NAME><STRUCTURE-REF ID-REF="MISSING"/><LOWER-LIMIT>2</LOWER-LIMIT><UPPER-LIMIT>2</UPPER-LIMIT></CASE>
        </CASES>
      </MUX>
      <MUX ID="MUX_BARE"><SHORT-NAME>MUX_BARE</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="MISSING"/></SWITCH-KEY>
        <DEFAULT-CASE><SHORT-NAME>DEF</SHORT-NAME></DEFAULT-CASE>
      </MUX>
    </MUXS>
    <TABLES>
      <TABLE ID="TAB"><SHORT-NAME>TAB</SHORT-NAME><KEY-DOP-REF ID-REF="D8"/>
        <TABLE-ROW ID="ROW1"><SHORT-NAME>ROW1</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S16"/></TABLE-ROW>
        <TABLE-ROW ID="ROW2"><SHORT-NAME>ROW2</SHORT-NAME><KEY>2</KEY><STRUCTURE-SNREF SHORT-NAME="S24"/></TABLE-ROW>
        <TABLE-ROW ID="ROW_DOP"><SHORT-NAME>ROW_DOP</SHORT-NAME><KEY>3</KEY><DATA-OBJECT-PROP-REF ID-REF="D8"/></TABLE-ROW>
        <TABLE-ROW ID="ROW_EMPTY"><SHORT-NAME>ROW_EMPTY</SHORT-NAME><KEY>4</KEY></TABLE-ROW>
        <TABLE-ROW ID="ROW_BAD"><SHORT-NAME>ROW_BAD</SHORT-NAME><KEY>5</KEY><STRUCTURE-REF ID-REF="MISSING"/></TABLE-ROW>
      </TABLE>
      <TABLE ID="TAB_NOKEY"><SHORT-NAME>TAB_NOKEY</SHORT-NAME>
        <TABLE-ROW-REF ID-REF="ROW1"/>
        <TABLE-ROW-REF ID-REF="MISSING"/>
      </TABLE>
      <TABLE ID="TAB_BADKEY"><SHORT-NAME>TAB_BADKEY</SHORT-NAME><KEY-DOP-REF ID-REF="MISSING"/>
        <TABLE-ROW ID="ROW_X"><SHORT-NAME>ROW_X</SHORT-NAME><KEY>1</KEY></TABLE-ROW>
      </TABLE>
    </TABLES>
)";

// The keys reach TAB by ID, by SHORT-NAME or through a row, with and without a fixed row, and two
// of them are broken. The structs then build on these keys: TS_NOROW points at a key that has a
// table but no row, and TS_NOKEY names a key that does not exist.
std::string const kRequests = Message(
    "REQUEST", "RQ",
    TableKey("TK_REF_ROW", R"(<TABLE-REF ID-REF="TAB"/><TABLE-ROW-SNREF SHORT-NAME="ROW1"/>)") +
        TableKey("TK_REF", R"(<TABLE-REF ID-REF="TAB"/>)") + TableKey("TK_SNREF", R"(<TABLE-SNREF SHORT-NAME="TAB"/>)") +
        TableKey("TK_SNREF_ROW", R"(<TABLE-SNREF SHORT-NAME="TAB"/><TABLE-ROW-SNREF SHORT-NAME="ROW2"/>)") +
        TableKey("TK_ROWREF", R"(<TABLE-ROW-REF ID-REF="ROW2"/>)") +
        TableKey("TK_BAD", R"(<TABLE-REF ID-REF="MISSING"/>)") +
        TableKey("TK_BADROW", R"(<TABLE-REF ID-REF="TAB"/><TABLE-ROW-SNREF SHORT-NAME="NOPE"/>)") +
        TableStruct("TS_SNREF", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_REF_ROW"/>)") +
        TableStruct("TS_REF", R"(<TABLE-KEY-REF ID-REF="TK_SNREF_ROW"/>)") +
        TableStruct("TS_NOROW", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_SNREF"/>)") +
        TableStruct("TS_NOKEY", R"(<TABLE-KEY-SNREF SHORT-NAME="NOPE"/>)"));

// TK_R occurs in the response alone, which lets a test show that a key is searched by name in the
// message given and nowhere else.
std::string const kResponses = Message(
    "POS-RESPONSE", "PR",
    TableKey("TK_R", R"(<TABLE-SNREF SHORT-NAME="TAB"/><TABLE-ROW-SNREF SHORT-NAME="ROW2"/>)") +
        TableStruct("TS_R", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_R"/>)"));

class TableManagerTest : public ::testing::Test {
protected:
    // Searches the request only; PARAMs of the response are fetched from mDoc directly.
    VTableKey& Key(std::wstring const& p_name) const { return mDoc.Param<VTableKey>(L"RQ", p_name); }
    VTableStruct& TableStructOf(std::wstring const& p_name) const
    {
        return mDoc.Param<VTableStruct>(L"RQ", p_name);
    }
    VTable& Table(std::wstring const& p_id) const { return mDoc.Get<VTable>(p_id); }
    VTableRow& Row(std::wstring const& p_id) const { return mDoc.Get<VTableRow>(p_id); }
    VStructure& StructureOf(std::wstring const& p_id) const { return mDoc.Get<VStructure>(p_id); }
    VRequest& Request() const { return *mDoc.Load().FindRequest(L"RQ"); }
    VResponse& Response() const { return *mDoc.Load().FindResponse(L"PR"); }

    // Must stay ahead of mDoc. Members are built in order of declaration and mDoc loads its
    // document while being built, so a log declared later would miss what loading reports.
    OdxTestSupport::VLogCapture mLog;
    OdxTestSupport::VLayoutDocument mDoc{OdxTestSupport::MessagesDocument(kDictionary, kRequests, kResponses)};
    // Gets the layer with each call that has to resolve a link, unlike VMuxManager, which takes it
    // once on construction.
    VTableManager mManager;
};

// The table and the row are judged separately, since one may resolve without the other. TK_BADROW
// still gives TAB although its row name matches nothing. TK_ROWREF has no table link at all, so
// TAB can only be found as the owner of ROW2.
TEST_F(TableManagerTest, TableAndStaticRowOfEveryKeyForm)
{
    struct VCase {
        wchar_t const* key;
        wchar_t const* table;  // null: none
        wchar_t const* row;    // null: none
    };
    VCase const cases[] = {
        {L"TK_REF_ROW", L"TAB", L"ROW1"},  {L"TK_REF", L"TAB", nullptr},       {L"TK_SNREF", L"TAB", nullptr},
        {L"TK_SNREF_ROW", L"TAB", L"ROW2"}, {L"TK_ROWREF", L"TAB", L"ROW2"},   {L"TK_BAD", nullptr, nullptr},
        {L"TK_BADROW", L"TAB", nullptr},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(OdxTestSupport::Narrow(c.key));
        EXPECT_EQ(mManager.GetTable(Key(c.key), mDoc.Layer()), c.table != nullptr ? &Table(c.table) : nullptr);
        EXPECT_EQ(mManager.GetTableRowOfKey(Key(c.key), mDoc.Layer()), c.row != nullptr ? &Row(c.row) : nullptr);
    }
    // Broken links, as in TK_BAD and TK_BADROW, must give null without a log record.
    EXPECT_TRUE(mLog.Lines().empty());
}

// With no alternative of the link choice set, both lookups answer null instead of raising an
// assertion.
TEST_F(TableManagerTest, KeyWithoutTableLinkGivesNull)
{
    VTableKey key(nullptr);
    EXPECT_EQ(mManager.GetTable(key, mDoc.Layer()), nullptr);
    EXPECT_EQ(mManager.GetTableRowOfKey(key, mDoc.Layer()), nullptr);
}

// An absent key DOP and a dangling reference to one look the same to the caller: both give null.
TEST_F(TableManagerTest, KeyDopOfTable)
{
    EXPECT_EQ(mManager.GetKeyDop(Table(L"TAB"), mDoc.Layer()), &mDoc.Dop(L"D8"));
    EXPECT_EQ(mManager.GetKeyDop(Table(L"TAB_NOKEY"), mDoc.Layer()), nullptr);
    EXPECT_EQ(mManager.GetKeyDop(Table(L"TAB_BADKEY"), mDoc.Layer()), nullptr);
}

TEST_F(TableManagerTest, RowStructureAndOwningTable)
{
    struct VCase {
        wchar_t const* row;
        wchar_t const* structure;  // null: none
    };
    // ROW1 links by ID and ROW2 by SHORT-NAME. ROW_DOP does have a link, but to a DOP, so it has
    // no structure to give.
    VCase const cases[] = {
        {L"ROW1", L"S16"}, {L"ROW2", L"S24"}, {L"ROW_DOP", nullptr}, {L"ROW_EMPTY", nullptr}, {L"ROW_BAD", nullptr},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(OdxTestSupport::Narrow(c.row));
        EXPECT_EQ(mManager.GetRowStructure(Row(c.row), mDoc.Layer()),
                  c.structure != nullptr ? &StructureOf(c.structure) : nullptr);
        // The owner comes from the row alone, without a layer, so even ROW_BAD with its dangling
        // structure link gives TAB.
        EXPECT_EQ(mManager.GetTableOfRow(Row(c.row)), &Table(L"TAB"));
    }
    // A row built without a parent has no table to report.
    VTableRow loose(nullptr);
    EXPECT_EQ(mManager.GetTableOfRow(loose), nullptr);
}

TEST_F(TableManagerTest, RowWrappersGiveTheirRow)
{
    VRowWrapperCollection& inlineRows = Table(L"TAB").RowWrapperCollection();
    // A fatal check, because the indexing below relies on the number of entries.
    ASSERT_EQ(inlineRows.Count(), 5u);
    EXPECT_EQ(mManager.GetTableRow(inlineRows[0]), &Row(L"ROW1"));

    VRowWrapperCollection& references = Table(L"TAB_NOKEY").RowWrapperCollection();
    // The dangling reference keeps its place in the collection: two wrappers are counted, although
    // only the first leads to a row.
    ASSERT_EQ(references.Count(), 2u);
    // The row is owned by TAB and merely listed here, so the wrapper must give that same object.
    EXPECT_EQ(mManager.GetTableRow(references[0]), &Row(L"ROW1"));
    EXPECT_EQ(mManager.GetTableRow(references[1]), nullptr);
}

// Each struct is checked in two steps, first its key and then the row behind that key. TS_REF, for
// example, leads by ID to TK_SNREF_ROW, which fixes ROW2. A missing key also makes the row null,
// as TS_NOKEY shows, while TS_NOROW has a key but no row.
TEST_F(TableManagerTest, TableKeyAndRowOfTableStructInRequestAndResponse)
{
    EXPECT_EQ(mManager.GetTableKeyOfStruct(TableStructOf(L"TS_SNREF"), Request()), &Key(L"TK_REF_ROW"));
    EXPECT_EQ(mManager.GetTableRowOfStruct(TableStructOf(L"TS_SNREF"), Request(), mDoc.Layer()), &Row(L"ROW1"));
    EXPECT_EQ(mManager.GetTableKeyOfStruct(TableStructOf(L"TS_REF"), Request()), &Key(L"TK_SNREF_ROW"));
    EXPECT_EQ(mManager.GetTableRowOfStruct(TableStructOf(L"TS_REF"), Request(), mDoc.Layer()), &Row(L"ROW2"));
    EXPECT_EQ(mManager.GetTableKeyOfStruct(TableStructOf(L"TS_NOROW"), Request()), &Key(L"TK_SNREF"));
    EXPECT_EQ(mManager.GetTableRowOfStruct(TableStructOf(L"TS_NOROW"), Request(), mDoc.Layer()), nullptr);
    EXPECT_EQ(mManager.GetTableKeyOfStruct(TableStructOf(L"TS_NOKEY"), Request()), nullptr);
    EXPECT_EQ(mManager.GetTableRowOfStruct(TableStructOf(L"TS_NOKEY"), Request(), mDoc.Layer()), nullptr);

    // The same calls accept a response as the message, and the struct finds the key that lies
    // beside it.
    VTableStruct& inResponse = mDoc.Param<VTableStruct>(L"PR", L"TS_R");
    EXPECT_EQ(mManager.GetTableKeyOfStruct(inResponse, Response()), &mDoc.Param<VTableKey>(L"PR", L"TK_R"));
    EXPECT_EQ(mManager.GetTableRowOfStruct(inResponse, Response(), mDoc.Layer()), &Row(L"ROW2"));
    // A TABLE-KEY-SNREF names a PARAM of the message it is looked up in.
    EXPECT_EQ(mManager.GetTableKeyOfStruct(inResponse, Request()), nullptr);

    // A struct without any key link gives null, not an assertion.
    VTableStruct unlinked(nullptr);
    EXPECT_EQ(mManager.GetTableKeyOfStruct(unlinked, Request()), nullptr);
}

// A choice alternative that the model reports but cannot deliver.
TEST_F(TableManagerTest, UndeliverableAlternativeIsAnInternalError)
{
    // Still reports itself as a row link through the inherited query, but returns null when asked
    // for it.
    class VBrokenRowLink : public VTableRowLink {
    public:
        using VTableRowLink::VTableRowLink;
        VTableRowLink* AsTableRowLink() override { return nullptr; }
    };
    VTableKey key(nullptr);
    key.SetTableRowLink(new VBrokenRowLink(&key));
    // Both lookups read the same choice, so each has to raise the assertion by itself. Separate
    // passes are needed because the first exception leaves the try block.
    for (int operation = 0; operation < 2; ++operation) {
        try {
            if (operation == 0) {
                mManager.GetTable(key, mDoc.Layer());
            } else {
                mManager.GetTableRowOfKey(key, mDoc.Layer());
            }
            // Records the failure without leaving the test, so the second lookup is still tried
            // when the first one does not throw.
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            EXPECT_EQ(assertion.GetExpression(), "pTableRowLink");
            EXPECT_EQ(assertion.GetErrorCode(), 40031);
        }
    }
}

TEST_F(TableManagerTest, MuxSwitchKeyAndCaseStructures)
{
    VMuxManager manager(mDoc.Layer());
    VMux& mux = mDoc.Get<VMux>(L"MUX");
    EXPECT_EQ(manager.GetSwitchKeyDop(mux), &mDoc.Dop(L"D8"));
    // The default case is not part of this collection, so DEF does not count among the three. The
    // check is fatal because the lines below index up to 2.
    ASSERT_EQ(mux.CaseCollection().Count(), 3u);
    EXPECT_EQ(manager.GetCaseStructure(mux.CaseCollection()[0]), &StructureOf(L"S16"));
    // Case 1 has no structure reference and case 2 has a dangling one; both give null.
    EXPECT_EQ(manager.GetCaseStructure(mux.CaseCollection()[1]), nullptr);
    EXPECT_EQ(manager.GetCaseStructure(mux.CaseCollection()[2]), nullptr);
    EXPECT_EQ(manager.GetDefaultCaseStructure(*mux.GetDefaultCase()), &StructureOf(L"S24"));

    // Here the switch key exists but its DOP reference dangles, and the default case exists but
    // names no structure.
    VMux& bare = mDoc.Get<VMux>(L"MUX_BARE");
    EXPECT_EQ(manager.GetSwitchKeyDop(bare), nullptr);
    EXPECT_EQ(manager.GetDefaultCaseStructure(*bare.GetDefaultCase()), nullptr);
    // Goes one step further: this MUX has no switch key at all, and the lookup must cope with that
    // before it reaches any DOP reference.
    VMux noSwitchKey(nullptr);
    EXPECT_EQ(manager.GetSwitchKeyDop(noSwitchKey), nullptr);
}

}  // namespace
}  // namespace NODXACCESS
