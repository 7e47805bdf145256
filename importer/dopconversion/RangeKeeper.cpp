/*
 * Brings the value ranges of a data type into the form the import model takes: both ends set,
 * within the coding, and closed. VRangeKeeper holds copies of the placeholders and runs the passes
 * in CorrectRanges, while a corrector for integer, floating-point or BCD codings supplies the
 * limits and decides whether a range is acceptable. Correctors keep state across ranges, since
 * just one range may be cut at each end. Limits are compared either as doubles or as byte fields,
 * depending on the corrector's field size. Values lost by closing open ends are returned as
 * excluded values.
 */
#include "dopconversion/RangeKeeper.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "dopconversion/ByteField.h"
#include "dopconversion/DataTypeMinMaxValueDetector.h"
#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VValue;

// The largest finite single-precision value; it fills the missing limits of
// float codings.
constexpr double kFloatLimit = 3.4028234663852886e+38;

// A packed BCD coding holds bits / 4 digits; a 64-bit number holds the
// largest value of up to 19 digits exactly.
constexpr std::uint32_t kMaxBcdDigits = 19;

// "%.0f", independent of the locale.
std::wstring FixedNoDecimals(double p_value)
{
    // The longest finite double has 309 digits and a sign, so 400 characters suffice. to_chars
    // writes no terminator; the text ends at result.ptr.
    char buffer[400];
    auto const result = std::to_chars(buffer, buffer + sizeof(buffer), p_value, std::chars_format::fixed, 0);
    return std::wstring(buffer, result.ptr);
}

// A number as a wide stream writes it by default: six significant digits,
// exponent notation for very small and very large numbers.
std::wstring DefaultNotation(double p_value)
{
    std::wostringstream stream;
    // The classic locale keeps digit grouping and decimal commas out of the messages. 1234567 is
    // written as 1.23457e+06.
    stream.imbue(std::locale::classic());
    stream << p_value;
    return stream.str();
}

std::wstring LimitText(VValue const& p_value)
{
    return p_value.IsField() ? p_value.Get() : DefaultNotation(p_value.GetAsDouble());
}

VValue FieldOf(std::uint32_t p_elements, wchar_t const* p_element)
{
    // Checked before the loop, so an oversized length from the input does not build a huge field
    // first.
    if (p_elements > kMaxByteFieldLength) {
        throw VSkipDopImportException(L"Cannot set a limit of " + std::to_wstring(p_elements) +
                                      L" field elements: the longest supported byte field has " +
                                      std::to_wstring(kMaxByteFieldLength) + L" elements");
    }
    VValue field;
    field.ClearField();
    for (std::uint32_t i = 0; i < p_elements; ++i) {
        field.AddFieldElement(p_element);
    }
    return field;
}

void ReportMinimumCorrection(VRangeCorrectorInterface const& p_corrector, double p_from, double p_to)
{
    Diagnostics::ReportWarning(p_corrector.GetContextText() + L" Correcting minimum value of limit from " +
                               FixedNoDecimals(p_from) + L" to " + FixedNoDecimals(p_to));
}

void ReportMaximumCorrection(VRangeCorrectorInterface const& p_corrector, double p_from, double p_to)
{
    Diagnostics::ReportWarning(p_corrector.GetContextText() + L" Correcting maximum value of limit from " +
                               FixedNoDecimals(p_from) + L" to " + FixedNoDecimals(p_to));
}

// Cuts the start at p_minimum; shared by the integer and BCD correctors.
// Returns false when the start lies at or above the minimum.
bool CutStartAtMinimum(VRangeCorrectorInterface const& p_corrector, VRangePlaceHolder& p_range,
                       double p_minimum, bool& p_minimumFound)
{
    double const start = p_range.GetStartValue().GetAsDouble();
    // Written as a negation so that a NaN start, which compares false, is left alone like one that
    // is not below the minimum.
    if (!(p_minimum > start)) {
        return false;
    }
    // The flag belongs to the corrector and so spans all its ranges. With minimum 0, [-5,10]
    // becomes [0,10]; a later [-3,4] throws before it is changed, as cutting it too would give two
    // ranges the same start.
    if (p_minimumFound) {
        throw VAlreadyFoundLimitException(L"Already found a limit with minumum limit.");
    }
    p_range.SetStartValue(VValue(p_minimum));
    ReportMinimumCorrection(p_corrector, start, p_minimum);
    p_minimumFound = true;
    // Keeps the range from running backwards: with minimum 0, [-9,-5] ends as [0,0].
    if (p_range.HasEndValue() && p_minimum > p_range.GetEndValue().GetAsDouble()) {
        p_range.SetEndValue(VValue(p_minimum));
    }
    return true;
}

