// Making, copying and destroying elements, list ownership, the visitors and
// the class hierarchy (dynamic_cast from outside the library).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OdxTestSupport.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/OdxLoader.h"

using namespace NODX220;
using odxtest::Dop;
using odxtest::Load;

namespace {

// Builds ODX elements, either through VOdxFactory or by loading small XML texts, and compares what
// the visitors, casts, lists and ID index report about them. Text fixtures go through
// odxtest::Layer and Load, and the resulting load object keeps the document for the rest of the
// test. A Make or Copy call gives the new element a parent but does not put it in that parent's
// list; Append or a setter does that. Elements left outside the document are therefore ended by
// the test with DestroyElement, and pointers to them must not be used after that call.
std::string AllParamKinds()
{
    // Each text serves twice, as the xsi:type that selects the PARAM class and as the SHORT-NAME.
    // The visitor test reads the short name back as the expected record, so the spelling must
    // match what VRecordingVisitor pushes for that class.
    const char* const kinds[] = {"CODED-CONST", "DYNAMIC",     "LENGTH-KEY",  "MATCHING-REQUEST-PARAM",
                                 "NRC-CONST",   "PHYS-CONST",  "RESERVED",    "SYSTEM",
                                 "TABLE-ENTRY", "TABLE-KEY",   "TABLE-STRUCT", "VALUE"};
    std::string params;
    int i = 0;
    for (const char* pKind : kinds) {
        // Two kinds get an ID made from their position: LENGTH-KEY at index 2 becomes p2 and
        // TABLE-KEY at index 9 becomes p9, so the IDs differ. SYSTEM gets a SYSPARAM attribute
        // instead.
        params += "<PARAM xsi:type=\"" + std::string(pKind) + "\"" +
                  (std::string(pKind) == "LENGTH-KEY" || std::string(pKind) == "TABLE-KEY"
                       ? " ID=\"p" + std::to_string(i) + "\""
                       : std::string()) +
                  (std::string(pKind) == "SYSTEM" ? " SYSPARAM=\"YEAR\"" : "") + "><SHORT-NAME>" + pKind +
                  "</SHORT-NAME></PARAM>";
        ++i;
    }
    return "<REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>" + params +
           "</PARAMS></REQUEST></REQUESTS>";
}

// One object implements the four visitor interfaces, so PARAMs, DOPs, coded types and layers
// record into the same list. Each override pushes the ODX name of the class it was called for; a
// dispatch that lands in the wrong override shows up as a wrong name, and a missed or doubled one
// as a wrong length.
class VRecordingVisitor : public VParamVisitor, public VDopBaseVisitor, public VDiagCodedTypeVisitor,
                          public VDiagLayerVisitor {
public:
    // Grows by one entry per visit, in visiting order, until a test clears it.
    std::vector<std::string> mVisits;

    void VisitCodedConst(VCodedConst&) override { mVisits.push_back("CODED-CONST"); }
    void VisitDynamic(VDynamic&) override { mVisits.push_back("DYNAMIC"); }
    void VisitLengthKey(VLengthKey&) override { mVisits.push_back("LENGTH-KEY"); }
    void VisitMatchingRequestParam(VMatchingRequestParam&) override { mVisits.push_back("MATCHING-REQUEST-PARAM"); }
    void VisitNrcConst(VNrcConst&) override { mVisits.push_back("NRC-CONST"); }
    void VisitPhysConst(VPhysConst&) override { mVisits.push_back("PHYS-CONST"); }
    void VisitReserved(VReserved&) override { mVisits.push_back("RESERVED"); }
    void VisitSystem(VSystem&) override { mVisits.push_back("SYSTEM"); }
    void VisitTableEntry(VTableEntry&) override { mVisits.push_back("TABLE-ENTRY"); }
    void VisitTableKey(VTableKey&) override { mVisits.push_back("TABLE-KEY"); }
    void VisitTableStruct(VTableStruct&) override { mVisits.push_back("TABLE-STRUCT"); }
    void VisitValue(VValue&) override { mVisits.push_back("VALUE"); }

    void VisitStructure(VStructure&) override { mVisits.push_back("STRUCTURE"); }
    void VisitEnvData(VEnvData&) override { mVisits.push_back("ENV-DATA"); }
    void VisitEnvDataDesc(VEnvDataDesc&) override { mVisits.push_back("ENV-DATA-DESC"); }
    void VisitStaticField(VStaticField&) override { mVisits.push_back("STATIC-FIELD"); }
    void VisitDynamicLengthField(VDynamicLengthField&) override { mVisits.push_back("DYNAMIC-LENGTH-FIELD"); }
    void VisitDynamicEndmarkerField(VDynamicEndmarkerField&) override
    {
        mVisits.push_back("DYNAMIC-ENDMARKER-FIELD");
    }
    void VisitEndOfPduField(VEndOfPduField&) override { mVisits.push_back("END-OF-PDU-FIELD"); }
    void VisitMux(VMux&) override { mVisits.push_back("MUX"); }
    void VisitDataObjectProp(VDataObjectProp&) override { mVisits.push_back("DATA-OBJECT-PROP"); }
    void VisitDtcDop(VDtcDop&) override { mVisits.push_back("DTC-DOP"); }

    void VisitLeadingLengthInfoType(VLeadingLengthInfoType&) override { mVisits.push_back("LEADING-LENGTH-INFO-TYPE"); }
    void VisitMinMaxLengthType(VMinMaxLengthType&) override { mVisits.push_back("MIN-MAX-LENGTH-TYPE"); }
    void VisitParamLengthInfoType(VParamLengthInfoType&) override { mVisits.push_back("PARAM-LENGTH-INFO-TYPE"); }
    void VisitStandardLengthType(VStandardLengthType&) override { mVisits.push_back("STANDARD-LENGTH-TYPE"); }

    void VisitProtocol(VProtocol&) override { mVisits.push_back("PROTOCOL"); }
    void VisitFunctionalGroup(VFunctionalGroup&) override { mVisits.push_back("FUNCTIONAL-GROUP"); }
    void VisitBaseVariant(VBaseVariant&) override { mVisits.push_back("BASE-VARIANT"); }
    void VisitEcuVariant(VEcuVariant&) override { mVisits.push_back("ECU-VARIANT"); }
    void VisitEcuSharedData(VEcuSharedData&) override { mVisits.push_back("ECU-SHARED-DATA"); }
};

}  // namespace

