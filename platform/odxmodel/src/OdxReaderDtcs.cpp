/*
 * Reads trouble code objects and special data groups into the model. A trouble code object gathers
 * its codes, references to codes and links to other such objects, each built by its own reader and
 * appended to a collection of the parent. Special data groups nest, so their reader calls itself
 * with a depth count and returns null past the limit, which callers have to test before they
 * append.
 */
#include "OdxReader.h"


#include "ElementInternals.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

// ---------------------------------------------------------------- DTC-DOPs

VDtcDop* VOdxReader::ReadDtcDop(const Node& p_node, VOdxElement* p_pParent)
{
    // Starts like the other data objects, then collects the codes in a collection that also serves
    // as parent of its entries.
    auto* pDop = new VDtcDop(p_pParent, eTagDtcDop);
    BeginDopBase(*pDop, p_node);
    ReadIsVisible(p_node, *pDop);
    // Records that DTCS was present, not that it held anything, so an empty DTCS passes the check
    // at the end.
    bool hasDtcs = false;
    for (const auto [child, tag] : Children(p_node, *pDop)) {
        if (DopBaseChild(*pDop, child, tag) || CodedDopChild(*pDop, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagDtcs: {
            hasDtcs = true;
            VDtcProxyCollection& dtcs = pDop->DtcProxyCollection();
            // Zero stands for not set yet, so with several DTCS elements the collection keeps the
            // line of the first.
            if (dtcs.GetLine() == 0) {
                dtcs.SetLine(LineOf(child));
            }
            // The existing count is added because a second DTCS extends the collection: 3 codes
            // already stored and 5 elements here reserve room for 8. Unexpected elements may be
            // counted too, which costs a little room and nothing else.
            dtcs.Reserve(dtcs.Count() + CountElements(child));
            for (const auto [item, itemTag] : Items(child, dtcs)) {
                if (itemTag == eTagDtc) {
                    // Codes and references to codes share the collection in document order, with
                    // the collection, not the data object, as their parent.
                    dtcs.Append(ReadDtc(item, &dtcs));
                } else if (itemTag == eTagDtcRef) {
                    dtcs.Append(ReadLinkAs<VDtcLink>(item, &dtcs, itemTag));
                } else {
                    Unexpected(item, child);
                }
            }
            break;
        }
        case eTagLinkedDtcDops:
            ReadList(child, pDop->LinkedDtcDopCollection(), eTagLinkedDtcDop, &VOdxReader::ReadLinkedDtcDop);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDop, p_node);
    Require(pDop->HasDiagCodedType(), p_node, "DIAG-CODED-TYPE");
    Require(pDop->HasPhysicalType(), p_node, "PHYSICAL-TYPE");
    Require(pDop->HasCompuMethod(), p_node, "COMPU-METHOD");
    Require(hasDtcs, p_node, "DTCS");
    return pDop;
}

// Reads a single trouble code. The numeric code is required, while the display code, text and
// level are optional.
VDtc* VOdxReader::ReadDtc(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDtc = new VDtc(p_pParent, eTagDtc);
    Begin(*pDtc, p_node, true);
    bool temporary = false;
    // The setter is called just when ReadBoolAttr returns true, so an attribute that gives no
    // value is not recorded as an explicit false.
    if (ReadBoolAttr(p_node, "IS-TEMPORARY", temporary)) {
        pDtc->SetIsTemporary(temporary);
    }
    for (const auto [child, tag] : Children(p_node, *pDtc)) {
        if (ElementIdChild(*pDtc, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagTroubleCode: {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pDtc->SetTroubleCode(p_value); });
            break;
        }
        case eTagDisplayTroubleCode:
            pDtc->SetDisplayTroubleCode(Text(child));
            break;
        case eTagText:
            if (TakeOnce(pDtc->HasText(), child)) {
                if (child.first_element_by_path("*")) {
                    Warn(child, Describe(p_node) + L": TEXT holds elements; their text is taken");
                }
                pDtc->SetText(ReadText(child, pDtc, eTagText));
            }
            break;
        case eTagLevel: {
            std::uint64_t value = 0;
            if (ReadUnsigned(child, value)) {
                // The range is tested before the cast, which would otherwise wrap: 255 is stored,
                // but 256 would become 0. A level that is too large is reported and left unset,
                // and the code itself is kept.
                if (value > 255) {
                    Error(child, Describe(p_node) + L": LEVEL " + std::to_wstring(value) +
                                     L" does not fit in 8 bits; left out");
                } else {
                    pDtc->SetLevel(static_cast<std::uint8_t>(value));
                }
            }
            break;
        }
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDtc, p_node);
    Require(pDtc->HasTroubleCode(), p_node, "TROUBLE-CODE");
    return pDtc;
}

// Reads a link to another trouble code object together with the short names of the codes not to
// take over from it. The exclusion list may be absent; the link may not.
VLinkedDtcDop* VOdxReader::ReadLinkedDtcDop(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pLinked = new VLinkedDtcDop(p_pParent, eTagLinkedDtcDop);
    Begin(*pLinked, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pLinked)) {
        if (tag == eTagNotInheritedDtcSnrefs) {
            ReadLinkList<VDtcLink>(child, pLinked->DtcLinkCollection(), eTagNotInheritedDtcSnref);
        } else if (tag == eTagDtcDopRef) {
            if (TakeOnce(pLinked->HasDtcDopRef(), child)) {
                pLinked->SetDtcDopRef(ReadLinkAs<VDtcDopLink>(child, pLinked, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    Require(pLinked->HasDtcDopRef(), p_node, "DTC-DOP-REF");
    return pLinked;
}

// ---------------------------------------------------------------- SDGs

VSdgCollection* VOdxReader::ReadSdgs(const Node& p_node, VOdxElement* p_pParent)
{
    // The top groups start at depth 1, which makes the limit in ReadSdg count levels of SDG and
    // not this container.
    auto* pSdgs = new VSdgCollection(p_pParent, eTagSdgs);
    pSdgs->SetLine(LineOf(p_node));
    for (const auto [child, tag] : Children(p_node, *pSdgs)) {
        if (tag == eTagSdg) {
            // A null result means the group was refused for its depth and has been reported
            // already; it must not enter the collection.
            if (VSdg* pSdg = ReadSdg(child, pSdgs, 1)) {
                pSdgs->Append(pSdg);
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    return pSdgs;
}

// Reads one group and, by recursion, the groups inside it. The depth limit bounds the use of the
// call stack on deeply nested input.
VSdg* VOdxReader::ReadSdg(const Node& p_node, VOdxElement* p_pParent, unsigned p_depth)
{
    // Tested before the allocation, so nothing has to be freed. With a limit of 3, groups at depth
    // 1 to 3 are read and one at depth 4 is dropped with all it contains, while its siblings are
    // kept.
    if (p_depth > mMaxSdgDepth) {
        Error(p_node, L"SDG nested deeper than " + std::to_wstring(mMaxSdgDepth) + L" levels ignored");
        return nullptr;
    }
    auto* pSdg = new VSdg(p_pParent, eTagSdg);
    pSdg->SetLine(LineOf(p_node));
    if (const pugi::xml_attribute si = p_node.attribute("SI")) {
        pSdg->SetSi(AttrText(si));
    }
    for (const auto [child, tag] : Children(p_node, *pSdg)) {
        switch (tag) {
        case eTagSdgCaption:
        case eTagSdgCaptionRef:
            // An inline caption and a caption reference exclude each other, so both tags test the
            // same choice. The break leaves the switch, and the loop goes on with the next child.
            if (!TakeOnce(pSdg->HasSdgCaptionLinkSdgCaptionChoice(), child)) {
                break;
            }
            if (tag == eTagSdgCaption) {
                auto* pCaption = new VSdgCaption(pSdg, eTagSdgCaption);
                Begin(*pCaption, child, true);
                for (const auto [grandChild, grandTag] : Children(child, *pCaption)) {
                    if (!ElementIdChild(*pCaption, grandChild, grandTag)) {
                        Unexpected(grandChild, child);
                    }
                }
                RequireShortName(*pCaption, child);
                pSdg->SetSdgCaption(pCaption);
            } else {
                pSdg->SetSdgCaptionLink(ReadLinkAs<VSdgCaptionLink>(child, pSdg, tag));
            }
            break;
        case eTagSd: {
            auto* pSd = new VSd(pSdg, eTagSd);
            pSd->SetLine(LineOf(child));
            pSd->SetBaseMember(Text(child));
            if (const pugi::xml_attribute si = child.attribute("SI")) {
                pSd->SetSi(AttrText(si));
            }
            if (const pugi::xml_attribute ti = child.attribute("TI")) {
                pSd->SetTi(AttrText(ti));
            }
            // Data items and nested groups share one collection, so their order in the document
            // survives.
            pSdg->SdgSdChoiceCollection().Append(pSd);
            break;
        }
        case eTagSdg:
            if (VSdg* pNested = ReadSdg(child, pSdg, p_depth + 1)) {
                pSdg->SdgSdChoiceCollection().Append(pNested);
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    return pSdg;
}

}  // namespace NODX220
