#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <string>

// A level exit with a prompt: shown while the player is inside the trigger volume; pressing
// "Use" there loads the scene, or the fallback while the build list lacks it.
class OnTriggerLoadLevelV2 : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<OnTriggerLoadLevelV2>& t);

    engine::Ref<engine::SceneObject> enterText; // the prompt
    std::string levelToLoad;
    std::string fallbackLevel; // empty: none

    void OnBegin() override;
    void OnOverlapStay(engine::Collider& other) override;
    void OnOverlapLeave(engine::Collider& other) override;

private:
    bool _reportedUnknown = false;
};
