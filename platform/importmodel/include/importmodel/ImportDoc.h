// The import document: the target of every import. It owns every object made
// in it, through its four collections or, while an object is made and not yet
// appended (or was removed), as an unattached object.
#pragma once

#include <cstdint>
#include <vector>

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/TroubleCode.h"
#include "importmodel/Unit.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VImportDoc {
public:
    VImportDoc();
    ~VImportDoc();
    VImportDoc(VImportDoc const&) = delete;
    VImportDoc& operator=(VImportDoc const&) = delete;

    // Unique among the documents of the process, never reused.
    std::uint64_t GetDocumentId() const { return mDocumentId; }

    VDataTypeCollection& DataTypeCollection() { return mDataTypes; }
    VDataTypeCollection const& DataTypeCollection() const { return mDataTypes; }
    VInterchangeableCollection& InterchangeableCollection() { return mInterchangeables; }
    VInterchangeableCollection const& InterchangeableCollection() const { return mInterchangeables; }
    VUnitCollection& UnitCollection() { return mUnits; }
    VUnitCollection const& UnitCollection() const { return mUnits; }
    VTroubleCodeCollectionCollection& TroubleCodeCollectionCollection() { return mTroubleCodeCollections; }
    VTroubleCodeCollectionCollection const& TroubleCodeCollectionCollection() const
    {
        return mTroubleCodeCollections;
    }

    // A made object belongs to the document and joins no collection until it
    // is appended.
    VIdentityDataType& MakeIdentityDataType();
    VTextTableDataType& MakeTextTableDataType();
    VLinearDataType& MakeLinearDataType();
    VPiecewiseLinearDataType& MakePiecewiseLinearDataType();
    VValueTableDataType& MakeValueTableDataType();
    VFormulaDataType& MakeFormulaDataType();
    VProcedureDataType& MakeProcedureDataType();
    VPacketDataType& MakePacketDataType();
    VMuxDataType& MakeMuxDataType();
    VStaticIterDataType& MakeStaticIterDataType();
    VNumeratorIterDataType& MakeNumeratorIterDataType();
    VEndOfServiceIterDataType& MakeEndOfServiceIterDataType();
    VEndMarkerIterDataType& MakeEndMarkerIterDataType();
    VTroubleCodeCollection& MakeTroubleCodeCollection();

    // The objects no collection holds, oldest first: made and not yet
    // appended, or removed from a collection and neither appended again nor
    // destroyed. Objects owned by such an object are not listed.
    std::vector<VImportDocChild const*> GetUnattachedObjects() const;
    std::vector<VImportDocChild*> GetUnattachedObjects();

private:
    friend struct VModelAccess;

    class VUnattachedList : public VChildListBase {
    public:
        explicit VUnattachedList(VImportDoc& p_doc) : VChildListBase(p_doc, nullptr) {}
        ~VUnattachedList() = default;
        List const& Items() const { return mItems; }
    };

    std::uint64_t mDocumentId;
    // Declared first so that it is destroyed last.
    VUnattachedList mUnattached;
    VDataTypeCollection mDataTypes;
    VInterchangeableCollection mInterchangeables;
    VUnitCollection mUnits;
    VTroubleCodeCollectionCollection mTroubleCodeCollections;
};

}  // namespace ImportTamo
