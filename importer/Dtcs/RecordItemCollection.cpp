/*
 * Holds the named values of one DTC as a list of owned items. AddRecordItem is the way in and
 * keeps names unique by removing an existing item before it appends the new one; removal goes
 * through Erase. Strings are copied in and handed out as pointers into the items, so those
 * pointers end with the item or with the next change of that string.
 */
#include "Dtcs/RecordItemCollection.h"

#include <cwchar>

#include "frame/Diagnostics.h"

namespace NODXIM {

// Neither pointer may be null, since a std::wstring cannot be built from null; the text id starts
// empty.
VRecordItem::VRecordItem(wchar_t const* p_name, wchar_t const* p_value) : mName(p_name), mValue(p_value) {}

VRecordItem::~VRecordItem() = default;

wchar_t const* VRecordItem::GetName() const
{
    return mName.c_str();
}

void VRecordItem::SetName(wchar_t const* p_name)
{
    mName = p_name;
}

wchar_t const* VRecordItem::GetValue() const
{
    return mValue.c_str();
}

void VRecordItem::SetValue(wchar_t const* p_value)
{
    mValue = p_value;
}

wchar_t const* VRecordItem::GetTextId() const
{
    return mTextId.c_str();
}

void VRecordItem::SetTextId(wchar_t const* p_textId)
{
    mTextId = p_textId;
}

VRecordItemCollection::VRecordItemCollection() = default;

VRecordItemCollection::~VRecordItemCollection()
{
    DeleteAll();
}

VRecordItemCollection::Iterator VRecordItemCollection::Begin() const
{
    return Iterator(m_collection.cbegin());
}

VRecordItemCollection::Iterator VRecordItemCollection::End() const
{
    return Iterator(m_collection.cend());
}

VRecordItemCollection::Iterator VRecordItemCollection::FindRecordItem(wchar_t const* p_name) const
{
    for (auto iter = m_collection.cbegin(); iter != m_collection.cend(); ++iter) {
        // The comparison is exact, including case. If SetName has produced a duplicate, the first
        // in list order is found.
        if (std::wcscmp((*iter)->GetName(), p_name) == 0) {
            return Iterator(iter);
        }
    }
    return End();
}

VRecordItem* VRecordItemCollection::AddRecordItem(wchar_t const* p_name, wchar_t const* p_value)
{
    Iterator const existing = FindRecordItem(p_name);
    if (existing != End()) {
        // The replacement goes to the end instead of the old place: adding A to the items A, B
        // leaves B, A. Pointers to the replaced item become invalid.
        RemoveRecordItem(existing);
    }
    m_collection.push_back(std::make_unique<VRecordItem>(p_name, p_value));
    return m_collection.back().get();
}

void VRecordItemCollection::RemoveRecordItem(Iterator p_iter)
{
    LG_ASSERT_TEXT(p_iter != End(), "iter != End()", 1020258);
    // The iterator has to come from this collection; other items keep their addresses when one is
    // erased.
    Erase(p_iter.GetPosition());
}

void VRecordItemCollection::Erase(List::const_iterator p_iter)
{
    LG_ASSERT_TEXT(p_iter != m_collection.cend(), "iter != m_collection.end()", 1020259);
    m_collection.erase(p_iter);
}

void VRecordItemCollection::DeleteAll()
{
    while (!m_collection.empty()) {
        m_collection.pop_front();
    }
}

}  // namespace NODXIM
