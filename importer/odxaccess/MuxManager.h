// Resolves the links of a MUX in one DIAG-LAYER: the DATA-OBJECT-PROP of its
// SWITCH-KEY and the STRUCTUREs of its CASEs and DEFAULT-CASE. Every answer
// is the target or null. Built on the caller's stack.
#pragma once

namespace NODX220 {
class VCase;
class VDataObjectProp;
class VDefaultCase;
class VDiagLayer;
class VMux;
class VStructure;
}  // namespace NODX220

namespace NODXACCESS {

class VMuxManager {
public:
    explicit VMuxManager(NODX220::VDiagLayer const& p_layer);
    virtual ~VMuxManager();

    NODX220::VDataObjectProp* GetSwitchKeyDop(NODX220::VMux const& p_mux) const;
    NODX220::VStructure* GetCaseStructure(NODX220::VCase const& p_case) const;
    NODX220::VStructure* GetDefaultCaseStructure(NODX220::VDefaultCase const& p_defaultCase) const;

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
};

}  // namespace NODXACCESS
