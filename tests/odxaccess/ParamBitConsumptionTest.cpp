// How many bits each PARAM kind occupies.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LayoutFixture.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using OdxTestSupport::Message;
using OdxTestSupport::ReservedParam;
using OdxTestSupport::Structure;
using OdxTestSupport::UIntDop;
using OdxTestSupport::ValueParam;

// Checks the minimum and maximum bit length and the inner byte offset that VParamBitConsumption
// reports. Most PARAMs come from one document built from the string constants: the dictionary
// holds nearly all kinds in a single STRUCTURE, while the request and the response hold
// TABLE-STRUCTs that find their key by SHORT-NAME. The fixture's Expect looks a PARAM up, measures
// it with a fresh calculator and hands the result to ExpectConsumption. Later tests create PARAMs
// directly in memory or load a document with errors.
std::string Param(std::string const& p_kind, std::string const& p_name, std::string const& p_content)
{
    return "<PARAM xsi:type=\"" + p_kind + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_content + "</PARAM>";
}

// p_links is raw XML, so a test can name the table by ID or by SHORT-NAME and add a row or leave
// it out. The ID makes the key reachable for a TABLE-KEY-REF.
std::string TableKey(std::string const& p_name, std::string const& p_links)
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"" + p_name + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_links +
           "</PARAM>";
}

// Used by the CODED-CONST and NRC-CONST PARAMs, which carry their coded type themselves instead of
// linking to a DOP.
std::string const kCodedType16 =
    R"(<DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>16</BIT-LENGTH></DIAG-CODED-TYPE>)";

