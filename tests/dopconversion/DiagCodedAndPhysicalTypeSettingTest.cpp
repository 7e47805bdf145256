/*
 * Checks what each kind of import model data type takes over from one settings record for its
 * coded side, its physical side and its display. A test fills the record, mostly starting from
 * SingleAtom, and Write sends a visitor built on it through the data type, whose getters are then
 * compared. A missing value or a bit length that does not divide ends in a skip exception with a
 * message, while a kind that cannot take the record ends in an assertion with a code. The
 * migration of empty byte fields also depends on the protocol and manufacturers in the shared
 * import environment, so its test sets them before each write.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"
#include "dopconversion/DiagCodedAndPhysicalTypeSettingVisitor.h"
#include "frame/ImportException.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VFieldProperties;
using ImportTamo::VPhysicalDisplayProperties;
using ImportTamo::VProperties;
using OdxTestSupport::VLogCapture;

// The record is taken as const, so a test can write the same one into several data types. Skips
// and assertions from the visitor pass through to the caller.
void Write(VDiagCodedAndPhysicalTypeSetting const& p_setting, ImportTamo::VDataType& p_dataType)
{
    VDiagCodedAndPhysicalTypeSettingVisitor visitor(p_setting);
    p_dataType.Accept(visitor);
}

// Sets the bit length together with its flag, since the getter goes by the flag. Minimum and
// maximum of 1 mean exactly one atom. A test that wants a field sets mbIsField and its own lengths
// afterwards.
VDiagCodedAndPhysicalTypeSetting SingleAtom(std::uint32_t p_bitLength)
{
    VDiagCodedAndPhysicalTypeSetting setting;
    setting.mBitLength = p_bitLength;
    setting.mbHasBitLength = true;
    setting.mFieldProperties.SetMinLength(1);
    setting.mFieldProperties.SetMaxLength(1);
    return setting;
}

// Without a skip the fixed text comes back, so a write that wrongly succeeds shows up as a message
// mismatch. Other exceptions are not caught and fail the test by themselves.
std::wstring SkipMessage(VDiagCodedAndPhysicalTypeSetting const& p_setting, ImportTamo::VDataType& p_dataType)
{
    try {
        Write(p_setting, p_dataType);
    } catch (VSkipDopImportException const& e) {
        return e.GetMessage();
    }
    return L"(no skip)";
}

class DiagCodedAndPhysicalTypeSettingTest : public ::testing::Test {
protected:
    VLogCapture mLog;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(DiagCodedAndPhysicalTypeSettingTest, RecordGettersSkipWhenValueIsMissing)
{
    // As built, the record has none of the three optional values, so each getter must skip with
    // its own message and not return a default.
    VDiagCodedAndPhysicalTypeSetting setting;
    EXPECT_FALSE(setting.HasBitLength());
    auto messageOf = [](auto&& p_call) {
        try {
            p_call();
        } catch (VSkipDopImportException const& e) {
            // The record does not know which element it belongs to, so its skip must leave the
            // element id empty.
            EXPECT_TRUE(e.GetElementId().empty());
            return e.GetMessage();
        }
        // Both returns of the lambda must deduce the same type. A bare literal here would not
        // compile next to the std::wstring returned above.
        return std::wstring(L"(no skip)");
    };
    EXPECT_EQ(messageOf([&] { setting.GetBitLength(); }), L"No Bitlength available");
    EXPECT_EQ(messageOf([&] { setting.GetBitMask(); }), L"No Bitmask available");
    EXPECT_EQ(messageOf([&] { setting.GetPrecision(); }), L"No Precision available");

    // Each value is set together with its flag. The values differ from one another, so a getter
    // that returned the wrong member would be noticed.
    setting.mBitLength = 12;
    setting.mbHasBitLength = true;
    setting.mBitMask = 0xF0;
    setting.mbHasBitMask = true;
    setting.mPrecision = 3;
    setting.mbHasPrecision = true;
    EXPECT_EQ(setting.GetBitLength(), 12u);
    EXPECT_EQ(setting.GetBitMask(), 0xF0u);
    EXPECT_EQ(setting.GetPrecision(), 3u);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, DivisibilityCheck)
{
    struct VCase {
        std::uint32_t bitLength;
        std::uint32_t atomSize;
        std::wstring message;  // empty: passes
    };
    // Zero bits pass with a real atom size, while 76 fails because 9 * 8 leaves 4. An atom size of
    // zero must be caught before the division and has its own wording. The largest 32-bit value
    // must be printed as unsigned, not as -1.
    std::vector<VCase> const cases = {
        {80, 8, L""},
        {0, 8, L""},
        {76, 8, L"BIT-LENGTH=\"76\" is not divisible by 8"},
        {12, 0, L"BIT-LENGTH=\"12\" is not divisible by zero"},
        {4294967295u, 2, L"BIT-LENGTH=\"4294967295\" is not divisible by 2"},
    };
    for (VCase const& c : cases) {
        VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(c.bitLength);
        std::wstring message;
        try {
            setting.CheckBitLengthDivisibleBy(c.atomSize);
        } catch (VSkipDopImportException const& e) {
            message = e.GetMessage();
        }
        EXPECT_EQ(message, c.message) << c.bitLength << " / " << c.atomSize;
    }

    // Asking for the check without a bit length is an error of the caller, so it ends in an
    // assertion and not in a skip of the DOP.
    VDiagCodedAndPhysicalTypeSetting noBitLength;
    try {
        noBitLength.CheckBitLengthDivisibleBy(8);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetExpression(), "HasBitLength()");
        EXPECT_EQ(e.GetErrorCode(), 60031);
    }
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, NameTables)
{
    // Values past either end of a table must give the spaced-out text and not read outside it. The
    // coded and physical tables number their types differently: A_BYTEFIELD is 7 in the first and
    // 5 in the second, so a value of one must not be looked up in the other.
    EXPECT_STREQ(CodedDataTypeToString(0), L"A_INT32");
    EXPECT_STREQ(CodedDataTypeToString(6), L"A_UNICODE2STRING");
    EXPECT_STREQ(CodedDataTypeToString(7), L"A_BYTEFIELD");
    EXPECT_STREQ(CodedDataTypeToString(8), L"C O D E D   U N K N O W N");
    EXPECT_STREQ(CodedDataTypeToString(-1), L"C O D E D   U N K N O W N");
    EXPECT_STREQ(PhysicalDataTypeToString(4), L"A_UNICODE2STRING");
    EXPECT_STREQ(PhysicalDataTypeToString(5), L"A_BYTEFIELD");
    EXPECT_STREQ(PhysicalDataTypeToString(6), L"P H Y S I C A L   U N K N O W N");
    EXPECT_STREQ(EncodingToString(0), L"BCD-P");
    EXPECT_STREQ(EncodingToString(2), L"1C");
    EXPECT_STREQ(EncodingToString(9), L"Windows-1252");
    EXPECT_STREQ(EncodingToString(10), L"NONE");
    EXPECT_STREQ(EncodingToString(11), L"E N C O D I N G   U N K N O W N");
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, IdentityOfSingleAtom)
{
    // The coded encoding and the field flag stay as built and must arrive as EncodingUnsigned and
    // QuantityAtom.
    VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(16);
    setting.mbHighLowByteOrder = true;
    setting.mBitMask = 0x0FFF;
    setting.mbHasBitMask = true;
    setting.mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatDec;
    setting.mPrecision = 2;
    setting.mbHasPrecision = true;
    auto& dataType = mDoc.MakeIdentityDataType();
    Write(setting, dataType);

    ImportTamo::VCodedProperties const& coded = dataType.CodedProperties();
    EXPECT_EQ(coded.GetQuantity(), VProperties::QuantityAtom);
    EXPECT_EQ(coded.GetAtomicBitLength(), 16u);
    EXPECT_EQ(coded.GetMinLength(), 1u);
    EXPECT_EQ(coded.GetMaxLength(), 1u);
    EXPECT_EQ(coded.GetByteOrder(), VProperties::ByteOrderHighLow);
    EXPECT_EQ(coded.GetEncoding(), VProperties::EncodingUnsigned);
    EXPECT_EQ(coded.GetBitMask(), 0x0FFFu);
    // The identity kind keeps the display format of the record even though a precision is present.
    // The linear kind below is expected to get DisplayFormatPrecision in that case.
    EXPECT_EQ(dataType.PhysicalDisplayProperties().GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatDec);
    EXPECT_EQ(dataType.PhysicalDisplayProperties().GetPrecision(), 2u);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, IdentityOfFieldAndLeadingLengthByteField)
{
    // For a field the bit length is that of one atom, here 8 bits per character, and the field
    // properties hold the number of atoms.
    VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(8);
    setting.mbIsField = true;
    setting.mCodedEncoding = VProperties::Encoding8BitString;
    setting.mFieldProperties.SetMinLength(2);
    setting.mFieldProperties.SetMaxLength(10);
    setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoTerminatedString);
    auto& text = mDoc.MakeIdentityDataType();
    Write(setting, text);
    EXPECT_EQ(text.CodedProperties().GetQuantity(), VProperties::QuantityField);
    EXPECT_EQ(text.CodedProperties().GetSizeInfo(), VFieldProperties::SizeInfoTerminatedString);
    EXPECT_EQ(text.CodedProperties().GetMinLength(), 2u);
    EXPECT_EQ(text.CodedProperties().GetMaxLength(), 10u);
    EXPECT_EQ(text.CodedProperties().GetAtomicBitLength(), 8u);
    EXPECT_EQ(text.CodedProperties().GetEncoding(), VProperties::Encoding8BitString);

    // A byte field behind a 2-byte length field still becomes a text of 1 to
    // 255 bytes with a one-byte length.
    setting.mCodedEncoding = VProperties::EncodingUnsigned;
    setting.mbLeadingLengthByteField = true;
    setting.mFieldProperties.SetMinLength(0);
    setting.mFieldProperties.SetMaxLength(65534);
    setting.mFieldProperties.SetSizeInfo(VFieldProperties::SizeInfoLeadingLength2Bytes);
    // A new data type is used, so nothing written for the text above can make the following checks
    // pass.
    auto& byteField = mDoc.MakeIdentityDataType();
    Write(setting, byteField);
    // Encoding and display format are replaced as well: the record says EncodingUnsigned, yet the
    // data type must become an 8-bit string shown as text.
    EXPECT_EQ(byteField.CodedProperties().GetEncoding(), VProperties::Encoding8BitString);
    EXPECT_EQ(byteField.PhysicalDisplayProperties().GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatText);
    EXPECT_EQ(byteField.CodedProperties().GetSizeInfo(), VFieldProperties::SizeInfoLeadingLength1Byte);
    EXPECT_EQ(byteField.CodedProperties().GetMinLength(), 1u);
    EXPECT_EQ(byteField.CodedProperties().GetMaxLength(), 255u);

    // A field without bit length cannot be written.
    setting.mbHasBitLength = false;
    // The record still holds a bit length of 8. The cleared flag alone must make the write skip.
    EXPECT_EQ(SkipMessage(setting, mDoc.MakeIdentityDataType()), L"No Bitlength available");
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, EmptyByteFieldMigrationDependsOnManufacturers)
{
    struct VCase {
        int protocol;
        int source;
        int target;
        bool migrated;
    };
    // In these rows migration takes place with protocol 2, source 8 or 9, and target 4, 8 or 9.
    // The other rows break this by the protocol (1/8/4), the source (2/36/4 and 2/4/8), the target
    // (2/8/10) or both manufacturers (2/36/36).
    std::vector<VCase> const cases = {
        {2, 8, 4, true},   {2, 9, 8, true},    {2, 8, 9, true},    {2, 36, 4, false},
        {2, 8, 10, false}, {1, 8, 4, false},   {2, 4, 8, false},   {2, 36, 36, false},
    };
    for (VCase const& c : cases) {
        // The environment is shared, so all three values are set anew for each row. Otherwise a
        // row would depend on the one before it.
        VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
        environment.mProtocolStandard = static_cast<NODXACCESS::VProtocolStandard>(c.protocol);
        environment.mSourceManufacturer = static_cast<NODXACCESS::VManufacturer>(c.source);
        environment.mTargetManufacturer = static_cast<NODXACCESS::VManufacturer>(c.target);

        VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(8);
        setting.mbIsField = true;
        // Lengths of 0 to 0 are what makes the field empty. Migration widens them to 1 to 1, and
        // without it they must stay 0.
        setting.mFieldProperties.SetMinLength(0);
        setting.mFieldProperties.SetMaxLength(0);
        auto& dataType = mDoc.MakeIdentityDataType();
        dataType.SetOdxId(L"DOP_Empty");
        // The old description has to be there before the write, so that the test can tell text put
        // in front of it from text that replaces it.
        dataType.SetDescription(L"Old text");
        Write(setting, dataType);

        std::string const label = std::to_string(c.protocol) + "/" + std::to_string(c.source) + "/" +
                                  std::to_string(c.target);
        ImportTamo::VAttribute const* attribute =
            dataType.AttributeCollection().Find(L"IsEmptyMinMaxLengthTypeByteField");
        if (c.migrated) {
            EXPECT_EQ(dataType.CodedProperties().GetMinLength(), 1u) << label;
            EXPECT_EQ(dataType.CodedProperties().GetMaxLength(), 1u) << label;
            // The attribute is dereferenced next, so a null pointer has to end the test here.
            ASSERT_NE(attribute, nullptr) << label;
            EXPECT_EQ(attribute->GetDisplayName(), L"DataType is empty MIN-MAX-LENGTH-TYPE BYTEFIELD");
            EXPECT_EQ(attribute->GetValue(), L"yes");
            // The note is followed by CR LF and then the old text. The name in it is taken from
            // the data type itself, so the expected text follows whatever GetIdentifyingText
            // builds.
            EXPECT_EQ(dataType.GetDescription(), L"Migrated empty MIN-MAX-LENGTH-TYPE BYTEFIELD <" +
                                                     dataType.GetIdentifyingText() + L">\r\nOld text");
        } else {
            EXPECT_EQ(dataType.CodedProperties().GetMinLength(), 0u) << label;
            EXPECT_EQ(dataType.CodedProperties().GetMaxLength(), 0u) << label;
            EXPECT_EQ(attribute, nullptr) << label;
            EXPECT_EQ(dataType.GetDescription(), L"Old text") << label;
        }
    }
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, LinearPhysicalAtomWithPrecision)
{
    struct VCase {
        std::uint32_t codedBits;
        VProperties::VEncoding physicalEncoding;
        bool field;
        VProperties::VEncoding encoding;
        std::uint32_t bitLength;
    };
    // A precision makes the physical atom a float, even from EncodingUnsigned. 32 bits are
    // expected for a single coded atom of up to 32 bits whose physical encoding is not Float64. A
    // coded length of 40, a physical Float64 or a field gives Float64 with 64 bits, so the 8-bit
    // field gets 64 while the 16-bit atom gets 32.
    std::vector<VCase> const cases = {
        {16, VProperties::EncodingFloat32, false, VProperties::EncodingFloat32, 32},
        {32, VProperties::EncodingUnsigned, false, VProperties::EncodingFloat32, 32},
        {16, VProperties::EncodingFloat64, false, VProperties::EncodingFloat64, 64},
        {40, VProperties::EncodingFloat32, false, VProperties::EncodingFloat64, 64},
        {8, VProperties::EncodingFloat32, true, VProperties::EncodingFloat64, 64},
    };
    for (VCase const& c : cases) {
        VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(c.codedBits);
        setting.mbIsField = c.field;
        setting.mPhysicalEncoding = c.physicalEncoding;
        setting.mPrecision = 2;
        setting.mbHasPrecision = true;
        auto& dataType = mDoc.MakeLinearDataType();
        Write(setting, dataType);
        EXPECT_EQ(dataType.PhysicalAtomProperties().GetEncoding(), c.encoding) << c.codedBits;
        EXPECT_EQ(dataType.PhysicalAtomProperties().GetBitLength(), c.bitLength) << c.codedBits;
        EXPECT_EQ(dataType.PhysicalDisplayProperties().GetDisplayFormat(),
                  VPhysicalDisplayProperties::DisplayFormatPrecision);
        EXPECT_EQ(dataType.PhysicalDisplayProperties().GetPrecision(), 2u);
    }
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, LinearWithoutPrecisionIsAnInteger)
{
    // The physical encoding is a float but no precision is given, so the linear kind must fall
    // back to an integer: 12 bits, two's complement, shown as signed decimal.
    VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(12);
    setting.mPhysicalEncoding = VProperties::EncodingFloat32;
    setting.mCodedEncoding = VProperties::EncodingTwosComplement;
    setting.mbHighLowByteOrder = true;
    auto& dataType = mDoc.MakeLinearDataType();
    Write(setting, dataType);
    EXPECT_EQ(dataType.CodedAtomProperties().GetBitLength(), 12u);
    EXPECT_EQ(dataType.CodedAtomProperties().GetEncoding(), VProperties::EncodingTwosComplement);
    EXPECT_EQ(dataType.CodedAtomProperties().GetByteOrder(), VProperties::ByteOrderHighLow);
    // The record has no mask, and the data type must then have none at all, which is different
    // from a mask of 0.
    EXPECT_FALSE(dataType.CodedAtomProperties().HasBitMask());
    EXPECT_EQ(dataType.PhysicalAtomProperties().GetBitLength(), 12u);
    EXPECT_EQ(dataType.PhysicalAtomProperties().GetEncoding(), VProperties::EncodingTwosComplement);
    EXPECT_EQ(dataType.PhysicalDisplayProperties().GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatDec);
    EXPECT_TRUE(dataType.PhysicalDisplayProperties().IsSigned());

    // The coded encoding is still two's complement. An unsigned result therefore shows that the
    // physical encoding decides the sign here.
    setting.mPhysicalEncoding = VProperties::EncodingUnsigned;
    auto& unsignedType = mDoc.MakePiecewiseLinearDataType();
    Write(setting, unsignedType);
    EXPECT_FALSE(unsignedType.PhysicalDisplayProperties().IsSigned());
    EXPECT_EQ(unsignedType.PhysicalAtomProperties().GetEncoding(), VProperties::EncodingUnsigned);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, PiecewiseLinearAndValueTableKeepPhysicalAtomWithPrecision)
{
    VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(16);
    setting.mPhysicalEncoding = VProperties::EncodingFloat64;
    setting.mPrecision = 4;
    setting.mbHasPrecision = true;

    auto& piecewise = mDoc.MakePiecewiseLinearDataType();
    Write(setting, piecewise);
    // The linear kind turns the same 16-bit atom with a physical Float64 into a 64-bit float. The
    // piecewise linear kind must keep 16 unsigned bits, and only its display takes the precision.
    EXPECT_EQ(piecewise.PhysicalAtomProperties().GetBitLength(), 16u);
    EXPECT_EQ(piecewise.PhysicalAtomProperties().GetEncoding(), VProperties::EncodingUnsigned);
    EXPECT_EQ(piecewise.PhysicalDisplayProperties().GetDisplayFormat(),
              VPhysicalDisplayProperties::DisplayFormatPrecision);
    EXPECT_EQ(piecewise.PhysicalDisplayProperties().GetPrecision(), 4u);

    // The value table takes the bit length also for a field.
    setting.mbIsField = true;
    auto& valueTable = mDoc.MakeValueTableDataType();
    Write(setting, valueTable);
    EXPECT_EQ(valueTable.CodedAtomProperties().GetBitLength(), 16u);
    EXPECT_EQ(valueTable.PhysicalAtomProperties().GetBitLength(), 16u);
    EXPECT_EQ(valueTable.PhysicalDisplayProperties().GetDisplayFormat(),
              VPhysicalDisplayProperties::DisplayFormatPrecision);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, FormulaAndProcedurePhysicalValues)
{
    struct VCase {
        VProperties::VEncoding physicalEncoding;
        bool precision;
        VProperties::VEncoding encoding;
        std::uint32_t bitLength;
        VPhysicalDisplayProperties::VDisplayFormat displayFormat;
    };
    // The coded atom has 16 bits in each row, yet the physical lengths are 64, 32 and 0. The
    // physical length of a formula is thus not copied from the coded atom, and a string gets none.
    std::vector<VCase> const cases = {
        {VProperties::EncodingFloat64, true, VProperties::EncodingFloat32, 64,
         VPhysicalDisplayProperties::DisplayFormatPrecision},
        {VProperties::EncodingTwosComplement, false, VProperties::EncodingTwosComplement, 32,
         VPhysicalDisplayProperties::DisplayFormatDec},
        {VProperties::EncodingUcs2String, false, VProperties::EncodingUcs2String, 0,
         VPhysicalDisplayProperties::DisplayFormatDec},
    };
    for (VCase const& c : cases) {
        VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(16);
        setting.mPhysicalEncoding = c.physicalEncoding;
        // The value is 3 in each row and only the flag changes. Without the flag the data type
        // must keep precision 0, so the stale 3 must not be written.
        setting.mPrecision = 3;
        setting.mbHasPrecision = c.precision;
        auto& formula = mDoc.MakeFormulaDataType();
        Write(setting, formula);
        EXPECT_EQ(formula.CodedAtomProperties().GetBitLength(), 16u);
        EXPECT_EQ(formula.PhysicalAtomProperties().GetEncoding(), c.encoding) << c.physicalEncoding;
        EXPECT_EQ(formula.PhysicalAtomProperties().GetBitLength(), c.bitLength) << c.physicalEncoding;
        EXPECT_EQ(formula.PhysicalAtomProperties().GetDisplayFormat(), c.displayFormat) << c.physicalEncoding;
        EXPECT_EQ(formula.PhysicalAtomProperties().GetPrecision(), c.precision ? 3u : 0u);
    }

    VDiagCodedAndPhysicalTypeSetting setting = SingleAtom(24);
    setting.mPhysicalEncoding = VProperties::EncodingTwosComplement;
    setting.mPrecision = 1;
    setting.mbHasPrecision = true;
    auto& procedure = mDoc.MakeProcedureDataType();
    Write(setting, procedure);
    EXPECT_EQ(procedure.CodedProperties().GetAtomicBitLength(), 24u);
    // Unlike the formula, the procedure takes the physical length from the coded side, 24 bits.
    // The precision still turns the two's complement encoding into a float.
    EXPECT_EQ(procedure.PhysicalProperties().GetAtomicBitLength(), 24u);
    EXPECT_EQ(procedure.PhysicalProperties().GetEncoding(), VProperties::EncodingFloat32);
    EXPECT_EQ(procedure.PhysicalProperties().GetDisplayFormat(), VPhysicalDisplayProperties::DisplayFormatPrecision);
    EXPECT_EQ(procedure.PhysicalProperties().GetPrecision(), 1u);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, TextTable)
{
    // The record as built has no bit length, and a text table needs one, so the write skips.
    VDiagCodedAndPhysicalTypeSetting setting;
    EXPECT_EQ(SkipMessage(setting, mDoc.MakeTextTableDataType()), L"No Bitlength available");

    // Assigning a whole new record resets each member. The minimum length stays 1 from SingleAtom
    // and only the maximum is raised, so the field runs from 1 to 4 bytes.
    setting = SingleAtom(8);
    setting.mbIsField = true;
    setting.mCodedEncoding = VProperties::Encoding8BitString;
    setting.mFieldProperties.SetMaxLength(4);
    setting.mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatText;
    auto& dataType = mDoc.MakeTextTableDataType();
    Write(setting, dataType);
    EXPECT_EQ(dataType.CodedProperties().GetAtomicBitLength(), 8u);
    EXPECT_EQ(dataType.CodedProperties().GetMaxLength(), 4u);
    EXPECT_EQ(dataType.CodedProperties().GetQuantity(), VProperties::QuantityField);
    EXPECT_EQ(dataType.CodedProperties().GetEncoding(), VProperties::Encoding8BitString);
}

TEST_F(DiagCodedAndPhysicalTypeSettingTest, CompositeKinds)
{
    VDiagCodedAndPhysicalTypeSetting const setting = SingleAtom(8);
    // A packet and a mux have nothing to take from the record, but visiting them is allowed. The
    // iteration kinds below must not be reached with it.
    EXPECT_NO_THROW(Write(setting, mDoc.MakePacketDataType()));
    EXPECT_NO_THROW(Write(setting, mDoc.MakeMuxDataType()));

    struct VCase {
        ImportTamo::VDataType* dataType;
        // Each iteration kind has its own code, so a match also shows which visit method raised
        // the assertion.
        int code;
    };
    std::vector<VCase> const cases = {
        {&mDoc.MakeStaticIterDataType(), 60045},
        {&mDoc.MakeNumeratorIterDataType(), 600046},
        {&mDoc.MakeEndOfServiceIterDataType(), 600047},
        {&mDoc.MakeEndMarkerIterDataType(), 600048},
    };
    for (VCase const& c : cases) {
        try {
            Write(setting, *c.dataType);
            // ADD_FAILURE does not leave the test, so the remaining kinds are still tried after
            // one fails.
            ADD_FAILURE() << "no assertion for " << c.code;
        } catch (VLgAssertException const& e) {
            EXPECT_EQ(e.GetErrorCode(), c.code);
            EXPECT_EQ(e.GetExpression(), "false");
        }
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
