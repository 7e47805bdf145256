// The PARAM-list imports and the whole-document import through the importer
// interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ImporterFixture.h"
#include "frame/SmidgetsImportEnvironment.h"
#include "importmodel/ImportDoc.h"
#include "importmodel/PacketDataType.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/Odx.h"
#include "odxmodel/Param.h"
#include "odxsmidgets/BitfieldDataContainer.h"
#include "odxsmidgets/OdxSmidgetsImporter.h"
#include "odxsmidgets/ParamPtrList.h"

namespace NODX220::SmidgetsImport {
namespace {

using VResultValue = VImportResultInfo::VResultValue;

// The text is plain ASCII, so a test can widen it character by character through the iterator
// constructor of std::wstring.
std::string const kRuleMessage =
    "PHYSICAL-TYPE/DISPLAY-RADIX is only allowed if PHYSICAL-TYPE/BASE-DATA-TYPE is defined as a A_UINT32. "
    "(Checker rule 11)";

// An 8-bit constant at byte 0. Message puts it in front of its PARAMs, which is why their byte
// positions start at 1 and why "SID" leads the expected names. In a STRUCTURE it brings along a
// data type without an ODX ID.
std::string CodedConstSid()
{
    return R"(<PARAM xsi:type="CODED-CONST" SEMANTIC="SERVICE-ID"><SHORT-NAME>SID</SHORT-NAME>
  <BYTE-POSITION>0</BYTE-POSITION><CODED-VALUE>98</CODED-VALUE>
  <DIAG-CODED-TYPE xsi:type="STANDARD-LENGTH-TYPE" BASE-DATA-TYPE="A_UINT32">
    <BIT-LENGTH>8</BIT-LENGTH>
  </DIAG-CODED-TYPE>
</PARAM>)";
}

// A VALUE PARAM; an empty semantic writes none, a negative bit position none.
std::string Value(std::string const& p_name, int p_byte, int p_bit, std::string const& p_dop,
                  std::string const& p_semantic = "")
{
    std::string text = "<PARAM xsi:type=\"VALUE\"" +
                       (p_semantic.empty() ? std::string() : " SEMANTIC=\"" + p_semantic + "\"") + "><SHORT-NAME>" +
                       p_name + "</SHORT-NAME><BYTE-POSITION>" + std::to_string(p_byte) + "</BYTE-POSITION>";
    // Zero is written out and a negative value is not: "Low" of RQ_Nibbles gets a BIT-POSITION of
    // 0, while "Bad" of RQ_Bad gets no such element.
    if (p_bit >= 0) {
        text += "<BIT-POSITION>" + std::to_string(p_bit) + "</BIT-POSITION>";
    }
    return text + "<DOP-REF ID-REF=\"" + p_dop + "\"/></PARAM>\n";
}

// p_list is the name of the enclosing list, not of the element. "REQUESTS" gives a REQUEST, and
// any other text gives a POS-RESPONSE.
std::string Message(char const* p_list, std::string const& p_id, std::string const& p_params)
{
    // The conversion to std::string makes this a comparison of text; two char pointers would be
    // compared by address.
    std::string const tag = std::string(p_list) == "REQUESTS" ? "REQUEST" : "POS-RESPONSE";
    return "<" + tag + " ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><PARAMS>" + CodedConstSid() +
           p_params + "</PARAMS></" + tag + ">\n";
}

// An unsigned DOP of p_bits bits. The ID also serves as SHORT-NAME, so a test can tell by the name
// of a data type which DOP it came from. p_physical replaces the whole PHYSICAL-TYPE element,
// which is how DOP_Radix gets its display radix on a float.
std::string Dop(std::string const& p_id, int p_bits,
                char const* p_physical = "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>")
{
    return "<DATA-OBJECT-PROP ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>" + p_id +
           "</LONG-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
           "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>" +
           std::to_string(p_bits) + "</BIT-LENGTH></DIAG-CODED-TYPE>" + p_physical + "</DATA-OBJECT-PROP>\n";
}

// p_byteSize is written as given and not derived from the PARAMs, so the caller has to keep the
// two in step: STR_Outer has 2 bytes, one for STR_Inner at byte 0 and one for "C" at byte 1.
std::string Structure(std::string const& p_id, int p_byteSize, std::string const& p_params)
{
    return "<STRUCTURE ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><LONG-NAME>" + p_id +
           "</LONG-NAME><BYTE-SIZE>" + std::to_string(p_byteSize) + "</BYTE-SIZE><PARAMS>" + p_params +
           "</PARAMS></STRUCTURE>\n";
}

// One BASE-VARIANT: a byte, a second byte, a nibble and a DOP that breaks a
// checker rule; a STRUCTURE nested in another; an END-OF-PDU-FIELD; and the
// REQUESTs and RESPONSEs the cases below import.
std::string Document()
{
    std::string const dictionary =
        "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + Dop("DOP_Byte2", 8) + Dop("DOP_Nibble", 4) +
        Dop("DOP_Radix", 8, "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_FLOAT64\" DISPLAY-RADIX=\"HEX\"/>") +
        "</DATA-OBJECT-PROPS><STRUCTURES>" + Structure("STR_Inner", 1, Value("B", 0, -1, "DOP_Byte")) +
        Structure("STR_Outer", 2, Value("In", 0, -1, "STR_Inner") + Value("C", 1, -1, "DOP_Byte")) +
        "</STRUCTURES><END-OF-PDU-FIELDS><END-OF-PDU-FIELD ID=\"EOPF\">"
        "<SHORT-NAME>EOPF</SHORT-NAME><LONG-NAME>EOPF</LONG-NAME>"
        "<BASIC-STRUCTURE-REF ID-REF=\"STR_Inner\"/></END-OF-PDU-FIELD></END-OF-PDU-FIELDS>";
    // In RQ_Nibbles, "Low" takes bits 0 to 3 and "High" bits 4 to 7 of byte 1, so the two fill
    // exactly one byte. That is the 1 in the HexDump names expected further down.
    std::string const requests =
        Message("REQUESTS", "RQ_Bad", Value("Bad", 1, -1, "DOP_Radix")) +
        Message("REQUESTS", "RQ_Nibbles", Value("Low", 1, 0, "DOP_Nibble") + Value("High", 1, 4, "DOP_Nibble"));
    // The order of the responses matters to the service data test: a PARAM counts as a repeat when
    // an earlier response showed the same shape, so PR_First has to stand before PR_Later.
    // PR_Field puts a PARAM behind a field of open length to provoke an error late in the list.
    std::string const responses =
        Message("POS-RESPONSES", "PR_Status", Value("Status", 1, -1, "DOP_Byte", "DATA")) +
        Message("POS-RESPONSES", "PR_Status2", Value("Status", 1, -1, "DOP_Byte", "DATA")) +
        Message("POS-RESPONSES", "PR_Other", Value("Status", 1, -1, "DOP_Byte2", "DATA")) +
        Message("POS-RESPONSES", "PR_First", Value("Shared", 1, -1, "DOP_Byte", "ID")) +
        Message("POS-RESPONSES", "PR_Later", Value("Shared", 1, -1, "DOP_Byte", "DATA")) +
        Message("POS-RESPONSES", "PR_Nested", Value("Outer", 1, -1, "STR_Outer")) +
        Message("POS-RESPONSES", "PR_Field", Value("Items", 1, -1, "EOPF") + Value("After", 2, -1, "DOP_Byte"));
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
    <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC>)" +
           dictionary + "</DIAG-DATA-DICTIONARY-SPEC>\n<REQUESTS>" + requests + "</REQUESTS>\n<POS-RESPONSES>" +
           responses + "</POS-RESPONSES>\n</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>\n";
}

