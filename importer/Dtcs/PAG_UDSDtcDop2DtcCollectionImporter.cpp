/*
 * Overrides the hooks that the inherited Import calls for each DTC, so that level, display code
 * and single SDs become record items. An SD with an SI is mapped by that SI; one without falls
 * back to the caption rule of the base class. Items of the same column replace each other, so the
 * last one written stays.
 */
#include "Dtcs/PAG_UDSDtcDop2DtcCollectionImporter.h"

#include "Dtcs/DtcCollection.h"
#include "odxmodel/Sdg.h"

namespace NODXIMPORTTOOLS {

VPAG_UDSDtcDop2DtcCollectionImporter::~VPAG_UDSDtcDop2DtcCollectionImporter() = default;

// Empty on purpose of the override: the base version would remove line breaks and outer blanks.
void VPAG_UDSDtcDop2DtcCollectionImporter::CleanText(std::wstring& /*p_text*/)
{
}

void VPAG_UDSDtcDop2DtcCollectionImporter::ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg)
{
    if (!p_sdg.HasSdgSdChoiceCollection()) {
        return;
    }
    for (NODX220::ISdgSdChoice& element : p_sdg.SdgSdChoiceCollection()) {
        NODX220::VSd* pSd = element.AsSd();
        if (pSd == nullptr) {
            continue;
        }
        if (!pSd->HasSi() || pSd->GetSi().empty()) {
            // The caption rule reads the first element of the SDG, not the SD at hand. Repeated
            // calls for one SDG rewrite the same item.
            ImportSdgByCaption(p_entry, p_sdg);
            continue;
        }
        std::wstring column;
        if (MapColumn(pSd->GetSi(), column)) {
            NODXIM::VRecordItem* pItem =
                p_entry.RecordItems().AddRecordItem(column.c_str(), pSd->GetBaseMember().c_str());
            if (pSd->HasTi()) {
                pItem->SetTextId(pSd->GetTi().c_str());
            }
        }
    }
}

void VPAG_UDSDtcDop2DtcCollectionImporter::ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level)
{
    std::wstring column;
    if (MapColumn(L"Level", column)) {
        p_entry.RecordItems().AddRecordItem(column.c_str(), p_level.c_str());
    }
}

void VPAG_UDSDtcDop2DtcCollectionImporter::ImportDisplayTroubleCode(NODXIM::VDtc& p_entry,
                                                                    std::wstring const& p_displayTroubleCode)
{
    // The column name is fixed here and the mapper is not asked, unlike for the level.
    p_entry.RecordItems().AddRecordItem(L"Display", p_displayTroubleCode.c_str());
}

}  // namespace NODXIMPORTTOOLS