// Digits in a PARAM's name mostly give its length in bits, as in RES12, but MRP3 counts bytes.
// References to "MISSING" are meant not to resolve. TAB mixes two STRUCTURE rows of 16 and 24 bits
// with a row that has a DATA-OBJECT-PROP; TAB_REFS has no key DOP and only refers to rows of TAB.
// Changing a STRUCTURE here shifts several expected values at once, as S16 and S24 are shared by
// the rows, the MUX and the field.
std::string const kDictionary = "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + UIntDop("D16", 16) + R"(
      <DATA-OBJECT-PROP ID="D_LEADING"><SHORT-NAME>D_LEADING</SHORT-NAME>
        <COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>
        <DIAG-CODED-TYPE xsi:type="LEADING-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_BYTEFIELD"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>
        <PHYSICAL-TYPE BASE-DATA-TYPE="A_BYTEFIELD"/>
      </DATA-OBJECT-PROP>
    </DATA-OBJECT-PROPS>
    <STRUCTURES>)" +
    Structure("S16", ReservedParam("R", "16")) + Structure("S24", ReservedParam("R", "24")) +
    Structure("S_PARAMS",
              ReservedParam("RES12", "12") +
                  Param("MATCHING-REQUEST-PARAM", "MRP3", "<REQUEST-BYTE-POS>0</REQUEST-BYTE-POS><BYTE-LENGTH>3</BYTE-LENGTH>") +
                  ValueParam("V_MISSING", "MISSING") + Param("DYNAMIC", "DYN", "") +
                  Param("CODED-CONST", "CC16", "<CODED-VALUE>1</CODED-VALUE>" + kCodedType16) +
                  Param("NRC-CONST", "NRC16", "<CODED-VALUES><CODED-VALUE>1</CODED-VALUE></CODED-VALUES>" + kCodedType16) +
                  Param("PHYS-CONST", "PC16", R"(<PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="D16"/>)") +
                  Param("PHYS-CONST", "PC_MISSING", R"(<PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE><DOP-REF ID-REF="MISSING"/>)") +
                  R"(<PARAM xsi:type="SYSTEM" SYSPARAM="TIMESTAMP"><SHORT-NAME>SYS8</SHORT-NAME><DOP-REF ID-REF="D8"/></PARAM>)" +
                  R"(<PARAM xsi:type="LENGTH-KEY" ID="LK16"><SHORT-NAME>LK16</SHORT-NAME><DOP-REF ID-REF="D16"/></PARAM>)" +
                  ValueParam("V8", "D8") + ValueParam("V_LEADING", "D_LEADING") + ValueParam("V_DYNLEN", "F_DYNLEN") +
                  ValueParam("V_MUX", "MUX") + ValueParam("V_S24", "S24") +
                  Param("TABLE-ENTRY", "TE_KEY", R"(<TARGET>KEY</TARGET><TABLE-ROW-REF ID-REF="ROW16"/>)") +
                  Param("TABLE-ENTRY", "TE_STRUCT", R"(<TARGET>STRUCT</TARGET><TABLE-ROW-REF ID-REF="ROW16"/>)") +
                  Param("TABLE-ENTRY", "TE_MISSING", R"(<TARGET>STRUCT</TARGET><TABLE-ROW-REF ID-REF="MISSING"/>)") +
                  TableKey("TK", R"(<TABLE-REF ID-REF="TAB"/>)") +
                  TableKey("TK_NOKEYDOP", R"(<TABLE-REF ID-REF="TAB_REFS"/>)") +
                  Param("TABLE-STRUCT", "TS_IN_STRUCTURE", R"(<TABLE-KEY-REF ID-REF="TK"/>)")) +
    R"(</STRUCTURES>
    <DYNAMIC-LENGTH-FIELDS>
      <DYNAMIC-LENGTH-FIELD ID="F_DYNLEN"><SHORT-NAME>F_DYNLEN</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S16"/><OFFSET>2</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>
    </DYNAMIC-LENGTH-FIELDS>
    <MUXS>
      <MUX ID="MUX"><SHORT-NAME>MUX</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>
        <SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></SWITCH-KEY>
        <CASES>
          <CASE><SHORT-NAME>A</SHORT-NAME><STRUCTURE-REF ID-REF="S16"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE>
          <CASE><SHORT-NAME>B</SHORT-NAME><STRUCTURE-REF ID-REF="S24"/><LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></CASE>
        </CASES>
      </MUX>
    </MUXS>
    <TABLES>
      <TABLE ID="TAB"><SHORT-NAME>TAB</SHORT-NAME><KEY-DOP-REF ID-REF="D8"/>
        <TABLE-ROW ID="ROW16"><SHORT-NAME>ROW16</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S16"/></TABLE-ROW>
        <TABLE-ROW ID="ROW24"><SHORT-NAME>ROW24</SHORT-NAME><KEY>2</KEY><STRUCTURE-REF ID-REF="S24"/></TABLE-ROW>
        <TABLE-ROW ID="ROW_DOP"><SHORT-NAME>ROW_DOP</SHORT-NAME><KEY>3</KEY><DATA-OBJECT-PROP-REF ID-REF="D16"/></TABLE-ROW>
      </TABLE>
      <TABLE ID="TAB_REFS"><SHORT-NAME>TAB_REFS</SHORT-NAME>
        <TABLE-ROW-REF ID-REF="ROW16"/><TABLE-ROW-REF ID-REF="ROW24"/>
      </TABLE>
    </TABLES>
)";

// The keys differ in how far they narrow the rows: TK_ROW names one, TK_ALL leaves the whole table
// open and TK_REFS leads to a table holding row references only. No key is called "NOPE".
std::string const kRequests = Message(
    "REQUEST", "RQ",
    TableKey("TK_ROW", R"(<TABLE-REF ID-REF="TAB"/><TABLE-ROW-SNREF SHORT-NAME="ROW16"/>)") +
        TableKey("TK_ALL", R"(<TABLE-SNREF SHORT-NAME="TAB"/>)") + TableKey("TK_REFS", R"(<TABLE-REF ID-REF="TAB_REFS"/>)") +
        Param("TABLE-STRUCT", "TS_ROW", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_ROW"/>)") +
        Param("TABLE-STRUCT", "TS_ALL", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_ALL"/>)") +
        Param("TABLE-STRUCT", "TS_REFS", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_REFS"/>)") +
        Param("TABLE-STRUCT", "TS_NOKEY", R"(<TABLE-KEY-SNREF SHORT-NAME="NOPE"/>)"));

