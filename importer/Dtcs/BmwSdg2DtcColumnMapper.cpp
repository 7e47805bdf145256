/*
 * Holds a fixed table from SDG keys to DTC column names and answers lookups in it. The constructor
 * fills the map through AddMapping, and Map then only reads it, so lookups can come in any order.
 * Keys are matched as whole strings: case, blanks, hyphens and brackets have to agree exactly with
 * the caption and SI in the ODX data.
 */
#include "Dtcs/BmwSdg2DtcColumnMapper.h"

namespace NODXIMPORTTOOLS {

VBmwSdg2DtcColumnMapper::VBmwSdg2DtcColumnMapper()
{
    // A key is not split back into caption and SI, so a caption may hold underscores itself, as
    // BASIS_INFO does. The column is spelled out for each key because no single rule derives it:
    // the blank in "Beteiligte Komponenten" becomes an underscore, "Group of DTC" becomes
    // GroupOfDtc, and REFERENZ drops the SI altogether.
    AddMapping(L"REFERENZ_REFERENZ-LH", L"REFERENZ");
    AddMapping(L"FEHLERORTTEXT_Fehlerorttext Service", L"FEHLERORTTEXT");
    AddMapping(L"BASIS_INFO_Beschreibung", L"BASIS_INFO_Beschreibung");
    AddMapping(L"BASIS_INFO_Fehlerspeichertyp", L"BASIS_INFO_Fehlerspeichertyp");
    AddMapping(L"BASIS_INFO_Fehlertyp", L"BASIS_INFO_Fehlertyp");
    AddMapping(L"BASIS_INFO_Aktive Fehlermeldung (ROE)", L"BASIS_INFO_Aktive_Fehlermeldung_ROE");
    AddMapping(L"BASIS_INFO_Sperrbarkeit", L"BASIS_INFO_Sperrbarkeit");
    AddMapping(L"BASIS_INFO_Group of DTC", L"BASIS_INFO_GroupOfDtc");
    AddMapping(L"EREIGNIS_DTC_Ereignis-DTC", L"EREIGNIS_DTC");
    AddMapping(L"DIAGNOSEFUNKTION_Diagnosefunktionsbeschreibung", L"DIAGNOSEFUNKTION_Diagnosefunktionsbeschreibung");
    AddMapping(L"DIAGNOSEFUNKTION_Pruefzyklus / Pruefbedingung", L"DIAGNOSEFUNKTION_Pruefzyklus_Pruefbedingung");
    AddMapping(L"DIAGNOSEFUNKTION_SG-Spannungsbedingung", L"DIAGNOSEFUNKTION_SG_Spannungsbedingung");
    AddMapping(L"DIAGNOSEFUNKTION_Klemmenbedingung (an)", L"DIAGNOSEFUNKTION_Klemmenbedingung_an");
    AddMapping(L"DIAGNOSEFUNKTION_Klemmenbedingung (aus)", L"DIAGNOSEFUNKTION_Klemmenbedingung_aus");
    AddMapping(L"REAKTION_Reaktion", L"REAKTION_Reaktion");
    AddMapping(L"DRIVER_INFO_Warnlampe/ -leuchte", L"DRIVER_INFO_Warnlampe_leuchte");
    AddMapping(L"DRIVER_INFO_IDs der CC-Meldungen", L"DRIVER_INFO_IDs_der_CC_Meldungen");
    AddMapping(L"UMWELTDATEN_Liste der Umweltdaten-IDs", L"UMWELTDATEN_Liste_der_Umweltdaten_IDs");
    AddMapping(L"UMWELTDATEN_Anzahl der Umweltdatensaetze", L"UMWELTDATEN_Anzahl_der_Umweltdatensaetze");
    AddMapping(L"AUDIENCE_IS-DEVELOPMENT", L"AUDIENCE_IS_DEVELOPMENT");
    AddMapping(L"AUDIENCE_IS-AFTERSALES", L"AUDIENCE_IS_AFTERSALES");
    AddMapping(L"AUDIENCE_IS-SUPPLIER", L"AUDIENCE_IS_SUPPLIER");
    AddMapping(L"AUDIENCE_IS-MANUFACTURING", L"AUDIENCE_IS_MANUFACTURING");
    AddMapping(L"AUDIENCE_IS-LEGAL", L"AUDIENCE_IS_LEGAL");
    AddMapping(L"AUDIENCE_IS-AFTERMARKET", L"AUDIENCE_IS_AFTERMARKET");
    AddMapping(L"SERVICE_INFO_Fehlerbehebungsmassnahme", L"SERVICE_INFO_Fehlerbehebungsmassnahme");
    AddMapping(L"SERVICE_INFO_potentielle Fehlerursachen", L"SERVICE_INFO_potentielleFehlerursachen");
    AddMapping(L"SERVICE_INFO_Beteiligte Komponenten", L"SERVICE_INFO_Beteiligte_Komponenten");
    AddMapping(L"HEILUNG_LOESCHUNG_Heilung", L"HEILUNG_LOESCHUNG_Heilung");
}

VBmwSdg2DtcColumnMapper::~VBmwSdg2DtcColumnMapper() = default;

bool VBmwSdg2DtcColumnMapper::Map(wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    // Cleared before the search, so that a caller reusing one p_info does not see the column of an
    // earlier hit after a miss.
    p_info.SetColumnName(L"");
    // The search builds a std::wstring from p_key, which therefore must not be null.
    auto const found = mColumns.find(p_key);
    if (found == mColumns.end()) {
        return false;
    }
    p_info.SetColumnName(found->second.c_str());
    return true;
}

void VBmwSdg2DtcColumnMapper::AddMapping(wchar_t const* p_key, wchar_t const* p_column)
{
    // emplace keeps the first column if a key is added twice; the second call has no effect.
    mColumns.emplace(p_key, p_column);
}

}  // namespace NODXIMPORTTOOLS
