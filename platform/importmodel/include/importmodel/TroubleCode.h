// Trouble codes: a collection of trouble codes whose records have one column
// per template item, the record template, and the service mapping.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "importmodel/Attribute.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Text.h"

namespace ImportTamo {

// Which variant and instance of the diagnostic description the trouble codes
// are read with.
class IMPORTMODEL_EXPORT VServiceMapping {
public:
    std::wstring const& GetVariant() const { return mVariant; }
    void SetVariant(std::wstring const& p_variant) { mVariant = p_variant; }
    std::wstring const& GetInstance() const { return mInstance; }
    void SetInstance(std::wstring const& p_instance) { mInstance = p_instance; }

private:
    std::wstring mVariant;
    std::wstring mInstance;
};

class IMPORTMODEL_EXPORT VMappable {
public:
    virtual ~VMappable();

    VServiceMapping& ServiceMapping() { return mServiceMapping; }
    VServiceMapping const& ServiceMapping() const { return mServiceMapping; }

private:
    VServiceMapping mServiceMapping;
};

// One column of the record template: its content names the column.
class IMPORTMODEL_EXPORT VItemMapping {
public:
    VItemMapping() = default;
    explicit VItemMapping(std::wstring p_content) : mContent(std::move(p_content)) {}

    std::wstring const& GetContent() const { return mContent; }
    void SetContent(std::wstring const& p_content) { mContent = p_content; }

private:
    std::wstring mContent;
};

class IMPORTMODEL_EXPORT VRecordTemplateMapping {
public:
    static constexpr std::uint32_t NoIndex = 0xFFFFFFFFu;

    std::uint32_t GetNumberOfTemplateItem() const { return static_cast<std::uint32_t>(mItems.size()); }
    // Throw std::out_of_range for an index at or beyond the number of items.
    VItemMapping& GetItemMapping(std::uint32_t p_index);
    VItemMapping const& GetItemMapping(std::uint32_t p_index) const;

    // Appends a column; returns its index.
    std::uint32_t Append(VItemMapping const& p_item);
    // The index of the first column with exactly this content, or NoIndex.
    std::uint32_t GetMappedIndex(std::wstring const& p_content) const;
    bool HasMappedIndex(std::wstring const& p_content) const { return GetMappedIndex(p_content) != NoIndex; }

private:
    std::vector<VItemMapping> mItems;
};

class IMPORTMODEL_EXPORT VTroubleCode : public VImportDocChild {
public:
    VTroubleCode(VConstructionKey, VImportDoc& p_doc);
    ~VTroubleCode() override;

    std::uint32_t GetCode() const { return mCode; }
    void SetCode(std::uint32_t p_code) { mCode = p_code; }

    std::wstring const& GetObjectIdentifier() const { return mObjectIdentifier; }
    void SetObjectIdentifier(std::wstring const& p_oid) { mObjectIdentifier = p_oid; }

    VText& ErrorText() { return mErrorText; }
    VText const& ErrorText() const { return mErrorText; }
    // Sets the text; the text id stays.
    void SetErrorText(std::wstring const& p_text) { mErrorText.SetText(p_text); }
    std::wstring const& GetErrorText() const { return mErrorText.GetText(); }

    // The record: one text per template column. InsertItem puts the text into
    // column p_index: columns missing before it are filled with empty texts;
    // a text already in that column is replaced, so the other columns keep
    // their places.
    void InsertItem(std::uint32_t p_index, VText const& p_text);
    std::uint32_t GetNumberOfItems() const { return static_cast<std::uint32_t>(mItems.size()); }
    // Throws std::out_of_range for an index at or beyond the number of items.
    VText const& GetItem(std::uint32_t p_index) const;
    // Pads the record with empty texts up to p_count columns; a longer record
    // stays as it is.
    void PadItems(std::uint32_t p_count);

    VAttributeCollection& AttributeCollection() { return mAttributes; }
    VAttributeCollection const& AttributeCollection() const { return mAttributes; }

private:
    std::uint32_t mCode = 0;
    std::wstring mObjectIdentifier;
    VText mErrorText;
    std::vector<VText> mItems;
    VAttributeCollection mAttributes;
};

class IMPORTMODEL_EXPORT VTroubleCodeCollection : public VImportDocChild, public VMappable {
public:
    using iterator = VChildCollection<VTroubleCode>::iterator;
    using const_iterator = VChildCollection<VTroubleCode>::const_iterator;

    VTroubleCodeCollection(VConstructionKey, VImportDoc& p_doc);
    ~VTroubleCodeCollection() override;

    std::wstring const& GetSourceName() const { return mSourceName; }
    void SetSourceName(std::wstring const& p_name) { mSourceName = p_name; }
    std::wstring const& GetObjectIdentifier() const { return mObjectIdentifier; }
    void SetObjectIdentifier(std::wstring const& p_oid) { mObjectIdentifier = p_oid; }

    VRecordTemplateMapping& RecordTemplateMapping() { return mTemplate; }
    VRecordTemplateMapping const& RecordTemplateMapping() const { return mTemplate; }

    // Appends a new trouble code.
    VTroubleCode& AppendNew();
    // Pads the record of every trouble code to the number of template items.
    void CompleteRecords();

    std::size_t Count() const { return mCodes.Count(); }
    iterator Begin() { return mCodes.Begin(); }
    iterator End() { return mCodes.End(); }
    const_iterator Begin() const { return mCodes.Begin(); }
    const_iterator End() const { return mCodes.End(); }
    iterator begin() { return Begin(); }
    iterator end() { return End(); }
    const_iterator begin() const { return Begin(); }
    const_iterator end() const { return End(); }
    // Unlinks the trouble code; it stays in the document, unattached.
    void Remove(VTroubleCode& p_code) { mCodes.Remove(p_code); }

private:
    class VTroubleCodeList : public VChildCollection<VTroubleCode> {
    public:
        VTroubleCodeList(VImportDoc& p_doc, VImportDocChild* p_owner) : VChildCollection(p_doc, p_owner) {}
        void Take(VTroubleCode& p_code) { AppendChild(p_code); }
    };

    std::wstring mSourceName;
    std::wstring mObjectIdentifier;
    VRecordTemplateMapping mTemplate;
    VTroubleCodeList mCodes;
};

class IMPORTMODEL_EXPORT VTroubleCodeCollectionCollection : public VChildCollection<VTroubleCodeCollection> {
public:
    VTroubleCodeCollectionCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    // Appends a trouble-code collection of this document (one already held
    // here moves to the end).
    void Append(VTroubleCodeCollection& p_collection);
};

}  // namespace ImportTamo
