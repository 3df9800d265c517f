/*
 * Moves the player's capsule with a state machine of four states. Each frame OnFrame reads the
 * input, lets the water level choose between walking and swimming, and hands over to the state's
 * own method. Walk and Swim work out a velocity and pass the motion to MoveBy, which corrects that
 * velocity by what the controller met and calls Land on the ground. Hang and Climb place the
 * capsule directly, without gravity or collision, until Climb ends with a MoveBy. The timers
 * _sinceGrounded and _sinceJumpPressed link frames, so a jump may come slightly late or early.
 */
#include "platformer/player/player_mover.h"

#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_system.h"
#include "engine/render/camera.h"
#include "platformer/input/move_input.h"
#include "platformer/input/touch_button.h"
#include "platformer/input/touch_stick.h"
#include "platformer/libs/play_sound.h"
#include "platformer/libs/tags.h"

#include <cmath>

namespace {

constexpr float kGroundStick = 2.0f;      // units per second pressed into the ground
constexpr float kNever = 1e9f;            // seconds; a timer that has not started
constexpr float kStillSpeed = 0.1f;       // units per second below which the character keeps facing
constexpr float kGrabRisingSpeed = 1.0f;  // units per second; faster upward motion grabs nothing
constexpr float kLeastHang = 0.25f;       // seconds a grab holds before up or down count
constexpr float kRegrabDelay = 0.35f;     // seconds after letting go before a ledge holds again
constexpr float kHandsAboveLedge = 0.15f; // units the capsule top stays above a held ledge
constexpr float kWaterResponse = 6.0f;    // per second: how fast water takes the motion over
constexpr float kSurfaceWindow = 0.3f;    // units below the float depth where a jump leaves water
constexpr float kHeadRoomShare = 0.9f;    // of the radius, for the stand-up test

// Speed that gravity uses up over exactly this height, from v * v = 2 * g * h: height 1.6 at
// gravity 25 gives about 8.94. A negative height counts as 0 to keep the root real.
float JumpSpeed(float height, float gravity) {
    return std::sqrt(2.0f * gravity * std::max(height, 0.0f));
}

engine::Vector3 Flat(engine::Vector3 v) {
    return {v.x, 0.0f, v.z};
}

} // namespace

void PlayerMover::Describe(engine::TypeBuilder<PlayerMover>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("view", &PlayerMover::view);
    t.Field("model", &PlayerMover::model);
    t.Field("stick", &PlayerMover::stick);
    t.Field("jumpButton", &PlayerMover::jumpButton);
    t.Field("crouchButton", &PlayerMover::crouchButton);
    t.Field("jumpSound", &PlayerMover::jumpSound);
    t.Field("splashSound", &PlayerMover::splashSound);
    t.Field("walkSpeed", &PlayerMover::walkSpeed);
    t.Field("runSpeed", &PlayerMover::runSpeed);
    t.Field("crouchSpeed", &PlayerMover::crouchSpeed);
    t.Field("swimSpeed", &PlayerMover::swimSpeed);
    t.Field("acceleration", &PlayerMover::acceleration);
    t.Field("deceleration", &PlayerMover::deceleration);
    t.Field("airControl", &PlayerMover::airControl);
    t.Field("turnSpeed", &PlayerMover::turnSpeed);
    t.Field("gravity", &PlayerMover::gravity);
    t.Field("jumpHeight", &PlayerMover::jumpHeight);
    t.Field("jumpCut", &PlayerMover::jumpCut);
    t.Field("coyoteTime", &PlayerMover::coyoteTime);
    t.Field("jumpBuffer", &PlayerMover::jumpBuffer);
    t.Field("maxFallSpeed", &PlayerMover::maxFallSpeed);
    t.Field("fallDamageSpeed", &PlayerMover::fallDamageSpeed);
    t.Field("crouchHeight", &PlayerMover::crouchHeight);
    t.Field("swimDepth", &PlayerMover::swimDepth);
    t.Field("ledgeReach", &PlayerMover::ledgeReach);
    t.Field("climbTime", &PlayerMover::climbTime);
    t.Private("_controller", &PlayerMover::_controller);
    t.Private("_water", &PlayerMover::_water);
    t.Private("_state", &PlayerMover::_state);
    t.Private("_velocity", &PlayerMover::_velocity);
    t.Private("_crouching", &PlayerMover::_crouching);
    t.Private("_rising", &PlayerMover::_rising);
    t.Private("_sinceGrounded", &PlayerMover::_sinceGrounded);
    t.Private("_sinceJumpPressed", &PlayerMover::_sinceJumpPressed);
    t.Private("_fallSpeed", &PlayerMover::_fallSpeed);
    t.Private("_regrabDelay", &PlayerMover::_regrabDelay);
    t.Private("_hangTimer", &PlayerMover::_hangTimer);
    t.Private("_climbTimer", &PlayerMover::_climbTimer);
    t.Private("_climbFrom", &PlayerMover::_climbFrom);
    t.Private("_climbTo", &PlayerMover::_climbTo);
    t.Private("_ledge", &PlayerMover::_ledge);
    t.Private("_standingHeight", &PlayerMover::_standingHeight);
    t.Private("_standingCenter", &PlayerMover::_standingCenter);
    t.Private("_modelScale", &PlayerMover::_modelScale);
    t.Private("_modelPosition", &PlayerMover::_modelPosition);
    t.Private("_warnedNoView", &PlayerMover::_warnedNoView);
}

