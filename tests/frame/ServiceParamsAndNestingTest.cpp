// The two helpers of the list and whole-document imports: recognising
// service PARAMs of the same shape, and flattening nested packets.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "OdxFixture.h"
#include "frame/DataObjectUniquness.h"
#include "frame/ImportException.h"
#include "frame/ImportTamoNestingCorrector.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/OdxModel.h"

namespace NODX220::SmidgetsImport {
namespace {

// ---------------------------------------------------------------------------
// Service PARAM de-duplication

std::string Request(std::string const& p_id, std::string const& p_params)
{
    // The ID doubles as the SHORT-NAME, so ParamOf can look a REQUEST up by the same text that the
    // question table uses.
    return "<REQUEST ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + p_params +
           "</PARAMS></REQUEST>\n";
}

// Position, length and coded type are fixed, so two results differ just by the SHORT-NAME and
// CODED-VALUE passed in. That leaves these two as the parts of the shape that a question can vary.
std::string CodedConst(std::string const& p_name, std::string const& p_value)
{
    return "<PARAM xsi:type=\"CODED-CONST\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><CODED-VALUE>" + p_value +
           "</CODED-VALUE><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE></PARAM>";
}

// The ID is written into DOP-REF unchecked. ServiceDocument uses this to make a PARAM whose
// reference leads nowhere, by passing an ID that neither of its two DATA-OBJECT-PROPs has.
std::string Value(std::string const& p_name, std::string const& p_dopId)
{
    return "<PARAM xsi:type=\"VALUE\" SEMANTIC=\"DATA\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION><DOP-REF ID-REF=\"" + p_dopId + "\"/></PARAM>";
}

// A PHYS-CONST, SYSTEM or LENGTH-KEY over the DATA-OBJECT-PROP.
std::string WithDop(std::string const& p_kind, std::string const& p_name, std::string const& p_dopId)
{
    // SYSTEM gets its SYSPARAM and LENGTH-KEY an ID, while other kinds get no extra attribute. The
    // ID of a LENGTH-KEY is its SHORT-NAME, so two of them with one name in a document would give
    // the same ID twice.
    std::string const attributes = p_kind == "SYSTEM"       ? " SYSPARAM=\"TIMESTAMP\""
                                   : p_kind == "LENGTH-KEY" ? " ID=\"" + p_name + "\""
                                                            : "";
    // The constant element belongs to PHYS-CONST; for the other kinds the empty text leaves the
    // PARAM without it.
    std::string const constant = p_kind == "PHYS-CONST" ? "<PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE>" : "";
    return "<PARAM xsi:type=\"" + p_kind + "\"" + attributes + "><SHORT-NAME>" + p_name +
           "</SHORT-NAME><BYTE-POSITION>2</BYTE-POSITION>" + constant + "<DOP-REF ID-REF=\"" + p_dopId + "\"/></PARAM>";
}

// The bit length is taken as text so that a size beyond 32 bits can be written. 4294967304 is
// 4294967296 + 8: a reader that kept the low 32 bits would see 8, and RQ_R_3 would wrongly match
// RQ_R_1.
std::string Reserved(std::string const& p_name, std::string const& p_bitLength)
{
    return "<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><BYTE-POSITION>3</BYTE-POSITION><BIT-LENGTH>" + p_bitLength + "</BIT-LENGTH></PARAM>";
}

// Each REQUEST holds the PARAM of one question; the pairs below are asked
// in this order.
std::string ServiceDocument()
{
    // The number at the end of a REQUEST's ID tells variants of one PARAM kind apart. RQ_V_MISSING
    // refers to MISSING, which is neither D_A nor D_B, so its DOP-BASE does not resolve.
    std::string const requests =
        Request("RQ_CC_1", CodedConst("SID", "34")) + Request("RQ_CC_2", CodedConst("SID", "34")) +
        Request("RQ_CC_3", CodedConst("SID", "46")) + Request("RQ_V_1", Value("Speed", "D_A")) +
        Request("RQ_V_2", Value("Speed", "D_A")) + Request("RQ_V_3", Value("Speed", "D_B")) +
        Request("RQ_V_4", Value("Rpm", "D_A")) + Request("RQ_V_MISSING", Value("Lost", "MISSING")) +
        Request("RQ_SYS_1", WithDop("SYSTEM", "Time", "D_A")) + Request("RQ_SYS_2", WithDop("SYSTEM", "Time", "D_A")) +
        Request("RQ_PC", WithDop("PHYS-CONST", "Const", "D_A")) + Request("RQ_LK", WithDop("LENGTH-KEY", "Len", "D_A")) +
        Request("RQ_R_1", Reserved("Fill", "8")) + Request("RQ_R_2", Reserved("Fill", "8")) +
        Request("RQ_R_3", Reserved("Fill", "4294967304"));
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
  <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
  <DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>)" +
           OdxTestSupport::IdenticalDop("D_A", "<SHORT-NAME>D_A</SHORT-NAME>") +
           OdxTestSupport::IdenticalDop("D_B", "<SHORT-NAME>D_B</SHORT-NAME>") +
           "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC>\n<REQUESTS>" + requests +
           "</REQUESTS></BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER>\n</ODX>\n";
}

// Loads the document anew for each test, so that no test sees a model another one has used. The
// de-duplication object is made in the test itself, because its memory is what is being tested.
class DataObjectUniqunessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mpLoad = OdxTestSupport::LoadOdx(ServiceDocument());
        mpLayer = mpLoad->FindDiagLayer(L"BV");
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which dereferences
        // mpLayer.
        ASSERT_NE(mpLayer, nullptr);
    }

    // Takes the first PARAM of the REQUEST, which is the whole list here, since Request is called
    // with one PARAM each time. The reference points into the model that mpLoad holds.
    VParam& ParamOf(std::wstring const& p_requestId) const
    {
        VRequest* pRequest = mpLoad->FindRequest(p_requestId);
        EXPECT_NE(pRequest, nullptr);
        return *pRequest->ParamCollection().begin();
    }

    // Has to outlive mpLayer and the references from ParamOf, which lead into the loaded model.
    std::unique_ptr<VOdxLoad> mpLoad;
    VDiagLayer* mpLayer = nullptr;
};