// Keeps the order of the collection and any duplicates, so comparing the result with a list checks
// count, order and names in one go.
std::vector<std::wstring> Names(ImportTamo::VInterchangeableCollection const& p_collection)
{
    std::vector<std::wstring> names;
    for (ImportTamo::VInterchangeable const& interchangeable : p_collection) {
        names.push_back(interchangeable.GetShortName());
    }
    return names;
}

// The packet of a data object, or null.
ImportTamo::VBasePacketDataType* PacketOf(ImportTamo::VInterchangeable& p_interchangeable)
{
    // Null can come from either step: the object is no data object, or its data type is no packet.
    // A data object without a data type ends in null too, as dynamic_cast passes a null pointer
    // through.
    auto* pDataObject = dynamic_cast<ImportTamo::VDataObject*>(&p_interchangeable);
    return pDataObject == nullptr ? nullptr
                                  : dynamic_cast<ImportTamo::VBasePacketDataType*>(pDataObject->GetDataType());
}

class ListAndDocumentImportTest : public OdxTestSupport::VImporterTest {
protected:
    ListAndDocumentImportTest() : VImporterTest(3) {}

    // Every test starts from Document(). A test that needs another document or target manufacturer
    // loads or creates again in its own body.
    void SetUp() override { LoadAndCreate(Document(), L"BV"); }

    // Looks among the REQUESTs first and then among the RESPONSEs, so an ID must not be used in
    // both lists. The ID has to exist, because the RESPONSE is dereferenced after a check that
    // does not stop the test.
    NODX220::VParamCollection& Params(wchar_t const* p_id)
    {
        NODX220::VRequest* pRequest = mLoad->FindRequest(p_id);
        if (pRequest != nullptr) {
            return pRequest->ParamCollection();
        }
        NODX220::VResponse* pResponse = mLoad->FindResponse(p_id);
        EXPECT_NE(pResponse, nullptr) << "no REQUEST or RESPONSE " << p_id;
        return pResponse->ParamCollection();
    }

    // mResult is handed over as it stands and not reset here. A test that looks at state or
    // message after several imports has to assign a fresh one before each.
    bool ImportCollection(wchar_t const* p_id, bool p_silent)
    {
        return mImporter->ImportParamCollection(mDoc.InterchangeableCollection(), mDoc, *mLayer, Params(p_id),
                                                mNoBitfields, mResult, p_silent);
    }

    // Imports the same PARAMs into the same collection as ImportCollection, but as a list of
    // pointers. Taking them by reference in the loop is essential: the pointers must lead to the
    // PARAMs in the loaded model, not to copies that end with the iteration.
    bool ImportTelegram(wchar_t const* p_id, bool p_silent)
    {
        NODXACCESS::VParamPtrList list;
        for (NODX220::VParam& param : Params(p_id)) {
            list.push_back(&param);
        }
        return mImporter->ImportTelegramTableParams(mDoc.InterchangeableCollection(), mDoc, *mLayer, list,
                                                    mNoBitfields, mResult, p_silent);
    }

