#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Orders like std::stable_sort, but sorts the short lists of a usual frame in place instead of
// allocating std::stable_sort's scratch buffer on every call.
template <class Item, class Before> void StableSort(std::vector<Item>& items, Before before) {
    constexpr std::size_t kInPlaceLimit = 32;
    if (items.size() > kInPlaceLimit) {
        std::stable_sort(items.begin(), items.end(), before);
        return;
    }
    for (auto next = items.begin(); next != items.end(); ++next) {
        // After any equal items already placed, so equal items keep their order.
        const auto place = std::upper_bound(items.begin(), next, *next, before);
        if (place != next) {
            Item moving = std::move(*next);
            std::move_backward(place, next, next + 1);
            *place = std::move(moving);
        }
    }
}

} // namespace engine
