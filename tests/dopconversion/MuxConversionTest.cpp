// MUXes as mux data types (switch key, start bits, cases with ranges and
// members, default case), the MUXes that are skipped, and the range-excluding
// MUXes of the VW convention that convert through their replacement.
#include <gtest/gtest.h>

#include <cwchar>
#include <string>
#include <vector>

#include "ComplexDopFixture.h"
#include "VwMuxFixture.h"
#include "frame/TextUtilities.h"
#include "importmodel/MuxDataType.h"
#include "importmodel/PacketDataType.h"

namespace NODX220::SmidgetsImport::ComplexDopTest {
namespace {

using OdxTestSupport::VwStructure;
using OdxTestSupport::VwValue;

// The limits are passed as ready text, so a CASE can carry both, one or none. The structure's id
// is not checked here, which lets a case point at a STRUCTURE that does not exist.
std::string Case(std::string const& p_name, std::string const& p_structure, std::string const& p_limits)
{
    return "<CASE><SHORT-NAME>" + p_name + "</SHORT-NAME><STRUCTURE-REF ID-REF=\"" + p_structure + "\"/>" +
           p_limits + "</CASE>";
}

// An empty argument still writes the element, just without text. That differs from leaving the
// element out, and case C of the plain MUX uses it to show that such a limit counts as absent.
std::string Limits(std::string const& p_lower, std::string const& p_upper)
{
    return "<LOWER-LIMIT>" + p_lower + "</LOWER-LIMIT><UPPER-LIMIT>" + p_upper + "</UPPER-LIMIT>";
}

// The id doubles as the SHORT-NAME, so tests can compare either with the same text. The byte
// position stays text and goes into the ODX unchanged, however large.
std::string Mux(std::string const& p_id, std::string const& p_bytePos, std::string const& p_switchKey,
                std::string const& p_content)
{
    return "<MUX ID=\"" + p_id + "\"><SHORT-NAME>" + p_id + "</SHORT-NAME><BYTE-POSITION>" + p_bytePos +
           "</BYTE-POSITION>" + p_switchKey + p_content + "</MUX>\n";
}

// The key sits at byte 0. An empty bit leaves BIT-POSITION out, and an empty DOP id gives a
// SWITCH-KEY without its reference, as M_NOKEYREF needs.
std::string SwitchKey(std::string const& p_dop, std::string const& p_bit = "")
{
    return "<SWITCH-KEY><BYTE-POSITION>0</BYTE-POSITION>" +
           (p_bit.empty() ? "" : "<BIT-POSITION>" + p_bit + "</BIT-POSITION>") +
           (p_dop.empty() ? "" : "<DATA-OBJECT-PROP-REF ID-REF=\"" + p_dop + "\"/>") + "</SWITCH-KEY>";
}

// The MUXes of the VW patterns and plain ones beside them.
std::string Dictionary()
{
    std::string const plainCases =
        "<DEFAULT-CASE><SHORT-NAME>Other</SHORT-NAME><STRUCTURE-REF ID-REF=\"S_D\"/></DEFAULT-CASE><CASES>" +
        Case("A", "S_A", Limits("0", "1")) + Case("B", "S_B", "<LOWER-LIMIT>5</LOWER-LIMIT>") +
        Case("C", "S_EMPTY", Limits("", "7")) + Case("D", "S_HALF", Limits("8", "8")) +
        Case("E", "MISSING", Limits("9", "9")) + Case("F", "S_NOPARAMS", Limits("10", "10")) +
        Case("G", "S_NOPARAMS2", Limits("11", "11")) + "</CASES>";
    std::string const oneCase = "<CASES>" + Case("A", "S_A", Limits("0", "1")) + "</CASES>";
    return OdxTestSupport::VwMuxDictionary() + "<DATA-OBJECT-PROPS>" + UIntDop("D4", 4) +
           "<DATA-OBJECT-PROP ID=\"DBAD\"><SHORT-NAME>DBAD</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL</CATEGORY>"
           "</COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>"
           "</DATA-OBJECT-PROP>"
           "<DATA-OBJECT-PROP ID=\"DBAD16\"><SHORT-NAME>DBAD16</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL"
           "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
           "<BIT-LENGTH>16</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UNICODE2STRING\"/>"
           "</DATA-OBJECT-PROP></DATA-OBJECT-PROPS><STRUCTURES>" +
           VwStructure("S_A", VwValue("InA", "D8"), "") + VwStructure("S_B", VwValue("InB", "KEY16"), "") +
           VwStructure("S_D", VwValue("InDefault", "D8"), "") +
           VwStructure("S_EMPTY", VwValue("Nothing", "EOPF_NONE"), "") +
           VwStructure("S_HALF", VwValue("Some", "EOPF_HALF"), "") + VwStructure("S_NOPARAMS", "", "") +
           VwStructure("S_NOPARAMS2", "", "2") +
           VwStructure("S_USES", VwValue("Key", "M_BASIC", "0"), "") + VwStructure("S_BADV", VwValue("Bad", "DBAD")) +
           VwStructure("S_USES2", VwValue("Key1", "M_BASIC", "0") + VwValue("Key2", "M_BASIC", "2"), "") +
           VwStructure("S_BADV16", VwValue("Bad", "DBAD16", "0")) +
           "</STRUCTURES><END-OF-PDU-FIELDS>" +
           "<END-OF-PDU-FIELD ID=\"EOPF_NONE\"><SHORT-NAME>EOPF_NONE</SHORT-NAME><BASIC-STRUCTURE-REF "
           "ID-REF=\"S_A\"/><MAX-NUMBER-OF-ITEMS>0</MAX-NUMBER-OF-ITEMS><MIN-NUMBER-OF-ITEMS>0"
           "</MIN-NUMBER-OF-ITEMS></END-OF-PDU-FIELD>"
           "<END-OF-PDU-FIELD ID=\"EOPF_HALF\"><SHORT-NAME>EOPF_HALF</SHORT-NAME><BASIC-STRUCTURE-REF "
           "ID-REF=\"S_A\"/><MIN-NUMBER-OF-ITEMS>0</MIN-NUMBER-OF-ITEMS></END-OF-PDU-FIELD>"
           "</END-OF-PDU-FIELDS><MUXS>" +
           Mux("M_PLAIN", "1", SwitchKey("D4", "4"), plainCases) + Mux("M_NOKEY", "1", "", oneCase) +
           Mux("M_NOKEYREF", "1", SwitchKey(""), oneCase) + Mux("M_KEYUNRES", "1", SwitchKey("MISSING"), oneCase) +
           Mux("M_BADKEY", "1", SwitchKey("DBAD"), oneCase) + Mux("M_NOCONTENT", "1", SwitchKey("D8"), "") +
           Mux("M_FAR", "536870912", SwitchKey("D8"), oneCase) +
           // The basic pattern over a value DOP that does not convert.
           OdxTestSupport::VwMux("M_BADVALUE", "1", "KEY16",
                                 OdxTestSupport::VwCase("C1", "S_TT", "65534", "65535") +
                                     OdxTestSupport::VwCase("C2", "S_BADV", "0", "65533")) +
           // Self-referencing, but its case does not convert.
           OdxTestSupport::VwMux("M_SRBAD", "0", "KEY16", OdxTestSupport::VwCase("C1", "S_BADV16", "0", "1")) +
           "</MUXS>";
}

class MuxConversionTest : public VComplexDopFixture {
protected:
    // The fixture's own set-up must run before the load. The dictionary holds references to
    // MISSING on purpose, and the second argument is true as for other texts with load errors.
    void SetUp() override
    {
        VComplexDopFixture::SetUp();
        Load(Dictionary(), true);
    }

