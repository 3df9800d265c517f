/*
 * Runs a world in a window until the game asks to quit, the window is closed or a frame limit is
 * reached. Each pass takes in events, advances the world by a frame, draws scene, interface and
 * overlay in that order, shows the picture and waits out the frame. An event goes to the edit
 * shortcuts first, then to the overlay, and reaches the game's input only if neither takes it.
 * Sound output and the web address opener are held by scope objects, which take them back from the
 * world when the run ends.
 */
#include "engine/platform/run_windowed.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/gl/font_cache.h"
#include "engine/gl/quad_batch.h"
#include "engine/gl/scene_renderer.h"
#include "engine/gl/screenshot.h"
#include "engine/gl/texture_cache.h"
#include "engine/gl/ui_renderer.h"
#include "engine/input/input_system.h"
#include "engine/overlay/debug_overlay.h"
#include "engine/platform/input_bridge.h"
#include "engine/platform/key_map.h"
#include "engine/platform/platform.h"
#include "engine/render/render_assets.h"
#include "engine/render/render_system.h"

#include <SDL.h>

namespace engine {

namespace {

// Installs the sound output for the run and takes it away again before the device closes.
class SoundScope {
public:
    SoundScope(World& world, const WindowOptions& options)
        : audio_(world.GetSystem<AudioSystem>()) {
        // With sound turned off no device is opened at all. If opening one fails, SetOutput gets
        // null and the run goes on without sound.
        if (audio_ != nullptr && options.sound) {
            audio_->SetOutput(OpenSoundDevice(options.assets, world.log));
        }
    }
    ~SoundScope() {
        if (audio_ != nullptr) {
            audio_->SetOutput(nullptr);
        }
    }
    SoundScope(const SoundScope&) = delete;
    SoundScope& operator=(const SoundScope&) = delete;

private:
    AudioSystem* audio_;
};

// Keeps the application's address opener pointing at the run's handler only while it lasts.
class UrlScope {
public:
    explicit UrlScope(World& world) : world_(world) {
        // The callback captures this, so it must not outlive the scope; the destructor replaces it
        // with null, and copying is ruled out.
        world.application.SetWebAddressOpener([this](const std::string& url) {
            if (!opener_.Open(url)) {
                world_.log.Warning("cannot start a web browser for " + url);
            }
        });
    }
    ~UrlScope() { world_.application.SetWebAddressOpener(nullptr); }
    UrlScope(const UrlScope&) = delete;
    UrlScope& operator=(const UrlScope&) = delete;

    void Reap() { opener_.Reap(); }

private:
    World& world_;
    UrlOpener opener_;
};

constexpr SDL_Scancode kEditKey = SDL_SCANCODE_F10;

void SetEditing(World& world, DebugOverlay& overlay, bool editing) {
    world.editing = editing;
    if (RenderSystem* render = world.GetSystem<RenderSystem>()) {
        render->gizmosEnabled = editing;
    }
    // Leaving edit mode does not hide the overlay; it stays as the user has it.
    if (editing) {
        overlay.Show();
    }
}

ScreenGeometry GeometryOf(const Window& window) {
    ScreenGeometry geometry;
    // SDL gives this size in window coordinates, which differ from the drawable pixels on
    // high-density displays. InputBridge needs both to place the pointer.
    SDL_GetWindowSize(window.sdlWindow(), &geometry.windowWidth, &geometry.windowHeight);
    geometry.pixelWidth = window.drawableWidth();
    geometry.pixelHeight = window.drawableHeight();
    return geometry;
}

// F10 switches between playing and editing, and editing opens the overlay's inspector with the
// gizmos on; Ctrl+S saves the scene. True when the event was one of these.
bool HandleEditKeys(const SDL_Event& event, World& world, DebugOverlay& overlay,
                    const WindowOptions& options) {
    // Key repeats are passed over, or holding F10 would flip the mode again and again.
    if (event.type != SDL_KEYDOWN || event.key.repeat != 0) {
        return false;
    }
    if (event.key.keysym.scancode == kEditKey) {
        SetEditing(world, overlay, !world.editing);
        return true;
    }
    // Without a saveScene callback Ctrl+S is not taken here and goes on to the overlay and the
    // game.
    if (event.key.keysym.scancode == SDL_SCANCODE_S && (event.key.keysym.mod & KMOD_CTRL) != 0 &&
        options.saveScene) {
        options.saveScene(world);
        return true;
    }
    return false;
}

// Hands the frame's events to the overlay and the game; false once the window is closed.
bool PumpEvents(World& world, DebugOverlay& overlay, InputBridge& bridge,
                const ScreenGeometry& geometry, const WindowOptions& options) {
    InputSystem* input = world.GetSystem<InputSystem>();
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            open = false;
            // The rest of the queue is still worked through after a close, but RunWindowed then
            // leaves before running another frame.
            continue;
        }
        if (HandleEditKeys(event, world, overlay, options)) {
            continue;
        }
        // The overlay is asked first even when the world has no input system, so it works without
        // one.
        if (!overlay.Handle(event) && input != nullptr) {
            bridge.Handle(event, *input, geometry);
        }
    }
    return open;
}

