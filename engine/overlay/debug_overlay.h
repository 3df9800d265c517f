#pragma once

#include "engine/core/ref.h"

#include <SDL_events.h>

#include <array>
#include <memory>

struct ImGuiContext;

namespace engine {

class ImGuiGlesRenderer;
class SceneObject;
class Transform;
class Window;
class World;

// The developer's view of a running game (Dear ImGui), hidden until its key is pressed: frame
// times, the object tree, the selected object's components with their fields, what the engine's
// own are doing now (as the state dump shows it) and the state of those that report one, the log,
// and a switch for gizmos.
class DebugOverlay {
public:
    static constexpr SDL_Scancode kToggleKey = SDL_SCANCODE_F9;

    explicit DebugOverlay(Window& window);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }
    void Show() { visible_ = true; }
    // True when the overlay keeps the event from the game (its toggle key, or input over it).
    bool Handle(const SDL_Event& event);
    void RecordFrame(float seconds);
    void Draw(World& world);

private:
    void DrawFrameWindow(World& world);
    void DrawObjectTree(World& world);
    void DrawObjectNode(Transform& transform);
    void DrawInspector(World& world);
    void DrawLog(World& world);

    ImGuiContext* context_ = nullptr;
    std::unique_ptr<ImGuiGlesRenderer> renderer_;
    bool visible_ = false;
    static constexpr int kFrameHistory = 240;
    std::array<float, kFrameHistory> frameMilliseconds_{};
    int nextFrame_ = 0;
    int recordedFrames_ = 0;
    Ref<SceneObject> selected_;
};

} // namespace engine
