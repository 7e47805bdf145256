/*
 * Runs whole correction passes of VRangeKeeper over the ranges of one data type. The fixture
 * builds model ranges from texts and hands placeholders to the keeper; CorrectRanges then applies
 * a corrector to them, closes open limits by stepping to the neighbouring value, writes the
 * results to the model and collects values that open limits left out. One incorrect range is
 * tolerated, a second ends the pass with a skip. Because dropping, writing back and the search for
 * duplicates happen at different moments, many tests check what the model looks like after a pass
 * that stopped early.
 */
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VValue;
using RangesTest::SkipMessageOf;

std::wstring const kContext = L"ZAZ Adido: DOP-BASE with SHORT-NAME='Speed': ";

// One range as an adder hands it to the keeper: texts of its limits (none
// for a missing limit) and its flags.
struct VRangeLimits {
    // Kept as text because its reading depends on the mode: "10" is the number ten in a plain
    // pass, but the hex byte 16 in field mode.
    std::optional<std::wstring> start;
    std::optional<std::wstring> end;
    bool lowerOpen = false;
    bool upperOpen = false;
    // Set when the value beside an open limit should not be reported as excluded; the limit is
    // still closed.
    bool skipExclusion = false;
};

// A missing limit is shown as "-", so the tests can tell an unfilled limit from one filled with 0:
// "-..3" against "0..3".
std::wstring Text(ImportTamo::VRange const& p_range)
{
    return (p_range.HasStartValue() ? p_range.GetStartValue().Get() : L"-") + L".." +
           (p_range.HasEndValue() ? p_range.GetEndValue().Get() : L"-");
}

std::vector<std::wstring> Texts(std::list<VValue> const& p_values)
{
    std::vector<std::wstring> texts;
    for (VValue const& value : p_values) {
        texts.push_back(value.Get());
    }
    return texts;
}

// Holds the model and the keeper under test. Scales and invalid ranges differ only in whether the
// placeholder knows a collection: with one, a dropped range is taken out of the model; without
// one, its model range stays.
class RangeKeeperTest : public ::testing::Test {
protected:
    RangeKeeperTest() { mDop.SetShortName(L"Speed"); }

    void Reset()
    {
        // The old keeper goes first, since its placeholders point to the model ranges removed in
        // the next two lines.
        mpKeeper = std::make_unique<VRangeKeeper>();
        mScales.clear();
        mDataType.InvalidRangeCollection().Clear();
        mLog.Clear();
    }

    // Scale ranges: model ranges that stay in the data type when dropped.
    void AddScales(std::vector<VRangeLimits> const& p_ranges)
    {
        for (VRangeLimits const& limits : p_ranges) {
            // The list keeps earlier elements in place while it grows, which the pointers already
            // handed to the keeper need.
            mScales.emplace_back();
            Add(mScales.back(), nullptr, limits);
        }
    }

    // Invalid ranges of the data type, taken out of it when dropped.
    void AddInvalids(std::vector<VRangeLimits> const& p_ranges)
    {
        for (VRangeLimits const& limits : p_ranges) {
            // The range is created inside the collection and filled afterwards, so the placeholder
            // refers to the very object that the keeper later changes or removes.
            ImportTamo::VInvalidRange& range = mDataType.InvalidRangeCollection().AddNewInvalidRange();
            Add(range.Range(), &mDataType.InvalidRangeCollection(), limits);
        }
    }

    std::vector<std::wstring> ScaleTexts() const
    {
        std::vector<std::wstring> texts;
        for (ImportTamo::VRange const& range : mScales) {
            texts.push_back(Text(range));
        }
        return texts;
    }

    std::vector<std::wstring> InvalidTexts() const
    {
        std::vector<std::wstring> texts;
        for (ImportTamo::VInvalidRange const& range : mDataType.InvalidRangeCollection()) {
            texts.push_back(Text(range));
        }
        return texts;
    }

