// The conversion of one PARAM by its kind: the data object, gap object or
// rejection it gives, its constant or default value, SYSTEM semantics,
// selectors, names and attributes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseName.h"
#include "ParamConversionFixture.h"
#include "importmodel/Attribute.h"
#include "odxmodel/DiagCodedType.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220::SmidgetsImport::ParamConversionTest {
namespace {

using OdxTestSupport::ReservedParam;
using OdxTestSupport::StandardLength;
using OdxTestSupport::ValueParam;
using ParamViewTestSupport::PositionedParam;

// The SHORT-NAME is fixed to P, so a test finds the PARAM of any case by that one name. The
// content follows as it stands, so the caller must give well-formed elements in the order ODX
// wants. Calls with a single wide name in the test bodies mean another function, which gives the
// loaded PARAM.
std::string Param(std::string const& p_kind, std::string const& p_content)
{
    return "<PARAM xsi:type=\"" + p_kind + "\"><SHORT-NAME>P</SHORT-NAME>" + p_content + "</PARAM>";
}

// The arguments run minimum then maximum, but the elements are written maximum first. For
// A_BYTEFIELD the limits count bytes, not digits: with 1 and 4, the ten digits of 0A1B2C3D4E are
// five bytes and too many.
std::string MinMax(std::string const& p_baseType, unsigned p_min, unsigned p_max)
{
    return "<DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"" + p_baseType +
           "\" TERMINATION=\"END-OF-PDU\"><MAX-LENGTH>" + std::to_string(p_max) + "</MAX-LENGTH><MIN-LENGTH>" +
           std::to_string(p_min) + "</MIN-LENGTH></DIAG-CODED-TYPE>";
}

std::string CodedConst(std::string const& p_codedType, std::optional<std::string> const& p_value)
{
    return Param("CODED-CONST", "<BYTE-POSITION>0</BYTE-POSITION>" +
                                    (p_value ? "<CODED-VALUE>" + *p_value + "</CODED-VALUE>" : std::string()) +
                                    p_codedType);
}

// A PARAM "P" of a kind with a DOP reference, with what ODX requires of the
// kind beside it.
std::string KindParam(std::string const& p_kind, std::string const& p_dopId)
{
    // Each attribute text starts with a blank, because it is joined straight onto the closing
    // quote of the type. YEAR is a SYSPARAM that converts without a warning, so it adds nothing to
    // what a test of the DOP reference sees.
    std::string const attributes = p_kind == "LENGTH-KEY" ? " ID=\"LK_P\""
                                   : p_kind == "SYSTEM"   ? " SYSPARAM=\"YEAR\""
                                                          : "";
    std::string const constant =
        p_kind == "PHYS-CONST" ? "<PHYS-CONSTANT-VALUE>1</PHYS-CONSTANT-VALUE>" : std::string();
    return "<PARAM xsi:type=\"" + p_kind + "\"" + attributes +
           "><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0"
           "</BYTE-POSITION>" +
           constant + "<DOP-REF ID-REF=\"" + p_dopId + "\"/></PARAM>";
}

std::string IdenticalDop(std::string const& p_id, std::string const& p_codedType, std::string const& p_physicalType)
{
    return OdxTestSupport::Dop(p_id, OdxTestSupport::CompuMethod("IDENTICAL"), p_codedType,
                               OdxTestSupport::Physical(p_physicalType));
}

// Byte field, BCD, text and bad DOPs beside the view tests' ones.
std::string const kExtraDops =
    IdenticalDop("D_BYTES", StandardLength("A_BYTEFIELD", 16), "A_BYTEFIELD") +
    IdenticalDop("D_BCD", StandardLength("A_UINT32", 16, "BASE-TYPE-ENCODING=\"BCD-P\""), "A_UINT32") +
    IdenticalDop("D_TEXT", StandardLength("A_ASCIISTRING", 24), "A_UNICODE2STRING") +
    IdenticalDop("D_BAD", StandardLength("A_INT32", 8, "BASE-TYPE-ENCODING=\"1C\""), "A_INT32");

// "TextField AB", "Field 10 27", "Text 0x22", "Number 7", "None"; physical
// values end in " (physical)".
std::string Describe(ImportTamo::VValue const& p_value)
{
    // The first question answered with yes names the kind, so the order matters for a value that
    // answers to more than one: a text field is asked for before a plain field and plain text. A
    // value that answers to none is None.
    std::string kind = p_value.IsTextField() ? "TextField"
                       : p_value.IsField()   ? "Field"
                       : p_value.IsText()    ? "Text"
                       : p_value.IsNumber()  ? "Number"
                                             : "None";
    // Content and physical mark are added apart from the kind, so a value without content prints
    // its kind alone, and a lost physical mark changes the text a test compares.
    return kind + (p_value.HasValue() ? " " + Narrow(p_value.Get()) : std::string()) +
           (p_value.IsPhysical() ? " (physical)" : "");
}

// The parameterised suites below derive from this fixture, so they share its loading and its
// filtered warnings. A test loads first, then converts a PARAM by name, then looks at the layout,
// the data objects and the warnings.
class ParamKindConversionTest : public VParamConversionFixture {
protected:
    // The extra DOPs go along with every load, so a case can name D_BYTES, D_BCD, D_TEXT or D_BAD
    // without declaring it. p_moreDops takes what one test needs besides, such as the TABLE of the
    // rejection cases.
    void LoadParams(std::string const& p_params, std::string const& p_moreDops = "")
    {
        Load(p_params, "", kExtraDops, p_moreDops);
    }

