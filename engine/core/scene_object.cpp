#include "engine/core/scene_object.h"

#include "engine/core/world.h"

namespace engine {

std::vector<SceneObject*> SceneObject::Subtree() {
    std::vector<SceneObject*> subtree{this};
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        for (Transform* child : subtree[i]->transform().children()) {
            subtree.push_back(&child->object());
        }
    }
    return subtree;
}

std::string SceneObject::Path() const {
    std::string path = name;
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        path = at->object().name + "/" + path;
    }
    return path;
}

void SceneObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform().parent();
    activeInHierarchy_ = activeSelf_ && (parent == nullptr || parent->object().activeInHierarchy_);
    for (Transform* child : transform().children()) {
        child->object().RefreshActiveInHierarchy();
    }
}

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (live_) {
        world_->Refresh(*this);
    }
}

Component* SceneObject::GetComponent(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (component->type().IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

bool SceneObject::SendMessage(const std::string& method, const MessageArg& argument,
                              MessageReach reach, MessageReceiver receiver) {
    bool received = false;
    switch (reach) {
    case MessageReach::Object:
        received = DeliverMessage(method, argument);
        break;
    case MessageReach::Upwards:
        for (Transform* at = &transform(); at != nullptr; at = at->parent()) {
            received = at->object().DeliverMessage(method, argument) || received;
        }
        break;
    case MessageReach::Downwards: {
        for (SceneObject* target : Subtree()) {
            received = target->DeliverMessage(method, argument) || received;
        }
        break;
    }
    }
    if (!received && receiver == MessageReceiver::Required) {
        world_->log.Error("SendMessage " + method + " has no receiver on '" + Path() + "'");
    }
    return received;
}

bool SceneObject::DeliverMessage(const std::string& method, const MessageArg& argument) {
    if (!activeInHierarchy()) {
        return false;
    }
    bool received = false;
    const Ref<SceneObject> self(this);
    for (std::size_t i = 0; self && i < components_.size(); ++i) {
        Component& component = *components_[i];
        const MethodInfo* found = component.type().FindMethod(method);
        if (found == nullptr) {
            continue;
        }
        received = true;
        world_->Guard(component, method.c_str(), [&] {
            if (!found->invoke(component, argument)) {
                throw EngineError(component.type().name + "." + method + " takes a " +
                                  found->argumentKind + " argument");
            }
        });
    }
    return received;
}

} // namespace engine