    // Returns null and fills p_error when the MUX is skipped. The option is a setting of the one
    // shared environment and outlives the call, so it is written anew on each call instead of
    // being left from the case before.
    ImportTamo::VDataType* ConvertMux(wchar_t const* p_id, bool p_vwOption, std::wstring& p_error)
    {
        VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux = p_vwOption;
        return Convert(Dop(p_id), p_error);
    }

    // Writes a range as "start..end", with "-" for a limit that is absent and "coded " before a
    // value that is not physical. An expected "0..1" therefore also checks that both limits are
    // physical values.
    static std::wstring RangeText(ImportTamo::VRange const& p_range)
    {
        auto end = [](bool p_has, ImportTamo::VValue const& p_value) {
            return p_has ? (p_value.IsPhysical() ? L"" : L"coded ") + p_value.Get() : std::wstring(L"-");
        };
        // The getters are called only for limits that exist. The empty VValue merely fills the
        // parameter, since the lambda returns "-" without looking at it.
        return end(p_range.HasStartValue(), p_range.HasStartValue() ? p_range.GetStartValue() : ImportTamo::VValue()) +
               L".." + end(p_range.HasEndValue(), p_range.HasEndValue() ? p_range.GetEndValue() : ImportTamo::VValue());
    }
};

TEST_F(MuxConversionTest, PlainMuxHasSwitchKeyStartBitsCasesAndDefaultCase)
{
    auto& mux = ConvertTo<ImportTamo::VMuxDataType>(L"M_PLAIN");
    EXPECT_EQ(mux.GetSelectorStartBitPosition(), 4u);
    EXPECT_EQ(mux.GetMuxStartBitPosition(), 8u);
    ASSERT_NE(mux.GetSwitchKeyDataType(), nullptr);
    EXPECT_EQ(mux.GetSwitchKeyDataType()->GetOdxId(), L"D4");
    std::vector<std::wstring> cases;
    for (ImportTamo::VCase const& oneCase : mux.CaseCollection()) {
        EXPECT_TRUE(oneCase.IsImported());
        cases.push_back(oneCase.GetShortName() + L" " + RangeText(oneCase.Range()) + L" {" +
                        Describe(oneCase.InterchangeableCollection()) + L"}");
    }
    EXPECT_EQ(cases, (std::vector<std::wstring>{
                         L"S_A 0..1 {InA}",
                         // Only the limits the CASE has, and only with text.
                         L"S_B 5..- {InB}",
                         // One VALUE over an END-OF-PDU-FIELD of no items: an
                         // empty case.
                         L"S_EMPTY -..7 {}",
                         L"S_HALF 8..8 {Some}",
                         // The CASE whose STRUCTURE does not resolve makes no
                         // case. A STRUCTURE without PARAMs is an empty case,
                         // with a BYTE-SIZE a gap of that size.
                         L"S_NOPARAMS 10..10 {}",
                         L"S_NOPARAMS2 11..11 {reserved gap 16}",
                     }));
    EXPECT_EQ(Describe(mux.DefaultCaseInterchangeableCollection()), L"InDefault");
}

struct VSkipCase {
    wchar_t const* mpMux;
    std::wstring mReason;
};

TEST_F(MuxConversionTest, MuxesThatCannotConvertAreSkipped)
{
    VSkipCase const cases[] = {
        {L"M_NOCONTENT", L"Can't create an Mux DataType without any content (no DEFAULT-CASE no CASESE)"},
        {L"M_NOKEY", L"No SWITCH-KEY definition at MUX available"},
        {L"M_NOKEYREF", L"No SWITCH-KEY/DATA-OBJECT-PROP-REF at MUX available"},
        {L"M_KEYUNRES", L"Could not get DATA-OBJECT-PROP-REF out of SWITCH-KEY for MUX object"},
        {L"M_BADKEY", L"Could not get SWITCH-KEY for MUX objectCould not create DataType out of DOP 'DBAD': "
                      L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_UINT32/A_UNICODE2STRING)"},
        // A start bit beyond 32 bits is not wrapped round.
        {L"M_FAR", L"Could not import 'MUX' 'M_FAR': BYTE-POSITION 536870912 * 8 does not fit 32 bits."},
        // The replacement is freed on this road as well.
        {L"M_BADVALUE", L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_UINT32/A_UNICODE2STRING)"},
        // The generated DOP of a self-referencing MUX stands for the MUX: when
        // the MUX does not convert, neither does it.
        {L"M_SRBAD", L"Could not convert the self referencing MUX 'M_SRBAD'. Could not create DataType out of DOP "
                     L"'M_SRBAD': Failed to import VALUE 'Bad' :Could not create DataType out of DOP 'DBAD16': "
                     L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_UINT32/A_UNICODE2STRING)"},
    };
    for (VSkipCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpMux, testCase.mpMux + std::wcslen(testCase.mpMux)));
        std::wstring error;
        EXPECT_EQ(ConvertMux(testCase.mpMux, false, error), nullptr);
        EXPECT_EQ(error, Skipped(testCase.mpMux, testCase.mReason));
        for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
            EXPECT_NE(dataType.GetKind(), ImportTamo::VDataTypeKind::Mux);
        }
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    }
    EXPECT_TRUE(VSelfRefMuxRecord::GetInstance().IsEmpty());
}

