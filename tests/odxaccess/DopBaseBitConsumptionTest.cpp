// How many bits each DOP-BASE kind and each DIAG-CODED-TYPE occupies, the
// field structure lookup, and measuring structures that contain themselves.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "LayoutFixture.h"
#include "odxaccess/DiagCodedTypeBitConsumption.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/FieldManager.h"
#include "odxaccess/MuxBitConsumption.h"
#include "odxaccess/OpResolveDiagCodedType.h"
#include "odxaccess/ParamBitConsumption.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using OdxTestSupport::CompuMethod;
using OdxTestSupport::Dop;
using OdxTestSupport::Physical;
using OdxTestSupport::ReservedParam;
using OdxTestSupport::Structure;
using OdxTestSupport::UIntDop;
using OdxTestSupport::ValueParam;

// Measures the least and largest number of bits that DOPs, structures, fields, multiplexers and
// coded types can occupy, and the byte offset at which their inner data starts. Small text
// builders assemble one ODX dictionary, the fixture loads it for each test, and Expect measures an
// object by ID and compares the result. A length that cannot be determined is reported as unset,
// which differs from a known length of zero. Further tests build objects in code for values the
// dictionary lacks, and the last one checks number parsing.
std::string StandardType(std::string const& p_bitLength, std::string const& p_bitMask = "")
{
    return R"(<DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32"><BIT-LENGTH>)" + p_bitLength +
           "</BIT-LENGTH>" + (p_bitMask.empty() ? std::string() : "<BIT-MASK>" + p_bitMask + "</BIT-MASK>") +
           "</DIAG-CODED-TYPE>";
}

// Refers to the LENGTH-KEY PARAM by ID, so the key may stand in another structure. Here the keys
// are gathered in S_KEYS. The DOP of the key decides how long the value can become.
std::string LengthKeyType(std::string const& p_lengthKeyId)
{
    return R"(<DIAG-CODED-TYPE xsi:type="PARAM-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_BYTEFIELD"><LENGTH-KEY-REF ID-REF=")" +
           p_lengthKeyId + R"("/></DIAG-CODED-TYPE>)";
}

// The ID doubles as the SHORT-NAME. The DOP given here, not the key PARAM itself, carries the bit
// length and mask that bound the key value.
std::string LengthKey(std::string const& p_id, std::string const& p_dopId)
{
    return "<PARAM xsi:type=\"LENGTH-KEY\" ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><DOP-REF ID-REF=\"" +
           p_dopId + "\"/></PARAM>";
}

// Both limits are the same number, so one key value selects the case. The number also forms the
// short name, so it should differ between the cases of one MUX.
std::string Case(std::string const& p_structureId, int p_value)
{
    std::string const value = std::to_string(p_value);
    return "<CASE><SHORT-NAME>C" + value + "</SHORT-NAME><STRUCTURE-REF ID-REF=\"" + p_structureId +
           "\"/><LOWER-LIMIT>" + value + "</LOWER-LIMIT><UPPER-LIMIT>" + value + "</UPPER-LIMIT></CASE>";
}

// The switch key takes byte 0 and the cases start at byte 1 by default, which is the inner offset
// of 1 in the expectations. The default case points at a structure of 24 bits on purpose: MUX_8_16
// is still expected to end at 16, and MUX_NOCASES to have no length, so the default case is not
// counted. Any dictionary using this builder must define D8 and S_BYTESIZE3.
std::string Mux(std::string const& p_id, std::string const& p_cases, std::string const& p_bytePosition = "1")
{
    return "<MUX ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><BYTE-POSITION>" + p_bytePosition +
           "</BYTE-POSITION><SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"D8\"/></SWITCH-KEY>" +
           R"(<DEFAULT-CASE><SHORT-NAME>DEF</SHORT-NAME><STRUCTURE-REF ID-REF="S_BYTESIZE3"/></DEFAULT-CASE>)" +
           (p_cases.empty() ? std::string() : "<CASES>" + p_cases + "</CASES>") + "</MUX>\n";
}

std::string EnvData(std::string const& p_id, std::string const& p_params)
{
    return "<ENV-DATA ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_params +
           "</PARAMS></ENV-DATA>\n";
}

