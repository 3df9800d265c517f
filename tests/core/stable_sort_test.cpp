#include "engine/core/stable_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Keys with many ties, each item tagged with where it started, so any reordering of equal
// keys shows; both sides of the in-place limit are covered.
TEST(StableSort, OrdersLikeTheStandardStableSort) {
    for (const std::size_t count : {0u, 1u, 2u, 7u, 32u, 33u, 200u}) {
        std::vector<std::pair<int, std::size_t>> items;
        for (std::size_t i = 0; i < count; ++i) {
            items.emplace_back(static_cast<int>((i * 7919) % 5), i);
        }
        const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
        std::vector<std::pair<int, std::size_t>> expected = items;
        std::stable_sort(expected.begin(), expected.end(), byKey);

        engine::StableSort(items, byKey);
        EXPECT_EQ(items, expected) << count << " items";
    }
}

} // namespace