    // The warnings of the PARAM conversion (not those of naming the DOPs'
    // data types).
    std::vector<std::wstring> Warnings() const
    {
        std::vector<std::wstring> warnings;
        for (std::wstring const& warning : mWarnings.GetWarnings()) {
            // Searching backwards from position 0 can match at the start alone, so the result is 0
            // for a warning with this prefix and npos otherwise. A warning that holds the phrase
            // further on is kept.
            if (warning.rfind(L"Use SHORT-NAME also as LONG-NAME", 0) != 0) {
                warnings.push_back(warning);
            }
        }
        return warnings;
    }
};

struct VRejectionCase {
    char const* name;
    // GoogleTest prints a parameter through this operator. Without it a failing case would be
    // shown as raw bytes instead of by its name.
    friend std::ostream& operator<<(std::ostream& p_out, VRejectionCase const& p_case) { return p_out << p_case.name; }
    std::string param;
    std::wstring message;
    // The host hands the PARAM without its DOP reference.
    bool dropReference = false;
};

class ParamKindRejectionTest : public ParamKindConversionTest, public ::testing::WithParamInterface<VRejectionCase> {};

// The row refers to D8 and S_ITEM, which the fixture's own document has to supply. The cases refer
// to the IDs T1 and T1_A, so those must change here and there together.
std::string const kTable =
    "<TABLES><TABLE ID=\"T1\"><SHORT-NAME>T1</SHORT-NAME><KEY-DOP-REF ID-REF=\"D8\"/>"
    "<TABLE-ROW ID=\"T1_A\"><SHORT-NAME>A</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF=\"S_ITEM\"/></TABLE-ROW>"
    "</TABLE></TABLES>\n";

TEST_P(ParamKindRejectionTest, NothingIsCreated)
{
    // This TABLE-KEY follows the PARAM of every case, so that the TARGET of TABLE-ENTRY and the
    // TABLE-KEY-REF of TABLE-STRUCT have something to point to. It is loaded but not converted, as
    // the test converts P alone.
    LoadParams(GetParam().param +
                   "<PARAM xsi:type=\"TABLE-KEY\" ID=\"KEY\"><SHORT-NAME>Key</SHORT-NAME>"
                   "<BYTE-POSITION>0</BYTE-POSITION><TABLE-REF ID-REF=\"T1\"/></PARAM>",
               kTable);
    // A cleared link differs from an unresolved one: here there is no reference at all, while the
    // cases with MISSING keep one that leads nowhere. VALUE holds its link to a DOP base and the
    // other kinds theirs to a data object property, hence the two casts. The second casts to a
    // reference, so a PARAM of an unexpected kind throws std::bad_cast instead of going on with
    // its link intact.
    if (GetParam().dropReference) {
        if (auto* pValue = dynamic_cast<NODX220::VValue*>(&Param(L"P"))) {
            pValue->SetDopBaseLink(nullptr);
        } else {
            dynamic_cast<NODX220::VParamWithDataObjectProp&>(Param(L"P")).SetDataObjectPropLink(nullptr);
        }
    }
    EXPECT_EQ(SkipOf([this] { ConvertOne(L"P"); }), GetParam().message);
    EXPECT_EQ(Layout(), "");
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
}

// The first six cases are refused for their kind. The next eight are pairs of a cleared and an
// unresolved reference; the cleared ones name D8, which resolves, so the missing link is the sole
// cause. PHYS-CONST gives one message for both states where the other kinds tell them apart. In
// the last case the DOP is found but cannot be converted, and still no data type may remain.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ParamKindRejectionTest,
    ::testing::Values(
        VRejectionCase{"TableEntry", Param("TABLE-ENTRY", "<TARGET>KEY</TARGET><TABLE-ROW-REF ID-REF=\"T1_A\"/>"),
                       L"TABLE-ENTRY is not supported to be transferred into a dataobject"},
        VRejectionCase{
            "TableKey",
            "<PARAM xsi:type=\"TABLE-KEY\" ID=\"KEY_P\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
            "<TABLE-REF ID-REF=\"T1\"/></PARAM>",
            L"TABLE-KEY is not supported to be transferred into a dataobject"},
        VRejectionCase{"TableStruct",
                       Param("TABLE-STRUCT", "<BYTE-POSITION>1</BYTE-POSITION><TABLE-KEY-REF ID-REF=\"KEY\"/>"),
                       L"TABLE-STRUCT is not supported to be transferred into a dataobject"},
        VRejectionCase{"MatchingRequestParam",
                       Param("MATCHING-REQUEST-PARAM",
                             "<BYTE-POSITION>0</BYTE-POSITION><REQUEST-BYTE-POS>0</REQUEST-BYTE-POS>"
                             "<BYTE-LENGTH>1</BYTE-LENGTH>"),
                       L"MATCHING-REQUEST-PARAM is not supported to be transferred into a dataobject"},
        VRejectionCase{"Dynamic", Param("DYNAMIC", "<BYTE-POSITION>0</BYTE-POSITION>"),
                       L"DYNAMIC is not supported to be transferred into a dataobject"},
        VRejectionCase{"NrcConst",
                       Param("NRC-CONST",
                             "<BYTE-POSITION>0</BYTE-POSITION><CODED-VALUES><CODED-VALUE>16</CODED-VALUE>"
                             "</CODED-VALUES>" +
                                 StandardLength("A_UINT32", 8)),
                       L"NRC-CONST is not supported to be transferred into a dataobject"},
        VRejectionCase{"ValueWithoutDopRef", ValueParam("P", "D8", "0"),
                       L"No DOP-BASE reference available for VALUE 'P'", true},
        VRejectionCase{"ValueWithUnresolvedDopRef", ValueParam("P", "MISSING", "0"),
                       L"Could not resolve DOP-BASE reference for VALUE 'P'"},
        VRejectionCase{"PhysConstWithoutDopRef", KindParam("PHYS-CONST", "D8"),
                       L"Could not get DOP-OBJECT-PROP for PHYS-CONST object", true},
        VRejectionCase{"PhysConstWithUnresolvedDopRef", KindParam("PHYS-CONST", "MISSING"),
                       L"Could not get DOP-OBJECT-PROP for PHYS-CONST object"},
        VRejectionCase{"LengthKeyWithoutDopRef", KindParam("LENGTH-KEY", "D8"),
                       L"No DATA-OBJECT-PROP reference available for LENGTH-KEY", true},
        VRejectionCase{"LengthKeyWithUnresolvedDopRef", KindParam("LENGTH-KEY", "MISSING"),
                       L"Could not resolve DATA-OBJECT-PROP reference for LENGTH-KEY"},
        VRejectionCase{"SystemWithoutDopRef", KindParam("SYSTEM", "D8"),
                       L"No DATA-OBJECT-PROP reference available for SYSTEM", true},
        VRejectionCase{"SystemWithUnresolvedDopRef", KindParam("SYSTEM", "MISSING"),
                       L"Could not resolve DATA-OBJECT-PROP reference for SYSTEM"},
        VRejectionCase{"ValueWithUnconvertibleDop", ValueParam("P", "D_BAD", "0"),
                       L"Failed to import VALUE 'P' :Could not create DataType out of DOP 'D_BAD': One's complement "
                       L"used in BASE-TYPE-ENCODING=\"1C\" is not supported."}),
    OdxTestSupport::VCaseName());

