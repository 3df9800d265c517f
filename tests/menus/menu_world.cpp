/*
 * Runs a real scene of the game without a window and drives it with simulated input for the menu
 * tests. The constructor builds the world, loads the scene and runs one frame, which fills the
 * draw list that pointer actions use to find where an object is. Every action queues input and
 * then steps a frame, because queued input has no effect before that.
 */
#include "menu_world.h"

#include "app/program_setup.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace menus_test {

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A name ending in ".json" is taken from the test data folder as it is. Any other becomes an asset
// scene, so "Arena" turns into scenes/Arena.scene.json.
std::filesystem::path SceneFile(const std::string& scene) {
    if (scene.ends_with(".json")) {
        return std::filesystem::path(MENUS_TEST_DATA) / scene;
    }
    return std::filesystem::path(MENUS_ASSETS) / "scenes" / (scene + ".scene.json");
}

} // namespace

MenuWorld::MenuWorld(const std::string& scene)
    : world_(game_app::MakeWorld({MENUS_ASSETS, ""}, false)) {
    engine::SceneManager::Of(*world_).LoadFileNow(SceneFile(scene));
    Step();
}

void MenuWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        world_->Frame(kFrame);
    }
}

void MenuWorld::StepSeconds(float realSeconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.35 s gives 21 frames even if the division lands
    // just below 21.
    Step(static_cast<int>(realSeconds / kFrame + 0.5f));
}

engine::SceneObject& MenuWorld::Object(const std::string& path) {
    engine::SceneObject* found = nullptr;
    world_->ForEachObject([&](engine::SceneObject& object) {
        // The first match wins when several objects share a path, though the walk still visits the
        // rest.
        if (found == nullptr && object.Path() == path) {
            found = &object;
        }
    });
    if (found == nullptr) {
        throw std::runtime_error("no object at " + path);
    }
    return *found;
}

bool MenuWorld::Shown(const std::string& canvasPath) {
    return Get<engine::Canvas>(canvasPath).enabled();
}

// Uses the draw list of the latest frame, so an object on a hidden page, or one not drawn yet,
// throws instead of giving a position.
engine::Vector2 MenuWorld::CentreOf(const std::string& path) {
    const engine::SceneObject& object = Object(path);
    for (const engine::UiDrawItem& item : engine::UiSystem::Of(*world_).drawList()) {
        if (item.object == &object) {
            return item.screenRect.center();
        }
    }
    throw std::runtime_error(path + " is not on screen");
}

void MenuWorld::Hover(const std::string& path) {
    engine::InputSystem::Of(*world_).QueueMousePosition(CentreOf(path));
    Step();
}

void MenuWorld::MouseAway() {
    engine::InputSystem::Of(*world_).QueueMousePosition({-50.0f, -50.0f});
    Step();
}

void MenuWorld::Click(const std::string& path) {
    Hover(path);
    engine::InputSystem& input = engine::InputSystem::Of(*world_);
    input.QueueMouseButton(0, true);
    Step();
    input.QueueMouseButton(0, false);
    Step();
}

void MenuWorld::Touch(const std::string& path) {
    // Taken once before the finger goes down, because the press may hide the object and a second
    // lookup would then throw.
    const engine::Vector2 at = CentreOf(path);
    engine::InputSystem& input = engine::InputSystem::Of(*world_);
    input.QueueTouch(1, engine::TouchStage::Down, at);
    Step();
    input.QueueTouch(1, engine::TouchStage::Up, at);
    Step();
}

void MenuWorld::Tap(engine::Key key) {
    engine::InputSystem& input = engine::InputSystem::Of(*world_);
    input.QueueKey(key, true);
    Step();
    input.QueueKey(key, false);
    Step();
}

} // namespace menus_test
