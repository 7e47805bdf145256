// The wire-order view of a PARAM list: start bits, sorting and the records.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "CaseName.h"
#include "LayoutFixture.h"
#include "ParamViewTestSupport.h"
#include "frame/ImportException.h"
#include "odxaccess/ParamCollectionView.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/Sdg.h"
#include "odxsmidgets/LgAssertException.h"

namespace NODXACCESS {
namespace {

using namespace NODX220;
using namespace ParamViewTestSupport;

// One PARAM list given as XML text, with the records the view must yield for it. An empty start
// bit in expected means that the record has no position at all, which is not the same as position
// 0.
struct VStartBitCase {
    char const* name;
    std::string params;
    std::vector<VPlaced> expected;  // in view order

    // gtest prints the parameter of a failing case through this operator; without it the message
    // would show the raw bytes of the struct.
    friend std::ostream& operator<<(std::ostream& p_out, VStartBitCase const& p_case) { return p_out << p_case.name; }
};

class ParamCollectionViewStartBits : public ::testing::TestWithParam<VStartBitCase> {
protected:
    OdxTestSupport::VLogCapture mLog;
};

// Construction alone places and sorts: the test calls nothing between building the view and
// comparing it. Names and start bits are compared as one ordered list, so a right position in the
// wrong order fails too.
TEST_P(ParamCollectionViewStartBits, PlacesAndSortsTheRecords)
{
    VStartBitCase const& testCase = GetParam();
    OdxTestSupport::VLayoutDocument const document(StructureDocument(testCase.params));
    // The last argument picks the placement rule. With true a start bit is 8 × byte + 8 - length -
    // bit for a PARAM inside one byte; the Intel cases further down pass false. The view is built
    // over the document's own PARAMs, so the document is declared first and destroyed last.
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    EXPECT_EQ(Placements(view), testCase.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ParamCollectionViewStartBits,
                         ::testing::Values(
        VStartBitCase{"BytePositionsOutOfOrder",
                      ValueParam("C", "D8", "2") + ValueParam("A", "D8", "0") + ValueParam("B", "D8", "1"),
                      {{"A", 0}, {"B", 8}, {"C", 16}}},
        // 8 - 4 - 4 = 0, and 8 - 4 - 0 = 4: ODX counts BIT-POSITION from the
        // least significant bit.
        VStartBitCase{"HighNibble", ValueParam("A", "D4", "0", "4"), {{"A", 0}}},
        VStartBitCase{"LowNibble", ValueParam("A", "D4", "0", "0"), {{"A", 4}}},
        // b + L = 14 > 8: 7 - (13 mod 8) = 2 bits into byte 1.
        VStartBitCase{"TwelveBitsAcrossBytes", ValueParam("A", "D12", "1", "2"), {{"A", 10}}},
        VStartBitCase{"FollowsItsPredecessor", ValueParam("A", "D16", "1") + ValueParam("B", "D8"), {{"A", 8}, {"B", 24}}},
        // Without BYTE-POSITION a PARAM starts at the byte edge next to the
        // end of the one before: A ends at bit 12, B starts at byte 2.
        VStartBitCase{"FollowsAtTheNextByteEdge",
                      ValueParam("A", "D4", "1", "4") + ValueParam("B", "D8") + ValueParam("C", "D8", "4"),
                      {{"A", 8}, {"B", 16}, {"C", 32}}},
        // Without a fixed length before it, B cannot be placed and stays
        // behind A however the other records are sorted.
        VStartBitCase{"BehindAVariableLength",
                      ValueParam("Z", "D8", "5") + ValueParam("A", "D_VAR", "1") + ValueParam("B", "D8") + ValueParam("C", "D8", "0"),
                      {{"C", 0}, {"A", 8}, {"B", std::nullopt}, {"Z", 40}}},
        // A BIT-POSITION without a fixed length: the record starts at its
        // byte, and what follows it without BYTE-POSITION cannot be placed.
        VStartBitCase{"FirstWithBitPositionAndNoLength", ValueParam("A", "D_VAR", "2", "3") + ValueParam("B", "D8"),
                      {{"A", 16}, {"B", std::nullopt}}},
        VStartBitCase{"LaterWithBitPositionAndNoLength",
                      ValueParam("A", "D8", "4") + ValueParam("B", "D_VAR", "2", "3") + ValueParam("C", "D8", "0"),
                      {{"C", 0}, {"B", 16}, {"A", 32}}},
        VStartBitCase{"BitPositionAndNoLengthBehindAFixedOne",
                      ValueParam("A", "D8", "0") + ValueParam("B", "D_VAR", "1", "3") + ValueParam("C", "D8"),
                      {{"A", 0}, {"B", 8}, {"C", std::nullopt}}},
        // The inner byte offset of a DYNAMIC-LENGTH-FIELD: 8 + 2 × 8.
        VStartBitCase{"DynamicLengthFieldOffset", ValueParam("A", "F_DYN", "1"), {{"A", 24}}},
        VStartBitCase{"EqualStartBitsKeepTheirOrder",
                      ValueParam("X", "D8", "1") + ValueParam("A", "D8", "0") + ValueParam("B", "D8", "0"),
                      {{"A", 0}, {"B", 0}, {"X", 8}}}),
                         OdxTestSupport::VCaseName());

class ParamCollectionViewTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog;
};

// The positions come from walking the list as handed over. In document order B would follow A and
// start at 8; with B in front it has no predecessor and starts at 0. The sort then sees two equal
// start bits and must not swap them.
TEST_F(ParamCollectionViewTest, ViewOverAPointerListKeepsTheListOrderForTheWalk)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(ValueParam("A", "D8", "0") + ValueParam("B", "D8")));
    VParamPtrList list;
    // The list holds pointers to PARAMs of the document and names them in the reverse of document
    // order.
    list.push_back(&document.Param(L"S", L"B"));
    list.push_back(&document.Param(L"S", L"A"));
    VParamCollectionView view(&document.Layer(), list, true);
    // B comes first and starts at 0; A names byte 0 too and keeps its place.
    EXPECT_EQ(Placements(view), (std::vector<VPlaced>{{"B", 0}, {"A", 0}}));
}

