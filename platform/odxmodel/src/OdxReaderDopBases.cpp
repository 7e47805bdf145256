/*
 * Turns the data-object part of an ODX document into model elements, working from pugixml nodes.
 * Each reader creates its element under the given parent, runs a shared begin step, walks the
 * children and dispatches on their tags, then checks the required parts after the loop, because
 * those parts may come in any order. Handlers returning bool form a chain in front of that
 * dispatch: true means the child is claimed and the remaining tests are skipped. A missing part
 * does not make a reader return null, so the caller still gets an element to attach.
 */
#include "OdxReader.h"

#include <cstring>

#include "ElementInternals.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

// ---------------------------------------------------------------- DOP-BASEs

void VOdxReader::BeginDopBase(VDopBase& p_dop, const Node& p_node) { Begin(p_dop, p_node, true); }

// Claims the children that data objects, structures, environment data and muxes have in common,
// and returns true once one is dealt with. Field readers do not pass through here: FieldChild
// calls ElementIdChild itself, so a common child added here has to be added there too.
bool VOdxReader::DopBaseChild(VDopBase& p_dop, const Node& p_child, VOdxTagEnum p_tag)
{
    return ElementIdChild(p_dop, p_child, p_tag);
}

// Reads one simple data object. The constraint and unit parts are optional, while the three parts
// checked at the end come from CodedDopChild, not from the switch.
VDataObjectProp* VOdxReader::ReadDataObjectProp(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDop = new VDataObjectProp(p_pParent, eTagDataObjectProp);
    BeginDopBase(*pDop, p_node);
    for (const auto [child, tag] : Children(p_node, *pDop)) {
        // The short circuit sets the order: CodedDopChild sees what DopBaseChild left over, and
        // the switch sees what both left over. COMPU-METHOD, DIAG-CODED-TYPE and PHYSICAL-TYPE
        // have no case below, so a handler that stopped claiming them would make them show up as
        // unexpected and as missing.
        if (DopBaseChild(*pDop, child, tag) || CodedDopChild(*pDop, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagInternalConstr:
            // The guard is evaluated before the read, so a refused duplicate is not parsed at all
            // and the constraint already stored stays in place.
            if (TakeOnce(pDop->HasInternalConstr(), child)) {
                pDop->SetInternalConstr(ReadInternalConstr(child, pDop));
            }
            break;
        case eTagPhysConstr:
            if (TakeOnce(pDop->HasPhysConstr(), child)) {
                // PHYS-CONSTR goes through the same reader as INTERNAL-CONSTR; the setter is what
                // keeps the two apart in the model.
                pDop->SetPhysConstr(ReadInternalConstr(child, pDop));
            }
            break;
        case eTagUnitRef:
            if (TakeOnce(pDop->HasUnitRef(), child)) {
                pDop->SetUnitRef(ReadLinkAs<VUnitLink>(child, pDop, tag));
            }
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    // These checks must follow the loop, since they look at what the children have set by then.
    RequireShortName(*pDop, p_node);
    Require(pDop->HasCompuMethod(), p_node, "COMPU-METHOD");
    Require(pDop->HasDiagCodedType(), p_node, "DIAG-CODED-TYPE");
    Require(pDop->HasPhysicalType(), p_node, "PHYSICAL-TYPE");
    return pDop;
}

// Handles the two children that structures and environment data share. The result says whether the
// tag was recognised, not whether its content was usable, so a refused second PARAMS also gives
// true and is not reported as unexpected on top.
bool VOdxReader::BasicStructureChild(VBasicStructure& p_structure, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_tag == eTagByteSize) {
        // The setter runs from inside ReadUnsigned, which decides whether there is a number to
        // store. The lambda captures by reference, so it may not be kept beyond this call.
        ReadUnsigned(p_child, [&](std::uint64_t p_value) { p_structure.SetByteSize(p_value); });
        return true;
    }
    if (p_tag == eTagParams) {
        if (TakeOnce(p_structure.HasParamCollection(), p_child)) {
            // The collection belongs to the structure and is filled in place, so there is no
            // setter to call afterwards.
            ReadParams(p_child, p_structure.ParamCollection());
        }
        return true;
    }
    return false;
}

// Reads a structure. Neither BYTE-SIZE nor PARAMS is required, so code that uses the result has to
// cope with a structure that has no size and no parameters.
VStructure* VOdxReader::ReadStructure(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pStructure = new VStructure(p_pParent, eTagStructure);
    BeginDopBase(*pStructure, p_node);
    ReadIsVisible(p_node, *pStructure);
    for (const auto [child, tag] : Children(p_node, *pStructure)) {
        // This is the claim chain in negated form: the child is unexpected just when both handlers
        // decline it.
        if (!DopBaseChild(*pStructure, child, tag) && !BasicStructureChild(*pStructure, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pStructure, p_node);
    return pStructure;
}

// Reads environment data, which is a basic structure plus the trouble codes it applies to. The
// codes come either as a flag for all of them or as a list of numbers.
VEnvData* VOdxReader::ReadEnvData(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pEnvData = new VEnvData(p_pParent, eTagEnvData);
    BeginDopBase(*pEnvData, p_node);
    for (const auto [child, tag] : Children(p_node, *pEnvData)) {
        if (DopBaseChild(*pEnvData, child, tag) || BasicStructureChild(*pEnvData, child, tag)) {
            continue;
        }
        if (tag == eTagAllValue) {
            // The presence of the element sets the flag; its content is not looked at.
            pEnvData->SetAllValue(true);
        } else if (tag == eTagDtcValues) {
            // Numbers are added in document order and duplicates are kept. An entry for which
            // ReadUnsigned returns false is left out without giving up the rest, so three entries
            // with a bad second one give two numbers. A further DTC-VALUES element extends the
            // same list.
            for (const Node value : child.children("DTC-VALUE")) {
                std::uint64_t number = 0;
                if (ReadUnsigned(value, number)) {
                    pEnvData->DtcValues().push_back(number);
                }
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pEnvData, p_node);
    return pEnvData;
}

// Reads the description that selects environment data through a parameter. The parameter may be
// named by short name or by path; each form has its own field, and at least one of them is needed.
VEnvDataDesc* VOdxReader::ReadEnvDataDesc(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDesc = new VEnvDataDesc(p_pParent, eTagEnvDataDesc);
    BeginDopBase(*pDesc, p_node);
    for (const auto [child, tag] : Children(p_node, *pDesc)) {
        if (DopBaseChild(*pDesc, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagParamSnref:
            // A pugixml attribute handle converts to false when the attribute is absent. An
            // attribute that is there but empty counts as present and takes this branch.
            if (const pugi::xml_attribute name = child.attribute("SHORT-NAME")) {
                pDesc->SetParamSnref(AttrText(name));
            } else {
                // The reference stays unset here, so the check after the loop reports the
                // description as well unless the path form supplies the parameter.
                Missing(child, "@SHORT-NAME");
            }
            break;
        case eTagParamSnpathref:
            if (const pugi::xml_attribute path = child.attribute("SHORT-NAME-PATH")) {
                pDesc->SetParamSnpathref(AttrText(path));
            } else {
                Missing(child, "@SHORT-NAME-PATH");
            }
            break;
        case eTagEnvDataRefs: {
            // Referenced and inline environment data go into separate collections, so the document
            // order between the two kinds is not kept.
            ReadLinkList<VEnvDataLink>(child, pDesc->EnvDataLinkCollection(), eTagEnvDataRef);
            break;
        }
        case eTagEnvDatas:
            ReadList(child, pDesc->EnvDataCollection(), eTagEnvData, &VOdxReader::ReadEnvData);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pDesc, p_node);
    // One report covers both forms, since either would do; two separate checks would complain
    // about valid descriptions that use just one.
    if (!pDesc->HasParamSnref() && !pDesc->HasParamSnpathref()) {
        Missing(p_node, "PARAM-SNREF or PARAM-SNPATHREF");
    }
    return pDesc;
}

// Claims the children common to the four field kinds: the link to the repeated content and the
// identification children. The four link tags compete for a single choice, so this has to run
// before a field reader looks at its own tags.
bool VOdxReader::FieldChild(VField& p_field, const Node& p_child, VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagBasicStructureRef:
    case eTagBasicStructureSnref:
    case eTagEnvDataDescRef:
    case eTagEnvDataDescSnref:
        // The first link wins. With BASIC-STRUCTURE-REF followed by ENV-DATA-DESC-SNREF the
        // structure link stays, and the warning names ENV-DATA-DESC-SNREF as ignored.
        if (p_field.HasBasicStructureLinkEnvDataDescLinkChoice()) {
            Warn(p_child, Describe(p_child.parent()) + L": the field names its structure twice; " +
                              Widen(p_child.name()) + L" ignored");
        } else if (p_tag == eTagBasicStructureRef || p_tag == eTagBasicStructureSnref) {
            // The REF and SNREF forms end up in the same link type; the tag is passed on so that
            // the two forms can still be told apart.
            p_field.SetBasicStructureLink(ReadLinkAs<VBasicStructureLink>(p_child, &p_field, p_tag));
        } else {
            p_field.SetEnvDataDescLink(ReadLinkAs<VEnvDataDescLink>(p_child, &p_field, p_tag));
        }
        // An ignored second link is claimed too, otherwise the caller would report it again as
        // unexpected.
        return true;
    default:
        return ElementIdChild(p_field, p_child, p_tag);
    }
}

// Checks what the field kinds have in common. Call it after the child loop, because it tests what
// FieldChild has set.
void VOdxReader::FinishField(VField& p_field, const Node& p_node)
{
    RequireShortName(p_field, p_node);
    Require(p_field.HasBasicStructureLinkEnvDataDescLinkChoice(), p_node, "BASIC-STRUCTURE-REF or ENV-DATA-DESC-REF");
}

// Reads a field with a fixed item count and a fixed item size. Both numbers are required, as
// neither is derived from the other or from the linked structure here.
VStaticField* VOdxReader::ReadStaticField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VStaticField(p_pParent, eTagStaticField);
    BeginDopBase(*pField, p_node);
    ReadIsVisible(p_node, *pField);
    for (const auto [child, tag] : Children(p_node, *pField)) {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagFixedNumberOfItems) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pField->SetFixedNumberOfItems(p_value); });
        } else if (tag == eTagItemByteSize) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pField->SetItemByteSize(p_value); });
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    Require(pField->HasFixedNumberOfItems(), p_node, "FIXED-NUMBER-OF-ITEMS");
    Require(pField->HasItemByteSize(), p_node, "ITEM-BYTE-SIZE");
    return pField;
}

// Reads a field whose item count is found in the data. The nested DETERMINE-NUMBER-OF-ITEMS is
// parsed in place and says where that count lies and which data object decodes it.
VDynamicLengthField* VOdxReader::ReadDynamicLengthField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VDynamicLengthField(p_pParent, eTagDynamicLengthField);
    BeginDopBase(*pField, p_node);
    ReadIsVisible(p_node, *pField);
    for (const auto [child, tag] : Children(p_node, *pField)) {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagOffset) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pField->SetOffset(p_value); });
        } else if (tag == eTagDetermineNumberOfItems) {
            // Leaving the iteration here skips the whole nested block, so a refused duplicate
            // creates no element and gives no reports about its parts.
            if (!TakeOnce(pField->HasDetermineNumberOfItems(), child)) {
                continue;
            }
            // The field is the parent from the start, but the part is attached to it after its own
            // loop and checks.
            auto* pDetermine = new VDetermineNumberOfItems(pField, eTagDetermineNumberOfItems);
            Begin(*pDetermine, child, false);
            for (const auto [part, partTag] : Children(child, *pDetermine)) {
                if (partTag == eTagBytePosition) {
                    ReadUnsigned(part, [&](std::uint64_t p_value) { pDetermine->SetBytePosition(p_value); });
                } else if (partTag == eTagBitPosition) {
                    ReadUnsigned(part, [&](std::uint64_t p_value) { pDetermine->SetBitPosition(p_value); });
                } else if (partTag == eTagDataObjectPropRef) {
                    pDetermine->SetDataObjectPropRef(ReadLinkAs<VDataObjectPropLink>(part, pDetermine, partTag));
                } else {
                    Unexpected(part, child);
                }
            }
            // Missing parts are reported against the nested node, not the field. BIT-POSITION has
            // no such check and may stay unset.
            Require(pDetermine->HasBytePosition(), child, "BYTE-POSITION");
            Require(pDetermine->HasDataObjectPropRef(), child, "DATA-OBJECT-PROP-REF");
            // The part is attached even when one of its own parts is missing, so the field's check
            // further down does not report the whole element as absent too.
            pField->SetDetermineNumberOfItems(pDetermine);
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    Require(pField->HasOffset(), p_node, "OFFSET");
    Require(pField->HasDetermineNumberOfItems(), p_node, "DETERMINE-NUMBER-OF-ITEMS");
    return pField;
}

