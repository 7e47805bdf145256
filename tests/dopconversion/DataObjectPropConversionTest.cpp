#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "DataObjectPropFixture.h"
#include "frame/SelfRefMuxRecord.h"
#include "frame/OdxSmidgetsSilent.h"
#include "frame/TextUtilities.h"
#include "odxmodel/ComplexDop.h"

namespace NODX220::SmidgetsImport::DataObjectPropTest {
namespace {

// Widens character by character without any decoding, so the name must be plain ASCII. The case
// tables keep narrow names because SCOPED_TRACE and the XML builders take them, while lookups by
// ID need wide text.
std::wstring Id(char const* p_name)
{
    return std::wstring(p_name, p_name + std::strlen(p_name));
}

class DataObjectPropConversionTest : public VDataObjectPropFixture {
protected:
    // Keeps the order of the collection, so comparing the result with a list checks the order of
    // the attributes as well as their presence.
    std::vector<std::wstring> AttributeKeys(ImportTamo::VDataType const& p_dataType) const
    {
        std::vector<std::wstring> keys;
        for (ImportTamo::VAttribute const& attribute : p_dataType.AttributeCollection()) {
            keys.push_back(attribute.GetKey());
        }
        return keys;
    }

    // Both the whole text and the decorated flag must match. A line with the right words but the
    // other flag is not counted, so an expected count of 1 also pins down how the line was
    // written.
    std::size_t CountLines(std::wstring const& p_text, bool p_decorated) const
    {
        std::size_t count = 0;
        for (auto const& line : mLog.Lines()) {
            if (line.text == p_text && line.decorated == p_decorated) {
                ++count;
            }
        }
        return count;
    }
};

TEST_F(DataObjectPropConversionTest, LinearDopConvertsCompletely)
{
    // The coefficients "0 0.5" stand for offset 0 and factor 0.5. The limits 0 and 200 are coded
    // values: the range checked below still ends at 200, not at the physical 200 * 0.5 = 100.
    Load(Odx(Dop("DOP_Distance", CompuMethod("LINEAR", Scale(Lower("0") + Upper("200") + Coeffs("0 0.5"))),
                 StandardLength("A_UINT32", 8), Physical("A_FLOAT64", "", "<PRECISION>1</PRECISION>"),
                 "<INTERNAL-CONSTR><SCALE-CONSTRS>" + ScaleConstr("NOT-AVAILABLE", Lower("255") + Upper("255"), "SNA") +
                     "</SCALE-CONSTRS></INTERNAL-CONSTR><UNIT-REF ID-REF=\"U_km\"/>",
                 "<LONG-NAME TI=\"TI_D\">Distance</LONG-NAME><DESC><p>Since reset</p></DESC>"),
             "<UNIT-SPEC><UNITS><UNIT ID=\"U_km\"><SHORT-NAME>km</SHORT-NAME><DISPLAY-NAME>km</DISPLAY-NAME>"
             "<FACTOR-SI-TO-UNIT>1000</FACTOR-SI-TO-UNIT><PHYSICAL-DIMENSION-REF ID-REF=\"PD_L\"/></UNIT></UNITS>"
             "<PHYSICAL-DIMENSIONS><PHYSICAL-DIMENSION ID=\"PD_L\"><SHORT-NAME>L</SHORT-NAME>"
             "<LENGTH-EXP>1</LENGTH-EXP></PHYSICAL-DIMENSION></PHYSICAL-DIMENSIONS></UNIT-SPEC>"));
    NODX220::VDataObjectProp& dop = DopById(L"DOP_Distance");
    // The identifier is put on the loaded object and not into the XML; it has to be there before
    // the conversion reads it.
    dop.SetOid(L"OID-42");

    // One visitor serves the whole test, because GetCreatedDataType and the repeated conversion at
    // the end are checked on the same object.
    VDopCreateVisitor visitor = Visitor();
    std::wstring error;
    auto* pLinear = dynamic_cast<ImportTamo::VLinearDataType*>(visitor.CreateDataType(dop, error));
    ASSERT_NE(pLinear, nullptr) << std::string(error.begin(), error.end());
    EXPECT_EQ(visitor.GetCreatedDataType(), pLinear);
    EXPECT_TRUE(mDoc.DataTypeCollection().Contains(*pLinear));

    EXPECT_EQ(pLinear->GetShortName(), L"DOP_Distance");
    EXPECT_EQ(pLinear->GetLongName(), L"Distance");
    // The unit formula comes first, then the DESC text after a semicolon. The factor 1000 is
    // printed with two decimals, and the m follows from the physical dimension with a length
    // exponent of 1.
    EXPECT_EQ(pLinear->GetDescription(), L"km = 1000.00 * m; Since reset");
    EXPECT_EQ(pLinear->GetObjectIdentifier(), L"OID-42");
    EXPECT_EQ(pLinear->GetOdxId(), L"DOP_Distance");
    EXPECT_TRUE(pLinear->IsImported());
    EXPECT_EQ(pLinear->GetSourceLayerInfo(), ImportTamo::VDataType::SourceLayerBaseVariant);

    ImportTamo::VLinearConversion const& conversion = pLinear->LinearConversion();
    EXPECT_EQ(conversion.GetFactorNumerator(), 0.5);
    EXPECT_EQ(conversion.GetRange().GetStartValue().GetAsDouble(), 0.0);
    EXPECT_EQ(conversion.GetRange().GetEndValue().GetAsDouble(), 200.0);
    EXPECT_EQ(pLinear->CodedAtomProperties().GetBitLength(), 8u);
    EXPECT_EQ(pLinear->PhysicalDisplayProperties().GetUnit(), L"km");
    EXPECT_EQ(pLinear->PhysicalDisplayProperties().GetPrecision(), 1u);

    // A count of one shows that only the SCALE-CONSTR for 255 makes an invalid range. The coded
    // values 201 to 254 fit into 8 bits and lie outside the closed limits of the scale, yet add
    // none.
    ASSERT_EQ(pLinear->InvalidRangeCollection().Count(), 1u);
    ImportTamo::VInvalidRange const& invalid = pLinear->InvalidRangeCollection().Front();
    EXPECT_EQ(invalid.GetStartValue().GetAsDouble(), 255.0);
    EXPECT_EQ(invalid.GetEndValue().GetAsDouble(), 255.0);
    EXPECT_EQ(invalid.GetInvalidity(), ImportTamo::VInvalidRange::InvalidityNotAvailable);
    EXPECT_EQ(invalid.GetAssignedText(), L"SNA");

    // Registered: a second conversion gives the same data type.
    EXPECT_EQ(visitor.CreateDataType(dop, error), pLinear);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 1u);
}

// The name is used as the name of the DOP, as the ID to look it up and as the trace text, so it
// must be unique within the table.
struct VLeadingLengthCase {
    char const* name;
    std::string coded;
    bool marked;
};

TEST_F(DataObjectPropConversionTest, OneByteLeadingLengthByteFieldIsMarked)
{
    // Leading8 and Leading16 differ in the bit length alone, which shows that the leading length
    // type by itself is not enough for the mark. The other two are byte fields with another kind
    // of length.
    std::vector<VLeadingLengthCase> const cases = {
        {"Leading8",
         "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\" xsi:type=\"LEADING-LENGTH-INFO-TYPE\">"
         "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
         true},
        {"Leading16",
         "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\" xsi:type=\"LEADING-LENGTH-INFO-TYPE\">"
         "<BIT-LENGTH>16</BIT-LENGTH></DIAG-CODED-TYPE>",
         false},
        {"MinMax",
         "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\" xsi:type=\"MIN-MAX-LENGTH-TYPE\" TERMINATION=\"END-OF-PDU\">"
         "<MAX-LENGTH>10</MAX-LENGTH><MIN-LENGTH>1</MIN-LENGTH></DIAG-CODED-TYPE>",
         false},
        {"Standard", StandardLength("A_BYTEFIELD", 32), false},
    };
    std::string dops;
    for (VLeadingLengthCase const& c : cases) {
        dops += Dop(c.name, CompuMethod("IDENTICAL"), c.coded, Physical("A_BYTEFIELD"));
    }
    Load(Odx(dops));
    for (VLeadingLengthCase const& c : cases) {
        SCOPED_TRACE(c.name);
        auto* pIdentity = ConvertTo<ImportTamo::VIdentityDataType>(Id(c.name));
        ASSERT_NE(pIdentity, nullptr);
        ImportTamo::VAttribute const* pMark =
            pIdentity->AttributeCollection().Find(L"IsLeadingLengthInfoTypeByteField");
        // Compares presence with the expectation, so a surplus mark fails just like a missing one.
        // For the unmarked cases the pointer is null here, hence the condition around the checks
        // that follow.
        ASSERT_EQ(pMark != nullptr, c.marked);
        if (pMark != nullptr) {
            EXPECT_EQ(pMark->GetDisplayName(), L"IsLeadingLengthInfoTypeByteField");
            EXPECT_EQ(pMark->GetValue(), L"yes");
        }
    }
}

// The mark comes before the attributes that link shared data back to its
// layer.
TEST_F(DataObjectPropConversionTest, LeadingLengthMarkStandsBeforeTheLinkAttributes)
{
    // The empty first argument leaves the BASE-VARIANT without DOPs of its own. The DOP lives in
    // the shared data, which is what brings in the three link attributes expected after the mark.
    Load(Odx("", "<DATA-OBJECT-PROPS>" +
                     Dop("SharedBytes", CompuMethod("IDENTICAL"),
                         "<DIAG-CODED-TYPE BASE-DATA-TYPE=\"A_BYTEFIELD\" xsi:type=\"LEADING-LENGTH-INFO-TYPE\">"
                         "<BIT-LENGTH>8</BIT-LENGTH></DIAG-CODED-TYPE>",
                         Physical("A_BYTEFIELD")) +
                     "</DATA-OBJECT-PROPS>"));
    auto* pIdentity = ConvertTo<ImportTamo::VIdentityDataType>(L"SharedBytes");
    ASSERT_NE(pIdentity, nullptr);
    EXPECT_EQ(AttributeKeys(*pIdentity),
              (std::vector<std::wstring>{L"IsLeadingLengthInfoTypeByteField", L"DOCTYPE", L"DOCREF", L"ID_REF"}));
}

// The message is only the reason; the test puts the common prefix with the DOP's name in front of
// it.
struct VSkipCase {
    char const* name;
    std::string dop;
    std::wstring message;
};

// Wherever the conversion stops, the data type goes with it.
TEST_F(DataObjectPropConversionTest, SkipsLeaveNoDataTypeBehind)
{
    // An unsigned 8-bit value starts at 0, so all three ranges, -30 to -20, -20 to -10 and -10 to
    // -5, lie completely below the minimum. The expected message nevertheless says 2, so its
    // number is not the total of the bad ranges in the DOP.
    std::string const belowMinimum =
        "<INTERNAL-CONSTR><SCALE-CONSTRS>" + ScaleConstr("NOT-VALID", Lower("-30") + Upper("-20")) +
        ScaleConstr("NOT-VALID", Lower("-20") + Upper("-10")) + ScaleConstr("NOT-VALID", Lower("-10") + Upper("-5")) +
        "</SCALE-CONSTRS></INTERNAL-CONSTR>";
    // The cases fail for different reasons: type combination, encoding, number of coefficients,
    // limits, invalid ranges and name. OpenFloat is the counterpart of the open integer limits
    // tested further below: there an open 10 becomes 11, while a floating-point value has no such
    // whole step to move to.
    std::vector<VSkipCase> const cases = {
        {"Combination",
         Dop("Combination", CompuMethod("IDENTICAL"), StandardLength("A_FLOAT32", 32), Physical("A_UNICODE2STRING")),
         L"Combination of INTERNAL-/PHYSICAL Type is not supported.  (A_FLOAT32/A_UNICODE2STRING)"},
        {"OnesComplement",
         Dop("OnesComplement", CompuMethod("IDENTICAL"), StandardLength("A_INT32", 8, "BASE-TYPE-ENCODING=\"1C\""),
             Physical("A_INT32")),
         L"One's complement used in BASE-TYPE-ENCODING=\"1C\" is not supported."},
        {"LinearSquare",
         Dop("LinearSquare", CompuMethod("LINEAR", Scale(Coeffs("1 2 3"))), StandardLength("A_UINT32", 8), Physical("A_UINT32")),
         L"No square allowed in 'COMPU-SCALE' of type 'LINEAR'"},
        {"OpenFloat",
         Dop("OpenFloat", CompuMethod("LINEAR", Scale(Lower("0", "OPEN") + Upper("10") + Coeffs("0 1"))),
             StandardLength("A_FLOAT32", 32), Physical("A_FLOAT32")),
         L"Could not correct interval limits"},
        {"BelowMinimum",
         Dop("BelowMinimum", CompuMethod("IDENTICAL"), StandardLength("A_UINT32", 8), Physical("A_UINT32"), belowMinimum),
         L"Found too much (2) incorrect ranges in datatype."},
        {"NoShortName",
         "<DATA-OBJECT-PROP ID=\"NoShortName\"><SHORT-NAME></SHORT-NAME>" + CompuMethod("IDENTICAL") +
             StandardLength("A_UINT32", 8) + Physical("A_UINT32") + "</DATA-OBJECT-PROP>",
         L"SHORTNAME is empty"},
    };
    std::string dops;
    for (VSkipCase const& c : cases) {
        dops += c.dop;
    }
    // The flag drops the check for zero load errors, since this document holds faulty DOPs on
    // purpose, such as one with an empty SHORT-NAME.
    Load(Odx(dops), true);
    for (VSkipCase const& c : cases) {
        SCOPED_TRACE(c.name);
        NODX220::VDataObjectProp& dop = DopById(Id(c.name));
        // The name is read from the DOP and not from the case, because the two differ for
        // NoShortName: its message has nothing between the quotes.
        std::wstring const expected =
            L"Could not create DataType out of DOP '" + dop.GetShortName() + L"': " + c.message;
        // Emptied for each case so that the count below covers one conversion only.
        mLog.Clear();
        EXPECT_EQ(SkipOf(Id(c.name)), expected);
        // The log must carry the returned text exactly once, behind its own prefix and
        // undecorated.
        EXPECT_EQ(CountLines(L"ZAZ Adido: " + expected, false), 1u);
    }

    // Silent: the same skip, without its log line.
    VOdxSmidgetsSilent::GetInstance().SetSilent(true);
    mLog.Clear();
    // The caller still gets the full error text; silence affects the log alone. SkipText can be
    // used because ID and short name are the same for this DOP.
    EXPECT_EQ(SkipOf(L"Combination"), SkipText(L"Combination", cases.front().message));
    EXPECT_TRUE(mLog.Lines().empty());
}

// The invalid ranges of the SCALE-CONSTRs are fitted first and may cover a
// value that an open limit of the scale leaves out; only the scale's open
// limits add invalid values.
TEST_F(DataObjectPropConversionTest, InvalidRangesAreFittedBeforeTheScaleRanges)
{
    // On an integer type the open lower limit 10 becomes 11, which would leave 10 as an invalid
    // value of its own. The SCALE-CONSTR already covers 10 to 10, so no second range may appear
    // and the label "Init" must survive.
    std::string const scale = Scale(Lower("10", "OPEN") + Upper("200") + Coeffs("0 1"));
    Load(Odx(Dop("Covered", CompuMethod("LINEAR", scale), StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                 "<INTERNAL-CONSTR><SCALE-CONSTRS>" + ScaleConstr("NOT-VALID", Lower("10") + Upper("10"), "Init") +
                     "</SCALE-CONSTRS></INTERNAL-CONSTR>") +
             Dop("OpenConstr", CompuMethod("IDENTICAL"), StandardLength("A_UINT32", 8), Physical("A_UINT32"),
                 "<INTERNAL-CONSTR><SCALE-CONSTRS>" + ScaleConstr("NOT-DEFINED", Lower("0", "OPEN") + Upper("5")) +
                     "</SCALE-CONSTRS></INTERNAL-CONSTR>")));

    auto* pCovered = ConvertTo<ImportTamo::VLinearDataType>(L"Covered");
    ASSERT_NE(pCovered, nullptr);
    ASSERT_EQ(pCovered->InvalidRangeCollection().Count(), 1u);
    EXPECT_EQ(pCovered->InvalidRangeCollection().Front().GetAssignedText(), L"Init");
    // The limit still moves from 10 to 11, even though no invalid range had to be added for the
    // value left out.
    EXPECT_EQ(pCovered->LinearConversion().GetRange().GetStartValue().GetAsDouble(), 11.0);

    auto* pOpen = ConvertTo<ImportTamo::VIdentityDataType>(L"OpenConstr");
    ASSERT_NE(pOpen, nullptr);
    // The open 0 of the SCALE-CONSTR shrinks the range to 1 to 5. The excluded 0 does not turn
    // into a second invalid range, hence the count of one.
    ASSERT_EQ(pOpen->InvalidRangeCollection().Count(), 1u);
    ImportTamo::VInvalidRange const& invalid = pOpen->InvalidRangeCollection().Front();
    EXPECT_EQ(invalid.GetStartValue().GetAsDouble(), 1.0);
    EXPECT_EQ(invalid.GetEndValue().GetAsDouble(), 5.0);
    EXPECT_EQ(invalid.GetInvalidity(), ImportTamo::VInvalidRange::InvalidityNotDefined);
}

// Gives each test a fresh MUX record and two DOPs of the same shape: Replacement is the one
// converted, Other serves to check that a number is bound to its DOP.
class SelfRefMuxFallbackTest : public DataObjectPropConversionTest {
protected:
    void SetUp() override
    {
        DataObjectPropConversionTest::SetUp();
        // The record is a singleton, so marks of an earlier test would otherwise still be found.
        // Deleting it again in TearDown also drops its pointers to mMux before that member is
        // destroyed.
        VSelfRefMuxRecord::DeleteInstance();
        Load(Odx(Dop("Replacement", CompuMethod("IDENTICAL"), StandardLength("A_UINT32", 8), Physical("A_UINT32")) +
                 Dop("Other", CompuMethod("IDENTICAL"), StandardLength("A_UINT32", 8), Physical("A_UINT32"))));
    }
    void TearDown() override
    {
        VSelfRefMuxRecord::DeleteInstance();
        DataObjectPropConversionTest::TearDown();
    }