struct VReplacementCase {
    wchar_t const* mpMux;
    bool mbVwOption;
    ImportTamo::VDataTypeKind mKind;
    std::wstring mShortName;
    // The attribute that names the mux data type of a self-referencing MUX.
    bool mbMuxMark = false;
};

TEST_F(MuxConversionTest, RangeExcludingMuxConvertsThroughItsReplacement)
{
    using ImportTamo::VDataTypeKind;
    VReplacementCase const cases[] = {
        {L"M_BASIC", false, VDataTypeKind::Linear, L"LIN_OutOf_M_BASIC"},
        // With the option the self-referencing test comes first; the host
        // finds the mux data type through the one attribute that stays.
        {L"M_BASIC", true, VDataTypeKind::Identity, L"GENERATED_FOR_M_BASIC", true},
        {L"M_MULTI", false, VDataTypeKind::Linear, L"LIN_OutOf_M_MULTI"},
        {L"M_FALLBACK", false, VDataTypeKind::Packet, L"GENERATED_FOR_M_FALLBACK"},
        // No pattern: an ordinary mux data type.
        {L"M_KEY12", false, VDataTypeKind::Mux, L"M_KEY12"},
        // Two case VALUEs on the same bytes are no fallback: every case stays.
        {L"M_OVERLAP", false, VDataTypeKind::Mux, L"M_OVERLAP"},
    };
    for (VReplacementCase const& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.mpMux, testCase.mpMux + std::wcslen(testCase.mpMux)) +
                     (testCase.mbVwOption ? " on" : " off"));
        VImportedDopCollector::GetInstance().Clear();
        std::wstring error;
        ImportTamo::VDataType* pDataType = ConvertMux(testCase.mpMux, testCase.mbVwOption, error);
        ASSERT_NE(pDataType, nullptr) << std::string(error.begin(), error.end());
        EXPECT_EQ(pDataType->GetKind(), testCase.mKind);
        EXPECT_EQ(pDataType->GetShortName(), testCase.mShortName);
        if (auto* pPacket = dynamic_cast<ImportTamo::VPacketDataType*>(pDataType)) {
            // The copies of the first VALUEs of the two case STRUCTUREs, laid
            // out by their positions.
            EXPECT_EQ(Describe(pPacket->InterchangeableCollection()), L"VA, VB");
        }
        // No link attributes; the self-referencing mark only where there is
        // a mux data type to name.
        EXPECT_EQ(pDataType->AttributeCollection().Count(), testCase.mbMuxMark ? 1u : 0u);
        EXPECT_EQ(pDataType->AttributeCollection().Find(VSelfRefMuxRecord::kMuxInstruction) != nullptr,
                  testCase.mbMuxMark);
        // The MUX is registered with it.
        EXPECT_EQ(ConvertMux(testCase.mpMux, testCase.mbVwOption, error), pDataType);
        EXPECT_TRUE(mDoc.GetUnattachedObjects().empty());
    }
    // The generated DOP was freed with its conversion.
    EXPECT_TRUE(VSelfRefMuxRecord::GetInstance().IsEmpty());
}

