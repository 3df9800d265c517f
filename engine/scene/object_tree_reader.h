#pragma once

#include "engine/scene/reference_reader.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

class Component;
class Scene;
class SceneObject;
class Transform;
class World;
struct TypeInfo;

// Builds the objects of one file in two passes: first every object and component, dormant,
// so that references may point forwards; then every field. Until Keep, destroying the
// reader destroys everything it built, so a refused file leaves nothing behind.
class ObjectTreeReader {
public:
    ObjectTreeReader(World& world, Scene& scene, std::string fileName);
    ~ObjectTreeReader();
    ObjectTreeReader(const ObjectTreeReader&) = delete;
    ObjectTreeReader& operator=(const ObjectTreeReader&) = delete;

    // Pass 1: the object described at `place` (e.g. /objects/3) and everything below it.
    SceneObject& CreateTree(const nlohmann::json& object, const std::string& place);
    // Pass 2: the fields of every component created so far.
    void ReadFields();
    void Keep() { kept_ = true; }

    ReferenceReader& references() { return references_; }
    const std::vector<SceneObject*>& roots() const { return roots_; }

    // Throws the SceneError of a FieldError met at `place`.
    [[noreturn]] void Refuse(const std::string& place, const std::string& expected) const;

private:
    struct PendingFields {
        Component* component;
        const nlohmann::json* data;
        std::string place;
    };

    SceneObject& CreateObject(const nlohmann::json& data, Transform* parent,
                              const std::string& place, int depth);
    const TypeInfo& TransformTypeOf(const nlohmann::json& data, const std::string& place);
    void ReadObjectKeys(SceneObject& object, const nlohmann::json& data, const std::string& place);
    void ReadPlacement(Transform& transform, const nlohmann::json& data, const std::string& place);
    void CreateComponents(SceneObject& object, const nlohmann::json& list,
                          const std::string& place);
    Component& CreateComponent(SceneObject& object, const nlohmann::json& data,
                               const std::string& place, std::vector<Component*>& implied);
    void ReadComponentFields(const PendingFields& pending);

    World& world_;
    Scene& scene_;
    std::string fileName_;
    ReferenceReader references_;
    std::vector<SceneObject*> roots_;
    std::vector<PendingFields> pending_;
    bool kept_ = false;
};

} // namespace engine