// Works in two halves. PARAMs come from a loaded REQUEST, and the other families are made directly
// by the factory, since a dispatch needs no content in the element.
TEST(OdxVisitors, EveryKindReachesItsOperation)
{
    const auto pLoad = Load(odxtest::Layer("", AllParamKinds()));
    VRecordingVisitor visitor;
    std::vector<std::string> expected;
    for (VParam& param : pLoad->FindRequest(L"rq")->ParamCollection()) {
        // The argument is a plain VParam reference; the dispatch has to find the concrete class
        // and call the matching override.
        visitor.DispatchParam(param);
        // Narrowing wide characters one by one is enough here because the short names are the
        // ASCII texts from AllParamKinds.
        expected.push_back(std::string(param.GetShortName().begin(), param.GetShortName().end()));
    }
    EXPECT_EQ(visitor.mVisits, expected);

    VOdxFactory& factory = VOdxFactory::Instance();
    // Made with a null parent, these belong to no list or document, so the loops at the end must
    // destroy them. The order of the three vectors is also the order of the names expected below.
    std::vector<VDopBase*> dops = {factory.MakeStructure(nullptr),         factory.MakeEnvData(nullptr),
                                   factory.MakeEnvDataDesc(nullptr),       factory.MakeStaticField(nullptr),
                                   factory.MakeDynamicLengthField(nullptr), factory.MakeDynamicEndmarkerField(nullptr),
                                   factory.MakeEndOfPduField(nullptr),     factory.MakeMux(nullptr),
                                   factory.MakeDataObjectProp(nullptr),    factory.MakeDtcDop(nullptr)};
    std::vector<VDiagCodedType*> codedTypes = {factory.MakeLeadingLengthInfoType(nullptr),
                                               factory.MakeMinMaxLengthType(nullptr),
                                               factory.MakeParamLengthInfoType(nullptr),
                                               factory.MakeStandardLengthType(nullptr)};
    std::vector<VDiagLayer*> layers = {factory.MakeProtocol(nullptr), factory.MakeFunctionalGroup(nullptr),
                                       factory.MakeBaseVariant(nullptr), factory.MakeEcuVariant(nullptr),
                                       factory.MakeEcuSharedData(nullptr)};
    // Drops the twelve PARAM records of the first half; otherwise they would stand in front of the
    // names compared next.
    visitor.mVisits.clear();
    for (VDopBase* pDop : dops) {
        visitor.DispatchDopBase(*pDop);
    }
    for (VDiagCodedType* pType : codedTypes) {
        visitor.DispatchDiagCodedType(*pType);
    }
    for (VDiagLayer* pLayer : layers) {
        visitor.DispatchDiagLayer(*pLayer);
    }
    // Ten DOPs, four coded types and five layers give nineteen names, in the order of the three
    // loops above.
    EXPECT_EQ(visitor.mVisits,
              (std::vector<std::string>{"STRUCTURE", "ENV-DATA", "ENV-DATA-DESC", "STATIC-FIELD",
                                        "DYNAMIC-LENGTH-FIELD", "DYNAMIC-ENDMARKER-FIELD", "END-OF-PDU-FIELD", "MUX",
                                        "DATA-OBJECT-PROP", "DTC-DOP", "LEADING-LENGTH-INFO-TYPE",
                                        "MIN-MAX-LENGTH-TYPE", "PARAM-LENGTH-INFO-TYPE", "STANDARD-LENGTH-TYPE",
                                        "PROTOCOL", "FUNCTIONAL-GROUP", "BASE-VARIANT", "ECU-VARIANT",
                                        "ECU-SHARED-DATA"}));
    // Runs after the last dispatch, because the vectors hold plain pointers that are dangling once
    // their elements are destroyed.
    for (VDopBase* pDop : dops) {
        factory.DestroyElement(pDop);
    }
    for (VDiagCodedType* pType : codedTypes) {
        factory.DestroyElement(pType);
    }
    for (VDiagLayer* pLayer : layers) {
        factory.DestroyElement(pLayer);
    }
}