    // This operation takes no result object, so what it did can be seen only in mDoc and in the
    // captured log.
    void ImportOdx(bool p_serviceData, bool p_silent)
    {
        mImporter->ImportOdx(mDoc, mLoad->GetDocument(0), p_serviceData, p_silent);
    }

    // Matches anywhere in the line, so callers need not spell out the line's prefix, and a short
    // text also finds longer lines that contain it.
    std::vector<std::wstring> LinesContaining(std::wstring const& p_text) const
    {
        std::vector<std::wstring> lines;
        for (std::wstring const& line : mLog.Texts()) {
            if (line.find(p_text) != std::wstring::npos) {
                lines.push_back(line);
            }
        }
        return lines;
    }

};

// The return value alone tells of success here. Unlike the import of a single PARAM, which sets
// Ok, the list imports do not touch the state when nothing goes wrong.
TEST_F(ListAndDocumentImportTest, SuccessLeavesAFreshResultObjectAsItWas)
{
    for (bool telegram : {false, true}) {
        SCOPED_TRACE(telegram ? "telegram table" : "PARAM collection");
        // Both passes write into the same document; without this the second would find four names
        // instead of two.
        mDoc.InterchangeableCollection().Clear();
        mResult = VImportResultInfo();
        EXPECT_TRUE(telegram ? ImportTelegram(L"PR_Status", false) : ImportCollection(L"PR_Status", false));
        // Failed is simply the state a new VImportResultInfo has, not the outcome of the import.
        EXPECT_EQ(mResult.GetState(), VResultValue::Failed);
        EXPECT_EQ(mResult.GetMessageW(), L"");
        EXPECT_EQ(Names(mDoc.InterchangeableCollection()), (std::vector<std::wstring>{L"SID", L"Status"}));
        EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
    }
}

// Only the telegram table logs its skip, and only when not silent; both
// operations give the rule's message alone.
TEST_F(ListAndDocumentImportTest, CheckerViolationSkipsTheWholeList)
{
    struct VCase {
        bool telegram;
        bool silent;
        bool logged;
    };
    std::wstring const rule(kRuleMessage.begin(), kRuleMessage.end());
    for (VCase const& c : {VCase{true, false, true}, VCase{true, true, false}, VCase{false, false, false},
                           VCase{false, true, false}}) {
        SCOPED_TRACE(std::string(c.telegram ? "telegram" : "collection") + (c.silent ? ", silent" : ""));
        mLog.Clear();
        mResult = VImportResultInfo();
        // A fresh object already says Failed, so the state is set to Ok first. Only then does
        // Failed below show that the import itself wrote it.
        mResult.SetState(VResultValue::Ok);
        EXPECT_FALSE(c.telegram ? ImportTelegram(L"RQ_Bad", c.silent) : ImportCollection(L"RQ_Bad", c.silent));
        EXPECT_EQ(mResult.GetState(), VResultValue::Failed);
        EXPECT_EQ(mResult.GetMessageW(), rule);
        std::vector<std::wstring> const skips = LinesContaining(L"Skipping");
        if (c.logged) {
            // The assertion is fatal because the next line indexes the log, which could otherwise
            // be empty.
            ASSERT_EQ(skips, std::vector<std::wstring>{L"ZAZ Adido: Skipping All Params of Telegramm table. " + rule});
            // The skip has to be the first line written, at level 0.
            EXPECT_EQ(mLog.Lines()[0].level, 0);
        } else {
            EXPECT_TRUE(skips.empty());
        }
        // The constant "SID" stands before the offending PARAM and would convert on its own, yet
        // it is not there either: a checker violation leaves nothing of the list behind. The next
        // test shows an error that behaves differently.
        EXPECT_TRUE(mDoc.InterchangeableCollection().IsEmpty());
        EXPECT_FALSE(VSmidgetsImportEnvironment::GetInstance().HasCurrentWarningContainer());
    }
}

// "After" follows a field of open length, which is noticed only once its data object exists. The
// import returns false, but the three objects made so far, "After" among them, remain, so a caller
// cannot take false to mean an unchanged collection.
TEST_F(ListAndDocumentImportTest, WhatWasCreatedBeforeASkipStays)
{
    EXPECT_FALSE(ImportCollection(L"PR_Field", true));
    EXPECT_EQ(mResult.GetMessageW(),
              L"It is not possible to have a data object 'After' right after a parameter of variable length!");
    EXPECT_EQ(Names(mDoc.InterchangeableCollection()), (std::vector<std::wstring>{L"SID", L"Items", L"After"}));
}

