// Coded and physical properties of atomic data types.
//
// The model's enumerations are plain integers; the named values are those the
// importer sets and tests. Values outside them can be stored (the setters take
// any number cast to the enumeration) and are kept as they are.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "importmodel/ImportModelExport.h"

namespace ImportTamo {

class IMPORTMODEL_EXPORT VProperties {
public:
    enum VEncoding : int {
        EncodingUnsigned = 0,
        EncodingTwosComplement = 1,
        EncodingPackedBcd = 2,
        EncodingFloat32 = 3,
        EncodingFloat64 = 4,
        Encoding8BitString = 5,
        EncodingUcs2String = 6,
    };
    enum VByteOrder : int {
        ByteOrderLowHigh = 0,
        ByteOrderHighLow = 1,
    };
    enum VQuantity : int {
        QuantityAtom = 0,
        QuantityField = 1,
    };

    virtual ~VProperties();
};

// One atom of a coded value: bit length, byte order, encoding, optional bit mask.
class IMPORTMODEL_EXPORT VCodedAtomProperties : public VProperties {
public:
    std::uint32_t GetBitLength() const { return mBitLength; }
    void SetBitLength(std::uint32_t p_bitLength) { mBitLength = p_bitLength; }
    VByteOrder GetByteOrder() const { return mByteOrder; }
    void SetByteOrder(VByteOrder p_byteOrder) { mByteOrder = p_byteOrder; }
    VEncoding GetEncoding() const { return mEncoding; }
    void SetEncoding(VEncoding p_encoding) { mEncoding = p_encoding; }
    bool HasBitMask() const { return mBitMask.has_value(); }
    // 0 when there is no bit mask.
    std::uint32_t GetBitMask() const { return mBitMask.value_or(0); }
    void SetBitMask(std::uint32_t p_bitMask) { mBitMask = p_bitMask; }
    void ClearBitMask() { mBitMask.reset(); }

private:
    std::uint32_t mBitLength = 0;
    VByteOrder mByteOrder = ByteOrderLowHigh;
    VEncoding mEncoding = EncodingUnsigned;
    std::optional<std::uint32_t> mBitMask;
};

// The field part of a coded value: number of atoms and how the field's size
// is found. A plain value.
class IMPORTMODEL_EXPORT VFieldProperties {
public:
    enum VSizeInfo : int {
        SizeInfoNone = 0,  // no size information: the field runs to the end
        SizeInfoLeadingLength1Byte = 1,
        SizeInfoLeadingLength2Bytes = 2,
        SizeInfoLeadingLength3Bytes = 3,
        SizeInfoLeadingLength4Bytes = 4,
        SizeInfoLeadingLength5Bytes = 5,
        SizeInfoTerminatedField = 6,
        SizeInfoTerminatedString = 7,
        // Two further terminated kinds the model knows; the importer writes
        // neither, its length detection accepts both.
        SizeInfoTerminatedKind8 = 8,
        SizeInfoTerminatedKind9 = 9,
    };

    std::uint32_t GetMinLength() const { return mMinLength; }
    void SetMinLength(std::uint32_t p_minLength) { mMinLength = p_minLength; }
    std::uint32_t GetMaxLength() const { return mMaxLength; }
    void SetMaxLength(std::uint32_t p_maxLength) { mMaxLength = p_maxLength; }
    VSizeInfo GetSizeInfo() const { return mSizeInfo; }
    void SetSizeInfo(VSizeInfo p_sizeInfo);

    friend bool operator==(VFieldProperties const& p_a, VFieldProperties const& p_b)
    {
        return p_a.mMinLength == p_b.mMinLength && p_a.mMaxLength == p_b.mMaxLength &&
               p_a.mSizeInfo == p_b.mSizeInfo;
    }

    VFieldProperties() = default;
    // Copies carry lengths and size info only, never the link to coded
    // properties that a member of VCodedProperties has.
    VFieldProperties(VFieldProperties const& p_other);
    VFieldProperties& operator=(VFieldProperties const& p_other);

private:
    friend class VCodedProperties;

    std::uint32_t mMinLength = 0;
    std::uint32_t mMaxLength = 0;
    VSizeInfo mSizeInfo = SizeInfoNone;
    // Set only for the field properties inside coded properties.
    VProperties::VQuantity* mpQuantityOnSizeInfo = nullptr;
};

// The coded properties of identity, text-table and procedure data types: an
// atom (CodedAtomProperties), a field of such atoms (CodedFieldProperties) and
// the quantity telling which of the two the value is.
//
// Quantity rule: a new value is an atom (quantity 0). SetQuantity sets it;
// writing a size info (SetSizeInfo here or on CodedFieldProperties) makes the
// value a field (quantity 1), whatever the size info written. Only fields get
// a size info, so a field is recognised without its writer setting the
// quantity, and an atom whose quantity is never written stays an atom.
class IMPORTMODEL_EXPORT VCodedProperties : public VProperties {
public:
    VCodedProperties();
    VCodedProperties(VCodedProperties const& p_other);
    VCodedProperties& operator=(VCodedProperties const& p_other);

    VCodedAtomProperties& CodedAtomProperties() { return mAtom; }
    VCodedAtomProperties const& CodedAtomProperties() const { return mAtom; }
    VFieldProperties& CodedFieldProperties() { return mField; }
    VFieldProperties const& CodedFieldProperties() const { return mField; }

    VQuantity GetQuantity() const { return mQuantity; }
    void SetQuantity(VQuantity p_quantity) { mQuantity = p_quantity; }

