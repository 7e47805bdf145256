// RAT-FUNC: physical = (N0 + N1 x + N2 x^2 ...) / (D0 + D1 x ...) over one
// COMPU-SCALE. Makes a formula data type whose coded-to-physical formula is
// that quotient written out, and marks the coded values outside the scale's
// limits as invalid.
#pragma once

#include <string>

#include "dopconversion/CompuMethodCreator.h"

namespace NODX220 {
class VCompuRationalCoeffs;
class VDoubleCollection;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VRatFuncCompuMethodCreator : public VCompuMethodCreator {
public:
    VRatFuncCompuMethodCreator();
    ~VRatFuncCompuMethodCreator() override;

    // More than one scale is refused: a formula data type holds one formula,
    // and the limits of each scale would declare the others' codes invalid.
    void Fill(NODX220::VCompuMethod& p_compuMethod) override;
    // Any pair; the checker refuses non-numeric types before conversion.
    bool IsSupported(NODX220::VDiagCodedType::VCodedDataType const& p_coded,
                     NODX220::VPhysicalType::VPhysicalDataType const& p_physical) override;
    ImportTamo::VDataType* MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod& p_compuMethod) override;

    // The numerator in parentheses, one term "%+.6f*pow(x,%d)" per value
    // ("1" without values), then, when there are denominator values, a line
    // with three blanks and a slash and the denominator written the same way.
    // Numbers are written the same whatever the process locale.
    static std::wstring FormulaOf(NODX220::VCompuRationalCoeffs const& p_coeffs);
    // One polynomial in parentheses; empty without values.
    static std::wstring PolynomialOf(NODX220::VDoubleCollection const& p_values);

private:
    // Float codings get no invalid ranges from the scale: the range
    // correction of a float coding refuses the open and infinite limits such
    // ranges have, so every such DOP would be lost.
    bool IsFloatCoding() const;
};

}  // namespace NODX220::SmidgetsImport
