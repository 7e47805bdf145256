// How references resolve: ODXLINK by ID (DOCREF, class test, bound
// targets), SNREF through PARENT-REFs with priorities and NOT-INHERITED
// lists, and the SNREFs that look into their own context.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "OdxTestSupport.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/OdxLoader.h"

using namespace NODX220;
using odxtest::Dop;
using odxtest::Load;

namespace {

// The prologue leaves the ODX element open, so each document built on it must end with </ODX>. It
// also binds the xsi prefix, which the xsi:type attributes in the fragments below depend on.
const char* const kHead = "<?xml version=\"1.0\"?>\n<ODX MODEL-VERSION=\"2.2.0\" "
                          "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n";

// A request of one VALUE PARAM named after the reference it holds.
std::string ValueRequest(const std::string& p_id, const std::string& p_refs)
{
    // p_id becomes both the ID and the SHORT-NAME. p_refs is a run of finished PARAM elements, so
    // several ValueParam results, or a PARAM of another type, can be joined into one request.
    return "<REQUESTS><REQUEST ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_refs +
           "</PARAMS></REQUEST></REQUESTS>";
}

// p_ref must be a complete reference element. Both arguments go into the XML as they are, without
// escaping.
std::string ValueParam(const std::string& p_name, const std::string& p_ref)
{
    return "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>" + p_name + "</SHORT-NAME>" + p_ref + "</PARAM>";
}

// The request must be loaded and the PARAM must be of type VALUE, because the result of
// FindRequest is dereferenced and the PARAM is cast statically. Only an unknown PARAM name is
// answered with null.
VDopBaseLink* LinkOf(const VOdxLoad& p_load, const std::wstring& p_request, const std::wstring& p_param)
{
    VParam* pParam = VOdxLoad::FindParam(*p_load.FindRequest(p_request), p_param);
    return pParam == nullptr ? nullptr : static_cast<VValue*>(pParam)->GetDopBaseLink();
}

}  // namespace

// The reference stands in the first document and its target in the second. The load is built by
// hand rather than with the Load helper, so that the link can be asked between the two AddText
// calls.
TEST(OdxOdxlink, ResolvesAcrossTheDocumentsOfOneLoad)
{
    const std::string first = std::string(kHead) +
                              "<DIAG-LAYER-CONTAINER ID=\"c1\"><SHORT-NAME>C1</SHORT-NAME><BASE-VARIANTS>"
                              "<BASE-VARIANT ID=\"l1\"><SHORT-NAME>L1</SHORT-NAME>" +
                              ValueRequest("rq", ValueParam("V", "<DOP-REF ID-REF=\"far\"/>")) +
                              "</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    // The two documents share nothing but the ID "far": container and layer differ, and L1 has no
    // PARENT-REF to L2. The ID alone must therefore lead to the target.
    const std::string second = std::string(kHead) +
                               "<DIAG-LAYER-CONTAINER ID=\"c2\"><SHORT-NAME>C2</SHORT-NAME><BASE-VARIANTS>"
                               "<BASE-VARIANT ID=\"l2\"><SHORT-NAME>L2</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC>"
                               "<DATA-OBJECT-PROPS>" +
                               Dop("far", "Far") +
                               "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC></BASE-VARIANT></BASE-VARIANTS>"
                               "</DIAG-LAYER-CONTAINER></ODX>";
    VOdxLoad load;
    ASSERT_TRUE(load.AddText(first, "a.odx-d"));
    // Not yet loaded: no target.
    EXPECT_FALSE(LinkOf(load, L"rq", L"V")->HasDopBase());
    ASSERT_TRUE(load.AddText(second, "b.odx-d"));
    // The check has to wait until both documents are in, because a reference without a target
    // counts as a warning and the test expects none.
    load.CheckReferences();
    EXPECT_FALSE(load.HasErrors()) << odxtest::DiagnosticsText(load);
    EXPECT_EQ(load.GetWarningCount(), 0u) << odxtest::DiagnosticsText(load);
    // This reference had no target a moment ago. An earlier miss must not stick once a later
    // document brings the ID.
    VDopBaseLink* pLink = LinkOf(load, L"rq", L"V");
    ASSERT_TRUE(pLink->HasDopBase());
    EXPECT_EQ(pLink->GetDopBase()->GetShortName(), L"Far");
    // The layer argument plays no part for an ODXLINK.
    EXPECT_EQ(pLink->GetDopBase(*load.FindDiagLayer(L"L1")), pLink->GetDopBase());
}