bool PlayerMover::grounded() const {
    return _controller != nullptr && _controller->grounded();
}

std::string PlayerMover::FirstBadSetting() const {
    const std::pair<const char*, float> speeds[] = {
        {"walkSpeed", walkSpeed}, {"runSpeed", runSpeed},         {"crouchSpeed", crouchSpeed},
        {"swimSpeed", swimSpeed}, {"acceleration", acceleration}, {"deceleration", deceleration},
        {"gravity", gravity},     {"jumpHeight", jumpHeight},     {"maxFallSpeed", maxFallSpeed},
        {"climbTime", climbTime}};
    for (const auto& [name, value] : speeds) {
        // Negated so that NaN, which fails every comparison, is rejected as well.
        if (!(value >= 0.0f)) {
            return std::string(name) + " must not be negative (" + std::to_string(value) + ")";
        }
    }
    const engine::CharacterController* capsule = object().Get<engine::CharacterController>();
    if (capsule == nullptr) {
        return "needs a CharacterController on its object";
    }
    if (!(capsule->radius() > 0.0f) || !(capsule->height() > 0.0f)) {
        return "the CharacterController's capsule has no size (radius " +
               std::to_string(capsule->radius()) + ", height " + std::to_string(capsule->height()) +
               ")";
    }
    if (!(crouchHeight > 0.0f) || crouchHeight > capsule->height()) {
        return "crouchHeight must lie above 0 and up to the capsule's height (" +
               std::to_string(crouchHeight) + ")";
    }
    return {};
}

void PlayerMover::OnBegin() {
    const std::string bad = FirstBadSetting();
    if (!bad.empty()) {
        world().log.Error("PlayerMover on '" + object().Path() + "': " + bad +
                          "; the character stays put");
        SetEnabled(false);
        return;
    }
    // Stored only after the settings pass. It stays null otherwise, which grounded() and Teleport
    // test for but controller() does not.
    _controller = object().Get<engine::CharacterController>();
    _standingHeight = _controller->height();
    _standingCenter = _controller->center();
    if (model != nullptr) {
        _modelScale = model->localScale();
        _modelPosition = model->localPosition();
    }
}

engine::CharacterController& PlayerMover::controller() const {
    return *_controller;
}

MoveInput PlayerMover::ReadInput() {
    return MoveInput::Read(engine::InputSystem::Of(world()), stick.Get(), jumpButton.Get(),
                           crouchButton.Get());
}

engine::Vector3 PlayerMover::GroundDirection(engine::Vector2 stick) {
    if (engine::SqrMagnitude(stick) == 0.0f) {
        return {};
    }
    const engine::Transform* heading = view.Get();
    if (heading == nullptr) {
        if (const engine::Camera* main = engine::Camera::Main(world())) {
            heading = &main->transform();
        }
    }
    engine::Vector3 forward(0.0f, 0.0f, 1.0f);
    if (heading != nullptr) {
        forward = engine::Normalize(Flat(heading->forward()));
        // A view straight down or up has no level forward part; its up vector then gives the
        // heading.
        if (engine::SqrMagnitude(forward) == 0.0f) {
            forward = engine::Normalize(Flat(heading->up()));
        }
    } else if (!_warnedNoView) {
        _warnedNoView = true;
        world().log.Warning("PlayerMover on '" + object().Path() +
                            "': no camera, so input moves along the world axes");
    }
    const engine::Vector3 right = engine::Cross(engine::Vector3::Up(), forward);
    // The stick's length is kept, so half a push walks at half speed. With forward along +z, right
    // is +x and stick (1, 0) gives (1, 0, 0).
    return forward * stick.y + right * stick.x;
}

