// The element classes of every family but the base and the links.
#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "ElementInternals.h"
#include "odxmodel/OdxModel.h"

namespace NODX220 {

// Implements the element classes of the model: construction, destruction, copying, access to
// children and visitor dispatch. A class names its child pointers in ForEachSlot, after those of
// its base; destroying, copying, detaching and walking run a VSlotOp over them, so a child pointer
// left out there would be missed by all four. Macros generate the destructors and Copy. Many child
// lists are made on first access through MakeList, and optional texts are read through TextOr.
// VDtcDop also keeps a name index, which it rebuilds when its DTC list or the version of that list
// changes.
IOdxChoice::~IOdxChoice() = default;

// ---------------------------------------------------------------- DIAG-CODED-TYPE

VDiagCodedTypeVisitor::~VDiagCodedTypeVisitor() = default;
// Double dispatch: for a VStandardLengthType the virtual Accept calls VisitStandardLengthType, so
// the visitor gets the concrete type without a cast. A new concrete type needs its own Accept and
// a matching Visit method.
void VDiagCodedTypeVisitor::DispatchDiagCodedType(VDiagCodedType& p_type) { p_type.Accept(*this); }

VDiagCodedType::VDiagCodedType(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
// Generates no Copy, since an object of an abstract class cannot exist on its own. The destructor
// still calls DestroyOwnedChildren, but the destructor of the concrete class has run before it and
// cleared the slots, so no child is destroyed twice.
ODXMODEL_DEFINE_ABSTRACT_PLAIN(VDiagCodedType, VOdxElement)

VLeadingLengthInfoType::VLeadingLengthInfoType(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VDiagCodedType(p_pParent, p_tag)
{
}
// The concrete class needs its own destructor call: once a base destructor runs, the virtual
// ForEachSlot no longer reaches the slots of the derived class. Copy starts from the copy
// constructor, so the new object first points at the children of the original, and FinishCopy then
// puts copies of the owned ones in their place.
ODXMODEL_DEFINE_PLAIN(VLeadingLengthInfoType, VDiagCodedType)
void VLeadingLengthInfoType::Accept(VDiagCodedTypeVisitor& p_visitor) { p_visitor.VisitLeadingLengthInfoType(*this); }

VMinMaxLengthType::VMinMaxLengthType(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDiagCodedType(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VMinMaxLengthType, VDiagCodedType)
void VMinMaxLengthType::Accept(VDiagCodedTypeVisitor& p_visitor) { p_visitor.VisitMinMaxLengthType(*this); }

VParamLengthInfoType::VParamLengthInfoType(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VDiagCodedType(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_ELEMENT(VParamLengthInfoType)
void VParamLengthInfoType::ForEachSlot(VSlotOp& p_op)
{
    // The base call brings in the slots that the base classes hold, here and in the other
    // ForEachSlot methods. Without it those children would not be destroyed, and a copy would go
    // on sharing them with the original.
    VDiagCodedType::ForEachSlot(p_op);
    p_op(mpLengthKeyRef);
}
void VParamLengthInfoType::Accept(VDiagCodedTypeVisitor& p_visitor) { p_visitor.VisitParamLengthInfoType(*this); }

VStandardLengthType::VStandardLengthType(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDiagCodedType(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_PLAIN(VStandardLengthType, VDiagCodedType)
void VStandardLengthType::Accept(VDiagCodedTypeVisitor& p_visitor) { p_visitor.VisitStandardLengthType(*this); }
const VByteStream& VStandardLengthType::GetBitMask() const
{
    // The method returns a reference, so a missing mask needs an object that outlives the call;
    // one shared empty stream serves for that. The result alone does not tell a missing mask from
    // an empty one.
    static const VByteStream sEmpty;
    return mBitMask ? *mBitMask : sEmpty;
}

// ---------------------------------------------------------------- PHYSICAL-TYPE

VPhysicalType::VPhysicalType(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VPhysicalType, VOdxElement)

// ---------------------------------------------------------------- COMPU-METHOD

VLimit::VLimit(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VLimit, VOdxElement)

VCompuValue::VCompuValue(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VCompuValue)
void VCompuValue::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    // The constant, the inverse value and the default value derive from VCompuValue and get this
    // slot from here; only the default value adds another one.
    p_op(mpVt);
}

VCompuConst::VCompuConst(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VCompuValue(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VCompuConst, VCompuValue)

VCompuInverseValue::VCompuInverseValue(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VCompuValue(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VCompuInverseValue, VCompuValue)

VCompuDefaultValue::VCompuDefaultValue(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VCompuValue(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VCompuDefaultValue)
void VCompuDefaultValue::ForEachSlot(VSlotOp& p_op)
{
    VCompuValue::ForEachSlot(p_op);
    p_op(mpInverse);
}

VCompuRationalCoeffs::VCompuRationalCoeffs(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_PLAIN(VCompuRationalCoeffs, VOdxElement)

VCompuScale::VCompuScale(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VCompuScale)
void VCompuScale::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpShortLabel);
    p_op(mpLower);
    p_op(mpUpper);
    p_op(mpInverse);
    // One slot serves both alternatives, a VCompuConst or a VCompuRationalCoeffs, so it is listed
    // once whatever it holds.
    p_op(mpChoice);
}
ICompuConstCompuRationalCoeffsChoice* VCompuScale::GetCompuConstCompuRationalCoeffsChoice() const
{
    // The cast gives null for an empty slot and for an element of another type, so the getters
    // need no check of their own. With a VCompuConst in the slot, GetCompuConst returns it and
    // GetCompuRationalCoeffs returns null.
    return dynamic_cast<ICompuConstCompuRationalCoeffsChoice*>(mpChoice);
}
VCompuConst* VCompuScale::GetCompuConst() const { return dynamic_cast<VCompuConst*>(mpChoice); }
VCompuRationalCoeffs* VCompuScale::GetCompuRationalCoeffs() const
{
    return dynamic_cast<VCompuRationalCoeffs*>(mpChoice);
}

// Ownership is fixed to eOwnsOwnChildren, unlike in the lists made by ODXMODEL_DEFINE_COLLECTION,
// whose constructor takes it as an argument. MakeList passes that argument and so does not fit
// this constructor.
VCompuScaleCollection::VCompuScaleCollection(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VTypedCollection<VCompuScale>(p_pParent, p_tag, eOwnsOwnChildren)
{
}
VCompuScaleCollection::~VCompuScaleCollection() { DestroyOwnedChildren(); }
VOdxElement* VCompuScaleCollection::Copy(VOdxElement* p_pNewParent) const
{
    // Does the same as the Copy that ODXMODEL_DEFINE_COLLECTION generates. A change to the
    // destructor or Copy in that macro has to be repeated here by hand.
    return FinishCopy(new VCompuScaleCollection(*this), *this, p_pNewParent);
}

VProgCode::VProgCode(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VProgCode)
void VProgCode::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpLibraries);
}
// A missing text comes back as one shared empty string, the same result as a text that is present
// but empty. The reference to a present text points into this object, so it must not be kept
// longer than the object lives.
const std::wstring& VProgCode::GetCodeFile() const { return TextOr(mCodeFile); }
const std::wstring& VProgCode::GetEncryption() const { return TextOr(mEncryption); }
const std::wstring& VProgCode::GetSyntax() const { return TextOr(mSyntax); }
const std::wstring& VProgCode::GetRevision() const { return TextOr(mRevision); }
const std::wstring& VProgCode::GetEntrypoint() const { return TextOr(mEntrypoint); }
// The slot is passed by reference, so MakeList can store the new list in it and later calls return
// that same list.
VLibraryLinkCollection& VProgCode::LibraryLinkCollection() { return MakeList(this, mpLibraries, eTagLibraryRefs); }

VCompuConversion::VCompuConversion(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VCompuConversion)
void VCompuConversion::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    // Holds the scale list or the program code, never both, since they share the slot.
    p_op(mpChoice);
    p_op(mpDefault);
}
ICompuScalesProgCodeChoice* VCompuConversion::GetCompuScalesProgCodeChoice() const
{
    return dynamic_cast<ICompuScalesProgCodeChoice*>(mpChoice);
}
// This list is not made on demand, unlike those that come from MakeList. Null means that the
// conversion holds program code or nothing at all, so callers have to test the result.
VCompuScaleCollection* VCompuConversion::GetCompuScales() const { return dynamic_cast<VCompuScaleCollection*>(mpChoice); }
VProgCode* VCompuConversion::GetProgCode() const { return dynamic_cast<VProgCode*>(mpChoice); }

VCompuInternalToPhys::VCompuInternalToPhys(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VCompuConversion(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_PLAIN(VCompuInternalToPhys, VCompuConversion)

VCompuPhysToInternal::VCompuPhysToInternal(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VCompuConversion(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_PLAIN(VCompuPhysToInternal, VCompuConversion)

VCompuMethod::VCompuMethod(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VCompuMethod)
void VCompuMethod::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpToPhys);
    p_op(mpToInternal);
}

// ---------------------------------------------------------------- INTERNAL-CONSTR

VScaleConstr::VScaleConstr(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VScaleConstr)
void VScaleConstr::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpShortLabel);
    p_op(mpLower);
    p_op(mpUpper);
}

// Gives the list a constructor, destructor and Copy but no ForEachSlot. The entries are not slots
// of this class; the collection hands them to VSlotOp::HandleEntries itself.
ODXMODEL_DEFINE_COLLECTION(VScaleConstrCollection, VScaleConstr)

VInternalConstr::VInternalConstr(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VInternalConstr)
void VInternalConstr::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpLower);
    p_op(mpUpper);
    p_op(mpScaleConstrs);
}
VScaleConstrCollection& VInternalConstr::ScaleConstrCollection()
{
    return MakeList(this, mpScaleConstrs, eTagScaleConstrs);
}

// ---------------------------------------------------------------- UNIT-SPEC

VPhysicalDimension::VPhysicalDimension(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
// The plain form is enough because the exponents are integers, which the copy constructor carries
// over without any slot.
ODXMODEL_DEFINE_PLAIN(VPhysicalDimension, VReferencable)

VUnit::VUnit(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VUnit)
void VUnit::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    // The slot holds the link element, not the dimension. Copying or destroying a unit therefore
    // copies or destroys the link and leaves the dimension it points to alone.
    p_op(mpDimension);
}

VUnitGroup::VUnitGroup(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VUnitGroup)
void VUnitGroup::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    // These are links to units, while mpUnits of VUnitSpec lists the units themselves. Destroying
    // a group leaves the units in place.
    p_op(mpUnits);
}
VUnitLinkCollection& VUnitGroup::UnitLinkCollection() { return MakeList(this, mpUnits, eTagUnitRefs); }

ODXMODEL_DEFINE_COLLECTION(VUnitCollection, VUnit)
ODXMODEL_DEFINE_COLLECTION(VUnitGroupCollection, VUnitGroup)
ODXMODEL_DEFINE_COLLECTION(VPhysicalDimensionCollection, VPhysicalDimension)

VUnitSpec::VUnitSpec(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VUnitSpec)
void VUnitSpec::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    // A walk meets the groups before the units and the units before the dimensions. Links
    // therefore come up before their targets, and code that walks must not expect a target to have
    // been seen already.
    p_op(mpGroups);
    p_op(mpUnits);
    p_op(mpDimensions);
}
// A call on a unit spec without groups leaves an empty list in mpGroups, and
// HasUnitGroupCollection turns true. Code that only wants to look should ask the Has method first,
// here and for the two lists below.
VUnitGroupCollection& VUnitSpec::UnitGroupCollection() { return MakeList(this, mpGroups, eTagUnitGroups); }
VUnitCollection& VUnitSpec::UnitCollection() { return MakeList(this, mpUnits, eTagUnits); }
VPhysicalDimensionCollection& VUnitSpec::PhysicalDimensionCollection()
{
    return MakeList(this, mpDimensions, eTagPhysicalDimensions);
}

// ---------------------------------------------------------------- PARAMs

VParamVisitor::~VParamVisitor() = default;
void VParamVisitor::DispatchParam(VParam& p_param) { p_param.Accept(*this); }

VParam::VParam(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT_PLAIN(VParam, VReferencable)
const std::wstring& VParam::GetSemantic() const { return TextOr(mSemantic); }

VPositionableParam::VPositionableParam(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT_PLAIN(VPositionableParam, VParam)

#define ODXMODEL_DEFINE_PARAM_PLAIN(p_class, p_base, p_visit)                              \
    p_class::p_class(VOdxElement* p_pParent, VOdxTagEnum p_tag) : p_base(p_pParent, p_tag) {} \
    ODXMODEL_DEFINE_PLAIN(p_class, p_base)                                                  \
    void p_class::Accept(VParamVisitor& p_visitor) { p_visitor.p_visit(*this); }

VCodedConst::VCodedConst(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VPositionableParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VCodedConst)
void VCodedConst::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    // VNrcConst keeps a coded type slot of its own as well, because the base class they share,
    // VPositionableParam, has none. A change to how one of them handles its coded type does not
    // reach the other.
    p_op(mpCodedType);
}
void VCodedConst::Accept(VParamVisitor& p_visitor) { p_visitor.VisitCodedConst(*this); }
void VCodedConst::SetDiagCodedType(VDiagCodedType* p_pType) { AssignTyped(mpCodedType, p_pType); }

// This one line gives the constructor, destructor, Copy, ForEachSlot and Accept. It suits only a
// param class without child pointers of its own, because the generated ForEachSlot just calls the
// base. A class that gains such a pointer needs its ForEachSlot written out.
ODXMODEL_DEFINE_PARAM_PLAIN(VDynamic, VPositionableParam, VisitDynamic)

VParamWithDataObjectProp::VParamWithDataObjectProp(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VPositionableParam(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_ABSTRACT(VParamWithDataObjectProp)
void VParamWithDataObjectProp::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    // VLengthKey, VPhysConst and VSystem inherit this slot, which is why the plain macro is enough
    // for them although they have a child. VValue derives from VPositionableParam instead and
    // lists its own mpDopLink.
    p_op(mpDopLink);
}

ODXMODEL_DEFINE_PARAM_PLAIN(VLengthKey, VParamWithDataObjectProp, VisitLengthKey)
ODXMODEL_DEFINE_PARAM_PLAIN(VMatchingRequestParam, VPositionableParam, VisitMatchingRequestParam)

VNrcConst::VNrcConst(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VPositionableParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VNrcConst)
void VNrcConst::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    p_op(mpCodedType);
}
void VNrcConst::Accept(VParamVisitor& p_visitor) { p_visitor.VisitNrcConst(*this); }
void VNrcConst::SetDiagCodedType(VDiagCodedType* p_pType) { AssignTyped(mpCodedType, p_pType); }

ODXMODEL_DEFINE_PARAM_PLAIN(VPhysConst, VParamWithDataObjectProp, VisitPhysConst)
ODXMODEL_DEFINE_PARAM_PLAIN(VReserved, VPositionableParam, VisitReserved)
ODXMODEL_DEFINE_PARAM_PLAIN(VSystem, VParamWithDataObjectProp, VisitSystem)

VTableEntry::VTableEntry(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VTableEntry)
void VTableEntry::ForEachSlot(VSlotOp& p_op)
{
    // The chain goes straight to VParam: a table entry is a param but not a VPositionableParam, so
    // a cast to that class gives null for it.
    VParam::ForEachSlot(p_op);
    p_op(mpRowLink);
}
void VTableEntry::Accept(VParamVisitor& p_visitor) { p_visitor.VisitTableEntry(*this); }

VOdxlinkToTable::VOdxlinkToTable(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VOdxlinkToTable)
void VOdxlinkToTable::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpTable);
    p_op(mpRow);
}

VSnrefToTable::VSnrefToTable(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VSnrefToTable)
void VSnrefToTable::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpTable);
    p_op(mpRow);
}

