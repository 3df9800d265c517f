#pragma once

#include "engine/core/world_system.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/build_list.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class World;

enum class LoadMode {
    Replace, // in place of every loaded scene
    Add,     // next to them
};

// How a background load or unload is getting on. Done a frame or more after the request;
// `succeeded` tells whether it took effect.
struct LoadProgress {
    float progress = 0.0f;
    bool done = false;
    bool succeeded = false;
};

// Loads and unloads the scenes of the build list by name. Requests take effect at the end
// of a frame; an unknown name is an error in the log and changes nothing.
class SceneManager : public WorldSystem {
public:
    SceneManager(World& world, AssetFolder folder, BuildList buildList);

    static SceneManager& Of(World& world);

    const BuildList& buildList() const { return buildList_; }

    // At the end of this frame.
    void Load(const std::string& name, LoadMode mode = LoadMode::Replace);
    // Read in the background, in place a frame or more later.
    std::shared_ptr<const LoadProgress> LoadInBackground(const std::string& name,
                                                         LoadMode mode = LoadMode::Replace);
    std::shared_ptr<const LoadProgress> UnloadInBackground(const std::string& name);

    // Now, before or between frames: what the program starts with. Throws SceneError.
    Scene& LoadFileNow(const std::filesystem::path& file, LoadMode mode = LoadMode::Replace);

    void EndFrame() override;

private:
    struct Request {
        enum class Kind { Load, Unload } kind;
        std::string name;
        LoadMode mode = LoadMode::Replace;
        bool background = false;
        std::shared_ptr<LoadProgress> status;
        nlohmann::json data; // read ahead by a background load
        bool read = false;
    };

    bool Knows(const std::string& name) const;
    std::shared_ptr<LoadProgress> Finished(bool succeeded) const;
    // Whether the request is over; a background one first reads its file.
    bool Advance(Request& request);
    void LoadRequested(Request& request);
    void UnloadRequested(Request& request);
    Scene& Enter(Scene& scene, LoadMode mode);

    World& world_;
    AssetFolder folder_;
    BuildList buildList_;
    std::vector<Request> requests_;
};

} // namespace engine
