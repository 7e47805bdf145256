// DOP-BASE, DATA-OBJECT-PROP and the DOP-BASE visitor. The complex kinds are
// in ComplexDop.h, DTC-DOP in Dtc.h.
#pragma once

#include "odxmodel/CompuMethod.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/InternalConstr.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxElement.h"
#include "odxmodel/PhysicalType.h"

namespace NODX220 {

// Gives the data object properties of a dictionary a common base and a visitor over their ten
// concrete kinds, and defines the simple kind. That simple kind ties together the coded type, the
// physical type, the computation method between them, two sets of constraints and a unit link. The
// kinds are only forward-declared for the visitor, which needs no more because it takes
// references. Code that handles a specific kind must include the header defining it.
class VStructure;
class VEnvData;
class VEnvDataDesc;
class VStaticField;
class VDynamicLengthField;
class VDynamicEndmarkerField;
class VEndOfPduField;
class VMux;
class VDataObjectProp;
// Dtc.h includes this header to derive VDtcDop from VDopBase, so including it here in turn would
// form a cycle.
class VDtcDop;
class VDopBase;

// Operations in this order: STRUCTURE, ENV-DATA, ENV-DATA-DESC,
// STATIC-FIELD, DYNAMIC-LENGTH-FIELD, DYNAMIC-ENDMARKER-FIELD,
// END-OF-PDU-FIELD, MUX, DATA-OBJECT-PROP, DTC-DOP, then the dispatch.
class ODXMODEL_API VDopBaseVisitor {
public:
    virtual ~VDopBaseVisitor();
    // Complex and simple kinds share one interface, so a visitor interested in simple values alone
    // still has to implement the others, if only with empty bodies.
    virtual void VisitStructure(VStructure& p_dop) = 0;
    virtual void VisitEnvData(VEnvData& p_dop) = 0;
    virtual void VisitEnvDataDesc(VEnvDataDesc& p_dop) = 0;
    virtual void VisitStaticField(VStaticField& p_dop) = 0;
    virtual void VisitDynamicLengthField(VDynamicLengthField& p_dop) = 0;
    virtual void VisitDynamicEndmarkerField(VDynamicEndmarkerField& p_dop) = 0;
    virtual void VisitEndOfPduField(VEndOfPduField& p_dop) = 0;
    virtual void VisitMux(VMux& p_dop) = 0;
    virtual void VisitDataObjectProp(VDataObjectProp& p_dop) = 0;
    virtual void VisitDtcDop(VDtcDop& p_dop) = 0;
    // Lets the DOP-BASE accept this visitor.
    virtual void DispatchDopBase(VDopBase& p_dop);
};

class ODXMODEL_API VDopBase : public VReferencable {
    ODXMODEL_ABSTRACT_ELEMENT(VDopBase)
    VDopBase(VOdxElement* p_pParent, VOdxTagEnum p_tag);
    // Each concrete DOP must override this; inheriting it from another concrete kind would report
    // the wrong type to the visitor.
    virtual void Accept(VDopBaseVisitor& p_visitor) = 0;
};

class ODXMODEL_API VDataObjectProp : public VDopBase {
    ODXMODEL_ELEMENT(VDataObjectProp)
    explicit VDataObjectProp(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDataObjectProp);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasCompuMethod() const { return mpCompuMethod != nullptr; }
    VCompuMethod* GetCompuMethod() const { return mpCompuMethod; }
    void SetCompuMethod(VCompuMethod* p_p) { AssignTyped(mpCompuMethod, p_p); }
    bool HasDiagCodedType() const { return mpCodedType != nullptr; }
    VDiagCodedType* GetDiagCodedType() const { return mpCodedType; }
    // Takes the abstract base, so a coded type of any of the four length kinds fits. Use its
    // visitor to find out which one is stored.
    void SetDiagCodedType(VDiagCodedType* p_p);
    bool HasPhysicalType() const { return mpPhysicalType != nullptr; }
    VPhysicalType* GetPhysicalType() const { return mpPhysicalType; }
    void SetPhysicalType(VPhysicalType* p_p) { AssignTyped(mpPhysicalType, p_p); }
    bool HasInternalConstr() const { return mpInternalConstr != nullptr; }
    VInternalConstr* GetInternalConstr() const { return mpInternalConstr; }
    void SetInternalConstr(VInternalConstr* p_p) { AssignTyped(mpInternalConstr, p_p); }
    bool HasUnitRef() const { return mpUnitRef != nullptr; }
    // Returns the link, not the unit; it has to be resolved to reach the unit itself.
    VUnitLink* GetUnitRef() const { return mpUnitRef; }
    void SetUnitRef(VUnitLink* p_p) { AssignTyped(mpUnitRef, p_p); }
    bool HasPhysConstr() const { return mpPhysConstr != nullptr; }
    VInternalConstr* GetPhysConstr() const { return mpPhysConstr; }
    void SetPhysConstr(VInternalConstr* p_p) { AssignTyped(mpPhysConstr, p_p); }

private:
    // The parts are independent and start out null, so a partly loaded object is possible. Test
    // each one before use, even where another is present.
    VCompuMethod* mpCompuMethod = nullptr;
    VDiagCodedType* mpCodedType = nullptr;
    VPhysicalType* mpPhysicalType = nullptr;
    VInternalConstr* mpInternalConstr = nullptr;
    VUnitLink* mpUnitRef = nullptr;
    // Has the same class as mpInternalConstr, so the compiler does not notice if the two are
    // swapped. One belongs to the internal value, the other to the physical value.
    VInternalConstr* mpPhysConstr = nullptr;
};

// Holds simple DOPs alone, whereas VDopBaseCollection below can hold every kind and serves as the
// dictionary's combined view.
ODXMODEL_COLLECTION(VDataObjectPropCollection, VDataObjectProp, eTagDataObjectProps)
// The combined view of every DOP-BASE of a DIAG-DATA-DICTIONARY-SPEC.
ODXMODEL_COLLECTION(VDopBaseCollection, VDopBase, eTagDopBases)

}  // namespace NODX220
