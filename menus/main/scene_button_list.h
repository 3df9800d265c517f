#pragma once

#include "common/math.h"
#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

#include <string>
#include <vector>

// One scene the main menu offers: the build list's name and the button's label.
struct SceneChoice {
    static void Describe(engine::RecordBuilder<SceneChoice>& r);

    std::string scene;
    std::string label;
};

// The main menu's scene buttons, made from data: at creation, one copy of the button template
// per entry, laid out in a grid centred on this rectangle, labelled, and bound to load its
// scene when clicked. Offering another scene is one more entry.
class SceneButtonList : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<SceneButtonList>& t);

    engine::Ref<engine::SceneObject> buttonTemplate; // with a Button and a ButtonController
    std::vector<SceneChoice> scenes;
    int columns = 1;
    engine::Vector2 cellSize{320.0f, 80.0f}; // pixels from one button's centre to the next

    void OnCreate() override;

private:
    void AddButton(const SceneChoice& choice, int index, int rows);
};
