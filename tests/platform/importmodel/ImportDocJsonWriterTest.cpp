// The JSON writer: a hand-checked expected text for a small document, the
// empty document, determinism, references by stable ids, text encoding.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

namespace {

// A strict JSON syntax check (RFC 8259), enough to tell that every branch of
// the writer gives one well-formed value.
class VJsonChecker {
public:
    // The checker keeps a reference and no copy, so the text must outlive it. The tests pass a
    // named string and use the checker within one expression.
    explicit VJsonChecker(std::string const& p_text) : mText(p_text) {}

    // Good for one call per checker: mPos starts at 0 and is not set back, so a second call would
    // begin where the first one ended. Only blanks may follow the value. In "{} {}" Value() takes
    // the first pair of braces, mPos stops short of the size, and the text is refused.
    bool IsOneValue()
    {
        SkipBlanks();
        if (!Value()) {
            return false;
        }
        SkipBlanks();
        return mPos == mText.size();
    }

private:
    // Exactly the four blanks JSON allows between tokens. std::isspace would let form feed and
    // vertical tab through as well.
    void SkipBlanks()
    {
        while (mPos < mText.size() &&
               (mText[mPos] == ' ' || mText[mPos] == '\n' || mText[mPos] == '\r' || mText[mPos] == '\t')) {
            ++mPos;
        }
    }
    // On a miss the blanks stay skipped but the character itself is not taken, so the caller can
    // try another one at the same place. Value() relies on this when it asks for a comma first and
    // then for the closing bracket.
    bool Eat(char p_char)
    {
        SkipBlanks();
        if (mPos < mText.size() && mText[mPos] == p_char) {
            ++mPos;
            return true;
        }
        return false;
    }
    // Needs mPos within the text, since std::string::compare throws std::out_of_range beyond the
    // end; Value() has checked that before it calls. Near the end compare looks only at the
    // characters that are left, so a cut-off "tru" is a mismatch and not a read past the end.
    bool Literal(char const* p_word)
    {
        std::string const word(p_word);
        if (mText.compare(mPos, word.size(), word) == 0) {
            mPos += word.size();
            return true;
        }
        return false;
    }
    // Expects mPos on the opening quote and skips no blanks itself; Value() does that for it. On
    // success mPos stands just behind the closing quote. A text that ends before that quote leaves
    // the loop and gives false.
    bool String()
    {
        if (mPos >= mText.size() || mText[mPos] != '"') {
            return false;
        }
        ++mPos;
        while (mPos < mText.size()) {
            // The cast matters where char is signed: byte 0xC3, the first half of an e-acute in
            // UTF-8, would be negative there and be taken for a control character below. Bytes
            // from 0x80 up pass as they are; TextsAreEscapedUtf8 compares such bytes itself.
            unsigned char const c = static_cast<unsigned char>(mText[mPos++]);
            if (c == '"') {
                return true;
            }
            // A raw control character inside a string is not JSON. This is the check that would
            // catch a line break written without its escape, for instance from the formula text in
            // EveryKindGivesWellFormedJson.
            if (c < 0x20) {
                return false;
            }
            if (c == '\\') {
                if (mPos >= mText.size()) {
                    return false;
                }
                char const e = mText[mPos++];
                if (e == 'u') {
                    for (int i = 0; i < 4; ++i) {
                        // The bounds test has to come first: || then skips the read and the ++ at
                        // the end of the text. Each pass takes one digit, so three digits followed
                        // by the closing quote fail on the fourth pass.
                        if (mPos >= mText.size() || !std::isxdigit(static_cast<unsigned char>(mText[mPos++]))) {
                            return false;
                        }
                    }
                } else if (std::string("\"\\/bfnrt").find(e) == std::string::npos) {
                    return false;
                }
            }
        }
        return false;
    }
    bool Number()
    {
        std::size_t const start = mPos;
        if (mPos < mText.size() && mText[mPos] == '-') {
            ++mPos;
        }
        // Takes a run of digits and tells whether there was at least one. The same rule serves the
        // integer part, the fraction and the exponent, so "-", "1." and "1e+" all fail.
        auto digits = [this] {
            std::size_t const from = mPos;
            while (mPos < mText.size() && std::isdigit(static_cast<unsigned char>(mText[mPos]))) {
                ++mPos;
            }
            return mPos > from;
        };
        // A leading zero stands alone. Of "01" only the 0 is taken, and the 1 is left for the
        // caller to trip over: IsOneValue() finds text after the value, an array or object finds
        // neither a comma nor its closing bracket.
        if (mPos < mText.size() && mText[mPos] == '0') {
            ++mPos;
        } else if (!digits()) {
            return false;
        }
        if (mPos < mText.size() && mText[mPos] == '.') {
            ++mPos;
            if (!digits()) {
                return false;
            }
        }
        if (mPos < mText.size() && (mText[mPos] == 'e' || mText[mPos] == 'E')) {
            ++mPos;
            if (mPos < mText.size() && (mText[mPos] == '+' || mText[mPos] == '-')) {
                ++mPos;
            }
            if (!digits()) {
                return false;
            }
        }
        return mPos > start;
    }
    // Recursive descent: the first character that is no blank picks the branch, and objects and
    // arrays call Value() again for what they hold, so the stack grows with the nesting depth. On
    // success mPos stands just behind the value.
    bool Value()
    {
        SkipBlanks();
        if (mPos >= mText.size()) {
            return false;
        }
        char const c = mText[mPos];
        if (c == '{') {
            ++mPos;
            // The empty object is settled before the loop, because the loop demands a key on every
            // pass. That also refuses a trailing comma: in {"a":1,} the comma starts another pass
            // and String() then meets the brace.
            if (Eat('}')) {
                return true;
            }
            do {
                SkipBlanks();
                if (!String() || !Eat(':') || !Value()) {
                    return false;
                }
            } while (Eat(','));
            return Eat('}');
        }
        if (c == '[') {
            ++mPos;
            if (Eat(']')) {
                return true;
            }
            do {
                if (!Value()) {
                    return false;
                }
            } while (Eat(','));
            return Eat(']');
        }
        if (c == '"') {
            return String();
        }
        if (c == 't') {
            return Literal("true");
        }
        if (c == 'f') {
            return Literal("false");
        }
        if (c == 'n') {
            return Literal("null");
        }
        // Whatever starts no other kind of value ends up here. A bare NaN or Infinity fails
        // because its first letter is neither a minus nor a digit, and -Infinity fails right after
        // the minus, so the writer passes this check only if it gives such numbers another form.
        return Number();
    }

