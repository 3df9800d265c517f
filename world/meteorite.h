#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event_list.h"
#include "engine/core/ref.h"

#include <vector>

namespace engine {
class SceneObject;
}

// A rock that flies straight along its forward and bursts into its hit effects at every
// collider that enters its trigger volume; it flies on after each contact.
class Meteorite : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<Meteorite>& t);

    static constexpr float kWarningDistance = 20.0f; // units; kept with the class, read by nobody

    float speed = 2.0f;         // units per second along forward
    float maxDistance = 100.0f; // units; kept with the meteorite, read by nobody
    std::vector<engine::Ref<engine::SceneObject>> hitEffectPrefabs; // templates
    engine::LayerMask warningBase; // kept with the meteorite, read by nobody

    void OnFrame() override;
    void OnOverlapEnter(engine::Collider& other) override;
};