// Checks that type information crosses the library boundary: casts made in this program must
// recognise classes whose objects the factory created.
TEST(OdxHierarchy, DynamicCastBetweenElementClasses)
{
    VOdxFactory& factory = VOdxFactory::Instance();
    // One row per DOP kind with the intermediate classes it should have. ENV-DATA-DESC and MUX are
    // complex DOPs but neither basic structures nor fields, while DATA-OBJECT-PROP and DTC-DOP are
    // not complex at all.
    struct {
        VDopBase* mpDop;
        bool mComplex;
        bool mBasicStructure;
        bool mField;
    } const cases[] = {
        {factory.MakeStructure(nullptr), true, true, false},
        {factory.MakeEnvData(nullptr), true, true, false},
        {factory.MakeEnvDataDesc(nullptr), true, false, false},
        {factory.MakeStaticField(nullptr), true, false, true},
        {factory.MakeDynamicLengthField(nullptr), true, false, true},
        {factory.MakeDynamicEndmarkerField(nullptr), true, false, true},
        {factory.MakeEndOfPduField(nullptr), true, false, true},
        {factory.MakeMux(nullptr), true, false, false},
        {factory.MakeDataObjectProp(nullptr), false, false, false},
        {factory.MakeDtcDop(nullptr), false, false, false},
    };
    for (const auto& entry : cases) {
        // Going up to the root class first makes each cast below a real run-time test; from a more
        // derived static type the compiler could settle some of them itself.
        VOdxElement* pElement = entry.mpDop;
        EXPECT_NE(dynamic_cast<VReferencable*>(pElement), nullptr);
        // The cast result is reduced to a bool so that one line covers both the rows that should
        // cast and those that should not. The tag name in the message tells which row failed.
        EXPECT_EQ(dynamic_cast<VComplexDop*>(pElement) != nullptr, entry.mComplex) << pElement->GetOdxTagName();
        EXPECT_EQ(dynamic_cast<VBasicStructure*>(pElement) != nullptr, entry.mBasicStructure);
        EXPECT_EQ(dynamic_cast<VField*>(pElement) != nullptr, entry.mField);
        // The row's pointer is dead after this, so each element is checked and destroyed within
        // its own turn of the loop.
        factory.DestroyElement(entry.mpDop);
    }
    // A pair for the PARAM side: VALUE has a position and must cast to VPositionableParam, whereas
    // TABLE-ENTRY is a PARAM without one and must give null.
    VValue* pValue = factory.MakeValue(nullptr);
    VTableEntry* pEntry = factory.MakeTableEntry(nullptr);
    VOdxElement* pAsElement = pValue;
    EXPECT_NE(dynamic_cast<VParam*>(pAsElement), nullptr);
    EXPECT_NE(dynamic_cast<VPositionableParam*>(pAsElement), nullptr);
    EXPECT_EQ(dynamic_cast<VPositionableParam*>(static_cast<VOdxElement*>(pEntry)), nullptr);
    factory.DestroyElement(pValue);
    factory.DestroyElement(pEntry);

    // Choice interfaces cast to their alternatives.
    VCompuScale* pScale = factory.MakeCompuScale(nullptr);
    // Naming the scale as parent is not enough; the setter puts the coefficients in place. From
    // then on they go with the scale, which is why a single DestroyElement ends both.
    pScale->SetCompuRationalCoeffs(factory.MakeCompuRationalCoeffs(pScale));
    // The scale holds either a constant or rational coefficients, and this interface stands for
    // whichever is set. Casting it sideways finds the alternative: here the coefficients match and
    // VCompuConst gives null.
    ICompuConstCompuRationalCoeffsChoice* pChoice = pScale->GetCompuConstCompuRationalCoeffsChoice();
    EXPECT_NE(dynamic_cast<VCompuRationalCoeffs*>(pChoice), nullptr);
    EXPECT_EQ(dynamic_cast<VCompuConst*>(pChoice), nullptr);
    // The interface pointer may have another address than the element, so the comparison goes
    // through GetChoiceElement, which must return the very same object.
    EXPECT_EQ(&pChoice->GetChoiceElement(), pScale->GetCompuRationalCoeffs());
    factory.DestroyElement(pScale);
}