void PlayerMover::OnFrame() {
    const float dt = world().clock.frameTime();
    if (dt <= 0.0f) {
        return;
    }
    const MoveInput input = ReadInput();
    // Set before the state runs and aged after it, so a press counts as 0 seconds old in its own
    // frame. It is noted in every state, not just while walking.
    _sinceJumpPressed = input.jumpPressed ? 0.0f : _sinceJumpPressed;
    _regrabDelay = std::max(0.0f, _regrabDelay - dt);
    if (_state == MoveState::Walking || _state == MoveState::Swimming) {
        // The switch lies at half the float depth: with swimDepth 0.45 swimming starts 0.225 below
        // the surface, while the body comes to rest at 0.45, well clear of the limit. Hanging and
        // climbing ignore water.
        const bool swimming =
            _water != nullptr && controller().WorldCenter().y < WaterTop() - swimDepth * 0.5f;
        if (swimming && _state == MoveState::Walking) {
            PlaySound(world(), splashSound, transform().position());
        }
        _state = swimming ? MoveState::Swimming : MoveState::Walking;
    }
    switch (_state) {
    case MoveState::Walking:
        Walk(input, dt);
        break;
    case MoveState::Swimming:
        Swim(input, dt);
        break;
    case MoveState::Hanging:
        Hang(input, dt);
        break;
    case MoveState::Climbing:
        Climb(dt);
        break;
    }
    _sinceJumpPressed = std::min(_sinceJumpPressed + dt, kNever);
}

float PlayerMover::FlatRate(bool accelerating, bool onGround) const {
    // Deceleration applies only when the goal is zero; slowing from a run to a walk still uses
    // acceleration. At 40 and a 0.02 s frame the speed changes by 0.8 on the ground, or 0.32 in
    // the air with airControl 0.4.
    const float rate = accelerating ? acceleration : deceleration;
    return onGround ? rate : rate * std::clamp(airControl, 0.0f, 1.0f);
}

void PlayerMover::Walk(const MoveInput& input, float dt) {
    UpdateCrouch(input.crouchHeld);
    const bool onGround = grounded();
    const engine::Vector3 direction = GroundDirection(input.move);
    const float speed = _crouching ? crouchSpeed : (input.run ? runSpeed : walkSpeed);
    const engine::Vector3 goal = direction * speed;
    const engine::Vector3 flat = engine::MoveTowards(
        Flat(_velocity), goal, FlatRate(engine::SqrMagnitude(goal) > 0.0f, onGround) * dt);

    float vy = _velocity.y;
    // Both timers must be fresh: a press 0.1 s before landing, or 0.1 s after walking off an edge,
    // still jumps with the default 0.12 s windows. Under a low ceiling a crouched character cannot
    // jump, as it has to stand up first.
    const bool mayJump = _sinceGrounded <= coyoteTime && _sinceJumpPressed <= jumpBuffer &&
                         (!_crouching || HasHeadRoom());
    if (mayJump) {
        UpdateCrouch(false);
        vy = JumpSpeed(jumpHeight, gravity);
        PlaySound(world(), jumpSound, transform().position());
        _rising = true;
        // Using up both timers keeps one press, or one stretch of coyote time, from giving a
        // second jump in the air.
        _sinceGrounded = kNever;
        _sinceJumpPressed = kNever;
    } else if (onGround && vy <= 0.0f) {
        // A steady push down keeps the controller in contact with the floor. Land sets the
        // downward speed back to 0 afterwards, so it does not build up.
        vy = -kGroundStick;
    }
    // Clearing _rising lets the cut happen once per jump. A buffered jump whose key is already up
    // is cut in its first frame, from about 8.94 to 4.02, and becomes a short hop.
    if (_rising && !input.jumpHeld && vy > 0.0f) {
        vy *= std::clamp(jumpCut, 0.0f, 1.0f);
        _rising = false;
    }
    // Constant gravity moves the centre by the mean of the speeds before and after.
    const float nextVy = std::max(vy - gravity * dt, -maxFallSpeed);
    // In the air the mean speed makes the jump height independent of the frame rate: 8.94 falls to
    // 8.44 in 0.02 s, so the rise is 8.69 * 0.02, about 0.17. On the ground only the push down
    // counts.
    const float drop = onGround && !mayJump ? vy * dt : (vy + nextVy) * 0.5f * dt;
    _velocity = {flat.x, nextVy, flat.z};
    MoveBy({flat.x * dt, drop, flat.z * dt});
    TurnTowards(flat, dt);
    // Asked again because MoveBy has just changed the contact. The input direction is passed, not
    // the velocity, so a character with no input grabs nothing.
    if (!grounded() && _velocity.y < kGrabRisingSpeed && _regrabDelay <= 0.0f && !_crouching) {
        TryGrabLedge(direction);
    }
}

