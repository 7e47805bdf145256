/*
 * Holds what the checker rules share: the diagnostic layer, the bound element of each rule kind
 * and the way a violation is raised. Accept comes before Check: it calls the visitor's method for
 * the rule's kind, and the visitor calls back the setter of that kind. The rules store plain
 * pointers, so the layer and the elements must outlive their use in a rule.
 */
#include "checker/CheckerRule.h"

#include "checker/CheckerInitDefaultVisitor.h"
#include "frame/Diagnostics.h"
#include "frame/ImportException.h"
#include "odxmodel/DopBase.h"

namespace NODX220::SmidgetsImport {

VCheckerRule::VCheckerRule() = default;

VCheckerRule::~VCheckerRule() = default;

bool VCheckerRule::HasDiagLayer() const
{
    return mpDiagLayer != nullptr;
}

NODX220::VDiagLayer* VCheckerRule::GetDiagLayer() const
{
    // A layer must have been set before; HasDiagLayer tells whether that is so.
    LG_ASSERT(HasDiagLayer(), 0);
    return mpDiagLayer;
}

void VCheckerRule::SetDiagLayer(NODX220::VDiagLayer* p_pDiagLayer)
{
    mpDiagLayer = p_pDiagLayer;
}

void VCheckerRule::RaiseViolation(std::wstring const& p_message, NODX220::VOdxElement& p_element)
{
    // Control leaves the rule here, so a Check that does not catch the exception itself reports
    // only the first violation it meets.
    throw VSkipDopImportException(p_message, p_element.GetId(), &p_element);
}

VDTCDopBasedCheckerRule::~VDTCDopBasedCheckerRule() = default;

void VDTCDopBasedCheckerRule::Accept(VCheckerInitVisitorInterface& p_visitor)
{
    // Here the rule's kind is known from its type, while a caller may hold it only as a
    // VCheckerRule; this call therefore selects the right visit method without a cast.
    p_visitor.VisitDtcDopRule(*this);
}

NODX220::VDtcDop* VDTCDopBasedCheckerRule::GetDtcDop() const
{
    // Null before the first binding, and again after a visit with an element that is no DTC-DOP.
    return mpDtcDop;
}

void VDTCDopBasedCheckerRule::SetDtcDop(NODX220::VDtcDop* p_pDtcDop)
{
    mpDtcDop = p_pDtcDop;
}

VDiagCodedTypeBasedCheckerRule::~VDiagCodedTypeBasedCheckerRule() = default;

void VDiagCodedTypeBasedCheckerRule::Accept(VCheckerInitVisitorInterface& p_visitor)
{
    p_visitor.VisitDiagCodedTypeRule(*this);
}

NODX220::VDiagCodedType* VDiagCodedTypeBasedCheckerRule::GetDiagCodedType() const
{
    return mpDiagCodedType;
}

void VDiagCodedTypeBasedCheckerRule::SetDiagCodedType(NODX220::VDiagCodedType* p_pDiagCodedType)
{
    mpDiagCodedType = p_pDiagCodedType;
}

VComplexDopBasedCheckerRule::~VComplexDopBasedCheckerRule() = default;

void VComplexDopBasedCheckerRule::Accept(VCheckerInitVisitorInterface& p_visitor)
{
    p_visitor.VisitComplexDopRule(*this);
}

NODX220::VComplexDop* VComplexDopBasedCheckerRule::GetComplexDop() const
{
    // Null when the element visited last is no complex DOP, so its use depends on the visitor's
    // applicable flag.
    return mpComplexDop;
}

void VComplexDopBasedCheckerRule::SetComplexDop(NODX220::VComplexDop* p_pComplexDop)
{
    mpComplexDop = p_pComplexDop;
}

VDopBasedCheckerRule::~VDopBasedCheckerRule() = default;

void VDopBasedCheckerRule::Accept(VCheckerInitVisitorInterface& p_visitor)
{
    p_visitor.VisitDopRule(*this);
}

NODX220::VDataObjectProp* VDopBasedCheckerRule::GetDataObjectProp() const
{
    return mpDataObjectProp;
}

void VDopBasedCheckerRule::SetDataObjectProp(NODX220::VDataObjectProp* p_pDataObjectProp)
{
    mpDataObjectProp = p_pDataObjectProp;
}

NODX220::VCompuScaleCollection* VDopBasedCheckerRule::FindInternalToPhysScales(NODX220::VDataObjectProp const& p_dop)
{
    // Each level is tested before the next one is read; a DATA-OBJECT-PROP without COMPU-METHOD
    // ends at the first test.
    if (!p_dop.HasCompuMethod() || !p_dop.GetCompuMethod()->HasCompuInternalToPhys()) {
        return nullptr;
    }
    NODX220::ICompuScalesProgCodeChoice* pChoice =
        p_dop.GetCompuMethod()->GetCompuInternalToPhys()->GetCompuScalesProgCodeChoice();
    // The choice can be absent or hold a PROG-CODE, and both count as having no scales. A caller
    // cannot tell these cases from a missing COMPU-METHOD, as each gives null.
    if (pChoice == nullptr || !pChoice->IsCompuScales()) {
        return nullptr;
    }
    // The result is not const although p_dop is, so changes made through it reach the scales
    // themselves.
    return pChoice->AsCompuScales();
}

VParamBasedCheckerRule::~VParamBasedCheckerRule() = default;

void VParamBasedCheckerRule::Accept(VCheckerInitVisitorInterface& p_visitor)
{
    p_visitor.VisitParamRule(*this);
}

NODX220::VParam* VParamBasedCheckerRule::GetParam() const
{
    return mpParam;
}

void VParamBasedCheckerRule::SetParam(NODX220::VParam* p_pParam)
{
    // Null is a valid argument: the init visitor passes it for an element that is no PARAM, which
    // clears the earlier binding.
    mpParam = p_pParam;
}

}  // namespace NODX220::SmidgetsImport
