// Tells whether a DOP-BASE is complex: every STRUCTURE, ENV-DATA,
// ENV-DATA-DESC, field, MUX and DTC-DOP is, and a DATA-OBJECT-PROP whose
// length comes from another PARAM (PARAM-LENGTH-INFO-TYPE). The PARAM side
// records the first PARAM of a list that uses a complex DOP.
#pragma once

#include "odxmodel/DopBase.h"
#include "odxmodel/Param.h"

namespace NODX220 {
class VDiagLayer;
}

namespace NODX220::SmidgetsImport {

class VComplexParamUsedInsideChecker : public NODX220::VDopBaseVisitor, public NODX220::VParamVisitor {
public:
    explicit VComplexParamUsedInsideChecker(NODX220::VDiagLayer* p_pDiagLayer);
    ~VComplexParamUsedInsideChecker() override;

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
    // Every complex kind but the DATA-OBJECT-PROP: the first one found is
    // the complex DOP.
    virtual void VisitDefault(NODX220::VDopBase& p_dop);
    virtual bool HasParamLengthInfoType(NODX220::VDiagCodedType& p_type);
    virtual bool IsComplexDataObjectProp(NODX220::VDataObjectProp& p_dop);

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

    bool HasComplexDop() const;
    NODX220::VDopBase* GetComplexDop() const;
    // Each stores a pointer that must still be unset.
    void SetComplexDop(NODX220::VDopBase* p_pDop);
    bool HasParamUsingComplexDop() const;
    NODX220::VParam* GetParamUsingComplexDop() const;
    void SetParamUsingComplexDop(NODX220::VParam* p_pParam);

private:
    void StoreParamIfItsDopIsComplex(NODX220::VParamWithDataObjectProp& p_param);
    void StoreParamIfLengthFromParam(NODX220::VParam& p_param, NODX220::VDiagCodedType* p_pType);

    NODX220::VDiagLayer* mpDiagLayer;                    // not owned
    NODX220::VParam* mpParamUsingComplexDop = nullptr;  // not owned
    NODX220::VDopBase* mpComplexDop = nullptr;          // not owned
};

}  // namespace NODX220::SmidgetsImport
