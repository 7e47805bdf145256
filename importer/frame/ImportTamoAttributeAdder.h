// Adds attributes (key, display name, text value) to an attribute collection
// of the import document.
#pragma once

#include <cstdint>

namespace ImportTamo {
class VAttributeCollection;
}

namespace NODX220::SmidgetsImport {

class VImportTamoAttributeAdder {
public:
    explicit VImportTamoAttributeAdder(ImportTamo::VAttributeCollection& p_target);
    virtual ~VImportTamoAttributeAdder();

    // The value as an unsigned / signed decimal.
    virtual void AddUnsignedAttribute(wchar_t const* p_key, wchar_t const* p_displayName, std::uint32_t p_value);
    virtual void AddIntAttribute(wchar_t const* p_key, wchar_t const* p_displayName, std::int32_t p_value);
    virtual void AddAttribute(wchar_t const* p_key, wchar_t const* p_displayName, wchar_t const* p_value);

private:
    ImportTamo::VAttributeCollection* mpTarget;
};

}  // namespace NODX220::SmidgetsImport
