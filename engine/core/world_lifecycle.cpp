// Which callbacks a behaviour gets, and when:
//   waking: OnCreate once, then OnActivate or OnDeactivate as the switches say
//   begins: OnBegin, due before the behaviour's first frame callback
//   frame lists: the running behaviours that take each per-frame callback (run in
//                world_frame.cpp, beside the frame that calls them)
//   guarded calls: an error in a callback is logged and ends only that call
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

// ---- waking ----

// OnCreate once the object is active, then enable or disable as the switches say.
void World::Wake(Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr || !component.object().live_ || !component.object().activeInTree()) {
        return;
    }
    if (!behaviour->created_) {
        behaviour->created_ = true;
        if (behaviour->type().Overrides(Callback::OnCreate)) {
            Guard(*behaviour, "OnCreate", [&] { behaviour->OnCreate(); });
        }
    }
    RefreshBehaviour(*behaviour);
}

void World::Refresh(SceneObject& root) {
    const bool active = root.live_ && root.activeInTree();
    for (std::size_t i = 0; i < root.components_.size(); ++i) {
        Component& component = *root.components_[i];
        if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
            if (active) {
                Wake(*behaviour);
            } else {
                RefreshBehaviour(*behaviour);
                routines.StopAll(*behaviour);
            }
        }
    }
    const std::vector<Transform*> children = root.transform().children();
    for (Transform* child : children) {
        Refresh(child->object());
    }
}

void World::RefreshBehaviour(Behaviour& behaviour) {
    const SceneObject& object = behaviour.object();
    const bool shouldRun = object.live_ && !object.destroyed_ && behaviour.created_ &&
                           behaviour.enabled() && object.activeInTree();
    if (shouldRun == behaviour.running_) {
        return;
    }
    behaviour.running_ = shouldRun;
    const TypeInfo& type = behaviour.type();
    if (shouldRun) {
        for (const Callback callback : {Callback::OnPhysicsStep, Callback::OnFrame,
                                        Callback::OnAfterAnimation, Callback::OnImmediateUi}) {
            if (type.Overrides(callback)) {
                const int list = FrameListOf(callback);
                behaviour.listSlots_[list] = static_cast<int>(frameLists_[list].size());
                frameLists_[list].push_back(&behaviour);
            }
        }
        if (!behaviour.begun_ && !behaviour.beginQueued_) {
            behaviour.beginQueued_ = true;
            pendingBegins_.emplace_back(&behaviour);
        }
        if (type.Overrides(Callback::OnActivate)) {
            Guard(behaviour, "OnActivate", [&] { behaviour.OnActivate(); });
        }
    } else {
        RemoveFromFrameLists(behaviour);
        if (type.Overrides(Callback::OnDeactivate)) {
            Guard(behaviour, "OnDeactivate", [&] { behaviour.OnDeactivate(); });
        }
    }
}

// ---- begins ----

void World::RunPendingBegins(bool editingOnly) {
    std::vector<Ref<Behaviour>> waiting; // until the game runs
    // OnBegin may create objects whose own OnBegin is then due as well.
    for (std::size_t i = 0; i < pendingBegins_.size(); ++i) {
        Behaviour* behaviour = pendingBegins_[i].Get();
        if (behaviour == nullptr) {
            continue;
        }
        if (editingOnly && !behaviour->type().runsWhileEditing) {
            waiting.push_back(pendingBegins_[i]);
            continue;
        }
        if (!behaviour->running_) {
            behaviour->beginQueued_ = false; // queued again when it is next enabled
            continue;
        }
        behaviour->beginQueued_ = false;
        behaviour->begun_ = true;
        if (behaviour->type().Overrides(Callback::OnBegin)) {
            Guard(*behaviour, "OnBegin", [&] { behaviour->OnBegin(); });
        }
    }
    pendingBegins_ = std::move(waiting);
}

// ---- frame lists ----

int World::FrameListOf(Callback callback) {
    switch (callback) {
    case Callback::OnPhysicsStep:
        return 0;
    case Callback::OnFrame:
        return 1;
    case Callback::OnAfterAnimation:
        return 2;
    default:
        return 3; // OnImmediateUi
    }
}

// A leaving behaviour leaves a gap, so a list being walked keeps its order and length.
void World::RemoveFromFrameLists(Behaviour& behaviour) {
    for (int list = 0; list < Behaviour::kFrameLists; ++list) {
        int& slot = behaviour.listSlots_[list];
        if (slot >= 0) {
            frameLists_[list][slot] = nullptr;
            slot = -1;
            frameListsDirty_ = true;
        }
    }
}

void World::CompactFrameLists() {
    if (!frameListsDirty_) {
        return;
    }
    frameListsDirty_ = false;
    for (int list = 0; list < Behaviour::kFrameLists; ++list) {
        auto& entries = frameLists_[list];
        entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i]->listSlots_[list] = static_cast<int>(i);
        }
    }
}

// ---- guarded calls ----

void World::ReportError(const Component* component, const std::string& callback,
                        const std::string& what) {
    std::string where;
    if (component != nullptr) {
        where = " in " + component->type().name + "." + callback + " of '" +
                component->object().Path() + "'";
    } else {
        where = " in " + callback;
    }
    log.Error(what + where);
}

} // namespace engine
