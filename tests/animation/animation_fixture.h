#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"

#include <nlohmann/json.hpp>

#include <string>

namespace animation_test {

// Finds {"asset": name} among the world's assets, as the scene loader would.
class AssetsByName : public engine::FieldReader {
public:
    explicit AssetsByName(engine::World& world) : world_(world) {}
    engine::Entity* ReadRef(const nlohmann::json& value, const engine::RefTarget& target) override {
        return world_.assets.Find(value.at("asset").get<std::string>(), target);
    }

private:
    engine::World& world_;
};

// A world with the animation system and graphs read from JSON as the asset loader would.
struct AnimationWorld {
    engine::World world;
    engine::AnimationSystem& system = engine::AnimationSystem::Of(world);

    template <class A>
    A& Read(const char* kind, const nlohmann::json& data, const std::string& name) {
        AssetsByName references(world);
        std::unique_ptr<engine::Asset> asset = (*world.assets.FindKind(kind))(data, references);
        asset->name = name;
        return world.assets.Add(std::unique_ptr<A>(static_cast<A*>(asset.release())));
    }
    engine::AnimatorGraph& Graph(const nlohmann::json& data, const std::string& name = "graph") {
        return Read<engine::AnimatorGraph>("AnimatorGraph", data, name);
    }
    engine::MotionClip& Clip(const nlohmann::json& data, const std::string& name) {
        return Read<engine::MotionClip>("MotionClip", data, name);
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
