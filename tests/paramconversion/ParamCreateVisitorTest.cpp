// The walk of the PARAM create visitor over a PARAM view: one interchangeable
// per record or per bit-field area, the running byte position, the rule that
// nothing follows a data object of variable length, selectors, TABLE-KEY
// rewriting and Intel bit-field wrappers.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "CaseName.h"
#include "ParamConversionFixture.h"
#include "VwMuxFixture.h"
#include "odxsmidgets/ParamPtrList.h"

namespace NODX220::SmidgetsImport::ParamConversionTest {
namespace {

using OdxTestSupport::ReservedParam;
using OdxTestSupport::ValueParam;
using ParamViewTestSupport::PositionedParam;

class ParamCreateVisitorTest : public VParamConversionFixture {};

TEST_F(ParamCreateVisitorTest, EmptyListCreatesNothing)
{
    Load("");
    EXPECT_EQ(ConvertStructure(), nullptr);
    EXPECT_EQ(mDoc.InterchangeableCollection().Count(), 0u);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
}

struct VAreaCase {
    char const* name;
    friend std::ostream& operator<<(std::ostream& p_out, VAreaCase const& p_case) { return p_out << p_case.name; }
    std::string params;
    std::string layout;
    // Unchecked when unset (a data object of variable length counts as
    // long as its data type may be).
    std::optional<std::uint64_t> bytePosition;
};

class ParamCreateVisitorAreaTest : public VParamConversionFixture, public ::testing::WithParamInterface<VAreaCase> {};

TEST_P(ParamCreateVisitorAreaTest, SubBytePositionsAndLengthsMakeBitFields)
{
    Load(GetParam().params);
    ImportTamo::VInterchangeable* pFirst = ConvertStructure();
    EXPECT_EQ(Layout(), GetParam().layout);
    EXPECT_EQ(pFirst, &mDoc.InterchangeableCollection().Front());
    if (GetParam().bytePosition) {
        EXPECT_EQ(Visitor().GetCurrentBytePosition(), *GetParam().bytePosition);
    }
}

// Bits count from the most significant bit of byte 0; a high-low PARAM of
// n bits at BIT-POSITION p of byte 0 starts at bit 8 - p - n when it fits
// there.
INSTANTIATE_TEST_SUITE_P(
    Walk, ParamCreateVisitorAreaTest,
    ::testing::Values(
        // Members come out last record first.
        VAreaCase{"TwoNibblesThenAByte",
                  ValueParam("A", "D4", "0", "4") + ValueParam("B", "D4", "0", "0") + ValueParam("C", "D8", "1"),
                  "BitField Bitfield{DataObject B, DataObject A} | DataObject C", 2},
        VAreaCase{"TwelveBitsAlone", ValueParam("A", "D12", "0", "4") + ValueParam("B", "D8", "2"),
                  "BitField Bitfield{GapObject reserved(4), DataObject A} | DataObject B", 3},
        // Without a structure size the leading bits of a list that does not
        // start at BIT-POSITION 0 are filled.
        // The free bits in front of A, inside the bit field, are a gap too.
        VAreaCase{"SixteenBitsFromBitFour", ValueParam("A", "D16", "0", "4"),
                  "BitField Bitfield{GapObject reserved(4), DataObject A, GapObject reserved2(4)}", 3},
        VAreaCase{
            "UnfixedLengthEndsTheArea",
            ValueParam("A", "D4", "0", "4") + ValueParam("V", "D_VAR", "1") + ValueParam("C", "D4", "9", "4"),
            "BitField Bitfield{GapObject reserved(4), DataObject A} | DataObject V | BitField Bitfield2{GapObject "
            "reserved(4), DataObject C}",
            std::nullopt},
        // Holes stay holes, with gap fillers omitted too: a whole free byte
        // ends the area, and the free bits inside a bit field are gaps.
        VAreaCase{"FreeByteBetweenNibblesEndsTheArea", ValueParam("A", "D4", "1", "4") + ValueParam("C", "D4", "3", "0"),
                  "BitField Bitfield{GapObject reserved(4), DataObject A} | BitField Bitfield2{DataObject C, GapObject "
                  "reserved(4)}",
                  2},
        VAreaCase{"FreeBitsBetweenMembersAreAGap", ValueParam("A", "D2", "0", "6") + ValueParam("B", "D2", "0", "0"),
                  "BitField Bitfield{DataObject B, GapObject reserved(4), DataObject A}", 1},
        // The members of an Intel wrapper keep their bits the same way: B is
        // bits 14 and 15 of the 16, not 12 and 13; a 16-bit PARAM at
        // BIT-POSITION 4 fills three bytes.
        VAreaCase{"IntelMembersKeepTheirBits", ValueParam("A", "L12", "0", "0") + ValueParam("B", "L2", "1", "6"),
                  "BitField Bitfield{DataObject A, GapObject reserved(2), DataObject B}", 2},
        VAreaCase{"IntelSixteenBitsFromBitFour", ValueParam("A", "L16", "0", "4"),
                  "BitField Bitfield{GapObject reserved(4), DataObject A, GapObject reserved2(4)}", 3},
        VAreaCase{"ReservedBitsJoinTheArea", ValueParam("A", "D4", "0", "4") + ReservedParam("R", "4", "0", "0"),
                  "BitField Bitfield{GapObject R(4), DataObject A}", 1},
        VAreaCase{"WholeBytesStayDataObjects",
                  ValueParam("A", "D8", "0") + ReservedParam("R", "8", "1") + ValueParam("B", "D16", "2"),
                  "DataObject A | GapObject R(8) | DataObject B", 4},
        VAreaCase{"EqualNamesAreNumbered", ValueParam("A", "D8", "0") + ValueParam("A", "D8", "1"),
                  "DataObject A | DataObject A2", 2}),
    OdxTestSupport::VCaseName());

TEST_F(ParamCreateVisitorTest, BitFieldOfAnAreaGetsAHexDumpFieldType)
{
    Load(ValueParam("A", "D3", "0", "5") + ValueParam("B", "D4", "0", "1"));
    ConvertStructure();
    auto& bitField = dynamic_cast<ImportTamo::VBitField&>(mDoc.InterchangeableCollection().Front());
    ASSERT_NE(bitField.GetDataType(), nullptr);
    EXPECT_EQ(bitField.GetDataType()->GetShortName(), L"HexDump_Field_1_Byte");
    EXPECT_EQ(bitField.GetDataType()->GetLongName(), L"HexDump Field 1 Byte");
}

TEST_F(ParamCreateVisitorTest, DataObjectOfVariableLengthMayOnlyComeLast)
{
    // F_DYN counts its items in its byte 0 and starts them at its byte 2.
    Load(ValueParam("V", "F_DYN", "1"));
    Register(L"F_DYN", mDoc.DataTypeCollection().AddNewNumeratorIterDataType());
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }), L"");
    EXPECT_EQ(Layout(), "DataObject V_Selector | GapObject reserved(8) | DataObject V");
    EXPECT_EQ(DataObject(2).GetSelectorDataObject(), &DataObject(0));

    mDoc.InterchangeableCollection().Clear();
    mpVisitor.reset();
    Load(ValueParam("V", "F_DYN", "1") + ReservedParam("R", "8", "9"));
    Register(L"F_DYN", mDoc.DataTypeCollection().AddNewNumeratorIterDataType());
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }),
              L"It is not possible to have a data object 'R' right after a parameter of variable length!");
    // What was created stays.
    EXPECT_EQ(Layout(), "DataObject V_Selector | GapObject reserved(8) | DataObject V | GapObject R(8)");
}

