// STRUCTUREs as packet data types: members, generated RESERVED gaps, the
// byte size, the TABLE-KEY rewrite, visibility, and conversions that come
// back to a DOP they are converting or nest too deep.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "CaseName.h"
#include "ComplexDopFixture.h"
#include "importmodel/PacketDataType.h"

namespace NODX220::SmidgetsImport::ComplexDopTest {
namespace {

std::string const kTable =
    "<TABLES><TABLE ID=\"T_KIND\"><SHORT-NAME>T_KIND</SHORT-NAME><KEY-DOP-REF ID-REF=\"D8\"/>"
    "<TABLE-ROW ID=\"R1\"><SHORT-NAME>R1</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF=\"S_ONE\"/></TABLE-ROW>"
    "<TABLE-ROW ID=\"R2\"><SHORT-NAME>R2</SHORT-NAME><KEY>2</KEY><STRUCTURE-REF ID-REF=\"S_ONE\"/></TABLE-ROW>"
    "</TABLE>"
    // A row that leads back to the STRUCTURE that holds the table's key.
    "<TABLE ID=\"T_BACK\"><SHORT-NAME>T_BACK</SHORT-NAME><KEY-DOP-REF ID-REF=\"D8\"/>"
    "<TABLE-ROW ID=\"RB\"><SHORT-NAME>RB</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF=\"S_TCYC\"/></TABLE-ROW>"
    "</TABLE></TABLES>";

std::string TablePair(std::string const& p_table)
{
    return "<PARAM xsi:type=\"TABLE-KEY\" ID=\"TK_" + p_table + "\"><SHORT-NAME>Key</SHORT-NAME>"
           "<BYTE-POSITION>0</BYTE-POSITION><TABLE-REF ID-REF=\"" + p_table + "\"/></PARAM>"
           "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>Data</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
           "<TABLE-KEY-REF ID-REF=\"TK_" + p_table + "\"/></PARAM>";
}

std::string Dictionary()
{
    return "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + UIntDop("D4", 4) + UIntDop("D2", 2) +
           "</DATA-OBJECT-PROPS><STRUCTURES>" +
           Structure("S_ONE", Value("One", "D8", "0")) +
           Structure("S_GAP", Value("Low", "D4", "0", "0") + Value("High", "D2", "0", "6")) +
           Structure("S_SIZE4", Value("One", "D8", "0"), "<BYTE-SIZE>4</BYTE-SIZE>") +
           Structure("S_TABLE", TablePair("T_KIND"), "<BYTE-SIZE>4</BYTE-SIZE>") +
           Structure("S_HIDDEN", Value("One", "D8", "0"), "", " IS-VISIBLE=\"false\"") +
           Structure("S_EMPTY", "") + Structure("S_EMPTY2", "", "<BYTE-SIZE>2</BYTE-SIZE>") +
           Structure("S_HUGE", Value("One", "D8", "0"), "<BYTE-SIZE>4294967295</BYTE-SIZE>") +
           Structure("S_CYC_A", Value("ToB", "S_CYC_B", "0")) + Structure("S_CYC_B", Value("ToA", "S_CYC_A", "0")) +
           Structure("S_TCYC", TablePair("T_BACK")) + "</STRUCTURES>" + kTable;
}

class StructureConversionTest : public VComplexDopFixture {
protected:
    void SetUp() override
    {
        VComplexDopFixture::SetUp();
        Load(Dictionary());
    }
};

struct VMembersCase {
    wchar_t const* mpStructure;
    std::wstring mMembers;
};

TEST_F(StructureConversionTest, MembersWithGeneratedGapsAndByteSize)
{
    VMembersCase const cases[] = {
        {L"S_ONE", L"One"},
        // The free bits 4 and 5 of the partly used byte become a RESERVED.
        {L"S_GAP", L"Bitfield [Low, reserved gap 2, High]"},
        // Whole bytes that no PARAM uses are left to the layout's gap
        // filling, which fills up to the byte size.
        {L"S_SIZE4", L"One, reserved gap 24"},
        // The rewritten TABLE-KEY list is not the STRUCTURE's own: no byte
        // size, no filling up to it.
        {L"S_TABLE", L"Key, Data"},
        // No PARAMs but a BYTE-SIZE: a gap of that size.
        {L"S_EMPTY2", L"reserved gap 16"},
    };
    for (VMembersCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpStructure, testCase.mpStructure + std::wcslen(testCase.mpStructure)));
        auto& packet = ConvertTo<ImportTamo::VPacketDataType>(testCase.mpStructure);
        EXPECT_EQ(Describe(packet.InterchangeableCollection()), testCase.mMembers);
        EXPECT_EQ(packet.GetOdxId(), testCase.mpStructure);
        EXPECT_FALSE(packet.GetShowContentsOnlyForTester());
    }
}

