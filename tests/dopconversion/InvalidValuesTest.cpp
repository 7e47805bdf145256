/*
 * Checks how the values a DOP marks as invalid reach the invalid ranges of a data type. Two
 * visitors work in turn on one VRangeKeeper: the first turns SCALE-CONSTRs into ranges on the data
 * type and enters them in the keeper, the second fits their limits to the coded type. Created with
 * true, the second also adds a range for a value that an open limit of a scale leaves out. Many
 * tests compare the log as well, since corrections show up there, and failures come as a skip
 * message or an internal assertion.
 */
#include <gtest/gtest.h>

#include <optional>

#include <filesystem>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "RangesTestSupport.h"
#include "dopconversion/InvalidValuesCollectVisitor.h"
#include "dopconversion/InvalidValuesSetVisitor.h"
#include "dopconversion/RangeKeeper.h"
#include "dopconversion/RangePlaceHolder.h"
#include "importmodel/ImportModel.h"
#include "odxmodel/DiagLayer.h"
#include "odxmodel/OdxLoader.h"

namespace NODX220::SmidgetsImport {
namespace {

using ImportTamo::VInvalidRange;
using ImportTamo::VProperties;
using ImportTamo::VValue;
using RangesTest::SkipMessageOf;

// DATA-OBJECT-PROPs of one BASE-VARIANT, each with the given INTERNAL-CONSTR
// content.
std::string Odx(std::vector<std::pair<std::string, std::string>> const& p_dops)
{
    std::string dops;
    // The name is both ID and SHORT-NAME: Dop finds the element by the ID, and the warnings quote
    // the SHORT-NAME. Each DOP is coded as 8 bit unsigned, but the limits are fitted to the data
    // type a test makes itself, not to this coding.
    for (auto const& [name, constr] : p_dops) {
        dops += "<DATA-OBJECT-PROP ID=\"" + name + "\"><SHORT-NAME>" + name +
                "</SHORT-NAME>"
                "<COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY></COMPU-METHOD>"
                "<DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
                "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>"
                "<PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
                "<INTERNAL-CONSTR>" +
                constr +
                "</INTERNAL-CONSTR>"
                "</DATA-OBJECT-PROP>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<ODX xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" MODEL-VERSION=\"2.2.0\">"
           "<DIAG-LAYER-CONTAINER ID=\"DLC\"><SHORT-NAME>DLC</SHORT-NAME><BASE-VARIANTS>"
           "<BASE-VARIANT ID=\"BV\"><SHORT-NAME>BV</SHORT-NAME><DIAG-DATA-DICTIONARY-SPEC><DATA-OBJECT-PROPS>" +
           dops +
           "</DATA-OBJECT-PROPS></DIAG-DATA-DICTIONARY-SPEC></BASE-VARIANT>"
           "</BASE-VARIANTS></DIAG-LAYER-CONTAINER></ODX>";
}

// An absent limit prints as a dash, so a range up to 0 without a start gives -..0 and cannot be
// confused with 0..0.
std::wstring Text(ImportTamo::VRange const& p_range)
{
    return (p_range.HasStartValue() ? p_range.GetStartValue().Get() : L"-") + L".." +
           (p_range.HasEndValue() ? p_range.GetEndValue().Get() : L"-");
}

// A flat copy of one invalid range, so that whole lists can be compared with EXPECT_EQ; all three
// fields take part in the comparison.
struct VInvalid {
    std::wstring range;
    int invalidity;
    std::wstring text;

    friend bool operator==(VInvalid const&, VInvalid const&) = default;
    // Google Test picks this operator up and prints readable values when a comparison fails,
    // instead of raw bytes.
    friend std::ostream& operator<<(std::ostream& p_stream, VInvalid const& p_invalid)
    {
        return p_stream << std::string(p_invalid.range.begin(), p_invalid.range.end()) << " " << p_invalid.invalidity
                        << " '" << std::string(p_invalid.text.begin(), p_invalid.text.end()) << "'";
    }
};

// Keeps the order of the collection, so the expected lists check the order of the ranges too.
std::vector<VInvalid> Invalids(ImportTamo::VDataType const& p_dataType)
{
    std::vector<VInvalid> invalids;
    for (VInvalidRange const& range : p_dataType.InvalidRangeCollection()) {
        invalids.push_back({Text(range), range.GetInvalidity(), range.GetAssignedText()});
    }
    return invalids;
}

class InvalidValuesTest : public ::testing::Test {
protected:
    // Must run before Dop, which searches mpLoad. A second call replaces mpLoad and destroys the
    // former model, so references to its DOPs must not be kept across calls.
    void Load(std::string const& p_odx)
    {
        mpLoad = NODX220::VOdxLoad::LoadText(p_odx);
        std::string diagnostics;
        for (auto const& diagnostic : mpLoad->GetDiagnostics()) {
            diagnostics += NODX220::VOdxLoad::FormatDiagnostic(diagnostic) + "\n";
        }
        ASSERT_EQ(mpLoad->GetErrorCount(), 0u) << diagnostics;
    }

    // p_id must be an ID of the loaded text, as the result is dereferenced. Widening by character
    // suits the plain ASCII IDs used here.
    NODX220::VDataObjectProp& Dop(std::string const& p_id) const
    {
        auto* pDop = mpLoad->FindById<NODX220::VDataObjectProp>(std::wstring(p_id.begin(), p_id.end()));
        EXPECT_NE(pDop, nullptr) << p_id;
        return *pDop;
    }

    // Bit length and encoding decide the bounds the setting visitor fits to: 8 bits unsigned give
    // 0..255. Each call makes a further data type in mDoc, so a test can call it in a loop and
    // start without ranges each time.
    ImportTamo::VIdentityDataType& Identity(std::uint32_t p_bits, VProperties::VEncoding p_encoding)
    {
        ImportTamo::VIdentityDataType& dataType = mDoc.MakeIdentityDataType();
        dataType.CodedProperties().SetAtomicBitLength(p_bits);
        dataType.CodedProperties().SetEncoding(p_encoding);
        return dataType;
    }

    // The invalid values of the DOP's INTERNAL-CONSTR, collected and fitted
    // as the DATA-OBJECT-PROP conversion does.
    void CollectAndSet(NODX220::VDataObjectProp& p_dop, ImportTamo::VDataType& p_dataType, VRangeKeeper& p_keeper)
    {
        VInvalidValuesCollectVisitor collect(p_dop.GetInternalConstr(), &p_keeper);
        p_dataType.Accept(collect);
        // With false, values cut off by open limits get no ranges of their own. The keeper must
        // have been filled by the collecting visitor before this one runs.
        VInvalidValuesSetVisitor set(false, &p_keeper, &p_dop);
        p_dataType.Accept(set);
    }

    // Members are destroyed in reverse order, so mDoc goes before mpLoad and the log capture
    // outlives both.
    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mpLoad;
    ImportTamo::VImportDoc mDoc;
};

TEST_F(InvalidValuesTest, ValidityToInvalidity)
{
    // warnings is the complete log of the case; an empty list demands silence, not just the
    // absence of a certain text.
    struct VCase {
        std::string name;
        std::string scaleConstr;
        std::vector<VInvalid> invalids;
        std::vector<std::wstring> warnings;
    };
    std::wstring const context = L"ZAZ Adido: DOP-BASE with SHORT-NAME='";
    // The data type is 8 bits unsigned, so its values run from 0 to 255. An infinite upper limit
    // without a value becomes 255 with a warning, while one with the value 255 is open and becomes
    // 254 silently. OpenBoth turns 10 and 20 into 11..19. In Several the VALID scale gives no
    // range, and the limit 300 is cut to 255, leaving 255..255.
    std::vector<VCase> const cases = {
        {"NotAvailable",
         "<SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\"><SHORT-LABEL>No signal</SHORT-LABEL>"
         "<LOWER-LIMIT INTERVAL-TYPE=\"CLOSED\">255</LOWER-LIMIT><UPPER-LIMIT>255</UPPER-LIMIT></SCALE-CONSTR>",
         {{L"255..255", VInvalidRange::InvalidityNotAvailable, L"No signal"}},
         {}},
        {"NotValid",
         "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>10</UPPER-LIMIT>"
         "</SCALE-CONSTR>",
         {{L"0..10", VInvalidRange::InvalidityNotValid, L""}},
         {}},
        {"NotDefined",
         "<SCALE-CONSTR VALIDITY=\"NOT-DEFINED\"><SHORT-LABEL>Reserved</SHORT-LABEL>"
         "<LOWER-LIMIT>200</LOWER-LIMIT><UPPER-LIMIT>210</UPPER-LIMIT></SCALE-CONSTR>",
         {{L"200..210", VInvalidRange::InvalidityNotDefined, L"Reserved"}},
         {}},
        {"Valid",
         "<SCALE-CONSTR VALIDITY=\"VALID\"><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>100</UPPER-LIMIT>"
         "</SCALE-CONSTR>",
         {},
         {}},
        {"InfiniteUpper",
         "<SCALE-CONSTR VALIDITY=\"NOT-DEFINED\"><LOWER-LIMIT>250</LOWER-LIMIT>"
         "<UPPER-LIMIT INTERVAL-TYPE=\"INFINITE\"/></SCALE-CONSTR>",
         {{L"250..255", VInvalidRange::InvalidityNotDefined, L""}},
         {context + L"InfiniteUpper': Setting upper limit value (=infinite) to maximum"}},
        // An infinite limit with a value counts as open.
        {"InfiniteWithValue",
         "<SCALE-CONSTR VALIDITY=\"NOT-DEFINED\"><LOWER-LIMIT>250</LOWER-LIMIT>"
         "<UPPER-LIMIT INTERVAL-TYPE=\"INFINITE\">255</UPPER-LIMIT></SCALE-CONSTR>",
         {{L"250..254", VInvalidRange::InvalidityNotDefined, L""}},
         {}},
        // Open limits are closed; what they leave out is not made invalid.
        {"OpenBoth",
         "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT INTERVAL-TYPE=\"OPEN\">10</LOWER-LIMIT>"
         "<UPPER-LIMIT INTERVAL-TYPE=\"OPEN\">20</UPPER-LIMIT></SCALE-CONSTR>",
         {{L"11..19", VInvalidRange::InvalidityNotValid, L""}},
         {}},
        {"Several",
         "<SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\"><LOWER-LIMIT>254</LOWER-LIMIT><UPPER-LIMIT>254</UPPER-LIMIT>"
         "</SCALE-CONSTR>"
         "<SCALE-CONSTR VALIDITY=\"VALID\"><LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>100</UPPER-LIMIT>"
         "</SCALE-CONSTR>"
         "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>255</LOWER-LIMIT><UPPER-LIMIT>300</UPPER-LIMIT>"
         "</SCALE-CONSTR>",
         {{L"254..254", VInvalidRange::InvalidityNotAvailable, L""},
          {L"255..255", VInvalidRange::InvalidityNotValid, L""}},
         {context + L"Several':  Correcting maximum value of limit from 300 to 255"}},
    };
    // The cases go into one ODX text, one DOP each, so it is parsed once. The case name becomes
    // the DOP's ID and must be unique.
    std::vector<std::pair<std::string, std::string>> dops;
    for (VCase const& c : cases) {
        dops.push_back({c.name, "<SCALE-CONSTRS>" + c.scaleConstr + "</SCALE-CONSTRS>"});
    }
    Load(Odx(dops));
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what loading and earlier cases logged, as the log is compared in full below.
        mLog.Clear();
        ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
        // A fresh keeper per case, because an old one would still point to ranges of the previous
        // data type.
        VRangeKeeper keeper;
        CollectAndSet(Dop(c.name), dataType, keeper);
        EXPECT_EQ(Invalids(dataType), c.invalids);
        EXPECT_EQ(mLog.Texts(), c.warnings);
    }
}

TEST_F(InvalidValuesTest, ValidityTheModelDoesNotKnowIsNotValid)
{
    Load(Odx({{"Dop", "<SCALE-CONSTRS><SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>1</LOWER-LIMIT>"
                      "<UPPER-LIMIT>2</UPPER-LIMIT></SCALE-CONSTR></SCALE-CONSTRS>"}}));
    NODX220::VDataObjectProp& dop = Dop("Dop");
    // The text is loaded with a known validity, and the unknown one is set on the model
    // afterwards. The element must still give a range, with InvalidityNotValid as the fallback,
    // rather than be dropped.
    dop.GetInternalConstr()->ScaleConstrCollection()[0].SetValidity(NODX220::VScaleConstr::eValidityUnknown);
    ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
    VRangeKeeper keeper;
    CollectAndSet(dop, dataType, keeper);
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{{L"1..2", VInvalidRange::InvalidityNotValid, L""}}));
}