VTableKey::VTableKey(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VPositionableParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VTableKey)
void VTableKey::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    p_op(mpChoice);
}
void VTableKey::Accept(VParamVisitor& p_visitor) { p_visitor.VisitTableKey(*this); }
IOdxlinkToTableSnrefToTableTableRowLinkChoice* VTableKey::GetOdxlinkToTableSnrefToTableTableRowLinkChoice() const
{
    // The slot holds one alternative at a time. The cast goes to the shared interface and not to a
    // concrete class, so a caller still has to find out which alternative it got, and gets null
    // when the slot is empty.
    return dynamic_cast<IOdxlinkToTableSnrefToTableTableRowLinkChoice*>(mpChoice);
}

VTableStruct::VTableStruct(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VPositionableParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VTableStruct)
void VTableStruct::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    p_op(mpKeyLink);
}
void VTableStruct::Accept(VParamVisitor& p_visitor) { p_visitor.VisitTableStruct(*this); }

VValue::VValue(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VPositionableParam(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VValue)
void VValue::ForEachSlot(VSlotOp& p_op)
{
    VPositionableParam::ForEachSlot(p_op);
    p_op(mpDopLink);
}
void VValue::Accept(VParamVisitor& p_visitor) { p_visitor.VisitValue(*this); }
const std::wstring& VValue::GetPhysicalDefaultValue() const { return TextOr(mDefault); }

ODXMODEL_DEFINE_COLLECTION(VParamCollection, VParam)

// ---------------------------------------------------------------- DOP-BASEs

VDopBaseVisitor::~VDopBaseVisitor() = default;
void VDopBaseVisitor::DispatchDopBase(VDopBase& p_dop) { p_dop.Accept(*this); }

VDopBase::VDopBase(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT_PLAIN(VDopBase, VReferencable)

VDataObjectProp::VDataObjectProp(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDopBase(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDataObjectProp)
void VDataObjectProp::ForEachSlot(VSlotOp& p_op)
{
    VDopBase::ForEachSlot(p_op);
    // A walk reaches the owned children in this order, compu method first. VDtcDop lists its coded
    // type first, so code that walks over mixed DOPs must not tell children apart by position.
    p_op(mpCompuMethod);
    p_op(mpCodedType);
    p_op(mpPhysicalType);
    p_op(mpInternalConstr);
    p_op(mpUnitRef);
    p_op(mpPhysConstr);
}
void VDataObjectProp::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitDataObjectProp(*this); }
void VDataObjectProp::SetDiagCodedType(VDiagCodedType* p_p) { AssignTyped(mpCodedType, p_p); }

ODXMODEL_DEFINE_COLLECTION(VDataObjectPropCollection, VDataObjectProp)
ODXMODEL_DEFINE_COLLECTION(VDopBaseCollection, VDopBase)

VComplexDop::VComplexDop(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDopBase(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT_PLAIN(VComplexDop, VDopBase)

VBasicStructure::VBasicStructure(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VComplexDop(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VBasicStructure)
void VBasicStructure::ForEachSlot(VSlotOp& p_op)
{
    VComplexDop::ForEachSlot(p_op);
    // VStructure and VEnvData add no slots and get their params through this one.
    p_op(mpParams);
}
VParamCollection& VBasicStructure::ParamCollection() { return MakeList(this, mpParams, eTagParams); }

VStructure::VStructure(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VBasicStructure(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VStructure, VBasicStructure)
void VStructure::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitStructure(*this); }

VEnvData::VEnvData(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VBasicStructure(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VEnvData, VBasicStructure)
void VEnvData::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitEnvData(*this); }

ODXMODEL_DEFINE_COLLECTION(VEnvDataCollection, VEnvData)

VEnvDataDesc::VEnvDataDesc(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VComplexDop(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VEnvDataDesc)
void VEnvDataDesc::ForEachSlot(VSlotOp& p_op)
{
    VComplexDop::ForEachSlot(p_op);
    // Links to environment data and environment data written in place are kept in two lists. Code
    // that wants both kinds has to look at both.
    p_op(mpLinks);
    p_op(mpEnvDatas);
}
void VEnvDataDesc::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitEnvDataDesc(*this); }
const std::wstring& VEnvDataDesc::GetParamSnref() const { return TextOr(mParamSnref); }
const std::wstring& VEnvDataDesc::GetParamSnpathref() const { return TextOr(mParamSnpathref); }
VEnvDataLinkCollection& VEnvDataDesc::EnvDataLinkCollection() { return MakeList(this, mpLinks, eTagEnvDataRefs); }
VEnvDataCollection& VEnvDataDesc::EnvDataCollection() { return MakeList(this, mpEnvDatas, eTagEnvDatas); }

VField::VField(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VComplexDop(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VField)
void VField::ForEachSlot(VSlotOp& p_op)
{
    VComplexDop::ForEachSlot(p_op);
    // VStaticField and VEndOfPduField need no slot beyond this one, while VDynamicLengthField and
    // VDynamicEndmarkerField each append one after it.
    p_op(mpChoice);
}
IBasicStructureLinkEnvDataDescLinkChoice* VField::GetBasicStructureLinkEnvDataDescLinkChoice() const
{
    return dynamic_cast<IBasicStructureLinkEnvDataDescLinkChoice*>(mpChoice);
}
VBasicStructureLink* VField::GetBasicStructureLink() const { return dynamic_cast<VBasicStructureLink*>(mpChoice); }
VEnvDataDescLink* VField::GetEnvDataDescLink() const { return dynamic_cast<VEnvDataDescLink*>(mpChoice); }

VStaticField::VStaticField(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VField(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VStaticField, VField)
void VStaticField::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitStaticField(*this); }

VDetermineNumberOfItems::VDetermineNumberOfItems(VOdxElement* p_pParent, VOdxTagEnum p_tag)
    : VOdxElement(p_pParent, p_tag)
{
}
ODXMODEL_DEFINE_ELEMENT(VDetermineNumberOfItems)
void VDetermineNumberOfItems::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpDopLink);
}

VDynamicLengthField::VDynamicLengthField(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VField(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDynamicLengthField)
void VDynamicLengthField::ForEachSlot(VSlotOp& p_op)
{
    VField::ForEachSlot(p_op);
    p_op(mpDetermine);
}
void VDynamicLengthField::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitDynamicLengthField(*this); }

VDynamicEndmarkerField::VDynamicEndmarkerField(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VField(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDynamicEndmarkerField)
void VDynamicEndmarkerField::ForEachSlot(VSlotOp& p_op)
{
    VField::ForEachSlot(p_op);
    p_op(mpEndRef);
}
void VDynamicEndmarkerField::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitDynamicEndmarkerField(*this); }

VEndOfPduField::VEndOfPduField(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VField(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VEndOfPduField, VField)
void VEndOfPduField::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitEndOfPduField(*this); }

VSwitchKey::VSwitchKey(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VSwitchKey)
void VSwitchKey::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpDopLink);
}

VCaseBase::VCaseBase(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ABSTRACT(VCaseBase)
void VCaseBase::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    // The structure link is common to VCase and VDefaultCase. Only VCase adds the two limits, so a
    // default case carries no range.
    p_op(mpStructureLink);
}

VCase::VCase(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VCaseBase(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VCase)
void VCase::ForEachSlot(VSlotOp& p_op)
{
    VCaseBase::ForEachSlot(p_op);
    p_op(mpLower);
    p_op(mpUpper);
}

VDefaultCase::VDefaultCase(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VCaseBase(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VDefaultCase, VCaseBase)

ODXMODEL_DEFINE_COLLECTION(VCaseCollection, VCase)

VMux::VMux(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VComplexDop(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VMux)
void VMux::ForEachSlot(VSlotOp& p_op)
{
    VComplexDop::ForEachSlot(p_op);
    p_op(mpSwitchKey);
    // The default case has a slot outside mpCases, whose entries are of type VCase. A loop over
    // CaseCollection therefore does not reach it and must be followed by a look at this one.
    p_op(mpDefaultCase);
    p_op(mpCases);
}
void VMux::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitMux(*this); }
VCaseCollection& VMux::CaseCollection() { return MakeList(this, mpCases, eTagCases); }

ODXMODEL_DEFINE_COLLECTION(VStructureCollection, VStructure)
ODXMODEL_DEFINE_COLLECTION(VEnvDataDescCollection, VEnvDataDesc)
ODXMODEL_DEFINE_COLLECTION(VStaticFieldCollection, VStaticField)
ODXMODEL_DEFINE_COLLECTION(VDynamicLengthFieldCollection, VDynamicLengthField)
ODXMODEL_DEFINE_COLLECTION(VDynamicEndmarkerFieldCollection, VDynamicEndmarkerField)
ODXMODEL_DEFINE_COLLECTION(VEndOfPduFieldCollection, VEndOfPduField)
ODXMODEL_DEFINE_COLLECTION(VMuxCollection, VMux)

// ---------------------------------------------------------------- DTCs

VDtc::VDtc(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDtc)
void VDtc::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpText);
}
const std::wstring& VDtc::GetDisplayTroubleCode() const { return TextOr(mDisplay); }

// The entries are seen through IDtcProxy, so one list can mix DTCs written in place with DTC-REFs.
// DtcOf below turns either kind into a VDtc.
ODXMODEL_DEFINE_COLLECTION(VDtcProxyCollection, IDtcProxy)

VLinkedDtcDop::VLinkedDtcDop(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VLinkedDtcDop)
void VLinkedDtcDop::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpNotInherited);
    p_op(mpDtcDopRef);
}
VDtcLinkCollection& VLinkedDtcDop::DtcLinkCollection()
{
    // Despite the general name of the method, the links are kept in mpNotInherited under a tag for
    // DTCs that are not inherited. Adding a link here names a DTC to leave out, not one to add.
    return MakeList(this, mpNotInherited, eTagNotInheritedDtcSnrefs);
}

