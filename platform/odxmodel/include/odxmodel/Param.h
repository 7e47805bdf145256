// PARAM and its twelve kinds (xsi:type), the PARAM list and the PARAM visitor.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

// Models the PARAMs of a message as a class tree with a visitor over its concrete kinds. VParam
// holds what all kinds share, VPositionableParam adds the position, VParamWithDataObjectProp adds
// the link to a DATA-OBJECT-PROP, and the leaves add their own values. Code that holds a VParam
// reaches the concrete type through Accept, which takes a VParamVisitor with one operation per
// kind. Optional values are kept apart from their defaults, so callers ask the Has method first
// where the default is also a possible value. Links and other sub-elements are plain pointers that
// start as null.
class VDiagCodedType;
class VCodedConst;
class VDynamic;
class VLengthKey;
class VMatchingRequestParam;
class VNrcConst;
class VPhysConst;
class VReserved;
class VSystem;
class VTableEntry;
class VTableKey;
class VTableStruct;
class VValue;
class VParam;

// Operations in this order: CODED-CONST, DYNAMIC, LENGTH-KEY,
// MATCHING-REQUEST-PARAM, NRC-CONST, PHYS-CONST, RESERVED, SYSTEM,
// TABLE-ENTRY, TABLE-KEY, TABLE-STRUCT, VALUE, then the dispatch.
class ODXMODEL_API VParamVisitor {
public:
    // Virtual so that a visitor can be deleted through a VParamVisitor pointer.
    virtual ~VParamVisitor();
    // Pure like the operations for the other eleven kinds, so a visitor must handle every kind
    // before it can be instantiated. A thirteenth kind would need an operation here, and existing
    // visitors would stop compiling until they implement it, which is how forgotten cases come to
    // light.
    virtual void VisitCodedConst(VCodedConst& p_param) = 0;
    virtual void VisitDynamic(VDynamic& p_param) = 0;
    virtual void VisitLengthKey(VLengthKey& p_param) = 0;
    virtual void VisitMatchingRequestParam(VMatchingRequestParam& p_param) = 0;
    virtual void VisitNrcConst(VNrcConst& p_param) = 0;
    virtual void VisitPhysConst(VPhysConst& p_param) = 0;
    virtual void VisitReserved(VReserved& p_param) = 0;
    virtual void VisitSystem(VSystem& p_param) = 0;
    virtual void VisitTableEntry(VTableEntry& p_param) = 0;
    virtual void VisitTableKey(VTableKey& p_param) = 0;
    virtual void VisitTableStruct(VTableStruct& p_param) = 0;
    virtual void VisitValue(VValue& p_param) = 0;
    // Lets the PARAM accept this visitor.
    virtual void DispatchParam(VParam& p_param);
};

