// The complex DOP-BASEs: STRUCTURE and ENV-DATA (basic structures),
// ENV-DATA-DESC, the four fields and MUX with SWITCH-KEY, CASEs and
// DEFAULT-CASE.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "odxmodel/CompuMethod.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/Param.h"

namespace NODX220 {

// Common base of the structures, fields, ENV-DATA-DESC and MUX below, so that code can hold one of
// them without knowing which. It declares no data of its own; the tag is passed up by the concrete
// class.
class ODXMODEL_API VComplexDop : public VDopBase {
    ODXMODEL_ABSTRACT_ELEMENT(VComplexDop)
    VComplexDop(VOdxElement* p_pParent, VOdxTagEnum p_tag);
};

// STRUCTURE and ENV-DATA: optional BYTE-SIZE and PARAMS.
class ODXMODEL_API VBasicStructure : public VComplexDop {
    ODXMODEL_ABSTRACT_ELEMENT(VBasicStructure)
    VBasicStructure(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    bool HasByteSize() const { return mByteSize.has_value(); }
    // Returns 0 both for an absent BYTE-SIZE and for a stored 0. Ask HasByteSize() where the
    // difference matters.
    std::uint64_t GetByteSize() const { return mByteSize.value_or(0); }
    void SetByteSize(std::uint64_t p_size) { mByteSize = p_size; }
    // Makes BYTE-SIZE absent again. SetByteSize(0) does not do that: it leaves HasByteSize() true.
    void ClearByteSize() { mByteSize.reset(); }
    // PARAMS; ParamCollection() makes an empty list when there is none.
    bool HasParamCollection() const { return mpParams != nullptr; }
    VParamCollection& ParamCollection();
    // The way to look at PARAMS without creating them: it returns null when there is no list,
    // whereas ParamCollection() would make one and turn HasParamCollection() true.
    VParamCollection* GetParamCollection() const { return mpParams; }

private:
    std::optional<std::uint64_t> mByteSize;
    VParamCollection* mpParams = nullptr;
};

// Adds visibility to the size and parameters of VBasicStructure. The tag is a constructor argument
// with a default, so the same class can stand under another element name.
class ODXMODEL_API VStructure : public VBasicStructure {
    ODXMODEL_ELEMENT(VStructure)
    explicit VStructure(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagStructure);
    // Declared in the concrete classes and not in VBasicStructure or VField, so that a visitor can
    // be given the exact type. A new concrete DOP needs its own override.
    void Accept(VDopBaseVisitor& p_visitor) override;

    // @IS-VISIBLE, true when absent.
    bool HasIsVisible() const { return mVisible.has_value(); }
    bool IsVisible() const { return mVisible.value_or(true); }
    void SetIsVisible(bool p_visible) { mVisible = p_visible; }

private:
    // Has three states. Empty and true both read as visible, and HasIsVisible() is what tells them
    // apart.
    std::optional<bool> mVisible;
};

// A basic structure tied to trouble codes: its parameters apply either to the listed DTC values
// or, with the flag set, to all of them.
class ODXMODEL_API VEnvData : public VBasicStructure {
    ODXMODEL_ELEMENT(VEnvData)
    explicit VEnvData(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEnvData);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasAllValue() const { return mbAllValue; }
    // Changes the flag alone. DTC values already in the list stay there, so a caller that switches
    // between the two forms has to empty the list itself.
    void SetAllValue(bool p_allValue) { mbAllValue = p_allValue; }
    // DTC-VALUES in document order.
    const std::vector<std::uint64_t>& GetDtcValues() const { return mDtcValues; }
    // Direct access for filling the list. Nothing here sorts it or drops duplicates, so the order
    // of insertion is the order that readers see.
    std::vector<std::uint64_t>& DtcValues() { return mDtcValues; }

private:
    std::vector<std::uint64_t> mDtcValues;
    bool mbAllValue = false;
};

// Stands before VEnvDataDesc because that class names VEnvDataCollection in its interface and its
// members.
ODXMODEL_COLLECTION(VEnvDataCollection, VEnvData, eTagEnvDatas)

class ODXMODEL_API VEnvDataDesc : public VComplexDop {
    ODXMODEL_ELEMENT(VEnvDataDesc)
    explicit VEnvDataDesc(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEnvDataDesc);
    void Accept(VDopBaseVisitor& p_visitor) override;