void CutEndAtMaximum(VRangeCorrectorInterface const& p_corrector, VRangePlaceHolder& p_range, double p_maximum,
                     bool& p_maximumFound)
{
    double const end = p_range.GetEndValue().GetAsDouble();
    // The mirror of the cut at the minimum. With maximum 255, [10,300] becomes [10,255], and a
    // second range ending above 255 throws unchanged.
    if (!(end > p_maximum)) {
        return;
    }
    if (p_maximumFound) {
        throw VAlreadyFoundLimitException(L"Already found a limit with maximum limit.");
    }
    p_range.SetEndValue(VValue(p_maximum));
    ReportMaximumCorrection(p_corrector, end, p_maximum);
    p_maximumFound = true;
    // A start above the maximum follows the end down, which leaves a range of one value.
    if (p_range.HasStartValue() && p_range.GetStartValue().GetAsDouble() > p_maximum) {
        p_range.SetStartValue(VValue(p_maximum));
    }
}

// The limits of one side (all starts or all ends) of every placeholder, to
// ask whether another placeholder has a limit equal to a given one without
// comparing each pair. Numbers compare as doubles, exactly; byte fields
// byte by byte, the shorter one extended with zero bytes.
class VLimitIndex {
public:
    explicit VLimitIndex(bool p_fieldMode) : mbFieldMode(p_fieldMode) {}

    void Add(VValue const& p_value)
    {
        // The mode picks which of the two containers is used, so it has to be the same for adding
        // and asking. NaN is left out because it has no place in the ordering of a multiset.
        if (mbFieldMode) {
            ++mFields[Key(p_value)];
        } else if (double const number = p_value.GetAsDouble(); !std::isnan(number)) {
            mNumbers.insert(number);
        }
    }

    // Whether a limit equal to p_value was added by another placeholder than
    // the one whose own limit on this side is p_pOwn (null when it has none).
    bool HasOther(VValue const& p_value, VValue const* p_pOwn) const
    {
        // The index does not know who added a limit, so the asker's own one is subtracted. If a
        // range (5,5) asks for 5 and only its own end is 5, count and own are both 1 and the
        // answer is no; a second range ending at 5 makes it 2 > 1.
        if (mbFieldMode) {
            std::string const key = Key(p_value);
            auto const found = mFields.find(key);
            std::size_t const count = found == mFields.end() ? 0 : found->second;
            std::size_t const own = p_pOwn != nullptr && Key(*p_pOwn) == key ? 1 : 0;
            return count > own;
        }
        double const number = p_value.GetAsDouble();
        // NaN equals nothing, not even another NaN limit.
        if (std::isnan(number)) {
            return false;
        }
        std::size_t const count = mNumbers.count(number);
        std::size_t const own = p_pOwn != nullptr && p_pOwn->GetAsDouble() == number ? 1 : 0;
        return count > own;
    }

private:
    // The bytes without the zero bytes at the most significant end, so that
    // equal numbers of different lengths meet. Held as a string: the key is
    // only looked up, and g++ 12 reports a false overread for maps keyed by
    // byte vectors in optimised builds.
    static std::string Key(VValue const& p_value)
    {
        VByteField field;
        field.SetFromValue(p_value);
        std::vector<std::uint8_t> bytes = field.GetBytes();
        // The bytes 05 00 and 05 get the same key; a field of zeros gets the empty key, whatever
        // its length.
        while (!bytes.empty() && bytes.back() == 0) {
            bytes.pop_back();
        }
        return std::string(bytes.begin(), bytes.end());
    }

    bool mbFieldMode;
    std::multiset<double> mNumbers;
    // Counts per key how many limits were added, the counterpart of the repeated entries in
    // mNumbers.
    std::map<std::string, std::size_t> mFields;
};

}  // namespace

