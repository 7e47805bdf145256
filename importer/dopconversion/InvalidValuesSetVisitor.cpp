/*
 * Fits the invalid ranges of an atomic data type into its coded value range and, on request, adds
 * the values that got lost on the way. Each atomic visit first copies the coded properties into
 * members, then HandleDataType builds a range corrector from them and lets the range keeper run
 * it. The keeper hands back a list of excluded values; AddMissingExclusions gives each one that no
 * invalid range covers a one-value range of its own. To avoid walking the collection for each
 * value, it uses a sorted index whenever the values involved share one order.
 */
#include "dopconversion/InvalidValuesSetVisitor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
#include <type_traits>
#include <vector>

#include "dopconversion/RangeKeeper.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/DataType.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/InvalidRange.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/Properties.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VProperties;
using ImportTamo::VValue;

// Ranges without a start or an end reach as far as the coded type does.
bool Covers(ImportTamo::VInvalidRange const& p_range, VValue const& p_value)
{
    // Both limits are inclusive: [5, 9] covers 5 and 9. A range with neither limit covers every
    // value.
    bool const belowEnd = !p_range.HasEndValue() || p_range.GetEndValue() >= p_value;
    bool const aboveStart = !p_range.HasStartValue() || p_value >= p_range.GetStartValue();
    return belowEnd && aboveStart;
}

// How the values of one data type compare: two non-text fields element by
// element, every other pair as their numbers. Within either group that is
// one order (without an unordered number); across the groups it is not.
enum class VOrder { eNone, eNumbers, eFields, eMixed };

VOrder OrderOf(VValue const& p_value)
{
    // A text field falls through and is ordered by its number, like a scalar.
    if (p_value.IsField() && !p_value.IsTextField()) {
        return VOrder::eFields;
    }
    // A NaN is neither below nor above anything, which would break the sorting and searching in
    // VCoverage. Reporting it as mixed sends the whole collection to the plain walk instead.
    return std::isnan(p_value.GetAsDouble()) ? VOrder::eMixed : VOrder::eNumbers;
}

// eNone is the neutral start value and eMixed is final: numbers joined with numbers stay numbers,
// but one field value among them gives eMixed, and nothing joined later leaves it.
VOrder Join(VOrder p_a, VOrder p_b)
{
    if (p_a == VOrder::eNone) {
        return p_b;
    }
    return p_a == p_b ? p_a : VOrder::eMixed;
}

// What the invalid ranges of a collection cover, answered in logarithmic
// time: the ranges as they stand, sorted by their starts with the largest
// end so far, and the one-value ranges added since. It answers as walking the
// collection does, given that the values compare as one order; TKey is what
// they are compared as (their numbers, or the field values themselves).
template <class TKey>
class VCoverage {
public:
    // Takes a snapshot: ranges added to the collection later are not seen, so they have to be
    // reported through AddPoint.
    explicit VCoverage(ImportTamo::VInvalidRangeCollection const& p_collection)
    {
        for (ImportTamo::VInvalidRange const& range : p_collection) {
            VLimits limits;
            if (range.HasStartValue()) {
                limits.start = Key(range.GetStartValue());
            }
            if (range.HasEndValue()) {
                limits.end = Key(range.GetEndValue());
            }
            mRanges.push_back(std::move(limits));
        }
        // Ranges without a start first.
        std::stable_sort(mRanges.begin(), mRanges.end(), [](VLimits const& p_a, VLimits const& p_b) {
            return p_b.start && (!p_a.start || *p_a.start < *p_b.start);
        });
        // Points into mRanges, which neither grows nor is reordered from here on, so the pointer
        // stays valid.
        std::optional<TKey> const* pLargestEnd = nullptr;
        bool unbounded = false;
        // Running maximum of the ends: for [1, 10], [3, 4], [20, 25] endSoFar becomes 10, 10, 25.
        // Once a range has no end, it and all later entries are unbounded. The dereference below
        // is sound because the first range either sets the pointer or sets unbounded.
        for (VLimits& limits : mRanges) {
            if (!limits.end) {
                unbounded = true;
            } else if (!unbounded && (pLargestEnd == nullptr || **pLargestEnd < *limits.end)) {
                pLargestEnd = &limits.end;
            }
            limits.endSoFar = unbounded ? std::nullopt : *pLargestEnd;
        }
    }

