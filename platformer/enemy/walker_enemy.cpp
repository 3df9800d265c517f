/*
 * Runs a walker that patrols, chases and can be stomped, all from one frame step. OnFrame finds
 * the player, gets a goal, checks for a ledge, moves the controller, settles any contact with the
 * player and then turns. Goal also sets the chasing flag that picks the speed, so it has to run
 * before the speed is read. The defeated flag ends this work, and the player camera reads it too,
 * to refuse or drop a lock.
 */
#include "platformer/enemy/walker_enemy.h"

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "platformer/libs/play_sound.h"
#include "platformer/libs/solid_ray.h"
#include "platformer/libs/tags.h"
#include "platformer/player/player_mover.h"
#include "platformer/world/hurt_player.h"

#include <cmath>

namespace {

constexpr float kArrival = 0.3f;        // units from a patrol point that count as there
constexpr float kRemoveAfter = 0.6f;    // seconds a defeated walker stays, squashed
constexpr float kSquash = 0.25f;        // of its height left when defeated
constexpr float kSquashSpread = 1.3f;   // of its width when defeated
constexpr float kEyeHeight = 0.4f;      // units above the centre it looks from
constexpr float kStompRising = 0.5f;    // units per second; a player rising faster is not stomping
constexpr float kGroundStick = 2.0f;    // units per second pressed into the ground
constexpr float kMostFallSpeed = 20.0f; // units per second
constexpr float kEdgeLook = 0.2f;       // units past its radius it looks for ground ahead
constexpr float kEdgeDrop = 0.8f;       // units below its feet that still count as ground

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

void WalkerEnemy::Describe(engine::TypeBuilder<WalkerEnemy>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("pointA", &WalkerEnemy::pointA);
    t.Field("pointB", &WalkerEnemy::pointB);
    t.Field("patrolSpeed", &WalkerEnemy::patrolSpeed);
    t.Field("chaseSpeed", &WalkerEnemy::chaseSpeed);
    t.Field("sightRadius", &WalkerEnemy::sightRadius);
    t.Field("wakeRadius", &WalkerEnemy::wakeRadius);
    t.Field("turnSpeed", &WalkerEnemy::turnSpeed);
    t.Field("gravity", &WalkerEnemy::gravity);
    t.Field("damage", &WalkerEnemy::damage);
    t.Field("knockback", &WalkerEnemy::knockback);
    t.Field("knockUp", &WalkerEnemy::knockUp);
    t.Field("stompBounce", &WalkerEnemy::stompBounce);
    t.Field("stompMargin", &WalkerEnemy::stompMargin);
    t.Field("touchReach", &WalkerEnemy::touchReach);
    t.Field("model", &WalkerEnemy::model);
    t.Field("stompSound", &WalkerEnemy::stompSound);
    t.Field("defeated", &WalkerEnemy::defeated);
    t.Private("_controller", &WalkerEnemy::_controller);
    t.Private("_player", &WalkerEnemy::_player);
    t.Private("_towardsB", &WalkerEnemy::_towardsB);
    t.Private("_chasing", &WalkerEnemy::_chasing);
    t.Private("_fallSpeed", &WalkerEnemy::_fallSpeed);
}

void WalkerEnemy::OnBegin() {
    _controller = object().Get<engine::CharacterController>();
    if (_controller == nullptr) {
        // The other methods use _controller unchecked, so the behaviour is switched off when it is
        // missing.
        world().log.Error("WalkerEnemy on '" + object().Path() +
                          "': needs a CharacterController on its object; it stands still");
        SetEnabled(false);
        return;
    }
    // A negative speed would make the step negative and walk the enemy away from its goal.
    if (patrolSpeed < 0.0f || chaseSpeed < 0.0f || sightRadius < 0.0f) {
        world().log.Error("WalkerEnemy on '" + object().Path() +
                          "': patrolSpeed, chaseSpeed and sightRadius must not be negative; it "
                          "stands still");
        SetEnabled(false);
    }
}

// The ray runs from just above the walker's centre to the player's position and skips the walker
// itself. The player is seen if nothing solid is hit, or if what is hit belongs to the player,
// whose own collider may lie in front of that position.
bool WalkerEnemy::SeesPlayer() const {
    if (_player == nullptr) {
        return false;
    }
    const engine::Vector3 eye = transform().position() + engine::Vector3(0.0f, kEyeHeight, 0.0f);
    const engine::Vector3 target = _player->position();
    const float distance = engine::Distance(eye, target);
    if (distance > sightRadius) {
        return false;
    }
    engine::RayHit hit;
    return !CastSolidRay(world(), {eye, target - eye}, distance, &object(), hit) ||
           hit.collider->transform().IsDescendantOf(*_player);
}

bool WalkerEnemy::GroundAhead(engine::Vector3 walk) const {
    // No walk means no ledge to fear, and a zero vector has no direction to normalize.
    if (engine::SqrMagnitude(walk) == 0.0f) {
        return true;
    }
    // Only the direction of the walk counts. The probe starts past the controller's edge, so the
    // walker stops before its body is over the drop.
    const engine::Vector3 ahead =
        transform().position() + engine::Normalize(walk) * (_controller->radius() + kEdgeLook);
    engine::RayHit hit;
    // The ray starts at the object's position, so half the height reaches the feet. A controller
    // 1.8 high is probed 0.9 + 0.8 = 1.7 units down, which lets it take low steps.
    return CastSolidRay(world(), {ahead, engine::Vector3(0.0f, -1.0f, 0.0f)},
                        _controller->height() / 2.0f + kEdgeDrop, &object(), hit);
}

void WalkerEnemy::FindPlayer() {
    // The tag search runs only while no player is known; afterwards the stored reference is
    // reused.
    if (_player == nullptr) {
        if (engine::SceneObject* player = world().FindByTag(kPlayerTag)) {
            _player = &player->transform();
        }
    }
}

// Updates _chasing and, on arrival, the patrol direction, so call it once per frame. A chase
// leaves the patrol direction alone, and the walker then resumes towards the same end.
engine::Vector3 WalkerEnemy::Goal() {
    _chasing = SeesPlayer();
    if (_chasing) {
        return _player->position();
    }
    // Arrival is measured on the level, so a patrol point set above or below the ground can still
    // be reached.
    const engine::Vector3 at = Flat(transform().position());
    if (engine::Distance(at, Flat(_towardsB ? pointB : pointA)) <= kArrival) {
        _towardsB = !_towardsB;
    }
    return _towardsB ? pointB : pointA;
}

void WalkerEnemy::OnFrame() {
    const float dt = world().clock.frameTime();
    // With no time passed there is nothing to move, and contact with the player isn't tested
    // either.
    if (defeated || dt <= 0.0f) {
        return;
    }
    FindPlayer();
    const bool asleep = _player == nullptr ||
                        engine::Distance(_player->position(), transform().position()) > wakeRadius;
    // An airborne walker keeps updating even when the player is far off or unknown, so that it
    // lands before it rests.
    if (asleep && _controller->grounded()) {
        return;
    }
    const engine::Vector3 toGoal = Flat(Goal() - transform().position());
    const float speed = _chasing ? chaseSpeed : patrolSpeed;
    const float distance = engine::Magnitude(toGoal);
    // Capped at the remaining distance so it can't overshoot and jitter about the goal: at 3.2
    // units per second and 0.05 seconds the step is 0.16, but only 0.1 if that is all that's left.
    const float step = std::min(speed * dt, distance);
    engine::Vector3 walk = distance > 0.0f ? toGoal / distance * step : engine::Vector3();
    // In the air the probe could find no ground and would cancel the walk, so it is used only when
    // grounded.
    if (_controller->grounded() && !GroundAhead(walk)) {
        walk = {};
    }
    // Positive is downwards. On the ground it is held at a small constant that keeps the
    // controller pressed down; in the air it grows from there, from 2 to 2.5 after 0.02 seconds at
    // gravity 25, up to the cap.
    _fallSpeed = _controller->grounded() ? kGroundStick
                                         : std::min(_fallSpeed + gravity * dt, kMostFallSpeed);
    _controller->Move(walk + engine::Vector3(0.0f, -_fallSpeed * dt, 0.0f));
    // Comes after the move, so contact is judged from where the walker now stands.
    MeetPlayer();
    // At the goal there is no direction to face, and atan2 of zeros would turn it to yaw 0.
    if (distance > 0.0f) {
        const float yaw = transform().angles().y;
        const float goal = std::atan2(toGoal.x, toGoal.z) / engine::kDeg2Rad;
        // The most it may turn this frame either way: 360 degrees per second over 0.02 seconds is
        // 7.2 degrees.
        const float turn = turnSpeed * dt;
        transform().SetRotation(engine::Quaternion::Euler(
            0.0f, yaw + std::clamp(engine::DeltaAngle(yaw, goal), -turn, turn), 0.0f));
    }
}

bool WalkerEnemy::Touches(const engine::CharacterController& body) const {
    const engine::Vector3 own = _controller->WorldCenter();
    const engine::Vector3 other = body.WorldCenter();
    // Half the length of the capsule's straight axis, without the round ends; zero when the height
    // is no more than the diameter, which leaves a sphere.
    const float ownReach = std::max(0.0f, _controller->height() / 2.0f - _controller->radius());
    const float otherReach = std::max(0.0f, body.height() / 2.0f - body.radius());
    // Both capsules stand upright: the nearest points of their axes.
    const float level = engine::Magnitude(Flat(other - own));
    // The vertical gap between the two axes, zero where they overlap in height. With centres 1.5
    // apart and both reaches 0.5, 0.5 remains; with 0.3 on the level the gap is about 0.58.
    const float upright = std::max(0.0f, std::fabs(other.y - own.y) - ownReach - otherReach);
    const float gap = std::sqrt(level * level + upright * upright);
    return gap <= _controller->radius() + body.radius() + touchReach;
}

void WalkerEnemy::MeetPlayer() {
    if (_player == nullptr) {
        return;
    }
    engine::SceneObject& player = _player->object();
    PlayerMover* mover = player.Get<PlayerMover>();
    const engine::CharacterController* body = player.Get<engine::CharacterController>();
    if (mover == nullptr || body == nullptr || !Touches(*body)) {
        return;
    }
    const float feet = body->WorldCenter().y - body->height() / 2.0f;
    // A stomp needs feet high enough and a player who isn't jumping up. Otherwise a jump begun
    // beside the walker could count as one.
    if (feet >= transform().position().y + stompMargin && mover->velocity().y <= kStompRising) {
        Defeat();
        // The level speed is kept and only the vertical part is replaced, so the player bounces on
        // in the same direction.
        const engine::Vector3 carried = mover->velocity();
        mover->Launch({carried.x, stompBounce, carried.z});
        return;
    }
    HurtPlayer(player, damage, transform().position(), knockback, knockUp);
}

void WalkerEnemy::Defeat() {
    // Stops OnFrame from the next frame on, which also keeps Defeat from running twice and
    // squashing the model again.
    defeated = true;
    PlaySound(world(), stompSound, transform().position());
    _controller->SetEnabled(false);
    if (model != nullptr) {
        const engine::Vector3 scale = model->localScale();
        // Multiplies the model's present scale: (1, 1, 1) becomes (1.3, 0.25, 1.3).
        model->SetLocalScale({scale.x * kSquashSpread, scale.y * kSquash, scale.z * kSquashSpread});
    }
    world().log.Info("WalkerEnemy '" + object().Path() + "' stomped");
    world().Destroy(&object(), kRemoveAfter);
}
