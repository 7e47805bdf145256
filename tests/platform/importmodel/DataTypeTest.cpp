// The thirteen data-type kinds, their visitors and their parts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

namespace {

// Records which operation each data type reaches.
class VRecordingVisitor : public VDataTypeVisitor {
public:
    // Holds one name for each visit, in call order, so seen[i] belongs to the i-th type
    // dispatched. The pairing by index in EachKindReachesItsOwnOperation depends on that.
    std::vector<std::string> seen;

    // Each string must equal what DataTypeKindName gives for the same kind, because the first test
    // compares the two. A new kind needs an override here as well as an entry in AddOneOfEachKind.
    void VisitIdentityDataType(VIdentityDataType&) override { seen.push_back("Identity"); }
    void VisitTextTableDataType(VTextTableDataType&) override { seen.push_back("TextTable"); }
    void VisitLinearDataType(VLinearDataType&) override { seen.push_back("Linear"); }
    void VisitPiecewiseLinearDataType(VPiecewiseLinearDataType&) override { seen.push_back("PiecewiseLinear"); }
    void VisitValueTableDataType(VValueTableDataType&) override { seen.push_back("ValueTable"); }
    void VisitFormulaDataType(VFormulaDataType&) override { seen.push_back("Formula"); }
    void VisitProcedureDataType(VProcedureDataType&) override { seen.push_back("Procedure"); }
    void VisitPacketDataType(VPacketDataType&) override { seen.push_back("Packet"); }
    void VisitMuxDataType(VMuxDataType&) override { seen.push_back("Mux"); }
    void VisitStaticIterDataType(VStaticIterDataType&) override { seen.push_back("StaticIter"); }
    void VisitNumeratorIterDataType(VNumeratorIterDataType&) override { seen.push_back("NumeratorIter"); }
    void VisitEndOfServiceIterDataType(VEndOfServiceIterDataType&) override { seen.push_back("EndOfServiceIter"); }
    void VisitEndMarkerIterDataType(VEndMarkerIterDataType&) override { seen.push_back("EndMarkerIter"); }
};

// Finds the packet among data types, as a flattening pass would.
class VPacketDetector : public VDataTypeDefaultVisitor {
public:
    // Not owned. It answers for the last visited type only: null before the first visit and again
    // after a type that is not a packet.
    VBasePacketDataType* packet = nullptr;
    // Counts over the detector's whole life and is never reset, so a count for one pass needs a
    // new detector.
    int defaults = 0;

    // The one kind-specific override. The other kinds reach VisitDefault through the forwarding in
    // the base class, which the second test checks.
    void VisitPacketDataType(VPacketDataType& p_packet) override { packet = &p_packet; }
    void VisitDefault(VDataType&) override
    {
        // Without this reset the five kinds that follow the packet in AddOneOfEachKind would still
        // report the packet found before them.
        packet = nullptr;
        ++defaults;
    }
};

// Fills the collection and returns non-owning pointers in the same order, since a braced list is
// evaluated from left to right. The order matters to the callers: the expected names follow it,
// and the first seven kinds are the atomic ones. The document must outlive the pointers.
std::vector<VDataType*> AddOneOfEachKind(VDataTypeCollection& p_types)
{
    return {
        &p_types.AddNewIdentityDataType(),      &p_types.AddNewTextTableDataType(),
        &p_types.AddNewLinearDataType(),        &p_types.AddNewPiecewiseLinearDataType(),
        &p_types.AddNewValueTableDataType(),    &p_types.AddNewFormulaDataType(),
        &p_types.AddNewProcedureDataType(),     &p_types.AddNewPacketDataType(),
        &p_types.AddNewMuxDataType(),           &p_types.AddNewStaticIterDataType(),
        &p_types.AddNewNumeratorIterDataType(), &p_types.AddNewEndOfServiceIterDataType(),
        &p_types.AddNewEndMarkerIterDataType(),
    };
}

}  // namespace

TEST(DataTypeVisitor, EachKindReachesItsOwnOperation)
{
    VImportDoc doc;
    std::vector<VDataType*> types = AddOneOfEachKind(doc.DataTypeCollection());
    VRecordingVisitor visitor;
    for (VDataType* type : types) {
        // Enters the double dispatch from the visitor's side. The next test enters from the type's
        // side with Accept, so both ways in are covered.
        visitor.DispatchDataType(*type);
    }
    EXPECT_EQ(visitor.seen, (std::vector<std::string>{"Identity", "TextTable", "Linear", "PiecewiseLinear",
                                                       "ValueTable", "Formula", "Procedure", "Packet", "Mux",
                                                       "StaticIter", "NumeratorIter", "EndOfServiceIter",
                                                       "EndMarkerIter"}));
    for (std::size_t i = 0; i < types.size(); ++i) {
        std::wstring const kindName = DataTypeKindName(types[i]->GetKind());
        // Widening char by char is enough because the recorded names are plain ASCII.
        EXPECT_EQ(std::wstring(visitor.seen[i].begin(), visitor.seen[i].end()), kindName);
        // Indexes 0 to 6, Identity to Procedure, are atomic. Packet at index 7 is the first kind
        // that is not.
        EXPECT_EQ(types[i]->IsAtomic(), i < 7);
    }
}

