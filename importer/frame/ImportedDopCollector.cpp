/*
 * Stores the entries by layer and DOP-BASE and keeps several indexes in step with them: Insert and
 * Erase adjust the counts per document and per id, while Add, MergeInto and Forget maintain the
 * set of unconfirmed entries. IsImported and Add run ValidateAgainstDocument and, when it fails,
 * empty the whole registry instead of dropping single entries. One shared instance sits behind
 * gpRegistry, but separate registries can be built and merged too.
 */
#include "frame/ImportedDopCollector.h"

#include "importmodel/DataType.h"
#include "importmodel/ImportDoc.h"

namespace NODX220::SmidgetsImport {

namespace {

VImportedDopCollector* gpRegistry = nullptr;

}  // namespace

VImportedDopCollector::VImportedDopCollector() = default;

VImportedDopCollector::~VImportedDopCollector() = default;

VImportedDopCollector& VImportedDopCollector::GetInstance()
{
    if (gpRegistry == nullptr) {
        gpRegistry = new VImportedDopCollector();
    }
    return *gpRegistry;
}

// References obtained from GetInstance dangle after this call; the next GetInstance starts with an
// empty registry.
void VImportedDopCollector::DeleteInstance()
{
    delete gpRegistry;
    gpRegistry = nullptr;
}

bool VImportedDopCollector::HasInstance()
{
    return gpRegistry != nullptr;
}

// mDepartureCursor stays: it tells how far a document's record was read, which does not depend on
// the entries. Data types registered later are looked up directly through mUnconfirmed.
void VImportedDopCollector::Clear()
{
    mEntries.clear();
    mEntriesPerDocument.clear();
    mRegisteredIds.clear();
    mUnconfirmed.clear();
}

void VImportedDopCollector::MergeInto(VImportedDopCollector& p_other) const
{
    // The entries move as they were recorded: their data types are confirmed
    // against the document at the other registry's next lookup.
    for (auto const& [layer, dops] : mEntries) {
        dops.ForEach([&p_other, layer = layer](NODX220::VDopBase const* p_dop, VEntry const& p_entry) {
            // Only entries really inserted become unconfirmed. They need the direct lookup because
            // the other registry's cursor may already be past the departure of their data type.
            if (p_other.Insert(layer, p_dop, p_entry)) {
                p_other.mUnconfirmed.insert({layer, p_dop});
            }
        });
    }
}

bool VImportedDopCollector::IsImported(NODX220::VDopBase const& p_dop, NODX220::VDiagLayer const& p_layer,
                                       ImportTamo::VImportDoc const& p_doc, ImportTamo::VDataType*& p_dataType)
{
    if (!ValidateAgainstDocument(p_doc)) {
        Clear();
    }
    p_dataType = nullptr;
    auto layer = mEntries.find(&p_layer);
    if (layer == mEntries.end()) {
        return false;
    }
    VEntry const* found = layer->second.find(&p_dop);
    if (found == nullptr) {
        return false;
    }
    // The validation above leaves only entries of this document whose data
    // types are in it: every entry was confirmed present, and a data type
    // that left since would have emptied the registry. UniquenessIds are
    // never reused, so the one found there is this very object.
    p_dataType = found->dataType;
    return true;
}

void VImportedDopCollector::Add(NODX220::VDopBase const& p_dop, NODX220::VDiagLayer const& p_layer,
                                ImportTamo::VDataType& p_dataType)
{
    ImportTamo::VImportDoc const& doc = p_dataType.ImportDoc();
    VEntry entry{&p_dataType, p_dataType.GetUniquenessId(), doc.GetDocumentId()};
    if (Insert(&p_layer, &p_dop, entry)) {
        mUnconfirmed.insert({&p_layer, &p_dop});
    }
    // Entries of another document fail this check as well, and then the new entry goes with them.
    if (!ValidateAgainstDocument(doc)) {
        Clear();
    }
}

// A caller that gets false has to call Clear, as both callers here do, because a departure once
// read is not reported again.
bool VImportedDopCollector::ValidateAgainstDocument(ImportTamo::VImportDoc const& p_doc)
{
    if (mEntries.empty()) {
        return true;
    }
    std::uint64_t const documentId = p_doc.GetDocumentId();
    for (auto const& [otherDocument, count] : mEntriesPerDocument) {
        if (otherDocument != documentId && count != 0) {
            return false;
        }
    }
    for (auto const& [layer, dop] : mUnconfirmed) {
        // at() relies on each unconfirmed pair having its entry, which is why Forget removes both
        // together.
        VEntry const* pEntry = mEntries.at(layer).find(dop);
        if (pEntry == nullptr || !IsInDocument(*pEntry, p_doc)) {
            return false;
        }
    }
    // Reached only when all pairs passed; from here on the departure record alone watches over
    // these entries.
    mUnconfirmed.clear();

    // Only a registered data type that left the collection since the last
    // look can make the registry stale.
    ImportTamo::VDataTypeCollection const& dataTypes = p_doc.DataTypeCollection();
    // Starts at 0 for a document not seen before. Being a reference, it saves the progress for the
    // next call.
    std::size_t& cursor = mDepartureCursor[documentId];
    for (; cursor < dataTypes.GetDepartureCount(); ++cursor) {
        std::int64_t id = dataTypes.GetDepartedUniquenessId(cursor);
        // The second test spares a data type that left and was put back: its id is in the record
        // but is found in the collection again.
        if (mRegisteredIds.count(id) != 0 && dataTypes.FindByUniquenessId(id) == nullptr) {
            // The return skips the loop's own increment, so the entry just read is counted here.
            ++cursor;
            return false;
        }
    }
    return true;
}

void VImportedDopCollector::Forget(NODX220::VDopBase const* p_dop)
{
    for (auto layer = mEntries.begin(); layer != mEntries.end();) {
        if (VEntry const* found = layer->second.find(p_dop)) {
            // Must precede the erase below, since found points into the map that erase changes.
            Erase(*found);
            mUnconfirmed.erase({layer->first, p_dop});
            layer->second.erase(p_dop);
        }
        // Layers without entries are dropped, so that mEntries.empty() really means no entries, as
        // IsEmpty and the validation assume.
        layer = layer->second.empty() ? mEntries.erase(layer) : std::next(layer);
    }
}

std::size_t VImportedDopCollector::Count() const
{
    std::size_t count = 0;
    for (auto const& [layer, dops] : mEntries) {
        count += dops.size();
    }
    return count;
}

bool VImportedDopCollector::Insert(NODX220::VDiagLayer const* p_layer, NODX220::VDopBase const* p_dop,
                                   VEntry const& p_entry)
{
    bool inserted = mEntries[p_layer].try_emplace(p_dop, p_entry).second;
    if (inserted) {
        ++mEntriesPerDocument[p_entry.documentId];
        // Counted because several DOP-BASEs may share a data type: with two entries for one id,
        // erasing the first leaves 1 and the id stays watched.
        ++mRegisteredIds[p_entry.uniquenessId];
    }
    return inserted;
}

void VImportedDopCollector::Erase(VEntry const& p_entry)
{
    if (--mEntriesPerDocument[p_entry.documentId] == 0) {
        mEntriesPerDocument.erase(p_entry.documentId);
    }
    if (--mRegisteredIds[p_entry.uniquenessId] == 0) {
        mRegisteredIds.erase(p_entry.uniquenessId);
    }
}

bool VImportedDopCollector::IsInDocument(VEntry const& p_entry, ImportTamo::VImportDoc const& p_doc)
{
    // The stored pointer is compared but not dereferenced, so a destroyed data type does no harm
    // here.
    return p_entry.documentId == p_doc.GetDocumentId() &&
           p_doc.DataTypeCollection().FindByUniquenessId(p_entry.uniquenessId) == p_entry.dataType;
}

}  // namespace NODX220::SmidgetsImport
