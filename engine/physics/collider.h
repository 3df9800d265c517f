#pragma once

#include "common/bounds.h"
#include "common/math.h"
#include "engine/core/component.h"

namespace engine {

class RigidBody;
class PhysicsSystem;
namespace physics_detail {
class Simulation;
struct ColliderRecord;
} // namespace physics_detail

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in world units, with the scale of its transform applied.
struct ShapeSize {
    ShapeKind kind = ShapeKind::Box;
    Vector3 halfExtents;     // box
    float radius = 0.0f;     // sphere and capsule
    float halfHeight = 0.0f; // capsule: half the distance between its two end-sphere centres
    int axis = 1;            // capsule: 0 x, 1 y, 2 z

    bool operator==(const ShapeSize&) const = default;
};

// A volume that touches other volumes, or a trigger that only reports overlaps. It is static
// unless a RigidBody sits on its object or an ancestor.
class Collider : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Collider>& t);

    // Settings go through setters, so that only colliders whose settings changed are looked
    // at before a step.
    bool trigger() const { return trigger_; }
    void SetTrigger(bool trigger) { ChangeSetting(trigger_, trigger); }
    Vector3 center() const { return center_; } // in the object's own space
    void SetCenter(Vector3 center) { ChangeSetting(center_, center); }

    // Axis-aligned box around the collider in world space.
    Bounds bounds() const;
    // The body this collider moves with: on its own object or the nearest ancestor.
    RigidBody* body() const;

    virtual ShapeSize ScaledShape() const = 0;
    // Where the shape sits in the world.
    virtual Vector3 WorldCenter() const;
    virtual Quaternion WorldRotation() const;

protected:
    PhysicsSystem* physics() const { return system_; }
    // A setting changed (trigger, centre or shape): the simulation takes it up before the
    // next step.
    void SettingChanged();
    template <class T> void ChangeSetting(T& setting, T value) {
        setting = value;
        SettingChanged();
    }

private:
    void OnLive() override;
    void OnRetire() override;
    void OnSwitched() final;
    void OnObjectChanged() final;

    friend class physics_detail::Simulation;
    bool trigger_ = false;
    Vector3 center_;
    PhysicsSystem* system_ = nullptr;
    physics_detail::ColliderRecord* record_ = nullptr;
};

} // namespace engine