TEST_F(ParamCreateVisitorTest, MuxGetsTheSelectorBeforeItAndMayBeFollowed)
{
    // M_SPLIT: key at its byte 1, cases from its byte 2.
    Load(ValueParam("V", "M_SPLIT", "0") + ValueParam("B", "D8", "4"));
    Register(L"M_SPLIT", mDoc.DataTypeCollection().AddNewMuxDataType());
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }), L"");
    EXPECT_EQ(Layout(), "DataObject V_Selector | DataObject V | DataObject B");
    EXPECT_EQ(DataObject(1).GetSelectorDataObject(), &DataObject(0));
    EXPECT_FALSE(DataObject(0).HasSelectorDataObject());
}

TEST_F(ParamCreateVisitorTest, MuxWithoutSelectorBeforeItIsSkipped)
{
    // M_KEY0: key and cases both at its byte 0; the view puts the MUX first.
    Load(ValueParam("V", "M_KEY0", "0"));
    Register(L"M_KEY0", mDoc.DataTypeCollection().AddNewMuxDataType());
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }), L"Selector data object is behind content");
    // The data object is made before the selector is looked for.
    EXPECT_EQ(Layout(), "DataObject V");
}

std::string const kTable =
    "<TABLES><TABLE ID=\"T1\"><SHORT-NAME>T1</SHORT-NAME><KEY-DOP-REF ID-REF=\"D8\"/>"
    "<TABLE-ROW ID=\"T1_A\"><SHORT-NAME>A</SHORT-NAME><KEY>1</KEY><STRUCTURE-REF ID-REF=\"S_ITEM\"/></TABLE-ROW>"
    "</TABLE></TABLES>\n";