TEST(DataTypeVisitor, DefaultVisitorSendsEveryOtherKindToItsDefault)
{
    VImportDoc doc;
    std::vector<VDataType*> types = AddOneOfEachKind(doc.DataTypeCollection());
    VPacketDetector detector;
    for (VDataType* type : types) {
        type->Accept(detector);
        if (type->GetKind() == VDataTypeKind::Packet) {
            // The detector stores the address of the visited object itself, so comparing pointers
            // shows that no copy was passed.
            EXPECT_EQ(detector.packet, type);
        } else {
            EXPECT_EQ(detector.packet, nullptr);
        }
    }
    // Thirteen kinds less the packet, which has its own override.
    EXPECT_EQ(detector.defaults, 12);
}

TEST(DataType, CommonProperties)
{
    VImportDoc doc;
    VIdentityDataType& type = doc.MakeIdentityDataType();
    // The identifying text falls back in steps: the short name if set, else the ODX id, else the
    // name of the kind. The checks below climb these steps one at a time.
    EXPECT_EQ(type.GetIdentifyingText(), L"IdentityDataType");
    EXPECT_FALSE(type.IsImported());
    EXPECT_TRUE(type.GetMayBeModified());
    EXPECT_FALSE(type.HasSourceLayerInfo());
    // The getter gives 0 when no layer is set, so callers ask HasSourceLayerInfo to learn whether
    // there is a value.
    EXPECT_EQ(type.GetSourceLayerInfo(), 0);

    type.SetOdxId(L"DOP_1");
    EXPECT_EQ(type.GetIdentifyingText(), L"DOP_1");
    type.SetShortName(L"Speed");
    EXPECT_EQ(type.GetIdentifyingText(), L"Speed");
    type.SetImported(true);
    type.SetMayBeModified(false);
    type.SetSourceLayerInfo(VDataType::SourceLayerBaseVariant);
    type.SetObjectIdentifier(L"OID_7");
    // The arguments are key, display name and value, and Find looks the attribute up again.
    type.AttributeCollection().AddNewAttribute(L"DOCTYPE", L"DOCTYPE", L"LAYER");

    EXPECT_TRUE(type.IsImported());
    EXPECT_FALSE(type.GetMayBeModified());
    EXPECT_EQ(type.GetSourceLayerInfo(), 3);
    EXPECT_EQ(type.GetObjectIdentifier(), L"OID_7");
    EXPECT_EQ(type.GetOdxId(), L"DOP_1");
    EXPECT_EQ(type.AttributeCollection().Find(L"DOCTYPE")->GetValue(), L"LAYER");
    type.ClearSourceLayerInfo();
    EXPECT_FALSE(type.HasSourceLayerInfo());
}

TEST(DataType, InvalidRangesAreDataTypeObjectsWithRanges)
{
    VImportDoc doc;
    VLinearDataType& type = doc.DataTypeCollection().AddNewLinearDataType();
    VInvalidRange& first = type.InvalidRangeCollection().AddNewInvalidRange();
    first.SetInvalidity(VInvalidRange::InvalidityNotAvailable);
    first.SetAssignedText(L"SNA");
    // Equal start and end make a range of the single value 255.
    first.SetStartValue(255);
    first.SetEndValue(255);
    VInvalidRange& second = type.InvalidRangeCollection().AddNewInvalidRange();
    VRange range;
    // Only the end is set, so the range is open at its start. SetRange must carry that over, which
    // HasStartValue checks below.
    range.SetEndValue(VValue(L"9"));
    second.SetRange(range);

    EXPECT_EQ(type.InvalidRangeCollection().Count(), 2u);
    // Nothing set the invalidity of the second range, so this is the default of a new one.
    EXPECT_EQ(second.GetInvalidity(), VInvalidRange::InvalidityNotValid);
    EXPECT_FALSE(second.HasStartValue());
    // The end was given as the text "9" and is converted to a number on reading.
    EXPECT_EQ(second.GetEndValue().GetAsDouble(), 9.0);

    // The invalid range is a VRange, and code that holds a VRange can find
    // out that it is one.
    VRange* asRange = &first;
    EXPECT_EQ(dynamic_cast<VInvalidRange*>(asRange), &first);

    // Unlink, then free.
    type.InvalidRangeCollection().Remove(first);
    // Remove only takes the range out of the collection, and the object lives on until Destroy.
    // The reference must not be used after this.
    first.Destroy();
    ASSERT_EQ(type.InvalidRangeCollection().Count(), 1u);
    EXPECT_EQ(&type.InvalidRangeCollection().Front(), &second);
}

