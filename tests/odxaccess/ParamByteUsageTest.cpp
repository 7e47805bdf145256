// The used-bit map of a PARAM collection: Intel and Motorola layout, overlap
// reports, PARAMs appended behind the bytes in use, free bit ranges, and
// positions and lengths at the edges of what can be laid out.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "LayoutFixture.h"
#include "ParamViewTestSupport.h"
#include "odxaccess/ParamByteUsage.h"
#include "odxmodel/ComplexDop.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {

inline void PrintTo(VFreeBitRange const& p_range, std::ostream* p_pOut)
{
    *p_pOut << "{" << p_range.miByteIndex << ", " << p_range.miFirstBit << ", " << p_range.miBitCount << "}";
}

namespace {

using namespace NODX220;
using namespace ParamViewTestSupport;

// A STANDARD-LENGTH-TYPE byte field of any bit length.
std::string LongDop(std::string const& p_id, std::string const& p_bitLength)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\"><BIT-LENGTH>" +
           p_bitLength +
           "</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\"/></DATA-OBJECT-PROP>\n";
}

std::string Document(std::string const& p_params)
{
    return OdxTestSupport::MessagesDocument(
        Dictionary(OdxTestSupport::Structure("S", p_params) + OdxTestSupport::Structure("S_EMPTY", ""),
                   UIntDop("D10", 10) + LongDop("HUGE", "4000000004") + LongDop("HUGE_ODD", "4294967294")),
        "");
}

std::map<std::uint32_t, unsigned> Masks(VParamField const& p_field)
{
    std::map<std::uint32_t, unsigned> masks;
    for (auto const& [index, usage] : p_field.GetBytes().Bytes()) {
        masks[index] = usage->GetMask();
    }
    return masks;
}

struct VLayoutCase {
    char const* name;
    std::string params;
    std::map<std::uint32_t, unsigned> masks;
    std::vector<VFreeBitRange> free;

    friend std::ostream& operator<<(std::ostream& p_out, VLayoutCase const& p_case) { return p_out << p_case.name; }
};

