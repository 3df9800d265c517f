/*
 * Turns the JSON form of a reference into a pointer to an entity. ReadRef recognises the form and
 * passes it to one method per form; object and template references meet again in PickFromObject,
 * which chooses between an object and its components. Ids must be declared before a reference to
 * them is read, while template and asset names are looked up through world_. The RefTarget decides
 * what fits, and a reference that finds nothing fitting throws instead of giving null.
 */
#include "engine/scene/reference_reader.h"

#include "engine/core/world.h"

namespace engine {

namespace {

const char* const kExpectedReference =
    "expected a reference: null, {\"object\": id}, {\"component\": id}, "
    "{\"template\": name} or {\"asset\": name}";

// The key must be present, as operator[] on a const json requires it; the callers have tested for
// it with contains.
std::string NameOf(const nlohmann::json& value, const char* key) {
    const nlohmann::json& name = value[key];
    if (!name.is_string()) {
        throw FieldError(std::string("expected the ") + key + " of a reference as a string");
    }
    return name.get<std::string>();
}

} // namespace

// Objects and components are kept in two maps but share one set of ids, so each Declare method
// looks in the other map first. emplace leaves an existing entry alone, so the first holder of an
// id keeps it.
bool ReferenceReader::DeclareObject(const std::string& id, SceneObject& object) {
    if (components_.count(id) != 0) {
        return false;
    }
    return objects_.emplace(id, &object).second;
}

bool ReferenceReader::DeclareComponent(const std::string& id, Component& component) {
    if (objects_.count(id) != 0) {
        return false;
    }
    return components_.emplace(id, &component).second;
}

Entity* ReferenceReader::ReadRef(const nlohmann::json& value, const RefTarget& target) {
    if (value.is_null()) {
        return nullptr;
    }
    if (!value.is_object() || value.empty()) {
        throw FieldError(kExpectedReference);
    }
    // Handled before the size test because this form may carry a second key, as in {"object":
    // "door", "type": "Hinge"}. The other forms must have exactly one key.
    if (value.contains("object")) {
        return ReadObjectRef(value, target);
    }
    if (value.size() != 1) {
        throw FieldError(kExpectedReference);
    }
    if (value.contains("component")) {
        return ReadComponentRef(value, target);
    }
    if (value.contains("template")) {
        return ReadTemplateRef(value, target);
    }
    if (value.contains("asset")) {
        return ReadAssetRef(value, target);
    }
    throw FieldError(kExpectedReference);
}

Entity* ReferenceReader::ReadObjectRef(const nlohmann::json& value, const RefTarget& target) {
    for (const auto& [key, item] : value.items()) {
        if (key != "object" && key != "type") {
            throw FieldError(kExpectedReference);
        }
    }
    const std::string id = NameOf(value, "object");
    const auto found = objects_.find(id);
    if (found == objects_.end()) {
        throw FieldError("expected the id of an object of this file; there is no object '" + id +
                         "'");
    }
    return PickFromObject(*found->second, value, target, "object '" + id + "'");
}

// With a type given, only the component the object returns for it is considered, and it must still
// fit the target. Without one, the object itself is tried first and then its components in order,
// so the first fit wins; naming the type is the way to ask for a particular one.
Entity* ReferenceReader::PickFromObject(SceneObject& object, const nlohmann::json& value,
                                        const RefTarget& target, const std::string& described) {
    if (value.contains("type")) {
        const std::string typeName = NameOf(value, "type");
        const TypeInfo* type = world_.types.Find(typeName);
        if (type == nullptr) {
            throw FieldError("expected a component type; there is no type '" + typeName + "'");
        }
        Component* component = object.Get(*type);
        if (component == nullptr || !target.accepts(component)) {
            throw FieldError("expected " + described + " to have a " + typeName + " that is a " +
                             target.typeName);
        }
        return component;
    }
    if (target.accepts(&object)) {
        return &object;
    }
    for (const auto& component : object.components()) {
        if (target.accepts(component.get())) {
            return component.get();
        }
    }
    throw FieldError("expected " + described + " to have a " + target.typeName);
}

Entity* ReferenceReader::ReadComponentRef(const nlohmann::json& value, const RefTarget& target) {
    const std::string id = NameOf(value, "component");
    const auto found = components_.find(id);
    if (found == components_.end()) {
        throw FieldError("expected the id of a component of this file; there is no component '" +
                         id + "'");
    }
    // The id names a single candidate: unlike in PickFromObject, no other component of the same
    // object is tried when it does not fit.
    if (!target.accepts(found->second)) {
        throw FieldError("expected a " + target.typeName + "; component '" + id + "' is a " +
                         found->second->type().name);
    }
    return found->second;
}

Entity* ReferenceReader::ReadTemplateRef(const nlohmann::json& value, const RefTarget& target) {
    const std::string name = NameOf(value, "template");
    SceneObject* root = world_.FindTemplate(name);
    if (root == nullptr) {
        throw FieldError("expected the name of a template; there is no template '" + name + "'");
    }
    // ReadRef lets a template reference through only with a single key, so no type can be present
    // here and the target alone decides.
    return PickFromObject(*root, value, target, "template '" + name + "'");
}

Entity* ReferenceReader::ReadAssetRef(const nlohmann::json& value, const RefTarget& target) {
    const std::string name = NameOf(value, "asset");
    Asset* asset = world_.assets.Load(name, target);
    if (asset == nullptr) {
        throw FieldError("expected the name of an asset of kind " + target.typeName +
                         "; there is no such asset '" + name + "'");
    }
    return asset;
}

} // namespace engine