    // Adds the instructions in the given order and leaves them on the DOP. A test that calls this
    // more than once has to clear them in between, or the old ones take part again.
    ImportTamo::VDataType* ConvertWith(std::vector<std::pair<std::wstring, std::wstring>> const& p_instructions)
    {
        NODX220::VDataObjectProp& dop = DopById(L"Replacement");
        for (auto const& instruction : p_instructions) {
            dop.ProcessingInstructionCollection().AddNew(instruction.first, instruction.second);
        }
        return ConvertTo<ImportTamo::VIdentityDataType>(L"Replacement");
    }

    // Counts how often the fallback began. The line appears even if the number then leads to no
    // MUX, so it proves nothing about the outcome.
    std::size_t Identified() const { return CountLines(L"Identified DataType for Self referencing MUX", true); }

    // The tests use this text both as the name of the instruction and as the key of the attribute
    // that must be absent.
    static constexpr wchar_t kMux[] = L"$$~SELFREFMUXFALLBACK_MUXPOINTER";
    static constexpr wchar_t kLayer[] = L"$$~SELFREFMUXFALLBACK_DIAGLAYERPOINTER";
    // Only its address matters to the record checks, which compare what Find returns with it.
    NODX220::VMux mMux{nullptr};
};

TEST_F(SelfRefMuxFallbackTest, BothInstructionsNeededForTheRecord)
{
    // The second instruction has an unrelated name, so the one for the layer is missing and the
    // fallback must not start.
    ImportTamo::VDataType* pDataType = ConvertWith({{kMux, L"1"}, {L"other", L"x"}});
    ASSERT_NE(pDataType, nullptr);
    EXPECT_EQ(Identified(), 0u);
    EXPECT_EQ(pDataType->AttributeCollection().Find(kMux), nullptr);
}

TEST_F(SelfRefMuxFallbackTest, EmptyInstructionMeansNoFallback)
{
    // The MUX instruction occurs twice, and the later, empty one decides although "5" came before
    // it.
    ImportTamo::VDataType* pDataType = ConvertWith({{kLayer, L"layer"}, {kMux, L"5"}, {kMux, L""}});
    ASSERT_NE(pDataType, nullptr);
    EXPECT_EQ(Identified(), 0u);
}

// Any ODX file can carry the instructions; a number the record does not hold
// for this very DOP names nothing, and the fallback ends without a message.
TEST_F(SelfRefMuxFallbackTest, TextOfTheFileIsNeverTakenForAMux)
{
    std::int64_t const markedForOther = VSelfRefMuxRecord::GetInstance().Mark(DopById(L"Other"), mMux);
    // Covers zero, digits followed by letters, text shaped like an address, a number not handed
    // out here, and a valid number that belongs to the other DOP.
    for (std::wstring const& text : {std::wstring(L"0"), std::wstring(L"12ab"), std::wstring(L"0x7ffd5e8c1a40"),
                                     std::wstring(L"99999"), Int64ToWString(markedForOther)}) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        // Each round needs a clean start: an already registered DOP would just give back its
        // earlier data type, and instructions left from the last text would mix with the new ones.
        VImportedDopCollector::GetInstance().Clear();
        mDoc.DataTypeCollection().Clear();
        DopById(L"Replacement").ProcessingInstructionCollection().Clear();
        mLog.Clear();
        ImportTamo::VDataType* pDataType = ConvertWith({{kLayer, L"0x7ffd5e8c0000"}, {kMux, text}});
        ASSERT_NE(pDataType, nullptr);
        EXPECT_EQ(Identified(), 1u);
        EXPECT_EQ(pDataType->AttributeCollection().Find(kMux), nullptr);
        EXPECT_EQ(mDoc.DataTypeCollection().Count(), 1u);
    }
}