// ---------------------------------------------------------------------------

VAlreadyFoundLimitException::VAlreadyFoundLimitException(std::wstring const& p_message) : VImportException(p_message)
{
}

VAlreadyFoundLimitException::VAlreadyFoundLimitException(VAlreadyFoundLimitException const& p_other)
    : VImportException(p_other)
{
}

VAlreadyFoundLimitException::~VAlreadyFoundLimitException() = default;

// ---------------------------------------------------------------------------

VRangeCorrectorInterface::VRangeCorrectorInterface(NODX220::VDataObjectProp const* p_pDop) : mpDop(p_pDop) {}

VRangeCorrectorInterface::~VRangeCorrectorInterface() = default;

// The default leaves a present limit as it is. The floating-point corrector overrides neither this
// nor CorrectMaximum, so its finite limits are not cut.
void VRangeCorrectorInterface::CorrectMinimum(VRangePlaceHolder*) {}

void VRangeCorrectorInterface::CorrectMaximum(VRangePlaceHolder*) {}

std::wstring VRangeCorrectorInterface::GetContextText() const
{
    // Without a DOP the warning still appears, with an empty short name.
    std::wstring const shortName = mpDop != nullptr ? mpDop->GetShortName() : std::wstring();
    return L"DOP-BASE with SHORT-NAME='" + shortName + L"': ";
}

// ---------------------------------------------------------------------------

VIntRangeCorrector::VIntRangeCorrector(NODX220::VDataObjectProp const* p_pDop) : VRangeCorrectorInterface(p_pDop) {}

VIntRangeCorrector::~VIntRangeCorrector() = default;

// Has to run before the corrector is used on ranges: the limits set here are what missing ends are
// filled with and present ones are cut at.
void VIntRangeCorrector::Init(bool p_signed, std::uint32_t p_bits)
{
    IntegerLimits(p_signed, p_bits, mMinimum, mMaximum);
}

bool VIntRangeCorrector::CheckRange(VRangePlaceHolder&)
{
    // Open integer limits are fine, as they can be closed later by a step of one.
    return true;
}

void VIntRangeCorrector::SetLowerToMinimum(VRangePlaceHolder& p_range)
{
    Diagnostics::ReportWarning(GetContextText() + L"Setting lower limit value (=infinite) to minimum");
    // A field size above zero means byte-field coding, where the minimum is that many elements of
    // 0 and the maximum, below, that many of 255.
    p_range.SetStartValue(mFieldSize > 0 ? FieldOf(mFieldSize, L"0") : VValue(mMinimum));
}

void VIntRangeCorrector::SetUpperToMaximum(VRangePlaceHolder& p_range)
{
    Diagnostics::ReportWarning(GetContextText() + L"Setting upper limit value (=infinite) to maximum");
    p_range.SetEndValue(mFieldSize > 0 ? FieldOf(mFieldSize, L"255") : VValue(mMaximum));
}

void VIntRangeCorrector::CorrectMinimum(VRangePlaceHolder* p_value)
{
    LG_ASSERT_TEXT(p_value != nullptr, "p_value != 0", 60061);
    // Fields are not compared with the numeric limits; one that outgrows the coding is noticed
    // when its open limit is closed.
    if (p_value->GetStartValue().IsField()) {
        return;
    }
    if (CutStartAtMinimum(*this, *p_value, mMinimum, mbMinimumFound)) {
        return;
    }
    // A range that starts above everything the coding holds.
    if (p_value->GetStartValue().GetAsDouble() > mMaximum) {
        throw VAlreadyFoundLimitException(L"Already found a limit with minumum limit.");
    }
}

void VIntRangeCorrector::CorrectMaximum(VRangePlaceHolder* p_value)
{
    LG_ASSERT_TEXT(p_value != nullptr, "p_value != 0", 60062);
    if (p_value->GetEndValue().IsField()) {
        return;
    }
    CutEndAtMaximum(*this, *p_value, mMaximum, mbMaximumFound);
}

// ---------------------------------------------------------------------------

VDoubleRangeCorrector::VDoubleRangeCorrector(NODX220::VDataObjectProp const* p_pDop, std::uint32_t p_byteLength)
    : VRangeCorrectorInterface(p_pDop), mByteLength(p_byteLength)
{
}

