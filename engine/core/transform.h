#pragma once

#include "common/math.h"
#include "engine/core/component.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Hears that a transform's world placement may have changed: its own move, turn or scale, an
// ancestor's, or a new parent. A watch hears of the first change after each read of the
// placement, which is all a follower that reads the placement when told needs.
class PlacementWatch {
public:
    virtual void PlacementChanged() = 0;

protected:
    ~PlacementWatch() = default;

private:
    friend class Transform;
    PlacementWatch* next_ = nullptr;
};

// Whose axes a move or turn is measured along.
enum class Axes { Own, World };

// Placement of a scene object in its parent's space, and the hierarchy of objects.
class Transform : public Component {
public:
    static void Describe(TypeBuilder<Transform>& t);

    // Virtual so that a screen rectangle can derive its local position from its layout.
    virtual Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localAngles() const { return EulerAngles(localRotation_); }
    virtual void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 angles() const { return EulerAngles(rotation()); }
    Vector3 worldScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPlacement(Vector3 position, Quaternion rotation);

    Vector3 forward() const { return rotation() * Vector3::Forward(); }
    Vector3 up() const { return rotation() * Vector3::Up(); }
    Vector3 right() const { return rotation() * Vector3::Right(); }

    // Own axes follow the object's rotation only, not its scale.
    void Translate(Vector3 translation, Axes axes = Axes::Own);
    void Rotate(Vector3 eulerDegrees, Axes axes = Axes::Own);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::Up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::Up());

    Matrix4x4 worldMatrix() const;
    Matrix4x4 inverseWorldMatrix() const;
    Vector3 PointToWorld(Vector3 point) const;
    Vector3 PointToLocal(Vector3 point) const;
    Vector3 DirectionToWorld(Vector3 direction) const { return rotation() * direction; }
    Vector3 DirectionToLocal(Vector3 direction) const { return Inverse(rotation()) * direction; }
    Vector3 VectorToWorld(Vector3 vector) const;
    Vector3 VectorToLocal(Vector3 vector) const;

    Transform* parent() const { return parent_; }
    Transform& root();
    void SetParent(Transform* parent, bool keepWorldPlacement = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* Child(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a descendant by a "/"-separated path of names.
    Transform* FindChild(const std::string& path) const;
    int siblingIndex() const;
    void SetSiblingIndex(int index);
    bool IsDescendantOf(const Transform& ancestor) const;

    // A watch stays until removed; remove it before it or this transform goes.
    void AddWatch(PlacementWatch& watch);
    void RemoveWatch(PlacementWatch& watch);
    // Whether the next change will be heard: false until the placement is read after a
    // change, and always for a chain placed by a screen layout, which nothing reports.
    bool reportsNextChange() const { return Keeps(kRead); }
    // Counts a change of this object for the screen layout when it is a screen object.
    void NoteScreenChange() const;

protected:
    // A screen rectangle's local position follows its layout and the screen size, which no
    // change of a transform reports: a chain with one is worked out on every read.
    bool placedByLayout_ = false;

private:
    friend class World;

    // The parts of the world placement, each worked out when first read after a change and
    // kept until a change that alters it reaches this transform: turning an object under a
    // moving parent needs only the rotations above it, not their matrices, and a parent that
    // only moves keeps the rotations below it.
    enum Part : std::uint8_t {
        kRotation = 1,
        kPosition = 2,
        kScale = 4,
        kMatrix = 8,
        kInverse = 16, // children placed in world space under a still parent ask every frame
        // Read since a change last reached here: the watches hear the next one.
        kRead = 32,
        // The local rotation was worked out from rotationSet_ under the parent's rotation
        // that still holds: billboards set the same world rotation every frame.
        kRotationSet = 64,
    };
    // What each kind of change makes stale, here and everywhere below; a part that stays
    // holds below a parent that keeps the part it was worked out from.
    static constexpr std::uint8_t kMovedParts = kPosition | kMatrix | kInverse;
    static constexpr std::uint8_t kTurnedParts = kMovedParts | kRotation | kRotationSet;
    static constexpr std::uint8_t kScaledParts = kMovedParts | kScale;
    static constexpr std::uint8_t kAllParts = kTurnedParts | kScaledParts;

    bool Keeps(Part part) const { return (keptParts_ & part) != 0; }
    // The part was just worked out from the parent's part `from`: kept while that one is.
    void Keep(Part part, Part from) const;
    // Any read of the placement counts for the watches, and so does the read of the chain
    // above that working out a part takes.
    void MarkRead() const {
        if (!Keeps(kRead)) {
            MarkChainRead();
        }
    }
    void MarkChainRead() const;
    const Matrix4x4& keptMatrix() const;
    // Every change of a local placement or a parent calls this with the parts it makes stale,
    // for this transform and everything below it; the watches of those read since hear of it.
    void Moved(std::uint8_t staleParts);
    // Takes this object out of its parent's children, or out of its scene's roots.
    void Unlink();

    mutable Quaternion worldRotation_;
    mutable Vector3 worldPosition_;
    mutable Vector3 worldScale_;
    mutable Matrix4x4 matrix_;
    mutable Matrix4x4 inverseMatrix_;
    mutable std::uint8_t keptParts_ = 0;
    Quaternion rotationSet_; // the world rotation last set, while kRotationSet is kept
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    PlacementWatch* watches_ = nullptr; // a list linked through the watches
};

} // namespace engine
