#pragma once

#include "common/math.h"
#include "engine/core/asset.h"
#include "engine/core/fields.h"
#include "engine/core/ref.h"

#include <string>

namespace engine {

// An image (asset kind "Texture"); the window loads the file, headless runs only keep the size.
class Texture : public Asset {
public:
    static void Describe(RecordBuilder<Texture>& r) {
        r.Field(kFileKey, &Texture::file);
        r.Field("width", &Texture::width);
        r.Field("height", &Texture::height);
    }
    const std::string* namedFile() const override { return &file; }

    std::string file; // relative to the asset root; empty for a plain white texture
    int width = 1;
    int height = 1;
};

// A rectangle of a texture drawn as a flat picture (asset kind "Sprite").
class Sprite : public Asset {
public:
    static void Describe(RecordBuilder<Sprite>& r) {
        r.Field("texture", &Sprite::texture);
        r.Field("rect", &Sprite::rect);
        r.Field("pivot", &Sprite::pivot);
        r.Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
    }

    Ref<Texture> texture;
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height in texture pixels
    Vector2 pivot{0.5f, 0.5f};            // share of the rectangle
    float pixelsPerUnit = 100.0f;
};

// A typeface for texts (asset kind "Font").
class Font : public Asset {
public:
    static void Describe(RecordBuilder<Font>& r) {
        r.Field(kFileKey, &Font::file);
        r.Field("size", &Font::size);
    }
    const std::string* namedFile() const override { return &file; }

    // The default face, DejaVu Sans from the fonts-dejavu-core package, found by the window
    // among the system's fonts when `file` is empty.
    static constexpr const char* kDefaultFace = "DejaVuSans.ttf";

    static constexpr int kDefaultSize = 16; // pixels

    std::string file;        // relative to the asset root; empty for the default face
    int size = kDefaultSize; // used when a text asks for size 0
};

} // namespace engine