// Follows one generated RESERVED through its possible states: parent but no list, listed in a
// temporary list, owned by its parent list, and destroyed.
TEST(OdxFactory, MadeElementsJoinNothing)
{
    // The list starts with one PARAM, R, so a count of 1 means nothing was added and nothing was
    // lost.
    const auto pLoad = Load(odxtest::Layer("<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>S</SHORT-NAME><PARAMS>"
                                           "<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>R</SHORT-NAME><BIT-LENGTH>8"
                                           "</BIT-LENGTH></PARAM></PARAMS></STRUCTURE></STRUCTURES>"));
    auto* pStructure = static_cast<VStructure*>(pLoad->FindDopBase(L"s"));
    VParamCollection& params = pStructure->ParamCollection();
    VOdxFactory& factory = VOdxFactory::Instance();

    // The list passed here becomes the parent, yet its count stays at 1 because no Append has
    // happened.
    VReserved* pReserved = factory.MakeReserved(&params, eTagReserved);
    EXPECT_EQ(pReserved->GetParent(), &params);
    EXPECT_EQ(pReserved->GetOdxTag(), eTagReserved);
    EXPECT_EQ(params.Count(), 1u);
    // VText serves several text elements; the tag given here makes this one a LONG-NAME. It
    // becomes part of the RESERVED through SetLongName.
    VText* pText = factory.MakeText(pReserved, eTagLongName);
    pText->SetBaseMember(L"(reserved)");
    pReserved->SetLongName(pText);
    pReserved->SetShortName(L"reserved");
    pReserved->SetBitLength(4);
    EXPECT_EQ(pReserved->GetLongName()->GetBaseMember(), L"(reserved)");

    // A temporary list that refers to elements of the document and to the
    // generated RESERVED: none of them is its own, so destroying the list
    // leaves them alone.
    VParamCollection* pTemporary = factory.MakeParamCollection(pLoad->FindDiagLayer(L"BV"), eTagParams);
    // R now stands in two lists at once. Appending to a list that is not the element's parent only
    // refers to it.
    pTemporary->Append(&params[0]);
    pTemporary->Append(pReserved);
    EXPECT_EQ(pTemporary->Count(), 2u);
    // Taking the RESERVED out unlinks it without destroying it, since it is appended again further
    // down. R is left inside on purpose, so that destroying the list is tried on one that still
    // refers to a document element.
    EXPECT_TRUE(pTemporary->Remove(pReserved));
    factory.DestroyElement(pTemporary);
    EXPECT_EQ(params.Count(), 1u);
    EXPECT_EQ(params[0].GetShortName(), L"R");

    // Appended to its parent list it belongs to the list.
    params.Append(pReserved);
    EXPECT_EQ(params.Count(), 2u);
    // Destroying it takes it out of the list first.
    factory.DestroyElement(pReserved);
    EXPECT_EQ(params.Count(), 1u);

    // AddNew makes the instruction and appends it in one step, so unlike after the Make calls
    // above the count rises at once and no separate destroy follows.
    VProcessingInstruction& instruction = pStructure->ProcessingInstructionCollection().AddNew();
    instruction.SetName(L"$$~MARK");
    instruction.SetContent(L"42");
    EXPECT_EQ(pStructure->ProcessingInstructionCollection().Count(), 1u);
    EXPECT_EQ(pStructure->ProcessingInstructionCollection().Get(0).GetContent(), L"42");
}

