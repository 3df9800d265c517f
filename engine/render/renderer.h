#pragma once

#include "common/bounds.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"

#include <cstdint>

namespace engine {

// Something drawn with a material. It draws with its shared material until its own material is
// asked for; that first read makes a private copy, and later reads give the same copy.
class RenderSystem;

class Renderer : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Renderer>& t);
    static nlohmann::json DescribeState(const Renderer& renderer, FieldWriter& writer);

    Ref<Material> sharedMaterial() const { return shared_; }
    // Also drops the renderer's own copy: it draws with the shared material again.
    void SetSharedMaterial(Ref<Material> material);
    // The renderer's own copy, made from the shared material (or a plain one) on first read.
    Ref<Material> material();
    // Keeps the renderer's own copy when given it back; any other material becomes shared.
    void SetMaterial(Ref<Material> material);
    // What the renderer draws with now: its own copy if it has one, else the shared material.
    Material* drawnMaterial() const;

    // The axis-aligned world box around what the renderer draws.
    Bounds bounds() const;
    // Seen by at least one camera that was drawing in the latest Draw; worked out on the first
    // ask after it, from the scene as it stands then.
    bool visible() const;

protected:
    // The box in the object's own space, before its transform.
    virtual Bounds localBounds() const = 0;

private:
    friend class RenderSystem;
    void OnLive() override;
    void OnRetire() override;

    Ref<Material> shared_;
    Ref<Material> own_;
    RenderSystem* system_ = nullptr; // while live
    std::uint64_t joinedAtDraw_ = 0; // the render system's Draw count when it joined
    bool visible_ = false;
};

enum class PrimitiveMesh { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

template <> struct EnumNames<PrimitiveMesh> {
    static constexpr std::array entries{
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Cube, "Cube"},
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Sphere, "Sphere"},
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Capsule, "Capsule"},
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Cylinder, "Cylinder"},
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Plane, "Plane"},
        EnumEntry<PrimitiveMesh>{PrimitiveMesh::Quad, "Quad"},
    };
};

// Draws one of the built-in meshes: a unit cube, a sphere of diameter 1, a capsule and a
// cylinder 1 wide and 2 tall, a 10 × 10 plane facing up, a 1 × 1 quad facing -Z.
class MeshRenderer : public Renderer {
public:
    static void Describe(TypeBuilder<MeshRenderer>& t);

    PrimitiveMesh mesh = PrimitiveMesh::Cube;

protected:
    Bounds localBounds() const override;
};

} // namespace engine