// Base of all twelve kinds. The tag comes from the constructor of the concrete class, as several
// kinds share one C++ base and the base cannot know which of them is being built.
class ODXMODEL_API VParam : public VReferencable {
    ODXMODEL_ABSTRACT_ELEMENT(VParam)
    VParam(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // First half of the double dispatch. Every kind overrides it, even one without data of its own
    // such as VDynamic, because only in the concrete class does *this have the type that the
    // matching Visit operation takes.
    virtual void Accept(VParamVisitor& p_visitor) = 0;

    // @SEMANTIC.
    bool HasSemantic() const { return mSemantic.has_value(); }
    // Returns a reference and so cannot signal a missing attribute the way a null pointer would;
    // HasSemantic tells whether one was given.
    const std::wstring& GetSemantic() const;
    void SetSemantic(std::wstring p_semantic) { mSemantic = std::move(p_semantic); }

private:
    std::optional<std::wstring> mSemantic;
};

// The PARAMs with BYTE-POSITION and BIT-POSITION (all kinds but TABLE-ENTRY).
class ODXMODEL_API VPositionableParam : public VParam {
    ODXMODEL_ABSTRACT_ELEMENT(VPositionableParam)
    VPositionableParam(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    bool HasBytePosition() const { return mBytePosition.has_value(); }
    // Answers 0 when the element is absent, and 0 is also the position of the first byte.
    // HasBytePosition is the only way to tell the two apart: a fresh object gives false and 0,
    // after SetBytePosition(0) it gives true and 0.
    std::uint64_t GetBytePosition() const { return mBytePosition.value_or(0); }
    void SetBytePosition(std::uint64_t p_position) { mBytePosition = p_position; }
    // Returns to the absent state, which SetBytePosition(0) cannot do.
    void ClearBytePosition() { mBytePosition.reset(); }
    bool HasBitPosition() const { return mBitPosition.has_value(); }
    // Same rule as for the byte position: 0 stands for both an absent and an explicit zero, with
    // HasBitPosition to decide. The two positions are independent, so one can be given without the
    // other.
    std::uint64_t GetBitPosition() const { return mBitPosition.value_or(0); }
    void SetBitPosition(std::uint64_t p_position) { mBitPosition = p_position; }
    void ClearBitPosition() { mBitPosition.reset(); }

private:
    std::optional<std::uint64_t> mBytePosition;
    std::optional<std::uint64_t> mBitPosition;
};

class ODXMODEL_API VCodedConst : public VPositionableParam {
    ODXMODEL_ELEMENT(VCodedConst)
    explicit VCodedConst(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCodedConst);
    void Accept(VParamVisitor& p_visitor) override;

    // CODED-VALUE text; null when absent.
    bool HasCodedValue() const { return mCodedValue.has_value(); }
    // Points into this object, so the caller must not delete it or use it after the PARAM is gone.
    // A later SetCodedValue changes the text seen through a pointer obtained earlier.
    const std::wstring* GetCodedValue() const { return mCodedValue ? &*mCodedValue : nullptr; }
    void SetCodedValue(std::wstring p_value) { mCodedValue = std::move(p_value); }
    bool HasDiagCodedType() const { return mpCodedType != nullptr; }
    VDiagCodedType* GetDiagCodedType() const { return mpCodedType; }
    void SetDiagCodedType(VDiagCodedType* p_pType);

private:
    std::optional<std::wstring> mCodedValue;
    VDiagCodedType* mpCodedType = nullptr;
};

// Carries nothing beyond the position; the class exists so that the kind has its own tag and its
// own visitor operation.
class ODXMODEL_API VDynamic : public VPositionableParam {
    ODXMODEL_ELEMENT(VDynamic)
    explicit VDynamic(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDynamic);
    void Accept(VParamVisitor& p_visitor) override;
};

// The PARAM kinds with a DOP-REF/DOP-SNREF to a DATA-OBJECT-PROP.
class ODXMODEL_API VParamWithDataObjectProp : public VPositionableParam {
    ODXMODEL_ABSTRACT_ELEMENT(VParamWithDataObjectProp)
    VParamWithDataObjectProp(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // Tells only that a link is set, not that its target has been found.
    bool HasDataObjectPropLink() const { return mpDopLink != nullptr; }
    VDataObjectPropLink* GetDataObjectPropLink() const { return mpDopLink; }
    void SetDataObjectPropLink(VDataObjectPropLink* p_pLink) { AssignTyped(mpDopLink, p_pLink); }

private:
    VDataObjectPropLink* mpDopLink = nullptr;
};

class ODXMODEL_API VLengthKey : public VParamWithDataObjectProp {
    ODXMODEL_ELEMENT(VLengthKey)
    explicit VLengthKey(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLengthKey);
    void Accept(VParamVisitor& p_visitor) override;
};

// Has two independent coordinates: the inherited byte position places the PARAM in its own
// message, while the request byte position and the byte length name the bytes of the request it is
// matched with.
class ODXMODEL_API VMatchingRequestParam : public VPositionableParam {
    ODXMODEL_ELEMENT(VMatchingRequestParam)
    explicit VMatchingRequestParam(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagMatchingRequestParam);
    void Accept(VParamVisitor& p_visitor) override;

