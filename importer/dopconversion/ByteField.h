// A byte-field value of any length, held as an unsigned number of arbitrary
// size: read from hexadecimal text or from a model field, stepped by one, and
// written back as a model field. Used for the limits of byte-field data types.
//
// Model fields hold one element per byte, each the byte's decimal text, the
// most significant byte first (the order in which a hexadecimal text reads).
// Reading and writing use that one order, so a value read and written again
// comes back unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ImportTamo {
class VValue;
}

namespace NODX220::SmidgetsImport {

// The longest byte field the importer makes: the byte-field fallback of a
// complex DOP holds up to this many bytes, and no field limit is made longer.
inline constexpr std::uint32_t kMaxByteFieldLength = 0x10000;

class VByteField {
public:
    VByteField();
    VByteField(VByteField const& p_other);
    VByteField& operator=(VByteField const& p_other);
    virtual ~VByteField();

    // True when this value equals p_other + 1 or p_other - 1.
    virtual bool IsNeighbour(VByteField const& p_other) const;
    // A field value is read element by element; any other value is read as
    // hexadecimal text (ParseHex) from its text.
    virtual void SetFromValue(ImportTamo::VValue const& p_value);
    // The bytes in decimal, most significant first, separated by single blanks.
    virtual void ToDecimalText(std::wstring& p_text) const;
    // Makes p_value a field of one decimal element per byte.
    virtual void WriteToValue(ImportTamo::VValue& p_value) const;

    // Adds one; a carry out of the most significant byte adds a byte 1.
    void Increment();
    // Subtracts one, keeping the length; a value of zero becomes all bytes
    // 255 (it wraps).
    void Decrement();
    // Hexadecimal digits, two to a byte from the left; an odd last digit is a
    // byte of its own. A text of hexadecimal digits, a point and zeros only
    // ("1F.00") is read up to its point. A character that is no hexadecimal
    // digit raises VSkipDopImportException. An empty text gives an empty value.
    void ParseHex(std::wstring const& p_text);

    // The byte at p_Byte[p_iPos] as the high nibble and the next one as the
    // low nibble; when the next one ends the text, the digit alone. p_valid
    // is cleared when a character is no hexadecimal digit.
    static std::uint8_t HexPairToByte(wchar_t const* p_Byte, std::size_t p_iPos, bool& p_valid);

    // Numeric comparison, the shorter value extended with zero bytes at its
    // most significant end: negative, 0 or positive.
    int Compare(VByteField const& p_other) const;
    bool IsEqual(VByteField const& p_other) const { return Compare(p_other) == 0; }
    // True when every byte is 0 (an empty value included).
    bool IsZero() const;

    // The bytes, least significant first.
    std::vector<std::uint8_t> const& GetBytes() const { return mBytes; }
    void SetBytes(std::vector<std::uint8_t> const& p_bytes) { mBytes = p_bytes; }
    std::size_t GetByteCount() const { return mBytes.size(); }

private:
    std::vector<std::uint8_t> mBytes;  // least significant first
};

}  // namespace NODX220::SmidgetsImport
