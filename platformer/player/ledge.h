#pragma once

#include "common/math.h"
#include "engine/core/fields.h"

namespace engine {
class SceneObject;
class World;
} // namespace engine

// A ledge a character can hang from: the top edge of a wall.
struct LedgeHold {
    static void Describe(engine::RecordBuilder<LedgeHold>& r);

    engine::Vector3 edge;   // on the ledge's top, where it meets the wall
    engine::Vector3 normal; // of the wall, level, pointing away from it
};

// The upright capsule a ledge is looked for from.
struct LedgeSearch {
    engine::Vector3 centre;
    float height = 2.0f;
    float radius = 0.5f;
    engine::Vector3 direction; // level, unit length
    float reach = 0.4f;        // beyond the capsule
    float walkable = 0.7f;     // least upward share of a ledge top's normal
};

// A wall in front of the capsule's chest whose walkable top lies within half a unit of the
// capsule's top. The character itself is looked through.
bool FindLedge(engine::World& world, const engine::SceneObject& self, const LedgeSearch& search,
               LedgeHold& hold);
