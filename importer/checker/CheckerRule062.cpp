/*
 * Reports a text table whose coded type is not among the integers, strings and byte fields. Check
 * leaves when the method or coded type is absent or the category differs, then matches the base
 * type against the accepted list. The physical type is not looked at.
 */
#include "checker/CheckerRule062.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule062::VCheckerRule062() = default;

VCheckerRule062::~VCheckerRule062() = default;

void VCheckerRule062::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60013);
    if (!pDop->HasCompuMethod() || !pDop->HasDiagCodedType()) {
        return;
    }
    if (pDop->GetCompuMethod()->GetCategory() != NODX220::VCompuMethod::TEXTTABLE) {
        return;
    }
    switch (pDop->GetDiagCodedType()->GetBaseDataType()) {
        case NODX220::VDiagCodedType::A_INT32:
        case NODX220::VDiagCodedType::A_UINT32:
        case NODX220::VDiagCodedType::A_ASCIISTRING:
        case NODX220::VDiagCodedType::A_UTF8STRING:
        case NODX220::VDiagCodedType::A_UNICODE2STRING:
        case NODX220::VDiagCodedType::A_BYTEFIELD:
            return;
        // A_FLOAT32 and A_FLOAT64 arrive here. Because the list names what is accepted, a base
        // type added later is reported until it gets a case.
        default:
            RaiseViolation(L"Within a DATA-OBJECT-PROP containing a COMPU-METHOD of COMPU-CATAGORY TEXTTABLE the "
                           L"DIAG-CODED-TYPE / BASE-DATA-TYPE must be A_INT32, A_UINT32, A_ASCIISTRING, "
                           L"A_UTF8STRING, A_UNICODE2STRING or A_BYTEFIELD. (Checker rule 62)",
                           *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
