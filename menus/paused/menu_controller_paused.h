#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/field_traits.h"

#include <array>
#include <cstdint>
#include <string>

namespace engine {
class Camera;
}

enum class MenuTypes : std::int32_t { game3D = 0, game2D = 1 };

template <> struct engine::EnumNames<MenuTypes> {
    static constexpr std::array entries{
        EnumEntry<MenuTypes>{MenuTypes::game3D, "game3D"},
        EnumEntry<MenuTypes>{MenuTypes::game2D, "game2D"},
    };
};

// A level's pause state and current pause page. The pause button slows time almost to a stop
// and shows the first page; in a 3D game it also swaps the player for the pause camera.
// Lives on the object tagged "GameManager".
class MenuController_Paused : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<MenuController_Paused>& t);

    // Game time runs at this share of its speed while paused, so waits stretch but never hang.
    static constexpr float kPausedTimeScale = 0.0001f;

    bool isPaused = false;
    std::string buttonToTogglePause;
    std::string canvasIndex;
    std::string startingIndex;
    bool useCursorLock = false;
    engine::Ref<engine::SceneObject> playerFor3D;
    engine::Ref<engine::Camera> pauseCamFor3D;
    MenuTypes menuType = MenuTypes::game3D;

    void OnBegin() override;
    void OnFrame() override;

    // Applies isPaused.
    void CheckPause();
    // What the pause button does, for on-screen buttons too: pauses, and nothing while paused.
    void Pause();

private:
    void ApplyPaused();
    void ApplyRunning();
};