// A DTC-DOP makes a trouble-code collection of its own import, no data type:
// a VALUE that reaches it is skipped with a reason that says so, and makes no
// collection either.
TEST_F(ParamKindConversionTest, ValueOverADtcDopNamesItAndMakesNoCollection)
{
    VOdxHeap::ReleaseInstance();
    mpDocument = std::make_unique<OdxTestSupport::VLayoutDocument>(OdxTestSupport::MessagesDocument(
        "<DTC-DOPS><DTC-DOP ID=\"DTCDOP\"><SHORT-NAME>DTCDOP</SHORT-NAME><DIAG-CODED-TYPE "
        "xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>24</BIT-LENGTH>"
        "</DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/><COMPU-METHOD><CATEGORY>IDENTICAL"
        "</CATEGORY></COMPU-METHOD><DTCS><DTC ID=\"DTC1\"><SHORT-NAME>DTC1</SHORT-NAME><TROUBLE-CODE>1"
        "</TROUBLE-CODE></DTC></DTCS></DTC-DOP></DTC-DOPS>\n" +
            ParamViewTestSupport::Dictionary(OdxTestSupport::Structure("S", ValueParam("P", "DTCDOP", "0"))),
        ""));
    mpLayerInfo = std::make_unique<VDiagLayerInfo>(&mpDocument->Layer());
    EXPECT_EQ(SkipOf([this] { ConvertOne(L"P"); }),
              L"Failed to import VALUE 'P' :Could not create DataType out of DOP 'DTCDOP': a DTC-DOP makes a "
              L"trouble-code collection, not a data type.");
    EXPECT_EQ(Layout(), "");
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
    EXPECT_EQ(mDoc.TroubleCodeCollectionCollection().Count(), 0u);
}

