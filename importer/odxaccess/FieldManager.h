// Resolves the structure of a field (STATIC-, DYNAMIC-LENGTH-,
// DYNAMIC-ENDMARKER- or END-OF-PDU-FIELD). Stateless.
#pragma once

namespace NODX220 {
class VBasicStructure;
class VField;
}  // namespace NODX220

namespace NODXACCESS {

class VFieldManager {
public:
    virtual ~VFieldManager();

    // The STRUCTURE or ENV-DATA of the field's BASIC-STRUCTURE-REF/-SNREF;
    // null when the field refers to an ENV-DATA-DESC or the reference does
    // not resolve.
    NODX220::VBasicStructure* GetBasicStructure(NODX220::VField const& p_field) const;
};

}  // namespace NODXACCESS
