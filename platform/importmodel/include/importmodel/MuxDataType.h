// The mux data type: a switch key selects one of several cases by value
// range; the default case holds the members for every other value.
#pragma once

#include <cstdint>

#include "importmodel/DataType.h"
#include "importmodel/ImportDocChild.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/Qualified.h"
#include "importmodel/Range.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VCase : public VImportDocChild, public VQualified {
public:
    VCase(VConstructionKey, VImportDoc& p_doc);
    ~VCase() override;

    // The switch-key values (physical) the case stands for; either end may be
    // unset.
    VRange& Range() { return mRange; }
    VRange const& Range() const { return mRange; }

    VInterchangeableCollection& InterchangeableCollection() { return mMembers; }
    VInterchangeableCollection const& InterchangeableCollection() const { return mMembers; }

private:
    VRange mRange;
    VInterchangeableCollection mMembers;
};

class IMPORTMODEL_EXPORT VCaseCollection : public VChildCollection<VCase> {
public:
    VCaseCollection(VImportDoc& p_doc, VImportDocChild* p_owner);

    VCase& AddNewCase();
};

class IMPORTMODEL_EXPORT VMuxDataType : public VDataType {
public:
    VMuxDataType(VConstructionKey, VImportDoc& p_doc);
    ~VMuxDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Mux; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    // Null when none is set or it was destroyed.
    VDataType* GetSwitchKeyDataType() const;
    void SetSwitchKeyDataType(VDataType* p_dataType);

    std::uint32_t GetMuxStartBitPosition() const { return mMuxStartBit; }
    void SetMuxStartBitPosition(std::uint32_t p_bit) { mMuxStartBit = p_bit; }
    std::uint32_t GetSelectorStartBitPosition() const { return mSelectorStartBit; }
    void SetSelectorStartBitPosition(std::uint32_t p_bit) { mSelectorStartBit = p_bit; }

    VCaseCollection& CaseCollection() { return mCases; }
    VCaseCollection const& CaseCollection() const { return mCases; }
    // The members of the default case; empty when there is none.
    VInterchangeableCollection& DefaultCaseInterchangeableCollection() { return mDefaultCase; }
    VInterchangeableCollection const& DefaultCaseInterchangeableCollection() const { return mDefaultCase; }

private:
    VChildRef<VDataType> mSwitchKeyDataType;
    std::uint32_t mMuxStartBit = 0;
    std::uint32_t mSelectorStartBit = 0;
    VCaseCollection mCases;
    VInterchangeableCollection mDefaultCase;
};

}  // namespace ImportTamo
