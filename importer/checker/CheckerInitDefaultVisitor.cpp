#include "checker/CheckerInitDefaultVisitor.h"

#include "checker/CheckerRule.h"
#include "odxmodel/ComplexDop.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Param.h"

namespace NODX220::SmidgetsImport {

VCheckerInitVisitorInterface::~VCheckerInitVisitorInterface() = default;

VCheckerInitDefaultVisitor::VCheckerInitDefaultVisitor(NODX220::VOdxElement* p_pElement) : mpElement(p_pElement) {}

VCheckerInitDefaultVisitor::~VCheckerInitDefaultVisitor() = default;

void VCheckerInitDefaultVisitor::VisitDtcDopRule(VDTCDopBasedCheckerRule& p_rule)
{
    auto* pDtcDop = dynamic_cast<NODX220::VDtcDop*>(mpElement);
    SetApplicable(pDtcDop != nullptr);
    p_rule.SetDtcDop(pDtcDop);
}

void VCheckerInitDefaultVisitor::VisitDiagCodedTypeRule(VDiagCodedTypeBasedCheckerRule& p_rule)
{
    auto* pDiagCodedType = dynamic_cast<NODX220::VDiagCodedType*>(mpElement);
    SetApplicable(pDiagCodedType != nullptr);
    p_rule.SetDiagCodedType(pDiagCodedType);
}

void VCheckerInitDefaultVisitor::VisitComplexDopRule(VComplexDopBasedCheckerRule& p_rule)
{
    auto* pComplexDop = dynamic_cast<NODX220::VComplexDop*>(mpElement);
    SetApplicable(pComplexDop != nullptr);
    p_rule.SetComplexDop(pComplexDop);
}

void VCheckerInitDefaultVisitor::VisitDopRule(VDopBasedCheckerRule& p_rule)
{
    auto* pDataObjectProp = dynamic_cast<NODX220::VDataObjectProp*>(mpElement);
    SetApplicable(pDataObjectProp != nullptr);
    p_rule.SetDataObjectProp(pDataObjectProp);
}

void VCheckerInitDefaultVisitor::VisitParamRule(VParamBasedCheckerRule& p_rule)
{
    auto* pParam = dynamic_cast<NODX220::VParam*>(mpElement);
    SetApplicable(pParam != nullptr);
    p_rule.SetParam(pParam);
}

NODX220::VOdxElement* VCheckerInitDefaultVisitor::GetElement() const
{
    return mpElement;
}

void VCheckerInitDefaultVisitor::SetElement(NODX220::VOdxElement* p_pElement)
{
    mpElement = p_pElement;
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
