// Objects and components coming into being: a new object with its transform, a component
// attached, and bringing a dormant subtree to life in a running scene.
#include "engine/core/world.h"

namespace engine {

SceneObject& World::NewObject(Scene& scene, const std::string& name, Transform* parent,
                              const TypeInfo& transformType) {
    auto object = std::make_unique<SceneObject>();
    SceneObject& created = *object;
    created.name = name;
    created.world_ = this;
    created.scene_ = &scene;
    // The index the object is about to take in objects_; DestroyObject relies on it to find the
    // owning pointer without a search.
    created.slot_ = objects_.size();
    created.Register(handles_);
    objects_.push_back(std::move(object));

    types.Add(transformType);
    // The transform must be the first component attached: AttachComponent recognises it by the
    // empty list, and SetParent below needs it.
    AttachComponent(created, transformType.create(), transformType);
    scene.roots_.push_back(&created);
    if (parent != nullptr) {
        created.transform().SetParent(parent, false);
    }
    return created;
}

SceneObject& World::CreateObject(const std::string& name, Transform* parent) {
    Scene& scene = parent != nullptr ? parent->object().scene() : *activeScene_;
    SceneObject& object = NewObject(scene, name, parent, TypeInfoOf<Transform>());
    // In a scene that does not run, the object stays dormant and gets no OnLive here.
    if (scene.runs()) {
        BringToLife(object);
    }
    return object;
}

void World::BringToLife(SceneObject& root) {
    if (!root.scene().runs()) {
        return;
    }
    const std::vector<SceneObject*> subtree = root.Subtree();
    // The whole subtree is marked before the first OnLive, so a callback that looks at another
    // object of the subtree finds it live too.
    for (SceneObject* object : subtree) {
        object->live_ = true;
    }
    for (SceneObject* object : subtree) {
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            Guard(component, "OnLive", [&] { component.OnLive(); });
        }
    }
    // Refresh waits until every object of the subtree has had its OnLive calls.
    Refresh(root);
}

void World::AttachComponent(SceneObject& object, std::unique_ptr<Component> component,
                            const TypeInfo& type) {
    component->object_ = &object;
    // An empty list means that this component is the transform itself, so it points to itself. The
    // push into components_ therefore has to stay at the end.
    component->transform_ =
        object.components_.empty() ? static_cast<Transform*>(component.get()) : &object.transform();
    component->type_ = &type;
    component->Register(handles_);
    if (type.isBehaviour) {
        object.behaviours_.push_back(static_cast<Behaviour*>(component.get()));
        object.receivedCallbacks_ |= type.callbacks;
        everReceived_ |= type.callbacks;
    }
    object.components_.push_back(std::move(component));
}

Component& SceneObject::Add(const TypeInfo& type) {
    // A type without a create function is refused before the object or the registry changes.
    if (!type.create) {
        throw EngineError("cannot add the abstract component type " + type.name);
    }
    world_->types.Add(type);
    // Requirements run first, so a component they add stands earlier in the list and, on a live
    // object, gets its OnLive and Wake before this one.
    for (const auto& require : type.requirements) {
        require(*this);
    }
    world_->AttachComponent(*this, type.create(), type);
    transform().NoteScreenChange();
    Component& added = *components_.back();
    // On a dormant object both calls are left to BringToLife. An error in OnLive is logged by
    // Guard and does not keep Wake from running.
    if (live_) {
        world_->Guard(added, "OnLive", [&] { added.OnLive(); });
        world_->Wake(added);
    }
    return added;
}

} // namespace engine
