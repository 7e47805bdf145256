// DIAG-LAYER and its five kinds, DIAG-DATA-DICTIONARY-SPEC, REQUEST and the
// RESPONSEs, PARENT-REF, LIBRARY, and the DIAG-LAYER visitor.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "odxmodel/ComplexDop.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxElement.h"
#include "odxmodel/Param.h"
#include "odxmodel/Table.h"
#include "odxmodel/UnitSpec.h"

namespace NODX220 {

// Holds the diagnostic layers of an ODX model with the data they contain: a dictionary of DOPs and
// tables, requests, responses, sub-components, libraries and links to parent layers. Child lists
// are reached through accessors that create them on demand, while the Has methods only test a
// pointer and create nothing. Combined views gather several lists into one and keep a version
// number beside them to notice changes. A lookup by SHORT-NAME on a layer starts in its own
// dictionary and goes on to the parents, where the exclusion lists of each PARENT-REF apply. The
// concrete layers differ in their visitor operation, default tag and inheritance priority.
class VProtocol;
class VFunctionalGroup;
class VBaseVariant;
class VEcuVariant;
class VEcuSharedData;
class VDiagLayer;

// Operations in this order: PROTOCOL, FUNCTIONAL-GROUP, BASE-VARIANT,
// ECU-VARIANT, ECU-SHARED-DATA (the fifth), then the dispatch.
class ODXMODEL_API VDiagLayerVisitor {
public:
    virtual ~VDiagLayerVisitor();
    // One pure virtual per concrete layer kind, so a visitor that misses a kind stays abstract and
    // cannot be instantiated. There is no operation for the intermediate VHierarchyElement; code
    // shared by its four kinds has to be called from four operations.
    virtual void VisitProtocol(VProtocol& p_layer) = 0;
    virtual void VisitFunctionalGroup(VFunctionalGroup& p_layer) = 0;
    virtual void VisitBaseVariant(VBaseVariant& p_layer) = 0;
    virtual void VisitEcuVariant(VEcuVariant& p_layer) = 0;
    virtual void VisitEcuSharedData(VEcuSharedData& p_layer) = 0;
    // Lets the layer accept this visitor.
    virtual void DispatchDiagLayer(VDiagLayer& p_layer);
};

// Declared but not defined here: the dictionary holds it through a shared_ptr, which accepts an
// incomplete type, so the index layout can change without touching users of this header.
struct VNameIndex;

class ODXMODEL_API VDiagDataDictionarySpec : public VOdxElement {
    ODXMODEL_ELEMENT(VDiagDataDictionarySpec)
    explicit VDiagDataDictionarySpec(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDiagDataDictionarySpec);

    // The lists of the dictionary. Each X...Collection() makes an empty list on
    // first use (appended after the lists already there).
    bool HasDtcDopCollection() const { return mpDtcDops != nullptr; }
    // Returns a reference and so cannot report absence. Code that merely inspects a dictionary
    // should test HasDtcDopCollection first, or the call adds an empty list to the model. The same
    // holds for the other list accessors below.
    VDtcDopCollection& DtcDopCollection();
    bool HasEnvDataDescCollection() const { return mpEnvDataDescs != nullptr; }
    VEnvDataDescCollection& EnvDataDescCollection();
    bool HasDataObjectPropCollection() const { return mpDops != nullptr; }
    VDataObjectPropCollection& DataObjectPropCollection();
    bool HasStructureCollection() const { return mpStructures != nullptr; }
    VStructureCollection& StructureCollection();
    bool HasStaticFieldCollection() const { return mpStaticFields != nullptr; }
    VStaticFieldCollection& StaticFieldCollection();
    bool HasDynamicLengthFieldCollection() const { return mpDynLengthFields != nullptr; }
    VDynamicLengthFieldCollection& DynamicLengthFieldCollection();
    bool HasDynamicEndmarkerFieldCollection() const { return mpDynEndFields != nullptr; }
    VDynamicEndmarkerFieldCollection& DynamicEndmarkerFieldCollection();
    bool HasEndOfPduFieldCollection() const { return mpEndOfPduFields != nullptr; }
    VEndOfPduFieldCollection& EndOfPduFieldCollection();
    bool HasMuxCollection() const { return mpMuxs != nullptr; }
    VMuxCollection& MuxCollection();
    bool HasEnvDataCollection() const { return mpEnvDatas != nullptr; }
    VEnvDataCollection& EnvDataCollection();
    bool HasUnitSpec() const { return mpUnitSpec != nullptr; }
    // A single element and not a list, so unlike the collection accessors this creates nothing and
    // returns null when no UNIT-SPEC is set.
    VUnitSpec* GetUnitSpec() const { return mpUnitSpec; }
    void SetUnitSpec(VUnitSpec* p_pUnitSpec) { AssignTyped(mpUnitSpec, p_pUnitSpec); }
    bool HasTableCollection() const { return mpTables != nullptr; }
    VTableCollection& TableCollection();

