#pragma once

#include "common/math.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"

#include <optional>

namespace engine {

class PhysicsSystem;
namespace physics_detail {
class Simulation;
struct BodyRecord;
} // namespace physics_detail

enum class Interpolation { None, Interpolate, Extrapolate };
enum class Detection { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };
enum class ForceKind { Force, Acceleration, Impulse, VelocityChange };

// Axis locks, combined as bit flags.
enum class Locks : int {
    None = 0,
    PositionX = 2,
    PositionY = 4,
    PositionZ = 8,
    RotationX = 16,
    RotationY = 32,
    RotationZ = 64,
    Position = 14,
    Rotation = 112,
    All = 126,
};

constexpr Locks operator|(Locks a, Locks b) {
    return static_cast<Locks>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr Locks operator&(Locks a, Locks b) {
    return static_cast<Locks>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr Locks operator~(Locks a) {
    return static_cast<Locks>(~static_cast<int>(a) & static_cast<int>(Locks::All));
}
constexpr bool HasFlag(Locks flags, Locks flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its colliders are those on its object and on descendants that have no
// nearer body. Settings changed at run time take effect at the next physics step; forces
// added between steps act during the next one.
class RigidBody : public Component {
public:
    static void Describe(TypeBuilder<RigidBody>& t);
    static nlohmann::json DescribeState(const RigidBody& body, FieldWriter& writer);

    // The settings Bullet is given go through setters, so that only bodies whose settings
    // changed are looked at before a step.
    float mass() const { return mass_; } // kilograms
    void SetMass(float mass) { ChangeSetting(mass_, mass); }
    float drag() const { return drag_; } // per second
    void SetDrag(float drag) { ChangeSetting(drag_, drag); }
    float angularDrag() const { return angularDrag_; } // per second
    void SetAngularDrag(float angularDrag) { ChangeSetting(angularDrag_, angularDrag); }
    bool gravity() const { return gravity_; }
    void SetGravity(bool gravity) { ChangeSetting(gravity_, gravity); }
    bool kinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic) { ChangeSetting(kinematic_, kinematic); }
    Detection detection() const { return detection_; }
    void SetDetection(Detection detection) { ChangeSetting(detection_, detection); }
    Locks locks() const { return locks_; }
    void SetLocks(Locks locks) { ChangeSetting(locks_, locks); }
    // Read between steps, for drawing only.
    Interpolation interpolation = Interpolation::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(Vector3 value);

    void ApplyForce(Vector3 force, ForceKind kind = ForceKind::Force);
    void ApplyLocalForce(Vector3 force, ForceKind kind = ForceKind::Force);
    void ApplyTorque(Vector3 torque, ForceKind kind = ForceKind::Force);
    void ApplyLocalTorque(Vector3 torque, ForceKind kind = ForceKind::Force);

    // The body reaches the pose at the next physics step.
    void MoveTo(Vector3 position);
    void TurnTo(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool asleep() const;

private:
    void OnLive() override;
    void OnRetire() override;
    void OnObjectChanged() override;
    // The simulation looks at the body again before the next step.
    void Changed();
    template <class T> void ChangeSetting(T& setting, T value) {
        setting = value;
        Changed();
    }

    friend class physics_detail::Simulation;

    // Pushes of each kind gathered until the next step, for the motion or the turn.
    struct Pushes {
        Vector3 force, acceleration, impulse, velocityChange;
        void Add(Vector3 push, ForceKind kind);
    };
    struct Pending {
        bool any = false; // a push came since the last step; most bodies get none
        Pushes linear, angular;
    };

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool gravity_ = true;
    bool kinematic_ = false;
    Detection detection_ = Detection::Discrete;
    Locks locks_ = Locks::None;
    PhysicsSystem* system_ = nullptr;
    physics_detail::BodyRecord* record_ = nullptr;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Pending pending_;
    std::optional<Vector3> targetPosition_;
    std::optional<Quaternion> targetRotation_;
    bool sleepRequested_ = false;
};

template <> struct EnumNames<Interpolation> {
    static constexpr std::array entries{
        EnumEntry<Interpolation>{Interpolation::None, "None"},
        EnumEntry<Interpolation>{Interpolation::Interpolate, "Interpolate"},
        EnumEntry<Interpolation>{Interpolation::Extrapolate, "Extrapolate"}};
};

template <> struct EnumNames<Detection> {
    static constexpr std::array entries{
        EnumEntry<Detection>{Detection::Discrete, "Discrete"},
        EnumEntry<Detection>{Detection::Continuous, "Continuous"},
        EnumEntry<Detection>{Detection::ContinuousDynamic, "ContinuousDynamic"},
        EnumEntry<Detection>{Detection::ContinuousSpeculative, "ContinuousSpeculative"}};
};

template <> struct EnumNames<Locks> {
    static constexpr std::array entries{EnumEntry<Locks>{Locks::None, "None"},
                                        EnumEntry<Locks>{Locks::PositionX, "PositionX"},
                                        EnumEntry<Locks>{Locks::PositionY, "PositionY"},
                                        EnumEntry<Locks>{Locks::PositionZ, "PositionZ"},
                                        EnumEntry<Locks>{Locks::RotationX, "RotationX"},
                                        EnumEntry<Locks>{Locks::RotationY, "RotationY"},
                                        EnumEntry<Locks>{Locks::RotationZ, "RotationZ"},
                                        EnumEntry<Locks>{Locks::Position, "Position"},
                                        EnumEntry<Locks>{Locks::Rotation, "Rotation"},
                                        EnumEntry<Locks>{Locks::All, "All"}};
};

// Axis locks are written as their number and read from a number, a name or a list of names
// and numbers, which are combined.
template <> struct FieldTraits<Locks> : PlainCopy<Locks> {
    static const char* Kind() { return "flags Locks"; }
    static nlohmann::json Write(Locks value, FieldWriter&) { return static_cast<int>(value); }
    static void Read(Locks& value, const nlohmann::json& json, FieldReader&);
};

} // namespace engine