// The kinds share the DOP's error, but each puts its own words before it with its own punctuation:
// a blank and a colon, a bare colon, a full stop and a blank, a bare full stop. The prefixes must
// be kept to the letter.
TEST_F(ParamKindConversionTest, UnconvertibleDopNamesTheConversionsError)
{
    struct VCase {
        std::string kind;
        std::wstring prefix;
    };
    for (VCase const& c : std::vector<VCase>{
             {"VALUE", L"Failed to import VALUE 'P' :Could not create DataType out of DOP 'D_BAD': "},
             {"PHYS-CONST", L"Could not convert DOP-OBJECT-PROP for PHYS-CONST object:Could not create DataType"},
             {"LENGTH-KEY", L"Could not convert DATA-OBJECT-PROP of LENGTH-KEY. Could not create DataType"},
             {"SYSTEM", L"Could not convert DATA-OBJECT-PROP of SYSTEM.Could not create DataType"}}) {
        SCOPED_TRACE(c.kind);
        LoadParams(KindParam(c.kind, "D_BAD"));
        // Each kind is converted by a new visitor, not by the one that served the PARAM of the
        // kind before.
        mpVisitor.reset();
        std::wstring const message = SkipOf([this] { ConvertOne(L"P"); });
        EXPECT_EQ(message.rfind(c.prefix, 0), 0u) << Narrow(message);
        EXPECT_EQ(Layout(), "");
    }
}

TEST_F(ParamKindConversionTest, ReservedBecomesAGapObject)
{
    LoadParams(ReservedParam("P", "12", "0"));
    ConvertOne(L"P");
    EXPECT_EQ(Layout(), "GapObject P(12)");
    EXPECT_TRUE(mDoc.InterchangeableCollection().Front().IsImported());
}

struct VCodedConstCase {
    char const* name;
    friend std::ostream& operator<<(std::ostream& p_out, VCodedConstCase const& p_case) { return p_out << p_case.name; }
    std::string codedType;
    std::string codedValue;
    // Written as Describe prints it, so kind and content are checked together, and a physical mark
    // on a coded constant would fail.
    std::string constant;  // empty: the PARAM is skipped with the invalid-value message
};

class ParamCodedConstTest : public ParamKindConversionTest, public ::testing::WithParamInterface<VCodedConstCase> {};

TEST_P(ParamCodedConstTest, ConstantFollowsTheCodedType)
{
    VCodedConstCase const& c = GetParam();
    LoadParams(CodedConst(c.codedType, c.codedValue));
    std::wstring const skip = SkipOf([this] { ConvertOne(L"P"); });
    if (c.constant.empty()) {
        EXPECT_EQ(skip, L"CODED-CONST 'P' has invalid coded const value (='" +
                            std::wstring(c.codedValue.begin(), c.codedValue.end()) + L"')");
        EXPECT_EQ(Layout(), "");
        // The identity type made for the constant goes with it.
        EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
        // Both places are looked at, because the type must be gone from the collection and must
        // not be left among the unattached objects either.
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
        return;
    }
    ASSERT_EQ(skip, L"");
    ASSERT_EQ(Layout(), "DataObject P");
    ImportTamo::VDataObject& dataObject = DataObject(0);
    ASSERT_TRUE(dataObject.HasConstValue());
    EXPECT_EQ(Describe(dataObject.GetConstValue()), c.constant);
    ASSERT_NE(dataObject.GetDataType(), nullptr);
    // A CODED-CONST has no DOP to take a data type from, so an identity type is made for it under
    // this fixed name. A PHYS-CONST keeps the type of its DOP instead.
    EXPECT_EQ(dataObject.GetDataType()->GetShortName(), L"NewIdentity");
    EXPECT_EQ(dataObject.GetDataType()->GetLongName(), L"NewIdentity");
}