class ByteUsageLayout : public ::testing::TestWithParam<VLayoutCase> {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_P(ByteUsageLayout, MarksTheBitsAndListsTheFreeOnes)
{
    VLayoutCase const& testCase = GetParam();
    OdxTestSupport::VLayoutDocument const document(Document(testCase.params));
    VParamField field(&document.Layer());
    for (VParam& param : document.Get<VStructure>(L"S").ParamCollection()) {
        field.AddParam(param);
    }
    EXPECT_EQ(Masks(field), testCase.masks);
    std::vector<VFreeBitRange> free;
    field.GetFreeBitRanges(free);
    EXPECT_EQ(free, testCase.free);
}

INSTANTIATE_TEST_SUITE_P(Cases, ByteUsageLayout,
                         ::testing::Values(
        VLayoutCase{"FullByte", ValueParam("A", "D8", "2"), {{2, 0xFF}}, {}},
        VLayoutCase{"IntelNibbleInsideAByte", ValueParam("A", "L4", "0", "2"), {{0, 0x3C}}, {{0, 0, 2}, {0, 6, 2}}},
        VLayoutCase{"Intel12Bits", ValueParam("A", "L12", "1", "4"), {{1, 0xF0}, {2, 0xFF}}, {{1, 0, 4}}},
        VLayoutCase{"Motorola12Bits", ValueParam("A", "D12", "1", "4"), {{1, 0xFF}, {2, 0xF0}}, {{2, 0, 4}}},
        VLayoutCase{"Motorola10Bits", ValueParam("A", "D10", "0", "0"), {{0, 0x03}, {1, 0xFF}}, {{0, 2, 6}}},
        VLayoutCase{"Intel20BitsOverThreeBytes", ValueParam("A", "L20", "0", "2"),
                    {{0, 0xFC}, {1, 0xFF}, {2, 0x3F}}, {{0, 0, 2}, {2, 6, 2}}},
        // D_MIN16 has no maximum length: it marks its first byte from
        // BIT-POSITION on.
        VLayoutCase{"NoLengthAligned", ValueParam("A", "D_MIN16", "3", "0"), {{3, 0xFF}}, {}},
        VLayoutCase{"NoLengthFromBit5", ValueParam("A", "D_MIN16", "3", "5"), {{3, 0xE0}}, {{3, 0, 5}}},
        // A VALUE over a STRUCTURE counts as Motorola whatever its PARAMs say.
        VLayoutCase{"ValueOverStructureIsMotorola", ValueParam("A", "S_ITEM", "0", "4") + ValueParam("B", "D4", "2"),
                    {{0, 0x0F}, {1, 0xFF}, {2, 0xFF}}, {{0, 4, 4}}},
        VLayoutCase{"SeveralRunsInOneByte", ValueParam("A", "D1", "0", "1") + ValueParam("B", "D2", "0", "4"),
                    {{0, 0x32}}, {{0, 0, 1}, {0, 2, 2}, {0, 6, 2}}},
        // A VALUE over a MUX whose cases start at byte 2 takes its bytes from
        // there, as the PARAM view places it; N is appended behind them.
        VLayoutCase{"ValueOverAMuxStartsAtItsInnerByteOffset", ValueParam("M", "M_SPLIT", "0") + ValueParam("N", "D8"),
                    {{2, 0xFF}, {3, 0xFF}, {4, 0xFF}}, {}},
        // A PARAM of no bits occupies nothing, wherever it starts.
        VLayoutCase{"ZeroBitsOccupyNothing", ReservedParam("R", "0", "1", "3") + ValueParam("V", "S_EMPTY", "2", "5"), {}, {}}),
                         OdxTestSupport::VCaseName());

class ByteUsageTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_F(ByteUsageTest, OverlapIsReportedAndTheLaterParamOwnsTheBits)
{
    OdxTestSupport::VLayoutDocument const document(Document(ValueParam("A", "D1", "5", "3") + ValueParam("B", "D4", "5", "0")));
    VParamField field(&document.Layer());
    field.AddParam(document.Param(L"S", L"A"));
    EXPECT_TRUE(mLog.Lines().empty());
    field.AddParam(document.Param(L"S", L"B"));
    EXPECT_TRUE(HasRecord(mLog, 1, L"Parameter 'B' overlaps with 'A' in BYTE-POS=5"));
    EXPECT_EQ(mLog.Lines().size(), 1u);
    VParamByteUsage const& usage = *field.GetBytes().Bytes().at(5);
    EXPECT_EQ(usage.GetMask(), 0x0F);
    EXPECT_EQ(usage.GetOwner(3), &document.Param(L"S", L"B"));
}

TEST_F(ByteUsageTest, ParamWithoutPositionsIsAppendedAtADerivedBytePosition)
{
    OdxTestSupport::VLayoutDocument const document(
        Document(ValueParam("A", "D16", "0") + ValueParam("B", "D16", "2") + ValueParam("C", "D16")));
    VParamField field(&document.Layer());
    for (VParam& param : document.Get<VStructure>(L"S").ParamCollection()) {
        field.AddParam(param);
    }
    EXPECT_EQ(Masks(field), (std::map<std::uint32_t, unsigned>{{0, 255}, {1, 255}, {2, 255}, {3, 255}, {4, 255},
                                                                 {5, 255}}));
    auto& appended = document.Param<VPositionableParam>(L"S", L"C");
    EXPECT_EQ(field.GetDerivedBytePosition(appended), 4u);
    // The position is the field's; the ODX element keeps having none.
    EXPECT_FALSE(appended.HasBytePosition());
    EXPECT_EQ(field.GetDerivedBytePosition(document.Param(L"S", L"B")), std::nullopt);
    EXPECT_EQ(field.GetBytes().Bytes().at(5)->GetOwner(0), &appended);
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(ByteUsageTest, FirstParamWithoutPositionsStartsAtByteZero)
{
    OdxTestSupport::VLayoutDocument const document(Document(ValueParam("A", "D4")));
    VParamField field(&document.Layer());
    field.AddParam(document.Param(L"S", L"A"));
    EXPECT_EQ(Masks(field), (std::map<std::uint32_t, unsigned>{{0, 0x0F}}));
    EXPECT_EQ(field.GetDerivedBytePosition(document.Param(L"S", L"A")), 0u);
}

// DYNAMIC counts as not positionable here, whatever the object model
// derives it from.
TEST_F(ByteUsageTest, TableEntryAndDynamicAreReportedAndChangeNothing)
{
    OdxTestSupport::VLayoutDocument const document(Document(
        R"(<PARAM xsi:type="TABLE-ENTRY"><SHORT-NAME>TE</SHORT-NAME><TARGET>KEY</TARGET><TABLE-ROW-REF ID-REF="NOPE"/></PARAM>)"
        R"(<PARAM xsi:type="DYNAMIC"><SHORT-NAME>DYN</SHORT-NAME></PARAM>)"));
    for (wchar_t const* name : {L"TE", L"DYN"}) {
        VParamField field(&document.Layer());
        field.AddParam(document.Param(L"S", name));
        EXPECT_TRUE(field.GetBytes().IsEmpty());
        EXPECT_EQ(field.GetDerivedBytePosition(document.Param(L"S", name)), std::nullopt);
        EXPECT_TRUE(HasRecord(mLog, 1, L"PARAM '" + std::wstring(name) +
                                           L"' is not of kind POSITIONABLE-PARAM. Can't calculate byte/bit position!"));
    }
}

// Positions and lengths that a file can hold but that leave the layout's
// range are reported and skipped, never wrapped around or asserted on.
TEST_F(ByteUsageTest, PositionsBeyondTheByteRangeAreReportedAndSkipped)
{
    OdxTestSupport::VLayoutDocument const document(
        Document(ValueParam("LAST", "D8", "4294967295") + ValueParam("CROSSES", "D16", "4294967295") +
                 ValueParam("FAR", "D8", "5000000000") + ValueParam("BIT9", "D4", "0", "0") + ValueParam("APPENDED", "D8")));
    // The loader warns about a BIT-POSITION above 7 but keeps it.
    document.Param<VPositionableParam>(L"S", L"BIT9").SetBitPosition(9);
    VParamField field(&document.Layer());
    for (VParam& param : document.Get<VStructure>(L"S").ParamCollection()) {
        field.AddParam(param);
    }
    EXPECT_EQ(Masks(field), (std::map<std::uint32_t, unsigned>{{4294967295u, 255}}));
    EXPECT_TRUE(HasRecord(mLog, 1, L"PARAM 'CROSSES' ends beyond BYTE-POS=4294967295. Can't calculate byte/bit position!"));
    EXPECT_TRUE(HasRecord(mLog, 1, L"PARAM 'FAR' ends beyond BYTE-POS=4294967295. Can't calculate byte/bit position!"));
    EXPECT_TRUE(
        HasRecord(mLog, 1, L"PARAM 'BIT9' has BIT-POSITION=9 outside 0 to 7. Can't calculate byte/bit position!"));
    EXPECT_TRUE(
        HasRecord(mLog, 1, L"PARAM 'APPENDED' ends beyond BYTE-POS=4294967295. Can't calculate byte/bit position!"));
    EXPECT_EQ(field.GetDerivedBytePosition(document.Param(L"S", L"APPENDED")), std::nullopt);
}

// A length of billions of bits keeps a handful of entries: its inner bytes
// are one run, which later PARAMs still see as used.
TEST_F(ByteUsageTest, HugeLengthsKeepTheMapSmall)
{
    OdxTestSupport::VLayoutDocument const document(
        Document(ValueParam("BIG", "HUGE", "0", "0") + ValueParam("INNER", "D4", "1000", "2") + ValueParam("ODD", "HUGE_ODD", "0", "3") +
                 ValueParam("NEXT", "D8")));
    VParamField field(&document.Layer());
    VStructure& structure = document.Get<VStructure>(L"S");
    field.AddParam(*structure.ParamCollection().Get(0));
    field.AddParam(*structure.ParamCollection().Get(1));
    // 4000000004 high-low bits from bit 0: 4 bits in the low bits of byte 0,
    // then 500000000 full bytes.
    EXPECT_EQ(Masks(field), (std::map<std::uint32_t, unsigned>{{0, 0x0F}, {1000, 255}, {500000000, 255}}));
    EXPECT_TRUE(HasRecord(mLog, 1, L"Parameter 'INNER' overlaps with 'BIG' in BYTE-POS=1000"));
    std::vector<VFreeBitRange> free;
    field.GetFreeBitRanges(free);
    EXPECT_EQ(free, (std::vector<VFreeBitRange>{{0, 4, 4}}));

    // 4294967294 bits from bit 3 span 536870913 bytes; the byte count does
    // not wrap around 32 bits.
    mLog.Clear();
    VParamField odd(&document.Layer());
    odd.AddParam(*structure.ParamCollection().Get(2));
    odd.AddParam(*structure.ParamCollection().Get(3));
    EXPECT_TRUE(mLog.Lines().empty());
    EXPECT_EQ(odd.GetBytes().GetHighestByteIndex(), 536870913u);
    EXPECT_EQ(odd.GetDerivedBytePosition(document.Param(L"S", L"NEXT")), 536870913u);
    EXPECT_LE(odd.GetBytes().Bytes().size() + odd.GetBytes().Runs().size(), 4u);
}

TEST(ByteListTest, RunsAreCutByLaterRuns)
{
    VValue first(nullptr);
    VValue second(nullptr);
    VByteList list;
    list.AddRun(10, 100, &first);
    list.AddRun(50, 60, &second);
    ASSERT_EQ(list.Runs().size(), 3u);
    EXPECT_EQ(list.FindRun(49)->mpOwner, &first);
    EXPECT_EQ(list.FindRun(55)->mpOwner, &second);
    EXPECT_EQ(list.FindRun(61)->mpOwner, &first);
    EXPECT_EQ(list.FindRun(101), nullptr);
    EXPECT_EQ(list.FindRun(9), nullptr);
    // A byte made inside a run starts fully used by the run's owner.
    EXPECT_EQ(list.GetOrCreate(70).GetMask(), 0xFF);
    EXPECT_EQ(list.GetOrCreate(70).GetOwner(7), &first);
    EXPECT_EQ(list.GetHighestByteIndex(), 100u);
}

struct VAllocatorAssertion {
    char const* name;
    bool intel;
    std::uint32_t byteCount;
    std::uint32_t bitLength;
    char const* expression;
    int code;

    friend std::ostream& operator<<(std::ostream& p_out, VAllocatorAssertion const& p_case) { return p_out << p_case.name; }
};

class AllocatorAssertions : public ::testing::TestWithParam<VAllocatorAssertion> {};

// A byte count that does not fit the bit length is an internal error.
TEST_P(AllocatorAssertions, InconsistentCallsAreAssertionFailures)
{
    VAllocatorAssertion const& testCase = GetParam();
    VValue param(nullptr);
    VByteBitAllocatorIntel intel(param);
    VByteBitAllocatorMotorola motorola(param);
    IByteBitAllocator& allocator = testCase.intel ? static_cast<IByteBitAllocator&>(intel) : motorola;
    try {
        allocator.Allocate(0, testCase.byteCount, 1, testCase.bitLength);
        ADD_FAILURE() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), testCase.expression);
        EXPECT_EQ(assertion.GetErrorCode(), testCase.code);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AllocatorAssertions,
                         ::testing::Values(VAllocatorAssertion{"IntelTooManyBytes", true, 3, 9, "iConsumedBits < iBitLength", 2765445},
                                           VAllocatorAssertion{"IntelTooFewBytes", true, 2, 20, "iRemainingInLastByte <=8", 2765445},
                                           VAllocatorAssertion{"MotorolaTooManyBytes", false, 3, 9, "iConsumedBits < iBitLength", 2765443},
                                           VAllocatorAssertion{"MotorolaTooFewBytes", false, 2, 20, "iRemainingInLastByte <=8", 2765445}),
                         OdxTestSupport::VCaseName());

}  // namespace
}  // namespace NODXACCESS
