/*
 * Shows one style of a modular wall by switching its pieces on and off, and draws the wall's
 * marker box. selectedStyle picks an entry of selector, whose includeAssets holds indices into
 * assets, so reordering the pieces changes what the styles show. A new selection takes effect only
 * when UpdateStyle next runs.
 */
#include "world/wall_selector.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/render/gizmos.h"

void WallSelector::Describe(engine::TypeBuilder<WallSelector>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("editObj", &WallSelector::editObj);
    t.Field("scriptName", &WallSelector::scriptName);
    t.Field("assets", &WallSelector::assets);
    t.Field("selector", &WallSelector::selector);
    t.Private("selectorNames", &WallSelector::selectorNames);
    t.Private("selectedStyle", &WallSelector::selectedStyle);
    t.Field("gizmoOffset", &WallSelector::gizmoOffset);
    t.Field("gizmoDimension", &WallSelector::gizmoDimension);
    t.Field("gizmoColor", &WallSelector::gizmoColor);
    t.Method("UpdateStyle", &WallSelector::UpdateStyle);
    t.Method("SelectorNameUpdate", &WallSelector::SelectorNameUpdate);
    t.Method("SelectStyle", &WallSelector::SelectStyle);
}

void WallSelector::UpdateStyle() {
    if (selector.empty() || assets.empty() || !editObj) {
        return;
    }
    // With 3 styles, 0 to 2 pass; 3 or -1 is logged and the pieces stay as they were.
    if (selectedStyle < 0 || selectedStyle >= static_cast<int>(selector.size())) {
        world().log.Error("wall " + object().Path() + ": style " + std::to_string(selectedStyle) +
                          " is not one of its " + std::to_string(selector.size()) + " styles");
        return;
    }
    const std::vector<int>& shown = selector[static_cast<std::size_t>(selectedStyle)].includeAssets;
    // With 4 pieces and a list of {0, 2}, pieces 0 and 2 end up active, 1 and 3 inactive. A listed
    // index beyond assets matches nothing.
    for (std::size_t i = 0; i < assets.size(); ++i) {
        engine::SceneObject& piece = *assets[i];
        piece.SetActive(false);
        for (const int listed : shown) {
            if (listed == static_cast<int>(i)) {
                piece.SetActive(true);
            }
        }
    }
}

void WallSelector::SelectorNameUpdate() {
    std::vector<std::string> names;
    names.reserve(selector.size());
    for (const AssetSelector& style : selector) {
        names.push_back(style.selectionName);
    }
    // Replacing the whole list drops names of removed styles and keeps indices in step with
    // selector.
    selectorNames = std::move(names);
}

void WallSelector::SelectStyle(int) {}

void WallSelector::OnGizmos(engine::Gizmos& gizmos) {
    gizmos.matrix = transform().worldMatrix();
    gizmos.color = gizmoColor;
    gizmos.Box(gizmoOffset, gizmoDimension);
    // The outline reuses the fill's hue at a fixed alpha.
    gizmos.color.a = 0.5f;
    gizmos.WireBox(gizmoOffset, gizmoDimension);
}