// Reads a field that ends at a termination value. That value may stand inside the reference to its
// data object or next to it as a child of the field, and the code after the loop settles which one
// counts.
VDynamicEndmarkerField* VOdxReader::ReadDynamicEndmarkerField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VDynamicEndmarkerField(p_pParent, eTagDynamicEndmarkerField);
    BeginDopBase(*pField, p_node);
    ReadIsVisible(p_node, *pField);
    // Holds the value found beside the reference until the loop is over, as it may come before the
    // reference it belongs to. A default-constructed node is a null handle that tests false, which
    // stands for no such value.
    Node siblingTermination;
    for (const auto [child, tag] : Children(p_node, *pField)) {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagDynEndDopRef || tag == eTagDataObjectPropRef) {
            // Both spellings share one slot. The guard comes before the warning about the old
            // name, so a refused duplicate is not also reported for its spelling.
            if (!TakeOnce(pField->HasDataObjectPropRef(), child)) {
                continue;
            }
            if (tag == eTagDataObjectPropRef) {
                Warn(child, Describe(p_node) + L": ODX 2.0 DATA-OBJECT-PROP-REF read as DYN-END-DOP-REF");
            }
            // The current tag is passed whichever spelling was found, so later code has one kind
            // of reference to deal with.
            auto* pRef = ReadLinkAs<VDynEndDopRef>(child, pField, eTagDynEndDopRef);
            for (const Node part : child.children()) {
                // The pugixml child list also yields text and comment nodes; without this test
                // they would be reported as unexpected elements.
                if (part.type() != pugi::node_element) {
                    continue;
                }
                if (std::strcmp(part.name(), "TERMINATION-VALUE") == 0) {
                    pRef->SetTerminationValue(Text(part));
                } else {
                    Unexpected(part, child);
                }
            }
            pField->SetDataObjectPropRef(pRef);
        } else if (tag == eTagTerminationValue) {
            siblingTermination = child;
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    // The value inside the reference takes precedence. With 255 inside and 0 beside it, 255 is
    // kept and the 0 is not read; the outer value is used when the reference has none.
    if (VDynEndDopRef* pRef = pField->GetDataObjectPropRef()) {
        if (!pRef->HasTerminationValue()) {
            if (siblingTermination) {
                pRef->SetTerminationValue(Text(siblingTermination));
            } else {
                Missing(p_node, "TERMINATION-VALUE");
            }
        }
    } else {
        // Without a reference there is nothing to hold a termination value, so one found beside it
        // is dropped and just the reference is reported.
        Missing(p_node, "DYN-END-DOP-REF");
    }
    return pField;
}

