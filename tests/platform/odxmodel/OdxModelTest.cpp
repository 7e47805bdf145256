// The fixed facts of the object model: tag numbers, enumeration values, ODX
// defaults, number widths, exact texts, processing instructions, collection
// orders and the parent chain.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "OdxTestSupport.h"
#include "odxmodel/OdxFactory.h"
#include "odxmodel/OdxLoader.h"

using namespace NODX220;
using odxtest::Dop;
using odxtest::Layer;
using odxtest::Load;

namespace {

// Several objects may share a SHORT-NAME, so each hit is tried and those of another class are
// passed over; the first VDataObjectProp wins. A missing name throws, which Google Test reports as
// a failure of that test, so callers need no null check. The reference points into the loaded
// model and must not be used after p_load is gone.
VDataObjectProp& DopNamed(const VOdxLoad& p_load, const std::wstring& p_name)
{
    for (VDopBase* pDop : odxtest::Ddds(p_load).FindDopBases(p_name)) {
        if (auto* pDataObjectProp = dynamic_cast<VDataObjectProp*>(pDop)) {
            return *pDataObjectProp;
        }
    }
    throw std::runtime_error("no DOP " + std::string(p_name.begin(), p_name.end()));
}

// p_name serves as both ID and SHORT-NAME, so it must be unique within a test. p_coded and
// p_physical are whole XML elements and are put in unchanged, in that order, after a COMPU-METHOD
// that is fixed to IDENTICAL.
std::string DopWithTypes(const std::string& p_name, const std::string& p_coded, const std::string& p_physical)
{
    return "<DATA-OBJECT-PROP ID=\"" + p_name + "\"><SHORT-NAME>" + p_name +
           "</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>" + p_coded + p_physical +
           "</DATA-OBJECT-PROP>";
}

}  // namespace

// A few numbers are pinned by hand, so that inserting a tag in the middle of the list is noticed.
// The lookup has no failure path of its own: an unknown name gives eTagNone, and eTagNone gives an
// empty name and not a null pointer.
TEST(OdxTags, FixedNumbersAndNames)
{
    EXPECT_EQ(eTagDopRef, 181);
    EXPECT_EQ(eTagOdxlink, 449);
    EXPECT_EQ(eTagRequest, 544);
    EXPECT_STREQ(GetOdxTagName(eTagDopRef), "DOP-REF");
    EXPECT_STREQ(GetOdxTagName(eTagNone), "");
    EXPECT_EQ(GetOdxTagFromName("DATA-OBJECT-PROP"), eTagDataObjectProp);
    EXPECT_EQ(GetOdxTagFromName("NO-SUCH-ELEMENT"), eTagNone);
// Expanded once for each entry of ODXMODEL_TAG_LIST, so new tags are covered without a change
// here. The list hands over three arguments, hence p_value must stay although the body has no use
// for it. The name goes to its number and back, which also shows up two tags that share a name.
#define ODXTEST_ROUND_TRIP(p_id, p_name, p_value)              \
    EXPECT_EQ(GetOdxTagFromName(p_name), p_id) << p_name;      \
    EXPECT_STREQ(GetOdxTagName(p_id), p_name);
    ODXMODEL_TAG_LIST(ODXTEST_ROUND_TRIP)
#undef ODXTEST_ROUND_TRIP
}

TEST(OdxEnumerations, NumbersTheImporterTests)
{
    // Plain int members let values of many different enumerations share one table. Equal names do
    // not mean equal numbers: A_UNICODE2STRING is 4 as a physical type and 6 as a coded one, and
    // A_BYTEFIELD is 5 and 7, so a value of one enumeration must not be compared with the other.
    // NONE (10) is an encoding that was given, eEncodingNotGiven (11) the lack of one.
    struct {
        int mValue;
        int mExpected;
    } const cases[] = {
        {VPhysicalType::A_INT32, 0}, {VPhysicalType::A_UINT32, 1}, {VPhysicalType::A_FLOAT32, 2},
        {VPhysicalType::A_FLOAT64, 3}, {VPhysicalType::A_UNICODE2STRING, 4}, {VPhysicalType::A_BYTEFIELD, 5},
        {VDiagCodedType::A_INT32, 0}, {VDiagCodedType::A_UINT32, 1}, {VDiagCodedType::A_FLOAT32, 2},
        {VDiagCodedType::A_FLOAT64, 3}, {VDiagCodedType::A_ASCIISTRING, 4}, {VDiagCodedType::A_UTF8STRING, 5},
        {VDiagCodedType::A_UNICODE2STRING, 6}, {VDiagCodedType::A_BYTEFIELD, 7},
        {VDiagCodedType::BCD_P, 0}, {VDiagCodedType::BCD_UP, 1}, {VDiagCodedType::ONE_C, 2},
        {VDiagCodedType::TWO_C, 3}, {VDiagCodedType::SM, 4}, {VDiagCodedType::UTF_8, 5}, {VDiagCodedType::UCS_2, 6},
        {VDiagCodedType::ISO_8859_1, 7}, {VDiagCodedType::ISO_8859_2, 8}, {VDiagCodedType::WINDOWS_1252, 9},
        {VDiagCodedType::NONE, 10}, {VDiagCodedType::eEncodingNotGiven, 11},
        {VCompuMethod::IDENTICAL, 0}, {VCompuMethod::LINEAR, 1}, {VCompuMethod::SCALE_LINEAR, 2},
        {VCompuMethod::TEXTTABLE, 3}, {VCompuMethod::COMPUCODE, 4}, {VCompuMethod::TAB_INTP, 5},
        {VCompuMethod::RAT_FUNC, 6}, {VCompuMethod::SCALE_RAT_FUNC, 7},
        {VLimit::OPEN, 0}, {VLimit::CLOSED, 1}, {VLimit::INFINITE, 2},
        {VScaleConstr::VALID, 0}, {VScaleConstr::NOT_VALID, 1}, {VScaleConstr::NOT_DEFINED, 2},
        {VScaleConstr::NOT_AVAILABLE, 3},
        {VMinMaxLengthType::END_OF_PDU, 0}, {VMinMaxLengthType::ZERO, 1}, {VMinMaxLengthType::HEX_FF, 2},
        {VPhysicalType::HEX, 0}, {VPhysicalType::DEC, 1}, {VPhysicalType::BIN, 2}, {VPhysicalType::OCT, 3},
        {VTableEntry::KEY, 0}, {VTableEntry::STRUCT, 1},
    };
    for (const auto& entry : cases) {
        EXPECT_EQ(entry.mValue, entry.mExpected);
    }
}

