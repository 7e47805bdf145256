/*
 * Works out whether a PARAM or a DOP is high-low or low-high by sending visitors through the
 * object model, so the caller first calls Accept and then reads the answer from the detector. The
 * PARAM and DOP detectors call one another: a VALUE leads to its DOP, a STRUCTURE among these
 * leads back to its PARAMs, and a memo with cycle check keeps this recursion finite. The flip
 * detector stands apart and stops at the first DATA-OBJECT-PROP without entering STRUCTUREs or
 * MUXes. Links are resolved against the diag layer handed to the constructor.
 */
#include "odxaccess/ParamByteOrderDetector.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "frame/Diagnostics.h"
#include "odxaccess/MemoCycleScope.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"

namespace NODXACCESS {
namespace {

// The STRUCTUREs whose byte order is being detected; one met again while it
// is being examined answers high-low there.
struct VByteOrderQuestion;
using VStructureOrderScope = VMemoCycleScope<VByteOrderQuestion, bool>;

}  // namespace

// ---------------------------------------------------------------- VParamByteOrderDetector

VParamByteOrderDetector::VParamByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer) : mpDiagLayer(p_pDiagLayer) {}

VParamByteOrderDetector::~VParamByteOrderDetector() = default;

NODX220::VParam* VParamByteOrderDetector::GetPositionableParam() const
{
    // Valid once a PARAM has been visited; before that the pointer is still null.
    LG_ASSERT(HasPositionableParam(), 583443);
    return mpPositionableParam;
}

// Runs first in each Visit method, so the PARAM is remembered even when its link or coded type is
// missing.
void VParamByteOrderDetector::Record(NODX220::VParam& p_param)
{
    mpPositionableParam = &p_param;
}

bool VParamByteOrderDetector::DetectDopByteOrder(NODX220::VDopBase& p_dop) const
{
    // A new detector for each DOP starts at high-low, so nothing found for an earlier DOP leaks
    // into this answer.
    VDopBaseByteOrderDetector detector(mpDiagLayer);
    p_dop.Accept(detector);
    return detector.IsHighLowByteOrder();
}

// Without a link, or when the link does not resolve, mbHighLow is left alone: high-low on a new
// detector, else the answer of the PARAM visited before.
void VParamByteOrderDetector::DetectByDopOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    if (NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer)) {
        mbHighLow = DetectDopByteOrder(*pDop);
    }
}

void VParamByteOrderDetector::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    Record(p_param);
    // A missing coded type leaves the previous answer standing.
    if (p_param.HasDiagCodedType()) {
        mbHighLow = p_param.GetDiagCodedType()->GetIsHighLowByteOrder();
    }
}

void VParamByteOrderDetector::VisitDynamic(NODX220::VDynamic& p_param)
{
    Record(p_param);
    // Set explicitly because the detector may still hold low-high from an earlier PARAM.
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    Record(p_param);
    DetectByDopOf(p_param);
}

void VParamByteOrderDetector::VisitReserved(NODX220::VReserved& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

void VParamByteOrderDetector::VisitSystem(NODX220::VSystem& p_param)
{
    Record(p_param);
    DetectByDopOf(p_param);
}

void VParamByteOrderDetector::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

// The key's order is not looked at: it keeps the answer it finds.
void VParamByteOrderDetector::VisitTableKey(NODX220::VTableKey& p_param)
{
    Record(p_param);
}

void VParamByteOrderDetector::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    Record(p_param);
    mbHighLow = true;
}

// Unlike DetectByDopOf this link may lead to any DOP-BASE, so a STRUCTURE here starts a nested
// walk through GetStructureByteOrder.
void VParamByteOrderDetector::VisitValue(NODX220::VValue& p_param)
{
    Record(p_param);
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
        mbHighLow = DetectDopByteOrder(*pDop);
    }
}

// ---------------------------------------------------------------- VDopBaseByteOrderDetector

VDopBaseByteOrderDetector::VDopBaseByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer)
    : mpDiagLayer(p_pDiagLayer)
{
}

VDopBaseByteOrderDetector::~VDopBaseByteOrderDetector() = default;

void VDopBaseByteOrderDetector::VisitStructure(NODX220::VStructure& p_dop)
{
    mbHighLow = GetStructureByteOrder(p_dop);
}