    // Init sets sign and bit length; the field size is assigned apart from it. A size of 0 means
    // plain numbers, any other value puts the pass into field mode with that maximum length.
    std::unique_ptr<VIntRangeCorrector> Integer(bool p_signed, std::uint32_t p_bits, std::uint32_t p_fieldSize = 0)
    {
        auto pCorrector = std::make_unique<VIntRangeCorrector>(&mDop);
        pCorrector->Init(p_signed, p_bits);
        pCorrector->mFieldSize = p_fieldSize;
        return pCorrector;
    }

    // One pass with a fresh corrector of an unsigned 8-bit coding.
    bool CorrectUnsignedByte(std::list<VValue>& p_excluded, std::uint32_t p_fieldSize = 0)
    {
        // A new corrector per pass matters because the claims on its minimum and maximum would
        // otherwise carry over and turn a first cut into a dropped range. The temporary lives
        // until the call has returned.
        return mpKeeper->CorrectRanges(*Integer(false, 8, p_fieldSize), p_excluded);
    }

    OdxTestSupport::VLogCapture mLog;
    NODX220::VDataObjectProp mDop{nullptr};
    ImportTamo::VImportDoc mDoc;
    // Refers to an object owned by mDoc and is initialized through it, so it has to be declared
    // after mDoc.
    ImportTamo::VIdentityDataType& mDataType = mDoc.DataTypeCollection().AddNewIdentityDataType();
    std::list<ImportTamo::VRange> mScales;
    std::unique_ptr<VRangeKeeper> mpKeeper = std::make_unique<VRangeKeeper>();

private:
    void Add(ImportTamo::VRange& p_model, ImportTamo::VInvalidRangeCollection* p_collection, VRangeLimits const& p_limits)
    {
        if (p_limits.start) {
            p_model.SetStartValue(VValue(*p_limits.start));
        }
        if (p_limits.end) {
            p_model.SetEndValue(VValue(*p_limits.end));
        }
        VRangePlaceHolder placeHolder(&p_model, p_collection, p_limits.lowerOpen, p_limits.upperOpen);
        // Set before the placeholder is handed over: the local object ends with this function, and
        // the pass works later on what the keeper received here.
        placeHolder.mbSkipExclusion = p_limits.skipExclusion;
        mpKeeper->AddRange(placeHolder);
    }
};

// The excluded list is an output, not an accumulator: a successful pass replaces its old content
// even if there are no ranges.
TEST_F(RangeKeeperTest, EmptyKeeperHasNothingToDo)
{
    std::list<VValue> excluded{VValue(9)};
    EXPECT_TRUE(CorrectUnsignedByte(excluded));
    EXPECT_TRUE(excluded.empty());
    EXPECT_TRUE(mLog.Texts().empty());
}

