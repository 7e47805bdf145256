/*
 * Reports numeric coded types whose length is given by a leading length field or by minimum and
 * maximum bounds. A visitor passed to Accept first reduces the kind of the coded type to one flag;
 * only when that flag is false does Check look at the base type.
 */
#include "checker/CheckerRule114.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// Tells whether a DIAG-CODED-TYPE is a STANDARD-LENGTH-TYPE or a
// PARAM-LENGTH-INFO-TYPE.
class VIsSLTorPLITCheckVisitor : public NODX220::VDiagCodedTypeVisitor {
public:
    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType&) override { mbIsSltOrPlit = false; }
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType&) override { mbIsSltOrPlit = false; }
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType&) override { mbIsSltOrPlit = true; }
    void VisitStandardLengthType(NODX220::VStandardLengthType&) override { mbIsSltOrPlit = true; }

    // The initial value matches the kinds that are restricted, so a type that set nothing would
    // still have its base type tested.
    bool mbIsSltOrPlit = false;
};

}  // namespace

VCheckerRule114::VCheckerRule114() = default;

VCheckerRule114::~VCheckerRule114() = default;

void VCheckerRule114::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60014);
    if (!pDop->HasDiagCodedType()) {
        return;
    }
    NODX220::VDiagCodedType& codedType = *pDop->GetDiagCodedType();
    VIsSLTorPLITCheckVisitor kind;
    codedType.Accept(kind);
    // Both of these kinds accept every base type as far as this rule goes.
    if (kind.mbIsSltOrPlit) {
        return;
    }
    // Here the list names what is rejected: A_UINT32 in a MIN-MAX-LENGTH-TYPE is reported,
    // A_BYTEFIELD in the same type passes.
    switch (codedType.GetBaseDataType()) {
        case NODX220::VDiagCodedType::A_INT32:
        case NODX220::VDiagCodedType::A_UINT32:
        case NODX220::VDiagCodedType::A_FLOAT32:
        case NODX220::VDiagCodedType::A_FLOAT64:
            RaiseViolation(L"For DIAG-CODED-TYPE with BASE-DATA-TYPE in {A_INT32, A_UINT32, A_FLOAT32, A_FLOAT64} "
                           L"only STANDARD-LENGTH-TYPE and PARAM-LENGTH-INFO-TYPE can be used. (Checker rule 114)",
                           *pDop);
        default:
            return;
    }
}

}  // namespace NODX220::SmidgetsImport
