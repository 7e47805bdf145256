// Bit fields of the PARAM create visitor: Qln bit-field STRUCTUREs, the
// caller's bit-field records, HexDump data types, Intel wrappers inside a
// group and the limits of a bit field's size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ParamConversionFixture.h"
#include "importmodel/Attribute.h"
#include "importmodel/IdentityDataType.h"
#include "paramconversion/ParamDefinesQlnBitfield.h"

namespace NODX220::SmidgetsImport::ParamConversionTest {
namespace {

using OdxTestSupport::ReservedParam;
using OdxTestSupport::Structure;
using OdxTestSupport::ValueParam;

// Takes the long name second, next to the short name, although PositionedParam expects it last.
std::string ValueWithLongName(std::string const& p_name, std::string const& p_longName, std::string const& p_dopId,
                              std::string const& p_bytePosition)
{
    return ParamViewTestSupport::PositionedParam("VALUE", p_name, p_dopId, p_bytePosition, "", p_longName);
}

// Fills bits 6 and 7 of byte 0. V adds bits 2 to 5 and R bits 0 and 1, so the members make up one
// whole byte (2 + 4 + 2 = 8). It has to be defined before kEngineMembers, whose initializer reads
// it.
std::string const kCodedConst2Bits =
    "<PARAM xsi:type=\"CODED-CONST\"><SHORT-NAME>C</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
    "<BIT-POSITION>6</BIT-POSITION><CODED-VALUE>1</CODED-VALUE><DIAG-CODED-TYPE xsi:type=\"STANDARD-LENGTH-TYPE\" "
    "BASE-DATA-TYPE=\"A_UINT32\"><BIT-LENGTH>2</BIT-LENGTH></DIAG-CODED-TYPE></PARAM>";
// C (2 bits), V (4 bits) and R (2 bits) share byte 0.
std::string const kEngineMembers =
    kCodedConst2Bits + ValueParam("V", "D4", "0", "2") + ReservedParam("R", "2", "0", "0");

class ParamCreateVisitorBitFieldTest : public VParamConversionFixture {
protected:
    // p_index counts all top-level items, not just bit fields: in "DataObject P | BitField BF" the
    // bit field has index 1. It must lie below the collection's count, since std::advance checks
    // no bounds.
    ImportTamo::VBitField& BitField(std::size_t p_index)
    {
        auto it = mDoc.InterchangeableCollection().Begin();
        std::advance(it, static_cast<std::ptrdiff_t>(p_index));
        auto* pBitField = dynamic_cast<ImportTamo::VBitField*>(&*it);
        EXPECT_NE(pBitField, nullptr);
        return *pBitField;
    }