VDoubleRangeCorrector::~VDoubleRangeCorrector() = default;

bool VDoubleRangeCorrector::CheckRange(VRangePlaceHolder& p_range)
{
    // Closing works by steps of one, which would drop all fractions between 5 and 6 from an open
    // limit at 5; such ranges are refused instead.
    if (p_range.mbLowerOpen || p_range.mbUpperOpen) {
        Diagnostics::ReportWarning(GetContextText() + L"Use of open intervals on type float/double is not supported");
        return false;
    }
    // The missing limits are filled with single-precision bounds, so a missing end is accepted
    // unless the coding has 8 bytes.
    if ((p_range.HasStartValue() && p_range.HasEndValue()) || mByteLength != 8) {
        return true;
    }
    Diagnostics::ReportWarning(GetContextText() + L"Use of 8 byte infinites is not supported");
    return false;
}

void VDoubleRangeCorrector::SetLowerToMinimum(VRangePlaceHolder& p_range)
{
    Diagnostics::ReportWarning(GetContextText() + L"Setting lower limit value (=infinite) to minimum");
    p_range.SetStartValue(VValue(-kFloatLimit));
}

void VDoubleRangeCorrector::SetUpperToMaximum(VRangePlaceHolder& p_range)
{
    Diagnostics::ReportWarning(GetContextText() + L"Setting upper limit value (=infinite) to maximum");
    p_range.SetEndValue(VValue(kFloatLimit));
}

// ---------------------------------------------------------------------------

VBCDRangeCorrector::VBCDRangeCorrector(NODX220::VDataObjectProp const* p_pDop, std::uint32_t p_bits)
    : VRangeCorrectorInterface(p_pDop)
{
    // Bits beyond a whole digit do not count: 10 bits hold 2 digits, which gives the maximum 10 *
    // 10 - 1 = 99.
    std::uint32_t const digits = p_bits / 4;
    // At 19 digits the power is 10^19, which still fits 64 unsigned bits; one more factor of ten
    // would overflow.
    if (digits > kMaxBcdDigits) {
        throw VSkipDopImportException(L"Packed BCD coding of " + std::to_wstring(p_bits) + L" bits (" +
                                      std::to_wstring(digits) + L" digits) is not supported: at most " +
                                      std::to_wstring(kMaxBcdDigits) + L" digits are");
    }
    std::uint64_t power = 1;
    for (std::uint32_t i = 0; i < digits; ++i) {
        power *= 10u;
    }
    mMaximum = power - 1u;
}

VBCDRangeCorrector::~VBCDRangeCorrector() = default;

bool VBCDRangeCorrector::CheckRange(VRangePlaceHolder&)
{
    return true;
}

void VBCDRangeCorrector::SetLowerToMinimum(VRangePlaceHolder& p_range)
{
    Diagnostics::ReportWarning(GetContextText() + L"Setting lower limit value (=infinite) to minimum");
    p_range.SetStartValue(VValue(static_cast<double>(mMinimum)));
}

void VBCDRangeCorrector::SetUpperToMaximum(VRangePlaceHolder& p_range)
{
    // This one warning goes without the context text.
    Diagnostics::ReportWarning(L"Setting upper limit value (=infinite) to maximum");
    p_range.SetEndValue(VValue(static_cast<double>(mMaximum)));
}

void VBCDRangeCorrector::CorrectMinimum(VRangePlaceHolder* p_value)
{
    LG_ASSERT_TEXT(p_value != nullptr, "p_value != 0", 60063);
    if (p_value->GetStartValue().IsField()) {
        return;
    }
    // Unlike the integer corrector this one does not reject a start above the maximum. With two
    // digits, [120,150] passes here and CorrectMaximum turns it into [99,99].
    CutStartAtMinimum(*this, *p_value, static_cast<double>(mMinimum), mbMinimumFound);
}

void VBCDRangeCorrector::CorrectMaximum(VRangePlaceHolder* p_value)
{
    LG_ASSERT_TEXT(p_value != nullptr, "p_value != 0", 60064);
    if (p_value->GetEndValue().IsField()) {
        return;
    }
    CutEndAtMaximum(*this, *p_value, static_cast<double>(mMaximum), mbMaximumFound);
}

