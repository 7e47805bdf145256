// A DOP-BASE visitor of the layout analysis that sends every DOP-BASE kind
// to one operation. One-question detectors derive from it, override the
// kinds they care about and answer the rest in VisitDefault.
#pragma once

#include "odxmodel/DopBase.h"

namespace NODXACCESS {

class VDopBaseDefaultVisitor : public NODX220::VDopBaseVisitor {
public:
    ~VDopBaseDefaultVisitor() override;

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

    // The detector's answer for every kind it does not override.
    virtual void VisitDefault(NODX220::VDopBase& p_dop) = 0;
};

}  // namespace NODXACCESS
