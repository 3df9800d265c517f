#pragma once

#include "engine/core/field_io.h"

#include <map>
#include <string>

namespace engine {

class Component;
class SceneObject;
class World;

// Resolves the references of one file: {"object": id} and {"component": id} to what that
// file declared with ids, {"template": name} through the world's templates and
// {"asset": name} through its assets. Throws FieldError when a reference cannot be resolved.
class ReferenceReader : public FieldReader {
public:
    explicit ReferenceReader(World& world) : world_(world) {}

    // False when the id is already taken in this file.
    bool DeclareObject(const std::string& id, SceneObject& object);
    bool DeclareComponent(const std::string& id, Component& component);

    Entity* ReadRef(const nlohmann::json& value, const RefTarget& target) override;

private:
    Entity* ReadObjectRef(const nlohmann::json& value, const RefTarget& target);
    Entity* ReadComponentRef(const nlohmann::json& value, const RefTarget& target);
    Entity* ReadTemplateRef(const nlohmann::json& value, const RefTarget& target);
    Entity* ReadAssetRef(const nlohmann::json& value, const RefTarget& target);
    // The object itself, or the component of it that the target wants.
    Entity* PickFromObject(SceneObject& object, const nlohmann::json& value,
                           const RefTarget& target, const std::string& described);

    World& world_;
    std::map<std::string, SceneObject*> objects_;
    std::map<std::string, Component*> components_;
};

} // namespace engine
