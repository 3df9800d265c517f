/*
 * Keeps entity pointers, without owning them, in slots whose freed indices are reused last-in
 * first-out.
 */
#include "engine/core/handle.h"

namespace engine {

Handle HandleTable::Add(Entity* entity) {
    std::uint32_t index;
    if (freeSlots_.empty()) {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    } else {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    }
    slots_[index].entity = entity;
    return {index, slots_[index].generation};
}

void HandleTable::Remove(Handle handle) {
    // A stale or null handle stops here; freeing an index twice would later give one slot to two
    // entities.
    if (Find(handle) == nullptr) {
        return;
    }
    Slot& slot = slots_[handle.index];
    slot.entity = nullptr;
    ++slot.generation;
    freeSlots_.push_back(handle.index);
}

} // namespace engine