    // Every DOP-BASE of every list of the dictionary, DTC-DOPs included, in
    // document order. A view: it owns nothing and follows changes of the
    // lists.
    VDopBaseCollection& DopBaseCollection();

    // The DOP-BASEs and TABLEs of this dictionary with the SHORT-NAME (no
    // inheritance); empty when there is none.
    std::vector<VDopBase*> FindDopBases(const std::wstring& p_shortName);
    // Returns a vector since several entries may share a SHORT-NAME; the caller decides what a
    // duplicate means. The vector holds plain pointers to elements of the model, so it must not be
    // used after those elements are gone.
    std::vector<VTable*> FindTables(const std::wstring& p_shortName);

protected:
    void AfterCopy() override;

private:
    // Finds a list by its tag and returns it as the common collection base, which lets code walk
    // lists of different element types in the order given by mDopListOrder.
    VOdxElementCollection* ListOf(VOdxTagEnum p_tag) const;
    // The slot is taken by reference to pointer because the first call has to store the newly made
    // list in the member itself. The tag tells which list is meant, as T alone does not carry it.
    template <class T>
    T& List(T*& p_slot, VOdxTagEnum p_tag);
    void RefreshViews();
    // Condenses the state of the lists into one number, so that a cached view can be checked with
    // a single comparison against mViewVersion instead of comparing contents.
    std::uint64_t ListVersions() const;

    // The members stand in a fixed order, whereas the lists of a document may come in another. The
    // order of the DOP-BASE lists is therefore recorded separately in mDopListOrder; do not derive
    // it from the order here.
    VDtcDopCollection* mpDtcDops = nullptr;
    VEnvDataDescCollection* mpEnvDataDescs = nullptr;
    VDataObjectPropCollection* mpDops = nullptr;
    VStructureCollection* mpStructures = nullptr;
    VStaticFieldCollection* mpStaticFields = nullptr;
    VDynamicLengthFieldCollection* mpDynLengthFields = nullptr;
    VDynamicEndmarkerFieldCollection* mpDynEndFields = nullptr;
    VEndOfPduFieldCollection* mpEndOfPduFields = nullptr;
    VMuxCollection* mpMuxs = nullptr;
    VEnvDataCollection* mpEnvDatas = nullptr;
    VUnitSpec* mpUnitSpec = nullptr;
    VTableCollection* mpTables = nullptr;
    // The tags of the DOP-BASE lists in document order.
    std::vector<VOdxTagEnum> mDopListOrder;
    VDopBaseCollection* mpDopBaseView = nullptr;
    // Belongs with mpDopBaseView and mViewVersion: the three describe the same state of the lists,
    // so a change that resets one must consider the others.
    std::shared_ptr<VNameIndex> mpIndex;
    // Starts at the largest 64-bit value, 18446744073709551615, and not at 0, so that a new object
    // is not mistaken for one whose view already matches lists at version 0.
    std::uint64_t mViewVersion = ~std::uint64_t(0);
};

// REQUEST.
class ODXMODEL_API VRequest : public VReferencable {
    ODXMODEL_ELEMENT(VRequest)
    explicit VRequest(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagRequest);
    bool HasParamCollection() const { return mpParams != nullptr; }
    // Non-const, as it may have to supply a list. Readers holding a const request can ask only
    // HasParamCollection.
    VParamCollection& ParamCollection();

private:
    VParamCollection* mpParams = nullptr;
};

// POS-RESPONSE, NEG-RESPONSE and GLOBAL-NEG-RESPONSE (told apart by their
// tag).
class ODXMODEL_API VResponse : public VReferencable {
    ODXMODEL_ELEMENT(VResponse)
    explicit VResponse(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagPosResponse);
    bool HasParamCollection() const { return mpParams != nullptr; }
    VParamCollection& ParamCollection();

private:
    VParamCollection* mpParams = nullptr;
};

// VResponseCollection is declared with eTagPosResponses, yet VDiagLayer uses the same type for
// negative and global negative responses and for the combined view. The C++ type of a list
// therefore does not tell which responses it holds.
ODXMODEL_COLLECTION(VRequestCollection, VRequest, eTagRequests)
ODXMODEL_COLLECTION(VResponseCollection, VResponse, eTagPosResponses)

// LIBRARY of a layer.
class ODXMODEL_API VLibrary : public VReferencable {
    ODXMODEL_ELEMENT(VLibrary)
    explicit VLibrary(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLibrary);