    bool HasRequestBytePos() const { return mRequestBytePos.has_value(); }
    // Signed, unlike the inherited byte position, so a negative value survives storing and
    // reading: -1 comes back as -1. An absent value reads 0, which HasRequestBytePos tells apart
    // from a given 0.
    std::int64_t GetRequestBytePos() const { return mRequestBytePos.value_or(0); }
    void SetRequestBytePos(std::int64_t p_position) { mRequestBytePos = p_position; }
    bool HasByteLength() const { return mByteLength.has_value(); }
    std::uint64_t GetByteLength() const { return mByteLength.value_or(0); }
    void SetByteLength(std::uint64_t p_length) { mByteLength = p_length; }

private:
    std::optional<std::int64_t> mRequestBytePos;
    std::optional<std::uint64_t> mByteLength;
};

// Differs from VCodedConst in holding a list of coded values instead of a single one, all sharing
// one DIAG-CODED-TYPE.
class ODXMODEL_API VNrcConst : public VPositionableParam {
    ODXMODEL_ELEMENT(VNrcConst)
    explicit VNrcConst(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagNrcConst);
    void Accept(VParamVisitor& p_visitor) override;

    // CODED-VALUES in document order.
    const std::vector<std::wstring>& GetCodedValues() const { return mCodedValues; }
    // Gives direct write access to the list, as there is no setter for it. Adding values can move
    // the stored texts, so references to single entries must not be kept across a change. An empty
    // list is the only sign that no values were given.
    std::vector<std::wstring>& CodedValues() { return mCodedValues; }
    bool HasDiagCodedType() const { return mpCodedType != nullptr; }
    VDiagCodedType* GetDiagCodedType() const { return mpCodedType; }
    void SetDiagCodedType(VDiagCodedType* p_pType);

private:
    std::vector<std::wstring> mCodedValues;
    VDiagCodedType* mpCodedType = nullptr;
};

class ODXMODEL_API VPhysConst : public VParamWithDataObjectProp {
    ODXMODEL_ELEMENT(VPhysConst)
    explicit VPhysConst(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagPhysConst);
    void Accept(VParamVisitor& p_visitor) override;

    // PHYS-CONSTANT-VALUE text; null when absent.
    bool HasPhysConstantValue() const { return mValue.has_value(); }
    const std::wstring* GetPhysConstantValue() const { return mValue ? &*mValue : nullptr; }
    void SetPhysConstantValue(std::wstring p_value) { mValue = std::move(p_value); }

private:
    std::optional<std::wstring> mValue;
};

class ODXMODEL_API VReserved : public VPositionableParam {
    ODXMODEL_ELEMENT(VReserved)
    explicit VReserved(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagReserved);
    void Accept(VParamVisitor& p_visitor) override;

    bool HasBitLength() const { return mBitLength.has_value(); }
    // Counts bits, not bytes: a gap of one and a half bytes is 12. An absent length reads 0.
    std::uint64_t GetBitLength() const { return mBitLength.value_or(0); }
    void SetBitLength(std::uint64_t p_bitLength) { mBitLength = p_bitLength; }

private:
    std::optional<std::uint64_t> mBitLength;
};

class ODXMODEL_API VSystem : public VParamWithDataObjectProp {
    ODXMODEL_ELEMENT(VSystem)
    explicit VSystem(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSystem);
    void Accept(VParamVisitor& p_visitor) override;

