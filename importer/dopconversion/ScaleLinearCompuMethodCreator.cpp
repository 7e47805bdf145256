/*
 * Turns each scale of a COMPU-METHOD into one linear conversion of a piecewise linear data type.
 * Fill walks the scales and FillScale handles one at a time: it checks the coefficients, writes
 * factor and offset, then checks the limits and passes the range to the COMPU-SCALE keeper. The
 * target is reached through mpDataType, so that has to be the data type MakeDataType supplied. The
 * first scale that breaks a rule ends the whole conversion with a VSkipDopImportException.
 */
#include "dopconversion/ScaleLinearCompuMethodCreator.h"

#include "dopconversion/LinearCompuMethodCreator.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/LinearDataType.h"
#include "importmodel/Value.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

namespace {

using NODX220::VLimit;

// A missing limit counts as not open, so null may be passed for an absent UPPER-LIMIT.
bool IsOpen(VLimit const* p_pLimit)
{
    return p_pLimit != nullptr && p_pLimit->GetIntervalType() == VLimit::OPEN;
}

}  // namespace

VScaleLinearCompuMethodCreator::VScaleLinearCompuMethodCreator() = default;

VScaleLinearCompuMethodCreator::~VScaleLinearCompuMethodCreator() = default;

bool VScaleLinearCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                                                 NODX220::VPhysicalType::VPhysicalDataType const& p_physical)
{
    using Coded = NODX220::VDiagCodedType;
    using Physical = NODX220::VPhysicalType;
    bool const codedOk = p_coded == Coded::A_INT32 || p_coded == Coded::A_UINT32 || p_coded == Coded::A_FLOAT32;
    bool const physicalOk = p_physical == Physical::A_INT32 || p_physical == Physical::A_UINT32 ||
                            p_physical == Physical::A_FLOAT32 || p_physical == Physical::A_FLOAT64;
    return codedOk && physicalOk;
}

ImportTamo::VDataType* VScaleLinearCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                                    NODX220::VCompuMethod&)
{
    return &p_doc.MakePiecewiseLinearDataType();
}

void VScaleLinearCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    // A missing collection is refused, whereas an empty one passes and leaves the data type
    // without conversions.
    if (pScales == nullptr) {
        throw VSkipDopImportException(L"No <COMPU-INTERNAL-TO-PHYS> found in <COMPU-METHOD> of type 'SCALE-LINEAR'");
    }
    for (NODX220::VCompuScale& scale : *pScales) {
        FillScale(scale);
    }
}

void VScaleLinearCompuMethodCreator::FillScale(NODX220::VCompuScale& p_scale)
{
    NODX220::VCompuRationalCoeffs const* pCoeffs = p_scale.GetCompuRationalCoeffs();
    if (pCoeffs == nullptr) {
        throw VSkipDopImportException(L"No <COMPU-RATIONAL-COEFFS> found in <COMPU-SCALE> of type 'SCALE-LINEAR'");
    }
    NODX220::VDoubleCollection const& numerator = pCoeffs->CompuNumerator();
    NODX220::VDoubleCollection const& denominator = pCoeffs->CompuDenominator();
    // The counts alone decide: one or two numerators and at most one denominator describe (n0 + n1
    // * x) / d0, which is a straight line. A third numerator is refused even if its value is zero.
    if (numerator.Count() == 0) {
        throw VSkipDopImportException(
            L"Object must contain at least one numerator in <COMPU-SCALE> of type 'SCALE-LINEAR'");
    }
    if (numerator.Count() > 2) {
        throw VSkipDopImportException(L"No square allowed in <COMPU-SCALE> of type 'SCALE-LINEAR'");
    }
    if (denominator.Count() > 1) {
        throw VSkipDopImportException(
            L"Function contains none linear intervals in <COMPU-SCALE> of type 'SCALE-LINEAR'");
    }

    auto* pPiecewise = dynamic_cast<ImportTamo::VPiecewiseLinearDataType*>(mpDataType);
    LG_ASSERT_TEXT(pPiecewise != nullptr, "pPiecewise != 0", 0);
    VRangeKeeper& keeper = GetCompuScalesRangeKeeper();

    double const n0 = numerator[0];
    // One numerator means a constant function with slope 0, and no denominator means division by
    // 1. For numerators 10 and 2 with denominator 4, the factor is stored as 2/4 and the offset as
    // 10/4 = 2.5.
    double const n1 = numerator.Count() == 2 ? numerator[1] : 0.0;
    double const d0 = denominator.Count() == 1 ? denominator[0] : 1.0;
    // Taken before the conversion is added, so an exception raised here leaves no entry for this
    // scale.
    std::uint32_t const factorDenominator = FactorDenominatorOf(d0, L"<COMPU-SCALE> of type 'SCALE-LINEAR'");

    ImportTamo::VLinearConversion& conversion = pPiecewise->LinearConversionCollection().AddNewLinearConversion();
    conversion.SetFactorNumerator(n1);
    conversion.SetFactorDenominator(factorDenominator);
    conversion.SetOffset(n0 / d0);

    VLimit const* pLower = p_scale.GetLowerLimit();
    VLimit const* pUpper = p_scale.GetUpperLimit();
    if (pLower == nullptr) {
        throw VSkipDopImportException(
            L"LOWER-LIMIT must be defined in any case of a COMPU-SCALE definition except "
            L"the COMPU-METHOD is of CATEGORY LINEAR. (Checker rule 130)");
    }
    // An absent UPPER-LIMIT is accepted together with a CLOSED LOWER-LIMIT; the range then gets no
    // end value here.
    if (pUpper == nullptr && pLower->GetIntervalType() != VLimit::CLOSED) {
        throw VSkipDopImportException(
            L"No UPPER-LIMIT is defined. In this case INTERVAL-TYPE at LOWER-LIMIT must be "
            L"defined as CLOSED. (Checker rule 130)");
    }

    // The limits stay texts; the keeper reads them as numbers.
    ImportTamo::VRange& range = conversion.GetRange();
    // An empty limit text leaves that side of the range unset instead of storing a value made from
    // an empty string.
    if (!pLower->GetBaseMember().empty()) {
        range.SetStartValue(ImportTamo::VValue(pLower->GetBaseMember()));
    }
    if (pUpper != nullptr && !pUpper->GetBaseMember().empty()) {
        range.SetEndValue(ImportTamo::VValue(pUpper->GetBaseMember()));
    }
    // The placeholder takes the address of the range inside the conversion, so the conversion has
    // to stay alive while the keeper uses it. Open ends travel as flags beside it, because the
    // range itself was given just the values.
    keeper.AddRange(VRangePlaceHolder(&range, nullptr, IsOpen(pLower), IsOpen(pUpper)));

    if (p_scale.HasCompuInverseValue()) {
        conversion.SetInverseValue(ImportTamo::VValue(p_scale.GetCompuInverseValue()->GetV()));
    }
}

}  // namespace NODX220::SmidgetsImport
