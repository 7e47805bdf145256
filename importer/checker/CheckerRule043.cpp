/*
 * Reports a DATA-OBJECT-PROP that has internal constraints over a coded type without an order.
 * Check needs both parts to be present and then sorts the base type through a list of accepted
 * values.
 */
#include "checker/CheckerRule043.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule043::VCheckerRule043() = default;

VCheckerRule043::~VCheckerRule043() = default;

void VCheckerRule043::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60008);
    // A constraint without a coded type is not reported here, as there is no base type to judge.
    if (!pDop->HasInternalConstr() || !pDop->HasDiagCodedType()) {
        return;
    }
    switch (pDop->GetDiagCodedType()->GetBaseDataType()) {
        case NODX220::VDiagCodedType::A_BYTEFIELD:
        case NODX220::VDiagCodedType::A_INT32:
        case NODX220::VDiagCodedType::A_UINT32:
        case NODX220::VDiagCodedType::A_FLOAT32:
        case NODX220::VDiagCodedType::A_FLOAT64:
            return;
        // The string types end up here, and so would a base type newly added to the enumeration
        // until it gets a case above.
        default:
            RaiseViolation(L"If INTERNAL-CONSTR is present within element DATA-OBJECT-PROP, then "
                           L"DIAG-CODED-TYPE/BASE-DATA-TYPE shall be a ordered data type (A_BYTEFIELD, A_INT32, "
                           L"A_UINT32, A_FLOAT32 or A_FLOAT64). (Checker rule 43)",
                           *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
