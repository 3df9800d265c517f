#pragma once

#include "common/vector2.h"

#include <stdexcept>
#include <string>

struct SDL_Window;

namespace engine {

class Application;

// A failure of the window platform: no display, no OpenGL ES 3 context, a bad file.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A resizable SDL window with an OpenGL ES 3.0 context made current. One per program.
class Window {
public:
    Window(const std::string& title, int width, int height);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The size in pixels that drawing covers (may differ from the window size on dense screens).
    int drawableWidth() const;
    int drawableHeight() const;
    SDL_Window* sdlWindow() const { return window_; }
    void* glContext() const { return context_; }

    // Shows, hides, locks or confines the cursor as the application asks; cheap when unchanged.
    void ApplyCursor(const Application& application);
    void Swap();

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool cursorVisible_ = true;
    int cursorLock_ = 0;
};

} // namespace engine