// Sub-byte PARAMs make a bit field whose HexDump data type the option
// names; only the telegram table follows SetHexDumpAsField.
TEST_F(ListAndDocumentImportTest, HexDumpAsFieldIsAnOptionOfTheTelegramTableOnly)
{
    struct VCase {
        bool telegram;
        bool option;
        wchar_t const* hexDump;
    };
    // The first two cases differ in their result, the last two do not: the PARAM collection uses
    // the field type whatever the option says.
    for (VCase const& c : {VCase{true, false, L"HexDump_1_Byte"}, VCase{true, true, L"HexDump_Field_1_Byte"},
                           VCase{false, false, L"HexDump_Field_1_Byte"}, VCase{false, true, L"HexDump_Field_1_Byte"}}) {
        SCOPED_TRACE(std::string(c.telegram ? "telegram" : "collection") + (c.option ? ", option on" : ""));
        mDoc.InterchangeableCollection().Clear();
        // The option belongs to the importer and lasts beyond one import, so each case sets it
        // explicitly, also to false.
        mImporter->SetHexDumpAsField(c.option);
        ASSERT_TRUE(c.telegram ? ImportTelegram(L"RQ_Nibbles", true) : ImportCollection(L"RQ_Nibbles", true));
        // Two objects for three PARAMs: the constant, and one bit field that holds both nibbles.
        // The assertion is fatal because the second element is dereferenced next.
        ASSERT_EQ(mDoc.InterchangeableCollection().Count(), 2u);
        auto* pBitField = dynamic_cast<ImportTamo::VBitField*>(&*std::next(mDoc.InterchangeableCollection().begin()));
        ASSERT_NE(pBitField, nullptr);
        ASSERT_NE(pBitField->GetDataType(), nullptr);
        EXPECT_EQ(pBitField->GetDataType()->GetShortName(), c.hexDump);
    }
}

// Target manufacturers 8 and 9 dissolve packets nested inside the packets of
// the target collection; others keep them.
TEST_F(ListAndDocumentImportTest, NestedPacketsAreFlattenedForTheVagGroupOnly)
{
    struct VCase {
        NODXACCESS::VManufacturer target;
        std::vector<std::wstring> outerMembers;
        bool innerIsPacket;
    };
    // STR_Outer holds "In", over STR_Inner with its one member "B", and then "C". Dissolving "In"
    // puts "B" in its place, giving B, C; keeping it gives In, C.
    for (VCase const& c : {VCase{NODXACCESS::ManufacturerVag9, {L"B", L"C"}, false},
                           VCase{NODXACCESS::ManufacturerVag8, {L"B", L"C"}, false},
                           VCase{NODXACCESS::ManufacturerDefault, {L"In", L"C"}, true}}) {
        SCOPED_TRACE(static_cast<int>(c.target));
        // The target manufacturer is given when the importer is created, so each case needs an
        // importer of its own.
        CreateImporter(c.target);
        mDoc.InterchangeableCollection().Clear();
        ASSERT_TRUE(ImportCollection(L"PR_Nested", true)) << mResult.GetMessageW();
        ASSERT_EQ(Names(mDoc.InterchangeableCollection()), (std::vector<std::wstring>{L"SID", L"Outer"}));
        // "Outer" must still be a packet for each target. It lies directly in the target
        // collection, and flattening starts one level below it.
        ImportTamo::VBasePacketDataType* pOuter = PacketOf(*std::next(mDoc.InterchangeableCollection().begin()));
        ASSERT_NE(pOuter, nullptr);
        EXPECT_EQ(Names(pOuter->InterchangeableCollection()), c.outerMembers);
        // The first member is "B", a plain byte, after flattening, and "In", a packet, without it.
        // This tells a dissolved packet from one that was merely renamed.
        EXPECT_EQ(PacketOf(*pOuter->InterchangeableCollection().begin()) != nullptr, c.innerIsPacket);
    }
}

// The start line is written before the operation takes over its own silent flag and so obeys the
// flag left by the previous one; the done line obeys the new flag. Loud then silent therefore
// gives the start line alone, and silent then loud the done line alone.
TEST_F(ListAndDocumentImportTest, ProgressLinesFollowTheSilentFlagOfTheirMoment)
{
    struct VCase {
        bool previousSilent;
        bool silent;
        std::vector<std::wstring> lines;
    };
    // The start text is also the beginning of the done text, so one search finds both lines, and
    // the full comparison tells them apart.
    std::wstring const start = L"ZAZ Adido: Starting import of smidgets ...";
    std::wstring const done = L"ZAZ Adido: Starting import of smidgets ... done";
    for (VCase const& c : {VCase{false, true, {start}}, VCase{true, false, {done}}, VCase{false, false, {start, done}},
                           VCase{true, true, {}}}) {
        SCOPED_TRACE(std::to_string(c.previousSilent) + " then " + std::to_string(c.silent));
        // The previous operation leaves its silent flag behind.
        VImportResultInfo previous;
        // The import of this byte matters only for the silent flag it leaves behind; its result is
        // not looked at.
        mImporter->Import(mDoc, *mLoad->FindDopBase(L"DOP_Byte"), *mLayer, c.previousSilent, mNoBitfields, previous,
                          false);
        // Must come after the import above, so that its lines are not counted with those of
        // ImportOdx.
        mLog.Clear();
        ImportOdx(false, c.silent);
        EXPECT_EQ(LinesContaining(L"Starting import of smidgets"), c.lines);
        for (auto const& line : mLog.Lines()) {
            if (line.text.find(L"Starting import") != std::wstring::npos) {
                EXPECT_EQ(line.level, 3);
            }
        }
    }
}