// An input script presses keys in the game's input, where a real press of the overlay's key
// never arrives (the overlay keeps it), so this toggles once per press either way.
void FollowScriptedToggle(const World& world, DebugOverlay& overlay) {
    const InputSystem* input = world.GetSystem<InputSystem>();
    if (input != nullptr && input->KeyPressed(KeyFromScancode(DebugOverlay::kToggleKey))) {
        overlay.Toggle();
    }
}

} // namespace

void RunWindowed(World& world, const WindowOptions& options) {
    // The order of these objects matters: they are destroyed in reverse, so the renderers go
    // before the caches and batch they were given, and the window, which holds the OpenGL context,
    // goes last.
    Window window(options.title, options.width, options.height);
    SoundScope sound(world, options);
    UrlScope urls(world);
    TextureCache textures(options.assets, world.log);
    FontCache fonts(options.assets, DefaultFontFile(Font::kDefaultFace), world.log);
    QuadBatch batch;
    SceneRenderer scene(textures, fonts, batch);
    UiRenderer ui(textures, fonts, batch);
    DebugOverlay overlay(window);
    InputBridge bridge;
    FramePacer pacer;
    // A world that starts in edit mode needs its gizmos and overlay switched on here, as no F10
    // press has done it.
    if (world.editing) {
        SetEditing(world, overlay, true);
    }
    double realTime = 0.0;

    // The limit is compared with the world's own frame count, not with the passes of this loop.
    while (!world.application.quitRequested() &&
           (!options.frameLimit || world.clock.frameCount() < *options.frameLimit)) {
        // Read anew on each pass, so after a resize the pointer positions, the screen size and the
        // drawing all use the same new numbers.
        const ScreenGeometry geometry = GeometryOf(window);
        if (!PumpEvents(world, overlay, bridge, geometry, options)) {
            break;
        }
        // Set before Frame, so game code that runs in it finds the size this frame is drawn at.
        world.application.screenWidth = geometry.pixelWidth;
        world.application.screenHeight = geometry.pixelHeight;
        window.ApplyCursor(world.application);

        const double measured = pacer.NextDelta();
        // A fixed frame time cuts the world loose from the real clock: at 0.02, fifty frames
        // advance realTime by one second however long they took. The overlay is still given the
        // measured time.
        const double delta = options.fixedFrameSeconds > 0.0 ? options.fixedFrameSeconds : measured;
        realTime += delta;
        overlay.RecordFrame(static_cast<float>(measured));
        if (options.beforeFrame) {
            options.beforeFrame(world, realTime);
        }
        world.Frame(static_cast<float>(delta));
        FollowScriptedToggle(world, overlay);

        scene.Draw(world, geometry.pixelWidth, geometry.pixelHeight);
        if (!world.editing) { // the level is edited, not its screen interface
            ui.Draw(world, geometry.pixelWidth, geometry.pixelHeight);
        }
        overlay.Draw(world);
        // The picture is complete here, overlay included. It has to be saved before Swap, after
        // which the back buffer's contents are not guaranteed.
        if (!options.screenshotFile.empty() &&
            world.clock.frameCount() == options.screenshotFrame) {
            SaveScreenshot(options.screenshotFile, geometry.pixelWidth, geometry.pixelHeight);
        }
        if (options.afterFrame) {
            options.afterFrame(world);
        }
        window.Swap();
        urls.Reap();
        const int target = world.clock.targetFrameRate();
        // A target of 0 or less falls back to the default rate; if that is not positive either,
        // the wait returns at once.
        pacer.WaitForFrameEnd(target > 0 ? target : options.defaultFrameRate);
    }
}

} // namespace engine