TEST_F(StructureConversionTest, GeneratedReservedParamsStayInTheStoreUntilItIsReleased)
{
    ConvertTo<ImportTamo::VPacketDataType>(L"S_GAP");
    EXPECT_EQ(VOdxHeap::GetInstance().Count(), 1u);
    // The host's STRUCTURE keeps its two PARAMs.
    EXPECT_EQ(dynamic_cast<NODX220::VStructure&>(Dop(L"S_GAP")).ParamCollection().Count(), 2u);
}

TEST_F(StructureConversionTest, InvisibleStructureShowsItsContentsOnlyToTheTester)
{
    EXPECT_TRUE(ConvertTo<ImportTamo::VPacketDataType>(L"S_HIDDEN").GetShowContentsOnlyForTester());
}

TEST_F(StructureConversionTest, SecondConversionReturnsTheSameDataType)
{
    auto& first = ConvertTo<ImportTamo::VPacketDataType>(L"S_ONE");
    std::size_t const count = mDoc.DataTypeCollection().Count();
    EXPECT_EQ(&ConvertTo<ImportTamo::VPacketDataType>(L"S_ONE"), &first);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), count);
}

struct VSkipCase {
    wchar_t const* mpStructure;
    std::wstring mReason;
};

TEST_F(StructureConversionTest, SkipsLeaveNothingBehind)
{
    VSkipCase const cases[] = {
        // Nothing to convert: the reason says so.
        {L"S_EMPTY", L"STRUCTURE 'S_EMPTY' has no PARAMs."},
        {L"S_HUGE", L"Could not import 'STRUCTURE' 'S_HUGE': BYTE-SIZE 4294967295 does not fit 32 bits."},
    };
    for (VSkipCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpStructure, testCase.mpStructure + std::wcslen(testCase.mpStructure)));
        EXPECT_EQ(SkipOf(testCase.mpStructure), Skipped(testCase.mpStructure, testCase.mReason));
    }
}

// The checker refuses such DOPs before an import converts them; the
// conversion does not rely on it.
TEST_F(StructureConversionTest, ConversionThatComesBackToItsDopIsSkipped)
{
    for (wchar_t const* id : {L"S_CYC_A", L"S_TCYC"}) {
        SCOPED_TRACE(std::string(id, id + std::wcslen(id)));
        std::wstring error;
        EXPECT_EQ(Convert(Dop(id), error), nullptr);
        EXPECT_NE(error.find(L"DOP has cyclic references."), std::wstring::npos)
            << std::string(error.begin(), error.end());
        // Only the atomic data type of the table's key may stay.
        for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
            EXPECT_EQ(dataType.GetShortName(), L"D8");
        }
    }
}

// Each level is a STRUCTURE whose one VALUE refers to the next; the last
// holds a byte. No cycle, but far deeper than any real file.
TEST(StructureNestingTest, DeepNestingEndsInASkipNotACrash)
{
    constexpr int kLevels = 10000;
    std::string structures;
    for (int level = 0; level < kLevels; ++level) {
        std::string const next = level + 1 < kLevels ? "S" + std::to_string(level + 1) : "D8";
        structures += Structure("S" + std::to_string(level), Value("V", next, "0"));
    }
    class VNesting : public VComplexDopFixture {
    public:
        void TestBody() override {}
        using VComplexDopFixture::Convert;
        using VComplexDopFixture::Dop;
        using VComplexDopFixture::Load;
        using VComplexDopFixture::SetUp;
        using VComplexDopFixture::TearDown;
        using VComplexDopFixture::mDoc;
    } fixture;
    fixture.SetUp();
    fixture.Load("<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" + structures +
                 "</STRUCTURES>");
    std::wstring error;
    EXPECT_EQ(fixture.Convert(fixture.Dop(L"S0"), error), nullptr);
    EXPECT_NE(error.find(L"DOP is nested deeper than 64 levels."), std::wstring::npos);
    EXPECT_EQ(fixture.mDoc.DataTypeCollection().Count(), 0u);

    // The innermost levels convert.
    error.clear();
    EXPECT_NE(fixture.Convert(fixture.Dop(L"S" + std::to_wstring(kLevels - 10)), error), nullptr);
    EXPECT_EQ(error, L"");
    fixture.TearDown();
}