std::string const kTableParams =
    "<PARAM xsi:type=\"TABLE-KEY\" ID=\"KEY\"><SHORT-NAME>Key</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
    "<TABLE-REF ID-REF=\"T1\"/></PARAM>"
    "<PARAM xsi:type=\"TABLE-STRUCT\"><SHORT-NAME>Data</SHORT-NAME><BYTE-POSITION>1</BYTE-POSITION>"
    "<TABLE-KEY-REF ID-REF=\"KEY\"/></PARAM>";

TEST_F(ParamCreateVisitorTest, TableKeyIsRewrittenOnlyWithMuxForTable)
{
    Load(kTableParams, "", "", kTable);
    mbUseMuxForTable = false;
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }),
              L"TABLE-KEY is not supported to be transferred into a dataobject");
    EXPECT_EQ(Layout(), "");

    mbUseMuxForTable = true;
    mpVisitor.reset();
    std::wstring const skip = SkipOf([this] { ConvertStructure(); });
    EXPECT_EQ(skip.find(L"is not supported"), std::wstring::npos) << Narrow(skip);
    // The key became a VALUE over the KEY-DOP.
    EXPECT_EQ(Layout().rfind("DataObject Key", 0), 0u) << Layout();
}

// A and B share bytes 0 and 1 in Intel order (and no high-low neighbour
// follows): the view wraps them, the walk
// makes the wrapper an Intel bit field and deletes what the view generated,
// also when a later PARAM is skipped.
TEST_F(ParamCreateVisitorTest, GeneratedIntelWrapperBecomesAnIntelBitField)
{
    Load(ValueParam("A", "L12", "0", "0") + ValueParam("B", "L4", "1", "4") + ValueParam("C", "L8", "2"));
    ConvertStructure();
    EXPECT_EQ(Layout(), "BitField Bitfield{DataObject A, DataObject B} | DataObject C");
    auto& bitField = dynamic_cast<ImportTamo::VBitField&>(mDoc.InterchangeableCollection().Front());
    EXPECT_EQ(bitField.GetDataType()->GetShortName(), L"HexDump_Intel_2_Byte");
    EXPECT_EQ(Visitor().GetCurrentBytePosition(), 3u);

    // The skip comes before the wrapper is reached.
    Load("<PARAM xsi:type=\"DYNAMIC\"><SHORT-NAME>D</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION></PARAM>" +
         ValueParam("A", "L12", "1", "0") + ValueParam("B", "L4", "2", "4"));
    mDoc.InterchangeableCollection().Clear();
    mpVisitor.reset();
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }), L"DYNAMIC is not supported to be transferred into a dataobject");
    EXPECT_EQ(Layout(), "");
}

