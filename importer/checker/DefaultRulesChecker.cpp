#include "checker/DefaultRulesChecker.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <unordered_map>

#include "checker/CheckerInitDefaultVisitor.h"
#include "checker/CheckerRule.h"
#include "checker/CheckerRule011.h"
#include "checker/CheckerRule012.h"
#include "checker/CheckerRule018.h"
#include "checker/CheckerRule038.h"
#include "checker/CheckerRule042.h"
#include "checker/CheckerRule043.h"
#include "checker/CheckerRule052.h"
#include "checker/CheckerRule059.h"
#include "checker/CheckerRule060.h"
#include "checker/CheckerRule061.h"
#include "checker/CheckerRule062.h"
#include "checker/CheckerRule114.h"
#include "checker/CheckerRule117.h"
#include "checker/CheckerRule130.h"
#include "checker/CheckerRule138.h"
#include "checker/CheckerRule228.h"
#include "checker/ElementKinds.h"
#include "checker/InternalCheckerRuleForRecursionsDOPs.h"
#include "checker/InternalCheckerRuleReservedConsistency.h"
#include "frame/Diagnostics.h"
#include "frame/ScopeExit.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"

namespace NODX220::SmidgetsImport {
namespace {

template <class TRule>
VCheckerRule* MakeRule()
{
    return new TRule();
}

using VRuleMaker = VCheckerRule* (*)();

// The rules in their fixed order, which is also the order in which they run
// and so decides which violation an element reports. Each rule has its own
// place in this list; one that is not part of this build leaves a gap and the
// others keep their order around it.
constexpr VRuleMaker kRuleMakers[] = {
    &MakeRule<VCheckerRule011>,  // 1
    &MakeRule<VCheckerRule012>,  // 2
    &MakeRule<VCheckerRule018>,  // 3
    &MakeRule<VCheckerRule038>,  // 4
    &MakeRule<VCheckerRule042>,  // 5
    &MakeRule<VCheckerRule043>,  // 6
    &MakeRule<VCheckerRule052>,  // 7
    &MakeRule<VCheckerRule059>,  // 8
    &MakeRule<VCheckerRule060>,  // 9
    &MakeRule<VCheckerRule061>,  // 10
    &MakeRule<VCheckerRule062>,  // 11
    &MakeRule<VCheckerRule114>,  // 12
    &MakeRule<VCheckerRule117>,  // 13
    &MakeRule<VCheckerRule130>,  // 14
    &MakeRule<VCheckerRule138>,  // 15
    &MakeRule<VCheckerRule228>,  // 16
    &MakeRule<VInternalCheckerRuleReservedConsistency>,  // 17
    &MakeRule<VInternalCheckerRuleForRecursionsDOPs>,    // 18
};

}  // namespace

VDefaultRulesChecker::VDefaultRulesChecker(NODX220::VDiagLayer& p_layer) : mpDiagLayer(&p_layer)
{
    for (VRuleMaker make : kRuleMakers) {
        AddRule(make());
    }
}

VDefaultRulesChecker::~VDefaultRulesChecker()
{
    DeleteAllRules();
}

void VDefaultRulesChecker::ShareCleanElements(VCleanElements* p_pClean)
{
    mpClean = p_pClean;
    for (std::uint32_t i = 0; i < GetRuleCount(); ++i) {
        if (auto* pRule = dynamic_cast<VInternalCheckerRuleForRecursionsDOPs*>(GetRule(i))) {
            pRule->ShareCleanElements(p_pClean != nullptr ? &p_pClean->mElements : nullptr,
                                      p_pClean != nullptr ? &p_pClean->mCycleFree : nullptr);
        }
    }
}

void VDefaultRulesChecker::Check(NODX220::VOdxElement& p_element)
{
    if (mbWalking) {
        // Reached from the element being descended; the walk takes it next.
        mReached.push_back(&p_element);
        return;
    }
    Walk({&p_element});
}

void VDefaultRulesChecker::CheckParams(NODX220::VParamCollection& p_params)
{
    if (mbWalking) {
        for (NODX220::VParam& param : p_params) {
            mReached.push_back(&param);
        }
        return;
    }
    std::vector<NODX220::VOdxElement*> roots;
    for (NODX220::VParam& param : p_params) {
        roots.push_back(&param);
    }
    Walk(roots);
}

// Depth first, each element before what it references and the references in
// document order: the order in which nested checks would meet them. An
// element met again is passed over when it and all it reached passed the
// rules without a warning (or the walk would have ended there), and when it
// is still being descended (a cycle the cycle rule reports); otherwise it is
// run through the rules again, so that its warnings come once per reach.
void VDefaultRulesChecker::Walk(std::vector<NODX220::VOdxElement*> const& p_roots)
{
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // One run of an element through the rules, with the run it was reached
    // from.
    struct VVisit {
        NODX220::VOdxElement* mpElement;
        std::size_t miParent;
        bool mbWarned = false;  // it or something reached from it
        bool mbDone = false;    // all it reached has been walked
    };
    struct VPending {
        NODX220::VOdxElement* mpElement;
        std::size_t miParent;
    };
    // The walk state ends however the walk ends, a violation included.
    mbWalking = true;
    VScopeExit const endWalk([this] {
        mbWalking = false;
        mReached.clear();
    });
    std::vector<VVisit> visits;
    std::unordered_map<NODX220::VOdxElement const*, std::size_t> firstVisit;
    std::vector<std::size_t> descending;
    std::vector<VPending> pending;
    for (auto root = p_roots.rbegin(); root != p_roots.rend(); ++root) {
        pending.push_back(VPending{*root, kNone});
    }
    auto const finishUpTo = [&](std::size_t p_parent) {
        while (!descending.empty() && descending.back() != p_parent) {
            visits[descending.back()].mbDone = true;
            descending.pop_back();
        }
    };
    while (!pending.empty()) {
        VPending const next = pending.back();
        pending.pop_back();
        finishUpTo(next.miParent);
        if (mpClean != nullptr && mpClean->mElements.count(next.mpElement) != 0) {
            continue;
        }
        auto const [known, isFirst] = firstVisit.try_emplace(next.mpElement, visits.size());
        if (!isFirst) {
            VVisit const& earlier = visits[known->second];
            if (!earlier.mbDone || !earlier.mbWarned) {
                continue;
            }
        }
        std::size_t const index = visits.size();
        visits.push_back(VVisit{next.mpElement, next.miParent});
        std::uint64_t const warningsBefore = Diagnostics::ReportedWarningCount();
        RunRules(*next.mpElement);
        if (Diagnostics::ReportedWarningCount() != warningsBefore) {
            for (std::size_t i = index; i != kNone && !visits[i].mbWarned; i = visits[i].miParent) {
                visits[i].mbWarned = true;
            }
        }
        descending.push_back(index);
        mReached.clear();
        Descend(*next.mpElement);
        for (auto reached = mReached.rbegin(); reached != mReached.rend(); ++reached) {
            pending.push_back(VPending{*reached, index});
        }
        mReached.clear();
    }
    // Reached only without a violation: all that was run through without a
    // warning is clean, and so is all it reaches (passed over here because
    // it was).
    if (mpClean != nullptr) {
        for (VVisit const& visit : visits) {
            if (!visit.mbWarned) {
                mpClean->mElements.insert(visit.mpElement);
            }
        }
    }
}

void VDefaultRulesChecker::RunRules(NODX220::VOdxElement& p_element)
{
    // One binder for all rules: it converts the element to the rule kinds'
    // element types once. The count is read anew before every rule.
    VCheckerInitDefaultVisitor binder(&p_element);
    for (std::uint32_t i = 0; i < GetRuleCount(); ++i) {
        VCheckerRule* pRule = GetRule(i);
        pRule->SetDiagLayer(mpDiagLayer);
        pRule->Accept(binder);
        if (binder.IsApplicable()) {
            pRule->Check();
        }
    }
}

void VDefaultRulesChecker::Descend(NODX220::VOdxElement& p_element)
{
    VElementKinds const kinds(&p_element);
    if (NODX220::VParam* pParam = kinds.GetParam()) {
        pParam->Accept(static_cast<NODX220::VParamVisitor&>(*this));
    } else if (NODX220::VDopBase* pDop = kinds.GetDopBase()) {
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
}

void VDefaultRulesChecker::CheckBasicStructureParams(NODX220::VBasicStructure& p_structure)
{
    if (p_structure.HasParamCollection()) {
        CheckParams(*p_structure.GetParamCollection());
    }
}

void VDefaultRulesChecker::CheckDataObjectPropOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    if (NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer)) {
        Check(*pDop);
    }
}

