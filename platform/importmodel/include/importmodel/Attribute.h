// Attributes: key, display name and text value, kept in insertion order.
// Several attributes may share a key.
#pragma once

#include <cstddef>
#include <list>
#include <string>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VAttribute {
public:
    VAttribute() = default;
    VAttribute(std::wstring p_key, std::wstring p_displayName, std::wstring p_value)
        : mKey(std::move(p_key)), mDisplayName(std::move(p_displayName)), mValue(std::move(p_value))
    {
    }

    std::wstring const& GetKey() const { return mKey; }
    void SetKey(std::wstring const& p_key) { mKey = p_key; }
    std::wstring const& GetDisplayName() const { return mDisplayName; }
    void SetDisplayName(std::wstring const& p_displayName) { mDisplayName = p_displayName; }
    std::wstring const& GetValue() const { return mValue; }
    void SetValue(std::wstring const& p_value) { mValue = p_value; }

    friend bool operator==(VAttribute const&, VAttribute const&) = default;

private:
    std::wstring mKey;
    std::wstring mDisplayName;
    std::wstring mValue;
};

// A plain value: copying a collection copies its attributes. References to
// attributes stay valid until the attribute is removed or the collection is
// cleared.
class IMPORTMODEL_EXPORT VAttributeCollection {
public:
    using iterator = std::list<VAttribute>::iterator;
    using const_iterator = std::list<VAttribute>::const_iterator;

    // Appends an attribute with empty key, display name and value.
    VAttribute& AddNewAttribute();
    VAttribute& AddNewAttribute(std::wstring const& p_key, std::wstring const& p_displayName,
                                std::wstring const& p_value);

    // The first attribute with exactly this key, or null.
    VAttribute* Find(std::wstring const& p_key);
    VAttribute const* Find(std::wstring const& p_key) const;

    // Unlinks and frees the attribute; false when it is not in this collection.
    bool Remove(VAttribute const& p_attribute);
    void Clear() { mAttributes.clear(); }

    std::size_t Count() const { return mAttributes.size(); }
    bool IsEmpty() const { return mAttributes.empty(); }
    iterator Begin() { return mAttributes.begin(); }
    iterator End() { return mAttributes.end(); }
    const_iterator Begin() const { return mAttributes.cbegin(); }
    const_iterator End() const { return mAttributes.cend(); }
    iterator begin() { return Begin(); }
    iterator end() { return End(); }
    const_iterator begin() const { return Begin(); }
    const_iterator end() const { return End(); }

    friend bool operator==(VAttributeCollection const&, VAttributeCollection const&) = default;

private:
    std::list<VAttribute> mAttributes;
};

}  // namespace ImportTamo