// An open start is raised by 1 and an open end lowered by 1. The value given up is reported as
// excluded unless a limit on the other side of some range meets it: [0,5) with [5,10] leaves
// nothing out, while (0,5] with [6,10] leaves out 0.
TEST_F(RangeKeeperTest, ClosingAndCoverage)
{
    struct VCase {
        char const* name;
        std::vector<VRangeLimits> scales;
        std::vector<std::wstring> after;
        std::vector<std::wstring> excluded;
    };
    // Starts are closed for the whole list before any end. For [0,5) and (5,10], the first pass
    // finds 5 met by the other range's end and moves that start to 6; the second pass then finds
    // no start at 5 and reports it, so 5 appears exactly once.
    std::vector<VCase> const cases = {
        {"closed range inside", {{L"5", L"10"}}, {L"5..10"}, {}},
        {"missing start", {{std::nullopt, L"10"}}, {L"0..10"}, {}},
        {"open end met by the next start", {{L"0", L"5", false, true}, {L"5", L"10"}}, {L"0..4", L"5..10"}, {}},
        {"open start left alone", {{L"0", L"5", true}, {L"6", L"10"}}, {L"1..5", L"6..10"}, {L"0"}},
        {"open start met by an end", {{L"0", L"0"}, {L"0", L"5", true}}, {L"0..0", L"1..5"}, {}},
        {"chain of half-open ranges",
         {{L"0", L"10", false, true}, {L"10", L"20", false, true}, {L"20", L"30"}},
         {L"0..9", L"10..19", L"20..30"},
         {}},
        // The start was cut to the minimum first; the minimum itself is left out.
        {"open start cut to the minimum", {{L"-10", L"5", true}}, {L"1..5"}, {L"0"}},
        // The lower pass moved the start away from the end it would have met.
        {"moved start no longer covers", {{L"0", L"5", false, true}, {L"5", L"10", true}}, {L"0..4", L"6..10"},
         {L"5"}},
        // The lower pass hands out its values first.
        {"both ends open", {{L"20", L"30", false, true}, {L"0", L"10", true, true}}, {L"20..29", L"1..9"},
         {L"0", L"30", L"10"}},
        {"exclusions not wanted", {{L"0", L"5", true, false, true}}, {L"1..5"}, {}},
        // Without a value an open limit is filled and is closed from then on.
        {"open limit without value", {{std::nullopt, L"7", true}}, {L"0..7"}, {}},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Rows share one fixture, so ranges and log texts from the row before must go.
        Reset();
        AddScales(c.scales);
        std::list<VValue> excluded;
        EXPECT_TRUE(CorrectUnsignedByte(excluded));
        EXPECT_EQ(ScaleTexts(), c.after);
        EXPECT_EQ(Texts(excluded), c.excluded);
    }
}

// Closing can leave no value: (5,6) would become 6..5. Such a range counts as incorrect, is logged
// with its limits as they were before closing, and contributes no excluded values. Its model range
// is not written, even where a cut had already changed the placeholder.
TEST_F(RangeKeeperTest, RangesLeftEmptyByClosingCountAsIncorrect)
{
    struct VCase {
        char const* name;
        std::vector<VRangeLimits> scales;
        std::vector<std::wstring> after;
        std::vector<std::wstring> warnings;
        std::wstring skip;
    };
    // In the third row the end is cut from 300 to 255 first, and only then is the start stepped to
    // 256, past the end. The model still reads 255..300 because the cut existed in the placeholder
    // alone.
    std::vector<VCase> const cases = {
        // Written back, (5,5] would read [6,5]: it keeps its ODX limits and
        // leaves out no value of its own.
        {"single value open below",
         {{L"5", L"5", true}, {L"7", L"9"}},
         {L"5..5", L"7..9"},
         {kContext + L"Range (5,5] holds no coded value once its open limits are closed"},
         L""},
        {"open on both ends", {{L"5", L"6", true, true}}, {L"5..6"},
         {kContext + L"Range (5,6) holds no coded value once its open limits are closed"}, L""},
        // Cut to the maximum first, then closed above it.
        {"closed beyond the maximum",
         {{L"255", L"300", true}},
         {L"255..300"},
         {kContext + L" Correcting maximum value of limit from 300 to 255",
          kContext + L"Range (255,255] holds no coded value once its open limits are closed"},
         L""},
        {"two such ranges",
         {{L"5", L"5", true}, {L"7", L"7", false, true}},
         {L"5..5", L"7..7"},
         {kContext + L"Range (5,5] holds no coded value once its open limits are closed",
          kContext + L"Range [7,7) holds no coded value once its open limits are closed"},
         L"Found too much (2) incorrect ranges in datatype."},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        AddScales(c.scales);
        std::list<VValue> excluded;
        // With two incorrect ranges the exception leaves the lambda before EXPECT_TRUE can judge a
        // result. With one, the call returns true and the skip text is empty.
        std::wstring const skip = SkipMessageOf([&] { EXPECT_TRUE(CorrectUnsignedByte(excluded)); });
        EXPECT_EQ(skip, c.skip);
        EXPECT_EQ(ScaleTexts(), c.after);
        EXPECT_EQ(mLog.Texts(), c.warnings);
        EXPECT_TRUE(excluded.empty());
    }
}