// ---------------------------------------------------------------------------

// A placeholder with an open limit on its way through the closing passes.
struct VRangeKeeper::VClosing {
    // Points into mRanges, which keeps ownership; no placeholder is added or erased while closings
    // exist.
    VRangePlaceHolder* mpRange;
    // The range as it was before closing, for the warning.
    std::wstring mBefore;
    // A step left the coded range: a field of zero bytes was stepped down,
    // or a field grew beyond the field size.
    bool mbLeftCodedRange = false;
    // Excluded values are kept with their range until all passes are done, so that a range dropped
    // at the end can take them back.
    std::optional<VValue> mLowerExcluded;
    std::optional<VValue> mUpperExcluded;
};

VRangeKeeper::VRangeKeeper() = default;

VRangeKeeper::~VRangeKeeper() = default;

void VRangeKeeper::Clear()
{
    mRanges.clear();
}

void VRangeKeeper::AddRange(VRangePlaceHolder const& p_range)
{
    // Keeps a copy, so the corrections below work on the keeper's own placeholder until WriteBack
    // is called.
    mRanges.push_back(std::make_unique<VRangePlaceHolder>(p_range));
}

// Runs the passes in a fixed order: fill or cut the limits of all ranges, close open lower ends,
// close open upper ends, drop what became empty, then write back. Returns false when the corrector
// refuses a range; nothing has been written back then and p_excludedValues is unchanged. Throws a
// skip when more than one range is flagged as removed or when two ranges share a start or an end.
bool VRangeKeeper::CorrectRanges(VRangeCorrectorInterface& p_corrector, std::list<VValue>& p_excludedValues)
{
    mExcludedValues.clear();
    // Set anew on each call, because it decides how all later comparisons and steps are done.
    mbFieldMode = p_corrector.mFieldSize > 0;
    if (mbFieldMode) {
        ConvertLimitsToFields();
    }

    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        VRangePlaceHolder& range = *pRange;
        if (!p_corrector.CheckRange(range)) {
            Diagnostics::ReportWarning(L"Use of open intervals is not supported");
            return false;
        }
        if (!range.HasStartValue()) {
            p_corrector.SetLowerToMinimum(range);
            // A filled-in limit is the smallest coded value and belongs to the range. Left open,
            // it would be stepped up by one later and the range would lose that value.
            range.mbLowerOpen = false;
        } else {
            try {
                p_corrector.CorrectMinimum(&range);
            } catch (VAlreadyFoundLimitException const&) {
                // The conflict concerns this range alone, so its original is removed and the loop
                // goes on with the other ranges.
                range.RemoveOriginal();
            }
        }
        if (!range.HasEndValue()) {
            p_corrector.SetUpperToMaximum(range);
            range.mbUpperOpen = false;
        } else {
            try {
                p_corrector.CorrectMaximum(&range);
            } catch (VAlreadyFoundLimitException const&) {
                range.RemoveOriginal();
            }
        }
    }

    // Collected in a second loop, since closing compares each limit with those of other ranges and
    // needs all of them filled and cut first.
    std::list<VClosing> closings;
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        VRangePlaceHolder& range = *pRange;
        if (!range.mbRemoved && (range.mbLowerOpen || range.mbUpperOpen) && range.HasStartValue() &&
            range.HasEndValue()) {
            // The text is made now because the passes below change both limits and brackets would
            // no longer match the values.
            closings.push_back(VClosing{&range,
                                        (range.mbLowerOpen ? L"(" : L"[") + LimitText(range.GetStartValue()) + L"," +
                                            LimitText(range.GetEndValue()) + (range.mbUpperOpen ? L")" : L"]"),
                                        false, std::nullopt, std::nullopt});
        }
    }
    if (!closings.empty()) {
        // The lower pass has to come first: the upper one compares with the starts it has moved.
        CloseOpenLowerLimits(closings, p_corrector.mFieldSize);
        CloseOpenUpperLimits(closings);
        DropEmptiedRanges(p_corrector, closings);
    }
    // Excluded values in the order they were found: the lower pass first.
    for (VClosing const& closing : closings) {
        if (closing.mLowerExcluded) {
            mExcludedValues.push_back(*closing.mLowerExcluded);
        }
    }
    for (VClosing const& closing : closings) {
        if (closing.mUpperExcluded) {
            mExcludedValues.push_back(*closing.mUpperExcluded);
        }
    }

    // One incorrect range is tolerated and left out; from two on the whole DOP is skipped. This is
    // decided before the first WriteBack, so no range is written for a skipped DOP.
    int removed = 0;
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        if (pRange->mbRemoved) {
            ++removed;
        }
    }
    if (removed > 1) {
        throw VSkipDopImportException(L"Found too much (" + std::to_wstring(removed) +
                                      L") incorrect ranges in datatype.");
    }

    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        if (!pRange->mbRemoved) {
            pRange->WriteBack();
        }
    }
    // Replaces what the caller's list held before.
    p_excludedValues = mExcludedValues;
    // Looks at the final limits, as cutting and stepping can make two ranges meet at the same
    // start or end.
    CheckDuplicateLimits();
    return true;
}

