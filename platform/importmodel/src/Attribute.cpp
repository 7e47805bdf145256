/*
 * Keeps attributes by value in one list, adds at the end and looks them up by key with a linear
 * search. Adding does not check for an equal key, so duplicates can exist and Find gives the
 * first.
 */
#include "importmodel/Attribute.h"

namespace ImportTamo {

VAttribute& VAttributeCollection::AddNewAttribute()
{
    return mAttributes.emplace_back();
}

VAttribute& VAttributeCollection::AddNewAttribute(std::wstring const& p_key, std::wstring const& p_displayName,
                                                  std::wstring const& p_value)
{
    return mAttributes.emplace_back(p_key, p_displayName, p_value);
}

VAttribute* VAttributeCollection::Find(std::wstring const& p_key)
{
    for (VAttribute& attribute : mAttributes) {
        if (attribute.GetKey() == p_key) {
            return &attribute;
        }
    }
    return nullptr;
}

VAttribute const* VAttributeCollection::Find(std::wstring const& p_key) const
{
    for (VAttribute const& attribute : mAttributes) {
        if (attribute.GetKey() == p_key) {
            return &attribute;
        }
    }
    return nullptr;
}

bool VAttributeCollection::Remove(VAttribute const& p_attribute)
{
    for (auto it = mAttributes.begin(); it != mAttributes.end(); ++it) {
        // Compares addresses, not content: an equal copy is not found and gives false. Returning
        // right after the erase avoids using the invalid iterator.
        if (&*it == &p_attribute) {
            mAttributes.erase(it);
            return true;
        }
    }
    return false;
}

}  // namespace ImportTamo