TEST_F(DataObjectUniqunessTest, ShapeSeenBeforeIsKnown)
{
    // One object answers the whole table, so an answer depends on the questions before it. RQ_CC_1
    // is new and gets remembered; RQ_CC_2 has the same shape and is known for that reason alone.
    // Moving a row can change the expected answers of later rows.
    VDataObjectUniquness uniqueness;
    uniqueness.SetEnabled(true);
    // One call of IsAlreadyKnown: the ID of the REQUEST whose PARAM is asked about, and the answer
    // expected at that point of the sequence.
    struct VQuestion {
        wchar_t const* request;
        bool known;
    };
    std::vector<VQuestion> const questions = {
        {L"RQ_CC_1", false},
        {L"RQ_CC_2", true},   // same SHORT-NAME and CODED-VALUE
        {L"RQ_CC_3", false},  // other CODED-VALUE
        {L"RQ_V_1", false},
        {L"RQ_V_2", true},    // the same DOP-BASE
        {L"RQ_V_3", false},   // another DOP-BASE
        {L"RQ_V_4", false},   // another SHORT-NAME
        {L"RQ_SYS_1", false},
        {L"RQ_SYS_2", true},
        {L"RQ_R_1", false},
        {L"RQ_R_2", true},
        // 2^32 + 8 bits is not the same size as 8 bits.
        {L"RQ_R_3", false},
        // No key: never known, however often asked.
        {L"RQ_V_MISSING", false},
        {L"RQ_V_MISSING", false},
        {L"RQ_PC", false},
        {L"RQ_PC", false},
        {L"RQ_LK", false},
        {L"RQ_LK", false},
    };
    for (VQuestion const& question : questions) {
        // Builds a narrow string from the wide ID one character at a time, which is exact because
        // the IDs are ASCII. The trace names the question in a failure message.
        SCOPED_TRACE(std::string(question.request, question.request + std::wcslen(question.request)));
        // The call does two things while enabled: it answers whether the shape was seen, and it
        // remembers a shape that has a key. Calling it twice for one row would therefore spoil the
        // expectation.
        EXPECT_EQ(uniqueness.IsAlreadyKnown(ParamOf(question.request), *mpLayer), question.known);
    }
}