void VRangeKeeper::ConvertLimitsToFields()
{
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        VRangePlaceHolder& range = *pRange;
        // Limits that are fields already, such as ones set as a field by an earlier run, are not
        // parsed again.
        if (range.HasStartValue() && !range.GetStartValue().IsField()) {
            VByteField field;
            field.ParseHex(range.GetStartValue().Get());
            VValue start;
            field.WriteToValue(start);
            range.SetStartValue(start);
        }
        if (range.HasEndValue() && !range.GetEndValue().IsField()) {
            VByteField field;
            field.ParseHex(range.GetEndValue().Get());
            VValue end;
            field.WriteToValue(end);
            range.SetEndValue(end);
        }
    }
}

void VRangeKeeper::CloseOpenLowerLimits(std::list<VClosing>& p_closings, std::uint32_t p_fieldSize)
{
    // Whether a start is covered is asked of the ends of every other
    // placeholder, removed ones included; closing the starts leaves the ends
    // as they are.
    VLimitIndex ends(mbFieldMode);
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        if (pRange->HasEndValue()) {
            ends.Add(pRange->GetEndValue());
        }
    }

    for (VClosing& closing : p_closings) {
        VRangePlaceHolder& range = *closing.mpRange;
        if (!range.mbLowerOpen) {
            continue;
        }
        // A copy, since the placeholder's start is replaced below while the old value is still
        // needed.
        VValue const start = range.GetStartValue();
        // A start that is also another range's end is not excluded here. Take [1,5) and (5,10]:
        // the end 5 covers the start, which moves to 6 without an exclusion; the upper pass then
        // finds no start at 5 and excludes 5 once. With (5,10] alone, 5 is excluded right here.
        bool const covered = ends.HasOther(start, &range.GetEndValue());
        if (!mbFieldMode) {
            double const number = start.GetAsDouble();
            if (!covered && !range.mbSkipExclusion) {
                closing.mLowerExcluded = VValue(number);
            }
            // The next integer is the first value inside the range: (5 becomes [6.
            range.SetStartValue(VValue(number + 1.0));
            continue;
        }
        VByteField field;
        field.SetFromValue(start);
        if (!covered && !range.mbSkipExclusion) {
            closing.mLowerExcluded = start;
        }
        std::size_t const length = field.GetByteCount();
        field.Increment();
        // Growth by a carry is harmless while the field still fits: from one byte to two with
        // field size 4 is fine, with field size 1 the start has left the coding.
        if (field.GetByteCount() > length && field.GetByteCount() > p_fieldSize) {
            closing.mbLeftCodedRange = true;
        }
        VValue stepped;
        field.WriteToValue(stepped);
        range.SetStartValue(stepped);
    }
}