// The importer remembers which DOP-BASEs it has converted and uses that memory only while their
// data types are still in the document.
TEST_F(ListAndDocumentImportTest, SecondImportOdxTriesOnlyWhatFailedUnlessTheDocumentLostADataType)
{
    std::wstring const radixSkip = L"Skipping DOP-BASE with ID=\"DOP_Radix\"";
    ImportOdx(false, false);
    // The count after the first pass is the yardstick for the later ones, which keeps the test
    // independent of how many data types the dictionary yields.
    std::size_t const converted = mDoc.DataTypeCollection().Count();
    EXPECT_GT(converted, 0u);
    EXPECT_EQ(LinesContaining(radixSkip).size(), 1u);

    mLog.Clear();
    ImportOdx(false, false);
    // No data type is added, but the skip line appears again: DOP_Radix never got a data type, so
    // it is tried anew in every pass.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), converted);
    EXPECT_EQ(LinesContaining(radixSkip).size(), 1u);

    // A registered data type leaves the document: nothing of the registry is
    // trusted, and every DOP-BASE is converted again.
    mDoc.DataTypeCollection().begin()->Destroy();
    mLog.Clear();
    ImportOdx(false, false);
    // One of the old data types is gone and a full new set is added. With 5 converted at first, 4
    // remain and 5 come on top, which makes 9, or 2 * 5 - 1.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 2 * converted - 1);
    EXPECT_EQ(LinesContaining(radixSkip).size(), 1u);
}

// A shape is made up of things such as the name and the DOP, but not of the SEMANTIC. The first
// PARAM with a given shape decides: "Shared" appears first with ID, which is not imported, and its
// later appearance with DATA is then taken for a repeat, so no "Shared" is expected at all.
TEST_F(ListAndDocumentImportTest, ServiceParamsImportEachShapeOnce)
{
    ImportOdx(true, true);
    // PR_Status2 repeats PR_Status; PR_Other's "Status" has another DOP;
    // PR_Later repeats the shape PR_First showed with another SEMANTIC.
    std::vector<std::wstring> const expected{L"Status", L"Status"};
    // Fatal, because the two elements are dereferenced below.
    ASSERT_EQ(Names(mDoc.InterchangeableCollection()), expected);
    auto it = mDoc.InterchangeableCollection().begin();
    auto* pFirst = dynamic_cast<ImportTamo::VDataObject*>(&*it);
    auto* pSecond = dynamic_cast<ImportTamo::VDataObject*>(&*std::next(it));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // Both objects are called "Status", so only the data type shows which response each came from.
    // The order is that of the responses in the document.
    EXPECT_EQ(pFirst->GetDataType()->GetShortName(), L"DOP_Byte");
    EXPECT_EQ(pSecond->GetDataType()->GetShortName(), L"DOP_Byte2");

    // The keys stay known to the importer: a second pass adds nothing.
    ImportOdx(true, true);
    // The collection is not cleared before the second pass, so an unchanged list means that
    // nothing was appended.
    EXPECT_EQ(Names(mDoc.InterchangeableCollection()), expected);
}

// A DATA-OBJECT-PROP with a warning of the checker (a LINEAR denominator that
// is no whole number, in a document older than 2.2.0), reached twice from a
// STRUCTURE and twice from a REQUEST: its warning comes once per reach.
TEST_F(ListAndDocumentImportTest, CheckerWarningsComeOncePerReach)
{
    std::string const linear =
        "<DATA-OBJECT-PROP ID=\"D_LINEAR\"><SHORT-NAME>D_LINEAR</SHORT-NAME><LONG-NAME>L</LONG-NAME>"
        "<COMPU-METHOD><CATEGORY>LINEAR</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES><COMPU-SCALE>"
        "<COMPU-RATIONAL-COEFFS><COMPU-NUMERATOR><V>0</V><V>1</V></COMPU-NUMERATOR><COMPU-DENOMINATOR><V>2.5</V>"
        "</COMPU-DENOMINATOR></COMPU-RATIONAL-COEFFS></COMPU-SCALE></COMPU-SCALES></COMPU-INTERNAL-TO-PHYS>"
        "</COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
        "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_FLOAT64\"/>"
        "</DATA-OBJECT-PROP>";
    // A document of its own is needed because Document() declares MODEL-VERSION 2.2.0, for which
    // this warning does not arise.
    std::string document =
        R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.1.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
    <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>)" +
        linear + "</DATA-OBJECT-PROPS><STRUCTURES>" +
        Structure("S", 2, Value("P1", 0, -1, "D_LINEAR") + Value("P2", 1, -1, "D_LINEAR")) +
        "</STRUCTURES></DIAG-DATA-DICTIONARY-SPEC><REQUESTS>" +
        Message("REQUESTS", "RQ", Value("P1", 1, -1, "D_LINEAR") + Value("P2", 2, -1, "D_LINEAR")) +
        "</REQUESTS></BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>\n";
    std::wstring const warning =
        L"DOP 'D_LINEAR' uses COMPU-DENOMINATOR value which is different to xsd:unsignedInt (CR228).";
    enum VOperation { eParams, eTelegram, eOdx };
    struct VCase {
        char const* name;
        VOperation operation;
        std::size_t warnings;
    };
    // The request uses D_LINEAR in P1 and in P2, hence 2 for both list imports. The document
    // import adds the DATA-OBJECT-PROP itself to the two PARAMs of STRUCTURE S, hence 3. An
    // importer that reported a DOP just once, on its first conversion, would give 1 throughout.
    for (VCase const& c : {
             VCase{"params, silent", eParams, 2},
             VCase{"telegram, silent", eTelegram, 2},
             // The DATA-OBJECT-PROP on its own, then twice from the STRUCTURE.
             VCase{"odx", eOdx, 3},
         }) {
        SCOPED_TRACE(c.name);
        // Loads again for each case, since an importer that already knew D_LINEAR from the case
        // before could count differently.
        LoadAndCreate(document, L"BV");
        mResult = VImportResultInfo();
        mLog.Clear();
        switch (c.operation) {
        case eParams:
            ImportCollection(L"RQ", true);
            break;
        case eTelegram:
            ImportTelegram(L"RQ", true);
            break;
        case eOdx:
            // Not silent, as the log is the one place where the warnings of this operation can be
            // read.
            ImportOdx(false, false);
            break;
        }
        // std::count returns a signed type; the cast avoids mixing signed and unsigned in the sum
        // and the comparison.
        std::size_t const inResult = static_cast<std::size_t>(
            std::count(mResult.GetWarnings().begin(), mResult.GetWarnings().end(), warning));
        // Adds up both places a warning can go. The silent list imports put theirs into the result
        // object; the document import leaves mResult fresh, so its share is 0 and its 3 come from
        // the log.
        EXPECT_EQ(inResult + LinesContaining(warning).size(), c.warnings);
    }
}

