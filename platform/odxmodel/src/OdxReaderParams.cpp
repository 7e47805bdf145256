/*
 * Builds VParam objects from the PARAM elements of an ODX document held in a pugixml tree. The
 * xsi:type attribute picks the concrete class and, with it, the reader that fills the object. Each
 * reader walks the children of its node, offers a child first to the helpers for content shared
 * between kinds, then handles its own tags, and reports what is left over as unexpected. Checks
 * for required content come after the loop, since children may arrive in varying order. A problem
 * inside a PARAM is reported and reading goes on, so the caller still gets an object, if an
 * incomplete one. TABLE-KEY is the one kind where the order of the children changes the result.
 */
#include "OdxReader.h"

#include <cstring>

#include "ElementInternals.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

// ---------------------------------------------------------------- PARAMs

void VOdxReader::ReadParams(const Node& p_node, VParamCollection& p_list)
{
    ReadShortList(p_node, p_list, eTagParam, &VOdxReader::ReadParam);
}

// Returns nullptr after reporting an error when xsi:type is missing or names no known kind,
// because without the type there is no class to create. Each case pairs a tag with the reader for
// the class the factory makes for that tag. A new kind needs its own case here, otherwise it ends
// in the default branch and the PARAM is dropped.
VParam* VOdxReader::ReadParam(const Node& p_node, VOdxElement* p_pParent)
{
    const char* pType = XsiType(p_node);
    if (pType == nullptr) {
        Error(p_node, Describe(p_node) + L": required @xsi:type is missing; the PARAM is left out");
        return nullptr;
    }
    const VOdxTagEnum kind = GetOdxTagFromName(pType);
    switch (kind) {
    case eTagCodedConst:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadCodedConst);
    case eTagDynamic:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadDynamic);
    case eTagLengthKey:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadLengthKey);
    case eTagMatchingRequestParam:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadMatchingRequestParam);
    case eTagNrcConst:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadNrcConst);
    case eTagPhysConst:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadPhysConst);
    case eTagReserved:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadReserved);
    case eTagSystem:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadSystem);
    case eTagTableEntry:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadTableEntry);
    case eTagTableKey:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadTableKey);
    case eTagTableStruct:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadTableStruct);
    case eTagValue:
        return ReadParamOf(p_node, p_pParent, kind, &VOdxReader::ReadValue);
    default:
        Error(p_node, Describe(p_node) + L": unknown xsi:type '" + Widen(pType) + L"'; the PARAM is left out");
        return nullptr;
    }
}

// TParam is deduced from the parameter type of p_read, so a call names the class just through the
// reader it passes. Creation, common start-up and the semantic attribute are done here, before the
// reader for the kind sees the object.
template <class TParam>
VParam* VOdxReader::ReadParamOf(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_kind,
                                void (VOdxReader::*p_read)(TParam&, const Node&))
{
    // The static_cast is unchecked: p_kind must be the tag for which the factory creates a TParam.
    // Pairing a tag with the reader of another class would compile and then write through a
    // pointer of the wrong type.
    auto* pParam = static_cast<TParam*>(VOdxFactory::Instance().MakeElement(p_pParent, p_kind));
    // The flag is true for the two kinds that other elements point at, through LENGTH-KEY-REF and
    // TABLE-KEY-REF.
    Begin(*pParam, p_node, p_kind == eTagLengthKey || p_kind == eTagTableKey);
    ReadSemantic(p_node, *pParam);
    (this->*p_read)(*pParam, p_node);
    return pParam;
}

// Takes the children that parameter kinds have in common. True means the child was recognised and
// the caller must move on, even if its number could not be read; false hands the child back, so
// that the caller can try its own tags or report it.
bool VOdxReader::ParamChild(VParam& p_param, const Node& p_child, VOdxTagEnum p_tag)
{
    if (ElementIdChild(p_param, p_child, p_tag)) {
        return true;
    }
    if (p_tag != eTagBytePosition && p_tag != eTagBitPosition) {
        return false;
    }
    // A TABLE-ENTRY has no position: its BYTE-POSITION is unexpected.
    auto* pPositionable = dynamic_cast<VPositionableParam*>(&p_param);
    if (pPositionable == nullptr) {
        return false;
    }
    std::uint64_t value = 0;
    if (ReadUnsigned(p_child, value)) {
        if (p_tag == eTagBytePosition) {
            pPositionable->SetBytePosition(value);
        } else {
            // A bit position counts within one byte, so 0 to 7 is the expected range. A larger
            // value, say 9, gives a warning but is still stored as 9, which means that users of
            // the model can meet values above 7.
            if (value > 7) {
                Warn(p_child, Describe(p_child.parent()) + L": BIT-POSITION " + std::to_wstring(value) +
                                  L" is not below 8");
            }
            pPositionable->SetBitPosition(value);
        }
    }
    return true;
}

