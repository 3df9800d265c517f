#pragma once

#include "engine/core/behaviour.h"
#include "engine/ui/rect.h"

#include <array>

// Six on-screen buttons down the left of the screen, each switching the scene's sky to one of
// the game's sky materials.
class examplescene : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<examplescene>& t);

    struct SkyButton {
        float top; // pixels from the top of the screen
        const char* label;
        const char* resource;
    };
    static const std::array<SkyButton, 6> kButtons;
    static constexpr const char* kFirstSky = "Skybox3";

    // A button's rectangle, measured from the top-left as the immediate-mode pass does.
    static engine::Rect ButtonRect(const SkyButton& button);

    void OnActivate() override;
    void OnImmediateUi() override;

private:
    void SetSky(const char* resource);
};