TEST_F(InvalidValuesTest, LimitTheScaleConstrLacksReachesToTheEndOfTheCodedRange)
{
    Load(Odx({{"Dop", "<SCALE-CONSTRS><SCALE-CONSTR VALIDITY=\"NOT-VALID\">"
                      "<LOWER-LIMIT INTERVAL-TYPE=\"OPEN\">1</LOWER-LIMIT>"
                      "<UPPER-LIMIT INTERVAL-TYPE=\"OPEN\">5</UPPER-LIMIT></SCALE-CONSTR></SCALE-CONSTRS>"}}));
    NODX220::VDataObjectProp& dop = Dop("Dop");
    // The loader refuses such a file; a generated element may still lack it.
    dop.GetInternalConstr()->ScaleConstrCollection()[0].SetLowerLimit(nullptr);
    ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
    VRangeKeeper keeper;
    CollectAndSet(dop, dataType, keeper);
    // The absent lower limit becomes the minimum 0, and the open upper limit 5 becomes 4. Had the
    // open lower limit 1 stayed, the range would start at 2, so the 0 shows that its removal took
    // effect.
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{{L"0..4", VInvalidRange::InvalidityNotValid, L""}}));
    // Only the absent limit is logged; closing an open integer limit is not.
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                L"ZAZ Adido: DOP-BASE with SHORT-NAME='Dop': Setting lower limit value (=infinite) "
                                L"to minimum",
                            }));
}

