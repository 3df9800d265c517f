/*
 * Gives the render tests a world with its render system, and short ways to fill it with cameras,
 * cubes, materials and assets read from JSON. RenderWorld owns the world, and the references its
 * methods return point into that world. ReadAsset differs: the caller owns the result, and
 * AssetReferences resolves the references inside the data.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"

namespace render_test {

// Resolves {"asset": name} against the world's assets, as the scene loader would.
class AssetReferences : public engine::FieldReader {
public:
    explicit AssetReferences(engine::World& world) : world_(world) {}
    // A null value is a valid empty reference, while a name that is not found throws. The returned
    // pointer does not own the asset.
    engine::Entity* ReadRef(const nlohmann::json& value, const engine::RefTarget& target) override {
        if (value.is_null()) {
            return nullptr;
        }
        engine::Asset* found = world_.assets.Find(value.at("asset").get<std::string>(), target);
        if (found == nullptr) {
            throw engine::FieldError("no asset " + value.dump());
        }
        return found;
    }

private:
    engine::World& world_;
};

struct RenderWorld {
    engine::World world;
    // Declared after world because its initializer uses it.
    engine::RenderSystem& system = engine::RenderSystem::Of(world);

    // A camera at the origin looking along +Z, tagged as the main camera.
    engine::Camera& MainCamera(engine::Vector3 position = {}) {
        auto& object = world.CreateObject("Main Camera");
        object.tag = engine::Camera::kMainTag;
        object.transform().SetPosition(position);
        return object.Add<engine::Camera>();
    }

    engine::MeshRenderer& Cube(const std::string& name, engine::Vector3 position) {
        auto& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        return object.Add<engine::MeshRenderer>();
    }

    engine::Material& NewMaterial(const std::string& name,
                                  engine::ShaderKind shader = engine::ShaderKind::Standard) {
        auto material = std::make_unique<engine::Material>(shader);
        // Named before the move, since the store looks assets up by name.
        material->name = name;
        return world.assets.Add(std::move(material));
    }

    std::unique_ptr<engine::Asset> ReadAsset(const nlohmann::json& data) {
        AssetReferences references(world);
        return (*world.assets.FindKind(data.at("kind").get<std::string>()))(data, references);
    }
};

} // namespace render_test