// The first range below 0 is cut and claims the minimum; the next one makes the corrector throw,
// which the keeper turns into a removal from the collection. That uses up the single tolerated
// incorrect range, and 10..20 is unaffected.
TEST_F(RangeKeeperTest, InvalidRangesBeyondAnAlreadyReachedLimitAreDropped)
{
    // The first is cut, the second dropped from the data type silently.
    AddInvalids({{L"-10", L"3"}, {L"-5", L"4"}, {L"10", L"20"}});
    std::list<VValue> excluded;
    EXPECT_TRUE(CorrectUnsignedByte(excluded));
    EXPECT_EQ(InvalidTexts(), (std::vector<std::wstring>{L"0..3", L"10..20"}));
    EXPECT_EQ(mLog.Texts(),
              (std::vector<std::wstring>{kContext + L" Correcting minimum value of limit from -10 to 0"}));

    // A third one is too much; nothing is written back.
    Reset();
    AddInvalids({{L"-10", L"3"}, {L"-5", L"4"}, {L"-1", L"5"}});
    EXPECT_EQ(SkipMessageOf([&] { CorrectUnsignedByte(excluded); }),
              L"Found too much (2) incorrect ranges in datatype.");
    // Both dropped ranges are already gone, since removal happens at once, whereas the survivor
    // still reads -10 because the skip came before its corrected limits were written back.
    EXPECT_EQ(InvalidTexts(), (std::vector<std::wstring>{L"-10..3"}));
}

// For 300..400 the start makes the corrector throw, yet the end is still cut to 255, logged and
// claimed. The range is then removed. The minimum remains free, so -10..-5 can be collapsed to
// 0..0.
TEST_F(RangeKeeperTest, InvalidRangeAboveTheMaximumIsDroppedButClaimsIt)
{
    AddInvalids({{L"300", L"400"}, {L"-10", L"-5"}});
    std::list<VValue> excluded;
    EXPECT_TRUE(CorrectUnsignedByte(excluded));
    EXPECT_EQ(InvalidTexts(), (std::vector<std::wstring>{L"0..0"}));
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L" Correcting maximum value of limit from 400 to 255",
                                kContext + L" Correcting minimum value of limit from -10 to 0",
                            }));

    // A later range above the maximum is dropped as well: too much.
    Reset();
    // 250..260 alone would be cut to 250..255. Here the dropped range before it has claimed the
    // maximum, so it becomes the second incorrect range and ends the pass.
    AddInvalids({{L"300", L"400"}, {L"250", L"260"}});
    EXPECT_EQ(SkipMessageOf([&] { CorrectUnsignedByte(excluded); }),
              L"Found too much (2) incorrect ranges in datatype.");
}