TEST_F(DataObjectUniqunessTest, DisabledAnswersNoAndRemembersNothing)
{
    VDataObjectUniquness uniqueness;
    // A new object starts disabled; a caller has to switch it on before it finds repeats.
    EXPECT_FALSE(uniqueness.IsEnabled());
    EXPECT_FALSE(uniqueness.IsAlreadyKnown(ParamOf(L"RQ_CC_1"), *mpLayer));
    // Same shape as the question before, yet the answer is no, since a disabled object does not
    // compare.
    EXPECT_FALSE(uniqueness.IsAlreadyKnown(ParamOf(L"RQ_CC_2"), *mpLayer));

    uniqueness.SetEnabled(true);
    // The first question after enabling. Had the two disabled calls left a key behind, the answer
    // would be yes here. This call is the one that stores the shape.
    EXPECT_FALSE(uniqueness.IsAlreadyKnown(ParamOf(L"RQ_CC_2"), *mpLayer));
    // Keys stay known when the pass ends and a later pass begins.
    uniqueness.SetEnabled(false);
    // The shape is known by now, but being disabled wins over the stored key.
    EXPECT_FALSE(uniqueness.IsAlreadyKnown(ParamOf(L"RQ_CC_1"), *mpLayer));
    uniqueness.SetEnabled(true);
    // The key came from RQ_CC_2, so a yes for RQ_CC_1 shows that the key survived being disabled
    // and that it depends on the shape, not on the REQUEST.
    EXPECT_TRUE(uniqueness.IsAlreadyKnown(ParamOf(L"RQ_CC_1"), *mpLayer));
}

// ---------------------------------------------------------------------------
// Flattening of nested packets

// The builders are public: the cases of a table build through them.
class ImportTamoNestingCorrectorTest : public ::testing::Test {
public:
    // Makes a packet and registers it with the document's data types. Names need not be unique:
    // the table tests create another P1 for each case in the same document.
    ImportTamo::VPacketDataType& Packet(std::wstring const& p_name)
    {
        ImportTamo::VPacketDataType& packet = mDoc.MakePacketDataType();
        packet.SetShortName(p_name);
        mDoc.DataTypeCollection().AppendDataType(packet);
        return packet;
    }

    // Adds a data object at the end of the collection. Leaving out the data type gives it the
    // shared identity type, so a null argument cannot produce an untyped member; a test that needs
    // one calls SetDataType(nullptr) on the result.
    ImportTamo::VDataObject& Member(ImportTamo::VInterchangeableCollection& p_collection, std::wstring const& p_name,
                                    ImportTamo::VDataType* p_pDataType = nullptr)
    {
        ImportTamo::VDataObject& dataObject = p_collection.AddNewDataObject();
        dataObject.SetShortName(p_name);
        dataObject.SetDataType(p_pDataType != nullptr ? p_pDataType : &mIdentity);
        return dataObject;
    }

    // Adds to the packet's own member list, so a packet passed as the data type here becomes
    // nested in p_packet.
    ImportTamo::VDataObject& Member(ImportTamo::VPacketDataType& p_packet, std::wstring const& p_name,
                                    ImportTamo::VDataType* p_pDataType = nullptr)
    {
        return Member(p_packet.InterchangeableCollection(), p_name, p_pDataType);
    }

