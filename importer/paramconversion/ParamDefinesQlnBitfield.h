// Tells whether a VALUE stands for a bit field of the Qln convention: its
// SHORT-NAME ends in "_STRUCTURE" and its STRUCTURE holds only simple PARAMs
// (CODED-CONST, PHYS-CONST, RESERVED, SYSTEM, VALUE over a DATA-OBJECT-PROP).
#pragma once

#include <string>

namespace NODX220 {
class VDiagLayer;
class VParam;
class VParamCollection;
class VValue;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VParamDefinesQlnBitfield {
public:
    explicit VParamDefinesQlnBitfield(NODX220::VDiagLayer& p_layer);
    virtual ~VParamDefinesQlnBitfield();

    // True with the STRUCTURE's PARAMs, the bit field's name (the SHORT-NAME
    // without "_STRUCTURE") and long name; p_params is null when false.
    bool IsQlnBitfield(NODX220::VParam& p_param, NODX220::VParamCollection*& p_params, std::wstring& p_name,
                       std::wstring& p_longName) const;
    // Splits at the first "_STRUCTURE"; true only when it ends the
    // SHORT-NAME. Without one the outputs stay untouched.
    bool SplitStructureName(NODX220::VParam& p_param, std::wstring& p_name, std::wstring& p_longName) const;
    bool CheckQlnBitfieldStructure(NODX220::VValue& p_value, NODX220::VParamCollection*& p_params) const;

private:
    NODX220::VDiagLayer* mpLayer;  // not owned
};

}  // namespace NODX220::SmidgetsImport
