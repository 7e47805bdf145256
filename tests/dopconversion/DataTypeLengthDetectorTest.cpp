/*
 * Runs the length detector as a visitor over import model data types and checks its three answers:
 * total bit length, whether the length is fixed, and byte order. Each data type is made in the
 * fixture's document, gets its coded properties, and then goes through Detect, which uses a fresh
 * detector, so no answer carries over between cases. One table covers the length arithmetic of
 * coded fields, a second one the kinds of data type, and a separate test the size info that ends
 * in an assertion.
 */
#include <gtest/gtest.h>

#include <vector>

#include "LogCapture.h"
#include "dopconversion/DataTypeLengthDetector.h"
#include "importmodel/ImportModel.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VFieldProperties;
using ImportTamo::VProperties;

// An assertion raised during the visit passes through to the caller, which the test for the
// unknown size info relies on.
VDataTypeLengthDetector Detect(ImportTamo::VDataType& p_dataType)
{
    VDataTypeLengthDetector detector;
    p_dataType.Accept(detector);
    return detector;
}

class DataTypeLengthDetectorTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(DataTypeLengthDetectorTest, FieldsAndAtomsOfCodedProperties)
{
    struct VCase {
        char const* what;
        bool field;
        std::uint32_t atomBits;
        std::uint32_t minLength;
        std::uint32_t maxLength;
        int sizeInfo;
        std::uint32_t bitLength;
        bool fixed;
    };
    // Serves both as the MAX-LENGTH of an open-ended field and as the cap of the result: kMax / 8
    // atoms of 16 bits would need more than 32 bits, so kMax is expected.
    std::uint32_t const kMax = 0xFFFFFFFFu;
    std::vector<VCase> const cases = {
        {"one 16-bit atom", false, 16, 0, 0, 0, 16, true},
        {"byte field, one-byte length", true, 8, 0, 255, 1, 255 * 8 + 8, false},
        {"five-byte length", true, 8, 3, 3, 5, 3 * 8 + 40, true},
        {"zero-terminated ASCII of 10", true, 8, 1, 10, 7, 88, false},
        {"terminated field", true, 8, 10, 10, 6, 88, true},
        {"terminated kind 9", true, 16, 0, 4, 9, 80, false},
        {"no length, no size info", true, 8, 0, 0, 0, 0, true},
        {"UCS-2 string to the end", true, 16, 0, 20, 0, 320, false},
        // Without MAX-LENGTH a terminated field runs up to 2^32 - 1 atoms:
        // the length is held as the largest one, not wrapped.
        {"terminated, no MAX-LENGTH", true, 8, 0, kMax, 7, kMax, false},
        {"to the end, no MAX-LENGTH", true, 8, 0, kMax, 0, kMax, false},
        {"length prefix, huge", true, 16, 0, kMax / 8, 4, kMax, false},
        {"exactly 2^32 - 1 bits", true, 1, 0, kMax, 0, kMax, false},
    };
    // The expected length is MAX-LENGTH times the atom size plus the length prefix or terminator.
    // Five length bytes on 3 atoms of 8 bits give 24 + 40 = 64. Kind 9 adds one 16-bit atom: 4 *
    // 16 + 16 = 80. A field is fixed when both lengths are equal.
    for (VCase const& c : cases) {
        auto& dataType = mDoc.MakeIdentityDataType();
        ImportTamo::VCodedProperties& coded = dataType.CodedProperties();
        coded.SetAtomicBitLength(c.atomBits);
        coded.SetMinLength(c.minLength);
        coded.SetMaxLength(c.maxLength);
        // Setting a size info, even 0, tells a field from a single atom. With both lengths 0 the
        // first row still has 16 bits, while the field row with size info 0 has none.
        if (c.field) {
            coded.SetSizeInfo(static_cast<VFieldProperties::VSizeInfo>(c.sizeInfo));
        }
        VDataTypeLengthDetector const detector = Detect(dataType);
        EXPECT_EQ(detector.GetBitLength(), c.bitLength) << c.what;
        EXPECT_EQ(detector.IsFixedLength(), c.fixed) << c.what;
        EXPECT_FALSE(detector.IsHighLowByteOrder()) << c.what;
    }
}

TEST_F(DataTypeLengthDetectorTest, UnknownSizeInfoIsAnInternalError)
{
    auto& dataType = mDoc.MakeTextTableDataType();
    // The table above stops at 9, so 10 is a value without a length rule. It must raise the
    // assertion and not yield some length.
    dataType.CodedProperties().SetSizeInfo(static_cast<VFieldProperties::VSizeInfo>(10));
    try {
        Detect(dataType);
        FAIL() << "no assertion";
    } catch (VLgAssertException const& e) {
        EXPECT_EQ(e.GetErrorCode(), 60023);
        EXPECT_EQ(e.GetExpression(), "false");
    }
}

TEST_F(DataTypeLengthDetectorTest, EveryKind)
{
    auto& textTable = mDoc.MakeTextTableDataType();
    textTable.CodedProperties().SetAtomicBitLength(4);
    textTable.CodedProperties().SetByteOrder(VProperties::ByteOrderHighLow);
    auto& procedure = mDoc.MakeProcedureDataType();
    procedure.CodedProperties().SetAtomicBitLength(32);
    auto& linear = mDoc.MakeLinearDataType();
    linear.CodedAtomProperties().SetBitLength(12);
    linear.CodedAtomProperties().SetByteOrder(VProperties::ByteOrderHighLow);
    auto& piecewise = mDoc.MakePiecewiseLinearDataType();
    piecewise.CodedAtomProperties().SetBitLength(9);
    auto& valueTable = mDoc.MakeValueTableDataType();
    valueTable.CodedAtomProperties().SetBitLength(7);
    valueTable.CodedAtomProperties().SetByteOrder(VProperties::ByteOrderHighLow);
    auto& formula = mDoc.MakeFormulaDataType();
    formula.CodedAtomProperties().SetBitLength(64);

    struct VCase {
        ImportTamo::VDataType* dataType;
        std::uint32_t bitLength;
        bool highLow;
        bool fixed;
    };
    // The rows keep plain pointers, so the data types must stay at their place in mDoc while
    // further ones are made.
    std::vector<VCase> const cases = {
        {&textTable, 4, true, true},
        {&procedure, 32, false, true},
        // The atom-only kinds leave the fixed-length answer as built.
        {&linear, 12, true, false},
        {&piecewise, 9, false, false},
        {&valueTable, 7, true, false},
        {&formula, 64, false, false},
        // Composite kinds change nothing.
        {&mDoc.MakePacketDataType(), 0, false, false},
        {&mDoc.MakeMuxDataType(), 0, false, false},
        {&mDoc.MakeStaticIterDataType(), 0, false, false},
        {&mDoc.MakeNumeratorIterDataType(), 0, false, false},
        {&mDoc.MakeEndOfServiceIterDataType(), 0, false, false},
        {&mDoc.MakeEndMarkerIterDataType(), 0, false, false},
    };
    for (VCase const& c : cases) {
        VDataTypeLengthDetector const detector = Detect(*c.dataType);
        // The kind name is narrowed character by character for the failure text, which keeps it
        // readable only for ASCII names.
        std::wstring const kind = ImportTamo::DataTypeKindName(c.dataType->GetKind());
        EXPECT_EQ(detector.GetBitLength(), c.bitLength) << std::string(kind.begin(), kind.end());
        EXPECT_EQ(detector.IsHighLowByteOrder(), c.highLow) << std::string(kind.begin(), kind.end());
        EXPECT_EQ(detector.IsFixedLength(), c.fixed) << std::string(kind.begin(), kind.end());
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