// One DestroyElement call must be seen in four places: the typed list, the combined DOP view, the
// ID index and the lookup by short name.
TEST(OdxFactory, DestroyingALoadedElementTakesItOutOfListsAndIndex)
{
    const auto pLoad = Load(odxtest::Layer("<DATA-OBJECT-PROPS>" + Dop("a", "A") + Dop("b", "B") +
                                           "</DATA-OBJECT-PROPS>"));
    auto& ddds = odxtest::Ddds(*pLoad);
    EXPECT_EQ(ddds.DopBaseCollection().Count(), 2u);
    // After this, a is gone and b is left, so both counts fall from 2 to 1. The lookup of B at the
    // end shows that the neighbour was not taken along.
    VOdxFactory::Instance().DestroyElement(pLoad->FindDopBase(L"a"));
    EXPECT_EQ(ddds.DataObjectPropCollection().Count(), 1u);
    EXPECT_EQ(ddds.DopBaseCollection().Count(), 1u);
    EXPECT_EQ(pLoad->FindElementById(L"a"), nullptr);
    EXPECT_TRUE(ddds.FindDopBases(L"A").empty());
    EXPECT_EQ(ddds.FindDopBases(L"B").size(), 1u);
}

// Elements that share an ID stay listed in load order, whichever of them
// leaves the index or joins it again under another ID.
TEST(OdxFactory, ElementsOfOneIdLeaveTheIndexInAnyOrder)
{
    const auto pLoad = Load(odxtest::Layer("<DATA-OBJECT-PROPS>" + Dop("x", "A") + Dop("x", "B") + Dop("x", "C") +
                                           Dop("x", "D") + "</DATA-OBJECT-PROPS>"));
    // Joins the short names in index order, so one text comparison checks which elements are
    // listed and in which order. An ID with no elements gives an empty text.
    const auto names = [&pLoad](const std::wstring& p_id) {
        std::wstring text;
        for (VOdxElement* pElement : pLoad->FindElementsById(p_id)) {
            text += pElement->GetShortName();
        }
        return text;
    };
    ASSERT_EQ(names(L"x"), L"ABCD");
    // A copy of the pointers, so positions keep their meaning while the index changes: 0 is A, 1
    // is B, 2 is C and 3 is D. An entry must not be used again once its element is destroyed.
    std::vector<VOdxElement*> const all = pLoad->FindElementsById(L"x");
    // The removals take a middle entry first, then the last, then the first, and finally the one
    // that is left.
    VOdxFactory::Instance().DestroyElement(all[1]);
    EXPECT_EQ(names(L"x"), L"ACD");
    all[3]->SetId(L"y");
    EXPECT_EQ(names(L"x"), L"AC");
    EXPECT_EQ(names(L"y"), L"D");
    VOdxFactory::Instance().DestroyElement(all[0]);
    EXPECT_EQ(names(L"x"), L"C");
    // C is the last element under x, which leaves that ID empty. Under y it comes after D, which
    // joined earlier, so the text is DC although C stands before D in the document.
    all[2]->SetId(L"y");
    EXPECT_EQ(names(L"x"), L"");
    EXPECT_EQ(names(L"y"), L"DC");
}