    // @SYSPARAM.
    bool HasSysparam() const { return mbHasSysparam; }
    // Empty until SetSysparam was called; HasSysparam separates that from a text that was set but
    // is empty.
    const std::wstring& GetSysparam() const { return mSysparam; }
    void SetSysparam(std::wstring p_value)
    {
        mSysparam = std::move(p_value);
        // Must be set together with the text, since the string alone cannot express absence.
        // Nothing resets it, so the attribute counts as given from the first call on.
        mbHasSysparam = true;
    }

private:
    std::wstring mSysparam;
    bool mbHasSysparam = false;
};

// Derives from VParam directly, so code that handles positions through VPositionableParam does not
// reach this kind.
class ODXMODEL_API VTableEntry : public VParam {
    ODXMODEL_ELEMENT(VTableEntry)
    // TARGET; a value the model does not know reads eTargetUnknown.
    enum VTarget : std::int32_t {
        KEY = 0,
        STRUCT = 1,
        eTargetUnknown = 2,
    };

    explicit VTableEntry(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableEntry);
    void Accept(VParamVisitor& p_visitor) override;

    bool HasTarget() const { return mTarget.has_value(); }
    // Reads eTargetUnknown in two cases: no TARGET was given, or one was given that is not known.
    // HasTarget is false in the first and true in the second.
    VTarget GetTarget() const { return mTarget.value_or(eTargetUnknown); }
    void SetTarget(VTarget p_target) { mTarget = p_target; }
    bool HasTableRowRef() const { return mpRowLink != nullptr; }
    VTableRowLink* GetTableRowRef() const { return mpRowLink; }
    void SetTableRowRef(VTableRowLink* p_pLink) { AssignTyped(mpRowLink, p_pLink); }

private:
    std::optional<VTarget> mTarget;
    VTableRowLink* mpRowLink = nullptr;
};

// TABLE-REF with an optional TABLE-ROW-SNREF, one way a TABLE-KEY names its
// table (a group of the XML, kept as an element below the TABLE-KEY).
class ODXMODEL_API VOdxlinkToTable : public VOdxElement, public IOdxlinkToTableSnrefToTableTableRowLinkChoice {
    ODXMODEL_ELEMENT(VOdxlinkToTable)
    explicit VOdxlinkToTable(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagOdxlinkToTable);
    VOdxElement& GetChoiceElement() override { return *this; }
    // Overrides only the answer for its own alternative; the questions about the other
    // alternatives keep the answers of the interface.
    bool IsOdxlinkToTable() const override { return true; }
    VOdxlinkToTable* AsOdxlinkToTable() override { return this; }

    bool HasTableRef() const { return mpTable != nullptr; }
    VTableLink* GetTableRef() const { return mpTable; }
    void SetTableRef(VTableLink* p_pLink) { AssignTyped(mpTable, p_pLink); }
    // The row is optional, so a null here is normal and means that the TABLE-KEY names only the
    // table.
    bool HasTableRowSnref() const { return mpRow != nullptr; }
    VTableRowLink* GetTableRowSnref() const { return mpRow; }
    void SetTableRowSnref(VTableRowLink* p_pLink) { AssignTyped(mpRow, p_pLink); }

private:
    VTableLink* mpTable = nullptr;
    VTableRowLink* mpRow = nullptr;
};

// TABLE-SNREF with an optional TABLE-ROW-SNREF.
class ODXMODEL_API VSnrefToTable : public VOdxElement, public IOdxlinkToTableSnrefToTableTableRowLinkChoice {
    // Stores the same two link types as VOdxlinkToTable; being a class of its own is what tells a
    // choice made by short name from one made by reference.
    ODXMODEL_ELEMENT(VSnrefToTable)
    explicit VSnrefToTable(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSnrefToTable);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsSnrefToTable() const override { return true; }
    VSnrefToTable* AsSnrefToTable() override { return this; }

