// Ownership in the import document: made objects stay unattached until
// appended, Destroy unlinks and frees, references forget destroyed objects,
// and every named object has a UniquenessId of its own.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "importmodel/ImportModel.h"

using namespace ImportTamo;

namespace {

// The tests create objects through a VImportDoc and compare addresses rather than contents, so a
// collection that held copies would fail them. There are two ways in: a Make call leaves the
// object in the document's unattached list, while an AddNew call on a collection links it at once.
// Remove puts an object back into that list, and Destroy ends it, so a local reference to a
// destroyed object must not be used again. IsUnattachedIn searches the list by address for the
// tests that need to know where an unlinked object has gone.
bool IsUnattachedIn(VImportDoc& p_doc, VImportDocChild const& p_child)
{
    for (VImportDocChild const* child : std::as_const(p_doc).GetUnattachedObjects()) {
        if (child == &p_child) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(ImportDoc, MadeDataTypeJoinsNoCollectionUntilAppended)
{
    VImportDoc doc;
    VPacketDataType& packet = doc.MakePacketDataType();

    EXPECT_FALSE(packet.IsAttached());
    EXPECT_EQ(doc.DataTypeCollection().Count(), 0u);
    // Unattached does not mean unowned: the document already lists the packet, and the packet
    // already knows its document.
    EXPECT_TRUE(IsUnattachedIn(doc, packet));
    EXPECT_EQ(&packet.ImportDoc(), &doc);

    doc.DataTypeCollection().AppendDataType(packet);

    EXPECT_TRUE(packet.IsAttached());
    ASSERT_EQ(doc.DataTypeCollection().Count(), 1u);
    EXPECT_EQ(&doc.DataTypeCollection().Front(), &packet);
    EXPECT_FALSE(IsUnattachedIn(doc, packet));
}

TEST(ImportDoc, EveryMakeOperationGivesAnUnattachedTypeOfItsKind)
{
    VImportDoc doc;
    // The order of this list is test data: entry i must be of the kind whose enum value is i, so
    // the identity type stands for 0 and the mux type for 8. A kind inserted in the middle of the
    // enum needs its Make call at the same place here.
    std::vector<VDataType*> made = {
        &doc.MakeIdentityDataType(),      &doc.MakeTextTableDataType(),     &doc.MakeLinearDataType(),
        &doc.MakePiecewiseLinearDataType(), &doc.MakeValueTableDataType(),  &doc.MakeFormulaDataType(),
        &doc.MakeProcedureDataType(),     &doc.MakePacketDataType(),        &doc.MakeMuxDataType(),
        &doc.MakeStaticIterDataType(),    &doc.MakeNumeratorIterDataType(), &doc.MakeEndOfServiceIterDataType(),
        &doc.MakeEndMarkerIterDataType(),
    };
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(static_cast<int>(made[i]->GetKind()), static_cast<int>(i));
        EXPECT_FALSE(made[i]->IsAttached());
    }
    // This is checked before the trouble code collection is made, because that object is
    // unattached at first too and would raise the size above made.size().
    EXPECT_EQ(doc.GetUnattachedObjects().size(), made.size());
    EXPECT_EQ(doc.DataTypeCollection().Count(), 0u);

    VTroubleCodeCollection& codes = doc.MakeTroubleCodeCollection();
    EXPECT_FALSE(codes.IsAttached());
    EXPECT_EQ(doc.TroubleCodeCollectionCollection().Count(), 0u);
    // Here the element is itself a collection. Comparing the address from Back shows that the made
    // object was linked and not a copy of it.
    doc.TroubleCodeCollectionCollection().Append(codes);
    EXPECT_EQ(&doc.TroubleCodeCollectionCollection().Back(), &codes);
}

TEST(ImportDoc, AddNewMakesAndAppendsInOneStep)
{
    VImportDoc doc;
    VIdentityDataType& first = doc.DataTypeCollection().AddNewIdentityDataType();
    VMuxDataType& second = doc.DataTypeCollection().AddNewMuxDataType();
    VDataObject& dataObject = doc.InterchangeableCollection().AddNewDataObject();
    VUnit& unit = doc.UnitCollection().AddNewUnit();

    EXPECT_TRUE(first.IsAttached());
    EXPECT_TRUE(dataObject.IsAttached());
    EXPECT_TRUE(unit.IsAttached());
    std::vector<VDataType*> order;
    // The loop variable is a reference, so the addresses gathered are those of the held objects,
    // in the order they were added.
    for (VDataType& dataType : doc.DataTypeCollection()) {
        order.push_back(&dataType);
    }
    EXPECT_EQ(order, (std::vector<VDataType*>{&first, &second}));
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
}

TEST(ImportDoc, DestroyUnlinksFromTheHoldingCollectionAndFrees)
{
    VImportDoc doc;
    VDataTypeCollection& types = doc.DataTypeCollection();
    VIdentityDataType& a = types.AddNewIdentityDataType();
    VIdentityDataType& b = types.AddNewIdentityDataType();
    VIdentityDataType& c = types.AddNewIdentityDataType();

    // The middle one of three is destroyed, so both neighbours have to be joined again while the
    // front and the back stay as they were. From here on b refers to freed memory and only a and c
    // are compared.
    b.Destroy();

    ASSERT_EQ(types.Count(), 2u);
    EXPECT_EQ(&types.Front(), &a);
    EXPECT_EQ(&types.Back(), &c);

    // An unattached object goes the same way.
    VLinearDataType& loose = doc.MakeLinearDataType();
    loose.Destroy();
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());
}

TEST(ImportDoc, RemoveOnlyUnlinksAndTheObjectCanBeAppendedAgain)
{
    VImportDoc doc;
    // The collection belongs to the identity type, which stays in the document for the whole test,
    // so this reference remains valid.
    VInvalidRangeCollection& ranges = doc.DataTypeCollection().AddNewIdentityDataType().InvalidRangeCollection();
    VInvalidRange& range = ranges.AddNewInvalidRange();
    range.SetAssignedText(L"kept");

    ranges.Remove(range);

    EXPECT_EQ(ranges.Count(), 0u);
    EXPECT_FALSE(range.IsAttached());
    EXPECT_EQ(range.GetAssignedText(), L"kept");
    // Remove hands the object back to the document's list with its text intact, which is why the
    // Destroy that follows must leave the list empty.
    EXPECT_TRUE(IsUnattachedIn(doc, range));
    range.Destroy();
    EXPECT_TRUE(doc.GetUnattachedObjects().empty());

    // Removing what a collection does not hold is refused.
    VInvalidRange& other = ranges.AddNewInvalidRange();
    VInvalidRangeCollection& elsewhere = doc.DataTypeCollection().AddNewIdentityDataType().InvalidRangeCollection();
    // Both collections belong to the same document, so the refusal is about membership alone. The
    // failed call must also leave the object where it was.
    EXPECT_THROW(elsewhere.Remove(other), std::invalid_argument);
    EXPECT_TRUE(ranges.Contains(other));
}

TEST(ImportDoc, DestroyingADataTypeFreesWhatItOwnsAndNullsReferencesToIt)
{
    VImportDoc doc;
    VPacketDataType& packet = doc.DataTypeCollection().AddNewPacketDataType();
    VDataObject& member = packet.InterchangeableCollection().AddNewDataObject();
    VIdentityDataType& memberType = doc.DataTypeCollection().AddNewIdentityDataType();
    // This reference leads out of the packet. Freeing the member must drop the reference without
    // touching the type it names.
    member.SetDataType(&memberType);

    VDataObject& user = doc.InterchangeableCollection().AddNewDataObject();
    user.SetDataType(&packet);
    // The selector is never destroyed by name. It can become null only if destroying the packet
    // also destroys its members and each of them clears the references made to it.
    user.SetSelectorDataObject(&member);
    VMuxDataType& mux = doc.DataTypeCollection().AddNewMuxDataType();
    mux.SetSwitchKeyDataType(&packet);

    packet.Destroy();

    EXPECT_EQ(user.GetDataType(), nullptr);
    EXPECT_EQ(user.GetSelectorDataObject(), nullptr);  // the member went with its packet
    EXPECT_EQ(mux.GetSwitchKeyDataType(), nullptr);
    EXPECT_EQ(doc.DataTypeCollection().Count(), 2u);    // memberType and mux stay
}

TEST(ImportDoc, ObjectsMoveBetweenCollectionsOfTheirDocumentOnly)
{
    VImportDoc doc;
    VImportDoc other;
    VIdentityDataType& foreign = other.MakeIdentityDataType();
    // An object may only join collections of the document that made it. The throw must come before
    // any linking, so the object is still unattached afterwards.
    EXPECT_THROW(doc.DataTypeCollection().AppendDataType(foreign), std::invalid_argument);
    EXPECT_FALSE(foreign.IsAttached());

    // Appending an object already held moves it to the end.
    VIdentityDataType& a = doc.DataTypeCollection().AddNewIdentityDataType();
    VIdentityDataType& b = doc.DataTypeCollection().AddNewIdentityDataType();
    // The order goes from a, b to b, a. A count of 2 rather than 3 shows that the object was moved
    // and not linked a second time.
    doc.DataTypeCollection().AppendDataType(a);
    EXPECT_EQ(&doc.DataTypeCollection().Front(), &b);
    EXPECT_EQ(&doc.DataTypeCollection().Back(), &a);
    EXPECT_EQ(doc.DataTypeCollection().Count(), 2u);
}

TEST(ImportDoc, ABitFieldCannotBecomeItsOwnMember)
{
    VImportDoc doc;
    VBitField& outer = doc.InterchangeableCollection().AddNewBitField();
    VBitField& inner = outer.InterchangeableCollection().AddNewBitField();

    EXPECT_THROW(outer.InterchangeableCollection().Append(outer), std::invalid_argument);
    // The indirect case: outer holds inner, so putting outer into inner would close an ownership
    // ring that no longer hangs from the document. Both refusals must happen before outer is
    // unlinked, which the Front check confirms.
    EXPECT_THROW(inner.InterchangeableCollection().Append(outer), std::invalid_argument);
    EXPECT_EQ(&doc.InterchangeableCollection().Front(), &outer);

    // Moving the inner one up is fine.
    doc.InterchangeableCollection().Append(inner);
    // Append alone did the move: inner left outer without a Remove call and now stands beside it,
    // giving two.
    EXPECT_EQ(doc.InterchangeableCollection().Count(), 2u);
    EXPECT_TRUE(outer.InterchangeableCollection().IsEmpty());
}

TEST(ImportDoc, UniquenessIdsAreUniqueAndNeverReused)
{
    // Both variables outlive the documents made in the loop, so ids are compared across all three
    // rounds and not just within one document.
    std::set<std::int64_t> seen;
    std::int64_t last = 0;
    for (int round = 0; round < 3; ++round) {
        VImportDoc doc;
        // A braced list is evaluated from left to right, so list order is creation order, which
        // the greater-than check below relies on. The mux that holds the case is not listed, hence
        // ids are only required to rise, not to be consecutive.
        std::vector<VQualified const*> named = {
            &doc.DataTypeCollection().AddNewIdentityDataType(),
            &doc.MakePacketDataType(),
            &doc.InterchangeableCollection().AddNewGapObject(),
            &doc.UnitCollection().AddNewUnit(),
            &doc.DataTypeCollection().AddNewMuxDataType().CaseCollection().AddNewCase(),
        };
        for (VQualified const* object : named) {
            // The second part of the insert result is false for a value already in the set, so a
            // repeated id fails here.
            EXPECT_TRUE(seen.insert(object->GetUniquenessId()).second);
            EXPECT_GT(object->GetUniquenessId(), last);
            last = object->GetUniquenessId();
        }
        // Destroyed objects leave their ids behind: the next ones are new.
        doc.DataTypeCollection().Front().Destroy();
    }
    VQualified original;
    original.SetShortName(L"A");
    VQualified copy(original);
    EXPECT_NE(copy.GetUniquenessId(), original.GetUniquenessId());
    EXPECT_EQ(copy.GetShortName(), L"A");
    VQualified assigned;
    // The id is saved first, because afterwards there would be nothing left to compare it with if
    // the assignment had overwritten it.
    std::int64_t const assignedId = assigned.GetUniquenessId();
    assigned = original;
    EXPECT_EQ(assigned.GetUniquenessId(), assignedId);
    EXPECT_EQ(assigned.GetShortName(), L"A");
}

TEST(ImportDoc, DocumentEndsCleanlyWithReferencesInEveryDirection)
{
    // Data objects refer to data types made later and earlier, some objects
    // stay unattached; the document frees everything (the sanitizer build
    // checks that nothing is touched after it is freed).
    auto doc = std::make_unique<VImportDoc>();
    VDataObject& early = doc->InterchangeableCollection().AddNewDataObject();
    VPacketDataType& loose = doc->MakePacketDataType();
    VDataObject& inLoose = loose.InterchangeableCollection().AddNewDataObject();
    VNumeratorIterDataType& iter = doc->DataTypeCollection().AddNewNumeratorIterDataType();
    early.SetDataType(&loose);
    inLoose.SetDataType(&iter);
    // This closes a ring: early refers to loose, loose owns inLoose, and inLoose refers back to
    // early. Whichever is freed first, something still refers to it or to what it owns.
    inLoose.SetSelectorDataObject(&early);
    iter.SetSelectorDataType(&loose);
    // The document lives on the heap so that its destructor can be run at this point in the test.
    // All the local references dangle afterwards.
    doc.reset();
    SUCCEED();
}

TEST(Qualified, NamesAndTextIds)
{
    VImportDoc doc;
    VIdentityDataType& type = doc.DataTypeCollection().AddNewIdentityDataType();
    type.SetShortName(L"Speed");
    type.SetLongName(L"Vehicle speed");
    type.Name().SetTextId(L"TI_1");
    type.SetDescription(L"Speed over ground");

    EXPECT_EQ(type.GetShortName(), L"Speed");
    EXPECT_EQ(type.GetLongName(), L"Vehicle speed");
    EXPECT_EQ(type.Name().GetTextId(), L"TI_1");
    EXPECT_TRUE(type.Name().HasTextId());
    EXPECT_FALSE(type.Description().HasTextId());
    // A missing text id reads as an empty string, so HasTextId is the call that asks whether one
    // is there.
    EXPECT_EQ(type.Description().GetTextId(), L"");
    EXPECT_EQ(type.GetDescription(), L"Speed over ground");

    // Passing a VText replaces the text and its id together, whereas the plain string used earlier
    // left the description without an id.
    type.SetDescription(VText(L"other", L"TI_2"));
    EXPECT_EQ(type.Description(), VText(L"other", L"TI_2"));
    type.Description().ClearTextId();
    EXPECT_FALSE(type.Description().HasTextId());
}

TEST(ImportDoc, DataTypeCollectionIndexesUniquenessIdsAndRecordsDepartures)
{
    VImportDoc doc;
    VImportDoc other;
    EXPECT_NE(doc.GetDocumentId(), other.GetDocumentId());

    VDataTypeCollection& types = doc.DataTypeCollection();
    VIdentityDataType& kept = types.AddNewIdentityDataType();
    VPacketDataType& made = doc.MakePacketDataType();
    // The index covers only what the collection holds; an object that is merely made cannot be
    // found through it.
    EXPECT_EQ(types.FindByUniquenessId(made.GetUniquenessId()), nullptr);  // not appended yet
    types.AppendDataType(made);
    EXPECT_EQ(types.FindByUniquenessId(made.GetUniquenessId()), &made);
    EXPECT_EQ(types.FindByUniquenessId(kept.GetUniquenessId()), &kept);
    types.AppendDataType(kept);  // moving to the end is no departure
    EXPECT_EQ(types.GetDepartureCount(), 0u);

    // The id is kept in a local because made is freed below, while its id is still needed for the
    // lookups.
    std::int64_t const madeId = made.GetUniquenessId();
    types.Remove(made);
    EXPECT_EQ(types.FindByUniquenessId(madeId), nullptr);
    types.AppendDataType(made);
    made.Destroy();
    EXPECT_EQ(types.FindByUniquenessId(madeId), nullptr);
    // The same object left twice, once through Remove and once through Destroy after being
    // appended again. The record keeps both entries, so one id can appear more than once.
    ASSERT_EQ(types.GetDepartureCount(), 2u);
    EXPECT_EQ(types.GetDepartedUniquenessId(0), madeId);
    EXPECT_EQ(types.GetDepartedUniquenessId(1), madeId);
    EXPECT_EQ(types.FindByUniquenessId(kept.GetUniquenessId()), &kept);
}