// Takes the ENV-DATA IDs as one text with a single space between them. A doubled space would
// produce a reference with an empty ID.
std::string EnvDataDesc(std::string const& p_id, std::string const& p_envDataIds)
{
    std::string refs;
    for (std::size_t pos = 0; pos < p_envDataIds.size();) {
        // After the last ID find returns npos, which is cut back to the text size. For "ED16 ED24"
        // the ends are 4 and 9, and the next start, 10, lies past the text and ends the loop.
        std::size_t const end = std::min(p_envDataIds.find(' ', pos), p_envDataIds.size());
        refs += "<ENV-DATA-REF ID-REF=\"" + p_envDataIds.substr(pos, end - pos) + "\"/>";
        pos = end + 1;
    }
    return "<ENV-DATA-DESC ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
           "</SHORT-NAME><PARAM-SNREF SHORT-NAME=\"SEL\"/><ENV-DATA-REFS>" + refs + "</ENV-DATA-REFS></ENV-DATA-DESC>\n";
}

// A PARAM without any length, used wherever a structure or ENV-DATA must come out as unknown. It
// has to be defined before kDictionary, whose initializer reads it, since globals in one source
// file are initialized in order.
std::string const kDynamic = R"(<PARAM xsi:type="DYNAMIC"><SHORT-NAME>DYN</SHORT-NAME></PARAM>)";