INSTANTIATE_TEST_SUITE_P(
    Values, ParamCodedConstTest,
    ::testing::Values(VCodedConstCase{"TextWithinLengths", MinMax("A_ASCIISTRING", 2, 4), "AB", "TextField AB"},
                      VCodedConstCase{"TextTooLong", MinMax("A_ASCIISTRING", 2, 4), "ABCDE", ""},
                      VCodedConstCase{"TextTooShort", MinMax("A_ASCIISTRING", 2, 4), "A", ""},
                      VCodedConstCase{"BytesInPairs", MinMax("A_BYTEFIELD", 1, 4), "0A1B", "Field 10 27"},
                      VCodedConstCase{"BytesOddDigitCount", MinMax("A_BYTEFIELD", 1, 4), "ABC", "Field 171 192"},
                      VCodedConstCase{"FixedByteCount", StandardLength("A_BYTEFIELD", 16), "0A1B", "Field 10 27"},
                      // Read as hexadecimal, these would be other constants than ODX says.
                      VCodedConstCase{"BytesWithRadixPrefix", MinMax("A_BYTEFIELD", 1, 4), "0x22", ""},
                      VCodedConstCase{"BytesNotHexadecimal", MinMax("A_BYTEFIELD", 1, 4), "ZZ", ""},
                      VCodedConstCase{"MoreBytesThanTheField", MinMax("A_BYTEFIELD", 1, 4), "0A1B2C3D4E", ""},
                      // Imported as it stands, with a warning (below).
                      VCodedConstCase{"FewerBytesThanTheField", StandardLength("A_BYTEFIELD", 24), "0A1B", "Field 10 27"},
                      VCodedConstCase{"NotAFieldKeepsItsText", StandardLength("A_UINT32", 8), "0x22", "Text 0x22"}),
    OdxTestSupport::VCaseName());

TEST_F(ParamKindConversionTest, CodedConstWithFewerBytesThanItsFieldIsImportedWithAWarning)
{
    LoadParams(CodedConst(StandardLength("A_BYTEFIELD", 24), "0A1B"));
    EXPECT_EQ(SkipOf([this] { ConvertOne(L"P"); }), L"");
    EXPECT_EQ(Warnings(),
              std::vector<std::wstring>{L"CODED-CONST 'P' has the coded const value '0A1B' of 2 bytes, fewer than the 3 "
                                        L"bytes of its field"});
}

// A CODED-CONST as a host may hand it, without CODED-VALUE or without
// DIAG-CODED-TYPE (the loader reports both as errors of the file).
TEST_F(ParamKindConversionTest, CodedConstWithoutValueOrCodedTypeIsSkipped)
{
    LoadParams("");
    NODX220::VOdxFactory& factory = NODX220::VOdxFactory::Instance();
    NODX220::VCodedConst* pParam = factory.MakeCodedConst(&ParamsOf(L"S"));
    pParam->SetShortName(L"P");
    // The record is built straight from the pointer, so the same PARAM can be converted again
    // after it has been changed.
    auto const convert = [this, pParam] {
        NODXACCESS::VParamViewInfo record(&Layer(), pParam);
        std::wstring errorText;
        bool direct = true;
        Visitor().CreateFromViewInfo(record, &direct, errorText);
    };
    EXPECT_EQ(SkipOf(convert), L"CODED-CONST 'P' has no DIAG-CODED-TYPE");
    // At first both parts are missing and the message names the coded type, so the type is checked
    // before the value. With a type of 8 bits in place, the second conversion gets as far as the
    // missing value.
    NODX220::VStandardLengthType* pType = factory.MakeStandardLengthType(pParam);
    pType->SetBitLength(8);
    pParam->SetDiagCodedType(pType);
    EXPECT_EQ(SkipOf(convert), L"Could not get value for CODED-CONST");
    EXPECT_EQ(Layout(), "");
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
    // The test made this PARAM and so destroys it, after the last use of convert, which holds the
    // bare pointer.
    factory.DestroyElement(pParam);
}

TEST_F(ParamKindConversionTest, PhysConstConstantIsPhysical)
{
    LoadParams(
        "<PARAM xsi:type=\"PHYS-CONST\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
        "<PHYS-CONSTANT-VALUE>12</PHYS-CONSTANT-VALUE><DOP-REF ID-REF=\"D8\"/></PARAM>");
    ConvertOne(L"P");
    ASSERT_EQ(Layout(), "DataObject P");
    ASSERT_TRUE(DataObject(0).HasConstValue());
    EXPECT_EQ(Describe(DataObject(0).GetConstValue()), "Text 12 (physical)");
    ASSERT_NE(DataObject(0).GetDataType(), nullptr);
    EXPECT_EQ(DataObject(0).GetDataType()->GetShortName(), L"D8");
}

