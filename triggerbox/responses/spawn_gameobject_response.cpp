/*
 * Creates an instance of a template, at a given transform or at the template's own placement, and
 * renames it if a name was entered.
 */
#include "triggerbox/responses/spawn_gameobject_response.h"

#include "engine/core/world.h"

namespace Quillon::Component {

void SpawnGameobjectResponse::Describe(engine::TypeBuilder<SpawnGameobjectResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("prefabToSpawn", &SpawnGameobjectResponse::prefabToSpawn);
    t.Field("newInstanceName", &SpawnGameobjectResponse::newInstanceName);
    t.Field("customPositionRotation", &SpawnGameobjectResponse::customPositionRotation);
}

bool SpawnGameobjectResponse::ExecuteAction() {
    // With no template the run does nothing, logs nothing and still returns true.
    if (!prefabToSpawn) {
        return true;
    }
    engine::SceneObject& copy =
        customPositionRotation
            ? world().Instantiate(*prefabToSpawn, customPositionRotation->position(),
                                  customPositionRotation->rotation())
            : world().Instantiate(*prefabToSpawn);
    // The name is set after the instance exists and on the copy, so the template keeps its own.
    if (!newInstanceName.empty()) {
        copy.name = newInstanceName;
    }
    return true;
}

} // namespace Quillon::Component
