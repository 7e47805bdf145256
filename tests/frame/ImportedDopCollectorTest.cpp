/*
 * Checks the registry that remembers which data type was made for a DOP-BASE in a layer, so that
 * it can be found again. The registry holds addresses of data types owned by an import document,
 * and these can vanish at any time. A lookup therefore compares entries with the document passed
 * in and empties the whole registry once one no longer belongs to it. The last test covers the
 * process-wide instance and its link to VOdxHeap, which owns generated DOPs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "LogCapture.h"
#include "OdxFixture.h"
#include "frame/ImportedDopCollector.h"
#include "frame/OdxHeap.h"
#include "importmodel/IdentityDataType.h"
#include "importmodel/ImportDoc.h"
#include "odxmodel/DopBase.h"
#include "odxmodel/OdxFactory.h"

namespace NODX220::SmidgetsImport {
namespace {

using OdxTestSupport::IdenticalDop;
using OdxTestSupport::ShortName;

class ImportedDopCollectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mLoad = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument(
            "<DATA-OBJECT-PROPS>" + IdenticalDop("D1", ShortName("D1")) + IdenticalDop("D2", ShortName("D2")) +
            "</DATA-OBJECT-PROPS>"));
        mLayer = mLoad->FindDiagLayer(L"BV");
        mDop1 = mLoad->FindDopBase(L"D1");
        mDop2 = mLoad->FindDopBase(L"D2");
        ASSERT_NE(mLayer, nullptr);
        ASSERT_NE(mDop1, nullptr);
        ASSERT_NE(mDop2, nullptr);
    }

    // The new data type is already linked into the document, which owns it; the registry receives
    // only a reference.
    ImportTamo::VDataType& NewDataType(ImportTamo::VImportDoc& p_doc)
    {
        return p_doc.DataTypeCollection().AddNewIdentityDataType();
    }

    OdxTestSupport::VLogCapture mLog;
    std::unique_ptr<NODX220::VOdxLoad> mLoad;
    NODX220::VDiagLayer* mLayer = nullptr;
    NODX220::VDopBase* mDop1 = nullptr;
    NODX220::VDopBase* mDop2 = nullptr;
    // A registry of its own for each test, apart from the process-wide instance that the last test
    // uses.
    VImportedDopCollector mRegistry;
};

TEST_F(ImportedDopCollectorTest, FindsWhatIsStillInTheDocument)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VDataType& first = NewDataType(doc);
    mRegistry.Add(*mDop1, *mLayer, first);
    ImportTamo::VDataType* found = nullptr;
    EXPECT_TRUE(mRegistry.IsImported(*mDop1, *mLayer, doc, found));
    EXPECT_EQ(found, &first);
    EXPECT_FALSE(mRegistry.IsImported(*mDop2, *mLayer, doc, found));
    // The pointer still held the previous hit, so this shows that a failed lookup resets it to
    // null.
    EXPECT_EQ(found, nullptr);

    // A second registration of the same DOP-BASE keeps the first.
    mRegistry.Add(*mDop1, *mLayer, NewDataType(doc));
    EXPECT_TRUE(mRegistry.IsImported(*mDop1, *mLayer, doc, found));
    EXPECT_EQ(found, &first);
}

TEST_F(ImportedDopCollectorTest, LayersAreIndependent)
{
    // A second load supplies another layer and has to stay alive as long as the registry refers to
    // that layer.
    auto other = OdxTestSupport::LoadOdx(OdxTestSupport::LayerDocument("", "ECU-VARIANT", "EV"));
    NODX220::VDiagLayer* otherLayer = other->FindDiagLayer(L"EV");
    ASSERT_NE(otherLayer, nullptr);
    ImportTamo::VImportDoc doc;
    ImportTamo::VDataType& a = NewDataType(doc);
    ImportTamo::VDataType& b = NewDataType(doc);
    mRegistry.Add(*mDop1, *mLayer, a);
    mRegistry.Add(*mDop1, *otherLayer, b);
    ImportTamo::VDataType* found = nullptr;
    EXPECT_TRUE(mRegistry.IsImported(*mDop1, *otherLayer, doc, found));
    EXPECT_EQ(found, &b);
    // The layer is part of the key: one DOP-BASE registered for two layers makes two entries, and
    // neither replaces the other.
    EXPECT_EQ(mRegistry.Count(), 2u);
}

TEST_F(ImportedDopCollectorTest, DataTypeGoneFromTheDocumentEmptiesTheRegistry)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VDataType& first = NewDataType(doc);
    mRegistry.Add(*mDop1, *mLayer, first);
    mRegistry.Add(*mDop2, *mLayer, NewDataType(doc));
    first.Destroy();  // the registry still holds its address: it must not read it
    ImportTamo::VDataType* found = nullptr;
    // Asks for D2, whose data type is still there. The lookup fails all the same, because the
    // entry of D1 is gone from the document and one lost entry discards them all.
    EXPECT_FALSE(mRegistry.IsImported(*mDop2, *mLayer, doc, found));
    EXPECT_TRUE(mRegistry.IsEmpty());

    // Removed (unlinked, not freed) counts as gone as well.
    ImportTamo::VDataType& kept = NewDataType(doc);
    mRegistry.Add(*mDop1, *mLayer, kept);
    // The object still exists here, so membership in the document is what counts, not whether the
    // address can be read.
    doc.DataTypeCollection().Remove(kept);
    EXPECT_FALSE(mRegistry.IsImported(*mDop1, *mLayer, doc, found));
    EXPECT_TRUE(mRegistry.IsEmpty());
}

TEST_F(ImportedDopCollectorTest, AnotherDocumentDoesNotMatch)
{
    // Held by pointer so that the test can destroy the document halfway through.
    auto first = std::make_unique<ImportTamo::VImportDoc>();
    mRegistry.Add(*mDop1, *mLayer, NewDataType(*first));
    ImportTamo::VImportDoc second;
    ImportTamo::VDataType* found = nullptr;
    // The data type is alive in the first document, but entries are valid only for the document
    // they were made in, so a lookup with another one clears them.
    EXPECT_FALSE(mRegistry.IsImported(*mDop1, *mLayer, second, found));
    EXPECT_TRUE(mRegistry.IsEmpty());

    // A document destroyed by the host leaves entries that must not be read.
    mRegistry.Add(*mDop1, *mLayer, NewDataType(*first));
    first.reset();
    EXPECT_FALSE(mRegistry.IsImported(*mDop1, *mLayer, second, found));
    EXPECT_TRUE(mRegistry.IsEmpty());
}

TEST_F(ImportedDopCollectorTest, UnappendedDataTypeEmptiesTheRegistry)
{
    ImportTamo::VImportDoc doc;
    mRegistry.Add(*mDop1, *mLayer, NewDataType(doc));
    // This data type was made but not linked into the collection. Adding it drops the valid entry
    // of D1 too, instead of leaving a registry that mixes both kinds.
    mRegistry.Add(*mDop2, *mLayer, doc.MakeIdentityDataType());
    EXPECT_TRUE(mRegistry.IsEmpty());
}

TEST_F(ImportedDopCollectorTest, MergeKeepsFirstEntriesAndChecksLater)
{
    ImportTamo::VImportDoc doc;
    ImportTamo::VDataType& mine = NewDataType(doc);
    ImportTamo::VDataType& theirs = NewDataType(doc);
    VImportedDopCollector local;
    local.Add(*mDop1, *mLayer, mine);
    local.Add(*mDop2, *mLayer, theirs);
    // D2 is now registered on both sides with different data types, while D1 exists only in the
    // local registry.
    mRegistry.Add(*mDop2, *mLayer, mine);
    local.MergeInto(mRegistry);
    ImportTamo::VDataType* found = nullptr;
    EXPECT_TRUE(mRegistry.IsImported(*mDop1, *mLayer, doc, found));
    EXPECT_EQ(found, &mine);
    EXPECT_TRUE(mRegistry.IsImported(*mDop2, *mLayer, doc, found));
    // The target's own entry wins over the merged one, so D2 still gives mine and not theirs.
    EXPECT_EQ(found, &mine);

    // A merged entry whose data type was destroyed in the meantime is caught
    // at the next lookup, without reading the freed data type.
    VImportedDopCollector stale;
    stale.Add(*mDop1, *mLayer, NewDataType(doc));
    VImportedDopCollector target;
    ImportTamo::VDataType& doomed = NewDataType(doc);
    stale.Add(*mDop2, *mLayer, doomed);
    // Destroyed before the merge, so merging must copy the entry without touching the data type.
    doomed.Destroy();
    stale.MergeInto(target);
    // D1 itself is valid, but the stale entry of D2 came along with the merge and empties the
    // target at this first lookup.
    EXPECT_FALSE(target.IsImported(*mDop1, *mLayer, doc, found));
    EXPECT_TRUE(target.IsEmpty());
}

TEST_F(ImportedDopCollectorTest, ReleasingTheStoreForgetsItsDops)
{
    ImportTamo::VImportDoc doc;
    NODX220::VDataObjectProp* generated = NODX220::VOdxFactory::Instance().MakeDataObjectProp(nullptr);
    // The store takes over the generated DOP, which must not be used after the release below.
    VOdxHeap::GetInstance().Add(generated);
    VImportedDopCollector& global = VImportedDopCollector::GetInstance();
    global.Add(*generated, *mLayer, NewDataType(doc));
    global.Add(*mDop1, *mLayer, NewDataType(doc));
    // Expects the process-wide registry to have been empty when the test began.
    EXPECT_EQ(global.Count(), 2u);
    VOdxHeap::ReleaseInstance();
    // Only the generated DOP belonged to the store, so its entry goes. D1 belongs to the loaded
    // model and stays registered.
    EXPECT_EQ(global.Count(), 1u);
    ImportTamo::VDataType* found = nullptr;
    EXPECT_TRUE(global.IsImported(*mDop1, *mLayer, doc, found));

    // No store: nothing happens; the next GetInstance makes a new empty one.
    VOdxHeap::ReleaseInstance();
    EXPECT_EQ(VOdxHeap::GetInstance().Count(), 0u);
    // Releases the store that the check above has just created, so that none is left for later
    // tests.
    VOdxHeap::ReleaseInstance();
}

}  // namespace
}  // namespace NODX220::SmidgetsImport
