/*
 * Builds record items for a DTC out of a captioned SDG: each SD with an SI yields a key, and a key
 * that MapColumn knows stores the SD's value under the mapped column, so caption BASIS_INFO with
 * SI Fehlertyp asks for BASIS_INFO_Fehlertyp.
 */
#include "Dtcs/BmwDtcDop2DtcCollectionImporter.h"

#include <string>

#include "Dtcs/DtcCollection.h"
#include "odxaccess/SdgManager.h"
#include "odxmodel/Sdg.h"

namespace NODXIMPORTTOOLS {

VBmwDtcDop2DtcCollectionImporter::~VBmwDtcDop2DtcCollectionImporter() = default;

// The BMW columns carry no text ids.
void VBmwDtcDop2DtcCollectionImporter::ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg)
{
    NODX220::VSdgCaption const* pCaption = NODXACCESS::VSdgManager().GetSdgCaption(p_sdg);
    // The caption is the first half of the key, so an SDG without one adds nothing.
    if (pCaption == nullptr || !p_sdg.HasSdgSdChoiceCollection()) {
        return;
    }
    for (NODX220::ISdgSdChoice& element : p_sdg.SdgSdChoiceCollection()) {
        NODX220::VSd* pSd = element.AsSd();
        if (pSd == nullptr || !pSd->HasSi()) {
            continue;
        }
        std::wstring column;
        if (MapColumn(pCaption->GetShortName() + L"_" + pSd->GetSi(), column)) {
            p_entry.RecordItems().AddRecordItem(column.c_str(), pSd->GetBaseMember().c_str());
        }
    }
}

}  // namespace NODXIMPORTTOOLS
