#pragma once

#include "common/vector3.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

// Drops meteorites from a template at random points of a square above its object, each one
// tilted a little off straight down, at a steady rate.
class MeteoriteShower : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MeteoriteShower>& t);

    engine::Ref<engine::SceneObject> meteorite; // a template
    float interval = 0.8f;                      // seconds between drops
    float halfWidth = 8.0f;                     // units from the centre to the square's sides
    float tilt = 20.0f;                         // degrees off straight down, at most

    void OnFrame() override;

private:
    float untilNext_ = 0.0f; // seconds
};