    // Writes to the environment singleton rather than to the fixture. Call it before the
    // conversion, because names are chosen while bit fields and their data types are created.
    static void SetVagUds()
    {
        VSmidgetsImportEnvironment& environment = VSmidgetsImportEnvironment::GetInstance();
        environment.mSourceManufacturer = static_cast<NODXACCESS::VManufacturer>(8);
        environment.mTargetManufacturer = static_cast<NODXACCESS::VManufacturer>(9);
        environment.mProtocolStandard = static_cast<NODXACCESS::VProtocolStandard>(2);
    }
};

// The bit field takes its name from the VALUE, with the "_STRUCTURE" suffix cut off, and lists the
// structure's members last one first: C, V, R come out as R, V, C. The 8 bits give a one-byte
// type, and with B at byte 1 the walk ends at byte 2.
TEST_F(ParamCreateVisitorBitFieldTest, QlnStructureBecomesANamedBitField)
{
    Load(ValueWithLongName("ENGINE_STRUCTURE", "Engine", "S_ENGINE", "0") + ValueParam("B", "D8", "1"),
         Structure("S_ENGINE", kEngineMembers));
    ConvertStructure();
    EXPECT_EQ(Layout(), "BitField ENGINE{GapObject R(2), DataObject V, DataObject C} | DataObject B");
    ImportTamo::VBitField& bitField = BitField(0);
    EXPECT_EQ(bitField.GetLongName(), L"Engine");
    ASSERT_NE(bitField.GetDataType(), nullptr);
    EXPECT_EQ(bitField.GetDataType()->GetShortName(), L"HexDump_Field_1_Byte");
    EXPECT_EQ(Visitor().GetCurrentBytePosition(), 2u);
}

// Same structure as in the test before, but the short name no longer comes from the PARAM, while
// its long name still does. The data type likewise changes only its short name and keeps the long
// name "HexDump Field 1 Byte".
TEST_F(ParamCreateVisitorBitFieldTest, QlnNamesUnderVagUds)
{
    SetVagUds();
    Load(ValueWithLongName("ENGINE_STRUCTURE", "Engine", "S_ENGINE", "0"), Structure("S_ENGINE", kEngineMembers));
    ConvertStructure();
    EXPECT_EQ(BitField(0).GetShortName(), L"STRUC_Bitfi");
    EXPECT_EQ(BitField(0).GetLongName(), L"Engine");
    EXPECT_EQ(BitField(0).GetDataType()->GetShortName(), L"DOP_HexDuField1Byte");
    EXPECT_EQ(BitField(0).GetDataType()->GetLongName(), L"HexDump Field 1 Byte");
}

// Each case breaks one condition: a LENGTH-KEY among the members, a name containing the suffix
// twice, and a name that goes on after the suffix. The VALUE then becomes a data object over the
// type registered for the structure.
TEST_F(ParamCreateVisitorBitFieldTest, NoQlnBitFieldConvertsAsAPlainValue)
{
    struct VCase {
        char const* name;
        std::string members;
    };
    // The last "<PARAM" in kEngineMembers opens R, so the cut keeps C and V, and the LENGTH-KEY
    // takes over R's place at bit 0.
    for (VCase const& c : std::vector<VCase>{
             {"ENGINE_STRUCTURE",
              kEngineMembers.substr(0, kEngineMembers.rfind("<PARAM")) +
                  "<PARAM xsi:type=\"LENGTH-KEY\" ID=\"LK\"><SHORT-NAME>L</SHORT-NAME><BYTE-POSITION>0</BYTE-POSITION>"
                  "<BIT-POSITION>0</BIT-POSITION><DOP-REF ID-REF=\"D2\"/></PARAM>"},
             {"A_STRUCTURE_B_STRUCTURE", kEngineMembers},
             {"ENGINE_STRUCTUREX", kEngineMembers}}) {
        SCOPED_TRACE(c.name);
        Load(ValueParam(c.name, "S_ENGINE", "0"), Structure("S_ENGINE", c.members));
        // A plain VALUE over S_ENGINE needs a converted type for that structure. Registering comes
        // after Load, because it looks the DOP up in the document just loaded.
        Register(L"S_ENGINE", mDoc.DataTypeCollection().AddNewPacketDataType());
        // Load replaces the ODX document but leaves mDoc alone, so without this Layout() would
        // also list the data objects of earlier cases.
        mDoc.InterchangeableCollection().Clear();
        mpVisitor.reset();
        ConvertStructure();
        EXPECT_EQ(Layout(), "DataObject " + std::string(c.name));
    }
}

// The result is true only if the first "_STRUCTURE" also ends the name. The outputs do not follow
// the result: "A_STRUCTURE_B_STRUCTURE" fails yet yields "A", and "_STRUCTURE" succeeds with an
// empty name. A caller must therefore test the result, not the name.
TEST_F(ParamCreateVisitorBitFieldTest, StructureNameSplitsAtTheFirstSuffix)
{
    struct VCase {
        char const* shortName;
        bool result;
        std::wstring name;
    };
    Load(ValueParam("ENGINE_STRUCTURE", "D8", "0") + ValueParam("A_STRUCTURE_B_STRUCTURE", "D8", "1") +
         ValueParam("_STRUCTURE", "D8", "2") + ValueParam("ENGINE", "D8", "3"));
    VParamDefinesQlnBitfield qln(Layer());
    for (VCase const& c : std::vector<VCase>{{"ENGINE_STRUCTURE", true, L"ENGINE"},
                                             {"A_STRUCTURE_B_STRUCTURE", false, L"A"},
                                             {"_STRUCTURE", true, L""},
                                             {"ENGINE", false, L"untouched"}}) {
        SCOPED_TRACE(c.shortName);
        // The preset text tells an output that was never written ("ENGINE" has no suffix) from one
        // that was set to empty ("_STRUCTURE").
        std::wstring name = L"untouched";
        std::wstring longName = L"untouched";
        // A named string, because begin() and end() below must belong to the same object. Widening
        // char by char is enough for these ASCII names.
        std::string const shortName = c.shortName;
        EXPECT_EQ(qln.SplitStructureName(Param(std::wstring(shortName.begin(), shortName.end())), name, longName),
                  c.result);
        EXPECT_EQ(name, c.name);
        // Without LONG-NAME the name stands in.
        EXPECT_EQ(longName, c.name);
    }
}

// A member without fixed length counts its data type's bit length: 88 bits
// for a zero-terminated field of 10 characters.
TEST_F(ParamCreateVisitorBitFieldTest, QlnMemberWithoutFixedLengthCountsItsDataTypesLength)
{
    // The terminator counts as well: (10 + 1) characters of 8 bits are 88 bits. With the 4 bits of
    // V the sum is 92, which starts a twelfth byte, hence the 12-byte type expected below.
    std::string const zeroTerminated =
        "<DATA-OBJECT-PROP ID=\"D_ZT10\"><SHORT-NAME>D_ZT10</SHORT-NAME><COMPU-METHOD><CATEGORY>IDENTICAL"
        "</CATEGORY></COMPU-METHOD><DIAG-CODED-TYPE xsi:type=\"MIN-MAX-LENGTH-TYPE\" BASE-DATA-TYPE=\"A_ASCIISTRING\" "
        "TERMINATION=\"ZERO\"><MAX-LENGTH>10</MAX-LENGTH><MIN-LENGTH>0</MIN-LENGTH></DIAG-CODED-TYPE><PHYSICAL-TYPE "
        "BASE-DATA-TYPE=\"A_UNICODE2STRING\"/></DATA-OBJECT-PROP>\n";
    Load(ValueParam("ENGINE_STRUCTURE", "S_ENGINE", "0"),
         Structure("S_ENGINE", ValueParam("V", "D4", "0", "4") + ValueParam("QS", "D_ZT10", "1")), zeroTerminated);
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }), L"");
    EXPECT_EQ(Layout(), "BitField ENGINE{DataObject QS, DataObject V}");
    EXPECT_EQ(BitField(0).GetDataType()->GetShortName(), L"HexDump_Field_12_Byte");
}

