#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace engine {

class World;

struct WindowOptions {
    std::filesystem::path assets; // where texture, font and sound files are
    std::string title = "game";
    int width = 1280;
    int height = 720;
    int defaultFrameRate = 60; // when the game sets no target frame rate
    std::optional<int> frameLimit;
    // > 0: every frame advances this much time whatever the clock says, so a scripted run
    // shows the same frames each time; frames are still paced to the frame rate.
    double fixedFrameSeconds = 0.0;
    bool sound = true;
    // Before each frame, with the real time in seconds since the start (e.g. timed input);
    // after each frame has been drawn (dumps, traces).
    std::function<void(World&, double realTime)> beforeFrame;
    std::function<void(World&)> afterFrame;
    // Ctrl+S: writes the scene being edited back to its file.
    std::function<void(World&)> saveScene;
    // A PNG of this frame is written; the run goes on.
    std::filesystem::path screenshotFile;
    int screenshotFrame = 0;
};

// Runs the world's frames in a window on the real clock until the window closes, the game
// quits, or the frame limit is reached. The screen size the game sees
// follows the window; web addresses open with the desktop's handler; the debug overlay
// (F9) stays hidden until asked for. F10 switches between playing and editing (game time
// stands still, gizmos and the overlay's inspector show); Ctrl+S calls saveScene. Throws
// PlatformError when no window can be opened.
void RunWindowed(World& world, const WindowOptions& options);

} // namespace engine
