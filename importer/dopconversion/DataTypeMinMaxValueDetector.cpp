/*
 * Derives the range of coded integers from a bit count and an encoding. Each visit of an atomic
 * data type passes both to SetLimits, which lets IntegerLimits write mMin and mMax. Data types
 * that can be fields have their length measured by a nested VDataTypeLengthDetector, while
 * single-atom ones read it straight from their coded properties.
 */
#include "dopconversion/DataTypeMinMaxValueDetector.h"

#include "dopconversion/DataTypeLengthDetector.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/ProcedureDataType.h"
#include "importmodel/TextTableDataType.h"
#include "importmodel/ValueTableDataType.h"

namespace NODX220::SmidgetsImport {

void IntegerLimits(bool p_signed, std::uint32_t p_bits, double& p_min, double& p_max)
{
    // Handled first because the signed formula below would give a minimum of -1 for a width of 0:
    // all and positive would both be 0.
    if (p_bits == 0) {
        p_min = 0.0;
        p_max = 0.0;
        return;
    }
    // Shifting a 64-bit value by 64 or more is undefined in C++, so such widths take all ones
    // directly. For 8 bits this is 256 - 1 = 255.
    std::uint64_t const all = p_bits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << p_bits) - 1u;
    if (!p_signed) {
        p_min = 0.0;
        // A double holds each integer exactly only up to 2^53. Above that the limit may be
        // rounded: for 64 bits, 2^64 - 1 becomes 2^64.
        p_max = static_cast<double>(all);
        return;
    }
    // Dropping one bit leaves the largest positive value. For 8 bits, 255 becomes 127, and the
    // limits are -128 and 127.
    std::uint64_t const positive = all >> 1;
    p_max = static_cast<double>(positive);
    // -(positive + 1) without leaving the unsigned range: for 64 bits the
    // sum is 2^63, exact as a double.
    p_min = -(static_cast<double>(positive) + 1.0);
}

VDataTypeMinMaxValueDetector::VDataTypeMinMaxValueDetector() = default;

VDataTypeMinMaxValueDetector::~VDataTypeMinMaxValueDetector() = default;

void VDataTypeMinMaxValueDetector::SetLimits(std::uint32_t p_bitLength, ImportTamo::VProperties::VEncoding p_encoding)
{
    // Two's complement is the one encoding treated as signed; for the others the range starts at
    // 0.
    IntegerLimits(p_encoding == ImportTamo::VProperties::EncodingTwosComplement, p_bitLength, mMin, mMax);
}

void VDataTypeMinMaxValueDetector::SetLimitsFromLengthDetector(ImportTamo::VDataType& p_dataType,
                                                               ImportTamo::VProperties::VEncoding p_encoding)
{
    // A second visitor is sent through the same data type while the first visit is still running.
    // The total length of a field counts as the width of one integer: two atoms of 8 bits without
    // prefix or terminator give 16 bits, so 0 to 65535 if unsigned. A saturated length ends up at
    // the 64-bit limits.
    VDataTypeLengthDetector lengthDetector;
    p_dataType.Accept(lengthDetector);
    SetLimits(lengthDetector.GetBitLength(), p_encoding);
}

void VDataTypeMinMaxValueDetector::VisitIdentityDataType(ImportTamo::VIdentityDataType& p_dataType)
{
    SetLimitsFromLengthDetector(p_dataType, p_dataType.CodedProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitTextTableDataType(ImportTamo::VTextTableDataType& p_dataType)
{
    SetLimitsFromLengthDetector(p_dataType, p_dataType.CodedProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitLinearDataType(ImportTamo::VLinearDataType& p_dataType)
{
    SetLimits(p_dataType.CodedAtomProperties().GetBitLength(), p_dataType.CodedAtomProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitPiecewiseLinearDataType(ImportTamo::VPiecewiseLinearDataType& p_dataType)
{
    SetLimits(p_dataType.CodedAtomProperties().GetBitLength(), p_dataType.CodedAtomProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitValueTableDataType(ImportTamo::VValueTableDataType& p_dataType)
{
    SetLimits(p_dataType.CodedAtomProperties().GetBitLength(), p_dataType.CodedAtomProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitFormulaDataType(ImportTamo::VFormulaDataType& p_dataType)
{
    SetLimits(p_dataType.CodedAtomProperties().GetBitLength(), p_dataType.CodedAtomProperties().GetEncoding());
}

void VDataTypeMinMaxValueDetector::VisitProcedureDataType(ImportTamo::VProcedureDataType& p_dataType)
{
    SetLimitsFromLengthDetector(p_dataType, p_dataType.CodedProperties().GetEncoding());
}

// Composite data types keep both limits at 0, the same result as an atomic one with a width of 0.
void VDataTypeMinMaxValueDetector::VisitPacketDataType(ImportTamo::VPacketDataType&) {}

void VDataTypeMinMaxValueDetector::VisitMuxDataType(ImportTamo::VMuxDataType&) {}

void VDataTypeMinMaxValueDetector::VisitStaticIterDataType(ImportTamo::VStaticIterDataType&) {}

void VDataTypeMinMaxValueDetector::VisitNumeratorIterDataType(ImportTamo::VNumeratorIterDataType&) {}

void VDataTypeMinMaxValueDetector::VisitEndOfServiceIterDataType(ImportTamo::VEndOfServiceIterDataType&) {}

void VDataTypeMinMaxValueDetector::VisitEndMarkerIterDataType(ImportTamo::VEndMarkerIterDataType&) {}

}  // namespace NODX220::SmidgetsImport