// The first three fields are the request, the others the expected type. asField is the option set
// on the visitor, while field says whether the type must really come out as a field.
struct VHexDumpCase {
    std::uint32_t bytes;
    bool intel;
    bool asField;
    std::wstring shortName;
    std::wstring longName;
    bool field;
    std::uint32_t atomBits;
    ImportTamo::VProperties::VByteOrder byteOrder;
    bool reversed;
};

// A field has 8-bit atoms and a minimum and maximum length equal to the byte count. Otherwise the
// type is a single atom of all bits, such as 2 * 8 = 16 or 4 * 8 = 32. Intel names leave out
// "Field" in both forms, and the ReverseBitfieldBytes attribute appears only on the Intel field;
// the single Intel atom relies on its byte order alone.
TEST_F(ParamCreateVisitorBitFieldTest, HexDumpTypeBySizeIntelAndOption)
{
    using ImportTamo::VProperties;
    // No PARAMs are needed, but Visitor() takes its layer info from the loaded document, so Load
    // has to come first.
    Load("");
    for (VHexDumpCase const& c : std::vector<VHexDumpCase>{
             {1, false, true, L"HexDump_Field_1_Byte", L"HexDump Field 1 Byte", true, 8, VProperties::ByteOrderHighLow,
              false},
             {2, false, false, L"HexDump_2_Byte", L"HexDump 2 Byte", false, 16, VProperties::ByteOrderHighLow, false},
             {6, true, true, L"HexDump_Intel_6_Byte", L"HexDump (Intel) 6 Byte", true, 8, VProperties::ByteOrderLowHigh,
              true},
             {4, true, false, L"HexDump_Intel_4_Byte", L"HexDump (Intel) 4 Byte", false, 32,
              VProperties::ByteOrderLowHigh, false}}) {
        SCOPED_TRACE(testing::Message() << c.bytes << (c.intel ? " Intel" : "") << (c.asField ? " field" : ""));
        // The option stays on the visitor, which all cases share, so each case sets it anew.
        Visitor().SetHexDumpAsField(c.asField);
        ImportTamo::VIdentityDataType* pType = Visitor().CreateHexDumpDataType(c.bytes, c.intel);
        ASSERT_NE(pType, nullptr);
        EXPECT_EQ(pType->GetShortName(), c.shortName);
        EXPECT_EQ(pType->GetLongName(), c.longName);
        EXPECT_TRUE(pType->IsImported());
        ImportTamo::VCodedProperties const& coded = pType->CodedProperties();
        EXPECT_EQ(coded.GetQuantity() == VProperties::QuantityField, c.field);
        EXPECT_EQ(coded.GetAtomicBitLength(), c.atomBits);
        EXPECT_EQ(coded.GetByteOrder(), c.byteOrder);
        if (c.field) {
            EXPECT_EQ(coded.GetMinLength(), c.bytes);
            EXPECT_EQ(coded.GetMaxLength(), c.bytes);
        }
        ImportTamo::VAttribute const* pReverse = pType->AttributeCollection().Find(L"ReverseBitfieldBytes");
        EXPECT_EQ(pReverse != nullptr, c.reversed);
        if (pReverse != nullptr) {
            EXPECT_EQ(pReverse->GetValue(), L"yes");
        }
    }
}