// A BASE-VARIANT of DOP-BASEs only.
std::string DictionaryDocument(std::string const& p_dictionary)
{
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<ODX xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" MODEL-VERSION="2.2.0">
  <DIAG-LAYER-CONTAINER ID="DLC"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>
    <BASE-VARIANT ID="BV"><SHORT-NAME>BV</SHORT-NAME>
      <DIAG-DATA-DICTIONARY-SPEC>)" +
           p_dictionary + "</DIAG-DATA-DICTIONARY-SPEC>\n</BASE-VARIANT></BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>\n";
}

// STRUCTUREs S0 to S<levels - 1>, written top first, each holding the next
// and the last a byte.
std::string StructureChain(int p_levels)
{
    // Three levels give S0 over S1 over S2 over DOP_Byte. As the top is written first, each
    // reference points forward to a STRUCTURE that comes later in the collection, the worst order
    // for an import that simply goes through the list.
    std::string structures;
    for (int level = 0; level < p_levels; ++level) {
        std::string const next = level + 1 < p_levels ? "S" + std::to_string(level + 1) : "DOP_Byte";
        structures += Structure("S" + std::to_string(level), 1, Value("P", 0, -1, next));
    }
    return "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" + structures +
           "</STRUCTURES>";
}

// STRUCTUREs S0 to S<levels - 1>, each holding a MUX (p_through "MUX") or an
// END-OF-PDU-FIELD (p_through "FIELD") whose CASE or items are the next
// STRUCTURE; the last STRUCTURE holds a byte.
std::string ChainThrough(std::string const& p_through, int p_levels)
{
    // Two levels give S0, H0, S1, H1, S_End, with DOP_Byte at the bottom. Two strings are
    // collected because STRUCTUREs and their holders belong in separate lists of the document.
    std::string structures;
    std::string holders;
    for (int level = 0; level < p_levels; ++level) {
        std::string const id = std::to_string(level);
        // The last holder leads to S_End, which holds the byte directly. So there are p_levels
        // holders but p_levels + 1 STRUCTUREs.
        std::string const next = level + 1 < p_levels ? "S" + std::to_string(level + 1) : "S_End";
        structures += Structure("S" + id, 2, Value("P", 0, -1, "H" + id));
        // The key takes byte 0 and the CASE starts at byte 1. Any p_through other than "MUX" ends
        // up in the other branch and makes fields.
        if (p_through == "MUX") {
            holders += "<MUX ID=\"H" + id + "\"><SHORT-NAME>H" + id +
                       "</SHORT-NAME><LONG-NAME>H</LONG-NAME><BYTE-POSITION>1</BYTE-POSITION><SWITCH-KEY>"
                       "<BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"DOP_Byte\"/></SWITCH-KEY>"
                       "<CASES><CASE><SHORT-NAME>C</SHORT-NAME><STRUCTURE-REF ID-REF=\"" +
                       next + "\"/><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT></CASE></CASES></MUX>\n";
        } else {
            holders += "<END-OF-PDU-FIELD ID=\"H" + id + "\"><SHORT-NAME>H" + id +
                       "</SHORT-NAME><LONG-NAME>H</LONG-NAME><BASIC-STRUCTURE-REF ID-REF=\"" + next +
                       "\"/></END-OF-PDU-FIELD>\n";
        }
    }
    structures += Structure("S_End", 1, Value("P", 0, -1, "DOP_Byte"));
    std::string const list = p_through == "MUX" ? "MUXS" : "END-OF-PDU-FIELDS";
    return "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" + structures +
           "</STRUCTURES><" + list + ">" + holders + "</" + list + ">";
}

