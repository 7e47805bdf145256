// Whether a PARAM or DOP-BASE is laid out high-low (Motorola) or low-high
// (Intel). ODX states the byte order on the DIAG-CODED-TYPE
// (IS-HIGHLOW-BYTE-ORDER, high-low when absent); a PARAM reaches a coded
// type directly (CODED-CONST) or through its DOP. Links that do not resolve
// give high-low. All detectors live on the caller's stack.
#pragma once

#include "odxaccess/DopBaseDefaultVisitor.h"
#include "odxaccess/ParamDefaultVisitor.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"

namespace NODX220 {
class VDiagCodedType;
class VDiagLayer;
}  // namespace NODX220

namespace NODXACCESS {

// The byte order of a PARAM (true = high-low); it looks through VALUEs into
// STRUCTUREs and MUX switch keys. A detector may visit several PARAMs: a
// kind that says nothing keeps the previous PARAM's answer.
class VParamByteOrderDetector : public NODX220::VParamVisitor {
public:
    explicit VParamByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer);
    ~VParamByteOrderDetector() override;

    // The last visited PARAM, of any kind: a TABLE-ENTRY counts as well.
    bool HasPositionableParam() const { return mpPositionableParam != nullptr; }
    NODX220::VParam* GetPositionableParam() const;
    bool IsHighLowByteOrder() const { return mbHighLow; }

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
    void Record(NODX220::VParam& p_param);
    void DetectByDopOf(NODX220::VParamWithDataObjectProp& p_param);
    bool DetectDopByteOrder(NODX220::VDopBase& p_dop) const;

    NODX220::VParam* mpPositionableParam = nullptr;  // last visited; not owned
    NODX220::VDiagLayer const* mpDiagLayer;          // not owned
    bool mbHighLow = true;
};

// The byte order of a DOP-BASE: a DATA-OBJECT-PROP's coded type, a MUX's
// switch-key DOP, the common order of a STRUCTURE's PARAMs; high-low for
// every other kind and whenever the answer is not clear.
class VDopBaseByteOrderDetector : public VDopBaseDefaultVisitor {
public:
    explicit VDopBaseByteOrderDetector(NODX220::VDiagLayer const* p_pDiagLayer);
    ~VDopBaseByteOrderDetector() override;

    bool IsHighLowByteOrder() const { return mbHighLow; }

    void VisitStructure(NODX220::VStructure& p_dop) override;
    void VisitMux(NODX220::VMux& p_dop) override;
    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override;
    void VisitDefault(NODX220::VDopBase& p_dop) override;

    // The order all PARAMs of the STRUCTURE share; high-low when they differ
    // or when there is none. A STRUCTURE that contains itself counts as
    // high-low where it is met again.
    bool GetStructureByteOrder(NODX220::VStructure& p_structure) const;

private:
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
    bool mbHighLow = true;
};

// Whether a PARAM is low-high by its own coded type or its DATA-OBJECT-PROP's
// (CODED-CONST, PHYS-CONST, SYSTEM, VALUE over a DATA-OBJECT-PROP); every
// other PARAM, a VALUE over a STRUCTURE or MUX included, counts as high-low.
class VParamByteFlipDetector : public VParamDefaultVisitor, public VDopBaseDefaultVisitor {
public:
    explicit VParamByteFlipDetector(NODX220::VDiagLayer const* p_pDiagLayer);
    ~VParamByteFlipDetector() override;

    bool IsLowHighByteOrder() const { return mbLowHigh; }

    void VisitCodedConst(NODX220::VCodedConst& p_param) override;
    void VisitPhysConst(NODX220::VPhysConst& p_param) override;
    void VisitSystem(NODX220::VSystem& p_param) override;
    void VisitValue(NODX220::VValue& p_param) override;
    void VisitDefault(NODX220::VParam& p_param) override;

    void VisitDataObjectProp(NODX220::VDataObjectProp& p_dop) override;
    void VisitDefault(NODX220::VDopBase& p_dop) override;

    void HandleDiagCodedType(NODX220::VDiagCodedType& p_type);

private:
    void VisitDopOf(NODX220::VParamWithDataObjectProp& p_param);

    bool mbLowHigh = false;
    NODX220::VDiagLayer const* mpDiagLayer;  // not owned
};

}  // namespace NODXACCESS