// The copied start bit stays 24 although the copy's inner byte offset is 0. The start bit already
// contains that offset (8 × 1 + 2 × 8), so it must not be worked out again from the copy's own
// fields.
TEST_F(ParamCollectionViewTest, InsertCopyKeepsEverythingButTheInnerByteOffset)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "D8", "0") + ValueParam("B", "F_DYN", "1", "0")));
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    // B is the second record, since A starts at 0 and B at 24. The reference is read again after
    // the insertion, so InsertCopy must leave existing records where they are in memory.
    VParamViewInfo& source = *std::next(view.Begin());
    // Guards the last check of the test: if the source had no offset, a 0 in the copy would prove
    // nothing.
    ASSERT_EQ(source.GetInnerByteOffset(), 2u);
    source.SetIntelBitfieldWrapper(true);

    // The copy goes in front of the given iterator and the view is not sorted again: the record at
    // bit 24 now stands before A at bit 0. A caller that needs wire order has to choose the place
    // itself.
    VParamCollectionView::Iterator const copy = view.InsertCopy(view.Begin(), source);
    EXPECT_TRUE(copy == view.Begin());
    EXPECT_EQ(view.Count(), 3u);
    EXPECT_EQ(copy->GetParam(), source.GetParam());
    EXPECT_EQ(copy->GetStartBitPosition(), 24u);
    EXPECT_EQ(copy->GetODXBytePos(), 1u);
    EXPECT_EQ(copy->GetODXBitPos(), 0u);
    EXPECT_FALSE(copy->HasMinBitConsumption());
    EXPECT_FALSE(copy->HasMaxBitConsumption());
    EXPECT_TRUE(copy->IntelBitfieldWrapperFlag());
    EXPECT_EQ(copy->GetInnerByteOffset(), 0u);
}

TEST_F(ParamCollectionViewTest, RemoveDeletesOnlyThatRecord)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "D8", "0") + ValueParam("B", "D8", "1") + ValueParam("C", "D8", "2")));
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
    // The record is named by its address, so this takes the address of the element and not of the
    // iterator.
    VParamViewInfo* pMiddle = &*std::next(view.Begin());
    view.Remove(pMiddle);
    EXPECT_EQ(Placements(view), (std::vector<VPlaced>{{"A", 0}, {"C", 16}}));
    // A record that is not (or no longer) in the view changes nothing.
    VParamViewInfo stranger(&document.Layer(), &document.Param(L"S", L"B"));
    // The stranger lives on the stack and belongs to this test, so the call must leave both it and
    // the view's two records alone, even though it refers to a PARAM of the same document.
    view.Remove(&stranger);
    EXPECT_EQ(view.Count(), 2u);
}