// The object gets its type from D8 like a VALUE would, but must show neither a constant nor a
// default, as a length key's content is known only from the message itself.
TEST_F(ParamKindConversionTest, LengthKeyIsADataObjectWithoutValue)
{
    LoadParams(KindParam("LENGTH-KEY", "D8"));
    ConvertOne(L"P");
    ASSERT_EQ(Layout(), "DataObject P");
    EXPECT_FALSE(DataObject(0).HasConstValue());
    EXPECT_FALSE(DataObject(0).HasDefaultValue());
    ASSERT_NE(DataObject(0).GetDataType(), nullptr);
    EXPECT_EQ(DataObject(0).GetDataType()->GetShortName(), L"D8");
}

TEST_F(ParamKindConversionTest, SysparamGivesTheSystemSemantic)
{
    using Semantic = ImportTamo::VInterchangeable::VSystemSemantic;
    struct VCase {
        std::string sysparam;
        Semantic semantic;
        std::wstring warning;
    };
    // The first eight names have a semantic and give no warning. TIMEZONE, CENTURY and WEEK have
    // none, and the warning for TIMEZONE is worded differently from the other two. Case counts, so
    // year is unknown although YEAR is not. In all twelve cases the PARAM is still imported.
    std::vector<VCase> const cases = {
        {"TESTERID", Semantic::SystemSemanticTesterId, L""},
        {"YEAR", Semantic::SystemSemanticYear, L""},
        {"MONTH", Semantic::SystemSemanticMonth, L""},
        {"DAY", Semantic::SystemSemanticDay, L""},
        {"HOUR", Semantic::SystemSemanticHour, L""},
        {"MINUTE", Semantic::SystemSemanticMinute, L""},
        {"SECOND", Semantic::SystemSemanticSecond, L""},
        {"USERID", Semantic::SystemSemanticUserId, L""},
        {"TIMEZONE", Semantic::SystemSemanticNone,
         L"<PARAM> of type 'SYSTEM' which SYSPARAM 'TIMEZONE' is imported without semantics"},
        {"CENTURY", Semantic::SystemSemanticNone,
         L"'PARAM' of type 'SYSTEM' which SYSPARAM 'CENTURY' is imported without semantics"},
        {"WEEK", Semantic::SystemSemanticNone,
         L"'PARAM' of type 'SYSTEM' which SYSPARAM 'WEEK' is imported without semantics"},
        {"year", Semantic::SystemSemanticNone,
         L"Unknown SYSPARAM='year' in <PARAM> of type 'SYSTEM'. PARAM is imported without semantics"},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.sysparam);
        LoadParams("<PARAM xsi:type=\"SYSTEM\" SYSPARAM=\"" + c.sysparam +
                   "\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8\"/></PARAM>");
        // These three are left over from the case before. An old object would make DataObject(0)
        // the wrong one and spoil the layout, old warnings would be counted again, and the
        // conversion is to use a new visitor.
        mDoc.InterchangeableCollection().Clear();
        mWarnings = VImportResultInfo();
        mpVisitor.reset();
        ConvertOne(L"P");
        ASSERT_EQ(Layout(), "DataObject P");
        EXPECT_EQ(DataObject(0).GetSystemSemantic(), c.semantic);
        EXPECT_EQ(Warnings(), c.warning.empty() ? std::vector<std::wstring>{} : std::vector<std::wstring>{c.warning});
    }
}

struct VDefaultCase {
    char const* name;
    friend std::ostream& operator<<(std::ostream& p_out, VDefaultCase const& p_case) { return p_out << p_case.name; }
    std::string dop;
    std::string physicalDefault;
    std::string defaultValue;  // empty: none
    // Kept apart from defaultValue, because a default can be dropped with or without a warning in
    // the import result: BCD text with a letter gives none, a byte field that is not hexadecimal
    // gives one.
    bool warned;
};

class ParamDefaultValueTest : public ParamKindConversionTest, public ::testing::WithParamInterface<VDefaultCase> {};

