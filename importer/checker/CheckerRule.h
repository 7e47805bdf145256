// A checker rule and the rule kinds. A rule is bound to one element of its
// kind at a time (by the init visitor) and tests it in Check; a violation
// leaves Check as VSkipDopImportException.
#pragma once

#include <string>

namespace NODX220 {
class VCompuScaleCollection;
class VComplexDop;
class VDataObjectProp;
class VDiagCodedType;
class VDiagLayer;
class VDtcDop;
class VOdxElement;
class VParam;
}  // namespace NODX220

namespace NODX220::SmidgetsImport {

class VCheckerInitVisitorInterface;

class VCheckerRule {
public:
    VCheckerRule();
    VCheckerRule(VCheckerRule const&) = delete;
    VCheckerRule& operator=(VCheckerRule const&) = delete;
    virtual ~VCheckerRule();

    // Tests the bound element; throws VSkipDopImportException on a violation.
    virtual void Check() = 0;
    // Lets the init visitor bind the element under check to this rule.
    virtual void Accept(VCheckerInitVisitorInterface& p_visitor) = 0;

    bool HasDiagLayer() const;
    NODX220::VDiagLayer* GetDiagLayer() const;
    void SetDiagLayer(NODX220::VDiagLayer* p_pDiagLayer);

protected:
    // Throws VSkipDopImportException with the message, the element's ID and
    // the element.
    [[noreturn]] static void RaiseViolation(std::wstring const& p_message, NODX220::VOdxElement& p_element);

private:
    NODX220::VDiagLayer* mpDiagLayer = nullptr;  // not owned
};

class VDTCDopBasedCheckerRule : public VCheckerRule {
public:
    ~VDTCDopBasedCheckerRule() override;
    void Accept(VCheckerInitVisitorInterface& p_visitor) override;
    virtual NODX220::VDtcDop* GetDtcDop() const;
    virtual void SetDtcDop(NODX220::VDtcDop* p_pDtcDop);

private:
    NODX220::VDtcDop* mpDtcDop = nullptr;  // not owned
};

// No rule checks a DIAG-CODED-TYPE on its own; the kind exists so that the
// init visitor covers every element type it knows.
class VDiagCodedTypeBasedCheckerRule : public VCheckerRule {
public:
    ~VDiagCodedTypeBasedCheckerRule() override;
    void Accept(VCheckerInitVisitorInterface& p_visitor) override;
    virtual NODX220::VDiagCodedType* GetDiagCodedType() const;
    virtual void SetDiagCodedType(NODX220::VDiagCodedType* p_pDiagCodedType);

private:
    NODX220::VDiagCodedType* mpDiagCodedType = nullptr;  // not owned
};

class VComplexDopBasedCheckerRule : public VCheckerRule {
public:
    ~VComplexDopBasedCheckerRule() override;
    void Accept(VCheckerInitVisitorInterface& p_visitor) override;
    virtual NODX220::VComplexDop* GetComplexDop() const;
    virtual void SetComplexDop(NODX220::VComplexDop* p_pComplexDop);

private:
    NODX220::VComplexDop* mpComplexDop = nullptr;  // not owned
};

class VDopBasedCheckerRule : public VCheckerRule {
public:
    ~VDopBasedCheckerRule() override;
    void Accept(VCheckerInitVisitorInterface& p_visitor) override;
    virtual NODX220::VDataObjectProp* GetDataObjectProp() const;
    virtual void SetDataObjectProp(NODX220::VDataObjectProp* p_pDataObjectProp);

protected:
    // The COMPU-SCALES of the COMPU-INTERNAL-TO-PHYS of the DATA-OBJECT-PROP's
    // COMPU-METHOD; null when any of them is missing or the conversion is a
    // PROG-CODE.
    static NODX220::VCompuScaleCollection* FindInternalToPhysScales(NODX220::VDataObjectProp const& p_dop);

private:
    NODX220::VDataObjectProp* mpDataObjectProp = nullptr;  // not owned
};

class VParamBasedCheckerRule : public VCheckerRule {
public:
    ~VParamBasedCheckerRule() override;
    void Accept(VCheckerInitVisitorInterface& p_visitor) override;
    virtual NODX220::VParam* GetParam() const;
    virtual void SetParam(NODX220::VParam* p_pParam);

private:
    NODX220::VParam* mpParam = nullptr;  // not owned
};

}  // namespace NODX220::SmidgetsImport
