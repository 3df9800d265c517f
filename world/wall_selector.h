#pragma once

#include "common/color.h"
#include "common/vector3.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "world/asset_selector.h"

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

// A modular wall that shows only the pieces its selected style lists; the editor marks it with
// a translucent box.
class WallSelector : public engine::Behaviour {
public:
    static void Describe(engine::TypeBuilder<WallSelector>& t);

    bool editObj = true; // while false, UpdateStyle changes nothing
    std::string scriptName;
    std::vector<engine::Ref<engine::SceneObject>> assets; // the pieces, by index
    std::vector<AssetSelector> selector;                  // the styles
    std::vector<std::string> selectorNames;               // filled by SelectorNameUpdate
    int selectedStyle = 0;                                // index into selector
    engine::Vector3 gizmoOffset;                          // box centre, wall's own frame
    engine::Vector3 gizmoDimension{1.0f, 1.0f, 1.0f};     // box size, wall's own frame
    engine::Color gizmoColor{0.0f, 0.0f, 1.0f, 0.3f};

    void UpdateStyle();
    void SelectorNameUpdate();
    void SelectStyle(int style);

    void OnGizmos(engine::Gizmos& gizmos) override;
};
