/*
 * Implements the parts of a scene object that reach across its tree: paths, active state and
 * messages by name. A change to the layer or the active-in-tree flag is told to the components of
 * live objects only. The three Call variants differ in which objects they visit; each hands the
 * message to DeliverMessage per object and passes the combined result to Answered.
 */
#include "engine/core/scene_object.h"

#include "engine/core/world.h"

namespace engine {

std::vector<SceneObject*> SceneObject::Subtree() {
    std::vector<SceneObject*> subtree{this};
    // The list is also the queue, so the order is by level: A with children B and C, and D under
    // B, gives A, B, C, D. Indexing is needed because push_back may reallocate.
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
        // Built from the leaf up, as in "Hand", "Arm/Hand", "Body/Arm/Hand". Siblings with the
        // same name share a path, so it does not identify an object.
        path = at->object().name + "/" + path;
    }
    return path;
}

void SceneObject::TellObjectChanged() {
    if (!live_) {
        return;
    }
    for (const auto& component : components_) {
        component->OnObjectChanged();
    }
}

void SceneObject::SetLayer(int layer) {
    if (layer_ == layer) {
        return;
    }
    layer_ = layer;
    TellObjectChanged();
}

void SceneObject::RefreshActiveInTree() {
    const Transform* parent = transform().parent();
    const bool wasActiveInTree = activeInTree_;
    // Reads the parent's kept flag, so a parent must be refreshed before its children. An object
    // whose own flag is on still becomes inactive in the tree under an inactive parent.
    activeInTree_ = active_ && (parent == nullptr || parent->object().activeInTree_);
    if (activeInTree_ != wasActiveInTree) {
        // Components hear of the change while the descendants below still hold their old flags.
        TellObjectChanged();
    }
    for (Transform* child : transform().children()) {
        child->object().RefreshActiveInTree();
    }
}

void SceneObject::SetActive(bool active) {
    if (active_ == active) {
        return;
    }
    active_ = active;
    transform().NoteScreenChange();
    RefreshActiveInTree();
    // By now the flags of the whole subtree are settled.
    if (live_) {
        world_->Refresh(*this);
    }
}

Component* SceneObject::Get(const TypeInfo& type) const {
    for (const auto& component : components_) {
        if (component->type().IsA(type)) {
            return component.get();
        }
    }
    return nullptr;
}

bool SceneObject::Call(const std::string& method, const MessageArg& argument,
                       MessageReceiver receiver) {
    return Answered(method, DeliverMessage(method, argument), receiver);
}

bool SceneObject::CallUpwards(const std::string& method, const MessageArg& argument,
                              MessageReceiver receiver) {
    bool received = false;
    for (Transform* at = &transform(); at != nullptr; at = at->parent()) {
        // Delivery stands left of the ||, so an ancestor is still called after an earlier object
        // has taken the message.
        received = at->object().DeliverMessage(method, argument) || received;
    }
    return Answered(method, received, receiver);
}

bool SceneObject::CallDownwards(const std::string& method, const MessageArg& argument,
                                MessageReceiver receiver) {
    bool received = false;
    for (SceneObject* target : Subtree()) {
        received = target->DeliverMessage(method, argument) || received;
    }
    return Answered(method, received, receiver);
}

bool SceneObject::Answered(const std::string& method, bool received,
                           MessageReceiver receiver) const {
    if (!received && receiver == MessageReceiver::Required) {
        world_->log.Error("call " + method + " has no receiver on '" + Path() + "'");
    }
    return received;
}

bool SceneObject::DeliverMessage(const std::string& method, const MessageArg& argument) {
    // An inactive object takes nothing, so a Required call on it alone logs the missing receiver.
    if (!activeInTree()) {
        return false;
    }
    bool received = false;
    // A called method may destroy this object; the weak handle then reads empty and ends the loop
    // before components_ is touched again.
    const Ref<SceneObject> self(this);
    for (std::size_t i = 0; self && i < components_.size(); ++i) {
        Component& component = *components_[i];
        const MethodInfo* found = component.type().FindMethod(method);
        if (found == nullptr) {
            continue;
        }
        // Set before the call, so a method given the wrong kind of argument counts as found and
        // raises only the argument error.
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