// Handles the data object reference for the kinds derived from VParamWithDataObjectProp. A
// repeated reference also returns true: TakeOnce refuses it and the first link stays, but the
// child must not be reported as unexpected on top of that.
bool VOdxReader::DopRefChild(VParamWithDataObjectProp& p_param, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_tag != eTagDopRef && p_tag != eTagDopSnref) {
        return false;
    }
    if (TakeOnce(p_param.HasDataObjectPropLink(), p_child)) {
        p_param.SetDataObjectPropLink(ReadLinkAs<VDataObjectPropLink>(p_child, &p_param, p_tag));
    }
    return true;
}

// Complete reader for kinds whose children are just the common ones plus a DOP reference;
// LENGTH-KEY and SYSTEM use it. PHYS-CONST has a further child of its own and therefore runs its
// own loop with the same two helpers.
void VOdxReader::ReadDopParam(VParamWithDataObjectProp& p_param, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_param)) {
        if (!ParamChild(p_param, child, tag) && !DopRefChild(p_param, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_param, p_node);
    Require(p_param.HasDataObjectPropLink(), p_node, "DOP-REF or DOP-SNREF");
}

void VOdxReader::ReadCodedConst(VCodedConst& p_const, const Node& p_node)
{
    // Set by the presence of the element and not by its text, so an empty CODED-VALUE still counts
    // as given and is not reported as missing.
    bool hasCodedValue = false;
    for (const auto [child, tag] : Children(p_node, p_const)) {
        if (ParamChild(p_const, child, tag) || DiagCodedTypeChild(p_const, child, tag)) {
            continue;
        }
        if (tag == eTagCodedValue) {
            p_const.SetCodedValue(Text(child));
            hasCodedValue = true;
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_const, p_node);
    Require(hasCodedValue, p_node, "CODED-VALUE");
    Require(p_const.HasDiagCodedType(), p_node, "DIAG-CODED-TYPE");
}

void VOdxReader::ReadDynamic(VDynamic& p_dynamic, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_dynamic)) {
        if (!ParamChild(p_dynamic, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_dynamic, p_node);
}

void VOdxReader::ReadLengthKey(VLengthKey& p_key, const Node& p_node)
{
    ReadDopParam(p_key, p_node);
}

// REQUEST-BYTE-POS is read as a signed number while BYTE-LENGTH is unsigned. Neither setter runs
// unless a number could be read, so the checks at the end also catch an element that is there but
// unreadable.
void VOdxReader::ReadMatchingRequestParam(VMatchingRequestParam& p_matching, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_matching)) {
        if (ParamChild(p_matching, child, tag)) {
            continue;
        }
        if (tag == eTagRequestBytePos) {
            std::int64_t position = 0;
            if (ReadSigned(child, position)) {
                p_matching.SetRequestBytePos(position);
            }
        } else if (tag == eTagByteLength) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { p_matching.SetByteLength(p_value); });
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_matching, p_node);
    Require(p_matching.HasRequestBytePos(), p_node, "REQUEST-BYTE-POS");
    Require(p_matching.HasByteLength(), p_node, "BYTE-LENGTH");
}

void VOdxReader::ReadNrcConst(VNrcConst& p_const, const Node& p_node)
{
    bool hasCodedValues = false;
    for (const auto [child, tag] : Children(p_node, p_const)) {
        if (ParamChild(p_const, child, tag) || DiagCodedTypeChild(p_const, child, tag)) {
            continue;
        }
        if (tag == eTagCodedValues) {
            // Marks the container as seen before looking inside, so an empty CODED-VALUES
            // satisfies the check below and leaves the list empty.
            hasCodedValues = true;
            // Walks the raw pugixml children, which include comments and text nodes, hence the
            // filter on element nodes. Two CODED-VALUE elements with a comment between them add
            // two strings, in document order.
            for (const Node item : child.children()) {
                if (item.type() != pugi::node_element) {
                    continue;
                }
                if (std::strcmp(item.name(), "CODED-VALUE") == 0) {
                    p_const.CodedValues().push_back(Text(item));
                } else {
                    Unexpected(item, child);
                }
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_const, p_node);
    Require(hasCodedValues, p_node, "CODED-VALUES");
    Require(p_const.HasDiagCodedType(), p_node, "DIAG-CODED-TYPE");
}

// A constant in physical form needs its DOP as well as its value, so both are required. The DOP
// link takes the place that DIAG-CODED-TYPE has in the coded constants.
void VOdxReader::ReadPhysConst(VPhysConst& p_const, const Node& p_node)
{
    bool hasValue = false;
    for (const auto [child, tag] : Children(p_node, p_const)) {
        if (ParamChild(p_const, child, tag) || DopRefChild(p_const, child, tag)) {
            continue;
        }
        if (tag == eTagPhysConstantValue) {
            p_const.SetPhysConstantValue(Text(child));
            hasValue = true;
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_const, p_node);
    Require(hasValue, p_node, "PHYS-CONSTANT-VALUE");
    Require(p_const.HasDataObjectPropLink(), p_node, "DOP-REF or DOP-SNREF");
}

void VOdxReader::ReadReserved(VReserved& p_reserved, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_reserved)) {
        if (ParamChild(p_reserved, child, tag)) {
            continue;
        }
        if (tag == eTagBitLength) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { p_reserved.SetBitLength(p_value); });
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_reserved, p_node);
    Require(p_reserved.HasBitLength(), p_node, "BIT-LENGTH");
}

