// Walks the chains of optional links around ODX tables: a TABLE-KEY to its
// TABLE (by TABLE-REF, TABLE-SNREF or TABLE-ROW-REF) and to the row it names,
// a TABLE to its KEY-DOP, a TABLE-ROW to its STRUCTURE and owning TABLE, a
// TABLE-STRUCT to its TABLE-KEY inside a REQUEST or RESPONSE. Every answer is
// the target or null, so that callers never handle a missing link
// themselves. Built on the caller's stack; keeps nothing.
#pragma once

namespace NODX220 {
class IRowWrapper;
class VDataObjectProp;
class VDiagLayer;
class VRequest;
class VResponse;
class VStructure;
class VTable;
class VTableKey;
class VTableRow;
class VTableStruct;
}  // namespace NODX220

namespace NODXACCESS {

class VTableManager {
public:
    virtual ~VTableManager();

    NODX220::VTable* GetTable(NODX220::VTableKey const& p_tableKey, NODX220::VDiagLayer const& p_layer) const;
    // The DATA-OBJECT-PROP of the table's KEY-DOP-REF.
    NODX220::VDataObjectProp* GetKeyDop(NODX220::VTable const& p_table, NODX220::VDiagLayer const& p_layer) const;
    // The row a row wrapper stands for: the TABLE-ROW itself or the one its
    // TABLE-ROW-REF resolves to.
    NODX220::VTableRow* GetTableRow(NODX220::IRowWrapper& p_rowWrapper) const;
    // The STRUCTURE of a row; null for a row that refers to a
    // DATA-OBJECT-PROP.
    NODX220::VStructure* GetRowStructure(NODX220::VTableRow const& p_row, NODX220::VDiagLayer const& p_layer) const;
    NODX220::VTable* GetTableOfRow(NODX220::VTableRow const& p_row) const;
    // The row a TABLE-KEY names statically (TABLE-ROW-SNREF or TABLE-ROW-REF);
    // null for a key that names its table only.
    NODX220::VTableRow* GetTableRowOfKey(NODX220::VTableKey const& p_tableKey,
                                         NODX220::VDiagLayer const& p_layer) const;
    // The TABLE-KEY of a TABLE-STRUCT, a TABLE-KEY-SNREF being looked up
    // among the PARAMs of the given message.
    NODX220::VTableKey* GetTableKeyOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                            NODX220::VRequest const& p_request) const;
    NODX220::VTableKey* GetTableKeyOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                            NODX220::VResponse const& p_response) const;
    // The row named by the TABLE-STRUCT's TABLE-KEY.
    NODX220::VTableRow* GetTableRowOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                            NODX220::VRequest const& p_request,
                                            NODX220::VDiagLayer const& p_layer) const;
    NODX220::VTableRow* GetTableRowOfStruct(NODX220::VTableStruct const& p_tableStruct,
                                            NODX220::VResponse const& p_response,
                                            NODX220::VDiagLayer const& p_layer) const;
};

}  // namespace NODXACCESS