TEST(OdxOdxlink, DocrefChoosesTheLayerOrContainer)
{
    // Both layers define a DOP with the ID "dup".
    auto layer = [](const std::string& p_name, const std::string& p_content) {
        // The layer's ID is "id" plus its name, for example "idL2", while its SHORT-NAME is just
        // "L2". The DOCREF "L2" can therefore only match by SHORT-NAME. The DOP's own SHORT-NAME,
        // "DupL1" or "DupL2", tells which of the two equal IDs was chosen.
        return "<BASE-VARIANT ID=\"id" + p_name + "\"><SHORT-NAME>" + p_name +
               "</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>" + Dop("dup", "Dup" + p_name) +
               "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC>" + p_content + "</BASE-VARIANT>";
    };
    // All five references stand in L1. Two have no DOCREF, one names a layer, one names a
    // container, and one names a layer that does not exist.
    const std::string refs = ValueParam("Own", "<DOP-REF ID-REF=\"dup\"/>") +
                             ValueParam("ToL2", "<DOP-REF ID-REF=\"dup\" DOCREF=\"L2\" DOCTYPE=\"LAYER\"/>") +
                             ValueParam("ToC2", "<DOP-REF ID-REF=\"dup\" DOCREF=\"C2\" DOCTYPE=\"CONTAINER\"/>") +
                             ValueParam("ToNone", "<DOP-REF ID-REF=\"dup\" DOCREF=\"Nowhere\" DOCTYPE=\"LAYER\"/>") +
                             ValueParam("ToUnit", "<DOP-REF ID-REF=\"unit\"/>");
    const std::string xml1 = std::string(kHead) + "<DIAG-LAYER-CONTAINER ID=\"c1\"><SHORT-NAME>C1</SHORT-NAME>"
                             "<BASE-VARIANTS>" + layer("L1", ValueRequest("rq", refs)) +
                             "</BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    const std::string xml2 = std::string(kHead) + "<DIAG-LAYER-CONTAINER ID=\"c2\"><SHORT-NAME>C2</SHORT-NAME>"
                             "<BASE-VARIANTS>" + layer("L2", "") +
                             "</BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    // The ID "unit" does exist, but it belongs to a UNIT. ToUnit therefore tests the class of the
    // target and not a missing ID.
    const std::string units = std::string(kHead) +
                              "<COMPARAM-SUBSET ID=\"cs\"><SHORT-NAME>CS</SHORT-NAME><UNIT-SPEC><UNITS>"
                              "<UNIT ID=\"unit\"><SHORT-NAME>ms</SHORT-NAME><DISPLAY-NAME>ms</DISPLAY-NAME></UNIT>"
                              "</UNITS></UNIT-SPEC></COMPARAM-SUBSET></ODX>";
    VOdxLoad load;
    // L2 is loaded first, so that "first in load order" would pick it.
    ASSERT_TRUE(load.AddText(xml2, "b.odx-d"));
    ASSERT_TRUE(load.AddText(xml1, "a.odx-d"));
    ASSERT_TRUE(load.AddText(units, "u.odx-cs"));
    // The references that lead nowhere are no errors at load time; they show up as warnings once
    // CheckReferences has run.
    EXPECT_FALSE(load.HasErrors()) << odxtest::DiagnosticsText(load);

    // Without a DOCREF the definition near the reference wins: Own stands in L1 and gets "DupL1",
    // although L2 was loaded earlier.
    EXPECT_EQ(LinkOf(load, L"rq", L"Own")->GetDopBase()->GetShortName(), L"DupL1");
    EXPECT_EQ(LinkOf(load, L"rq", L"ToL2")->GetDopBase()->GetShortName(), L"DupL2");
    EXPECT_EQ(LinkOf(load, L"rq", L"ToC2")->GetDopBase()->GetShortName(), L"DupL2");
    // A DOCREF that matches nothing gives no target. There is no fallback to the "dup" of the
    // reference's own layer, which Own has just found.
    EXPECT_FALSE(LinkOf(load, L"rq", L"ToNone")->HasDopBase());
    // A target of the wrong class does not resolve.
    EXPECT_FALSE(LinkOf(load, L"rq", L"ToUnit")->HasDopBase());

    load.CheckReferences();
    // The message carries the DOCREF only where the reference has one. A target of the wrong class
    // is reported in the same words as an ID that leads nowhere.
    EXPECT_TRUE(odxtest::HasDiagnostic(load, VOdxDiagnostic::eWarning,
                                       L"DOP-REF ID-REF='dup' DOCREF='Nowhere' does not resolve"));
    EXPECT_TRUE(odxtest::HasDiagnostic(load, VOdxDiagnostic::eWarning, L"DOP-REF ID-REF='unit' does not resolve"));
}