TEST_F(InvalidValuesTest, NoScaleConstrsNoInvalidValues)
{
    // This INTERNAL-CONSTR has limits of its own but no SCALE-CONSTRS. The values outside 0..100
    // then give no invalid range, no keeper entry and no message.
    Load(Odx({{"Limits", "<LOWER-LIMIT>0</LOWER-LIMIT><UPPER-LIMIT>100</UPPER-LIMIT>"}}));
    ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
    VRangeKeeper keeper;
    CollectAndSet(Dop("Limits"), dataType, keeper);
    EXPECT_TRUE(dataType.InvalidRangeCollection().IsEmpty());
    EXPECT_TRUE(keeper.GetRanges().empty());
    EXPECT_TRUE(mLog.Texts().empty());
}

TEST_F(InvalidValuesTest, InfiniteUpperLimitOnAFloatIsASkip)
{
    Load(Odx({{"Temperature", "<SCALE-CONSTRS><SCALE-CONSTR VALIDITY=\"NOT-DEFINED\"><LOWER-LIMIT>250</LOWER-LIMIT>"
                              "<UPPER-LIMIT INTERVAL-TYPE=\"INFINITE\"/></SCALE-CONSTR></SCALE-CONSTRS>"}}));
    // The float encoding of the data type counts here, not the A_UINT32 of the DOP. An infinite
    // limit is treated as an open interval, which is not supported for float, so the conversion
    // gives up with a skip instead of choosing a limit.
    ImportTamo::VIdentityDataType& dataType = Identity(32, VProperties::EncodingFloat32);
    VRangeKeeper keeper;
    EXPECT_EQ(SkipMessageOf([&] { CollectAndSet(Dop("Temperature"), dataType, keeper); }),
              L"Could not correct interval limits");
    EXPECT_EQ(mLog.Texts(), (std::vector<std::wstring>{
                                L"ZAZ Adido: DOP-BASE with SHORT-NAME='Temperature': Use of open intervals on type "
                                L"float/double is not supported",
                                L"ZAZ Adido: Use of open intervals is not supported",
                            }));
    // The invalid range stays in the half-built data type, which the DOP
    // conversion destroys.
    EXPECT_EQ(dataType.InvalidRangeCollection().Count(), 1u);
}

