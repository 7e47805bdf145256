/*
 * Checks which pairs of coded and physical type the identity conversion accepts, and what a DOP
 * with such a pair turns into. The first test asks the creator directly for each pair of enum
 * values. The second loads ODX text and runs the conversion, so it also sees the coded properties
 * of the result and the skip message that a refused pair ends in.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "DataObjectPropFixture.h"
#include "dopconversion/IdentityCompuMethodCreator.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

// Exactly these pairs are the same value on both sides; every other pair of
// the 8 x 6 is refused.
TEST(IdentityCompuMethodCreatorTest, SupportsExactlyThePairsOfOneValue)
{
    using Coded = NODX220::VDiagCodedType;
    using Physical = NODX220::VPhysicalType;
    std::set<std::pair<int, int>> const supported = {
        {Coded::A_INT32, Physical::A_INT32},
        {Coded::A_UINT32, Physical::A_UINT32},
        {Coded::A_FLOAT32, Physical::A_FLOAT32},
        {Coded::A_FLOAT64, Physical::A_FLOAT64},
        {Coded::A_BYTEFIELD, Physical::A_BYTEFIELD},
        {Coded::A_UNICODE2STRING, Physical::A_UNICODE2STRING},
        {Coded::A_ASCIISTRING, Physical::A_UNICODE2STRING},
        {Coded::A_UTF8STRING, Physical::A_UNICODE2STRING},
    };
    VIdentityCompuMethodCreator creator;
    // Both loops include the Unknown value at their end. It is in no supported pair, so it has to
    // be refused as well. The casts rely on the enumerators following each other without gaps.
    for (int coded = Coded::A_INT32; coded <= Coded::eCodedDataTypeUnknown; ++coded) {
        for (int physical = Physical::A_INT32; physical <= Physical::ePhysicalDataTypeUnknown; ++physical) {
            auto const codedType = static_cast<Coded::VCodedDataType>(coded);
            auto const physicalType = static_cast<Physical::VPhysicalDataType>(physical);
            EXPECT_EQ(creator.IsSupported(codedType, physicalType), supported.count({coded, physical}) == 1)
                << coded << "/" << physical;
        }
    }
}

class IdentityConversionTest : public VDataObjectPropFixture {};

TEST_F(IdentityConversionTest, AsciiTextBecomesAnIdentityTypeAndByteFieldTextIsRefused)
{
    Load(Odx(Dop("Ascii", CompuMethod("IDENTICAL"), StandardLength("A_ASCIISTRING", 80, "BASE-TYPE-ENCODING=\"ISO-8859-1\""),
                 Physical("A_UNICODE2STRING")) +
             Dop("Bytes", CompuMethod("IDENTICAL"), StandardLength("A_BYTEFIELD", 16), Physical("A_UNICODE2STRING")) +
             Dop("Signs", CompuMethod("IDENTICAL"), StandardLength("A_INT32", 16), Physical("A_UINT32"))));
    // A null result is ruled out before the properties are read. The 80 bits of the coded type
    // hold 8-bit characters, so the maximum length is 80 / 8 = 10.
    auto* pAscii = ConvertTo<ImportTamo::VIdentityDataType>(L"Ascii");
    ASSERT_NE(pAscii, nullptr);
    EXPECT_EQ(pAscii->CodedProperties().GetEncoding(), ImportTamo::VProperties::Encoding8BitString);
    EXPECT_EQ(pAscii->CodedProperties().GetMaxLength(), 10u);
    EXPECT_EQ(SkipOf(L"Bytes"), SkipText(L"Bytes",
                                         L"Combination of INTERNAL-/PHYSICAL Type is not supported.  "
                                         L"(A_BYTEFIELD/A_UNICODE2STRING)"));
    // Equal width is not enough: both sides are integers, but a negative coded value has no equal
    // on the unsigned side.
    EXPECT_EQ(SkipOf(L"Signs"),
              SkipText(L"Signs", L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_INT32/A_UINT32)"));
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