// Sizes round up to whole bytes: 3 + 4 = 7 bits need one byte, and 12 bits need two.
TEST_F(ParamCreateVisitorBitFieldTest, HexDumpCountsStartedBytes)
{
    struct VCase {
        std::string params;
        std::wstring type;
    };
    for (VCase const& c : std::vector<VCase>{
             {ValueParam("A", "D3", "0", "5") + ValueParam("B", "D4", "0", "1"), L"HexDump_Field_1_Byte"},
             {ValueParam("A", "D12", "0", "4"), L"HexDump_Field_2_Byte"}}) {
        Load(c.params);
        // BitField(0) reads the first item, which would otherwise still be the bit field of the
        // case before.
        mDoc.InterchangeableCollection().Clear();
        mpVisitor.reset();
        ConvertStructure();
        EXPECT_EQ(BitField(0).GetDataType()->GetShortName(), c.type);
    }
}

// Both sizes would look harmless in 32-bit arithmetic: two gaps of 4294967295 bits would wrap to
// 4294967294, and 0x20000000 bytes * 8 is 2^32 bits, which would wrap to 0. The exact totals in
// the messages show that nothing wrapped.
TEST_F(ParamCreateVisitorBitFieldTest, SizesBeyondThirtyTwoBitsAreSkipped)
{
    Load("");
    ImportTamo::VBitField& bitField = mDoc.InterchangeableCollection().AddNewBitField();
    for (int i = 0; i < 2; ++i) {
        bitField.InterchangeableCollection().AddNewGapObject().SetBitLength(0xFFFFFFFFu);
    }
    EXPECT_EQ(SkipOf([&] { Visitor().GetBitfieldDataType(bitField.InterchangeableCollection(), false); }),
              L"Can't create bit field of 8589934590 bits: more than a data type can hold");
    // Without the field option the whole size goes into one atom's bit length, the value that
    // overflows here.
    Visitor().SetHexDumpAsField(false);
    EXPECT_EQ(SkipOf([this] { Visitor().CreateHexDumpDataType(0x20000000u, false); }),
              L"Can't create a data type of 536870912 bytes: more than a data type can hold");
    // Neither skipped request leaves a data type in the document.
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);
}

