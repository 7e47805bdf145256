/*
 * Walks the DTC view of one DTC-DOP and turns each DTC into an entry of the intermediate
 * collection. Import drives the run: it sets the source name, cleans the text, adds the entry,
 * then hands level, display code and SDGs to virtual hooks that derived importers override. In the
 * caption rule the value passes through MapColumn first, so a caption the mapper rejects leaves no
 * item. The importer keeps just the three pointers it was given, and they must stay valid during
 * Import.
 */
#include "Dtcs/GenericDtcDop2DtcCollectionImporter.h"

#include <cstdint>

#include "Dtcs/DtcCollection.h"
#include "Dtcs/DtcView.h"
#include "Dtcs/Sdg2DtcColumnMapper.h"
#include "frame/Diagnostics.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/OdxModel.h"

namespace NODXIMPORTTOOLS {

VDtcDop2DtcCollectionImporter::VDtcDop2DtcCollectionImporter(NODX220::VDtcDop* p_pDtcDop,
                                                             NODX220::VDiagLayer* p_pDiagLayer,
                                                             VSdg2DtcColumnMapper* p_pMapper)
    : mpDtcDop(p_pDtcDop), mpDiagLayer(p_pDiagLayer), mpMapper(p_pMapper)
{
}

VDtcDop2DtcCollectionImporter::~VDtcDop2DtcCollectionImporter() = default;

void VDtcDop2DtcCollectionImporter::Destroy()
{
    // Requires an importer made with new; neither the object nor its members may be touched after
    // this call.
    delete this;
}

NODX220::VDtcDop* VDtcDop2DtcCollectionImporter::GetDtcDop() const
{
    return mpDtcDop;
}

NODX220::VDiagLayer* VDtcDop2DtcCollectionImporter::GetDiagLayer() const
{
    return mpDiagLayer;
}

VSdg2DtcColumnMapper* VDtcDop2DtcCollectionImporter::GetMapper() const
{
    return mpMapper;
}

std::wstring VDtcDop2DtcCollectionImporter::BuildSourceName() const
{
    return GetDiagLayerContainer().GetShortName() + L"/" + mpDiagLayer->GetShortName() + L"/" +
           mpDtcDop->GetShortName();
}

NODX220::VDiagLayerContainer& VDtcDop2DtcCollectionImporter::GetDiagLayerContainer() const
{
    NODX220::VOdxElement* const pList = mpDiagLayer->GetParent();
    // A layer sits in a list and the list in its container, hence two steps up. A missing parent
    // and a parent of another type both give null here, so one assertion covers both.
    auto* const pContainer =
        dynamic_cast<NODX220::VDiagLayerContainer*>(pList != nullptr ? pList->GetParent() : nullptr);
    LG_ASSERT_TEXT(pContainer != nullptr, "pContainer != 0", 60000);
    return *pContainer;
}

VGenericDtcDop2DtcCollectionImporter::~VGenericDtcDop2DtcCollectionImporter() = default;

void VGenericDtcDop2DtcCollectionImporter::Import(NODXIM::VDtcCollection& p_collection)
{
    p_collection.SetSourceName(BuildSourceName().c_str());
    NODXACCESS::VDtcView const view(*GetDiagLayer(), *GetDtcDop());
    VTiImporter const tiImporter;
    // The view yields each 32-bit code once, so no entry replaces another and
    // the entries come out in ascending code order.
    for (auto iter = view.Begin(); iter != view.End(); ++iter) {
        NODX220::VDtc& dtc = *iter;
        // A DTC without TEXT still gets an entry, with an empty string going into the cleaning.
        std::wstring text = dtc.HasText() ? dtc.GetText()->GetBaseMember() : std::wstring();
        CleanText(text);
        // The same mask as for the view's key: 0x100000012 becomes 0x12.
        auto const troubleCode = static_cast<std::uint32_t>(dtc.GetTroubleCode() & 0xFFFFFFFFu);
        NODXIM::VDtc& entry = *p_collection.AddDtc(troubleCode, text.c_str(), &dtc);
        if (dtc.HasText() && tiImporter.HasTi(*dtc.GetText())) {
            entry.SetTextId(dtc.GetText()->GetTi().c_str());
        }
        if (dtc.HasLevel()) {
            ImportLevel(entry, std::to_wstring(static_cast<unsigned>(dtc.GetLevel())));
        }
        if (dtc.HasDisplayTroubleCode()) {
            ImportDisplayTroubleCode(entry, dtc.GetDisplayTroubleCode());
        }
        // SDGs come last, and AddRecordItem replaces an item of the same name, so an SDG mapped to
        // the column of a level or display item wins over it.
        ImportSdgs(entry, dtc);
    }
}

void VGenericDtcDop2DtcCollectionImporter::CleanText(std::wstring& p_text)
{
    ReplaceLineBreaksAndTrim(p_text, L"");
}

void VGenericDtcDop2DtcCollectionImporter::ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg)
{
    ImportSdgByCaption(p_entry, p_sdg);
}

