// Setters that give the data object of a VALUE PARAM the PARAM's
// synchronisation ID: the key by which the host recognises the same signal
// across imports. The ID becomes the value of the identifying attribute; where
// it is found in the ODX depends on the manufacturer's conventions.
#pragma once

#include <string>

namespace ImportTamo {
class VAttribute;
class VAttributeCollection;
}  // namespace ImportTamo

namespace NODX220 {
class VParam;
class VSdgCollection;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

// One setter serves one Set call. Neither the attribute collection nor the
// PARAM is owned.
class VSynchAttributeSetterInterface {
public:
    VSynchAttributeSetterInterface(ImportTamo::VAttributeCollection& p_target, NODX220::VParam& p_param);
    virtual ~VSynchAttributeSetterInterface();

    VSynchAttributeSetterInterface(VSynchAttributeSetterInterface const&) = delete;
    VSynchAttributeSetterInterface& operator=(VSynchAttributeSetterInterface const&) = delete;

    // Looks for the ID and stores it; a PARAM without one is left alone.
    virtual void Set() = 0;

    // The attribute of that key in the target collection, added (key and
    // display name both p_name) when there is none.
    ImportTamo::VAttribute& FindOrAddAttribute(std::wstring const& p_name);
    // The environment's synchronisation-ID name, "SynchronizationId" when
    // that is empty.
    std::wstring GetSynchronizationIdName() const;
    // Writes the ID into the identifying attribute; a later ID overwrites an
    // earlier one.
    void StoreSynchronizationId(std::wstring const& p_id);

protected:
    NODX220::VParam& GetParam() const { return *mpParam; }

private:
    ImportTamo::VAttributeCollection* mpTarget;  // not owned
    NODX220::VParam* mpParam;                    // not owned
};

// The ID in the SDGS: the first SD of an SDG whose caption is the ID name,
// else the SDs whose SI is the ID name in uncaptioned SDGs.
class VSynchAttributeSetterDaimler : public VSynchAttributeSetterInterface {
public:
    using VSynchAttributeSetterInterface::VSynchAttributeSetterInterface;
    ~VSynchAttributeSetterDaimler() override;

    void Set() override;
    void SetFromSdgs(NODX220::VSdgCollection& p_sdgs);
};

// The ID in the first SD of SDGs captioned with the ID name; the last such SDG
// wins.
class VSynchAttributeSetterVolvo : public VSynchAttributeSetterInterface {
public:
    using VSynchAttributeSetterInterface::VSynchAttributeSetterInterface;
    ~VSynchAttributeSetterVolvo() override;

    void Set() override;
};

// The ID in the host's processing instruction "Quillonix" with the content
// <ID name>=<ID>.
class VSynchAttributeSetterProcessingInstruction : public VSynchAttributeSetterInterface {
public:
    using VSynchAttributeSetterInterface::VSynchAttributeSetterInterface;
    ~VSynchAttributeSetterProcessingInstruction() override;

    void Set() override;
};

}  // namespace NODX220::SmidgetsImport
