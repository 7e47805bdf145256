// Data types with members: the packet (an ODX STRUCTURE) and the four
// iterations (the ODX fields), all holding an interchangeable collection.
#pragma once

#include <cstdint>
#include <optional>

#include "importmodel/DataType.h"
#include "importmodel/ImportModelExport.h"
#include "importmodel/Interchangeable.h"
#include "importmodel/Value.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VBasePacketDataType : public VDataType {
public:
    ~VBasePacketDataType() override;

    VInterchangeableCollection& InterchangeableCollection() { return mMembers; }
    VInterchangeableCollection const& InterchangeableCollection() const { return mMembers; }

protected:
    explicit VBasePacketDataType(VImportDoc& p_doc);

private:
    VInterchangeableCollection mMembers;
};

class IMPORTMODEL_EXPORT VPacketDataType : public VBasePacketDataType {
public:
    VPacketDataType(VConstructionKey, VImportDoc& p_doc);
    ~VPacketDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::Packet; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    bool GetShowContentsOnlyForTester() const { return mbShowContentsOnlyForTester; }
    void SetShowContentsOnlyForTester(bool p_value) { mbShowContentsOnlyForTester = p_value; }

private:
    bool mbShowContentsOnlyForTester = false;
};

// A fixed number of items (ODX STATIC-FIELD).
class IMPORTMODEL_EXPORT VStaticIterDataType : public VBasePacketDataType {
public:
    VStaticIterDataType(VConstructionKey, VImportDoc& p_doc);
    ~VStaticIterDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::StaticIter; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    std::uint32_t GetNumOfItems() const { return mNumOfItems; }
    void SetNumOfItems(std::uint32_t p_count) { mNumOfItems = p_count; }

private:
    std::uint32_t mNumOfItems = 0;
};

// The number of items is read from a selector (ODX DYNAMIC-LENGTH-FIELD).
class IMPORTMODEL_EXPORT VNumeratorIterDataType : public VBasePacketDataType {
public:
    VNumeratorIterDataType(VConstructionKey, VImportDoc& p_doc);
    ~VNumeratorIterDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::NumeratorIter; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    // The data type of the selector; null when none is set or it was destroyed.
    VDataType* GetSelectorDataType() const;
    void SetSelectorDataType(VDataType* p_dataType);

    std::uint32_t GetContentStartBitPosition() const { return mContentStartBit; }
    void SetContentStartBitPosition(std::uint32_t p_bit) { mContentStartBit = p_bit; }
    std::uint32_t GetSelectorStartBitPosition() const { return mSelectorStartBit; }
    void SetSelectorStartBitPosition(std::uint32_t p_bit) { mSelectorStartBit = p_bit; }

private:
    VChildRef<VDataType> mSelectorDataType;
    std::uint32_t mContentStartBit = 0;
    std::uint32_t mSelectorStartBit = 0;
};

// Items up to the end of the service (ODX END-OF-PDU-FIELD).
class IMPORTMODEL_EXPORT VEndOfServiceIterDataType : public VBasePacketDataType {
public:
    VEndOfServiceIterDataType(VConstructionKey, VImportDoc& p_doc);
    ~VEndOfServiceIterDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::EndOfServiceIter; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    bool HasMinNumberOfItems() const { return mMin.has_value(); }
    // 0 when unset.
    std::uint32_t GetMinNumberOfItems() const { return mMin.value_or(0); }
    void SetMinNumberOfItems(std::uint32_t p_count) { mMin = p_count; }
    void ClearMinNumberOfItems() { mMin.reset(); }
    bool HasMaxNumberOfItems() const { return mMax.has_value(); }
    // 0 when unset.
    std::uint32_t GetMaxNumberOfItems() const { return mMax.value_or(0); }
    void SetMaxNumberOfItems(std::uint32_t p_count) { mMax = p_count; }
    void ClearMaxNumberOfItems() { mMax.reset(); }

private:
    std::optional<std::uint32_t> mMin;
    std::optional<std::uint32_t> mMax;
};

// Items up to a termination value (ODX DYNAMIC-ENDMARKER-FIELD).
class IMPORTMODEL_EXPORT VEndMarkerIterDataType : public VBasePacketDataType {
public:
    VEndMarkerIterDataType(VConstructionKey, VImportDoc& p_doc);
    ~VEndMarkerIterDataType() override;

    VDataTypeKind GetKind() const override { return VDataTypeKind::EndMarkerIter; }
    void Accept(VDataTypeVisitor& p_visitor) override;

    VValue& TerminationValue() { return mTerminationValue; }
    VValue const& TerminationValue() const { return mTerminationValue; }

    // Null when none is set or it was destroyed.
    VDataType* GetTerminationDataType() const;
    void SetTerminationDataType(VDataType* p_dataType);

private:
    VValue mTerminationValue;
    VChildRef<VDataType> mTerminationDataType;
};

}  // namespace ImportTamo
