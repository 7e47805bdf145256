// The registry of converted DOPs: for each DIAG-LAYER, which DOP-BASE became
// which data type of the import document, so that a DOP-BASE is converted
// once. It checks itself against the document before it answers: when any
// registered data type has left the document, nothing of it is trusted.
//
// The registry never reads a registered data type through its pointer: the
// host may have destroyed it. Each entry keeps the data type's UniquenessId
// and document id taken when it was registered, and a data type counts as
// present only when the document's own collection holds that id at that
// address. The document's record of departed data types lets each lookup
// look only at what changed since the previous one, so that a whole-document
// import stays linear.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "frame/PointerMap.h"

namespace ImportTamo {
class VDataType;
class VImportDoc;
}  // namespace ImportTamo

namespace NODX220 {
class VDiagLayer;
class VDopBase;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VImportedDopCollector {
public:
    VImportedDopCollector();
    virtual ~VImportedDopCollector();
    VImportedDopCollector(VImportedDopCollector const&) = delete;
    VImportedDopCollector& operator=(VImportedDopCollector const&) = delete;

    // The process-wide registry, created empty on first use.
    static VImportedDopCollector& GetInstance();
    static void DeleteInstance();
    static bool HasInstance();

    virtual void Clear();
    // Registers every entry of this registry in p_other (first entries stay).
    virtual void MergeInto(VImportedDopCollector& p_other) const;

    // True, with the data type in p_dataType, when the DOP-BASE was converted
    // for this layer and its data type is still in the document.
    bool IsImported(NODX220::VDopBase const& p_dop, NODX220::VDiagLayer const& p_layer,
                    ImportTamo::VImportDoc const& p_doc, ImportTamo::VDataType*& p_dataType);
    // Registers the pair; an existing entry for the DOP-BASE in the layer
    // stays. A data type that is not in its document's data types empties the
    // registry.
    void Add(NODX220::VDopBase const& p_dop, NODX220::VDiagLayer const& p_layer, ImportTamo::VDataType& p_dataType);
    // True when every registered data type is in the document's data types.
    bool ValidateAgainstDocument(ImportTamo::VImportDoc const& p_doc);

    // Forgets every entry keyed by the DOP-BASE, in any layer: the element is
    // about to be freed, and a new element at its address must not inherit
    // its data type.
    void Forget(NODX220::VDopBase const* p_dop);

    bool IsEmpty() const { return mEntries.empty(); }
    std::size_t Count() const;

private:
    struct VEntry {
        ImportTamo::VDataType* dataType;  // compared by address only
        std::int64_t uniquenessId;
        std::uint64_t documentId;
    };
    // A whole-document import looks up every DOP-BASE of a layer here more
    // than once; no answer depends on the order of the entries.
    using VDopMap = VPointerMap<NODX220::VDopBase, VEntry>;

    bool Insert(NODX220::VDiagLayer const* p_layer, NODX220::VDopBase const* p_dop, VEntry const& p_entry);
    void Erase(VEntry const& p_entry);
    static bool IsInDocument(VEntry const& p_entry, ImportTamo::VImportDoc const& p_doc);

    std::map<NODX220::VDiagLayer const*, VDopMap> mEntries;
    // How many entries each document has; an entry of another document can
    // never be in the one at hand.
    std::map<std::uint64_t, std::size_t> mEntriesPerDocument;
    // How many entries hold each UniquenessId.
    std::unordered_map<std::int64_t, std::size_t> mRegisteredIds;
    // Entries not yet confirmed against their document (merged ones).
    std::set<std::pair<NODX220::VDiagLayer const*, NODX220::VDopBase const*>> mUnconfirmed;
    // Per document, how much of its record of departed data types was read.
    std::map<std::uint64_t, std::size_t> mDepartureCursor;
};

}  // namespace NODX220::SmidgetsImport
