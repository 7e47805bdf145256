// References between ODX elements.
//
// A reference element of the XML (DOP-REF, DOP-SNREF, TABLE-ROW-REF, ...) is a
// link object: an element of one of the V...Link classes below, named by its
// tag. It holds its reference data as a child, an ODXLINK (VOdxlink: ID-REF,
// DOCREF, DOCTYPE, REVISION) or an SNREF (VSnref: SHORT-NAME), and it may be
// bound directly to its target by a setter (generated elements).
//
// Resolution (Has<Target>/Get<Target>):
// - a bound target resolves in every layer;
// - an ODXLINK resolves by ID through the index of all documents of the load;
//   with DOCREF only among elements whose layer, DIAG-LAYER-CONTAINER or
//   category has that SHORT-NAME (DOCTYPE, when it names a category kind
//   other than LAYER and CONTAINER, must match it); without DOCREF an element
//   of the referencing element's own layer, then of its own category, then
//   any other is taken. The layer argument plays no part;
// - an SNREF resolves by SHORT-NAME in the given DIAG-LAYER: in its
//   DIAG-DATA-DICTIONARY-SPEC, then in the layers it inherits from through
//   PARENT-REFs, ECU-SHARED-DATA first, then the higher ODX priority
//   (ECU-VARIANT, BASE-VARIANT, FUNCTIONAL-GROUP, PROTOCOL), leaving out names
//   the PARENT-REF does not inherit (NOT-INHERITED-DOPS, -TABLES). The
//   layer-free forms use the layer the link stands in. TABLE-ROW-SNREF looks
//   among the rows of the table named beside it, TABLE-KEY-SNREF among the
//   PARAMs of the REQUEST or RESPONSE, DTC-SNREF and NOT-INHERITED-DTC-SNREF
//   among the DTCs of the DTC-DOP named by the DTC-DOP-REF beside them.
// A target of another class than the link's does not resolve. A reference
// that does not resolve answers false and null; it is never an error.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <utility>

#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

class VDiagLayer;
class VDopBase;
class VDataObjectProp;
class VStructure;
class VBasicStructure;
class VEnvData;
class VEnvDataDesc;
class VTable;
class VTableRow;
class VTableKey;
class VRequest;
class VResponse;
class VDtcDop;
class VDtc;
class VUnit;
class VPhysicalDimension;
class VLengthKey;
class VLibrary;
class VSdgCaption;
class VLink;

// What a link remembers of a resolution: atomic, so that links may be
// resolved from several threads at once, and empty again in a copied element,
// which resolves afresh.
template <class T>
struct VResolutionMemo {
    std::atomic<T> mValue{};
    VResolutionMemo() = default;
    VResolutionMemo(const VResolutionMemo&) {}
    VResolutionMemo& operator=(const VResolutionMemo&) = delete;
};

// The reference data of a link: an ODXLINK or an SNREF.
class ODXMODEL_API VReference : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VReference)
    using VOdxElement::VOdxElement;
    // The target of the link the reference belongs to (its parent),
    // resolved without a layer; for a reference outside a link, null (SNREF)
    // or the element found by ID (ODXLINK).
    VOdxElement* GetTarget() const;
};

class ODXMODEL_API VOdxlink : public VReference {
    ODXMODEL_ELEMENT(VOdxlink)
    explicit VOdxlink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagOdxlink);

    bool HasIdRef() const { return mbHasIdRef; }
    const std::wstring& GetIdRef() const { return mIdRef; }
    void SetIdRef(std::wstring p_idRef);
    bool HasDocref() const { return !mDocref.empty(); }
    const std::wstring& GetDocref() const { return mDocref; }
    void SetDocref(std::wstring p_docref);
    bool HasDoctype() const { return !mDoctype.empty(); }
    const std::wstring& GetDoctype() const { return mDoctype; }
    void SetDoctype(std::wstring p_doctype) { mDoctype = std::move(p_doctype); }
    bool HasRevision() const { return !mRevision.empty(); }
    const std::wstring& GetRevision() const { return mRevision; }
    void SetRevision(std::wstring p_revision) { mRevision = std::move(p_revision); }

private:
    friend class VLink;
    void ForgetResolutions();

    std::wstring mIdRef;
    std::wstring mDocref;
    std::wstring mDoctype;
    std::wstring mRevision;
    bool mbHasIdRef = false;
    // Whether a link remembers what this reference resolved to.
    mutable VResolutionMemo<bool> mResolved;
};

class ODXMODEL_API VSnref : public VReference {
    ODXMODEL_ELEMENT(VSnref)
    explicit VSnref(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSnref);

