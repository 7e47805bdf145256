/*
 * Converts a COMPU-METHOD with exactly one COMPU-SCALE into a linear data type: physical = coded *
 * numerator / denominator + offset. Fill checks the coefficients, writes factor and offset, then
 * takes the range from the first source that has limits and registers it with the compu scales
 * range keeper. ApplyInternalConstr reworks that same range, so it belongs after Fill, which could
 * overwrite its result. Both reach the conversion through mpDataType, which must already hold a
 * linear data type. Content of the file that does not fit the linear form ends in
 * VSkipDopImportException.
 */
#include "dopconversion/LinearCompuMethodCreator.h"

#include <cmath>

#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/Value.h"
#include "odxmodel/CompuMethod.h"
#include "odxmodel/InternalConstr.h"

namespace NODX220::SmidgetsImport {

namespace {

using NODX220::VLimit;
using NODX220::VScaleConstr;

wchar_t const kNoScales[] = L"No 'COMPU-SCALES' found in 'COMPU-METHOD' of type 'LINEAR'";
wchar_t const kNotOneScale[] = L"Exactly one 'COMPU-SCALE' must be defined in a 'COMPU-METHOD' of type 'LINEAR'";

bool IsNumeric(NODX220::VDiagCodedType::VCodedDataType p_type)
{
    return p_type == NODX220::VDiagCodedType::A_INT32 || p_type == NODX220::VDiagCodedType::A_UINT32 ||
           p_type == NODX220::VDiagCodedType::A_FLOAT32 || p_type == NODX220::VDiagCodedType::A_FLOAT64;
}

bool IsNumeric(NODX220::VPhysicalType::VPhysicalDataType p_type)
{
    return p_type == NODX220::VPhysicalType::A_INT32 || p_type == NODX220::VPhysicalType::A_UINT32 ||
           p_type == NODX220::VPhysicalType::A_FLOAT32 || p_type == NODX220::VPhysicalType::A_FLOAT64;
}

// A missing limit is not infinite. HasInfiniteValidScaleConstrLimit depends on this difference:
// only a limit written as INFINITE counts there.
bool IsInfinite(VLimit const* p_pLimit)
{
    return p_pLimit != nullptr && p_pLimit->GetIntervalType() == VLimit::INFINITE;
}

bool IsClosed(VLimit const* p_pLimit)
{
    return p_pLimit != nullptr && p_pLimit->GetIntervalType() == VLimit::CLOSED;
}

}  // namespace

// The factor denominator is an unsigned 32-bit number, so the fraction is cut off: 2.5 gives 2.
// The range is checked before the cast because casting a double that does not fit is undefined
// behaviour. NaN needs the isfinite test, as both comparisons are false for it.
std::uint32_t FactorDenominatorOf(double p_denominator, std::wstring const& p_location)
{
    if (!std::isfinite(p_denominator) || p_denominator < 1.0 || std::trunc(p_denominator) > 4294967295.0) {
        throw VSkipDopImportException(L"COMPU-DENOMINATOR value '" + NumberText(p_denominator) + L"' in " + p_location +
                                      L" is not supported. It must be a number from 1 to 4294967295.");
    }
    return static_cast<std::uint32_t>(std::trunc(p_denominator));
}

VLinearCompuMethodCreator::VLinearCompuMethodCreator() = default;

VLinearCompuMethodCreator::~VLinearCompuMethodCreator() = default;

// The two types need not match, since factor and offset may turn an A_UINT32 into an A_FLOAT64;
// both only have to be numbers.
bool VLinearCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                                            NODX220::VPhysicalType::VPhysicalDataType const& p_physical)
{
    return IsNumeric(p_coded) && IsNumeric(p_physical);
}

ImportTamo::VDataType* VLinearCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod&)
{
    return &p_doc.MakeLinearDataType();
}

// Fill and ApplyInternalConstr both get the scale here, so each of them skips the DOP when the
// scale is missing or not the only one.
NODX220::VCompuScale& VLinearCompuMethodCreator::TheOneScale(NODX220::VCompuMethod& p_compuMethod) const
{
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    if (pScales == nullptr) {
        throw VSkipDopImportException(kNoScales);
    }
    if (pScales->Count() != 1) {
        throw VSkipDopImportException(kNotOneScale);
    }
    return *pScales->Get(0);
}

ImportTamo::VLinearConversion& VLinearCompuMethodCreator::Conversion() const
{
    // The cast yields null both for an unset data type and for one that is not linear, so the
    // assertion covers both cases.
    auto* pLinear = dynamic_cast<ImportTamo::VLinearDataType*>(mpDataType);
    LG_ASSERT_TEXT(pLinear != nullptr, "pLinear != 0", 0);
    return pLinear->LinearConversion();
}

