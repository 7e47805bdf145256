/*
 * Guards the optional numbers of a setting and supplies the type and encoding names for messages.
 * Each optional number is a public field with a flag beside it, so code that stores a value must
 * set the flag too, or the getter raises a skip although the value is there. The three name
 * functions share one bounds-checked table lookup.
 */
#include "dopconversion/DiagCodedAndPhysicalTypeSetting.h"

#include <array>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/TextUtilities.h"

namespace NODX220::SmidgetsImport {

VDiagCodedAndPhysicalTypeSetting::VDiagCodedAndPhysicalTypeSetting() = default;

VDiagCodedAndPhysicalTypeSetting::~VDiagCodedAndPhysicalTypeSetting() = default;

std::uint32_t VDiagCodedAndPhysicalTypeSetting::GetBitLength() const
{
    // The flag decides, not the value, so a stored 0 counts as given. The exception carries only a
    // text; when it passes through the catch block of VDataObjectPropConversion::Convert, the
    // DOP's ID is added.
    if (!mbHasBitLength) {
        throw VSkipDopImportException(L"No Bitlength available");
    }
    return mBitLength;
}

std::uint32_t VDiagCodedAndPhysicalTypeSetting::GetBitMask() const
{
    if (!mbHasBitMask) {
        throw VSkipDopImportException(L"No Bitmask available");
    }
    return mBitMask;
}

std::uint32_t VDiagCodedAndPhysicalTypeSetting::GetPrecision() const
{
    if (!mbHasPrecision) {
        throw VSkipDopImportException(L"No Precision available");
    }
    return mPrecision;
}

void VDiagCodedAndPhysicalTypeSetting::CheckBitLengthDivisibleBy(std::uint32_t p_atomSize) const
{
    LG_ASSERT_TEXT(HasBitLength(), "HasBitLength()", 60031);
    // The bit length is unsigned: a length above 2^31 is named as it is, not
    // as a negative number.
    std::wstring const bitLength = Int64ToWString(mBitLength);
    // Tested before the remainder is taken, because a remainder by zero is undefined.
    if (p_atomSize == 0) {
        throw VSkipDopImportException(L"BIT-LENGTH=\"" + bitLength + L"\" is not divisible by zero");
    }
    // With an atom size of 8, a length of 16 passes and 12 raises the skip, as 4 bits are left
    // over. A length of 0 passes for each atom size other than 0.
    if (mBitLength % p_atomSize != 0) {
        throw VSkipDopImportException(L"BIT-LENGTH=\"" + bitLength + L"\" is not divisible by " +
                                      Int64ToWString(p_atomSize));
    }
}

namespace {

// The position in the table is the numeric value of the type, so inserting or reordering entries
// changes the names of the values behind them.
constexpr std::array<wchar_t const*, 8> kCodedDataTypeNames = {
    L"A_INT32",       L"A_UINT32",         L"A_FLOAT32",         L"A_FLOAT64",
    L"A_ASCIISTRING", L"A_UTF8STRING",     L"A_UNICODE2STRING",  L"A_BYTEFIELD",
};

// Numbered separately from the coded types: 4 is A_UNICODE2STRING here but A_ASCIISTRING in the
// coded table, so the two lookups cannot be swapped.
constexpr std::array<wchar_t const*, 6> kPhysicalDataTypeNames = {
    L"A_INT32", L"A_UINT32", L"A_FLOAT32", L"A_FLOAT64", L"A_UNICODE2STRING", L"A_BYTEFIELD",
};

constexpr std::array<wchar_t const*, 11> kEncodingNames = {
    L"BCD-P", L"BCD-UP",       L"1C",         L"2C",           L"SM",   L"UTF-8",
    L"UCS-2", L"ISO-8859-1",   L"ISO-8859-2", L"Windows-1252", L"NONE",
};

// N is deduced from the table, so the bounds check follows when an entry is added. The result
// points to a string literal or to p_unknown, and the caller must not free it.
template <std::size_t N>
wchar_t const* NameOf(std::array<wchar_t const*, N> const& p_table, int p_value, wchar_t const* p_unknown)
{
    if (p_value < 0 || static_cast<std::size_t>(p_value) >= N) {
        return p_unknown;
    }
    return p_table[static_cast<std::size_t>(p_value)];
}

}  // namespace

wchar_t const* CodedDataTypeToString(int p_codedDataType)
{
    return NameOf(kCodedDataTypeNames, p_codedDataType, L"C O D E D   U N K N O W N");
}

wchar_t const* PhysicalDataTypeToString(int p_physicalDataType)
{
    return NameOf(kPhysicalDataTypeNames, p_physicalDataType, L"P H Y S I C A L   U N K N O W N");
}

wchar_t const* EncodingToString(int p_encoding)
{
    return NameOf(kEncodingNames, p_encoding, L"E N C O D I N G   U N K N O W N");
}

}  // namespace NODX220::SmidgetsImport
