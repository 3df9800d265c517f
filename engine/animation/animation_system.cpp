/*
 * Keeps the lists of live animators and clip players and moves them forward once per Animate call,
 * animators first. Components can join or leave while a pass runs: joining appends to a list,
 * leaving nulls the entry, and the nulls are erased when the pass ends. The constructor also
 * registers the readers for the two asset kinds that animation uses.
 */
#include "engine/animation/animation_system.h"

#include "engine/animation/animator.h"
#include "engine/animation/clip_player.h"
#include "engine/core/world.h"

#include <algorithm>

namespace engine {

namespace {

// Overwrites the entry instead of erasing it, so the indices of a pass in progress do not shift.
template <class T> void Drop(std::vector<T*>& list, T& entry) {
    std::replace(list.begin(), list.end(), &entry, static_cast<T*>(nullptr));
}

} // namespace

AnimationSystem::AnimationSystem(World& world) : world_(world) {
    world.assets.RegisterKind("AnimatorGraph", &AnimatorGraph::Read);
    world.assets.RegisterKind("MotionClip", &MotionClip::Read);
}

AnimationSystem& AnimationSystem::Of(World& world) {
    if (AnimationSystem* system = world.GetSystem<AnimationSystem>()) {
        return *system;
    }
    return world.AddSystem(std::make_unique<AnimationSystem>(world));
}

void AnimationSystem::Remove(Animator& animator) {
    Drop(animators_, animator);
}

void AnimationSystem::Remove(ClipPlayer& player) {
    Drop(players_, player);
}

// Entries removed since the last pass are still in the list as null, so they are subtracted.
std::size_t AnimationSystem::animatorCount() const {
    return animators_.size() -
           static_cast<std::size_t>(std::count(animators_.begin(), animators_.end(), nullptr));
}

void AnimationSystem::Animate(float deltaSeconds) {
    // Animators added during the pass wait for the next frame.
    const std::size_t animatorsNow = animators_.size();
    // Goes by index because an Add during the pass may reallocate the vector and would invalidate
    // iterators.
    for (std::size_t i = 0; i < animatorsNow; ++i) {
        Animator* animator = animators_[i];
        if (animator != nullptr && animator->enabledInTree()) {
            world_.Guard(*animator, "Animate", [&] { animator->Evaluate(deltaSeconds); });
        }
    }
    // Counted after the animators have run, so a clip player added by one of their callbacks is
    // still advanced this frame.
    const std::size_t playersNow = players_.size();
    for (std::size_t i = 0; i < playersNow; ++i) {
        ClipPlayer* player = players_[i];
        if (player != nullptr && player->enabledInTree()) {
            player->Advance(deltaSeconds);
        }
    }
    std::erase(animators_, nullptr);
    std::erase(players_, nullptr);
}

void RegisterAnimationTypes(TypeRegistry& types) {
    types.Register<Animator>();
    types.Register<ClipPlayer>();
    types.Register<StateBehaviour>();
}

} // namespace engine