// Every DOP-BASE of ChainThrough, in no particular order.
std::vector<std::wstring> ChainThroughIds(int p_levels)
{
    // Two fixed IDs and two per level: 500 levels give 1002.
    std::vector<std::wstring> ids{L"DOP_Byte", L"S_End"};
    for (int level = 0; level < p_levels; ++level) {
        ids.push_back(L"S" + std::to_wstring(level));
        ids.push_back(L"H" + std::to_wstring(level));
    }
    // Sorted as text, so S10 comes before S2. The test sorts the imported IDs in the same way
    // before it compares.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// ChainThrough in the layer's order: S0's conversion makes the data types of
// every MUX or field below it, innermost first; then each STRUCTURE on its own.
std::vector<std::wstring> ChainThroughInOrder(int p_levels)
{
    // For 3 levels: DOP_Byte, H2, H1, H0, S0, S1, S2, S_End.
    std::vector<std::wstring> ids{L"DOP_Byte"};
    for (int level = p_levels - 1; level >= 0; --level) {
        ids.push_back(L"H" + std::to_wstring(level));
    }
    for (int level = 0; level < p_levels; ++level) {
        ids.push_back(L"S" + std::to_wstring(level));
    }
    ids.push_back(L"S_End");
    return ids;
}

// The order expected for StructureChain, what is held before its holder: 3 levels give DOP_Byte,
// S2, S1, S0, the reverse of how they are written.
std::vector<std::wstring> ChainIds(int p_levels)
{
    std::vector<std::wstring> ids{L"DOP_Byte"};
    for (int level = p_levels - 1; level >= 0; --level) {
        ids.push_back(L"S" + std::to_wstring(level));
    }
    return ids;
}

// Has no SetUp: each case brings its own dictionary, so the tests load the model and create the
// importer inside their loops.
class DocumentDopBaseOrderTest : public OdxTestSupport::VImporterTest {
protected:
    DocumentDopBaseOrderTest() : VImporterTest(0) {}
};

TEST_F(DocumentDopBaseOrderTest, EveryStructureBecomesADataTypeAfterWhatItHolds)
{
    // The name is shown by SCOPED_TRACE when a case fails. anyOrder has a default so that cases
    // with a fixed order can leave it out.
    struct VCase {
        char const* name;
        std::string dictionary;
        // The ODX IDs of the data types in document order.
        std::vector<std::wstring> dataTypes;
        // The DOP-BASEs skipped, in the order of their skip lines.
        std::vector<std::wstring> skipped;
        // Only which data types there are counts, not their order.
        bool anyOrder = false;
    };
    // Both STRUCTUREs start with a constant. Converting STR_Outer first makes the data type of its
    // own constant, then goes into STR_Inner and makes the one there. These are the two empty IDs,
    // and STR_Inner and STR_Outer are completed after them.
    std::string const constantFirst =
        "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" +
        Structure("STR_Outer", 2, CodedConstSid() + Value("In", 1, -1, "STR_Inner")) +
        Structure("STR_Inner", 2, CodedConstSid() + Value("B", 1, -1, "DOP_Byte")) + "</STRUCTURES>";
    // STR_Other stands before STR_Inner in the collection, but STR_Outer names STR_Inner first.
    // Since STR_Inner is expected first, the order of the PARAMs decides and not that of the
    // collection.
    std::string const outOfOrder =
        "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" +
        Structure("STR_Outer", 2, Value("In", 0, -1, "STR_Inner") + Value("Other", 1, -1, "STR_Other")) +
        Structure("STR_Other", 1, Value("B", 0, -1, "DOP_Byte")) +
        Structure("STR_Inner", 1, Value("B", 0, -1, "DOP_Byte")) + "</STRUCTURES>";
    // Apart from the cycle, STR_A also holds a byte that converts without trouble. It gets no data
    // type all the same: one PARAM that cannot be converted is enough to skip the STRUCTURE.
    std::string const cycle = "<DATA-OBJECT-PROPS>" + Dop("DOP_Byte", 8) + "</DATA-OBJECT-PROPS><STRUCTURES>" +
                              Structure("STR_A", 2, Value("B", 0, -1, "STR_B") + Value("C", 1, -1, "DOP_Byte")) +
                              Structure("STR_B", 1, Value("A", 0, -1, "STR_A")) + "</STRUCTURES>";
    for (VCase const& c : {
             // Far deeper than conversions nest.
             VCase{"chain of 1000", StructureChain(1000), ChainIds(1000), {}},
             VCase{"chain of 3", StructureChain(3), ChainIds(3), {}},
             // What a STRUCTURE holds comes first, in the order of its PARAMs.
             VCase{"held after the holder",
                   outOfOrder,
                   {L"DOP_Byte", L"STR_Inner", L"STR_Other", L"STR_Outer"},
                   {}},
             // Within the nesting limit the DOP-BASEs are imported in the
             // order of the collection, each converting what it holds: the
             // constant's data type comes before what the STRUCTURE holds.
             VCase{"constant before a held STRUCTURE",
                   constantFirst,
                   {L"DOP_Byte", L"", L"", L"STR_Inner", L"STR_Outer"},
                   {}},
             // Chains through MUX cases and field items far deeper than
             // conversions nest.
             VCase{"chain of 500 through MUX cases", ChainThrough("MUX", 500), ChainThroughIds(500), {}, true},
             VCase{"chain of 500 through fields", ChainThrough("FIELD", 500), ChainThroughIds(500), {}, true},
             // Up to the limit (S0 and 63 MUXes are 64 levels; the byte is
             // converted first) in the layer's order; one level more,
             // converted whole.
             VCase{"chain of 3 through MUX cases", ChainThrough("MUX", 3), ChainThroughInOrder(3), {}},
             VCase{"chain of 63 through MUX cases", ChainThrough("MUX", 63), ChainThroughInOrder(63), {}},
             VCase{"chain of 63 through fields", ChainThrough("FIELD", 63), ChainThroughInOrder(63), {}},
             VCase{"chain of 64 through MUX cases", ChainThrough("MUX", 64), ChainThroughIds(64), {}, true},
             // The cycle is reported, not followed without end; STR_A comes
             // first in the collection.
             VCase{"cycle", cycle, {L"DOP_Byte"}, {L"STR_A", L"STR_B"}},
         }) {
        SCOPED_TRACE(c.name);
        LoadAndCreate(DictionaryDocument(c.dictionary), L"BV");
        ImportTamo::VImportDoc doc;
        // The document is new in every case, so the importer must not count anything as already
        // converted.
        mImporter->ClearImportedDops();
        mLog.Clear();
        // Not silent, because the skipped DOP-BASEs are read from the log.
        mImporter->ImportOdx(doc, mLoad->GetDocument(0), false, false);

        std::vector<std::wstring> ids;
        for (ImportTamo::VDataType const& dataType : doc.DataTypeCollection()) {
            // A data type without an ODX ID, such as that of a constant, enters the list as an
            // empty string and takes part in the comparison.
            ids.push_back(dataType.GetOdxId());
        }
        if (c.anyOrder) {
            std::sort(ids.begin(), ids.end());
        }
        EXPECT_EQ(ids, c.dataTypes);
        std::vector<std::wstring> skipped;
        std::wstring const prefix = L"Skipping DOP-BASE with ID=\"";
        for (std::wstring const& line : mLog.Texts()) {
            std::size_t const at = line.find(prefix);
            if (at != std::wstring::npos) {
                std::size_t const begin = at + prefix.size();
                // Cuts out what lies between the opening quote, with which the prefix ends, and
                // the next one: ID="STR_A" gives STR_A.
                skipped.push_back(line.substr(begin, line.find(L'"', begin) - begin));
                // A skip line for another reason fails here even in a case that expects skips.
                EXPECT_NE(line.find(L"DOP has cyclic references."), std::wstring::npos) << line;
            }
        }
        EXPECT_EQ(skipped, c.skipped);
    }
}

// A chain whose last STRUCTURE cannot convert: each STRUCTURE above it is
// skipped, with one line of its own, and each line names the reason at the
// bottom once, however deep the chain (within the nesting limit and past it).
TEST_F(DocumentDopBaseOrderTest, ASkipBelowIsLoggedOnceForEachDopAndEmbedsItsReasonOnce)
{
    // The PARAMs are all named "P", but only that of the last STRUCTURE has a reference that leads
    // nowhere, so this text can come only from the bottom of the chain.
    std::wstring const reason = L"Could not resolve DOP-BASE reference for VALUE 'P'";
    // 3 and 40 lie within the nesting limit of 64 levels, 300 beyond it, so both ways of
    // converting a chain have to log alike.
    for (int const levels : {3, 40, 300}) {
        SCOPED_TRACE(levels);
        std::string structures;
        for (int level = 0; level < levels; ++level) {
            std::string const next = level + 1 < levels ? "S" + std::to_string(level + 1) : "MISSING";
            structures += Structure("S" + std::to_string(level), 1, Value("P", 0, -1, next));
        }
        LoadAndCreate(DictionaryDocument("<STRUCTURES>" + structures + "</STRUCTURES>"), L"BV");
        ImportTamo::VImportDoc doc;
        mImporter->ClearImportedDops();
        mLog.Clear();
        mImporter->ImportOdx(doc, mLoad->GetDocument(0), false, false);

        // The dictionary holds nothing but the chain, and the chain fails from the bottom up, so
        // no data type may be left in the document.
        EXPECT_EQ(doc.DataTypeCollection().Count(), 0u);
        std::vector<std::wstring> skipped;
        // Goes through every captured line, not just those that match: a line of any other kind
        // fails the test.
        for (std::wstring const& line : mLog.Texts()) {
            std::wstring const prefix = L"Could not create DataType out of DOP '";
            std::size_t const at = line.find(prefix);
            ASSERT_NE(at, std::wstring::npos) << std::string(line.begin(), line.end());
            std::size_t const begin = at + prefix.size();
            skipped.push_back(line.substr(begin, line.find(L'\'', begin) - begin));
            std::size_t const first = line.find(reason);
            EXPECT_NE(first, std::wstring::npos);
            // Searching again one character further on finds a second copy of the reason. One
            // would turn up if a STRUCTURE wrapped the message of the one below together with a
            // reason of its own.
            EXPECT_EQ(line.find(reason, first + 1), std::wstring::npos);
        }
        // Only the set of skipped STRUCTUREs counts, not the order in which they are logged. Both
        // lists are sorted as text, so S10 stands before S2 in each.
        std::sort(skipped.begin(), skipped.end());
        std::vector<std::wstring> expected;
        for (int level = 0; level < levels; ++level) {
            expected.push_back(L"S" + std::to_wstring(level));
        }
        std::sort(expected.begin(), expected.end());
        // Equal lists also mean one line per STRUCTURE, since a second line for the same one would
        // make the list longer than expected.
        EXPECT_EQ(skipped, expected);
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