// The loader maps every ODX spelling to its number.
TEST(OdxEnumerations, LoadedValues)
{
    // In these arrays the position is the expected number: the loops write entry i into a DOP
    // named after i and later expect the getter to return i. The spellings must therefore stay in
    // the order of the enumerations, and each loop bound must equal the length of its array.
    const char* const physical[] = {"A_INT32", "A_UINT32", "A_FLOAT32", "A_FLOAT64", "A_UNICODE2STRING",
                                    "A_BYTEFIELD"};
    const char* const coded[] = {"A_INT32",      "A_UINT32",         "A_FLOAT32",  "A_FLOAT64",
                                 "A_ASCIISTRING", "A_UTF8STRING", "A_UNICODE2STRING", "A_BYTEFIELD"};
    const char* const encodings[] = {"BCD-P", "BCD-UP",     "1C",         "2C",           "SM",  "UTF-8",
                                     "UCS-2", "ISO-8859-1", "ISO-8859-2", "WINDOWS-1252", "NONE"};
    const char* const categories[] = {"IDENTICAL", "LINEAR",   "SCALE-LINEAR", "TEXTTABLE",
                                      "COMPUCODE", "TAB-INTP", "RAT-FUNC",     "SCALE-RAT-FUNC"};
    const char* const radixes[] = {"HEX", "DEC", "BIN", "OCT"};
    const char* const terminations[] = {"END-OF-PDU", "ZERO", "HEX-FF"};
    std::string ddds;
    // The letter in the name tells which property is varied: P physical type, C coded type, E
    // encoding, R radix, T termination, K category. All else is held constant within a group, so a
    // wrong number points at one mapping.
    for (int i = 0; i < 6; ++i) {
        ddds += DopWithTypes("P" + std::to_string(i),
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                             "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
                             "<PHYSICAL-TYPE BASE-DATA-TYPE=\"" + std::string(physical[i]) + "\"/>");
    }
    for (int i = 0; i < 8; ++i) {
        ddds += DopWithTypes("C" + std::to_string(i),
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"" +
                                 std::string(coded[i]) + "\"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
                             "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>");
    }
    for (int i = 0; i < 11; ++i) {
        ddds += DopWithTypes("E" + std::to_string(i),
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\" "
                             "BASE-TYPE-ENCODING=\"" +
                                 std::string(encodings[i]) + "\"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
                             "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>");
    }
    for (int i = 0; i < 4; ++i) {
        ddds += DopWithTypes("R" + std::to_string(i),
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                             "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
                             "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\" DISPLAY-RADIX=\"" + std::string(radixes[i]) +
                                 "\"/>");
    }
    // TERMINATION belongs to the MIN-MAX-LENGTH-TYPE, so this group uses another xsi:type than the
    // rest. The check further down therefore casts to VMinMaxLengthType.
    for (int i = 0; i < 3; ++i) {
        ddds += DopWithTypes("T" + std::to_string(i),
                             "<DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\" "
                             "TERMINATION=\"" +
                                 std::string(terminations[i]) + "\"><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>",
                             "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\"/>");
    }
    std::string categoryDops;
    // Written out in full, because DopWithTypes() fixes the category to IDENTICAL and here the
    // category is what varies.
    for (int i = 0; i < 8; ++i) {
        categoryDops += "<DATA-OBJECT-PROP ID=\"K" + std::to_string(i) + "\"><SHORT-NAME>K" + std::to_string(i) +
                        "</SHORT-NAME><COMPU-METHOD><CATEGORY>" + categories[i] +
                        "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" "
                        "BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>"
                        "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/></DATA-OBJECT-PROP>";
    }
    // One constraint that covers the interval types and the validities. The INFINITE limit is an
    // empty element: it has a type but no value. The four SCALE-CONSTRs stand in the order of
    // their numbers, which the comparison with 0, 1, 2, 3 below depends on.
    const std::string constrained =
        Dop("lim", "Limits",
            "<INTERNAL-CONSTR><LOWER-LIMIT INTERVAL-TYPE=\"OPEN\">0</LOWER-LIMIT>"
            "<UPPER-LIMIT INTERVAL-TYPE=\"INFINITE\"/><SCALE-CONSTRS>"
            "<SCALE-CONSTR VALIDITY=\"VALID\"><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT></SCALE-CONSTR>"
            "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">2</LOWER-LIMIT>"
            "<UPPER-LIMIT>2</UPPER-LIMIT></SCALE-CONSTR>"
            "<SCALE-CONSTR VALIDITY=\"NOT-DEFINED\"><LOWER-LIMIT>3</LOWER-LIMIT><UPPER-LIMIT>3</UPPER-LIMIT></SCALE-CONSTR>"
            "<SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\"><LOWER-LIMIT>4</LOWER-LIMIT><UPPER-LIMIT>4</UPPER-LIMIT>"
            "</SCALE-CONSTR></SCALE-CONSTRS></INTERNAL-CONSTR>");
    // No element in this text has the ID x. The check for errors after loading still has to hold,
    // so a reference that leads nowhere must not count as an error.
    const std::string requests =
        "<REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>"
        "<PARAM xsi:type=\"TABLE-ENTRY\"><SHORT-NAME>E0</SHORT-NAME><TARGET>KEY</TARGET>"
        "<TABLE-ROW-REF ID-REF=\"x\"/></PARAM>"
        "<PARAM xsi:type=\"TABLE-ENTRY\"><SHORT-NAME>E1</SHORT-NAME><TARGET>STRUCT</TARGET>"
        "<TABLE-ROW-REF ID-REF=\"x\"/></PARAM></PARAMS></REQUEST></REQUESTS>";
    const auto pLoad =
        Load(Layer("<DATA-OBJECT-PROPS>" + ddds + categoryDops + constrained + "</DATA-OBJECT-PROPS>", requests));
    // Stops here with the diagnostics as the message, since the lines below follow pointers that a
    // failed load might not have set.
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);

    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(DopNamed(*pLoad, L"P" + std::to_wstring(i)).GetPhysicalType()->GetBaseDataType(), i);
    }
    // Coded types and categories share a loop because there are eight of each.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(DopNamed(*pLoad, L"C" + std::to_wstring(i)).GetDiagCodedType()->GetBaseDataType(), i);
        EXPECT_EQ(DopNamed(*pLoad, L"K" + std::to_wstring(i)).GetCompuMethod()->GetCategory(), i);
    }
    for (int i = 0; i < 11; ++i) {
        VDiagCodedType* pType = DopNamed(*pLoad, L"E" + std::to_wstring(i)).GetDiagCodedType();
        // The number alone is not enough: the Has method must also say that the attribute was
        // given. That holds for "NONE" too, which is a spelled-out choice with number 10 and not
        // the same as a missing attribute.
        EXPECT_TRUE(pType->HasBaseTypeEncoding());
        EXPECT_EQ(pType->GetBaseTypeEncoding(), i);
    }
    for (int i = 0; i < 4; ++i) {
        VPhysicalType* pType = DopNamed(*pLoad, L"R" + std::to_wstring(i)).GetPhysicalType();
        EXPECT_TRUE(pType->HasDisplayRadix());
        EXPECT_EQ(pType->GetDisplayRadix(), i);
    }
    for (int i = 0; i < 3; ++i) {
        auto* pType = dynamic_cast<VMinMaxLengthType*>(DopNamed(*pLoad, L"T" + std::to_wstring(i)).GetDiagCodedType());
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetTermination(), i);
    }
    VInternalConstr* pConstr = DopNamed(*pLoad, L"Limits").GetInternalConstr();
    EXPECT_EQ(pConstr->GetLowerLimit()->GetIntervalType(), VLimit::OPEN);
    EXPECT_EQ(pConstr->GetUpperLimit()->GetIntervalType(), VLimit::INFINITE);
    std::vector<int> validities;
    for (VScaleConstr& constr : pConstr->ScaleConstrCollection()) {
        validities.push_back(constr.GetValidity());
    }
    EXPECT_EQ(validities, (std::vector<int>{0, 1, 2, 3}));

    VRequest* pRequest = pLoad->FindRequest(L"rq");
    ASSERT_NE(pRequest, nullptr);
    // The static_cast is valid only because both PARAMs are written with xsi:type TABLE-ENTRY
    // above; another type there would make it undefined behaviour.
    EXPECT_EQ(static_cast<VTableEntry*>(VOdxLoad::FindParam(*pRequest, L"E0"))->GetTarget(), VTableEntry::KEY);
    EXPECT_EQ(static_cast<VTableEntry*>(VOdxLoad::FindParam(*pRequest, L"E1"))->GetTarget(), VTableEntry::STRUCT);
}

