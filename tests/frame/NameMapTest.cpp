// The name map answers as a hashed map of strings does: for the empty name,
// for names longer than its blocks of text, and through its growth.
#include <gtest/gtest.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "frame/NameMap.h"

using NODX220::SmidgetsImport::VNameMap;
using NODX220::SmidgetsImport::VNameSet;

TEST(NameMapTest, AnswersAsAHashedMapOfStringsDoes)
{
    std::vector<std::wstring> names = {L"", L"A", std::wstring(20000, L'x'), std::wstring(20001, L'x'), L"B"};
    for (int i = 0; i < 5000; ++i) {
        names.push_back(std::wstring(63, L'M') + std::to_wstring(i));
    }
    VNameMap<int> map;
    std::unordered_map<std::wstring, int> expected;
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto const [pValue, isNew] = map.try_emplace(names[i], static_cast<int>(i));
        EXPECT_TRUE(isNew) << i;
        EXPECT_EQ(*pValue, static_cast<int>(i));
        expected.emplace(names[i], static_cast<int>(i));
        // A name given again keeps its first value.
        auto const again = map.try_emplace(names[i], -1);
        EXPECT_FALSE(again.second);
        EXPECT_EQ(*again.first, static_cast<int>(i));
    }
    ASSERT_EQ(map.size(), expected.size());
    for (auto const& [name, value] : expected) {
        ASSERT_NE(map.find(name), nullptr) << name.size();
        EXPECT_EQ(*map.find(name), value);
    }
    EXPECT_EQ(map.find(L"C"), nullptr);
    EXPECT_EQ(map.find(std::wstring(63, L'M')), nullptr);

    map.clear();
    EXPECT_EQ(map.size(), 0u);
    EXPECT_EQ(map.find(L"A"), nullptr);
    EXPECT_TRUE(map.try_emplace(L"", 3).second);
    EXPECT_EQ(*map.find(L""), 3);
}

TEST(NameMapTest, SetCountsEachNameOnce)
{
    VNameSet set;
    EXPECT_EQ(set.count(L""), 0u);
    EXPECT_TRUE(set.insert(L""));
    EXPECT_FALSE(set.insert(L""));
    EXPECT_TRUE(set.insert(L"Name"));
    EXPECT_EQ(set.count(L"Name"), 1u);
    EXPECT_EQ(set.count(L"Nam"), 0u);
    EXPECT_EQ(set.size(), 2u);
}