// A target can also be set directly as a pointer, without an ID-REF. Such a bound target has to
// hold whatever layer is passed in.
TEST(OdxOdxlink, BoundTargetResolvesInEveryLayer)
{
    const auto pLoad = Load(odxtest::Layer("<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>"));
    VDopBase* pDop = pLoad->FindDopBase(L"d");
    VOdxFactory& factory = VOdxFactory::Instance();
    // The elements are built from the outside in, each made with the one around it as its first
    // argument, and are then attached with SetLink and SetDopBaseLink. The value itself is not
    // added to any collection of the layer.
    VValue* pValue = factory.MakeValue(pLoad->FindDiagLayer(L"BV"), eTagValue);
    VDopBaseLink* pLink = factory.MakeDopBaseLink(pValue, eTagDopRef);
    VOdxlink* pOdxlink = factory.MakeOdxlink(pLink, eTagOdxlink);
    pLink->SetLink(pOdxlink);
    pValue->SetDopBaseLink(pLink);
    EXPECT_FALSE(pLink->HasDopBase());
    pLink->SetDopBase(pDop);
    EXPECT_EQ(pLink->GetDopBase(), pDop);
    // This layer is empty, has no parent and lies outside the load, so a search through it could
    // not find the DOP. The answer can only come from the binding.
    VEcuSharedData other(nullptr);
    EXPECT_TRUE(pLink->HasDopBase(other));
    // SetDopBase was called on the outer link, yet the ODXLINK inside it reports the target as
    // well, so both views agree.
    EXPECT_EQ(pOdxlink->GetTarget(), pDop);
    // The value was never put into the model, so the test has to destroy it. The DOP came from the
    // load and is not destroyed here.
    factory.DestroyElement(pValue);
}

// A link remembers what it resolved to; every change of the model that the
// answer depends on must show at the next resolution.
TEST(OdxOdxlink, FollowsEveryChangeOfWhatItResolvesTo)
{
    const auto pLoad = Load(odxtest::Layer("<DATA-OBJECT-PROPS>" + Dop("a", "A") + Dop("b", "B") +
                                               "</DATA-OBJECT-PROPS>",
                                           ValueRequest("rq", ValueParam("V", "<DOP-REF ID-REF=\"a\"/>"))));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VDopBase* pA = pLoad->FindDopBase(L"a");
    VDopBase* pB = pLoad->FindDopBase(L"b");
    VDopBaseLink* pLink = LinkOf(*pLoad, L"rq", L"V");
    VOdxlink* pOdxlink = pLink->GetOdxlink();
    // This first resolution gives the link something to remember. Without it, the first step below
    // would test a fresh lookup and not a stale answer.
    ASSERT_EQ(pLink->GetDopBase(), pA);

    // One change to the model, the target expected right after it, and a text that names the step
    // when an expectation fails.
    struct VStep {
        const char* mWhat;
        std::function<void()> mChange;
        VDopBase* mpExpected;
    };
    // The steps build on each other and cannot be reordered. The reference moves from "a" to "b"
    // and finds B; B gives up "b" and nothing is left; A takes "b" and becomes the target. The
    // ID-REF stays "b" from then on, and only the DOCREF changes.
    const std::vector<VStep> steps = {
        {"the reference names another ID", [&] { pOdxlink->SetIdRef(L"b"); }, pB},
        {"the target takes another ID", [&] { pB->SetId(L"renamed"); }, nullptr},
        {"another element takes the ID", [&] { pA->SetId(L"b"); }, pA},
        {"the reference names a DOCREF", [&] { pOdxlink->SetDocref(L"Nowhere"); }, nullptr},
        {"the DOCREF names the layer", [&] { pOdxlink->SetDocref(L"BV"); }, pA},
        {"the DOCREF is dropped", [&] { pOdxlink->SetDocref(L""); }, pA},
    };
    for (const VStep& step : steps) {
        step.mChange();
        EXPECT_EQ(pLink->GetDopBase(), step.mpExpected) << step.mWhat;
        // Asked twice: the second answer comes from what the link remembers.
        EXPECT_EQ(pLink->GetDopBase(), step.mpExpected) << step.mWhat;
    }

    // A copy resolves on its own, and the class test still applies.
    VOdxElement* pCopy = pLink->Copy(pLink->GetParent());
    EXPECT_EQ(static_cast<VDopBaseLink*>(pCopy)->GetDopBase(), pA);
    // The same question through the VLink base class, which returns the target without the
    // DOP-specific accessor, must give the same element.
    EXPECT_EQ(static_cast<VLink*>(pCopy)->ResolveTarget(), pA);
    // The copy was given a parent but was not attached to it here, so the test destroys it itself.
    VOdxFactory::Instance().DestroyElement(pCopy);

    // The target destroyed: nothing left to resolve to.
    ASSERT_TRUE(pA->GetParent()->DetachChild(*pA));
    VOdxFactory::Instance().DestroyElement(pA);
    // The ID-REF is still "b". A held that ID and is gone, and B is now called "renamed", so no
    // element matches. The link must notice this without touching the destroyed A.
    EXPECT_EQ(pLink->GetDopBase(), nullptr);
}