void VDefaultRulesChecker::VisitStructure(NODX220::VStructure& p_dop)
{
    CheckBasicStructureParams(p_dop);
}

void VDefaultRulesChecker::VisitEnvData(NODX220::VEnvData& p_dop)
{
    CheckBasicStructureParams(p_dop);
}

// Field structures, MUX cases and ENV-DATA-DESCs are not entered here; the
// cycle rule follows those references.
void VDefaultRulesChecker::VisitEnvDataDesc(NODX220::VEnvDataDesc&) {}
void VDefaultRulesChecker::VisitStaticField(NODX220::VStaticField&) {}
void VDefaultRulesChecker::VisitDynamicLengthField(NODX220::VDynamicLengthField&) {}
void VDefaultRulesChecker::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField&) {}
void VDefaultRulesChecker::VisitEndOfPduField(NODX220::VEndOfPduField&) {}
void VDefaultRulesChecker::VisitMux(NODX220::VMux&) {}
void VDefaultRulesChecker::VisitDataObjectProp(NODX220::VDataObjectProp&) {}
void VDefaultRulesChecker::VisitDtcDop(NODX220::VDtcDop&) {}

void VDefaultRulesChecker::VisitCodedConst(NODX220::VCodedConst&) {}
void VDefaultRulesChecker::VisitDynamic(NODX220::VDynamic&) {}

void VDefaultRulesChecker::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    CheckDataObjectPropOf(p_param);
}

void VDefaultRulesChecker::VisitMatchingRequestParam(NODX220::VMatchingRequestParam&) {}
void VDefaultRulesChecker::VisitNrcConst(NODX220::VNrcConst&) {}

void VDefaultRulesChecker::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    CheckDataObjectPropOf(p_param);
}

void VDefaultRulesChecker::VisitReserved(NODX220::VReserved&) {}

void VDefaultRulesChecker::VisitSystem(NODX220::VSystem& p_param)
{
    CheckDataObjectPropOf(p_param);
}

void VDefaultRulesChecker::VisitTableEntry(NODX220::VTableEntry&) {}
void VDefaultRulesChecker::VisitTableKey(NODX220::VTableKey&) {}
void VDefaultRulesChecker::VisitTableStruct(NODX220::VTableStruct&) {}

void VDefaultRulesChecker::VisitValue(NODX220::VValue& p_param)
{
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
        Check(*pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
