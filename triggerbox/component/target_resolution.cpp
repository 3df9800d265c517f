/*
 * Works out which object a response acts on and leaves it in the caller's reference. The overload
 * for the newer kinds hands name and collision lookups to the first one, so both follow the same
 * rules. The result can be null.
 */
#include "triggerbox/component/target_resolution.h"

#include "engine/core/world.h"

namespace Quillon::Component {

engine::SceneObject* ResolveTarget(engine::World& world, ReferenceType kind,
                                   engine::Ref<engine::SceneObject>& target,
                                   const std::string& name, engine::SceneObject* collidingObject) {
    switch (kind) {
    case ReferenceType::CollisionGameObject:
        // Replaces the stored reference even when no colliding object was given, so an earlier
        // target is not kept.
        target = collidingObject;
        break;
    case ReferenceType::GameObjectName:
        target = world.FindByName(name);
        break;
    case ReferenceType::Null:
        // The name is only a fallback. Once a lookup has filled the reference, later runs use it
        // and skip the search.
        if (!target && !name.empty()) {
            target = world.FindByName(name);
        }
        break;
    case ReferenceType::GameObjectReference:
        break;
    }
    return target.Get();
}

engine::SceneObject* ResolveTarget(engine::World& world, DirectReferenceType kind,
                                   engine::Ref<engine::SceneObject>& target,
                                   const std::string& name, engine::SceneObject* collidingObject) {
    // The two enums number their kinds differently: 1 is a name here but a reference in
    // ReferenceType. Map them by case, never by a cast.
    switch (kind) {
    case DirectReferenceType::GameObjectName:
        return ResolveTarget(world, ReferenceType::GameObjectName, target, name, collidingObject);
    case DirectReferenceType::CollisionGameObject:
        return ResolveTarget(world, ReferenceType::CollisionGameObject, target, name,
                             collidingObject);
    case DirectReferenceType::GameObjectReference:
        break;
    }
    return target.Get();
}

ReferenceType ChosenReferenceType(ReferenceType kind, bool targetSet, const std::string& name) {
    if (kind != ReferenceType::Null) {
        return kind;
    }
    // For Null, an unset target with the name "Door" gives GameObjectName; a set target wins even
    // if a name is given.
    return targetSet || name.empty() ? ReferenceType::GameObjectReference
                                     : ReferenceType::GameObjectName;
}

} // namespace Quillon::Component