// For each optional attribute two things are fixed: the Has method says no, and the getter still
// returns a usable default. Code that has to tell a default from a given value must ask the Has
// method first.
TEST(OdxDefaults, AbsentAttributes)
{
    const std::string ddds =
        "<DTC-DOPS><DTC-DOP ID=\"dd\"><SHORT-NAME>DD</SHORT-NAME>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>24</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
        "</COMPU-METHOD><DTCS/></DTC-DOP></DTC-DOPS>"
        "<DATA-OBJECT-PROPS>" +
        Dop("d", "D",
            "<INTERNAL-CONSTR><LOWER-LIMIT>1</LOWER-LIMIT></INTERNAL-CONSTR>") +
        "</DATA-OBJECT-PROPS>"
        "<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>S</SHORT-NAME></STRUCTURE>"
        "<STRUCTURE ID=\"h\" IS-VISIBLE=\"false\"><SHORT-NAME>H</SHORT-NAME></STRUCTURE></STRUCTURES>"
        "<MUXS><MUX ID=\"m\"><SHORT-NAME>M</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><SWITCH-KEY>"
        "<BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"d\"/></SWITCH-KEY></MUX></MUXS>";
    const auto pLoad = Load(Layer(ddds));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);

    VDataObjectProp& dop = DopNamed(*pLoad, L"D");
    VDiagCodedType* pCoded = dop.GetDiagCodedType();
    EXPECT_FALSE(pCoded->HasIsHighLowByteOrder());
    // Without the attribute the byte order counts as high-low, so a caller may use the getter
    // without asking first.
    EXPECT_TRUE(pCoded->GetIsHighLowByteOrder());
    EXPECT_FALSE(pCoded->HasBaseTypeEncoding());
    EXPECT_EQ(pCoded->GetBaseTypeEncoding(), 11);
    EXPECT_FALSE(dop.GetPhysicalType()->HasDisplayRadix());
    // Here there is no default to rely on: the getter gives something outside 0 to 3, the range of
    // the four radixes. The test leaves the exact number open, so callers should ask
    // HasDisplayRadix() and not compare with a particular value.
    EXPECT_FALSE(dop.GetPhysicalType()->GetDisplayRadix() >= 0 && dop.GetPhysicalType()->GetDisplayRadix() <= 3);
    EXPECT_FALSE(dop.GetPhysicalType()->HasPrecision());
    EXPECT_FALSE(dop.GetInternalConstr()->GetLowerLimit()->HasIntervalType());
    EXPECT_EQ(dop.GetInternalConstr()->GetLowerLimit()->GetIntervalType(), VLimit::CLOSED);

    auto& ddd = odxtest::Ddds(*pLoad);
    // The default for visibility depends on the class: a STRUCTURE without IS-VISIBLE is visible,
    // a MUX or DTC-DOP without it is not. The second STRUCTURE shows that a given "false"
    // overrides the default.
    EXPECT_TRUE(ddd.StructureCollection()[0].IsVisible());
    EXPECT_FALSE(ddd.StructureCollection()[1].IsVisible());
    EXPECT_FALSE(ddd.MuxCollection()[0].IsVisible());
    EXPECT_FALSE(ddd.DtcDopCollection()[0].IsVisible());
}

