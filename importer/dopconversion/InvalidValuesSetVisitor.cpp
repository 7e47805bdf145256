#include "dopconversion/InvalidValuesSetVisitor.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <set>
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
    bool const belowEnd = !p_range.HasEndValue() || p_range.GetEndValue() >= p_value;
    bool const aboveStart = !p_range.HasStartValue() || p_value >= p_range.GetStartValue();
    return belowEnd && aboveStart;
}

// What the invalid ranges of a collection cover, answered in logarithmic
// time: the ranges as they stand, sorted by their starts with the largest
// end so far, and the one-value ranges added since. It answers as walking the
// collection does as long as the values compare as one order, so it is only
// made when all of them are of one comparable kind.
class VCoverage {
public:
    static std::optional<VCoverage> Of(ImportTamo::VInvalidRangeCollection const& p_collection,
                                       std::list<VValue> const& p_values)
    {
        VCoverage coverage;
        std::optional<bool> fields;
        auto const comparable = [&fields](VValue const& p_value) {
            // Two non-text fields compare element by element, every other
            // pair as numbers: one order only within either group, and none
            // with an unordered number in it.
            bool const isField = p_value.IsField() && !p_value.IsTextField();
            if (!isField && std::isnan(p_value.GetAsDouble())) {
                return false;
            }
            if (!fields) {
                fields = isField;
            }
            return *fields == isField;
        };
        for (VValue const& value : p_values) {
            if (!comparable(value)) {
                return std::nullopt;
            }
        }
        for (ImportTamo::VInvalidRange const& range : p_collection) {
            VLimits limits;
            if (range.HasStartValue()) {
                limits.start = range.GetStartValue();
                if (!comparable(*limits.start)) {
                    return std::nullopt;
                }
            }
            if (range.HasEndValue()) {
                limits.end = range.GetEndValue();
                if (!comparable(*limits.end)) {
                    return std::nullopt;
                }
            }
            coverage.mRanges.push_back(std::move(limits));
        }
        // Ranges without a start first.
        std::stable_sort(coverage.mRanges.begin(), coverage.mRanges.end(), [](VLimits const& p_a, VLimits const& p_b) {
            return p_b.start && (!p_a.start || *p_a.start < *p_b.start);
        });
        std::optional<VValue> const* pLargestEnd = nullptr;
        bool unbounded = false;
        for (VLimits& limits : coverage.mRanges) {
            if (!limits.end) {
                unbounded = true;
            } else if (!unbounded && (pLargestEnd == nullptr || **pLargestEnd < *limits.end)) {
                pLargestEnd = &limits.end;
            }
            limits.endSoFar = unbounded ? std::nullopt : *pLargestEnd;
        }
        return coverage;
    }

    bool Covers(VValue const& p_value) const
    {
        if (mPoints.count(p_value) != 0) {
            return true;
        }
        // The last range that starts at or below the value holds the
        // largest end of all such ranges.
        auto const after = std::upper_bound(mRanges.begin(), mRanges.end(), p_value,
                                            [](VValue const& p_v, VLimits const& p_range) {
                                                return p_range.start && p_v < *p_range.start;
                                            });
        if (after == mRanges.begin()) {
            return false;
        }
        std::optional<VValue> const& end = std::prev(after)->endSoFar;
        return !end || *end >= p_value;
    }

    void AddPoint(VValue const& p_value) { mPoints.insert(p_value); }

private:
    struct VLimits {
        std::optional<VValue> start;  // none: from the coded minimum
        std::optional<VValue> end;    // none: to the coded maximum
        std::optional<VValue> endSoFar;  // the largest end up to this range; none: unbounded
    };

    std::vector<VLimits> mRanges;
    // A one-value range [u, u] covers v exactly when neither is below the other.
    std::set<VValue> mPoints;
};

}  // namespace

VInvalidValuesSetVisitor::VInvalidValuesSetVisitor(bool p_addMissingExclusions, VRangeKeeper* p_pRangeKeeper,
                                                   NODX220::VDataObjectProp const* p_pDop)
    : mbAddMissingExclusions(p_addMissingExclusions), mpRangeKeeper(p_pRangeKeeper), mpDop(p_pDop)
{
}

VInvalidValuesSetVisitor::~VInvalidValuesSetVisitor() = default;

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

void VInvalidValuesSetVisitor::ReadCodedAtomProperties(ImportTamo::VCodedAtomProperties const& p_coded)
{
    mMaxLength = 1;
    mAtomicBitLength = p_coded.GetBitLength();
    mbIsField = false;
    ReadEncoding(p_coded.GetEncoding());
}

std::unique_ptr<VRangeCorrectorInterface> VInvalidValuesSetVisitor::CreateRangeCorrector() const
{
    std::unique_ptr<VRangeCorrectorInterface> pCorrector;
    if (mbIsBcd) {
        pCorrector = std::make_unique<VBCDRangeCorrector>(mpDop, mAtomicBitLength);
    } else if (mbIsFloat) {
        pCorrector = std::make_unique<VDoubleRangeCorrector>(mpDop, mAtomicBitLength / 8u);
    } else {
        auto pIntCorrector = std::make_unique<VIntRangeCorrector>(mpDop);
        pIntCorrector->Init(mbIsSigned, mAtomicBitLength);
        pCorrector = std::move(pIntCorrector);
    }
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60044);
    if (mbIsField) {
        pCorrector->mFieldSize = mMaxLength;
    }
    return pCorrector;
}

void VInvalidValuesSetVisitor::HandleDataType(ImportTamo::VDataType& p_dataType)
{
    std::unique_ptr<VRangeCorrectorInterface> const pCorrector = CreateRangeCorrector();
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60045);

    std::list<VValue> excludedValues;
    bool const corrected = mpRangeKeeper->CorrectRanges(*pCorrector, excludedValues);
    if (!corrected) {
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
    std::optional<VCoverage> coverage = VCoverage::Of(p_collection, p_excludedValues);
    for (VValue const& value : p_excludedValues) {
        bool covered = false;
        if (coverage) {
            covered = coverage->Covers(value);
        } else {
            for (ImportTamo::VInvalidRange const& range : p_collection) {
                if (Covers(range, value)) {
                    covered = true;
                    break;
                }
            }
        }
        if (covered) {
            continue;
        }
        ImportTamo::VInvalidRange& added = p_collection.AddNewInvalidRange();
        added.SetStartValue(value);
        added.SetEndValue(value);
        added.SetInvalidity(ImportTamo::VInvalidRange::InvalidityNotDefined);
        added.SetAssignedText(L"Did not find value as a close interval limit in exclude definitions");
        if (coverage) {
            coverage->AddPoint(value);
        }
    }
}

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
