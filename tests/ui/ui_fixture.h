/*
 * Builds a small world with a UI system and one canvas, and lets tests place rectangles and send
 * pointers in screen units. Pointers sent through the screen are routed within the call, so a test
 * places its rectangles, refreshes the layout, sends pointers and reads the result without running
 * a frame. Recorders on the objects turn the callbacks into journal entries, which can be reduced
 * to plain strings for comparison.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

#include <memory>
#include <string>
#include <vector>

namespace ui_test {

// A 1280 × 720 screen with one overlay canvas, and helpers to put rectangles on it.
struct Screen {
    // The order of these members matters: they are initialised as declared, and each of the later
    // ones is made from the world or from the member before it.
    engine::World world;
    engine::UiSystem& ui;
    engine::SceneObject& canvasObject;
    engine::Canvas& canvas;

    Screen()
        : ui(AddUi(world)), canvasObject(engine::CreateUiObject(world, "Canvas")),
          canvas(canvasObject.Add<engine::Canvas>()) {}

    // Static, as it runs while the members are still being initialised. The screen size is set
    // before the UI system is made.
    static engine::UiSystem& AddUi(engine::World& world) {
        world.application.screenWidth = 1280;
        world.application.screenHeight = 720;
        return world.AddSystem(std::make_unique<engine::UiSystem>(world));
    }

    // Valid only for objects made by CreateUiObject, whose transform is a UiRect. The cast is
    // unchecked.
    static engine::UiRect& RectOf(engine::SceneObject& object) {
        return static_cast<engine::UiRect&>(object.transform());
    }

    // A fixed-size rectangle anchored at its parent's lower-left corner with its own lower-left
    // corner at (x, y) of the parent, so its screen rectangle is plain to read.
    engine::SceneObject& Box(const std::string& name, float x, float y, float width, float height,
                             engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = engine::CreateUiObject(
            world, name, &(parent != nullptr ? *parent : canvasObject).transform());
        engine::UiRect& rect = RectOf(object);
        // With both anchors on one point the parent's size adds nothing, so the extra size is the
        // whole size. A box at (50, 50) sized 100 × 100 in a parent at (400, 200) covers 450 to
        // 550 by 250 to 350.
        rect.SetAnchorMin({0.0f, 0.0f});
        rect.SetAnchorMax({0.0f, 0.0f});
        rect.SetPivot({0.0f, 0.0f});
        rect.SetExtraSize({width, height});
        rect.SetAnchoredPosition({x, y});
        return object;
    }

    // A box that pointers hit.
    engine::SceneObject& Panel(const std::string& name, float x, float y, float width, float height,
                               engine::SceneObject* parent = nullptr) {
        engine::SceneObject& object = Box(name, x, y, width, height, parent);
        // The image is what takes the hit; a bare box lets pointers through.
        object.Add<engine::Image>();
        return object;
    }

    void Pointer(int id, engine::PointerStage stage, engine::Vector2 at) {
        ui.Feed({id, stage, at});
    }
    void Press(int id, engine::Vector2 at) { Pointer(id, engine::PointerStage::Down, at); }
    void Move(int id, engine::Vector2 at) { Pointer(id, engine::PointerStage::Move, at); }
    void Release(int id, engine::Vector2 at) { Pointer(id, engine::PointerStage::Up, at); }
};

// Writes every pointer callback it gets, with the event, into a shared journal.
class PointerRecorder : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<PointerRecorder>& t) {
        t.Extends<engine::Behaviour>();
    }

    struct Entry {
        std::string what;
        engine::PointerEvent event;
    };
    std::string label;
    // Must be set before the first callback, as Note uses it unchecked.
    std::vector<Entry>* journal = nullptr;

    void OnPointerEnter(const engine::PointerEvent& event) override { Note("enter", event); }
    // Journalled as "exit", the word the tests compare with.
    void OnPointerLeave(const engine::PointerEvent& event) override { Note("exit", event); }
    void OnPointerDown(const engine::PointerEvent& event) override { Note("down", event); }
    void OnPointerUp(const engine::PointerEvent& event) override { Note("up", event); }
    void OnPointerClick(const engine::PointerEvent& event) override { Note("click", event); }
    void OnPointerDrag(const engine::PointerEvent& event) override { Note("drag", event); }

private:
    void Note(const std::string& what, const engine::PointerEvent& event) {
        // The entry holds its own copy of the event, so it can be read after the callback. The
        // objects it points to still belong to the world.
        journal->push_back({label + ":" + what, event});
    }
};

inline std::vector<std::string> Names(const std::vector<PointerRecorder::Entry>& journal) {
    std::vector<std::string> names;
    for (const auto& entry : journal) {
        names.push_back(entry.what);
    }
    return names;
}

} // namespace ui_test
