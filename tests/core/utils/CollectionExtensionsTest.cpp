/*
 * Checks small helpers on standard containers: grouping values in a map, finding the first match
 * in a vector or a list, and dropping repeated keys from a range. A search without a match is
 * reported by its result, as a null item with index -1 or as the end iterator. The distinct range
 * does its work during enumeration, so its test counts the calls to the key function.
 */
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "core/utils/DictionaryExtensions.h"
#include "core/utils/LinkedListExtensions.h"
#include "core/utils/ListExtensions.h"
#include "core/utils/MathExtensions.h"

namespace twinspot {
namespace {

// A new key starts its own vector, and a known one appends, so "h" keeps 1 before 3 although "v"
// was added between them.
TEST(DictionaryExtensions, AddGroupsValuesUnderTheirKey) {
    std::map<std::string, std::vector<int>> groups;
    DictionaryExtensions::Add(groups, "h", 1);
    DictionaryExtensions::Add(groups, "v", 2);
    DictionaryExtensions::Add(groups, "h", 3);
    EXPECT_EQ(groups, (std::map<std::string, std::vector<int>>{{"h", {1, 3}}, {"v", {2}}}));
}

// Both "cd" and "ce" match, and the lower index wins. The item is a pointer into the vector, so it
// lasts only until the vector reallocates.
TEST(ListExtensions, FindItemAndIndexGivesTheFirstMatch) {
    std::vector<std::string> items{"ab", "cd", "ce"};
    const auto found = ListExtensions::FindItemAndIndex(items, [](const std::string& s) { return s[0] == 'c'; });
    ASSERT_NE(found.item, nullptr);
    EXPECT_EQ(*found.item, "cd");
    EXPECT_EQ(found.index, 1);
    // The item is the list's own element.
    *found.item = "zz";
    EXPECT_EQ(items[1], "zz");

    const auto missing = ListExtensions::FindItemAndIndex(items, [](const std::string& s) { return s.empty(); });
    EXPECT_EQ(missing.item, nullptr);
    EXPECT_EQ(missing.index, -1);
}

// The value 8 occurs at positions 1 and 3, so the value alone wouldn't show which node was found;
// the distance of 1 does.
TEST(LinkedListExtensions, FindNodeGivesTheFirstNodeFromTheHead) {
    std::list<int> values{3, 8, 6, 8};
    const auto node = LinkedListExtensions::FindNode(values, [](int v) { return v % 2 == 0; });
    ASSERT_NE(node, values.end());
    EXPECT_EQ(*node, 8);
    EXPECT_EQ(std::distance(values.begin(), node), 1);
    EXPECT_EQ(LinkedListExtensions::FindNode(values, [](int v) { return v > 10; }), values.end());
}

TEST(MathExtensions, DistinctByKeepsTheFirstElementOfEachKeyLazily) {
    const std::vector<std::pair<std::string, int>> source{{"a", 1}, {"b", 2}, {"a", 3}, {"c", 1}, {"b", 5}};
    int keysTaken = 0;
    auto distinct = MathExtensions::DistinctBy(source, [&keysTaken](const auto& entry) {
        ++keysTaken;
        return entry.first;
    });
    EXPECT_EQ(keysTaken, 0); // nothing is looked at before enumeration

    auto it = distinct.begin();
    EXPECT_EQ((*it).second, 1);
    EXPECT_EQ(keysTaken, 1);
    ++it;
    EXPECT_EQ((*it).second, 2);
    EXPECT_EQ(keysTaken, 2);

    // Every enumeration starts afresh.
    std::vector<int> firstOfEach;
    // The iterator above has already passed "a" and "b". If the seen keys were shared between
    // enumerations, this loop would yield only "c".
    for (const auto& entry : distinct) {
        firstOfEach.push_back(entry.second);
    }
    EXPECT_EQ(firstOfEach, (std::vector<int>{1, 2, 1}));

    // A standard input range: usable with the range algorithms, not only with range-for.
    static_assert(std::ranges::input_range<decltype(distinct)>);
    EXPECT_EQ(std::ranges::distance(distinct.begin(), distinct.end()), 3);

    std::vector<int> byValue;
    // The source is a temporary. Before C++23 a range-for doesn't keep such an argument alive, so
    // the returned range must hold the elements itself.
    for (int v : MathExtensions::DistinctBy(std::vector<int>{4, 1, 4, 7, 1, 2}, [](int v) { return v; })) {
        byValue.push_back(v);
    }
    EXPECT_EQ(byValue, (std::vector<int>{4, 1, 7, 2}));
}

} // namespace
} // namespace twinspot