// The message names the wrapper's inner PARAMs X and Y, not W. A is missing from the bit field
// that remains, in keeping with members being added last record first: the wrapper is met before
// A.
TEST_F(ParamCreateVisitorBitFieldTest, IntelWrapperInsideAGroupIsSkipped)
{
    Load(ValueParam("A", "D4", "0", "4") + ValueParam("W", "S_BITS", "1"),
         Structure("S_BITS", ValueParam("X", "L4", "0", "0") + ValueParam("Y", "L4", "0", "4")));
    NODXACCESS::VParamViewInfo::MarkAsIntelBitfieldWrapper(Param(L"W"));
    NODXACCESS::VParamViewInfo first(&Layer(), &Param(L"A"));
    NODXACCESS::VParamViewInfo wrapper(&Layer(), &Param(L"W"));
    VParamCreateVisitor::VBitfieldGroup group;
    // The group holds plain pointers, so both records must outlive the call that uses it.
    group.mRecords = {&first, &wrapper};
    std::wstring errorText;
    EXPECT_EQ(SkipOf([&] { Visitor().CreateBitField(group, errorText, L"", L""); }),
              L"Can't create bit field out of the following PARAMs : 'X' 'Y'");
    // The bit field stays, as made so far.
    EXPECT_EQ(Layout(), "BitField Bitfield{}");
}

// The caller's bit-field record for the VALUE "BF" over S_BF (16 bits): its
// structure PARAM "SP" stands at the byte position where the walk meets BF.
class ParamCreateVisitorBitfieldDataTest : public ParamCreateVisitorBitFieldTest {
protected:
    // p_structureDop sets the length of the record's own type, to be compared with the 16 bits of
    // S_BF, and p_position decides whether the record matches BF at all. The record points to
    // PARAMs of the loaded document, so it is added after Load. It lists Y before X, the order the
    // tests expect in the bit field.
    void LoadRecord(std::string const& p_params, std::string const& p_structureDop, std::string const& p_position)
    {
        Load(p_params, Structure("S_BF", ValueParam("X", "D8", "0") + ValueParam("Y", "D8", "1")) +
                           Structure("S_REC", ValueParam("SP", p_structureDop, p_position)));
        mBitfields.push_back(
            NODXACCESS::VBitfieldData(&mpDocument->Param(L"S_REC", L"SP"),
                                      {&mpDocument->Param(L"S_BF", L"Y"), &mpDocument->Param(L"S_BF", L"X")}));
    }

    // Looks at the last top-level item, because these tests put BF at the end, after P if there is
    // one. The collection must not be empty, or Count() - 1 would wrap.
    std::wstring BitFieldType()
    {
        return BitField(mDoc.InterchangeableCollection().Count() - 1).GetDataType()->GetShortName();
    }

    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // Names like "DOP_HexDuField1Byte" would not be found.
    bool HexDumpInDocument() const
    {
        for (ImportTamo::VDataType const& dataType : mDoc.DataTypeCollection()) {
            if (dataType.GetShortName().rfind(L"HexDump", 0) == 0) {
                return true;
            }
        }
        return false;
    }
};