namespace {

// PROTOCOL P (X, Y), BASE-VARIANT B (X, Z; table T) inheriting from P,
// ECU-SHARED-DATA E (Y), and ECU-VARIANT V inheriting from B (not Z, not T)
// and E, with a local W.
std::string InheritanceDocument()
{
    // The ID is the layer's letter followed by the name, while the SHORT-NAME is the bare name. X
    // is thus "pX" in the PROTOCOL and "bX" in the BASE-VARIANT, and the ID of a resolved DOP
    // shows which layer supplied it.
    auto dops = [](const std::string& p_layer, const std::vector<std::string>& p_names) {
        std::string text = "<DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>";
        for (const std::string& name : p_names) {
            text += Dop(p_layer + name, name);
        }
        text += "</DATA-OBJECT-PROPS>";
        // Only the BASE-VARIANT gets a table, so T can reach the ECU-VARIANT by inheritance alone.
        if (p_layer == "b") {
            text += "<TABLES><TABLE ID=\"bT\"><SHORT-NAME>T</SHORT-NAME><TABLE-ROW ID=\"bR\"><SHORT-NAME>R"
                    "</SHORT-NAME><KEY>1</KEY></TABLE-ROW></TABLE></TABLES>";
        }
        return text + "</DIAG-DATA-DICTIONARY-SPEC>";
    };
    // Both requests hold the same references, so any difference in the results comes from the
    // layer and not from the reference. "Nothing" is defined in no layer.
    const std::string refs =
        ValueParam("X", "<DOP-SNREF SHORT-NAME=\"X\"/>") + ValueParam("Y", "<DOP-SNREF SHORT-NAME=\"Y\"/>") +
        ValueParam("Z", "<DOP-SNREF SHORT-NAME=\"Z\"/>") + ValueParam("W", "<DOP-SNREF SHORT-NAME=\"W\"/>") +
        ValueParam("Missing", "<DOP-SNREF SHORT-NAME=\"Nothing\"/>");
    return std::string(kHead) +
           "<DIAG-LAYER-CONTAINER ID=\"c\"><SHORT-NAME>C</SHORT-NAME>"
           "<PROTOCOLS><PROTOCOL ID=\"p\"><SHORT-NAME>P</SHORT-NAME>" + dops("p", {"X", "Y"}) +
           "</PROTOCOL></PROTOCOLS>"
           "<ECU-SHARED-DATAS><ECU-SHARED-DATA ID=\"e\"><SHORT-NAME>E</SHORT-NAME>" + dops("e", {"Y"}) +
           "</ECU-SHARED-DATA></ECU-SHARED-DATAS>"
           "<BASE-VARIANTS><BASE-VARIANT ID=\"b\"><SHORT-NAME>B</SHORT-NAME>" + dops("b", {"X", "Z"}) +
           ValueRequest("rqB", refs) +
           "<PARENT-REFS><PARENT-REF ID-REF=\"p\" xsi:type=\"PROTOCOL-REF\"/></PARENT-REFS></BASE-VARIANT>"
           "</BASE-VARIANTS>"
           "<ECU-VARIANTS><ECU-VARIANT ID=\"v\"><SHORT-NAME>V</SHORT-NAME>" + dops("v", {"W"}) +
           ValueRequest("rqV", refs + "<PARAM xsi:type=\"TABLE-KEY\" ID=\"k\"><SHORT-NAME>K</SHORT-NAME>"
                               "<TABLE-SNREF SHORT-NAME=\"T\"/></PARAM>") +
           "<PARENT-REFS><PARENT-REF ID-REF=\"b\" xsi:type=\"BASE-VARIANT-REF\"><NOT-INHERITED-DOPS>"
           "<NOT-INHERITED-DOP><DOP-BASE-SNREF SHORT-NAME=\"Z\"/></NOT-INHERITED-DOP></NOT-INHERITED-DOPS>"
           "<NOT-INHERITED-TABLES><NOT-INHERITED-TABLE><TABLE-SNREF SHORT-NAME=\"T\"/></NOT-INHERITED-TABLE>"
           "</NOT-INHERITED-TABLES></PARENT-REF>"
           "<PARENT-REF ID-REF=\"e\" xsi:type=\"ECU-SHARED-DATA-REF\"/></PARENT-REFS></ECU-VARIANT></ECU-VARIANTS>"
           "</DIAG-LAYER-CONTAINER></ODX>";
}

}  // namespace

