/*
 * Moves the player from held keys, trails a camera behind a tagged object and creates the player
 * from a template. The walker turns keys into a floor direction, steps along it and clamps the
 * result to its area. The camera keeps a reference to its target and searches by tag again
 * whenever that reference is empty, so the target may appear after the camera does.
 */
#include "triggerbox/gallery/walker.h"

#include "common/math_helpers.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

namespace Quillon::Demo {

namespace {

float Axis(const engine::InputSystem& input, engine::Key minus, engine::Key minusToo,
           engine::Key plus, engine::Key plusToo) {
    float value = 0.0f;
    // Either key of a pair counts once, and opposite directions held together cancel to 0.
    value -= input.KeyHeld(minus) || input.KeyHeld(minusToo) ? 1.0f : 0.0f;
    value += input.KeyHeld(plus) || input.KeyHeld(plusToo) ? 1.0f : 0.0f;
    return value;
}

} // namespace

void Walker::Describe(engine::TypeBuilder<Walker>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("speed", &Walker::speed);
    t.Field("forward", &Walker::forward);
    t.Field("areaMin", &Walker::areaMin);
    t.Field("areaMax", &Walker::areaMax);
}

void Walker::OnFrame() {
    using engine::Key;
    const engine::InputSystem& input = engine::InputSystem::Of(world());
    const float across = Axis(input, Key::A, Key::ArrowLeft, Key::D, Key::ArrowRight);
    const float ahead = Axis(input, Key::S, Key::ArrowDown, Key::W, Key::ArrowUp);
    const engine::Vector3 ahead3 = engine::Normalize(engine::Vector3{forward.x, 0.0f, forward.z});
    // A quarter turn on the floor: forward (0, 0, 1) gives right (1, 0, 0).
    const engine::Vector3 right{ahead3.z, 0.0f, -ahead3.x};
    // Normalized again so that a diagonal is no faster: W with D gives about (0.71, 0, 0.71), not
    // a length of 1.41.
    const engine::Vector3 direction = engine::Normalize(ahead3 * ahead + right * across);
    if (engine::SqrMagnitude(direction) == 0.0f) {
        // Without input the object keeps its last facing, as there is no direction to look along.
        return;
    }
    engine::Vector3 position =
        transform().position() + direction * (speed * world().clock.frameTime());
    position.x = engine::Clamp(position.x, areaMin.x, areaMax.x);
    // The area is a Vector2, so its y holds the limit for world z.
    position.z = engine::Clamp(position.z, areaMin.y, areaMax.y);
    transform().SetPlacement(position, engine::Quaternion::LookRotation(direction));
}

void FollowCamera::Describe(engine::TypeBuilder<FollowCamera>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("targetTag", &FollowCamera::targetTag);
    t.Private("target", &FollowCamera::target);
    t.Field("offset", &FollowCamera::offset);
    t.Field("lookHeight", &FollowCamera::lookHeight);
    t.Field("catchUp", &FollowCamera::catchUp);
}

bool FollowCamera::FindTarget() {
    if (!target) {
        if (engine::SceneObject* found = world().FindByTag(targetTag)) {
            target = &found->transform();
        }
    }
    return static_cast<bool>(target);
}

void FollowCamera::OnBegin() {
    if (FindTarget()) {
        // Starts right at the offset; easing applies only to later frames.
        transform().SetPosition(target->position() + offset);
    }
}

void FollowCamera::OnAfterAnimation() {
    if (!FindTarget()) {
        return;
    }
    const engine::Vector3 goal = target->position() + offset;
    // At catchUp 4, a 0.02 s frame closes 8% of the remaining distance; from 0.25 s up the clamp
    // lands the camera on the goal instead of past it.
    const float share = engine::Clamp01(catchUp * world().clock.frameTime());
    transform().SetPosition(engine::Lerp(transform().position(), goal, share));
    // Aimed after the move, since the view direction depends on the new position.
    transform().LookAt(target->position() + engine::Vector3{0.0f, lookHeight, 0.0f},
                       engine::Vector3::Up());
}

void PlayerSlot::Describe(engine::TypeBuilder<PlayerSlot>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("player", &PlayerSlot::player);
}

void PlayerSlot::OnCreate() {
    // The template reference must be set, as it is dereferenced here.
    world().Instantiate(*player, &transform());
}

} // namespace Quillon::Demo
