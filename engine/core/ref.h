#pragma once

#include "engine/core/engine_error.h"
#include "engine/core/entity.h"
#include "engine/core/type_name.h"

#include <concepts>
#include <cstddef>

namespace engine {

// A weak handle to an object, component or asset. Reads as empty once the target is
// destroyed; dereferencing an empty handle throws an EngineError naming the type.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        // Through Entity, so a member of T named like these does not hide them.
        const Entity* entity = target;
        if (entity != nullptr && entity->handleTable() != nullptr) {
            table_ = entity->handleTable();
            handle_ = entity->handle();
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (table_ == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(table_->Find(handle_));
    }

    T& operator*() const { return *Checked(); }
    T* operator->() const { return Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& ref, std::nullptr_t) { return ref.Get() == nullptr; }
    template <class U> bool operator==(const Ref<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(const T* other) const { return Get() == other; }

private:
    T* Checked() const {
        T* target = Get();
        if (target == nullptr) {
            throw EngineError("missing reference to " + TypeNameOf<T>());
        }
        return target;
    }

    HandleTable* table_ = nullptr;
    Handle handle_;
};

// A handle to the same target as another, if that target is a T.
template <class T, class U> Ref<T> RefCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.Get()));
}

} // namespace engine