    // PARAM-SNREF / PARAM-SNPATHREF: the SHORT-NAME (path) of the PARAM that
    // selects the ENV-DATA.
    bool HasParamSnref() const { return mParamSnref.has_value(); }
    // Returns a reference and so cannot report absence by a null; ask HasParamSnref() first.
    const std::wstring& GetParamSnref() const;
    // Leaves mParamSnpathref as it is. The name and the path are separate optionals, so both can
    // be present at once if a caller sets both.
    void SetParamSnref(std::wstring p_name) { mParamSnref = std::move(p_name); }
    bool HasParamSnpathref() const { return mParamSnpathref.has_value(); }
    const std::wstring& GetParamSnpathref() const;
    void SetParamSnpathref(std::wstring p_path) { mParamSnpathref = std::move(p_path); }
    // ENV-DATA-REFS; EnvDataLinkCollection() makes an empty list on first
    // use.
    bool HasEnvDataLinkCollection() const { return mpLinks != nullptr; }
    // Calling this makes HasEnvDataLinkCollection() true. There is no getter that returns null, as
    // there is for PARAMS, so code that must not alter the element asks the Has method first.
    VEnvDataLinkCollection& EnvDataLinkCollection();
    // ENV-DATAS written inside the ENV-DATA-DESC.
    bool HasEnvDataCollection() const { return mpEnvDatas != nullptr; }
    // Holds the ENV-DATA elements themselves, while the link collection holds references to
    // others. A search for the matching ENV-DATA has to consider both lists.
    VEnvDataCollection& EnvDataCollection();

private:
    std::optional<std::wstring> mParamSnref;
    std::optional<std::wstring> mParamSnpathref;
    VEnvDataLinkCollection* mpLinks = nullptr;
    VEnvDataCollection* mpEnvDatas = nullptr;
};

// The four fields: BASIC-STRUCTURE-REF/-SNREF or ENV-DATA-DESC-REF/-SNREF.
class ODXMODEL_API VField : public VComplexDop {
    // A field repeats one item layout, which the link held here names. The subclasses differ in
    // how the number of items is found: a fixed count, a count read from the data, an end marker
    // or the end of the PDU.
    ODXMODEL_ABSTRACT_ELEMENT(VField)
    VField(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    bool HasBasicStructureLinkEnvDataDescLinkChoice() const { return mpChoice != nullptr; }
    IBasicStructureLinkEnvDataDescLinkChoice* GetBasicStructureLinkEnvDataDescLinkChoice() const;
    // Shares its slot with SetEnvDataDescLink, so a field has one alternative at a time and the
    // later call decides which.
    void SetBasicStructureLink(VBasicStructureLink* p_pLink) { AssignChild(mpChoice, p_pLink); }
    void SetEnvDataDescLink(VEnvDataDescLink* p_pLink) { AssignChild(mpChoice, p_pLink); }
    // Shortcuts for the two alternatives.
    bool HasBasicStructureLink() const { return GetBasicStructureLink() != nullptr; }
    // HasBasicStructureLink() goes through this getter because a filled mpChoice alone does not
    // tell which of the two links it is.
    VBasicStructureLink* GetBasicStructureLink() const;
    bool HasEnvDataDescLink() const { return GetEnvDataDescLink() != nullptr; }
    VEnvDataDescLink* GetEnvDataDescLink() const;
    // @IS-VISIBLE, true when absent.
    bool HasIsVisible() const { return mVisible.has_value(); }
    bool IsVisible() const { return mVisible.value_or(true); }
    void SetIsVisible(bool p_visible) { mVisible = p_visible; }

private:
    // Kept as the base element type because two different link classes can be stored here. The
    // getters narrow it to the wanted type.
    VOdxElement* mpChoice = nullptr;
    std::optional<bool> mVisible;
};

// A field whose extent is known from the model: with 3 items of 4 bytes, the third item starts 8
// bytes into the field.
class ODXMODEL_API VStaticField : public VField {
    ODXMODEL_ELEMENT(VStaticField)
    explicit VStaticField(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagStaticField);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasFixedNumberOfItems() const { return mFixedNumber.has_value(); }
    // An absent number reads as 0, the same as a field written with no items, so a check for
    // completeness needs HasFixedNumberOfItems().
    std::uint64_t GetFixedNumberOfItems() const { return mFixedNumber.value_or(0); }
    void SetFixedNumberOfItems(std::uint64_t p_value) { mFixedNumber = p_value; }
    bool HasItemByteSize() const { return mItemByteSize.has_value(); }
    // This is the distance from one item to the next. An absent size reads 0, with which the
    // position would not advance from item to item.
    std::uint64_t GetItemByteSize() const { return mItemByteSize.value_or(0); }
    void SetItemByteSize(std::uint64_t p_value) { mItemByteSize = p_value; }

private:
    std::optional<std::uint64_t> mFixedNumber;
    std::optional<std::uint64_t> mItemByteSize;
};

// DETERMINE-NUMBER-OF-ITEMS of a DYNAMIC-LENGTH-FIELD.
class ODXMODEL_API VDetermineNumberOfItems : public VOdxElement {
    ODXMODEL_ELEMENT(VDetermineNumberOfItems)
    explicit VDetermineNumberOfItems(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDetermineNumberOfItems);

