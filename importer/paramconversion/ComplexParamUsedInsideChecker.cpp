/*
 * Visits DOPs and PARAMs and keeps two results: the first complex DOP and the first PARAM that
 * makes a list complex. The PARAM side decides by kind alone, asks the DIAG-CODED-TYPE, or
 * resolves the referenced DOP in the layer; the DOP of a VALUE goes through the DOP side of the
 * same object. Both results start null and are written once, so one object serves for one list or
 * one DOP. A list can be complex without a complex DOP, so callers have to test the two results
 * separately.
 */
#include "paramconversion/ComplexParamUsedInsideChecker.h"

#include "frame/Diagnostics.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"

namespace NODX220::SmidgetsImport {
namespace {

// Finds the PARAM-LENGTH-INFO-TYPE among the DIAG-CODED-TYPE kinds.
class MyParamLengthInfoType : public NODX220::VDiagCodedTypeVisitor {
public:
    // The empty overrides leave the pointer null, which is how HasParamLengthInfoType recognises a
    // type whose length does not come from a PARAM.
    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType&) override {}
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType&) override {}
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType& p_type) override { mpParamLengthInfoType = &p_type; }
    void VisitStandardLengthType(NODX220::VStandardLengthType&) override {}

    NODX220::VParamLengthInfoType* mpParamLengthInfoType = nullptr;
};

}  // namespace

VComplexParamUsedInsideChecker::VComplexParamUsedInsideChecker(NODX220::VDiagLayer* p_pDiagLayer)
    : mpDiagLayer(p_pDiagLayer)
{
}

VComplexParamUsedInsideChecker::~VComplexParamUsedInsideChecker() = default;

