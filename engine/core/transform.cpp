/*
 * Works out world placements on demand from local ones and keeps the results until something they
 * depend on changes. A read climbs the chain, since a missing part is worked out from the
 * parent's, while a changed local value sends stale bits down the subtree through Moved.
 * World-space setters convert into the parent's space and end in the local setters. Reparenting
 * saves the world placement first, relinks, then sets it again under the new parent.
 */
#include "engine/core/transform.h"

#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void Transform::Describe(TypeBuilder<Transform>& t) {
    t.Extends<Component>();
    t.Property("localPosition", &Transform::localPosition, &Transform::SetLocalPosition);
    t.Property("localRotation", &Transform::localRotation, &Transform::SetLocalRotation);
    t.Property("localScale", &Transform::localScale, &Transform::SetLocalScale);
}

// Scripts set the same placement frame after frame; that keeps what is kept below.
void Transform::SetLocalPosition(Vector3 position) {
    if (!SameBits(position, localPosition_)) {
        localPosition_ = position;
        Moved(kMovedParts);
        NoteScreenChange();
    }
}

void Transform::SetLocalRotation(Quaternion rotation) {
    // Normalized before the comparison, because the stored rotation is normalized too: the same
    // unnormalized input set twice then counts as no change.
    const Quaternion normalized = Normalize(rotation);
    if (!SameBits(normalized, localRotation_)) {
        localRotation_ = normalized;
        Moved(kTurnedParts);
        NoteScreenChange();
    }
}

void Transform::SetLocalScale(Vector3 scale) {
    if (!SameBits(scale, localScale_)) {
        localScale_ = scale;
        Moved(kScaledParts);
        NoteScreenChange();
    }
}

// Screen objects are the ones placed by a layout; nothing else is on a screen layout's count.
void Transform::NoteScreenChange() const {
    if (placedByLayout_) {
        object().world().NoteScreenChange();
    }
}

// A transform that keeps none of the stale parts and was not read has nothing kept below
// it that the change touches: every part below is kept only under a parent keeping its source.
void Transform::Moved(std::uint8_t staleParts) {
    // The read bit goes with every change. A move clears 2 + 8 + 16 + 32 = 58, so a transform
    // keeping rotation and read (1 + 32 = 33) is left with 1, its rotation.
    const std::uint8_t cleared = staleParts | kRead;
    if ((keptParts_ & cleared) == 0) {
        return;
    }
    // Taken before the bits are cleared, and the watches are told after, so one that reads this
    // transform in the call gets the new placement and is set to hear the next change.
    const bool heard = Keeps(kRead);
    keptParts_ &= static_cast<std::uint8_t>(~cleared);
    if (heard) {
        // The link is read after the call returns, so a watch must not remove itself from inside
        // PlacementChanged.
        for (PlacementWatch* watch = watches_; watch != nullptr; watch = watch->next_) {
            watch->PlacementChanged();
        }
    }
    for (Transform* child : children_) {
        child->Moved(staleParts);
    }
}

void Transform::AddWatch(PlacementWatch& watch) {
    // Joins at the front, so the latest watch is told first. A watch has a single link and can be
    // in only one transform's list at a time.
    watch.next_ = watches_;
    watches_ = &watch;
}

void Transform::RemoveWatch(PlacementWatch& watch) {
    // Walks the links rather than the watches, so the head is unlinked like any other; a watch not
    // in the list changes nothing.
    for (PlacementWatch** at = &watches_; *at != nullptr; at = &(*at)->next_) {
        if (*at == &watch) {
            *at = watch.next_;
            watch.next_ = nullptr;
            return;
        }
    }
}

void Transform::Keep(Part part, Part from) const {
    // A root keeps what it works out unless a layout places it. Below a layout-placed transform
    // nothing passes this test, since each level needs the bit of the one above.
    if (!placedByLayout_ && (parent_ == nullptr || parent_->Keeps(from))) {
        keptParts_ |= part;
    }
}

void Transform::MarkChainRead() const {
    // The parent is marked first, because Keep sets the read bit here only if the parent has it.
    // The climb stops at the first ancestor already marked.
    if (parent_ != nullptr) {
        parent_->MarkRead();
    }
    Keep(kRead, kRead);
}