    // The positions tell where the item count lies in the data, and the linked DATA-OBJECT-PROP
    // tells how to decode it.
    bool HasBytePosition() const { return mBytePosition.has_value(); }
    std::uint64_t GetBytePosition() const { return mBytePosition.value_or(0); }
    void SetBytePosition(std::uint64_t p_value) { mBytePosition = p_value; }
    bool HasBitPosition() const { return mBitPosition.has_value(); }
    std::uint64_t GetBitPosition() const { return mBitPosition.value_or(0); }
    // Stores the value as given; no range is enforced here, so a bit position that does not fit in
    // a byte is kept too.
    void SetBitPosition(std::uint64_t p_value) { mBitPosition = p_value; }
    bool HasDataObjectPropRef() const { return mpDopLink != nullptr; }
    VDataObjectPropLink* GetDataObjectPropRef() const { return mpDopLink; }
    void SetDataObjectPropRef(VDataObjectPropLink* p_pLink) { AssignTyped(mpDopLink, p_pLink); }

private:
    std::optional<std::uint64_t> mBytePosition;
    std::optional<std::uint64_t> mBitPosition;
    // Holds the exact link type, so reading it needs no narrowing, unlike the choice slot of
    // VField.
    VDataObjectPropLink* mpDopLink = nullptr;
};

// The item count comes from the data through DETERMINE-NUMBER-OF-ITEMS, and OFFSET tells where the
// first item begins.
class ODXMODEL_API VDynamicLengthField : public VField {
    ODXMODEL_ELEMENT(VDynamicLengthField)
    explicit VDynamicLengthField(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDynamicLengthField);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasOffset() const { return mOffset.has_value(); }
    std::uint64_t GetOffset() const { return mOffset.value_or(0); }
    void SetOffset(std::uint64_t p_value) { mOffset = p_value; }
    bool HasDetermineNumberOfItems() const { return mpDetermine != nullptr; }
    // Null until one is set, so it must be tested before the count's position or DOP is read
    // through it.
    VDetermineNumberOfItems* GetDetermineNumberOfItems() const { return mpDetermine; }
    void SetDetermineNumberOfItems(VDetermineNumberOfItems* p_p) { AssignTyped(mpDetermine, p_p); }

private:
    std::optional<std::uint64_t> mOffset;
    VDetermineNumberOfItems* mpDetermine = nullptr;
};

// The number of items is not stored: items follow one another until the value decoded with the end
// DOP equals the termination value.
class ODXMODEL_API VDynamicEndmarkerField : public VField {
    ODXMODEL_ELEMENT(VDynamicEndmarkerField)
    explicit VDynamicEndmarkerField(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDynamicEndmarkerField);
    void Accept(VDopBaseVisitor& p_visitor) override;

