/*
 * Exercises the integer, floating-point and packed BCD range correctors directly, without the
 * keeper that normally drives them. A test wraps a model range in a placeholder, lets a corrector
 * fill missing limits or cut those beyond the coding, and then reads the limits back from the
 * placeholder. A corrector carries state from one range to the next: once a cut has claimed its
 * minimum or maximum, a later range reaching beyond that same end throws
 * VAlreadyFoundLimitException. Tests therefore depend on the order in which ranges reach a
 * corrector, and use a new one where they need unclaimed ends. Log texts are compared in full, so
 * wording, spacing and order count.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "odxmodel/DopBase.h"
#include "odxsmidgets/ImportResultInfo.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VValue;
using RangesTest::Field;
using RangesTest::SkipMessageOf;

// The double space in the expected cut messages is deliberate to the comparison: this context ends
// in a blank and those messages begin with another, while the fill messages do not.
std::wstring const kContext = L"ZAZ Adido: DOP-BASE with SHORT-NAME='Speed': ";

// Supplies the DOP whose short name appears in the warnings, a log capture, and storage for the
// model ranges behind the placeholders. Placeholders made by Range() point into that storage and
// are valid only as long as the fixture holds it.
class RangeCorrectorTest : public ::testing::Test {
protected:
    RangeCorrectorTest() { mDop.SetShortName(L"Speed"); }

    // A placeholder of a model range with the given limits (an empty text
    // leaves that limit unset).
    VRangePlaceHolder Range(VValue const* p_start, VValue const* p_end, bool p_lowerOpen = false,
                            bool p_upperOpen = false)
    {
        // The placeholder returned below keeps a pointer to this element. A std::list leaves its
        // elements in place as it grows, so placeholders from earlier calls stay valid; a vector
        // could move them.
        mModels.emplace_back();
        ImportTamo::VRange& model = mModels.back();
        if (p_start != nullptr) {
            model.SetStartValue(*p_start);
        }
        if (p_end != nullptr) {
            model.SetEndValue(*p_end);
        }
        return VRangePlaceHolder(&model, nullptr, p_lowerOpen, p_upperOpen);
    }

    VRangePlaceHolder Range(double p_start, double p_end)
    {
        VValue const start(p_start);
        VValue const end(p_end);
        return Range(&start, &end);
    }

    // Runs the corrector on one placeholder as the keeper's pass does.
    static void Correct(VRangeCorrectorInterface& p_corrector, VRangePlaceHolder& p_range)
    {
        // The lower limit is handled before the upper one. For a range wholly below the minimum,
        // CorrectMinimum also pulls up the end, so CorrectMaximum then finds a limit that needs no
        // cut. A missing limit takes the fill path, as there is no value to compare.
        if (!p_range.HasStartValue()) {
            p_corrector.SetLowerToMinimum(p_range);
        } else {
            p_corrector.CorrectMinimum(&p_range);
        }
        if (!p_range.HasEndValue()) {
            p_corrector.SetUpperToMaximum(p_range);
        } else {
            p_corrector.CorrectMaximum(&p_range);
        }
    }

    static double Start(VRangePlaceHolder const& p_range) { return p_range.GetStartValue().GetAsDouble(); }
    static double End(VRangePlaceHolder const& p_range) { return p_range.GetEndValue().GetAsDouble(); }

    OdxTestSupport::VLogCapture mLog;
    NODX220::VDataObjectProp mDop{nullptr};
    std::list<ImportTamo::VRange> mModels;
};

// An unsigned coding of n bits spans 0 to 2^n-1 and a signed one -2^(n-1) to 2^(n-1)-1: 4 bits
// give 0..15 or -8..7. Zero bits leave only 0, and lengths above 64 are treated as 64, as the
// 1000-bit row shows.
TEST_F(RangeCorrectorTest, IntegerLimitsByBitLengthAndSign)
{
    struct VCase {
        std::uint32_t bits;
        bool isSigned;
        double min;
        double max;
    };
    // The 64-bit maxima are not exact as doubles: 18446744073709551615 rounds to 2^64 and
    // 9223372036854775807 to 2^63. The comparisons hold at that precision, so these rows would not
    // notice a difference of one.
    std::vector<VCase> const cases = {
        {0, false, 0, 0},
        {0, true, 0, 0},
        {4, false, 0, 15},
        {4, true, -8, 7},
        {8, false, 0, 255},
        {8, true, -128, 127},
        {16, false, 0, 65535},
        {16, true, -32768, 32767},
        {24, false, 0, 16777215},
        {24, true, -8388608, 8388607},
        {32, false, 0, 4294967295.0},
        {32, true, -2147483648.0, 2147483647.0},
        {40, false, 0, 1099511627775.0},
        {40, true, -549755813888.0, 549755813887.0},
        {64, false, 0, 18446744073709551615.0},
        {64, true, -9223372036854775808.0, 9223372036854775807.0},
        {1000, false, 0, 18446744073709551615.0},
    };
    for (VCase const& c : cases) {
        VIntRangeCorrector corrector(&mDop);
        corrector.Init(c.isSigned, c.bits);
        EXPECT_EQ(corrector.mMinimum, c.min) << c.bits << (c.isSigned ? " signed" : " unsigned");
        EXPECT_EQ(corrector.mMaximum, c.max) << c.bits << (c.isSigned ? " signed" : " unsigned");

        // A range beyond both ends is cut to them; missing limits are filled
        // with them.
        VRangePlaceHolder wide = Range(-1e30, 1e30);
        // Both ends are cut here, which claims the minimum and the maximum of this corrector.
        Correct(corrector, wide);
        EXPECT_EQ(Start(wide), c.min);
        EXPECT_EQ(End(wide), c.max);
        // Reuses the corrector whose ends are already claimed: filling a missing limit does not
        // consult the claims, so nothing throws.
        VRangePlaceHolder open = Range(nullptr, nullptr);
        Correct(corrector, open);
        EXPECT_EQ(Start(open), c.min);
        EXPECT_EQ(End(open), c.max);
    }
}

// Follows one corrector through its first cut and the state that cut leaves behind. Cutting -10 to
// 0 and 300 to 255 is allowed once per end and logs one warning for each.
TEST_F(RangeCorrectorTest, IntegerCutsWithWarnings)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    VRangePlaceHolder range = Range(-10, 300);
    Correct(corrector, range);
    EXPECT_EQ(Start(range), 0);
    EXPECT_EQ(End(range), 255);
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L" Correcting minimum value of limit from -10 to 0",
                                kContext + L" Correcting maximum value of limit from 300 to 255",
                            }));
    EXPECT_TRUE(corrector.mbMinimumFound);
    EXPECT_TRUE(corrector.mbMaximumFound);

    // Every later range reaching beyond a limit already reached throws and
    // stays as it was.
    VRangePlaceHolder below = Range(-1, 3);
    // The try block is used instead of EXPECT_THROW because the message is checked too;
    // ADD_FAILURE reports the case where the call returns normally.
    try {
        corrector.CorrectMinimum(&below);
        ADD_FAILURE();
    } catch (VAlreadyFoundLimitException const& found) {
        EXPECT_EQ(found.GetMessage(), L"Already found a limit with minumum limit.");
    }
    // The throw comes before any change to the placeholder, so a caller can drop the range or
    // report its original limits.
    EXPECT_EQ(Start(below), -1);
    VRangePlaceHolder above = Range(3, 256);
    try {
        corrector.CorrectMaximum(&above);
        ADD_FAILURE();
    } catch (VAlreadyFoundLimitException const& found) {
        EXPECT_EQ(found.GetMessage(), L"Already found a limit with maximum limit.");
    }
    EXPECT_EQ(End(above), 256);
}

// With signed 16 bits, -40000..-35000 lies entirely below -32768. Raising only the start would
// give -32768..-35000, a range that runs backwards, so the end is set to the minimum as well. Only
// the change of the start is logged.
TEST_F(RangeCorrectorTest, IntegerCollapsesARangeWhollyBelowTheMinimum)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(true, 16);
    VRangePlaceHolder range = Range(-40000, -35000);
    Correct(corrector, range);
    EXPECT_EQ(Start(range), -32768);
    EXPECT_EQ(End(range), -32768);
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L" Correcting minimum value of limit from -40000 to -32768",
                            }));
}

// A start above the maximum cannot be cut to a sensible range by the integer corrector, so
// CorrectMinimum throws although no limit was claimed before. It leaves both the start and the
// minimum flag as they were.
TEST_F(RangeCorrectorTest, IntegerRangeStartingAboveTheMaximumThrows)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    VRangePlaceHolder range = Range(300, 400);
    EXPECT_THROW(corrector.CorrectMinimum(&range), VAlreadyFoundLimitException);
    EXPECT_EQ(Start(range), 300);
    EXPECT_FALSE(corrector.mbMinimumFound);
    // The end is still cut and claims the maximum.
    corrector.CorrectMaximum(&range);
    EXPECT_EQ(End(range), 255);
    EXPECT_TRUE(corrector.mbMaximumFound);
}

// Comparison with the ends is strict: 0..255 fits an unsigned byte exactly, so nothing is logged
// and no flag is set.
TEST_F(RangeCorrectorTest, LimitsEqualToMinimumAndMaximumAreNeitherCutNorClaimed)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    VRangePlaceHolder exact = Range(0, 255);
    Correct(corrector, exact);
    EXPECT_FALSE(corrector.mbMinimumFound);
    EXPECT_FALSE(corrector.mbMaximumFound);
    EXPECT_TRUE(mLog.Texts().empty());
    // Since the exact range claimed nothing, the first range that really reaches beyond the ends
    // can still be cut without a throw.
    VRangePlaceHolder beyond = Range(-1, 256);
    Correct(corrector, beyond);
    EXPECT_EQ(Start(beyond), 0);
    EXPECT_EQ(End(beyond), 255);
}

// Filling is reported differently from cutting: the message speaks of an infinite limit and gives
// no numbers. The lower limit is filled first, which fixes the order of the two texts.
TEST_F(RangeCorrectorTest, MissingLimitsAreFilledWithWarnings)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    VRangePlaceHolder range = Range(nullptr, nullptr);
    Correct(corrector, range);
    EXPECT_EQ(range.GetStartValue(), VValue(0));
    EXPECT_EQ(range.GetEndValue(), VValue(255));
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L"Setting lower limit value (=infinite) to minimum",
                                kContext + L"Setting upper limit value (=infinite) to maximum",
                            }));
}

// A non-zero mFieldSize switches the corrector to byte fields. Missing limits become fields of
// that many elements, each holding the element's minimum or maximum, while limits that are present
// pass through unchanged.
TEST_F(RangeCorrectorTest, IntegerFieldLimitsAreFieldsAndNeverCut)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    // Init takes only sign and bit length, so the field size is set separately; the bits then
    // describe one element, not the whole field.
    corrector.mFieldSize = 3;
    VRangePlaceHolder open = Range(nullptr, nullptr);
    Correct(corrector, open);
    EXPECT_EQ(open.GetStartValue(), Field({L"0", L"0", L"0"}));
    EXPECT_EQ(open.GetEndValue(), Field({L"255", L"255", L"255"}));

    // These limits have two elements although the field size is 3. The corrector neither pads them
    // to that size nor compares them with its minimum and maximum.
    VValue const start = Field({L"1", L"0"});
    VValue const end = Field({L"7", L"255"});
    VRangePlaceHolder fields = Range(&start, &end);
    Correct(corrector, fields);
    EXPECT_EQ(fields.GetStartValue(), start);
    EXPECT_EQ(fields.GetEndValue(), end);
    EXPECT_FALSE(corrector.mbMaximumFound);
}

// Filling builds one element per position, so the element count is bounded first. 65536 is the
// last accepted size, and anything larger is reported as a skip that names the requested count.
TEST_F(RangeCorrectorTest, FieldLimitLongerThanTheLongestByteFieldIsASkip)
{
    VIntRangeCorrector corrector(&mDop);
    corrector.Init(false, 8);
    corrector.mFieldSize = 0xFFFFFFFFu;
    VRangePlaceHolder range = Range(nullptr, nullptr);
    EXPECT_EQ(SkipMessageOf([&] { corrector.SetUpperToMaximum(range); }),
              L"Cannot set a limit of 4294967295 field elements: the longest supported byte field has 65536 elements");
    // The same corrector and placeholder go on after the refusal; the end was left unset, and the
    // next attempt at exactly the bound succeeds.
    corrector.mFieldSize = 65536;
    corrector.SetUpperToMaximum(range);
    EXPECT_EQ(range.GetEndValue().GetFieldSize(), 65536u);
}

// The floating-point corrector has a separate acceptance step. CheckRange refuses open intervals
// at either length, and missing limits at 8 bytes; only accepted ranges go on to be corrected. A
// 4-byte range may lack a limit because it can be filled with the largest single-precision value.
TEST_F(RangeCorrectorTest, DoubleCorrector)
{
    struct VCase {
        char const* name;
        std::uint32_t byteLength;
        std::optional<double> start;
        std::optional<double> end;
        bool lowerOpen;
        bool upperOpen;
        bool accepted;
        std::vector<std::wstring> warnings;
        double correctedStart;
        double correctedEnd;
    };
    // The largest finite single-precision number, written as a double; its negative is the fill
    // value for a missing start.
    double const big = 3.4028234663852886e+38;
    std::wstring const lower = kContext + L"Setting lower limit value (=infinite) to minimum";
    std::wstring const upper = kContext + L"Setting upper limit value (=infinite) to maximum";
    std::wstring const open = kContext + L"Use of open intervals on type float/double is not supported";
    std::wstring const infinite = kContext + L"Use of 8 byte infinites is not supported";
    // A refused row has 0 for both corrected limits, which is not looked at. The warnings column
    // covers CheckRange and the correction together: a refusal logs its reason, while an accepted
    // range logs only what was filled.
    std::vector<VCase> const cases = {
        {"4 bytes, no start", 4, std::nullopt, 5.0, false, false, true, {lower}, -big, 5.0},
        {"4 bytes, no end", 4, -5.0, std::nullopt, false, false, true, {upper}, -5.0, big},
        // Floats are never cut.
        {"4 bytes, beyond single precision", 4, -1e300, 1e300, false, false, true, {}, -1e300, 1e300},
        {"4 bytes, open", 4, 1.0, 2.0, false, true, false, {open}, 0, 0},
        {"8 bytes, no end", 8, 1.0, std::nullopt, false, false, false, {infinite}, 0, 0},
        {"8 bytes, no start", 8, std::nullopt, 1.0, false, false, false, {infinite}, 0, 0},
        {"8 bytes, both limits", 8, 1e300, 2e300, false, false, true, {}, 1e300, 2e300},
        {"8 bytes, open", 8, 1e300, 2e300, true, false, false, {open}, 0, 0},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        mLog.Clear();
        VDoubleRangeCorrector corrector(&mDop, c.byteLength);
        // The 0 merely gives the value something to hold when the row has no limit; the null
        // pointer passed to Range() below is what leaves that limit unset.
        VValue const start(c.start.value_or(0));
        VValue const end(c.end.value_or(0));
        VRangePlaceHolder range =
            Range(c.start ? &start : nullptr, c.end ? &end : nullptr, c.lowerOpen, c.upperOpen);
        // Must come before Correct(): a missing limit in an 8-byte range has to be refused here,
        // not filled.
        bool const accepted = corrector.CheckRange(range);
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            Correct(corrector, range);
            EXPECT_EQ(Start(range), c.correctedStart);
            EXPECT_EQ(End(range), c.correctedEnd);
        }
        EXPECT_EQ(mLog.Texts(), c.warnings);
    }
}

// Packed BCD stores one decimal digit in 4 bits, so the digit count is bits / 4 rounded down and
// the maximum is 10^digits - 1. 39 bits hold 9 whole digits and give 999999999; one more bit
// completes the tenth. With 3 bits there is no digit and the maximum is 0.
TEST_F(RangeCorrectorTest, BcdMaximumByBitLength)
{
    struct VCase {
        std::uint32_t bits;
        std::uint64_t max;
    };
    std::vector<VCase> const cases = {
        {0, 0},
        {3, 0},
        {4, 9},
        {8, 99},
        {16, 9999},
        {32, 99999999},
        {36, 999999999},
        {39, 999999999},
        {40, 9999999999ull},
        {64, 9999999999999999ull},
        {76, 9999999999999999999ull},
    };
    for (VCase const& c : cases) {
        VBCDRangeCorrector corrector(&mDop, c.bits);
        EXPECT_EQ(corrector.mMinimum, 0u) << c.bits;
        EXPECT_EQ(corrector.mMaximum, c.max) << c.bits;
    }
    // 19 digits still fit an unsigned 64-bit integer, but 10^20 - 1 does not. The constructor
    // therefore raises the skip itself, before any range can be corrected against an overflowed
    // maximum.
    EXPECT_EQ(SkipMessageOf([&] { VBCDRangeCorrector(&mDop, 80); }),
              L"Packed BCD coding of 80 bits (20 digits) is not supported: at most 19 digits are");
}

// Unlike the integer corrector, the BCD one does not throw for a first range that starts above the
// maximum: 20000..30000 collapses to 9999..9999 and stays in use.
TEST_F(RangeCorrectorTest, BcdCutsAtTheMaximumWithoutDropping)
{
    VBCDRangeCorrector corrector(&mDop, 16);
    VRangePlaceHolder range = Range(5000, 20000);
    Correct(corrector, range);
    EXPECT_EQ(Start(range), 5000);
    EXPECT_EQ(End(range), 9999);
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L" Correcting maximum value of limit from 20000 to 9999",
                            }));

    // The first corrector has already claimed its maximum by cutting 20000, so this case needs one
    // whose ends are free.
    VBCDRangeCorrector fresh(&mDop, 16);
    VRangePlaceHolder above = Range(20000, 30000);
    Correct(fresh, above);
    EXPECT_EQ(Start(above), 9999);
    EXPECT_EQ(End(above), 9999);

    // The two ends are claimed independently: after the cut at the maximum, a first range below 0
    // is still raised to 0. The second such range throws, just as with integers.
    VRangePlaceHolder below = Range(-5, 3);
    Correct(fresh, below);
    EXPECT_EQ(Start(below), 0);
    VRangePlaceHolder belowAgain = Range(-5, 3);
    EXPECT_THROW(fresh.CorrectMinimum(&belowAgain), VAlreadyFoundLimitException);
}

// The upper fill message of the BCD corrector lacks the DOP context that its lower counterpart
// has. The exact texts are pinned so that neither changes unnoticed, both in the log and in silent
// mode.
TEST_F(RangeCorrectorTest, BcdUpperFillWarningHasNoContext)
{
    VBCDRangeCorrector corrector(&mDop, 16);
    VRangePlaceHolder range = Range(nullptr, nullptr);
    Correct(corrector, range);
    EXPECT_EQ(range.GetStartValue(), VValue(0));
    EXPECT_EQ(range.GetEndValue(), VValue(9999));
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                kContext + L"Setting lower limit value (=infinite) to minimum",
                                L"ZAZ Adido: Setting upper limit value (=infinite) to maximum",
                            }));

    // Silent, the texts go unchanged to the current warning container.
    mLog.Clear();
    // In silent mode the messages go to this container instead of the log. They arrive without the
    // leading tool prefix the log shows, while the DOP context, where there is one, remains.
    VImportResultInfo result;
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(&result);
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    VRangePlaceHolder silent = Range(nullptr, nullptr);
    Correct(corrector, silent);
    // The environment is a singleton that outlives this test, whereas result is a local object;
    // the pointer is withdrawn so that later warnings do not reach a destroyed container.
    VSmidgetsImportEnvironment::GetInstance().SetCurrentWarningContainer(nullptr);
    EXPECT_TRUE(mLog.Texts().empty());
    EXPECT_EQ(result.GetWarnings(), (std::list<std::wstring>{
                                        L"DOP-BASE with SHORT-NAME='Speed': Setting lower limit value (=infinite) "
                                        L"to minimum",
                                        L"Setting upper limit value (=infinite) to maximum",
                                    }));
}

// The four entry points assert the same condition, so the distinct numbers 60061 to 60064 are what
// tell which corrector and which limit reported it.
TEST_F(RangeCorrectorTest, NullPlaceHolderIsAnInternalError)
{
    VIntRangeCorrector integer(&mDop);
    VBCDRangeCorrector bcd(&mDop, 8);
    RangesTest::ExpectAssertion(
        mLog, [&] { integer.CorrectMinimum(nullptr); }, "p_value != 0", 60061, L"RangeKeeper.cpp");
    RangesTest::ExpectAssertion(
        mLog, [&] { integer.CorrectMaximum(nullptr); }, "p_value != 0", 60062, L"RangeKeeper.cpp");
    RangesTest::ExpectAssertion(
        mLog, [&] { bcd.CorrectMinimum(nullptr); }, "p_value != 0", 60063, L"RangeKeeper.cpp");
    RangesTest::ExpectAssertion(
        mLog, [&] { bcd.CorrectMaximum(nullptr); }, "p_value != 0", 60064, L"RangeKeeper.cpp");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
