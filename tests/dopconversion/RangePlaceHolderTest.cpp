#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/DataTypeMinMaxValueDetector.h"
#include "dopconversion/RangePlaceHolder.h"
#include "importmodel/ImportModel.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VValue;

TEST(RangePlaceHolderTest, CopiesTheLimitsTheModelRangeHas)
{
    ImportTamo::VRange model;
    model.SetStartValue(VValue(L"5"));
    // The last two arguments become mbLowerOpen and mbUpperOpen; they come from the caller, as the
    // model range is given only a value here.
    VRangePlaceHolder placeHolder(&model, nullptr, true, false);
    EXPECT_TRUE(placeHolder.HasStartValue());
    EXPECT_EQ(placeHolder.GetStartValue(), VValue(L"5"));
    EXPECT_FALSE(placeHolder.HasEndValue());
    EXPECT_TRUE(placeHolder.mbLowerOpen);
    EXPECT_FALSE(placeHolder.mbUpperOpen);
    EXPECT_FALSE(placeHolder.mbSkipExclusion);
    EXPECT_FALSE(placeHolder.mbRemoved);
    EXPECT_EQ(placeHolder.mpOrg, &model);

    // A copy refers to the same model range, so original and copy both act on that one range.
    VRangePlaceHolder const copy(placeHolder);
    EXPECT_EQ(copy.mpOrg, &model);
    EXPECT_TRUE(copy.mbLowerOpen);
    EXPECT_EQ(copy.GetStartValue(), VValue(L"5"));
}

TEST(RangePlaceHolderTest, WriteBackSetsOnlyTheLimitsThePlaceHolderHas)
{
    ImportTamo::VRange model;
    VRangePlaceHolder placeHolder(&model, nullptr, false, false);
    EXPECT_FALSE(placeHolder.HasStartValue());
    EXPECT_FALSE(placeHolder.HasEndValue());
    placeHolder.SetStartValue(VValue(0));
    placeHolder.SetEndValue(VValue(255));
    placeHolder.WriteBack();
    EXPECT_EQ(model.GetStartValue(), VValue(0));
    EXPECT_EQ(model.GetEndValue(), VValue(255));

    // The place holder starts with the end 7 and then drops it. WriteBack skips a limit that is
    // not set instead of clearing it in the model, so 7 survives beside the new start 1. Unsetting
    // a limit is therefore no way to delete it from the model.
    ImportTamo::VRange partial;
    partial.SetEndValue(VValue(7));
    VRangePlaceHolder startOnly(&partial, nullptr, false, false);
    startOnly.UnsetEndValue();
    startOnly.SetStartValue(VValue(1));
    startOnly.WriteBack();
    EXPECT_EQ(partial.GetStartValue(), VValue(1));
    EXPECT_EQ(partial.GetEndValue(), VValue(7));
}

TEST(RangePlaceHolderTest, RemovingAnInvalidRangeTakesItOutOfTheDataType)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VIdentityDataType& dataType = doc.DataTypeCollection().AddNewIdentityDataType();
    ImportTamo::VInvalidRangeCollection& invalids = dataType.InvalidRangeCollection();
    // Two ranges are needed to show that removal picks the one the place holder refers to, not
    // just the first or the last.
    ImportTamo::VInvalidRange& kept = invalids.AddNewInvalidRange();
    ImportTamo::VInvalidRange& dropped = invalids.AddNewInvalidRange();

    VRangePlaceHolder placeHolder(&dropped.Range(), &invalids, false, false);
    placeHolder.RemoveOriginal();
    EXPECT_TRUE(placeHolder.mbRemoved);
    // The pointer is cleared with the removal, so callers must check mpOrg or mbRemoved before
    // they use the original again.
    EXPECT_EQ(placeHolder.mpOrg, nullptr);
    ASSERT_EQ(invalids.Count(), 1u);
    EXPECT_EQ(&invalids.Front(), &kept);
    // The removed range must not end up among the document's unattached objects either.
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
    // A second time does nothing.
    placeHolder.RemoveOriginal();
    EXPECT_TRUE(placeHolder.mbRemoved);
    EXPECT_EQ(invalids.Count(), 1u);
}

TEST(RangePlaceHolderTest, InvalidRangeOfUnknownCollectionIsKept)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VIdentityDataType& dataType = doc.DataTypeCollection().AddNewIdentityDataType();
    ImportTamo::VInvalidRange& invalid = dataType.InvalidRangeCollection().AddNewInvalidRange();
    // Without the collection an invalid range cannot be taken out. RemoveOriginal then changes
    // nothing, mbRemoved stays false, and a later WriteBack still reaches the model range.
    VRangePlaceHolder placeHolder(&invalid.Range(), nullptr, false, false);
    placeHolder.SetStartValue(VValue(3));
    placeHolder.RemoveOriginal();
    EXPECT_FALSE(placeHolder.mbRemoved);
    EXPECT_EQ(dataType.InvalidRangeCollection().Count(), 1u);
    placeHolder.WriteBack();
    EXPECT_EQ(invalid.GetStartValue(), VValue(3));
}

