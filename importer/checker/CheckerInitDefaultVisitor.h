// Binds the element under check to a rule: each operation belongs to one rule
// kind, converts the element to that kind's element type and tells whether
// the rule applies to it.
#pragma once

#include "checker/ElementKinds.h"

namespace NODX220 {
class VOdxElement;
}

namespace NODX220::SmidgetsImport {

class VComplexDopBasedCheckerRule;
class VDiagCodedTypeBasedCheckerRule;
class VDopBasedCheckerRule;
class VDTCDopBasedCheckerRule;
class VParamBasedCheckerRule;

class VCheckerInitVisitorInterface {
public:
    virtual ~VCheckerInitVisitorInterface();
    virtual void VisitDtcDopRule(VDTCDopBasedCheckerRule& p_rule) = 0;
    virtual void VisitDiagCodedTypeRule(VDiagCodedTypeBasedCheckerRule& p_rule) = 0;
    virtual void VisitComplexDopRule(VComplexDopBasedCheckerRule& p_rule) = 0;
    virtual void VisitDopRule(VDopBasedCheckerRule& p_rule) = 0;
    virtual void VisitParamRule(VParamBasedCheckerRule& p_rule) = 0;
};

class VCheckerInitDefaultVisitor : public VCheckerInitVisitorInterface {
public:
    explicit VCheckerInitDefaultVisitor(NODX220::VOdxElement* p_pElement = nullptr);
    ~VCheckerInitDefaultVisitor() override;

    // Each binds the element converted to the rule's element type, or null
    // when it is of another type, and sets the applicable flag accordingly.
    void VisitDtcDopRule(VDTCDopBasedCheckerRule& p_rule) override;
    void VisitDiagCodedTypeRule(VDiagCodedTypeBasedCheckerRule& p_rule) override;
    void VisitComplexDopRule(VComplexDopBasedCheckerRule& p_rule) override;
    void VisitDopRule(VDopBasedCheckerRule& p_rule) override;
    void VisitParamRule(VParamBasedCheckerRule& p_rule) override;

    virtual NODX220::VOdxElement* GetElement() const;
    virtual void SetElement(NODX220::VOdxElement* p_pElement);
    virtual bool IsApplicable() const;
    virtual void SetApplicable(bool const& p_applicable);

private:
    NODX220::VOdxElement* mpElement;  // not owned
    bool mbApplicable = false;
    // The element as each rule kind's element type, or null; converted once
    // per element, since one binder serves every rule of the checker.
    VElementKinds mKinds;
};

}  // namespace NODX220::SmidgetsImport
