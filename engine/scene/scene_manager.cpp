/*
 * Queues scene loads and unloads by name and carries them out in EndFrame. Advance moves a request
 * forward: a plain one finishes in one pass, a background one prepares in its first pass and takes
 * effect in its second. Loads go through ReadSceneData and then Enter, which removes old scenes if
 * asked to and starts the new one; LoadFileNow reaches Enter without the queue. A background
 * request shares its LoadProgress with the caller, so results are written into that object and the
 * pointer is never replaced.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/engine_error.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_loader.h"

namespace engine {

namespace {

// A background load is read by the end of the frame it was asked in, and in place at the
// end of the next one.
constexpr float kReadProgress = 0.9f;

} // namespace

SceneManager::SceneManager(World& world, AssetFolder folder, BuildList buildList)
    : world_(world), folder_(std::move(folder)), buildList_(std::move(buildList)) {}

SceneManager& SceneManager::Of(World& world) {
    SceneManager* manager = world.GetSystem<SceneManager>();
    if (manager == nullptr) {
        throw EngineError("this world has no scene manager");
    }
    return *manager;
}

// The name must pass both tests, as the asset folder later turns it into a file path. A refusal is
// logged here, so callers only have to stop.
bool SceneManager::Knows(const std::string& name) const {
    if (buildList_.Contains(name) && IsPlainAssetName(name)) {
        return true;
    }
    world_.log.Error("scene '" + name + "' is not in the build list and cannot be loaded");
    return false;
}

std::shared_ptr<LoadProgress> SceneManager::Finished(bool succeeded) const {
    auto status = std::make_shared<LoadProgress>();
    status->done = true;
    status->succeeded = succeeded;
    status->progress = 1.0f;
    return status;
}

void SceneManager::Load(const std::string& name, LoadMode mode) {
    if (Knows(name)) {
        // The caller gets no hold of this status, but LoadRequested writes its result through the
        // pointer, so it must not be null.
        requests_.push_back({Request::Kind::Load, name, mode, false,
                             std::make_shared<LoadProgress>(), nullptr, false});
    }
}

std::shared_ptr<const LoadProgress> SceneManager::LoadInBackground(const std::string& name,
                                                                   LoadMode mode) {
    if (!Knows(name)) {
        return Finished(false);
    }
    requests_.push_back(
        {Request::Kind::Load, name, mode, true, std::make_shared<LoadProgress>(), nullptr, false});
    return requests_.back().status;
}

std::shared_ptr<const LoadProgress> SceneManager::UnloadInBackground(const std::string& name) {
    // Checked against the loaded scenes and not the build list, so a scene brought in by
    // LoadFileNow can be unloaded too.
    if (world_.FindScene(name) == nullptr) {
        world_.log.Error("scene '" + name + "' is not loaded and cannot be unloaded");
        return Finished(false);
    }
    requests_.push_back({Request::Kind::Unload, name, LoadMode::Replace, true,
                         std::make_shared<LoadProgress>(), nullptr, false});
    return requests_.back().status;
}

void SceneManager::EndFrame() {
    if (requests_.empty()) {
        return;
    }
    // Requests made while these run (from OnCreate, say) wait for the next frame.
    std::vector<Request> now = std::move(requests_);
    // A moved-from vector has no promised contents; clearing it makes sure no old request runs
    // twice.
    requests_.clear();
    for (Request& request : now) {
        // An unfinished request is queued again for the next frame. With a background load A
        // followed by a plain load B, B is in place this frame and A a frame later.
        if (!Advance(request)) {
            requests_.push_back(std::move(request));
        }
    }
}

bool SceneManager::Advance(Request& request) {
    if (request.background && !request.read) {
        request.read = true;
        if (request.kind == Request::Kind::Load) {
            try {
                request.data = ReadJsonFile(folder_.SceneFile(request.name));
            } catch (const std::exception& error) {
                world_.log.Error(error.what());
                *request.status = *Finished(false);
                return true;
            }
        }
        // A background unload has nothing to read, but it too spends its first pass getting here
        // and removes the scene in the second.
        request.status->progress = kReadProgress;
        return false;
    }
    if (request.kind == Request::Kind::Load) {
        LoadRequested(request);
    } else {
        UnloadRequested(request);
    }
    return true;
}

void SceneManager::LoadRequested(Request& request) {
    const std::filesystem::path file = folder_.SceneFile(request.name);
    try {
        const nlohmann::json data = request.read ? std::move(request.data) : ReadJsonFile(file);
        // A refused file throws here, before Enter has touched the loaded scenes, so they stay as
        // they were.
        Scene& scene = ReadSceneData(world_, data, file.string(), request.name);
        Enter(scene, request.mode);
        *request.status = *Finished(true);
    } catch (const std::exception& error) { // never into the frame loop
        world_.log.Error(error.what());
        *request.status = *Finished(false);
    }
}

void SceneManager::UnloadRequested(Request& request) {
    Scene* scene = world_.FindScene(request.name);
    // Looked up again because the scene may have gone since the request, for instance through a
    // replacing load; that is reported as not succeeded.
    if (scene != nullptr) {
        detail::WorldHooks::UnloadScene(world_, *scene);
    }
    *request.status = *Finished(scene != nullptr);
}

Scene& SceneManager::LoadFileNow(const std::filesystem::path& file, LoadMode mode) {
    return Enter(ReadScene(world_, file), mode);
}

// The new scene is read and checked; now the old ones go and the new one comes alive.
Scene& SceneManager::Enter(Scene& scene, LoadMode mode) {
    if (mode == LoadMode::Replace) {
        // Collected first, so that no scene is unloaded while the loop walks the world's own list.
        std::vector<Scene*> old;
        for (const auto& loaded : world_.scenes()) {
            if (loaded.get() != &scene) {
                old.push_back(loaded.get());
            }
        }
        for (Scene* leaving : old) {
            detail::WorldHooks::UnloadScene(world_, *leaving);
        }
        detail::WorldHooks::SetActiveScene(world_, scene);
    }
    if (Preferences* prefs = world_.GetSystem<Preferences>()) {
        prefs->Save();
    }
    StartScene(world_, scene);
    return scene;
}

} // namespace engine
