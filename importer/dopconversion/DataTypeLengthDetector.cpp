/*
 * Measures a coded value through the visitor pattern: Accept on a data type calls the matching
 * Visit method, which leaves its findings in the members. Identity, text-table and procedure data
 * types can hold a field of atoms, so they go through DetectCodedProperties. Linear, piecewise
 * linear, value-table and formula data types hold a single atom, whose bit length is taken
 * directly. Nothing resets the members between visits, so use a fresh detector for each data type.
 */
#include "dopconversion/DataTypeLengthDetector.h"

#include <algorithm>

#include "frame/Diagnostics.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/Properties.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VFieldProperties;
using ImportTamo::VProperties;

// The largest 32-bit result, kept in 64 bits so that std::min compares two values of the same
// type.
constexpr std::uint64_t kMaxBitLength = 0xFFFFFFFFu;

// Field lengths are computed in 64 bits: a field of up to 2^32 - 1 atoms of
// up to 2^32 - 1 bits each does not fit 32 bits, and a wrapped length would
// be a plainly wrong small one. Such a length is held as the largest one.
std::uint32_t Saturated(std::uint64_t p_bits)
{
    // For example, 4294967295 atoms of 8 bits make 34359738360 bits and come back as 4294967295,
    // while 16 such atoms come back as 128.
    return static_cast<std::uint32_t>(std::min(p_bits, kMaxBitLength));
}

bool IsHighLow(VProperties::VByteOrder p_byteOrder)
{
    return p_byteOrder == VProperties::ByteOrderHighLow;
}

}  // namespace

VDataTypeLengthDetector::VDataTypeLengthDetector() = default;

VDataTypeLengthDetector::~VDataTypeLengthDetector() = default;

void VDataTypeLengthDetector::DetectCodedProperties(ImportTamo::VCodedProperties const& p_coded)
{
    // A single atom has no number of atoms that could vary, so its length is fixed by definition.
    if (p_coded.GetQuantity() == VProperties::QuantityAtom) {
        mBitLength = p_coded.GetAtomicBitLength();
        mbFixedLength = true;
        return;
    }

    // Fixed means that the minimum and maximum number of atoms agree: 4 and 4 is fixed, 0 and 4 is
    // not. For a variable field the bit length below is that of the longest value.
    mbFixedLength = p_coded.GetMaxLength() == p_coded.GetMinLength();
    // Widened before multiplying. Even the largest case, 2^32 atoms including the terminator at
    // 2^32 - 1 bits each, still fits 64 bits, so the cut to 32 bits happens in Saturated alone.
    std::uint64_t const maxLength = p_coded.GetMaxLength();
    std::uint64_t const atomBits = p_coded.GetAtomicBitLength();
    // Kept as a number because the leading-length kinds are multiplied by 8 below, so their values
    // must equal the count of prefix bytes. With at most 10 atoms of 8 bits, no size info gives 80
    // bits, a 2-byte prefix 80 + 16 = 96, and a terminated field 11 * 8 = 88.
    int const sizeInfo = p_coded.CodedFieldProperties().GetSizeInfo();
    if (sizeInfo == VFieldProperties::SizeInfoNone) {
        mBitLength = Saturated(maxLength * atomBits);
    } else if (sizeInfo >= VFieldProperties::SizeInfoLeadingLength1Byte &&
               sizeInfo <= VFieldProperties::SizeInfoLeadingLength5Bytes) {
        // The length prefix of 1 to 5 bytes comes in front of the atoms.
        mBitLength = Saturated(maxLength * atomBits + 8u * static_cast<std::uint64_t>(sizeInfo));
    } else if (sizeInfo >= VFieldProperties::SizeInfoTerminatedField &&
               sizeInfo <= VFieldProperties::SizeInfoTerminatedKind9) {
        // One more atom for the termination.
        mBitLength = Saturated((maxLength + 1u) * atomBits);
    } else {
        // A size info outside the three groups is an internal error, and no bit length is stored
        // for it.
        LG_ASSERT_TEXT(false, "false", 60023);
    }
}

void VDataTypeLengthDetector::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    DetectCodedProperties(p_dataType.CodedProperties());
    mbHighLow = IsHighLow(p_dataType.CodedProperties().GetByteOrder());
}

void VDataTypeLengthDetector::VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType)
{
    DetectCodedProperties(p_dataType.CodedProperties());
    mbHighLow = IsHighLow(p_dataType.CodedProperties().GetByteOrder());
}

void VDataTypeLengthDetector::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    DetectCodedProperties(p_dataType.CodedProperties());
    mbHighLow = IsHighLow(p_dataType.CodedProperties().GetByteOrder());
}

// No count of atoms, prefix or terminator enters here or in the next three visits, so nothing has
// to be computed or saturated.
void VDataTypeLengthDetector::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    mBitLength = p_dataType.CodedAtomProperties().GetBitLength();
    mbHighLow = IsHighLow(p_dataType.CodedAtomProperties().GetByteOrder());
}

void VDataTypeLengthDetector::VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    mBitLength = p_dataType.CodedAtomProperties().GetBitLength();
    mbHighLow = IsHighLow(p_dataType.CodedAtomProperties().GetByteOrder());
}

void VDataTypeLengthDetector::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    mBitLength = p_dataType.CodedAtomProperties().GetBitLength();
    mbHighLow = IsHighLow(p_dataType.CodedAtomProperties().GetByteOrder());
}

void VDataTypeLengthDetector::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    mBitLength = p_dataType.CodedAtomProperties().GetBitLength();
    mbHighLow = IsHighLow(p_dataType.CodedAtomProperties().GetByteOrder());
}

// Composite data types have no single coded length. A bit length of 0 after such a visit means
// that nothing was measured.
void VDataTypeLengthDetector::VisitPacketDataType(ImportTamo::VPacketDataType&) {}

void VDataTypeLengthDetector::VisitMuxDataType(ImportTamo::VMuxDataType&) {}

void VDataTypeLengthDetector::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&) {}

void VDataTypeLengthDetector::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) {}

void VDataTypeLengthDetector::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) {}

void VDataTypeLengthDetector::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) {}

}  // namespace NODX220::SmidgetsImport
