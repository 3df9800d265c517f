/*
 * Builds scene objects from JSON in two passes over the same data. CreateTree walks down
 * recursively, creates each object before its components and children, declares ids and queues
 * blocks of fields in pending_; ReadFields then works through that queue, when references_ knows
 * the ids. The queue points into the caller's JSON, which must stay alive and unchanged until
 * ReadFields has returned. A caller runs CreateTree for all its trees, then ReadFields, then Keep;
 * an exception before Keep makes the destructor take the roots down again.
 */
#include "engine/scene/object_tree_reader.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/scene/scene_error.h"

#include <algorithm>

namespace engine {

namespace {

// Deeper trees are refused rather than risking the stack.
constexpr int kMaxDepth = 200;

constexpr const char* kObjectKeys[] = {"id",        "name",   "tag",        "layer",   "active",
                                       "transform", "uiRect", "components", "children"};
constexpr const char* kPlacementKeys[] = {"position", "angles", "scale"};
// The rectangle type the screen-interface module registers.
constexpr const char* kUiRectType = "UiRect";

// N is deduced from the array, so a key list can grow without a separate count to keep in step.
template <std::size_t N> bool IsOneOf(const std::string& key, const char* const (&names)[N]) {
    return std::find(std::begin(names), std::end(names), key) != std::end(names);
}

// Joins the names for an error text: {"id", "name"} becomes "id, name". The separator is left out
// while the list is still empty.
template <std::size_t N> std::string ListOf(const char* const (&names)[N]) {
    std::string list;
    for (const char* name : names) {
        list += (list.empty() ? "" : ", ") + std::string(name);
    }
    return list;
}

// Places grow one step at a time as the reader descends: "/objects" with index 3 gives
// "/objects/3", and that with key "name" gives "/objects/3/name".
std::string At(const std::string& place, const std::string& key) {
    return place + "/" + key;
}
std::string At(const std::string& place, std::size_t index) {
    return place + "/" + std::to_string(index);
}

} // namespace

ObjectTreeReader::ObjectTreeReader(World& world, Scene& scene, std::string fileName)
    : world_(world), scene_(scene), fileName_(std::move(fileName)), references_(world) {}

ObjectTreeReader::~ObjectTreeReader() {
    if (!kept_) {
        // Last first, as the world's own lists are emptied.
        for (auto root = roots_.rbegin(); root != roots_.rend(); ++root) {
            detail::WorldHooks::DestroyNow(world_, *root);
        }
    }
}

void ObjectTreeReader::Refuse(const std::string& place, const std::string& expected) const {
    throw SceneError(fileName_, place, expected);
}

SceneObject& ObjectTreeReader::CreateTree(const nlohmann::json& object, const std::string& place) {
    // A null parent marks the object as a root, and depth counts from 0 there.
    return CreateObject(object, nullptr, place, 0);
}

SceneObject& ObjectTreeReader::CreateObject(const nlohmann::json& data, Transform* parent,
                                            const std::string& place, int depth) {
    if (!data.is_object()) {
        Refuse(place, "expected an object {\"name\": ..., ...}");
    }
    // An object 200 levels below its root is still built, one at level 201 is refused. The test
    // comes before anything of this object is created.
    if (depth > kMaxDepth) {
        Refuse(place, "expected objects nested at most " + std::to_string(kMaxDepth) + " deep");
    }
    // The code below looks up only the keys it knows, so a misspelt key would pass unnoticed
    // without this loop.
    for (const auto& [key, value] : data.items()) {
        if (!IsOneOf(key, kObjectKeys)) {
            Refuse(At(place, key), "expected an object key (" + ListOf(kObjectKeys) + ")");
        }
    }
    const auto name = data.find("name");
    if (name == data.end() || !name->is_string()) {
        Refuse(At(place, "name"), "expected the object's name as a string");
    }

    // The transform's type is an argument of the creation call, so the choice between Transform
    // and UiRect has to be made first.
    const TypeInfo& transformType = TransformTypeOf(data, place);
    SceneObject& object = detail::WorldHooks::CreateDormantObject(
        world_, scene_, name->get<std::string>(), parent, transformType);
    if (parent == nullptr) {
        // Noted before the keys and children are read, so a refusal further down still finds the
        // root to destroy. Children are not noted, because they hang below a root.
        roots_.push_back(&object);
    }
    // Runs before the children are created, so a parent's blocks stand ahead of its children's in
    // pending_ and are read first.
    ReadObjectKeys(object, data, place);

    if (const auto children = data.find("children"); children != data.end()) {
        if (!children->is_array()) {
            Refuse(At(place, "children"), "expected a list of objects");
        }
        for (std::size_t i = 0; i < children->size(); ++i) {
            CreateObject((*children)[i], &object.transform(), At(At(place, "children"), i),
                         depth + 1);
        }
    }
    return object;
}

// Picks the type the object's transform is created with. UiRect is looked up by name at run time,
// so this code does not depend on the module that registers it. The type found must be creatable
// and derive from Transform, since it takes the transform's place.
const TypeInfo& ObjectTreeReader::TransformTypeOf(const nlohmann::json& data,
                                                  const std::string& place) {
    if (!data.contains("uiRect")) {
        return TypeInfoOf<Transform>();
    }
    if (data.contains("transform")) {
        Refuse(At(place, "uiRect"), "expected either transform or uiRect, not both");
    }
    const TypeInfo* rect = world_.types.Find(kUiRectType);
    if (rect == nullptr || !rect->create || !rect->IsA(TypeInfoOf<Transform>())) {
        Refuse(At(place, "uiRect"),
               "expected the screen-interface module's UiRect type, which this program "
               "has not registered");
    }
    return *rect;
}

// Applies tag, layer, active state and placement at once, as they point to no other object. The
// rectangle's and the components' fields may hold references, so they are only queued here.
void ObjectTreeReader::ReadObjectKeys(SceneObject& object, const nlohmann::json& data,
                                      const std::string& place) {
    if (const auto id = data.find("id"); id != data.end()) {
        if (!id->is_string()) {
            Refuse(At(place, "id"), "expected the id as a string");
        }
        if (!references_.DeclareObject(id->get<std::string>(), object)) {
            Refuse(At(place, "id"), "expected an id unique in the file; '" +
                                        id->get<std::string>() + "' is used twice");
        }
    }
    if (const auto tag = data.find("tag"); tag != data.end()) {
        if (!tag->is_string()) {
            Refuse(At(place, "tag"), "expected the tag as a string");
        }
        object.tag = tag->get<std::string>();
    }
    if (const auto layer = data.find("layer"); layer != data.end()) {
        // The range is tested as long long, before the narrowing to int: 4294967297 would become 1
        // in a 32-bit int and pass for a valid layer. A number written as 5.0 is a float to the
        // JSON library and is refused too.
        if (!layer->is_number_integer() || layer->get<long long>() < 0 ||
            layer->get<long long>() > 31) {
            Refuse(At(place, "layer"), "expected a layer number from 0 to 31");
        }
        object.SetLayer(layer->get<int>());
    }
    if (const auto active = data.find("active"); active != data.end()) {
        if (!active->is_boolean()) {
            Refuse(At(place, "active"), "expected true or false");
        }
        object.SetActive(active->get<bool>());
    }
    if (const auto placement = data.find("transform"); placement != data.end()) {
        ReadPlacement(object.transform(), *placement, At(place, "transform"));
    }
    if (const auto rect = data.find("uiRect"); rect != data.end()) {
        if (!rect->is_object()) {
            Refuse(At(place, "uiRect"), "expected an object of rectangle fields");
        }
        // The rectangle is read as fields of the object's transform, which TransformTypeOf has
        // made a UiRect because this key is present. The queued pointer refers to the element
        // inside the caller's JSON, not to a copy.
        pending_.push_back({&object.transform(), &*rect, At(place, "uiRect")});
    }
    if (const auto components = data.find("components"); components != data.end()) {
        CreateComponents(object, *components, At(place, "components"));
    }
}

// A key that is left out leaves that part of the new transform as it was created. The values are
// set as local ones, relative to the parent. nlohmann::json keeps object keys sorted, so the order
// in the file has no effect.
void ObjectTreeReader::ReadPlacement(Transform& transform, const nlohmann::json& data,
                                     const std::string& place) {
    if (!data.is_object()) {
        Refuse(place, "expected {\"position\": [x, y, z], \"rotation\": [x, y, z], "
                      "\"scale\": [x, y, z]}");
    }
    for (const auto& [key, value] : data.items()) {
        if (!IsOneOf(key, kPlacementKeys)) {
            Refuse(At(place, key), "expected a placement key (" + ListOf(kPlacementKeys) + ")");
        }
        Vector3 vector;
        try {
            FieldTraits<Vector3>::Read(vector, value, references_);
        } catch (const FieldError& error) {
            // The vector reader's text says only what was wrong with the value; Refuse adds the
            // file and the place.
            Refuse(At(place, key), error.what());
        }
        if (key == "position") {
            transform.SetLocalPosition(vector);
        } else if (key == "angles") {
            transform.SetLocalAngles(vector);
        } else {
            transform.SetLocalScale(vector);
        }
    }
}

// Creates one object's components in list order, and that order counts. With the entries A and B,
// where A requires B, adding A brings a B along and the second entry takes that one over. The
// implied list starts empty for each object, so nothing is claimed across objects, and an implied
// component that no entry claims simply has no fields queued.
void ObjectTreeReader::CreateComponents(SceneObject& object, const nlohmann::json& list,
                                        const std::string& place) {
    if (!list.is_array()) {
        Refuse(place, "expected a list of components {\"type\": ..., ...}");
    }
    // Components added because another one requires them; a later entry of their
    // type describes them instead of adding a second one.
    std::vector<Component*> implied;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = At(place, i);
        Component& component = CreateComponent(object, list[i], at, implied);
        if (const auto id = list[i].find("id"); id != list[i].end()) {
            if (!id->is_string()) {
                Refuse(At(at, "id"), "expected the id as a string");
            }
            if (!references_.DeclareComponent(id->get<std::string>(), component)) {
                Refuse(At(at, "id"), "expected an id unique in the file; '" +
                                         id->get<std::string>() + "' is used twice");
            }
        }
        // The whole entry is queued, including its type and id, which ReadComponentFields
        // therefore has to pass over.
        pending_.push_back({&component, &list[i], at});
    }
}