// Values on both sides of each limit. Those that fit must arrive whole; those that do not must
// leave the field unset and give an error, while the element itself stays in its collection.
TEST(OdxNumbers, UnsignedSixtyFourBitAndLevel)
{
    // The numbers are chosen so that a cut would show. 4294967552 is 2 to the 32nd plus 256 and
    // would shrink to 256 in 32 bits; 4294967296 would shrink to 0. 18446744073709551615 is the
    // largest value of 64 bits, and the last BIT-LENGTH is one more than that.
    const std::string ddds =
        "<DTC-DOPS><DTC-DOP ID=\"dd\"><SHORT-NAME>DD</SHORT-NAME>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>"
        "18446744073709551615</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
        "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD><DTCS>"
        "<DTC ID=\"t1\"><SHORT-NAME>T1</SHORT-NAME><TROUBLE-CODE>4294967552</TROUBLE-CODE><TEXT>a</TEXT>"
        "<LEVEL>255</LEVEL></DTC>"
        "<DTC ID=\"t2\"><SHORT-NAME>T2</SHORT-NAME><TROUBLE-CODE>1</TROUBLE-CODE><TEXT>b</TEXT>"
        "<LEVEL>256</LEVEL></DTC></DTCS></DTC-DOP></DTC-DOPS>"
        "<STRUCTURES><STRUCTURE ID=\"s\"><SHORT-NAME>S</SHORT-NAME><PARAMS>"
        "<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>R</SHORT-NAME><BYTE-POSITION>4294967296</BYTE-POSITION>"
        "<BIT-LENGTH>4294967296</BIT-LENGTH></PARAM>"
        "<PARAM xsi:type=\"RESERVED\"><SHORT-NAME>X</SHORT-NAME><BIT-LENGTH>18446744073709551616</BIT-LENGTH>"
        "</PARAM></PARAMS></STRUCTURE></STRUCTURES>";
    // Errors are expected in this load, so unlike most tests here it does not ask for a load
    // without them.
    const auto pLoad = Load(Layer(ddds));
    auto& ddd = odxtest::Ddds(*pLoad);
    VDtcDop& dtcDop = ddd.DtcDopCollection()[0];
    EXPECT_EQ(static_cast<VStandardLengthType*>(dtcDop.GetDiagCodedType())->GetBitLength(),
              18446744073709551615ull);
    VDtc* pFirst = dtcDop.DtcProxyCollection()[0].AsDtc();
    VDtc* pSecond = dtcDop.DtcProxyCollection()[1].AsDtc();
    EXPECT_EQ(pFirst->GetTroubleCode(), 4294967552ull);
    EXPECT_TRUE(pFirst->HasLevel());
    // 255 needs all eight bits; in a signed 8-bit field it would come back as -1.
    EXPECT_EQ(pFirst->GetLevel(), 255);
    // 256 cut to eight bits would be 0, which looks like a real level. The field stays unset
    // instead, and the error below carries the number that was refused.
    EXPECT_FALSE(pSecond->HasLevel());
    EXPECT_TRUE(odxtest::HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"LEVEL 256 does not fit in 8 bits"));

    VParamCollection& params = ddd.StructureCollection()[0].ParamCollection();
    auto* pReserved = static_cast<VReserved*>(params.Get(0));
    EXPECT_EQ(pReserved->GetBytePosition(), 4294967296ull);
    EXPECT_EQ(pReserved->GetBitLength(), 4294967296ull);
    auto* pTooLarge = static_cast<VReserved*>(params.Get(1));
    // The PARAM is still there at index 1, so one bad number does not shift the positions of its
    // neighbours; only its BIT-LENGTH is missing.
    EXPECT_FALSE(pTooLarge->HasBitLength());
    EXPECT_TRUE(odxtest::HasDiagnostic(*pLoad, VOdxDiagnostic::eError, L"does not fit in 64 bits"));
}

