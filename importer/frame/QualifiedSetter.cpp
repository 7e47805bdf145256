/*
 * Fills the short name, long name and description of one target object, either from an ODX DOP or
 * from a prepared name record. Both ways check the short name first, cut names that are too long,
 * and let the final short name stand in for a missing long name. An empty description is not
 * written, so the target keeps what it had. The target is held by pointer and must outlive the
 * setter.
 */
#include "frame/QualifiedSetter.h"

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/NamingLimits.h"
#include "frame/Qualifying.h"
#include "importmodel/Qualified.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/OdxElement.h"

namespace NODX220::SmidgetsImport {

namespace {

// A description that starts a new line gets a carriage return before it.
std::wstring WithCarriageReturn(std::wstring const& p_description)
{
    // Looks at the first character only: "\nabc" becomes "\r\nabc", while line feeds further on
    // stay as they are.
    return !p_description.empty() && p_description.front() == L'\n' ? L"\r" + p_description : p_description;
}

}  // namespace

VQualifiedSetter::VQualifiedSetter(ImportTamo::VQualified& p_target) : mpTarget(&p_target) {}

VQualifiedSetter::~VQualifiedSetter() = default;

void VQualifiedSetter::SetFromDop(NODX220::VDopBase const& p_dop)
{
    std::wstring const& odxShortName = p_dop.GetShortName();
    if (odxShortName.empty()) {
        throw VSkipDopImportException(L"SHORTNAME is empty");
    }
    std::wstring shortName = odxShortName;
    if (IsShortNameTooLong(shortName)) {
        // Logged before the cut, so that the record shows the full name and its real length.
        LogRecord(2, L"SHORTNAME of DOP " + shortName + L" is too long (" + std::to_wstring(shortName.size()) +
                         L" characters).");
        shortName = CutShortName(shortName);
    }
    // The cut can leave an empty name, so front() has to wait for the check. A name such as
    // "1Temp" becomes "_1Temp".
    if (!shortName.empty() && shortName.front() >= L'0' && shortName.front() <= L'9') {
        LogRecord(2, L"SHORTNAME of DOP " + shortName + L" starts with number. Using '_' as prefix!");
        shortName = L"_" + shortName;
    }
    mpTarget->SetShortName(shortName);

    NODX220::VText const* longName = p_dop.HasLongName() ? p_dop.GetLongName() : nullptr;
    // A long name that is absent, null or empty after the cut gives an empty text here, and all of
    // these take the fallback branch below.
    std::wstring longText = longName != nullptr ? CutLongName(longName->GetBaseMember()) : L"";
    if (!longText.empty()) {
        mpTarget->SetLongName(longText);
        // longName cannot be null here, since longText is filled from nothing else.
        if (longName->HasTi()) {
            mpTarget->Name().SetTextId(longName->GetTi());
        }
    } else {
        Diagnostics::ReportWarning(L"Use SHORT-NAME also as LONG-NAME for DATA-OBJECT-PROP with ShortName=\"" +
                                   odxShortName + L"\" because LONG-NAME is missing");
        mpTarget->SetLongName(shortName);
    }

    if (p_dop.HasDesc()) {
        NODX220::VDescription const* desc = p_dop.GetDesc();
        std::wstring description = WithCarriageReturn(desc->GetContent());
        if (!description.empty()) {
            mpTarget->SetDescription(description);
            // An id goes only with a description that was written, and an empty id is left out.
            if (!desc->GetTi().empty()) {
                mpTarget->Description().SetTextId(desc->GetTi());
            }
        }
    }
}

void VQualifiedSetter::SetFromQualifying(VQualifying const& p_record)
{
    if (p_record.GetShortName().empty()) {
        throw VSkipDopImportException(L"SHORTNAME is empty");
    }
    std::wstring shortName = CutShortName(p_record.GetShortName());
    mpTarget->SetShortName(shortName);

    if (!p_record.GetLongName().empty()) {
        mpTarget->SetLongName(CutLongName(p_record.GetLongName()));
        // Asked first because GetNameTI asserts that an id was set.
        if (p_record.HasNameTI()) {
            mpTarget->Name().SetTextId(p_record.GetNameTI());
        }
    } else {
        // A record carries no ID; its short name is what names it.
        Diagnostics::ReportWarning(L"Use SHORT-NAME also as LONG-NAME for DATA-OBJECT-PROP with ID=\"" +
                                   p_record.GetShortName() + L"\" because LONG-NAME is missing");
        mpTarget->SetLongName(shortName);
    }

    if (!p_record.GetDescription().empty()) {
        mpTarget->SetDescription(WithCarriageReturn(p_record.GetDescription()));
        if (p_record.HasDescTI()) {
            mpTarget->Description().SetTextId(p_record.GetDescTI());
        }
    }
}

}  // namespace NODX220::SmidgetsImport
