// TABLE and TABLE-ROW.
#pragma once

#include <optional>
#include <string>
#include <utility>

#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

class ODXMODEL_API VTableRow : public VReferencable, public IRowWrapper {
    ODXMODEL_ELEMENT(VTableRow)
    explicit VTableRow(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTableRow);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsTableRow() const override { return true; }
    VTableRow* AsTableRow() override { return this; }

    // KEY text (typed by the table's KEY-DOP).
    bool HasKey() const { return mKey.has_value(); }
    const std::wstring& GetKey() const;
    void SetKey(std::wstring p_key) { mKey = std::move(p_key); }
    // DATA-OBJECT-PROP-REF/-SNREF or STRUCTURE-REF/-SNREF; null without.
    bool HasDataObjectPropLinkStructureLinkChoice() const { return mpChoice != nullptr; }
    IDataObjectPropLinkStructureLinkChoice* GetDataObjectPropLinkStructureLinkChoice() const;
    void SetDataObjectPropLink(VDataObjectPropLink* p_pLink) { AssignChild(mpChoice, p_pLink); }
    void SetStructureLink(VStructureLink* p_pLink) { AssignChild(mpChoice, p_pLink); }
    // Shortcuts for the two alternatives.
    VDataObjectPropLink* GetDataObjectPropLink() const;
    VStructureLink* GetStructureLink() const;
    bool HasSemantic() const { return mSemantic.has_value(); }
    const std::wstring& GetSemantic() const;
    void SetSemantic(std::wstring p_semantic) { mSemantic = std::move(p_semantic); }

private:
    std::optional<std::wstring> mKey;
    VOdxElement* mpChoice = nullptr;
    std::optional<std::wstring> mSemantic;
};

// The row wrappers of a TABLE (TABLE-ROW and TABLE-ROW-REF in document
// order); the rows are children of the TABLE itself.
ODXMODEL_COLLECTION(VRowWrapperCollection, IRowWrapper, eTagRowWrappers)

class ODXMODEL_API VTable : public VReferencable {
    ODXMODEL_ELEMENT(VTable)
    explicit VTable(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagTable);

    bool HasKeyLabel() const { return mKeyLabel.has_value(); }
    const std::wstring& GetKeyLabel() const;
    void SetKeyLabel(std::wstring p_text) { mKeyLabel = std::move(p_text); }
    bool HasStructLabel() const { return mStructLabel.has_value(); }
    const std::wstring& GetStructLabel() const;
    void SetStructLabel(std::wstring p_text) { mStructLabel = std::move(p_text); }
    bool HasKeyDopRef() const { return mpKeyDop != nullptr; }
    VDataObjectPropLink* GetKeyDopRef() const { return mpKeyDop; }
    void SetKeyDopRef(VDataObjectPropLink* p_pLink) { AssignTyped(mpKeyDop, p_pLink); }
    VRowWrapperCollection& RowWrapperCollection();
    // The TABLE-ROW written in the table with the SHORT-NAME, or the row a
    // TABLE-ROW-REF of the table names; null when there is none.
    VTableRow* FindTableRow(const std::wstring& p_shortName) const;
    bool HasSemantic() const { return mSemantic.has_value(); }
    const std::wstring& GetSemantic() const;
    void SetSemantic(std::wstring p_semantic) { mSemantic = std::move(p_semantic); }

private:
    std::optional<std::wstring> mKeyLabel;
    std::optional<std::wstring> mStructLabel;
    VDataObjectPropLink* mpKeyDop = nullptr;
    VRowWrapperCollection* mpRows = nullptr;
    std::optional<std::wstring> mSemantic;
};

ODXMODEL_COLLECTION(VTableCollection, VTable, eTagTables)

}  // namespace NODX220