    // The members by SHORT-NAME, blank-separated; a bit field's members in
    // brackets after its name.
    static std::wstring Names(ImportTamo::VInterchangeableCollection const& p_collection)
    {
        std::wstring text;
        for (ImportTamo::VInterchangeable const& member : p_collection) {
            // The blank is added whenever there is text before, even if the member has no name. An
            // unnamed gap after "flag" thus shows up as "flag " with a trailing blank, which one
            // test relies on.
            text += (text.empty() ? L"" : L" ") + member.GetShortName();
            // The cast gives null for members that are not bit fields, and those add their name
            // alone. The members of a packet used as data type are not listed, so nested packets
            // show just as the name of their data object.
            if (auto const* pBitField = dynamic_cast<ImportTamo::VBitField const*>(&member)) {
                text += L"[" + Names(pBitField->InterchangeableCollection()) + L"]";
            }
        }
        return text;
    }
    static std::wstring Names(ImportTamo::VPacketDataType const& p_packet)
    {
        return Names(p_packet.InterchangeableCollection());
    }

    // Must stay the first of these members: members are initialised in the order of declaration,
    // and the two references below are taken from the document.
    ImportTamo::VImportDoc mDoc;
    // Shared by the members made without a data type of their own. As it is not a packet, the
    // corrector has nothing to dissolve there.
    ImportTamo::VIdentityDataType& mIdentity = mDoc.MakeIdentityDataType();
    // The top-level list of the document, which most tests hand to the corrector as its starting
    // point.
    ImportTamo::VInterchangeableCollection& mTarget = mDoc.InterchangeableCollection();
    VImportTamoNestingCorrector mCorrector;
};

TEST_F(ImportTamoNestingCorrectorTest, NestedPacketsMoveIntoTheFirstLevelPacket)
{
    ImportTamo::VPacketDataType& p1 = Packet(L"P1");
    ImportTamo::VPacketDataType& p2 = Packet(L"P2");
    ImportTamo::VDataObject& a = Member(mTarget, L"A", &p1);
    Member(p1, L"x");
    Member(p1, L"B", &p2);
    Member(p2, L"y");
    Member(p2, L"z");

    // Depth 0 means that the packets directly below the collection are the first level and stay. A
    // keeps P1, while B inside P1 is replaced by copies of y and z, giving "x y z".
    mCorrector.Correct(mTarget, 0);
    EXPECT_EQ(Names(mTarget), L"A");
    // P1 is flattened in place: the data object still points to the same packet object, not to a
    // new one.
    EXPECT_EQ(a.GetDataType(), &p1);
    EXPECT_EQ(Names(p1), L"x y z");
    // The nested packet itself is left as it was.
    EXPECT_EQ(Names(p2), L"y z");
}

