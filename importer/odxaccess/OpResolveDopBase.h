// Turns a DOP-BASE of any kind into one concrete kind, or null, so that
// callers never cast by hand. Each cast builds a resolver on the stack, lets
// the DOP-BASE dispatch itself to it and reads the pointer of the asked kind.
#pragma once

#include "odxmodel/DopBase.h"

namespace NODXACCESS {

class VOpResolveDopBase : private NODX220::VDopBaseVisitor {
public:
    ~VOpResolveDopBase() override;

    // The DOP-BASE as that kind, or null when it is of another kind.
    static NODX220::VDataObjectProp* AsDataObjectProp(NODX220::VDopBase& p_dop);
    static NODX220::VDynamicLengthField* AsDynamicLengthField(NODX220::VDopBase& p_dop);
    static NODX220::VMux* AsMux(NODX220::VDopBase& p_dop);
    static NODX220::VStructure* AsStructure(NODX220::VDopBase& p_dop);

private:
    VOpResolveDopBase() = default;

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

    // Not owned; at most one is set.
    NODX220::VStructure* mpStructure = nullptr;
    NODX220::VEnvData* mpEnvData = nullptr;
    NODX220::VEnvDataDesc* mpEnvDataDesc = nullptr;
    NODX220::VStaticField* mpStaticField = nullptr;
    NODX220::VDynamicLengthField* mpDynamicLengthField = nullptr;
    NODX220::VDynamicEndmarkerField* mpDynamicEndmarkerField = nullptr;
    NODX220::VEndOfPduField* mpEndOfPduField = nullptr;
    NODX220::VMux* mpMux = nullptr;
    NODX220::VDataObjectProp* mpDataObjectProp = nullptr;
    NODX220::VDtcDop* mpDtcDop = nullptr;
};

}  // namespace NODXACCESS
