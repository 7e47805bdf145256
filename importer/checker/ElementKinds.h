// The element under check as each type the checker asks for: a DTC-DOP, a
// DIAG-CODED-TYPE, a complex DOP, a DATA-OBJECT-PROP, any DOP-BASE or a
// PARAM, or null where it is none of them.
//
// A dynamic_cast into the object model's library compares class names as
// text at every level of the class tree, and the checker would ask six
// times for every element it reaches. The answers depend on the element's
// most-derived class alone, so they are worked out once per class and kept.
#pragma once

namespace NODX220 {
class VComplexDop;
class VDataObjectProp;
class VDiagCodedType;
class VDopBase;
class VDtcDop;
class VOdxElement;
class VParam;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VElementKinds {
public:
    explicit VElementKinds(NODX220::VOdxElement* p_pElement);

    NODX220::VDtcDop* GetDtcDop() const { return mpDtcDop; }
    NODX220::VDiagCodedType* GetDiagCodedType() const { return mpDiagCodedType; }
    NODX220::VComplexDop* GetComplexDop() const { return mpComplexDop; }
    NODX220::VDataObjectProp* GetDataObjectProp() const { return mpDataObjectProp; }
    NODX220::VDopBase* GetDopBase() const { return mpDopBase; }
    NODX220::VParam* GetParam() const { return mpParam; }

private:
    NODX220::VDtcDop* mpDtcDop = nullptr;
    NODX220::VDiagCodedType* mpDiagCodedType = nullptr;
    NODX220::VComplexDop* mpComplexDop = nullptr;
    NODX220::VDataObjectProp* mpDataObjectProp = nullptr;
    NODX220::VDopBase* mpDopBase = nullptr;
    NODX220::VParam* mpParam = nullptr;
};

}  // namespace NODX220::SmidgetsImport