TEST_F(ImportTamoNestingCorrectorTest, ShapesOfNesting)
{
    // One arrangement below P1. The builder receives the fixture as an argument because the
    // lambdas capture nothing, and it fills the P1 that the loop has already attached to A.
    struct VCase {
        char const* name;
        std::function<void(ImportTamoNestingCorrectorTest&, ImportTamo::VPacketDataType&)> build;
        wchar_t const* flattened;
    };
    std::vector<VCase> const cases = {
        {"three levels",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // C in P2 gives way to u, so P2 amounts to "u v"; B in P1 gives way to that, ahead of
             // w.
             auto& p2 = t.Packet(L"P2");
             auto& p3 = t.Packet(L"P3");
             t.Member(p1, L"B", &p2);
             t.Member(p1, L"w");
             t.Member(p2, L"C", &p3);
             t.Member(p2, L"v");
             t.Member(p3, L"u");
         },
         L"u v w"},
        {"two nested packets one after the other, first in place",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // With B1 replaced by a, the next member is again a nested packet. A walk that
             // stepped past the position after a replacement would leave B2 standing.
             auto& p2 = t.Packet(L"P2");
             auto& p3 = t.Packet(L"P3");
             t.Member(p1, L"B1", &p2);
             t.Member(p1, L"B2", &p3);
             t.Member(p1, L"x");
             t.Member(p2, L"a");
             t.Member(p3, L"b");
         },
         L"a b x"},
        {"members take the nested packet's place",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // The copies go between the neighbours; appending them would give "head tail y z" and
             // change the order of the data.
             auto& p2 = t.Packet(L"P2");
             t.Member(p1, L"head");
             t.Member(p1, L"B", &p2);
             t.Member(p1, L"tail");
             t.Member(p2, L"y");
             t.Member(p2, L"z");
         },
         L"head y z tail"},
        {"the last member nested",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // Nothing follows B, so the place to insert at is the end of the list.
             auto& p2 = t.Packet(L"P2");
             t.Member(p1, L"x");
             t.Member(p1, L"B", &p2);
             t.Member(p2, L"y");
         },
         L"x y"},
        {"one packet used twice",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // P2 is reached twice and holds a nested packet itself. Both uses must yield the full
             // "y z", so dissolving it for B1 must not use it up for B2, nor may the second visit
             // be taken for a loop.
             auto& p2 = t.Packet(L"P2");
             auto& p3 = t.Packet(L"P3");
             t.Member(p1, L"B1", &p2);
             t.Member(p1, L"B2", &p2);
             t.Member(p2, L"y");
             t.Member(p2, L"C", &p3);
             t.Member(p3, L"z");
         },
         L"y z y z"},
        {"no nested packets; bit fields, gaps and iterations stay",
         [](ImportTamoNestingCorrectorTest& t, ImportTamo::VPacketDataType& p1) {
             // An iteration also has a member list, but it repeats its content, so "item" must not
             // be lifted into P1 in place of "list".
             auto& iteration = t.mDoc.MakeStaticIterDataType();
             t.Member(iteration.InterchangeableCollection(), L"item");
             t.Member(p1, L"x");
             ImportTamo::VBitField& bitField = p1.InterchangeableCollection().AddNewBitField();
             bitField.SetShortName(L"bits");
             t.Member(bitField.InterchangeableCollection(), L"b0");
             p1.InterchangeableCollection().AddNewGapObject().SetShortName(L"gap");
             t.Member(p1, L"list", &iteration);
             // Member has set the identity type, which is removed again here: the corrector also
             // has to cope with a data object without a data type.
             t.Member(p1, L"untyped").SetDataType(nullptr);
         },
         L"x bits[b0] gap list untyped"},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the A of the case before, so that the corrector does not walk the earlier packets
        // again. Those packets remain registered in the document.
        mTarget.Clear();
        ImportTamo::VPacketDataType& p1 = Packet(L"P1");
        Member(mTarget, L"A", &p1);
        c.build(*this, p1);
        mCorrector.Correct(mTarget, 0);
        EXPECT_EQ(Names(mTarget), L"A");
        EXPECT_EQ(Names(p1), c.flattened);
    }
}

