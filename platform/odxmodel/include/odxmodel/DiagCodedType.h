// DIAG-CODED-TYPE and its four kinds (xsi:type), with their visitor.
#pragma once

#include <cstdint>
#include <optional>

#include "odxmodel/Link.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

// Describes how one diagnostic value is coded: its base data type, encoding, byte order and the
// way its length is determined. The abstract base holds the attributes common to the four kinds,
// and each kind adds its own length data: a prefix width, a minimum and maximum with a
// termination, a link to a length key, or a fixed bit length with an optional mask. Callers
// holding a base pointer reach the concrete kind through the visitor. Absent optional attributes
// read as a default, so the matching Has method is what separates "not given" from a stored value
// equal to that default.
class VLeadingLengthInfoType;
class VMinMaxLengthType;
class VParamLengthInfoType;
class VStandardLengthType;

// Operations in this order: LEADING-LENGTH-INFO-TYPE, MIN-MAX-LENGTH-TYPE,
// PARAM-LENGTH-INFO-TYPE, STANDARD-LENGTH-TYPE, then the dispatch.
class ODXMODEL_API VDiagCodedTypeVisitor {
public:
    virtual ~VDiagCodedTypeVisitor();
    // The four Visit operations are pure virtual, so adding a fifth kind breaks the build of each
    // concrete visitor until it handles the new case. Reordering or inserting virtuals moves the
    // later vtable slots, so separately built visitors must be rebuilt with this header.
    virtual void VisitLeadingLengthInfoType(VLeadingLengthInfoType& p_type) = 0;
    virtual void VisitMinMaxLengthType(VMinMaxLengthType& p_type) = 0;
    virtual void VisitParamLengthInfoType(VParamLengthInfoType& p_type) = 0;
    virtual void VisitStandardLengthType(VStandardLengthType& p_type) = 0;
    // Lets the type accept this visitor.
    virtual void DispatchDiagCodedType(class VDiagCodedType& p_type);
};

class ODXMODEL_API VDiagCodedType : public VOdxElement {
    ODXMODEL_ABSTRACT_ELEMENT(VDiagCodedType)

    // Coded BASE-DATA-TYPE. A value the model does not know reads
    // eCodedDataTypeUnknown (the loader reports it).
    enum VCodedDataType : std::int32_t {
        A_INT32 = 0,
        A_UINT32 = 1,
        A_FLOAT32 = 2,
        A_FLOAT64 = 3,
        A_ASCIISTRING = 4,
        A_UTF8STRING = 5,
        A_UNICODE2STRING = 6,
        A_BYTEFIELD = 7,
        // Follows directly after the known types 0 to 7, so a switch or a table indexed by this
        // enum has to allow for 8 as well.
        eCodedDataTypeUnknown = 8,
    };
    // BASE-TYPE-ENCODING. Absent reads eEncodingNotGiven (11); a value the
    // model does not know reads eEncodingUnknown (the loader reports it).
    enum VEncoding : std::int32_t {
        BCD_P = 0,
        BCD_UP = 1,
        ONE_C = 2,
        TWO_C = 3,
        SM = 4,
        UTF_8 = 5,
        UCS_2 = 6,
        ISO_8859_1 = 7,
        ISO_8859_2 = 8,
        WINDOWS_1252 = 9,
        NONE = 10,
        eEncodingNotGiven = 11,
        eEncodingUnknown = 12,
    };

    VDiagCodedType(VOdxElement* p_pParent, VOdxTagEnum p_tag);

    virtual void Accept(VDiagCodedTypeVisitor& p_visitor) = 0;

    virtual VCodedDataType GetBaseDataType() const { return mBaseDataType; }
    virtual void SetBaseDataType(VCodedDataType p_type) { mBaseDataType = p_type; }
    // Absence is a sentinel in mEncoding, not a separate flag. NONE (10) and eEncodingUnknown (12)
    // therefore both count as given, and passing eEncodingNotGiven (11) to the setter removes the
    // encoding.
    virtual bool HasBaseTypeEncoding() const { return mEncoding != eEncodingNotGiven; }
    virtual VEncoding GetBaseTypeEncoding() const { return mEncoding; }
    virtual void SetBaseTypeEncoding(VEncoding p_encoding) { mEncoding = p_encoding; }
    // IS-HIGHLOW-BYTE-ORDER; true when absent.
    virtual bool HasIsHighLowByteOrder() const { return mHighLow.has_value(); }
    // An unset order and an explicit true both read true here; HasIsHighLowByteOrder tells them
    // apart. Once the setter has run, even with false, the attribute counts as present.
    virtual bool GetIsHighLowByteOrder() const { return mHighLow.value_or(true); }
    virtual bool IsHighLowByteOrder() const { return GetIsHighLowByteOrder(); }
    virtual void SetIsHighLowByteOrder(bool p_highLow) { mHighLow = p_highLow; }

private:
    // There is no Has method for the base type, so an object whose type was not set reads as
    // A_UINT32, just like one set to it.
    VCodedDataType mBaseDataType = A_UINT32;
    VEncoding mEncoding = eEncodingNotGiven;
    std::optional<bool> mHighLow;
};

