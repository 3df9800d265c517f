#pragma once

#include "engine/core/callback.h"
#include "engine/core/message.h"
#include "engine/core/transform.h"
#include "engine/core/type_of.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Behaviour;
class Scene;
class World;
namespace detail {
class WorldHooks;
}

// A node of a scene: name, tag, layer, active flag, a transform and an ordered list of components.
class SceneObject final : public Entity {
public:
    std::string name;
    std::string tag = "Untagged";

    World& world() const { return *world_; }
    Scene& scene() const { return *scene_; }
    Transform& transform() const { return static_cast<Transform&>(*components_.front()); }
    // This object and all its descendants, each parent before its children.
    std::vector<SceneObject*> Subtree();
    // The path of names from the root, for messages and the dump.
    std::string Path() const;

    int layer() const { return layer_; } // 0 to 31
    void SetLayer(int layer);

    bool active() const { return active_; }
    bool activeInTree() const { return activeInTree_; }
    // Read from a scene or template file, not made while running (created or instantiated).
    bool readFromFile() const { return readFromFile_; }
    void SetActive(bool active);
    bool HasTag(const std::string& other) const { return tag == other; }
    // Whether a behaviour here overrides the callback, enabled or not; lets a caller skip the
    // walk over the components of objects that would not answer.
    bool Receives(Callback callback) const {
        return (receivedCallbacks_ & CallbackBit(callback)) != 0;
    }
    // True once the object belongs to a running scene (never for templates).
    bool isLive() const { return live_; }

    template <class T> T& Add() { return static_cast<T&>(Add(TypeInfoOf<T>())); }
    Component& Add(const TypeInfo& type);

    template <class T> T* Get() const {
        for (const auto& component : components_) {
            if (T* found = dynamic_cast<T*>(component.get())) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (T* match = dynamic_cast<T*>(component.get())) {
                found.push_back(match);
            }
        }
        return found;
    }
    template <class T> T& Ensure() {
        T* existing = Get<T>();
        return existing != nullptr ? *existing : Add<T>();
    }
    Component* Get(const TypeInfo& type) const;

    // Self first, then each ancestor.
    template <class T> T* GetInParents(bool includeInactive = false) const {
        for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
            if (includeInactive || at->object().activeInTree()) {
                if (T* found = at->object().Get<T>()) {
                    return found;
                }
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetAllInParents(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
            if (includeInactive || at->object().activeInTree()) {
                for (T* match : at->object().GetAll<T>()) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }
    // Self first, then depth first through the children.
    template <class T> T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInTree()) {
            return nullptr;
        }
        if (T* found = Get<T>()) {
            return found;
        }
        for (const Transform* child : transform().children()) {
            if (T* found = child->object().GetInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours among the components, in the same order.
    const std::vector<Behaviour*>& behaviours() const { return behaviours_; }

    // Calls a method by name on the behaviours of this object, of it and its ancestors, or
    // of it and its descendants. Returns whether anyone took it.
    bool Call(const std::string& method, const MessageArg& argument = {},
              MessageReceiver receiver = MessageReceiver::Optional);
    bool CallUpwards(const std::string& method, const MessageArg& argument = {},
                     MessageReceiver receiver = MessageReceiver::Optional);
    bool CallDownwards(const std::string& method, const MessageArg& argument = {},
                       MessageReceiver receiver = MessageReceiver::Optional);

private:
    friend class World;
    friend class detail::WorldHooks;
    friend class Transform;

    template <class T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInTree()) {
            return;
        }
        for (T* match : GetAll<T>()) {
            found.push_back(match);
        }
        for (const Transform* child : transform().children()) {
            child->object().CollectInChildren(found, includeInactive);
        }
    }
    bool DeliverMessage(const std::string& method, const MessageArg& argument);
    // Logs a required message that nobody took.
    bool Answered(const std::string& method, bool received, MessageReceiver receiver) const;
    // Recomputes the kept active-in-tree flag of this object and its descendants, after its own
    // flag or its parent changed.
    void RefreshActiveInTree();
    // Tells the components of a live object that its layer or active-in-tree flag changed.
    void TellObjectChanged();

    World* world_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> behaviours_;
    std::size_t slot_ = 0; // index in the world's object list
    int layer_ = 0;
    bool active_ = true;
    bool activeInTree_ = true; // kept: it is read for every collider and renderer each frame
    std::uint32_t receivedCallbacks_ = 0; // callbacks the behaviours here override
    bool live_ = false;
    bool destroyed_ = false;
    bool readFromFile_ = false;
};

template <class T> T* Component::Get() const {
    return object_->Get<T>();
}

// Inline: the systems ask it of each of their components every frame.
inline bool SwitchableComponent::enabledInTree() const {
    const SceneObject& owner = object();
    return enabled_ && owner.isLive() && owner.activeInTree();
}

} // namespace engine