// Reads a field that repeats up to the end of the message. Both item limits are optional and are
// stored as they come, so a reader of the model should not assume that the minimum is below the
// maximum.
VEndOfPduField* VOdxReader::ReadEndOfPduField(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pField = new VEndOfPduField(p_pParent, eTagEndOfPduField);
    BeginDopBase(*pField, p_node);
    ReadIsVisible(p_node, *pField);
    for (const auto [child, tag] : Children(p_node, *pField)) {
        if (FieldChild(*pField, child, tag)) {
            continue;
        }
        if (tag == eTagMaxNumberOfItems) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pField->SetMaxNumberOfItems(p_value); });
        } else if (tag == eTagMinNumberOfItems) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pField->SetMinNumberOfItems(p_value); });
        } else {
            Unexpected(child, p_node);
        }
    }
    FinishField(*pField, p_node);
    return pField;
}

// Reads a multiplexer, which picks one of its cases by a key. The key and the position are
// required, while the cases and the default case are not.
VMux* VOdxReader::ReadMux(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pMux = new VMux(p_pParent, eTagMux);
    BeginDopBase(*pMux, p_node);
    ReadIsVisible(p_node, *pMux);
    for (const auto [child, tag] : Children(p_node, *pMux)) {
        if (DopBaseChild(*pMux, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagBytePosition: {
            // This position belongs to the mux itself. The switch key has a child with the same
            // tag, but ReadSwitchKey consumes that one, so the two do not mix.
            ReadUnsigned(child, [&](std::uint64_t p_value) { pMux->SetBytePosition(p_value); });
            break;
        }
        case eTagSwitchKey:
            if (TakeOnce(pMux->HasSwitchKey(), child)) {
                pMux->SetSwitchKey(ReadSwitchKey(child, pMux));
            }
            break;
        case eTagDefaultCase:
            if (TakeOnce(pMux->HasDefaultCase(), child)) {
                pMux->SetDefaultCase(ReadDefaultCase(child, pMux));
            }
            break;
        case eTagCases:
            // ReadList takes the item reader as a member function pointer, which is why the item
            // readers share the same node and parent parameters.
            ReadList(child, pMux->CaseCollection(), eTagCase, &VOdxReader::ReadCase);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pMux, p_node);
    Require(pMux->HasBytePosition(), p_node, "BYTE-POSITION");
    Require(pMux->HasSwitchKey(), p_node, "SWITCH-KEY");
    return pMux;
}

// Reads where the selecting key lies and which data object decodes it. BIT-POSITION may be left
// out, in which case it stays unset and is not filled with a default here.
VSwitchKey* VOdxReader::ReadSwitchKey(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pKey = new VSwitchKey(p_pParent, eTagSwitchKey);
    Begin(*pKey, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pKey)) {
        if (tag == eTagBytePosition) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pKey->SetBytePosition(p_value); });
        } else if (tag == eTagBitPosition) {
            ReadUnsigned(child, [&](std::uint64_t p_value) { pKey->SetBitPosition(p_value); });
        } else if (tag == eTagDataObjectPropRef) {
            pKey->SetDataObjectPropRef(ReadLinkAs<VDataObjectPropLink>(child, pKey, tag));
        } else {
            Unexpected(child, p_node);
        }
    }
    Require(pKey->HasBytePosition(), p_node, "BYTE-POSITION");
    Require(pKey->HasDataObjectPropRef(), p_node, "DATA-OBJECT-PROP-REF");
    return pKey;
}