    bool Covers(VValue const& p_value) const
    {
        TKey const value = Key(p_value);
        if (mPoints.count(value) != 0) {
            return true;
        }
        // The last range that starts at or below the value holds the
        // largest end of all such ranges.
        auto const after = std::upper_bound(mRanges.begin(), mRanges.end(), value,
                                            [](TKey const& p_v, VLimits const& p_range) {
                                                return p_range.start && p_v < *p_range.start;
                                            });
        // No range starts at or below the value, so none can cover it.
        if (after == mRanges.begin()) {
            return false;
        }
        std::optional<TKey> const& end = std::prev(after)->endSoFar;
        // With [1, 10], [3, 4], [20, 25], the value 7 lands on [3, 4], whose endSoFar is 10, so it
        // is covered by the first range. The value 15 lands there too, but 10 < 15, so it is
        // uncovered. Written with < alone, the only comparison the key type needs here.
        return !end || !(*end < value);
    }

    void AddPoint(VValue const& p_value) { mPoints.insert(Key(p_value)); }

private:
    static TKey Key(VValue const& p_value)
    {
        if constexpr (std::is_same_v<TKey, double>) {
            return p_value.GetAsDouble();
        } else {
            return p_value;
        }
    }

    struct VLimits {
        std::optional<TKey> start;     // none: from the coded minimum
        std::optional<TKey> end;       // none: to the coded maximum
        std::optional<TKey> endSoFar;  // the largest end up to this range; none: unbounded
    };

    std::vector<VLimits> mRanges;
    // A one-value range [u, u] covers v exactly when neither is below the other.
    std::set<TKey> mPoints;
};

// Adds [v, v] for each value no range covers, in the order of the values.
template <class TCovers, class TAdded>
void AddUncovered(ImportTamo::VInvalidRangeCollection& p_collection, std::list<VValue> const& p_values,
                  TCovers const& p_covers, TAdded const& p_added)
{
    // The cover test must take in the ranges added by earlier rounds; that is what keeps a value
    // listed twice from getting two ranges.
    for (VValue const& value : p_values) {
        if (p_covers(value)) {
            continue;
        }
        ImportTamo::VInvalidRange& added = p_collection.AddNewInvalidRange();
        added.SetStartValue(value);
        added.SetEndValue(value);
        added.SetInvalidity(ImportTamo::VInvalidRange::InvalidityNotDefined);
        added.SetAssignedText(L"Did not find value as a close interval limit in exclude definitions");
        // Tells an index about the new range; the plain walk needs no notice, since it reads the
        // collection itself.
        p_added(value);
    }
}

}  // namespace

VInvalidValuesSetVisitor::VInvalidValuesSetVisitor(bool p_addMissingExclusions, VRangeKeeper* p_pRangeKeeper,
                                                   NODX220::VDataObjectProp const* p_pDop)
    : mbAddMissingExclusions(p_addMissingExclusions), mpRangeKeeper(p_pRangeKeeper), mpDop(p_pDop)
{
}

VInvalidValuesSetVisitor::~VInvalidValuesSetVisitor() = default;

// At most one of float and BCD holds afterwards. Signed is true for every encoding but unsigned,
// floats and BCD included, yet only the integer corrector reads it.
void VInvalidValuesSetVisitor::ReadEncoding(int p_encoding)
{
    mbIsFloat = p_encoding == VProperties::EncodingFloat32 || p_encoding == VProperties::EncodingFloat64;
    mbIsSigned = p_encoding != VProperties::EncodingUnsigned;
    mbIsBcd = p_encoding == VProperties::EncodingPackedBcd;
}

void VInvalidValuesSetVisitor::ReadCodedProperties(ImportTamo::VCodedProperties const& p_coded)
{
    mMaxLength = p_coded.GetMaxLength();
    mAtomicBitLength = p_coded.GetAtomicBitLength();
    mbIsField = p_coded.GetQuantity() == VProperties::QuantityField;
    ReadEncoding(p_coded.GetEncoding());
}

// An atom is a single value, so the length is fixed at 1 and the field flag is cleared;
// CreateRangeCorrector then leaves the field size alone.
void VInvalidValuesSetVisitor::ReadCodedAtomProperties(ImportTamo::VCodedAtomProperties const& p_coded)
{
    mMaxLength = 1;
    mAtomicBitLength = p_coded.GetBitLength();
    mbIsField = false;
    ReadEncoding(p_coded.GetEncoding());
}