// The ID MISSING is never defined, so references to it stay unresolved by design. The tests cover
// such a reference from an ENV-DATA-DESC, a length key, a field and a MUX case. Changing the size
// of a shared entry such as S8, S16 or D8 shifts the expected lengths of several others.
std::string const kDictionary =
    "<DTC-DOPS><DTC-DOP ID=\"DTCDOP\"><SHORT-NAME>DTCDOP</SHORT-NAME>" + StandardType("24") +
    R"(<PHYSICAL-TYPE BASE-DATA-TYPE="A_UINT32"/><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS/></DTC-DOP></DTC-DOPS>)" +
    "<ENV-DATA-DESCS>" + EnvDataDesc("EDD_16_24", "ED16 ED24") + EnvDataDesc("EDD_UNSET_8", "ED_UNSET ED8") +
    EnvDataDesc("EDD_MISSING", "MISSING") + EnvDataDesc("EDD_CYCLE", "ED8 ED_CYCLE") +
    EnvDataDesc("EDD_TO_S", "ED8 ED_TO_S") + "</ENV-DATA-DESCS>" +
    "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + UIntDop("D16", 16) +
    Dop("D_LEADING", CompuMethod("IDENTICAL"), R"(<DIAG-CODED-TYPE xsi:type="LEADING-LENGTH-INFO-TYPE" BASE-DATA-TYPE="A_BYTEFIELD"><BIT-LENGTH>6</BIT-LENGTH></DIAG-CODED-TYPE>)", Physical("A_BYTEFIELD")) +
    Dop("D_MINMAX", CompuMethod("IDENTICAL"), R"(<DIAG-CODED-TYPE xsi:type="MIN-MAX-LENGTH-TYPE" BASE-DATA-TYPE="A_BYTEFIELD" TERMINATION="ZERO"><MIN-LENGTH>2</MIN-LENGTH><MAX-LENGTH>4</MAX-LENGTH></DIAG-CODED-TYPE>)", Physical("A_BYTEFIELD")) +
    Dop("D_MIN", CompuMethod("IDENTICAL"), R"(<DIAG-CODED-TYPE xsi:type="MIN-MAX-LENGTH-TYPE" BASE-DATA-TYPE="A_BYTEFIELD" TERMINATION="END-OF-PDU"><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>)", Physical("A_BYTEFIELD")) +
    UIntDop("KEY2", 2) + UIntDop("KEY3", 3) + UIntDop("KEY32", 32) + Dop("KEY8_MASK03", CompuMethod("IDENTICAL"), StandardType("8", "03"), Physical("A_UINT32")) +
    Dop("KEY2_INT", CompuMethod("IDENTICAL"), StandardType("2"), Physical("A_INT32")) + Dop("KEY2_LINEAR", CompuMethod("LINEAR"), StandardType("2"), Physical("A_UINT32")) +
    Dop("KEY_MINMAX", CompuMethod("IDENTICAL"), R"(<DIAG-CODED-TYPE xsi:type="MIN-MAX-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32" TERMINATION="ZERO"><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>)", Physical("A_UINT32")) +
    Dop("P_KEY2", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY2"), Physical("A_BYTEFIELD")) + Dop("P_KEY3", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY3"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY32", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY32"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY8_MASK03", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY8_MASK03"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY2_INT", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY2_INT"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY2_LINEAR", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY2_LINEAR"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY_MINMAX", CompuMethod("IDENTICAL"), LengthKeyType("LK_KEY_MINMAX"), Physical("A_BYTEFIELD")) +
    Dop("P_KEY_MISSING", CompuMethod("IDENTICAL"), LengthKeyType("MISSING"), Physical("A_BYTEFIELD")) + "</DATA-OBJECT-PROPS><STRUCTURES>" +
    Structure("S_BYTESIZE3", kDynamic, "3") + Structure("S8", ReservedParam("R", "8")) +
    Structure("S16", ReservedParam("R", "16")) + Structure("S24", ReservedParam("R", "24")) +
    Structure("S_3_4_6", ReservedParam("A", "3") + ReservedParam("B", "4") + ReservedParam("C", "6")) +
    Structure("S_3_4_LEADING6", ReservedParam("A", "3") + ReservedParam("B", "4") + ValueParam("C", "D_LEADING")) +
    Structure("S_8_DYNAMIC", ReservedParam("A", "8") + kDynamic) +
    Structure("S_MUXVALUE", ReservedParam("A", "8") + ValueParam("M", "MUX_8_16")) +
    Structure("S_KEYS", LengthKey("LK_KEY2", "KEY2") + LengthKey("LK_KEY3", "KEY3") + LengthKey("LK_KEY32", "KEY32") +
                            LengthKey("LK_KEY8_MASK03", "KEY8_MASK03") + LengthKey("LK_KEY2_INT", "KEY2_INT") +
                            LengthKey("LK_KEY2_LINEAR", "KEY2_LINEAR") + LengthKey("LK_KEY_MINMAX", "KEY_MINMAX")) +
    // Structures that contain themselves.
    Structure("S_SELF", ReservedParam("A", "8") + ValueParam("SELF", "S_SELF")) +
    Structure("S_A", ReservedParam("A", "8") + ValueParam("B", "S_B")) + Structure("S_B", ValueParam("A", "S_A")) +
    Structure("S_VIA_MUX", ReservedParam("A", "8") + ValueParam("M", "MUX_CYCLE")) +
    Structure("S_IN_MUX", ValueParam("BACK", "S_VIA_MUX")) +
    Structure("S_VIA_ROW", ReservedParam("A", "8") +
                               R"(<PARAM xsi:type="TABLE-ENTRY"><SHORT-NAME>TE</SHORT-NAME><TARGET>STRUCT</TARGET><TABLE-ROW-REF ID-REF="ROW_CYCLE"/></PARAM>)") +
    Structure("S_VIA_FIELD", ReservedParam("A", "8") + ValueParam("F", "F_CYCLE")) +
    Structure("S_VIA_EDD", ReservedParam("A", "8") + ValueParam("E", "EDD_TO_S")) +
    "</STRUCTURES><STATIC-FIELDS>" +
    R"(<STATIC-FIELD ID="F_STATIC"><SHORT-NAME>F_STATIC</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S16"/><FIXED-NUMBER-OF-ITEMS>3</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>2</ITEM-BYTE-SIZE></STATIC-FIELD>)"
    R"(<STATIC-FIELD ID="F_ON_EDD"><SHORT-NAME>F_ON_EDD</SHORT-NAME><ENV-DATA-DESC-REF ID-REF="EDD_16_24"/><FIXED-NUMBER-OF-ITEMS>1</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>2</ITEM-BYTE-SIZE></STATIC-FIELD>)"
    R"(<STATIC-FIELD ID="F_MISSING"><SHORT-NAME>F_MISSING</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="MISSING"/><FIXED-NUMBER-OF-ITEMS>1</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>2</ITEM-BYTE-SIZE></STATIC-FIELD>)"
    "</STATIC-FIELDS><DYNAMIC-LENGTH-FIELDS>"
    R"(<DYNAMIC-LENGTH-FIELD ID="F_DYNLEN"><SHORT-NAME>F_DYNLEN</SHORT-NAME><BASIC-STRUCTURE-SNREF SHORT-NAME="S16"/><OFFSET>2</OFFSET>
        <DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF="D8"/></DETERMINE-NUMBER-OF-ITEMS></DYNAMIC-LENGTH-FIELD>)"
    "</DYNAMIC-LENGTH-FIELDS><END-OF-PDU-FIELDS>"
    R"(<END-OF-PDU-FIELD ID="F_EOPDU"><SHORT-NAME>F_EOPDU</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S16"/></END-OF-PDU-FIELD>)"
    R"(<END-OF-PDU-FIELD ID="F_CYCLE"><SHORT-NAME>F_CYCLE</SHORT-NAME><BASIC-STRUCTURE-REF ID-REF="S_VIA_FIELD"/></END-OF-PDU-FIELD>)"
    "</END-OF-PDU-FIELDS><MUXS>" +
    Mux("MUX_8_16", Case("S8", 0) + Case("S16", 1)) +
    Mux("MUX_UNSETMAX", Case("S8", 0) + Case("S_3_4_LEADING6", 1) + Case("S24", 2)) +
    Mux("MUX_UNSET_FIRST", Case("S_8_DYNAMIC", 0) + Case("S8", 1)) +
    Mux("MUX_SKIPS_MUXVALUE", Case("S_MUXVALUE", 0) + Case("S16", 1) + Case("MISSING", 2)) + Mux("MUX_NOCASES", "") +
    Mux("MUX_CYCLE", Case("S_IN_MUX", 0) + Case("S8", 1)) + "</MUXS><ENV-DATAS>" +
    EnvData("ED8", ReservedParam("A", "8")) + EnvData("ED16", ReservedParam("A", "16")) +
    EnvData("ED24", ReservedParam("A", "24")) + EnvData("ED_UNSET", kDynamic) +
    EnvData("ED_CYCLE", ReservedParam("A", "8") + ValueParam("E", "EDD_CYCLE")) +
    EnvData("ED_TO_S", ValueParam("S", "S_VIA_EDD")) + "</ENV-DATAS>" +
    R"(<TABLES><TABLE ID="TAB"><SHORT-NAME>TAB</SHORT-NAME><KEY-DOP-REF ID-REF="D8"/>
        <TABLE-ROW ID="ROW_CYCLE"><SHORT-NAME>ROW_CYCLE</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF="S_VIA_ROW"/></TABLE-ROW>
      </TABLE></TABLES>)";