TEST(OdxSnref, InheritanceThroughParentRefs)
{
    const auto pLoad = Load(InheritanceDocument());
    // Some of the SNREFs have no target in their layer, for example W in B. Loading such a
    // document is still free of errors.
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    const VDiagLayer& variant = *pLoad->FindDiagLayer(L"V");
    const VDiagLayer& base = *pLoad->FindDiagLayer(L"B");

    // Each row asks one reference in one layer. The layer is listed separately from the request
    // because the two need not belong together, as the last rows show.
    struct {
        const wchar_t* mRequest;
        const wchar_t* mParam;
        const VDiagLayer* mpLayer;
        const wchar_t* mExpectedId; // null: no target
    } const cases[] = {
        // In the ECU-VARIANT: own W; X from the BASE-VARIANT; Y from the
        // ECU-SHARED-DATA (above the PROTOCOL reached through B); Z not
        // inherited.
        {L"rqV", L"W", &variant, L"vW"},
        {L"rqV", L"X", &variant, L"bX"},
        {L"rqV", L"Y", &variant, L"eY"},
        {L"rqV", L"Z", &variant, nullptr},
        {L"rqV", L"Missing", &variant, nullptr},
        // In the BASE-VARIANT: own X and Z, Y from the PROTOCOL.
        {L"rqB", L"X", &base, L"bX"},
        {L"rqB", L"Y", &base, L"pY"},
        {L"rqB", L"Z", &base, L"bZ"},
        {L"rqB", L"W", &base, nullptr},
        // The layer of the call decides: B's request resolved in V.
        {L"rqB", L"Z", &variant, nullptr},
        {L"rqB", L"W", &variant, L"vW"},
    };
    for (const auto& entry : cases) {
        VDopBaseLink* pLink = LinkOf(*pLoad, entry.mRequest, entry.mParam);
        // LinkOf returns null for an unknown PARAM, so a misspelt name in the table stops the test
        // here and not at the dereference.
        ASSERT_NE(pLink, nullptr);
        VDopBase* pTarget = pLink->GetDopBase(*entry.mpLayer);
        // The null case is split off because there is neither a target nor an expected ID to
        // compare. It also exercises the form of HasDopBase that takes a pointer to the layer.
        if (entry.mExpectedId == nullptr) {
            EXPECT_EQ(pTarget, nullptr) << entry.mParam;
            EXPECT_FALSE(pLink->HasDopBase(entry.mpLayer));
        } else {
            ASSERT_NE(pTarget, nullptr) << entry.mParam;
            EXPECT_EQ(pTarget->GetId(), entry.mExpectedId);
        }
    }
    // The layer-free form resolves in the layer the link stands in.
    EXPECT_EQ(LinkOf(*pLoad, L"rqB", L"Y")->GetDopBase()->GetId(), L"pY");
    EXPECT_EQ(LinkOf(*pLoad, L"rqV", L"Y")->GetDopBase()->GetId(), L"eY");
    EXPECT_EQ(variant.FindDopBase(L"X")->GetId(), L"bX");

    // NOT-INHERITED-TABLES.
    EXPECT_EQ(base.FindTable(L"T")->GetId(), L"bT");
    EXPECT_EQ(variant.FindTable(L"T"), nullptr);
    // The TABLE-KEY stands in V, where T is not inherited, so its TABLE-SNREF finds nothing there.
    // Given B as the layer, the same link finds the table: where the link stands does not matter
    // once a layer is passed.
    auto* pKey = static_cast<VTableKey*>(VOdxLoad::FindParam(*pLoad->FindRequest(L"rqV"), L"K"));
    VTableLink* pTableLink = pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice()->AsSnrefToTable()->GetTableSnref();
    EXPECT_FALSE(pTableLink->HasTable(variant));
    EXPECT_TRUE(pTableLink->HasTable(base));
}

