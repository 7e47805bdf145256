/*
 * Keeps numbered pairs of a DATA-OBJECT-PROP and its MUX in one object created on first use. Mark
 * hands out the number and Find needs both that number and the same element to give the MUX back.
 * The pairs hold bare pointers, so entries must be dropped with Forget or Clear before their
 * elements are destroyed.
 */
#include "frame/SelfRefMuxRecord.h"

namespace NODX220::SmidgetsImport {

namespace {

VSelfRefMuxRecord* gpInstance = nullptr;
// Survives the record itself, so that a number once handed out never names
// a later entry.
std::int64_t gLastNumber = 0;

}  // namespace

VSelfRefMuxRecord& VSelfRefMuxRecord::GetInstance()
{
    if (gpInstance == nullptr) {
        gpInstance = new VSelfRefMuxRecord();
    }
    return *gpInstance;
}

void VSelfRefMuxRecord::DeleteInstance()
{
    VSelfRefMuxRecord* pInstance = gpInstance;
    gpInstance = nullptr;
    delete pInstance;
}

VSelfRefMuxRecord::VSelfRefMuxRecord() = default;

VSelfRefMuxRecord::~VSelfRefMuxRecord() = default;

std::int64_t VSelfRefMuxRecord::Mark(NODX220::VDataObjectProp const& p_dop, NODX220::VMux& p_mux)
{
    // Incremented before use, so the first number is 1 and 0 never names an entry.
    std::int64_t const number = ++gLastNumber;
    mEntries[number] = VEntry{&p_dop, &p_mux};
    return number;
}

NODX220::VMux* VSelfRefMuxRecord::Find(std::int64_t p_number, NODX220::VDataObjectProp const& p_dop) const
{
    auto const found = mEntries.find(p_number);
    // Compares addresses only; the stored element itself is not read.
    if (found == mEntries.end() || found->second.mpDop != &p_dop) {
        return nullptr;
    }
    return found->second.mpMux;
}

void VSelfRefMuxRecord::Forget(NODX220::VDataObjectProp const* p_pDop)
{
    // One element may have been marked several times, so the whole map is searched.
    std::erase_if(mEntries, [p_pDop](auto const& p_entry) { return p_entry.second.mpDop == p_pDop; });
}

void VSelfRefMuxRecord::Clear()
{
    mEntries.clear();
}

}  // namespace NODX220::SmidgetsImport