Quaternion Transform::rotation() const {
    if (!Keeps(kRotation)) {
        worldRotation_ = parent_ != nullptr ? parent_->rotation() * localRotation_ : localRotation_;
        Keep(kRotation, kRotation);
    }
    MarkRead();
    return worldRotation_;
}

Vector3 Transform::position() const {
    if (!Keeps(kPosition)) {
        const Vector3 local = localPosition();
        // Uses the parent's matrix, not this one's, so turning or scaling this object leaves its
        // own position unaffected.
        worldPosition_ = parent_ != nullptr ? parent_->keptMatrix().MapPointAffine(local) : local;
        Keep(kPosition, kMatrix);
    }
    MarkRead();
    return worldPosition_;
}

Vector3 Transform::worldScale() const {
    if (!Keeps(kScale)) {
        worldScale_ = parent_ != nullptr ? Scale(parent_->worldScale(), localScale_) : localScale_;
        Keep(kScale, kScale);
    }
    MarkRead();
    return worldScale_;
}

const Matrix4x4& Transform::keptMatrix() const {
    if (!Keeps(kMatrix)) {
        const Matrix4x4 own = Matrix4x4::TRS(localPosition(), localRotation_, localScale_);
        matrix_ = parent_ != nullptr ? parent_->keptMatrix() * own : own;
        Keep(kMatrix, kMatrix);
    }
    MarkRead();
    return matrix_;
}

Matrix4x4 Transform::worldMatrix() const {
    return keptMatrix();
}

Matrix4x4 Transform::inverseWorldMatrix() const {
    const Matrix4x4& matrix = keptMatrix();
    // The call above has already brought the matrix chain up to date, so the parent keeps its
    // matrix, if it can, by the time Keep asks.
    if (!Keeps(kInverse)) {
        inverseMatrix_ = Inverse(matrix);
        Keep(kInverse, kMatrix);
    }
    return inverseMatrix_;
}

