/*
 * Follows the references around ODX tables: from a TABLE-KEY to its table or row, from a row to
 * its structure or table, and from a TABLE-STRUCT through its TABLE-KEY to the selected row. The
 * key lookups branch over three forms: an ODXLINK to a table, a short-name reference to a table,
 * and a link to a single row. An absent reference gives null rather than an exception, so callers
 * test each result. The methods work from their arguments alone and can be called in any order.
 */
#include "odxaccess/TableManager.h"

#include "frame/Diagnostics.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"

namespace NODXACCESS {

VTableManager::~VTableManager() = default;

// Finds the table behind a key. A link to a TABLE-ROW does not name the table, so that branch
// resolves the row first and then takes the table from the row's parent.
NODX220::VTable* VTableManager::GetTable(NODX220::VTableKey const& p_tableKey,
                                         NODX220::VDiagLayer const& p_layer) const
{
    if (!p_tableKey.HasOdxlinkToTableSnrefToTableTableRowLinkChoice()) {
        return nullptr;
    }
    NODX220::IOdxlinkToTableSnrefToTableTableRowLinkChoice* pChoice =
        p_tableKey.GetOdxlinkToTableSnrefToTableTableRowLinkChoice();
    if (pChoice == nullptr) {
        return nullptr;
    }
    if (pChoice->IsOdxlinkToTable()) {
        NODX220::VOdxlinkToTable* pOdxlinkToTable = pChoice->AsOdxlinkToTable();
        LG_ASSERT(pOdxlinkToTable, 40031);
        // An ODXLINK finds its table by ID, whatever the layer.
        return pOdxlinkToTable->HasTableRef() ? pOdxlinkToTable->GetTableRef()->GetTable() : nullptr;
    }
    if (pChoice->IsTableRowLink()) {
        NODX220::VTableRowLink* pTableRowLink = pChoice->AsTableRowLink();
        LG_ASSERT(pTableRowLink, 40031);
        NODX220::VTableRow* pRow = pTableRowLink->GetTableRow(p_layer);
        // The row lookup can come back empty, and GetTableOfRow takes a reference, so null has to
        // be stopped here.
        return pRow != nullptr ? GetTableOfRow(*pRow) : nullptr;
    }
    if (pChoice->IsSnrefToTable()) {
        NODX220::VSnrefToTable* pSnrefToTable = pChoice->AsSnrefToTable();
        LG_ASSERT(pSnrefToTable, 40031);
        return pSnrefToTable->HasTableSnref() ? pSnrefToTable->GetTableSnref()->GetTable(p_layer) : nullptr;
    }
    return nullptr;
}

// Goes through the same three forms as GetTable but asks for the row. The two table forms name a
// row only through their optional TABLE-ROW short-name reference. Null can therefore mean that the
// key has a table but fixes no row, and GetTable may succeed for a key where this gives null.
NODX220::VTableRow* VTableManager::GetTableRowOfKey(NODX220::VTableKey const& p_tableKey,
                                                    NODX220::VDiagLayer const& p_layer) const
{
    if (!p_tableKey.HasOdxlinkToTableSnrefToTableTableRowLinkChoice()) {
        return nullptr;
    }
    NODX220::IOdxlinkToTableSnrefToTableTableRowLinkChoice* pChoice =
        p_tableKey.GetOdxlinkToTableSnrefToTableTableRowLinkChoice();
    if (pChoice == nullptr) {
        return nullptr;
    }
    if (pChoice->IsOdxlinkToTable()) {
        NODX220::VOdxlinkToTable* pOdxlinkToTable = pChoice->AsOdxlinkToTable();
        LG_ASSERT(pOdxlinkToTable, 40031);
        return pOdxlinkToTable->HasTableRowSnref() ? pOdxlinkToTable->GetTableRowSnref()->GetTableRow(p_layer)
                                                   : nullptr;
    }
    if (pChoice->IsTableRowLink()) {
        NODX220::VTableRowLink* pTableRowLink = pChoice->AsTableRowLink();
        LG_ASSERT(pTableRowLink, 40031);
        return pTableRowLink->GetTableRow(p_layer);
    }
    if (pChoice->IsSnrefToTable()) {
        NODX220::VSnrefToTable* pSnrefToTable = pChoice->AsSnrefToTable();
        LG_ASSERT(pSnrefToTable, 40031);
        return pSnrefToTable->HasTableRowSnref() ? pSnrefToTable->GetTableRowSnref()->GetTableRow(p_layer) : nullptr;
    }
    return nullptr;
}

NODX220::VDataObjectProp* VTableManager::GetKeyDop(NODX220::VTable const& p_table,
                                                   NODX220::VDiagLayer const& p_layer) const
{
    return p_table.HasKeyDopRef() ? p_table.GetKeyDopRef()->GetDataObjectProp(p_layer) : nullptr;
}

// An entry is either a row written in place or a link to one, and the caller gets the row in both
// cases. The link is resolved without a layer, unlike the row links of the key lookups.
NODX220::VTableRow* VTableManager::GetTableRow(NODX220::IRowWrapper& p_rowWrapper) const
{
    if (p_rowWrapper.IsTableRow()) {
        NODX220::VTableRow* pTableRow = p_rowWrapper.AsTableRow();
        LG_ASSERT(pTableRow, 0);
        return pTableRow;
    }
    if (p_rowWrapper.IsTableRowLink()) {
        NODX220::VTableRowLink* pTableRowLink = p_rowWrapper.AsTableRowLink();
        LG_ASSERT(pTableRowLink, 0);
        return pTableRowLink->GetTableRow();
    }
    return nullptr;
}

// A row may carry a DATA-OBJECT-PROP link in place of a STRUCTURE link, which gives null here. The
// kind must be settled before AsStructureLink is called, because its result is asserted and then
// used.
NODX220::VStructure* VTableManager::GetRowStructure(NODX220::VTableRow const& p_row,
                                                    NODX220::VDiagLayer const& p_layer) const
{
    if (!p_row.HasDataObjectPropLinkStructureLinkChoice()) {
        return nullptr;
    }
    NODX220::IDataObjectPropLinkStructureLinkChoice* pChoice = p_row.GetDataObjectPropLinkStructureLinkChoice();
    // A STRUCTURE link bound directly to its target (generated rows) has
    // neither reference form but is a STRUCTURE link all the same.
    if (pChoice == nullptr ||
        !(pChoice->IsStructureLink() || pChoice->HasStructureRef() || pChoice->HasStructureSnref())) {
        return nullptr;
    }
    NODX220::VStructureLink* pStructureLink = pChoice->AsStructureLink();
    LG_ASSERT(pStructureLink, 0);
    return pStructureLink->GetStructure(p_layer);
}

NODX220::VTable* VTableManager::GetTableOfRow(NODX220::VTableRow const& p_row) const
{
    // The cast gives null when the row has no parent or the parent is not a table.
    return dynamic_cast<NODX220::VTable*>(p_row.GetParent());
}

// The link is resolved against the request handed in, so the TABLE-KEY is looked up in that
// message; the overload below does the same with a response.
NODX220::VTableKey* VTableManager::GetTableKeyOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                                       NODX220::VRequest const& p_request) const
{
    return p_tableStruct.HasTableKeyLink() ? p_tableStruct.GetTableKeyLink()->GetTableKey(p_request) : nullptr;
}