// The record is built directly and not by a view, so no walk has given it a start bit, and its
// PARAM names neither BYTE-POSITION nor BIT-POSITION. Each getter in the table must throw instead
// of returning a made-up value.
TEST_F(ParamCollectionViewTest, GettersOfUnsetValuesAreAssertionFailures)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(ValueParam("A", "D_VAR")));
    VParamViewInfo record(&document.Layer(), &document.Param(L"S", L"A"));
    EXPECT_FALSE(record.HasFixBitConsumption());
    // The minimum is the one length known here, so its getter returns normally and is not in the
    // table. A known minimum implies neither a maximum nor a fixed length.
    EXPECT_EQ(record.GetMinBitConsumption(), 8u);

    struct VGetter {
        int code;
        std::string expression;
        std::function<void()> call;
    };
    // The lambdas hold the record by reference and run only in the loop below, while it still
    // exists.
    std::vector<VGetter> const getters = {
        {40024, "HasStartBitPosition()", [&] { record.GetStartBitPosition(); }},
        {40025, "HasODXBytePos() == true", [&] { record.GetODXBytePos(); }},
        {40026, "HasODXBytePos() == true", [&] { record.GetODXBytePosInBits(); }},
        {40027, "HasODXBitPos() == true", [&] { record.GetODXBitPos(); }},
        {40029, "HasMaxBitConsumption() == true", [&] { record.GetMaxBitConsumption(); }},
        {40030, "HasFixBitConsumption() == true", [&] { record.GetFixBitConsumption(); }},
    };
    for (VGetter const& getter : getters) {
        try {
            getter.call();
            // This failure does not end the test, so the remaining getters are still tried.
            ADD_FAILURE() << "no assertion for " << getter.code;
        } catch (VLgAssertException const& assertion) {
            // Two getters assert the same expression, HasODXBytePos() == true, and only the codes
            // 40025 and 40026 tell them apart.
            EXPECT_EQ(assertion.GetErrorCode(), getter.code);
            EXPECT_EQ(assertion.GetExpression(), getter.expression);
        }
    }
}

TEST_F(ParamCollectionViewTest, IntelWrapperMarkerIsFoundAgainAndCarriesNoSd)
{
    OdxTestSupport::VLayoutDocument const document(StructureDocument(ValueParam("A", "D8") + ValueParam("B", "D8")));
    VParam& marked = document.Param(L"S", L"A");
    EXPECT_FALSE(VParamViewInfo::IsIntelBitfieldWrapper(marked));
    // Marking changes the PARAM itself, not a view record, so the mark can be found later from the
    // PARAM alone. The check on B shows that it does not spread to the neighbour.
    VParamViewInfo::MarkAsIntelBitfieldWrapper(marked);
    EXPECT_TRUE(VParamViewInfo::IsIntelBitfieldWrapper(marked));
    EXPECT_FALSE(VParamViewInfo::IsIntelBitfieldWrapper(document.Param(L"S", L"B")));
    // The marker must not turn into an attribute of the converted object.
    ASSERT_TRUE(marked.HasSdgCollection());
    // Exactly one SDG must have been added; the assertion stops the test before the index below
    // could reach into an empty collection.
    ASSERT_EQ(marked.GetSdgCollection()->Count(), 1u);
    EXPECT_FALSE((*marked.GetSdgCollection())[0].HasSdgSdChoiceCollection());
}

// The counterpart of the marker without SD: a document may carry the same words as ordinary SD
// content, and its PARAM must not be taken for a generated wrapper.
TEST_F(ParamCollectionViewTest, SdWithTheMarkerTextIsNoMarker)
{
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(R"(<PARAM xsi:type="VALUE"><SHORT-NAME>A</SHORT-NAME><SDGS><SDG><SD SI="x">)"
                          "This VALUE was created by ODX Import just to wrap an INTEL bitfield"
                          R"(</SD></SDG></SDGS><DOP-REF ID-REF="D8"/></PARAM>)"));
    EXPECT_FALSE(VParamViewInfo::IsIntelBitfieldWrapper(document.Param(L"S", L"A")));
}

// A BYTE-POSITION beyond what 32-bit start bits can hold would wrap round to a
// small position and put the PARAM on top of others; the import skips it.
TEST_F(ParamCollectionViewTest, PositionsBeyondThe32BitRangeSkipTheParam)
{
    // 536870912 is the first byte out of range: 8 × 536870912 = 4294967296, which cut to 32 bits
    // is 0 and would land on A. Eight times the last value does not even fit into 64 bits.
    for (std::string const bytePosition : {"4294967295", "536870912", "18446744073709551615"}) {
        SCOPED_TRACE(bytePosition);
        OdxTestSupport::VLayoutDocument const document(
            StructureDocument(ValueParam("A", "D8", "0") + ValueParam("FAR", "D8", bytePosition)));
        try {
            // The exception has to come from the constructor, so a caller never holds a view with
            // wrapped positions.
            VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
            ADD_FAILURE() << "no skip";
        } catch (NODX220::SmidgetsImport::VSkipDopImportException const& skip) {
            EXPECT_EQ(skip.GetMessage(),
                      L"Can't place PARAM 'FAR': its position lies beyond bit 4294967294 of its PARAM list");
            EXPECT_EQ(skip.GetElement(), &document.Param(L"S", L"FAR"));
        }
    }
}