// Copies a loaded DOP with nested parts, a processing instruction and a reference, then changes
// and destroys the copy while watching the original.
TEST(OdxFactory, CopyIsDeepAndJoinsNothing)
{
    // The DOP d carries one of each thing a copy could lose: instruction, texts, a deep
    // COMPU-METHOD, constraints and a UNIT-REF. The STRUCTURE s adds a PARAM that refers to the
    // DOP Key by short name.
    const std::string ddds =
        "<DATA-OBJECT-PROPS>" + Dop("key", "Key") +
        "<DATA-OBJECT-PROP ID=\"d\"><?PI content?><SHORT-NAME>D</SHORT-NAME><LONG-NAME>Long</LONG-NAME>"
        "<COMPU-METHOD><CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE>"
        "<LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT><COMPU-CONST><VT>x</VT></COMPU-CONST>"
        "</COMPU-SCALE></COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>"
        "<INTERNAL-CONSTR><SCALE-CONSTRS><SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>5</LOWER-LIMIT>"
        "<UPPER-LIMIT>6</UPPER-LIMIT></SCALE-CONSTR></SCALE-CONSTRS></INTERNAL-CONSTR>"
        "<UNIT-REF ID-REF=\"u\"/></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>"
        "<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>S</SHORT-NAME><PARAMS>"
        "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>V</SHORT-NAME><BYTE-POSITION>3</BYTE-POSITION>"
        "<DOP-SNREF SHORT-NAME=\"Key\"/></PARAM></PARAMS></STRUCTURE></STRUCTURES>"
        "<UNIT-SPEC><UNITS><UNIT ID=\"u\"><SHORT-NAME>u</SHORT-NAME><DISPLAY-NAME>u</DISPLAY-NAME></UNIT></UNITS>"
        "</UNIT-SPEC>";
    const auto pLoad = Load(odxtest::Layer(ddds));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VOdxFactory& factory = VOdxFactory::Instance();
    auto* pOriginal = static_cast<VDataObjectProp*>(pLoad->FindDopBase(L"d"));
    VOdxElement* pList = pOriginal->GetParent();

    // Gives the copy the same parent as the original. The list still counts 2, the DOPs Key and D,
    // because the copy is not appended.
    VDataObjectProp* pCopy = factory.Copy(*pOriginal, pList);
    EXPECT_EQ(pCopy->GetParent(), pList);
    EXPECT_EQ(odxtest::Ddds(*pLoad).DataObjectPropCollection().Count(), 2u);
    EXPECT_EQ(pCopy->GetShortName(), L"D");
    // The ID is copied as well, so two elements now carry d; the lookups further down show that
    // the index keeps to the original.
    EXPECT_EQ(pCopy->GetId(), L"d");
    // A different address proves the part was duplicated, not shared, and its parent must be the
    // copy, not the DOP it came from.
    EXPECT_NE(pCopy->GetCompuMethod(), pOriginal->GetCompuMethod());
    EXPECT_EQ(pCopy->GetCompuMethod()->GetParent(), pCopy);
    EXPECT_EQ(pCopy->GetCompuMethod()->GetCompuInternalToPhys()->GetCompuScales()->Get(0)->GetCompuConst()
                  ->GetVt()->GetBaseMember(),
              L"x");
    EXPECT_EQ(pCopy->GetInternalConstr()->ScaleConstrCollection().Count(), 1u);
    EXPECT_EQ(pCopy->ProcessingInstructionCollection().Get(0).GetName(), L"PI");
    // The copied reference resolves as the original does.
    EXPECT_EQ(pCopy->GetUnitRef()->GetUnit(), pOriginal->GetUnitRef()->GetUnit());
    // The equality above would also hold for two nulls; this makes sure the reference really found
    // the UNIT.
    ASSERT_NE(pCopy->GetUnitRef()->GetUnit(), nullptr);
    // Changing the copy leaves the original alone.
    pCopy->GetInternalConstr()->ScaleConstrCollection().Clear();
    pCopy->GetLongName()->SetBaseMember(L"Other");
    EXPECT_EQ(pOriginal->GetInternalConstr()->ScaleConstrCollection().Count(), 1u);
    EXPECT_EQ(pOriginal->GetLongName()->GetBaseMember(), L"Long");
    // The index still names the original.
    EXPECT_EQ(pLoad->FindDopBase(L"d"), pOriginal);
    // The copy has the original's ID but is not in the index, so destroying it must not remove the
    // original's entry.
    factory.DestroyElement(pCopy);
    EXPECT_EQ(pLoad->FindDopBase(L"d"), pOriginal);

    // A PARAM copied into a new STRUCTURE's list.
    VStructure* pStructure = factory.MakeStructure(pList);
    // The new STRUCTURE has a parent but is in no list, so the test has to destroy it itself.
    VParamCollection& params = pStructure->ParamCollection();
    VParam& value = static_cast<VStructure*>(pLoad->FindDopBase(L"s"))->ParamCollection()[0];
    // CopyElement takes a base reference and copies the concrete class, which is what makes the
    // cast to VValue valid.
    auto* pValueCopy = static_cast<VValue*>(factory.CopyElement(value, &params));
    params.Append(pValueCopy);
    EXPECT_EQ(pValueCopy->GetBytePosition(), 3u);
    // The copied link holds a short name, so it is resolved against a given layer: Key, looked up
    // from BV, leads to the DOP whose ID is key.
    EXPECT_EQ(pValueCopy->GetDopBaseLink()->GetDopBase(*pLoad->FindDiagLayer(L"BV"))->GetId(), L"key");
    // The copied PARAM was appended to this STRUCTURE's list and goes with it, so it gets no
    // destroy of its own.
    factory.DestroyElement(pStructure);
}