TEST_F(InvalidValuesTest, TooManyIncorrectRangesPassThroughTheSetVisitor)
{
    Load(Odx({{"Dop", "<SCALE-CONSTRS>"
                      "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>-3</LOWER-LIMIT><UPPER-LIMIT>1</UPPER-LIMIT>"
                      "</SCALE-CONSTR>"
                      "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>-2</LOWER-LIMIT><UPPER-LIMIT>2</UPPER-LIMIT>"
                      "</SCALE-CONSTR>"
                      "<SCALE-CONSTR VALIDITY=\"NOT-VALID\"><LOWER-LIMIT>-1</LOWER-LIMIT><UPPER-LIMIT>3</UPPER-LIMIT>"
                      "</SCALE-CONSTR>"
                      "</SCALE-CONSTRS>"}}));
    // All three ranges start below 0, which 8 bits unsigned cannot hold. A single limit out of
    // bounds is corrected with a warning, as in the case Several above; here there is more than
    // one such range, and the conversion gives up with a count of 2.
    ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
    VRangeKeeper keeper;
    EXPECT_EQ(SkipMessageOf([&] { CollectAndSet(Dop("Dop"), dataType, keeper); }),
              L"Found too much (2) incorrect ranges in datatype.");
}

TEST_F(InvalidValuesTest, CorrectorFollowsTheCodedType)
{
    struct VCase {
        char const* name;
        VProperties::VEncoding encoding;
        std::uint32_t bits;
        bool field;
        std::uint32_t maxLength;
        std::wstring range;
    };
    // The bounds follow from the bits: 8 bits give 0..255 unsigned and -128..127 signed. Packed
    // BCD holds two decimal digits in 8 bits, hence 0..99. A byte field of at most 2 elements runs
    // from 0 0 to 255 255. maxLength is read only when field is true.
    std::vector<VCase> const cases = {
        {"unsigned", VProperties::EncodingUnsigned, 8, false, 0, L"0..255"},
        {"signed", VProperties::EncodingTwosComplement, 8, false, 0, L"-128..127"},
        // Every encoding but unsigned counts as signed for the integer corrector.
        {"string", VProperties::Encoding8BitString, 8, false, 0, L"-128..127"},
        {"bcd", VProperties::EncodingPackedBcd, 8, false, 0, L"0..99"},
        {"float", VProperties::EncodingFloat32, 32, false, 0, L"-3.4028234663852886e+38..3.4028234663852886e+38"},
        {"byte field", VProperties::EncodingUnsigned, 8, true, 2, L"0 0..255 255"},
    };
    for (VCase const& c : cases) {
        SCOPED_TRACE(c.name);
        ImportTamo::VIdentityDataType& dataType = Identity(c.bits, c.encoding);
        if (c.field) {
            dataType.CodedProperties().SetQuantity(VProperties::QuantityField);
            dataType.CodedProperties().SetMaxLength(c.maxLength);
        }
        // The range starts with neither limit, so both bounds in the result come from the
        // corrector alone.
        ImportTamo::VInvalidRange& invalid = dataType.InvalidRangeCollection().AddNewInvalidRange();
        VRangeKeeper keeper;
        // The placeholder is entered by hand, in place of the collecting visitor. The two flags
        // say that neither the lower nor the upper limit is open.
        keeper.AddRange(VRangePlaceHolder(&invalid.Range(), &dataType.InvalidRangeCollection(), false, false));
        VInvalidValuesSetVisitor set(false, &keeper, nullptr);
        dataType.Accept(set);
        EXPECT_EQ(Text(invalid), c.range);
    }

    // The atom kinds: one atom of the given bit length.
    ImportTamo::VLinearDataType& linear = mDoc.MakeLinearDataType();
    // The linear data type carries its coding in CodedAtomProperties rather than CodedProperties.
    // 16 bits signed give -32768..32767.
    linear.CodedAtomProperties().SetBitLength(16);
    linear.CodedAtomProperties().SetEncoding(VProperties::EncodingTwosComplement);
    ImportTamo::VInvalidRange& invalid = linear.InvalidRangeCollection().AddNewInvalidRange();
    VRangeKeeper keeper;
    keeper.AddRange(VRangePlaceHolder(&invalid.Range(), &linear.InvalidRangeCollection(), false, false));
    VInvalidValuesSetVisitor set(false, &keeper, nullptr);
    linear.Accept(set);
    EXPECT_EQ(Text(invalid), L"-32768..32767");
}

