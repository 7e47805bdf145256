// SDGS, SDG, SD and SDG-CAPTION.
#pragma once

#include <string>
#include <utility>

#include "odxmodel/Link.h"
#include "odxmodel/OdxChoice.h"
#include "odxmodel/OdxElement.h"

namespace NODX220 {

// SD: its text, @SI and @TI.
class ODXMODEL_API VSd : public VText, public ISdgSdChoice {
    ODXMODEL_ELEMENT(VSd)
    explicit VSd(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSd);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsSd() const override { return true; }
    VSd* AsSd() override { return this; }

    bool HasSi() const { return mbHasSi; }
    const std::wstring& GetSi() const { return mSi; }
    void SetSi(std::wstring p_si)
    {
        mSi = std::move(p_si);
        mbHasSi = true;
    }

private:
    std::wstring mSi;
    bool mbHasSi = false;
};

class ODXMODEL_API VSdgCaption : public VReferencable, public ISdgCaptionLinkSdgCaptionChoice {
    ODXMODEL_ELEMENT(VSdgCaption)
    explicit VSdgCaption(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSdgCaption);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsSdgCaption() const override { return true; }
    VSdgCaption* AsSdgCaption() override { return this; }
};

// The entries of an SDG (nested SDGs and SDs) in document order; the entries
// are children of the SDG itself.
ODXMODEL_COLLECTION(VSdgSdChoiceCollection, ISdgSdChoice, eTagSdgEntries)

class ODXMODEL_API VSdg : public VOdxElement, public ISdgSdChoice {
    ODXMODEL_ELEMENT(VSdg)
    explicit VSdg(VOdxElement* p_pParent, VOdxTagEnum p_tag = eTagSdg);
    VOdxElement& GetChoiceElement() override { return *this; }
    bool IsSdg() const override { return true; }
    VSdg* AsSdg() override { return this; }

    bool HasSi() const { return mbHasSi; }
    const std::wstring& GetSi() const { return mSi; }
    void SetSi(std::wstring p_si)
    {
        mSi = std::move(p_si);
        mbHasSi = true;
    }
    // SDG-CAPTION or SDG-CAPTION-REF; null when the SDG has none.
    bool HasSdgCaptionLinkSdgCaptionChoice() const { return mpCaption != nullptr; }
    ISdgCaptionLinkSdgCaptionChoice* GetSdgCaptionLinkSdgCaptionChoice() const;
    void SetSdgCaption(VSdgCaption* p_pCaption) { AssignChild(mpCaption, p_pCaption); }
    void SetSdgCaptionLink(VSdgCaptionLink* p_pLink) { AssignChild(mpCaption, p_pLink); }
    // The entries; SdgSdChoiceCollection() makes an empty list when there
    // is none (HasSdgSdChoiceCollection is false for an SDG without entries).
    bool HasSdgSdChoiceCollection() const { return mpEntries != nullptr && !mpEntries->IsEmpty(); }
    VSdgSdChoiceCollection& SdgSdChoiceCollection();

private:
    std::wstring mSi;
    VOdxElement* mpCaption = nullptr;
    VSdgSdChoiceCollection* mpEntries = nullptr;
    bool mbHasSi = false;
};

// SDGS.
ODXMODEL_COLLECTION(VSdgCollection, VSdg, eTagSdgs)

}  // namespace NODX220