    std::string const& mText;
    // Index of the next unread character. It never passes mText.size(): each single step follows a
    // bounds check, and Literal() moves on only after the whole word has matched.
    std::size_t mPos = 0;
};

// Text without line breaks or indentation, so that a test can search for neighbouring keys as one
// piece, such as "dataType":"T1","constValue":null. Such a search also fixes the order of the
// keys.
std::string Compact(VImportDoc const& p_doc)
{
    VJsonWriteOptions options;
    options.indented = false;
    return VImportDocJsonWriter::Write(p_doc, options);
}

// Builds the document whose text is kSmallDocumentJson; the two must be changed together. The
// order of the calls shows in the ids: Speed is the first type (T0) and Frame the second (T1),
// while the packet's member and gap are I0 and I1 and the top-level object is I2.
void BuildSmallDocument(VImportDoc& doc)
{
    VIdentityDataType& speed = doc.DataTypeCollection().AddNewIdentityDataType();
    speed.SetShortName(L"Speed");
    speed.SetLongName(L"Vehicle speed");
    speed.Name().SetTextId(L"TI_SPEED");
    speed.SetImported(true);
    speed.SetOdxId(L"DOP_SPEED");
    speed.SetSourceLayerInfo(VDataType::SourceLayerBaseVariant);
    VCodedProperties& coded = speed.CodedProperties();
    coded.SetAtomicBitLength(16);
    coded.SetByteOrder(VProperties::ByteOrderHighLow);
    coded.SetQuantity(VProperties::QuantityAtom);
    coded.CodedFieldProperties().SetMinLength(1);
    coded.CodedFieldProperties().SetMaxLength(1);
    speed.PhysicalDisplayProperties().SetDisplayFormat(VPhysicalDisplayProperties::DisplayFormatDec);
    speed.PhysicalDisplayProperties().SetUnit(L"km/h");
    speed.AttributeCollection().AddNewAttribute(L"ID_REF", L"ID-REF", L"DOP_SPEED");
    VInvalidRange& notAvailable = speed.InvalidRangeCollection().AddNewInvalidRange();
    notAvailable.SetInvalidity(VInvalidRange::InvalidityNotAvailable);
    notAvailable.SetAssignedText(L"SNA");
    // The start is given as text and the end as a number, so both forms of a value appear in the
    // expected text: kind "text" with "65535" in quotes, and kind "number" with a plain 65535.
    notAvailable.SetStartValue(VValue(L"65535"));
    notAvailable.SetEndValue(65535);

    // Making the packet does not yet put it into the document's list; AppendDataType below does.
    // Without that call it would be written under "unattached", as the loose packet in
    // IdsFollowTheTextAndUnattachedObjectsAreWritten is.
    VPacketDataType& frame = doc.MakePacketDataType();
    frame.SetShortName(L"Frame");
    VDataObject& member = frame.InterchangeableCollection().AddNewDataObject();
    member.SetShortName(L"Speed");
    member.SetDataType(&speed);
    VValue zero(L"0");
    zero.SetPhysical(true);
    member.SetDefaultValue(zero);
    frame.InterchangeableCollection().AddNewGapObject().SetBitLength(8);
    doc.DataTypeCollection().AppendDataType(frame);

    VDataObject& top = doc.InterchangeableCollection().AddNewDataObject();
    top.SetShortName(L"Frame");
    top.SetDataType(&frame);
    // A reference from one object to another that sits inside a packet. It is written as the id
    // the member got earlier in the text, "I0", and the member is not written a second time.
    top.SetSelectorDataObject(&member);
    VValue constant;
    // One string with a blank in it becomes two elements, "10" and "27", in a value of kind
    // "field" whose textField is false.
    constant.SetNonTextField(L"10 27");
    top.SetConstValue(constant);
    top.SetSystemSemantic(VInterchangeable::SystemSemanticTesterId);

    VUnit& unit = doc.UnitCollection().AddNewUnit();
    unit.SetShortName(L"kmh");
    unit.SetDisplayName(L"km/h");

    // Like the packet, the collection is made and filled first and appended at the end. Its record
    // template has one entry, "Level", and the trouble code below has one item, "2".
    VTroubleCodeCollection& codes = doc.MakeTroubleCodeCollection();
    codes.SetSourceName(L"DTC_DOP");
    codes.ServiceMapping().SetVariant(L"Basis_Variante");
    codes.RecordTemplateMapping().Append(VItemMapping(L"Level"));
    VTroubleCode& code = codes.AppendNew();
    // JSON has no hexadecimal numbers, so the expected text shows this code in decimal: 0x123456
    // is 1193046.
    code.SetCode(0x123456);
    code.SetErrorText(L"Sensor open");
    code.InsertItem(0, VText(L"2"));
    doc.TroubleCodeCollectionCollection().Append(codes);
}

// Compared byte for byte, so the order of keys, the two blanks per level and the missing line
// break at the end all count. Enumeration values appear as their numbers, for example 3 for
// SourceLayerBaseVariant and 1 for DisplayFormatDec, so renumbering one of them breaks this text
// too. A text id that was not set is null, whereas a text that was not set is an empty string.
char const* const kSmallDocumentJson = R"json({
  "format": "ImportTamo.VImportDoc",
  "formatVersion": 1,
  "dataTypes": [
    {
      "id": "T0",
      "kind": "Identity",
      "shortName": "Speed",
      "longName": {
        "text": "Vehicle speed",
        "textId": "TI_SPEED"
      },
      "description": {
        "text": "",
        "textId": null
      },
      "imported": true,
      "odxId": "DOP_SPEED",
      "objectIdentifier": "",
      "mayBeModified": true,
      "sourceLayerInfo": 3,
      "attributes": [
        {
          "key": "ID_REF",
          "displayName": "ID-REF",
          "value": "DOP_SPEED"
        }
      ],
      "invalidRanges": [
        {
          "imported": false,
          "invalidity": 3,
          "assignedText": "SNA",
          "range": {
            "start": {
              "kind": "text",
              "physical": false,
              "text": "65535"
            },
            "end": {
              "kind": "number",
              "physical": false,
              "number": 65535
            }
          }
        }
      ],
      "codedProperties": {
        "quantity": 0,
        "atomicBitLength": 16,
        "byteOrder": 1,
        "encoding": 0,
        "bitMask": null,
        "minLength": 1,
        "maxLength": 1,
        "sizeInfo": 0
      },
      "physicalDisplayProperties": {
        "displayFormat": 1,
        "precision": 0,
        "signed": false,
        "unit": "km/h"
      }
    },
    {
      "id": "T1",
      "kind": "Packet",
      "shortName": "Frame",
      "longName": {
        "text": "",
        "textId": null
      },
      "description": {
        "text": "",
        "textId": null
      },
      "imported": false,
      "odxId": "",
      "objectIdentifier": "",
      "mayBeModified": true,
      "sourceLayerInfo": null,
      "attributes": [],
      "invalidRanges": [],
      "showContentsOnlyForTester": false,
      "interchangeables": [
        {
          "id": "I0",
          "kind": "DataObject",
          "shortName": "Speed",
          "longName": {
            "text": "",
            "textId": null
          },
          "description": {
            "text": "",
            "textId": null
          },
          "imported": false,
          "objectIdentifier": "",
          "systemSemantic": 0,
          "attributes": [],
          "dataType": "T0",
          "constValue": null,
          "defaultValue": {
            "kind": "text",
            "physical": true,
            "text": "0"
          },
          "selectorDataObject": null
        },
        {
          "id": "I1",
          "kind": "GapObject",
          "shortName": "",
          "longName": {
            "text": "",
            "textId": null
          },
          "description": {
            "text": "",
            "textId": null
          },
          "imported": false,
          "objectIdentifier": "",
          "systemSemantic": 0,
          "attributes": [],
          "bitLength": 8
        }
      ]
    }
  ],
  "interchangeables": [
    {
      "id": "I2",
      "kind": "DataObject",
      "shortName": "Frame",
      "longName": {
        "text": "",
        "textId": null
      },
      "description": {
        "text": "",
        "textId": null
      },
      "imported": false,
      "objectIdentifier": "",
      "systemSemantic": 1,
      "attributes": [],
      "dataType": "T1",
      "constValue": {
        "kind": "field",
        "physical": false,
        "textField": false,
        "elements": [
          "10",
          "27"
        ]
      },
      "defaultValue": null,
      "selectorDataObject": "I0"
    }
  ],
  "units": [
    {
      "shortName": "kmh",
      "longName": {
        "text": "",
        "textId": null
      },
      "description": {
        "text": "",
        "textId": null
      },
      "imported": false,
      "displayName": "km/h"
    }
  ],
  "troubleCodeCollections": [
    {
      "imported": false,
      "sourceName": "DTC_DOP",
      "objectIdentifier": "",
      "serviceMapping": {
        "variant": "Basis_Variante",
        "instance": ""
      },
      "recordTemplate": [
        "Level"
      ],
      "troubleCodes": [
        {
          "imported": false,
          "code": 1193046,
          "objectIdentifier": "",
          "errorText": {
            "text": "Sensor open",
            "textId": null
          },
          "items": [
            {
              "text": "2",
              "textId": null
            }
          ],
          "attributes": []
        }
      ]
    }
  ],
  "unattached": {
    "dataTypes": [],
    "interchangeables": [],
    "units": [],
    "troubleCodeCollections": [],
    "troubleCodes": []
  }
})json";

}  // namespace