// Checks the choice of class by tag, in particular where a class serves a tag with a different
// name.
TEST(OdxFactory, MakeElementByTag)
{
    VOdxFactory& factory = VOdxFactory::Instance();
    // PHYS-CONSTR shares its class with INTERNAL-CONSTR, and GLOBAL-NEG-RESPONSE is a plain
    // VResponse. The lambdas capture nothing, which lets them convert to the function pointer in
    // the row.
    struct {
        VOdxTagEnum mTag;
        bool (*mIsExpected)(VOdxElement*);
    } const cases[] = {
        {eTagKeyDopRef, [](VOdxElement* p) { return dynamic_cast<VDataObjectPropLink*>(p) != nullptr; }},
        {eTagDopSnref, [](VOdxElement* p) { return dynamic_cast<VDopBaseLink*>(p) != nullptr; }},
        {eTagPhysConstr, [](VOdxElement* p) { return dynamic_cast<VInternalConstr*>(p) != nullptr; }},
        {eTagGlobalNegResponse, [](VOdxElement* p) { return dynamic_cast<VResponse*>(p) != nullptr; }},
        {eTagNotInheritedDtcSnref, [](VOdxElement* p) { return dynamic_cast<VDtcLink*>(p) != nullptr; }},
        {eTagUpperLimit, [](VOdxElement* p) { return dynamic_cast<VLimit*>(p) != nullptr; }},
    };
    for (const auto& entry : cases) {
        VOdxElement* pElement = factory.MakeElement(nullptr, entry.mTag);
        ASSERT_NE(pElement, nullptr);
        EXPECT_TRUE(entry.mIsExpected(pElement)) << GetOdxTagName(entry.mTag);
        // As one class can stand for several tags, the element has to remember the tag it was made
        // with.
        EXPECT_EQ(pElement->GetOdxTag(), entry.mTag);
        factory.DestroyElement(pElement);
    }
    // CATEGORY is kept as an enumeration value of the COMPU-METHOD, not as an element, so there is
    // nothing to make. Callers must expect null for such a tag.
    EXPECT_EQ(factory.MakeElement(nullptr, eTagCategory), nullptr);
}