// A name alone is not enough for an SNREF; the element found must also be of the class the
// reference asks for.
TEST(OdxSnref, WrongClassAndLocalNamesHideInherited)
{
    // "S" names a simple DOP and "Real" a STRUCTURE. Case C1 asks for a STRUCTURE called "S" and
    // must come away empty, while C2 asks for "Real" and gets the element with the ID "s".
    const std::string ddds = "<DATA-OBJECT-PROPS>" + Dop("d", "S") + "</DATA-OBJECT-PROPS>"
                             "<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>Real</SHORT-NAME></STRUCTURE></STRUCTURES>"
                             "<MUXS><MUX ID=\"m\"><SHORT-NAME>M</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
                             "<SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"d\"/>"
                             "</SWITCH-KEY><CASES>"
                             "<CASE><SHORT-NAME>C1</SHORT-NAME><STRUCTURE-SNREF SHORT-NAME=\"S\"/>"
                             "<LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE>"
                             "<CASE><SHORT-NAME>C2</SHORT-NAME><STRUCTURE-SNREF SHORT-NAME=\"Real\"/>"
                             "<LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></CASE>"
                             "</CASES></MUX></MUXS>";
    const auto pLoad = Load(odxtest::Layer(ddds));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    auto* pMux = static_cast<VMux*>(pLoad->FindDopBase(L"m"));
    // The DOP called "S" is itself reachable: the switch key refers to it by ID and expects this
    // class. The miss in the first case is therefore due to the class.
    EXPECT_TRUE(pMux->GetSwitchKey()->GetDataObjectPropRef()->HasDataObjectProp());
    EXPECT_FALSE(pMux->CaseCollection()[0].GetStructureLink()->HasStructure());
    EXPECT_EQ(pMux->CaseCollection()[1].GetStructureLink()->GetStructure()->GetId(), L"s");
}

// These SNREFs search neither the layer nor its parents. A TABLE-ROW-SNREF looks into the table
// named beside it, and a TABLE-KEY-SNREF looks among the PARAMs of a message.
TEST(OdxSnref, TableKeyAndTableRowInTheirContext)
{
    const std::string ddds = "<DATA-OBJECT-PROPS>" + Dop("key", "Key") + "</DATA-OBJECT-PROPS>"
                             "<TABLES><TABLE ID=\"t\"><SHORT-NAME>T</SHORT-NAME><KEY-DOP-REF ID-REF=\"key\"/>"
                             "<TABLE-ROW ID=\"r1\"><SHORT-NAME>R1</SHORT-NAME><KEY>1</KEY></TABLE-ROW>"
                             "<TABLE-ROW ID=\"r2\"><SHORT-NAME>R2</SHORT-NAME><KEY>2</KEY></TABLE-ROW>"
                             "</TABLE></TABLES>";
    // The request holds the key TK and two ways to point at it, by name and by ID. The response
    // repeats the reference by name but has no TK of its own.
    const std::string messages =
        "<REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>"
        "<PARAM xsi:type=\"TABLE-KEY\" ID=\"tk\"><SHORT-NAME>TK</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
        "<TABLE-REF ID-REF=\"t\"/><TABLE-ROW-SNREF SHORT-NAME=\"R2\"/></PARAM>"
        "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>TS</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
        "<TABLE-KEY-SNREF SHORT-NAME=\"TK\"/></PARAM>"
        "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>ByRef</SHORT-NAME><TABLE-KEY-REF ID-REF=\"tk\"/></PARAM>"
        "</PARAMS></REQUEST></REQUESTS>"
        "<POS-RESPONSES><POS-RESPONSE ID=\"pr\"><SHORT-NAME>PR</SHORT-NAME><PARAMS>"
        "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>TS</SHORT-NAME><TABLE-KEY-SNREF SHORT-NAME=\"TK\"/></PARAM>"
        "</PARAMS></POS-RESPONSE></POS-RESPONSES>";
    const auto pLoad = Load(odxtest::Layer(ddds, messages));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VRequest& request = *pLoad->FindRequest(L"rq");
    VResponse& response = *pLoad->FindResponse(L"pr");

    auto* pKey = static_cast<VTableKey*>(VOdxLoad::FindParam(request, L"TK"));
    // The key names its table with a TABLE-REF, so the choice holds the ODXLINK alternative. The
    // key in the inheritance document uses a TABLE-SNREF and takes the other one.
    VOdxlinkToTable* pGroup = pKey->GetOdxlinkToTableSnrefToTableTableRowLinkChoice()->AsOdxlinkToTable();
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->GetTableRef()->GetTable()->GetId(), L"t");
    // R2 is looked up among the rows of table "t", found through the TABLE-REF beside it. Its KEY
    // "2" tells it from R1, which has "1".
    EXPECT_EQ(pGroup->GetTableRowSnref()->GetTableRow()->GetKey(), L"2");

    VTableKeyLink* pKeyLink = static_cast<VTableStruct*>(VOdxLoad::FindParam(request, L"TS"))->GetTableKeyLink();
    // Passing the request and passing nothing give the same key, because without an argument the
    // search uses the message the link stands in.
    EXPECT_EQ(pKeyLink->GetTableKey(request), pKey);
    EXPECT_EQ(pKeyLink->GetTableKey(), pKey);
    // The same SNREF does not find the key among the PARAMs of the response.
    EXPECT_FALSE(pKeyLink->HasTableKey(response));
    VTableKeyLink* pInResponse = static_cast<VTableStruct*>(VOdxLoad::FindParam(response, L"TS"))->GetTableKeyLink();
    EXPECT_FALSE(pInResponse->HasTableKey());
    // The response's link finds TK as soon as the request is passed: the message given replaces
    // the one the link stands in.
    EXPECT_TRUE(pInResponse->HasTableKey(request));
    // A TABLE-KEY-REF resolves by ID whatever message is given.
    VTableKeyLink* pByRef = static_cast<VTableStruct*>(VOdxLoad::FindParam(request, L"ByRef"))->GetTableKeyLink();
    EXPECT_EQ(pByRef->GetTableKey(response), pKey);
}