TEST_F(ImportTamoNestingCorrectorTest, CopiesCarryEveryProperty)
{
    ImportTamo::VPacketDataType& p1 = Packet(L"P1");
    ImportTamo::VPacketDataType& p2 = Packet(L"P2");
    Member(mTarget, L"A", &p1);
    Member(p1, L"B", &p2);

    // Members of P2 end up in P1 as copies, so a property that the copying forgets would be lost
    // from the flattened packet. The test gives each kind of member distinct values to find again.
    ImportTamo::VDataObject& value = Member(p2, L"value");
    value.SetLongName(L"Long");
    value.Name().SetTextId(L"TI_LONG");
    value.SetDescription(L"Desc");
    value.SetObjectIdentifier(L"OID");
    value.SetSystemSemantic(ImportTamo::VInterchangeable::SystemSemanticYear);
    value.SetImported(true);
    value.AttributeCollection().AddNewAttribute(L"key", L"Key", L"text");
    value.SetConstValue(ImportTamo::VValue(12));
    value.SetDefaultValue(ImportTamo::VValue(L"7"));
    ImportTamo::VBitField& bitField = p2.InterchangeableCollection().AddNewBitField();
    bitField.SetShortName(L"bits");
    bitField.SetDataType(&mIdentity);
    bitField.SetImported(true);
    Member(bitField.InterchangeableCollection(), L"flag");
    // Left without a name on purpose of the later check: it is the second member of the bit field
    // and appears in Names as a bare trailing blank.
    bitField.InterchangeableCollection().AddNewGapObject().SetBitLength(3);
    ImportTamo::VGapObject& gap = p2.InterchangeableCollection().AddNewGapObject();
    gap.SetShortName(L"gap");
    gap.SetBitLength(12);
    gap.SetObjectIdentifier(L"GAP_OID");

    mCorrector.Correct(mTarget, 0);
    // The blank after "flag" stands for the unnamed gap. Asserting the order first lets the casts
    // below step through the three members one by one.
    ASSERT_EQ(Names(p1), L"value bits[flag ] gap");
    auto it = p1.InterchangeableCollection().begin();
    // A cast to a reference throws std::bad_cast if the member has another type, which GoogleTest
    // reports as a failure.
    auto& valueCopy = dynamic_cast<ImportTamo::VDataObject&>(*it++);
    EXPECT_NE(&valueCopy, &value);
    // The data type is shared by pointer between original and copy; it is not duplicated with the
    // member.
    EXPECT_EQ(valueCopy.GetDataType(), &mIdentity);
    EXPECT_EQ(valueCopy.GetLongName(), L"Long");
    EXPECT_EQ(valueCopy.Name().GetTextId(), L"TI_LONG");
    EXPECT_EQ(valueCopy.GetDescription(), L"Desc");
    EXPECT_EQ(valueCopy.GetObjectIdentifier(), L"OID");
    EXPECT_EQ(valueCopy.GetSystemSemantic(), ImportTamo::VInterchangeable::SystemSemanticYear);
    EXPECT_TRUE(valueCopy.IsImported());
    // Fatal on null, as the next line dereferences the result of the same lookup.
    ASSERT_NE(valueCopy.AttributeCollection().Find(L"key"), nullptr);
    EXPECT_EQ(valueCopy.AttributeCollection().Find(L"key")->GetValue(), L"text");
    ASSERT_TRUE(valueCopy.HasConstValue());
    // The constant was set from the number 12 and is read back as text, while the default below
    // was text from the start.
    EXPECT_EQ(valueCopy.GetConstValue().Get(), L"12");
    ASSERT_TRUE(valueCopy.HasDefaultValue());
    EXPECT_EQ(valueCopy.GetDefaultValue().Get(), L"7");

    auto& bitFieldCopy = dynamic_cast<ImportTamo::VBitField&>(*it++);
    EXPECT_EQ(bitFieldCopy.GetDataType(), &mIdentity);
    EXPECT_TRUE(bitFieldCopy.IsImported());
    // The count must be right before Back is taken for the gap of 3 bits.
    ASSERT_EQ(bitFieldCopy.InterchangeableCollection().Count(), 2u);
    EXPECT_EQ(dynamic_cast<ImportTamo::VGapObject&>(bitFieldCopy.InterchangeableCollection().Back()).GetBitLength(),
              3u);

    auto& gapCopy = dynamic_cast<ImportTamo::VGapObject&>(*it++);
    EXPECT_EQ(gapCopy.GetBitLength(), 12u);
    EXPECT_EQ(gapCopy.GetObjectIdentifier(), L"GAP_OID");
}

// A MUX or numerator iteration reads its selector from a sibling; the copies
// keep that wiring among themselves.
TEST_F(ImportTamoNestingCorrectorTest, CopiedContentKeepsItsCopiedSelector)
{
    ImportTamo::VPacketDataType& p1 = Packet(L"P1");
    ImportTamo::VPacketDataType& p2 = Packet(L"P2");
    ImportTamo::VMuxDataType& mux = mDoc.MakeMuxDataType();
    Member(mTarget, L"A", &p1);
    ImportTamo::VDataObject& outside = Member(p1, L"outside");
    Member(p1, L"B", &p2);
    ImportTamo::VBitField& bitField = p2.InterchangeableCollection().AddNewBitField();
    bitField.SetShortName(L"bits");
    // The selector sits one level down, inside the bit field, so the mapping from originals to
    // copies must include the members of copied bit fields.
    ImportTamo::VDataObject& selector = Member(bitField.InterchangeableCollection(), L"selector");
    Member(p2, L"content", &mux).SetSelectorDataObject(&selector);
    // This selector belongs to P1, which is not copied, so there is no counterpart to switch to.
    Member(p2, L"other", &mux).SetSelectorDataObject(&outside);

    mCorrector.Correct(mTarget, 0);
    ASSERT_EQ(Names(p1), L"outside bits[selector] content other");
    // Skips "outside", which was in P1 before; the three members after it are the copies.
    auto it = std::next(p1.InterchangeableCollection().begin());
    auto& bitFieldCopy = dynamic_cast<ImportTamo::VBitField&>(*it++);
    auto& contentCopy = dynamic_cast<ImportTamo::VDataObject&>(*it++);
    auto& otherCopy = dynamic_cast<ImportTamo::VDataObject&>(*it++);
    // Still pointing to the selector in P2 would tie the flattened packet to a member outside it.
    EXPECT_EQ(contentCopy.GetSelectorDataObject(), &bitFieldCopy.InterchangeableCollection().Front());
    EXPECT_EQ(otherCopy.GetSelectorDataObject(), &outside);
}

