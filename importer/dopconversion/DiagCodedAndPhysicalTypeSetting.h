// The coded and physical settings of one atomic data type, gathered before
// they are written: from the PHYSICAL-TYPE and DIAG-CODED-TYPE of a
// DATA-OBJECT-PROP, or filled directly by the byte-field fallback and the
// PARAM conversion. The writer is VDiagCodedAndPhysicalTypeSettingVisitor.
//
// Also the name tables with which messages name base data types and
// encodings.
#pragma once

#include <cstdint>

#include "importmodel/Properties.h"

namespace NODX220::SmidgetsImport {

class VDiagCodedAndPhysicalTypeSetting {
public:
    VDiagCodedAndPhysicalTypeSetting();
    VDiagCodedAndPhysicalTypeSetting(VDiagCodedAndPhysicalTypeSetting const&) = default;
    VDiagCodedAndPhysicalTypeSetting& operator=(VDiagCodedAndPhysicalTypeSetting const&) = default;
    virtual ~VDiagCodedAndPhysicalTypeSetting();

    bool HasBitLength() const { return mbHasBitLength; }
    // Each raises VSkipDopImportException when its value is not given.
    std::uint32_t GetBitLength() const;
    std::uint32_t GetBitMask() const;
    std::uint32_t GetPrecision() const;

    // Raises VSkipDopImportException unless the bit length is a multiple of
    // p_atomSize (an atom size of 0 divides nothing). Without a bit length
    // this is an internal error.
    void CheckBitLengthDivisibleBy(std::uint32_t p_atomSize) const;

    // Bit length of one atom: of the whole value for a single atom, of one
    // character or byte for a field.
    std::uint32_t mBitLength = 0;
    // MIN-LENGTH and MAX-LENGTH of a MIN-MAX-LENGTH-TYPE as ODX gives them.
    std::uint32_t mMinLength = 0;
    std::uint32_t mMaxLength = 0;
    std::uint32_t mBitMask = 0;
    // PRECISION of the PHYSICAL-TYPE.
    std::uint32_t mPrecision = 0;
    bool mbHasBitLength = false;
    bool mbHasMinLength = false;
    bool mbHasMaxLength = false;
    bool mbHasBitMask = false;
    bool mbHasPrecision = false;
    ImportTamo::VProperties::VEncoding mCodedEncoding = ImportTamo::VProperties::EncodingUnsigned;
    ImportTamo::VProperties::VEncoding mPhysicalEncoding = ImportTamo::VProperties::EncodingUnsigned;
    // For a field: the minimum and maximum number of atoms and the size info.
    ImportTamo::VFieldProperties mFieldProperties;
    ImportTamo::VPhysicalDisplayProperties::VDisplayFormat mDisplayFormat =
        ImportTamo::VPhysicalDisplayProperties::DisplayFormatHex;
    // A field of atoms (string or byte field) rather than a single atom.
    bool mbIsField = false;
    bool mbHighLowByteOrder = false;
    // A LEADING-LENGTH-INFO-TYPE over A_BYTEFIELD.
    bool mbLeadingLengthByteField = false;
};

// Names of the coded BASE-DATA-TYPE (0 "A_INT32" to 7 "A_BYTEFIELD"), of the
// physical BASE-DATA-TYPE (0 "A_INT32" to 5 "A_BYTEFIELD") and of the
// BASE-TYPE-ENCODING (0 "BCD-P" to 10 "NONE"). A value outside a table names
// itself as unknown ("C O D E D   U N K N O W N" and so on); the object model
// reports an encoding that is not given as 11, which is such a value.
wchar_t const* CodedDataTypeToString(int p_codedDataType);
wchar_t const* PhysicalDataTypeToString(int p_physicalDataType);
wchar_t const* EncodingToString(int p_encoding);

}  // namespace NODX220::SmidgetsImport
