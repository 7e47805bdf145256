#include "dopconversion/RatFuncCompuMethodCreator.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string>

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/FormulaDataType.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

namespace {

using ImportTamo::VProperties;

// "%+.6f" of the C locale (sign always written, six decimals) wherever that
// text reads back as the same double, so that stored formulas keep their
// text; otherwise the shortest text that reads back exactly, because small
// coefficients are common and six decimals would turn them into other
// numbers or into zero.
std::wstring SignedCoefficient(double p_value)
{
    // Room for the 309 integer digits of the largest double, the point and
    // six decimals, and for the shortest text of any double.
    std::array<char, 400> buffer{};
    char* const pBegin = buffer.data() + 1;
    char* const pEnd = buffer.data() + buffer.size();
    char* pLast = std::to_chars(pBegin, pEnd, p_value, std::chars_format::fixed, 6).ptr;
    double readBack = 0.0;
    std::from_chars(pBegin, pLast, readBack);
    if (readBack != p_value) {
        pLast = std::to_chars(pBegin, pEnd, p_value).ptr;
    }
    char* pFirst = pBegin;
    if (*pBegin != '-') {
        *--pFirst = '+';
    }
    return std::wstring(pFirst, pLast);
}

ImportTamo::VFormulaDataType& FormulaTypeOf(ImportTamo::VDataType* p_pDataType)
{
    auto* pFormula = dynamic_cast<ImportTamo::VFormulaDataType*>(p_pDataType);
    LG_ASSERT_TEXT(pFormula != nullptr, "pFormula != 0", 0);
    return *pFormula;
}

}  // namespace

VRatFuncCompuMethodCreator::VRatFuncCompuMethodCreator() = default;

VRatFuncCompuMethodCreator::~VRatFuncCompuMethodCreator() = default;

bool VRatFuncCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const&,
                                             NODX220::VPhysicalType::VPhysicalDataType const&)
{
    return true;
}

ImportTamo::VDataType* VRatFuncCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc, NODX220::VCompuMethod&)
{
    return &p_doc.MakeFormulaDataType();
}

void VRatFuncCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    if (pScales == nullptr || pScales->Count() == 0) {
        throw VSkipDopImportException(L"<COMPU-INTERNAL-TO-PHYS> of type 'RAT-FUNC' must contain one or more scales");
    }
    if (pScales->Count() > 1) {
        throw VSkipDopImportException(L"RAT-FUNCs with multiple SCALES can not be imported.");
    }
    ImportTamo::VFormulaDataType& formulaType = FormulaTypeOf(mpDataType);
    NODX220::VCompuScale& scale = *pScales->begin();
    NODX220::VCompuRationalCoeffs const* pCoeffs = scale.GetCompuRationalCoeffs();
    if (pCoeffs == nullptr) {
        throw VSkipDopImportException(L"No <COMPU-RATIONAL-COEFFS> found in <COMPU-SCALE> of type 'RATFUNC'");
    }
    if (!IsFloatCoding()) {
        AddInvalidRangesFromScale(scale);
    }
    formulaType.SetCodedToPhysFormula(FormulaOf(*pCoeffs));
}

bool VRatFuncCompuMethodCreator::IsFloatCoding() const
{
    VProperties::VEncoding const encoding = FormulaTypeOf(mpDataType).CodedAtomProperties().GetEncoding();
    return encoding == VProperties::EncodingFloat32 || encoding == VProperties::EncodingFloat64;
}

std::wstring VRatFuncCompuMethodCreator::PolynomialOf(NODX220::VDoubleCollection const& p_values)
{
    if (p_values.Count() == 0) {
        return std::wstring();
    }
    std::wstring text = L"(";
    for (std::size_t index = 0; index < p_values.Count(); ++index) {
        text += SignedCoefficient(p_values[index]) + L"*pow(x," + std::to_wstring(index) + L")";
    }
    return text + L")";
}

std::wstring VRatFuncCompuMethodCreator::FormulaOf(NODX220::VCompuRationalCoeffs const& p_coeffs)
{
    std::wstring numerator = PolynomialOf(p_coeffs.CompuNumerator());
    if (numerator.empty()) {
        numerator = L"1";
    }
    std::wstring const denominator = PolynomialOf(p_coeffs.CompuDenominator());
    return denominator.empty() ? numerator : numerator + L"\n   /\n" + denominator;
}

}  // namespace NODX220::SmidgetsImport
