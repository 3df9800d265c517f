/*
 * Keeps a row of heart images in step with a PlayerHealth. OnAfterAnimation finds the health, lets
 * Build make or renew the row, and only then colours the images, so the colours follow the hearts
 * on each call while UI objects are made anew only when the row is incomplete or its length
 * differs from maxHearts. Until both the health and a canvas are found, it gives up early and
 * tries again on the next call.
 */
#include "platformer/player/hearts_display.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "platformer/player/player_health.h"

#include <algorithm>

namespace {

constexpr const char* kCanvasName = "Canvas";
constexpr int kInterfaceLayer = 5;

} // namespace

void HeartsDisplay::Describe(engine::TypeBuilder<HeartsDisplay>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("health", &HeartsDisplay::health);
    t.Field("heartSprite", &HeartsDisplay::heartSprite);
    t.Field("heartSize", &HeartsDisplay::heartSize);
    t.Field("spacing", &HeartsDisplay::spacing);
    t.Field("margin", &HeartsDisplay::margin);
    t.Field("fullColor", &HeartsDisplay::fullColor);
    t.Field("lostColor", &HeartsDisplay::lostColor);
    t.Private("_canvas", &HeartsDisplay::_canvas);
    t.Private("_holder", &HeartsDisplay::_holder);
    t.Private("_hearts", &HeartsDisplay::_hearts);
    t.Private("_warnedNoCanvas", &HeartsDisplay::_warnedNoCanvas);
}

void HeartsDisplay::OnAfterAnimation() {
    if (health == nullptr) {
        health = object().Get<PlayerHealth>();
        if (health == nullptr) {
            return;
        }
    }
    if (!Build()) {
        return;
    }
    for (std::size_t i = 0; i < _hearts.size(); ++i) {
        // Hearts go out from the right: with 2 of 3 left, images 0 and 1 get fullColor and image 2
        // gets lostColor.
        _hearts[i]->color = static_cast<int>(i) < health->hearts ? fullColor : lostColor;
    }
}

bool HeartsDisplay::Build() {
    // An image destroyed from elsewhere also makes the row incomplete, and the whole row is then
    // renewed.
    const bool complete = _holder != nullptr &&
                          static_cast<int>(_hearts.size()) == health->maxHearts &&
                          std::all_of(_hearts.begin(), _hearts.end(),
                                      [](const auto& heart) { return heart != nullptr; });
    if (complete) {
        return true;
    }
    // A canvas not found yet is looked up again on each call, hence the flag that lets the warning
    // out only once.
    if (_canvas == nullptr) {
        _canvas = world().FindByName(kCanvasName);
    }
    if (_canvas == nullptr) {
        if (!_warnedNoCanvas) {
            _warnedNoCanvas = true;
            world().log.Warning("HeartsDisplay on '" + object().Path() +
                                "': the scene has no object named \"Canvas\" to show hearts on");
        }
        return false;
    }
    if (_holder != nullptr) {
        _holder->SetActive(false); // gone from the screen now, destroyed at the end of the frame
        world().Destroy(_holder.Get());
    }
    engine::SceneObject& holder =
        engine::CreateUiObject(world(), "HeartsHolder", &_canvas->transform());
    holder.SetLayer(kInterfaceLayer);
    auto& row = static_cast<engine::UiRect&>(holder.transform());
    row.SetAnchorMin({0.0f, 1.0f});
    row.SetAnchorMax({0.0f, 1.0f});
    row.SetPivot({0.0f, 1.0f});
    // Anchors and pivot sit at the top left and y grows upwards, so the vertical margin is negated
    // to move the row down.
    row.SetAnchoredPosition({margin.x, -margin.y});
    // The width counts a gap after the last heart too: 3 hearts of 56 with spacing 10 give 198.
    row.SetExtraSize({health->maxHearts * (heartSize + spacing), heartSize});
    _holder = &holder;
    _hearts.clear();
    for (int i = 0; i < health->maxHearts; ++i) {
        engine::SceneObject& heart =
            engine::CreateUiObject(world(), "Heart" + std::to_string(i), &holder.transform());
        heart.SetLayer(kInterfaceLayer);
        auto& place = static_cast<engine::UiRect&>(heart.transform());
        place.SetAnchorMin({0.0f, 0.5f});
        place.SetAnchorMax({0.0f, 0.5f});
        place.SetPivot({0.0f, 0.5f});
        place.SetAnchoredPosition({i * (heartSize + spacing), 0.0f});
        place.SetExtraSize({heartSize, heartSize});
        auto& image = heart.Add<engine::Image>();
        image.sprite = heartSprite;
        image.SetTakesPointer(false);
        _hearts.push_back(&image);
    }
    return true;
}
