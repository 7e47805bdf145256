// The wire-order view of a PARAM list: one layout record per PARAM, with
// start bits worked out from the ODX positions and lengths and the records
// sorted by start bit. Intel PARAMs that cross byte boundaries are replaced by
// generated wrappers; the PARAM conversion later fills the gaps, inserts
// copies of records and removes records.
//
// The view owns its records. The ODX elements it generates (wrapper
// STRUCTUREs and VALUEs) are handed out by GetCreatedElements and belong to
// the caller, who destroys them after the conversion; the PARAMs generated
// by FillGaps go to the caller's queue.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <iterator>
#include <list>
#include <map>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "frame/PointerMap.h"
#include "odxaccess/ParamViewInfo.h"
#include "odxsmidgets/ParamPtrList.h"

namespace NODX220 {
class VDataObjectProp;
class VDiagLayer;
class VOdxElement;
class VParam;
class VParamCollection;
}  // namespace NODX220

namespace NODXACCESS {

// Iterator over the records of a view; dereferencing gives the record.
template <class TListIterator, class TReference>
class VExternalIterator {
public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::remove_reference_t<TReference>;
    using difference_type = std::ptrdiff_t;
    using pointer = value_type*;
    using reference = TReference;

    VExternalIterator() = default;
    explicit VExternalIterator(TListIterator p_pos) : mPos(p_pos) {}
    VExternalIterator(VExternalIterator const&) = default;
    VExternalIterator& operator=(VExternalIterator const&) = default;
    virtual ~VExternalIterator() = default;

    bool operator!=(VExternalIterator const& p_other) const { return mPos != p_other.mPos; }
    bool operator==(VExternalIterator const& p_other) const { return mPos == p_other.mPos; }
    VExternalIterator& operator++()
    {
        ++mPos;
        return *this;
    }
    VExternalIterator operator++(int)
    {
        VExternalIterator old(*this);
        ++mPos;
        return old;
    }
    TReference operator*() const { return **mPos; }
    pointer operator->() const { return *mPos; }

    TListIterator GetPosition() const { return mPos; }

private:
    TListIterator mPos{};
};

class VParamCollectionView {
public:
    using VRecordList = std::list<VParamViewInfo*>;
    using Iterator = VExternalIterator<VRecordList::iterator, VParamViewInfo&>;

    // p_bOrdinaryList: true for an ordinary PARAM list (Intel PARAMs that
    // cross byte boundaries are wrapped), false for the members of a
    // generated Intel wrapper STRUCTURE (Intel start bits).
    VParamCollectionView(NODX220::VDiagLayer* p_pDiagLayer, NODX220::VParamCollection& p_params, bool p_bOrdinaryList);
    VParamCollectionView(NODX220::VDiagLayer* p_pDiagLayer, VParamPtrList const& p_params, bool p_bOrdinaryList);
    VParamCollectionView(VParamCollectionView const&) = delete;
    VParamCollectionView& operator=(VParamCollectionView const&) = delete;
    // Deletes the records, not the generated elements.
    virtual ~VParamCollectionView();

    Iterator Begin() { return Iterator(mViewCollection.begin()); }
    Iterator End() { return Iterator(mViewCollection.end()); }
    Iterator begin() { return Begin(); }
    Iterator end() { return End(); }
    std::size_t Count() const { return mViewCollection.size(); }

    // Links a copy of p_record in before p_pos; the view owns the copy.
    Iterator InsertCopy(Iterator p_pos, VParamViewInfo const& p_record);
    // Unlinks and deletes the record; a record not in the view is left alone.
    void Remove(VParamViewInfo* p_pRecord);

    // Makes the list dense for the conversion: drops records that overlap
    // their predecessors, covers the holes with generated RESERVED PARAMs,
    // gives MUX and DYNAMIC-LENGTH-FIELD VALUEs a selector VALUE of their own
    // and pads a sized structure to its size. Every generated PARAM is
    // appended to p_generatedParams (the caller owns them); p_selectorOf
    // receives the selector VALUE of each such VALUE. p_structureByteSize is
    // kUnset when the list has no size.
    void FillGaps(NODX220::SmidgetsImport::VPointerMap<NODX220::VParam, NODX220::VParam*>& p_selectorOf,
                  std::deque<NODX220::VParam*>& p_generatedParams, bool p_bOmitFillers,
                  std::uint32_t& p_structureByteSize);

    // The selector that ODX keeps inside the DOP of a VALUE: the SWITCH-KEY
    // of a MUX or the DETERMINE-NUMBER-OF-ITEMS of a DYNAMIC-LENGTH-FIELD,
    // when its DATA-OBJECT-PROP has a fixed length. p_relativeBytePos is its
    // BYTE-POSITION inside the DOP; *p_pBitOffset, when asked for, the bit
    // of that byte (counted from its most significant one) where a SWITCH-KEY
    // with a BIT-POSITION starts.
    bool GetEmbeddedSelector(NODX220::VParam& p_param, std::uint64_t& p_relativeBytePos, std::uint32_t& p_bitLength,
                             NODX220::VDataObjectProp*& p_pDop, std::uint64_t* p_pBitOffset = nullptr) const;

    // The ODX elements the view generated, in the order made; never
    // destroyed by the view.
    std::vector<NODX220::VOdxElement*>& GetCreatedElements() { return mCreatedElements; }

private:
    void Build(VParamPtrList const& p_params);
    void Clear();
    void Fill(VParamPtrList const& p_params);
    void ConvertIntelParams();
    void ReorderForIntelGrouping();
    VParamViewInfo* MakeIntelWrapper(std::vector<VParamViewInfo*> const& p_members);
    void CalculateStartBits();
    void CalculateIntelStartBits();
    void SortByStartBit();
    void EraseViewInfo(VParamViewInfo* p_pParamViewInfo);
    void Append(VParamViewInfo* p_pRecord);

    VRecordList mViewCollection;  // owned records
    bool mbOrdinaryList;
    NODX220::VDiagLayer* mpDiagLayer;                     // not owned
    std::vector<NODX220::VOdxElement*> mCreatedElements;  // not owned
    // Where each record stands in the list, so that removing one does not
    // search the list.
    std::unordered_map<VParamViewInfo const*, VRecordList::iterator> mPositionOf;
};

}  // namespace NODXACCESS
