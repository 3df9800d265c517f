#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/type_name.h"

#include <type_traits>

namespace engine {

template <class T> std::uint32_t OverriddenCallbacks() {
    std::uint32_t bits = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        const auto check = [&bits](bool overridden, Callback callback) {
            if (overridden) {
                bits |= CallbackBit(callback);
            }
        };
        using B = Behaviour;
        check(!std::is_same_v<decltype(&T::Awake), decltype(&B::Awake)>, Callback::Awake);
        check(!std::is_same_v<decltype(&T::OnEnable), decltype(&B::OnEnable)>, Callback::OnEnable);
        check(!std::is_same_v<decltype(&T::Start), decltype(&B::Start)>, Callback::Start);
        check(!std::is_same_v<decltype(&T::FixedUpdate), decltype(&B::FixedUpdate)>,
              Callback::FixedUpdate);
        check(!std::is_same_v<decltype(&T::Update), decltype(&B::Update)>, Callback::Update);
        check(!std::is_same_v<decltype(&T::LateUpdate), decltype(&B::LateUpdate)>,
              Callback::LateUpdate);
        check(!std::is_same_v<decltype(&T::OnDisable), decltype(&B::OnDisable)>,
              Callback::OnDisable);
        check(!std::is_same_v<decltype(&T::OnDestroy), decltype(&B::OnDestroy)>,
              Callback::OnDestroy);
        check(!std::is_same_v<decltype(&T::OnTriggerEnter), decltype(&B::OnTriggerEnter)>,
              Callback::OnTriggerEnter);
        check(!std::is_same_v<decltype(&T::OnTriggerStay), decltype(&B::OnTriggerStay)>,
              Callback::OnTriggerStay);
        check(!std::is_same_v<decltype(&T::OnTriggerExit), decltype(&B::OnTriggerExit)>,
              Callback::OnTriggerExit);
        check(!std::is_same_v<decltype(&T::OnCollisionEnter), decltype(&B::OnCollisionEnter)>,
              Callback::OnCollisionEnter);
        check(!std::is_same_v<decltype(&T::OnCollisionStay), decltype(&B::OnCollisionStay)>,
              Callback::OnCollisionStay);
        check(!std::is_same_v<decltype(&T::OnCollisionExit), decltype(&B::OnCollisionExit)>,
              Callback::OnCollisionExit);
        check(!std::is_same_v<decltype(&T::OnControllerHit), decltype(&B::OnControllerHit)>,
              Callback::OnControllerHit);
        check(!std::is_same_v<decltype(&T::OnPointerEnter), decltype(&B::OnPointerEnter)>,
              Callback::OnPointerEnter);
        check(!std::is_same_v<decltype(&T::OnPointerExit), decltype(&B::OnPointerExit)>,
              Callback::OnPointerExit);
        check(!std::is_same_v<decltype(&T::OnPointerDown), decltype(&B::OnPointerDown)>,
              Callback::OnPointerDown);
        check(!std::is_same_v<decltype(&T::OnPointerUp), decltype(&B::OnPointerUp)>,
              Callback::OnPointerUp);
        check(!std::is_same_v<decltype(&T::OnPointerClick), decltype(&B::OnPointerClick)>,
              Callback::OnPointerClick);
        check(!std::is_same_v<decltype(&T::OnPointerDrag), decltype(&B::OnPointerDrag)>,
              Callback::OnPointerDrag);
        check(!std::is_same_v<decltype(&T::OnGui), decltype(&B::OnGui)>, Callback::OnGui);
        check(!std::is_same_v<decltype(&T::OnStateExit), decltype(&B::OnStateExit)>,
              Callback::OnStateExit);
        check(!std::is_same_v<decltype(&T::OnDrawGizmos), decltype(&B::OnDrawGizmos)>,
              Callback::OnDrawGizmos);
    }
    return bits;
}

// The description of T, built once from T::Describe.
template <class T> const TypeInfo& TypeInfoOf() {
    static const TypeInfo info = [] {
        TypeInfo built;
        built.name = TypeNameOf<T>();
        built.cppType = typeid(T);
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            built.create = [] { return std::unique_ptr<Component>(new T()); };
        }
        TypeBuilder<T> builder(built);
        T::Describe(builder);
        built.callbacks = OverriddenCallbacks<T>();
        built.isBehaviour = std::is_base_of_v<Behaviour, T>;
        return built;
    }();
    return info;
}

} // namespace engine
