#pragma once

#include "engine/core/type_registry.h"
#include "engine/core/world_system.h"

#include <vector>

namespace engine {

class Animator;
class ClipPlayer;
class World;
namespace detail {
class AnimationHooks;
}

// Evaluates every live, enabled animator and clip player once a frame, between OnFrame and
// OnAfterAnimation. Reads the asset kinds "AnimatorGraph" and "MotionClip".
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World& world);

    // The world's animation system, added on first use.
    static AnimationSystem& Of(World& world);

    void Animate(float deltaSeconds) override;

    std::size_t animatorCount() const;

private:
    friend class detail::AnimationHooks;
    void Add(Animator& animator) { animators_.push_back(&animator); }
    void Remove(Animator& animator);
    void Add(ClipPlayer& player) { players_.push_back(&player); }
    void Remove(ClipPlayer& player);

    World& world_;
    // Entries that leave during a pass become null and are dropped after it.
    std::vector<Animator*> animators_;
    std::vector<ClipPlayer*> players_;
};

void RegisterAnimationTypes(TypeRegistry& types);

} // namespace engine