// An empty optional states that the length must be reported as unknown, not that it is left
// unchecked. The inner offset defaults to 0, so only kinds whose content starts later name it.
struct VExpected {
    std::optional<std::uint32_t> min;
    std::optional<std::uint32_t> max;
    std::uint32_t innerByteOffset = 0;
};

// A template because DOPs, structures and coded types are measured by separate classes with the
// same four accessors. Values are read only when both sides have one, so a wrongly unset length
// gives a plain failure instead of a call to a getter with nothing to return. The inner offset is
// not compared here; callers check it themselves.
template <class TConsumption>
void ExpectLengths(TConsumption const& p_consumption, VExpected const& p_expected)
{
    EXPECT_EQ(p_consumption.HasMin(), p_expected.min.has_value());
    if (p_expected.min && p_consumption.HasMin()) {
        EXPECT_EQ(p_consumption.GetMin(), *p_expected.min);
    }
    EXPECT_EQ(p_consumption.HasMax(), p_expected.max.has_value());
    if (p_expected.max && p_consumption.HasMax()) {
        EXPECT_EQ(p_consumption.GetMax(), *p_expected.max);
    }
}

class DopBaseBitConsumptionTest : public ::testing::Test {
protected:
    // Builds a new measuring object for each ID, so no result can lean on the one before.
    // CalculationStartsFromAReset covers reuse.
    void Expect(std::wstring const& p_id, VExpected const& p_expected) const
    {
        SCOPED_TRACE(OdxTestSupport::Narrow(p_id));
        VDopBaseBitConsumption consumption(mDoc.Layer());
        consumption.Calculate(mDoc.Dop(p_id));
        ExpectLengths(consumption, p_expected);
        EXPECT_EQ(consumption.GetInnerByteOffset(), p_expected.innerByteOffset);
    }

    // Stands before mDoc so that the capture is already there when the document is built and
    // loaded.
    OdxTestSupport::VLogCapture mLog;
    OdxTestSupport::VLayoutDocument mDoc{OdxTestSupport::MessagesDocument(kDictionary, "")};
};

