// The document root ODX and its categories: DIAG-LAYER-CONTAINER,
// COMPARAM-SUBSET (with the DATA-OBJECT-PROPs and UNIT-SPEC that layers
// refer to) and the other categories, kept with their names only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

class VOdxDatabase;

// An ODX category: COMPARAM-SPEC, VEHICLE-INFO-SPEC, FLASH, ECU-CONFIG,
// MULTIPLE-ECU-JOB-SPEC, FUNCTION-DICTIONARY (told apart by the tag), and
// the base of DIAG-LAYER-CONTAINER and COMPARAM-SUBSET.
class ODXMODEL_API VOdxCategory : public VReferencable {
    ODXMODEL_ELEMENT(VOdxCategory)
    explicit VOdxCategory(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagComparamSpec);
};

class ODXMODEL_API VDiagLayerContainer : public VOdxCategory {
    ODXMODEL_ELEMENT(VDiagLayerContainer)
    explicit VDiagLayerContainer(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDiagLayerContainer);

    // PROTOCOLS, FUNCTIONAL-GROUPS, ECU-SHARED-DATAS, BASE-VARIANTS,
    // ECU-VARIANTS; each ...Collection() makes an empty list on first use.
    bool HasProtocolCollection() const { return mpProtocols != nullptr; }
    VDiagLayerCollection& ProtocolCollection();
    bool HasFunctionalGroupCollection() const { return mpFunctionalGroups != nullptr; }
    VDiagLayerCollection& FunctionalGroupCollection();
    bool HasEcuSharedDataCollection() const { return mpEcuSharedDatas != nullptr; }
    VDiagLayerCollection& EcuSharedDataCollection();
    bool HasBaseVariantCollection() const { return mpBaseVariants != nullptr; }
    VDiagLayerCollection& BaseVariantCollection();
    bool HasEcuVariantCollection() const { return mpEcuVariants != nullptr; }
    VDiagLayerCollection& EcuVariantCollection();

    // Every layer of the container in document order. A view that owns
    // nothing.
    VDiagLayerCollection& DiagLayerCollection();

protected:
    void AfterCopy() override;

private:
    VDiagLayerCollection& List(VDiagLayerCollection*& p_slot, VOdxTagEnum p_tag);

    VDiagLayerCollection* mpProtocols = nullptr;
    VDiagLayerCollection* mpFunctionalGroups = nullptr;
    VDiagLayerCollection* mpEcuSharedDatas = nullptr;
    VDiagLayerCollection* mpBaseVariants = nullptr;
    VDiagLayerCollection* mpEcuVariants = nullptr;
    std::vector<VOdxTagEnum> mListOrder;
    VDiagLayerCollection* mpView = nullptr;
    std::uint64_t mViewVersion = ~std::uint64_t(0);
};

class ODXMODEL_API VComparamSubset : public VOdxCategory {
    ODXMODEL_ELEMENT(VComparamSubset)
    explicit VComparamSubset(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagComparamSubset);

    bool HasDataObjectPropCollection() const { return mpDops != nullptr; }
    VDataObjectPropCollection& DataObjectPropCollection();
    bool HasUnitSpec() const { return mpUnitSpec != nullptr; }
    VUnitSpec* GetUnitSpec() const { return mpUnitSpec; }
    void SetUnitSpec(VUnitSpec* p_pUnitSpec) { AssignTyped(mpUnitSpec, p_pUnitSpec); }

private:
    VDataObjectPropCollection* mpDops = nullptr;
    VUnitSpec* mpUnitSpec = nullptr;
};

ODXMODEL_COLLECTION(VDiagLayerContainerCollection, VDiagLayerContainer, eTagDiagLayerContainers)
ODXMODEL_COLLECTION(VComparamSubsetCollection, VComparamSubset, eTagComparamSubsets)
ODXMODEL_COLLECTION(VOdxCategoryCollection, VOdxCategory, eTagCategories)

// One ODX document (one file, or one member of a PDX archive).
class ODXMODEL_API VOdx : public VReferencable {
    ODXMODEL_ELEMENT(VOdx)
    explicit VOdx(VOdxElement* p_pParent = nullptr, VOdxTagEnum p_tag = eTagOdx);

    // @MODEL-VERSION as written ("2.2.0" for ODX 2.2; a file that writes
    // VERSION instead gives that text).
    bool HasModelVersion() const { return mbHasModelVersion; }
    const std::wstring& GetModelVersion() const { return mModelVersion; }
    void SetModelVersion(std::wstring p_version)
    {
        mModelVersion = std::move(p_version);
        mbHasModelVersion = true;
    }

    // The categories of the document; ODX writes exactly one.
    VDiagLayerContainerCollection& DiagLayerContainerCollection();
    // Makes this document, which holds no categories of its own, stand for
    // several: its DIAG-LAYER-CONTAINER list becomes a view of theirs, in
    // the order given. The containers stay children of their own documents,
    // so whatever walks up from an element still finds its real document.
    void ViewDiagLayerContainersOf(const std::vector<VOdx*>& p_documents);
    VComparamSubsetCollection& ComparamSubsetCollection();
    // COMPARAM-SPEC, VEHICLE-INFO-SPEC and the other categories.
    VOdxCategoryCollection& OtherCategoryCollection();
    // The first category of the document, or null.
    VOdxCategory* GetCategory() const;

    // The file the document was read from (for a PDX member
    // "archive.pdx!member.odx-d").
    const std::string& GetFileName() const { return mFileName; }
    void SetFileName(const std::string& p_name) { mFileName = p_name; }

    // The index shared by the documents of one load (null for a document
    // made outside a load).
    VOdxDatabase* GetDatabase() const { return mpDatabase; }
    void SetDatabase(VOdxDatabase* p_pDatabase);

private:
    std::wstring mModelVersion;
    std::string mFileName;
    VDiagLayerContainerCollection* mpContainers = nullptr;
    VComparamSubsetCollection* mpSubsets = nullptr;
    VOdxCategoryCollection* mpOthers = nullptr;
    VOdxDatabase* mpDatabase = nullptr;
    bool mbHasModelVersion = false;
};

}  // namespace NODX220
