#include "Dtcs/DtcView.h"

#include "frame/Diagnostics.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Dtc.h"
#include "odxmodel/Link.h"

namespace NODXACCESS {

VDtcView::VDtcView(NODX220::VDiagLayer& p_diagLayer, NODX220::VDtcDop& p_dtcDop) : mDiagLayer(p_diagLayer)
{
    // Asking for an absent list would add an empty one to the document.
    if (p_dtcDop.HasDtcProxyCollection()) {
        AddProxies(p_dtcDop.DtcProxyCollection(), VExclusionSet());
    }
    if (p_dtcDop.HasLinkedDtcDopCollection()) {
        for (NODX220::VLinkedDtcDop& linked : p_dtcDop.LinkedDtcDopCollection()) {
            AddLinkedDtcDop(linked);
        }
    }
}

VDtcView::~VDtcView() = default;

VExternalMapIterator VDtcView::Begin() const
{
    return VExternalMapIterator(mDtcs.cbegin());
}

VExternalMapIterator VDtcView::End() const
{
    return VExternalMapIterator(mDtcs.cend());
}

void VDtcView::AddProxies(NODX220::VDtcProxyCollection const& p_dtcs, VExclusionSet const& p_excluded)
{
    for (NODX220::IDtcProxy& proxy : p_dtcs) {
        NODX220::VDtc* pDtc = nullptr;
        if (proxy.IsDtcRef()) {
            NODX220::VDtcLink* pDtcLink = proxy.AsDtcRef();
            LG_ASSERT(pDtcLink != nullptr, 60001);
            if (!pDtcLink->HasDtc()) {
                continue;
            }
            pDtc = pDtcLink->GetDtc();
        } else if (proxy.IsDtc()) {
            pDtc = proxy.AsDtc();
        }
        if (pDtc != nullptr && p_excluded.count(pDtc) == 0) {
            AddDtc(*pDtc);
        }
    }
}

// Only the linked DTC-DOP's own DTCs are inherited; its LINKED-DTC-DOPS are
// not followed, so DTC-DOPs that link each other in a ring are read once.
void VDtcView::AddLinkedDtcDop(NODX220::VLinkedDtcDop& p_linked)
{
    if (!p_linked.HasDtcDopRef() || !p_linked.GetDtcDopRef()->HasDtcDop()) {
        return;
    }
    NODX220::VDtcDop& linkedDop = *p_linked.GetDtcDopRef()->GetDtcDop();
    VExclusionSet excluded;
    if (p_linked.HasDtcLinkCollection()) {
        // Each reference is resolved once in the layer; the link object's
        // own target query must succeed as well.
        for (NODX220::VDtcLink& notInherited : p_linked.DtcLinkCollection()) {
            NODX220::VDtc* pDtc = notInherited.GetDtc(mDiagLayer);
            if (pDtc != nullptr && notInherited.GetLink() != nullptr &&
                notInherited.GetLink()->GetTarget() != nullptr) {
                excluded.insert(pDtc);
            }
        }
    }
    if (linkedDop.HasDtcProxyCollection()) {
        AddProxies(linkedDop.DtcProxyCollection(), excluded);
    }
}

// The first DTC seen for a code stays.
void VDtcView::AddDtc(NODX220::VDtc& p_dtc)
{
    std::uint32_t const key = static_cast<std::uint32_t>(p_dtc.GetTroubleCode() & 0xFFFFFFFFu);
    // DTC lists are mostly written in ascending code order: such a code goes
    // to the end without a search.
    if (mDtcs.empty() || mDtcs.rbegin()->first < key) {
        mDtcs.emplace_hint(mDtcs.end(), key, &p_dtc);
        return;
    }
    mDtcs.emplace(key, &p_dtc);
}

}  // namespace NODXACCESS