// The COMPU-SCALE keeper's pass: values its open limits leave out become
// invalid unless an invalid range covers them.
class MissingExclusionsTest : public InvalidValuesTest {
protected:
    // Adds a row and gives the keeper a pointer to its range, so the row must stay in the table
    // until the visitor has run. Whether a limit is open is passed as a flag beside the values,
    // not held in the range itself. A scale is no invalid range, so no collection of those goes
    // with it.
    void AddScale(ImportTamo::VTextTableDataType& p_dataType, VRangeKeeper& p_keeper, wchar_t const* p_start,
                  wchar_t const* p_end, bool p_lowerOpen, bool p_upperOpen)
    {
        ImportTamo::VTextTableRow& row = p_dataType.TextTableRowCollection().AddNewTextTableRow();
        row.GetRange().SetStartValue(VValue(p_start));
        row.GetRange().SetEndValue(VValue(p_end));
        p_keeper.AddRange(VRangePlaceHolder(&row.GetRange(), nullptr, p_lowerOpen, p_upperOpen));
    }

    ImportTamo::VTextTableDataType& TextTable()
    {
        ImportTamo::VTextTableDataType& dataType = mDoc.MakeTextTableDataType();
        dataType.CodedProperties().SetAtomicBitLength(8);
        return dataType;
    }

