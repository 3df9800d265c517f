#pragma once

#include "arena/libs/arena_instances.h"
#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

class ClosableWindowCtrl;

// The arena's window manager: creates windows from templates under one overlay object.
class UIController : public engine::Behaviour, public PublishedInstance<UIController> {
public:
    static void Describe(engine::TypeBuilder<UIController>& t);
    // The arena's window manager: the most recently created one.
    static engine::Ref<UIController> instance(const engine::World& world);

    engine::Ref<engine::SceneObject> GameOverlayWindow;
    engine::Ref<engine::SceneObject> LoadingWindow;
    engine::Ref<engine::SceneObject> Design;
    engine::Ref<engine::SceneObject> WindowOverlay;

    void OnCreate() override;

    ClosableWindowCtrl& ShowWindow(const engine::Ref<engine::SceneObject>& original);
    void CloseWindow(ClosableWindowCtrl& window);
    void ShowLoadingWindow();
    void ShowGameOverlayWindow();
};