// Two kinds of SNREF search the DTC list of a DTC-DOP referenced next to them. The test also
// changes that list afterwards to see that the answers keep up.
TEST(OdxSnref, DtcSnrefsLookIntoTheDtcDopBesideThem)
{
    auto dtc = [](const std::string& p_id, const std::string& p_name, const std::string& p_code) {
        return "<DTC ID=\"" + p_id + "\"><SHORT-NAME>" + p_name + "</SHORT-NAME><TROUBLE-CODE>" + p_code +
               "</TROUBLE-CODE><TEXT>t</TEXT></DTC>";
    };
    // p_dtcs fills the DTCS element and may mix inline DTCs with DTC-REFs. p_linked follows after
    // it and may be empty.
    auto dtcDop = [](const std::string& p_id, const std::string& p_dtcs, const std::string& p_linked) {
        return "<DTC-DOP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id +
               "</SHORT-NAME><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
               "<BIT-LENGTH>24</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
               "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>" +
               p_dtcs + "</DTCS>" + p_linked + "</DTC-DOP>";
    };
    // "base" holds P1 and P2. "derived" holds its own P3 and a DTC-REF to P1, and links to "base"
    // while excluding P2 and P3. P3 is excluded on purpose although "base" has no such DTC.
    const std::string ddds =
        "<DTC-DOPS>" + dtcDop("base", dtc("d1", "P1", "1") + dtc("d2", "P2", "2"), "") +
        dtcDop("derived", dtc("d3", "P3", "3") + "<DTC-REF ID-REF=\"d1\"/>",
               "<LINKED-DTC-DOPS><LINKED-DTC-DOP><NOT-INHERITED-DTC-SNREFS>"
               "<NOT-INHERITED-DTC-SNREF SHORT-NAME=\"P2\"/><NOT-INHERITED-DTC-SNREF SHORT-NAME=\"P3\"/>"
               "</NOT-INHERITED-DTC-SNREFS><DTC-DOP-REF ID-REF=\"base\"/></LINKED-DTC-DOP></LINKED-DTC-DOPS>") +
        "</DTC-DOPS>";
    const std::string components =
        "<SUB-COMPONENTS><SUB-COMPONENT ID=\"sc\"><SHORT-NAME>SC</SHORT-NAME><DTC-CONNECTORS>"
        "<DTC-CONNECTOR><SHORT-NAME>C1</SHORT-NAME><DTC-DOP-REF ID-REF=\"derived\"/><DTC-SNREF SHORT-NAME=\"P1\"/>"
        "</DTC-CONNECTOR>"
        "<DTC-CONNECTOR><SHORT-NAME>C2</SHORT-NAME><DTC-DOP-REF ID-REF=\"derived\"/><DTC-SNREF SHORT-NAME=\"P2\"/>"
        "</DTC-CONNECTOR></DTC-CONNECTORS></SUB-COMPONENT></SUB-COMPONENTS>";
    const auto pLoad = Load(odxtest::Layer(ddds, components));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VDiagLayer& layer = *pLoad->FindDiagLayer(L"BV");

    // DTC-SNREF: among the DTCs (inline and DTC-REF) of the DTC-DOP beside it.
    VDtcConnectorCollection& connectors = layer.SubComponentCollection()[0].DtcConnectorCollection();
    // P1 is found through the DTC-REF in "derived", so the result is the DTC with the ID "d1" that
    // stands in "base". P2 is not among the DTCS of "derived", and the link to "base" excludes it,
    // so the second connector has no target.
    EXPECT_EQ(connectors[0].GetDtcSnref()->GetDtc(layer)->GetId(), L"d1");
    EXPECT_FALSE(connectors[1].GetDtcSnref()->HasDtc(layer));

    // NOT-INHERITED-DTC-SNREF: among the DTCs of the linked DTC-DOP.
    VDtcDop* pDerived = pLoad->FindDtcDop(L"derived");
    VLinkedDtcDop& linked = pDerived->LinkedDtcDopCollection()[0];
    EXPECT_EQ(linked.GetDtcDopRef()->GetDtcDop()->GetId(), L"base");
    VDtcLinkCollection& notInherited = linked.DtcLinkCollection();
    ASSERT_EQ(notInherited.Count(), 2u);
    EXPECT_EQ(notInherited[0].GetDtc(layer)->GetId(), L"d2");
    EXPECT_NE(notInherited[0].GetLink()->GetTarget(), nullptr);
    // P3 does exist in "derived", the DTC-DOP that contains this list. The miss shows that only
    // the linked "base" is searched.
    EXPECT_FALSE(notInherited[1].HasDtc(layer));

    // The DTCS entries: an inline DTC and a DTC-REF.
    VDtcProxyCollection& proxies = pDerived->DtcProxyCollection();
    // The proxies keep the order of the document, so index 0 is the inline d3 and index 1 the
    // DTC-REF. The kind has to be known before AsDtc or AsDtcRef is used.
    EXPECT_TRUE(proxies[0].IsDtc());
    EXPECT_TRUE(proxies[1].IsDtcRef());
    EXPECT_EQ(proxies[1].AsDtcRef()->GetDtc()->GetId(), L"d1");

    // The SNREFs follow renames and new DTCs of the list they look into.
    VDtcDop* pBase = pLoad->FindDtcDop(L"base");
    // The list of "base" starts as d1 = P1 and d2 = P2. Renaming d2 to P9 leaves no P2, and
    // renaming d1 to P2 makes d1 the new answer. Both references were resolved earlier, so a
    // remembered result would show here.
    pBase->DtcProxyCollection()[1].AsDtc()->SetShortName(L"P9");
    EXPECT_FALSE(notInherited[0].HasDtc(layer));
    pBase->DtcProxyCollection()[0].AsDtc()->SetShortName(L"P2");
    EXPECT_EQ(notInherited[0].GetDtc(layer)->GetId(), L"d1");
    // The new DTC gets the collection as its parent and is then appended to it, which leaves it in
    // the model, so the test does not destroy it. It has no ID and is compared by pointer. P3,
    // missing in "base" until now, resolves to it.
    auto* pAdded = new VDtc(&pBase->DtcProxyCollection());
    pAdded->SetShortName(L"P3");
    pBase->DtcProxyCollection().Append(pAdded);
    EXPECT_EQ(notInherited[1].GetDtc(layer), pAdded);
}