TEST_F(DopBaseBitConsumptionTest, EveryKind)
{
    struct VCase {
        wchar_t const* id;
        VExpected expected;
    };
    // F_STATIC is 3 items of 2 bytes, 48 bits. D_MINMAX spans 2 to 4 bytes, 16 to 32 bits.
    // D_LEADING knows only its 6-bit length prefix, so it has a minimum of 6 and no maximum; after
    // 3 and 4 bits that makes 13, raised to 16, in S_3_4_LEADING6. EDD_UNSET_8 drops its unknown
    // ENV-DATA and keeps 8, whereas in MUX_UNSET_FIRST the unknown case stays decisive even though
    // an 8-bit case follows.
    VCase const cases[] = {
        // BYTE-SIZE wins over the PARAMs.
        {L"S_BYTESIZE3", {24, 24}},
        // 13 bits raised to whole bytes.
        {L"S_3_4_6", {16, 16}},
        {L"S_3_4_LEADING6", {16, std::nullopt}},
        // The DYNAMIC PARAM does not count the 8 bits before it again.
        {L"S_8_DYNAMIC", {std::nullopt, std::nullopt}},
        {L"ED16", {16, 16}},
        {L"EDD_16_24", {16, 24}},
        {L"EDD_UNSET_8", {8, 8}},
        {L"EDD_MISSING", {std::nullopt, std::nullopt}},
        {L"F_STATIC", {48, 48}},
        {L"F_DYNLEN", {std::nullopt, std::nullopt, 2}},
        {L"F_EOPDU", {std::nullopt, std::nullopt}},
        {L"MUX_8_16", {8, 16, 1}},
        // A case of unknown length makes the value unknown for good.
        {L"MUX_UNSETMAX", {8, std::nullopt, 1}},
        {L"MUX_UNSET_FIRST", {std::nullopt, std::nullopt, 1}},
        // The case over another MUX and the unresolvable case are left out.
        {L"MUX_SKIPS_MUXVALUE", {16, 16, 1}},
        {L"MUX_NOCASES", {std::nullopt, std::nullopt, 1}},
        {L"D8", {8, 8}},
        {L"D_LEADING", {6, std::nullopt}},
        {L"D_MINMAX", {16, 32}},
        {L"D_MIN", {8, std::nullopt}},
        {L"DTCDOP", {24, 24}},
    };
    for (VCase const& c : cases) {
        Expect(c.id, c.expected);
    }
    // Unresolved references, as in EDD_MISSING, are an ordinary outcome and must not write to the
    // log.
    EXPECT_TRUE(mLog.Lines().empty());
}

TEST_F(DopBaseBitConsumptionTest, ParamLengthInfoTypeCountsOnlyKeysOfAFewBytes)
{
    struct VCase {
        wchar_t const* id;
        VExpected expected;
    };
    // The minimum is 0 because a key may be 0. The maximum is the largest key value in bytes: a
    // 2-bit key reaches 3, so 3 * 8 = 24 bits. KEY8_MASK03 is 8 bits wide, but its mask leaves two
    // bits and so also 3. A 3-bit key reaches 7 and already gives no maximum, so the cut lies
    // above 3 and no higher than 7.
    VCase const cases[] = {
        {L"P_KEY2", {0, 24}},          // largest key value 3
        {L"P_KEY3", {0, std::nullopt}}, // 7
        {L"P_KEY32", {0, std::nullopt}},
        {L"P_KEY8_MASK03", {0, 24}},
        // The key must be an unsigned IDENTICAL STANDARD-LENGTH-TYPE DOP.
        {L"P_KEY2_INT", {std::nullopt, std::nullopt}},
        {L"P_KEY2_LINEAR", {std::nullopt, std::nullopt}},
        {L"P_KEY_MINMAX", {std::nullopt, std::nullopt}},
        {L"P_KEY_MISSING", {std::nullopt, std::nullopt}},
    };
    for (VCase const& c : cases) {
        Expect(c.id, c.expected);
    }
}