// Texts are kept to the character, blanks at both ends and in the middle included. Whoever
// compares or shows them has to trim them where that is wanted.
TEST(OdxTexts, ExactContentAndDescWithoutMarkup)
{
    const std::string ddds =
        "<DATA-OBJECT-PROPS><DATA-OBJECT-PROP ID=\"t\"><SHORT-NAME>T</SHORT-NAME>"
        "<LONG-NAME TI=\"ln.1\">  Long  name </LONG-NAME>"
        "<DESC TI=\"d.1\">\n<p>Hello <b>big</b> &amp; world</p>\n<p>second</p>\n</DESC>"
        "<SDGS><SDG SI=\"g\"><SD SI=\"s\" TI=\"sd.1\">  padded  </SD><SD SI=\"blank\">   </SD></SDG></SDGS>"
        "<COMPU-METHOD><CATEGORY>TEXTTABLE</CATEGORY><COMPU-INTERNAL-TO-PHYS><COMPU-SCALES>"
        "<COMPU-SCALE><SHORT-LABEL> lab </SHORT-LABEL><LOWER-LIMIT> 0 </LOWER-LIMIT><UPPER-LIMIT>0</UPPER-LIMIT>"
        "<COMPU-CONST><VT TI=\"vt.1\">  on  </VT></COMPU-CONST></COMPU-SCALE>"
        "<COMPU-SCALE><LOWER-LIMIT>1</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT>"
        "<COMPU-CONST><VT>   </VT></COMPU-CONST></COMPU-SCALE>"
        "</COMPU-SCALES></COMPU-INTERNAL-TO-PHYS></COMPU-METHOD>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>8</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/></DATA-OBJECT-PROP>"
        "</DATA-OBJECT-PROPS>";
    const auto pLoad = Load(Layer(ddds));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VDataObjectProp& dop = DopNamed(*pLoad, L"T");
    EXPECT_EQ(dop.GetLongName()->GetBaseMember(), L"  Long  name ");
    EXPECT_EQ(dop.GetLongName()->GetTi(), L"ln.1");
    // Tags are dropped, their content stays and entities are resolved: the bold "big" becomes
    // plain text and &amp; a single &. The line breaks between the paragraphs are part of the
    // content, so the result starts and ends with one.
    EXPECT_EQ(dop.GetDesc()->GetContent(), L"\nHello big & world\nsecond\n");
    EXPECT_EQ(dop.GetDesc()->GetTi(), L"d.1");

    VSdg& sdg = dop.SdgCollection()[0];
    VSd* pSd = sdg.SdgSdChoiceCollection()[0].AsSd();
    EXPECT_EQ(pSd->GetBaseMember(), L"  padded  ");
    EXPECT_EQ(pSd->GetSi(), L"s");
    EXPECT_EQ(pSd->GetTi(), L"sd.1");
    // An SD that holds nothing but blanks is not treated as layout between elements: the three
    // blanks are its value. The VT at the end of this test follows the same rule.
    EXPECT_EQ(sdg.SdgSdChoiceCollection()[1].AsSd()->GetBaseMember(), L"   ");

    VCompuScaleCollection* pScales = dop.GetCompuMethod()->GetCompuInternalToPhys()->GetCompuScales();
    VCompuScale& first = (*pScales)[0];
    EXPECT_EQ(first.GetShortLabel()->GetBaseMember(), L" lab ");
    // A limit is stored as text, so its blanks are still there and have to be expected when it is
    // turned into a number.
    EXPECT_EQ(first.GetLowerLimit()->GetBaseMember(), L" 0 ");
    EXPECT_EQ(first.GetCompuConst()->GetVt()->GetBaseMember(), L"  on  ");
    EXPECT_EQ(first.GetCompuConst()->GetVt()->GetTi(), L"vt.1");
    EXPECT_EQ((*pScales)[1].GetCompuConst()->GetVt()->GetBaseMember(), L"   ");
}

