// Instantiate: the original's tree is cloned object by object, then every field is copied
// with references inside the original pointing into the copy, then the copy comes to life.
#include "engine/core/world.h"

namespace engine {

namespace {

// The map pairs objects as well as components; only components have fields, so the rest are
// skipped. It must already hold the whole tree, or a reference to a part cloned later would find
// no counterpart.
void CopyFields(const CloneMap& clones) {
    for (const auto& [original, copy] : clones) {
        const auto* component = dynamic_cast<const Component*>(original);
        if (component == nullptr) {
            continue;
        }
        for (const FieldInfo<Component>& field : component->type().fields) {
            field.copy(static_cast<Component&>(*copy), *component, clones);
        }
    }
}

} // namespace

SceneObject& World::Instantiate(const SceneObject& original, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, parent, clones);
    CopyFields(clones);
    BringToLife(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original) {
    Scene& scene = *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, nullptr, clones);
    CopyFields(clones);
    // The copy is a root even if the original has a parent, so its placement is set anew. This
    // comes after CopyFields, which also covers the transform, and before BringToLife, so that
    // callbacks see the final placement.
    copy.transform().SetPlacement(original.transform().position(), original.transform().rotation());
    BringToLife(copy);
    return copy;
}

SceneObject& World::Instantiate(const SceneObject& original, Vector3 position,
                                Quaternion rotation) {
    Scene& scene = *activeScene_;
    CloneMap clones;
    SceneObject& copy = Clone(original, scene, nullptr, clones);
    CopyFields(clones);
    copy.transform().SetPlacement(position, rotation);
    BringToLife(copy);
    return copy;
}

// Fresh components of the same types; their fields are copied once the whole tree exists.
SceneObject& World::Clone(const SceneObject& original, Scene& scene, Transform* parent,
                          CloneMap& clones) {
    SceneObject& copy = NewObject(scene, original.name, parent, original.transform().type());
    copy.tag = original.tag;
    copy.SetLayer(original.layer());
    copy.active_ = original.active_;
    // active_ was written directly, so the state derived from it and the parents is brought up to
    // date here, before the children are cloned.
    copy.RefreshActiveInTree();
    clones[&original] = &copy;
    clones[&original.transform()] = &copy.transform();
    // Index 0 is the transform, which NewObject has already made and which was paired above.
    for (std::size_t i = 1; i < original.components_.size(); ++i) {
        const Component& component = *original.components_[i];
        AttachComponent(copy, component.type().create(), component.type());
        // AttachComponent appends, so the last component is the counterpart of this one.
        clones[&component] = copy.components_.back().get();
    }
    for (const Transform* child : original.transform().children()) {
        Clone(child->object(), scene, &copy.transform(), clones);
    }
    return copy;
}

} // namespace engine