TEST_F(DopBaseBitConsumptionTest, KeyWithoutCompuMethodGivesNoLength)
{
    auto& keyDop = dynamic_cast<VDataObjectProp&>(mDoc.Dop(L"KEY2"));
    // Changes the loaded model directly, which is harmless to other tests because each gets its
    // own fixture and document. With its COMPU-METHOD the same key gives 0 to 24 bits.
    keyDop.SetCompuMethod(nullptr);
    Expect(L"P_KEY2", {std::nullopt, std::nullopt});
}

TEST_F(DopBaseBitConsumptionTest, CalculationStartsFromAReset)
{
    VDopBaseBitConsumption consumption(mDoc.Layer());
    consumption.Calculate(mDoc.Dop(L"MUX_8_16"));
    // The MUX leaves 8, 16 and offset 1 behind. The END-OF-PDU field has no length or offset to
    // overwrite them with, so leftovers would show.
    consumption.Calculate(mDoc.Dop(L"F_EOPDU"));
    ExpectLengths(consumption, {std::nullopt, std::nullopt});
    EXPECT_EQ(consumption.GetInnerByteOffset(), 0u);
}

TEST_F(DopBaseBitConsumptionTest, StructureWithoutParamsHasNoBits)
{
    VStructure structure(nullptr);
    VBasicStructureBitConsumption consumption(mDoc.Layer());
    consumption.Calculate(structure);
    // No PARAMs means a known length of zero, not an unknown one.
    ExpectLengths(consumption, {0, 0});
    // Measuring must only read: it may not leave an empty PARAM collection behind in the
    // structure.
    EXPECT_FALSE(structure.HasParamCollection());
}

// Lengths and offsets of the model are 64-bit: a length beyond 32 bits is
// unknown rather than wrapped round to a short one, an offset stays the
// largest one.
TEST_F(DopBaseBitConsumptionTest, LengthsAndOffsetsBeyond32Bits)
{
    VStaticField field(nullptr);
    // 65536 items of 8192 bytes are 2^29 bytes or 2^32 bits, one more than 32 bits can hold. Cut
    // off, the length would read 0.
    field.SetFixedNumberOfItems(65536);
    field.SetItemByteSize(8192);  // 2^32 bits
    VDopBaseBitConsumption consumption(mDoc.Layer());
    consumption.Calculate(field);
    ExpectLengths(consumption, {std::nullopt, std::nullopt});
    // 2^40 times 2^40 is 2^80, which is 0 in 64-bit arithmetic. Checking only the finished product
    // against the 32-bit limit would therefore let a length of 0 through.
    field.SetFixedNumberOfItems(std::uint64_t(1) << 40);
    field.SetItemByteSize(std::uint64_t(1) << 40);  // the product wraps 64 bits
    consumption.Calculate(field);
    ExpectLengths(consumption, {std::nullopt, std::nullopt});

    VStructure structure(nullptr);
    structure.SetByteSize(std::uint64_t(1) << 29);  // 2^32 bits
    consumption.Calculate(structure);
    ExpectLengths(consumption, {std::nullopt, std::nullopt});
    VParamCollection& params = structure.ParamCollection();
    // BYTE-SIZE takes precedence over the PARAMs, so it has to go before their sum is measured.
    structure.ClearByteSize();
    for (int i = 0; i < 2; ++i) {
        auto* pReserved = new VReserved(&params);
        // Each PARAM alone fits in 32 bits, but the two add up to 6000000000, so the check has to
        // cover the sum and not just the single lengths.
        pReserved->SetBitLength(3000000000u);
        params.Append(pReserved);
    }
    consumption.Calculate(structure);
    ExpectLengths(consumption, {std::nullopt, std::nullopt});

    VDynamicLengthField dynamicField(nullptr);
    // Wrapped to 32 bits this offset would be 2, a believable but wrong position. An offset has no
    // unset state in these checks, hence the largest value.
    dynamicField.SetOffset((std::uint64_t(1) << 32) + 2);
    consumption.Calculate(dynamicField);
    EXPECT_EQ(consumption.GetInnerByteOffset(), 4294967295u);

    VStandardLengthType type(nullptr);
    type.SetBitLength(std::uint64_t(1) << 32);
    VDiagCodedTypeBitConsumption typeConsumption(mDoc.Layer());
    typeConsumption.Calculate(type);
    ExpectLengths(typeConsumption, {std::nullopt, std::nullopt});
    VMinMaxLengthType minMax(nullptr);
    minMax.SetMinLength(1);
    // 2^61 bytes are 2^64 bits, which wraps to 0 even in 64 bits. Only the maximum becomes
    // unknown; the minimum of 1 byte still gives 8.
    minMax.SetMaxLength(std::uint64_t(1) << 61);
    typeConsumption.Calculate(minMax);
    ExpectLengths(typeConsumption, {8, std::nullopt});
}