    // The atom's values.
    std::uint32_t GetAtomicBitLength() const { return mAtom.GetBitLength(); }
    void SetAtomicBitLength(std::uint32_t p_bitLength) { mAtom.SetBitLength(p_bitLength); }
    VByteOrder GetByteOrder() const { return mAtom.GetByteOrder(); }
    void SetByteOrder(VByteOrder p_byteOrder) { mAtom.SetByteOrder(p_byteOrder); }
    VEncoding GetEncoding() const { return mAtom.GetEncoding(); }
    void SetEncoding(VEncoding p_encoding) { mAtom.SetEncoding(p_encoding); }
    bool HasBitMask() const { return mAtom.HasBitMask(); }
    std::uint32_t GetBitMask() const { return mAtom.GetBitMask(); }
    void SetBitMask(std::uint32_t p_bitMask) { mAtom.SetBitMask(p_bitMask); }

    // The field's values.
    std::uint32_t GetMinLength() const { return mField.GetMinLength(); }
    void SetMinLength(std::uint32_t p_minLength) { mField.SetMinLength(p_minLength); }
    std::uint32_t GetMaxLength() const { return mField.GetMaxLength(); }
    void SetMaxLength(std::uint32_t p_maxLength) { mField.SetMaxLength(p_maxLength); }
    VFieldProperties::VSizeInfo GetSizeInfo() const { return mField.GetSizeInfo(); }
    void SetSizeInfo(VFieldProperties::VSizeInfo p_sizeInfo) { mField.SetSizeInfo(p_sizeInfo); }

private:
    VCodedAtomProperties mAtom;
    VFieldProperties mField;
    VQuantity mQuantity = QuantityAtom;
};

class IMPORTMODEL_EXPORT VPhysicalDisplayProperties : public VProperties {
public:
    enum VDisplayFormat : int {
        DisplayFormatHex = 0,
        DisplayFormatDec = 1,
        // The two formats an ODX DISPLAY-RADIX of OCT and BIN leads to.
        DisplayFormatOct = 2,
        DisplayFormatBin = 3,
        DisplayFormatPrecision = 4,  // a number shown with its precision
        DisplayFormatText = 5,
    };

    VDisplayFormat GetDisplayFormat() const { return mDisplayFormat; }
    void SetDisplayFormat(VDisplayFormat p_displayFormat) { mDisplayFormat = p_displayFormat; }
    std::uint32_t GetPrecision() const { return mPrecision; }
    void SetPrecision(std::uint32_t p_precision) { mPrecision = p_precision; }
    bool IsSigned() const { return mbSigned; }
    void SetSigned(bool p_signed) { mbSigned = p_signed; }
    std::wstring const& GetUnit() const { return mUnit; }
    void SetUnit(std::wstring const& p_unit) { mUnit = p_unit; }

private:
    VDisplayFormat mDisplayFormat = DisplayFormatHex;
    std::uint32_t mPrecision = 0;
    bool mbSigned = false;
    std::wstring mUnit;
};

// The physical atom of linear, piecewise-linear, value-table and formula types.
class IMPORTMODEL_EXPORT VPhysicalAtomProperties : public VProperties {
public:
    std::uint32_t GetBitLength() const { return mBitLength; }
    void SetBitLength(std::uint32_t p_bitLength) { mBitLength = p_bitLength; }
    VEncoding GetEncoding() const { return mEncoding; }
    void SetEncoding(VEncoding p_encoding) { mEncoding = p_encoding; }
    std::uint32_t GetPrecision() const { return mPrecision; }
    void SetPrecision(std::uint32_t p_precision) { mPrecision = p_precision; }
    VPhysicalDisplayProperties::VDisplayFormat GetDisplayFormat() const { return mDisplayFormat; }
    void SetDisplayFormat(VPhysicalDisplayProperties::VDisplayFormat p_displayFormat)
    {
        mDisplayFormat = p_displayFormat;
    }
    std::wstring const& GetUnit() const { return mUnit; }
    void SetUnit(std::wstring const& p_unit) { mUnit = p_unit; }

private:
    std::uint32_t mBitLength = 0;
    VEncoding mEncoding = EncodingUnsigned;
    std::uint32_t mPrecision = 0;
    VPhysicalDisplayProperties::VDisplayFormat mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatHex;
    std::wstring mUnit;
};

// The physical properties of procedure data types.
class IMPORTMODEL_EXPORT VPhysicalProperties : public VProperties {
public:
    std::uint32_t GetAtomicBitLength() const { return mAtomicBitLength; }
    void SetAtomicBitLength(std::uint32_t p_bitLength) { mAtomicBitLength = p_bitLength; }
    VEncoding GetEncoding() const { return mEncoding; }
    void SetEncoding(VEncoding p_encoding) { mEncoding = p_encoding; }
    std::uint32_t GetPrecision() const { return mPrecision; }
    void SetPrecision(std::uint32_t p_precision) { mPrecision = p_precision; }
    VPhysicalDisplayProperties::VDisplayFormat GetDisplayFormat() const { return mDisplayFormat; }
    void SetDisplayFormat(VPhysicalDisplayProperties::VDisplayFormat p_displayFormat)
    {
        mDisplayFormat = p_displayFormat;
    }
    std::wstring const& GetUnit() const { return mUnit; }
    void SetUnit(std::wstring const& p_unit) { mUnit = p_unit; }

private:
    std::uint32_t mAtomicBitLength = 0;
    VEncoding mEncoding = EncodingUnsigned;
    std::uint32_t mPrecision = 0;
    VPhysicalDisplayProperties::VDisplayFormat mDisplayFormat = VPhysicalDisplayProperties::DisplayFormatHex;
    std::wstring mUnit;
};

}  // namespace ImportTamo
