/*
 * Turns keys read from a DTC's SDGs into record column names. Each mapper with a fixed vocabulary
 * hands its own table to one shared search, which writes the column into the caller's
 * VDtcColumnInfo and answers whether a rule matched. The generic mapper uses no table and takes
 * the key as it stands. The mappers hold no state, so one call has no effect on the next.
 */
#include "Dtcs/Sdg2DtcColumnMapper.h"

#include <cwchar>
#include <cstddef>

namespace NODXIMPORTTOOLS {

namespace {

// One key of a vocabulary and the column it names; several keys may name
// the same column.
struct VColumnRule {
    wchar_t const* key;
    wchar_t const* column;
};

// Tries the rules in order; a miss leaves the key as the column name.
template <std::size_t N>
bool MapByRules(VColumnRule const (&p_rules)[N], wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    // The first match wins, so a second rule with the same key further down would have no effect.
    // The key must not be null, since wcscmp reads it.
    for (VColumnRule const& rule : p_rules) {
        if (std::wcscmp(rule.key, p_key) == 0) {
            p_info.SetColumnName(rule.column);
            return true;
        }
    }
    // p_info is overwritten on a miss too, so a caller must go by the return value: with
    // kPagRules, "Heilung" leaves "Heilung" as the column name but answers false.
    p_info.SetColumnName(p_key);
    return false;
}

// German and English keys meet in one column, and the English names map to themselves so that they
// count as known. "Aussetzzeit" and "Heilung" both give "FailurePassTime"; since a record item
// collection keeps one item per name, the later of the two replaces the earlier.
constexpr VColumnRule kVag2PagRules[] = {
    {L"Testbedingung", L"TestCondition"},
    {L"TestCondition", L"TestCondition"},
    {L"Testzyklus", L"TestCycle"},
    {L"TestCycle", L"TestCycle"},
    {L"Fehlersetzbedingung", L"FaultCondition"},
    {L"FaultCondition", L"FaultCondition"},
    {L"Aussetzzeit", L"FailurePassTime"},
    {L"Heilung", L"FailurePassTime"},
    {L"FailurePassTime", L"FailurePassTime"},
    {L"Funktionelle Einschr\u00e4nkungen", L"FunctionalRestrictions"},
    {L"FunctionalRestrictions", L"FunctionalRestrictions"},
    {L"Level", L"Level"},
    {L"Anmerkung", L"Bemerkungen"},
    {L"MIL Gruppe", L"WarningLampInfo"},
    {L"Fehlerbehandlung", L"FailureCorrection"},
    {L"Entst\u00f6rzeit/Entst\u00f6rz\u00e4hler", L"QualificationTime"},
    {L"R\u00fccksetzbedingungen", L"ResetCondition"},
    {L"Vorhandene Fehler- /Umgebungsdaten", L"ExistingExtendedDataRecordNumbers"},
    {L"Signalname", L"Signalname"},
};

// The column is the key in identifier form: umlauts are spelled out, and a run of blanks, hyphens
// and slashes becomes one underscore, so "Interne Signale / Fehlerpfad" gives
// "Interne_Signale_Fehlerpfad". No code derives this, so a new rule needs both spellings written
// out.
constexpr VColumnRule kVagRules[] = {
    {L"Testbedingung", L"Testbedingung"},
    {L"Interne Signale / Fehlerpfad", L"Interne_Signale_Fehlerpfad"},
    {L"Testzyklus", L"Testzyklus"},
    {L"Fehlersetzbedingung", L"Fehlersetzbedingung"},
    {L"Entst\u00f6rzeit", L"Entstoerzeit"},
    {L"Aussetzzeit", L"Aussetzzeit"},
    {L"Funktionelle Einschr\u00e4nkungen", L"Funktionelle_Einschraenkungen"},
    {L"Fehlerbehandlung", L"Fehlerbehandlung"},
    {L"Vorhandene Fehler- /Umgebungsdaten", L"Vorhandene_Fehler_Umgebungsdaten"},
    {L"Warn-Lampen Information", L"Warn_Lampen_Information"},
    {L"Betroffene Systeme/Funktionen", L"Betroffene_Systeme_Funktionen"},
    {L"Level", L"Level"},
};

// Key and column are equal in each rule, so this table works as a filter: the column name comes
// out the same on a hit and on a miss, and the return value alone tells them apart.
constexpr VColumnRule kPagRules[] = {
    {L"TestCondition", L"TestCondition"},
    {L"TestCycle", L"TestCycle"},
    {L"FaultCondition", L"FaultCondition"},
    {L"FailurePassTime", L"FailurePassTime"},
    {L"FunctionalRestrictions", L"FunctionalRestrictions"},
    {L"Level", L"Level"},
};

}  // namespace

VDtcColumnInfo::VDtcColumnInfo(wchar_t const* p_columnName) : mColumnName(p_columnName) {}

VDtcColumnInfo::~VDtcColumnInfo() = default;

wchar_t const* VDtcColumnInfo::GetColumnName() const
{
    // The pointer stays valid only until the next SetColumnName or the end of this object.
    return mColumnName.c_str();
}

void VDtcColumnInfo::SetColumnName(wchar_t const* p_columnName)
{
    // The text is copied, so the caller's buffer may go away afterwards; a null pointer is not
    // allowed.
    mColumnName = p_columnName;
}

void VSdg2DtcColumnMapper::Destroy()
{
    // The mapper must have been created with new, and nothing may touch it after this call. The
    // virtual destructor makes sure that the derived part is destroyed as well.
    delete this;
}

VSdg2DtcColumnMapper::~VSdg2DtcColumnMapper() = default;

bool VGenericSdg2DtcColumnMapper::Map(wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    p_info.SetColumnName(p_key);
    return true;
}

VGenericSdg2DtcColumnMapper::~VGenericSdg2DtcColumnMapper() = default;

VNonGenericSdg2DtcColumnMapper::~VNonGenericSdg2DtcColumnMapper() = default;

VDtcColumnInfo VNonGenericSdg2DtcColumnMapper::GetDefaultColumnInfo() const
{
    return VDtcColumnInfo(L"");
}

bool VVAG2PAG_UDSSdg2DtcColumnMapper::Map(wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    return MapByRules(kVag2PagRules, p_key, p_info);
}

VVAG2PAG_UDSSdg2DtcColumnMapper::~VVAG2PAG_UDSSdg2DtcColumnMapper() = default;

bool VVAG_UDSSdg2DtcColumnMapper::Map(wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    return MapByRules(kVagRules, p_key, p_info);
}

VVAG_UDSSdg2DtcColumnMapper::~VVAG_UDSSdg2DtcColumnMapper() = default;

bool VPAG_UDSSdg2DtcColumnMapper::Map(wchar_t const* p_key, VDtcColumnInfo& p_info)
{
    return MapByRules(kPagRules, p_key, p_info);
}

VPAG_UDSSdg2DtcColumnMapper::~VPAG_UDSSdg2DtcColumnMapper() = default;

}  // namespace NODXIMPORTTOOLS
