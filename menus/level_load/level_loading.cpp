/*
 * Puts the build list between a level exit and the scene manager: the wanted scene is tried first,
 * then the fallback, and an error is the last resort. The `reported` flag belongs to the caller,
 * so exits that call this repeatedly each keep their own count of one.
 */
#include "menus/level_load/level_loading.h"

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/scene/scene_manager.h"

void LoadLevel(engine::Behaviour& exit, const std::string& level, const std::string& fallback,
               bool& reported) {
    engine::SceneManager& scenes = engine::SceneManager::Of(exit.world());
    const engine::BuildList& known = scenes.buildList();
    if (known.Contains(level)) {
        scenes.Load(level);
        return;
    }
    const std::string where = exit.type().name + " on '" + exit.object().Path() + "'";
    // An empty fallback means there is none, which is how Loadlevel1 calls this.
    if (!fallback.empty() && known.Contains(fallback)) {
        exit.world().log.Warning(where + ": scene '" + level +
                                 "' is not in the build list; loading '" + fallback + "' instead");
        scenes.Load(fallback);
        return;
    }
    if (!reported) {
        reported = true;
        exit.world().log.Error(where + ": scene '" + level +
                               "' is not in the build list; the exit stays closed");
    }
}