// A PARAM list whose PARAM "W" the host names as an Intel wrapper, without
// the SDG marker of generated wrappers.
class ParamCreateVisitorWrapperTest : public VParamConversionFixture {
protected:
    ImportTamo::VInterchangeable* ConvertAsList()
    {
        NODXACCESS::VParamPtrList list;
        for (NODX220::VParam& param : ParamsOf(L"S")) {
            list.push_back(&param);
        }
        list.GetIntelWrapperNames().insert(L"W");
        std::wstring errorText;
        return Visitor().CreateFromParamPtrList(list, errorText);
    }
};

TEST_F(ParamCreateVisitorWrapperTest, NamedWrapperBecomesAnIntelBitField)
{
    Load(ValueParam("W", "S_BITS", "0") + ValueParam("B", "D8", "1"),
         OdxTestSupport::Structure("S_BITS", ValueParam("X", "L4", "0", "0") + ValueParam("Y", "L4", "0", "4")));
    ConvertAsList();
    EXPECT_EQ(Layout(), "BitField Bitfield{DataObject X, DataObject Y} | DataObject B");
    auto& bitField = dynamic_cast<ImportTamo::VBitField&>(mDoc.InterchangeableCollection().Front());
    EXPECT_EQ(bitField.GetDataType()->GetShortName(), L"HexDump_Intel_1_Byte");
    EXPECT_EQ(Visitor().GetCurrentBytePosition(), 2u);
}

TEST_F(ParamCreateVisitorWrapperTest, NamedWrapperThatIsNoStructureValueIsSkipped)
{
    Load(ValueParam("B", "D8", "0") + ValueParam("W", "D8", "1"));
    EXPECT_EQ(SkipOf([this] { ConvertAsList(); }),
              L"Intel bit-field wrapper PARAM 'W' is no VALUE that leads to a STRUCTURE");
    EXPECT_EQ(Layout(), "DataObject B");
}

// A VALUE over a range-excluding MUX of the VW convention converts through
// the MUX's replacement: the value DOP with the excluded range as invalid
// values, reached through a copy of the VALUE that the host's PARAM list
// never sees.
TEST_F(ParamCreateVisitorTest, ValueOverARangeExcludingMuxUsesItsReplacement)
{
    using namespace OdxTestSupport;
    std::string const dops =
        UIntDop("VW_KEY", 16) + VwTextTableDop("VW_TT", VwScale("65534", "65535", "Err")) +
        "<DATA-OBJECT-PROP ID=\"VW_LIN\"><SHORT-NAME>VW_LIN</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL"
        "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_UINT32\">"
        "<BIT-LENGTH>16</BIT-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE BASE-DATA-TYPE=\"A_UINT32\"/>"
        "</DATA-OBJECT-PROP>";
    std::string const structures =
        VwStructure("VW_S_TT", VwValue("V_TT", "VW_TT")) + VwStructure("VW_S_LIN", VwValue("V_LIN", "VW_LIN"));
    std::string const mux =
        VwMux("VW_M", "1", "VW_KEY",
              VwCase("C1", "VW_S_TT", "65534", "65535") + VwCase("C2", "VW_S_LIN", "0", "65533"));
    Load(ValueParam("A", "D8", "0") + ValueParam("V", "VW_M", "0"), structures, dops, "", mux);
    ConvertStructure();
    EXPECT_EQ(Layout(), "DataObject A | DataObject V");
    ASSERT_NE(DataObject(1).GetDataType(), nullptr);
    EXPECT_EQ(DataObject(1).GetDataType()->GetShortName(), L"VW_LIN_OutOf_VW_M");
    EXPECT_EQ(ParamsOf(L"S").Count(), 2u);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::ParamConversionTest
