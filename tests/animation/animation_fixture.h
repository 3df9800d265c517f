#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <string>

namespace animation_test {

// Scene files would name no references in a graph.
class NoReferences : public engine::FieldReader {
public:
    engine::Entity* ReadRef(const nlohmann::json&, const engine::RefTarget&) override {
        return nullptr;
    }
};

// A world with the animation system and graphs read from JSON as the asset loader would.
struct AnimationWorld {
    engine::World world;
    engine::AnimationSystem& system = engine::AnimationSystem::Of(world);

    engine::AnimatorGraph& Graph(const nlohmann::json& data, const std::string& name = "graph") {
        NoReferences references;
        std::unique_ptr<engine::Asset> asset =
            (*world.assets.FindKind("AnimatorGraph"))(data, references);
        asset->name = name;
        return world.assets.Add(std::unique_ptr<engine::AnimatorGraph>(
            static_cast<engine::AnimatorGraph*>(asset.release())));
    }

    engine::Animator& AnimatorOn(engine::SceneObject& object, engine::AnimatorGraph& graph) {
        auto& animator = object.Add<engine::Animator>();
        animator.graph = graph;
        return animator;
    }

    // Frames of 1/8 s keep normalised times exact.
    void Frames(int count, float seconds = 0.125f) {
        for (int i = 0; i < count; ++i) {
            world.Frame(seconds);
        }
    }
};

} // namespace animation_test