    static void SetWithExclusions(ImportTamo::VDataType& p_dataType, VRangeKeeper& p_keeper)
    {
        VInvalidValuesSetVisitor set(true, &p_keeper, nullptr);
        p_dataType.Accept(set);
    }

    // Doubles as the mark by which CoverageByTheRangesThere tells added ranges from those it put
    // there itself.
    std::wstring const kMissing = L"Did not find value as a close interval limit in exclude definitions";
};

TEST_F(MissingExclusionsTest, ValueLeftOutByAnOpenLimitBecomesInvalid)
{
    ImportTamo::VTextTableDataType& dataType = TextTable();
    VRangeKeeper keeper;
    // The open lower limit leaves out 0. The second scale starts at 11, so 0 belongs to neither
    // scale and gets the range 0..0.
    AddScale(dataType, keeper, L"0", L"10", true, false);
    AddScale(dataType, keeper, L"11", L"20", false, false);
    SetWithExclusions(dataType, keeper);
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{{L"0..0", VInvalidRange::InvalidityNotDefined, kMissing}}));
}

TEST_F(MissingExclusionsTest, ValueMetByTheNextScaleIsNotLeftOut)
{
    ImportTamo::VTextTableDataType& dataType = TextTable();
    VRangeKeeper keeper;
    // The open upper limit leaves out 10, yet the next scale starts with 10, so the value still
    // has a meaning and must not become invalid.
    AddScale(dataType, keeper, L"0", L"10", false, true);
    AddScale(dataType, keeper, L"10", L"20", false, false);
    SetWithExclusions(dataType, keeper);
    EXPECT_TRUE(dataType.InvalidRangeCollection().IsEmpty());
}

TEST_F(MissingExclusionsTest, CoveredValuesAddNothing)
{
    ImportTamo::VTextTableDataType& dataType = TextTable();
    // Already invalid: 0 by a range without start, 30 by [25, 40].
    ImportTamo::VInvalidRange& low = dataType.InvalidRangeCollection().AddNewInvalidRange();
    // No start value means no lower bound, so this range covers 0 and everything below it.
    low.SetEndValue(VValue(0));
    ImportTamo::VInvalidRange& high = dataType.InvalidRangeCollection().AddNewInvalidRange();
    high.SetStartValue(VValue(25));
    high.SetEndValue(VValue(40));
    VRangeKeeper keeper;
    // The open limits of the three scales leave out 0, 30, 40 and 50. Of these only 50 may gain a
    // range.
    AddScale(dataType, keeper, L"0", L"10", true, false);
    AddScale(dataType, keeper, L"20", L"30", false, true);
    AddScale(dataType, keeper, L"40", L"50", true, true);
    SetWithExclusions(dataType, keeper);
    // 40 is covered by [25, 40]; 50 is not covered.
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{
                                      {L"-..0", VInvalidRange::InvalidityNotValid, L""},
                                      {L"25..40", VInvalidRange::InvalidityNotValid, L""},
                                      {L"50..50", VInvalidRange::InvalidityNotDefined, kMissing},
                                  }));
}