void VOdxReader::ReadSystem(VSystem& p_system, const Node& p_node)
{
    // SYSPARAM is an attribute, so it is handled before the child loop in ReadDopParam. If it is
    // absent this is reported, and the children are still read.
    if (const pugi::xml_attribute sysparam = p_node.attribute("SYSPARAM")) {
        p_system.SetSysparam(AttrText(sysparam));
    } else {
        Missing(p_node, "@SYSPARAM");
    }
    ReadDopParam(p_system, p_node);
}

void VOdxReader::ReadTableEntry(VTableEntry& p_entry, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_entry)) {
        if (ParamChild(p_entry, child, tag)) {
            continue;
        }
        if (tag == eTagTarget) {
            // The string must stay alive as long as the view taken from it. Trimming lets KEY
            // match with line breaks or blanks around it, while the error text below shows the
            // untrimmed original.
            const std::string raw = Utf8Text(child);
            const std::string_view text = Trim(raw);
            if (text == "KEY") {
                p_entry.SetTarget(VTableEntry::KEY);
            } else if (text == "STRUCT") {
                p_entry.SetTarget(VTableEntry::STRUCT);
            } else {
                // The entry is kept and marked with the unknown value, so later code must be ready
                // for a target that is neither KEY nor STRUCT.
                p_entry.SetTarget(VTableEntry::eTargetUnknown);
                Error(child, L"TABLE-ENTRY: unknown TARGET '" + Widen(raw.c_str()) + L"'");
            }
        } else if (tag == eTagTableRowRef) {
            if (TakeOnce(p_entry.HasTableRowRef(), child)) {
                p_entry.SetTableRowRef(ReadLinkAs<VTableRowLink>(child, &p_entry, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_entry, p_node);
    Require(p_entry.HasTarget(), p_node, "TARGET");
    Require(p_entry.HasTableRowRef(), p_node, "TABLE-ROW-REF");
}

// The table reference fills one choice in the key, and TABLE-ROW-SNREF is then added to the group
// found there. With TABLE-REF followed by TABLE-ROW-SNREF, the first creates a VOdxlinkToTable and
// the second puts the row link into that same object.
void VOdxReader::ReadTableKey(VTableKey& p_key, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_key)) {
        if (ParamChild(p_key, child, tag)) {
            continue;
        }
        if (tag == eTagTableRef || tag == eTagTableSnref || tag == eTagTableRowRef) {
            TableKeyTarget(p_key, child, tag);
        } else if (tag == eTagTableRowSnref) {
            TableKeyRowSnref(p_key, child);
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_key, p_node);
    Require(p_key.HasOdxlinkToTableSnrefToTableTableRowLinkChoice(), p_node, "TABLE-REF, TABLE-SNREF or TABLE-ROW-REF");
}

void VOdxReader::TableKeyTarget(VTableKey& p_key, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_key.HasOdxlinkToTableSnrefToTableTableRowLinkChoice()) {
        // A reference by link carries ID-REF and one by short name carries SHORT-NAME; whichever
        // is present names the ignored target in the warning.
        const pugi::xml_attribute target =
            p_child.attribute("ID-REF") ? p_child.attribute("ID-REF") : p_child.attribute("SHORT-NAME");
        Warn(p_child, Describe(p_child.parent()) + L": TABLE-KEY holds more than one table reference; " +
                          Widen(p_child.name()) + L" '" + AttrText(target) + L"' ignored, the first one is used");
    } else if (p_tag == eTagTableRef) {
        // The group has no XML element of its own, as TABLE-REF sits directly in the key. It
        // therefore borrows the line of the reference, and the group, not the key, becomes the
        // parent of the link.
        auto* pGroup = new VOdxlinkToTable(&p_key, eTagOdxlinkToTable);
        pGroup->SetLine(LineOf(p_child));
        pGroup->SetTableRef(ReadLinkAs<VTableLink>(p_child, pGroup, p_tag));
        p_key.SetOdxlinkToTable(pGroup);
    } else if (p_tag == eTagTableSnref) {
        auto* pGroup = new VSnrefToTable(&p_key, eTagSnrefToTable);
        pGroup->SetLine(LineOf(p_child));
        pGroup->SetTableSnref(ReadLinkAs<VTableLink>(p_child, pGroup, p_tag));
        p_key.SetSnrefToTable(pGroup);
    } else {
        // A TABLE-ROW-REF identifies the row itself, so it goes into the choice directly and needs
        // no group around it.
        p_key.SetTableRowLink(ReadLinkAs<VTableRowLink>(p_child, &p_key, p_tag));
    }
}

// Adds the row to whichever group the key already has, provided that group has no row yet. A key
// that points straight at a row, or whose group already has one, keeps what it has and the child
// is ignored with a warning.
void VOdxReader::TableKeyRowSnref(VTableKey& p_key, const Node& p_child)
{
    IOdxlinkToTableSnrefToTableTableRowLinkChoice* pChoice = p_key.GetOdxlinkToTableSnrefToTableTableRowLinkChoice();
    if (pChoice != nullptr && pChoice->IsOdxlinkToTable() && !pChoice->AsOdxlinkToTable()->HasTableRowSnref()) {
        VOdxlinkToTable* pGroup = pChoice->AsOdxlinkToTable();
        pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(p_child, pGroup, eTagTableRowSnref));
    } else if (pChoice != nullptr && pChoice->IsSnrefToTable() && !pChoice->AsSnrefToTable()->HasTableRowSnref()) {
        VSnrefToTable* pGroup = pChoice->AsSnrefToTable();
        pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(p_child, pGroup, eTagTableRowSnref));
    } else if (pChoice == nullptr) {
        Warn(p_child, Describe(p_child.parent()) +
                          L": TABLE-ROW-SNREF without TABLE-REF or TABLE-SNREF before it; it names no table");
        // Keeps the row name although no table is known. The new group occupies the choice, so a
        // table reference that follows is treated as a second one and ignored.
        auto* pGroup = new VSnrefToTable(&p_key, eTagSnrefToTable);
        pGroup->SetLine(LineOf(p_child));
        pGroup->SetTableRowSnref(ReadLinkAs<VTableRowLink>(p_child, pGroup, eTagTableRowSnref));
        p_key.SetSnrefToTable(pGroup);
    } else {
        Warn(p_child, Describe(p_child.parent()) + L": TABLE-ROW-SNREF ignored, the key names its row already");
    }
}

