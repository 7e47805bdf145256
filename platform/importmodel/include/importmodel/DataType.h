// The common part of the thirteen data-type kinds and the document's
// collection of data types.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>
#include <string>

#include "importmodel/Attribute.h"
#include "importmodel/DataTypeVisitor.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/InvalidRange.h"
#include "importmodel/Qualified.h"

namespace ImportTamo {

enum class VDataTypeKind : int {
    Identity,
    TextTable,
    Linear,
    PiecewiseLinear,
    ValueTable,
    Formula,
    Procedure,
    Packet,
    Mux,
    StaticIter,
    NumeratorIter,
    EndOfServiceIter,
    EndMarkerIter,
};

// "Identity", "TextTable", ... as in VDataTypeKind.
IMPORTMODEL_EXPORT wchar_t const* DataTypeKindName(VDataTypeKind p_kind);

class IMPORTMODEL_EXPORT VDataType : public VImportDocChild, public VQualified {
public:
    // The kind of ODX layer the data type comes from.
    enum VSourceLayerInfo : int {
        SourceLayerProtocol = 1,
        SourceLayerFunctionalGroup = 2,
        SourceLayerBaseVariant = 3,
        SourceLayerEcuVariant = 4,
        SourceLayerEcuSharedData = 5,
    };

    ~VDataType() override;

    virtual VDataTypeKind GetKind() const = 0;
    virtual void Accept(VDataTypeVisitor& p_visitor) = 0;

    // Whether the data type holds one coded value (the seven atomic kinds)
    // or members (packet, mux and the four iterations).
    bool IsAtomic() const;

    VAttributeCollection& AttributeCollection() { return mAttributes; }
    VAttributeCollection const& AttributeCollection() const { return mAttributes; }
    VInvalidRangeCollection& InvalidRangeCollection() { return mInvalidRanges; }
    VInvalidRangeCollection const& InvalidRangeCollection() const { return mInvalidRanges; }

    // The ODX OID of the element the data type was made from.
    std::wstring const& GetObjectIdentifier() const { return mObjectIdentifier; }
    void SetObjectIdentifier(std::wstring const& p_oid) { mObjectIdentifier = p_oid; }
    // The ODX ID of the element the data type was made from.
    std::wstring const& GetOdxId() const { return mOdxId; }
    void SetOdxId(std::wstring const& p_id) { mOdxId = p_id; }

    // True unless set otherwise (shared data the host must not change).
    bool GetMayBeModified() const { return mbMayBeModified; }
    void SetMayBeModified(bool p_mayBeModified) { mbMayBeModified = p_mayBeModified; }

    // Unset until set.
    bool HasSourceLayerInfo() const { return mSourceLayerInfo.has_value(); }
    // 0 when unset.
    VSourceLayerInfo GetSourceLayerInfo() const { return mSourceLayerInfo.value_or(VSourceLayerInfo(0)); }
    void SetSourceLayerInfo(VSourceLayerInfo p_info) { mSourceLayerInfo = p_info; }
    void ClearSourceLayerInfo() { mSourceLayerInfo.reset(); }

    // A text that tells the data type apart even before it is named: its
    // short name when it has one, otherwise its ODX ID, otherwise the name of
    // its kind followed by "DataType" ("IdentityDataType").
    std::wstring GetIdentifyingText() const;

protected:
    explicit VDataType(VImportDoc& p_doc);

private:
    VAttributeCollection mAttributes;
    VInvalidRangeCollection mInvalidRanges;
    std::wstring mObjectIdentifier;
    std::wstring mOdxId;
    bool mbMayBeModified = true;
    std::optional<VSourceLayerInfo> mSourceLayerInfo;
};

class IMPORTMODEL_EXPORT VDataTypeCollection : public VChildCollection<VDataType> {
public:
    VDataTypeCollection(VImportDoc& p_doc, VImportDocChild* p_owner);
    ~VDataTypeCollection() override;

    // Appends a data type of this document (made, removed or held by another
    // collection); one already held here moves to the end.
    void AppendDataType(VDataType& p_dataType);

    // Make and append in one step.
    VIdentityDataType& AddNewIdentityDataType();
    VTextTableDataType& AddNewTextTableDataType();
    VLinearDataType& AddNewLinearDataType();
    VPiecewiseLinearDataType& AddNewPiecewiseLinearDataType();
    VValueTableDataType& AddNewValueTableDataType();
    VFormulaDataType& AddNewFormulaDataType();
    VProcedureDataType& AddNewProcedureDataType();
    VPacketDataType& AddNewPacketDataType();
    VMuxDataType& AddNewMuxDataType();
    VStaticIterDataType& AddNewStaticIterDataType();
    VNumeratorIterDataType& AddNewNumeratorIterDataType();
    VEndOfServiceIterDataType& AddNewEndOfServiceIterDataType();
    VEndMarkerIterDataType& AddNewEndMarkerIterDataType();

    // The data type of this collection with the UniquenessId, or null; in
    // constant time, so that a registry can check its entries against the
    // document without walking it (and without touching a pointer that may
    // no longer be valid).
    VDataType const* FindByUniquenessId(std::int64_t p_uniquenessId) const;

    // Every time a data type left this collection (removed, moved to another
    // collection, destroyed), its UniquenessId, oldest first.
    std::size_t GetDepartureCount() const { return mDepartures.size(); }
    std::int64_t GetDepartedUniquenessId(std::size_t p_index) const { return mDepartures.at(p_index); }

protected:
    void OnChildJoined(VImportDocChild& p_child) override;
    void OnChildLeft(VImportDocChild& p_child) override;

private:
    std::unordered_map<std::int64_t, VDataType const*> mByUniquenessId;
    std::vector<std::int64_t> mDepartures;
};

}  // namespace ImportTamo