struct VNestingCase {
    char const* name;
    // The ODX of level i, which refers to p_next.
    std::string (*level)(int p_level, std::string const& p_next);
    int levels;
    bool converts;

    friend std::ostream& operator<<(std::ostream& p_out, VNestingCase const& p_case) { return p_out << p_case.name; }
};

std::string StructureLevel(int p_level, std::string const& p_next)
{
    return "<STRUCTURES>" + Structure("L" + std::to_string(p_level), Value("V", p_next, "0")) + "</STRUCTURES>";
}

std::string FieldLevel(int p_level, std::string const& p_next)
{
    std::string const id = "L" + std::to_string(p_level);
    return "<STRUCTURES>" + Structure("B" + std::to_string(p_level), Value("V", p_next, "0")) +
           "</STRUCTURES><END-OF-PDU-FIELDS><END-OF-PDU-FIELD ID=\"" + id + "\"><SHORT-NAME>" + id +
           "</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF=\"B" + std::to_string(p_level) +
           "\"/></END-OF-PDU-FIELD></END-OF-PDU-FIELDS>";
}

std::string MuxLevel(int p_level, std::string const& p_next)
{
    std::string const id = "L" + std::to_string(p_level);
    return "<STRUCTURES>" + Structure("C" + std::to_string(p_level), Value("V", p_next, "0")) +
           "</STRUCTURES><MUXS><MUX ID=\"" + id + "\"><SHORT-NAME>" + id +
           "</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION><SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION>"
           "<DATA-OBJECT-PROP-REF ID-REF=\"K8\"/></SWITCH-KEY><CASES><CASE><SHORT-NAME>C</SHORT-NAME>"
           "<STRUCTURE-REF ID-REF=\"C" + std::to_string(p_level) +
           "\"/><LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></CASE></CASES></MUX></MUXS>";
}

class DopNesting : public VComplexDopFixture, public ::testing::WithParamInterface<VNestingCase> {};

// The limit counts DOPs: a field or MUX is one level, as a STRUCTURE is, not
// two with the structure it converts in place. The chain's levels end in an
// 8-bit DATA-OBJECT-PROP, which is a level too.
TEST_P(DopNesting, CountsEveryDopOnce)
{
    // The switch keys read another DOP: D8 is first met at the bottom.
    std::string dictionary = "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + UIntDop("K8", 8) + "</DATA-OBJECT-PROPS>";
    for (int level = 0; level + 1 < GetParam().levels; ++level) {
        dictionary += GetParam().level(level, level + 2 < GetParam().levels ? "L" + std::to_string(level + 1) : "D8");
    }
    Load(dictionary);
    std::wstring error;
    ImportTamo::VDataType const* pDataType = Convert(Dop(L"L0"), error);
    EXPECT_EQ(pDataType != nullptr, GetParam().converts) << std::string(error.begin(), error.end());
    if (!GetParam().converts) {
        EXPECT_NE(error.find(L"DOP is nested deeper than 64 levels."), std::wstring::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DopNesting,
                         ::testing::Values(VNestingCase{"structures_64", StructureLevel, 64, true},
                                           VNestingCase{"structures_65", StructureLevel, 65, false},
                                           VNestingCase{"fields_64", FieldLevel, 64, true},
                                           VNestingCase{"fields_65", FieldLevel, 65, false},
                                           VNestingCase{"muxes_64", MuxLevel, 64, true},
                                           VNestingCase{"muxes_65", MuxLevel, 65, false}),
                         OdxTestSupport::VCaseName());

}  // namespace
}  // namespace NODX220::SmidgetsImport::ComplexDopTest