TEST_F(ImportTamoNestingCorrectorTest, FromDepthOneTheCollectionItselfIsFlattened)
{
    ImportTamo::VPacketDataType& p1 = Packet(L"P1");
    Member(mTarget, L"A", &p1);
    Member(mTarget, L"x");
    Member(p1, L"y");
    // Starting at depth 1 treats the collection as if it were already the content of a first-level
    // packet. A is therefore dissolved itself and y takes its place before x, where depth 0 would
    // have kept A.
    mCorrector.Correct(mTarget, 1);
    EXPECT_EQ(Names(mTarget), L"y x");
}

// Packets that hold themselves cannot be dissolved into themselves: the
// loop is left as it is and the rest is flattened.
TEST_F(ImportTamoNestingCorrectorTest, PacketThatHoldsItselfIsLeftAsItIs)
{
    ImportTamo::VPacketDataType& p1 = Packet(L"P1");
    ImportTamo::VPacketDataType& p2 = Packet(L"P2");
    ImportTamo::VPacketDataType& self = Packet(L"SELF");
    ImportTamo::VPacketDataType& p3 = Packet(L"P3");
    Member(mTarget, L"A", &p1);
    Member(mTarget, L"S", &self);
    Member(p1, L"B", &p2);
    Member(p1, L"C", &p3);
    // Closes the loop P1, B, P2, LOOP, P1. The neighbour C leads to P3, which is outside the loop
    // and can be dissolved.
    Member(p2, L"LOOP", &p1);
    Member(p2, L"y");
    Member(p3, L"z");
    Member(self, L"x");
    Member(self, L"ME", &self);

    mCorrector.Correct(mTarget, 0);
    EXPECT_EQ(Names(mTarget), L"A S");
    // B stays because P2 leads back to P1; C is replaced by z all the same.
    EXPECT_EQ(Names(p1), L"B z");
    EXPECT_EQ(Names(p2), L"LOOP y");
    EXPECT_EQ(Names(self), L"x ME");

    // A packet's own members given as the collection.
    mCorrector.Correct(self.InterchangeableCollection(), 1);
    // Here the loop starts at the collection itself: ME refers to the packet whose members are
    // being flattened, so it must be recognised although no data object led there first.
    EXPECT_EQ(Names(self), L"x ME");
}