// Starts are compared with starts and ends with ends, by value and not by text: "-3" and "-3.0"
// collide. The message names the later range of the pair.
TEST_F(RangeKeeperTest, DuplicateLimits)
{
    struct VCase {
        std::vector<VRangeLimits> scales;
        std::wstring skip;
    };
    // Numbers in the message are shortened to six significant digits, so 1234567 appears as
    // 1.23457e+06 and 0.00001 as 1e-05, while 0.0001 keeps its plain form.
    std::wstring const prefix = L"Found too many incorrect ranges in data type: ";
    std::vector<VCase> const cases = {
        {{{L"1", L"3"}, {L"1", L"7"}}, prefix + L"Start value of range [1,7] is already defined."},
        {{{L"1", L"5"}, {L"2", L"5"}}, prefix + L"End value of range [2,5] is already defined."},
        {{{L"1000000", L"2500000"}, {L"1000000", L"3000000"}},
         prefix + L"Start value of range [1e+06,3e+06] is already defined."},
        {{{L"0.00001", L"1234567"}, {L"0.5", L"1234567"}},
         prefix + L"End value of range [0.5,1.23457e+06] is already defined."},
        {{{L"-3", L"123456"}, {L"-3.0", L"2.50"}}, prefix + L"Start value of range [-3,2.5] is already defined."},
        {{{L"0.00001", L"5"}, {L"0.00001", L"6"}}, prefix + L"Start value of range [1e-05,6] is already defined."},
        {{{L"0.0001", L"5"}, {L"0.0001", L"6"}}, prefix + L"Start value of range [0.0001,6] is already defined."},
        {{{L"1", L"3"}, {L"4", L"7"}}, L""},
    };
    for (VCase const& c : cases) {
        Reset();
        AddScales(c.scales);
        std::list<VValue> excluded;
        // Signed 32 bits: nothing is cut.
        EXPECT_EQ(SkipMessageOf([&] { mpKeeper->CorrectRanges(*Integer(true, 32), excluded); }), c.skip);
    }
}

// The missing start is filled with 0 and only then collides with the second range's 0, so the
// search must follow the correction. By that time the model has been updated, and the skip does
// not undo it: the first range keeps its 0..3.
TEST_F(RangeKeeperTest, DuplicatesAreLookedForAfterTheWriteBack)
{
    AddScales({{std::nullopt, L"3"}, {L"0", L"7"}});
    std::list<VValue> excluded;
    EXPECT_EQ(SkipMessageOf([&] { CorrectUnsignedByte(excluded); }),
              L"Found too many incorrect ranges in data type: Start value of range [0,7] is already defined.");
    EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{L"0..3", L"0..7"}));
}

// The corrector's acceptance check is made range by range, not for all ranges up front. The first
// range is accepted and its missing start filled, with a warning; the open end of the second is
// then refused and CorrectRanges returns false.
TEST_F(RangeKeeperTest, RefusedRangeStopsThePass)
{
    AddScales({{std::nullopt, L"3"}, {L"1", L"2", false, true}});
    VDoubleRangeCorrector corrector(&mDop, 4);
    // A value put in beforehand shows that the list is replaced only when the pass succeeds.
    std::list<VValue> excluded{VValue(42)};
    EXPECT_FALSE(mpKeeper->CorrectRanges(corrector, excluded));
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L"Setting lower limit value (=infinite) to minimum",
                                kContext + L"Use of open intervals on type float/double is not supported",
                                L"ZAZ Adido: Use of open intervals is not supported",
                            }));
    // Nothing written back, the caller's list untouched.
    EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{L"-..3", L"1..2"}));
    EXPECT_EQ(Texts(excluded), (std::vector<std::wstring>{L"42"}));
}

// In field mode the limit texts are hex bytes, the model receives them as decimal elements, and a
// step is taken on the field as one big-endian number: 0x0A1B - 1 is 0x0A1A, written as "10 26".
// The field keeps its length, and the search for equal limits does not apply.
TEST_F(RangeKeeperTest, FieldModeFillsConvertsAndSteps)
{
    // An integer field coding of maximum length 2.
    AddScales({
        {std::nullopt, std::nullopt},
        {L"00FF", L"0100", true, false},
        {L"0A", L"0A1B", false, true},
        // Equal starts are no fault in field mode.
        {L"0A", L"0A"},
    });
    std::list<VValue> excluded;
    EXPECT_TRUE(CorrectUnsignedByte(excluded, 2));
    EXPECT_TRUE(mpKeeper->IsFieldMode());
    EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{
                                L"0 0..255 255",
                                // 0x00FF + 1 carries into the high byte.
                                L"1 0..1 0",
                                L"10..10 26",
                                L"10..10",
                            }));
    // The excluded values are those before the step: 0x00FF from the open start and 0x0A1B from
    // the open end. No other range has a limit that meets them.
    EXPECT_EQ(Texts(excluded), (std::vector<std::wstring>{L"0 255", L"10 27"}));
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L"Setting lower limit value (=infinite) to minimum",
                                kContext + L"Setting upper limit value (=infinite) to maximum",
                            }));
}

