// DTC-DOP with its DTCs and LINKED-DTC-DOPS, and the SUB-COMPONENTs whose
// DTC-CONNECTORs refer to DTCs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "odxmodel/CompuMethod.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/PhysicalType.h"

namespace NODX220 {

class ODXMODEL_API VDtc : public VReferencable, public IDtcProxy {
    ODXMODEL_ELEMENT(VDtc)
    explicit VDtc(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDtc);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsDtc() const override { return true; }
    VDtc* AsDtc() override { return this; }

    bool HasTroubleCode() const { return mTroubleCode.has_value(); }
    std::uint64_t GetTroubleCode() const { return mTroubleCode.value_or(0); }
    void SetTroubleCode(std::uint64_t p_code) { mTroubleCode = p_code; }
    bool HasDisplayTroubleCode() const { return mDisplay.has_value(); }
    const std::wstring& GetDisplayTroubleCode() const;
    void SetDisplayTroubleCode(std::wstring p_text) { mDisplay = std::move(p_text); }
    // TEXT with its TI.
    bool HasText() const { return mpText != nullptr; }
    VText* GetText() const { return mpText; }
    void SetText(VText* p_pText) { AssignTyped(mpText, p_pText); }
    bool HasLevel() const { return mLevel.has_value(); }
    std::uint8_t GetLevel() const { return mLevel.value_or(0); }
    void SetLevel(std::uint8_t p_level) { mLevel = p_level; }
    // @IS-TEMPORARY, false when absent.
    bool IsTemporary() const { return mbTemporary; }
    void SetIsTemporary(bool p_temporary) { mbTemporary = p_temporary; }

private:
    std::optional<std::uint64_t> mTroubleCode;
    std::optional<std::wstring> mDisplay;
    VText* mpText = nullptr;
    std::optional<std::uint8_t> mLevel;
    bool mbTemporary = false;
};

// DTCS: inline DTCs and DTC-REFs in document order.
ODXMODEL_COLLECTION(VDtcProxyCollection, IDtcProxy, eTagDtcs)

class ODXMODEL_API VLinkedDtcDop : public VOdxElement {
    ODXMODEL_ELEMENT(VLinkedDtcDop)
    explicit VLinkedDtcDop(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagLinkedDtcDop);

    // NOT-INHERITED-DTC-SNREFS; DtcLinkCollection() makes an empty list on
    // first use.
    bool HasDtcLinkCollection() const { return mpNotInherited != nullptr; }
    VDtcLinkCollection& DtcLinkCollection();
    bool HasDtcDopRef() const { return mpDtcDopRef != nullptr; }
    VDtcDopLink* GetDtcDopRef() const { return mpDtcDopRef; }
    void SetDtcDopRef(VDtcDopLink* p_pLink) { AssignTyped(mpDtcDopRef, p_pLink); }

private:
    VDtcLinkCollection* mpNotInherited = nullptr;
    VDtcDopLink* mpDtcDopRef = nullptr;
};

ODXMODEL_COLLECTION(VLinkedDtcDopCollection, VLinkedDtcDop, eTagLinkedDtcDops)

struct VDtcNameIndex;

class ODXMODEL_API VDtcDop : public VDopBase {
    ODXMODEL_ELEMENT(VDtcDop)
    explicit VDtcDop(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDtcDop);
    void Accept(VDopBaseVisitor& p_visitor) override;

    bool HasDiagCodedType() const { return mpCodedType != nullptr; }
    VDiagCodedType* GetDiagCodedType() const { return mpCodedType; }
    void SetDiagCodedType(VDiagCodedType* p_p);
    bool HasPhysicalType() const { return mpPhysicalType != nullptr; }
    VPhysicalType* GetPhysicalType() const { return mpPhysicalType; }
    void SetPhysicalType(VPhysicalType* p_p) { AssignTyped(mpPhysicalType, p_p); }
    bool HasCompuMethod() const { return mpCompuMethod != nullptr; }
    VCompuMethod* GetCompuMethod() const { return mpCompuMethod; }
    void SetCompuMethod(VCompuMethod* p_p) { AssignTyped(mpCompuMethod, p_p); }
    // DTCS; DtcProxyCollection() makes an empty list on first use.
    bool HasDtcProxyCollection() const { return mpDtcs != nullptr; }
    VDtcProxyCollection& DtcProxyCollection();
    // The first DTC of the DTCS list with the SHORT-NAME, inline or behind a
    // DTC-REF; null when there is none. Answered from a SHORT-NAME index of
    // the list, built on first use and rebuilt when the list changes, so
    // that resolving every SNREF of a large DTC-DOP stays linear.
    VDtc* FindDtc(const std::wstring& p_shortName);
    // LINKED-DTC-DOPS; LinkedDtcDopCollection() makes an empty list on
    // first use.
    bool HasLinkedDtcDopCollection() const { return mpLinked != nullptr; }
    VLinkedDtcDopCollection& LinkedDtcDopCollection();
    // @IS-VISIBLE, false when absent.
    bool HasIsVisible() const { return mVisible.has_value(); }
    bool IsVisible() const { return mVisible.value_or(false); }
    void SetIsVisible(bool p_visible) { mVisible = p_visible; }

protected:
    void AfterCopy() override;

private:
    VDiagCodedType* mpCodedType = nullptr;
    VPhysicalType* mpPhysicalType = nullptr;
    VCompuMethod* mpCompuMethod = nullptr;
    VDtcProxyCollection* mpDtcs = nullptr;
    VLinkedDtcDopCollection* mpLinked = nullptr;
    std::optional<bool> mVisible;
    std::shared_ptr<VDtcNameIndex> mpDtcIndex;
};

ODXMODEL_COLLECTION(VDtcDopCollection, VDtcDop, eTagDtcDops)

class ODXMODEL_API VDtcConnector : public VOdxElement {
    ODXMODEL_ELEMENT(VDtcConnector)
    explicit VDtcConnector(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagDtcConnector);

    bool HasDtcDopRef() const { return mpDtcDopRef != nullptr; }
    VDtcDopLink* GetDtcDopRef() const { return mpDtcDopRef; }
    void SetDtcDopRef(VDtcDopLink* p_pLink) { AssignTyped(mpDtcDopRef, p_pLink); }
    bool HasDtcSnref() const { return mpDtcSnref != nullptr; }
    VDtcLink* GetDtcSnref() const { return mpDtcSnref; }
    void SetDtcSnref(VDtcLink* p_pLink) { AssignTyped(mpDtcSnref, p_pLink); }

private:
    VDtcDopLink* mpDtcDopRef = nullptr;
    VDtcLink* mpDtcSnref = nullptr;
};

ODXMODEL_COLLECTION(VDtcConnectorCollection, VDtcConnector, eTagDtcConnectors)

class ODXMODEL_API VSubComponent : public VReferencable {
    ODXMODEL_ELEMENT(VSubComponent)
    explicit VSubComponent(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSubComponent);

    // DTC-CONNECTORS; DtcConnectorCollection() makes an empty list on first
    // use.
    bool HasDtcConnectorCollection() const { return mpConnectors != nullptr; }
    VDtcConnectorCollection& DtcConnectorCollection();

private:
    VDtcConnectorCollection* mpConnectors = nullptr;
};

ODXMODEL_COLLECTION(VSubComponentCollection, VSubComponent, eTagSubComponents)

}  // namespace NODX220
