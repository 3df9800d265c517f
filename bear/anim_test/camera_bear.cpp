/*
 * Reads the keyboard once a frame and spends it in three steps: animator parameters, then worn
 * items, then the camera orbit. Keys are tables where possible, so a new trigger or item is mostly
 * a new row. The stance lives twice, as a bool in each animator and as hasGun here: the flag gates
 * the table keys, the animator's bool picks damage and turn parameters. Orbit only changes
 * Distance, Pitch and yaw; FollowGoals then turns them into a goal and moves the camera towards
 * it.
 */
#include "bear/anim_test/camera_bear.h"

#include "engine/animation/animator.h"
#include "engine/core/engine_error.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"

#include <array>
#include <cmath>

using engine::Key;

namespace {

// Which stance a key acts in: the component's own armed flag decides.
enum class Gate { Always, Unarmed, Armed };
// Trigger fires the named parameter, Flip inverts it as a bool, and Damage fires a trigger chosen
// by DamageOf.
enum class Act { Trigger, Flip, Damage };

struct KeyAct {
    Key key;
    Gate gate;
    Act act;
    const char* parameter; // none for Damage, which picks one for each animator
};

// The keys after the stance, walk, run and return keys, in the order they are handled.
constexpr std::array kKeyActs{
    KeyAct{Key::G, Gate::Unarmed, Act::Trigger, "growl"},
    KeyAct{Key::B, Gate::Unarmed, Act::Flip, "balalayka"},
    KeyAct{Key::L, Gate::Unarmed, Act::Trigger, "lookaround"},
    KeyAct{Key::H, Gate::Always, Act::Damage, nullptr},
    KeyAct{Key::Digit1, Gate::Unarmed, Act::Trigger, "n_attack1"},
    KeyAct{Key::Digit2, Gate::Unarmed, Act::Trigger, "n_attack2"},
    KeyAct{Key::Digit3, Gate::Unarmed, Act::Flip, "n_attack3"},
    KeyAct{Key::Digit4, Gate::Armed, Act::Trigger, "a_shot_1"},
    KeyAct{Key::Digit5, Gate::Armed, Act::Flip, "a_shot_2"},
    KeyAct{Key::V, Gate::Unarmed, Act::Trigger, "drink"},
    KeyAct{Key::Digit0, Gate::Always, Act::Trigger, "death"},
    KeyAct{Key::Digit9, Gate::Always, Act::Trigger, "undead"},
};

struct WornItem {
    Key key;
    const char* child;
};

constexpr std::array kWornItems{
    WornItem{Key::F1, "mesh_dejurny"},
    WornItem{Key::F2, "mesh_kompass"},
    WornItem{Key::F3, "mesh_rukzak"},
    WornItem{Key::F4, "mesh_belt"},
};

// Space flips this in each animator and hasGun once, so the two agree only if they began equal.
constexpr const char* kArmed = "gun_idle";

// Each animator is inverted from its own value, so animators that start out different stay
// different.
void Flip(engine::Animator& animator, const char* parameter) {
    animator.SetBool(parameter, !animator.GetBool(parameter));
}

// Reads the animator's own stance rather than hasGun, so in a mixed list one key press can fire
// different triggers. Without shift the "_m" variant is chosen.
const char* DamageOf(engine::Animator& animator, bool shiftHeld) {
    if (animator.GetBool(kArmed)) {
        return shiftHeld ? "a_damage" : "a_damage_m";
    }
    return shiftHeld ? "n_damage" : "n_damage_m";
}

} // namespace

void camera_bear::Describe(engine::TypeBuilder<camera_bear>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("Bear", &camera_bear::Bear);
    t.Field("Target", &camera_bear::Target);
    t.Field("zOffset", &camera_bear::zOffset);
    t.Field("Distance", &camera_bear::Distance);
    t.Field("ZoomStep", &camera_bear::ZoomStep);
    t.Field("MoveSpeed", &camera_bear::MoveSpeed);
    t.Field("Pitch", &camera_bear::Pitch);
    t.Field("yaw", &camera_bear::yaw);
    t.Field("TargetMoveSpeed", &camera_bear::TargetMoveSpeed);
    t.Field("RotateSpeed", &camera_bear::RotateSpeed);
    t.Field("animator", &camera_bear::animator);
    t.Private("TargetPos", &camera_bear::TargetPos);
    t.Private("LookPoint", &camera_bear::LookPoint);
    t.Private("hasGun", &camera_bear::hasGun);
}

// Spherical coordinates around Target. With the defaults, distance 4.5, pitch 30 and yaw 45, the
// offset is about (2.76, 2.25, 2.76): height 4.5 * sin 30, and a ground radius of 3.90 split
// evenly between x and z.
engine::Vector3 camera_bear::GetPosition() const {
    const float pitch = Pitch * engine::kDeg2Rad;
    const float heading = yaw * engine::kDeg2Rad;
    return Target->position() + engine::Vector3{Distance * std::cos(pitch) * std::cos(heading),
                                                Distance * std::sin(pitch),
                                                Distance * std::cos(pitch) * std::sin(heading)};
}

// The camera starts on its orbit instead of gliding in. The look point starts at Target itself, so
// a nonzero zOffset is approached over the first frames.
void camera_bear::OnBegin() {
    transform().SetPosition(GetPosition());
    LookPoint = Target->position();
}