    // DYN-END-DOP-REF (ODX 2.0 files: DATA-OBJECT-PROP-REF) with its
    // TERMINATION-VALUE.
    bool HasDataObjectPropRef() const { return mpEndRef != nullptr; }
    VDynEndDopRef* GetDataObjectPropRef() const { return mpEndRef; }
    void SetDataObjectPropRef(VDynEndDopRef* p_pLink) { AssignTyped(mpEndRef, p_pLink); }

private:
    // Has a link type of its own, not VDataObjectPropLink, because the termination value travels
    // with the reference.
    VDynEndDopRef* mpEndRef = nullptr;
};

// Items repeat until the PDU ends. The two optional numbers bound how many there may be.
class ODXMODEL_API VEndOfPduField : public VField {
    ODXMODEL_ELEMENT(VEndOfPduField)
    explicit VEndOfPduField(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEndOfPduField);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasMaxNumberOfItems() const { return mMax.has_value(); }
    // An absent maximum reads as 0, which must not be taken as a limit of no items; test
    // HasMaxNumberOfItems() before comparing. An absent minimum reading 0 does no such harm, as it
    // demands nothing.
    std::uint64_t GetMaxNumberOfItems() const { return mMax.value_or(0); }
    void SetMaxNumberOfItems(std::uint64_t p_value) { mMax = p_value; }
    bool HasMinNumberOfItems() const { return mMin.has_value(); }
    std::uint64_t GetMinNumberOfItems() const { return mMin.value_or(0); }
    void SetMinNumberOfItems(std::uint64_t p_value) { mMin = p_value; }

private:
    std::optional<std::uint64_t> mMax;
    std::optional<std::uint64_t> mMin;
};

// Describes the value that selects a CASE of the MUX: where it lies and, through the linked DOP,
// how it is decoded.
class ODXMODEL_API VSwitchKey : public VOdxElement {
    ODXMODEL_ELEMENT(VSwitchKey)
    explicit VSwitchKey(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSwitchKey);

    bool HasBytePosition() const { return mBytePosition.has_value(); }
    std::uint64_t GetBytePosition() const { return mBytePosition.value_or(0); }
    void SetBytePosition(std::uint64_t p_value) { mBytePosition = p_value; }
    bool HasBitPosition() const { return mBitPosition.has_value(); }
    std::uint64_t GetBitPosition() const { return mBitPosition.value_or(0); }
    void SetBitPosition(std::uint64_t p_value) { mBitPosition = p_value; }
    // Takes BIT-POSITION back to absent, so that GetBitPosition() returns 0 and HasBitPosition()
    // false.
    void ClearBitPosition() { mBitPosition.reset(); }
    bool HasDataObjectPropRef() const { return mpDopLink != nullptr; }
    VDataObjectPropLink* GetDataObjectPropRef() const { return mpDopLink; }
    void SetDataObjectPropRef(VDataObjectPropLink* p_pLink) { AssignTyped(mpDopLink, p_pLink); }

private:
    std::optional<std::uint64_t> mBytePosition;
    std::optional<std::uint64_t> mBitPosition;
    VDataObjectPropLink* mpDopLink = nullptr;
};

// The content shared by CASE and DEFAULT-CASE: ELEMENT-ID and the optional
// STRUCTURE-REF/-SNREF.
class ODXMODEL_API VCaseBase : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VCaseBase)
    VCaseBase(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    bool HasStructureLink() const { return mpStructureLink != nullptr; }
    // Null is a regular state: a case without a structure is still a valid choice but has no
    // content to decode.
    VStructureLink* GetStructureLink() const { return mpStructureLink; }
    void SetStructureLink(VStructureLink* p_pLink) { AssignTyped(mpStructureLink, p_pLink); }

private:
    VStructureLink* mpStructureLink = nullptr;
};

// Applies when the switch key lies between the two limits. From 5 CLOSED to 8 OPEN, for example,
// the keys 5, 6 and 7 match.
class ODXMODEL_API VCase : public VCaseBase {
    ODXMODEL_ELEMENT(VCase)
    explicit VCase(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagCase);

