/*
 * Draws a unit's ring, name, energy bar and steering marker. OnBegin colours the parts by team and
 * by whether the unit is the player's, then records the bar's colour and width, which
 * SetEnergyBarProgress works from. OnFrame acts only on the player's panel, where it places the
 * marker by the navigation stick.
 */
#include "arena/unit/ui/unit_item_ui_ctrl.h"

#include "arena/scene/scene_controller.h"
#include "arena/ui/base/joystick_component_ctrl.h"
#include "arena/ui/windows/game_overlay_window_ctrl.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "engine/core/world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace {

const engine::Color kOurTeamRing{0.0f, 1.0f, 0.0f, 1.0f};
const engine::Color kEnemyTeamRing{1.0f, 0.0f, 0.0f, 1.0f};
const engine::Color kPlayerEnergy{1.0f, 0.92156863f, 0.015686275f, 1.0f};
const engine::Color kLowEnergy{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kLowEnergyShare = 0.5f; // below this share of health the bar turns red

} // namespace

void UnitItemUICtrl::Describe(engine::TypeBuilder<UnitItemUICtrl>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("BottomCircle", &UnitItemUICtrl::BottomCircle);
    t.Field("NavigationCircle", &UnitItemUICtrl::NavigationCircle);
    t.Field("NameText", &UnitItemUICtrl::NameText);
    t.Field("EnergyFiller", &UnitItemUICtrl::EnergyFiller);
    t.Private("_parent", &UnitItemUICtrl::_parent);
    t.Private("_energyFillerDefaultColor", &UnitItemUICtrl::_energyFillerDefaultColor);
    t.Private("_energyFillerFullWidth", &UnitItemUICtrl::_energyFillerFullWidth);
    t.Method("SetEnergyBarProgress", &UnitItemUICtrl::SetEnergyBarProgress);
}

bool UnitItemUICtrl::IsPlayersPanel() {
    // Every panel asks every frame: the unit is looked up once, not for each comparison.
    const UnitItemBaseCtrl* parent = _parent.Get();
    // The parent is tested for null first, because with no player set either, two nulls would
    // compare equal and pass for the player's panel.
    return parent != nullptr && _scene.Get(world())->player == parent;
}

void UnitItemUICtrl::OnBegin() {
    _parent = object().GetInParents<UnitItemBaseCtrl>();
    BottomCircle->color = _parent->isOurTeam ? kOurTeamRing : kEnemyTeamRing;
    NameText->text = _parent->playerName;
    const bool isPlayer = IsPlayersPanel();
    if (isPlayer) {
        EnergyFiller->color = kPlayerEnergy;
    }
    NavigationCircle->object().SetActive(isPlayer);
    // Recorded after the player's colour is applied, so a bar that leaves the low range returns to
    // that colour and not to the template's.
    _energyFillerDefaultColor = EnergyFiller->color;
    // The full width is kept apart because size.x shrinks with health: scaling the current width
    // would compound, and two calls with 0.5 would leave a quarter.
    _energyFillerFullWidth = EnergyFiller->size.x;
}

void UnitItemUICtrl::OnFrame() {
    if (!IsPlayersPanel()) {
        return;
    }
    engine::Vector2 steering;
    // With no overlay open, steering keeps its initial value and no stick is read.
    if (const auto overlay = _overlay.Get(world())) {
        steering = overlay->NavigatorJoystickComponent->inputVector;
    }
    // Normalized, so the marker's distance does not depend on the push: (0.2, 0) and (1, 0) both
    // put it one unit along X from the panel.
    NavigationCircle->SetPosition(transform().position() +
                                  engine::Normalize(engine::Vector3{steering.x, 0.0f, steering.y}));
}

// Needs OnBegin to have run: until then the stored width is 0, and a call would shrink the bar to
// nothing, which OnBegin would then record as full.
void UnitItemUICtrl::SetEnergyBarProgress(float val) {
    EnergyFiller->size = {_energyFillerFullWidth * val, EnergyFiller->size.y};
    // The comparison is strict: at exactly 0.5 the bar keeps its default colour, at 0.49 it is
    // red.
    EnergyFiller->color = val < kLowEnergyShare ? kLowEnergy : _energyFillerDefaultColor;
}
