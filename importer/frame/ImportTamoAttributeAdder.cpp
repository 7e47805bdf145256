/*
 * Appends attributes made of key, display name and value to a collection owned by the caller. The
 * number variants convert to decimal text and share the text variant.
 */
#include "frame/ImportTamoAttributeAdder.h"

#include <string>

#include "importmodel/Attribute.h"

namespace NODX220::SmidgetsImport {

namespace {

// A std::wstring must not be built from a null pointer, so null becomes empty text.
std::wstring OrEmpty(wchar_t const* p_text)
{
    return p_text != nullptr ? p_text : L"";
}

}  // namespace

VImportTamoAttributeAdder::VImportTamoAttributeAdder(ImportTamo::VAttributeCollection& p_target) : mpTarget(&p_target)
{
}

VImportTamoAttributeAdder::~VImportTamoAttributeAdder() = default;

void VImportTamoAttributeAdder::AddUnsignedAttribute(wchar_t const* p_key, wchar_t const* p_displayName,
                                                     std::uint32_t p_value)
{
    // The temporary string lives until the call returns, so the pointer stays valid while
    // AddAttribute copies it into a string.
    AddAttribute(p_key, p_displayName, std::to_wstring(p_value).c_str());
}

void VImportTamoAttributeAdder::AddIntAttribute(wchar_t const* p_key, wchar_t const* p_displayName,
                                                std::int32_t p_value)
{
    AddAttribute(p_key, p_displayName, std::to_wstring(p_value).c_str());
}

void VImportTamoAttributeAdder::AddAttribute(wchar_t const* p_key, wchar_t const* p_displayName,
                                             wchar_t const* p_value)
{
    // A new attribute is requested on each call, with no search for an existing one with the same
    // key.
    ImportTamo::VAttribute& attribute = mpTarget->AddNewAttribute();
    attribute.SetValue(OrEmpty(p_value));
    attribute.SetDisplayName(OrEmpty(p_displayName));
    attribute.SetKey(OrEmpty(p_key));
}

}  // namespace NODX220::SmidgetsImport
