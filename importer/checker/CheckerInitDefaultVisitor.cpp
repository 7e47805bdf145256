#include "checker/CheckerInitDefaultVisitor.h"

#include "checker/CheckerRule.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"

namespace NODX220::SmidgetsImport {

VCheckerInitVisitorInterface::~VCheckerInitVisitorInterface() = default;

VCheckerInitDefaultVisitor::VCheckerInitDefaultVisitor(NODX220::VOdxElement* p_pElement) : mpElement(nullptr)
{
    SetElement(p_pElement);
}

VCheckerInitDefaultVisitor::~VCheckerInitDefaultVisitor() = default;

void VCheckerInitDefaultVisitor::VisitDtcDopRule(VDTCDopBasedCheckerRule& p_rule)
{
    SetApplicable(mpDtcDop != nullptr);
    p_rule.SetDtcDop(mpDtcDop);
}

void VCheckerInitDefaultVisitor::VisitDiagCodedTypeRule(VDiagCodedTypeBasedCheckerRule& p_rule)
{
    SetApplicable(mpDiagCodedType != nullptr);
    p_rule.SetDiagCodedType(mpDiagCodedType);
}

void VCheckerInitDefaultVisitor::VisitComplexDopRule(VComplexDopBasedCheckerRule& p_rule)
{
    SetApplicable(mpComplexDop != nullptr);
    p_rule.SetComplexDop(mpComplexDop);
}

void VCheckerInitDefaultVisitor::VisitDopRule(VDopBasedCheckerRule& p_rule)
{
    SetApplicable(mpDataObjectProp != nullptr);
    p_rule.SetDataObjectProp(mpDataObjectProp);
}

void VCheckerInitDefaultVisitor::VisitParamRule(VParamBasedCheckerRule& p_rule)
{
    SetApplicable(mpParam != nullptr);
    p_rule.SetParam(mpParam);
}

NODX220::VOdxElement* VCheckerInitDefaultVisitor::GetElement() const
{
    return mpElement;
}

void VCheckerInitDefaultVisitor::SetElement(NODX220::VOdxElement* p_pElement)
{
    mpElement = p_pElement;
    mpDtcDop = dynamic_cast<NODX220::VDtcDop*>(p_pElement);
    mpDiagCodedType = dynamic_cast<NODX220::VDiagCodedType*>(p_pElement);
    mpComplexDop = dynamic_cast<NODX220::VComplexDop*>(p_pElement);
    mpDataObjectProp = dynamic_cast<NODX220::VDataObjectProp*>(p_pElement);
    mpParam = dynamic_cast<NODX220::VParam*>(p_pElement);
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