// Reads one case of a mux. The structure link is optional, so a case can match without having
// content, but its limits are checked because they decide when it applies.
VCase* VOdxReader::ReadCase(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCase = new VCase(p_pParent, eTagCase);
    Begin(*pCase, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pCase)) {
        if (ElementIdChild(*pCase, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagStructureRef:
        case eTagStructureSnref:
            if (TakeOnce(pCase->HasStructureLink(), child)) {
                pCase->SetStructureLink(ReadLinkAs<VStructureLink>(child, pCase, tag));
            }
            break;
        case eTagLowerLimit:
        case eTagUpperLimit:
            // Both limits share one helper, and the tag tells it which end of the range the child
            // gives.
            ReadLimitChild(*pCase, child, tag);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    RequireShortName(*pCase, p_node);
    RequireLimits(*pCase, p_node);
    return pCase;
}

// Reads the case used when no other matches. It has no range, so a LOWER-LIMIT or UPPER-LIMIT that
// ElementIdChild does not claim is reported as unexpected.
VDefaultCase* VOdxReader::ReadDefaultCase(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pCase = new VDefaultCase(p_pParent, eTagDefaultCase);
    Begin(*pCase, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pCase)) {
        if (ElementIdChild(*pCase, child, tag)) {
            continue;
        }
        if (tag == eTagStructureRef || tag == eTagStructureSnref) {
            if (TakeOnce(pCase->HasStructureLink(), child)) {
                pCase->SetStructureLink(ReadLinkAs<VStructureLink>(child, pCase, tag));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pCase, p_node);
    return pCase;
}

// Reads a table whose rows are written in place or referenced from elsewhere.
VTable* VOdxReader::ReadTable(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pTable = new VTable(p_pParent, eTagTable);
    Begin(*pTable, p_node, true);
    ReadSemantic(p_node, *pTable);
    for (const auto [child, tag] : Children(p_node, *pTable)) {
        if (ElementIdChild(*pTable, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagKeyLabel:
            pTable->SetKeyLabel(Text(child));
            break;
        case eTagStructLabel:
            pTable->SetStructLabel(Text(child));
            break;
        case eTagKeyDopRef:
            if (TakeOnce(pTable->HasKeyDopRef(), child)) {
                pTable->SetKeyDopRef(ReadLinkAs<VDataObjectPropLink>(child, pTable, tag));
            }
            break;
        case eTagTableRow:
            // Rows and row references are appended to the same collection, which keeps their
            // order: row A, a reference to B, then row C are stored as A, B, C.
            pTable->RowWrapperCollection().Append(ReadTableRow(child, pTable));
            break;
        case eTagTableRowRef:
            pTable->RowWrapperCollection().Append(ReadLinkAs<VTableRowLink>(child, pTable, tag));
            break;
        default:
            // This element is recognised by its name and passed over without being stored, so it
            // must not be reported as unexpected.
            if (std::strcmp(child.name(), "TABLE-DIAG-COMM-CONNECTORS") != 0) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pTable, p_node);
    // A row reference counts as a row here, so a table made of references alone passes.
    if (pTable->RowWrapperCollection().IsEmpty()) {
        Missing(p_node, "TABLE-ROW");
    }
    return pTable;
}

// Reads one table row: a key and, optionally, a link to a data object or to a structure.
VTableRow* VOdxReader::ReadTableRow(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pRow = new VTableRow(p_pParent, eTagTableRow);
    Begin(*pRow, p_node, true);
    ReadSemantic(p_node, *pRow);
    for (const auto [child, tag] : Children(p_node, *pRow)) {
        if (ElementIdChild(*pRow, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagKey:
            pRow->SetKey(Text(child));
            break;
        case eTagDataObjectPropRef:
        case eTagDataObjectPropSnref:
        case eTagStructureRef:
        case eTagStructureSnref:
            // The four tags fill one choice and the first wins, so a STRUCTURE-REF after a
            // DATA-OBJECT-PROP-REF gives a warning and leaves the data object link untouched.
            if (pRow->HasDataObjectPropLinkStructureLinkChoice()) {
                Warn(child, Describe(p_node) + L": the row names its content twice; " + Widen(child.name()) +
                                L" ignored");
            } else if (tag == eTagStructureRef || tag == eTagStructureSnref) {
                pRow->SetStructureLink(ReadLinkAs<VStructureLink>(child, pRow, tag));
            } else {
                pRow->SetDataObjectPropLink(ReadLinkAs<VDataObjectPropLink>(child, pRow, tag));
            }
            break;
        default:
            break;
        }
    }
    RequireShortName(*pRow, p_node);
    // The key is required, but a row without a content link is accepted.
    Require(pRow->HasKey(), p_node, "KEY");
    return pRow;
}

}  // namespace NODX220
