/*
 * Looks for the caption in the SDG's choice element: an inline SDG-CAPTION is returned at once, a
 * link is asked for its target. A missing choice, another kind of choice or a link without a
 * caption gives null, so callers must test the result.
 */
#include "odxaccess/SdgManager.h"

#include "frame/Diagnostics.h"
#include "odxmodel/Sdg.h"

namespace NODXACCESS {

VSdgManager::~VSdgManager() = default;

NODX220::VSdgCaption* VSdgManager::GetSdgCaption(NODX220::VSdg const& p_sdg) const
{
    if (!p_sdg.HasSdgCaptionLinkSdgCaptionChoice()) {
        return nullptr;
    }
    NODX220::ISdgCaptionLinkSdgCaptionChoice* pChoice = p_sdg.GetSdgCaptionLinkSdgCaptionChoice();
    if (pChoice == nullptr) {
        return nullptr;
    }
    if (pChoice->IsSdgCaption()) {
        return pChoice->AsSdgCaption();
    }
    if (!pChoice->IsSdgCaptionLink()) {
        return nullptr;
    }
    NODX220::VSdgCaptionLink* pSdgCaptionLink = pChoice->AsSdgCaptionLink();
    LG_ASSERT(pSdgCaptionLink, 0);
    return pSdgCaptionLink->HasSdgCaption() ? pSdgCaptionLink->GetSdgCaption() : nullptr;
}

}  // namespace NODXACCESS
