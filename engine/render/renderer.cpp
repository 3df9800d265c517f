/*
 * Handles which material a renderer draws with and its membership in the render system. The shared
 * material is used until material() makes a private copy, which then wins until a new shared one
 * is set. Going live joins the system and retiring leaves it; visibility is asked of it in
 * between.
 */
#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/render/detail/render_hooks.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Extends<SwitchableComponent>();
    // Writes go through the setter, so setting this property also drops the private copy.
    t.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
    t.State(&Renderer::DescribeState);
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    shared_ = material;
    own_ = nullptr;
}

Ref<Material> Renderer::material() {
    // Later changes to the shared material do not reach the copy. With no shared material, a new
    // plain one is added to the world's assets.
    if (own_ == nullptr) {
        const Material* source = shared_.Get();
        own_ = source != nullptr ? Material::Copy(world(), *source)
                                 : world().assets.Add(std::make_unique<Material>());
    }
    return own_;
}

void Renderer::SetMaterial(Ref<Material> material) {
    // The null check matters: with no private copy, passing null would equal own_ and return
    // early, leaving the shared material in place.
    if (material == own_ && own_ != nullptr) {
        return;
    }
    SetSharedMaterial(material);
}

Material* Renderer::drawnMaterial() const {
    Material* own = own_.Get();
    return own != nullptr ? own : shared_.Get();
}

Bounds Renderer::bounds() const {
    return TransformBounds(localBounds(), transform().worldMatrix());
}

bool Renderer::visible() const {
    if (system_ != nullptr) {
        system_->WorkOutVisibility();
    }
    return visible_;
}

void Renderer::OnLive() {
    detail::RenderHooks::Add(RenderSystem::Of(world()), *this);
}

void Renderer::OnRetire() {
    // Uses GetSystem rather than Of, so that retiring does not create a render system just to
    // leave it.
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        detail::RenderHooks::Remove(*system, *this);
    }
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Extends<Renderer>();
    t.Field("mesh", &MeshRenderer::mesh);
}

Bounds MeshRenderer::localBounds() const {
    // Each box is a centre and full sizes, not half sizes; the cube takes the default case.
    switch (mesh) {
    case PrimitiveMesh::Sphere:
        return {{}, {1.0f, 1.0f, 1.0f}};
    case PrimitiveMesh::Capsule:
    case PrimitiveMesh::Cylinder:
        return {{}, {1.0f, 2.0f, 1.0f}};
    case PrimitiveMesh::Plane:
        return {{}, {10.0f, 0.0f, 10.0f}};
    case PrimitiveMesh::Quad:
        return {{}, {1.0f, 1.0f, 0.0f}};
    default:
        return {{}, {1.0f, 1.0f, 1.0f}};
    }
}

} // namespace engine
