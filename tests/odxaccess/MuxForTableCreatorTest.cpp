// TABLE-KEY/TABLE-STRUCT rewriting: the key becomes a VALUE over the KEY-DOP,
// each TABLE-STRUCT a VALUE over a generated MUX whose CASEs are the rows'
// STRUCTUREs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CaseName.h"
#include "LayoutFixture.h"
#include "frame/ImportException.h"
#include "frame/OdxHeap.h"
#include "odxaccess/MuxForTableCreator.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Table.h"

namespace NODXIMPORTTOOLS {
namespace {

using namespace NODX220;
using OdxTestSupport::Dop;
using OdxTestSupport::Narrow;
using OdxTestSupport::Physical;
using OdxTestSupport::ReservedParam;
using OdxTestSupport::StandardLength;
using OdxTestSupport::Structure;
using OdxTestSupport::UIntDop;

// Checks how VMuxForTableCreator rewrites a PARAM list, using small documents put together from
// strings. The constants and the Row, Table, TableKey and TableStruct helpers produce the XML;
// Rewrite loads it, runs the creator over pointers to the PARAMs of STRUCTURE "S" and returns the
// changed list, while new elements are collected in mGenerated. MuxOf and Cases then turn a result
// into something a test can compare. Generated elements must be destroyed before the document they
// point into, so each Rewrite clears the previous ones first.
std::string const kTextTable =
    "<CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE><LOWER-LIMIT>0</LOWER-LIMIT>"
    "<UPPER-LIMIT>0</UPPER-LIMIT><COMPU-CONST><VT>zero</VT></COMPU-CONST></COMPU-SCALE></COMPU-SCALES>"
    "</COMPU-INTERNAL-TO-PHYS>";
// The coefficients give physical = (0 + 2 * internal) / 1, so internal 3 reads as 6. Physical and
// internal values therefore differ, unlike with an IDENTICAL key.
std::string const kLinear =
    "<CATEGORY>LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE><COMPU-RATIONAL-COEFFS>"
    "<COMPU-NUMERATOR><V>0</V><V>2</V></COMPU-NUMERATOR><COMPU-DENOMINATOR><V>1</V></COMPU-DENOMINATOR>"
    "</COMPU-RATIONAL-COEFFS></COMPU-SCALE></COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>";

// The name serves as ID and SHORT-NAME at first; Table later changes the ID alone. An empty
// p_structure leaves the STRUCTURE-REF out, which is not the same case as a reference to a missing
// ID.
std::string Row(std::string const& p_name, std::string const& p_key, std::string const& p_structure)
{
    return "<TABLE-ROW ID=\"" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME><KEY>" + p_key + "</KEY>" +
           (p_structure.empty() ? std::string() : "<STRUCTURE-REF ID-REF=\"" + p_structure + "\"/>") + "</TABLE-ROW>";
}

std::string Table(std::string const& p_id, std::string const& p_keyDop, std::string p_rows,
                  std::string const& p_longName = "")
{
    // Rows of different tables share SHORT-NAMEs; their IDs are made unique
    // within the document by the table's ID in front.
    std::string const rowId = "<TABLE-ROW ID=\"";
    // Each insertion lands behind the match and the next search starts one character after the
    // match's start, so no tag is found twice. Row "A" of T_ABC ends up with ID "T_ABC.A" and
    // keeps SHORT-NAME "A".
    for (std::size_t at = p_rows.find(rowId); at != std::string::npos; at = p_rows.find(rowId, at + 1)) {
        p_rows.insert(at + rowId.size(), p_id + ".");
    }
    return "<TABLE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" +
           (p_longName.empty() ? std::string() : "<LONG-NAME>" + p_longName + "</LONG-NAME>") +
           "<KEY-DOP-REF ID-REF=\"" + p_keyDop + "\"/>" + p_rows + "</TABLE>\n";
}

// The key DOPs differ in what decides the MUX: K16, K12 and K4 in their length, KLIN in its LINEAR
// conversion and KVAR in having no fixed length. This string reads kTextTable and kLinear while it
// is initialised, so both must stay defined above it in this file.
std::string const kDops =
    "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + Dop("K16", "<COMPU-METHOD>" + std::string(kTextTable) + "</COMPU-METHOD>", StandardLength("A_UINT32", 16), Physical("A_UNICODE2STRING")) +
    Dop("K12", "<COMPU-METHOD>" + std::string("<CATEGORY>IDENTICAL</CATEGORY>") + "</COMPU-METHOD>", StandardLength("A_UINT32", 12), Physical("A_UINT32")) + Dop("K4", "<COMPU-METHOD>" + std::string("<CATEGORY>IDENTICAL</CATEGORY>") + "</COMPU-METHOD>", StandardLength("A_UINT32", 4), Physical("A_UINT32")) + Dop("KLIN", "<COMPU-METHOD>" + std::string(kLinear) + "</COMPU-METHOD>", StandardLength("A_UINT32", 8), Physical("A_FLOAT64")) +
    Dop("KVAR", "<COMPU-METHOD>" + std::string("<CATEGORY>IDENTICAL</CATEGORY>") + "</COMPU-METHOD>", "<DIAG-CODED-TYPE xsi:type=\"LEADING-LENGTH-INFO-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\"><BIT-LENGTH>8"
        "</BIT-LENGTH></DIAG-CODED-TYPE>", Physical("A_BYTEFIELD")) +
    "</DATA-OBJECT-PROPS>";
// SX is written out by hand because it needs an OID; its "DC_" prefix is what marks a row as a
// default row. The PARAMs inside are mere filling, as the tests only look at which STRUCTURE was
// chosen.
std::string const kStructures =
    Structure("SA", ReservedParam("R", "8")) +
    Structure("SB", ReservedParam("R", "8")) + Structure("SC", ReservedParam("R", "8")) +
    "<STRUCTURE ID=\"SX\" OID=\"DC_X\"><SHORT-NAME>SX</SHORT-NAME><PARAMS>" + ReservedParam("R", "8") +
    "</PARAMS></STRUCTURE>\n";
// The ID "MISSING" exists nowhere: T_NOKEYDOP lacks its key DOP through it and row BAD its
// STRUCTURE. VLayoutDocument accepts such references, but fails on other loader warnings.
std::string const kTables =
    "<TABLES>" +
    Table("T_ABC", "K16", Row("A", "1", "SA") + Row("B", "2", "SB") + Row("C", "3", "SC"), "Table ABC") +
    Table("T_XAB", "K16", Row("X", "9", "SX") + Row("A", "1", "SA") + Row("B", "2", "SB")) +
    Table("T_LIN", "KLIN", Row("X", "9", "SX") + Row("A", "1", "SA") + Row("B", "2", "SB")) +
    Table("T_12", "K12", Row("A", "1", "SA")) + Table("T_4", "K4", Row("A", "1", "SA")) + Table("T_VAR", "KVAR", Row("A", "1", "SA")) +
    Table("T_NOKEYDOP", "MISSING", Row("A", "1", "SA")) +
    Table("T_HOLES", "K16", Row("NOSTRUCT", "1", "") + Row("A", "1", "SA") + Row("BAD", "2", "MISSING") +
                                Row("B", "2", "SB")) +
    "</TABLES>\n";

// The ID is needed because TableStruct refers to its key by ID. With an empty position or long
// name the element is left out altogether, so the loaded PARAM has none, rather than an empty one.
std::string TableKey(std::string const& p_name, std::string const& p_table, std::string const& p_bytePosition = "",
                     std::string const& p_longName = "")
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_longName.empty() ? std::string() : "<LONG-NAME>" + p_longName + "</LONG-NAME>") +
           (p_bytePosition.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePosition + "</BYTE-POSITION>") +
           "<TABLE-REF ID-REF=\"" + p_table + "\"/></PARAM>";
}

