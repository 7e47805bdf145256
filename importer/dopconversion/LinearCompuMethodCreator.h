// LINEAR: physical = (N1 * coded + N0) / D0 over one COMPU-SCALE. Makes a
// linear data type with one linear conversion whose validity range comes
// from ODX limits: those of the INTERNAL-CONSTR win over those of the scale,
// and the first VALID SCALE-CONSTR serves only when neither gives any.
#pragma once

#include <cstdint>
#include <string>

#include "dopconversion/CompuMethodCreator.h"

namespace ImportTamo {
class VLinearConversion;
}

namespace NODX220 {
class VCompuRationalCoeffs;
}

namespace NODX220::SmidgetsImport {

class VLinearCompuMethodCreator : public VCompuMethodCreator {
public:
    VLinearCompuMethodCreator();
    ~VLinearCompuMethodCreator() override;

    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Coded and physical type each A_INT32, A_UINT32, A_FLOAT32 or A_FLOAT64.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    // Takes back a range limit that only the correction filled in, where no
    // ODX limit asked for one, and gives the range of a single closed VALID
    // SCALE-CONSTR the last word. Ranges set here are not corrected.
    void ApplyInternalConstr(NODX220::VCompuMethod& p_compuMethod,
                             NODX220::VInternalConstr* p_pInternalConstr) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

    // No numerator term of second or higher order (zero ones are ignored).
    static bool HasNoSquareTerms(NODX220::VCompuRationalCoeffs const& p_coeffs);
    // No denominator term of first or higher order (zero ones are ignored).
    static bool HasNoDenominatorTerms(NODX220::VCompuRationalCoeffs const& p_coeffs);
    // The range from the LOWER-LIMIT and UPPER-LIMIT of the INTERNAL-CONSTR,
    // when it has one of them.
    bool ApplyInternalConstrLimits();
    // Sets the conversion's range from the given limits (INFINITE or absent
    // ones leave that end unset) and hands it to the COMPU-SCALE keeper.
    void SetRangeFromLimits(NODX220::VLimit const* p_pLower, NODX220::VLimit const* p_pUpper);
    // A VALID SCALE-CONSTR of the INTERNAL-CONSTR with an INFINITE LOWER-LIMIT
    // (p_lower) or UPPER-LIMIT.
    bool HasInfiniteValidScaleConstrLimit(bool p_lower) const;

private:
    NODX220::VCompuScale& TheOneScale(NODX220::VCompuMethod& p_compuMethod) const;
    ImportTamo::VLinearConversion& Conversion() const;
};

// The factor denominator of a linear conversion from the first
// COMPU-DENOMINATOR value D0, which the conversion also divides its offset
// by: D0 truncated toward zero. A D0 that is not a finite number from 1 up
// to 4294967295 would divide by zero or lose its value: it raises the skip
// "COMPU-DENOMINATOR value '<D0>' in <p_location> is not supported. ...".
std::uint32_t FactorDenominatorOf(double p_denominator, std::wstring const& p_location);

}  // namespace NODX220::SmidgetsImport
