#pragma once

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "triggerbox/component/quillon_component.h"

#include <string>

namespace Quillon::Component {

// Sets one named property of a material, at once or blended over `duration`: a material asset
// given directly (every object drawn with it changes), or the material of an object's mesh
// renderer, optionally a fresh copy of it first so that only that object changes.
class SetMaterialProperty : public ResponseComponent {
public:
    enum class PropertyType : std::int32_t {
        Float = 0,
        Int = 1,
        Colour = 2,
        Vector4 = 3,
        Texture = 4
    };
    enum class ReferenceType : std::int32_t {
        GameObjectReference = 0,
        GameObjectName = 1,
        CollisionGameObject = 2,
        Material = 3, // targetMaterial as set, no object
    };

    static void Describe(engine::TypeBuilder<SetMaterialProperty>& t);

    engine::Ref<engine::SceneObject> targetGameobject;
    std::string targetGameobjectName;
    engine::Ref<engine::Material> targetMaterial;
    bool cloneMaterial = false;
    std::string propertyName;
    PropertyType propertyType = PropertyType::Float;
    ReferenceType referenceType = ReferenceType::GameObjectReference;
    float propertyFloat = 0.0f;
    std::int32_t propertyInt = 0;
    engine::Color propertyColour{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector4 propertyVector4{0.0f, 0.0f, 0.0f, 0.0f};
    engine::Ref<engine::Texture> propertyTexture;

    bool requiresCollisionObjectData() const override { return true; }
    bool ExecuteAction(engine::SceneObject* collisionGameObject) override;
    void Validation(engine::ValidationReport& report) const override;

    void ApplyInstantly();
    void ApplyOverTime();

private:
    // Finds the object's renderer and the material to change; false after logging why not.
    bool TakeRendererMaterial(engine::SceneObject* collisionGameObject);
    // Blends the property from the value it has at the first step; `read` and `write` reach it.
    template <class T, class Read, class Write, class Blend>
    void ModifyOverTime(Read read, Write write, Blend blend);

    engine::Ref<engine::MeshRenderer> meshRenderer; // the one of the latest cloning run
};

} // namespace Quillon::Component

template <> struct engine::EnumNames<Quillon::Component::SetMaterialProperty::PropertyType> {
    using E = Quillon::Component::SetMaterialProperty::PropertyType;
    static constexpr std::array entries{
        EnumEntry<E>{E::Float, "Float"}, EnumEntry<E>{E::Int, "Int"},
        EnumEntry<E>{E::Colour, "Colour"}, EnumEntry<E>{E::Vector4, "Vector4"},
        EnumEntry<E>{E::Texture, "Texture"}};
};

template <> struct engine::EnumNames<Quillon::Component::SetMaterialProperty::ReferenceType> {
    using E = Quillon::Component::SetMaterialProperty::ReferenceType;
    static constexpr std::array entries{EnumEntry<E>{E::GameObjectReference, "GameObjectReference"},
                                        EnumEntry<E>{E::GameObjectName, "GameObjectName"},
                                        EnumEntry<E>{E::CollisionGameObject, "CollisionGameObject"},
                                        EnumEntry<E>{E::Material, "Material"}};
};
