/*
 * Measures a PARAM by dispatching it to the visit method of its kind, which finds whatever
 * determines the length: a coded type, a DOP, a fixed length, or a table row's STRUCTURE. The
 * actual measuring of types, DOPs and STRUCTUREs is left to the other calculators, and their
 * minimum and maximum are copied over separately. When a link is absent or does not resolve, the
 * visit method returns early and leaves the values as they were, so callers must ask HasMin and
 * HasMax before they read a length.
 */
#include "odxaccess/ParamBitConsumption.h"

#include <algorithm>
#include <optional>

#include "frame/Diagnostics.h"
#include "odxaccess/DopBaseBitConsumption.h"
#include "odxaccess/TableManager.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Table.h"

namespace NODXACCESS {

// The calculator for coded types gets the same layer, so its links and those of the PARAM resolve
// in one place. The layer is kept by address and must outlive this object.
VParamBitConsumption::VParamBitConsumption(NODX220::VDiagLayer const& p_layer)
    : mpDiagLayer(&p_layer), mDiagCodedTypeBitConsumption(p_layer)
{
}

VParamBitConsumption::~VParamBitConsumption() = default;

void VParamBitConsumption::Calculate(NODX220::VParam& p_param)
{
    mpParam = &p_param;
    DispatchParam(p_param);
}

// Flag and value change together, which keeps a known length of 0 distinct from an unknown one.
void VParamBitConsumption::SetMin(std::uint32_t p_bits)
{
    mbHasMin = true;
    miMin = p_bits;
}

void VParamBitConsumption::SetMax(std::uint32_t p_bits)
{
    mbHasMax = true;
    miMax = p_bits;
}

// Each bound is taken over only if the type has it. A type with a minimum of 8 bits and no maximum
// gives HasMin true, GetMin 8 and, on a fresh calculator, HasMax false.
void VParamBitConsumption::MeasureBy(NODX220::VDiagCodedType& p_type)
{
    mDiagCodedTypeBitConsumption.Calculate(p_type);
    if (mDiagCodedTypeBitConsumption.HasMin()) {
        SetMin(mDiagCodedTypeBitConsumption.GetMin());
    }
    if (mDiagCodedTypeBitConsumption.HasMax()) {
        SetMax(mDiagCodedTypeBitConsumption.GetMax());
    }
}

// Shared by LENGTH-KEY, PHYS-CONST and SYSTEM, whose length is that of the DIAG-CODED-TYPE behind
// their DATA-OBJECT-PROP.
void VParamBitConsumption::MeasureByDopOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer);
    if (pDop != nullptr && pDop->HasDiagCodedType()) {
        MeasureBy(*pDop->GetDiagCodedType());
    }
}

// Works on this calculator's own result, so a caller comparing several rows needs a separate
// calculator for each.
void VParamBitConsumption::MeasureRow(NODX220::VTableRow& p_row)
{
    NODX220::VStructure* pStructure = VTableManager().GetRowStructure(p_row, *mpDiagLayer);
    if (pStructure == nullptr) {
        return;
    }
    VBasicStructureBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(*pStructure);
    if (consumption.HasMin()) {
        SetMin(consumption.GetMin());
    }
    if (consumption.HasMax()) {
        SetMax(consumption.GetMax());
    }
}

// The coded type stands in the PARAM itself, so no DOP has to be resolved, unlike for a
// PHYS-CONST.
void VParamBitConsumption::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    if (p_param.HasDiagCodedType()) {
        MeasureBy(*p_param.GetDiagCodedType());
    }
}

// A DYNAMIC gives no length, so both bounds stay unset.
void VParamBitConsumption::VisitDynamic(NODX220::VDynamic&) {}

void VParamBitConsumption::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    MeasureByDopOf(p_param);
}

void VParamBitConsumption::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    // A BYTE-LENGTH beyond 32-bit lengths leaves the length unknown instead
    // of wrapping round to a short one.
    std::optional<std::uint32_t> const bits = BytesToBitLength(p_param.GetByteLength());
    // The length is fixed, so both bounds get the same value: a BYTE-LENGTH of 2 gives 16 and 16.
    // A BYTE-LENGTH of 536870912 would need 2^32 bits, one more than the result type can hold.
    if (bits) {
        SetMin(*bits);
        SetMax(*bits);
    }
}

void VParamBitConsumption::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    if (p_param.HasDiagCodedType()) {
        MeasureBy(*p_param.GetDiagCodedType());
    }
}

void VParamBitConsumption::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    MeasureByDopOf(p_param);
}

void VParamBitConsumption::VisitReserved(NODX220::VReserved& p_param)
{
    // BIT-LENGTH already counts bits, so it is only narrowed; a value that does not fit leaves
    // both bounds unset.
    std::optional<std::uint32_t> const bits = NarrowBitLength(p_param.GetBitLength());
    if (bits) {
        SetMin(*bits);
        SetMax(*bits);
    }
}

void VParamBitConsumption::VisitSystem(NODX220::VSystem& p_param)
{
    MeasureByDopOf(p_param);
}

