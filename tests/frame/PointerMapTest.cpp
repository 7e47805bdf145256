// The flat pointer map answers as a hashed map does, through growth, erases
// in the middle of probe runs and clears.
#include <gtest/gtest.h>

#include <cstddef>
#include <random>
#include <unordered_map>
#include <vector>

#include "frame/PointerMap.h"

using NODX220::SmidgetsImport::VPointerMap;
using NODX220::SmidgetsImport::VPointerSet;

namespace {

// The tests use items for their addresses alone. Each vector of them is built at full size and
// never resized, so those addresses stay valid as keys.
struct VItem {
    int mValue = 0;
};

// Compares both ways: a lookup of each item, present or not, then a walk over the map's own
// entries. An ASSERT that fails here leaves only this helper; the calling test goes on.
void ExpectSame(VPointerMap<VItem, int> const& p_map, std::unordered_map<VItem const*, int> const& p_expected,
                std::vector<VItem> const& p_items)
{
    ASSERT_EQ(p_map.size(), p_expected.size());
    for (VItem const& item : p_items) {
        auto const expected = p_expected.find(&item);
        int const* found = p_map.find(&item);
        if (expected == p_expected.end()) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(*found, expected->second);
        }
    }
    std::size_t visited = 0;
    p_map.ForEach([&](VItem const* p_key, int p_value) {
        ++visited;
        // at() throws for a key that the reference map lacks, so an erased entry that is still
        // visited fails the test.
        EXPECT_EQ(p_expected.at(p_key), p_value);
    });
    EXPECT_EQ(visited, p_expected.size());
}

}  // namespace

TEST(PointerMapTest, AnswersAsAHashedMapDoes)
{
    // Few keys and many operations: with 11, 22 and 44 keys the table stays
    // just below its growth point, so probe runs are long, wrap around its
    // end, and erases land inside them.
    struct VCase {
        std::size_t mKeys;
        unsigned mSeed;
    };
    // The fixed seeds give the same sequence of operations on each run, so a failing case can be
    // repeated.
    for (VCase const& testCase : {VCase{11, 1u}, VCase{11, 5u}, VCase{22, 2u}, VCase{44, 3u}, VCase{3000, 4u}}) {
        std::vector<VItem> items(testCase.mKeys);
        VPointerMap<VItem, int> map;
        std::unordered_map<VItem const*, int> expected;
        std::mt19937 random(testCase.mSeed);
        for (int step = 0; step < 50000; ++step) {
            VItem const* pKey = &items[random() % items.size()];
            // Half of the steps try to insert, a quarter erase and a quarter overwrite.
            switch (random() % 4) {
            case 0:
            case 1: {
                auto const [pValue, isNew] = map.try_emplace(pKey, step);
                auto const [position, expectedNew] = expected.try_emplace(pKey, step);
                ASSERT_EQ(isNew, expectedNew);
                // A key inserted at step 10 and tried again at step 12 must still hold 10.
                EXPECT_EQ(*pValue, position->second);
                break;
            }
            case 2:
                ASSERT_EQ(map.erase(pKey), expected.erase(pKey));
                break;
            default:
                // Works for present and absent keys alike. The negated step tells an overwritten
                // value from one that try_emplace stored.
                map[pKey] = -step;
                expected[pKey] = -step;
            }
        }
        ExpectSame(map, expected, items);
        map.clear();
        expected.clear();
        ExpectSame(map, expected, items);
        // The cleared map is filled again with all keys, so entries left behind by clear() would
        // show up here.
        map.reserve(items.size());
        for (VItem const& item : items) {
            map[&item] = 7;
            expected[&item] = 7;
        }
        ExpectSame(map, expected, items);
    }
}

TEST(PointerMapTest, SetInsertsOnceAndErases)
{
    std::vector<VItem> items(50);
    VPointerSet<VItem> set;
    EXPECT_TRUE(set.empty());
    for (VItem const& item : items) {
        EXPECT_TRUE(set.insert(&item));
        EXPECT_FALSE(set.insert(&item));
    }
    EXPECT_EQ(set.size(), items.size());
    for (std::size_t i = 0; i < items.size(); i += 2) {
        EXPECT_EQ(set.erase(&items[i]), 1u);
        // The second erase must report 0, as the key is already gone.
        EXPECT_EQ(set.erase(&items[i]), 0u);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Odd positions must survive the removal of their even neighbours.
        EXPECT_EQ(set.contains(&items[i]), i % 2 == 1) << i;
    }
}
