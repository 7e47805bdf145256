/*
 * Keeps DTC entries in a list, for their order, beside a hash map from trouble code to list
 * position, for fast lookup. Both have to change together, which AddDtc, Erase and DeleteAll take
 * care of. The map can store list iterators because a std::list iterator stays valid until its own
 * element is erased.
 */
#include "Dtcs/DtcCollection.h"

#include <iterator>

#include "frame/Diagnostics.h"

namespace NODXIM {

VAttribute::VAttribute() = default;

VAttribute::~VAttribute() = default;

VAttributeCollection::VAttributeCollection() = default;

VAttributeCollection::~VAttributeCollection() = default;

// p_text must not be null, as a std::wstring is built from it.
VDtc::VDtc(std::uint32_t p_troubleCode, wchar_t const* p_text, NODX220::VDtc* p_pSource)
    : mTroubleCode(p_troubleCode), mText(p_text), mpSource(p_pSource)
{
}

VDtc::~VDtc() = default;

std::uint32_t VDtc::GetTroubleCode() const
{
    return mTroubleCode;
}

wchar_t const* VDtc::GetText() const
{
    return mText.c_str();
}

wchar_t const* VDtc::GetTextId() const
{
    return mTextId.c_str();
}

void VDtc::SetTextId(wchar_t const* p_textId)
{
    mTextId = p_textId;
}

VRecordItemCollection& VDtc::RecordItems()
{
    return mRecordItems;
}

VAttributeCollection& VDtc::Attributes()
{
    return mAttributes;
}

NODX220::VDtc* VDtc::GetSource() const
{
    return mpSource;
}

VDtcCollection::VDtcCollection() = default;

VDtcCollection::~VDtcCollection()
{
    DeleteAll();
}

VDtcCollection::Iterator VDtcCollection::Begin() const
{
    return Iterator(m_collection.cbegin());
}

VDtcCollection::Iterator VDtcCollection::End() const
{
    return Iterator(m_collection.cend());
}

VDtcCollection::Iterator VDtcCollection::FindDtc(std::uint32_t p_troubleCode) const
{
    auto const found = mByTroubleCode.find(p_troubleCode);
    return found == mByTroubleCode.end() ? End() : Iterator(found->second);
}

VDtc* VDtcCollection::AddDtc(std::uint32_t p_troubleCode, wchar_t const* p_text, NODX220::VDtc* p_pSource)
{
    // A repeated code replaces the entry and moves it to the end: with 1, 2, 3 stored, adding 1
    // gives 2, 3, 1. The old entry has to go first, since emplace below does not overwrite a
    // position already in the map.
    Iterator const existing = FindDtc(p_troubleCode);
    if (existing != End()) {
        // Pointers and iterators to the old entry are invalid after this.
        RemoveDtc(existing);
    }
    m_collection.push_back(std::make_unique<VDtc>(p_troubleCode, p_text, p_pSource));
    auto const added = std::prev(m_collection.cend());
    mByTroubleCode.emplace(p_troubleCode, added);
    return added->get();
}

void VDtcCollection::RemoveDtc(Iterator p_iter)
{
    LG_ASSERT_TEXT(p_iter != End(), "iter != End()", 1020228);
    Erase(p_iter.GetPosition());
}

void VDtcCollection::Erase(List::const_iterator p_iter)
{
    LG_ASSERT_TEXT(p_iter != m_collection.cend(), "iter != m_collection.end()", 1020229);
    // The code is read from the entry, so the map is updated before the list destroys it.
    mByTroubleCode.erase((*p_iter)->GetTroubleCode());
    m_collection.erase(p_iter);
}

void VDtcCollection::DeleteAll()
{
    // The map goes first, so that it holds no positions of deleted entries.
    mByTroubleCode.clear();
    while (!m_collection.empty()) {
        m_collection.pop_front();
    }
}

wchar_t const* VDtcCollection::GetSourceName() const
{
    return mSourceName.c_str();
}

void VDtcCollection::SetSourceName(wchar_t const* p_sourceName)
{
    mSourceName = p_sourceName;
}

wchar_t const* VDtcCollection::GetVariant() const
{
    return mVariant.c_str();
}

void VDtcCollection::SetVariant(wchar_t const* p_variant)
{
    mVariant = p_variant;
}

wchar_t const* VDtcCollection::GetInstance() const
{
    return mInstance.c_str();
}

void VDtcCollection::SetInstance(wchar_t const* p_instance)
{
    mInstance = p_instance;
}

bool VDtcCollection::HasObjectIdentifier() const
{
    return !mObjectIdentifier.empty();
}

wchar_t const* VDtcCollection::GetObjectIdentifier() const
{
    return mObjectIdentifier.c_str();
}

void VDtcCollection::SetObjectIdentifier(wchar_t const* p_objectIdentifier)
{
    mObjectIdentifier = p_objectIdentifier;
}

}  // namespace NODXIM
