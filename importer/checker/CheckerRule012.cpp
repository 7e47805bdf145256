/*
 * Reports a coded type whose minimum length exceeds its maximum. The bounds are read from
 * VMinMaxLengthType, so Check passes a visitor to Accept, takes back the typed pointer it kept and
 * compares the two lengths.
 */
#include "checker/CheckerRule012.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// Finds the MIN-MAX-LENGTH-TYPE among the DIAG-CODED-TYPE kinds.
class VIsMMLTCheckVisitor : public NODX220::VDiagCodedTypeVisitor {
public:
    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType&) override {}
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType& p_type) override { mpMinMaxLengthType = &p_type; }
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType&) override {}
    void VisitStandardLengthType(NODX220::VStandardLengthType&) override {}

    // Stays null for the other three kinds, which tells Check that there is nothing to compare.
    // Does not own the type it points to.
    NODX220::VMinMaxLengthType* mpMinMaxLengthType = nullptr;
};

}  // namespace

VCheckerRule012::VCheckerRule012() = default;

VCheckerRule012::~VCheckerRule012() = default;

void VCheckerRule012::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60004);
    if (!pDop->HasDiagCodedType()) {
        return;
    }
    VIsMMLTCheckVisitor kind;
    pDop->GetDiagCodedType()->Accept(kind);
    NODX220::VMinMaxLengthType const* pType = kind.mpMinMaxLengthType;
    // A missing bound leaves nothing to compare. Equal bounds pass: 4 and 4 is accepted, 5 and 4
    // is reported.
    if (pType != nullptr && pType->HasMaxLength() && pType->HasMinLength() &&
        pType->GetMaxLength() < pType->GetMinLength()) {
        RaiseViolation(
            L"DIAG-CODED-TYPE/MIN-LENGTH must be lower or equal than DIAG-CODED-TYPE/MAX-LENGTH. (Checker rule 12)",
            *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
