// Turns a PARAM of any kind into one concrete kind, or null, so that callers
// never cast by hand. Each cast builds a resolver on the stack, lets the
// PARAM dispatch itself to it and reads the pointer of the asked kind.
#pragma once

#include "odxmodel/Param.h"

namespace NODXACCESS {

class VOpResolveParam : private NODX220::VParamVisitor {
public:
    ~VOpResolveParam() override;

    // The PARAM as that kind, or null when it is of another kind.
    static NODX220::VReserved* AsReserved(NODX220::VParam& p_param);
    static NODX220::VTableKey* AsTableKey(NODX220::VParam& p_param);
    static NODX220::VTableStruct* AsTableStruct(NODX220::VParam& p_param);
    static NODX220::VValue* AsValue(NODX220::VParam& p_param);

private:
    VOpResolveParam() = default;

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

    // Not owned; at most one is set.
    NODX220::VCodedConst* mpCodedConst = nullptr;
    NODX220::VDynamic* mpDynamic = nullptr;
    NODX220::VLengthKey* mpLengthKey = nullptr;
    NODX220::VMatchingRequestParam* mpMatchingRequestParam = nullptr;
    NODX220::VPhysConst* mpPhysConst = nullptr;
    NODX220::VNrcConst* mpNrcConst = nullptr;
    NODX220::VReserved* mpReserved = nullptr;
    NODX220::VSystem* mpSystem = nullptr;
    NODX220::VTableKey* mpTableKey = nullptr;
    NODX220::VTableStruct* mpTableStruct = nullptr;
    NODX220::VValue* mpValue = nullptr;
    NODX220::VTableEntry* mpTableEntry = nullptr;
};

}  // namespace NODXACCESS