void PlayerMover::MoveBy(engine::Vector3 motion) {
    const float fallingAt = -_velocity.y;
    const engine::MoveSides sides = controller().Move(motion);
    // What walls and steps let through, so a blocked walk starts again from rest.
    const engine::Vector3 moved = controller().velocity();
    // Only the level part is taken from the controller; the vertical speed stays the one worked
    // out by Walk or Swim.
    _velocity.x = moved.x;
    _velocity.z = moved.z;
    // A bumped ceiling ends the rise at once; otherwise the character would hang there until
    // gravity had used up the speed.
    if (engine::HasFlag(sides, engine::MoveSides::Above) && _velocity.y > 0.0f) {
        _velocity.y = 0.0f;
        _rising = false;
    }
    _fallSpeed = std::max(_fallSpeed, fallingAt);
    if (controller().grounded()) {
        Land();
    } else {
        _sinceGrounded = std::min(_sinceGrounded + world().clock.frameTime(), kNever);
    }
}

void PlayerMover::Land() {
    // Land runs in every grounded frame, and a time above 0 marks the first one after being
    // airborne. At gravity 25 a fall from rest passes 18 after about 6.5 units. The call may end
    // in a respawn, and so in Teleport, before it returns.
    if (_sinceGrounded > 0.0f && fallDamageSpeed > 0.0f && _fallSpeed > fallDamageSpeed) {
        object().Call(kDamageMessage, 1);
    }
    _fallSpeed = 0.0f;
    _sinceGrounded = 0.0f;
    _rising = false;
    _velocity.y = std::max(_velocity.y, 0.0f);
}

void PlayerMover::TurnTowards(engine::Vector3 direction, float dt) {
    if (engine::Magnitude(direction) < kStillSpeed) {
        return;
    }
    const float yaw = transform().angles().y;
    // atan2 takes x first because yaw 0 faces +z and 90 faces +x. At 720 degrees per second a 0.02
    // s frame turns by at most 14.4 degrees.
    const float goal = std::atan2(direction.x, direction.z) / engine::kDeg2Rad;
    const float step = std::max(turnSpeed, 0.0f) * dt;
    const float turn = std::clamp(engine::DeltaAngle(yaw, goal), -step, step);
    transform().SetRotation(engine::Quaternion::Euler(0.0f, yaw + turn, 0.0f));
}

void PlayerMover::UpdateCrouch(bool wanted) {
    if (wanted && !_crouching) {
        SetCapsuleHeight(crouchHeight);
        _crouching = true;
    } else if (!wanted && _crouching && HasHeadRoom()) {
        SetCapsuleHeight(_standingHeight);
        _crouching = false;
    }
}

// Moves the centre down by half the lost height so the feet stay in place: from 2 to 1.1 it drops
// by 0.45 and the model shrinks to 0.55. Working from the stored standing values keeps repeated
// changes from adding up.
void PlayerMover::SetCapsuleHeight(float height) {
    const float lowered = (_standingHeight - height) / 2.0f;
    controller().SetHeight(height);
    controller().SetCenter(_standingCenter - engine::Vector3(0.0f, lowered, 0.0f));
    if (model != nullptr) {
        const float share = height / _standingHeight;
        model->SetLocalScale({_modelScale.x, _modelScale.y * share, _modelScale.z});
        model->SetLocalPosition(_modelPosition - engine::Vector3(0.0f, lowered, 0.0f));
    }
}