// Calls without clearing the collector in between, unlike the table test before it, because the
// registration is what is being tested.
TEST_F(MuxConversionTest, SelfReferencingMuxKeepsTheDataTypeOfItsFirstConversion)
{
    std::wstring error;
    ImportTamo::VDataType* pFirst = ConvertMux(L"M_BASIC", true, error);
    ASSERT_NE(pFirst, nullptr);
    // The nested pass made the mux data type as well...
    std::size_t muxes = 0;
    // Counted over the whole document, since the mux data type is not what the call returned.
    for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
        muxes += dataType.GetKind() == ImportTamo::VDataTypeKind::Mux ? 1 : 0;
    }
    EXPECT_EQ(muxes, 1u);
    // ...but the MUX stays registered with the outer conversion's result.
    std::size_t const count = mDoc.DataTypeCollection().Count();
    EXPECT_EQ(ConvertMux(L"M_BASIC", true, error), pFirst);
    // Switching the option off makes no difference now: the registered data type is found before
    // any pattern is looked at. The unchanged count below shows that neither call built anything
    // new.
    EXPECT_EQ(ConvertMux(L"M_BASIC", false, error), pFirst);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), count);
}

TEST_F(MuxConversionTest, SelfReferencingPassConvertsTheMuxAsItStands)
{
    // The visitor is used directly here, not through ConvertMux, so the option has to be set by
    // hand.
    VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux = true;
    bool useMuxForTable = false;
    // The last argument marks the self-referencing pass. With it M_BASIC becomes the mux data type
    // with its two cases although the option is on, whereas the ordinary road gives the generated
    // identity type; without this distinction the nested conversion would meet its own replacement
    // again.
    VDopCreateVisitor visitor(mDoc, *mpLayerInfo, nullptr, &mNoBitfields, &useMuxForTable, true);
    std::wstring error;
    auto* pMux = dynamic_cast<ImportTamo::VMuxDataType*>(visitor.CreateDataType(Dop(L"M_BASIC"), error));
    ASSERT_NE(pMux, nullptr) << std::string(error.begin(), error.end());
    EXPECT_EQ(pMux->CaseCollection().Count(), 2u);
}