void VDopBaseByteOrderDetector::VisitMux(NODX220::VMux& p_dop)
{
    // Set before the early return, so a MUX without a usable switch key, or whose key DOP has no
    // coded type, ends as high-low.
    mbHighLow = true;
    if (!p_dop.HasSwitchKey() || !p_dop.GetSwitchKey()->HasDataObjectPropRef()) {
        return;
    }
    if (NODX220::VDataObjectProp* pKeyDop =
            p_dop.GetSwitchKey()->GetDataObjectPropRef()->GetDataObjectProp(mpDiagLayer)) {
        // Runs on this same detector, so the key's order becomes the MUX's own answer.
        VisitDataObjectProp(*pKeyDop);
    }
}

void VDopBaseByteOrderDetector::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    if (p_dop.HasDiagCodedType()) {
        mbHighLow = p_dop.GetDiagCodedType()->GetIsHighLowByteOrder();
    }
}

void VDopBaseByteOrderDetector::VisitDefault(NODX220::VDopBase&)
{
    mbHighLow = true;
}

// One PARAM detector visits all PARAMs, so a PARAM whose kind says nothing
// counts with the answer of the PARAM before it.
bool VDopBaseByteOrderDetector::GetStructureByteOrder(NODX220::VStructure& p_structure) const
{
    // Must live until the method returns: nested VALUEs can reach the same STRUCTURE again, and
    // the open scope is what makes that inner call see a cycle.
    VStructureOrderScope scope(p_structure, mpDiagLayer);
    if (scope.IsCycle()) {
        return true;
    }
    if (scope.GetRemembered()) {
        return *scope.GetRemembered();
    }

    // Stays true when there is no PARAM collection or it is empty.
    bool bHighLow = true;
    if (NODX220::VParamCollection* pParams = p_structure.GetParamCollection()) {
        VParamByteOrderDetector detector(mpDiagLayer);
        bool bFirst = true;
        for (NODX220::VParam& param : *pParams) {
            param.Accept(detector);
            // The first PARAM sets the order the others are compared with. Low-high, TABLE-KEY,
            // low-high gives low-high, as the key repeats its predecessor's answer; low-high
            // followed by RESERVED differs and gives high-low.
            if (bFirst) {
                bHighLow = detector.IsHighLowByteOrder();
                bFirst = false;
            } else if (detector.IsHighLowByteOrder() != bHighLow) {
                // Any disagreement means high-low, whichever order came first, so the remaining
                // PARAMs cannot change the result.
                bHighLow = true;
                break;
            }
        }
    }
    // Reached after the PARAMs were examined; the early answer for a cycle is returned without
    // being remembered.
    scope.Remember(bHighLow);
    return bHighLow;
}

// ---------------------------------------------------------------- VParamByteFlipDetector

VParamByteFlipDetector::VParamByteFlipDetector(NODX220::VDiagLayer const* p_pDiagLayer) : mpDiagLayer(p_pDiagLayer) {}

VParamByteFlipDetector::~VParamByteFlipDetector() = default;

void VParamByteFlipDetector::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    if (p_param.HasDiagCodedType()) {
        HandleDiagCodedType(*p_param.GetDiagCodedType());
    }
}

// Shared by PHYS-CONST and SYSTEM. The DOP calls back into VisitDataObjectProp of this object,
// which stores the answer.
void VParamByteFlipDetector::VisitDopOf(NODX220::VParamWithDataObjectProp& p_param)
{
    if (!p_param.HasDataObjectPropLink()) {
        return;
    }
    if (NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer)) {
        // This object is both a PARAM and a DOP visitor; the cast picks the DOP side for Accept.
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
}

void VParamByteFlipDetector::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    VisitDopOf(p_param);
}

void VParamByteFlipDetector::VisitSystem(NODX220::VSystem& p_param)
{
    VisitDopOf(p_param);
}

void VParamByteFlipDetector::VisitValue(NODX220::VValue& p_param)
{
    if (!p_param.HasDopBaseLink()) {
        return;
    }
    if (NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer)) {
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
}

// Leaves mbLowHigh as it is, which means high-low on a new detector. Use one detector per PARAM,
// or an earlier low-high would carry over.
void VParamByteFlipDetector::VisitDefault(NODX220::VParam&) {}

void VParamByteFlipDetector::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    if (p_dop.HasDiagCodedType()) {
        HandleDiagCodedType(*p_dop.GetDiagCodedType());
    }
}

void VParamByteFlipDetector::VisitDefault(NODX220::VDopBase&) {}

void VParamByteFlipDetector::HandleDiagCodedType(NODX220::VDiagCodedType& p_type)
{
    // The flag is the inverse of the one in the coded type: true here means low-high.
    mbLowHigh = !p_type.GetIsHighLowByteOrder();
}

}  // namespace NODXACCESS
