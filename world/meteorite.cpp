/*
 * Moves the object forward every frame by setting its position directly, and spawns the effect
 * templates when a collider enters.
 */
#include "world/meteorite.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

void Meteorite::Describe(engine::TypeBuilder<Meteorite>& t) {
    t.Extends<engine::Behaviour>();
    t.Requires<engine::RigidBody>(); // so its trigger volume registers contacts while moved
                                     // directly
    t.Field("speed", &Meteorite::speed);
    t.Field("maxDistance", &Meteorite::maxDistance);
    t.Field("hitEffectPrefabs", &Meteorite::hitEffectPrefabs);
    t.Field("warningBase", &Meteorite::warningBase);
}

void Meteorite::OnFrame() {
    engine::Transform& placement = transform();
    // Scaled by frame time to keep the speed per second: at speed 2, a frame of 0.02 seconds moves
    // it 0.04 units.
    placement.SetPosition(placement.position() +
                          placement.forward() * speed * world().clock.frameTime());
}

void Meteorite::OnOverlapEnter(engine::Collider&) {
    const engine::Vector3 at = transform().position();
    // Effects appear unrotated at the meteorite's own position, not at the point of contact.
    for (const engine::Ref<engine::SceneObject>& effect : hitEffectPrefabs) {
        world().Instantiate(*effect, at, engine::Quaternion::Identity());
    }
}
