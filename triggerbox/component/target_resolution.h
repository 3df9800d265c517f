#pragma once

#include "engine/core/field_traits.h"
#include "engine/core/ref.h"

#include <cstdint>
#include <string>

namespace engine {
class SceneObject;
class World;
} // namespace engine

namespace Quillon::Component {

// How a response finds the object it acts on. Null is the kind of components set up before
// the kind was chosen: the stored reference when there is one, else the name.
enum class ReferenceType : std::int32_t {
    Null = 0,
    GameObjectReference = 1,
    GameObjectName = 2,
    CollisionGameObject = 3,
};

// The kinds of the responses that came after Null was dropped.
enum class DirectReferenceType : std::int32_t {
    GameObjectReference = 0,
    GameObjectName = 1,
    CollisionGameObject = 2,
};

// Finds the object and stores it in `target`, so a later run by reference or Null sees it.
engine::SceneObject* ResolveTarget(engine::World& world, ReferenceType kind,
                                   engine::Ref<engine::SceneObject>& target,
                                   const std::string& name, engine::SceneObject* collidingObject);

engine::SceneObject* ResolveTarget(engine::World& world, DirectReferenceType kind,
                                   engine::Ref<engine::SceneObject>& target,
                                   const std::string& name, engine::SceneObject* collidingObject);

// The kind validation chooses for Null: by reference when one is set or no name is given.
ReferenceType ChosenReferenceType(ReferenceType kind, bool targetSet, const std::string& name);

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::ReferenceType> {
    using E = Quillon::Component::ReferenceType;
    static constexpr std::array entries{
        EnumEntry<E>{E::Null, "Null"}, EnumEntry<E>{E::GameObjectReference, "GameObjectReference"},
        EnumEntry<E>{E::GameObjectName, "GameObjectName"},
        EnumEntry<E>{E::CollisionGameObject, "CollisionGameObject"}};
};

template <> struct engine::EnumNames<Quillon::Component::DirectReferenceType> {
    using E = Quillon::Component::DirectReferenceType;
    static constexpr std::array entries{
        EnumEntry<E>{E::GameObjectReference, "GameObjectReference"},
        EnumEntry<E>{E::GameObjectName, "GameObjectName"},
        EnumEntry<E>{E::CollisionGameObject, "CollisionGameObject"}};
};