// Tests a sphere where the standing capsule's upper cap would be: with height 2 and radius 0.5 its
// middle lies 0.5 above the standing centre. The slightly smaller radius keeps walls beside the
// character from counting as a ceiling.
bool PlayerMover::HasHeadRoom() const {
    const engine::CharacterController& capsule = controller();
    const engine::Vector3 standing = transform().PointToWorld(_standingCenter);
    const engine::Vector3 head =
        standing + engine::Vector3(0.0f, _standingHeight / 2.0f - capsule.radius(), 0.0f);
    for (engine::Collider* found :
         engine::PhysicsSystem::Of(world()).FindInSphere(head, capsule.radius() * kHeadRoomShare)) {
        if (!found->trigger() && &found->object() != &object()) {
            return false;
        }
    }
    return true;
}

float PlayerMover::WaterTop() const {
    // Without water the surface lies so far down that the centre is never below it.
    return _water == nullptr ? -kNever : _water->bounds().max().y;
}

void PlayerMover::Swim(const MoveInput& input, float dt) {
    UpdateCrouch(false);
    const engine::Vector3 direction = GroundDirection(input.move);
    const float centre = controller().WorldCenter().y;
    const float floatAt = WaterTop() - swimDepth;
    // The exponential gives the same blend at any frame rate: about 0.11 for a 0.02 s frame, and
    // the same again for two frames of 0.01 s.
    const float follow = 1.0f - std::exp(-kWaterResponse * dt);
    // Left alone, the body drifts to the float depth at no more than half swimSpeed: 0.25 below it
    // the goal is 0.75 upwards. Crouch dives at full speed and wins over jump, which rises without
    // the halving.
    float goalVy = std::clamp((floatAt - centre) * kWaterResponse, -swimSpeed, swimSpeed) * 0.5f;
    if (input.crouchHeld) {
        goalVy = -swimSpeed;
    } else if (input.jumpHeld) {
        goalVy = std::min(swimSpeed, (floatAt - centre) * kWaterResponse);
    }
    engine::Vector3 next = engine::Lerp(_velocity, direction * swimSpeed, follow);
    next.y = engine::LerpUnclamped(_velocity.y, goalVy, follow);
    // With swimDepth 0.45 the centre must be less than 0.75 below the surface; deeper down a press
    // only swims upwards.
    if (input.jumpPressed && centre > floatAt - kSurfaceWindow) {
        next.y = JumpSpeed(jumpHeight, gravity);
        PlaySound(world(), jumpSound, transform().position());
        _state = MoveState::Walking;
        _rising = true;
    }
    _velocity = next;
    // Cleared before the move so an earlier fall does not count at the bottom, and after it so
    // sinking does not count on a later landing.
    _fallSpeed = 0.0f;
    MoveBy(next * dt);
    _fallSpeed = 0.0f;
    TurnTowards(Flat(next), dt);
}

void PlayerMover::TryGrabLedge(engine::Vector3 direction) {
    if (engine::SqrMagnitude(direction) == 0.0f) {
        return;
    }
    const engine::CharacterController& capsule = controller();
    LedgeSearch search;
    search.centre = capsule.WorldCenter();
    search.height = capsule.height();
    search.radius = capsule.radius();
    search.direction = engine::Normalize(direction);
    search.reach = ledgeReach;
    // Turns the controller's slope limit into the least upward share of a normal: 45 degrees gives
    // about 0.71.
    search.walkable = std::cos(capsule.maxSlope * engine::kDeg2Rad);
    if (!FindLedge(world(), object(), search, _ledge)) {
        return;
    }
    _state = MoveState::Hanging;
    _hangTimer = 0.0f;
    _velocity = {};
    _rising = false;
    _fallSpeed = 0.0f;
    // For an edge at 3 and a capsule of height 2 the centre goes to 2.15, which puts the top at
    // 3.15, just above the ledge.
    const float hangY = _ledge.edge.y + kHandsAboveLedge - capsule.height() / 2.0f;
    const engine::Vector3 against = _ledge.edge + _ledge.normal * (capsule.radius() + capsule.skin);
    PlaceCentre({against.x, hangY, against.z});
    const engine::Vector3 facing = _ledge.normal * -1.0f;
    transform().SetRotation(
        engine::Quaternion::Euler(0.0f, std::atan2(facing.x, facing.z) / engine::kDeg2Rad, 0.0f));
}

