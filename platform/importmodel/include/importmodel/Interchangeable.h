// Interchangeables: the members of packets, iterations, mux cases and bit
// fields, and of the document's own interchangeable collection. A data object
// has a data type and may have a constant, a default value and a selector; a
// bit field has a data type and members of its own; a gap object reserves
// bits.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "importmodel/Attribute.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Qualified.h"
#include "importmodel/Value.h"

namespace ImportTamo {

class VDataType;
class VDataObject;
class VBitField;
class VGapObject;

class IMPORTMODEL_EXPORT VInterchangeableVisitor {
public:
    virtual ~VInterchangeableVisitor();

    virtual void VisitDataObject(VDataObject& p_dataObject) = 0;
    virtual void VisitBitField(VBitField& p_bitField) = 0;
    virtual void VisitGapObject(VGapObject& p_gapObject) = 0;
};

enum class VInterchangeableKind : int {
    DataObject,
    BitField,
    GapObject,
};

// "DataObject", "BitField" or "GapObject".
IMPORTMODEL_EXPORT wchar_t const* InterchangeableKindName(VInterchangeableKind p_kind);

// Common properties of every interchangeable kind, six getter and setter
// pairs (the last one the boolean every created object receives):
//   GetShortName / SetShortName            short name
//   Name / SetName                         long name with its text id
//   Description / SetDescription           description with its text id
//   GetObjectIdentifier / SetObjectIdentifier   ODX OID
//   GetSystemSemantic / SetSystemSemantic  semantic of a SYSTEM parameter
//   IsImported / SetImported               made by the importer
// Besides these every interchangeable has attributes. CopyCommonPropertiesFrom
// copies all six and the attributes, so a copy of a member loses nothing that
// every kind carries.
class IMPORTMODEL_EXPORT VInterchangeable : public VImportDocChild, public VQualified {
public:
    // What a data object of a SYSTEM parameter stands for; 0 is none.
    enum VSystemSemantic : int {
        SystemSemanticNone = 0,
        SystemSemanticTesterId = 1,
        SystemSemanticYear = 2,
        SystemSemanticMonth = 3,
        SystemSemanticDay = 4,
        SystemSemanticHour = 5,
        SystemSemanticMinute = 6,
        SystemSemanticSecond = 7,
        SystemSemanticUserId = 8,
    };

    ~VInterchangeable() override;

    virtual VInterchangeableKind GetKind() const = 0;
    virtual void Accept(VInterchangeableVisitor& p_visitor) = 0;

    VAttributeCollection& AttributeCollection() { return mAttributes; }
    VAttributeCollection const& AttributeCollection() const { return mAttributes; }

    std::wstring const& GetObjectIdentifier() const { return mObjectIdentifier; }
    void SetObjectIdentifier(std::wstring const& p_oid) { mObjectIdentifier = p_oid; }

    VSystemSemantic GetSystemSemantic() const { return mSystemSemantic; }
    void SetSystemSemantic(VSystemSemantic p_semantic) { mSystemSemantic = p_semantic; }

    // The six common properties and the attributes of the source.
    void CopyCommonPropertiesFrom(VInterchangeable const& p_source);

protected:
    explicit VInterchangeable(VImportDoc& p_doc);

private:
    VAttributeCollection mAttributes;
    std::wstring mObjectIdentifier;
    VSystemSemantic mSystemSemantic = SystemSemanticNone;
};

class IMPORTMODEL_EXPORT VInterchangeableCollection : public VChildCollection<VInterchangeable> {
public:
    VInterchangeableCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    VDataObject& AddNewDataObject();
    VBitField& AddNewBitField();
    VGapObject& AddNewGapObject();
    // Moves an interchangeable of this document to the end of this collection.
    // Throws std::invalid_argument when that would put a bit field inside
    // itself.
    void Append(VInterchangeable& p_interchangeable);
};

class IMPORTMODEL_EXPORT VDataObject : public VInterchangeable {
public:
    VDataObject(VConstructionKey, VImportDoc& p_doc);
    ~VDataObject() override;

    VInterchangeableKind GetKind() const override { return VInterchangeableKind::DataObject; }
    void Accept(VInterchangeableVisitor& p_visitor) override;

    // Null when none is set or the data type was destroyed.
    VDataType* GetDataType() const;
    void SetDataType(VDataType* p_dataType);

    bool HasConstValue() const { return mConstValue.has_value(); }
    // Throws std::logic_error when there is none.
    VValue const& GetConstValue() const;
    void SetConstValue(VValue const& p_value) { mConstValue = p_value; }
    void ClearConstValue() { mConstValue.reset(); }

    bool HasDefaultValue() const { return mDefaultValue.has_value(); }
    // Throws std::logic_error when there is none.
    VValue const& GetDefaultValue() const;
    void SetDefaultValue(VValue const& p_value) { mDefaultValue = p_value; }
    void ClearDefaultValue() { mDefaultValue.reset(); }

    // The data object that holds the selector of this one (of a mux or a
    // numerator iteration); null when none is set or it was destroyed.
    VDataObject* GetSelectorDataObject() const;
    bool HasSelectorDataObject() const { return GetSelectorDataObject() != nullptr; }
    void SetSelectorDataObject(VDataObject* p_selector);

private:
    VChildRef<VDataType> mDataType;
    std::optional<VValue> mConstValue;
    std::optional<VValue> mDefaultValue;
    VChildRef<VDataObject> mSelector;
};

class IMPORTMODEL_EXPORT VBitField : public VInterchangeable {
public:
    VBitField(VConstructionKey, VImportDoc& p_doc);
    ~VBitField() override;

    VInterchangeableKind GetKind() const override { return VInterchangeableKind::BitField; }
    void Accept(VInterchangeableVisitor& p_visitor) override;

    VDataType* GetDataType() const;
    void SetDataType(VDataType* p_dataType);

    VInterchangeableCollection& InterchangeableCollection() { return mMembers; }
    VInterchangeableCollection const& InterchangeableCollection() const { return mMembers; }

private:
    VChildRef<VDataType> mDataType;
    VInterchangeableCollection mMembers;
};

class IMPORTMODEL_EXPORT VGapObject : public VInterchangeable {
public:
    VGapObject(VConstructionKey, VImportDoc& p_doc);
    ~VGapObject() override;

    VInterchangeableKind GetKind() const override { return VInterchangeableKind::GapObject; }
    void Accept(VInterchangeableVisitor& p_visitor) override;

    std::uint32_t GetBitLength() const { return mBitLength; }
    void SetBitLength(std::uint32_t p_bitLength) { mBitLength = p_bitLength; }

private:
    std::uint32_t mBitLength = 0;
};

}  // namespace ImportTamo