void Transform::SetPosition(Vector3 position) {
    SetLocalPosition(parent_ != nullptr ? parent_->PointToLocal(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    if (parent_ == nullptr) {
        SetLocalRotation(rotation);
        return;
    }
    // The bit is lost when this local rotation changes or anything above turns, so a match means
    // the stored local rotation still gives this world rotation.
    if (Keeps(kRotationSet) && SameBits(rotation, rotationSet_)) {
        parent_->MarkRead(); // as working the local rotation out again would
        return;
    }
    SetLocalRotation(Inverse(parent_->rotation()) * rotation);
    // Recorded after SetLocalRotation, whose Moved would clear the bit again if it were set
    // earlier.
    rotationSet_ = rotation;
    Keep(kRotationSet, kRotation);
}

void Transform::SetPlacement(Vector3 position, Quaternion rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

void Transform::Translate(Vector3 translation, Axes axes) {
    const Vector3 offset = axes == Axes::Own ? rotation() * translation : translation;
    SetPosition(position() + offset);
}

void Transform::Rotate(Vector3 eulerDegrees, Axes axes) {
    const Quaternion turn = Quaternion::Euler(eulerDegrees);
    if (axes == Axes::Own) {
        // A turn multiplied on the right is about the object's own axes; on the left, as below,
        // about the world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - position();
    // Closer than 0.00001 units (squared, 1e-10) there is no usable direction, so the rotation
    // stays as it was.
    if (SqrMagnitude(direction) < 1e-10f) {
        return;
    }
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, Vector3 worldUp) {
    LookAt(target.position(), worldUp);
}

Vector3 Transform::PointToWorld(Vector3 point) const {
    return worldMatrix().MapPointAffine(point);
}

Vector3 Transform::PointToLocal(Vector3 point) const {
    return inverseWorldMatrix().MapPointAffine(point);
}

Vector3 Transform::VectorToWorld(Vector3 vector) const {
    // Goes through the full matrix, so the scale of the chain counts, unlike in DirectionToWorld.
    return worldMatrix().MapDirection(vector);
}

Vector3 Transform::VectorToLocal(Vector3 vector) const {
    return inverseWorldMatrix().MapDirection(vector);
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

bool Transform::IsDescendantOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        // A transform counts as its own descendant, which is how SetParent also refuses an object
        // as its own parent.
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

namespace {

// Searched from the back: lists are emptied last entry first, and a new object leaves the
// roots for its parent right after it was added at their end.
template <class T> void EraseFromList(std::vector<T*>& list, const T* entry) {
    const auto found = std::find(list.rbegin(), list.rend(), entry);
    if (found != list.rend()) {
        // A reverse iterator's base is one past its entry, so stepping once more before taking the
        // base gives the entry itself.
        list.erase(std::next(found).base());
    }
}

} // namespace

void Transform::Unlink() {
    if (parent_ != nullptr) {
        EraseFromList(parent_->children_, this);
    } else {
        EraseFromList(object().scene_->roots_, &object());
    }
}

void Transform::SetParent(Transform* parent, bool keepWorldPlacement) {
    if (parent == parent_) {
        return;
    }
    if (parent != nullptr && parent->IsDescendantOf(*this)) {
        throw EngineError("'" + object().Path() + "' cannot become a child of its own descendant");
    }
    // Read while the old parent still holds. The reads also mark the placement as read, so watches
    // hear of the new parent.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScaleBefore = worldScale();

    SceneObject& self = object();
    NoteScreenChange();
    if (parent_ != nullptr) {
        parent_->NoteScreenChange();
    }
    if (parent != nullptr) {
        parent->NoteScreenChange();
    }
    // Must come before parent_ changes, since Unlink picks the list to leave from the old parent.
    Unlink();
    parent_ = parent;
    Moved(kAllParts);
    self.RefreshActiveInTree();
    if (parent != nullptr) {
        parent->children_.push_back(this);
        Scene& scene = parent->object().scene();
        if (&scene != self.scene_) {
            // The whole subtree changes scene with its top object; a std::function lets the lambda
            // call itself.
            std::function<void(SceneObject&)> move = [&](SceneObject& at) {
                at.scene_ = &scene;
                for (Transform* child : at.transform().children_) {
                    move(child->object());
                }
            };
            move(self);
        }
    } else {
        self.scene_->roots_.push_back(&self);
    }

    if (keepWorldPlacement) {
        SetPlacement(worldPosition, worldRotation);
        const Vector3 parentScale = parent != nullptr ? parent->worldScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; on an axis where the
        // parent's scale is 0, the 6 is stored as it is.
        const auto divide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        SetLocalScale(Vector3(divide(worldScaleBefore.x, parentScale.x),
                              divide(worldScaleBefore.y, parentScale.y),
                              divide(worldScaleBefore.z, parentScale.z)));
    }
    if (self.live_) {
        self.world_->Refresh(self);
    }
}

Transform* Transform::Child(int index) const {
    if (index < 0 || index >= childCount()) {
        throw EngineError("child index " + std::to_string(index) + " out of range for '" +
                          object().Path() + "'");
    }
    return children_[static_cast<std::size_t>(index)];
}

Transform* Transform::FindChild(const std::string& path) const {
    const Transform* at = this;
    std::size_t begin = 0;
    while (at != nullptr && begin <= path.size()) {
        // For "a/b" the names are cut at 0 to 1 and 2 to 3, then begin is 4 and the loop ends. An
        // empty path looks for a child with an empty name.
        const std::size_t end = std::min(path.find('/', begin), path.size());
        const std::string name = path.substr(begin, end - begin);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->object().name == name) {
                // The first child of that name is followed, with no return to a later namesake if
                // the rest of the path fails; a missing name ends in null.
                next = child;
                break;
            }
        }
        at = next;
        begin = end + 1;
    }
    return const_cast<Transform*>(at);
}

int Transform::siblingIndex() const {
    const SceneObject& self = object();
    if (parent_ != nullptr) {
        const auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) -
                                siblings.begin());
    }
    const auto& roots = self.scene_->roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), &self) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    const auto reorder = [index](auto& list, auto* item) {
        list.erase(std::remove(list.begin(), list.end(), item), list.end());
        // Clamped against the list without the item: in A, B, C, moving A to 2 gives B, C, A, and
        // a larger index also puts it last.
        const int at = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + at, item);
    };
    SceneObject& self = object();
    NoteScreenChange();
    if (parent_ != nullptr) {
        reorder(parent_->children_, this);
    } else {
        reorder(self.scene_->roots_, &self);
    }
}

} // namespace engine
