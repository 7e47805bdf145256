/*
 * Reports a text table whose physical type is not a wide string. Check looks at the category and
 * the physical base type only; the coded side plays no part in the result.
 */
#include "checker/CheckerRule061.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule061::VCheckerRule061() = default;

VCheckerRule061::~VCheckerRule061() = default;

void VCheckerRule061::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60012);
    if (!pDop->HasCompuMethod() || !pDop->HasPhysicalType()) {
        return;
    }
    // A TEXTTABLE with A_UINT32 as physical type is reported, while the same type under LINEAR
    // passes.
    if (pDop->GetCompuMethod()->GetCategory() == NODX220::VCompuMethod::TEXTTABLE &&
        pDop->GetPhysicalType()->GetBaseDataType() != NODX220::VPhysicalType::A_UNICODE2STRING) {
        RaiseViolation(L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY TEXTTABLE the "
                       L"PHYSICAL-TYPE / BASE-DATA-TYPE must be A_UNICODE2STRING. (Checker rule 61)",
                       *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
