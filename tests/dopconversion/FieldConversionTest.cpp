// The four field kinds as iteration data types: their items, selectors,
// terminations and item counts, and the fields that are skipped.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>

#include "ComplexDopFixture.h"
#include "importmodel/PacketDataType.h"

namespace NODX220::SmidgetsImport::ComplexDopTest {
namespace {

// An empty p_structure leaves the BASIC-STRUCTURE-REF out, which is how the NOSTRUCT fields come
// about. p_id serves as ID and SHORT-NAME alike, so one string finds the field and is the name its
// messages quote. The arguments go into the XML unescaped, so they must be well-formed already.
std::string Field(std::string const& p_tag, std::string const& p_id, std::string const& p_content,
                  std::string const& p_structure = "S_ITEM")
{
    // The conditional needs its parentheses: + binds tighter than ?:, so without them the
    // concatenation in front would become the condition.
    return "<" + p_tag + " ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME>" +
           (p_structure.empty() ? "" : "<BASIC-STRUCTURE-REF ID-REF=\"" + p_structure + "\"/>") + p_content + "</" +
           p_tag + ">\n";
}

// Both numbers are passed as text, so that a value such as 4294967296, one more than 32 bits can
// hold, can be written into the ODX as it is.
std::string Static(std::string const& p_id, std::string const& p_items, std::string const& p_size,
                   std::string const& p_structure = "S_ITEM")
{
    return Field("STATIC-FIELD", p_id,
                 "<FIXED-NUMBER-OF-ITEMS>" + p_items + "</FIXED-NUMBER-OF-ITEMS><ITEM-BYTE-SIZE>" + p_size +
                     "</ITEM-BYTE-SIZE>",
                 p_structure);
}

// An empty p_selector drops only the reference and keeps DETERMINE-NUMBER-OF-ITEMS with its
// BYTE-POSITION. A field without that whole element, such as DLF_NODET, has to be built with Field
// directly.
std::string Dynamic(std::string const& p_id, std::string const& p_offset, std::string const& p_selector,
                    std::string const& p_bytePos = "2")
{
    return Field("DYNAMIC-LENGTH-FIELD", p_id,
                 "<OFFSET>" + p_offset + "</OFFSET><DETERMINE-NUMBER-OF-ITEMS><BYTE-POSITION>" + p_bytePos +
                     "</BYTE-POSITION>" +
                     (p_selector.empty() ? "" : "<DATA-OBJECT-PROP-REF ID-REF=\"" + p_selector + "\"/>") +
                     "</DETERMINE-NUMBER-OF-ITEMS>");
}

// An empty p_endDop drops the whole DYN-END-DOP-REF together with its TERMINATION-VALUE. With a
// reference the value is fixed at 255, which EndMarkerFieldHasItsTermination expects back.
std::string EndMarker(std::string const& p_id, std::string const& p_endDop)
{
    return Field("DYNAMIC-ENDMARKER-FIELD", p_id,
                 p_endDop.empty() ? ""
                                  : "<DYN-END-DOP-REF ID-REF=\"" + p_endDop +
                                        "\"><TERMINATION-VALUE>255</TERMINATION-VALUE></DYN-END-DOP-REF>");
}

// p_limits is ready-made XML for the MAX- and MIN-NUMBER-OF-ITEMS elements; an empty string means
// no limit on either side.
std::string EndOfPdu(std::string const& p_id, std::string const& p_limits, std::string const& p_structure = "S_ITEM")
{
    return Field("END-OF-PDU-FIELD", p_id, p_limits, p_structure);
}

// The tests of the fixture share this one dictionary and pick an entry by its ID. No element has
// the ID MISSING, so a reference to it stays unresolved. A new field goes between the tags of its
// own kind, and its references must name IDs defined here unless the failure is the point.
std::string Dictionary()
{
    // D8 is the item's member and the selector, D16 the end marker, and D4 fills half a byte so
    // that S_GAPBAD gets its gap.
    return "<DATA-OBJECT-PROPS>" + UIntDop("D8", 8) + UIntDop("D16", 16) + UIntDop("D4", 4) +
           // Selectors of variable length, and a DOP whose own conversion
           // fails.
           "<DATA-OBJECT-PROP ID=\"DVAR\"><SHORT-NAME>DVAR</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
           "</COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_BYTEFIELD\" "
           "TERMINATION=\"END-OF-PDU\"><MAX-LENGTH>4</MAX-LENGTH><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>"
           "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\"/></DATA-OBJECT-PROP>"
           "<DATA-OBJECT-PROP ID=\"DLEAD\"><SHORT-NAME>DLEAD</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL"
           "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"LEADING-LENGTH-INFO-TYPE\" "
           "BASE-DATA-TYPE=\"A_BYTEFIELD\"><BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>"
           "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\"/></DATA-OBJECT-PROP>"
           "<DATA-OBJECT-PROP ID=\"DBAD\"><SHORT-NAME>DBAD</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
           "</COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>"
           "</DATA-OBJECT-PROP>"
           "</DATA-OBJECT-PROPS><STRUCTURES>" +
           Structure("S_ITEM", Value("Item", "D8", "0")) + Structure("S_NONE", "") +
           Structure("S_NONE2", "", "<BYTE-SIZE>2</BYTE-SIZE>") +
           Structure("S_BAD", Value("Bad", "MISSING", "0")) +
           // A nibble leaves a gap, so the items go to the conversion with the
           // item byte size in a collection of their own.
           Structure("S_GAPBAD", Value("Low", "D4", "0", "0") + Value("Bad", "MISSING", "1")) +
           "</STRUCTURES><STATIC-FIELDS>" + Static("SF_GAPBAD", "2", "2", "S_GAPBAD") +
           Static("SF", "3", "2") + Static("SF_NOSTRUCT", "3", "2", "") + Static("SF_NONE", "0", "2") +
           Static("SF_EMPTYITEM", "3", "0") + Static("SF_MANY", "4294967296", "1") +
           Static("SF_HUGEITEM", "1", "4294967295") + Static("SF_TOOLONG", "65536", "65536") +
           Static("SF_BADITEM", "1", "1", "S_BAD") + Static("SF_EMPTY", "3", "2", "S_NONE") +
           "</STATIC-FIELDS><DYNAMIC-LENGTH-FIELDS>" +
           Dynamic("DLF", "3", "D8") +
           Field("DYNAMIC-LENGTH-FIELD", "DLF_NODET", "<OFFSET>1</OFFSET>") + Dynamic("DLF_NOREF", "1", "") +
           Dynamic("DLF_UNRESOLVED", "1", "MISSING") + Dynamic("DLF_VAR", "1", "DVAR") +
           Dynamic("DLF_LEAD", "1", "DLEAD") +
           Dynamic("DLF_BADSEL", "1", "DBAD") + Dynamic("DLF_OFFSET", "536870912", "D8") +
           Dynamic("DLF_BYTEPOS", "1", "D8", "4294967296") + "</DYNAMIC-LENGTH-FIELDS><DYNAMIC-ENDMARKER-FIELDS>" +
           EndMarker("DEF", "D16") + EndMarker("DEF_NOREF", "") + EndMarker("DEF_UNRESOLVED", "MISSING") +
           EndMarker("DEF_STRUCT", "S_ITEM") + EndMarker("DEF_BADEND", "DBAD") +
           "</DYNAMIC-ENDMARKER-FIELDS><END-OF-PDU-FIELDS>" + EndOfPdu("EOPF", "") +
           EndOfPdu("EOPF_LIMITS", "<MAX-NUMBER-OF-ITEMS>7</MAX-NUMBER-OF-ITEMS><MIN-NUMBER-OF-ITEMS>2"
                                   "</MIN-NUMBER-OF-ITEMS>") +
           EndOfPdu("EOPF_MANY", "<MAX-NUMBER-OF-ITEMS>4294967296</MAX-NUMBER-OF-ITEMS>") +
           EndOfPdu("EOPF_NOSTRUCT", "", "") + EndOfPdu("EOPF_EMPTY", "", "S_NONE") +
           EndOfPdu("EOPF_EMPTY2", "", "S_NONE2") + "</END-OF-PDU-FIELDS>";
}

// Google Test makes a new fixture for each test, so the dictionary is loaded anew and nothing one
// test converts is seen by the next.
class FieldConversionTest : public VComplexDopFixture {
protected:
    void SetUp() override
    {
        VComplexDopFixture::SetUp();
        Load(Dictionary(), true);
    }
};

// SF asks for 3 items of 2 bytes each, while S_ITEM holds a single 8 bit value at byte 0. The
// second byte of the item therefore shows up as a reserved gap of 16 - 8 = 8 bits.
TEST_F(FieldConversionTest, StaticFieldHasItsNumberOfItemsAndItemByteSize)
{
    auto& field = ConvertTo<ImportTamo::VStaticIterDataType>(L"SF");
    EXPECT_EQ(field.GetNumOfItems(), 3u);
    // The item byte size reaches the members: one byte of item, one of gap.
    EXPECT_EQ(Describe(field.InterchangeableCollection()), L"Item, reserved gap 8");
    EXPECT_EQ(field.GetOdxId(), L"SF");
}

// A limit the ODX lacks must stay unset rather than become 0, hence the Has checks on the first
// field. The two limits of the second field differ, so a mix-up of minimum and maximum would show.
TEST_F(FieldConversionTest, EndOfPduFieldSetsOnlyTheLimitsItHas)
{
    auto& open = ConvertTo<ImportTamo::VEndOfServiceIterDataType>(L"EOPF");
    EXPECT_FALSE(open.HasMinNumberOfItems());
    EXPECT_FALSE(open.HasMaxNumberOfItems());
    // Neither the field nor S_ITEM gives a byte size here, so no gap follows the item as it does
    // for SF.
    EXPECT_EQ(Describe(open.InterchangeableCollection()), L"Item");
    auto& limited = ConvertTo<ImportTamo::VEndOfServiceIterDataType>(L"EOPF_LIMITS");
    EXPECT_EQ(limited.GetMinNumberOfItems(), 2u);
    EXPECT_EQ(limited.GetMaxNumberOfItems(), 7u);
}

TEST_F(FieldConversionTest, EndMarkerFieldHasItsTermination)
{
    auto& field = ConvertTo<ImportTamo::VEndMarkerIterDataType>(L"DEF");
    // The TERMINATION-VALUE is kept as physical text, not as a coded number, so it is compared as
    // a string.
    EXPECT_TRUE(field.TerminationValue().IsPhysical());
    EXPECT_EQ(field.TerminationValue().Get(), L"255");
    ASSERT_NE(field.GetTerminationDataType(), nullptr);
    EXPECT_EQ(field.GetTerminationDataType()->GetOdxId(), L"D16");
    EXPECT_EQ(Describe(field.InterchangeableCollection()), L"Item");
}

TEST_F(FieldConversionTest, DynamicLengthFieldHasItsSelectorAndStartBits)
{
    auto& field = ConvertTo<ImportTamo::VNumeratorIterDataType>(L"DLF");
    ASSERT_NE(field.GetSelectorDataType(), nullptr);
    EXPECT_EQ(field.GetSelectorDataType()->GetOdxId(), L"D8");
    // BYTE-POSITION 2 becomes bit 2 * 8 = 16 for the selector, and OFFSET 3 becomes bit 3 * 8 = 24
    // for the content.
    EXPECT_EQ(field.GetSelectorStartBitPosition(), 16u);
    EXPECT_EQ(field.GetContentStartBitPosition(), 24u);
    EXPECT_EQ(Describe(field.InterchangeableCollection()), L"Item");
}

// mMembers is the text Describe gives for the items; empty means a converted field with no members
// at all, not a failure.
struct VEmptyItemCase {
    wchar_t const* mpField;
    std::wstring mMembers;
};

// A BASIC-STRUCTURE without PARAMs is an empty item, not a skip of the
// field; with a byte size (the field's item size, else its own BYTE-SIZE) it
// is a gap of that size.
TEST_F(FieldConversionTest, ItemWithoutParamsIsAnEmptyMemberList)
{
    // S_NONE has no size of its own, so EOPF_EMPTY gets no member. S_NONE2 has BYTE-SIZE 2 and
    // gives 2 * 8 = 16 bits. SF_EMPTY uses S_NONE too, but its ITEM-BYTE-SIZE 2 gives the 16 bits.
    VEmptyItemCase const cases[] = {
        {L"EOPF_EMPTY", L""},
        {L"EOPF_EMPTY2", L"reserved gap 16"},
        {L"SF_EMPTY", L"reserved gap 16"},
    };
    for (VEmptyItemCase const& testCase : cases) {
        // Narrows the name character by character, which is enough as long as the IDs are plain
        // ASCII.
        SCOPED_TRACE(std::string(testCase.mpField, testCase.mpField + std::wcslen(testCase.mpField)));
        auto& field = ConvertTo<ImportTamo::VBasePacketDataType>(testCase.mpField);
        EXPECT_EQ(Describe(field.InterchangeableCollection()), testCase.mMembers);
    }
}

// mReason is the bare reason; Skipped combines it with the field's name into the full message.
struct VSkipCase {
    wchar_t const* mpField;
    std::wstring mReason;
};

TEST_F(FieldConversionTest, FieldsThatCannotConvertAreSkipped)
{
    // The DOP's own failure is appended to the field's reason with nothing in between, for the end
    // marker as for the selector.
    std::wstring const badDop =
        L"Could not create DataType out of DOP 'DBAD': Combination of INTERNAL-/PHYSICAL Type is not supported.  "
        L"(A_UINT32/A_UNICODE2STRING)";
    // Messages are compared whole, so a change of wording in the conversion must be repeated here.
    // The size cases sit at the edge of 32 bits, whose largest value is 4294967295: SF_HUGEITEM is
    // refused even at that value, SF_TOOLONG has 65536 * 65536 = 4294967296 bytes, and DLF_OFFSET
    // has 536870912 * 8 = 4294967296 bits.
    VSkipCase const cases[] = {
        {L"SF_NOSTRUCT", L"Could not get 'BASIC-STRUCTURE' out of 'STATIC-FIELD'."},
        {L"SF_NONE", L"Could not import 'StaticField' not using any items (FIXED-NUMBERS-OF-ITEMS == 0)."},
        {L"SF_EMPTYITEM", L"Could not import 'StaticField' with items of no bytes (ITEM-BYTE-SIZE == 0)."},
        {L"EOPF_NOSTRUCT", L"Could not get 'BASIC-STRUCTURE' out of 'END-OF-PDU-FIELD'."},
        {L"DEF_NOREF", L"Could not get 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'."},
        {L"DEF_UNRESOLVED", L"Could not get 'DYN-END-DOP' from 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'."},
        {L"DEF_STRUCT",
         L"Could not get '\u00b4DATA-OBJECT-PROP' from 'DYN-END-DOP-REF' of 'DYNAMIC-ENDMARKER-FIELD'."},
        {L"DEF_BADEND",
         L"Could not convert Termination 'DATA-OBJECT-PROP' to DataType within 'DYNAMIC-ENDMARKER-FIELD'." + badDop},
        {L"DLF_NODET", L"Could not get 'DDETERMINE-NUMBER-OF-ITEMS' of 'DYNAMIC-LENGTH-FIELD'."},
        {L"DLF_NOREF",
         L"Could not get 'DATA-OBJECT-PROP-REF' from 'DETERMINE-NUMBER-OF-VALUES' of 'DYNAMIC-LENGTH-FIELD'."},
        {L"DLF_UNRESOLVED",
         L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of 'DYNAMIC-LENGTH-FIELD'."},
        {L"DLF_VAR", L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of "
                     L"'DYNAMIC-LENGTH-FIELD' has diferrent min and max lengths."},
        {L"DLF_LEAD", L"Could not get 'DATA-OBJECT-PROP' from 'DETERMINE-NUMBER-OF-VALUES' of "
                      L"'DYNAMIC-LENGTH-FIELD' has a variable length."},
        {L"DLF_BADSEL",
         L"Could not convert Selector 'DATA-OBJECT-PROP' to DataType within 'DYNAMIC-LENGTH-FIELD'." + badDop},
        // Values beyond the model's 32 bits are not wrapped round.
        {L"SF_MANY", L"Could not import 'STATIC-FIELD' 'SF_MANY': FIXED-NUMBER-OF-ITEMS 4294967296 does not fit "
                     L"32 bits."},
        {L"SF_HUGEITEM", L"Could not import 'STATIC-FIELD' 'SF_HUGEITEM': ITEM-BYTE-SIZE 4294967295 does not fit "
                         L"32 bits."},
        {L"SF_TOOLONG", L"Could not import 'STATIC-FIELD' 'SF_TOOLONG': FIXED-NUMBER-OF-ITEMS * ITEM-BYTE-SIZE "
                        L"4294967296 * 8 does not fit 32 bits."},
        {L"EOPF_MANY", L"Could not import 'END-OF-PDU-FIELD' 'EOPF_MANY': MAX-NUMBER-OF-ITEMS 4294967296 does not "
                       L"fit 32 bits."},
        {L"DLF_OFFSET", L"Could not import 'DYNAMIC-LENGTH-FIELD' 'DLF_OFFSET': OFFSET 536870912 * 8 does not fit "
                        L"32 bits."},
        {L"DLF_BYTEPOS", L"Could not import 'DYNAMIC-LENGTH-FIELD' 'DLF_BYTEPOS': BYTE-POSITION of "
                         L"DETERMINE-NUMBER-OF-ITEMS 4294967296 * 8 does not fit 32 bits."},
    };
    for (VSkipCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpField, testCase.mpField + std::wcslen(testCase.mpField)));
        std::wstring error;
        EXPECT_EQ(Convert(Dop(testCase.mpField), error), nullptr);
        EXPECT_EQ(error, Skipped(testCase.mpField, testCase.mReason));
        // No iteration stays; only the atomic data types of the DOPs that
        // did convert.
        for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
            // The cases share mDoc, so this is checked after each one, while a leftover can still
            // be tied to the field that made it.
            EXPECT_EQ(dynamic_cast<ImportTamo::VBasePacketDataType const*>(&dataType), nullptr);
        }
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    }
}