// An xsi:type attribute is known by the namespace its prefix is bound to. The spelling of the
// prefix carries no meaning.
TEST(OdxXsiType, MatchedByNamespaceNotByPrefix)
{
    // The document does not start with kHead, because it has to bind the prefixes differently: x
    // stands for the schema instance namespace and xsi for an unrelated one.
    const std::string xml =
        "<ODX MODEL-VERSION=\"2.2.0\" xmlns:x=\"http://www.w3.org/2001/XMLSchema-instance\" "
        "xmlns:xsi=\"urn:other\"><DIAG-LAYER-CONTAINER ID=\"c\"><SHORT-NAME>C</SHORT-NAME><BASE-VARIANTS>"
        "<BASE-VARIANT ID=\"b\"><SHORT-NAME>B</SHORT-NAME><REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME>"
        "<PARAMS><PARAM x:type=\"DYNAMIC\"><SHORT-NAME>Good</SHORT-NAME></PARAM>"
        "<PARAM xsi:type=\"DYNAMIC\"><SHORT-NAME>Other</SHORT-NAME></PARAM></PARAMS></REQUEST></REQUESTS>"
        "</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
    const auto pLoad = Load(xml);
    VRequest& request = *pLoad->FindRequest(L"rq");
    // The PARAM whose type attribute lies in the other namespace counts as having no type. It is
    // left out of the collection and reported as an error, while the rest of the document still
    // loads.
    ASSERT_EQ(request.ParamCollection().Count(), 1u);
    EXPECT_EQ(request.ParamCollection()[0].GetShortName(), L"Good");
    EXPECT_EQ(request.ParamCollection()[0].GetOdxTag(), eTagDynamic);
    EXPECT_TRUE(odxtest::HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"xsi:type is missing"));
}
