// Rewrites TABLE-KEY/TABLE-STRUCT pairs of a PARAM list into shapes the
// conversion understands. The import data model has no table lookup, so the
// TABLE-KEY entry becomes a generated VALUE over the table's KEY-DOP and each
// following TABLE-STRUCT entry a generated VALUE over a generated MUX: its
// SWITCH-KEY re-reads the key at the start of the MUX, its CASEs are the
// STRUCTUREs of the TABLE-ROWs.
//
// The MUX's CASEs start where the TABLE-STRUCT stands, counted from the key;
// a layout the MUX cannot express (a PARAM between key and TABLE-STRUCT, two
// TABLE-STRUCTs whose rows would overlap) is a skip that names the
// TABLE-STRUCT.
//
// Only the entries of the caller's list change; the TABLE-KEY, TABLE-STRUCT,
// TABLE and rows stay untouched in the ODX document. The generated top
// elements (VALUEs and MUXes) are handed back to the caller, who passes them
// on to the store of generated elements; the rewritten list must not outlive
// them.
#pragma once

#include <vector>

#include "odxsmidgets/ParamPtrList.h"

namespace NODX220 {
class VCase;
class VCaseCollection;
class VDataObjectProp;
class VDefaultCase;
class VDiagLayer;
class VMux;
class VOdxElement;
class VParam;
class VTable;
class VTableRow;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {
class VOdxHeap;
}

namespace NODXIMPORTTOOLS {

class VMuxForTableCreator {
public:
    // With p_firstPlainRowIsDefault the first row not marked as default case
    // becomes the DEFAULT-CASE too (once per creator).
    explicit VMuxForTableCreator(bool p_firstPlainRowIsDefault);
    virtual ~VMuxForTableCreator();

    // Raises VSkipDopImportException for a TABLE-STRUCT the MUX cannot
    // express; what was generated until then is in p_generated.
    void Create(NODXACCESS::VParamPtrList& p_params, NODX220::VDiagLayer& p_layer,
                std::vector<NODX220::VOdxElement*>& p_generated);

    // The rewrite of an import operation: what it generates goes to the
    // store of generated elements, and a key or key/TABLE-STRUCT pair met
    // again while the store lives gets the elements made the first time, so
    // that the rows and the MUX of a TABLE convert once per import call.
    static void RewriteForImport(NODXACCESS::VParamPtrList& p_params, NODX220::VDiagLayer& p_layer);

    // The target takes the source's BYTE-POSITION and BIT-POSITION where the
    // source has them.
    virtual void CopyPositions(NODX220::VParam& p_target, NODX220::VParam& p_source, NODX220::VParam& p_ignored);

private:
    void CreateCases(NODX220::VMux& p_mux, NODX220::VTable& p_table, NODX220::VDataObjectProp& p_keyDop,
                     NODX220::VDiagLayer& p_layer);
    bool IsDefaultCaseRow(NODX220::VTableRow& p_row, NODX220::VDiagLayer& p_layer);
    NODX220::VCase* CreateCase(NODX220::VTableRow& p_row, NODX220::VTable& p_table, NODX220::VDataObjectProp& p_keyDop,
                               NODX220::VCaseCollection& p_cases, NODX220::VDiagLayer& p_layer);
    NODX220::VDefaultCase* CreateDefaultCase(NODX220::VTableRow& p_row, NODX220::VTable& p_table,
                                             NODX220::VDataObjectProp& p_keyDop, NODX220::VMux& p_mux,
                                             NODX220::VDiagLayer& p_layer);

    // A key names the PARAMs of the shape and the layer its links resolve in.
    NODX220::VOdxElement* FindShared(void const* p_first, void const* p_second, NODX220::VDiagLayer const& p_layer,
                                     int p_variant) const;
    void AddShared(void const* p_first, void const* p_second, NODX220::VDiagLayer const& p_layer, int p_variant,
                   NODX220::VOdxElement* p_element);
    bool ClearsFirstPlainRowRule(NODX220::VTable& p_table, NODX220::VDiagLayer& p_layer) const;

    bool mbFirstPlainRowIsDefault;
    // Where generated elements are shared, when they are (not owned).
    NODX220::SmidgetsImport::VOdxHeap* mpSharedIn = nullptr;
};

}  // namespace NODXIMPORTTOOLS