// Index i holds the coefficient of the i-th power, so everything from index 2 on must be zero.
// Trailing zeros are accepted: (5, 2, 0) passes and (5, 2, 1) does not.
bool VLinearCompuMethodCreator::HasNoSquareTerms(NODX220::VCompuRationalCoeffs const& p_coeffs)
{
    NODX220::VDoubleCollection const& numerator = p_coeffs.CompuNumerator();
    for (std::size_t i = 2; i < numerator.Count(); ++i) {
        if (numerator[i] != 0.0) {
            return false;
        }
    }
    return true;
}

// Only the constant at index 0 may differ from zero, otherwise the coded value would stand in the
// divisor. (4, 0) passes, (4, 1) does not, and an empty denominator passes as well.
bool VLinearCompuMethodCreator::HasNoDenominatorTerms(NODX220::VCompuRationalCoeffs const& p_coeffs)
{
    NODX220::VDoubleCollection const& denominator = p_coeffs.CompuDenominator();
    for (std::size_t i = 1; i < denominator.Count(); ++i) {
        if (denominator[i] != 0.0) {
            return false;
        }
    }
    return true;
}

// With numerator (-80, 1) and denominator (2) the result is the factor 1/2 and the offset -40, so
// the coded value 100 becomes 10.
void VLinearCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    NODX220::VCompuScale& scale = TheOneScale(p_compuMethod);
    NODX220::VCompuRationalCoeffs const* pCoeffs = scale.GetCompuRationalCoeffs();
    if (pCoeffs == nullptr) {
        throw VSkipDopImportException(L"No 'COMPU-RATIONAL-COEFFS' found in 'COMPU-SCALE' of type 'LINEAR'");
    }
    NODX220::VDoubleCollection const& numerator = pCoeffs->CompuNumerator();
    NODX220::VDoubleCollection const& denominator = pCoeffs->CompuDenominator();
    if (numerator.Count() == 0) {
        throw VSkipDopImportException(L"Object must contain at least one numerator in 'COMPU-SCALE' of type 'LINEAR'");
    }
    if (!HasNoSquareTerms(*pCoeffs)) {
        throw VSkipDopImportException(L"No square allowed in 'COMPU-SCALE' of type 'LINEAR'");
    }
    if (!HasNoDenominatorTerms(*pCoeffs)) {
        throw VSkipDopImportException(L"Function contains none linear intervals in 'COMPU-SCALE' of type 'LINEAR'");
    }

    double const n0 = numerator[0];
    // A single numerator coefficient means a constant function, hence the factor 0; a missing
    // denominator means division by 1.
    double const n1 = numerator.Count() > 1 ? numerator[1] : 0.0;
    double const d0 = denominator.Count() > 0 ? denominator[0] : 1.0;
    // This call also protects the offset below: it throws for anything under 1, so n0 / d0 never
    // divides by zero.
    std::uint32_t const factorDenominator = FactorDenominatorOf(d0, L"'COMPU-SCALE' of type 'LINEAR'");

    ImportTamo::VLinearConversion& conversion = Conversion();
    conversion.SetFactorNumerator(n1);
    conversion.SetFactorDenominator(factorDenominator);
    conversion.SetOffset(n0 / d0);

    // The first source with a limit wins: the INTERNAL-CONSTR's own limits, then those of the
    // scale, then the first VALID SCALE-CONSTR. Sources are not merged, and without any of them no
    // range is registered with the keeper.
    if (!ApplyInternalConstrLimits()) {
        if (scale.HasLowerLimit() || scale.HasUpperLimit()) {
            SetRangeFromLimits(scale.GetLowerLimit(), scale.GetUpperLimit());
        } else if (mpInternalConstr != nullptr && mpInternalConstr->HasScaleConstrCollection()) {
            for (VScaleConstr& scaleConstr : mpInternalConstr->ScaleConstrCollection()) {
                if (scaleConstr.GetValidity() == VScaleConstr::VALID) {
                    SetRangeFromLimits(scaleConstr.GetLowerLimit(), scaleConstr.GetUpperLimit());
                    break;
                }
            }
        }
    }

    // A constant conversion cannot be inverted; ODX gives the coded value to
    // use instead.
    if (scale.HasCompuInverseValue() && conversion.GetFactorNumerator() == 0.0) {
        conversion.SetInverseValue(ImportTamo::VValue(scale.GetCompuInverseValue()->GetV()));
    }
}