    // The SHORT-NAME the reference names (its @SHORT-NAME).
    const std::wstring& GetReferencedShortName() const { return mShortNameRef; }
    void SetReferencedShortName(std::wstring p_name) { mShortNameRef = std::move(p_name); }

private:
    std::wstring mShortNameRef;
};

// Base of every link class.
class ODXMODEL_API VLink : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VLink)
    VLink(VOdxElement* p_pParent, VOdxTagEnum p_tag);
    VLink* AsLink() override { return this; }
    using VOdxElement::AsLink;

    // The reference data (ODXLINK or SNREF).
    bool HasLink() const { return mpLink != nullptr; }
    VReference* GetLink() const { return mpLink; }
    void SetLink(VReference* p_pLink);
    bool IsOdxlink() const;
    bool IsSnref() const;
    VOdxlink* GetOdxlink() const;
    VSnref* GetSnref() const;
    // The referenced ID (ODXLINK) or SHORT-NAME (SNREF); empty without.
    const std::wstring& GetReferenceText() const;

    // A target set directly; it wins over the reference data.
    bool HasBoundTarget() const { return mpTarget != nullptr; }
    VOdxElement* GetBoundTarget() const { return mpTarget; }
    void SetBoundTarget(VOdxElement* p_pTarget) { mpTarget = p_pTarget; }

    // The target as the link class's Get gives it: null when unresolved or
    // of another class. With a null layer the layer the link stands in is
    // used.
    VOdxElement* ResolveTarget(const VDiagLayer* p_pLayer = nullptr) const;

protected:
    using VAcceptFn = bool (*)(const VOdxElement*);
    VOdxElement* Resolve(const VDiagLayer* p_pLayer, VAcceptFn p_accept) const;
    // Resolution of the SHORT-NAME of an SNREF; by default among the
    // DOP-BASEs of the layer (with inheritance).
    virtual VOdxElement* ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                                      VAcceptFn p_accept) const;
    // The class test of the link's target kind.
    virtual VAcceptFn GetAcceptFunction() const;

private:
    VOdxElement* ResolveOdxlinkOf(const VOdxlink& p_odxlink, VAcceptFn p_accept) const;

    VReference* mpLink = nullptr;
    VOdxElement* mpTarget = nullptr;
    // The element an ODXLINK without DOCREF found as the only one of its ID
    // (null: none), valid while the model's resolution count is the one
    // kept beside it (0: nothing kept). Such an answer does not depend on
    // where the link stands, and a whole-document import resolves each link
    // many times.
    mutable VResolutionMemo<std::uint64_t> mSoleGeneration;
    mutable VResolutionMemo<VOdxElement*> mpSole;
};

// Has/Get/Set of one target kind of a link class.
#define ODXMODEL_LINK_TARGET(p_target, p_name)                                  \
    bool Has##p_name() const { return Get##p_name() != nullptr; }               \
    bool Has##p_name(const VDiagLayer& p_layer) const { return Get##p_name(&p_layer) != nullptr; } \
    bool Has##p_name(const VDiagLayer* p_pLayer) const { return Get##p_name(p_pLayer) != nullptr; } \
    p_target* Get##p_name() const { return Get##p_name(static_cast<const VDiagLayer*>(nullptr)); } \
    p_target* Get##p_name(const VDiagLayer& p_layer) const { return Get##p_name(&p_layer); } \
    p_target* Get##p_name(const VDiagLayer* p_pLayer) const;                   \
    void Set##p_name(p_target* p_pTarget);

// DOP-REF, DOP-SNREF, DOP-BASE-REF, DOP-BASE-SNREF: any DOP-BASE.
class ODXMODEL_API VDopBaseLink : public VLink {
    ODXMODEL_ELEMENT(VDopBaseLink)
    explicit VDopBaseLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDopRef);
    ODXMODEL_LINK_TARGET(VDopBase, DopBase)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// DYN-END-DOP-REF of a DYNAMIC-ENDMARKER-FIELD, with its TERMINATION-VALUE.
class ODXMODEL_API VDynEndDopRef : public VDopBaseLink {
    ODXMODEL_ELEMENT(VDynEndDopRef)
    explicit VDynEndDopRef(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDynEndDopRef);
    bool HasTerminationValue() const { return mbHasTerminationValue; }
    const std::wstring& GetTerminationValue() const { return mTerminationValue; }
    void SetTerminationValue(std::wstring p_value)
    {
        mTerminationValue = std::move(p_value);
        mbHasTerminationValue = true;
    }

private:
    std::wstring mTerminationValue;
    bool mbHasTerminationValue = false;
};

