// The importer's own rule on a complex DOP: no chain of resolvable
// references may lead from it back to a DOP already on the chain, which the
// conversion would otherwise follow without end.
#pragma once

#include <cstddef>
#include <vector>

#include "checker/CheckerRule.h"
#include "frame/PointerMap.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"

namespace NODX220 {
class VBasicStructure;
class VDopBase;
class VField;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

// The DOP-BASEs known to lead into no cycle, and the layer their references
// were resolved in.
struct VCycleFreeDops {
    NODX220::VDiagLayer const* mpDiagLayer = nullptr;  // not owned
    VPointerSet<NODX220::VDopBase> mDops;

    // The stacks of the walk, kept here between walks so that checking every
    // DOP-BASE of a layer does not allocate them anew each time.
    struct VStep {
        NODX220::VDopBase* mpDop;
        std::size_t miReferenced;  // where its references start in mReferenced
        std::size_t miNext;        // the next one to follow
    };
    std::vector<VStep> mSteps;
    // The DOP-BASEs each step references, in document order, step after step.
    std::vector<NODX220::VDopBase*> mReferenced;
    VPointerSet<NODX220::VDopBase> mPath;
};

// Follows the references of complex DOPs depth first: the VALUE PARAMs of a
// STRUCTURE or ENV-DATA, the BASIC-STRUCTURE of a field, the DEFAULT-CASE
// and CASE STRUCTUREs of a MUX. The path holds the complex DOPs of the chain
// from the start to the DOP reached, so DOPs reached along sibling branches
// never see each other; meeting a DOP of the path again is a cycle.
//
// The walk keeps its own stack, so deep nesting does not deepen the call
// stack, and a DOP whose references were followed to the end without a cycle
// is not followed again: whatever it reaches was followed to the end as
// well, so no later chain can close a cycle through it.
class VCheckRecursions : public NODX220::VDopBaseVisitor, public NODX220::VParamVisitor {
public:
    // A DOP-BASE of p_pClean (elements that passed every rule in this layer,
    // this one included, with all they reach) leads into no cycle either.
    VCheckRecursions(NODX220::VDiagLayer& p_layer, VCycleFreeDops& p_cycleFree,
                     VPointerSet<NODX220::VOdxElement> const* p_pClean = nullptr);
    ~VCheckRecursions() override;

    // Throws VSkipDopImportException "DOP has cyclic references." naming the
    // DOP-BASE met a second time on its own chain.
    void Run(NODX220::VDopBase& p_start);

    // Collect what one DOP-BASE references; the kinds that reference nothing
    // the conversion follows (ENV-DATA-DESC, DATA-OBJECT-PROP, DTC-DOP) are
    // not part of any chain.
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

    // Of the PARAMs only a VALUE leads on, to its DOP-BASE.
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
    // Adds the DOP to the path; a DOP already on it closes a cycle.
    void EnterDop(NODX220::VDopBase& p_dop);
    void CheckParams(NODX220::VBasicStructure& p_structure);
    void CheckBasicStructureOf(NODX220::VField& p_field);
    void Reference(NODX220::VDopBase* p_pDop);

    NODX220::VDiagLayer* mpDiagLayer;  // not owned
    VCycleFreeDops& mCycleFree;
    VPointerSet<NODX220::VOdxElement> const* mpClean;  // not owned
    // Set by the visits: whether the visited kind takes part in chains; what
    // it references they append to mCycleFree.mReferenced.
    bool mbOnChain = false;
};

class VInternalCheckerRuleForRecursionsDOPs : public VComplexDopBasedCheckerRule {
public:
    VInternalCheckerRuleForRecursionsDOPs();
    ~VInternalCheckerRuleForRecursionsDOPs() override;
    void Check() override;
    // The checker's elements found clean in this layer and the DOP-BASEs
    // found free of cycles there by earlier checks, or null for both: the
    // rule passes over the first and adds to the second.
    void ShareCleanElements(VPointerSet<NODX220::VOdxElement> const* p_pClean,
                            VCycleFreeDops* p_pCycleFree)
    {
        mpClean = p_pClean;
        mpSharedCycleFree = p_pCycleFree;
    }

private:
    // The rule runs for every complex DOP the checker meets; what one run
    // found free of cycles holds for the later ones in the same layer.
    VCycleFreeDops mCycleFree;
    VPointerSet<NODX220::VOdxElement> const* mpClean = nullptr;  // not owned
    VCycleFreeDops* mpSharedCycleFree = nullptr;                               // not owned
};

}  // namespace NODX220::SmidgetsImport