TEST_P(ParamDefaultValueTest, DefaultFollowsTheDataType)
{
    VDefaultCase const& c = GetParam();
    LoadParams(
        "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
        "<PHYSICAL-DEFAULT-VALUE>" +
        c.physicalDefault + "</PHYSICAL-DEFAULT-VALUE><DOP-REF ID-REF=\"" + c.dop + "\"/></PARAM>");
    // S_ITEM gets its packet type here, made in the document and registered under the DOP's name,
    // so that the reference of the VALUE leads to a packet.
    if (c.dop == "S_ITEM") {
        Register(L"S_ITEM", mDoc.DataTypeCollection().AddNewPacketDataType());
    }
    ASSERT_EQ(SkipOf([this] { ConvertOne(L"P"); }), L"");
    ASSERT_EQ(Layout(), "DataObject P");
    ImportTamo::VDataObject& dataObject = DataObject(0);
    if (c.defaultValue.empty()) {
        EXPECT_FALSE(dataObject.HasDefaultValue());
    } else {
        ASSERT_TRUE(dataObject.HasDefaultValue());
        EXPECT_EQ(Describe(dataObject.GetDefaultValue()), c.defaultValue);
    }
    std::wstring const text(c.physicalDefault.begin(), c.physicalDefault.end());
    if (c.warned) {
        ASSERT_EQ(Warnings().size(), 1u);
        EXPECT_EQ(Warnings()[0].rfind(L"PHYSICAL-DEFAULT-VALUE '" + text + L"' of VALUE 'P' is not imported: ", 0), 0u)
            << Narrow(Warnings()[0]);
    } else {
        EXPECT_TRUE(Warnings().empty());
    }
}

// Numbers and BCD keep their digits as text, while a byte field is split into bytes, so 0A1B
// becomes 10 and 27. In 12A4 the A is no decimal digit and in 0x22 the x is no hexadecimal one, so
// both defaults are dropped. The PARAM itself is converted in every case.
INSTANTIATE_TEST_SUITE_P(Values, ParamDefaultValueTest,
                         ::testing::Values(VDefaultCase{"Number", "D8", "7", "Text 7 (physical)", false},
                                           VDefaultCase{"Bcd", "D_BCD", "1234", "Text 1234 (physical)", false},
                                           VDefaultCase{"BcdWithLetter", "D_BCD", "12A4", "", false},
                                           VDefaultCase{"ByteField", "D_BYTES", "0A1B", "Field 10 27 (physical)",
                                                        false},
                                           VDefaultCase{"ByteFieldNotHexadecimal", "D_BYTES", "0x22", "", true},
                                           VDefaultCase{"Text", "D_TEXT", "ABC", "Text ABC (physical)", false},
                                           // A packet holds no single value to default.
                                           VDefaultCase{"Packet", "S_ITEM", "1", "", true}),
                         OdxTestSupport::VCaseName());

TEST_F(ParamKindConversionTest, BcdBeyondThirtyTwoBitsIsLoggedNotSet)
{
    // BCD takes four bits a digit, so the nine digits of 123456789 need 36 bits. Eight digits are
    // the most that fit in 32.
    LoadParams(
        "<PARAM xsi:type=\"VALUE\"><SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
        "<PHYSICAL-DEFAULT-VALUE>123456789</PHYSICAL-DEFAULT-VALUE><DOP-REF ID-REF=\"D_BCD\"/></PARAM>");
    ConvertOne(L"P");
    EXPECT_FALSE(DataObject(0).HasDefaultValue());
    // Written whatever the silent flag says.
    EXPECT_TRUE(ParamViewTestSupport::HasRecord(mLog, 1, L"Incorrect BCD string '123456789' given."));
}

TEST_F(ParamKindConversionTest, MuxValueWithoutSelectorIsSkipped)
{
    LoadParams(ValueParam("P", "M_SPLIT", "0"));
    Register(L"M_SPLIT", mDoc.DataTypeCollection().AddNewMuxDataType());
    EXPECT_EQ(SkipOf([this] { ConvertOne(L"P"); }), L"No Selector provided for DataObject");
    // Unlike with a rejected kind, the data object stays in the layout although the PARAM is
    // reported as skipped: the missing selector does not take it back out.
    EXPECT_EQ(Layout(), "DataObject P");
}