TEST_F(FieldConversionTest, SkipOfAnItemLeavesNoIterationAndTheItemsWhereTheyWere)
{
    // SF_BADITEM fails at the only member of its item, SF_GAPBAD at the second one, behind the
    // nibble Low. Both end in the same reason, as both items have a VALUE named Bad whose DOP is
    // MISSING.
    for (wchar_t const* id : {L"SF_BADITEM", L"SF_GAPBAD"}) {
        std::wstring error;
        EXPECT_EQ(Convert(Dop(id), error), nullptr);
        EXPECT_EQ(error, Skipped(id, L"Could not resolve DOP-BASE reference for VALUE 'Bad'"));
    }
    // What the items' DOPs made may stay; no iteration does.
    for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
        EXPECT_EQ(dynamic_cast<ImportTamo::VBasePacketDataType const*>(&dataType), nullptr);
    }
    EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    auto& structure = dynamic_cast<NODX220::VStructure&>(Dop(L"S_GAPBAD"));
    // Both VALUEs must be in the structure after the skip. The count is an ASSERT because Get(1)
    // below needs a second element.
    ASSERT_EQ(structure.ParamCollection().Count(), 2u);
    EXPECT_EQ(structure.ParamCollection().Get(1)->GetShortName(), L"Bad");
    // Being in the list is not enough: the parent must be the structure's own collection, not the
    // separate one used during the conversion.
    EXPECT_EQ(structure.ParamCollection().Get(1)->GetParent(), &structure.ParamCollection());
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::ComplexDopTest
