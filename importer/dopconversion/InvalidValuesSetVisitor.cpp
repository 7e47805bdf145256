/*
 * Runs the correction pass of one range keeper with a corrector that matches the coded type of the
 * visited data type. Each atomic visit first copies encoding, bit length and length into members
 * and then calls HandleDataType, which builds the corrector from those members; the order matters,
 * because the members are the only link between the two steps. The pass reports values excluded by
 * open limits, and these can become invalid ranges of their own. Atomic types with CodedProperties
 * may be fields, while those with CodedAtomProperties are treated as one element.
 */
#include "dopconversion/InvalidValuesSetVisitor.h"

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

}  // namespace

VInvalidValuesSetVisitor::VInvalidValuesSetVisitor(bool p_addMissingExclusions, VRangeKeeper* p_pRangeKeeper,
                                                   NODX220::VDataObjectProp const* p_pDop)
    : mbAddMissingExclusions(p_addMissingExclusions), mpRangeKeeper(p_pRangeKeeper), mpDop(p_pDop)
{
}

VInvalidValuesSetVisitor::~VInvalidValuesSetVisitor() = default;

// The signed flag is true for every encoding but the unsigned one, so also for float and BCD. That
// does no harm because CreateRangeCorrector reads it only after ruling those two out.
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

// An atom is a single element, so length and field flag are set to fixed values. They are written
// rather than left alone so that nothing remains from a field type visited earlier with the same
// visitor.
void VInvalidValuesSetVisitor::ReadCodedAtomProperties(ImportTamo::VCodedAtomProperties const& p_coded)
{
    mMaxLength = 1;
    mAtomicBitLength = p_coded.GetBitLength();
    mbIsField = false;
    ReadEncoding(p_coded.GetEncoding());
}

// Chooses by encoding: BCD first, then float, and integer for whatever is left. The integer branch
// is the only one that needs the signedness, and it gets its limits through a separate Init call.
// The coded facts must have been read before, since the bit length starts out as 0.
std::unique_ptr<VRangeCorrectorInterface> VInvalidValuesSetVisitor::CreateRangeCorrector() const
{
    std::unique_ptr<VRangeCorrectorInterface> pCorrector;
    if (mbIsBcd) {
        pCorrector = std::make_unique<VBCDRangeCorrector>(mpDop, mAtomicBitLength);
    } else if (mbIsFloat) {
        // This corrector takes its size in bytes: 32 bits give 4 and 64 bits give 8. The other two
        // take the bit length as it is.
        pCorrector = std::make_unique<VDoubleRangeCorrector>(mpDop, mAtomicBitLength / 8u);
    } else {
        auto pIntCorrector = std::make_unique<VIntRangeCorrector>(mpDop);
        pIntCorrector->Init(mbIsSigned, mAtomicBitLength);
        pCorrector = std::move(pIntCorrector);
    }
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60044);
    // For a single value the corrector keeps its own default field size.
    if (mbIsField) {
        pCorrector->mFieldSize = mMaxLength;
    }
    return pCorrector;
}

// The ranges to correct come from the keeper, not from the data type passed in; the data type only
// supplies the collection that receives the missing exclusions.
void VInvalidValuesSetVisitor::HandleDataType(ImportTamo::VDataType& p_dataType)
{
    std::unique_ptr<VRangeCorrectorInterface> const pCorrector = CreateRangeCorrector();
    LG_ASSERT_TEXT(pCorrector != nullptr, "pCorrector != 0", 60045);

    std::list<VValue> excludedValues;
    // The pass has to run before exclusions are added: it fills excludedValues, and Covers should
    // compare against limits that are already corrected.
    bool const corrected = mpRangeKeeper->CorrectRanges(*pCorrector, excludedValues);
    if (!corrected) {
        throw VSkipDopImportException(L"Could not correct interval limits");
    }
    if (mbAddMissingExclusions) {
        AddMissingExclusions(p_dataType.InvalidRangeCollection(), excludedValues);
    }
}

// If an open limit left out 10 and the only invalid range is 20 to 30, the range 10 to 10 is
// added. If a range from 10 to 15 exists, nothing happens.
void VInvalidValuesSetVisitor::AddMissingExclusions(ImportTamo::VInvalidRangeCollection& p_collection,
                                                    std::list<VValue> const& p_excludedValues)
{
    for (VValue const& value : p_excludedValues) {
        bool covered = false;
        // The collection is searched anew for each value and includes the ranges added in earlier
        // rounds, so a value listed twice gets one range only.
        for (ImportTamo::VInvalidRange const& range : p_collection) {
            if (Covers(range, value)) {
                covered = true;
                break;
            }
        }
        if (covered) {
            continue;
        }
        // Adding happens after the search loop has ended, so the collection does not change while
        // it is being iterated.
        ImportTamo::VInvalidRange& added = p_collection.AddNewInvalidRange();
        added.SetStartValue(value);
        added.SetEndValue(value);
        added.SetInvalidity(ImportTamo::VInvalidRange::InvalidityNotDefined);
        added.SetAssignedText(L"Did not find value as a close interval limit in exclude definitions");
    }
}

// The coded facts have to be read before HandleDataType in each of these visits; otherwise the
// corrector would be built from the defaults or from the type visited before.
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

// The composite visits read no coded facts and never start the correction pass.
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