TEST(DataType, TextTableRowsAndDefault)
{
    VImportDoc doc;
    VTextTableDataType& table = doc.MakeTextTableDataType();
    VTextTableRowCollection& rows = table.TextTableRowCollection();
    VTextTableRow& off = rows.AddNewTextTableRow();
    off.SetMappedValue(L"Off");
    // Adds the text id to the value set just above and leaves its text "Off" in place.
    off.MappedValue().SetTextId(L"TI_OFF");
    off.AdditionalInfo().SetText(L"label");
    off.GetRange().SetStartValue(VValue(L"0"));
    off.GetRange().SetEndValue(VValue(L"0"));
    off.SetInverseValue(0.0);
    VTextTableRow& broken = rows.AddNewTextTableRow();
    // The default value belongs to the collection and is not a row, so the count below is 1 and
    // not 2.
    rows.DefaultValue().SetText(L"Off (COMPU-DEFAULT-VALUE)");

    rows.Remove(broken);
    broken.Destroy();

    ASSERT_EQ(rows.Count(), 1u);
    EXPECT_EQ(rows.Front().GetMappedValue().GetText(), L"Off");
    EXPECT_EQ(rows.Front().GetMappedValue().GetTextId(), L"TI_OFF");
    EXPECT_TRUE(rows.Front().HasInverseValue());
    EXPECT_EQ(rows.DefaultValue().GetText(), L"Off (COMPU-DEFAULT-VALUE)");
    // Nothing set the quantity, so this checks the default of a new type's coded properties.
    EXPECT_EQ(table.CodedProperties().GetQuantity(), VProperties::QuantityAtom);
}

TEST(DataType, LinearConversions)
{
    VImportDoc doc;
    VLinearDataType& linear = doc.MakeLinearDataType();
    VLinearConversion& conversion = linear.LinearConversion();
    // A new conversion starts with factor 0/1, so the denominator is never 0 by default.
    EXPECT_EQ(conversion.GetFactorDenominator(), 1u);
    EXPECT_EQ(conversion.GetFactorNumerator(), 0.0);
    EXPECT_FALSE(conversion.GetRange().HasStartValue());
    EXPECT_FALSE(conversion.HasInverseValue());
    conversion.SetFactorNumerator(2.0);
    conversion.SetFactorDenominator(4);
    conversion.SetOffset(1.25);
    // Repeated calls give the same object, so the values set through the first reference are not
    // lost.
    EXPECT_EQ(&linear.LinearConversion(), &conversion);
    EXPECT_EQ(linear.GetLinearConversion(), &conversion);

    // A destroyed conversion is replaced by a fresh one when asked for.
    conversion.Destroy();
    // GetLinearConversion only looks and may give null, while LinearConversion creates what is
    // missing. The denominator of 1 below, not the 4 set earlier, shows that the new object took
    // over nothing.
    EXPECT_EQ(linear.GetLinearConversion(), nullptr);
    EXPECT_EQ(linear.LinearConversion().GetFactorDenominator(), 1u);

    VPiecewiseLinearDataType& pieces = doc.MakePiecewiseLinearDataType();
    EXPECT_EQ(pieces.LinearConversionCollection().Count(), 0u);
    pieces.LinearConversionCollection().AddNewLinearConversion().SetOffset(1.0);
    pieces.LinearConversionCollection().AddNewLinearConversion().SetOffset(2.0);
    EXPECT_EQ(pieces.LinearConversionCollection().Back().GetOffset(), 2.0);
}