// A structure that contains itself has no length; the measure neither hangs
// nor runs out of stack, and what does not depend on the cycle is still
// measured.
TEST_F(DopBaseBitConsumptionTest, StructuresThatContainThemselves)
{
    struct VCase {
        wchar_t const* id;
        VExpected expected;
    };
    // In S_SELF the 8 reserved bits are known, yet no minimum of 8 is reported, because the inner
    // copy makes the whole unknown. S_A and S_B are the same cycle entered from either end, so the
    // result must not depend on where measuring starts. In MUX_CYCLE the plain 8-bit case cannot
    // make up for the case that leads back.
    VCase const cases[] = {
        {L"S_SELF", {std::nullopt, std::nullopt}},
        {L"S_A", {std::nullopt, std::nullopt}},
        {L"S_B", {std::nullopt, std::nullopt}},
        // Through a MUX case: the case that leads back is unknown.
        {L"S_VIA_MUX", {std::nullopt, std::nullopt}},
        {L"MUX_CYCLE", {std::nullopt, std::nullopt, 1}},
        // Through a table row; through a field, which is not measured by
        // its structure and has no length of its own.
        {L"S_VIA_ROW", {std::nullopt, std::nullopt}},
        {L"S_VIA_FIELD", {std::nullopt, std::nullopt}},
        // Through an ENV-DATA-DESC: the ENV-DATA that contains itself has
        // no length, although the ENV-DATA-DESC inside it counts only its
        // known ENV-DATA; the ENV-DATA-DESC keeps that one, ED8.
        {L"EDD_CYCLE", {8, 8}},
        {L"ED_CYCLE", {std::nullopt, std::nullopt}},
        {L"S_VIA_EDD", {std::nullopt, std::nullopt}},
    };
    for (VCase const& c : cases) {
        Expect(c.id, c.expected);
    }
    // A cycle is reported through unset lengths alone, without a log line.
    EXPECT_TRUE(mLog.Lines().empty());
}

