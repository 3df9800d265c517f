/*
 * Holds a body's settings, motion requests and link to the simulation, and describes its enums to
 * the code that reads and writes fields. Settings are public fields, while forces and target poses
 * are kept in private members until a physics step takes them up. The simulation is a friend, so
 * it reaches those members directly instead of through accessors. Axis locks form a bit set with
 * their own operators and a field format of their own, because a combination of locks need not
 * have a name.
 */
#pragma once

#include "common/math.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"

#include <optional>

namespace engine {

// Forward declarations are enough here: the class only holds pointers to these types or names them
// as a friend, so code including this header does not pull in the simulation and Bullet.
class PhysicsSystem;
namespace physics_detail {
class Simulation;
struct BodyRecord;
} // namespace physics_detail

enum class RigidbodyInterpolation { None, Interpolate, Extrapolate };
enum class CollisionDetectionMode {
    Discrete,
    Continuous,
    ContinuousDynamic,
    ContinuousSpeculative
};
// Each mode has one linear and one angular slot in Rigidbody::Pending, so a new mode needs a pair
// of slots there too.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Axis locks, combined as bit flags.
enum class RigidbodyConstraints : int {
    // Single locks use the bits from 2 to 64, and bit 0 stands for no lock. The group values are
    // sums of the single ones: 2 + 4 + 8 = 14 for position, 16 + 32 + 64 = 112 for rotation, and
    // 14 + 112 = 126 for all. A changed bit must be carried into its group and into FreezeAll.
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

// A scoped enum has no bitwise operators of its own. The result may have no enumerator, as with
// FreezePositionX | FreezeRotationZ = 66, which is still a valid value because the underlying type
// is fixed as int.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
// The mask keeps the result within the six lock bits: ~FreezePositionY is 126 - 4 = 122, and ~None
// is FreezeAll. Without it the unused bits would be set as well, and the result would be a
// negative number matching no combination of locks.
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) &
                                             static_cast<int>(RigidbodyConstraints::FreezeAll));
}
// True only when all bits of flag are set, so a group needs every one of its axes: FreezePositionX
// against FreezePosition gives 2 & 14 = 2, not 14, hence false. Asking for None gives true for any
// value.
constexpr bool HasFlag(RigidbodyConstraints flags, RigidbodyConstraints flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its colliders are those on its object and on descendants that have no
// nearer body. Settings changed at run time take effect at the next physics step; forces
// added between steps act during the next one.
class Rigidbody : public Component {
public:
    static void Describe(TypeBuilder<Rigidbody>& t);

    // The settings are plain fields, so assigning one runs no check and notifies nothing; a change
    // is seen only when the field is next read.
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyInterpolation interpolation = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;

    Vector3 velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 angularVelocity() const; // radians per second
    void SetAngularVelocity(Vector3 value);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

    // The body reaches the pose at the next physics step.
    void MovePosition(Vector3 position) { targetPosition_ = position; }
    // Only stores the target, so a second call before the step replaces the first. Position and
    // rotation are held apart, and either can be requested without the other.
    void MoveRotation(Quaternion rotation) { targetRotation_ = rotation; }

    void Sleep();
    void WakeUp();
    bool isSleeping() const;

protected:
    void OnLive() override;
    void OnRetire() override;

private:
    // Lets the simulation work on the private members; its destructor, for instance, clears
    // record_ on the bodies it still holds.
    friend class physics_detail::Simulation;

    // Forces and direct velocity changes gathered until the next step, per mode.
    struct Pending {
        // Slots stay apart because they scale differently: force and impulse are divided by mass,
        // and force and acceleration also act over the step's length. With mass 2 and a step of
        // 0.02 s, a force of 10 adds 0.1 to the speed, while an impulse of 10 adds 5.
        Vector3 force, acceleration, impulse, velocityChange;
        Vector3 torque, angularAcceleration, angularImpulse, angularVelocityChange;
    };

    PhysicsSystem* system_ = nullptr;
    // Not owned: the simulation keeps its body records in unique pointers and resets this one when
    // it is destroyed. It starts null, so test it before use.
    physics_detail::BodyRecord* record_ = nullptr;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Pending pending_;
    // Empty means no move was requested, which a plain vector could not tell apart from a move to
    // the origin.
    std::optional<Vector3> targetPosition_;
    std::optional<Quaternion> targetRotation_;
    bool sleepRequested_ = false;
};

template <> struct EnumNames<RigidbodyInterpolation> {
    // The array's size is deduced from its entries, so a new enumerator gets a name only when a
    // line is added here.
    static constexpr std::array entries{
        EnumEntry<RigidbodyInterpolation>{RigidbodyInterpolation::None, "None"},
        EnumEntry<RigidbodyInterpolation>{RigidbodyInterpolation::Interpolate, "Interpolate"},
        EnumEntry<RigidbodyInterpolation>{RigidbodyInterpolation::Extrapolate, "Extrapolate"}};
};

template <> struct EnumNames<CollisionDetectionMode> {
    static constexpr std::array entries{
        EnumEntry<CollisionDetectionMode>{CollisionDetectionMode::Discrete, "Discrete"},
        EnumEntry<CollisionDetectionMode>{CollisionDetectionMode::Continuous, "Continuous"},
        EnumEntry<CollisionDetectionMode>{CollisionDetectionMode::ContinuousDynamic,
                                          "ContinuousDynamic"},
        EnumEntry<CollisionDetectionMode>{CollisionDetectionMode::ContinuousSpeculative,
                                          "ContinuousSpeculative"}};
};

template <> struct EnumNames<RigidbodyConstraints> {
    // Groups are listed beside the single locks, but other combinations, such as 66, have no
    // entry; that is why the field is written as a number.
    static constexpr std::array entries{
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::None, "None"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezePositionX, "FreezePositionX"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezePositionY, "FreezePositionY"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezePositionZ, "FreezePositionZ"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezeRotationX, "FreezeRotationX"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezeRotationY, "FreezeRotationY"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezeRotationZ, "FreezeRotationZ"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezePosition, "FreezePosition"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezeRotation, "FreezeRotation"},
        EnumEntry<RigidbodyConstraints>{RigidbodyConstraints::FreezeAll, "FreezeAll"}};
};

// Axis locks are written as their number and read from a number, a name or a list of names
// and numbers, which are combined.
template <> struct FieldTraits<RigidbodyConstraints> : PlainCopy<RigidbodyConstraints> {
    static const char* Kind() { return "flags RigidbodyConstraints"; }
    // One number holds any combination, named or not: X position with Z rotation is written as 66.
    static nlohmann::json Write(RigidbodyConstraints value, FieldWriter&) {
        return static_cast<int>(value);
    }
    static void Read(RigidbodyConstraints& value, const nlohmann::json& json, FieldReader&);
};

} // namespace engine
