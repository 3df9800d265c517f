#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Entity;

// Index and generation of a slot in a HandleTable; index 0 is the null handle.
struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    friend bool operator==(const Handle&, const Handle&) = default;
};

// Maps handles to live entities. A slot's generation grows when its entity goes,
// so an old handle never finds the next tenant.
class HandleTable {
public:
    HandleTable() : slots_(1) {}

    Handle Add(Entity* entity);
    void Remove(Handle handle);

    Entity* Find(Handle handle) const {
        if (handle.index == 0 || handle.index >= slots_.size()) {
            return nullptr;
        }
        const Slot& slot = slots_[handle.index];
        return slot.generation == handle.generation ? slot.entity : nullptr;
    }

private:
    struct Slot {
        Entity* entity = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

} // namespace engine