// Repeats the lookup of a key by SHORT-NAME with a response as the owner. The named row is the
// 24-bit one, so a mix-up with the request's 16-bit row would show.
std::string const kResponses = Message(
    "POS-RESPONSE", "PR",
    TableKey("TK_R", R"(<TABLE-SNREF SHORT-NAME="TAB"/><TABLE-ROW-SNREF SHORT-NAME="ROW24"/>)") +
        Param("TABLE-STRUCT", "TS_R", R"(<TABLE-KEY-SNREF SHORT-NAME="TK_R"/>)"));

// An empty optional states that the bound must be unknown, which is not the same as 0. The offset
// defaults to 0, so most cases need only two numbers.
struct VExpected {
    std::optional<std::uint32_t> min;
    std::optional<std::uint32_t> max;
    std::uint32_t innerByteOffset = 0;
};

// A bound's value is compared only where one is expected; for an unknown bound the Has method
// alone counts. The offset is compared in every case.
void ExpectConsumption(VParamBitConsumption const& p_consumption, VExpected const& p_expected)
{
    EXPECT_EQ(p_consumption.HasMin(), p_expected.min.has_value());
    if (p_expected.min) {
        EXPECT_EQ(p_consumption.GetMin(), *p_expected.min);
    }
    EXPECT_EQ(p_consumption.HasMax(), p_expected.max.has_value());
    if (p_expected.max) {
        EXPECT_EQ(p_consumption.GetMax(), *p_expected.max);
    }
    EXPECT_EQ(p_consumption.GetInnerByteOffset(), p_expected.innerByteOffset);
}

class ParamBitConsumptionTest : public ::testing::Test {
protected:
    void Expect(std::wstring const& p_owner, std::wstring const& p_name, VExpected const& p_expected)
    {
        // Puts owner and name, such as "S_PARAMS/V8", into failure messages, since many PARAMs
        // pass through the same lines.
        SCOPED_TRACE(OdxTestSupport::Narrow(p_owner + L"/" + p_name));
        VParamBitConsumption consumption(mDoc.Layer());
        consumption.Calculate(mDoc.Param(p_owner, p_name));
        ExpectConsumption(consumption, p_expected);
    }

    // Must stay declared before mDoc: members are constructed in this order, so the log is already
    // being captured while the document loads.
    OdxTestSupport::VLogCapture mLog;
    OdxTestSupport::VLayoutDocument mDoc{OdxTestSupport::MessagesDocument(kDictionary, kRequests, kResponses)};
};

