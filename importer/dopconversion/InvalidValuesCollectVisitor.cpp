/*
 * Walks the SCALE-CONSTRs of one INTERNAL-CONSTR and records each one that is not VALID twice: as
 * an invalid range in the data type's own collection, and as a placeholder for that same range in
 * the range keeper. The visits of the atomic types all lead to HandleDataType, which passes the
 * constraints one by one to CollectScaleConstr. Limits are stored here as the file gives them;
 * whether they are open travels only in the placeholder. The visits of packet, mux and iteration
 * types assert instead and collect nothing.
 */
#include "dopconversion/InvalidValuesCollectVisitor.h"

#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/Diagnostics.h"
#include "importmodel/DataType.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/InvalidRange.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"
#include "odxmodel/InternalConstr.h"

namespace NODX220::SmidgetsImport {

namespace {

// VALID would also end in the default branch as not valid, so callers have to sort it out first,
// as CollectScaleConstr does.
ImportTamo::VInvalidRange::VInvalidity InvalidityOf(NODX220::VScaleConstr::VValidType p_validity)
{
    switch (p_validity) {
    case NODX220::VScaleConstr::NOT_DEFINED:
        return ImportTamo::VInvalidRange::InvalidityNotDefined;
    case NODX220::VScaleConstr::NOT_AVAILABLE:
        return ImportTamo::VInvalidRange::InvalidityNotAvailable;
    default:
        return ImportTamo::VInvalidRange::InvalidityNotValid;
    }
}

// An INFINITE limit counts as open as well. A limit the SCALE-CONSTR lacks
// is taken as closed and without value: the keeper fills it with the
// minimum or maximum.
bool IsOpen(NODX220::VLimit const* p_pLimit)
{
    // This test also keeps the calls in CollectScaleConstr free of null checks, as either limit
    // may be missing there.
    if (p_pLimit == nullptr) {
        return false;
    }
    NODX220::VLimit::VIntervalType const type = p_pLimit->GetIntervalType();
    return type == NODX220::VLimit::OPEN || type == NODX220::VLimit::INFINITE;
}

}  // namespace

VInvalidValuesCollectVisitor::VInvalidValuesCollectVisitor(NODX220::VInternalConstr* p_pInternalConstr,
                                                           VRangeKeeper* p_pRangeKeeper)
    : mpInternalConstr(p_pInternalConstr), mpRangeKeeper(p_pRangeKeeper)
{
}

VInvalidValuesCollectVisitor::~VInvalidValuesCollectVisitor() = default;

void VInvalidValuesCollectVisitor::HandleDataType(ImportTamo::VDataType& p_dataType)
{
    // Without an INTERNAL-CONSTR or without SCALE-CONSTRs there is nothing to exclude: the data
    // type and the keeper stay untouched, and the keeper pointer is not used.
    if (mpInternalConstr == nullptr || !mpInternalConstr->HasScaleConstrCollection()) {
        return;
    }
    for (NODX220::VScaleConstr const& scaleConstr : mpInternalConstr->ScaleConstrCollection()) {
        CollectScaleConstr(scaleConstr, p_dataType);
    }
}

// Handles one SCALE-CONSTR. For NOT_DEFINED with closed limits 250 and 255 the data type gains an
// invalid range from 250 to 255 with the invalidity InvalidityNotDefined, and the keeper gains a
// placeholder with both open flags false.
void VInvalidValuesCollectVisitor::CollectScaleConstr(NODX220::VScaleConstr const& p_scaleConstr,
                                                      ImportTamo::VDataType& p_dataType)
{
    std::wstring const label =
        p_scaleConstr.HasShortLabel() ? p_scaleConstr.GetShortLabel()->GetBaseMember() : std::wstring();
    // This return has to come before AddNewInvalidRange; otherwise a VALID interval would leave an
    // entry in the collection and its values would count as invalid.
    if (p_scaleConstr.GetValidity() == NODX220::VScaleConstr::VALID) {
        return;
    }
    NODX220::VLimit const* pLower = p_scaleConstr.GetLowerLimit();
    NODX220::VLimit const* pUpper = p_scaleConstr.GetUpperLimit();

    ImportTamo::VInvalidRangeCollection& collection = p_dataType.InvalidRangeCollection();
    // The new entry is filled in place through this reference, so it is already part of the data
    // type when the keeper learns of it.
    ImportTamo::VInvalidRange& invalidRange = collection.AddNewInvalidRange();
    invalidRange.SetAssignedText(label);
    invalidRange.SetInvalidity(InvalidityOf(p_scaleConstr.GetValidity()));
    // A limit that is missing or has no text leaves its end unset instead of storing an empty
    // value. With only an upper limit of 9, the range has an end value and no start value.
    if (pLower != nullptr && !pLower->GetBaseMember().empty()) {
        invalidRange.SetStartValue(ImportTamo::VValue(pLower->GetBaseMember()));
    }
    if (pUpper != nullptr && !pUpper->GetBaseMember().empty()) {
        invalidRange.SetEndValue(ImportTamo::VValue(pUpper->GetBaseMember()));
    }

    // The placeholder takes the addresses of the range and of its collection, not copies, so both
    // have to stay in place for as long as the keeper works with them.
    VRangePlaceHolder const placeHolder(&invalidRange.Range(), &collection, IsOpen(pLower), IsOpen(pUpper));
    mpRangeKeeper->AddRange(placeHolder);
}

// The atomic visits differ only in the static type they receive; the coded properties of the type
// play no part at this stage.
void VInvalidValuesCollectVisitor::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

void VInvalidValuesCollectVisitor::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    HandleDataType(p_dataType);
}

// From here on come the composite types. None of them calls HandleDataType, so no invalid range is
// attached to them.
void VInvalidValuesCollectVisitor::VisitPacketDataType(ImportTamo::VPacketDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60042);
}

void VInvalidValuesCollectVisitor::VisitMuxDataType(ImportTamo::VMuxDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60891);
}

void VInvalidValuesCollectVisitor::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60892);
}

void VInvalidValuesCollectVisitor::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60893);
}

void VInvalidValuesCollectVisitor::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60894);
}

void VInvalidValuesCollectVisitor::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&)
{
    LG_ASSERT_TEXT(false, "false", 60895);
}

}  // namespace NODX220::SmidgetsImport