// An instruction goes to the innermost element around it, and a list element such as
// DATA-OBJECT-PROPS counts as one too. The text has instructions in the list, in the DOP before
// and after its children, and in the COMPU-METHOD.
TEST(OdxProcessingInstructions, BelongToTheElementTheyStandIn)
{
    const std::string ddds = "<DATA-OBJECT-PROPS><?in-list list content?>"
                             "<DATA-OBJECT-PROP ID=\"d\"><?SELF one two ?><SHORT-NAME>D</SHORT-NAME>"
                             "<COMPU-METHOD><?CM x?><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
                             "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                             "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
                             "<?SECOND?></DATA-OBJECT-PROP></DATA-OBJECT-PROPS>";
    const auto pLoad = Load(Layer(ddds));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    auto& ddd = odxtest::Ddds(*pLoad);
    VDataObjectProp& dop = DopNamed(*pLoad, L"D");
    ASSERT_TRUE(dop.HasProcessingInstructionCollection());
    VProcessingInstructionCollection& pis = dop.ProcessingInstructionCollection();
    // Exactly two: neither the one in the list above nor the one in the COMPU-METHOD below is
    // counted for the DOP. Their order is that of the text, even with other elements between them.
    ASSERT_EQ(pis.Count(), 2u);
    EXPECT_EQ(pis.Get(0).GetName(), L"SELF");
    // The blank that separates the name from the content is not part of the content, but the one
    // before the closing mark is, hence the blank at the end.
    EXPECT_EQ(pis.Get(0).GetContent(), L"one two ");
    EXPECT_EQ(pis.Get(1).GetName(), L"SECOND");
    // An instruction with a name only has an empty content.
    EXPECT_EQ(pis.Get(1).GetContent(), L"");
    EXPECT_EQ(dop.GetCompuMethod()->ProcessingInstructionCollection().Get(0).GetName(), L"CM");
    EXPECT_EQ(ddd.DataObjectPropCollection().ProcessingInstructionCollection().Get(0).GetContent(), L"list content");
    EXPECT_FALSE(dop.GetPhysicalType()->HasProcessingInstructionCollection());
}

TEST(OdxCollections, DopBaseCollectionInDocumentOrder)
{
    // The lists stand out of their ODX order; the view follows the document.
    const std::string ddds =
        "<STRUCTURES><STRUCTURE ID=\"s1\"><SHORT-NAME>S1</SHORT-NAME></STRUCTURE></STRUCTURES>"
        "<DATA-OBJECT-PROPS>" + Dop("d1", "D1") + Dop("d2", "D2") + "</DATA-OBJECT-PROPS>"
        "<DTC-DOPS><DTC-DOP ID=\"dd\"><SHORT-NAME>DD</SHORT-NAME>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>24</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
        "</COMPU-METHOD><DTCS/></DTC-DOP></DTC-DOPS>"
        "<MUXS><MUX ID=\"m\"><SHORT-NAME>M</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><SWITCH-KEY>"
        "<BYTE-POSITION>0</BYTE-POSITION><DATA-OBJECT-PROP-REF ID-REF=\"d1\"/></SWITCH-KEY></MUX></MUXS>"
        "<ENV-DATAS><ENV-DATA ID=\"e\"><SHORT-NAME>E</SHORT-NAME></ENV-DATA></ENV-DATAS>";
    const auto pLoad = Load(Layer(ddds));
    // The wrong order of the lists gives a warning and no error, so the document remains usable.
    EXPECT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    EXPECT_TRUE(odxtest::HasDiagnostic(*pLoad, VOdxDiagnostic::eWarning, L"out of order"));
    auto& ddd = odxtest::Ddds(*pLoad);
    std::vector<std::wstring> names;
    for (VDopBase& dop : ddd.DopBaseCollection()) {
        names.push_back(dop.GetShortName());
    }
    // The view joins the separate lists of structures, simple DOPs, DTC DOPs, multiplexers and
    // environment data into one sequence. S1 comes first only because its list stands first in
    // this text.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"S1", L"D1", L"D2", L"DD", L"M", L"E"}));
    // The view follows later changes of the lists.
    VDataObjectProp* pRemoved = ddd.DataObjectPropCollection().Get(0);
    // Taking D1 out of its own list must show in the joined view at once: six entries become five,
    // without a new load or a refresh.
    EXPECT_TRUE(ddd.DataObjectPropCollection().Remove(pRemoved));
    EXPECT_EQ(ddd.DopBaseCollection().Count(), 5u);
    // Remove unlinks only; the element is the caller's now.
    VOdxFactory::Instance().DestroyElement(pRemoved);
}

