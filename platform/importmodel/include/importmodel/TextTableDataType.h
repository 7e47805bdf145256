// The text-table data type: coded ranges mapped to texts.
#pragma once

#include <optional>

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Properties.h"
#include "importmodel/Range.h"
#include "importmodel/Text.h"
#include "importmodel/Value.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VTextTableRow : public VImportDocChild {
public:
    VTextTableRow(VConstructionKey, VImportDoc& p_doc);
    ~VTextTableRow() override;

    // The text the row's coded range maps to, with its text id.
    VText& MappedValue() { return mMappedValue; }
    VText const& GetMappedValue() const { return mMappedValue; }
    // Sets the text; the text id stays.
    void SetMappedValue(std::wstring const& p_text) { mMappedValue.SetText(p_text); }
    void SetMappedValue(VText const& p_text) { mMappedValue = p_text; }

    VText& AdditionalInfo() { return mAdditionalInfo; }
    VText const& AdditionalInfo() const { return mAdditionalInfo; }

    VRange& GetRange() { return mRange; }
    VRange const& GetRange() const { return mRange; }

    bool HasInverseValue() const { return mInverseValue.has_value(); }
    // Throws std::logic_error when there is none.
    VValue const& GetInverseValue() const;
    void SetInverseValue(VValue const& p_value) { mInverseValue = p_value; }
    void ClearInverseValue() { mInverseValue.reset(); }

private:
    VText mMappedValue;
    VText mAdditionalInfo;
    VRange mRange;
    std::optional<VValue> mInverseValue;
};

class IMPORTMODEL_EXPORT VTextTableRowCollection : public VChildCollection<VTextTableRow> {
public:
    VTextTableRowCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    VTextTableRow& AddNewTextTableRow();

    // The text for coded values no row maps; empty text when there is none.
    VText& DefaultValue() { return mDefaultValue; }
    VText const& DefaultValue() const { return mDefaultValue; }

private:
    VText mDefaultValue;
};

class IMPORTMODEL_EXPORT VTextTableDataType : public VDataType {
public:
    VTextTableDataType(VConstructionKey, VImportDoc& p_doc);
    ~VTextTableDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::TextTable; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    VCodedProperties& CodedProperties() { return mCoded; }
    VCodedProperties const& CodedProperties() const { return mCoded; }
    VTextTableRowCollection& TextTableRowCollection() { return mRows; }
    VTextTableRowCollection const& TextTableRowCollection() const { return mRows; }

private:
    VCodedProperties mCoded;
    VTextTableRowCollection mRows;
};

}  // namespace ImportTamo
