// Trouble-code collections: records padded to the template, columns found by
// their content, service mapping.
#include <gtest/gtest.h>

#include <stdexcept>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

// Exercises trouble-code collections: records whose texts sit at column indexes, the template that
// finds a column by its content, and the attributes and service mapping stored with them. The
// document makes a collection, the collection makes its codes, and CompleteRecords pads the codes
// once columns and texts are in. A new collection is unattached until it is appended to the
// document's own list. A code removed from its collection is still alive and is then destroyed by
// the caller.
TEST(TroubleCode, InsertItemPadsWithEmptyTextsAndKeepsColumns)
{
    VImportDoc doc;
    VTroubleCode& code = doc.MakeTroubleCodeCollection().AppendNew();

    // Index 2 in an empty record gives three items: 0 and 1 are filled with default texts, and the
    // new text lands at 2.
    code.InsertItem(2, VText(L"third", L"TI_3"));
    ASSERT_EQ(code.GetNumberOfItems(), 3u);
    EXPECT_EQ(code.GetItem(0), VText());
    EXPECT_EQ(code.GetItem(1), VText());
    EXPECT_EQ(code.GetItem(2), VText(L"third", L"TI_3"));

    // A column before the last one: the others keep their places.
    code.InsertItem(0, VText(L"first"));
    ASSERT_EQ(code.GetNumberOfItems(), 3u);
    EXPECT_EQ(code.GetItem(0).GetText(), L"first");
    EXPECT_EQ(code.GetItem(2).GetText(), L"third");

    // The same column again: the new text replaces the old.
    code.InsertItem(0, VText(L"again"));
    EXPECT_EQ(code.GetItem(0).GetText(), L"again");
    EXPECT_EQ(code.GetNumberOfItems(), 3u);

    EXPECT_THROW(code.GetItem(3), std::out_of_range);
    // NoIndex is what a failed column lookup returns. Throwing keeps an unchecked lookup from
    // being taken for a real column to pad up to.
    EXPECT_THROW(code.InsertItem(VRecordTemplateMapping::NoIndex, VText()), std::out_of_range);
}

TEST(TroubleCode, CompleteRecordsPadsEveryCodeToTheTemplate)
{
    VImportDoc doc;
    VTroubleCodeCollection& codes = doc.MakeTroubleCodeCollection();
    VRecordTemplateMapping& columns = codes.RecordTemplateMapping();
    // Append returns the index of the new column. The second Level gets its own index 2 although a
    // lookup by content keeps finding 0.
    EXPECT_EQ(columns.Append(VItemMapping(L"Level")), 0u);
    EXPECT_EQ(columns.Append(VItemMapping(L"Display")), 1u);
    EXPECT_EQ(columns.Append(VItemMapping(L"Level")), 2u);
    EXPECT_EQ(columns.GetNumberOfTemplateItem(), 3u);
    EXPECT_EQ(columns.GetMappedIndex(L"Level"), 0u);  // the first of equal contents
    EXPECT_EQ(columns.GetMappedIndex(L"Display"), 1u);
    EXPECT_EQ(columns.GetMappedIndex(L"display"), VRecordTemplateMapping::NoIndex);
    EXPECT_FALSE(columns.HasMappedIndex(L"Missing"));
    EXPECT_EQ(columns.GetItemMapping(1).GetContent(), L"Display");
    EXPECT_THROW(columns.GetItemMapping(3), std::out_of_range);

    VTroubleCode& empty = codes.AppendNew();
    // The reference to the earlier code is used again after this call, so appending must not move
    // codes that already exist.
    VTroubleCode& partial = codes.AppendNew();
    partial.InsertItem(1, VText(L"P0123"));
    VTroubleCode& longer = codes.AppendNew();
    longer.InsertItem(4, VText(L"extra"));

    // Runs after all columns and texts are in. With three columns the records grow from 0 to 3 and
    // from 2 to 3 items, while the one with 5 keeps them all.
    codes.CompleteRecords();

    EXPECT_EQ(empty.GetNumberOfItems(), 3u);
    EXPECT_EQ(partial.GetNumberOfItems(), 3u);
    EXPECT_EQ(partial.GetItem(1).GetText(), L"P0123");
    EXPECT_EQ(partial.GetItem(2).GetText(), L"");
    EXPECT_EQ(longer.GetNumberOfItems(), 5u);  // nothing is cut
}

TEST(TroubleCode, CodesTextsAttributesAndServiceMapping)
{
    VImportDoc doc;
    VTroubleCodeCollection& codes = doc.MakeTroubleCodeCollection();
    codes.SetSourceName(L"DTC_DOP");
    codes.SetObjectIdentifier(L"OID_DOP");
    // The mapping is written through the base class and read back from the stored collection
    // below, so both must reach the same object.
    VMappable& mappable = codes;
    mappable.ServiceMapping().SetVariant(L"Basis_Variante");
    mappable.ServiceMapping().SetInstance(L"Instance_1");

    VTroubleCode& code = codes.AppendNew();
    code.SetCode(0x123456);
    code.SetErrorText(L"Sensor open");
    // Adds the id to the text set just before; both are checked later, so neither write may reset
    // the other.
    code.ErrorText().SetTextId(L"TI_E");
    code.SetObjectIdentifier(L"OID_DTC");
    code.AttributeCollection().AddNewAttribute(L"Source_Error_Code", L"Source Error Code", L"1193046");

    EXPECT_FALSE(codes.IsAttached());
    doc.TroubleCodeCollectionCollection().Append(codes);
    EXPECT_TRUE(codes.IsAttached());
    ASSERT_EQ(doc.TroubleCodeCollectionCollection().Count(), 1u);
    VTroubleCodeCollection const& stored = doc.TroubleCodeCollectionCollection().Back();
    EXPECT_EQ(stored.ServiceMapping().GetVariant(), L"Basis_Variante");
    EXPECT_EQ(stored.ServiceMapping().GetInstance(), L"Instance_1");
    ASSERT_EQ(stored.Count(), 1u);
    VTroubleCode const& read = *stored.Begin();
    EXPECT_EQ(read.GetCode(), 0x123456u);
    EXPECT_EQ(read.GetErrorText(), L"Sensor open");
    EXPECT_EQ(read.ErrorText().GetTextId(), L"TI_E");
    EXPECT_EQ(read.AttributeCollection().Find(L"Source_Error_Code")->GetDisplayName(), L"Source Error Code");

    // Remove takes the code out without ending its life, which is why the reference can still be
    // used for Destroy. The empty list of unattached objects at the end shows that nothing is left
    // over.
    codes.Remove(code);
    EXPECT_EQ(codes.Count(), 0u);
    code.Destroy();
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
}
