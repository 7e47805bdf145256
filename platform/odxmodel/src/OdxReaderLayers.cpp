/*
 * Builds the model's element tree from a parsed pugixml document, from the ODX root through
 * categories and diagnostic layers to messages, parent references and the data dictionary. Control
 * runs top down: a reader creates its element with the parent already set, passes it to Begin,
 * walks the child nodes once and hands nested nodes to the next reader. The caller attaches the
 * returned element after it has been read. Problems in the input are mostly reported as
 * diagnostics while reading goes on, so a partly faulty document still gives a model; just a
 * missing or wrongly named root stops the load. The readers share the load object, which takes the
 * diagnostics and holds the database, and the current document pointer.
 */
#include "OdxReader.h"

#include <algorithm>
#include <cstring>

#include "ElementInternals.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220 {

namespace {

// Gives the position of a child list within DIAG-DATA-DICTIONARY-SPEC, or -1 for an element that
// has no place there. ReadDdds uses the number both to accept a child and to check the order, so a
// new list needs a rank here and a case in the switch there. With a rank alone it would fall into
// the default branch and its entries would not be read; with a case alone it would be reported as
// unexpected before the switch is reached.
int DddsListRank(VOdxTagEnum p_tag)
{
    switch (p_tag) {
    case eTagAdminData:
        return 0;
    case eTagDtcDops:
        return 1;
    case eTagEnvDataDescs:
        return 2;
    case eTagDataObjectProps:
        return 3;
    case eTagStructures:
        return 4;
    case eTagStaticFields:
        return 5;
    case eTagDynamicLengthFields:
        return 6;
    case eTagDynamicEndmarkerFields:
        return 7;
    case eTagEndOfPduFields:
        return 8;
    case eTagMuxs:
        return 9;
    case eTagEnvDatas:
        return 10;
    case eTagUnitSpec:
        return 11;
    case eTagTables:
        return 12;
    case eTagSdgs:
        return 13;
    default:
        return -1;
    }
}

// Children of layers and categories that the model does not keep.
bool IsIgnoredLayerChild(VOdxTagEnum p_tag, const char* p_name)
{
    // ADMIN-DATA is matched by its tag, the other ignored children by element name.
    if (p_tag == eTagAdminData) {
        return true;
    }
    // The comparison is exact and case-sensitive. A name listed here is dropped without a
    // diagnostic, so an element that gets a reader must be handled before this function is asked,
    // as ReadLayer does for DIAG-COMMS.
    static const char* const sNames[] = {
        "COMPANY-DATAS", "FUNCT-CLASSS", "DIAG-COMMS", "IMPORT-REFS", "STATE-CHARTS", "ADDITIONAL-AUDIENCES",
        "COMPARAM-REFS", "DIAG-VARIABLES", "VARIABLE-GROUPS", "BASE-VARIANT-PATTERN", "ECU-VARIANT-PATTERNS",
        "DYN-DEFINED-SPEC", "COMPARAM-SPEC-REF", "PROT-STACK-SNREF", "ECU-PROXY-REFS", "PROT-STACKS",
        "COMPARAMS", "COMPLEX-COMPARAMS", "CATEGORY", "INFO-COMPONENT-REFS", "SDGS"};
    for (const char* pName : sNames) {
        if (std::strcmp(pName, p_name) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------- root and categories

VOdx* VOdxReader::Read(const pugi::xml_document& p_document)
{
    const Node root = p_document.document_element();
    if (!root) {
        VOdxDiagnostic diagnostic{mFileName, 0, VOdxDiagnostic::eError, L"the document has no root element"};
        mLoad.AddDiagnostic(std::move(diagnostic));
        return nullptr;
    }
    // pugixml does not resolve namespaces, so the name is compared as written: a root spelled with
    // a prefix, such as x:ODX, is refused. Both early returns come before ReadOdx, so no VOdx
    // exists yet and mpOdx keeps its former value.
    if (std::strcmp(root.name(), "ODX") != 0) {
        Error(root, L"the root element is " + Widen(root.name()) + L", not ODX; nothing loaded");
        return nullptr;
    }
    VOdx* pOdx = ReadOdx(root);
    // Processing instructions outside the root belong to the document.
    for (const Node child : p_document.children()) {
        // This loop sees just the top level of the document, that is, instructions before and
        // after the root. They are added once the whole root has been read, because they need the
        // finished VOdx to attach to.
        if (child.type() == pugi::node_pi) {
            AddInstruction(*pOdx, child);
        }
    }
    return pOdx;
}

// Reads the root element and returns a document object even if the version or the category is
// missing; both cases are merely reported.
VOdx* VOdxReader::ReadOdx(const Node& p_node)
{
    auto* pOdx = new VOdx(nullptr, eTagOdx);
    // Set before any child is read, so that whatever the category readers call already finds the
    // current document.
    mpOdx = pOdx;
    pOdx->SetFileName(mFileName);
    pOdx->SetDatabase(&mLoad.GetDatabase());
    pOdx->SetLine(LineOf(p_node));
    // The test is for the attribute's presence, not its content: an empty MODEL-VERSION still wins
    // over VERSION. If both are given, VERSION is passed over without a warning.
    if (const pugi::xml_attribute version = p_node.attribute("MODEL-VERSION")) {
        pOdx->SetModelVersion(AttrText(version));
    } else if (const pugi::xml_attribute oldVersion = p_node.attribute("VERSION")) {
        pOdx->SetModelVersion(AttrText(oldVersion));
        Warn(p_node, L"ODX: VERSION instead of MODEL-VERSION; its value '" + AttrText(oldVersion) +
                         L"' is taken as the model version");
    } else {
        Missing(p_node, "@MODEL-VERSION");
    }
    bool hasCategory = false;
    for (const auto [child, tag] : Children(p_node, *pOdx)) {
        switch (tag) {
        case eTagDiagLayerContainer:
        case eTagComparamSubset:
        case eTagComparamSpec:
        case eTagVehicleInfoSpec:
        case eTagFlash:
        case eTagEcuConfig:
        case eTagMultipleEcuJobSpec:
        case eTagFunctionDictionary:
            // The flag is tested before it is set, so the first category passes silently and each
            // further one warns. Three categories give two warnings, and all three are loaded.
            if (hasCategory) {
                Warn(child, L"ODX: more than one category; " + Widen(child.name()) + L" loaded as well");
            }
            hasCategory = true;
            ReadCategoryChild(*pOdx, child, tag);
            break;
        default:
            Unexpected(child, p_node);
            break;
        }
    }
    Require(hasCategory, p_node, "category (DIAG-LAYER-CONTAINER, COMPARAM-SUBSET, ...)");
    return pOdx;
}

// Sorts a category into one of three collections. The two modelled kinds have their own; the rest
// share one, and there the tag handed to ReadOtherCategory tells them apart. The parent is the
// document itself, not the collection the category is appended to.
void VOdxReader::ReadCategoryChild(VOdx& p_odx, const Node& p_child, VOdxTagEnum p_tag)
{
    if (p_tag == eTagDiagLayerContainer) {
        p_odx.DiagLayerContainerCollection().Append(ReadContainer(p_child, &p_odx));
    } else if (p_tag == eTagComparamSubset) {
        p_odx.ComparamSubsetCollection().Append(ReadComparamSubset(p_child, &p_odx));
    } else {
        p_odx.OtherCategoryCollection().Append(ReadOtherCategory(p_child, &p_odx, p_tag));
    }
}

// Reads a category whose content is not modelled. The result of ElementIdChild is deliberately
// unused: children it does not take are skipped without an Unexpected report, otherwise the
// ordinary content of such a category would flood the diagnostics.
VOdxCategory* VOdxReader::ReadOtherCategory(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    auto* pCategory = new VOdxCategory(p_pParent, p_tag);
    Begin(*pCategory, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pCategory)) {
        ElementIdChild(*pCategory, child, tag);
    }
    RequireShortName(*pCategory, p_node);
    return pCategory;
}

// Keeps the data object properties and the unit spec of a subset, besides what ElementIdChild
// takes. Other children are passed over silently, unlike in ReadContainer.
VComparamSubset* VOdxReader::ReadComparamSubset(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pSubset = new VComparamSubset(p_pParent, eTagComparamSubset);
    Begin(*pSubset, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pSubset)) {
        if (ElementIdChild(*pSubset, child, tag)) {
            continue;
        }
        if (tag == eTagDataObjectProps) {
            ReadList(child, pSubset->DataObjectPropCollection(), eTagDataObjectProp,
                     &VOdxReader::ReadDataObjectProp);
        } else if (tag == eTagUnitSpec) {
            // HasUnitSpec is asked anew for each UNIT-SPEC, so it is the SetUnitSpec below that
            // makes a second one count as a repeat. Reading happens inside the condition, so a
            // refused element creates no object.
            if (TakeOnce(pSubset->HasUnitSpec(), child)) {
                pSubset->SetUnitSpec(ReadUnitSpec(child, pSubset));
            }
        }
    }
    RequireShortName(*pSubset, p_node);
    return pSubset;
}

// Each layer kind has its own list element and its own collection; the item tag passed along makes
// ReadLayerList accept that one kind. A PROTOCOL inside BASE-VARIANTS is therefore reported, not
// loaded.
VDiagLayerContainer* VOdxReader::ReadContainer(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pContainer = new VDiagLayerContainer(p_pParent, eTagDiagLayerContainer);
    Begin(*pContainer, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pContainer)) {
        if (ElementIdChild(*pContainer, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagProtocols:
            ReadLayerList(child, pContainer->ProtocolCollection(), eTagProtocol);
            break;
        case eTagFunctionalGroups:
            ReadLayerList(child, pContainer->FunctionalGroupCollection(), eTagFunctionalGroup);
            break;
        case eTagEcuSharedDatas:
            ReadLayerList(child, pContainer->EcuSharedDataCollection(), eTagEcuSharedData);
            break;
        case eTagBaseVariants:
            ReadLayerList(child, pContainer->BaseVariantCollection(), eTagBaseVariant);
            break;
        case eTagEcuVariants:
            ReadLayerList(child, pContainer->EcuVariantCollection(), eTagEcuVariant);
            break;
        default:
            if (!IsIgnoredLayerChild(tag, child.name())) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pContainer, p_node);
    return pContainer;
}

void VOdxReader::ReadLayerList(const Node& p_node, VDiagLayerCollection& p_list, VOdxTagEnum p_itemTag)
{
    // If the same list element occurs twice, its layers are appended to the same collection and
    // the line recorded is that of the later element.
    p_list.SetLine(LineOf(p_node));
    for (const auto [child, tag] : Children(p_node, p_list)) {
        if (tag == p_itemTag) {
            // The list, not the container, becomes the layer's parent. The layer joins the list
            // after it has been read in full, so a search through the list during ReadLayer does
            // not find it yet.
            p_list.Append(ReadLayer(child, &p_list, tag));
        } else {
            Unexpected(child, p_node);
        }
    }
}

VDiagLayer* VOdxReader::ReadLayer(const Node& p_node, VOdxElement* p_pParent, VOdxTagEnum p_tag)
{
    // The cast is unchecked. The factory must produce a VDiagLayer or a type derived from it for
    // each tag that ReadContainer passes down, so a new layer kind has to be known to the factory
    // as well.
    auto* pLayer = static_cast<VDiagLayer*>(VOdxFactory::Instance().MakeElement(p_pParent, p_tag));
    Begin(*pLayer, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pLayer)) {
        if (ElementIdChild(*pLayer, child, tag)) {
            continue;
        }
        switch (tag) {
        case eTagDiagDataDictionarySpec:
            if (TakeOnce(pLayer->HasDiagDataDictionarySpec(), child)) {
                pLayer->SetDiagDataDictionarySpec(ReadDdds(child, pLayer));
            }
            break;
        case eTagRequests:
            ReadRequests(child, pLayer->RequestCollection());
            break;
        case eTagPosResponses:
            ReadResponses(child, pLayer->PosResponseCollection(), eTagPosResponse);
            break;
        case eTagNegResponses:
            ReadResponses(child, pLayer->NegResponseCollection(), eTagNegResponse);
            break;
        case eTagGlobalNegResponses:
            ReadResponses(child, pLayer->GlobalNegResponseCollection(), eTagGlobalNegResponse);
            break;
        case eTagSubComponents:
            ReadShortList(child, pLayer->SubComponentCollection(), eTagSubComponent, &VOdxReader::ReadSubComponent);
            break;
        case eTagLibrarys:
            ReadShortList(child, pLayer->LibraryCollection(), eTagLibrary, &VOdxReader::ReadLibrary);
            break;
        case eTagParentRefs:
            // The kind of the layer comes from p_tag, since all five kinds run through this one
            // method. The warning does not change the result: the references are stored as for any
            // other layer.
            if (p_tag == eTagEcuSharedData) {
                Warn(child, Describe(p_node) + L": an ECU-SHARED-DATA has no PARENT-REFS; they are read all the same");
            }
            ReadParentRefs(child, pLayer->ParentRefCollection());
            break;
        default:
            // This test has to precede IsIgnoredLayerChild, whose list also contains DIAG-COMMS.
            // The other way round, the services would be dropped silently and the layer would have
            // no DiagServices entries.
            if (std::strcmp(child.name(), "DIAG-COMMS") == 0) {
                ReadDiagComms(child, pLayer->DiagServices());
            } else if (!IsIgnoredLayerChild(tag, child.name())) {
                Unexpected(child, p_node);
            }
            break;
        }
    }
    RequireShortName(*pLayer, p_node);
    return pLayer;
}

// Only what the inheritance of REQUESTs and responses needs. The rest of
// DIAG-COMMS is not modelled and, as before, not reported: SINGLE-ECU-JOBs
// carry no REQUEST, and a DIAG-COMM-REF is left unresolved.
void VOdxReader::ReadDiagComms(const Node& p_node, std::vector<VDiagServiceRefs>& p_out)
{
    for (const Node service : p_node.children("DIAG-SERVICE")) {
        // The reference points into the vector and stays valid because nothing more is added to
        // p_out until this service is done. The entry exists from here on, even if the service
        // turns out to have no SHORT-NAME or no references.
        VDiagServiceRefs& refs = p_out.emplace_back();
        for (const Node child : service.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            const std::string_view name(child.name());
            if (name == "SHORT-NAME") {
                refs.mShortName = Text(child);
            } else if (name == "REQUEST-REF") {
                // Request and response IDs go into one list in document order, without a mark of
                // their kind. A service with REQUEST-REF RQ1 and a positive response PR1 yields
                // RQ1, PR1.
                refs.mMessageIdRefs.push_back(AttrText(child.attribute("ID-REF")));
            } else if (name == "POS-RESPONSE-REFS" || name == "NEG-RESPONSE-REFS") {
                for (const Node ref : child.children()) {
                    // These are raw pugixml children, so comments and text between the references
                    // have to be filtered out here.
                    if (ref.type() == pugi::node_element) {
                        refs.mMessageIdRefs.push_back(AttrText(ref.attribute("ID-REF")));
                    }
                }
            }
        }
    }
}

void VOdxReader::ReadRequests(const Node& p_node, VRequestCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    // Adds to the present count because a layer may hold several such lists that fill one
    // collection: with 3 requests loaded and 4 elements here, room is made for 7. Elements that
    // are then rejected were counted too, which merely reserves a little more.
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    for (const auto [child, tag] : Items(p_node, p_list)) {
        if (tag == eTagRequest) {
            auto* pRequest = new VRequest(&p_list, eTagRequest);
            // The lambda captures nothing and so converts to the plain function pointer
            // ReadMessage takes. Its downcast is valid because the message passed beside it is a
            // VRequest; the two arguments must be kept in step.
            ReadMessage(child, *pRequest,
                        [](VReferencable& p_message) { return &static_cast<VRequest&>(p_message).ParamCollection(); });
            p_list.Append(pRequest);
        } else {
            Unexpected(child, p_node);
        }
    }
}

// Serves positive, negative and global negative responses. They share the class VResponse, so the
// tag given to the constructor is what records the difference.
void VOdxReader::ReadResponses(const Node& p_node, VResponseCollection& p_list, VOdxTagEnum p_itemTag)
{
    p_list.SetLine(LineOf(p_node));
    p_list.Reserve(p_list.Count() + CountElements(p_node));
    for (const auto [child, tag] : Items(p_node, p_list)) {
        if (tag == p_itemTag) {
            auto* pResponse = new VResponse(&p_list, tag);
            ReadMessage(child, *pResponse, [](VReferencable& p_message) {
                return &static_cast<VResponse&>(p_message).ParamCollection();
            });
            p_list.Append(pResponse);
        } else {
            Unexpected(child, p_node);
        }
    }
}

// Shared body of requests and responses. Their common base gives no access to the parameters here,
// so the caller supplies p_params to fetch the right collection; it is called just when a PARAMS
// element is accepted. A message without PARAMS is left with no parameters and is not reported.
void VOdxReader::ReadMessage(const Node& p_node, VReferencable& p_message,
                             VParamCollection* (*p_params)(VReferencable&))
{
    Begin(p_message, p_node, true);
    bool hasParams = false;
    for (const auto [child, tag] : Children(p_node, p_message)) {
        if (ElementIdChild(p_message, child, tag)) {
            continue;
        }
        if (tag == eTagParams) {
            // A local flag stands in for the Has method used with other single children. An empty
            // PARAMS counts as well, so a second one is refused even if the first had no entries.
            if (TakeOnce(hasParams, child)) {
                hasParams = true;
                ReadParams(child, *p_params(p_message));
            }
        } else {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(p_message, p_node);
}

// Collects the short names from one exclusion list. Each item wraps a reference element, and the
// name is that element's SHORT-NAME attribute. An item lacking either is reported and adds
// nothing, so p_out can end up shorter than the list. Elements with a name other than p_itemName
// are skipped without a report.
void VOdxReader::ReadNotInherited(const Node& p_node, const char* p_itemName, const char* p_refName,
                                  std::vector<std::wstring>& p_out)
{
    for (const Node item : p_node.children(p_itemName)) {
        const Node ref = item.child(p_refName);
        if (!ref) {
            Missing(item, p_refName);
            continue;
        }
        if (const pugi::xml_attribute shortName = ref.attribute("SHORT-NAME")) {
            p_out.push_back(AttrText(shortName));
        } else {
            Missing(ref, "@SHORT-NAME");
        }
    }
}

// Reads the layers a layer inherits from, together with the names it excludes from each. The
// exclusions are stored on the single reference, so they apply per parent and not to the layer as
// a whole.
void VOdxReader::ReadParentRefs(const Node& p_node, VParentRefCollection& p_list)
{
    p_list.SetLine(LineOf(p_node));
    for (const auto [child, tag] : Children(p_node, p_list)) {
        if (tag != eTagParentRef) {
            Unexpected(child, p_node);
            continue;
        }
        auto* pRef = ReadLinkAs<VParentRef>(child, &p_list, eTagParentRef);
        if (const char* pType = XsiType(child)) {
            const VOdxTagEnum kind = GetOdxTagFromName(pType);
            // GetOdxTagFromName may recognise names that are no parent reference, so the result is
            // narrowed to the four allowed kinds. PROTOCOL-REF passes; a known tag of another sort
            // is reported like an unknown one.
            if (kind == eTagProtocolRef || kind == eTagFunctionalGroupRef || kind == eTagBaseVariantRef ||
                kind == eTagEcuSharedDataRef) {
                pRef->SetParentRefKind(kind);
            } else {
                Error(child, L"PARENT-REF: unknown xsi:type '" + Widen(pType) + L"'");
            }
        } else {
            Missing(child, "@xsi:type");
        }
        for (const Node list : child.children()) {
            if (list.type() != pugi::node_element) {
                continue;
            }
            const std::string_view name(list.name());
            if (name == "NOT-INHERITED-DOPS") {
                ReadNotInherited(list, "NOT-INHERITED-DOP", "DOP-BASE-SNREF", pRef->NotInheritedDops());
            } else if (name == "NOT-INHERITED-TABLES") {
                ReadNotInherited(list, "NOT-INHERITED-TABLE", "TABLE-SNREF", pRef->NotInheritedTables());
            } else if (name == "NOT-INHERITED-DIAG-COMMS") {
                ReadNotInherited(list, "NOT-INHERITED-DIAG-COMM", "DIAG-COMM-SNREF", pRef->NotInheritedDiagComms());
            } else if (name == "NOT-INHERITED-VARIABLES") {
                ReadNotInherited(list, "NOT-INHERITED-VARIABLE", "DIAG-VARIABLE-SNREF",
                                 pRef->NotInheritedVariables());
            } else if (name == "NOT-INHERITED-GLOBAL-NEG-RESPONSES") {
                ReadNotInherited(list, "NOT-INHERITED-GLOBAL-NEG-RESPONSE", "GLOBAL-NEG-RESPONSE-SNREF",
                                 pRef->NotInheritedGlobalNegResponses());
            } else {
                Unexpected(list, child);
            }
        }
        // Reached even after a bad or missing xsi:type: the reference stays in the list with its
        // kind unset by this method, and its exclusions are kept.
        p_list.Append(pRef);
    }
}

VSubComponent* VOdxReader::ReadSubComponent(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pComponent = new VSubComponent(p_pParent, eTagSubComponent);
    Begin(*pComponent, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pComponent)) {
        // ElementIdChild must stand first in the condition, since the call itself stores the child
        // it recognises. Whatever is neither taken by it nor DTC-CONNECTORS is skipped without a
        // report.
        if (!ElementIdChild(*pComponent, child, tag) && tag == eTagDtcConnectors) {
            ReadShortList(child, pComponent->DtcConnectorCollection(), eTagDtcConnector,
                          &VOdxReader::ReadDtcConnector);
        }
    }
    RequireShortName(*pComponent, p_node);
    return pComponent;
}

VDtcConnector* VOdxReader::ReadDtcConnector(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pConnector = new VDtcConnector(p_pParent, eTagDtcConnector);
    Begin(*pConnector, p_node, false);
    for (const auto [child, tag] : Children(p_node, *pConnector)) {
        if (ElementIdChild(*pConnector, child, tag)) {
            continue;
        }
        // The two links are stored independently, so their order in the document does not matter.
        // Neither is required here: a connector without one is returned without a diagnostic from
        // this method.
        if (tag == eTagDtcDopRef) {
            pConnector->SetDtcDopRef(ReadLinkAs<VDtcDopLink>(child, pConnector, tag));
        } else if (tag == eTagDtcSnref) {
            pConnector->SetDtcSnref(ReadLinkAs<VDtcLink>(child, pConnector, tag));
        } else {
            Unexpected(child, p_node);
        }
    }
    return pConnector;
}

VLibrary* VOdxReader::ReadLibrary(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pLibrary = new VLibrary(p_pParent, eTagLibrary);
    Begin(*pLibrary, p_node, true);
    for (const auto [child, tag] : Children(p_node, *pLibrary)) {
        // The helpers are tried in turn, and CodeFileChild is asked just for what ElementIdChild
        // declined. A child is unexpected when both decline it.
        if (!ElementIdChild(*pLibrary, child, tag) && !CodeFileChild(*pLibrary, child, tag)) {
            Unexpected(child, p_node);
        }
    }
    RequireShortName(*pLibrary, p_node);
    // This can be checked only after the loop, as CODE-FILE may be any of the children. The
    // library is returned even if the check fails.
    Require(pLibrary->HasCodeFile(), p_node, "CODE-FILE");
    return pLibrary;
}

// ---------------------------------------------------------------- DIAG-DATA-DICTIONARY-SPEC

VDiagDataDictionarySpec* VOdxReader::ReadDdds(const Node& p_node, VOdxElement* p_pParent)
{
    auto* pDdds = new VDiagDataDictionarySpec(p_pParent, eTagDiagDataDictionarySpec);
    Begin(*pDdds, p_node, false);
    // Starts below the lowest rank, so the first list can never count as out of order.
    int lastRank = -1;
    bool warnedOrder = false;
    std::vector<VOdxTagEnum> seen;
    for (const auto [child, tag] : Children(p_node, *pDdds)) {
        const int rank = DddsListRank(tag);
        if (rank < 0) {
            Unexpected(child, p_node);
            continue;
        }
        // One warning covers the whole element. For STRUCTURES (4), TABLES (12), MUXS (9),
        // ENV-DATAS (10), the 9 after 12 warns and the 10 after it stays silent. An equal rank is
        // no order problem; it is a repeat, handled below.
        if (rank < lastRank && !warnedOrder) {
            Warn(child, L"DIAG-DATA-DICTIONARY-SPEC: the lists are out of order (" + Widen(child.name()) +
                            L" after a later list); loaded as written");
            warnedOrder = true;
        }
        lastRank = std::max(lastRank, rank);
        // ADMIN-DATA and SDGS are left out of the repeat check because they are no lists of
        // dictionary entries; they go to ElementIdChild in the default branch.
        if (tag != eTagAdminData && tag != eTagSdgs) {
            if (std::find(seen.begin(), seen.end(), tag) != seen.end()) {
                Warn(child, L"DIAG-DATA-DICTIONARY-SPEC: second " + Widen(child.name()) +
                                L"; its entries join the first one");
            }
            seen.push_back(tag);
        }
        // Lists are read in the order of the document, not of their ranks, so no reader called
        // here may count on another list having been loaded before it.
        switch (tag) {
        case eTagDtcDops:
            ReadList(child, pDdds->DtcDopCollection(), eTagDtcDop, &VOdxReader::ReadDtcDop);
            break;
        case eTagEnvDataDescs:
            ReadList(child, pDdds->EnvDataDescCollection(), eTagEnvDataDesc, &VOdxReader::ReadEnvDataDesc);
            break;
        case eTagDataObjectProps:
            ReadList(child, pDdds->DataObjectPropCollection(), eTagDataObjectProp, &VOdxReader::ReadDataObjectProp);
            break;
        case eTagStructures:
            ReadList(child, pDdds->StructureCollection(), eTagStructure, &VOdxReader::ReadStructure);
            break;
        case eTagStaticFields:
            ReadList(child, pDdds->StaticFieldCollection(), eTagStaticField, &VOdxReader::ReadStaticField);
            break;
        case eTagDynamicLengthFields:
            ReadList(child, pDdds->DynamicLengthFieldCollection(), eTagDynamicLengthField,
                     &VOdxReader::ReadDynamicLengthField);
            break;
        case eTagDynamicEndmarkerFields:
            ReadList(child, pDdds->DynamicEndmarkerFieldCollection(), eTagDynamicEndmarkerField,
                     &VOdxReader::ReadDynamicEndmarkerField);
            break;
        case eTagEndOfPduFields:
            ReadList(child, pDdds->EndOfPduFieldCollection(), eTagEndOfPduField, &VOdxReader::ReadEndOfPduField);
            break;
        case eTagMuxs:
            ReadList(child, pDdds->MuxCollection(), eTagMux, &VOdxReader::ReadMux);
            break;
        case eTagEnvDatas:
            ReadList(child, pDdds->EnvDataCollection(), eTagEnvData, &VOdxReader::ReadEnvData);
            break;
        case eTagUnitSpec:
            if (TakeOnce(pDdds->HasUnitSpec(), child)) {
                pDdds->SetUnitSpec(ReadUnitSpec(child, pDdds));
            }
            break;
        case eTagTables:
            ReadList(child, pDdds->TableCollection(), eTagTable, &VOdxReader::ReadTable);
            break;
        default:
            // Only ADMIN-DATA and SDGS arrive here, since tags without a rank were rejected above
            // and every other ranked tag has its own case.
            ElementIdChild(*pDdds, child, tag);
            break;
        }
    }
    return pDdds;
}

}  // namespace NODX220