void VGenericDtcDop2DtcCollectionImporter::ImportLevel(NODXIM::VDtc& /*p_entry*/, std::wstring const& /*p_level*/)
{
}

void VGenericDtcDop2DtcCollectionImporter::ImportDisplayTroubleCode(NODXIM::VDtc& /*p_entry*/,
                                                                    std::wstring const& /*p_displayTroubleCode*/)
{
}

void VGenericDtcDop2DtcCollectionImporter::ImportSdgs(NODXIM::VDtc& p_entry, NODX220::VDtc& p_dtc)
{
    // Asking for absent SDGS would add an empty list to the document.
    if (!p_dtc.HasSdgCollection()) {
        return;
    }
    for (NODX220::VSdg& sdg : *p_dtc.GetSdgCollection()) {
        ImportSdg(p_entry, sdg);
    }
}

void VGenericDtcDop2DtcCollectionImporter::ImportSdgByCaption(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg)
{
    NODX220::VSdgCaption const* pCaption = NODXACCESS::VSdgManager().GetSdgCaption(p_sdg);
    if (pCaption == nullptr) {
        return;
    }
    std::wstring column;
    // When two SDGs of a DTC map to the same column, the later one replaces the item of the
    // earlier.
    if (!MapColumn(pCaption->GetShortName(), column) || !p_sdg.HasSdgSdChoiceCollection()) {
        return;
    }
    NODX220::ISdgSdChoice* pFirst = p_sdg.SdgSdChoiceCollection().Get(0);
    // An SD in second place is not looked for: if the first element is not an SD, the SDG gives no
    // item.
    NODX220::VSd* pSd = pFirst != nullptr ? pFirst->AsSd() : nullptr;
    if (pSd == nullptr) {
        return;
    }
    NODXIM::VRecordItem* pItem = p_entry.RecordItems().AddRecordItem(column.c_str(), pSd->GetBaseMember().c_str());
    if (pSd->HasTi()) {
        pItem->SetTextId(pSd->GetTi().c_str());
    }
}

bool VGenericDtcDop2DtcCollectionImporter::MapColumn(std::wstring const& p_key, std::wstring& p_column) const
{
    // p_column keeps its old content when the mapper declines, so callers test the result before
    // they use it.
    VDtcColumnInfo info(L"");
    if (!GetMapper()->Map(p_key.c_str(), info)) {
        return false;
    }
    p_column = info.GetColumnName();
    return true;
}

void VGenericDtcDop2DtcCollectionImporter::ReplaceLineBreaksAndTrim(std::wstring& p_text,
                                                                     wchar_t const* p_replacement)
{
    std::wstring replaced;
    replaced.reserve(p_text.size());
    for (wchar_t const character : p_text) {
        if (character == L'\n' || character == L'\r') {
            // CR and LF are handled one by one, so a CR LF pair yields the replacement twice: A CR
            // LF B becomes AB with an empty replacement, but A and B with two blanks between them
            // when the replacement is a blank.
            replaced += p_replacement;
        } else {
            replaced += character;
        }
    }
    // Trimming follows the replacement so that blanks made from outer line breaks are cut too.
    // Tabs are not blanks here and stay.
    std::size_t const first = replaced.find_first_not_of(L' ');
    if (first == std::wstring::npos) {
        // The text is empty or all blanks. Going on would pass npos to substr as the start, which
        // throws.
        p_text.clear();
        return;
    }
    std::size_t const last = replaced.find_last_not_of(L' ');
    // Both positions are inclusive, hence the plus one: two blanks, AB and a blank give first 2,
    // last 3 and length 2.
    p_text = replaced.substr(first, last - first + 1);
}

VTiImporter::VTiImporter() = default;

VTiImporter::~VTiImporter() = default;

bool VTiImporter::HasTi(NODX220::VText const& p_text) const
{
    return p_text.HasTi() && !p_text.GetTi().empty();
}

}  // namespace NODXIMPORTTOOLS
