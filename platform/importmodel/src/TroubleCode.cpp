/*
 * Builds trouble code records whose columns are laid out by a record template. GetMappedIndex
 * turns a content name into a column, InsertItem stores a text there, and CompleteRecords finally
 * pads the records to the template's width. Records may be filled in any column order and stay
 * short until that last step.
 */
#include "importmodel/TroubleCode.h"

#include <stdexcept>

#include "ModelAccess.h"

namespace ImportTamo {

VMappable::~VMappable() = default;

VItemMapping& VRecordTemplateMapping::GetItemMapping(std::uint32_t p_index)
{
    if (p_index >= mItems.size()) {
        throw std::out_of_range("ImportTamo::VRecordTemplateMapping: item index out of range");
    }
    return mItems[p_index];
}

VItemMapping const& VRecordTemplateMapping::GetItemMapping(std::uint32_t p_index) const
{
    if (p_index >= mItems.size()) {
        throw std::out_of_range("ImportTamo::VRecordTemplateMapping: item index out of range");
    }
    return mItems[p_index];
}

std::uint32_t VRecordTemplateMapping::Append(VItemMapping const& p_item)
{
    mItems.push_back(p_item);
    // The result is the position of the new item, so the first append returns 0.
    return static_cast<std::uint32_t>(mItems.size() - 1);
}

// The first match wins when several items have the same content. NoIndex means no match, and
// InsertItem rejects it with an exception.
std::uint32_t VRecordTemplateMapping::GetMappedIndex(std::wstring const& p_content) const
{
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        if (mItems[i].GetContent() == p_content) {
            return static_cast<std::uint32_t>(i);
        }
    }
    return NoIndex;
}

VTroubleCode::VTroubleCode(VConstructionKey, VImportDoc& p_doc) : VImportDocChild(p_doc) {}

VTroubleCode::~VTroubleCode() = default;

void VTroubleCode::InsertItem(std::uint32_t p_index, VText const& p_text)
{
    // Has to come before the resize, which would otherwise try to grow the record up to that
    // index.
    if (p_index == VRecordTemplateMapping::NoIndex) {
        // No column is meant by the "no index" answer of the template.
        throw std::out_of_range("ImportTamo::VTroubleCode: no column for the item");
    }
    if (p_index >= mItems.size()) {
        // Skipped columns become default-constructed texts: index 3 in a record of one item makes
        // four items, with 1 and 2 still unset.
        mItems.resize(static_cast<std::size_t>(p_index) + 1);
    }
    mItems[p_index] = p_text;
}

VText const& VTroubleCode::GetItem(std::uint32_t p_index) const
{
    if (p_index >= mItems.size()) {
        throw std::out_of_range("ImportTamo::VTroubleCode: item index out of range");
    }
    return mItems[p_index];
}

// Only grows the record; items beyond p_count are kept.
void VTroubleCode::PadItems(std::uint32_t p_count)
{
    if (mItems.size() < p_count) {
        mItems.resize(p_count);
    }
}

VTroubleCodeCollection::VTroubleCodeCollection(VConstructionKey, VImportDoc& p_doc)
    : VImportDocChild(p_doc), mCodes(p_doc, this)
{
}

VTroubleCodeCollection::~VTroubleCodeCollection() = default;

VTroubleCode& VTroubleCodeCollection::AppendNew()
{
    VTroubleCode& made = VModelAccess::Make<VTroubleCode>(ImportDoc());
    mCodes.Take(made);
    return made;
}

// Call this after the template and the codes are complete, since codes or columns added later are
// not padded until it runs again.
void VTroubleCodeCollection::CompleteRecords()
{
    std::uint32_t const columns = mTemplate.GetNumberOfTemplateItem();
    for (VTroubleCode& code : mCodes) {
        code.PadItems(columns);
    }
}

VTroubleCodeCollectionCollection::VTroubleCodeCollectionCollection(VImportDoc& p_doc, VImportDocChild* p_owner)
    : VChildCollection(p_doc, p_owner)
{
}

void VTroubleCodeCollectionCollection::Append(VTroubleCodeCollection& p_collection)
{
    AppendChild(p_collection);
}

}  // namespace ImportTamo