// Lists without entries are written as [] and not left out, so a reader finds the same top-level
// keys in each document. The part for unattached objects has one list more than the top level, for
// trouble codes that belong to no collection.
TEST(ImportDocJsonWriter, EmptyDocument)
{
    VImportDoc doc;
    EXPECT_EQ(VImportDocJsonWriter::Write(doc), R"json({
  "format": "ImportTamo.VImportDoc",
  "formatVersion": 1,
  "dataTypes": [],
  "interchangeables": [],
  "units": [],
  "troubleCodeCollections": [],
  "unattached": {
    "dataTypes": [],
    "interchangeables": [],
    "units": [],
    "troubleCodeCollections": [],
    "troubleCodes": []
  }
})json");
    // The compiler joins the three raw literals into one string with nothing between them, so the
    // breaks in the source do not stand for breaks in the text.
    EXPECT_EQ(Compact(doc),
              R"({"format":"ImportTamo.VImportDoc","formatVersion":1,"dataTypes":[],"interchangeables":[],)"
              R"("units":[],"troubleCodeCollections":[],"unattached":{"dataTypes":[],"interchangeables":[],)"
              R"("units":[],"troubleCodeCollections":[],"troubleCodes":[]}})");
}

TEST(ImportDocJsonWriter, SmallDocumentBuiltInCode)
{
    VImportDoc doc;
    BuildSmallDocument(doc);
    EXPECT_EQ(VImportDocJsonWriter::Write(doc), kSmallDocumentJson);
}