// Every structure is measured once per question, however often it is
// referenced: 22 levels of structures that each hold their lower level
// twice would otherwise take 2^22 measures.
TEST(BitConsumptionWorkTest, SharedStructuresAreMeasuredOncePerQuestion)
{
    OdxTestSupport::VLogCapture log;
    int const levels = 22;
    // The lowest structure, L22, holds the only real bits. Each level above refers twice to the
    // one below, so L21 has 16 bits and L0 has 8 * 2^22 = 33554432, which still fits in 32 bits.
    std::string structures = Structure("L" + std::to_string(levels), ReservedParam("R", "8"));
    for (int level = levels - 1; level >= 0; --level) {
        std::string const lower = "L" + std::to_string(level + 1);
        structures += Structure("L" + std::to_string(level), ValueParam("A", lower) + ValueParam("B", lower));
    }
    OdxTestSupport::VLayoutDocument doc(OdxTestSupport::MessagesDocument("<STRUCTURES>" + structures + "</STRUCTURES>", ""));
    // The clock starts after the document is loaded, so only measuring counts against the two
    // seconds.
    auto const start = std::chrono::steady_clock::now();
    VDopBaseBitConsumption consumption(doc.Layer());
    consumption.Calculate(doc.Dop(L"L0"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    ExpectLengths(consumption, {8u << levels, 8u << levels});

    // Nothing is remembered from one question to the next.
    dynamic_cast<VReserved&>(doc.Param(L"L" + std::to_wstring(levels), L"R")).SetBitLength(16);
    // Reuses the same measuring object after the lowest structure has grown to 16 bits. L21 must
    // now be 2 * 16 = 32; a length kept from the first question would give 16.
    consumption.Calculate(doc.Dop(L"L" + std::to_wstring(levels - 1)));
    ExpectLengths(consumption, {32, 32});
}

TEST_F(DopBaseBitConsumptionTest, FieldStructure)
{
    // The results are compared by address, so the manager must return the structure of the loaded
    // model itself. F_STATIC refers to it by ID and F_DYNLEN by short name. A field over an
    // ENV-DATA-DESC, an unresolved reference and a field without any reference give null, which
    // callers must handle.
    VFieldManager const manager;
    EXPECT_EQ(manager.GetBasicStructure(mDoc.Get<VField>(L"F_STATIC")), &mDoc.Dop(L"S16"));
    EXPECT_EQ(manager.GetBasicStructure(mDoc.Get<VField>(L"F_DYNLEN")), &mDoc.Dop(L"S16"));
    EXPECT_EQ(manager.GetBasicStructure(mDoc.Get<VField>(L"F_ON_EDD")), nullptr);
    EXPECT_EQ(manager.GetBasicStructure(mDoc.Get<VField>(L"F_MISSING")), nullptr);
    VEndOfPduField bare(nullptr);
    EXPECT_EQ(manager.GetBasicStructure(bare), nullptr);
}

TEST_F(DopBaseBitConsumptionTest, StandardLengthTypeResolver)
{
    auto& standard = dynamic_cast<VDataObjectProp&>(mDoc.Dop(L"D8"));
    auto& leading = dynamic_cast<VDataObjectProp&>(mDoc.Dop(L"D_LEADING"));
    // The resolver hands back the very object it was given when the type fits, and null for
    // another type, without an assertion.
    EXPECT_EQ(VOpResolveDiagCodedType::AsStandardLengthType(*standard.GetDiagCodedType()),
              standard.GetDiagCodedType());
    EXPECT_EQ(VOpResolveDiagCodedType::AsStandardLengthType(*leading.GetDiagCodedType()), nullptr);
}

// A PARAM tagged VALUE that is not a VALUE cannot come from a file.
TEST_F(DopBaseBitConsumptionTest, FalseValueInMuxCaseIsAnInternalError)
{
    VParamCollection params(nullptr);
    auto* pFalseValue = new VReserved(&params);
    // Makes the tag contradict the class: the object claims to be a VALUE but is a VReserved, so
    // treating it as a VALUE must fail with an assertion rather than continue.
    pFalseValue->SetOdxTag(eTagValue);
    params.Append(pFalseValue);
    try {
        VMuxBitConsumption(mDoc.Layer()).HasMuxValue(&params);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& assertion) {
        EXPECT_EQ(assertion.GetExpression(), "pValue");
        EXPECT_EQ(assertion.GetErrorCode(), 0);
    }
    // The assertion is logged as well as thrown. This check must be fatal, since calling back() on
    // an empty list is undefined.
    ASSERT_FALSE(mLog.Texts().empty());
    EXPECT_NE(mLog.Texts().back().find(L"File: 'MuxBitConsumption.cpp'"), std::wstring::npos);
}

TEST(ParseUnsignedNumberTest, DecimalAndHexadecimalTexts)
{
    struct VCase {
        wchar_t const* text;
        bool success;
        std::uint32_t value;
    };
    // One invalid character rejects the whole text and gives 0, as with 1Z, while an empty text or
    // a bare 0x counts as a successful 0. A minus sign wraps, so -1 becomes 4294967295. Numbers
    // too large are held at that same maximum, in decimal and in hexadecimal, and still count as
    // success.
    VCase const cases[] = {
        {L"12", true, 12},
        {L"0x1F", true, 31},
        {L"0X1f", true, 31},
        {L"1Z", false, 0},
        {L"x1", false, 0},
        {L"", true, 0},
        {L" +7", true, 7},
        {L"-1", true, 4294967295u},
        {L"4294967295", true, 4294967295u},
        {L"99999999999", true, 4294967295u},
        {L"0x", true, 0},
        {L"0x1FFFFFFFF", true, 4294967295u},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(OdxTestSupport::Narrow(c.text));
        // Starts with the opposite of the expected result, so the check fails if the parser leaves
        // the flag untouched.
        bool success = !c.success;
        EXPECT_EQ(ParseUnsignedNumber(c.text, success), c.value);
        EXPECT_EQ(success, c.success);
    }
    bool success = true;
    // The hexadecimal parser refuses 12 although both characters are hexadecimal digits, because
    // the 0x prefix is absent. It then gives 0 and clears the flag.
    EXPECT_EQ(ParseHexNumber(L"12", success), 0u);
    EXPECT_FALSE(success);
}

}  // namespace
}  // namespace NODXACCESS
