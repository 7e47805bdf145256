// A PARAM visitor of the layout analysis that sends every PARAM kind to one
// operation. One-question detectors derive from it, override the kinds they
// care about and answer the rest in VisitDefault.
#pragma once

#include "odxmodel/Param.h"

namespace NODXACCESS {

class VParamDefaultVisitor : public NODX220::VParamVisitor {
public:
    ~VParamDefaultVisitor() override;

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

    // The detector's answer for every kind it does not override.
    virtual void VisitDefault(NODX220::VParam& p_param) = 0;
};

}  // namespace NODXACCESS