// The walk keeps its own stack: deep nesting does not deepen the call stack.
// Shared packets multiply their members when flattened; up to the limit they
// are flattened, past it the flattening is a skip naming the first packet
// past the limit and its count, and nothing is changed.
TEST_F(ImportTamoNestingCorrectorTest, FlattenedMembersPastTheLimitAreASkip)
{
    std::uint64_t const limit = VImportTamoNestingCorrector::kMaxFlattenedMembers;
    // The table and its messages are worked out for this number; changing the constant means
    // working them out again.
    ASSERT_EQ(limit, 100000u);
    // A chain of packets in which each holds the next one several times. P1 ends up with leaves *
    // uses^levels members.
    struct VCase {
        char const* name;
        int leaves;       // members of the innermost packet
        int uses;         // data objects of the packet below in each packet above it
        int levels;       // packets above the innermost one, P1 the outermost
        std::wstring skip;  // empty: flattened
    };
    // 1000 * 100 is exactly the limit and passes; 1000 * 101 does not. With two uses, 2^16 = 65536
    // passes and 2^17 = 131072 does not. For 40 levels the innermost packet is P41 and Pn holds
    // 2^(41 - n) members, so counting from the inside P25 is at 65536 and P24 is the first past
    // the limit.
    std::vector<VCase> const cases = {
        {"exactly the limit", 1000, 100, 1, L""},
        {"one use more", 1000, 101, 1, L"Packet 'P1' would hold 101000 members once flattened, more than 100000."},
        {"two of the next, 16 levels", 1, 2, 16, L""},
        {"two of the next, 17 levels", 1, 2, 17,
         L"Packet 'P1' would hold 131072 members once flattened, more than 100000."},
        {"two of the next, 40 levels", 1, 2, 40,
         L"Packet 'P24' would hold 131072 members once flattened, more than 100000."},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        mTarget.Clear();
        std::vector<ImportTamo::VPacketDataType*> packets;
        for (int level = 1; level <= c.levels + 1; ++level) {
            packets.push_back(&Packet(L"P" + std::to_wstring(level)));
        }
        // Adds few objects even for the deepest case, 2 * 40 = 80, while their flattened form
        // would have 2^40 members. The limit must therefore be checked by counting, not by copying
        // until it is passed.
        for (int level = 0; level < c.levels; ++level) {
            for (int use = 0; use < c.uses; ++use) {
                Member(*packets[level], L"N" + std::to_wstring(use), packets[level + 1]);
            }
        }
        for (int leaf = 0; leaf < c.leaves; ++leaf) {
            Member(*packets.back(), L"leaf");
        }
        Member(mTarget, L"A", packets.front());
        // The counts as built, to compare with after a skip.
        std::vector<std::size_t> before;
        for (ImportTamo::VPacketDataType const* pPacket : packets) {
            before.push_back(pPacket->InterchangeableCollection().Count());
        }
        if (c.skip.empty()) {
            mCorrector.Correct(mTarget, 0);
            // The expected count is 1000 * 100 = 100000 for the first case and 1 * 2^16 = 65536
            // for the 16 levels.
            EXPECT_EQ(packets.front()->InterchangeableCollection().Count(),
                      static_cast<std::size_t>(c.leaves) * static_cast<std::size_t>(std::pow(c.uses, c.levels)));
            continue;
        }
        try {
            mCorrector.Correct(mTarget, 0);
            // Reached just when Correct returns normally, which the table does not allow for a
            // case with a skip text.
            ADD_FAILURE() << "no skip";
        } catch (VSkipDopImportException const& skip) {
            EXPECT_EQ(skip.GetMessage(), c.skip);
        }
        // Looks at the whole chain, since a walk that changed the inner packets before it noticed
        // the limit would leave them half flattened.
        for (std::size_t i = 0; i < packets.size(); ++i) {
            EXPECT_EQ(packets[i]->InterchangeableCollection().Count(), before[i]) << i;
        }
    }
}

TEST_F(ImportTamoNestingCorrectorTest, DeepNestingIsFlattenedWithoutRecursion)
{
    int const levels = 20000;
    ImportTamo::VPacketDataType* pOuter = &Packet(L"P0");
    // Keeps hold of the outermost packet, as pOuter moves inwards with each turn of the loop.
    ImportTamo::VPacketDataType& first = *pOuter;
    Member(mTarget, L"A", pOuter);
    for (int level = 1; level < levels; ++level) {
        ImportTamo::VPacketDataType& inner = Packet(L"P" + std::to_wstring(level));
        Member(*pOuter, L"N" + std::to_wstring(level), &inner);
        pOuter = &inner;
    }
    // The loop has ended at P19999, the innermost packet. Each packet holds a single member, so
    // the chain stays far below the member limit and depth is the one thing under test.
    Member(*pOuter, L"leaf");
    mCorrector.Correct(mTarget, 0);
    EXPECT_EQ(Names(first), L"leaf");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