    bool HasLowerLimit() const { return mpLower != nullptr; }
    VLimit* GetLowerLimit() const { return mpLower; }
    void SetLowerLimit(VLimit* p_pLimit) { AssignTyped(mpLower, p_pLimit); }
    bool HasUpperLimit() const { return mpUpper != nullptr; }
    VLimit* GetUpperLimit() const { return mpUpper; }
    // Neither setter compares the limits with each other, so a reversed pair is stored as it
    // comes.
    void SetUpperLimit(VLimit* p_pLimit) { AssignTyped(mpUpper, p_pLimit); }

private:
    VLimit* mpLower = nullptr;
    VLimit* mpUpper = nullptr;
};

// Derives from VCaseBase and not from VCase because it has no limits to test: it is what remains
// when no CASE matches.
class ODXMODEL_API VDefaultCase : public VCaseBase {
    ODXMODEL_ELEMENT(VDefaultCase)
    explicit VDefaultCase(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDefaultCase);
};

// Must precede VMux, which returns this collection by reference.
ODXMODEL_COLLECTION(VCaseCollection, VCase, eTagCases)

class ODXMODEL_API VMux : public VComplexDop {
    ODXMODEL_ELEMENT(VMux)
    explicit VMux(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagMux);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasBytePosition() const { return mBytePosition.has_value(); }
    // Position of the case content. The switch key has a BYTE-POSITION of its own, and the two
    // must not be mixed up.
    std::uint64_t GetBytePosition() const { return mBytePosition.value_or(0); }
    void SetBytePosition(std::uint64_t p_value) { mBytePosition = p_value; }
    bool HasSwitchKey() const { return mpSwitchKey != nullptr; }
    VSwitchKey* GetSwitchKey() const { return mpSwitchKey; }
    void SetSwitchKey(VSwitchKey* p_p) { AssignTyped(mpSwitchKey, p_p); }
    bool HasDefaultCase() const { return mpDefaultCase != nullptr; }
    VDefaultCase* GetDefaultCase() const { return mpDefaultCase; }
    // The default case is held apart from CASES, so a loop over the collection does not meet it
    // and has to fall back to it explicitly.
    void SetDefaultCase(VDefaultCase* p_p) { AssignTyped(mpDefaultCase, p_p); }
    // CASES; CaseCollection() makes an empty list on first use.
    bool HasCaseCollection() const { return mpCases != nullptr; }
    // As with the ENV-DATA lists, merely asking for the collection creates it. Test
    // HasCaseCollection() when an empty CASES would matter.
    VCaseCollection& CaseCollection();
    // @IS-VISIBLE, false when absent.
    bool HasIsVisible() const { return mVisible.has_value(); }
    // The default is the opposite of that in VStructure and VField, so code that handles
    // visibility for several DOP kinds must not assume one shared default.
    bool IsVisible() const { return mVisible.value_or(false); }
    void SetIsVisible(bool p_visible) { mVisible = p_visible; }

private:
    std::optional<std::uint64_t> mBytePosition;
    VSwitchKey* mpSwitchKey = nullptr;
    VDefaultCase* mpDefaultCase = nullptr;
    VCaseCollection* mpCases = nullptr;
    std::optional<bool> mVisible;
};

// List types for the remaining DOP kinds, each with its own tag. The ENV-DATA and CASE lists are
// declared further up because classes there already use them.
ODXMODEL_COLLECTION(VStructureCollection, VStructure, eTagStructures)
ODXMODEL_COLLECTION(VEnvDataDescCollection, VEnvDataDesc, eTagEnvDataDescs)
ODXMODEL_COLLECTION(VStaticFieldCollection, VStaticField, eTagStaticFields)
ODXMODEL_COLLECTION(VDynamicLengthFieldCollection, VDynamicLengthField, eTagDynamicLengthFields)
ODXMODEL_COLLECTION(VDynamicEndmarkerFieldCollection, VDynamicEndmarkerField, eTagDynamicEndmarkerFields)
ODXMODEL_COLLECTION(VEndOfPduFieldCollection, VEndOfPduField, eTagEndOfPduFields)
ODXMODEL_COLLECTION(VMuxCollection, VMux, eTagMuxs)

}  // namespace NODX220
