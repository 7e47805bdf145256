// Chooses the synchronisation-ID setter for the ODX version and target
// manufacturer of the import.
#pragma once

namespace ImportTamo {
class VAttributeCollection;
}

namespace NODX220 {
class VParam;
}

namespace NODX220::SmidgetsImport {

class VSynchAttributeSetterInterface;

class VSynchAttributeSetterFactory {
public:
    virtual ~VSynchAttributeSetterFactory();

    // A new setter for the data object's attributes; the caller calls Set
    // once and deletes the setter.
    VSynchAttributeSetterInterface* Create(ImportTamo::VAttributeCollection& p_target, NODX220::VParam& p_param) const;
};

}  // namespace NODX220::SmidgetsImport
