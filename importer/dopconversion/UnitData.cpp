/*
 * Prepares the texts that describe a unit: its names, factor and offset, and a formula over SI
 * symbols. The constructor sorts the exponents of the physical dimension into a numerator and a
 * denominator list, and BuildFormula later joins both lists with factor and offset into one line.
 * SetSiUnitData replaces both lists, so it affects the formulas built after it.
 */
#include "dopconversion/UnitData.h"

#include <string>

#include "frame/TextUtilities.h"
#include "odxmodel/UnitSpec.h"

namespace NODX220::SmidgetsImport {

VSIUnitData::VSIUnitData() = default;

VSIUnitData::~VSIUnitData() = default;

void VSIUnitData::AddExponent(std::wstring const& p_symbol, std::int32_t p_exponent)
{
    // Widened to 64 bits before the sign is turned, because negating the smallest 32-bit value
    // would overflow. An exponent of 0 adds no entry.
    std::int64_t const exponent = p_exponent;
    if (exponent > 0) {
        mNumerator.emplace_back(p_symbol, exponent);
    } else if (exponent < 0) {
        mDenominator.emplace_back(p_symbol, -exponent);
    }
}

VUnitData::VUnitData(NODX220::VUnit const& p_unit)
    : mShortName(p_unit.GetShortName()), mDisplayName(p_unit.GetDisplayName())
{
    if (p_unit.HasFactorSiToUnit()) {
        mFactorText = FormatDouble2(p_unit.GetFactorSiToUnit());
    }
    if (p_unit.HasOffsetSiToUnit()) {
        mOffsetText = FormatDouble2(p_unit.GetOffsetSiToUnit());
    }
    NODX220::VPhysicalDimension const* pDimension = nullptr;
    if (NODX220::VPhysicalDimensionLink const* pLink = p_unit.GetPhysicalDimensionRef()) {
        pDimension = pLink->GetPhysicalDimension();
    }
    if (pDimension != nullptr) {
        // The order of these calls fixes the order of the symbols in the formula. Without a
        // dimension both lists stay empty and each reads as 1.
        mSiUnitData.AddExponent(kSiSymbolLength, pDimension->GetLengthExp());
        mSiUnitData.AddExponent(kSiSymbolMass, pDimension->GetMassExp());
        mSiUnitData.AddExponent(kSiSymbolTime, pDimension->GetTimeExp());
        mSiUnitData.AddExponent(kSiSymbolCurrent, pDimension->GetCurrentExp());
        mSiUnitData.AddExponent(kSiSymbolTemperature, pDimension->GetTemperatureExp());
        mSiUnitData.AddExponent(kSiSymbolMolarAmount, pDimension->GetMolarAmountExp());
        mSiUnitData.AddExponent(kSiSymbolLuminousIntensity, pDimension->GetLuminousIntensityExp());
    }
}

VUnitData::~VUnitData() = default;

void VUnitData::SetSiUnitData(VSIUnitData const& p_siUnitData)
{
    mSiUnitData = p_siUnitData;
}

std::wstring VUnitData::BuildSiExpression(VSIUnitData::VList const& p_list)
{
    if (p_list.empty()) {
        return L"1";
    }
    std::wstring expression;
    for (VSIUnitData::VEntry const& entry : p_list) {
        if (!expression.empty()) {
            expression += L"*";
        }
        expression += entry.first;
        if (entry.second > 1) {
            expression += L"^" + std::to_wstring(entry.second);
        }
    }
    // The brackets keep a product together after the slash: a/(b*c) would otherwise read as a/b*c.
    if (p_list.size() >= 2) {
        expression = L"(" + expression + L")";
    }
    return expression;
}

std::wstring VUnitData::BuildFormula() const
{
    std::wstring const numerator = BuildSiExpression(mSiUnitData.mNumerator);
    std::wstring const denominator = BuildSiExpression(mSiUnitData.mDenominator);
    std::wstring expression = numerator;
    // With length 1 and time -2, and m and s as their symbols, this gives m/s^2; with time -2
    // alone it gives 1/s^2.
    if (denominator != L"1") {
        expression += L"/" + denominator;
    }
    if (!mOffsetText.empty()) {
        expression += L" + " + mOffsetText;
    }
    // No dimension and no offset leaves nothing to show, so the formula is empty whatever the
    // factor is.
    if (expression == L"1") {
        return std::wstring();
    }
    return mShortName + L" = " + mFactorText + L" * " + expression;
}

std::wstring FormatDouble2(double p_value)
{
    return FormatFixed(p_value, 2);
}

}  // namespace NODX220::SmidgetsImport