TEST(ImportDocJsonWriter, SameDocumentSameBytes)
{
    // Two documents built alike have different UniquenessIds and addresses,
    // and still give the same text.
    VImportDoc first;
    BuildSmallDocument(first);
    VImportDoc second;
    BuildSmallDocument(second);
    // Makes sure that the comparison below means something: the two documents really differ in
    // their internal ids, so equal texts show that these ids do not leak into the output.
    EXPECT_NE(first.DataTypeCollection().Front().GetUniquenessId(),
              second.DataTypeCollection().Front().GetUniquenessId());
    EXPECT_EQ(VImportDocJsonWriter::Write(first), VImportDocJsonWriter::Write(second));
    // Writing one document twice gives the same text, so the ids T0, I0 and so on start afresh
    // with each call and nothing is carried over in the document.
    EXPECT_EQ(VImportDocJsonWriter::Write(first), VImportDocJsonWriter::Write(first));
    EXPECT_EQ(Compact(first), Compact(second));
}

// Written to a stream, the text goes out in pieces as it is made: the same
// bytes, for a document far larger than one piece.
TEST(ImportDocJsonWriter, StreamedTextIsTheSameText)
{
    VImportDoc doc;
    BuildSmallDocument(doc);
    // The fixed keys of a unit alone take more than 100 bytes, so 5000 units give well over
    // 500,000. The euro sign takes three bytes in UTF-8, which gives a piece the chance to end in
    // the middle of a character.
    for (int i = 0; i < 5000; ++i) {
        doc.UnitCollection().AddNewUnit().SetShortName(L"Unit\u20ac" + std::to_wstring(i));
    }
    // The braces fill the options by position, so reordering the members of VJsonWriteOptions
    // would change what the two runs cover.
    for (VJsonWriteOptions const options : {VJsonWriteOptions{true, 1}, VJsonWriteOptions{false, 0}}) {
        std::string const whole = VImportDocJsonWriter::Write(doc, options);
        // Guards the premise of the test: a text of 131072 bytes or less might go out in too few
        // pieces to show anything. It is an ASSERT because the comparison below would then prove
        // little.
        ASSERT_GT(whole.size(), std::size_t(1) << 17);
        std::ostringstream streamed;
        VImportDocJsonWriter::Write(doc, options, streamed);
        EXPECT_EQ(streamed.str(), whole);
    }
}