// The struct does not name a table itself; it points at a TABLE-KEY parameter by ID or by short
// name. Either form fills the same link, so the first one wins.
void VOdxReader::ReadTableStruct(VTableStruct& p_struct, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_struct)) {
        if (ParamChild(p_struct, child, tag)) {
            continue;
        }
        if (tag == eTagTableKeyRef || tag == eTagTableKeySnref) {
            if (TakeOnce(p_struct.HasTableKeyLink(), child)) {
                p_struct.SetTableKeyLink(ReadLinkAs<VTableKeyLink>(child, &p_struct, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_struct, p_node);
    Require(p_struct.HasTableKeyLink(), p_node, "TABLE-KEY-REF or TABLE-KEY-SNREF");
}

// Does not use DopRefChild, because a VALUE stores its reference as a VDopBaseLink, not as a
// VDataObjectPropLink. PHYSICAL-DEFAULT-VALUE is optional and its absence is not reported.
void VOdxReader::ReadValue(VValue& p_value, const Node& p_node)
{
    for (const auto [child, tag] : Children(p_node, p_value)) {
        if (ParamChild(p_value, child, tag)) {
            continue;
        }
        if (tag == eTagPhysicalDefaultValue) {
            p_value.SetPhysicalDefaultValue(Text(child));
        } else if (tag == eTagDopRef || tag == eTagDopSnref) {
            if (TakeOnce(p_value.HasDopBaseLink(), child)) {
                p_value.SetDopBaseLink(ReadLinkAs<VDopBaseLink>(child, &p_value, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_value, p_node);
    Require(p_value.HasDopBaseLink(), p_node, "DOP-REF or DOP-SNREF");
}

}  // namespace NODX220
