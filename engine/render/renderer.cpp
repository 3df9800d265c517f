#include "engine/render/renderer.h"

#include "engine/core/world.h"
#include "engine/render/render_system.h"

namespace engine {

void Renderer::Describe(TypeBuilder<Renderer>& t) {
    t.Extends<SwitchableComponent>();
    t.Property("sharedMaterial", &Renderer::sharedMaterial, &Renderer::SetSharedMaterial);
}

void Renderer::SetSharedMaterial(Ref<Material> material) {
    shared_ = material;
    own_ = nullptr;
}

Ref<Material> Renderer::material() {
    if (own_ == nullptr) {
        const Material* source = shared_.Get();
        own_ = source != nullptr ? Material::Copy(world(), *source)
                                 : world().assets.Add(std::make_unique<Material>());
    }
    return own_;
}

void Renderer::SetMaterial(Ref<Material> material) {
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
    const Bounds local = localBounds();
    const Matrix4x4 toWorld = transform().localToWorldMatrix();
    const Vector3 centre = toWorld.MultiplyPoint3x4(local.center);
    // Each world axis takes the absolute sum of the box's transformed half axes.
    const Vector3 x = toWorld.MultiplyVector({local.extents.x, 0.0f, 0.0f});
    const Vector3 y = toWorld.MultiplyVector({0.0f, local.extents.y, 0.0f});
    const Vector3 z = toWorld.MultiplyVector({0.0f, 0.0f, local.extents.z});
    const auto reach = [](float a, float b, float c) {
        return std::abs(a) + std::abs(b) + std::abs(c);
    };
    Bounds world;
    world.center = centre;
    world.extents = {reach(x.x, y.x, z.x), reach(x.y, y.y, z.y), reach(x.z, y.z, z.z)};
    return world;
}

void Renderer::OnLive() {
    RenderSystem::Of(world()).Add(*this);
}

void Renderer::OnRetire() {
    if (RenderSystem* system = world().GetSystem<RenderSystem>()) {
        system->Remove(*this);
    }
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Extends<Renderer>();
    t.Field("mesh", &MeshRenderer::mesh);
}

Bounds MeshRenderer::localBounds() const {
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