// Numbers go by the place in the text and not by the time of creation. The loose packet is made
// first and still becomes T1, because the attached type is written before it. Interchangeables
// come out as user I0, foreignUser I1, looseMember I2 and removed I3.
TEST(ImportDocJsonWriter, IdsFollowTheTextAndUnattachedObjectsAreWritten)
{
    VImportDoc doc;
    VImportDoc other;
    VPacketDataType& loose = doc.MakePacketDataType();  // made, never appended
    VDataObject& looseMember = loose.InterchangeableCollection().AddNewDataObject();
    VIdentityDataType& attached = doc.DataTypeCollection().AddNewIdentityDataType();
    VDataObject& user = doc.InterchangeableCollection().AddNewDataObject();
    user.SetDataType(&loose);
    user.SetSelectorDataObject(nullptr);
    VDataObject& foreignUser = doc.InterchangeableCollection().AddNewDataObject();
    // The type lives in another document, so it has no id in this text that could be written. The
    // other document is declared before any use and lives to the end of the test, which keeps the
    // pointer valid.
    foreignUser.SetDataType(&other.DataTypeCollection().AddNewIdentityDataType());
    VDataObject& removed = doc.InterchangeableCollection().AddNewDataObject();
    removed.SetDataType(&attached);
    removed.SetSelectorDataObject(&looseMember);
    // Removing takes the object out of the list only. The document still holds it and writes it
    // among the unattached ones, with the two links set above.
    doc.InterchangeableCollection().Remove(removed);
    doc.UnitCollection().AddNewUnit().SetDisplayName(L"gone");
    // Front() is the unit added one line earlier, since the document has no other. It too must
    // turn up again under "unattached".
    doc.UnitCollection().Remove(doc.UnitCollection().Front());
    VTroubleCodeCollection& notAppended = doc.MakeTroubleCodeCollection();
    notAppended.SetSourceName(L"pending");

    std::string const json = Compact(doc);
    EXPECT_TRUE(VJsonChecker(json).IsOneValue()) << json;
    // The attached type comes first, the unattached one after it.
    EXPECT_NE(json.find(R"("dataTypes":[{"id":"T0","kind":"Identity")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("unattached":{"dataTypes":[{"id":"T1","kind":"Packet")"), std::string::npos) << json;
    // Interchangeables: the document's (I0, I1), then the unattached packet's
    // member (I2), then the unattached data object (I3).
    EXPECT_NE(json.find(R"("id":"I0","kind":"DataObject")"), std::string::npos);
    // The user is attached but its type is not: a reference to an unattached type is still written
    // as an id, here T1, and not as null.
    EXPECT_NE(json.find(R"("dataType":"T1","constValue":null)"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("unattached":{"dataTypes":[{"id":"T1")"), std::string::npos);
    // The member is written inside its packet, where it is the first entry of the packet's own
    // list. It needs no entry of its own among the unattached interchangeables, since its owner is
    // already there.
    EXPECT_NE(json.find(R"("interchangeables":[{"id":"I2","kind":"DataObject")"), std::string::npos) << json;
    EXPECT_NE(json.find(R"("id":"I3","kind":"DataObject")"), std::string::npos) << json;
    // The removed object keeps its links, and both point to ids that were given out earlier in the
    // text: T0 in the document's own list and I2 in the unattached packet.
    EXPECT_NE(json.find(R"("dataType":"T0","constValue":null,"defaultValue":null,"selectorDataObject":"I2")"),
              std::string::npos)
        << json;
    // A type of another document is no part of this one: null.
    EXPECT_NE(json.find(R"("id":"I1","kind":"DataObject")"), std::string::npos);
    EXPECT_NE(json.find(R"("systemSemantic":0,"attributes":[],"dataType":null)"), std::string::npos) << json;
    // The document's own list of units is empty by now, so a "units" list that starts with an
    // entry can only be the one under "unattached".
    EXPECT_NE(json.find(R"("units":[{"shortName":"")"), std::string::npos);
    EXPECT_NE(json.find(R"("displayName":"gone")"), std::string::npos);
    EXPECT_NE(json.find(R"("sourceName":"pending")"), std::string::npos);
}

TEST(ImportDocJsonWriter, TextsAreEscapedUtf8)
{
    VImportDoc doc;
    VUnit& unit = doc.UnitCollection().AddNewUnit();
    std::wstring name = L"a\"b\\c/\n\r\t\b\f";
    name += wchar_t(0x01);
    name += wchar_t(0x1F);
    name += L"\u00e9\u20ac";
    // This value and 0x110000 below need a wchar_t of 32 bits, as on Linux. With 16 bits 0x1F600
    // would be cut to 0xF600, a different character.
    name += wchar_t(0x1F600);   // beyond the basic plane
    name += wchar_t(0xD800);    // a lone surrogate is no character
    name += wchar_t(0x110000);  // nor is anything beyond U+10FFFF
    unit.SetShortName(name);

    std::string const json = Compact(doc);
    EXPECT_TRUE(VJsonChecker(json).IsOneValue()) << json;
    std::string const expected = std::string(R"("shortName":"a\"b\\c/\n\r\t\b\f\u0001\u001f)") +
                                 "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD\xEF\xBF\xBD\"";
    EXPECT_NE(json.find(expected), std::string::npos) << json;
}

// JSON has no NaN and no infinity, so these become the strings "NaN", "Infinity" and "-Infinity".
// Finite numbers stay numbers, as the denominator next to them shows, so a reader has to accept
// both forms for one key.
TEST(ImportDocJsonWriter, NumbersWithoutJsonFormAreWrittenAsStrings)
{
    VImportDoc doc;
    VLinearConversion& conversion = doc.DataTypeCollection().AddNewLinearDataType().LinearConversion();
    conversion.SetFactorNumerator(std::numeric_limits<double>::quiet_NaN());
    conversion.SetOffset(-std::numeric_limits<double>::infinity());
    // The kind of this value remains "number" although the number itself is written as a string; a
    // reader must go by the kind and not by the JSON type.
    conversion.GetRange().SetEndValue(std::numeric_limits<double>::infinity());
    // 0.1 has no exact binary form. The expected text is the short 0.1 and not a long run of
    // digits such as 0.1000000000000000055.
    conversion.SetInverseValue(0.1);

    std::string const json = Compact(doc);
    EXPECT_TRUE(VJsonChecker(json).IsOneValue()) << json;
    EXPECT_NE(json.find(R"("factorNumerator":"NaN","factorDenominator":1,"offset":"-Infinity")"), std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("end":{"kind":"number","physical":false,"number":"Infinity"})"), std::string::npos);
    EXPECT_NE(json.find(R"("inverseValue":{"kind":"number","physical":false,"number":0.1})"), std::string::npos);
}

// Fills at least one object of each data type kind used here, so that the branches of the writer
// run and the checker sees their output. A new kind has to be added to the document by hand, and
// its keys to the list at the end.
TEST(ImportDocJsonWriter, EveryKindGivesWellFormedJson)
{
    VImportDoc doc;
    VDataTypeCollection& types = doc.DataTypeCollection();
    // The bit field, the switch key, the numerator iteration and the end marker all refer to this
    // one type, so the text holds several references to a single definition.
    VIdentityDataType& key = types.AddNewIdentityDataType();
    VTextTableDataType& table = types.AddNewTextTableDataType();
    VTextTableRow& row = table.TextTableRowCollection().AddNewTextTableRow();
    row.SetMappedValue(L"On");
    row.SetInverseValue(1);
    row.GetRange().SetStartValue(VValue(L"1"));
    table.TextTableRowCollection().DefaultValue().SetText(L"Unknown");
    types.AddNewLinearDataType().LinearConversion().GetRange().SetStartValue(0);
    types.AddNewPiecewiseLinearDataType().LinearConversionCollection().AddNewLinearConversion();
    types.AddNewValueTableDataType().ValueTableRowCollection().AddNewValueTableRow().SetMappedValue(2.5);
    // The formula has line breaks in it. They must come out as escapes, since the checker refuses
    // a raw control character inside a string.
    types.AddNewFormulaDataType().SetCodedToPhysFormula(L"(+1.000000*pow(x,0))\n   /\n(+2.000000*pow(x,0))");
    VProcedureDataType& procedure = types.AddNewProcedureDataType();
    procedure.CodedToPhysFunctionCollection().AddNewFunction().AdditionalFileCollection().AddNewAdditionalFile();
    procedure.PhysToCodedFunctionCollection().AddNewFunction();
    VPacketDataType& packet = types.AddNewPacketDataType();
    VBitField& bits = packet.InterchangeableCollection().AddNewBitField();
    bits.SetDataType(&key);
    bits.InterchangeableCollection().AddNewDataObject().SetDataType(&key);
    VMuxDataType& mux = types.AddNewMuxDataType();
    mux.SetSwitchKeyDataType(&key);
    VCase& muxCase = mux.CaseCollection().AddNewCase();
    muxCase.Range().SetStartValue(VValue(L"1"));
    muxCase.InterchangeableCollection().AddNewGapObject();
    mux.DefaultCaseInterchangeableCollection().AddNewDataObject();
    types.AddNewStaticIterDataType().SetNumOfItems(3);
    types.AddNewNumeratorIterDataType().SetSelectorDataType(&key);
    VEndOfServiceIterDataType& open = types.AddNewEndOfServiceIterDataType();
    open.SetMinNumberOfItems(0);
    VEndMarkerIterDataType& marked = types.AddNewEndMarkerIterDataType();
    VValue text;
    text.SetTextField(L"AB");
    marked.TerminationValue() = text;
    marked.SetTerminationDataType(&key);

    for (bool indented : {true, false}) {
        VJsonWriteOptions options;
        options.indented = indented;
        std::string const json = VImportDocJsonWriter::Write(doc, options);
        EXPECT_TRUE(VJsonChecker(json).IsOneValue()) << json;
        // The quotes belong to the search text, so a name matches as a whole and not as the tail
        // of a longer one, and the colon is left out because the two layouts may space it
        // differently. Inside this loop key is the searched name and hides the data type of the
        // same name.
        for (char const* key : {"\"rows\"", "\"defaultValue\"", "\"linearConversion\"", "\"linearConversions\"",
                                "\"codedToPhysFormula\"", "\"codedToPhysFunctions\"", "\"physToCodedFunctions\"",
                                "\"physicalProperties\"", "\"cases\"", "\"defaultCase\"", "\"switchKeyDataType\"",
                                "\"numOfItems\"", "\"selectorDataType\"", "\"minNumberOfItems\"",
                                "\"terminationValue\"", "\"terminationDataType\"", "\"textField\""}) {
            EXPECT_NE(json.find(key), std::string::npos) << key;
        }
    }
}

// With a base level of 1 the keys stand at level 2, four blanks in, and the closing brace at level
// 1, two blanks in. The opening brace gets no indentation because it follows a key on the host's
// line, as the composed text below shows.
TEST(ImportDocJsonWriter, BaseLevelIndentsEveryLineButTheFirst)
{
    VImportDoc doc;
    VJsonWriteOptions options;
    options.baseLevel = 1;
    std::string const json = VImportDocJsonWriter::Write(doc, options);
    // The first 15 characters are the brace, the line break, four blanks, "format" with its quotes
    // and the colon.
    EXPECT_EQ(json.substr(0, 15), "{\n    \"format\":");
    EXPECT_EQ(json.substr(json.size() - 4), "\n  }");
    // Embedded under a key of a host's own object, the whole stays valid.
    std::string const host = "{\n  \"document\": " + json + "\n}";
    EXPECT_TRUE(VJsonChecker(host).IsOneValue());
}
