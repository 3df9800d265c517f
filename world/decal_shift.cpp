#include "world/decal_shift.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/physics_system.h"
#include "world/vbar_display_attribute.h"

void decal_shift::Describe(engine::TypeBuilder<decal_shift>& t) {
    t.Extends<engine::Behaviour>();
    t.RunsWhileEditing();
    t.Field("PressHereToMove", &decal_shift::PressHereToMove);
    t.Field("LookDistance", &decal_shift::LookDistance);
    t.Field("Bias", &decal_shift::Bias);
    vBarDisplayAttribute("LookDistance").Annotate(t, "Bias");
    t.Method("DoMoveDecal", &decal_shift::DoMoveDecal);
}

void decal_shift::OnFrame() {
    if (PressHereToMove) {
        DoMoveDecal();
        PressHereToMove = false;
    }
}

// The ray follows the scaled forward axis, so a mirrored decal looks behind itself; the step
// goes along that same ray, one world unit a unit, so the gap comes out as Bias either way.
void decal_shift::DoMoveDecal() {
    engine::Transform& placement = transform();
    const engine::Ray ray(placement.position(),
                          placement.VectorToWorld(engine::Vector3::Forward()));
    engine::RayHit hit;
    if (!engine::PhysicsSystem::Of(world()).CastRay(ray, hit)) {
        return;
    }
    if (!(hit.distance < LookDistance)) {
        return;
    }
    placement.SetPosition(placement.position() + ray.direction * (hit.distance - Bias));
}
