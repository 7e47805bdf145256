/*
 * Checks how an ODX coded type is read into the settings record: encoding, atom size, number of
 * atoms, size info, bit mask and byte order. A test builds a coded type, and Collect sends the
 * visitor through it and returns the record along with any skip message, so accepted and refused
 * types can share one loop. Warnings do not stop the reading; they go to the log held by the
 * fixture or, in silent mode, to a result container set in the shared environment. The maximum for
 * a type without MAX-LENGTH comes from that environment too, so the test about it sets the value
 * before each case.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedTypeCollectVisitor.h"
#include "frame/ImportException.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/DopBase.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VFieldProperties;
using ImportTamo::VPhysicalDisplayProperties;
using ImportTamo::VProperties;
using NODX220::VDiagCodedType;
using OdxTestSupport::VLogCapture;

// Stands for a type without BASE-TYPE-ENCODING. The name table has no entry for it, so messages
// show the spaced-out unknown text in its place.
constexpr int kNotGiven = VDiagCodedType::eEncodingNotGiven;

// The message is filled only on a skip. The visitor writes straight into the setting, so after a
// skip it may hold just a part of the values and tests should compare only the message.
struct VOutcome {
    bool skipped = false;
    std::wstring message;
    VDiagCodedAndPhysicalTypeSetting setting;
};

// A display format the visitor never writes, to see whether it wrote one.
constexpr auto kUntouchedDisplay = VPhysicalDisplayProperties::DisplayFormatOct;

VOutcome Collect(VDiagCodedType& p_type, std::wstring const& p_dopId = L"DOP_Id")
{
    VOutcome outcome;
    // Set before the visit, so that a format still found afterwards proves that the visitor left
    // it alone.
    outcome.setting.mDisplayFormat = kUntouchedDisplay;
    VDiagCodedTypeCollectVisitor visitor(outcome.setting, p_dopId);
    try {
        p_type.Accept(visitor);
    } catch (VSkipDopImportException const& e) {
        outcome.skipped = true;
        outcome.message = e.GetMessage();
        // The visitor is given the DOP id and uses it in warnings, but its skip exceptions must
        // still leave the element id empty.
        EXPECT_TRUE(e.GetElementId().empty());
    }
    return outcome;
}

// The tables hold both values as plain int, and the casts to the enums are done here.
void SetTypes(VDiagCodedType& p_type, int p_baseType, int p_encoding)
{
    p_type.SetBaseDataType(static_cast<VDiagCodedType::VCodedDataType>(p_baseType));
    p_type.SetBaseTypeEncoding(static_cast<VDiagCodedType::VEncoding>(p_encoding));
}

// Kinds 0, 1 and 2 are leading-length, min-max and standard-length. Each gets lengths that are
// valid by themselves, so that only the pair of base type and encoding decides between acceptance
// and refusal.
std::unique_ptr<VDiagCodedType> MakeType(int p_kind, int p_baseType, int p_encoding)
{
    std::unique_ptr<VDiagCodedType> type;
    switch (p_kind) {
    case 0: {
        auto leading = std::make_unique<NODX220::VLeadingLengthInfoType>(nullptr);
        leading->SetBitLength(8);
        type = std::move(leading);
        break;
    }
    case 1: {
        auto minMax = std::make_unique<NODX220::VMinMaxLengthType>(nullptr);
        // Both lengths are even, so they also fit whole 2-byte characters.
        minMax->SetMinLength(2);
        minMax->SetMaxLength(8);
        type = std::move(minMax);
        break;
    }
    default: {
        auto standard = std::make_unique<NODX220::VStandardLengthType>(nullptr);
        // A length every BASE-DATA-TYPE accepts.
        standard->SetBitLength(p_baseType == VDiagCodedType::A_FLOAT64 ? 64 : 32);
        type = std::move(standard);
        break;
    }
    }
    SetTypes(*type, p_baseType, p_encoding);
    return type;
}

// Counts the log lines that contain the text and also expects each of them to have level 1. Other
// lines are ignored, so a caller that needs an empty log must check that itself.
int WarningsAbout(VLogCapture const& p_log, std::wstring const& p_needle)
{
    int count = 0;
    for (auto const& line : p_log.Lines()) {
        if (line.text.find(p_needle) != std::wstring::npos) {
            EXPECT_EQ(line.level, 1);
            ++count;
        }
    }
    return count;
}

class DiagCodedTypeCollectVisitorTest : public ::testing::Test {
protected:
    // Lines add up during a test, so loops that check the warnings of one case clear the log
    // before collecting.
    VLogCapture mLog;
};

// What each pair of BASE-DATA-TYPE and BASE-TYPE-ENCODING becomes in the
// three kinds that carry data.
TEST_F(DiagCodedTypeCollectVisitorTest, EncodingMatrix)
{
    // An expected cell: the coded encoding, or R (refused); W marks the
    // handled-as-ASCII warning, L the leading-length byte field, and the
    // display format written (-1: untouched).
    struct VCell {
        int encoding;  // -1: refused
        // The defaults keep the rows short: {2} means encoding 2, no warning, no leading-length
        // byte field and an untouched display format.
        bool warning = false;
        bool leadingLengthByteField = false;
        int displayFormat = -1;
    };
    VCell const R{-1};
    using T = VDiagCodedType;
    struct VRow {
        int baseType;
        int encoding;
        VCell leading;
        VCell minMax;
        VCell standard;
    };
    // The same pair can end differently in each kind. A_BYTEFIELD with BCD_P gives encoding 0 with
    // the byte field flag and display 0 for leading-length, encoding 2 with no display for
    // min-max, and encoding 2 with display 1 for standard-length. A_ASCIISTRING without an
    // encoding is refused by leading-length alone, and A_UTF8STRING without one is accepted by
    // standard-length with no warning.
    std::vector<VRow> const rows = {
        {T::A_BYTEFIELD, T::NONE, {0, false, true, 0}, {0, false, false, 0}, {0, false, false, 0}},
        {T::A_BYTEFIELD, T::BCD_P, {0, false, true, 0}, {2}, {2, false, false, 1}},
        {T::A_BYTEFIELD, kNotGiven, {0, false, true, 0}, {0, false, false, 0}, {0, false, false, 0}},
        {T::A_BYTEFIELD, T::UTF_8, {0, false, true, 0}, R, R},
        {T::A_BYTEFIELD, T::TWO_C, {0, false, true, 0}, R, R},
        {T::A_UINT32, T::BCD_P, {2}, {2}, {2}},
        {T::A_UINT32, T::NONE, R, R, {0}},
        {T::A_UINT32, kNotGiven, R, R, {0}},
        {T::A_UINT32, T::TWO_C, R, R, R},
        {T::A_INT32, T::TWO_C, R, R, {1}},
        {T::A_INT32, kNotGiven, R, R, {1}},
        {T::A_INT32, T::NONE, R, R, R},
        {T::A_FLOAT32, T::NONE, R, R, {3}},
        {T::A_FLOAT32, kNotGiven, R, R, {3}},
        {T::A_FLOAT64, T::TWO_C, R, R, {4}},
        {T::A_ASCIISTRING, T::ISO_8859_1, {5}, {5}, {5}},
        {T::A_ASCIISTRING, kNotGiven, R, {5}, {5}},
        {T::A_ASCIISTRING, T::UTF_8, R, R, R},
        {T::A_UTF8STRING, T::UTF_8, {5, true}, {5, true}, {5, true}},
        {T::A_UTF8STRING, kNotGiven, {5, true}, {5, true}, {5}},
        {T::A_UTF8STRING, T::ISO_8859_1, R, R, R},
        {T::A_UNICODE2STRING, T::UCS_2, {6}, {6}, {6}},
        {T::A_UNICODE2STRING, kNotGiven, {6}, {6}, {6}},
        {T::A_UNICODE2STRING, T::ISO_8859_1, R, R, R},
    };
    // The order must match the kind numbers of MakeType and the order of the cells array below,
    // since one index serves all three.
    wchar_t const* const kindNames[] = {L"LEADING-LENGTH-INFO-TYPE", L"MIN-MAX-LENGTH-TYPE", L"STANDARD-LENGTH-TYPE"};
    for (VRow const& row : rows) {
        VCell const cells[] = {row.leading, row.minMax, row.standard};
        for (int kind = 0; kind < 3; ++kind) {
            VCell const& cell = cells[kind];
            std::unique_ptr<VDiagCodedType> type = MakeType(kind, row.baseType, row.encoding);
            // Cleared for each cell, so that the count and the last line below belong to this type
            // alone.
            mLog.Clear();
            VOutcome const outcome = Collect(*type);
            std::string const label =
                std::to_string(row.baseType) + "/" + std::to_string(row.encoding) + "/" + std::to_string(kind);
            std::wstring const baseName = CodedDataTypeToString(row.baseType);
            std::wstring const encodingName = EncodingToString(row.encoding);
            // A refused cell is compared by its message only, which must name the base type, the
            // encoding and the xsi::type.
            if (cell.encoding < 0) {
                EXPECT_TRUE(outcome.skipped) << label;
                EXPECT_EQ(outcome.message, L"BASE-DATA-TYPE=\"" + baseName + L"\" and BASE-TYPE-ENCODING=\"" +
                                               encodingName + L"\" is not supported for xsi::type=\"" +
                                               kindNames[kind] + L"\"")
                    << label;
                continue;
            }
            // An unexpected skip ends the test and prints its message, because the settings
            // compared below would not be complete.
            ASSERT_FALSE(outcome.skipped) << label << ": " << std::string(outcome.message.begin(), outcome.message.end());
            EXPECT_EQ(outcome.setting.mCodedEncoding, cell.encoding) << label;
            EXPECT_EQ(outcome.setting.mbLeadingLengthByteField, cell.leadingLengthByteField) << label;
            EXPECT_EQ(outcome.setting.mDisplayFormat, cell.displayFormat < 0 ? kUntouchedDisplay : cell.displayFormat)
                << label;
            // A count of 0 is checked as well, so a warning for a type that needs none is a
            // failure.
            EXPECT_EQ(WarningsAbout(mLog, L"will be handled as ASCII string"), cell.warning ? 1 : 0) << label;
            if (cell.warning) {
                // The warning must be the last line logged. The two blanks before "for" are part
                // of the text.
                EXPECT_EQ(mLog.Lines().back().text,
                          L"ZAZ Adido: DataType \"DOP_Id\" using BASE-DATA-TYPE=\"A_UTF8STRING\" and "
                          L"BASE-TYPE-ENCODING=\"" +
                              encodingName + L"\"  for xsi::type=\"" + kindNames[kind] +
                              L"\" will be handled as ASCII string")
                    << label;
            }
        }
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, EncodingsNoKindSupports)
{
    using T = VDiagCodedType;
    struct VCase {
        int encoding;
        std::wstring message;
    };
    std::vector<VCase> const cases = {
        {T::ONE_C, L"One's complement used in BASE-TYPE-ENCODING=\"1C\" is not supported."},
        {T::BCD_UP, L"BASE-TYPE-ENCODING=\"BCD-UP\" is not supported."},
        {T::SM, L"BASE-TYPE-ENCODING=\"SM\" is not supported."},
        {T::ISO_8859_2, L"BASE-TYPE-ENCODING=\"ISO-8859-2\" is not supported."},
        {T::WINDOWS_1252, L"BASE-TYPE-ENCODING=\"Windows-1252\" is not supported."},
    };
    for (VCase const& c : cases) {
        // These messages do not name the xsi::type, so one text must fit all three kinds, unlike
        // the refusals in the matrix above.
        for (int kind = 0; kind < 3; ++kind) {
            // The encoding is refused before the BASE-DATA-TYPE is looked at.
            std::unique_ptr<VDiagCodedType> type = MakeType(kind, T::A_FLOAT32, c.encoding);
            VOutcome const outcome = Collect(*type);
            EXPECT_TRUE(outcome.skipped);
            EXPECT_EQ(outcome.message, c.message) << kind;
        }
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, StandardLengthBitLengths)
{
    using T = VDiagCodedType;
    struct VCase {
        int baseType;
        int encoding;
        // Wider than the 32 bits of the record, so that the last row can go past the limit. Cut to
        // 32 bits, 0x100000008 would read as 8, a valid byte field.
        std::uint64_t bitLength;
        std::wstring message;  // empty: accepted
        // A refused row ends after its message, so it leaves these expected values at their
        // defaults.
        int codedEncoding = 0;
        bool field = false;
        std::uint32_t atomBits = 0;
        std::uint32_t count = 0;
    };
    // BIT-LENGTH is split into atom size and count: 80 bits of ASCII are 10 atoms of 8, 48 bits of
    // UCS-2 are 3 of 16, and a number is one atom of the full length. A string of one character
    // becomes a single atom, whereas a byte field of one byte stays a field. Integers above 32
    // bits are refused, as are the float lengths 33 and 72.
    std::vector<VCase> const cases = {
        {T::A_UINT32, kNotGiven, 12, L"", VProperties::EncodingUnsigned, false, 12, 1},
        {T::A_INT32, kNotGiven, 0, L"BIT-LENGTH=\"0\" is not divisible by zero"},
        {T::A_INT32, T::TWO_C, 40, L"Bitlength='40' is not valid in BASE-DATA-TYPE='A_INT32'"},
        {T::A_FLOAT32, kNotGiven, 33, L"Bitlength='33' is not valid in BASE-DATA-TYPE='A_FLOAT32'"},
        {T::A_FLOAT64, kNotGiven, 72, L"Bitlength='72' is not valid in BASE-DATA-TYPE='A_FLOAT64'"},
        {T::A_FLOAT64, kNotGiven, 64, L"", VProperties::EncodingFloat64, false, 64, 1},
        {T::A_UINT32, kNotGiven, 32, L"", VProperties::EncodingUnsigned, false, 32, 1},
        {T::A_UTF8STRING, kNotGiven, 64, L"", VProperties::Encoding8BitString, true, 8, 8},
        {T::A_ASCIISTRING, kNotGiven, 76, L"BIT-LENGTH=\"76\" is not divisible by 8"},
        {T::A_ASCIISTRING, kNotGiven, 80, L"", VProperties::Encoding8BitString, true, 8, 10},
        {T::A_ASCIISTRING, T::ISO_8859_1, 8, L"", VProperties::Encoding8BitString, false, 8, 1},
        {T::A_UNICODE2STRING, kNotGiven, 16, L"", VProperties::EncodingUcs2String, false, 16, 1},
        {T::A_UNICODE2STRING, kNotGiven, 48, L"", VProperties::EncodingUcs2String, true, 16, 3},
        {T::A_UNICODE2STRING, kNotGiven, 40, L"BIT-LENGTH=\"40\" is not divisible by 16"},
        {T::A_BYTEFIELD, kNotGiven, 8, L"", VProperties::EncodingUnsigned, true, 8, 1},
        {T::A_BYTEFIELD, T::BCD_P, 24, L"", VProperties::EncodingPackedBcd, true, 8, 3},
        // A BIT-LENGTH beyond 32 bits would become another length.
        {T::A_BYTEFIELD, kNotGiven, 0x100000008ull,
         L"Value of BIT-LENGTH=\"4294967304\" is larger than 4294967295 for xsi::type=\"STANDARD-LENGTH-TYPE\""},
    };
    for (VCase const& c : cases) {
        NODX220::VStandardLengthType type(nullptr);
        SetTypes(type, c.baseType, c.encoding);
        type.SetBitLength(c.bitLength);
        VOutcome const outcome = Collect(type);
        std::string const label = std::to_string(c.baseType) + "/" + std::to_string(c.bitLength);
        if (!c.message.empty()) {
            EXPECT_TRUE(outcome.skipped) << label;
            EXPECT_EQ(outcome.message, c.message) << label;
            continue;
        }
        ASSERT_FALSE(outcome.skipped) << label << ": " << std::string(outcome.message.begin(), outcome.message.end());
        VDiagCodedAndPhysicalTypeSetting const& setting = outcome.setting;
        EXPECT_EQ(setting.mCodedEncoding, c.codedEncoding) << label;
        EXPECT_EQ(setting.mbIsField, c.field) << label;
        EXPECT_TRUE(setting.mbHasBitLength) << label;
        EXPECT_EQ(setting.mBitLength, c.atomBits) << label;
        // Minimum and maximum are the same count, which is how the record expresses a standard
        // length.
        EXPECT_EQ(setting.mFieldProperties.GetMinLength(), c.count) << label;
        EXPECT_EQ(setting.mFieldProperties.GetMaxLength(), c.count) << label;
        EXPECT_EQ(setting.mFieldProperties.GetSizeInfo(), VFieldProperties::SizeInfoNone) << label;
        // No mask was set on the type, so the flag must be clear and readers of the record must
        // not use the mask value.
        EXPECT_FALSE(setting.mbHasBitMask) << label;
        EXPECT_TRUE(setting.mbHighLowByteOrder) << label;  // the ODX default
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, StandardLengthBitMaskAndByteOrder)
{
    struct VCase {
        std::vector<std::uint8_t> bytes;
        std::uint32_t mask;
    };
    // The first byte is the highest: 0F FF gives 4095. Of more than four bytes the last four
    // count, so 01 00 00 00 FF gives 255. An empty mask is still a mask, with the value 0 and the
    // flag set.
    std::vector<VCase> const cases = {
        {{0x0F, 0xFF}, 4095},
        {{0x01, 0x00, 0x00, 0x00, 0xFF}, 255},
        {{0x12, 0x34, 0x56, 0x78}, 0x12345678},
        {{}, 0},
    };
    for (VCase const& c : cases) {
        NODX220::VStandardLengthType type(nullptr);
        SetTypes(type, VDiagCodedType::A_UINT32, kNotGiven);
        type.SetBitLength(16);
        type.SetBitMask(NODX220::VByteStream(c.bytes));
        // Opposite to the default, so the check shows that the value is read from the type. The
        // mask must still be read with its highest byte first.
        type.SetIsHighLowByteOrder(false);
        VOutcome const outcome = Collect(type);
        ASSERT_FALSE(outcome.skipped);
        EXPECT_TRUE(outcome.setting.mbHasBitMask);
        EXPECT_EQ(outcome.setting.mBitMask, c.mask) << c.bytes.size();
        EXPECT_FALSE(outcome.setting.mbHighLowByteOrder);
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, LeadingLengthInfoLengths)
{
    struct VCase {
        std::uint64_t bitLength;
        int sizeInfo;
        std::uint32_t max;
        std::uint32_t ucs2Max;
    };
    // The size info equals the number of length bytes. From two bytes on, the maximum is 65536
    // less that number, so three bytes give 65533. UCS-2 counts characters of two bytes, rounded
    // down: 65533 / 2 = 32766.
    std::vector<VCase> const cases = {
        {8, 1, 255, 127}, {16, 2, 65534, 32767}, {24, 3, 65533, 32766}, {32, 4, 65532, 32766}, {40, 5, 65531, 32765},
    };
    for (VCase const& c : cases) {
        for (bool ucs2 : {false, true}) {
            NODX220::VLeadingLengthInfoType type(nullptr);
            // The ASCII case has to name its encoding, because a leading-length type without one
            // is refused for A_ASCIISTRING. UCS-2 is accepted without it.
            SetTypes(type, ucs2 ? VDiagCodedType::A_UNICODE2STRING : VDiagCodedType::A_ASCIISTRING,
                     ucs2 ? kNotGiven : VDiagCodedType::ISO_8859_1);
            type.SetBitLength(c.bitLength);
            type.SetIsHighLowByteOrder(false);
            VOutcome const outcome = Collect(type);
            ASSERT_FALSE(outcome.skipped);
            VDiagCodedAndPhysicalTypeSetting const& setting = outcome.setting;
            EXPECT_EQ(setting.mFieldProperties.GetSizeInfo(), c.sizeInfo);
            // A leading-length type states no minimum, so the field may be empty.
            EXPECT_EQ(setting.mFieldProperties.GetMinLength(), 0u);
            EXPECT_EQ(setting.mFieldProperties.GetMaxLength(), ucs2 ? c.ucs2Max : c.max) << c.bitLength;
            EXPECT_TRUE(setting.mbIsField);
            EXPECT_TRUE(setting.mbHasBitLength);
            EXPECT_EQ(setting.mBitLength, ucs2 ? 16u : 8u);
            EXPECT_FALSE(setting.mbHighLowByteOrder);
        }
    }

    // 12 is not a whole number of bytes and 0 leaves no length field. The third value has 8 in its
    // low 32 bits and would pass as a one-byte length if it were cut before the check. Each value
    // is cast because the list needs a single type.
    for (std::uint64_t const bitLength : {std::uint64_t(12), std::uint64_t(0), std::uint64_t(0x100000008ull)}) {
        NODX220::VLeadingLengthInfoType type(nullptr);
        SetTypes(type, VDiagCodedType::A_BYTEFIELD, kNotGiven);
        type.SetBitLength(bitLength);
        VOutcome const outcome = Collect(type);
        EXPECT_TRUE(outcome.skipped) << bitLength;
        EXPECT_EQ(outcome.message, L"Value of BIT-LENGTH is not supported for xsi::type=\"LEADING-LENGTH-INFO-TYPE\"");
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, MinMaxLengths)
{
    using T = VDiagCodedType;
    struct VCase {
        int baseType;
        std::uint64_t minLength;
        bool hasMax;
        std::uint64_t maxLength;
        // Used only where the type has no MAX-LENGTH. The last row gives 0xFFFFFFFF itself, which
        // must win over the default of 100.
        std::uint32_t defaultMax;
        std::uint32_t min;
        std::uint32_t max;
    };
    // ODX counts bytes and the field counts atoms, so UCS-2 lengths are halved and rounded down: 4
    // to 11 bytes become 2 to 5 characters, and a minimum of 5 becomes 2. The default is halved as
    // well: 0xFFFFFFFF becomes 0x7FFFFFFF.
    std::vector<VCase> const cases = {
        {T::A_UNICODE2STRING, 4, true, 11, 0xFFFFFFFFu, 2, 5},
        {T::A_UNICODE2STRING, 5, true, 12, 0xFFFFFFFFu, 2, 6},
        {T::A_UNICODE2STRING, 0, false, 0, 0xFFFFFFFFu, 0, 0x7FFFFFFFu},
        {T::A_ASCIISTRING, 1, false, 0, 0xFFFFFFFFu, 1, 0xFFFFFFFFu},
        {T::A_BYTEFIELD, 0, false, 0, 100, 0, 100},
        {T::A_BYTEFIELD, 3, true, 0xFFFFFFFFu, 100, 3, 0xFFFFFFFFu},
    };
    for (VCase const& c : cases) {
        // Must be set before the type is collected. It is set for each row, so that no row depends
        // on the default left by the one before it.
        VSmidgetsImportEnvironment::GetInstance().mDefaultMaxLength = c.defaultMax;
        NODX220::VMinMaxLengthType type(nullptr);
        SetTypes(type, c.baseType, kNotGiven);
        type.SetMinLength(c.minLength);
        // Leaving out the call is what makes MAX-LENGTH absent. Passing the 0 from the table would
        // state a length of zero.
        if (c.hasMax) {
            type.SetMaxLength(c.maxLength);
        }
        VOutcome const outcome = Collect(type);
        ASSERT_FALSE(outcome.skipped);
        VDiagCodedAndPhysicalTypeSetting const& setting = outcome.setting;
        std::string const label = std::to_string(c.baseType) + "/" + std::to_string(c.minLength);
        EXPECT_EQ(setting.mFieldProperties.GetMinLength(), c.min) << label;
        EXPECT_EQ(setting.mFieldProperties.GetMaxLength(), c.max) << label;
        // The record keeps the lengths as ODX gives them.
        EXPECT_TRUE(setting.mbHasMinLength);
        EXPECT_EQ(setting.mMinLength, c.minLength) << label;
        EXPECT_EQ(setting.mbHasMaxLength, c.hasMax) << label;
        // The default goes into the field properties only. The plain member stays 0 with its flag
        // clear, so a reader can still tell that ODX gave no maximum.
        EXPECT_EQ(setting.mMaxLength, c.hasMax ? c.maxLength : 0u) << label;
        EXPECT_TRUE(setting.mbIsField);
        EXPECT_EQ(setting.mBitLength, c.baseType == T::A_UNICODE2STRING ? 16u : 8u);
    }

    // Each round puts one length beyond 32 bits and keeps the other small, so that the message
    // shows which one was checked. Cut to 32 bits they would turn into 0 and 1 and pass unnoticed.
    for (bool const tooLongMax : {false, true}) {
        NODX220::VMinMaxLengthType type(nullptr);
        SetTypes(type, T::A_BYTEFIELD, T::NONE);
        type.SetMinLength(tooLongMax ? 1 : 0x100000000ull);
        type.SetMaxLength(tooLongMax ? 0x100000001ull : 8);
        VOutcome const outcome = Collect(type);
        EXPECT_TRUE(outcome.skipped);
        EXPECT_EQ(outcome.message, tooLongMax ? L"Value of MAX-LENGTH=\"4294967297\" is larger than 4294967295 for "
                                                L"xsi::type=\"MIN-MAX-LENGTH-TYPE\""
                                              : L"Value of MIN-LENGTH=\"4294967296\" is larger than 4294967295 for "
                                                L"xsi::type=\"MIN-MAX-LENGTH-TYPE\"");
    }
}

TEST_F(DiagCodedTypeCollectVisitorTest, MinMaxTermination)
{
    using T = VDiagCodedType;
    using M = NODX220::VMinMaxLengthType;
    struct VCase {
        int baseType;
        M::VTermination termination;
        int sizeInfo;
        bool warning;
    };
    // ZERO gives a terminated string for text and a terminated field for bytes. END_OF_PDU needs
    // no size info. HEX_FF on a byte field also ends up without one, but has to say so in a
    // warning.
    std::vector<VCase> const cases = {
        {T::A_ASCIISTRING, M::ZERO, VFieldProperties::SizeInfoTerminatedString, false},
        {T::A_UNICODE2STRING, M::ZERO, VFieldProperties::SizeInfoTerminatedString, false},
        {T::A_BYTEFIELD, M::ZERO, VFieldProperties::SizeInfoTerminatedField, false},
        {T::A_BYTEFIELD, M::END_OF_PDU, VFieldProperties::SizeInfoNone, false},
        {T::A_BYTEFIELD, M::HEX_FF, VFieldProperties::SizeInfoNone, true},
    };
    for (VCase const& c : cases) {
        mLog.Clear();
        M type(nullptr);
        SetTypes(type, c.baseType, kNotGiven);
        // With a maximum given, the cases do not depend on the default in the shared environment.
        type.SetMaxLength(4);
        type.SetTermination(c.termination);
        VOutcome const outcome = Collect(type);
        ASSERT_FALSE(outcome.skipped);
        EXPECT_EQ(outcome.setting.mFieldProperties.GetSizeInfo(), c.sizeInfo) << c.baseType << "/" << c.termination;
        // Counts all log lines, so no other warning may appear either. It also ends the test
        // before the first line is read from an empty log.
        ASSERT_EQ(mLog.Lines().size(), c.warning ? 1u : 0u);
        if (c.warning) {
            // The type names no encoding, so the text shows the unknown name in its place.
            EXPECT_EQ(mLog.Lines()[0].text,
                      L"ZAZ Adido: BASE-DATA-TYPE=\"A_BYTEFIELD\" and BASE-TYPE-ENCODING=\"E N C O D I N G   U N K N "
                      L"O W N\" is not supported for xsi::type=\"MIN-MAX-LENGTH-TYPE\" using TERMINATION='HEX-FF' "
                      L"Termination is set to no size info!");
            EXPECT_EQ(mLog.Lines()[0].level, 1);
        }
    }

    M unknown(nullptr);
    SetTypes(unknown, T::A_BYTEFIELD, kNotGiven);
    // An unknown termination refuses the type, while HEX_FF above is accepted with a warning.
    unknown.SetTermination(M::eTerminationUnknown);
    VOutcome const outcome = Collect(unknown);
    EXPECT_TRUE(outcome.skipped);
    EXPECT_EQ(outcome.message, L"Value of TERMINATION is not supported for xsi::type=\"MIN-MAX-LENGTH-TYPE\"");
}

TEST_F(DiagCodedTypeCollectVisitorTest, SilentWarningGoesToTheResultOnly)
{
    VImportResultInfo result;
    // The environment keeps a pointer to this local object, so it has to be taken out again before
    // the test ends.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    // Silent mode must keep the warning out of the log without losing it for the container.
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    NODX220::VMinMaxLengthType type(nullptr);
    // This pair is accepted with the handled-as-ASCII warning, so there is a warning to follow
    // while the type is not skipped.
    SetTypes(type, VDiagCodedType::A_UTF8STRING, VDiagCodedType::UTF_8);
    type.SetMaxLength(10);
    VOutcome const outcome = Collect(type, L"DOP_Utf8");
    // Done before the first assertion that can leave the test, so that a failure does not leave a
    // dangling pointer in the environment.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
    ASSERT_FALSE(outcome.skipped);
    EXPECT_TRUE(mLog.Lines().empty());
    // The container wraps the warning in its own brackets and holds it without the prefix that the
    // log lines carry.
    EXPECT_EQ(result.GetMessageW(),
              L"(Warnings: {DataType \"DOP_Utf8\" using BASE-DATA-TYPE=\"A_UTF8STRING\" and "
              L"BASE-TYPE-ENCODING=\"UTF-8\"  for xsi::type=\"MIN-MAX-LENGTH-TYPE\" will be handled as ASCII string})");
}

TEST_F(DiagCodedTypeCollectVisitorTest, ParamLengthInfoAndMissingCodedType)
{
    NODX220::VParamLengthInfoType type(nullptr);
    // The standard-length type accepts this pair, so the refusal comes from the kind alone.
    SetTypes(type, VDiagCodedType::A_UINT32, kNotGiven);
    VOutcome const outcome = Collect(type);
    EXPECT_TRUE(outcome.skipped);
    EXPECT_EQ(outcome.message, L"xsi::type=\"PARAM-LENGTH-INFO-TYPE\" is not supported.");

    NODX220::VDataObjectProp dop(nullptr);
    VDiagCodedAndPhysicalTypeSetting setting;
    try {
        // The static Collect starts from the DOP and has to deal with a missing coded type itself,
        // since there is nothing to send the visitor through.
        VDiagCodedTypeCollectVisitor::Collect(dop, setting, L"DOP_NoType");
        FAIL() << "no skip";
    } catch (VSkipDopImportException const& e) {
        EXPECT_EQ(e.GetMessage(), L"DIAG-CODED-TYPE is missing");
    }

    // The type gets its bit length only after it is set on the DOP, through the pointer the DOP
    // returns. The cast fits because the object was created as a VStandardLengthType.
    dop.SetDiagCodedType(new NODX220::VStandardLengthType(&dop));
    auto* pStandard = static_cast<NODX220::VStandardLengthType*>(dop.GetDiagCodedType());
    pStandard->SetBitLength(8);
    // The record from the skipped call is used again, and collecting must fill it just like a new
    // one.
    VDiagCodedTypeCollectVisitor::Collect(dop, setting, L"DOP_WithType");
    EXPECT_EQ(setting.mBitLength, 8u);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