// This kind and the seven after it share VisitDefault, so a derived class changes them together by
// overriding it. VisitDtcDop repeats the test itself and would not follow such an override.
void VComplexParamUsedInsideChecker::VisitStructure(NODX220::VStructure& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitEnvData(NODX220::VEnvData& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitEnvDataDesc(NODX220::VEnvDataDesc& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitStaticField(NODX220::VStaticField& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitDynamicLengthField(NODX220::VDynamicLengthField& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitDynamicEndmarkerField(NODX220::VDynamicEndmarkerField& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitEndOfPduField(NODX220::VEndOfPduField& p_dop)
{
    VisitDefault(p_dop);
}

void VComplexParamUsedInsideChecker::VisitMux(NODX220::VMux& p_dop)
{
    VisitDefault(p_dop);
}

// Stores through SetComplexDop, which asserts that no DOP is recorded yet. Whoever sends a
// DATA-OBJECT-PROP here has to test HasComplexDop before, as VisitValue does.
void VComplexParamUsedInsideChecker::VisitDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    if (IsComplexDataObjectProp(p_dop)) {
        SetComplexDop(&p_dop);
    }
}

void VComplexParamUsedInsideChecker::VisitDtcDop(NODX220::VDtcDop& p_dop)
{
    // A PARAM recorded without a DOP, such as a DYNAMIC, also blocks this store, so a later DOP is
    // not taken for the one that PARAM uses.
    if (!HasComplexDop() && !HasParamUsingComplexDop()) {
        mpComplexDop = &p_dop;
    }
}

void VComplexParamUsedInsideChecker::VisitDefault(NODX220::VDopBase& p_dop)
{
    if (!HasComplexDop() && !HasParamUsingComplexDop()) {
        mpComplexDop = &p_dop;
    }
}

bool VComplexParamUsedInsideChecker::HasParamLengthInfoType(NODX220::VDiagCodedType& p_type)
{
    MyParamLengthInfoType kind;
    p_type.Accept(kind);
    return kind.mpParamLengthInfoType != nullptr;
}

bool VComplexParamUsedInsideChecker::IsComplexDataObjectProp(NODX220::VDataObjectProp& p_dop)
{
    // The test for a type comes first because the next call dereferences it; a DOP without a
    // DIAG-CODED-TYPE counts as simple.
    return p_dop.HasDiagCodedType() && HasParamLengthInfoType(*p_dop.GetDiagCodedType());
}

// For constants that carry their coded type themselves. The PARAM is recorded but no DOP, so
// GetComplexDop can stay null although HasParamUsingComplexDop holds. A null type is accepted and
// means not complex.
void VComplexParamUsedInsideChecker::StoreParamIfLengthFromParam(NODX220::VParam& p_param,
                                                                 NODX220::VDiagCodedType* p_pType)
{
    if (!HasParamUsingComplexDop() && p_pType != nullptr && HasParamLengthInfoType(*p_pType)) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::StoreParamIfItsDopIsComplex(NODX220::VParamWithDataObjectProp& p_param)
{
    if (HasParamUsingComplexDop() || !p_param.HasDataObjectPropLink()) {
        return;
    }
    // A link that does not resolve in the layer leaves the PARAM unrecorded, the same as a simple
    // DOP; the caller learns nothing of the failed reference.
    NODX220::VDataObjectProp* pDop = p_param.GetDataObjectPropLink()->GetDataObjectProp(mpDiagLayer);
    if (pDop == nullptr || !IsComplexDataObjectProp(*pDop)) {
        return;
    }
    SetParamUsingComplexDop(&p_param);
    // The first complex DOP found stays the one recorded.
    if (!HasComplexDop()) {
        SetComplexDop(pDop);
    }
}

void VComplexParamUsedInsideChecker::VisitCodedConst(NODX220::VCodedConst& p_param)
{
    StoreParamIfLengthFromParam(p_param, p_param.GetDiagCodedType());
}

void VComplexParamUsedInsideChecker::VisitNrcConst(NODX220::VNrcConst& p_param)
{
    StoreParamIfLengthFromParam(p_param, p_param.GetDiagCodedType());
}

// These kinds make a PARAM list complex whatever they reference.
void VComplexParamUsedInsideChecker::VisitDynamic(NODX220::VDynamic& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitLengthKey(NODX220::VLengthKey& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitMatchingRequestParam(NODX220::VMatchingRequestParam& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitTableEntry(NODX220::VTableEntry& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitTableKey(NODX220::VTableKey& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitTableStruct(NODX220::VTableStruct& p_param)
{
    if (!HasParamUsingComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

void VComplexParamUsedInsideChecker::VisitPhysConst(NODX220::VPhysConst& p_param)
{
    StoreParamIfItsDopIsComplex(p_param);
}

void VComplexParamUsedInsideChecker::VisitSystem(NODX220::VSystem& p_param)
{
    StoreParamIfItsDopIsComplex(p_param);
}

// A RESERVED PARAM leads to no DOP and takes no length from another PARAM, so it leaves both
// results alone.
void VComplexParamUsedInsideChecker::VisitReserved(NODX220::VReserved&) {}

void VComplexParamUsedInsideChecker::VisitValue(NODX220::VValue& p_param)
{
    if (HasParamUsingComplexDop() || !p_param.HasDopBaseLink()) {
        return;
    }
    NODX220::VDopBase* pDop = p_param.GetDopBaseLink()->GetDopBase(mpDiagLayer);
    if (pDop == nullptr) {
        return;
    }
    // A complex DOP recorded before leaves the DOP side to a no-op, so no
    // DOP is stored twice.
    if (!HasComplexDop()) {
        pDop->Accept(static_cast<NODX220::VDopBaseVisitor&>(*this));
    }
    // When the object sees PARAMs only, a complex DOP and its PARAM are recorded in the same call.
    // The DOP found here is then the one this VALUE refers to.
    if (HasComplexDop()) {
        SetParamUsingComplexDop(&p_param);
    }
}

bool VComplexParamUsedInsideChecker::HasComplexDop() const
{
    return mpComplexDop != nullptr;
}

NODX220::VDopBase* VComplexParamUsedInsideChecker::GetComplexDop() const
{
    return mpComplexDop;
}

void VComplexParamUsedInsideChecker::SetComplexDop(NODX220::VDopBase* p_pDop)
{
    // The field is written once. Replacing a stored DOP would break the rule that the first one
    // found is reported.
    LG_ASSERT_TEXT(!HasComplexDop(), "! HasComplexDop()", 57001);
    mpComplexDop = p_pDop;
}

bool VComplexParamUsedInsideChecker::HasParamUsingComplexDop() const
{
    return mpParamUsingComplexDop != nullptr;
}

NODX220::VParam* VComplexParamUsedInsideChecker::GetParamUsingComplexDop() const
{
    return mpParamUsingComplexDop;
}

void VComplexParamUsedInsideChecker::SetParamUsingComplexDop(NODX220::VParam* p_pParam)
{
    LG_ASSERT_TEXT(!HasParamUsingComplexDop(), "! HasParamUsingComplexDop()", 57001);
    mpParamUsingComplexDop = p_pParam;
}

}  // namespace NODX220::SmidgetsImport