// Relies on the members set by the Read methods, so one of them must have run for the current data
// type; otherwise the corrector would be built from the values of an earlier one.
std::unique_ptr<VRangeCorrectorInterface> VInvalidValuesSetVisitor::CreateRangeCorrector() const
{
    std::unique_ptr<VRangeCorrectorInterface> pCorrector;
    if (mbIsBcd) {
        pCorrector = std::make_unique<VBCDRangeCorrector>(mpDop, mAtomicBitLength);
    } else if (mbIsFloat) {
        // The float corrector takes its size in bytes: 64 bits become 8.
        pCorrector = std::make_unique<VDoubleRangeCorrector>(mpDop, mAtomicBitLength / 8u);
    } else {
        auto pIntCorrector = std::make_unique<VIntRangeCorrector>(mpDop);
        pIntCorrector->Init(mbIsSigned, mAtomicBitLength);
        pCorrector = std::move(pIntCorrector);
    }
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60044);
    // Only fields override the corrector's own field size.
    if (mbIsField) {
        pCorrector->mFieldSize = mMaxLength;
    }
    return pCorrector;
}

void VInvalidValuesSetVisitor::HandleDataType(ImportTamo::VDataType& p_dataType)
{
    std::unique_ptr<VRangeCorrectorInterface> const pCorrector = CreateRangeCorrector();
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60045);

    // Filled by CorrectRanges, so the correction has to come before the exclusions are added.
    std::list<VValue> excludedValues;
    bool const corrected = mpRangeKeeper->CorrectRanges(*pCorrector, excludedValues);
    if (!corrected) {
        // Abandons the conversion of this DOP before any exclusion range is added.
        throw VSkipDopImportException(L"Could not correct interval limits");
    }
    if (mbAddMissingExclusions) {
        AddMissingExclusions(p_dataType.InvalidRangeCollection(), excludedValues);
    }
}

void VInvalidValuesSetVisitor::AddMissingExclusions(ImportTamo::VInvalidRangeCollection& p_collection,
                                                    std::list<VValue> const& p_excludedValues)
{
    if (p_excludedValues.empty()) {
        return;
    }
    // A single order must hold for the excluded values and all existing limits together, because
    // the index compares them with each other. The list is not empty here, so the result is never
    // eNone.
    VOrder order = VOrder::eNone;
    for (VValue const& value : p_excludedValues) {
        order = Join(order, OrderOf(value));
    }
    for (ImportTamo::VInvalidRange const& range : p_collection) {
        if (range.HasStartValue()) {
            order = Join(order, OrderOf(range.GetStartValue()));
        }
        if (range.HasEndValue()) {
            order = Join(order, OrderOf(range.GetEndValue()));
        }
    }
    // Shared by both index types: looks each value up in the index and enters each added range
    // there, as the index does not follow the collection.
    auto const indexed = [&](auto& p_coverage) {
        AddUncovered(
            p_collection, p_excludedValues, [&](VValue const& p_value) { return p_coverage.Covers(p_value); },
            [&](VValue const& p_value) { p_coverage.AddPoint(p_value); });
    };
    if (order == VOrder::eNumbers) {
        VCoverage<double> coverage(p_collection);
        indexed(coverage);
    } else if (order == VOrder::eFields) {
        VCoverage<VValue> coverage(p_collection);
        indexed(coverage);
    } else {
        // Kinds that do not compare as one order: each value against every
        // range, the ranges added before included.
        AddUncovered(
            p_collection, p_excludedValues,
            [&](VValue const& p_value) {
                for (ImportTamo::VInvalidRange const& range : p_collection) {
                    if (Covers(range, p_value)) {
                        return true;
                    }
                }
                return false;
            },
            [](VValue const&) {});
    }
}

// Identity, text table and procedure types carry coded properties that may describe a field; the
// other atomic types are read through their atom properties. In each visit the reading must
// precede HandleDataType.
void VInvalidValuesSetVisitor::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    ReadCodedProperties(p_dataType.CodedProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType)
{
    ReadCodedProperties(p_dataType.CodedProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    ReadCodedAtomProperties(p_dataType.CodedAtomProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    ReadCodedAtomProperties(p_dataType.CodedAtomProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    ReadCodedAtomProperties(p_dataType.CodedAtomProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    ReadCodedAtomProperties(p_dataType.CodedAtomProperties());
    HandleDataType(p_dataType);
}

void VInvalidValuesSetVisitor::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    ReadCodedProperties(p_dataType.CodedProperties());
    HandleDataType(p_dataType);
}

// Composite data types have no coded value range that this visitor reads. This visit and the five
// after it touch neither the members nor the range keeper and end in a failing assertion.
void VInvalidValuesSetVisitor::VisitPacketDataType(ImportTamo::VPacketDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60043);
}

void VInvalidValuesSetVisitor::VisitMuxDataType(ImportTamo::VMuxDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60044);
}

void VInvalidValuesSetVisitor::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60045);
}

void VInvalidValuesSetVisitor::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600046);
}

void VInvalidValuesSetVisitor::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600047);
}

void VInvalidValuesSetVisitor::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 600048);
}

}  // namespace NODX220::SmidgetsImport