ODXMODEL_DEFINE_COLLECTION(VLinkedDtcDopCollection, VLinkedDtcDop)

VDtcDop::VDtcDop(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VDopBase(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDtcDop)
void VDtcDop::ForEachSlot(VSlotOp& p_op)
{
    VDopBase::ForEachSlot(p_op);
    p_op(mpCodedType);
    p_op(mpPhysicalType);
    p_op(mpCompuMethod);
    // Only the list is a slot. The name index mpDtcIndex is not listed, since it merely points at
    // DTCs and owns none of them.
    p_op(mpDtcs);
    p_op(mpLinked);
}
void VDtcDop::Accept(VDopBaseVisitor& p_visitor) { p_visitor.VisitDtcDop(*this); }
void VDtcDop::SetDiagCodedType(VDiagCodedType* p_p) { AssignTyped(mpCodedType, p_p); }
VDtcProxyCollection& VDtcDop::DtcProxyCollection() { return MakeList(this, mpDtcs, eTagDtcs); }

// The SHORT-NAME index of one DTCS list, valid for one version of the list.
struct VDtcNameIndex {
    // Compared by address only, to notice that the DOP now holds another list than the one
    // indexed.
    const VDtcProxyCollection* mpList = nullptr;
    // The version that the list reported when the index was built; a different value makes FindDtc
    // build a new index.
    std::uint64_t mVersion = 0;
    // Keyed by the name that each DTC had at build time. A later rename does not change the key,
    // so a hit has to be checked against the current name.
    std::unordered_map<std::wstring, VDtc*> mFirstByName;
    // A DTC-REF that did not resolve when the index was built may resolve
    // later (a document loaded after this one): names missing from the
    // index are then looked for in the list itself.
    bool mbHasUnresolvedRef = false;
};

namespace {
// Null means a DTC-REF without a resolved target or a proxy of neither kind. The callers must test
// for it before they read a name.
VDtc* DtcOf(IDtcProxy& p_proxy)
{
    if (p_proxy.IsDtc()) {
        return p_proxy.AsDtc();
    }
    return p_proxy.IsDtcRef() ? p_proxy.AsDtcRef()->GetDtc() : nullptr;
}

// Reads the current names and asks each DTC-REF for its target again, so it does not depend on the
// state of the index, at the cost of walking the list. With duplicate names the first in list
// order wins.
VDtc* ScanForDtc(VDtcProxyCollection& p_dtcs, const std::wstring& p_shortName)
{
    for (IDtcProxy& proxy : p_dtcs) {
        VDtc* pDtc = DtcOf(proxy);
        if (pDtc != nullptr && pDtc->GetShortName() == p_shortName) {
            return pDtc;
        }
    }
    return nullptr;
}
}  // namespace

// Looks the name up in an index that is built on the first call and kept until the list or its
// version changes, so repeated lookups need no walk over the list. A hit whose DTC has been
// renamed, or a miss while some DTC-REF had no target at build time, falls back to ScanForDtc.
// Null means that no DTC was found.
VDtc* VDtcDop::FindDtc(const std::wstring& p_shortName)
{
    // Tests the slot directly, because DtcProxyCollection would make an empty list just to search
    // it.
    if (mpDtcs == nullptr) {
        return nullptr;
    }
    // The order of the tests matters: the index pointer is checked before it is followed, and the
    // list before its version, since equal versions of two different lists prove nothing. An index
    // built at version 3 is replaced once the list reports 4.
    if (!mpDtcIndex || mpDtcIndex->mpList != mpDtcs || mpDtcIndex->mVersion != mpDtcs->GetVersion()) {
        auto pIndex = std::make_shared<VDtcNameIndex>();
        pIndex->mpList = mpDtcs;
        pIndex->mVersion = mpDtcs->GetVersion();
        // The count includes DTC-REFs without a target and duplicate names, so it is an upper
        // bound, and the map does not rehash while it is filled.
        pIndex->mFirstByName.reserve(mpDtcs->Count());
        for (IDtcProxy& proxy : *mpDtcs) {
            VDtc* pDtc = DtcOf(proxy);
            if (pDtc != nullptr) {
                // emplace does not overwrite, so of two DTCs with the same name the one earlier in
                // the list stays in the index.
                pIndex->mFirstByName.emplace(pDtc->GetShortName(), pDtc);
            } else if (proxy.IsDtcRef()) {
                // From here on a miss in this index is not a final answer, because the reference
                // may get its target without a new version of the list.
                pIndex->mbHasUnresolvedRef = true;
            }
        }
        // Stored only after the loop, so an exception during the build leaves the previous index
        // in place and not a half-filled one.
        mpDtcIndex = pIndex;
    }
    auto const found = mpDtcIndex->mFirstByName.find(p_shortName);
    // Take two DTCs named A, the first of which is then renamed to B. The index still maps A to
    // the first one, whose name no longer fits, so the hit is rejected and the scan below finds
    // the second.
    if (found != mpDtcIndex->mFirstByName.end() && found->second->GetShortName() == p_shortName) {
        return found->second;
    }
    // A renamed DTC leaves its old name behind in the index.
    if (found != mpDtcIndex->mFirstByName.end() || mpDtcIndex->mbHasUnresolvedRef) {
        // The result is not entered in the index, so the same name is scanned for again on the
        // next call, until a new index is built.
        return ScanForDtc(*mpDtcs, p_shortName);
    }
    return nullptr;
}

// A copy that took over the members of the original would hold its index too, with pointers to the
// DTCs of the original. After the reset, the first FindDtc on the copy builds an index over its
// own list.
void VDtcDop::AfterCopy() { mpDtcIndex.reset(); }
VLinkedDtcDopCollection& VDtcDop::LinkedDtcDopCollection() { return MakeList(this, mpLinked, eTagLinkedDtcDops); }

ODXMODEL_DEFINE_COLLECTION(VDtcDopCollection, VDtcDop)

VDtcConnector::VDtcConnector(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VDtcConnector)
void VDtcConnector::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpDtcDopRef);
    p_op(mpDtcSnref);
}

