// Destroying objects and components: requests that fall due at the end of a frame, and the
// destruction itself (callbacks first, then the subtree is unlinked and freed).
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

void World::Destroy(Entity* target, float delaySeconds) {
    if (target == nullptr) {
        return;
    }
    // The due time is fixed now, in game time: at 10.0 with a delay of 0.5 it is 10.5, so an end
    // of frame at 10.4 passes it by and one at 10.6 destroys the target. With no delay it falls
    // due at the next DestroyDue.
    const double dueTime = clock.preciseGameTime() + delaySeconds;
    pendingDestroys_.push_back({Ref<Entity>(target), dueTime});
    nextDestroyDue_ = std::min(nextDestroyDue_, dueTime);
}

// A request whose target went some other way waits for the next frame on which one falls due,
// and then leaves without destroying anything.
void World::DestroyDue() {
    const double now = clock.preciseGameTime();
    if (now < nextDestroyDue_) {
        return;
    }
    // Worked out again from the requests that stay; with none left it remains infinite and later
    // frames return at once.
    nextDestroyDue_ = std::numeric_limits<double>::infinity();
    // Targets are collected before any is destroyed, because callbacks may call Destroy and grow
    // pendingDestroys_, which would invalidate the iterator. Such a new request waits for a later
    // DestroyDue, even with no delay.
    std::vector<Ref<Entity>> due;
    auto pending = pendingDestroys_.begin();
    while (pending != pendingDestroys_.end()) {
        if (pending->dueTime <= now || pending->target == nullptr) {
            due.push_back(pending->target);
            pending = pendingDestroys_.erase(pending);
        } else {
            nextDestroyDue_ = std::min(nextDestroyDue_, pending->dueTime);
            ++pending;
        }
    }
    for (const Ref<Entity>& target : due) {
        // Destroying an earlier target may have taken this one with it; the reference then gives
        // null, which DestroyNow ignores.
        DestroyNow(target.Get());
    }
}

// Last root first, so that each leaves from the end of the list.
void World::DestroyRoots(Scene& scene) {
    // A copy, since destroying a root unlinks it from the scene's own list.
    const std::vector<SceneObject*> roots(scene.roots_.rbegin(), scene.roots_.rend());
    for (SceneObject* root : roots) {
        DestroyNow(root);
    }
}

void World::DestroyNow(Entity* target) {
    if (target == nullptr) {
        return;
    }
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
        DestroyObject(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
        DestroyComponent(*component);
    }
}

void World::DestroyObject(SceneObject& object) {
    // Ends repeated calls, including one for a child whose ancestor is already being destroyed, as
    // the flag is set on the whole subtree.
    if (object.destroyed_) {
        return;
    }
    const std::vector<SceneObject*> subtree = object.Subtree();

    for (SceneObject* at : subtree) {
        at->destroyed_ = true;
        at->transform().NoteScreenChange();
    }
    // A pass of its own after the flags: all behaviours are refreshed and their routines stopped
    // before the first OnRemove of the subtree runs.
    for (SceneObject* at : subtree) {
        for (auto& component : at->components_) {
            if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) {
                RefreshBehaviour(*behaviour);
                routines.StopAll(*behaviour);
            }
        }
    }
    for (SceneObject* at : subtree) {
        for (auto& component : at->components_) {
            auto* behaviour = dynamic_cast<Behaviour*>(component.get());
            // OnRemove is only for behaviours that were created, while OnRetire below goes to
            // every component of a live object, behaviour or not.
            if (behaviour != nullptr && behaviour->created_ &&
                behaviour->type().Overrides(Callback::OnRemove)) {
                Guard(*behaviour, "OnRemove", [&] { behaviour->OnRemove(); });
            }
            if (at->live_) {
                Guard(*component, "OnRetire", [&] { component->OnRetire(); });
            }
        }
    }

    // Only the top is unlinked; the objects below it are freed together with it.
    object.transform().Unlink();

    // Children first, so no parent is freed under a child still being walked.
    for (auto at = subtree.rbegin(); at != subtree.rend(); ++at) {
        const std::size_t slot = (*at)->slot_;
        std::unique_ptr<SceneObject> owned = std::move(objects_[slot]);
        // The last object fills the gap, so removal moves nothing else: with five objects and slot
        // 1 freed, the one from slot 4 moves to 1 and its slot_ is corrected. When the freed slot
        // is itself the last, there is nothing to move, and objects_[slot] is already null.
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
        // The plain pointers go before the components they point to, and the components go while
        // their object still exists.
        owned->behaviours_.clear();
        owned->components_.clear();
    }
}

void World::DestroyComponent(Component& component) {
    SceneObject& object = component.object();
    // The other components keep a pointer to the transform, so it can go only with the whole
    // object.
    if (&component == &object.transform()) {
        log.Error("a Transform cannot be destroyed apart from its object '" + object.Path() + "'");
        return;
    }
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component)) {
        behaviour->SetEnabled(false);
        // The frame lists hold plain pointers, so the behaviour must leave them before it is
        // freed.
        RemoveFromFrameLists(*behaviour);
        routines.StopAll(*behaviour);
        if (behaviour->created_ && behaviour->type().Overrides(Callback::OnRemove)) {
            Guard(*behaviour, "OnRemove", [&] { behaviour->OnRemove(); });
        }
    }
    if (object.live_) {
        Guard(component, "OnRetire", [&] { component.OnRetire(); });
    }
    object.transform().NoteScreenChange();
    auto& components = object.components_;
    // components_ owns the component, so this frees it; below, only its address is compared.
    components.erase(std::remove_if(components.begin(), components.end(),
                                    [&](const auto& owned) { return owned.get() == &component; }),
                     components.end());
    auto& behaviours = object.behaviours_;
    behaviours.erase(std::remove(behaviours.begin(), behaviours.end(), &component),
                     behaviours.end());
    // Rebuilt from the behaviours left, because another one may receive the same callback and its
    // bit must stay. The world's everReceived_ is not reduced.
    object.receivedCallbacks_ = 0;
    for (const Behaviour* left : behaviours) {
        object.receivedCallbacks_ |= left->type().callbacks;
    }
}

} // namespace engine
