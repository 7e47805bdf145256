// The checker every import operation runs before it converts an element: the
// fixed list of rules, bound to the element and to every STRUCTURE, ENV-DATA,
// PARAM and DOP reached from it through references that resolve in the
// call's DIAG-LAYER.
#pragma once

#include <vector>

#include "checker/InternalCheckerRuleForRecursionsDOPs.h"
#include "checker/RulesChecker.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"

namespace NODX220 {
class VDiagLayer;
class VOdxElement;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

// What the checks of one layer found, shared by the checks of a
// whole-document import: the elements that passed every rule without a
// violation or a warning, together with everything they reach, and the
// DOP-BASEs the cycle rule followed to the end without meeting a cycle
// (ENV-DATA-DESC chains included, which the walk does not enter).
struct VCleanElements {
    VPointerSet<NODX220::VOdxElement> mElements;
    VCycleFreeDops mCycleFree;
};

class VDefaultRulesChecker : public VRulesChecker, public NODX220::VDopBaseVisitor, public NODX220::VParamVisitor {
public:
    // Registers the rules in their fixed order.
    explicit VDefaultRulesChecker(NODX220::VDiagLayer& p_layer);
    ~VDefaultRulesChecker() override;

    // Checks the element and what it references. A violation leaves as
    // VSkipDopImportException; the first one ends the check. Within one call
    // an element is run through the rules once, however often the references
    // reach it, unless it or something it reaches raised a warning: then it
    // is run through them at every reach, as its warnings are.
    void Check(NODX220::VOdxElement& p_element);
    // Check on every PARAM in collection order, as one check.
    void CheckParams(NODX220::VParamCollection& p_params);
    // What earlier checks in the same layer found: the walk and the cycle
    // rule pass over the clean elements, and a check that ends without a
    // violation adds what it ran through without a warning; the cycle rule
    // shares what it found free of cycles. Null (the default) remembers
    // nothing beyond one call.
    void ShareCleanElements(VCleanElements* p_pClean);

    // The descent from a DOP-BASE: the PARAMs of a STRUCTURE or ENV-DATA.
    void VisitStructure(NODX220::VStructure& p_dop) override;
    void VisitEnvData(NODX220::VEnvData& p_dop) override;
    void VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop) override;
    void VisitStaticField(NODX220::VStaticField& p_dop) override;
    void VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop) override;
    void VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop) override;
    void VisitEndOfPduField(NODX220::VEndOfPduField& p_dop) override;
    void VisitMux(NODX220::VMux& p_dop) override;
    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override;
    void VisitDtcDop(NODX220::VDtcDop& p_dop) override;

    // The descent from a PARAM: the DOP it references, when that resolves.
    void VisitCodedConst(NODX220::VCodedConst& p_param) override;
    void VisitDynamic(NODX220::VDynamic& p_param) override;
    void VisitLengthKey(NODX220::VLengthKey& p_param) override;
    void VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param) override;
    void VisitNrcConst(NODX220::VNrcConst& p_param) override;
    void VisitPhysConst(NODX220::VPhysConst& p_param) override;
    void VisitReserved(NODX220::VReserved& p_param) override;
    void VisitSystem(NODX220::VSystem& p_param) override;
    void VisitTableEntry(NODX220::VTableEntry& p_param) override;
    void VisitTableKey(NODX220::VTableKey& p_param) override;
    void VisitTableStruct(NODX220::VTableStruct& p_param) override;
    void VisitValue(NODX220::VValue& p_param) override;

private:
    void Walk(std::vector<NODX220::VOdxElement*> const& p_roots);
    void RunRules(NODX220::VOdxElement& p_element);
    void Descend(NODX220::VOdxElement& p_element);
    void CheckBasicStructureParams(NODX220::VBasicStructure& p_structure);
    void CheckDataObjectPropOf(NODX220::VParamWithDataObjectProp& p_param);

    NODX220::VDiagLayer* mpDiagLayer;  // not owned
    // State of the running check. The walk keeps its own stack, so deeply
    // nested STRUCTUREs do not deepen the call stack, and remembers what it
    // has checked, so that shared sub-structures are checked once.
    bool mbWalking = false;
    std::vector<NODX220::VOdxElement*> mReached;
    VCleanElements* mpClean = nullptr;  // not owned
};

}  // namespace NODX220::SmidgetsImport
