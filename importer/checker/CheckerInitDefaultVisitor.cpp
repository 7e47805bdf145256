/*
 * Binds one element to checker rules by double dispatch: a rule's Accept calls the visit method of
 * its kind, which takes the matching pointer from mKinds, stores it in the rule and sets the
 * applicable flag. The flag is shared by all visits and describes the last one, so IsApplicable
 * must be read before the next rule is visited.
 */
#include "checker/CheckerInitDefaultVisitor.h"

#include "checker/CheckerRule.h"

namespace NODX220::SmidgetsImport {

VCheckerInitVisitorInterface::~VCheckerInitVisitorInterface() = default;

VCheckerInitDefaultVisitor::VCheckerInitDefaultVisitor(NODX220::VOdxElement* p_pElement)
    : mpElement(p_pElement), mKinds(p_pElement)
{
}

VCheckerInitDefaultVisitor::~VCheckerInitDefaultVisitor() = default;

void VCheckerInitDefaultVisitor::VisitDtcDopRule(VDTCDopBasedCheckerRule& p_rule)
{
    SetApplicable(mKinds.GetDtcDop() != nullptr);
    // The pointer is bound even when it is null, so a rule used again does not keep the element of
    // an earlier visit.
    p_rule.SetDtcDop(mKinds.GetDtcDop());
}

void VCheckerInitDefaultVisitor::VisitDiagCodedTypeRule(VDiagCodedTypeBasedCheckerRule& p_rule)
{
    SetApplicable(mKinds.GetDiagCodedType() != nullptr);
    p_rule.SetDiagCodedType(mKinds.GetDiagCodedType());
}

void VCheckerInitDefaultVisitor::VisitComplexDopRule(VComplexDopBasedCheckerRule& p_rule)
{
    SetApplicable(mKinds.GetComplexDop() != nullptr);
    p_rule.SetComplexDop(mKinds.GetComplexDop());
}

void VCheckerInitDefaultVisitor::VisitDopRule(VDopBasedCheckerRule& p_rule)
{
    SetApplicable(mKinds.GetDataObjectProp() != nullptr);
    p_rule.SetDataObjectProp(mKinds.GetDataObjectProp());
}

void VCheckerInitDefaultVisitor::VisitParamRule(VParamBasedCheckerRule& p_rule)
{
    SetApplicable(mKinds.GetParam() != nullptr);
    p_rule.SetParam(mKinds.GetParam());
}

NODX220::VOdxElement* VCheckerInitDefaultVisitor::GetElement() const
{
    return mpElement;
}

void VCheckerInitDefaultVisitor::SetElement(NODX220::VOdxElement* p_pElement)
{
    mpElement = p_pElement;
    // mKinds must change together with mpElement, or later visits would bind the previous element.
    // The applicable flag keeps its old value until the next visit.
    mKinds = VElementKinds(p_pElement);
}

bool VCheckerInitDefaultVisitor::IsApplicable() const
{
    return mbApplicable;
}

void VCheckerInitDefaultVisitor::SetApplicable(bool const& p_applicable)
{
    mbApplicable = p_applicable;
}

}  // namespace NODX220::SmidgetsImport
