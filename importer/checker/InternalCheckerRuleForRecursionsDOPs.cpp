/*
 * Follows the references below a complex DOP depth first and throws when they lead back to a DOP
 * still being followed. The rule's Check picks the set of DOPs already known to be free of cycles
 * and starts a walk with it. For each DOP the walk's visitor methods only list the DOPs it
 * references, and Run takes them from that list one at a time, so nesting depth costs heap and not
 * call stack. References resolve in the walk's layer, so the remembered results hold for that
 * layer only.
 */
#include "checker/InternalCheckerRuleForRecursionsDOPs.h"

#include <utility>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"
#include "odxaccess/TableManager.h"

namespace NODX220::SmidgetsImport {

VCheckRecursions::VCheckRecursions(NODX220::VDiagLayer& p_layer, VCycleFreeDops& p_cycleFree,
                                   VPointerSet<NODX220::VOdxElement> const* p_pClean)
    : mpDiagLayer(&p_layer), mCycleFree(p_cycleFree), mpClean(p_pClean)
{
}

VCheckRecursions::~VCheckRecursions() = default;

// The referenced DOPs of all open steps lie in one vector, each step owning the tail from its
// miReferenced on. If A lists B and C, the vector is [B, C] and A's step is {0, 0}. Taking B moves
// A's miNext to 1; if B lists D, the vector grows to [B, C, D] with B's step at {2, 2}. Once D and
// B are finished it shrinks back to two entries, and A goes on with C at index 1.
void VCheckRecursions::Run(NODX220::VDopBase& p_start)
{
    std::vector<VCycleFreeDops::VStep>& steps = mCycleFree.mSteps;
    std::vector<NODX220::VDopBase*>& referenced = mCycleFree.mReferenced;
    // A run that ended in an exception leaves its path and steps behind, so they are emptied here.
    // mDops is kept: it holds finished DOPs only and stays true after a throw.
    mCycleFree.mPath.clear();
    steps.clear();
    referenced.clear();
    NODX220::VDopBase* pNext = &p_start;
    for (;;) {
        // A DOP that two others share is followed once, as it is in mDops by the second time. One
        // still on the path is not in mDops yet, so it gets through to EnterDop.
        if (pNext != nullptr && mCycleFree.mDops.count(pNext) == 0 &&
            (mpClean == nullptr || mpClean->count(pNext) == 0)) {
            std::size_t const first = referenced.size();
            // Accept reports back through this flag and the tail of the list; it must be reset
            // first, or a DOP that sets nothing would inherit the answer of the one before.
            mbOnChain = false;
            pNext->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
            if (mbOnChain) {
                EnterDop(*pNext);
                steps.push_back(VCycleFreeDops::VStep{pNext, first, first});
            } else {
                // A DOP off the chain gets no step, so entries it listed would otherwise be taken
                // for its parent's.
                referenced.resize(first);
            }
        }
        pNext = nullptr;
        // Go back up past every DOP whose references are all followed; the
        // last step's references are the last ones listed.
        while (!steps.empty() && steps.back().miNext == referenced.size()) {
            NODX220::VDopBase* pDone = steps.back().mpDop;
            // Recorded only now, with everything below followed to the end. Recorded on entry, a
            // reference back to it would be passed over and the cycle missed.
            mCycleFree.mDops.insert(pDone);
            mCycleFree.mPath.erase(pDone);
            referenced.resize(steps.back().miReferenced);
            steps.pop_back();
        }
        if (steps.empty()) {
            return;
        }
        // The index moves on before the DOP is visited, so the step resumes at its next reference.
        // An index also survives the vector growing, which an iterator might not.
        pNext = referenced[steps.back().miNext++];
    }
}

// The exception names the DOP met for the second time, not the start: for A to B to C to B it is
// B.
void VCheckRecursions::EnterDop(NODX220::VDopBase& p_dop)
{
    if (!mCycleFree.mPath.insert(&p_dop)) {
        throw VSkipDopImportException(L"DOP has cyclic references.", p_dop.GetId(), &p_dop);
    }
}

// PARAMs get no step of their own; what they reference is listed as the structure's own
// references.
void VCheckRecursions::CheckParams(NODX220::VBasicStructure& p_structure)
{
    if (!p_structure.HasParamCollection()) {
        return;
    }
    for (NODX220::VParam& param : *p_structure.GetParamCollection()) {
        param.Accept(static_cast<NODX220::VParamVisitor&>(*this));
    }
}

void VCheckRecursions::CheckBasicStructureOf(NODX220::VField& p_field)
{
    // Set even when no structure resolves, so that the field still gets a step and is remembered
    // as free of cycles.
    mbOnChain = true;
    // BASIC-STRUCTURE-REF and BASIC-STRUCTURE-SNREF are the same link class.
    if (NODX220::VBasicStructureLink* pLink = p_field.GetBasicStructureLink()) {
        Reference(pLink->GetBasicStructure(mpDiagLayer));
    }
}

// A link that does not resolve in the layer gives null and simply ends the chain there.
void VCheckRecursions::Reference(NODX220::VDopBase* p_pDop)
{
    if (p_pDop != nullptr) {
        mCycleFree.mReferenced.push_back(p_pDop);
    }
}

void VCheckRecursions::VisitStructure(NODX220::VStructure& p_dop)
{
    mbOnChain = true;
    CheckParams(p_dop);
}

void VCheckRecursions::VisitEnvData(NODX220::VEnvData& p_dop)
{
    mbOnChain = true;
    CheckParams(p_dop);
}

// The ENV-DATAs are converted inside the ENV-DATA-DESC: an ENV-DATA whose
// VALUE leads back to the same ENV-DATA-DESC closes a cycle.
void VCheckRecursions::VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop)
{
    mbOnChain = true;
    if (p_dop.HasEnvDataLinkCollection()) {
        for (NODX220::VEnvDataLink& link : p_dop.EnvDataLinkCollection()) {
            Reference(link.GetEnvData(mpDiagLayer));
        }
    }
    if (p_dop.HasEnvDataCollection()) {
        for (NODX220::VEnvData& envData : p_dop.EnvDataCollection()) {
            Reference(&envData);
        }
    }
}

