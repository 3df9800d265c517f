#pragma once

#include "common/color.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/rect.h"
#include "engine/ui/text.h"

#include <string>

namespace engine {

class SceneObject;

enum class UiDrawKind { Image, Text };

// One graphic of an enabled canvas as the window draws it, in draw order (later on top).
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    Ref<SceneObject> object;
    Rect screenRect; // pixels, origin bottom left
    Color color;     // the graphic's colour times its tint
    int order = 0;

    // Images.
    Ref<Sprite> sprite;
    ImageType imageType = ImageType::Simple;
    float fillAmount = 1.0f;

    // Texts.
    std::string text;
    Ref<Font> font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::TopLeft;
    WidthOverflow widthOverflow = WidthOverflow::Wrap;
    HeightOverflow heightOverflow = HeightOverflow::Truncate;
    float lineSpacing = 1.0f;

    // An enabled outline on the graphic's object.
    bool outlined = false;
    Color outlineColor;
    Vector2 outlineDistance;
};

} // namespace engine
