// The MUXes that the rewrite of VW range-excluding MUXes replaced by a
// generated DATA-OBJECT-PROP, so that converting that DATA-OBJECT-PROP can
// also convert the MUX it stands for.
//
// The rewrite marks the pair here and writes the number it gets back as the
// content of the "$$~SELFREFMUXFALLBACK_MUXPOINTER" processing instruction of
// the generated DATA-OBJECT-PROP. Any ODX file can carry such an instruction,
// so its content never becomes a pointer by itself: the conversion honours it
// only when the number names an entry of this record and that entry is the
// very DATA-OBJECT-PROP being converted. Numbers count up from 1 and are never
// reused in the process.
#pragma once

#include <cstdint>
#include <map>

#include "frame/ImportedDopCollector.h"

namespace NODX220 {
class VDataObjectProp;
class VMux;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VSelfRefMuxRecord {
public:
    // The processing instructions of the generated DATA-OBJECT-PROP.
    static constexpr wchar_t kMuxInstruction[] = L"$$~SELFREFMUXFALLBACK_MUXPOINTER";
    static constexpr wchar_t kLayerInstruction[] = L"$$~SELFREFMUXFALLBACK_DIAGLAYERPOINTER";

    static VSelfRefMuxRecord& GetInstance();
    static void DeleteInstance();

    VSelfRefMuxRecord(VSelfRefMuxRecord const&) = delete;
    VSelfRefMuxRecord& operator=(VSelfRefMuxRecord const&) = delete;
    virtual ~VSelfRefMuxRecord();

    // Remembers that p_dop (the generated DATA-OBJECT-PROP that carries the
    // instructions) stands for p_mux; returns the number for the
    // instruction. Neither element is owned.
    std::int64_t Mark(NODX220::VDataObjectProp const& p_dop, NODX220::VMux& p_mux);
    // The MUX of the entry p_number when that entry was marked for p_dop;
    // null otherwise.
    NODX220::VMux* Find(std::int64_t p_number, NODX220::VDataObjectProp const& p_dop) const;
    // Forgets the entry of a generated DATA-OBJECT-PROP that is about to be
    // destroyed: another element may later be made at its address.
    void Forget(NODX220::VDataObjectProp const* p_pDop);
    // Forgets every entry (when the generated elements are released).
    void Clear();
    bool IsEmpty() const { return mEntries.empty(); }

    // The mux data types that converting a generated DATA-OBJECT-PROP made
    // for its MUX, per layer and MUX, so that the MUX gets one however often
    // it is replaced; emptied when the generated elements are released.
    VImportedDopCollector& MuxDataTypes() { return mMuxDataTypes; }

private:
    VSelfRefMuxRecord();

    struct VEntry {
        NODX220::VDataObjectProp const* mpDop;
        NODX220::VMux* mpMux;
    };
    std::map<std::int64_t, VEntry> mEntries;
    VImportedDopCollector mMuxDataTypes;
};

}  // namespace NODX220::SmidgetsImport