// A TABLE-ENTRY with TARGET STRUCT stands for the row's STRUCTURE; the KEY
// target has no length of its own. A TARGET the model could not read (the
// loader reports it) gives no length either.
void VParamBitConsumption::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    if (!p_param.HasTableRowRef()) {
        return;
    }
    NODX220::VTableRow* pRow = p_param.GetTableRowRef()->GetTableRow(mpDiagLayer);
    if (pRow == nullptr || p_param.GetTarget() != NODX220::VTableEntry::STRUCT) {
        return;
    }
    MeasureRow(*pRow);
}

// The key is as long as the KEY-DOP of its table.
void VParamBitConsumption::VisitTableKey(NODX220::VTableKey& p_param)
{
    VTableManager const manager;
    NODX220::VTable* pTable = manager.GetTable(p_param, *mpDiagLayer);
    if (pTable == nullptr) {
        return;
    }
    NODX220::VDataObjectProp* pKeyDop = manager.GetKeyDop(*pTable, *mpDiagLayer);
    if (pKeyDop != nullptr && pKeyDop->HasDiagCodedType()) {
        MeasureBy(*pKeyDop->GetDiagCodedType());
    }
}

// A TABLE-STRUCT is as long as the row its TABLE-KEY names; without a named
// row, as long as the longest row of the table.
void VParamBitConsumption::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    // The TABLE-STRUCT does not hold its row itself; the row is found through the TABLE-KEY in the
    // same message, so the way leads up from the PARAM to its list and on to the message.
    auto* pParams = dynamic_cast<NODX220::VParamCollection*>(p_param.GetParent());
    if (pParams == nullptr) {
        return;
    }
    NODX220::VOdxElement* pMessage = pParams->GetParent();
    if (pMessage == nullptr) {
        return;
    }
    if (pMessage->GetOdxTag() == NODX220::eTagRequest) {
        auto* pRequest = dynamic_cast<NODX220::VRequest*>(pMessage);
        LG_ASSERT(pRequest, 0);
        MeasureTableStructIn(p_param, *pRequest);
    } else if (auto* pResponse = dynamic_cast<NODX220::VResponse*>(pMessage)) {
        // A parent that is neither a REQUEST nor a response leaves the length unset.
        MeasureTableStructIn(p_param, *pResponse);
    }
}

template <class TMessage>
void VParamBitConsumption::MeasureTableStructIn(NODX220::VTableStruct& p_tableStruct, TMessage const& p_message)
{
    VTableManager const manager;
    // The named row must be tried first: it gives the exact length, while the fallback below may
    // give a longer one.
    if (NODX220::VTableRow* pRow = manager.GetTableRowOfStruct(p_tableStruct, p_message, *mpDiagLayer)) {
        MeasureRow(*pRow);
        return;
    }
    NODX220::VTableKey* pTableKey = manager.GetTableKeyOfStruct(p_tableStruct, p_message);
    if (pTableKey == nullptr) {
        return;
    }
    NODX220::VTable* pTable = manager.GetTable(*pTableKey, *mpDiagLayer);
    if (pTable != nullptr) {
        MeasureAllRows(*pTable);
    }
}

// Both values are the largest among the rows, the minimum too: whichever
// row the key selects, the PARAM must hold the longest.
void VParamBitConsumption::MeasureAllRows(NODX220::VTable& p_table)
{
    // Rows of 8 to 32 bits and 16 to 16 bits give a minimum of 16 and a maximum of 32. Since both
    // start at 0 and are set at the end in any case, a table without measurable rows reports 0 and
    // 0 rather than unset.
    std::uint32_t largestMin = 0;
    std::uint32_t largestMax = 0;
    for (NODX220::IRowWrapper& wrapper : p_table.RowWrapperCollection()) {
        if (!wrapper.IsTableRow()) {
            continue;
        }
        NODX220::VTableRow* pTableRow = wrapper.AsTableRow();
        LG_ASSERT(pTableRow, 0);
        // A new calculator for each row, since one that is reused would report the previous row's
        // bound for a row that has none.
        VParamBitConsumption rowConsumption(*mpDiagLayer);
        rowConsumption.MeasureRow(*pTableRow);
        if (rowConsumption.HasMin()) {
            largestMin = std::max(largestMin, rowConsumption.GetMin());
        }
        if (rowConsumption.HasMax()) {
            largestMax = std::max(largestMax, rowConsumption.GetMax());
        }
    }
    SetMin(largestMin);
    SetMax(largestMax);
}

void VParamBitConsumption::VisitValue(NODX220::VValue& p_param)
{
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    // A VALUE may link to a complex DOP such as a MUX, so the link is resolved as DOP-BASE and
    // measured by the calculator for all DOP kinds.
    NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer);
    if (pDop == nullptr) {
        return;
    }
    VDopBaseBitConsumption consumption(*mpDiagLayer);
    consumption.Calculate(*pDop);
    if (consumption.HasMin()) {
        SetMin(consumption.GetMin());
    }
    if (consumption.HasMax()) {
        SetMax(consumption.GetMax());
    }
    // Copied without a has-test, because 0 already means that the content starts at the beginning
    // of the PARAM.
    miInnerByteOffset = consumption.GetInnerByteOffset();
}

}  // namespace NODXACCESS