std::string TableStruct(std::string const& p_name, std::string const& p_key, std::string const& p_bytePosition = "",
                        std::string const& p_bitPosition = "")
{
    return "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" +
           (p_bytePosition.empty() ? std::string() : "<BYTE-POSITION>" + p_bytePosition + "</BYTE-POSITION>") +
           (p_bitPosition.empty() ? std::string() : "<BIT-POSITION>" + p_bitPosition + "</BIT-POSITION>") +
           "<TABLE-KEY-REF ID-REF=\"" + p_key + "\"/></PARAM>";
}

// Holds one document and the elements generated from it at a time. Pointers obtained from one
// Rewrite are invalid after the next, which replaces both.
class MuxForTableCreatorTest : public ::testing::Test {
protected:
    // The body runs before the members are destroyed, so mpDocument still exists while the
    // generated elements are taken down.
    ~MuxForTableCreatorTest() override { DestroyGenerated(); }

    // Generated elements name their parents in the document: they go first.
    void DestroyGenerated()
    {
        for (VOdxElement* pElement : mGenerated) {
            VOdxFactory::Instance().DestroyElement(pElement);
        }
        // Emptied because both Rewrite and the destructor come through here; stale pointers would
        // be destroyed a second time.
        mGenerated.clear();
    }

    // Rewrites the PARAMs of STRUCTURE "S" (with the given PARAMs).
    NODXACCESS::VParamPtrList Rewrite(std::string const& p_params)
    {
        // Has to come before the assignment to mpDocument, which destroys the old document.
        DestroyGenerated();
        mpDocument = std::make_unique<OdxTestSupport::VLayoutDocument>(
            OdxTestSupport::MessagesDocument(
                kDops + "<STRUCTURES>" + kStructures + Structure("S", p_params) + "</STRUCTURES>" + kTables, ""));
        // The list holds the addresses of the document's own PARAMs. An entry the creator left
        // alone can thus be recognised by comparing it with Original.
        NODXACCESS::VParamPtrList params;
        for (VParam& param : Params()) {
            params.push_back(&param);
        }
        VMuxForTableCreator creator(true);
        // Create works in place: entries of params are exchanged, and whatever it makes is added
        // to mGenerated, which this fixture then has to destroy.
        creator.Create(params, mpDocument->Layer(), mGenerated);
        return params;
    }

