// Interchangeables: data objects, bit fields, gap objects, their visitor and
// the common properties every kind carries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

namespace {

// Interchangeables created through a document's collections are visited, filled, copied and moved
// here. The recorder turns each visit into a string, so dispatch can be compared with the order of
// insertion. FillCommonProperties and ExpectCommonProperties form a pair: the literals written by
// one are those checked by the other, so they must be changed together. The round trip test uses
// them for a copy made in one call and again for a copy made setter by setter. The later tests
// cover optional values and selectors, members nested in bit fields, and units.
class VKindRecorder : public VInterchangeableVisitor {
public:
    std::vector<std::string> seen;
    void VisitDataObject(VDataObject&) override { seen.push_back("DataObject"); }
    void VisitBitField(VBitField&) override { seen.push_back("BitField"); }
    void VisitGapObject(VGapObject&) override { seen.push_back("GapObject"); }
};

void FillCommonProperties(VInterchangeable& p_object)
{
    p_object.SetShortName(L"RPM");
    // Text and text id differ between name and description, so a copy that mixed up the two would
    // be noticed.
    p_object.SetName(VText(L"Engine speed", L"TI_LN"));
    p_object.SetDescription(VText(L"Crankshaft speed", L"TI_DESC"));
    p_object.SetObjectIdentifier(L"OID_1");
    p_object.SetSystemSemantic(VInterchangeable::SystemSemanticYear);
    p_object.SetImported(true);
    p_object.AttributeCollection().AddNewAttribute(L"SYNC", L"SYNC", L"42");
    // Only the last argument differs from the line before. Both attributes must be kept, in this
    // order, so a collection that merged equal names would fail.
    p_object.AttributeCollection().AddNewAttribute(L"SYNC", L"SYNC", L"43");
}

void ExpectCommonProperties(VInterchangeable const& p_object)
{
    EXPECT_EQ(p_object.GetShortName(), L"RPM");
    EXPECT_EQ(p_object.Name(), VText(L"Engine speed", L"TI_LN"));
    EXPECT_EQ(p_object.Description(), VText(L"Crankshaft speed", L"TI_DESC"));
    EXPECT_EQ(p_object.GetObjectIdentifier(), L"OID_1");
    EXPECT_EQ(p_object.GetSystemSemantic(), VInterchangeable::SystemSemanticYear);
    EXPECT_TRUE(p_object.IsImported());
    // This has to be an ASSERT: the next lines dereference the first and the second element, which
    // is only valid when both exist.
    ASSERT_EQ(p_object.AttributeCollection().Count(), 2u);
    EXPECT_EQ(p_object.AttributeCollection().Begin()->GetValue(), L"42");
    EXPECT_EQ(std::next(p_object.AttributeCollection().Begin())->GetValue(), L"43");
}

}  // namespace

TEST(Interchangeable, VisitorReachesEachKind)
{
    VImportDoc doc;
    VInterchangeableCollection& members = doc.InterchangeableCollection();
    members.AddNewGapObject();
    members.AddNewDataObject();
    members.AddNewBitField();
    VKindRecorder recorder;
    for (VInterchangeable& member : members) {
        // The member is known here only by its base type, so the recorded string shows which Visit
        // method its own Accept chose.
        member.Accept(recorder);
    }
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"GapObject", "DataObject", "BitField"}));
    // Wrapping the name in std::wstring makes this a comparison of characters, not of pointers.
    EXPECT_EQ(std::wstring(InterchangeableKindName(members.Front().GetKind())), L"GapObject");
}

// The six common properties (and the attributes) survive a copy into another
// collection, whichever kind is copied, and the copy keeps its own id.
TEST(Interchangeable, CommonPropertiesRoundTrip)
{
    VImportDoc doc;
    VInterchangeableCollection& source = doc.InterchangeableCollection();
    VInterchangeableCollection& target = doc.DataTypeCollection().AddNewPacketDataType().InterchangeableCollection();

    std::vector<VInterchangeable*> originals = {&source.AddNewDataObject(), &source.AddNewBitField(),
                                                &source.AddNewGapObject()};
    for (VInterchangeable* original : originals) {
        FillCommonProperties(*original);
    }
    // The kinds come in the same order as in originals, because the loop below pairs the two lists
    // by index.
    std::vector<VInterchangeable*> copies = {&target.AddNewDataObject(), &target.AddNewBitField(),
                                             &target.AddNewGapObject()};
    for (std::size_t i = 0; i < copies.size(); ++i) {
        // The target already exists and has an id of its own before the copy, and the copy must
        // leave that id alone.
        copies[i]->CopyCommonPropertiesFrom(*originals[i]);
        ExpectCommonProperties(*copies[i]);
        EXPECT_NE(copies[i]->GetUniquenessId(), originals[i]->GetUniquenessId());
    }

    // The same through the six pairs one by one, as a copier of its own does.
    VGapObject& manual = target.AddNewGapObject();
    // The source is a data object while the target is a gap object, so these properties have to
    // carry over between different kinds as well. The const reference also limits the copier to
    // read access on the source.
    VInterchangeable const& from = *originals[0];
    manual.SetShortName(from.GetShortName());
    manual.SetName(from.Name());
    manual.SetDescription(from.Description());
    manual.SetObjectIdentifier(from.GetObjectIdentifier());
    manual.SetSystemSemantic(from.GetSystemSemantic());
    manual.SetImported(from.IsImported());
    // Attributes are not among the six pairs; the collection is assigned as a whole and must bring
    // both entries along.
    manual.AttributeCollection() = from.AttributeCollection();
    ExpectCommonProperties(manual);
}

