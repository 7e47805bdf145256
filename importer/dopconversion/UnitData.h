// What a data type takes over from an ODX UNIT: its SHORT-NAME, DISPLAY-NAME,
// factor and offset to SI, and the SI base units of its PHYSICAL-DIMENSION.
// From these it builds a readable formula such as "km = 1000.00 * m" or
// "mps2 = 1.00 * m/s^2".
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace NODX220 {
class VUnit;
}

namespace NODX220::SmidgetsImport {

// The symbols of the seven SI base units, in the order of the exponents of a
// PHYSICAL-DIMENSION.
inline constexpr wchar_t kSiSymbolLength[] = L"m";
inline constexpr wchar_t kSiSymbolMass[] = L"kg";
inline constexpr wchar_t kSiSymbolTime[] = L"s";
inline constexpr wchar_t kSiSymbolCurrent[] = L"A";
inline constexpr wchar_t kSiSymbolTemperature[] = L"K";
inline constexpr wchar_t kSiSymbolMolarAmount[] = L"mol";
inline constexpr wchar_t kSiSymbolLuminousIntensity[] = L"cd";

// The SI base units of a dimension split into numerator and denominator,
// each entry a symbol with its positive exponent. Exponents are held in 64
// bits, so that the magnitude of any 32-bit ODX exponent fits.
class VSIUnitData {
public:
    using VEntry = std::pair<std::wstring, std::int64_t>;
    using VList = std::vector<VEntry>;

    VSIUnitData();
    VSIUnitData(VSIUnitData const&) = default;
    VSIUnitData& operator=(VSIUnitData const&) = default;
    virtual ~VSIUnitData();

    // A positive exponent goes to the numerator, a negative one (as its
    // magnitude) to the denominator, 0 nowhere.
    void AddExponent(std::wstring const& p_symbol, std::int32_t p_exponent);

    VList mNumerator;
    VList mDenominator;
};

class VUnitData {
public:
    // Reads the UNIT; a missing factor, offset or dimension leaves its text
    // empty or the exponents 0.
    explicit VUnitData(NODX220::VUnit const& p_unit);
    VUnitData(VUnitData const&) = default;
    VUnitData& operator=(VUnitData const&) = default;
    virtual ~VUnitData();

    virtual void SetSiUnitData(VSIUnitData const& p_siUnitData);

    // SHORT-NAME + " = " + factor + " * " + the SI expression (with
    // " + " + offset when there is one); empty when the expression is just
    // "1" (no dimension, no offset).
    std::wstring BuildFormula() const;
    // The entries joined by "*", each as its symbol with "^" and the
    // exponent when that is above 1; two or more in parentheses; "1" for
    // none.
    static std::wstring BuildSiExpression(VSIUnitData::VList const& p_list);

    std::wstring const& GetShortName() const { return mShortName; }
    std::wstring const& GetDisplayName() const { return mDisplayName; }
    std::wstring const& GetFactorText() const { return mFactorText; }
    std::wstring const& GetOffsetText() const { return mOffsetText; }
    VSIUnitData const& GetSiUnitData() const { return mSiUnitData; }

private:
    std::wstring mShortName;
    std::wstring mDisplayName;
    std::wstring mFactorText;
    std::wstring mOffsetText;
    VSIUnitData mSiUnitData;
};

// The number with two decimals, as "%.2f" writes it in the C locale, for any
// magnitude.
std::wstring FormatDouble2(double p_value);

}  // namespace NODX220::SmidgetsImport