ODXMODEL_DEFINE_COLLECTION(VDtcConnectorCollection, VDtcConnector)

VSubComponent::VSubComponent(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VSubComponent)
void VSubComponent::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpConnectors);
}
VDtcConnectorCollection& VSubComponent::DtcConnectorCollection()
{
    return MakeList(this, mpConnectors, eTagDtcConnectors);
}

ODXMODEL_DEFINE_COLLECTION(VSubComponentCollection, VSubComponent)

// ---------------------------------------------------------------- TABLE

VTableRow::VTableRow(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VTableRow)
void VTableRow::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    // This slot is declared as VOdxElement*, so it takes the plain overload of VSlotOp. Typed
    // slots go through the template, which casts the pointer back to its own type afterwards.
    p_op(mpChoice);
}
const std::wstring& VTableRow::GetKey() const { return TextOr(mKey); }
const std::wstring& VTableRow::GetSemantic() const { return TextOr(mSemantic); }
IDataObjectPropLinkStructureLinkChoice* VTableRow::GetDataObjectPropLinkStructureLinkChoice() const
{
    return dynamic_cast<IDataObjectPropLinkStructureLinkChoice*>(mpChoice);
}
// A row has a DOP link or a structure link, not both, because SetDataObjectPropLink and
// SetStructureLink assign the same slot. The later call decides which of these two getters returns
// an element.
VDataObjectPropLink* VTableRow::GetDataObjectPropLink() const { return dynamic_cast<VDataObjectPropLink*>(mpChoice); }
VStructureLink* VTableRow::GetStructureLink() const { return dynamic_cast<VStructureLink*>(mpChoice); }

