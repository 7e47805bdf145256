/*
 * Turns the SDs, the LEVEL and the display code of a VAG-group DTC into record items. For SDs and
 * LEVEL, MapColumn decides on the column, and a key it refuses adds nothing; the display code goes
 * straight to the fixed column "Display". The second class inherits text cleaning and SDG import
 * and replaces only the handling of LEVEL and display code.
 */
#include "Dtcs/VAG2PAG_UDSDtcDop2DtcCollectionImporter.h"

#include "Dtcs/DtcCollection.h"
#include "odxmodel/Sdg.h"

namespace NODXIMPORTTOOLS {

VVAG2PAG_UDSDtcDop2DtcCollectionImporter::~VVAG2PAG_UDSDtcDop2DtcCollectionImporter() = default;

void VVAG2PAG_UDSDtcDop2DtcCollectionImporter::CleanText(std::wstring& p_text)
{
    ReplaceLineBreaksAndTrim(p_text, L" ");
}

// Every SD of the SDG whose SI the mapper knows gives one item; the caption
// and nested SDGs play no part. An SD without SI (or with an empty one)
// names no column.
void VVAG2PAG_UDSDtcDop2DtcCollectionImporter::ImportSdg(NODXIM::VDtc& p_entry, NODX220::VSdg& p_sdg)
{
    if (!p_sdg.HasSdgSdChoiceCollection()) {
        return;
    }
    for (NODX220::ISdgSdChoice& element : p_sdg.SdgSdChoiceCollection()) {
        NODX220::VSd* pSd = element.AsSd();
        // The order matters: an element that is no SD gives null, and the SI is read only when
        // there is one.
        if (pSd == nullptr || !pSd->HasSi() || pSd->GetSi().empty()) {
            continue;
        }
        std::wstring column;
        if (!MapColumn(pSd->GetSi(), column)) {
            continue;
        }
        // An item of the same column is replaced, so when two SDs map to one column the last one
        // in the SDG wins.
        NODXIM::VRecordItem* pItem =
            p_entry.RecordItems().AddRecordItem(column.c_str(), pSd->GetBaseMember().c_str());
        // A new item starts with an empty text id, which stays so for an SD without TI.
        if (pSd->HasTi()) {
            pItem->SetTextId(pSd->GetTi().c_str());
        }
    }
}

void VVAG2PAG_UDSDtcDop2DtcCollectionImporter::ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level)
{
    std::wstring column;
    if (MapColumn(L"Level", column)) {
        // The Porsche target knows no level 5; it is its level 4.
        p_entry.RecordItems().AddRecordItem(column.c_str(), p_level == L"5" ? L"4" : p_level.c_str());
    }
}

void VVAG2PAG_UDSDtcDop2DtcCollectionImporter::ImportDisplayTroubleCode(NODXIM::VDtc& p_entry,
                                                                        std::wstring const& p_displayTroubleCode)
{
    // A placeholder still adds the item, with an empty value, so the "Display" column is present
    // either way.
    p_entry.RecordItems().AddRecordItem(
        L"Display", IsDummyDisplayTroubleCode(p_displayTroubleCode) ? L"" : p_displayTroubleCode.c_str());
}

bool VVAG2PAG_UDSDtcDop2DtcCollectionImporter::IsDummyDisplayTroubleCode(
    std::wstring const& p_displayTroubleCode) const
{
    // The test for empty text must come first, as it guards the access to the first character. The
    // search for anything but "0" starts after the "P": "P" and "P0000" find nothing and are
    // placeholders, "P0100" finds the "1" and is not, and "U0000" already fails on its first
    // letter.
    return !p_displayTroubleCode.empty() && p_displayTroubleCode[0] == L'P' &&
           p_displayTroubleCode.find_first_not_of(L'0', 1) == std::wstring::npos;
}

VVAG_UDSDtcDop2DtcCollectionImporter::~VVAG_UDSDtcDop2DtcCollectionImporter() = default;

void VVAG_UDSDtcDop2DtcCollectionImporter::ImportLevel(NODXIM::VDtc& p_entry, std::wstring const& p_level)
{
    std::wstring column;
    if (MapColumn(L"Level", column)) {
        // Unlike in the base class, level 5 stays 5.
        p_entry.RecordItems().AddRecordItem(column.c_str(), p_level.c_str());
    }
}

void VVAG_UDSDtcDop2DtcCollectionImporter::ImportDisplayTroubleCode(NODXIM::VDtc& p_entry,
                                                                    std::wstring const& p_displayTroubleCode)
{
    // No placeholder test here: "P0000" is stored as "P0000".
    p_entry.RecordItems().AddRecordItem(L"Display", p_displayTroubleCode.c_str());
}

}  // namespace NODXIMPORTTOOLS