    bool HasTableSnref() const { return mpTable != nullptr; }
    VTableLink* GetTableSnref() const { return mpTable; }
    void SetTableSnref(VTableLink* p_pLink) { AssignTyped(mpTable, p_pLink); }
    bool HasTableRowSnref() const { return mpRow != nullptr; }
    VTableRowLink* GetTableRowSnref() const { return mpRow; }
    void SetTableRowSnref(VTableRowLink* p_pLink) { AssignTyped(mpRow, p_pLink); }

private:
    VTableLink* mpTable = nullptr;
    VTableRowLink* mpRow = nullptr;
};

class ODXMODEL_API VTableKey : public VPositionableParam {
    ODXMODEL_ELEMENT(VTableKey)
    explicit VTableKey(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableKey);
    void Accept(VParamVisitor& p_visitor) override;

    // True for whichever of the three alternatives is set; the Is and As methods of the returned
    // choice tell which one.
    bool HasOdxlinkToTableSnrefToTableTableRowLinkChoice() const { return mpChoice != nullptr; }
    // The slot is typed as VOdxElement, but the caller gets the choice interface. Both are
    // separate bases of VOdxlinkToTable and VSnrefToTable, so getting from one to the other takes
    // a cast that looks at the real object, such as dynamic_cast; a plain static_cast does not
    // lead across.
    IOdxlinkToTableSnrefToTableTableRowLinkChoice* GetOdxlinkToTableSnrefToTableTableRowLinkChoice() const;
    // Shares one slot with the next two setters, so the alternatives exclude each other: after
    // SetOdxlinkToTable and then SetTableRowLink only the row link is the choice.
    void SetOdxlinkToTable(VOdxlinkToTable* p_pChoice) { AssignChild(mpChoice, p_pChoice); }
    void SetSnrefToTable(VSnrefToTable* p_pChoice) { AssignChild(mpChoice, p_pChoice); }
    void SetTableRowLink(VTableRowLink* p_pChoice) { AssignChild(mpChoice, p_pChoice); }

private:
    VOdxElement* mpChoice = nullptr;
};

// Names its table only indirectly: it links to a TABLE-KEY, and that PARAM holds the choice of
// table or row.
class ODXMODEL_API VTableStruct : public VPositionableParam {
    ODXMODEL_ELEMENT(VTableStruct)
    explicit VTableStruct(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableStruct);
    void Accept(VParamVisitor& p_visitor) override;

    // TABLE-KEY-REF or TABLE-KEY-SNREF.
    bool HasTableKeyLink() const { return mpKeyLink != nullptr; }
    VTableKeyLink* GetTableKeyLink() const { return mpKeyLink; }
    void SetTableKeyLink(VTableKeyLink* p_pLink) { AssignTyped(mpKeyLink, p_pLink); }

private:
    VTableKeyLink* mpKeyLink = nullptr;
};

// Does not derive from VParamWithDataObjectProp, because its link is a VDopBaseLink and not a
// VDataObjectPropLink. Code that collects DOP links through that base class must treat this kind
// separately.
class ODXMODEL_API VValue : public VPositionableParam {
    ODXMODEL_ELEMENT(VValue)
    explicit VValue(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagValue);
    void Accept(VParamVisitor& p_visitor) override;

    bool HasPhysicalDefaultValue() const { return mDefault.has_value(); }
    // Gives a reference where VPhysConst gives a pointer for its text, so absence shows only in
    // HasPhysicalDefaultValue.
    const std::wstring& GetPhysicalDefaultValue() const;
    void SetPhysicalDefaultValue(std::wstring p_value) { mDefault = std::move(p_value); }
    // DOP-REF or DOP-SNREF.
    bool HasDopBaseLink() const { return mpDopLink != nullptr; }
    VDopBaseLink* GetDopBaseLink() const { return mpDopLink; }
    void SetDopBaseLink(VDopBaseLink* p_pLink) { AssignTyped(mpDopLink, p_pLink); }

private:
    std::optional<std::wstring> mDefault;
    VDopBaseLink* mpDopLink = nullptr;
};

// PARAMS.
ODXMODEL_COLLECTION(VParamCollection, VParam, eTagParams)

}  // namespace NODX220