TEST_F(ParamKindConversionTest, TableAttributesOnlyForVagSourceTargetFourAndProtocolTwo)
{
    struct VCase {
        int source;
        int target;
        int protocol;
        bool attributes;
    };
    // The last three cases each change one setting of the first, 8/4/2: the source to 7, the
    // target to 8, the protocol to 1. One differing setting is enough to lose both attributes.
    // Source 9 is accepted like 8.
    for (VCase const& c :
         std::vector<VCase>{{8, 4, 2, true}, {9, 4, 2, true}, {7, 4, 2, false}, {8, 8, 2, false}, {8, 4, 1, false}}) {
        SCOPED_TRACE(testing::Message() << c.source << "/" << c.target << "/" << c.protocol);
        VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
        environment.mSourceManufacturer = static_cast<NODXACCESS::VManufacturer>(c.source);
        environment.mTargetManufacturer = static_cast<NODXACCESS::VManufacturer>(c.target);
        environment.mProtocolStandard = static_cast<NODXACCESS::VProtocolStandard>(c.protocol);
        // The first word of an instruction is its name and the rest its value. The unrelated
        // instruction stands between the other two, to show that it is passed over without ending
        // the search.
        LoadParams(
            "<PARAM xsi:type=\"VALUE\"><?ReferencedTableShortName T1?><?Other x?><?IsTableStruct true?>"
            "<SHORT-NAME>P</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8\"/></PARAM>");
        mDoc.InterchangeableCollection().Clear();
        mpVisitor.reset();
        ConvertOne(L"P");
        // Copied into a vector so that one comparison covers count, order and content. The
        // attributes must come in document order.
        std::vector<ImportTamo::VAttribute> const attributes(DataObject(0).AttributeCollection().begin(),
                                                             DataObject(0).AttributeCollection().end());
        std::vector<ImportTamo::VAttribute> const expected =
            c.attributes
                ? std::vector<ImportTamo::VAttribute>{{L"ReferencedTableShortName", L"ReferencedTableShortName", L"T1"},
                                                      {L"IsTableStruct", L"IsTableStruct", L"true"}}
                : std::vector<ImportTamo::VAttribute>{};
        EXPECT_EQ(attributes, expected);
    }
}

TEST_F(ParamKindConversionTest, CommonPropertiesComeFromThePararm)
{
    LoadParams(
        "<PARAM xsi:type=\"VALUE\" OID=\"OID_P\"><SHORT-NAME>P</SHORT-NAME>"
        "<LONG-NAME TI=\"TI_LN\">Long P</LONG-NAME><DESC TI=\"TI_DESC\"><p>About P</p></DESC>"
        "<SDGS><SDG><SD SI=\"Origin\">bench</SD></SDG></SDGS>"
        "<BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8\"/></PARAM>" +
        ValueParam("Q", "D8", "1"));
    ConvertOne(L"P");
    ConvertOne(L"Q");
    ImportTamo::VDataObject& p = DataObject(0);
    EXPECT_EQ(p.GetShortName(), L"P");
    EXPECT_EQ(p.Name().GetText(), L"Long P");
    EXPECT_EQ(p.Name().GetTextId(), L"TI_LN");
    EXPECT_EQ(p.Description().GetTextId(), L"TI_DESC");
    EXPECT_NE(p.GetDescription().find(L"About P"), std::wstring::npos);
    EXPECT_EQ(p.GetObjectIdentifier(), L"OID_P");
    ImportTamo::VAttribute const* pOrigin = p.AttributeCollection().Find(L"Origin");
    ASSERT_NE(pOrigin, nullptr);
    EXPECT_EQ(pOrigin->GetValue(), L"bench");
    EXPECT_TRUE(p.IsImported());
    // Without LONG-NAME the SHORT-NAME stands in.
    EXPECT_EQ(DataObject(1).GetLongName(), L"Q");
}

TEST_F(ParamKindConversionTest, SynchronisationIdOnlyWithAnIdentifyingAttribute)
{
    std::string const param =
        "<PARAM xsi:type=\"VALUE\"><?Quillonix SynchronizationId=4711?><SHORT-NAME>P</SHORT-NAME>"
        "<BYTE-POSITION>0</BYTE-POSITION><DOP-REF ID-REF=\"D8\"/></PARAM>";
    LoadParams(param);
    ConvertOne(L"P");
    // No attribute name is set at this point, so the ID has nowhere to go and the data object gets
    // no attribute at all.
    EXPECT_EQ(DataObject(0).AttributeCollection().Count(), 0u);

    // The document need not be loaded again, as the setting alone changes. Clearing the collection
    // makes DataObject(0) the newly converted object instead of the one without the attribute.
    VSmidgetsImportEnvironment::GetInstance().mIdentifyingAttributeName = L"SyncId";
    mDoc.InterchangeableCollection().Clear();
    mpVisitor.reset();
    ConvertOne(L"P");
    ImportTamo::VAttribute const* pId = DataObject(0).AttributeCollection().Find(L"SyncId");
    ASSERT_NE(pId, nullptr);
    EXPECT_EQ(pId->GetValue(), L"4711");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::ParamConversionTest