TEST_F(ParamBitConsumptionTest, EveryKind)
{
    // Hides the model's class of the same name within this test.
    struct VCase {
        wchar_t const* name;
        VExpected expected;
    };
    // Some values are derived: MRP3 is 3 bytes times 8. V_LEADING has at least its 8-bit length
    // field and no upper bound. V_DYNLEN has no known length, yet reports its OFFSET of 2. V_MUX
    // runs from the 16-bit to the 24-bit CASE, and its offset 1 is the MUX's BYTE-POSITION, so the
    // switch key's byte is not part of the bounds.
    VCase const cases[] = {
        {L"RES12", {12, 12}},
        {L"MRP3", {24, 24}},
        {L"V_MISSING", {std::nullopt, std::nullopt}},
        {L"DYN", {std::nullopt, std::nullopt}},
        {L"CC16", {16, 16}},
        {L"NRC16", {16, 16}},
        {L"PC16", {16, 16}},
        {L"PC_MISSING", {std::nullopt, std::nullopt}},
        {L"SYS8", {8, 8}},
        {L"LK16", {16, 16}},
        {L"V8", {8, 8}},
        {L"V_LEADING", {8, std::nullopt}},
        {L"V_DYNLEN", {std::nullopt, std::nullopt, 2}},
        {L"V_MUX", {16, 24, 1}},
        {L"V_S24", {24, 24}},
        {L"TE_KEY", {std::nullopt, std::nullopt}},
        {L"TE_STRUCT", {16, 16}},
        {L"TE_MISSING", {std::nullopt, std::nullopt}},
        {L"TK", {8, 8}},
        {L"TK_NOKEYDOP", {std::nullopt, std::nullopt}},
        // The PARAMs of a STRUCTURE belong to neither REQUEST nor RESPONSE.
        {L"TS_IN_STRUCTURE", {std::nullopt, std::nullopt}},
    };
    for (VCase const& c : cases) {
        Expect(L"S_PARAMS", c.name, c.expected);
    }
    // Unresolved links and unknown lengths are normal answers and must not write to the log.
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(ParamBitConsumptionTest, TableStructTakesTheNamedRowOrTheLongestRow)
{
    // The row named by the key settles the length, although the table has a longer one.
    Expect(L"RQ", L"TS_ROW", {16, 16});
    // No static row: the largest minimum and the largest maximum of the rows
    // (the row of a DATA-OBJECT-PROP gives none).
    Expect(L"RQ", L"TS_ALL", {24, 24});
    // Row references are not rows of the table itself: nothing counted, 0.
    Expect(L"RQ", L"TS_REFS", {0, 0});
    // With no key to be found the length is unknown, in contrast to the known length 0 just above.
    Expect(L"RQ", L"TS_NOKEY", {std::nullopt, std::nullopt});
    Expect(L"PR", L"TS_R", {24, 24});
}

TEST_F(ParamBitConsumptionTest, ParamWithoutCodedTypeOrLinkGivesNothing)
{
    // Created without a parent and without any link or coded type, a state in which the calculator
    // must answer "unknown" rather than follow a null link.
    VCodedConst codedConst(nullptr);
    VValue value(nullptr);
    VTableKey tableKey(nullptr);
    VTableEntry tableEntry(nullptr);
    VTableStruct tableStruct(nullptr);
    for (VParam* pParam : std::initializer_list<VParam*>{&codedConst, &value, &tableKey, &tableEntry, &tableStruct}) {
        VParamBitConsumption consumption(mDoc.Layer());
        consumption.Calculate(*pParam);
        ExpectConsumption(consumption, {std::nullopt, std::nullopt});
    }
}

// Calculate keeps what the next PARAM's kind does not set; that is why every
// caller builds a fresh calculator per PARAM.
TEST_F(ParamBitConsumptionTest, SecondCalculationKeepsValuesItsKindDoesNotSet)
{
    VReserved reserved(nullptr);
    reserved.SetBitLength(8);
    VDynamic dynamic(nullptr);
    VParamBitConsumption consumption(mDoc.Layer());
    // The RESERVED sets both bounds to 8 and the DYNAMIC sets neither, so the 8 of the first call
    // is still there after the second.
    consumption.Calculate(reserved);
    consumption.Calculate(dynamic);
    ExpectConsumption(consumption, {8, 8});
}

// Lengths of the model are 64-bit; one that does not fit the 32-bit lengths
// of the layout analysis is unknown, not wrapped round to a short one.
TEST_F(ParamBitConsumptionTest, LengthsBeyond32BitsAreUnknown)
{
    struct VCase {
        std::uint64_t reservedBits;
        std::uint64_t matchingBytes;
        VExpected reserved;
        VExpected matching;
    };
    // The limit lies between the first two rows: 4294967295 bits still fit, as do 536870911 bytes
    // with 4294967288 bits, while one more of either reaches 2^32. In the last row 2^61 bytes
    // times 8 is 2^64, which wraps to 0 even in 64 bits, so a range check made after such a
    // multiplication would take it for a valid length of 0.
    VCase const cases[] = {
        {4294967295u, 536870911u, {4294967295u, 4294967295u}, {4294967288u, 4294967288u}},
        {4294967296u, 536870912u, {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}},
        {std::uint64_t(1) << 63, std::uint64_t(1) << 61, {std::nullopt, std::nullopt}, {std::nullopt, std::nullopt}},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.reservedBits);
        VReserved reserved(nullptr);
        reserved.SetBitLength(c.reservedBits);
        VParamBitConsumption reservedConsumption(mDoc.Layer());
        reservedConsumption.Calculate(reserved);
        ExpectConsumption(reservedConsumption, c.reserved);

        VMatchingRequestParam matching(nullptr);
        // Given in bytes, unlike the RESERVED above, so the conversion to bits can overflow as
        // well.
        matching.SetByteLength(c.matchingBytes);
        VParamBitConsumption matchingConsumption(mDoc.Layer());
        matchingConsumption.Calculate(matching);
        ExpectConsumption(matchingConsumption, c.matching);
    }
}

