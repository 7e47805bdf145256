/*
 * Plain storage for a name record: names and description are kept as given, without cutting or
 * checking. The two text ids are optional and start unset, so a caller asks the Has method before
 * the matching Get, which asserts it.
 */
#include "frame/Qualifying.h"

#include "frame/Diagnostics.h"

namespace NODX220::SmidgetsImport {

// Initialised in the order the fields are declared, which puts the description before the long
// name, unlike the parameters.
VQualifying::VQualifying(std::wstring p_shortName, std::wstring p_longName, std::wstring p_description)
    : mShortName(std::move(p_shortName)), mDescription(std::move(p_description)), mLongName(std::move(p_longName))
{
}

VQualifying::~VQualifying() = default;

std::wstring const& VQualifying::GetShortName() const
{
    return mShortName;
}

void VQualifying::SetShortName(std::wstring const& p_shortName)
{
    mShortName = p_shortName;
}

std::wstring const& VQualifying::GetDescription() const
{
    return mDescription;
}

void VQualifying::SetDescription(std::wstring const& p_description)
{
    mDescription = p_description;
}

std::wstring const& VQualifying::GetLongName() const
{
    return mLongName;
}

void VQualifying::SetLongName(std::wstring const& p_longName)
{
    mLongName = p_longName;
}

// Null is stored as an empty id, so HasNameTI is true after any call; no method unsets the id
// again.
void VQualifying::SetNameTI(wchar_t const* p_textId)
{
    mNameTI = p_textId != nullptr ? p_textId : L"";
}

bool VQualifying::HasNameTI() const
{
    return mNameTI.has_value();
}

std::wstring const& VQualifying::GetNameTI() const
{
    LG_ASSERT(HasNameTI(), 0);
    return *mNameTI;
}

void VQualifying::SetDescTI(wchar_t const* p_textId)
{
    mDescTI = p_textId != nullptr ? p_textId : L"";
}

bool VQualifying::HasDescTI() const
{
    return mDescTI.has_value();
}

std::wstring const& VQualifying::GetDescTI() const
{
    LG_ASSERT(HasDescTI(), 0);
    return *mDescTI;
}

}  // namespace NODX220::SmidgetsImport
