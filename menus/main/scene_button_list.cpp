/*
 * Builds a grid of buttons from the scene list when the component is created. OnCreate works out
 * the row count, and AddButton copies the template, places the copy, labels it and binds its click
 * to the LoadScene action on the copy itself.
 */
#include "menus/main/scene_button_list.h"

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_rect.h"
#include "menus/main/button_controller.h"

#include <algorithm>

void SceneChoice::Describe(engine::RecordBuilder<SceneChoice>& r) {
    r.Field("scene", &SceneChoice::scene);
    r.Field("label", &SceneChoice::label);
}

void SceneButtonList::Describe(engine::TypeBuilder<SceneButtonList>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("buttonTemplate", &SceneButtonList::buttonTemplate);
    t.Field("scenes", &SceneButtonList::scenes);
    t.Field("columns", &SceneButtonList::columns);
    t.Field("cellSize", &SceneButtonList::cellSize);
}

void SceneButtonList::OnCreate() {
    // Zero or negative columns count as one, which keeps the divisions valid. AddButton repeats
    // the clamp, and the two must agree.
    const int perRow = std::max(columns, 1);
    // Rounds up: 7 scenes at 3 per row give (7 + 2) / 3 = 3 rows.
    const int rows = (static_cast<int>(scenes.size()) + perRow - 1) / perRow;
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        AddButton(scenes[i], static_cast<int>(i), rows);
    }
}

void SceneButtonList::AddButton(const SceneChoice& choice, int index, int rows) {
    const int perRow = std::max(columns, 1);
    engine::SceneObject& copy = world().Instantiate(*buttonTemplate, &transform());
    copy.name = choice.scene;

    const int column = index % perRow;
    const int row = index / perRow;
    // Offsets are measured from the grid's middle: 3 columns of width 320 give x = -320, 0 and
    // 320, and 2 rows of height 80 give y = 40 and -40, first row on top. A short last row keeps
    // to the left columns.
    const float x =
        (static_cast<float>(column) - static_cast<float>(perRow - 1) * 0.5f) * cellSize.x;
    const float y = (static_cast<float>(rows - 1) * 0.5f - static_cast<float>(row)) * cellSize.y;
    // The template must sit on a UiRect: a reference cast throws std::bad_cast otherwise.
    auto& rect = dynamic_cast<engine::UiRect&>(copy.transform());
    rect.SetAnchoredPosition({x, y});

    engine::Ref<engine::Text>(copy.GetInChildren<engine::Text>(true))->text = choice.label;
    engine::Ref<engine::Button>(copy.Get<engine::Button>())
        ->onClick.bindings.push_back({copy, ButtonController::kLoadSceneAction, choice.scene});
}
