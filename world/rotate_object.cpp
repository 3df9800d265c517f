/*
 * Records the creation time, waits out the delay, then adds a turn each frame at a rate that
 * closes in on its goal.
 */
#include "world/rotate_object.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"

void RotateObject::Describe(engine::TypeBuilder<RotateObject>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("RotateOffset", &RotateObject::RotateOffset);
    t.Private("RotateMulti", &RotateObject::RotateMulti);
    t.Field("m_delay", &RotateObject::m_delay);
    t.Private("m_Time", &RotateObject::m_Time);
}

void RotateObject::OnCreate() {
    m_Time = world().clock.gameTime();
}

void RotateObject::OnFrame() {
    if (world().clock.gameTime() < m_Time + m_delay) {
        return;
    }
    // Clamped so that a frame longer than one second lands on the goal rate instead of passing it.
    const float t = engine::Clamp01(world().clock.frameTime());
    // Covers the fraction t of the remaining gap: with a goal of 10 and t of 0.02, the rate goes
    // 0, 0.2, 0.396.
    RotateMulti = RotateMulti + (RotateOffset - RotateMulti) * t;
    engine::Transform& placement = transform();
    placement.SetLocalRotation(placement.localRotation() * engine::Quaternion::Euler(RotateMulti));
}