void VCheckRecursions::VisitStaticField(NODX220::VStaticField& p_dop)
{
    CheckBasicStructureOf(p_dop);
}

void VCheckRecursions::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    CheckBasicStructureOf(p_dop);
}

void VCheckRecursions::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop)
{
    CheckBasicStructureOf(p_dop);
}

void VCheckRecursions::VisitEndOfPduField(NODX220::VEndOfPduField& p_dop)
{
    CheckBasicStructureOf(p_dop);
}

// The DEFAULT-CASE first, then the CASEs in document order.
void VCheckRecursions::VisitMux(NODX220::VMux& p_dop)
{
    mbOnChain = true;
    if (p_dop.HasDefaultCase()) {
        NODX220::VDefaultCase const* pDefault = p_dop.GetDefaultCase();
        if (pDefault->HasStructureLink()) {
            Reference(pDefault->GetStructureLink()->GetStructure(mpDiagLayer));
        }
    }
    if (p_dop.HasCaseCollection()) {
        for (NODX220::VCase& muxCase : p_dop.CaseCollection()) {
            if (muxCase.HasStructureLink()) {
                Reference(muxCase.GetStructureLink()->GetStructure(mpDiagLayer));
            }
        }
    }
}

// Both leave mbOnChain false, which ends the chain at them.
void VCheckRecursions::VisitDataObjectProp(NODX220::VDataObjectProp&) {}
void VCheckRecursions::VisitDtcDop(NODX220::VDtcDop&) {}

void VCheckRecursions::VisitCodedConst(NODX220::VCodedConst&) {}
void VCheckRecursions::VisitDynamic(NODX220::VDynamic&) {}
void VCheckRecursions::VisitLengthKey(NODX220::VLengthKey&) {}
void VCheckRecursions::VisitMatchingRequestParam(NODX220::VMatchingRequestParam&) {}
void VCheckRecursions::VisitNrcConst(NODX220::VNrcConst&) {}
void VCheckRecursions::VisitPhysConst(NODX220::VPhysConst&) {}
void VCheckRecursions::VisitReserved(NODX220::VReserved&) {}
void VCheckRecursions::VisitSystem(NODX220::VSystem&) {}
void VCheckRecursions::VisitTableEntry(NODX220::VTableEntry&) {}
// The row STRUCTUREs of a TABLE-KEY's TABLE are converted below the key; a
// row STRUCTURE that holds a key of its own TABLE closes a cycle.
void VCheckRecursions::VisitTableKey(NODX220::VTableKey& p_param)
{
    NODXACCESS::VTableManager const tables;
    NODX220::VTable* pTable = tables.GetTable(p_param, *mpDiagLayer);
    if (pTable == nullptr) {
        return;
    }
    for (NODX220::IRowWrapper& wrapper : pTable->RowWrapperCollection()) {
        if (NODX220::VTableRow* pRow = tables.GetTableRow(wrapper)) {
            Reference(tables.GetRowStructure(*pRow, *mpDiagLayer));
        }
    }
}

// A TABLE-STRUCT holds the row STRUCTUREs of its key's TABLE.
void VCheckRecursions::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    // The key may sit in the same structure and have listed these rows already; the repeats are
    // passed over once the first ones are finished.
    if (NODX220::VTableKeyLink* pKeyLink = p_param.GetTableKeyLink()) {
        if (NODX220::VTableKey* pKey = pKeyLink->GetTableKey()) {
            VisitTableKey(*pKey);
        }
    }
}

void VCheckRecursions::VisitValue(NODX220::VValue& p_param)
{
    if (p_param.HasDopBaseLink()) {
        Reference(p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer));
    }
}

VInternalCheckerRuleForRecursionsDOPs::VInternalCheckerRuleForRecursionsDOPs() = default;

VInternalCheckerRuleForRecursionsDOPs::~VInternalCheckerRuleForRecursionsDOPs() = default;

void VInternalCheckerRuleForRecursionsDOPs::Check()
{
    NODX220::VComplexDop* pDop = GetComplexDop();
    LG_ASSERT_TEXT(pDop != nullptr, "GetComplexDop() != 0", 60014);
    NODX220::VDiagLayer* pLayer = GetDiagLayer();
    // References resolve per layer; what was found in another layer does not
    // hold here.
    VCycleFreeDops& cycleFree = mpSharedCycleFree != nullptr ? *mpSharedCycleFree : mCycleFree;
    if (cycleFree.mpDiagLayer != pLayer) {
        cycleFree.mDops.clear();
        cycleFree.mpDiagLayer = pLayer;
    }
    VCheckRecursions walk(*pLayer, cycleFree, mpClean);
    walk.Run(*pDop);
}

}  // namespace NODX220::SmidgetsImport