// A's end, bit 4294967296, is where R would start.
TEST_F(ParamCollectionViewTest, EndBeyondThe32BitRangeSkipsTheFollowingParam)
{
    // A itself still fits, as 8 × 536870911 = 4294967288; only its end is out of range. The skip
    // therefore names R, the PARAM that cannot be placed, and not A.
    OdxTestSupport::VLayoutDocument const document(
        StructureDocument(ValueParam("A", "D8", "536870911") + ReservedParam("R", "8") + ValueParam("B", "D8", "0")));
    try {
        VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), true);
        ADD_FAILURE() << "no skip";
    } catch (NODX220::SmidgetsImport::VSkipDopImportException const& skip) {
        EXPECT_EQ(skip.GetElement(), &document.Param(L"S", L"R"));
    }
}

// An empty bitPosition leaves the PARAM without a BIT-POSITION, which counts as bit 0: WholeByte
// gives 8 × 3 - 0 + 7 = 31.
struct VIntelStartBitCase {
    char const* name;
    std::string bytePosition;
    std::optional<std::uint64_t> bitPosition;
    char const* dop;
    std::optional<std::uint32_t> startBit;

    friend std::ostream& operator<<(std::ostream& p_out, VIntelStartBitCase const& p_case) { return p_out << p_case.name; }
};

class ParamCollectionViewIntelStartBits : public ::testing::TestWithParam<VIntelStartBitCase> {
protected:
    OdxTestSupport::VLogCapture mLog;
};

TEST_P(ParamCollectionViewIntelStartBits, PlacesTheMembersOfAWrapper)
{
    VIntelStartBitCase const& testCase = GetParam();
    OdxTestSupport::VLayoutDocument const document(StructureDocument(ValueParam("A", testCase.dop, testCase.bytePosition)));
    // Set here: the loader warns about a BIT-POSITION beyond 7, and the
    // fixture takes warnings for mistakes.
    if (testCase.bitPosition) {
        // This must happen before the view is built, because the constructor reads the position
        // and computes the start bit once.
        document.Param<VPositionableParam>(L"S", L"A").SetBitPosition(*testCase.bitPosition);
    }
    // With false the Intel rule applies and no wrapper is made, even for members that cross a byte
    // boundary; the view must still show A itself.
    VParamCollectionView view(&document.Layer(), document.Get<VStructure>(L"S").ParamCollection(), false);
    EXPECT_EQ(Placements(view), (std::vector<VPlaced>{{"A", testCase.startBit}}));
}

// k is the number of bytes touched, (b + L) / 8 rounded up: 12 bits from bit 2 give 14 / 8, so 2,
// and from bit 6 give 18 / 8, so 3. The choice of formula depends on b + L and not on L alone,
// which is why an 8-bit member at bit 4 takes the spanning one.
INSTANTIATE_TEST_SUITE_P(Cases, ParamCollectionViewIntelStartBits,
                         ::testing::Values(
                             // b + L <= 8: 8B - b + 7.
                             VIntelStartBitCase{"WithinOneByte", "1", 2, "D4", 13},
                             // L < 8 across two bytes: 8(B + 2) - L - b.
                             VIntelStartBitCase{"ShortAcrossTwoBytes", "1", 6, "D4", 14},
                             // k = 2: 8(B + k) - L - b.
                             VIntelStartBitCase{"TwelveBits", "1", 2, "D12", 10},
                             VIntelStartBitCase{"WholeByte", "3", std::nullopt, "D8", 31},
                             // 12 bits from bit 6 span three bytes: 8(0 + 3) - 12 - 6.
                             VIntelStartBitCase{"TwelveBitsOverThreeBytes", "0", 6, "D12", 6},
                             // An 8-bit member at bit 4 spans two bytes: 8(1 + 2) - 8 - 4.
                             VIntelStartBitCase{"ByteAtBitFour", "1", 4, "D8", 12},
                             // An 8-bit member at bit 4 of byte 0: 8(0 + 2) - 8 - 4.
                             VIntelStartBitCase{"ByteAtBitFourOfTheFirstByte", "0", 4, "D8", 4}),
                         OdxTestSupport::VCaseName());

}  // namespace
}  // namespace NODXACCESS