ODXMODEL_DEFINE_COLLECTION(VRowWrapperCollection, IRowWrapper)

VTable::VTable(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VTable)
void VTable::ForEachSlot(VSlotOp& p_op)
{
    VReferencable::ForEachSlot(p_op);
    p_op(mpKeyDop);
    p_op(mpRows);
}
const std::wstring& VTable::GetKeyLabel() const { return TextOr(mKeyLabel); }
const std::wstring& VTable::GetStructLabel() const { return TextOr(mStructLabel); }
const std::wstring& VTable::GetSemantic() const { return TextOr(mSemantic); }
VRowWrapperCollection& VTable::RowWrapperCollection()
{
    // The rows have the TABLE as their parent and not this list, so the default ownership of
    // MakeList, meant for lists that are the parent of their entries, would not fit.
    return MakeList(this, mpRows, eTagRowWrappers, VOdxElementCollection::eOwnsParentsChildren);
}
// Walks the rows in list order and compares current names, with no index as in VDtcDop::FindDtc,
// so the cost grows with the number of rows. With duplicate names the first match wins.
VTableRow* VTable::FindTableRow(const std::wstring& p_shortName) const
{
    // The method is const and cannot make the list, so a table without one simply has no rows to
    // find.
    if (mpRows == nullptr) {
        return nullptr;
    }
    for (IRowWrapper& wrapper : *mpRows) {
        VTableRow* pRow = wrapper.IsTableRow() ? wrapper.AsTableRow() : nullptr;
        if (pRow == nullptr && wrapper.IsTableRowLink()) {
            // A link without a target gives null here and is passed over by the test below, so one
            // unresolved reference does not end the search.
            pRow = wrapper.AsTableRowLink()->GetTableRow();
        }
        if (pRow != nullptr && pRow->GetShortName() == p_shortName) {
            // A row found through a link need not be a child of this table, so callers must not
            // take its parent to be the table they searched.
            return pRow;
        }
    }
    return nullptr;
}

