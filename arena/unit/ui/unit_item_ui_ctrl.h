#pragma once

#include "arena/libs/arena_instances.h"
#include "engine/core/behaviour.h"

namespace engine {
class SpriteRenderer;
class TextLabel;
} // namespace engine

class GameOverlayWindowCtrl;
class SceneController;
class UnitItemBaseCtrl;

// A unit's overhead panel: team ring, name, energy bar, and for the player's unit the
// marker that points where the navigation stick steers.
class UnitItemUICtrl : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<UnitItemUICtrl>& t);

    engine::Ref<engine::SpriteRenderer> BottomCircle;
    engine::Ref<engine::Transform> NavigationCircle;
    engine::Ref<engine::TextLabel> NameText;
    engine::Ref<engine::SpriteRenderer> EnergyFiller;

    void OnBegin() override;
    void OnFrame() override;

    void SetEnergyBarProgress(float val);

private:
    bool IsPlayersPanel();

    engine::Ref<UnitItemBaseCtrl> _parent;
    engine::Color _energyFillerDefaultColor;
    float _energyFillerFullWidth = 0.0f;
    RememberedInstance<SceneController> _scene;
    RememberedInstance<GameOverlayWindowCtrl> _overlay;
};
