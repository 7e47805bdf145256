/*
 * Reports a DATA-OBJECT-PROP whose physical type carries a display setting that its base type does
 * not allow. Check reads the physical type once and runs two independent tests on it, first the
 * radix and then the precision, each reported against the DOP itself.
 */
#include "checker/CheckerRule011.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule011::VCheckerRule011() = default;

VCheckerRule011::~VCheckerRule011() = default;

void VCheckerRule011::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60003);
    // Without a PHYSICAL-TYPE there is no setting to test, and the dereference below relies on
    // this exit.
    if (!pDop->HasPhysicalType()) {
        return;
    }
    NODX220::VPhysicalType const& physicalType = *pDop->GetPhysicalType();
    NODX220::VPhysicalType::VPhysicalDataType const baseType = physicalType.GetBaseDataType();
    // DEC is every type's radix; only HEX, BIN and OCT are tied to A_UINT32.
    if (physicalType.HasDisplayRadix() && baseType != NODX220::VPhysicalType::A_UINT32 &&
        physicalType.GetDisplayRadix() != NODX220::VPhysicalType::DEC) {
        RaiseViolation(L"PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a "
                       L"A_UINT32. (Checker rule 11)",
                       *pDop);
    }
    // The precision value itself is not read; its mere presence on A_INT32 is enough for a report.
    if (physicalType.HasPrecision() && baseType != NODX220::VPhysicalType::A_FLOAT32 &&
        baseType != NODX220::VPhysicalType::A_FLOAT64) {
        RaiseViolation(L"PHYSICAL-TYPE/PRECISION is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as "
                       L"A_FLOAT32 or A_FLOAT64. (Checker rule 11)",
                       *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
