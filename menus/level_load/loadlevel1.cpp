/*
 * Asks for the level whenever a collider tagged as the player's is reported inside the volume,
 * with no key press and no fallback scene.
 */
#include "menus/level_load/loadlevel1.h"

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "menus/level_load/level_loading.h"

void Loadlevel1::Describe(engine::TypeBuilder<Loadlevel1>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("levelToLoad", &Loadlevel1::levelToLoad);
    t.Private("_reportedUnknown", &Loadlevel1::_reportedUnknown);
}

void Loadlevel1::OnOverlapStay(engine::Collider& other) {
    if (other.object().HasTag(kExitPlayerTag)) {
        // The call can repeat while the overlap lasts; the member flag limits the error to one.
        LoadLevel(*this, levelToLoad, "", _reportedUnknown);
    }
}
