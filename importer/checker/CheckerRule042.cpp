/*
 * Reports byte fields and narrow strings whose byte order flag is false, unless their length is
 * carried in a leading length field. Check first lets a visitor determine the kind of the coded
 * type, then looks at the flag, and only then at the base type.
 */
#include "checker/CheckerRule042.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {
namespace {

// Tells whether a DIAG-CODED-TYPE is a LEADING-LENGTH-INFO-TYPE.
class VIsLLITCheckVisitor : public NODX220::VDiagCodedTypeVisitor {
public:
    void VisitLeadingLengthInfoType(NODX220::VLeadingLengthInfoType&) override { mbIsLeadingLengthInfoType = true; }
    void VisitMinMaxLengthType(NODX220::VMinMaxLengthType&) override { mbIsLeadingLengthInfoType = false; }
    void VisitParamLengthInfoType(NODX220::VParamLengthInfoType&) override { mbIsLeadingLengthInfoType = false; }
    void VisitStandardLengthType(NODX220::VStandardLengthType&) override { mbIsLeadingLengthInfoType = false; }

    // Starts as false and is set by whichever Visit method Accept calls, so a visitor object
    // answers for one coded type.
    bool mbIsLeadingLengthInfoType = false;
};

}  // namespace

VCheckerRule042::VCheckerRule042() = default;

VCheckerRule042::~VCheckerRule042() = default;

void VCheckerRule042::Check()
{
    NODX220::VDataObjectProp* pDop = GetDataObjectProp();
    LG_ASSERT_TEXT(pDop != nullptr, "GetDataObjectProp() != 0", 60007);
    if (!pDop->HasDiagCodedType()) {
        return;
    }
    // A reference rather than a const one, since the visitor methods take their argument as
    // non-const.
    NODX220::VDiagCodedType& codedType = *pDop->GetDiagCodedType();
    VIsLLITCheckVisitor kind;
    codedType.Accept(kind);
    // The attribute counts only as a value: written as true it reads like an
    // absent one.
    if (kind.mbIsLeadingLengthInfoType || codedType.GetIsHighLowByteOrder()) {
        return;
    }
    NODX220::VDiagCodedType::VCodedDataType const baseType = codedType.GetBaseDataType();
    // A_UNICODE2STRING is left out on purpose of the list in the message: with the flag false it
    // passes, as the numeric types do.
    if (baseType == NODX220::VDiagCodedType::A_BYTEFIELD || baseType == NODX220::VDiagCodedType::A_ASCIISTRING ||
        baseType == NODX220::VDiagCodedType::A_UTF8STRING) {
        RaiseViolation(L"If BASE-DATA-TYPE is A_BYTEFIELD, A_ASCIISTRING, A_UTF8STRING the IS-HIGHLOW-BYTE-ORDER must "
                       L"not be present except DIAG-CODED-TYPE is of type LEADING-LENGTH-INFO-TYPE. (Checker rule 42)",
                       *pDop);
    }
}

}  // namespace NODX220::SmidgetsImport
