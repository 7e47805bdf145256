/*
 * Moves the record items of intermediate DTCs into trouble codes of one collection. MapRecordItems
 * asks a provider which names are attributes; the other items go to a column whose index
 * GetColumnIndex looks up or creates. The name-to-index map is filled from the record template at
 * construction and grows with each appended column, so one mapper can serve many trouble codes of
 * its collection and they share columns.
 */
#include "Dtcs/InterModelDTC2ImportTamoMapper.h"

#include <memory>

#include "Dtcs/RecordItemCollection.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/Text.h"
#include "importmodel/TroubleCode.h"

namespace NODX220::SmidgetsImport {

VDtcAttributeListProvider::~VDtcAttributeListProvider() = default;

VDtcAttributeListProviderEmpty::VDtcAttributeListProviderEmpty() = default;

VDtcAttributeListProviderEmpty::~VDtcAttributeListProviderEmpty() = default;

std::set<std::wstring> const& VDtcAttributeListProviderEmpty::GetAttributeNames() const
{
    return mAttributeNames;
}

VDtcAttributeListProviderDaimler::VDtcAttributeListProviderDaimler()
{
    // Takes a copy, so this provider does not see later changes of the settings.
    mAttributeNames = VSmidgetsImportEnvironment::GetInstance().mDtcAttributeNames;
}

VDtcAttributeListProviderDaimler::~VDtcAttributeListProviderDaimler() = default;

VInterModelDTC2ImportTamoMapper::VInterModelDTC2ImportTamoMapper(ImportTamo::VTroubleCodeCollection& p_collection)
    : mpTroubleCodeCollection(&p_collection)
{
    ImportTamo::VRecordTemplateMapping const& recordTemplate = p_collection.RecordTemplateMapping();
    for (std::uint32_t index = 0; index < recordTemplate.GetNumberOfTemplateItem(); ++index) {
        // emplace does not overwrite: contents A, B, A give A index 0 and B index 1.
        mColumnIndexes.emplace(recordTemplate.GetItemMapping(index).GetContent(), index);
    }
}

VInterModelDTC2ImportTamoMapper::~VInterModelDTC2ImportTamoMapper() = default;

void VInterModelDTC2ImportTamoMapper::MapRecordItems(ImportTamo::VTroubleCode& p_troubleCode,
                                                     NODXIM::VRecordItemCollection const& p_items)
{
    // Chosen for every call, so that it follows the settings of the moment.
    std::unique_ptr<VDtcAttributeListProvider> const pProvider =
        VSmidgetsImportEnvironment::GetInstance().GetTargetManufacturer() == NODXACCESS::ManufacturerDaimler
            ? std::unique_ptr<VDtcAttributeListProvider>(new VDtcAttributeListProviderDaimler())
            : std::unique_ptr<VDtcAttributeListProvider>(new VDtcAttributeListProviderEmpty());
    // The reference points into the provider, which therefore has to live until the loop is done.
    std::set<std::wstring> const& attributeNames = pProvider->GetAttributeNames();
    for (auto iter = p_items.Begin(); iter != p_items.End(); ++iter) {
        NODXIM::VRecordItem const& item = *iter;
        std::wstring const name = item.GetName();
        if (attributeNames.count(name) != 0) {
            p_troubleCode.AttributeCollection().AddNewAttribute(name, name, item.GetValue());
            // An attribute must not become a column as well, so the template does not grow for it.
            continue;
        }
        ImportTamo::VText text(item.GetValue());
        // The text id is an empty string, not null, when none was set; the text then keeps the
        // state its constructor gave it.
        if (*item.GetTextId() != L'\0') {
            text.SetTextId(item.GetTextId());
        }
        p_troubleCode.InsertItem(GetColumnIndex(name), text);
    }
}

std::uint32_t VInterModelDTC2ImportTamoMapper::GetColumnIndex(std::wstring const& p_name)
{
    // The map is the only place searched. A column added to the template by other code after
    // construction would not be found, and its name would be appended again.
    auto const known = mColumnIndexes.find(p_name);
    if (known != mColumnIndexes.end()) {
        return known->second;
    }
    // Every content of the template is in the map, so the appended column is
    // the first one with this content.
    std::uint32_t const index =
        mpTroubleCodeCollection->RecordTemplateMapping().Append(ImportTamo::VItemMapping(p_name));
    // Without this entry the next trouble code with the same name would append a second column.
    mColumnIndexes.emplace(p_name, index);
    return index;
}

}  // namespace NODX220::SmidgetsImport
