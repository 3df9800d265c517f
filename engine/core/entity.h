#pragma once

#include "engine/core/handle.h"

namespace engine {

// Base of everything a Ref can point to: scene objects, components and assets.
// Registers itself in a handle table for as long as it lives.
class Entity {
public:
    Entity() = default;
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() { Unregister(); }

    HandleTable* handleTable() const { return table_; }
    Handle handle() const { return handle_; }

    void Register(HandleTable& table) {
        Unregister();
        table_ = &table;
        handle_ = table.Add(this);
    }

protected:
    // Makes every handle to this entity read as empty, before it is actually freed.
    void Unregister() {
        if (table_ != nullptr) {
            table_->Remove(handle_);
            table_ = nullptr;
            handle_ = {};
        }
    }

private:
    HandleTable* table_ = nullptr;
    Handle handle_;
};

} // namespace engine
