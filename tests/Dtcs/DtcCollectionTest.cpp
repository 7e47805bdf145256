// The intermediate DTC model: one entry per trouble code and one record item
// per name, a second add replacing the first and going to the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Dtcs/DtcCollection.h"
#include "Dtcs/RecordItemCollection.h"
#include "LogCapture.h"
#include "odxsmidgets/LgAssertException.h"

namespace {

using NODXIM::VDtc;
using NODXIM::VDtcCollection;
using NODXIM::VRecordItem;
using NODXIM::VRecordItemCollection;

// Reads the codes in iteration order, so comparing the result with a list checks the order of the
// entries as well as which codes are present.
std::vector<std::uint32_t> Codes(VDtcCollection const& p_collection)
{
    std::vector<std::uint32_t> codes;
    for (auto iter = p_collection.Begin(); iter != p_collection.End(); ++iter) {
        codes.push_back(iter->GetTroubleCode());
    }
    return codes;
}

// Copies names and values into strings that do not depend on the collection. Text ids are left
// out, so a test that cares about them has to check them on the item itself.
std::vector<std::pair<std::wstring, std::wstring>> Items(VRecordItemCollection const& p_items)
{
    std::vector<std::pair<std::wstring, std::wstring>> items;
    for (auto iter = p_items.Begin(); iter != p_items.End(); ++iter) {
        items.emplace_back(iter->GetName(), iter->GetValue());
    }
    return items;
}

class DtcCollectionTest : public ::testing::Test {
protected:
    OdxTestSupport::VLogCapture mLog{0};
};

TEST_F(DtcCollectionTest, NewCollectionIsEmpty)
{
    VDtcCollection collection;
    EXPECT_TRUE(collection.Begin() == collection.End());
    // A lookup that finds nothing returns End(), and code 0 is no exception. In an empty
    // collection that is also Begin().
    EXPECT_TRUE(collection.FindDtc(0) == collection.End());
    EXPECT_STREQ(collection.GetSourceName(), L"");
    EXPECT_STREQ(collection.GetVariant(), L"");
    EXPECT_STREQ(collection.GetInstance(), L"");
    EXPECT_FALSE(collection.HasObjectIdentifier());
}

TEST_F(DtcCollectionTest, SecondAddOfACodeReplacesTheEntryAndMovesItToTheEnd)
{
    // The sources are only carried, never read; any distinct addresses do.
    int sources[2] = {};
    auto* const pFirstSource = reinterpret_cast<NODX220::VDtc*>(&sources[0]);
    auto* const pSecondSource = reinterpret_cast<NODX220::VDtc*>(&sources[1]);

    VDtcCollection collection;
    VDtc* const pFirst = collection.AddDtc(7, L"first", pFirstSource);
    pFirst->SetTextId(L"TI_FIRST");
    pFirst->RecordItems().AddRecordItem(L"Level", L"2");
    collection.AddDtc(3, L"three", nullptr);
    // This add replaces the entry that pFirst points to, so pFirst is not used from here on. The
    // text id and the record item set through it must not carry over to the new entry.
    VDtc* const pSecond = collection.AddDtc(7, L"second", pSecondSource);

    // Code 7 was added first, then 3, then 7 again. The old place of 7 is given up, which leaves
    // 3, 7.
    EXPECT_EQ(Codes(collection), (std::vector<std::uint32_t>{3, 7}));
    // Fatal on a miss, because the next line dereferences the iterator.
    ASSERT_TRUE(collection.FindDtc(7) != collection.End());
    VDtc& found = *collection.FindDtc(7);
    // AddDtc and FindDtc lead to the same object, so a change made through the returned pointer
    // reaches the stored entry.
    EXPECT_EQ(&found, pSecond);
    EXPECT_STREQ(found.GetText(), L"second");
    EXPECT_EQ(found.GetSource(), pSecondSource);
    EXPECT_STREQ(found.GetTextId(), L"");
    EXPECT_TRUE(found.RecordItems().Begin() == found.RecordItems().End());
}

TEST_F(DtcCollectionTest, ManyCodesKeepInsertionOrderThroughReplacements)
{
    // Thousands of codes, every even one added a second time: the odd codes
    // stay in place, the even ones follow in the order of their second add.
    std::uint32_t const count = 20000;
    VDtcCollection collection;
    for (std::uint32_t code = 0; code < count; ++code) {
        collection.AddDtc(code, L"", nullptr);
    }
    for (std::uint32_t code = 0; code < count; code += 2) {
        collection.AddDtc(code, L"again", nullptr);
    }
    std::vector<std::uint32_t> expected;
    for (std::uint32_t code = 1; code < count; code += 2) {
        expected.push_back(code);
    }
    for (std::uint32_t code = 0; code < count; code += 2) {
        expected.push_back(code);
    }
    EXPECT_EQ(Codes(collection), expected);
    EXPECT_STREQ(collection.FindDtc(4)->GetText(), L"again");
    EXPECT_STREQ(collection.FindDtc(5)->GetText(), L"");
    // The loops add codes 0 to 19999, so 20000 is the first code that was never added.
    EXPECT_TRUE(collection.FindDtc(count) == collection.End());
}

TEST_F(DtcCollectionTest, RemoveDtcTakesOutOneEntry)
{
    VDtcCollection collection;
    collection.AddDtc(1, L"", nullptr);
    collection.AddDtc(2, L"", nullptr);
    collection.AddDtc(3, L"", nullptr);
    // RemoveDtc takes a position, not a code. The lookup must therefore hit, since removing at
    // End() raises an assertion.
    collection.RemoveDtc(collection.FindDtc(2));
    EXPECT_EQ(Codes(collection), (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(collection.FindDtc(2) == collection.End());
    collection.AddDtc(2, L"", nullptr);
    // A removed code keeps no reserved place. Adding 2 again appends it, giving 1, 3, 2 and not 1,
    // 2, 3.
    EXPECT_EQ(Codes(collection), (std::vector<std::uint32_t>{1, 3, 2}));
    collection.DeleteAll();
    EXPECT_TRUE(collection.Begin() == collection.End());
    // DeleteAll has to empty the lookup by code together with the sequence, so both are checked.
    EXPECT_TRUE(collection.FindDtc(1) == collection.End());
}

TEST_F(DtcCollectionTest, ObjectIdentifierIsPresentOnlyWhenNotEmpty)
{
    VDtcCollection collection;
    collection.SetObjectIdentifier(L"OID_1");
    EXPECT_TRUE(collection.HasObjectIdentifier());
    EXPECT_STREQ(collection.GetObjectIdentifier(), L"OID_1");
    // Presence follows the value: setting an empty identifier takes it away again.
    collection.SetObjectIdentifier(L"");
    EXPECT_FALSE(collection.HasObjectIdentifier());
}

TEST_F(DtcCollectionTest, SecondRecordItemOfANameReplacesTheFirst)
{
    VRecordItemCollection items;
    VRecordItem* const pFirst = items.AddRecordItem(L"Level", L"1");
    pFirst->SetTextId(L"TI_LEVEL");
    items.AddRecordItem(L"Display", L"P0100");
    VRecordItem* const pSecond = items.AddRecordItem(L"Level", L"4");

    using VItems = std::vector<std::pair<std::wstring, std::wstring>>;
    EXPECT_EQ(Items(items), (VItems{{L"Display", L"P0100"}, {L"Level", L"4"}}));
    EXPECT_STREQ(pSecond->GetTextId(), L"");
    // The lookup must lead to the replacement. A lookup still tied to the first "Level" item would
    // fail here.
    EXPECT_EQ(&*items.FindRecordItem(L"Level"), pSecond);

    // Names compare case-sensitively.
    items.AddRecordItem(L"level", L"x");
    EXPECT_EQ(Items(items), (VItems{{L"Display", L"P0100"}, {L"Level", L"4"}, {L"level", L"x"}}));
    EXPECT_TRUE(items.FindRecordItem(L"LEVEL") == items.End());
    EXPECT_TRUE(items.FindRecordItem(L"Lev") == items.End());
}

TEST_F(DtcCollectionTest, RemovingAtTheEndPositionIsAnAssertion)
{
    struct VCase {
        char const* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Each one
        // builds its own collection.
        void (*remove)();
        int code;
    };
    std::vector<VCase> const cases = {
        {"DTC", [] {
             VDtcCollection collection;
             collection.RemoveDtc(collection.End());
         },
         1020228},
        {"record item", [] {
             // With one item present, End() differs from Begin(), so this case does not depend on
             // the collection being empty.
             VRecordItemCollection items;
             items.AddRecordItem(L"Level", L"1");
             items.RemoveRecordItem(items.End());
         },
         1020258},
    };
    for (VCase const& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // Drops the lines of the previous case, so that the count of exactly one line below holds
        // for each case.
        mLog.Clear();
        try {
            testCase.remove();
            ADD_FAILURE() << "no assertion";
        } catch (VLgAssertException const& assertion) {
            EXPECT_EQ(assertion.GetExpression(), "iter != End()");
            EXPECT_EQ(assertion.GetErrorCode(), testCase.code);
        }
        ASSERT_EQ(mLog.Lines().size(), 1u);
        EXPECT_NE(mLog.Lines()[0].text.find(L"Error code '" + std::to_wstring(testCase.code) + L"'"),
                  std::wstring::npos);
    }
}

}  // namespace