ODXMODEL_DEFINE_COLLECTION(VTableCollection, VTable)

// ---------------------------------------------------------------- SDGs

VSd::VSd(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VText(p_pParent, p_tag) {}
// The chain runs through VText, so whatever slots that class lists are handled for a VSd too.
ODXMODEL_DEFINE_PLAIN(VSd, VText)

VSdgCaption::VSdgCaption(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VReferencable(p_pParent, p_tag) {}
ODXMODEL_DEFINE_PLAIN(VSdgCaption, VReferencable)

ODXMODEL_DEFINE_COLLECTION(VSdgSdChoiceCollection, ISdgSdChoice)

VSdg::VSdg(VOdxElement* p_pParent, VOdxTagEnum p_tag) : VOdxElement(p_pParent, p_tag) {}
ODXMODEL_DEFINE_ELEMENT(VSdg)
void VSdg::ForEachSlot(VSlotOp& p_op)
{
    VOdxElement::ForEachSlot(p_op);
    p_op(mpCaption);
    p_op(mpEntries);
}
ISdgCaptionLinkSdgCaptionChoice* VSdg::GetSdgCaptionLinkSdgCaptionChoice() const
{
    // The slot holds a caption written in place or a link to one; the caller gets the shared
    // interface, or null when there is neither.
    return dynamic_cast<ISdgCaptionLinkSdgCaptionChoice*>(mpCaption);
}
VSdgSdChoiceCollection& VSdg::SdgSdChoiceCollection()
{
    // As with the rows of a TABLE, the entries are children of the SDG and not of the list, hence
    // the ownership that differs from the default.
    return MakeList(this, mpEntries, eTagSdgEntries, VOdxElementCollection::eOwnsParentsChildren);
}

ODXMODEL_DEFINE_COLLECTION(VSdgCollection, VSdg)

}  // namespace NODX220
