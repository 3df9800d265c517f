#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/field_traits.h"
#include "engine/core/scene_object.h"
#include "platformer/player/ledge.h"

#include <array>

namespace engine {
class CharacterController;
class Collider;
} // namespace engine
class TouchStick;
class TouchButton;
struct MoveInput;

enum class MoveState { Walking, Swimming, Hanging, Climbing };

template <> struct engine::EnumNames<MoveState> {
    static constexpr std::array entries{
        EnumEntry<MoveState>{MoveState::Walking, "Walking"},
        EnumEntry<MoveState>{MoveState::Swimming, "Swimming"},
        EnumEntry<MoveState>{MoveState::Hanging, "Hanging"},
        EnumEntry<MoveState>{MoveState::Climbing, "Climbing"},
    };
};

// The player character of the 3D levels, on the character controller of its object: walks
// and runs relative to the camera, turns towards its motion, jumps, crouches, swims in water
// volumes (triggers tagged "Water") and hangs from and climbs onto ledges.
class PlayerMover : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PlayerMover>& t);

    engine::Ref<engine::Transform> view;  // whose heading turns the input; empty: main camera
    engine::Ref<engine::Transform> model; // the drawn body, lowered while crouching
    engine::Ref<TouchStick> stick;
    engine::Ref<TouchButton> jumpButton;
    engine::Ref<TouchButton> crouchButton;
    engine::Ref<engine::AudioClip> jumpSound;
    engine::Ref<engine::AudioClip> splashSound;
    float walkSpeed = 4.0f;        // units per second
    float runSpeed = 7.0f;         // units per second
    float crouchSpeed = 2.0f;      // units per second
    float swimSpeed = 3.0f;        // units per second
    float acceleration = 40.0f;    // units per second per second, on the ground
    float deceleration = 50.0f;    // units per second per second, on the ground
    float airControl = 0.4f;       // share of acceleration and deceleration left in the air
    float turnSpeed = 720.0f;      // degrees per second
    float gravity = 25.0f;         // units per second per second
    float jumpHeight = 1.6f;       // units the centre rises with the key held to the top
    float jumpCut = 0.45f;         // share of the rising speed kept when the key is let go
    float coyoteTime = 0.12f;      // seconds after leaving the ground that a jump still works
    float jumpBuffer = 0.12f;      // seconds a press before landing is kept
    float maxFallSpeed = 20.0f;    // units per second
    float fallDamageSpeed = 18.0f; // landing faster costs a heart; 0: never
    float crouchHeight = 1.1f;     // units
    float swimDepth = 0.45f;       // units the centre floats below the surface
    float ledgeReach = 0.4f;       // units in front of the capsule where ledges are found
    float climbTime = 0.4f;        // seconds from hanging to standing on the ledge

    engine::Vector3 velocity() const { return _velocity; }
    MoveState state() const { return _state; }
    bool crouching() const { return _crouching; }
    bool grounded() const;

    // Sends the character off at this velocity, out of any hold (stomps, knock-backs, pads).
    void Launch(engine::Vector3 velocity);
    // Puts the character here at rest, standing (respawns, teleports).
    void Teleport(engine::Vector3 position);

    void OnBegin() override;
    void OnFrame() override;
    void OnOverlapEnter(engine::Collider& other) override;
    void OnOverlapStay(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;

private:
    // The first setting that cannot work, as a log text, or empty.
    std::string FirstBadSetting() const;
    engine::CharacterController& controller() const;
    MoveInput ReadInput();
    engine::Vector3 GroundDirection(engine::Vector2 stick);
    void Walk(const MoveInput& input, float dt);
    void Swim(const MoveInput& input, float dt);
    void Hang(const MoveInput& input, float dt);
    void Climb(float dt);
    void UpdateCrouch(bool wanted);
    void SetCapsuleHeight(float height);
    bool HasHeadRoom() const;
    float FlatRate(bool accelerating, bool grounded) const;
    void MoveBy(engine::Vector3 motion);
    void Land();
    void TurnTowards(engine::Vector3 direction, float dt);
    void TryGrabLedge(engine::Vector3 direction);
    void PlaceCentre(engine::Vector3 centre);
    // The top of the water volume the character is in; it swims once its centre is half the
    // float depth below.
    float WaterTop() const;

    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::Collider> _water;
    MoveState _state = MoveState::Walking;
    engine::Vector3 _velocity;
    bool _crouching = false;
    bool _rising = false;        // in a jump, while the key may still cut it short
    float _sinceGrounded = 1e9f; // seconds; none yet
    float _sinceJumpPressed = 1e9f;
    float _fallSpeed = 0.0f;
    float _regrabDelay = 0.0f;
    float _hangTimer = 0.0f;
    float _climbTimer = 0.0f;
    engine::Vector3 _climbFrom;
    engine::Vector3 _climbTo;
    LedgeHold _ledge;
    float _standingHeight = 2.0f;
    engine::Vector3 _standingCenter;
    engine::Vector3 _modelScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 _modelPosition;
    bool _warnedNoView = false;
};