Component& ObjectTreeReader::CreateComponent(SceneObject& object, const nlohmann::json& data,
                                             const std::string& place,
                                             std::vector<Component*>& implied) {
    if (!data.is_object()) {
        Refuse(place, "expected a component {\"type\": ..., ...}");
    }
    const auto typeName = data.find("type");
    if (typeName == data.end() || !typeName->is_string()) {
        Refuse(At(place, "type"), "expected the component's type name as a string");
    }
    const TypeInfo* type = world_.types.Find(typeName->get<std::string>());
    if (type == nullptr) {
        Refuse(At(place, "type"), "expected a known component type; there is none named '" +
                                      typeName->get<std::string>() + "' (game list shows them)");
    }
    // IsA also covers types derived from Transform, so UiRect cannot be listed as a component
    // either; the object already got its transform when it was created.
    if (type->IsA(TypeInfoOf<Transform>())) {
        Refuse(At(place, "type"), "expected a component; the object's transform is given with "
                                  "its transform or uiRect key");
    }
    if (!type->create) {
        Refuse(At(place, "type"),
               "expected a component type that can be added; " + type->name + " is abstract");
    }
    // The match is on the exact type, by the address of its TypeInfo. An implied component of a
    // derived type is not claimed by an entry naming the base.
    const auto claimed = std::find_if(implied.begin(), implied.end(),
                                      [&](Component* c) { return &c->type() == type; });
    if (claimed != implied.end()) {
        Component& component = **claimed;
        // Each implied component can be claimed once. In the list A, B, B with A requiring one B,
        // the second entry takes the implied B and the third goes on to Add.
        implied.erase(claimed);
        return component;
    }
    // Add may append more than the component asked for. If the list grows from 1 to 3, the entries
    // 1 and 2 are new; the one that is not the result came in through a requirement and is
    // remembered as implied.
    const std::size_t before = object.components().size();
    Component& component = object.Add(*type);
    for (std::size_t i = before; i < object.components().size(); ++i) {
        if (object.components()[i].get() != &component) {
            implied.push_back(object.components()[i].get());
        }
    }
    return component;
}

