/*
 * Sets up SDL video, a window and an OpenGL ES context in that order, and takes them down in
 * reverse. A step that fails in the constructor undoes the steps before it and throws, since the
 * destructor does not run for a half-built object. After that, the drawable size is asked from SDL
 * on every call, while the cursor state is remembered so that SDL is called only on a change.
 */
#include "engine/platform/window.h"

#include "engine/core/application.h"

#include <GLES3/gl3.h>
#include <SDL.h>

namespace engine {

namespace {

// SDL_GetError gives the latest failure, so this must run before any cleanup call that could
// replace the text.
PlatformError SdlError(const std::string& what) {
    return PlatformError(what + ": " + SDL_GetError());
}

} // namespace

Window::Window(const std::string& title, int width, int height) {
    // Touches stay touches and the mouse stays the mouse; each reaches the game once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw SdlError("cannot open the display");
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window_ == nullptr) {
        const PlatformError error = SdlError("cannot create the window");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw error;
    }
    // A successful call also makes the context current, which setting the swap interval below
    // needs.
    context_ = SDL_GL_CreateContext(window_);
    if (context_ == nullptr) {
        const PlatformError error = SdlError("cannot create an OpenGL ES 3.0 context");
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw error;
    }
    // The loop paces itself to the game's frame rate; waiting for the display would fight it.
    SDL_GL_SetSwapInterval(0);
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::drawableWidth() const {
    int width = 0;
    SDL_GL_GetDrawableSize(window_, &width, nullptr);
    return width;
}

int Window::drawableHeight() const {
    int height = 0;
    SDL_GL_GetDrawableSize(window_, nullptr, &height);
    return height;
}

void Window::ApplyCursor(const Application& application) {
    const int lock = static_cast<int>(application.cursorLock);
    if (lock != cursorLock_) {
        cursorLock_ = lock;
        // Both modes are set on each change: going from Locked to Confined turns relative mode off
        // and the grab on in one pass.
        SDL_SetRelativeMouseMode(application.cursorLock == CursorLock::Locked ? SDL_TRUE
                                                                              : SDL_FALSE);
        SDL_SetWindowGrab(window_,
                          application.cursorLock == CursorLock::Confined ? SDL_TRUE : SDL_FALSE);
    }
    if (application.cursorVisible != cursorVisible_) {
        cursorVisible_ = application.cursorVisible;
        SDL_ShowCursor(cursorVisible_ ? SDL_ENABLE : SDL_DISABLE);
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(window_);
}

} // namespace engine