TEST(DataType, ValueTableFormulaAndProcedure)
{
    VImportDoc doc;
    VValueTableDataType& table = doc.MakeValueTableDataType();
    VValueTableRow& row = table.ValueTableRowCollection().AddNewValueTableRow();
    // Set as an integer and read back as the double 12.0.
    row.SetCodedValue(12);
    row.SetMappedValue(1.5);
    EXPECT_EQ(table.ValueTableRowCollection().Front().GetCodedValue(), 12.0);

    VFormulaDataType& formula = doc.MakeFormulaDataType();
    formula.SetCodedToPhysFormula(L"(+1.000000*pow(x,1))");
    EXPECT_EQ(formula.GetCodedToPhysFormula(), L"(+1.000000*pow(x,1))");

    VProcedureDataType& procedure = doc.MakeProcedureDataType();
    VFunction& function = procedure.CodedToPhysFunctionCollection().AddNewFunction();
    function.SetVersion(L"1.0");
    function.SetSyntax(L"CLASS");
    function.SetEncryption(L"none");
    function.SetEntryPoint(L"Main");
    function.SourceFile().SetPath(L"conv.class");
    function.AdditionalFileCollection().AddNewAdditionalFile().SetPath(L"lib.jar");
    // The two directions have separate collections: this one counts 1 although a function was
    // already added to the other.
    procedure.PhysToCodedFunctionCollection().AddNewFunction();
    EXPECT_EQ(procedure.CodedToPhysFunctionCollection().Front().SourceFile().GetPath(), L"conv.class");
    EXPECT_EQ(procedure.PhysToCodedFunctionCollection().Count(), 1u);
    EXPECT_EQ(function.AdditionalFileCollection().Count(), 1u);
}

TEST(DataType, PacketIterationsAndMux)
{
    VImportDoc doc;
    // Shared by the numerator iteration, the end marker iteration and the mux, so that destroying
    // it once tests all three references.
    VIdentityDataType& selector = doc.DataTypeCollection().AddNewIdentityDataType();

    VPacketDataType& packet = doc.MakePacketDataType();
    packet.SetShowContentsOnlyForTester(true);
    EXPECT_TRUE(packet.GetShowContentsOnlyForTester());

    VStaticIterDataType& fixed = doc.MakeStaticIterDataType();
    fixed.SetNumOfItems(3);
    fixed.InterchangeableCollection().AddNewGapObject().SetBitLength(16);
    EXPECT_EQ(fixed.GetNumOfItems(), 3u);

    VNumeratorIterDataType& counted = doc.MakeNumeratorIterDataType();
    counted.SetSelectorDataType(&selector);
    counted.SetSelectorStartBitPosition(16);
    counted.SetContentStartBitPosition(24);
    EXPECT_EQ(counted.GetSelectorDataType(), &selector);

    VEndOfServiceIterDataType& open = doc.MakeEndOfServiceIterDataType();
    EXPECT_FALSE(open.HasMinNumberOfItems());
    EXPECT_FALSE(open.HasMaxNumberOfItems());
    // A maximum of 0 still counts as set, so presence is kept apart from the value.
    open.SetMaxNumberOfItems(0);
    EXPECT_TRUE(open.HasMaxNumberOfItems());

    VEndMarkerIterDataType& marked = doc.MakeEndMarkerIterDataType();
    // The flag is set before the text, and the check below shows that Set does not clear it.
    marked.TerminationValue().SetPhysical(true);
    marked.TerminationValue().Set(L"255");
    marked.SetTerminationDataType(&selector);
    EXPECT_TRUE(marked.TerminationValue().IsPhysical());
    EXPECT_EQ(marked.TerminationValue().Get(), L"255");

    VMuxDataType& mux = doc.MakeMuxDataType();
    mux.SetSwitchKeyDataType(&selector);
    mux.SetSelectorStartBitPosition(4);
    mux.SetMuxStartBitPosition(8);
    VCase& first = mux.CaseCollection().AddNewCase();
    first.SetShortName(L"CaseA");
    VValue lower(L"5");
    lower.SetPhysical(true);
    // The physical flag has to travel with the value into the range. The end is left unset, which
    // leaves the range open there.
    first.Range().SetStartValue(lower);
    first.InterchangeableCollection().AddNewDataObject();
    // The default case has its own collection and does not count among the cases, so
    // CaseCollection stays at one.
    mux.DefaultCaseInterchangeableCollection().AddNewGapObject();

    EXPECT_EQ(mux.CaseCollection().Count(), 1u);
    EXPECT_TRUE(mux.CaseCollection().Front().Range().GetStartValue().IsPhysical());
    EXPECT_FALSE(mux.CaseCollection().Front().Range().HasEndValue());
    EXPECT_EQ(mux.DefaultCaseInterchangeableCollection().Count(), 1u);

    // Destroying the switch key's type leaves the mux without one.
    selector.Destroy();
    EXPECT_EQ(mux.GetSwitchKeyDataType(), nullptr);
    // The type knows nothing of its users here, yet each reference must read as null and not
    // dangle.
    EXPECT_EQ(counted.GetSelectorDataType(), nullptr);
    EXPECT_EQ(marked.GetTerminationDataType(), nullptr);
}