// A VALUE over a self-referencing MUX: the PARAM conversion puts the
// generated DOP in its place, and that DOP's data type names the mux data
// type of the MUX.
TEST_F(MuxConversionTest, GeneratedDopOfASelfReferencingMuxNamesTheMuxDataType)
{
    // Must be set before the conversion, as the option decides what the member's MUX turns into.
    VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux = true;
    auto& packet = ConvertTo<ImportTamo::VPacketDataType>(L"S_USES");
    ASSERT_EQ(packet.InterchangeableCollection().Count(), 1u);
    // The cast is to a reference, so a member of another class throws and fails the test.
    auto const& member = dynamic_cast<ImportTamo::VDataObject const&>(packet.InterchangeableCollection().Front());
    ImportTamo::VDataType const* pKeyType = member.GetDataType();
    ASSERT_NE(pKeyType, nullptr);
    EXPECT_EQ(pKeyType->GetShortName(), L"GENERATED_FOR_M_BASIC");
    // The attribute appears on this road only; converting M_BASIC directly gives a data type
    // without attributes, as the table test checks.
    ASSERT_EQ(pKeyType->AttributeCollection().Count(), 1u);
    ImportTamo::VAttribute const& attribute = *pKeyType->AttributeCollection().Begin();
    EXPECT_EQ(attribute.GetKey(), L"$$~SELFREFMUXFALLBACK_MUXPOINTER");
    std::int64_t id = 0;
    // The attribute holds the uniqueness id of the mux data type as decimal text and not its name
    // or ODX id, so it has to be parsed before the document can be searched.
    ASSERT_TRUE(ParseInt64(attribute.GetValue().c_str(), id));
    ImportTamo::VDataType const* pMux = mDoc.DataTypeCollection().FindByUniquenessId(id);
    ASSERT_NE(pMux, nullptr);
    EXPECT_EQ(pMux->GetKind(), ImportTamo::VDataTypeKind::Mux);
    // The ODX id ties the found type to the MUX itself, while the member's type above has the
    // generated name.
    EXPECT_EQ(pMux->GetOdxId(), L"M_BASIC");
}

// However often a STRUCTURE's VALUEs replace the MUX, the MUX gets one mux
// data type per import call.
TEST_F(MuxConversionTest, SelfReferencingMuxHasOneMuxDataType)
{
    VSmidgetsImportEnvironment::GetInstance().mbVwRangeExcludingMux = true;
    auto& packet = ConvertTo<ImportTamo::VPacketDataType>(L"S_USES2");
    EXPECT_EQ(packet.InterchangeableCollection().Count(), 2u);
    std::size_t muxes = 0;
    for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
        muxes += dataType.GetKind() == ImportTamo::VDataTypeKind::Mux ? 1 : 0;
    }
    EXPECT_EQ(muxes, 1u);
    std::wstring error;
    EXPECT_NE(ConvertMux(L"M_BASIC", true, error), nullptr);
    muxes = 0;
    for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
        muxes += dataType.GetKind() == ImportTamo::VDataTypeKind::Mux ? 1 : 0;
    }
    EXPECT_EQ(muxes, 1u);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::ComplexDopTest
