// The record items of one intermediate DTC: the values that become record
// columns (or, by the target's rules, attributes) of its trouble code.
#pragma once

#include <list>
#include <memory>
#include <string>

#include "Dtcs/ExternalIterator.h"

namespace NODXIM {

class VRecordItem {
public:
    VRecordItem(wchar_t const* p_name, wchar_t const* p_value);
    VRecordItem(VRecordItem const&) = delete;
    VRecordItem& operator=(VRecordItem const&) = delete;
    virtual ~VRecordItem();

    // The record column the value belongs to.
    virtual wchar_t const* GetName() const;
    virtual void SetName(wchar_t const* p_name);
    virtual wchar_t const* GetValue() const;
    virtual void SetValue(wchar_t const* p_value);
    // Empty unless set.
    virtual wchar_t const* GetTextId() const;
    virtual void SetTextId(wchar_t const* p_textId);

private:
    std::wstring mName;
    std::wstring mValue;
    std::wstring mTextId;
};

// One item per name; a second item with the same name replaces the first
// and goes to the end of the list.
class VRecordItemCollection {
public:
    using Iterator = VExternalIterator<VRecordItem>;

    VRecordItemCollection();
    VRecordItemCollection(VRecordItemCollection const&) = delete;
    VRecordItemCollection& operator=(VRecordItemCollection const&) = delete;
    virtual ~VRecordItemCollection();

    Iterator Begin() const;
    Iterator End() const;

    // The item whose name equals p_name exactly (case-sensitive); End() when
    // there is none.
    Iterator FindRecordItem(wchar_t const* p_name) const;
    // Removes and deletes an item of that name, then appends a new one with
    // an empty text id. The collection keeps the item.
    VRecordItem* AddRecordItem(wchar_t const* p_name, wchar_t const* p_value);
    void RemoveRecordItem(Iterator p_iter);
    void DeleteAll();

private:
    using List = std::list<std::unique_ptr<VRecordItem>>;

    void Erase(List::const_iterator p_iter);

    // A DTC has a handful of items, one per column, so the lookup walks the
    // list.
    List m_collection;
};

}  // namespace NODXIM
