/*
 * Routes a COMPU-METHOD to another creator, chosen by the number and shape of its scales.
 * MakeDataType has to run first, because it stores the delegate that IsSupported and Fill both
 * assert and then call. Fill lends this creator's two range keepers to the delegate for the length
 * of the call, so the delegate registers its ranges in the same keepers.
 */
#include "dopconversion/ScaleRatFuncCompuMethodCreator.h"

#include "dopconversion/LinearCompuMethodCreator.h"
#include "dopconversion/RatFuncCompuMethodCreator.h"
#include "dopconversion/ScaleLinearCompuMethodCreator.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "frame/ScopeExit.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

namespace {

// Ends the conversion when a scale has no coefficients, so callers can use the reference
// unchecked.
NODX220::VCompuRationalCoeffs const& CoeffsOf(NODX220::VCompuScale const& p_scale)
{
    NODX220::VCompuRationalCoeffs const* pCoeffs = p_scale.GetCompuRationalCoeffs();
    if (pCoeffs == nullptr) {
        throw VSkipDopImportException(L"No 'COMPU-RATIONAL-COEFF' found in 'COMPU-SCALE' of type 'SCALE-RAT-FUNC'");
    }
    return *pCoeffs;
}

}  // namespace

VScaleRatFuncCompuMethodCreator::VScaleRatFuncCompuMethodCreator() = default;

VScaleRatFuncCompuMethodCreator::~VScaleRatFuncCompuMethodCreator() = default;

bool VScaleRatFuncCompuMethodCreator::IsLinear(NODX220::VCompuRationalCoeffs const& p_coeffs)
{
    // Numerators 5 and 2 over denominator 4 are linear; 5, 2 and 0 are not, although the third
    // adds nothing. No numerator at all also counts as linear here; with several scales,
    // VScaleLinearCompuMethodCreator refuses that later.
    return p_coeffs.CompuNumerator().Count() < 3 && p_coeffs.CompuDenominator().Count() < 2;
}

std::unique_ptr<VCompuMethodCreator> VScaleRatFuncCompuMethodCreator::ChooseDelegate(
    NODX220::VCompuMethod& p_compuMethod) const
{
    if (!p_compuMethod.HasCompuInternalToPhys()) {
        throw VSkipDopImportException(L"No 'CUMPU-INTERNAL-TO-PHYS' found in 'COMPU-METHOD' of type 'SCALE-RAT-FUNC'");
    }
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    LG_ASSERT_TEXT(pScales != nullptr, "pScales != 0", 0);
    if (pScales->Count() == 1) {
        if (IsLinear(CoeffsOf(*pScales->begin()))) {
            return std::make_unique<VLinearCompuMethodCreator>();
        }
        return std::make_unique<VRatFuncCompuMethodCreator>();
    }
    // With no scales the loop body does not run and the SCALE-LINEAR creator is chosen; its Fill
    // then adds no conversions.
    for (NODX220::VCompuScale const& scale : *pScales) {
        if (!IsLinear(CoeffsOf(scale))) {
            throw VSkipDopImportException(L"SCALE-RAT-FUNCs with multiple non-linear SCALES can not be imported.");
        }
    }
    return std::make_unique<VScaleLinearCompuMethodCreator>();
}

ImportTamo::VDataType* VScaleRatFuncCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                                     NODX220::VCompuMethod& p_compuMethod)
{
    std::unique_ptr<VCompuMethodCreator> pDelegate = ChooseDelegate(p_compuMethod);
    // Not reached when ChooseDelegate throws, so after a refusal the delegate of the previous
    // conversion is still in place.
    mpImplementingCreator = std::move(pDelegate);
    LG_ASSERT_TEXT(mpImplementingCreator != nullptr, "mpImplementingCreator != 0", 60066);
    return mpImplementingCreator->Create(p_doc, p_compuMethod);
}

bool VScaleRatFuncCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                                                  NODX220::VPhysicalType::VPhysicalDataType const& p_physical)
{
    LG_ASSERT_TEXT(mpImplementingCreator != nullptr, "mpImplementingCreator != 0", 60066);
    return mpImplementingCreator->IsSupported(p_coded, p_physical);
}

void VScaleRatFuncCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    LG_ASSERT_TEXT(mpImplementingCreator != nullptr, "mpImplementingCreator != 0", 60066);
    VCompuMethodCreator& delegate = *mpImplementingCreator;
    // Fill is the last step the delegate takes part in; what it was handed
    // (the caller's keepers, the data type) must not outlive the conversion.
    VScopeExit const resetDelegate([&delegate] { delegate.ResetConversionState(); });
    // The keepers have to be set before Fill, since the SCALE-LINEAR creator asks for the
    // COMPU-SCALE keeper on each scale. As resetDelegate already exists, the reset also happens
    // when Fill throws.
    delegate.mpCompuScalesRangeKeeper = &GetCompuScalesRangeKeeper();
    delegate.mpInvalidsRangeKeeper = &GetInvalidsRangeKeeper();
    delegate.Fill(p_compuMethod);
}

}  // namespace NODX220::SmidgetsImport
