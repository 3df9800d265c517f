#include "platformer/player/ledge.h"

#include "engine/core/scene_object.h"
#include "platformer/libs/solid_ray.h"

#include <cmath>

namespace {

constexpr float kChestBelowTop = 0.3f; // units below the capsule's top the wall is looked for
constexpr float kTopWindow = 0.5f;     // units a ledge top may lie above or below the capsule top
constexpr float kIntoWall = 0.1f;      // units past the wall face the top is looked for
constexpr float kUprightWall = 0.35f;  // most upward share of a wall's normal

} // namespace

void LedgeHold::Describe(engine::RecordBuilder<LedgeHold>& r) {
    r.Field("edge", &LedgeHold::edge);
    r.Field("normal", &LedgeHold::normal);
}

bool FindLedge(engine::World& world, const engine::SceneObject& self, const LedgeSearch& search,
               LedgeHold& hold) {
    const float top = search.centre.y + search.height / 2.0f;
    const engine::Vector3 chest(search.centre.x, top - kChestBelowTop, search.centre.z);
    engine::RayHit wall;
    if (!CastSolidRay(world, {chest, search.direction}, search.radius + search.reach, &self,
                      wall) ||
        std::fabs(wall.normal.y) > kUprightWall) {
        return false;
    }
    const engine::Vector3 face =
        engine::Normalize(engine::Vector3(wall.normal.x, 0, wall.normal.z));
    const engine::Vector3 above = wall.point - face * kIntoWall +
                                  engine::Vector3(0.0f, top + kTopWindow - wall.point.y, 0.0f);
    engine::RayHit ledgeTop;
    if (!CastSolidRay(world, {above, engine::Vector3(0, -1, 0)}, 2.0f * kTopWindow, &self,
                      ledgeTop) ||
        ledgeTop.normal.y < search.walkable || ledgeTop.distance <= 0.0f) {
        return false;
    }
    hold.edge = {wall.point.x, ledgeTop.point.y, wall.point.z};
    hold.normal = face;
    return true;
}
