#pragma once

#include "common/color.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_assets.h"

#include <string>

// One kind of collectible and its on-screen counter: what the level designer sets, then the
// count and the counter's display objects, made at run time.
struct ItemList {
    static void Describe(engine::RecordBuilder<ItemList>& r);

    std::string itemTag = "Coin"; // also the first part of the display objects' names
    engine::Ref<engine::Sprite> itemUI;
    // x, y: shift of the counter's lower anchor, percent of the canvas; z: sibling position
    engine::Vector3 uIPosition{7.0f, 163.0f, 1.0f};
    engine::Vector2 uIScale{60.0f, 60.0f}; // icon size, canvas units
    engine::Ref<engine::Font> font;
    int fontSize = 72;
    int outlineSize = 19; // tenths of a canvas unit
    engine::Color fontColor{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    std::string itemCountPrefix;
    std::string itemCountSuffix;
    bool useItemLimit = true;
    int maximumItemLimit = 99;
    bool addZerosBeforeItemCount = true;
    engine::Vector2 uITextPosition{82.0f, -3.0f}; // the number's anchored position

    int currentValue = 0;
    std::string itemCount; // as shown, without prefix and suffix
    engine::Ref<engine::SceneObject> item;
    engine::Ref<engine::SceneObject> text;
    engine::Ref<engine::SceneObject> itemHolder;
    engine::Vector2 anchorMin; // base lower anchor; (0, 0) until taken

    // Caps the count and writes it as shown, with leading zeros up to the cap's width.
    void UpdateCount();
};