TEST_F(SelfRefMuxFallbackTest, MarkedMuxIsConvertedInASecondPassWhoseFailureFailsTheDop)
{
    std::int64_t const number = VSelfRefMuxRecord::GetInstance().Mark(DopById(L"Replacement"), mMux);
    EXPECT_EQ(VSelfRefMuxRecord::GetInstance().Find(number, DopById(L"Replacement")), &mMux);
    EXPECT_EQ(VSelfRefMuxRecord::GetInstance().Find(number, DopById(L"Other")), nullptr);

    // The MUX of this fixture makes no data type: the generated DOP, which
    // stands for it, is not imported either.
    NODX220::VDataObjectProp& dop = DopById(L"Replacement");
    dop.ProcessingInstructionCollection().AddNew(kMux, Int64ToWString(number));
    dop.ProcessingInstructionCollection().AddNew(kLayer, L"BV");
    std::wstring error;
    EXPECT_EQ(Convert(L"Replacement", error), nullptr);
    EXPECT_EQ(error, L"Could not create DataType out of DOP 'Replacement': Could not convert the self referencing MUX "
                     L"''. Could not create DataType out of DOP '': Can't create an Mux DataType without any content "
                     L"(no DEFAULT-CASE no CASESE)");
    EXPECT_EQ(Identified(), 1u);
    EXPECT_EQ(mDoc.DataTypeCollection().Count(), 0u);

    // Numbers are never handed out twice, not even after the record was
    // freed.
    VSelfRefMuxRecord::DeleteInstance();
    EXPECT_EQ(VSelfRefMuxRecord::GetInstance().Find(number, DopById(L"Replacement")), nullptr);
    EXPECT_GT(VSelfRefMuxRecord::GetInstance().Mark(DopById(L"Replacement"), mMux), number);
}

}  // namespace
}  // namespace NODX220::SmidgetsImport::DataObjectPropTest