// The end 05 and the start 0005 differ in length but denote the same number, so the value given up
// by the open end counts as covered. The two-byte start is still written back with its leading
// zero, as "0 5".
TEST_F(RangeKeeperTest, FieldModeCoverageIgnoresLeadingZeroBytes)
{
    AddScales({{L"00", L"05", false, true}, {L"0005", L"10"}});
    std::list<VValue> excluded;
    EXPECT_TRUE(CorrectUnsignedByte(excluded, 2));
    EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{L"0..4", L"0 5..16"}));
    EXPECT_TRUE(excluded.empty());
}

// A step can leave what the field can express. 0000 - 1 has no predecessor, and FFFF + 1 would
// need a third byte. Both count as an empty range, like 0005 stepped to 0006 above its own end,
// instead of wrapping or growing.
TEST_F(RangeKeeperTest, FieldModeStepsThatLeaveTheCodedRange)
{
    struct VCase {
        VRangeLimits scale;
        std::wstring warning;
    };
    std::vector<VCase> const cases = {
        // Stepping down from zero would wrap to the largest field.
        {{L"0000", L"0000", false, true}, L"Range [0 0,0 0) holds no coded value once its open limits are closed"},
        {{L"00", L"0000", false, true}, L"Range [0,0 0) holds no coded value once its open limits are closed"},
        // Stepping up from the largest field would make it longer.
        {{L"FFFF", L"FFFF", true}, L"Range (255 255,255 255] holds no coded value once its open limits are closed"},
        {{L"0005", L"0005", true}, L"Range (0 5,0 5] holds no coded value once its open limits are closed"},
    };
    for (VCase const& c : cases) {
        Reset();
        AddScales({c.scale});
        std::list<VValue> excluded;
        EXPECT_TRUE(CorrectUnsignedByte(excluded, 2));
        EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{kContext + c.warning}));
        EXPECT_TRUE(excluded.empty());
        // Not written back: the model range keeps its limits.
        EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{*c.scale.start + L".." + *c.scale.end}));
        // Calling front() on an empty list is undefined, so this check has to end the test instead
        // of merely noting a failure.
        ASSERT_FALSE(mpKeeper->GetRanges().empty());
        // A range found empty is marked and not taken out of the keeper's list, so code that walks
        // GetRanges() has to look at this flag.
        EXPECT_TRUE(mpKeeper->GetRanges().front()->mbRemoved);
    }
}

// Limits are converted from text only in field mode; a limit that is not valid hex ends the pass
// with a skip naming the text.
TEST_F(RangeKeeperTest, FieldLimitThatIsNoHexTextIsASkip)
{
    AddScales({{L"12", L"xyz"}});
    std::list<VValue> excluded;
    EXPECT_EQ(SkipMessageOf([&] { CorrectUnsignedByte(excluded, 2); }), L"Value: 'xyz' is not a valid hex value");
}

// Adding a placeholder triggers no correction, so -7..700 stays beyond the byte's limits until
// another pass runs. A pass does not empty the keeper either: the range corrected before is still
// listed, and Clear() is what removes both.
TEST_F(RangeKeeperTest, PlaceHoldersAddedAfterTheCorrectionStayUntouched)
{
    AddScales({{L"-1", L"1"}});
    std::list<VValue> excluded;
    EXPECT_TRUE(CorrectUnsignedByte(excluded));
    AddScales({{L"-7", L"700"}});
    EXPECT_EQ(ScaleTexts(), (std::vector<std::wstring>{L"0..1", L"-7..700"}));
    EXPECT_EQ(mpKeeper->GetRanges().size(), 2u);
    mpKeeper->Clear();
    EXPECT_TRUE(mpKeeper->GetRanges().empty());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