    bool HasCodeFile() const { return mCodeFile.has_value(); }
    // Returns a reference and not a copy; keep a copy if the text is needed after a later
    // SetCodeFile. Use HasCodeFile to tell an absent text from an empty one.
    const std::wstring& GetCodeFile() const;
    // Takes the string by value and moves it in, so a caller can hand over a temporary without a
    // copy. An empty string still makes HasCodeFile true, and the class offers no way back to
    // absent. The other text setters work alike.
    void SetCodeFile(std::wstring p_text) { mCodeFile = std::move(p_text); }
    bool HasEncryption() const { return mEncryption.has_value(); }
    const std::wstring& GetEncryption() const;
    void SetEncryption(std::wstring p_text) { mEncryption = std::move(p_text); }
    bool HasSyntax() const { return mSyntax.has_value(); }
    const std::wstring& GetSyntax() const;
    void SetSyntax(std::wstring p_text) { mSyntax = std::move(p_text); }
    bool HasRevision() const { return mRevision.has_value(); }
    const std::wstring& GetRevision() const;
    void SetRevision(std::wstring p_text) { mRevision = std::move(p_text); }
    bool HasEntrypoint() const { return mEntrypoint.has_value(); }
    const std::wstring& GetEntrypoint() const;
    void SetEntrypoint(std::wstring p_text) { mEntrypoint = std::move(p_text); }

private:
    std::optional<std::wstring> mCodeFile;
    std::optional<std::wstring> mEncryption;
    std::optional<std::wstring> mSyntax;
    std::optional<std::wstring> mRevision;
    std::optional<std::wstring> mEntrypoint;
};

ODXMODEL_COLLECTION(VLibraryCollection, VLibrary, eTagLibrarys)

// PARENT-REF: an ODXLINK to the parent layer, its kind (xsi:type
// PROTOCOL-REF, FUNCTIONAL-GROUP-REF, BASE-VARIANT-REF, ECU-SHARED-DATA-REF)
// and the SHORT-NAMEs the layer does not inherit from it.
class ODXMODEL_API VParentRef : public VLink {
    ODXMODEL_ELEMENT(VParentRef)
    explicit VParentRef(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagParentRef);
    ODXMODEL_LINK_TARGET(VDiagLayer, DiagLayer)

    // The xsi:type as a tag (eTagProtocolRef, ...); eTagNone when absent.
    VOdxTagEnum GetParentRefKind() const { return mKind; }
    // Writes only the stored kind. It neither reads nor changes the link target, so code that
    // redirects the link to another kind of layer must update both.
    void SetParentRefKind(VOdxTagEnum p_kind) { mKind = p_kind; }