void camera_bear::OnAfterAnimation() {
    const engine::InputSystem& input = engine::InputSystem::Of(world());
    DriveAnimators(input);
    // A frame that toggles a worn item ends here: the camera neither orbits nor glides until the
    // next one.
    if (ToggleWornItem(input)) {
        return;
    }
    const float dt = world().clock.frameTime();
    Orbit(input, dt);
    FollowGoals(dt);
}

void camera_bear::DriveAnimators(const engine::InputSystem& input) {
    const auto each = [this](auto&& act) {
        for (const engine::Ref<engine::Animator>& entry : animator) {
            act(*entry);
        }
    };

    // Handled before the key table, so a key pressed in the same frame as Space is gated by the
    // new stance.
    if (input.KeyPressed(Key::Space)) {
        each([](engine::Animator& a) { Flip(a, kArmed); });
        hasGun = !hasGun;
    }
    // Run is cleared before walk flips, and the R block does the reverse, so the two gaits replace
    // each other. Both stances' bools are written together, which carries the gait over a stance
    // change. With X and R in one frame, R comes last and walk ends up off.
    if (input.KeyPressed(Key::X)) {
        each([](engine::Animator& a) {
            a.SetBool("n_run", false);
            a.SetBool("a_run", false);
            Flip(a, "n_walk");
            Flip(a, "a_walk");
        });
    }
    if (input.KeyPressed(Key::R)) {
        each([](engine::Animator& a) {
            a.SetBool("n_walk", false);
            a.SetBool("a_walk", false);
            Flip(a, "n_run");
            Flip(a, "a_run");
        });
    }
    if (input.KeyPressed(Key::Z)) {
        each([](engine::Animator& a) { a.transform().SetPosition({0.0f, 0.0f, 0.0f}); });
    }

    const bool shiftHeld = input.KeyHeld(Key::LeftShift);
    for (const KeyAct& keyAct : kKeyActs) {
        // For an Unarmed key the inner comparison is false, which equals hasGun only while no gun
        // is out; for an Armed key it is true, which needs hasGun set.
        const bool open = keyAct.gate == Gate::Always || (keyAct.gate == Gate::Armed) == hasGun;
        if (!open || !input.KeyPressed(keyAct.key)) {
            continue;
        }
        each([&](engine::Animator& a) {
            switch (keyAct.act) {
            case Act::Trigger:
                a.SetTrigger(keyAct.parameter);
                break;
            case Act::Flip:
                Flip(a, keyAct.parameter);
                break;
            case Act::Damage:
                a.SetTrigger(DamageOf(a, shiftHeld));
                break;
            }
        });
    }

    // The turn of the animator's stance now; the other stance's bool keeps its last value.
    each([&](engine::Animator& a) {
        a.SetBool(a.GetBool(kArmed) ? "a_turn_l" : "n_turn_l", input.KeyHeld(Key::ArrowLeft));
    });
    each([&](engine::Animator& a) {
        a.SetBool(a.GetBool(kArmed) ? "a_turn_r" : "n_turn_r", input.KeyHeld(Key::ArrowRight));
    });
}

// The first pressed key in table order wins: with F1 and F2 in one frame only F1's item toggles.
bool camera_bear::ToggleWornItem(const engine::InputSystem& input) {
    for (const WornItem& item : kWornItems) {
        if (!input.KeyPressed(item.key)) {
            continue;
        }
        engine::Transform* child = Bear->FindChild(item.child);
        if (child == nullptr) {
            throw engine::EngineError("'" + Bear->object().Path() + "' has no child '" +
                                      item.child + "'");
        }
        engine::SceneObject& worn = child->object();
        worn.SetActive(!worn.active());
        return true;
    }
    return false;
}

void camera_bear::Orbit(const engine::InputSystem& input, float dt) {
    // Each limit is tested before the step, so a step may carry a value just past it.
    if (input.KeyHeld(Key::A)) {
        // yaw is not wrapped; GetPosition feeds it to sine and cosine, where 405 degrees equals
        // 45.
        yaw -= dt * RotateSpeed;
    }
    if (input.KeyHeld(Key::D)) {
        yaw += dt * RotateSpeed;
    }
    // At ZoomStep 1 and a frame of 0.1 s, a Distance of 2.05 still passes the test and becomes
    // 1.95; the next frame no longer zooms in.
    if (input.KeyHeld(Key::W) && Distance > 2.0f) {
        Distance -= dt * ZoomStep;
    }
    if (input.KeyHeld(Key::S) && Distance < 14.0f) {
        Distance += dt * ZoomStep;
    }
    if (input.KeyHeld(Key::Q) && Pitch > 10.0f) {
        Pitch -= dt * RotateSpeed;
    }
    if (input.KeyHeld(Key::E) && Pitch < 75.0f) {
        Pitch += dt * RotateSpeed;
    }
}

void camera_bear::FollowGoals(float dt) {
    const engine::Vector3 lookGoal = Target->position() + engine::Vector3{0.0f, zOffset, 0.0f};
    // The step is scaled by frame time, so the speed holds at any frame rate: at 3 units per
    // second a 0.02 s frame moves the look point at most 0.06.
    LookPoint = engine::MoveTowards(LookPoint, lookGoal, TargetMoveSpeed * dt);
    TargetPos = GetPosition();
    transform().SetPosition(engine::MoveTowards(transform().position(), TargetPos, MoveSpeed * dt));
    // Comes last because the facing depends on both the camera's new position and the new look
    // point.
    transform().LookAt(LookPoint, engine::Vector3::Up());
}