// DATA-OBJECT-PROP-REF/-SNREF, KEY-DOP-REF and the DOP-REF of PHYS-CONST,
// SYSTEM and LENGTH-KEY: a DATA-OBJECT-PROP.
class ODXMODEL_API VDataObjectPropLink : public VLink, public IDataObjectPropLinkStructureLinkChoice {
    ODXMODEL_ELEMENT(VDataObjectPropLink)
    explicit VDataObjectPropLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDataObjectPropRef);
    ODXMODEL_LINK_TARGET(VDataObjectProp, DataObjectProp)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsDataObjectPropLink() const override { return true; }
    VDataObjectPropLink* AsDataObjectPropLink() override { return this; }
    bool HasDataObjectPropRef() const override { return IsOdxlink(); }
    bool HasDataObjectPropSnref() const override { return IsSnref(); }

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// STRUCTURE-REF/-SNREF: a STRUCTURE.
class ODXMODEL_API VStructureLink : public VLink, public IDataObjectPropLinkStructureLinkChoice {
    ODXMODEL_ELEMENT(VStructureLink)
    explicit VStructureLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagStructureRef);
    ODXMODEL_LINK_TARGET(VStructure, Structure)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsStructureLink() const override { return true; }
    VStructureLink* AsStructureLink() override { return this; }
    bool HasStructureRef() const override { return IsOdxlink(); }
    bool HasStructureSnref() const override { return IsSnref(); }

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// BASIC-STRUCTURE-REF/-SNREF of a field: a STRUCTURE or ENV-DATA.
class ODXMODEL_API VBasicStructureLink : public VLink, public IBasicStructureLinkEnvDataDescLinkChoice {
    ODXMODEL_ELEMENT(VBasicStructureLink)
    explicit VBasicStructureLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagBasicStructureRef);
    ODXMODEL_LINK_TARGET(VBasicStructure, BasicStructure)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsBasicStructureLink() const override { return true; }
    VBasicStructureLink* AsBasicStructureLink() override { return this; }
    bool HasBasicStructureRef() const override { return IsOdxlink(); }
    bool HasBasicStructureSnref() const override { return IsSnref(); }

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// ENV-DATA-DESC-REF/-SNREF of a field.
class ODXMODEL_API VEnvDataDescLink : public VLink, public IBasicStructureLinkEnvDataDescLinkChoice {
    ODXMODEL_ELEMENT(VEnvDataDescLink)
    explicit VEnvDataDescLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEnvDataDescRef);
    ODXMODEL_LINK_TARGET(VEnvDataDesc, EnvDataDesc)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsEnvDataDescLink() const override { return true; }
    VEnvDataDescLink* AsEnvDataDescLink() override { return this; }
    bool HasEnvDataDescRef() const override { return IsOdxlink(); }
    bool HasEnvDataDescSnref() const override { return IsSnref(); }

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// ENV-DATA-REF of an ENV-DATA-DESC.
class ODXMODEL_API VEnvDataLink : public VLink {
    ODXMODEL_ELEMENT(VEnvDataLink)
    explicit VEnvDataLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEnvDataRef);
    ODXMODEL_LINK_TARGET(VEnvData, EnvData)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// TABLE-REF/-SNREF.
class ODXMODEL_API VTableLink : public VLink {
    ODXMODEL_ELEMENT(VTableLink)
    explicit VTableLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableRef);
    ODXMODEL_LINK_TARGET(VTable, Table)

protected:
    VAcceptFn GetAcceptFunction() const override;
    VOdxElement* ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                              VAcceptFn p_accept) const override;
};

// TABLE-ROW-REF (by ID) or TABLE-ROW-SNREF (among the rows of the table named
// beside it).
class ODXMODEL_API VTableRowLink : public VLink, public IRowWrapper,
                                   public IOdxlinkToTableSnrefToTableTableRowLinkChoice {
    ODXMODEL_ELEMENT(VTableRowLink)
    explicit VTableRowLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableRowRef);
    ODXMODEL_LINK_TARGET(VTableRow, TableRow)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsTableRowLink() const override { return true; }
    VTableRowLink* AsTableRowLink() override { return this; }

protected:
    VAcceptFn GetAcceptFunction() const override;
    VOdxElement* ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                              VAcceptFn p_accept) const override;
};