NODX220::VTableKey* VTableManager::GetTableKeyOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                                       NODX220::VResponse const& p_response) const
{
    return p_tableStruct.HasTableKeyLink() ? p_tableStruct.GetTableKeyLink()->GetTableKey(p_response) : nullptr;
}

// Chains two lookups: the TABLE-KEY within the request, then the row of that key within the layer.
// Either may give null. For a key with an ODXLINK to a table and no row reference, the first step
// finds the key and the second still returns null.
NODX220::VTableRow* VTableManager::GetTableRowOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                                       NODX220::VRequest const& p_request,
                                                       NODX220::VDiagLayer const& p_layer) const
{
    NODX220::VTableKey* pTableKey = GetTableKeyOfStruct(p_tableStruct, p_request);
    return pTableKey != nullptr ? GetTableRowOfKey(*pTableKey, p_layer) : nullptr;
}

NODX220::VTableRow* VTableManager::GetTableRowOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                                       NODX220::VResponse const& p_response,
                                                       NODX220::VDiagLayer const& p_layer) const
{
    // Only this step differs from the request overload; the row is again taken from the layer, so
    // a change to the row rule belongs in GetTableRowOfKey, which serves both.
    NODX220::VTableKey* pTableKey = GetTableKeyOfStruct(p_tableStruct, p_response);
    return pTableKey != nullptr ? GetTableRowOfKey(*pTableKey, p_layer) : nullptr;
}

}  // namespace NODXACCESS