    VParamCollection& Params() const { return mpDocument->Get<VStructure>(L"S").ParamCollection(); }
    // The index counts from zero in the loaded document, which keeps its PARAMs, so it also names
    // the matching place in the rewritten list.
    VParam* Original(std::size_t p_index) const { return Params().Get(p_index); }

    // Returns null when the PARAM is no VALUE, has no DOP link, or links to something other than a
    // MUX. Callers assert on the result before using it.
    static VMux* MuxOf(VParam* p_pParam)
    {
        auto* pValue = dynamic_cast<VValue*>(p_pParam);
        return pValue != nullptr && pValue->HasDopBaseLink() ? dynamic_cast<VMux*>(pValue->GetDopBaseLink()->GetDopBase())
                                                             : nullptr;
    }

    // The SHORT-NAMEs of the CASE structures with their limits, and of the
    // DEFAULT-CASE structure ("-" for none).
    static std::vector<std::string> Cases(VMux const& p_mux)
    {
        std::vector<std::string> cases;
        if (p_mux.HasCaseCollection()) {
            for (VCase& muxCase : const_cast<VMux&>(p_mux).CaseCollection()) {
                // Both ends must be closed, since a row matches exactly one key: [2,2] contains 2,
                // whereas an open end would leave the interval empty.
                EXPECT_EQ(muxCase.GetLowerLimit()->GetIntervalType(), VLimit::CLOSED);
                EXPECT_EQ(muxCase.GetUpperLimit()->GetIntervalType(), VLimit::CLOSED);
                EXPECT_EQ(muxCase.GetLowerLimit()->GetOdxTag(), eTagLowerLimit);
                EXPECT_EQ(muxCase.GetUpperLimit()->GetOdxTag(), eTagUpperLimit);
                cases.push_back(Narrow(muxCase.GetStructureLink()->GetStructure()->GetShortName()) + "[" +
                                Narrow(muxCase.GetLowerLimit()->GetBaseMember()) + "," +
                                Narrow(muxCase.GetUpperLimit()->GetBaseMember()) + "]");
            }
        }
        // This entry is added even without a default, so the result is one longer than the number
        // of CASEs and a missing DEFAULT-CASE shows up in the comparison.
        cases.push_back(p_mux.HasDefaultCase()
                            ? "default " + Narrow(p_mux.GetDefaultCase()->GetStructureLink()->GetStructure()->GetShortName())
                            : "-");
        return cases;
    }

    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<OdxTestSupport::VLayoutDocument> mpDocument;
    std::vector<VOdxElement*> mGenerated;
};

