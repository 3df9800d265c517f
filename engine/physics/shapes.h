#pragma once

#include "engine/physics/collider.h"

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <memory>

namespace engine::physics_detail {

inline constexpr float kFriction = 0.6f; // Bullet's coefficient, the same on every surface

// The Bullet shape of a collider's size in world units.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeSize& size);

} // namespace engine::physics_detail
