#pragma once

#include "engine/core/world.h"
#include "engine/input/key.h"

#include <filesystem>
#include <memory>
#include <string>

namespace menus_test {

// A scene run inside the test with the game program's engine and types, at 60 frames a second
// of real time, with a mouse and a keyboard to work it.
class MenuWorld {
public:
    // A scene of the asset folder by name, or a file of tests/menus/data ("x.scene.json").
    explicit MenuWorld(const std::string& scene);

    engine::World& world() { return *world_; }
    void Step(int frames = 1);
    void StepSeconds(float realSeconds);

    // The object with this path ("Page/Button"); fails the test when there is none.
    engine::SceneObject& Object(const std::string& path);
    template <class T> T& Get(const std::string& path) {
        T* found = Object(path).Get<T>();
        if (found == nullptr) {
            throw std::runtime_error(path + " has no such component");
        }
        return *found;
    }
    bool Shown(const std::string& canvasPath);

    // Mouse moves to the centre of the object as last drawn; then a frame.
    void Hover(const std::string& path);
    void MouseAway();
    // Hover, press and release on the object, a frame each.
    void Click(const std::string& path);
    // A finger down on the object in one frame and up in the next.
    void Touch(const std::string& path);
    // Down in one frame, up in the next.
    void Tap(engine::Key key);

private:
    engine::Vector2 CentreOf(const std::string& path);

    std::unique_ptr<engine::World> world_;
};

} // namespace menus_test