// SP's D16 has 16 bits, the same as X and Y together (8 + 8), so its converted type can serve the
// bit field.
TEST_F(ParamCreateVisitorBitfieldDataTest, EqualLengthTakesTheConvertedType)
{
    LoadRecord(ValueParam("BF", "S_BF", "0"), "D16", "0");
    // Set in the order b, a so that the comparison below proves that the attributes arrive sorted
    // by name.
    mBitfields.SetAdditionalAttribute(L"b", L"2");
    mBitfields.SetAdditionalAttribute(L"a", L"1");
    ConvertStructure();
    EXPECT_EQ(Layout(), "BitField BF{DataObject Y, DataObject X}");
    EXPECT_EQ(BitFieldType(), L"D16");
    // The HexDump type it replaced is gone.
    EXPECT_FALSE(HexDumpInDocument());
    std::vector<ImportTamo::VAttribute> const attributes(BitField(0).AttributeCollection().begin(),
                                                         BitField(0).AttributeCollection().end());
    EXPECT_EQ(attributes, (std::vector<ImportTamo::VAttribute>{{L"a", L"a", L"1"}, {L"b", L"b", L"2"}}));
}

// D20 has 20 bits and cannot serve the 16-bit field, so a fitting type is looked for among those
// already in the document. P stands before BF to bring D16 in by then, which moves BF and its
// record to byte 2.
TEST_F(ParamCreateVisitorBitfieldDataTest, OtherLengthTakesTheFirstFittingTypeOfTheDocument)
{
    LoadRecord(ValueParam("P", "D16", "0") + ValueParam("BF", "S_BF", "2"), "D20", "2");
    // Of the right length, but excluded by name.
    ImportTamo::VIdentityDataType& rc = mDoc.DataTypeCollection().AddNewIdentityDataType();
    // One atom of 16 bits gives the length looked for. RC is also added before anything is
    // converted, so it would be found ahead of D16 if its name did not rule it out.
    rc.SetShortName(L"RC");
    rc.CodedProperties().SetAtomicBitLength(16);
    rc.CodedProperties().SetByteOrder(ImportTamo::VProperties::ByteOrderHighLow);
    rc.CodedProperties().SetMinLength(1);
    rc.CodedProperties().SetMaxLength(1);
    ConvertStructure();
    EXPECT_EQ(Layout(), "DataObject P | BitField BF{DataObject Y, DataObject X}");
    EXPECT_EQ(BitFieldType(), L"D16");
    EXPECT_FALSE(HexDumpInDocument());
}

// Differs from the test before in having neither P nor RC, so no 16-bit type is there to replace
// the HexDump one.
TEST_F(ParamCreateVisitorBitfieldDataTest, WithoutAFittingTypeTheHexDumpStays)
{
    LoadRecord(ValueParam("BF", "S_BF", "0"), "D20", "0");
    ConvertStructure();
    EXPECT_EQ(BitFieldType(), L"HexDump_Field_2_Byte");
}

// SP stands at byte 1 but BF at byte 0. Without its record BF converts as an ordinary VALUE, which
// is why a type is registered for S_BF.
TEST_F(ParamCreateVisitorBitfieldDataTest, RecordAtAnotherPositionIsNotUsed)
{
    LoadRecord(ValueParam("BF", "S_BF", "0"), "D16", "1");
    Register(L"S_BF", mDoc.DataTypeCollection().AddNewPacketDataType());
    ConvertStructure();
    EXPECT_EQ(Layout(), "DataObject BF");
}

// Eight fields end at byte 4294967288, which still fits in 32 bits; the ninth brings Z to 9 *
// 536870911 = 4831838199. Wrapped, that would be 536870903, a position that looks valid.
TEST_F(ParamCreateVisitorBitfieldDataTest, PositionBeyondThirtyTwoBitsIsSkippedNotWrapped)
{
    // Each D_MIN16 field may run to 536870911 bytes; nine of them pass the
    // 32-bit byte positions of the records.
    std::string params;
    for (int i = 0; i < 9; ++i) {
        // Only the first field states a byte position; the others and Z follow on from whatever
        // precedes them, so the lengths add up.
        params += ValueParam("F" + std::to_string(i), "D_MIN16", i == 0 ? "0" : "");
    }
    LoadRecord(params + ValueParam("Z", "D8"), "D16", "0");
    EXPECT_EQ(SkipOf([this] { ConvertStructure(); }),
              L"PARAM 'Z' lies at byte 4831838199, beyond the byte positions of bit-field records");
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::ParamConversionTest