class ODXMODEL_API VLeadingLengthInfoType : public VDiagCodedType {
    ODXMODEL_ELEMENT(VLeadingLengthInfoType)
    explicit VLeadingLengthInfoType(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLeadingLengthInfoType);
    void Accept(VDiagCodedTypeVisitor& p_visitor) override;

    // BIT-LENGTH of the length prefix.
    bool HasBitLength() const { return mBitLength.has_value(); }
    // Zero can mean absent or a stored zero; ask HasBitLength before using it as a width.
    std::uint64_t GetBitLength() const { return mBitLength.value_or(0); }
    void SetBitLength(std::uint64_t p_bitLength) { mBitLength = p_bitLength; }

private:
    std::optional<std::uint64_t> mBitLength;
};

class ODXMODEL_API VMinMaxLengthType : public VDiagCodedType {
    ODXMODEL_ELEMENT(VMinMaxLengthType)
    // TERMINATION; a value the model does not know reads eTerminationUnknown.
    enum VTermination : std::int32_t {
        END_OF_PDU = 0,
        ZERO = 1,
        HEX_FF = 2,
        eTerminationUnknown = 3,
    };

    explicit VMinMaxLengthType(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagMinMaxLengthType);
    void Accept(VDiagCodedTypeVisitor& p_visitor) override;

    bool HasMinLength() const { return mMinLength.has_value(); }
    std::uint64_t GetMinLength() const { return mMinLength.value_or(0); }
    void SetMinLength(std::uint64_t p_length) { mMinLength = p_length; }
    bool HasMaxLength() const { return mMaxLength.has_value(); }
    // An absent maximum reads 0, which taken literally would forbid any data. Check HasMaxLength
    // before comparing a length against it.
    std::uint64_t GetMaxLength() const { return mMaxLength.value_or(0); }
    void SetMaxLength(std::uint64_t p_length) { mMaxLength = p_length; }
    // Setting the maximum to 0 is not the same as clearing it: after SetMaxLength(0) HasMaxLength
    // is still true.
    void ClearMaxLength() { mMaxLength.reset(); }
    VTermination GetTermination() const { return mTermination; }
    void SetTermination(VTermination p_termination) { mTermination = p_termination; }

private:
    std::optional<std::uint64_t> mMinLength;
    std::optional<std::uint64_t> mMaxLength;
    VTermination mTermination = END_OF_PDU;
};

class ODXMODEL_API VParamLengthInfoType : public VDiagCodedType {
    ODXMODEL_ELEMENT(VParamLengthInfoType)
    explicit VParamLengthInfoType(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagParamLengthInfoType);
    void Accept(VDiagCodedTypeVisitor& p_visitor) override;

    bool HasLengthKeyRef() const { return mpLengthKeyRef != nullptr; }
    VLengthKeyLink* GetLengthKeyRef() const { return mpLengthKeyRef; }
    void SetLengthKeyRef(VLengthKeyLink* p_pLink) { AssignTyped(mpLengthKeyRef, p_pLink); }

private:
    // Null until a link is set, so callers test HasLengthKeyRef before following it.
    VLengthKeyLink* mpLengthKeyRef = nullptr;
};

class ODXMODEL_API VStandardLengthType : public VDiagCodedType {
    ODXMODEL_ELEMENT(VStandardLengthType)
    explicit VStandardLengthType(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagStandardLengthType);
    void Accept(VDiagCodedTypeVisitor& p_visitor) override;

    bool HasBitLength() const { return mBitLength.has_value(); }
    std::uint64_t GetBitLength() const { return mBitLength.value_or(0); }
    void SetBitLength(std::uint64_t p_bitLength) { mBitLength = p_bitLength; }
    bool HasBitMask() const { return mBitMask.has_value(); }
    // The mask; an empty stream when absent.
    const VByteStream& GetBitMask() const;
    // Stores its own copy of the mask. An empty stream still counts as a mask, so HasBitMask
    // answers true until ClearBitMask is called.
    void SetBitMask(const VByteStream& p_mask) { mBitMask = p_mask; }
    void ClearBitMask() { mBitMask.reset(); }
    // @CONDENSED, false when absent.
    bool IsCondensed() const { return mbCondensed; }
    void SetCondensed(bool p_condensed) { mbCondensed = p_condensed; }

private:
    std::optional<std::uint64_t> mBitLength;
    std::optional<VByteStream> mBitMask;
    // A plain bool, so an absent attribute and an explicit false cannot be told apart afterwards.
    bool mbCondensed = false;
};

}  // namespace NODX220
