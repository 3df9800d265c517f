#pragma once

#include "engine/core/entity.h"
#include "engine/core/type_info.h"

namespace engine {

class SceneObject;
class Transform;
class World;

// Anything attached to a scene object. Plain components hold data for the engine's systems;
// behaviours (behaviour.h) add the callbacks.
class Component : public Entity {
public:
    static void Describe(TypeBuilder<Component>&) {}

    SceneObject& object() const { return *object_; }
    Transform& transform() const { return *transform_; }
    World& world() const;
    const TypeInfo& type() const { return *type_; }

    template <class T> T* Get() const;

private:
    friend class SceneObject;
    friend class World;

    // Engine-only: the world calls these when the component has joined a running scene and
    // before it leaves; the components of systems that keep their own lists override them.
    virtual void OnLive() {}
    virtual void OnRetire() {}
    // Engine-only: the object's layer or its active-in-tree flag changed while it is live.
    virtual void OnObjectChanged() {}

    SceneObject* object_ = nullptr;
    // The object's transform, its first component for life: read everywhere, every frame, so
    // kept here rather than fetched through the object by a call.
    Transform* transform_ = nullptr;
    const TypeInfo* type_ = nullptr;
};

// A component with an `enabled` switch: behaviours, colliders, renderers, canvases, cameras,
// lights and audio sources.
class SwitchableComponent : public Component {
public:
    static void Describe(TypeBuilder<SwitchableComponent>& t);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the tree of a running scene.
    bool enabledInTree() const;

private:
    // Engine-only: the enabled switch changed.
    virtual void OnSwitched() {}

    bool enabled_ = true;
};

} // namespace engine