void PlayerMover::Hang(const MoveInput& input, float dt) {
    _hangTimer += dt;
    // The push towards the wall that led to the grab is often still held, and would start the
    // climb at once.
    if (_hangTimer < kLeastHang) {
        return;
    }
    if (input.move.y > 0.5f || input.jumpPressed) {
        const engine::CharacterController& capsule = controller();
        _state = MoveState::Climbing;
        _climbTimer = 0.0f;
        _climbFrom = capsule.WorldCenter();
        // The goal lies past the edge by radius and skin, and high enough for the feet to stand
        // just above the top.
        _climbTo = _ledge.edge - _ledge.normal * (capsule.radius() + capsule.skin) +
                   engine::Vector3(0.0f, capsule.height() / 2.0f + capsule.skin, 0.0f);
    } else if (input.move.y < -0.5f || input.crouchPressed) {
        _state = MoveState::Walking;
        // Without the delay the next frame could catch the same ledge again, and without kNever a
        // recent step off the ground could still allow a jump.
        _regrabDelay = kRegrabDelay;
        _sinceGrounded = kNever;
    }
}

void PlayerMover::Climb(float dt) {
    _climbTimer += dt;
    // With climbTime 0.4, 0.1 s gives t 0.25, half the rise and no way forward; 0.3 s gives the
    // full rise and half the way over. A climbTime of 0 finishes in one frame.
    const float t = climbTime > 0.0f ? engine::Clamp01(_climbTimer / climbTime) : 1.0f;
    // Up first, then over the edge.
    const float up = engine::Clamp01(t * 2.0f);
    const float over = engine::Clamp01(t * 2.0f - 1.0f);
    PlaceCentre({engine::LerpUnclamped(_climbFrom.x, _climbTo.x, over),
                 engine::LerpUnclamped(_climbFrom.y, _climbTo.y, up),
                 engine::LerpUnclamped(_climbFrom.z, _climbTo.z, over)});
    if (t >= 1.0f) {
        _state = MoveState::Walking;
        _velocity = {};
        // A small move down through the controller lets it find the ledge, so that Land can run
        // and the next Walk starts grounded.
        MoveBy({0.0f, -kGroundStick * dt, 0.0f});
    }
}

void PlayerMover::PlaceCentre(engine::Vector3 centre) {
    // Shifts the object by the capsule's offset from the goal, since the object's origin need not
    // be the capsule's centre.
    transform().SetPosition(transform().position() + (centre - controller().WorldCenter()));
}

void PlayerMover::Launch(engine::Vector3 velocity) {
    _velocity = velocity;
    _state = MoveState::Walking;
    _rising = false;
    // Rules out a coyote jump that would replace the launch speed, while the cleared _rising keeps
    // a released jump key from cutting it.
    _sinceGrounded = kNever;
    _fallSpeed = 0.0f;
}

void PlayerMover::Teleport(engine::Vector3 position) {
    transform().SetPosition(position);
    _velocity = {};
    _state = MoveState::Walking;
    _rising = false;
    _fallSpeed = 0.0f;
    // Drops a buffered press, which could otherwise make the character jump at its new place.
    _sinceJumpPressed = kNever;
    // Stands up without a head room test, so the target must have space for the full height.
    if (_crouching && _controller != nullptr) {
        SetCapsuleHeight(_standingHeight);
        _crouching = false;
    }
}

void PlayerMover::OnOverlapEnter(engine::Collider& other) {
    OnOverlapStay(other);
}

void PlayerMover::OnOverlapStay(engine::Collider& other) {
    // Where volumes overlap, the last one reported counts. Since staying reports too, leaving one
    // volume lets the other take over again.
    if (other.object().HasTag(kWaterTag)) {
        _water = &other;
    }
}

void PlayerMover::OnOverlapLeave(engine::Collider& other) {
    // Leaving a volume other than the remembered one must not end the swim.
    if (_water.Get() == &other) {
        _water = nullptr;
    }
}