TEST_F(MuxForTableCreatorTest, ListsWithoutATableKeyStayUnchanged)
{
    NODXACCESS::VParamPtrList const params =
        Rewrite(ReservedParam("R", "8") + TableStruct("TS", "TK") + TableKey("TK", "T_ABC"));
    ASSERT_EQ(params.size(), 3u);
    // The TABLE-STRUCT comes before any TABLE-KEY: left as it is.
    EXPECT_EQ(*std::next(params.begin()), Original(1));
    EXPECT_EQ(params.front(), Original(0));
    EXPECT_EQ(mGenerated.size(), 1u);  // the key VALUE only

    // This call destroys the first document and its generated elements, so the entries of params
    // must not be followed any more.
    NODXACCESS::VParamPtrList const plain = Rewrite(ReservedParam("R", "8"));
    EXPECT_EQ(plain.front(), Original(0));
}

TEST_F(MuxForTableCreatorTest, KeyAndStructBecomeValueAndMux)
{
    // The positions 5 and 7 differ on purpose, so that the result tells which of the two PARAMs it
    // was taken from.
    NODXACCESS::VParamPtrList const params = Rewrite(TableKey("TK", "T_ABC", "5") + TableStruct("TS", "TK", "7"));
    ASSERT_EQ(params.size(), 2u);
    // One VALUE for the key, then one VALUE and its MUX for the TABLE-STRUCT. The index checks
    // below rely on this order.
    ASSERT_EQ(mGenerated.size(), 3u);

    auto* pKeyValue = dynamic_cast<VValue*>(params.front());
    ASSERT_NE(pKeyValue, nullptr);
    EXPECT_EQ(mGenerated[0], pKeyValue);
    EXPECT_EQ(pKeyValue->GetShortName(), L"TK");
    ASSERT_TRUE(pKeyValue->HasLongName());
    // Without a LONG-NAME of its own the key VALUE gets its SHORT-NAME as one. The VALUE for the
    // TABLE-STRUCT gets none.
    EXPECT_EQ(pKeyValue->GetLongName()->GetBaseMember(), L"TK");
    EXPECT_EQ(pKeyValue->GetBytePosition(), 5u);
    EXPECT_FALSE(pKeyValue->HasBitPosition());
    EXPECT_EQ(pKeyValue->GetDopBaseLink()->GetOdxTag(), eTagDopRef);
    // Addresses are compared: the link has to lead to the table's own KEY-DOP in the document, not
    // to an equal copy.
    EXPECT_EQ(pKeyValue->GetDopBaseLink()->GetDopBase(mpDocument->Layer()), &mpDocument->Dop(L"K16"));
    // The new VALUE names the original's parent without being entered in that parent's collection,
    // whose count is still two further down.
    EXPECT_EQ(pKeyValue->GetParent(), Original(0)->GetParent());

    auto* pStructValue = dynamic_cast<VValue*>(params.back());
    ASSERT_NE(pStructValue, nullptr);
    EXPECT_EQ(mGenerated[1], pStructValue);
    EXPECT_EQ(pStructValue->GetShortName(), L"TS");
    EXPECT_FALSE(pStructValue->HasLongName());
    // The key's position, not the TABLE-STRUCT's.
    EXPECT_EQ(pStructValue->GetBytePosition(), 5u);

    VMux* pMux = MuxOf(pStructValue);
    ASSERT_NE(pMux, nullptr);
    EXPECT_EQ(mGenerated[2], pMux);
    EXPECT_EQ(pMux->GetShortName(), L"T_ABC");
    EXPECT_EQ(pMux->GetLongName()->GetBaseMember(), L"Table ABC");
    // Counted from the start of the MUX. The 16-bit key fills bytes 0 and 1, so the CASEs begin at
    // byte 2; with the MUX at byte 5, that is byte 7 of the STRUCTURE.
    EXPECT_EQ(pMux->GetBytePosition(), 2u);
    ASSERT_TRUE(pMux->HasSwitchKey());
    // The MUX starts where the key starts, so offset 0 makes the switch key read the same bytes as
    // the key VALUE.
    EXPECT_EQ(pMux->GetSwitchKey()->GetBytePosition(), 0u);
    EXPECT_TRUE(pMux->GetSwitchKey()->HasBytePosition());
    EXPECT_FALSE(pMux->GetSwitchKey()->HasBitPosition());
    EXPECT_EQ(pMux->GetSwitchKey()->GetDataObjectPropRef()->GetDataObjectProp(), &mpDocument->Dop(L"K16"));
    // A is the first plain row and becomes the DEFAULT-CASE instead of a CASE. B and C get their
    // KEYs 2 and 3 as both limits.
    EXPECT_EQ(Cases(*pMux), (std::vector<std::string>{"SB[2,2]", "SC[3,3]", "default SA"}));

    // The ODX document keeps its TABLE-KEY and TABLE-STRUCT.
    EXPECT_EQ(Params().Count(), 2u);
    EXPECT_EQ(Original(0)->GetOdxTag(), eTagTableKey);
    EXPECT_EQ(Original(1)->GetOdxTag(), eTagTableStruct);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(MuxForTableCreatorTest, KeyLongNameIsTakenOver)
{
    NODXACCESS::VParamPtrList const params = Rewrite(TableKey("TK", "T_ABC", "", "The key"));
    EXPECT_EQ(params.front()->GetLongName()->GetBaseMember(), L"The key");
    // A position is carried over only if the TABLE-KEY has one; it is not filled in with 0.
    EXPECT_FALSE(dynamic_cast<VValue&>(*params.front()).HasBytePosition());
}

// The name doubles as the ID of the table the test hands to TableKey, so it must match an entry of
// kTables. The stream operator lets the test framework print a case by that name.
struct VCaseStartCase {
    char const* name;
    std::uint64_t bytePosition;

    friend std::ostream& operator<<(std::ostream& p_out, VCaseStartCase const& p_case) { return p_out << p_case.name; }
};

class MuxCaseStart : public MuxForTableCreatorTest, public ::testing::WithParamInterface<VCaseStartCase> {};

// A TABLE-STRUCT without BYTE-POSITION follows the key: the CASEs start
// behind the last byte of a key of fixed length, else at byte 1.
TEST_P(MuxCaseStart, FollowsTheKeyLength)
{
    NODXACCESS::VParamPtrList const params = Rewrite(TableKey("TK", GetParam().name) + TableStruct("TS", "TK"));
    VMux* pMux = MuxOf(params.back());
    ASSERT_NE(pMux, nullptr);
    EXPECT_EQ(pMux->GetBytePosition(), GetParam().bytePosition);
}

// Key lengths are rounded up to whole bytes: 16 bits give 2, 12 bits give 2 and 4 bits give 1.
// T_VAR has no fixed key length and falls back to 1.
INSTANTIATE_TEST_SUITE_P(Cases, MuxCaseStart,
                         ::testing::Values(VCaseStartCase{"T_ABC", 2}, VCaseStartCase{"T_12", 2},
                                           VCaseStartCase{"T_4", 1},
                                           VCaseStartCase{"T_VAR", 1}),
                         OdxTestSupport::VCaseName());

// The name is again a table ID. The expected strings have the form Cases returns, with the
// DEFAULT-CASE or "-" as the last one.
struct VRowsCase {
    char const* name;
    std::vector<std::string> cases;

    friend std::ostream& operator<<(std::ostream& p_out, VRowsCase const& p_case) { return p_out << p_case.name; }
};

class MuxRows : public MuxForTableCreatorTest, public ::testing::WithParamInterface<VRowsCase> {};

TEST_P(MuxRows, RowsBecomeCasesAndDefaultCase)
{
    NODXACCESS::VParamPtrList const params = Rewrite(TableKey("TK", GetParam().name) + TableStruct("TS", "TK"));
    VMux* pMux = MuxOf(params.back());
    ASSERT_NE(pMux, nullptr);
    EXPECT_EQ(Cases(*pMux), GetParam().cases);
}

// In T_XAB row X sets the DEFAULT-CASE through its OID, A replaces it as the first plain row, and
// only B is left to become a CASE, with its KEY 2 as both limits.
INSTANTIATE_TEST_SUITE_P(Cases, MuxRows,
                         ::testing::Values(
        // The "DC_" row and the first plain row are both default rows; the
        // later one wins.
        VRowsCase{"T_XAB", {"SB[2,2]", "default SA"}},
        // A LINEAR key makes no CASE; only the "DC_" row met while the
        // first-plain-row rule is still pending gets its DEFAULT-CASE.
        VRowsCase{"T_LIN", {"default SX"}},
        // Rows without a resolvable STRUCTURE give nothing; the row without
        // STRUCTURE still uses up the first-plain-row rule.
        VRowsCase{"T_HOLES", {"SA[1,1]", "SB[2,2]", "-"}}),
                         OdxTestSupport::VCaseName());

TEST_F(MuxForTableCreatorTest, SecondTableStructGetsItsOwnMuxWithoutTheFirstPlainRowRule)
{
    // The rows of T_ABC are one byte long: the second TABLE-STRUCT's rows
    // start where the first's end.
    NODXACCESS::VParamPtrList const params =
        Rewrite(TableKey("TK", "T_ABC", "0") + TableStruct("TS1", "TK", "2") + TableStruct("TS2", "TK", "3"));
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(mGenerated.size(), 5u);
    VMux* pFirst = MuxOf(*std::next(params.begin()));
    VMux* pSecond = MuxOf(params.back());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    EXPECT_NE(pFirst, pSecond);
    EXPECT_EQ(pFirst->GetBytePosition(), 2u);
    EXPECT_EQ(pSecond->GetBytePosition(), 3u);
    EXPECT_EQ(Cases(*pFirst), (std::vector<std::string>{"SB[2,2]", "SC[3,3]", "default SA"}));
    EXPECT_EQ(Cases(*pSecond), (std::vector<std::string>{"SA[1,1]", "SB[2,2]", "SC[3,3]", "-"}));
}

struct VCasePositionCase {
    char const* name;
    std::string params;
    std::uint64_t bytePosition;

    friend std::ostream& operator<<(std::ostream& p_out, VCasePositionCase const& p_case)
    {
        return p_out << p_case.name;
    }
};

class MuxCasePosition : public MuxForTableCreatorTest, public ::testing::WithParamInterface<VCasePositionCase> {};

// The CASEs start where the TABLE-STRUCT stands, counted from the key.
TEST_P(MuxCasePosition, IsTheTableStructsOffsetFromTheKey)
{
    NODXACCESS::VParamPtrList const params = Rewrite(GetParam().params);
    VMux* pMux = MuxOf(params.back());
    ASSERT_NE(pMux, nullptr);
    EXPECT_EQ(pMux->GetBytePosition(), GetParam().bytePosition);
    // The VALUE over the MUX stands where the key VALUE does.
    EXPECT_EQ(dynamic_cast<VValue&>(*params.back()).GetBytePosition(),
              dynamic_cast<VValue&>(*mGenerated.front()).GetBytePosition());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MuxCasePosition,
    ::testing::Values(
        // A gap between key and TABLE-STRUCT is kept: the rows start at
        // byte 3, not behind the key.
        VCasePositionCase{"gap_after_the_key", TableKey("TK", "T_ABC", "0") + TableStruct("TS", "TK", "3"), 3},
        VCasePositionCase{"key_at_byte_5", TableKey("TK", "T_ABC", "5") + TableStruct("TS", "TK", "7"), 2},
        // A 4-bit key whose rows share its byte: they start at the key's
        // byte, not one byte further.
        VCasePositionCase{"rows_in_the_keys_byte", TableKey("TK", "T_4", "0") + TableStruct("TS", "TK", "0"), 0},
        // Another PARAM before the key is no PARAM between.
        VCasePositionCase{"param_before_the_key",
                          ReservedParam("R", "8", "0") + TableKey("TK", "T_ABC", "1") + TableStruct("TS", "TK", "3"),
                          2}),
    OdxTestSupport::VCaseName());

struct VLayoutSkipCase {
    char const* name;
    std::string params;
    std::string message;

    friend std::ostream& operator<<(std::ostream& p_out, VLayoutSkipCase const& p_case) { return p_out << p_case.name; }
};

class MuxLayoutSkip : public MuxForTableCreatorTest, public ::testing::WithParamInterface<VLayoutSkipCase> {};

// A layout the generated MUX cannot express is a skip that names the
// TABLE-STRUCT; nothing is dropped silently.
TEST_P(MuxLayoutSkip, NamesTheTableStruct)
{
    try {
        Rewrite(GetParam().params);
        FAIL() << "no skip";
    } catch (NODX220::SmidgetsImport::VSkipDopImportException const& e) {
        EXPECT_EQ(Narrow(e.GetMessage()), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MuxLayoutSkip,
    ::testing::Values(
        VLayoutSkipCase{"param_between",
                        TableKey("TK", "T_ABC", "0") + ReservedParam("Other", "8", "1") +
                            TableStruct("Data", "TK", "2"),
                        "TABLE-STRUCT 'Data' cannot be imported: PARAM 'Other' stands between it and its TABLE-KEY "
                        "'TK'."},
        VLayoutSkipCase{"positionless_param_between",
                        TableKey("TK", "T_ABC") + ReservedParam("Other", "8") + TableStruct("Data", "TK"),
                        "TABLE-STRUCT 'Data' cannot be imported: PARAM 'Other' stands between it and its TABLE-KEY "
                        "'TK'."},
        VLayoutSkipCase{"second_struct_on_the_same_bytes",
                        TableKey("TK", "T_ABC", "0") + TableStruct("TS1", "TK", "2") + TableStruct("TS2", "TK", "2"),
                        "TABLE-STRUCT 'TS2' cannot be imported: its rows would overlap those of TABLE-STRUCT 'TS1' of "
                        "the same TABLE-KEY 'TK'."},
        VLayoutSkipCase{"struct_before_its_key", TableKey("TK", "T_ABC", "4") + TableStruct("TS", "TK", "2"),
                        "TABLE-STRUCT 'TS' cannot be imported: it stands before its TABLE-KEY 'TK'."},
        VLayoutSkipCase{"struct_at_a_bit_position",
                        TableKey("TK", "T_ABC", "0") + TableStruct("TS", "TK", "2", "4"),
                        "TABLE-STRUCT 'TS' cannot be imported: its BIT-POSITION 4 is not 0, and the rows of a table "
                        "start at a whole byte."}),
    OdxTestSupport::VCaseName());

// Within one import call a key/TABLE-STRUCT pair met again gets the VALUEs
// and the MUX made the first time.
TEST_F(MuxForTableCreatorTest, RewriteForImportSharesWhatItGenerated)
{
    Rewrite(ReservedParam("R", "8"));
    NODX220::SmidgetsImport::VOdxHeap::ReleaseInstance();
    // The stored elements name their parents in the document: released
    // before it.
    struct VReleaseStore {
        ~VReleaseStore() { NODX220::SmidgetsImport::VOdxHeap::ReleaseInstance(); }
    } const releaseStore;
    auto const rewrite = [this] {
        NODXACCESS::VParamPtrList params;
        for (VParam& param : Params()) {
            params.push_back(&param);
        }
        VMuxForTableCreator::RewriteForImport(params, mpDocument->Layer());
        return params;
    };
    mpDocument = std::make_unique<OdxTestSupport::VLayoutDocument>(OdxTestSupport::MessagesDocument(
        kDops + "<STRUCTURES>" + kStructures +
            Structure("S", TableKey("TK", "T_ABC", "0") + TableStruct("TS", "TK", "1")) + "</STRUCTURES>" + kTables,
        ""));
    NODXACCESS::VParamPtrList const first = rewrite();
    std::size_t const stored = NODX220::SmidgetsImport::VOdxHeap::GetInstance().Count();
    EXPECT_EQ(stored, 3u);
    NODXACCESS::VParamPtrList const second = rewrite();
    EXPECT_EQ(second, first);
    EXPECT_EQ(NODX220::SmidgetsImport::VOdxHeap::GetInstance().Count(), stored);
    VMux* pMux = MuxOf(second.back());
    ASSERT_NE(pMux, nullptr);
    // The rows are walked the same way: the first plain row is still the
    // DEFAULT-CASE.
    EXPECT_EQ(Cases(*pMux), (std::vector<std::string>{"SB[2,2]", "SC[3,3]", "default SA"}));
}

TEST_F(MuxForTableCreatorTest, UnresolvedTableLeavesKeyAndFollowingStructsUnchanged)
{
    // A good key comes before the bad one. The TABLE-STRUCT names the bad key and must not be
    // given the table of the good one.
    NODXACCESS::VParamPtrList const params =
        Rewrite(TableKey("TK", "T_ABC") + TableKey("TK_BAD", "MISSING") + TableStruct("TS", "TK_BAD"));
    ASSERT_EQ(params.size(), 3u);
    EXPECT_NE(params.front(), Original(0));
    EXPECT_EQ(*std::next(params.begin()), Original(1));
    EXPECT_EQ(params.back(), Original(2));
    // Only the VALUE for TK; neither TK_BAD nor the TABLE-STRUCT produced anything.
    EXPECT_EQ(mGenerated.size(), 1u);
}

// The key VALUE is made even when the KEY-DOP-REF does not resolve; its DOP
// then does not resolve either, and no MUX can be made.
TEST_F(MuxForTableCreatorTest, MissingKeyDopGivesAnUnresolvedKeyValueAndNoMux)
{
    NODXACCESS::VParamPtrList const params = Rewrite(TableKey("TK", "T_NOKEYDOP") + TableStruct("TS", "TK"));
    // Just the key VALUE: giving up on the MUX must not leave a half-made VALUE for the
    // TABLE-STRUCT behind.
    ASSERT_EQ(mGenerated.size(), 1u);
    auto* pKeyValue = dynamic_cast<VValue*>(params.front());
    ASSERT_NE(pKeyValue, nullptr);
    // The link exists but leads nowhere, which is different from a VALUE without any link.
    ASSERT_TRUE(pKeyValue->HasDopBaseLink());
    EXPECT_EQ(pKeyValue->GetDopBaseLink()->GetDopBase(mpDocument->Layer()), nullptr);
    EXPECT_EQ(params.back(), Original(1));
}

}  // namespace
}  // namespace NODXIMPORTTOOLS