    // Hands out the list itself, so an edit takes effect directly and passes through no setter
    // that could announce the change.
    std::vector<std::wstring>& NotInheritedDops() { return mNotInheritedDops; }
    const std::vector<std::wstring>& GetNotInheritedDops() const { return mNotInheritedDops; }
    std::vector<std::wstring>& NotInheritedTables() { return mNotInheritedTables; }
    const std::vector<std::wstring>& GetNotInheritedTables() const { return mNotInheritedTables; }
    std::vector<std::wstring>& NotInheritedDiagComms() { return mNotInheritedDiagComms; }
    const std::vector<std::wstring>& GetNotInheritedDiagComms() const { return mNotInheritedDiagComms; }
    std::vector<std::wstring>& NotInheritedVariables() { return mNotInheritedVariables; }
    const std::vector<std::wstring>& GetNotInheritedVariables() const { return mNotInheritedVariables; }
    std::vector<std::wstring>& NotInheritedGlobalNegResponses() { return mNotInheritedGlobalNegResponses; }
    const std::vector<std::wstring>& GetNotInheritedGlobalNegResponses() const { return mNotInheritedGlobalNegResponses; }
    // Asks about the exclusion list of this one link. A name excluded here may still reach the
    // layer through another PARENT-REF.
    bool IsNotInheritedDop(const std::wstring& p_shortName) const;
    bool IsNotInheritedTable(const std::wstring& p_shortName) const;

protected:
    VAcceptFn GetAcceptFunction() const override;

private:
    VOdxTagEnum mKind = eTagNone;
    // The exclusions are names, not links, and are kept per kind: listing a SHORT-NAME here leaves
    // a TABLE of the same name unaffected, since tables have their own list.
    std::vector<std::wstring> mNotInheritedDops;
    std::vector<std::wstring> mNotInheritedTables;
    std::vector<std::wstring> mNotInheritedDiagComms;
    std::vector<std::wstring> mNotInheritedVariables;
    std::vector<std::wstring> mNotInheritedGlobalNegResponses;
};

ODXMODEL_COLLECTION(VParentRefCollection, VParentRef, eTagParentRefs)

// A DIAG-SERVICE of the layer's DIAG-COMMS, only as far as inheritance needs
// it: its SHORT-NAME (empty when it has none) and the ID-REFs of its
// REQUEST-REF, POS-RESPONSE-REFs and NEG-RESPONSE-REFs, as written (DOCREF
// not kept). SINGLE-ECU-JOBs and DIAG-COMM-REFs are not read.
struct VDiagServiceRefs {
    std::wstring mShortName;
    std::vector<std::wstring> mMessageIdRefs;
};

class ODXMODEL_API VDiagLayer : public VReferencable {
    ODXMODEL_ABSTRACT_ELEMENT(VDiagLayer)
    VDiagLayer(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    // Pure virtual, so each concrete layer must name its own Visit operation. This is how code
    // holding a VDiagLayer reference reaches the real kind without casts.
    virtual void Accept(VDiagLayerVisitor& p_visitor) = 0;
    // ODX priority of the kind for value inheritance: ECU-SHARED-DATA 100,
    // ECU-VARIANT 4, BASE-VARIANT 3, FUNCTIONAL-GROUP 2, PROTOCOL 1.
    virtual int GetInheritancePriority() const = 0;

    bool HasDiagDataDictionarySpec() const { return mpDdds != nullptr; }
    VDiagDataDictionarySpec* GetDiagDataDictionarySpec() const { return mpDdds; }
    void SetDiagDataDictionarySpec(VDiagDataDictionarySpec* p_p) { AssignTyped(mpDdds, p_p); }

    // REQUESTS, POS-RESPONSES, NEG-RESPONSES, GLOBAL-NEG-RESPONSES; each
    // ...Collection() makes an empty list on first use.
    bool HasRequestCollection() const { return mpRequests != nullptr; }
    VRequestCollection& RequestCollection();
    bool HasPosResponseCollection() const { return mpPosResponses != nullptr; }
    VResponseCollection& PosResponseCollection();
    bool HasNegResponseCollection() const { return mpNegResponses != nullptr; }
    VResponseCollection& NegResponseCollection();
    bool HasGlobalNegResponseCollection() const { return mpGlobalNegResponses != nullptr; }
    VResponseCollection& GlobalNegResponseCollection();
    // Every RESPONSE of the layer: POS-RESPONSES, then NEG-RESPONSES, then
    // GLOBAL-NEG-RESPONSES. A view that owns nothing.
    bool HasResponseCollection() const;
    // With two positive, one negative and one global negative response the view has four entries,
    // the negative one at index 2. Add or remove responses in the three underlying lists, because
    // the view is derived from them.
    VResponseCollection& ResponseCollection();

    bool HasSubComponentCollection() const { return mpSubComponents != nullptr; }
    VSubComponentCollection& SubComponentCollection();
    bool HasLibraryCollection() const { return mpLibraries != nullptr; }
    VLibraryCollection& LibraryCollection();

    // PARENT-REFS (never present in an ECU-SHARED-DATA).
    bool HasParentRefCollection() const { return mpParentRefs != nullptr; }
    // Calling this on a layer without parents makes an empty list, after which
    // HasParentRefCollection is true. That method therefore does not prove that there is a parent.
    VParentRefCollection& ParentRefCollection();

    // The DIAG-SERVICEs of DIAG-COMMS, in document order.
    std::vector<VDiagServiceRefs>& DiagServices() { return mDiagServices; }
    const std::vector<VDiagServiceRefs>& GetDiagServices() const { return mDiagServices; }

    // The DOP-BASE / TABLE with the SHORT-NAME that the layer sees: its own,
    // else the one it inherits (the rules of Link.h); null when none.
    VDopBase* FindDopBase(const std::wstring& p_shortName) const;
    // Const, and able to return null, unlike the collection accessors. The result may belong to a
    // parent layer, so editing it can affect other layers that inherit the same table.
    VTable* FindTable(const std::wstring& p_shortName) const;

protected:
    void AfterCopy() override;

private:
    VDiagDataDictionarySpec* mpDdds = nullptr;
    VRequestCollection* mpRequests = nullptr;
    VResponseCollection* mpPosResponses = nullptr;
    VResponseCollection* mpNegResponses = nullptr;
    VResponseCollection* mpGlobalNegResponses = nullptr;
    VSubComponentCollection* mpSubComponents = nullptr;
    VLibraryCollection* mpLibraries = nullptr;
    VParentRefCollection* mpParentRefs = nullptr;
    VResponseCollection* mpResponseView = nullptr;
    std::vector<VDiagServiceRefs> mDiagServices;
    // All ones marks a view that has not been matched to the three response lists yet; 0 could be
    // a genuine version.
    std::uint64_t mResponseViewVersion = ~std::uint64_t(0);
};

// PROTOCOL, FUNCTIONAL-GROUP, BASE-VARIANT and ECU-VARIANT.
class ODXMODEL_API VHierarchyElement : public VDiagLayer {
    // Adds no data or operations. It gives the four kinds a common type that excludes
    // ECU-SHARED-DATA, so a signature can demand a hierarchy layer at compile time.
    ODXMODEL_ABSTRACT_ELEMENT(VHierarchyElement)
    using VDiagLayer::VDiagLayer;
};

class ODXMODEL_API VProtocol : public VHierarchyElement {
    ODXMODEL_ELEMENT(VProtocol)
    explicit VProtocol(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagProtocol);
    void Accept(VDiagLayerVisitor& p_visitor) override;
    // The values 1 to 4 rise from the most general kind to the most specific. Their order matters
    // when parents are compared, so a new kind has to be placed with the others in mind.
    int GetInheritancePriority() const override { return 1; }
};

class ODXMODEL_API VFunctionalGroup : public VHierarchyElement {
    ODXMODEL_ELEMENT(VFunctionalGroup)
    explicit VFunctionalGroup(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagFunctionalGroup);
    void Accept(VDiagLayerVisitor& p_visitor) override;
    int GetInheritancePriority() const override { return 2; }
};

class ODXMODEL_API VBaseVariant : public VHierarchyElement {
    ODXMODEL_ELEMENT(VBaseVariant)
    explicit VBaseVariant(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagBaseVariant);
    void Accept(VDiagLayerVisitor& p_visitor) override;
    int GetInheritancePriority() const override { return 3; }
};

class ODXMODEL_API VEcuVariant : public VHierarchyElement {
    ODXMODEL_ELEMENT(VEcuVariant)
    explicit VEcuVariant(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEcuVariant);
    void Accept(VDiagLayerVisitor& p_visitor) override;
    int GetInheritancePriority() const override { return 4; }
};

class ODXMODEL_API VEcuSharedData : public VDiagLayer {
    ODXMODEL_ELEMENT(VEcuSharedData)
    explicit VEcuSharedData(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagEcuSharedData);
    void Accept(VDiagLayerVisitor& p_visitor) override;
    // Ranks above the four hierarchy kinds, 100 against at most 4, and leaves a gap between them.
    int GetInheritancePriority() const override { return 100; }
};

// A list of layers (PROTOCOLS, BASE-VARIANTS, ..., or the combined view).
ODXMODEL_COLLECTION(VDiagLayerCollection, VDiagLayer, eTagDiagLayers)

}  // namespace NODX220
