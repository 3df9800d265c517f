#pragma once

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

// The items a system steps every frame, in the order they joined, less those gone idle: an
// idle item is set aside and costs nothing a frame until it is woken. A woken item takes its
// old place again, so the steps (and the random numbers they draw) keep the order of joining.
template <class T> class SleepList {
public:
    void Add(T& item) {
        const std::uint64_t order = nextOrder_++;
        slots_[&item] = {order, true};
        awake_.push_back({order, &item});
    }

    void Remove(T& item) {
        const auto found = slots_.find(&item);
        if (found == slots_.end()) {
            return;
        }
        if (found->second.awake) {
            std::erase_if(awake_, [&](const Entry& entry) { return entry.item == &item; });
        }
        slots_.erase(found);
    }

    // Puts a listed item that was set aside back in its place; does nothing for any other.
    void Wake(T& item) {
        const auto found = slots_.find(&item);
        if (found == slots_.end() || found->second.awake) {
            return;
        }
        found->second.awake = true;
        const std::uint64_t order = found->second.order;
        const auto place =
            std::lower_bound(awake_.begin(), awake_.end(), order,
                             [](const Entry& entry, std::uint64_t at) { return entry.order < at; });
        awake_.insert(place, {order, &item});
    }

    // Steps each awake item; step(item) returns whether the item is idle now, and idle ones
    // are set aside. A step may wake only the item it steps, which is awake already.
    template <class Step> void StepAwake(Step&& step) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < awake_.size(); ++i) {
            const Entry entry = awake_[i];
            if (step(*entry.item)) {
                slots_[entry.item].awake = false;
            } else {
                awake_[kept++] = entry;
            }
        }
        awake_.resize(kept);
    }

    template <class Visit> void ForEachAwake(Visit&& visit) const {
        for (const Entry& entry : awake_) {
            visit(*entry.item);
        }
    }

private:
    struct Entry {
        std::uint64_t order = 0;
        T* item = nullptr;
    };
    struct Slot {
        std::uint64_t order = 0;
        bool awake = true;
    };

    std::vector<Entry> awake_; // by order of joining
    std::unordered_map<const T*, Slot> slots_;
    std::uint64_t nextOrder_ = 0;
};

} // namespace engine