TEST_F(MissingExclusionsTest, InvalidRangesAreFittedFirst)
{
    // The invalid range [0, 0] of the INTERNAL-CONSTR covers what the open
    // scale leaves out.
    Load(Odx({{"Dop", "<SCALE-CONSTRS><SCALE-CONSTR VALIDITY=\"NOT-AVAILABLE\">"
                      "<LOWER-LIMIT INTERVAL-TYPE=\"INFINITE\"/><UPPER-LIMIT>0</UPPER-LIMIT>"
                      "</SCALE-CONSTR></SCALE-CONSTRS>"}}));
    ImportTamo::VTextTableDataType& dataType = TextTable();
    VRangeKeeper invalids;
    VRangeKeeper scales;
    AddScale(dataType, scales, L"0", L"10", true, false);
    // This has to come first: the infinite lower limit is fitted to 0, and the range 0..0 is there
    // before the scales are looked at. The other way round, 0 would already have been given a
    // range as not defined.
    CollectAndSet(Dop("Dop"), dataType, invalids);
    SetWithExclusions(dataType, scales);
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{{L"0..0", VInvalidRange::InvalidityNotAvailable, L""}}));
}

TEST_F(MissingExclusionsTest, EachMissingValueIsAddedOnce)
{
    ImportTamo::VTextTableDataType& dataType = TextTable();
    VRangeKeeper keeper;
    // The range added for the first is there when the second is looked at.
    std::list<VValue> const twice{VValue(5), VValue(5)};
    // The keeper stays empty because AddMissingExclusions is called directly, without Accept, and
    // takes its values from the list.
    VInvalidValuesSetVisitor set(true, &keeper, nullptr);
    set.AddMissingExclusions(dataType.InvalidRangeCollection(), twice);
    EXPECT_EQ(Invalids(dataType), (std::vector<VInvalid>{{L"5..5", VInvalidRange::InvalidityNotDefined, kMissing}}));
}

// Which excluded values the ranges already there cover, however many there
// are and in whatever order they stand.
TEST_F(MissingExclusionsTest, CoverageByTheRangesThere)
{
    auto const field = [](wchar_t const* p_elements) {
        VValue value;
        value.SetNonTextField(p_elements);
        return value;
    };
    // An empty optional leaves the limit unset, which stands for no bound on that side.
    struct VLimits {
        std::optional<VValue> start;
        std::optional<VValue> end;
    };
    struct VCase {
        char const* name;
        std::vector<VLimits> ranges;
        std::list<VValue> values;
        std::vector<std::wstring> added;
    };
    // First case: 3 lies in 0..5, 15 in 10..20, 20 on a closed end, and 7 is added once although
    // it comes twice. Third case: 50 and 100 lie in the wide range although a narrow one follows
    // it, and 200..150 covers nothing, so 175 is added. Last case: 1 0 is 1 * 256 = 256 and lies
    // in 0..300, while 1 45 is 256 + 45 = 301, which the range just added for 301 covers.
    std::vector<VCase> const cases = {
        {"ranges out of order, a value twice",
         {{VValue(10), VValue(20)}, {VValue(0), VValue(5)}},
         {VValue(3), VValue(7), VValue(15), VValue(25), VValue(7), VValue(20)},
         {L"7..7", L"25..25"}},
        {"ranges without start or end",
         {{VValue(30), std::nullopt}, {std::nullopt, VValue(2)}},
         {VValue(1), VValue(5), VValue(40), VValue(30)},
         {L"5..5"}},
        {"a wide range before a narrow one, an inverted one",
         {{VValue(0), VValue(100)}, {VValue(10), VValue(20)}, {VValue(200), VValue(150)}},
         {VValue(50), VValue(175), VValue(100), VValue(101)},
         {L"175..175", L"101..101"}},
        {"byte fields",
         {{field(L"1 0"), field(L"1 255")}},
         {field(L"1 5"), field(L"2 0"), field(L"0 255")},
         {L"2 0..2 0", L"0 255..0 255"}},
        {"a byte field among numbers compares as its number",
         {{VValue(0), VValue(300)}},
         {field(L"1 0"), VValue(301), field(L"1 45")},
         {L"301..301"}},  // 1 45 is 301
    };
    for (VCase const& c : cases) {
        // A new data type per case, as ranges left from one case could cover values of the next.
        ImportTamo::VTextTableDataType& dataType = TextTable();
        for (VLimits const& limits : c.ranges) {
            ImportTamo::VInvalidRange& range = dataType.InvalidRangeCollection().AddNewInvalidRange();
            if (limits.start) {
                range.SetStartValue(*limits.start);
            }
            if (limits.end) {
                range.SetEndValue(*limits.end);
            }
        }
        VRangeKeeper keeper;
        VInvalidValuesSetVisitor set(true, &keeper, nullptr);
        set.AddMissingExclusions(dataType.InvalidRangeCollection(), c.values);
        std::vector<std::wstring> added;
        for (VInvalidRange const& range : dataType.InvalidRangeCollection()) {
            if (range.GetAssignedText() == kMissing) {
                EXPECT_EQ(range.GetInvalidity(), VInvalidRange::InvalidityNotDefined);
                added.push_back(Text(range));
            }
        }
        EXPECT_EQ(added, c.added) << c.name;
    }
}

