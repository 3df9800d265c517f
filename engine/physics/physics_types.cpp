/*
 * Adds the physics components to a type registry; the PhysicsSystem constructor calls this on its
 * world's registry before adding the scene setting.
 */
#include "engine/physics/physics_types.h"

#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/shape_colliders.h"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& types) {
    types.Register<BoxCollider>();
    types.Register<SphereCollider>();
    types.Register<CapsuleCollider>();
    types.Register<CharacterController>();
    types.Register<RigidBody>();
}

} // namespace engine