void VRangeKeeper::CloseOpenUpperLimits(std::list<VClosing>& p_closings)
{
    // The starts as the lower pass left them: a start moved up by one no
    // longer covers an end equal to its old value.
    VLimitIndex starts(mbFieldMode);
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        if (pRange->HasStartValue()) {
            starts.Add(pRange->GetStartValue());
        }
    }

    for (VClosing& closing : p_closings) {
        VRangePlaceHolder& range = *closing.mpRange;
        if (!range.mbUpperOpen) {
            continue;
        }
        VValue const end = range.GetEndValue();
        // With [1,5) and [5,9] the start 5 covers the end, so the first range becomes [1,4] and 5
        // is not excluded. The range's own start does not count as cover.
        bool const covered = starts.HasOther(end, &range.GetStartValue());
        if (!mbFieldMode) {
            double const number = end.GetAsDouble();
            if (!covered && !range.mbSkipExclusion) {
                closing.mUpperExcluded = VValue(number);
            }
            range.SetEndValue(VValue(number - 1.0));
            continue;
        }
        VByteField field;
        field.SetFromValue(end);
        if (!covered && !range.mbSkipExclusion) {
            closing.mUpperExcluded = end;
        }
        // Has to be asked before Decrement, as afterwards a wrapped field looks like an ordinary
        // large one.
        if (field.IsZero()) {
            // Stepping down from zero would wrap to the largest field.
            closing.mbLeftCodedRange = true;
        }
        field.Decrement();
        VValue stepped;
        field.WriteToValue(stepped);
        range.SetEndValue(stepped);
    }
}

// Removes ranges that closing has left without a value. (4,6) closes to [5,5] and stays; (5,6)
// closes to start 6 and end 5 and is dropped.
void VRangeKeeper::DropEmptiedRanges(VRangeCorrectorInterface& p_corrector, std::list<VClosing>& p_closings)
{
    for (VClosing& closing : p_closings) {
        VRangePlaceHolder& range = *closing.mpRange;
        bool inverted = false;
        // Byte fields are compared as fields, since they may be longer than a double can represent
        // exactly.
        if (mbFieldMode) {
            VByteField start;
            start.SetFromValue(range.GetStartValue());
            VByteField end;
            end.SetFromValue(range.GetEndValue());
            inverted = start.Compare(end) > 0;
        } else {
            inverted = range.GetStartValue().GetAsDouble() > range.GetEndValue().GetAsDouble();
        }
        // The flag is needed beside the comparison: an end that wrapped from zero to the largest
        // field lies above the start, so the range does not look inverted.
        if (!inverted && !closing.mbLeftCodedRange) {
            continue;
        }
        // Written back, such a range would run backwards or wrap around; it
        // counts as incorrect like a dropped one, and what its open limits
        // left out is no value of it either.
        Diagnostics::ReportWarning(p_corrector.GetContextText() + L"Range " + closing.mBefore +
                                   L" holds no coded value once its open limits are closed");
        range.RemoveOriginal();
        range.mbRemoved = true;
        // Cleared before CorrectRanges gathers the excluded values, so 5 and 6 of a dropped (5,6)
        // do not reach the caller.
        closing.mLowerExcluded.reset();
        closing.mUpperExcluded.reset();
    }
}

void VRangeKeeper::CheckDuplicateLimits() const
{
    // Byte fields are not checked for duplicates.
    if (mbFieldMode) {
        return;
    }
    std::set<double> starts;
    std::set<double> ends;
    for (std::unique_ptr<VRangePlaceHolder> const& pRange : mRanges) {
        VRangePlaceHolder const& range = *pRange;
        // Removed ranges do not take part, so a valid range may share a limit with one that was
        // dropped.
        if (range.mbRemoved || !range.HasStartValue() || !range.HasEndValue()) {
            continue;
        }
        double const start = range.GetStartValue().GetAsDouble();
        double const end = range.GetEndValue().GetAsDouble();
        // The range's text is made only for the message: formatting it for
        // every range of every data type is most of this check's cost.
        auto bracket = [start, end] { return L"[" + DefaultNotation(start) + L"," + DefaultNotation(end) + L"]"; };
        // Starts and ends are kept in separate sets: [1,5] and [5,9] pass although both contain 5,
        // while [1,5] and [1,9] share a start and skip the DOP. NaN is not inserted, because it
        // would upset the order of the set.
        if (!std::isnan(start) && !starts.insert(start).second) {
            throw VSkipDopImportException(L"Found too many incorrect ranges in data type: Start value of range " +
                                          bracket() + L" is already defined.");
        }
        if (!std::isnan(end) && !ends.insert(end).second) {
            throw VSkipDopImportException(L"Found too many incorrect ranges in data type: End value of range " +
                                          bracket() + L" is already defined.");
        }
    }
}

}  // namespace NODX220::SmidgetsImport
