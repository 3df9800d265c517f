#pragma once

#include "common/math.h"
#include "engine/render/gizmos.h"
#include "engine/render/light.h"
#include "engine/render/renderer.h"
#include "engine/render/text_label.h"

#include <string>
#include <vector>

namespace engine {

// Plain drawing data for one frame, built by the render system's Draw and read by the window.
// Pointers are valid until the next Draw.
struct MeshItem {
    PrimitiveMesh mesh = PrimitiveMesh::Cube;
    Matrix4x4 world;
    const Material* material = nullptr; // null: the window's plain default
    float depth = 0.0f;                 // distance in front of the camera
};

struct SpriteItem {
    const Sprite* sprite = nullptr;
    Matrix4x4 world;
    Color color;
    Vector2 size;
    bool flipX = false;
    bool flipY = false;
    const Material* material = nullptr;
    float depth = 0.0f;
};

struct LabelItem {
    std::string text;
    const Font* font = nullptr;
    float lineHeight = 0.0f; // world units
    Color color;
    TextAnchor anchor = TextAnchor::TopLeft;
    TextAlignment alignment = TextAlignment::Left;
    Matrix4x4 world;
    float depth = 0.0f;
    Color outline{0.0f, 0.0f, 0.0f, 0.0f};
};

struct ParticleItem {
    Vector3 position;
    float size = 1.0f;
    Color color;
};

struct LightItem {
    LightType type = LightType::Point;
    Vector3 position;
    Vector3 direction;
    Color color;
    float intensity = 1.0f;
    float range = 10.0f;
    float spotAngle = 30.0f;
    bool shadows = false;
};

// What one camera sees, in drawing order within each list: opaque meshes front to back,
// transparent meshes, sprites and labels back to front.
struct CameraView {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Vector3 position;
    Color background;
    std::vector<MeshItem> opaque;
    std::vector<MeshItem> transparent;
    std::vector<SpriteItem> sprites;
    std::vector<LabelItem> labels;
    std::vector<ParticleItem> particles;
};

struct DrawList {
    std::vector<CameraView> views; // in rising camera depth
    std::vector<LightItem> lights;
    Color ambientColor;
    float ambientIntensity = 1.0f;
    const Material* skyMaterial = nullptr;
    std::vector<GizmoItem> gizmos;
};

} // namespace engine
