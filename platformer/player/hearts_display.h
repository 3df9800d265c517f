#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scene_object.h"

#include <vector>

namespace engine {
class Image;
class Sprite;
} // namespace engine
class PlayerHealth;

// Shows the player's hearts as a row of images in the top left corner of the scene's
// "Canvas", built the first time it is needed: full hearts in one colour, lost ones in another.
class HeartsDisplay : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<HeartsDisplay>& t);

    engine::Ref<PlayerHealth> health; // empty: the one on this object
    engine::Ref<engine::Sprite> heartSprite;
    float heartSize = 56.0f;              // canvas units
    float spacing = 10.0f;                // canvas units between hearts
    engine::Vector2 margin{28.0f, 28.0f}; // from the canvas's top left corner
    engine::Color fullColor{0.95f, 0.2f, 0.3f, 1.0f};
    engine::Color lostColor{0.2f, 0.2f, 0.25f, 0.6f};

    void OnAfterAnimation() override;

private:
    bool Build();

    engine::Ref<engine::SceneObject> _canvas;
    engine::Ref<engine::SceneObject> _holder;
    std::vector<engine::Ref<engine::Image>> _hearts;
    bool _warnedNoCanvas = false;
};