// TABLE-KEY-REF (by ID) or TABLE-KEY-SNREF (among the PARAMs of a REQUEST or
// RESPONSE; the layer-free form uses the one the link stands in).
class ODXMODEL_API VTableKeyLink : public VLink {
    ODXMODEL_ELEMENT(VTableKeyLink)
    explicit VTableKeyLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableKeyRef);

    bool HasTableKey() const { return GetTableKey() != nullptr; }
    bool HasTableKey(const VRequest& p_request) const { return GetTableKey(p_request) != nullptr; }
    bool HasTableKey(const VResponse& p_response) const { return GetTableKey(p_response) != nullptr; }
    VTableKey* GetTableKey() const;
    VTableKey* GetTableKey(const VRequest& p_request) const;
    VTableKey* GetTableKey(const VResponse& p_response) const;
    void SetTableKey(VTableKey* p_pTableKey);

protected:
    VAcceptFn GetAcceptFunction() const override;
    VOdxElement* ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                              VAcceptFn p_accept) const override;

private:
    VTableKey* FindInMessage(const VOdxElement* p_pMessage) const;
};

// DTC-DOP-REF.
class ODXMODEL_API VDtcDopLink : public VLink {
    ODXMODEL_ELEMENT(VDtcDopLink)
    explicit VDtcDopLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDtcDopRef);
    ODXMODEL_LINK_TARGET(VDtcDop, DtcDop)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// DTC-REF (by ID; also an entry of DTCS), DTC-SNREF and
// NOT-INHERITED-DTC-SNREF (among the DTCs of the DTC-DOP named by the
// DTC-DOP-REF beside them).
class ODXMODEL_API VDtcLink : public VLink, public IDtcProxy {
    ODXMODEL_ELEMENT(VDtcLink)
    explicit VDtcLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDtcRef);
    ODXMODEL_LINK_TARGET(VDtc, Dtc)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsDtcRef() const override { return true; }
    VDtcLink* AsDtcRef() override { return this; }

protected:
    VAcceptFn GetAcceptFunction() const override;
    VOdxElement* ResolveSnref(const std::wstring& p_name, const VDiagLayer* p_pLayer,
                              VAcceptFn p_accept) const override;
};

// UNIT-REF.
class ODXMODEL_API VUnitLink : public VLink {
    ODXMODEL_ELEMENT(VUnitLink)
    explicit VUnitLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagUnitRef);
    ODXMODEL_LINK_TARGET(VUnit, Unit)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// PHYSICAL-DIMENSION-REF.
class ODXMODEL_API VPhysicalDimensionLink : public VLink {
    ODXMODEL_ELEMENT(VPhysicalDimensionLink)
    explicit VPhysicalDimensionLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagPhysicalDimensionRef);
    ODXMODEL_LINK_TARGET(VPhysicalDimension, PhysicalDimension)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// LENGTH-KEY-REF of a PARAM-LENGTH-INFO-TYPE: a LENGTH-KEY PARAM.
class ODXMODEL_API VLengthKeyLink : public VLink {
    ODXMODEL_ELEMENT(VLengthKeyLink)
    explicit VLengthKeyLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLengthKeyRef);
    ODXMODEL_LINK_TARGET(VLengthKey, LengthKey)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// LIBRARY-REF of a PROG-CODE.
class ODXMODEL_API VLibraryLink : public VLink {
    ODXMODEL_ELEMENT(VLibraryLink)
    explicit VLibraryLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLibraryRef);
    ODXMODEL_LINK_TARGET(VLibrary, Library)

protected:
    VAcceptFn GetAcceptFunction() const override;
};

// SDG-CAPTION-REF.
class ODXMODEL_API VSdgCaptionLink : public VLink, public ISdgCaptionLinkSdgCaptionChoice {
    ODXMODEL_ELEMENT(VSdgCaptionLink)
    explicit VSdgCaptionLink(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSdgCaptionRef);
    ODXMODEL_LINK_TARGET(VSdgCaption, SdgCaption)

    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsSdgCaptionLink() const override { return true; }
    VSdgCaptionLink* AsSdgCaptionLink() override { return this; }

protected:
    VAcceptFn GetAcceptFunction() const override;
};

ODXMODEL_COLLECTION(VDopBaseLinkCollection, VDopBaseLink, eTagNone)
ODXMODEL_COLLECTION(VEnvDataLinkCollection, VEnvDataLink, eTagEnvDataRefs)
ODXMODEL_COLLECTION(VDtcLinkCollection, VDtcLink, eTagNotInheritedDtcSnrefs)
ODXMODEL_COLLECTION(VUnitLinkCollection, VUnitLink, eTagUnitRefs)
ODXMODEL_COLLECTION(VLibraryLinkCollection, VLibraryLink, eTagLibraryRefs)

}  // namespace NODX220