void ObjectTreeReader::ReadFields() {
    for (const PendingFields& pending : pending_) {
        ReadComponentFields(pending);
    }
    // Drops the pointers into the JSON, so a later CreateTree and ReadFields would handle new
    // blocks only.
    pending_.clear();
}

// Reads one queued block key by key. In {"type": "Door", "id": "d1", "speed": 2, "fields":
// {"type": 5}} the outer type and id are skipped, speed is read directly, and the inner type is
// read as a field of Door at the place ending in /fields/type. In a uiRect block each key is a
// field, because such a block has no type or id of its own.
void ObjectTreeReader::ReadComponentFields(const PendingFields& pending) {
    Component& component = *pending.component;
    const TypeInfo& type = component.type();
    // True just for uiRect blocks, since CreateComponent refuses to list a transform as a
    // component.
    const bool isRect = &component == &component.object().transform();
    const auto readField = [&](const std::string& place, const std::string& key,
                               const nlohmann::json& value) {
        const FieldInfo<Component>* field = type.FindField(key);
        if (field == nullptr) {
            Refuse(At(place, key),
                   "expected a field of " + type.name + "; it has no field '" + key + "'");
        }
        try {
            field->read(component, value, references_);
        } catch (const SceneError&) {
            // This handler has to stand before the next one, because SceneError is a
            // std::exception too and would otherwise get this file's name and place put in front
            // of its own.
            throw; // a template or asset file of its own was refused
        } catch (const std::exception& error) {
            Refuse(At(place, key), error.what());
        }
    };
    for (const auto& [key, value] : pending.data->items()) {
        if (!isRect && (key == "type" || key == "id")) {
            continue;
        }
        // Fields named like the entry's own keys ("type", "id") are given inside "fields".
        if (!isRect && key == "fields" && type.FindField(key) == nullptr) {
            // Reached only when the type has no field called "fields"; for a type that has one,
            // the value goes to readField below like any other.
            if (!value.is_object()) {
                Refuse(At(pending.place, key), "expected the fields as an object");
            }
            for (const auto& [name, fieldValue] : value.items()) {
                readField(At(pending.place, key), name, fieldValue);
            }
            continue;
        }
        readField(pending.place, key, value);
    }
}

} // namespace engine
