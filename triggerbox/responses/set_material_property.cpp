/*
 * Changes one named property of a material, at once or blended over a duration. `ExecuteAction`
 * runs in a fixed order: `TakeRendererMaterial` fills `targetMaterial` unless the material was
 * given directly, the checks then test that material, and `ApplyInstantly` or `ApplyOverTime`
 * writes to it. The timed path goes through one template, `ModifyOverTime`, which is handed a
 * reader, a writer and a blend for each type. The target fields are both settings and working
 * state, since a run can overwrite them.
 */
#include "triggerbox/responses/set_material_property.h"

#include "engine/core/world.h"

#include <cmath>
#include <optional>

namespace Quillon::Component {

namespace {

constexpr const char* kCannot = "Unable to execute Set Material Property Response. ";

} // namespace

void SetMaterialProperty::Describe(engine::TypeBuilder<SetMaterialProperty>& t) {
    t.Extends<ResponseComponent>();
    t.Field("targetGameobject", &SetMaterialProperty::targetGameobject);
    t.Field("targetGameobjectName", &SetMaterialProperty::targetGameobjectName);
    t.Field("targetMaterial", &SetMaterialProperty::targetMaterial);
    t.Field("cloneMaterial", &SetMaterialProperty::cloneMaterial);
    t.Field("propertyName", &SetMaterialProperty::propertyName);
    t.Field("propertyType", &SetMaterialProperty::propertyType);
    t.Field("referenceType", &SetMaterialProperty::referenceType);
    t.Field("propertyFloat", &SetMaterialProperty::propertyFloat);
    t.Field("propertyInt", &SetMaterialProperty::propertyInt);
    t.Field("propertyColour", &SetMaterialProperty::propertyColour);
    t.Field("propertyVector4", &SetMaterialProperty::propertyVector4);
    t.Field("propertyTexture", &SetMaterialProperty::propertyTexture);
    // Registered through `Private`, unlike the settings above, because a run fills it in.
    t.Private("meshRenderer", &SetMaterialProperty::meshRenderer);
}

bool SetMaterialProperty::ExecuteAction(engine::SceneObject* collisionGameObject) {
    // The order of the two conditions matters: with the Material kind the lookup is not called, so
    // `targetMaterial` stays as it was set.
    if (referenceType != ReferenceType::Material && !TakeRendererMaterial(collisionGameObject)) {
        return true;
    }
    engine::Log& log = world().log;
    // Has to follow the lookup, which may have replaced `targetMaterial`. The string wrapped
    // around `kCannot` is needed because two character pointers cannot be added.
    if (!targetMaterial || propertyName.empty()) {
        log.Warning(std::string(kCannot) + "Missing material or property name!");
        return true;
    }
    // Texture is the one type whose value can be missing; the others hold a plain value with a
    // default.
    if (propertyType == PropertyType::Texture && !propertyTexture) {
        log.Warning(std::string(kCannot) + "Missing texture for the property '" + propertyName +
                    "'!");
        return true;
    }
    // Setting a property the material lacks would add one that nothing draws.
    if (!targetMaterial->HasProperty(propertyName)) {
        log.Warning(std::string(kCannot) + "The material '" + targetMaterial->name +
                    "' has no property '" + propertyName + "'.");
        return true;
    }
    // A duration of zero or less takes the direct path, so no timed change is started for it.
    if (duration > 0.0f) {
        ApplyOverTime();
    } else {
        ApplyInstantly();
    }
    return true;
}

bool SetMaterialProperty::TakeRendererMaterial(engine::SceneObject* collisionGameObject) {
    if (referenceType == ReferenceType::GameObjectName) {
        // The result goes into the field itself, so each run by name looks the object up again and
        // replaces what was there, even with nothing.
        targetGameobject = world().FindByName(targetGameobjectName);
    } else if (referenceType == ReferenceType::CollisionGameObject) {
        // May be null, which the check below catches together with a name that was not found.
        targetGameobject = collisionGameObject;
    }
    engine::Log& log = world().log;
    if (!targetGameobject) {
        log.Warning(std::string(kCannot) + "Missing gameobject reference!");
        return false;
    }
    auto* renderer = targetGameobject->Get<engine::MeshRenderer>();
    if (renderer == nullptr) {
        log.Warning(std::string(kCannot) + "Missing mesh renderer component!");
        return false;
    }
    // Each cloning run makes another copy, taken from what the renderer draws at that moment, so
    // changes made by an earlier run carry over.
    if (cloneMaterial) {
        meshRenderer = renderer;
        const engine::Material* current = renderer->drawnMaterial();
        // A renderer that draws no material gets a copy of a default one, so there is a material
        // to assign either way.
        engine::Material& copy = current != nullptr
                                     ? engine::Material::Copy(world(), *current)
                                     : engine::Material::Copy(world(), engine::Material());
        // The field and the renderer must point to the same copy, or the later writes would go to
        // a material that this object does not show.
        targetMaterial = &copy;
        renderer->SetMaterial(&copy);
    } else {
        targetMaterial = renderer->material();
    }
    return true;
}

void SetMaterialProperty::ApplyInstantly() {
    engine::Material& material = *targetMaterial;
    switch (propertyType) {
    case PropertyType::Float:
        material.SetFloat(propertyName, propertyFloat);
        break;
    case PropertyType::Int:
        material.SetInt(propertyName, propertyInt);
        break;
    case PropertyType::Colour:
        material.SetColor(propertyName, propertyColour);
        break;
    case PropertyType::Vector4:
        material.SetVector(propertyName, propertyVector4);
        break;
    case PropertyType::Texture:
        material.SetTexture(propertyName, propertyTexture);
        break;
    }
}

// `read` fetches the starting value, `blend` turns it and the progress `p` into a new value, and
// `write` stores that. `T` cannot be deduced from the arguments, so callers name it.
template <class T, class Read, class Write, class Blend>
void SetMaterialProperty::ModifyOverTime(Read read, Write write, Blend blend) {
    // Keeps its own reference to the material, so a later run that points `targetMaterial`
    // elsewhere does not redirect a change already under way.
    struct Start {
        engine::Ref<engine::Material> mat;
        T originalValue;
    };
    // The lambda is mutable because `start` lives inside it, which gives each change its own
    // starting point. It also holds a plain `this`, so the steps may run only while the component
    // exists.
    StartTimedChange(duration,
                     [this, read, write, blend, start = std::optional<Start>()](float p) mutable {
                         // Filled at the first step and left alone afterwards. Reading the value
                         // again at each step would blend from an already changed value and bend
                         // the curve.
                         if (!start) {
                             // Leaves `start` empty, so a following step tries again.
                             if (!targetMaterial) {
                                 return;
                             }
                             start = Start{targetMaterial, read(*targetMaterial, propertyName)};
                         }
                         // The material may have gone since the first step; the write is then
                         // skipped.
                         if (start->mat) {
                             write(*start->mat, propertyName, blend(start->originalValue, p));
                         }
                     });
}

void SetMaterialProperty::ApplyOverTime() {
    using engine::Material;
    switch (propertyType) {
    case PropertyType::Float:
        // From 2 to a `propertyFloat` of 10, a progress of 0.25 gives 2 + 8 * 0.25 = 4. The target
        // is read from the field at each step, so changing it midway shifts the end value.
        ModifyOverTime<float>(
            [](const Material& m, const std::string& name) { return m.GetFloat(name); },
            [](Material& m, const std::string& name, float v) { m.SetFloat(name, v); },
            [this](float from, float p) { return from + (propertyFloat - from) * p; });
        break;
    case PropertyType::Int:
        ModifyOverTime<int>(
            [](const Material& m, const std::string& name) { return m.GetInt(name); },
            [](Material& m, const std::string& name, int v) { m.SetInt(name, v); },
            [this](int from, float p) {
                // The blend is done in float because an integer product would lose the fraction.
                // From 0 to 5 at half way it gives 2.5, which becomes 2; from 1 to 2 it gives 1.5,
                // which also becomes 2. Each step starts from the original value, so rounding does
                // not add up.
                const float start = static_cast<float>(from);
                // Halves go to the even neighbour, as the default rounding does.
                return static_cast<int>(
                    std::nearbyint(start + (static_cast<float>(propertyInt) - start) * p));
            });
        break;
    case PropertyType::Colour:
        ModifyOverTime<engine::Color>(
            [](const Material& m, const std::string& name) { return m.GetColor(name); },
            [](Material& m, const std::string& name, engine::Color v) { m.SetColor(name, v); },
            [this](engine::Color from, float p) { return from + (propertyColour - from) * p; });
        break;
    case PropertyType::Vector4:
        ModifyOverTime<engine::Vector4>(
            [](const Material& m, const std::string& name) { return m.GetVector(name); },
            [](Material& m, const std::string& name, engine::Vector4 v) { m.SetVector(name, v); },
            [this](engine::Vector4 from, float p) { return from + (propertyVector4 - from) * p; });
        break;
    case PropertyType::Texture: // a texture cannot be blended
        // The duration is ignored here and the texture is swapped straight away.
        ApplyInstantly();
        break;
    }
}

void SetMaterialProperty::Validation(engine::ValidationReport& report) const {
    // An empty material is no mistake in itself, since a run can take one from a renderer; the
    // remaining checks are then left out.
    if (!targetMaterial) {
        return;
    }
    if (propertyName.empty()) {
        report.Warn("You need to enter the name of the property to want to set!");
    } else if (propertyType == PropertyType::Texture && !propertyTexture) {
        report.Warn("You need to enter a texture to set the property with!");
    }
}

} // namespace Quillon::Component