TEST(OdxCollections, LayersAndResponsesInOrder)
{
    // Written out in full because it needs several kinds of layers in one container. The lists of
    // responses in P2 stand in the reverse of the usual order, global negative ones first, which
    // is what makes the check of their order below meaningful.
    const std::string xml =
        "<ODX MODEL-VERSION=\"2.2.0\"><DIAG-LAYER-CONTAINER ID=\"c\"><SHORT-NAME>C</SHORT-NAME>"
        "<ECU-VARIANTS><ECU-VARIANT ID=\"ev\"><SHORT-NAME>EV</SHORT-NAME></ECU-VARIANT></ECU-VARIANTS>"
        "<PROTOCOLS><PROTOCOL ID=\"p1\"><SHORT-NAME>P1</SHORT-NAME></PROTOCOL>"
        "<PROTOCOL ID=\"p2\"><SHORT-NAME>P2</SHORT-NAME>"
        "<GLOBAL-NEG-RESPONSES><GLOBAL-NEG-RESPONSE ID=\"g\"><SHORT-NAME>G</SHORT-NAME></GLOBAL-NEG-RESPONSE>"
        "</GLOBAL-NEG-RESPONSES>"
        "<NEG-RESPONSES><NEG-RESPONSE ID=\"n\"><SHORT-NAME>N</SHORT-NAME></NEG-RESPONSE></NEG-RESPONSES>"
        "<POS-RESPONSES><POS-RESPONSE ID=\"a\"><SHORT-NAME>A</SHORT-NAME></POS-RESPONSE>"
        "<POS-RESPONSE ID=\"b\"><SHORT-NAME>B</SHORT-NAME></POS-RESPONSE></POS-RESPONSES>"
        "</PROTOCOL></PROTOCOLS>"
        "<ECU-SHARED-DATAS><ECU-SHARED-DATA ID=\"esd\"><SHORT-NAME>ESD</SHORT-NAME></ECU-SHARED-DATA>"
        "</ECU-SHARED-DATAS></DIAG-LAYER-CONTAINER></ODX>";
    const auto pLoad = Load(xml);
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
    VDiagLayerContainer& container = pLoad->GetDocument(0).DiagLayerContainerCollection()[0];
    std::vector<std::wstring> layers;
    for (VDiagLayer& layer : container.DiagLayerCollection()) {
        layers.push_back(layer.GetShortName());
    }
    // Layers come in the order of the text: the ECU variant stands before the protocols here, and
    // so it does in the collection.
    EXPECT_EQ(layers, (std::vector<std::wstring>{L"EV", L"P1", L"P2", L"ESD"}));

    std::vector<std::wstring> responses;
    for (VResponse& response : pLoad->FindDiagLayer(L"P2")->ResponseCollection()) {
        responses.push_back(response.GetShortName());
    }
    // Responses, unlike the layers, are not in the order of the text. Positive ones come first,
    // then negative, then global negative ones, although the text has them the other way round;
    // within one kind the text decides, so A stands before B.
    EXPECT_EQ(responses, (std::vector<std::wstring>{L"A", L"B", L"N", L"G"}));
    // All three kinds share the class VResponse, so the tag is what tells them apart.
    EXPECT_EQ(pLoad->FindResponse(L"n")->GetOdxTag(), eTagNegResponse);
    EXPECT_EQ(pLoad->FindResponse(L"g")->GetOdxTag(), eTagGlobalNegResponse);
}

// The list elements count as levels of their own, so the number passed to GetAncestor() is the
// depth in the XML and not the number of model objects one would think of. Code that climbs a
// fixed number of steps depends on that.
TEST(OdxParentChain, MirrorsTheXmlNesting)
{
    const std::string ddds =
        "<DTC-DOPS><DTC-DOP ID=\"dd\"><SHORT-NAME>DD</SHORT-NAME>"
        "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>24</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
        "</COMPU-METHOD><DTCS><DTC ID=\"dtc\"><SHORT-NAME>X</SHORT-NAME><TROUBLE-CODE>1</TROUBLE-CODE>"
        "<TEXT>t</TEXT></DTC></DTCS></DTC-DOP></DTC-DOPS>"
        "<DATA-OBJECT-PROPS>" + Dop("d", "D") + "</DATA-OBJECT-PROPS>";
    const std::string requests = "<REQUESTS><REQUEST ID=\"rq\"><SHORT-NAME>RQ</SHORT-NAME><PARAMS>"
                                 "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>V</SHORT-NAME><DOP-REF ID-REF=\"d\"/></PARAM>"
                                 "</PARAMS></REQUEST></REQUESTS>";
    const auto pLoad = Load(Layer(ddds, requests));
    ASSERT_FALSE(pLoad->HasErrors()) << odxtest::DiagnosticsText(*pLoad);
    VDiagLayer* pLayer = pLoad->FindDiagLayer(L"BV");

    VOdxElement* pDop = pLoad->FindDopBase(L"d");
    EXPECT_EQ(pDop->GetParent()->GetOdxTag(), eTagDataObjectProps);
    // From the DOP upwards: 1 is DATA-OBJECT-PROPS, 2 the DIAG-DATA-DICTIONARY-SPEC and 3 the
    // layer.
    EXPECT_EQ(pDop->GetAncestor(2)->GetOdxTag(), eTagDiagDataDictionarySpec);
    EXPECT_EQ(pDop->GetAncestor(3), pLayer);

    VOdxElement* pDtc = pLoad->FindElementById(L"dtc");
    EXPECT_EQ(pDtc->GetParent()->GetOdxTag(), eTagDtcs);
    // Two levels more than for the DOP: DTCS, DTC-DOP, DTC-DOPS and DIAG-DATA-DICTIONARY-SPEC lie
    // between the DTC and the layer, which makes the layer number 5.
    EXPECT_EQ(pDtc->GetAncestor(5), pLayer);

    EXPECT_EQ(pLayer->GetParent()->GetOdxTag(), eTagBaseVariants);
    EXPECT_NE(dynamic_cast<VDiagLayerContainer*>(pLayer->GetAncestor(2)), nullptr);
    // The chain ends at the document object itself: BASE-VARIANTS is 1, the container 2 and the
    // document 3. Comparing addresses shows that it is the same object the load hands out.
    EXPECT_EQ(pLayer->GetAncestor(3), &pLoad->GetDocument(0));

    VParam* pParam = VOdxLoad::FindParam(*pLoad->FindRequest(L"rq"), L"V");
    // The parent of a PARAM is the collection and not the REQUEST, which is one step further up.
    // The ASSERT stops the test before a failed cast is followed.
    auto* pParams = dynamic_cast<VParamCollection*>(pParam->GetParent());
    ASSERT_NE(pParams, nullptr);
    EXPECT_EQ(pParams->GetParent()->GetOdxTag(), eTagRequest);
    EXPECT_EQ(pParam->GetOdx(), &pLoad->GetDocument(0));
}