TEST(Interchangeable, DataObjectValuesAndSelector)
{
    VImportDoc doc;
    VInterchangeableCollection& members = doc.InterchangeableCollection();
    VDataObject& selector = members.AddNewDataObject();
    VDataObject& content = members.AddNewDataObject();
    VMuxDataType& mux = doc.DataTypeCollection().AddNewMuxDataType();

    EXPECT_EQ(content.GetDataType(), nullptr);
    EXPECT_FALSE(content.HasConstValue());
    EXPECT_FALSE(content.HasDefaultValue());
    EXPECT_FALSE(content.HasSelectorDataObject());
    // An unset value throws instead of coming back empty, so callers have to ask HasConstValue or
    // HasDefaultValue first. An unset data type, by contrast, is simply a null pointer.
    EXPECT_THROW(content.GetConstValue(), std::logic_error);
    EXPECT_THROW(content.GetDefaultValue(), std::logic_error);

    content.SetDataType(&mux);
    content.SetSelectorDataObject(&selector);
    VValue constant;
    constant.SetNonTextField(L"10 27");
    content.SetConstValue(constant);
    VValue fallback(L"1234");
    // The flag is set apart from the text, and the check below makes sure it reaches the stored
    // default value too.
    fallback.SetPhysical(true);
    content.SetDefaultValue(fallback);

    EXPECT_EQ(content.GetDataType(), &mux);
    EXPECT_EQ(content.GetSelectorDataObject(), &selector);
    EXPECT_EQ(content.GetConstValue().Get(), L"10 27");
    EXPECT_TRUE(content.GetDefaultValue().IsPhysical());
    content.ClearConstValue();
    EXPECT_FALSE(content.HasConstValue());

    // Destroying the selector must null the reference held by content, which itself stays in the
    // collection, so the count falls from 2 to 1.
    selector.Destroy();
    EXPECT_EQ(content.GetSelectorDataObject(), nullptr);
    EXPECT_EQ(members.Count(), 1u);
}

TEST(Interchangeable, BitFieldsHoldMembersAndGapsBits)
{
    VImportDoc doc;
    VBitField& bits = doc.InterchangeableCollection().AddNewBitField();
    VIdentityDataType& hexDump = doc.DataTypeCollection().AddNewIdentityDataType();
    bits.SetDataType(&hexDump);
    VGapObject& gap = bits.InterchangeableCollection().AddNewGapObject();
    gap.SetBitLength(3);
    bits.InterchangeableCollection().AddNewDataObject();

    EXPECT_EQ(bits.GetDataType(), &hexDump);
    EXPECT_EQ(bits.InterchangeableCollection().Count(), 2u);
    EXPECT_EQ(gap.GetBitLength(), 3u);
    // A nested collection knows the object it belongs to, here the bit field itself.
    EXPECT_EQ(bits.InterchangeableCollection().GetOwner(), &bits);

    // Removing a member and moving it elsewhere, as flattening does.
    VInterchangeableCollection& top = doc.InterchangeableCollection();
    // The gap passes through the unattached state between the two collections, and the reference
    // to it stays valid throughout.
    bits.InterchangeableCollection().Remove(gap);
    EXPECT_FALSE(gap.IsAttached());
    top.Append(gap);
    EXPECT_EQ(&top.Back(), &gap);

    // Before this call the top level holds the bit field and the gap, and one is left after it.
    // Had the gap still been inside, it would have gone too and the count would be 0. The empty
    // unattached list shows that the remaining member was not merely released to the document.
    bits.Destroy();  // its remaining member goes with it
    EXPECT_EQ(top.Count(), 1u);
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
}

TEST(Unit, UnitsOfTheDocument)
{
    VImportDoc doc;
    VUnitCollection& units = doc.UnitCollection();
    VUnit& km = units.AddNewUnit();
    km.SetShortName(L"km");
    km.SetDisplayName(L"km");
    km.SetLongName(L"Kilometre");
    km.Name().SetTextId(L"TI_KM");
    // This unit gets a display name only; the other names are not needed to add it.
    units.AddNewUnit().SetDisplayName(L"s");

    EXPECT_EQ(units.Count(), 2u);
    EXPECT_EQ(units.Front().GetDisplayName(), L"km");
    EXPECT_EQ(units.Front().Name().GetTextId(), L"TI_KM");
    // Unlike Remove, Clear leaves nothing behind in the unattached list, so km must not be used
    // after this line.
    units.Clear();
    EXPECT_EQ(units.Count(), 0u);
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
}