TEST(RangePlaceHolderTest, RemovingAScaleRangeLeavesItUncorrected)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VTextTableDataType& dataType = doc.DataTypeCollection().AddNewTextTableDataType();
    ImportTamo::VTextTableRow& row = dataType.TextTableRowCollection().AddNewTextTableRow();
    row.GetRange().SetStartValue(VValue(L"-10"));
    row.GetRange().SetEndValue(VValue(L"300"));

    // The collection is null here too, but the range belongs to a text table row. Removal is only
    // noted in mbRemoved: the row stays, mpOrg stays set, and the start 0 held by the place holder
    // does not replace the model's -10.
    VRangePlaceHolder placeHolder(&row.GetRange(), nullptr, false, false);
    placeHolder.SetStartValue(VValue(0));
    placeHolder.RemoveOriginal();
    EXPECT_TRUE(placeHolder.mbRemoved);
    EXPECT_EQ(placeHolder.mpOrg, &row.GetRange());
    EXPECT_EQ(row.GetRange().GetStartValue(), VValue(L"-10"));
    EXPECT_EQ(row.GetRange().GetEndValue(), VValue(L"300"));
}

TEST(RangePlaceHolderTest, ModelRangeIsRequired)
{
    OdxTestSupport::VLogCapture log;
    // The constructor itself must fail, before there is an object to use. The capture has to exist
    // by then, because the helper also looks for the error code and file name in the last log
    // line.
    RangesTest::ExpectAssertion(
        log, [] { VRangePlaceHolder(nullptr, nullptr, false, false); }, "mpOrg != 0", 60065,
        L"RangePlaceHolder.cpp");
}

TEST(DataTypeMinMaxValueDetectorTest, LimitsFromBitLengthAndEncoding)
{
    using ImportTamo::VProperties;
    // One coding and the limits expected of it. For n bits these are 0 to 2^n - 1 unsigned, and
    // -2^(n-1) to 2^(n-1) - 1 in two's complement, so a single signed bit gives -1 to 0.
    struct VCase {
        std::uint32_t bits;
        VProperties::VEncoding encoding;
        double min;
        double max;
    };
    // Limits are doubles, so the largest 64-bit values are compared after rounding:
    // 18446744073709551615 becomes 2^64. A width of 4294967295 bits gives the same maximum as 64
    // bits would.
    std::vector<VCase> const cases = {
        {8, VProperties::EncodingUnsigned, 0, 255},
        {16, VProperties::EncodingTwosComplement, -32768, 32767},
        {1, VProperties::EncodingTwosComplement, -1, 0},
        {32, VProperties::EncodingUnsigned, 0, 4294967295.0},
        {32, VProperties::EncodingTwosComplement, -2147483648.0, 2147483647.0},
        // Float and BCD codings are not told apart from unsigned ones.
        {32, VProperties::EncodingFloat32, 0, 4294967295.0},
        {16, VProperties::EncodingPackedBcd, 0, 65535},
        // Wider codings hold wider values; no width shifts out of range.
        {40, VProperties::EncodingUnsigned, 0, 1099511627775.0},
        {64, VProperties::EncodingTwosComplement, -9223372036854775808.0, 9223372036854775807.0},
        {4294967295u, VProperties::EncodingUnsigned, 0, 18446744073709551615.0},
        // No bits hold only the value 0.
        {0, VProperties::EncodingUnsigned, 0, 0},
        {0, VProperties::EncodingTwosComplement, 0, 0},
    };
    ImportTamo::VImportDoc doc;
    for (VCase const& c : cases) {
        ImportTamo::VIdentityDataType& identity = doc.MakeIdentityDataType();
        identity.CodedProperties().SetAtomicBitLength(c.bits);
        identity.CodedProperties().SetEncoding(c.encoding);
        // A new detector for each type keeps a limit found earlier from hiding one that was not
        // set.
        VDataTypeMinMaxValueDetector onIdentity;
        identity.Accept(onIdentity);
        EXPECT_EQ(onIdentity.GetMin(), c.min) << c.bits << " bits, encoding " << c.encoding;
        EXPECT_EQ(onIdentity.GetMax(), c.max) << c.bits << " bits, encoding " << c.encoding;

        // Linear types keep the width and encoding in their atom properties, not in the coded
        // properties, and must give the same limits.
        ImportTamo::VLinearDataType& linear = doc.MakeLinearDataType();
        linear.CodedAtomProperties().SetBitLength(c.bits);
        linear.CodedAtomProperties().SetEncoding(c.encoding);
        VDataTypeMinMaxValueDetector onLinear;
        linear.Accept(onLinear);
        EXPECT_EQ(onLinear.GetMin(), c.min);
        EXPECT_EQ(onLinear.GetMax(), c.max);
    }
}

TEST(DataTypeMinMaxValueDetectorTest, FieldLengthComesFromTheLengthDetector)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VTextTableDataType& textTable = doc.MakeTextTableDataType();
    // A field of two 8-bit atoms: 16 bits in all.
    textTable.CodedProperties().SetAtomicBitLength(8);
    textTable.CodedProperties().SetQuantity(ImportTamo::VProperties::QuantityField);
    // Equal minimum and maximum lengths fix the field at two atoms. Looking at the atom alone
    // would give 255 instead of 65535.
    textTable.CodedProperties().SetMinLength(2);
    textTable.CodedProperties().SetMaxLength(2);
    VDataTypeMinMaxValueDetector detector;
    textTable.Accept(detector);
    EXPECT_EQ(detector.GetMin(), 0);
    EXPECT_EQ(detector.GetMax(), 65535);
}

TEST(DataTypeMinMaxValueDetectorTest, CompositeTypesHaveNoLimits)
{
    ImportTamo::VImportDoc doc;
    // One detector visits all three types and still ends with 0 and 0. A coding of no bits gives
    // the same pair, so the result alone does not tell the two apart.
    VDataTypeMinMaxValueDetector detector;
    doc.MakePacketDataType().Accept(detector);
    doc.MakeMuxDataType().Accept(detector);
    doc.MakeStaticIterDataType().Accept(detector);
    EXPECT_EQ(detector.GetMin(), 0);
    EXPECT_EQ(detector.GetMax(), 0);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