TEST_F(InvalidValuesTest, InternalConstrsOfARealFile)
{
    // The samples are optional, so the test is skipped instead of failing where the folder does
    // not exist.
    if (!std::filesystem::is_directory(ODX_SAMPLES_DIR)) {
        GTEST_SKIP() << "no odx-samples folder at " << ODX_SAMPLES_DIR;
    }
    mpLoad = NODX220::VOdxLoad::LoadFile(ODX_SAMPLES_DIR "/odx-converter/synthetic-odx/base-variant.odx-d");
    ASSERT_GT(mpLoad->GetDocumentCount(), 0u);
    // Counts the DOPs checked; without it the test would pass even if the loops found no
    // INTERNAL-CONSTR at all.
    int withConstr = 0;
    for (NODX220::VDiagLayer* pLayer : mpLoad->GetDiagLayers()) {
        NODX220::VDiagDataDictionarySpec* pSpec = pLayer->GetDiagDataDictionarySpec();
        // A layer may have no dictionary, or one without DATA-OBJECT-PROPs, so both are asked
        // before the collection is used.
        if (pSpec == nullptr || !pSpec->HasDataObjectPropCollection()) {
            continue;
        }
        for (NODX220::VDataObjectProp& dop : pSpec->DataObjectPropCollection()) {
            if (!dop.HasInternalConstr()) {
                continue;
            }
            ++withConstr;
            // Its SCALE-CONSTRs are all VALID: nothing becomes invalid.
            ImportTamo::VIdentityDataType& dataType = Identity(8, VProperties::EncodingUnsigned);
            VRangeKeeper keeper;
            CollectAndSet(dop, dataType, keeper);
            EXPECT_TRUE(dataType.InvalidRangeCollection().IsEmpty());
        }
    }
    EXPECT_GT(withConstr, 0);
    // Covers the whole run, from loading on, since the log is not cleared in between.
    EXPECT_TRUE(mLog.Texts().empty());
}

TEST_F(InvalidValuesTest, CompositeDataTypesAreInternalErrors)
{
    // Each visitor has its own code for each of these types, so the code tells which of the twelve
    // visits was reached.
    struct VCase {
        ImportTamo::VDataType* dataType;
        int collectCode;
        int setCode;
    };
    std::vector<VCase> const cases = {
        {&mDoc.MakePacketDataType(), 60042, 60043},
        {&mDoc.MakeMuxDataType(), 60891, 60044},
        {&mDoc.MakeStaticIterDataType(), 60892, 60045},
        {&mDoc.MakeNumeratorIterDataType(), 60893, 600046},
        {&mDoc.MakeEndOfServiceIterDataType(), 60894, 600047},
        {&mDoc.MakeEndMarkerIterDataType(), 60895, 600048},
    };
    VRangeKeeper keeper;
    for (VCase const& c : cases) {
        // The condition text, the code and the source file name are all expected, so renaming a
        // visitor's file or renumbering an assertion has to be followed here.
        RangesTest::ExpectAssertion(
            mLog, [&] {
                VInvalidValuesCollectVisitor collect(nullptr, &keeper);
                c.dataType->Accept(collect);
            },
            "false", c.collectCode, L"InvalidValuesCollectVisitor.cpp");
        RangesTest::ExpectAssertion(
            mLog, [&] {
                VInvalidValuesSetVisitor set(true, &keeper, nullptr);
                c.dataType->Accept(set);
            },
            "false", c.setCode, L"InvalidValuesSetVisitor.cpp");
    }
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