// DIAG-COMMS are read only as far as inheritance needs them: each
// DIAG-SERVICE's SHORT-NAME and the IDs of the REQUEST and responses it
// references. SINGLE-ECU-JOBs and DIAG-COMM-REFs are passed over, as the
// rest of DIAG-COMMS, without a diagnostic.
TEST(OdxDiagComms, ServicesWithTheMessagesTheyReference)
{
    const std::string comms =
        "<DIAG-COMMS>"
        "<DIAG-SERVICE ID=\"ds1\" SEMANTIC=\"DATA\"><SHORT-NAME>Read</SHORT-NAME><LONG-NAME>r</LONG-NAME>"
        "<FUNCT-CLASS-REFS><FUNCT-CLASS-REF ID-REF=\"fc\"/></FUNCT-CLASS-REFS>"
        "<REQUEST-REF ID-REF=\"rq\"/>"
        "<POS-RESPONSE-REFS><POS-RESPONSE-REF ID-REF=\"pr1\"/><POS-RESPONSE-REF ID-REF=\"pr2\" DOCREF=\"X\" "
        "DOCTYPE=\"LAYER\"/></POS-RESPONSE-REFS>"
        "<NEG-RESPONSE-REFS><NEG-RESPONSE-REF ID-REF=\"nr\"/></NEG-RESPONSE-REFS></DIAG-SERVICE>"
        "<SINGLE-ECU-JOB ID=\"job\"><SHORT-NAME>Job</SHORT-NAME></SINGLE-ECU-JOB>"
        "<DIAG-COMM-REF ID-REF=\"elsewhere\"/>"
        "<DIAG-SERVICE ID=\"ds2\"><SHORT-NAME>Bare</SHORT-NAME></DIAG-SERVICE>"
        "</DIAG-COMMS>";
    const auto pLoad = Load(Layer("", comms));
    // None of the IDs referenced here exists in the text, and still nothing may be reported, not
    // even a warning. These references are kept as plain strings for a later lookup.
    EXPECT_TRUE(pLoad->GetDiagnostics().empty()) << odxtest::DiagnosticsText(*pLoad);
    const std::vector<VDiagServiceRefs>& services = pLoad->FindDiagLayer(L"BV")->GetDiagServices();
    ASSERT_EQ(services.size(), 2u);
    EXPECT_EQ(services[0].mShortName, L"Read");
    // The request comes first, then the positive and then the negative responses, in one flat
    // list. The DOCREF and DOCTYPE of pr2 leave no trace in its entry, and the FUNCT-CLASS-REF is
    // not a message and does not appear.
    EXPECT_EQ(services[0].mMessageIdRefs, (std::vector<std::wstring>{L"rq", L"pr1", L"pr2", L"nr"}));
    EXPECT_EQ(services[1].mShortName, L"Bare");
    // A service without references still gets an entry, with an empty list, so the size of the
    // vector is the number of DIAG-SERVICEs in the layer.
    EXPECT_TRUE(services[1].mMessageIdRefs.empty());
    // A DIAG-SERVICE's ID is not an element of the model.
    EXPECT_EQ(pLoad->FindElementById(L"ds1"), nullptr);
}

// The version is kept as the text gives it and is no reason to refuse the document or to report an
// error. Code that depends on a version has to look at GetModelVersion() itself.
TEST(OdxModelVersion, OtherVersionsLoadAsTheyAre)
{
    const auto pLoad = Load(Layer("", "", "2.0.1"));
    ASSERT_EQ(pLoad->GetDocumentCount(), 1u);
    EXPECT_EQ(pLoad->GetDocument(0).GetModelVersion(), L"2.0.1");
    EXPECT_FALSE(pLoad->HasErrors());
}
