/*
 * Fills a value table with interpolation points, one row for each scale. MakeDataType supplies the
 * table and Fill finds it again through mpDataType. Each scale is checked for its constant and its
 * single closed limit before its values are copied, and one unfit scale ends the whole conversion
 * by exception. The coded and physical types play no part in the choice.
 */
#include "dopconversion/TabInterpolCompuMethodCreator.h"

#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/ValueTableDataType.h"
#include "odxmodel/CompuMethod.h"

namespace NODX220::SmidgetsImport {

VTabInterpolCompuMethodCreator::VTabInterpolCompuMethodCreator() = default;

VTabInterpolCompuMethodCreator::~VTabInterpolCompuMethodCreator() = default;

bool VTabInterpolCompuMethodCreator::IsSupported(NODX220::VDiagCodedType::VCodedDataType const&,
                                                 NODX220::VPhysicalType::VPhysicalDataType const&)
{
    return true;
}

ImportTamo::VDataType* VTabInterpolCompuMethodCreator::MakeDataType(ImportTamo::VImportDoc& p_doc,
                                                                    NODX220::VCompuMethod&)
{
    return &p_doc.MakeValueTableDataType();
}

void VTabInterpolCompuMethodCreator::Fill(NODX220::VCompuMethod& p_compuMethod)
{
    NODX220::VCompuScaleCollection* pScales = GetCompuScales(p_compuMethod);
    // A missing collection and an empty one are treated alike, since a table without points gives
    // nothing to interpolate.
    if (pScales == nullptr || pScales->Count() == 0) {
        throw VSkipDopImportException(L"<COMPU-INTERNAL-TO-PHYS> of type 'TABINTP' must contain one or more scales");
    }
    // Needs the data type made by MakeDataType; for another kind the cast yields null and the
    // assertion reports it.
    auto* pTable = dynamic_cast<ImportTamo::VValueTableDataType*>(mpDataType);
    LG_ASSERT_TEXT(pTable != nullptr, "pValueTable != 0", 0);

    for (NODX220::VCompuScale& scale : *pScales) {
        NODX220::VCompuConst const* pConst = scale.GetCompuConst();
        if (pConst == nullptr) {
            throw VSkipDopImportException(
                L"No <COMPU-CONST> found in <COMPU-SCALE> found in datatype of type 'TABINTP'");
        }
        // The mapped value has to come from V; a constant that holds a VT alone is refused.
        if (!pConst->HasV()) {
            throw VSkipDopImportException(L"No <V> found in <COMPU-CONST> found in datatype of type 'TABINTP'");
        }
        NODX220::VLimit const* pLower = scale.GetLowerLimit();
        if (pLower == nullptr) {
            throw VSkipDopImportException(L"No lower limit found in <COMPU-SCALE> of type 'TABINTP' (Checker rule 52)");
        }
        // An UPPER-LIMIT is refused even if it equals the LOWER-LIMIT, so a point at 10 must be
        // written as LOWER-LIMIT 10 alone.
        if (scale.HasUpperLimit()) {
            throw VSkipDopImportException(L"Upper limit found in <COMPU-SCALE> of type 'TABINTP' (Checker rule 52)");
        }
        if (pLower->GetIntervalType() != NODX220::VLimit::CLOSED) {
            throw VSkipDopImportException(
                L"Lower limit type found in <COMPU-SCALE> of type 'TABINTP' differs from type 'CLOSED'");
        }
        ImportTamo::VValueTableRow& row = pTable->ValueTableRowCollection().AddNewValueTableRow();
        row.SetImported(true);
        if (pLower->GetBaseMember().empty()) {
            throw VSkipDopImportException(
                L"Lower limit given for compu method of category \"TAB-INTP\"  must not be empty string. "
                L"(Checker rule 52)");
        }
        row.SetCodedValue(LimitValue(*pLower));
        row.SetMappedValue(pConst->GetV());
    }
}

}  // namespace NODX220::SmidgetsImport