// One limit is enough to return true. If the INTERNAL-CONSTR has only a lower limit, the range
// stays without an end value even when the scale has an upper limit.
bool VLinearCompuMethodCreator::ApplyInternalConstrLimits()
{
    NODX220::VInternalConstr const* pConstr = GetInternalConstr();
    if (pConstr == nullptr || (!pConstr->HasLowerLimit() && !pConstr->HasUpperLimit())) {
        return false;
    }
    SetRangeFromLimits(pConstr->GetLowerLimit(), pConstr->GetUpperLimit());
    return true;
}

void VLinearCompuMethodCreator::SetRangeFromLimits(NODX220::VLimit const* p_pLower, NODX220::VLimit const* p_pUpper)
{
    VRangeKeeper& keeper = GetCompuScalesRangeKeeper();
    ImportTamo::VRange& range = Conversion().GetRange();
    // Both ends are cleared first because this method can run twice on the same range, and a
    // missing or INFINITE limit must not leave an older value behind.
    range.UnsetStartValue();
    range.UnsetEndValue();
    bool lowerOpen = false;
    bool upperOpen = false;
    if (p_pLower != nullptr && !IsInfinite(p_pLower)) {
        range.SetStartValue(ImportTamo::VValue(LimitValue(*p_pLower)));
        lowerOpen = p_pLower->GetIntervalType() == VLimit::OPEN;
    }
    if (p_pUpper != nullptr && !IsInfinite(p_pUpper)) {
        range.SetEndValue(ImportTamo::VValue(LimitValue(*p_pUpper)));
        upperOpen = p_pUpper->GetIntervalType() == VLimit::OPEN;
    }
    // The keeper gets the address of the range inside the conversion. An end without a value is
    // registered as not open, and the null collection marks no invalid range collection as
    // belonging to it.
    keeper.AddRange(VRangePlaceHolder(&range, nullptr, lowerOpen, upperOpen));
}

bool VLinearCompuMethodCreator::HasInfiniteValidScaleConstrLimit(bool p_lower) const
{
    if (mpInternalConstr == nullptr || !mpInternalConstr->HasScaleConstrCollection()) {
        return false;
    }
    for (VScaleConstr const& scaleConstr : mpInternalConstr->ScaleConstrCollection()) {
        if (scaleConstr.GetValidity() == VScaleConstr::VALID &&
            IsInfinite(p_lower ? scaleConstr.GetLowerLimit() : scaleConstr.GetUpperLimit())) {
            return true;
        }
    }
    return false;
}

// First removes range ends that no limit asked for, then lets a single closed VALID SCALE-CONSTR
// set the range. The first part looks at the stored INTERNAL-CONSTR, the second at the one passed
// in.
void VLinearCompuMethodCreator::ApplyInternalConstr(NODX220::VCompuMethod& p_compuMethod,
                                                    NODX220::VInternalConstr* p_pInternalConstr)
{
    NODX220::VCompuScale& scale = TheOneScale(p_compuMethod);
    ImportTamo::VRange& range = Conversion().GetRange();
    NODX220::VInternalConstr const* pStored = GetInternalConstr();

    if (range.HasStartValue()) {
        // A finite limit of a SCALE-CONSTR does not count as asking. A start value that Fill took
        // from such a constraint is therefore removed here, and returns only through the last step
        // of this method.
        bool const asked = (pStored != nullptr && pStored->HasLowerLimit()) || scale.HasLowerLimit() ||
                           HasInfiniteValidScaleConstrLimit(true);
        if (!asked) {
            range.UnsetStartValue();
        }
    }
    if (range.HasEndValue()) {
        bool const asked = (pStored != nullptr && pStored->HasUpperLimit()) || scale.HasUpperLimit() ||
                           HasInfiniteValidScaleConstrLimit(false);
        if (!asked) {
            range.UnsetEndValue();
        }
    }

    if (p_pInternalConstr == nullptr || !p_pInternalConstr->HasScaleConstrCollection()) {
        return;
    }
    VScaleConstr const* pOnly = nullptr;
    int closedValidCount = 0;
    for (VScaleConstr const& scaleConstr : p_pInternalConstr->ScaleConstrCollection()) {
        if (scaleConstr.GetValidity() == VScaleConstr::VALID && IsClosed(scaleConstr.GetLowerLimit()) &&
            IsClosed(scaleConstr.GetUpperLimit())) {
            ++closedValidCount;
            pOnly = &scaleConstr;
        }
    }
    // With two or more closed VALID intervals no single range describes them, so the range stays
    // as it is. With exactly one, say 0 to 100, it replaces the range and is registered with the
    // keeper as a further placeholder.
    if (closedValidCount == 1) {
        SetRangeFromLimits(pOnly->GetLowerLimit(), pOnly->GetUpperLimit());
    }
}

}  // namespace NODX220::SmidgetsImport
