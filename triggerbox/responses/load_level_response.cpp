/*
 * Passes one load or unload request to the world's scene manager, as chosen by the response's
 * fields.
 */
#include "triggerbox/responses/load_level_response.h"

#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

namespace Quillon::Component {

void LoadLevelResponse::Describe(engine::TypeBuilder<LoadLevelResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("responseType", &LoadLevelResponse::responseType);
    t.Field("loadLevelName", &LoadLevelResponse::loadLevelName);
    t.Field("async", &LoadLevelResponse::async);
    t.Field("additive", &LoadLevelResponse::additive);
}

// The scene manager reports a name outside the build list and then changes nothing.
bool LoadLevelResponse::ExecuteAction() {
    engine::SceneManager& scenes = engine::SceneManager::Of(world());
    // Any type other than LoadScene unloads, and async and additive play no part in that.
    if (responseType != ResponseType::LoadScene) {
        scenes.UnloadInBackground(loadLevelName);
        return true;
    }
    const engine::LoadMode mode = additive ? engine::LoadMode::Add : engine::LoadMode::Replace;
    if (async) {
        scenes.LoadInBackground(loadLevelName, mode);
    } else {
        scenes.Load(loadLevelName, mode);
    }
    // True means only that the request was handed over; a background load may still be running.
    return true;
}

} // namespace Quillon::Component