// A TARGET the loader could not read (it reports the file as faulty) leaves
// the TABLE-ENTRY without a length instead of aborting the import.
TEST_F(ParamBitConsumptionTest, TableEntryWithUnreadableTargetHasNoLength)
{
    // TE_BAD has a TARGET that is neither KEY nor STRUCT and TE_NONE has none at all. Both refer
    // to a row that exists and has 16 bits, so an unknown length can only come from the TARGET.
    std::string const dictionary = "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" +
                                   Structure("S16", ReservedParam("R", "16")) +
                                   Structure("S_TE", Param("TABLE-ENTRY", "TE_BAD", R"(<TARGET>BOTH</TARGET><TABLE-ROW-REF ID-REF="ROW16"/>)") +
                                                         Param("TABLE-ENTRY", "TE_NONE", R"(<TABLE-ROW-REF ID-REF="ROW16"/>)")) +
                                   R"(</STRUCTURES><TABLES><TABLE ID="TAB"><SHORT-NAME>TAB</SHORT-NAME>
        <TABLE-ROW ID="ROW16"><SHORT-NAME>ROW16</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S16"/></TABLE-ROW>
      </TABLE></TABLES>)";
    std::unique_ptr<VOdxLoad> pLoad = VOdxLoad::LoadText(OdxTestSupport::MessagesDocument(dictionary, ""));
    // The load has to report errors and still deliver a model that can be measured.
    EXPECT_TRUE(pLoad->HasErrors());
    VDiagLayer* pLayer = pLoad->FindDiagLayer(L"BV");
    ASSERT_NE(pLayer, nullptr);
    VParamCollection& params = pLoad->FindById<VStructure>(L"S_TE")->ParamCollection();
    // Makes sure both PARAMs survived the faulty load; otherwise the loop could pass without
    // having checked them.
    ASSERT_EQ(params.Count(), 2u);
    for (VParam& param : params) {
        SCOPED_TRACE(OdxTestSupport::Narrow(param.GetShortName()));
        VParamBitConsumption consumption(*pLayer);
        consumption.Calculate(param);
        ExpectConsumption(consumption, {std::nullopt, std::nullopt});
    }
    EXPECT_TRUE(mLog.Lines().empty());
}

// An element tagged REQUEST that is not a REQUEST cannot come from a file.
TEST_F(ParamBitConsumptionTest, TableStructUnderFalseRequestIsAnInternalError)
{
    // The tag says REQUEST while the object is a VResponse, so code that trusts the tag and then
    // casts to the request class gets null.
    VResponse falseRequest(nullptr, eTagRequest);
    VParamCollection& params = falseRequest.ParamCollection();
    // The collection is passed as parent too, which gives the calculator a way up from the PARAM
    // to the false request.
    auto* pTableStruct = new VTableStruct(&params);
    params.Append(pTableStruct);
    VParamBitConsumption consumption(mDoc.Layer());
    try {
        consumption.Calculate(*pTableStruct);
        // Reached only when Calculate returns normally; without it a missing exception would go
        // unnoticed here.
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        // The exception carries the text of the failed condition, so renaming that variable in the
        // calculator breaks this check.
        EXPECT_EQ(assertion.GetExpression(), "pRequest");
        EXPECT_EQ(assertion.GetErrorCode(), 0);
    }
    // Stops the test before back() is called on an empty list. The assertion must be logged as
    // well as thrown, and the last entry has to name the calculator's source file.
    ASSERT_FALSE(mLog.Texts().empty());
    EXPECT_NE(mLog.Texts().back().find(L"File: 'ParamBitConsumption.cpp'"), std::wstring::npos) << mLog.Texts().back();
}

}  // namespace
}  // namespace NODXACCESS
