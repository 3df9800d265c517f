// Scene files from a running scene:
//   SceneRefWriter   references as the loader reads them; ids for what is referred to
//   SavedChildren    what goes into the file: objects read from files, not made while running
//   WriteObject      an object's keys, its components and children
//   WriteScene       the whole file, ids added where references need them
#include "engine/scene/scene_writer.h"

#include "engine/core/asset.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/atomic_file.h"
#include "engine/scene/json_file.h"

#include <unordered_map>

namespace engine {

namespace {

// The reader's own keys of a component entry; fields of these names go inside "fields".
constexpr const char* kEntryKeys[] = {"type", "id", "fields"};

bool IsEntryKey(const std::string& name) {
    for (const char* key : kEntryKeys) {
        if (name == key) {
            return true;
        }
    }
    return false;
}

// Hands out ids on demand while fields are being written. The target may already have been written
// by then, so ids are only collected here and PlaceIds adds them to the tree afterwards.
class SceneRefWriter final : public FieldWriter {
public:
    SceneRefWriter(const World& world, const Scene& scene) : world_(world), scene_(scene) {}

    nlohmann::json WriteRef(const Entity* target) override {
        if (target == nullptr) {
            return nullptr;
        }
        if (const auto* asset = dynamic_cast<const Asset*>(target)) {
            return {{"asset", asset->name}};
        }
        const auto* component = dynamic_cast<const Component*>(target);
        const SceneObject* object =
            component != nullptr ? &component->object() : dynamic_cast<const SceneObject*>(target);
        if (object == nullptr) {
            throw SceneWriteError("a reference to something that is neither an object, a "
                                  "component nor an asset");
        }
        // Templates live in a scene of their own, so this has to come before the test against the
        // saved scene, which would refuse them.
        if (&object->scene() == &world_.templates()) {
            return WriteTemplate(*object, component);
        }
        if (!object->readFromFile()) {
            return nullptr; // what made it at run time makes it again when the file loads
        }
        if (&object->scene() != &scene_) {
            throw SceneWriteError("a reference to " + object->Path() + " of scene " +
                                  object->scene().name() + ", outside the scene being saved");
        }
        // A transform has no entry under "components" that could carry an id, so a reference to it
        // is written as one to its object. For an object with transform T and mover M, T gives
        // {"object": "ref1"} and M then gives {"component": "ref2"}.
        if (component != nullptr && &component->object().transform() != component) {
            return {{"component", IdOf(*component)}};
        }
        return {{"object", IdOf(*object)}};
    }

    // The ids handed out, by what they name.
    const std::unordered_map<const Entity*, std::string>& ids() const { return ids_; }

private:
    // Templates are referred to by name, with no id handed out. The name reaches only the root, so
    // a component is told apart by its type, and the root's transform is written like the root
    // itself.
    nlohmann::json WriteTemplate(const SceneObject& object, const Component* component) const {
        if (object.transform().parent() != nullptr) {
            throw SceneWriteError("a reference to " + object.Path() +
                                  " inside a template; only a template's root can be named");
        }
        if (component != nullptr && &object.transform() != component) {
            return {{"template", object.name}, {"type", component->type().name}};
        }
        return {{"template", object.name}};
    }

    // The same entity gets the same id each time. The size is read after the insertion, so the
    // first id is "ref1", and as entries are never removed no number comes up twice.
    std::string IdOf(const Entity& entity) {
        const auto [entry, added] = ids_.try_emplace(&entity, "");
        if (added) {
            entry->second = "ref" + std::to_string(ids_.size());
        }
        return entry->second;
    }

    const World& world_;
    const Scene& scene_;
    std::unordered_map<const Entity*, std::string> ids_;
};

// Objects made while running (instantiated, created) are left out: the behaviours that made
// them make them again when the file loads.
std::vector<const SceneObject*> SavedChildren(const Transform& transform) {
    std::vector<const SceneObject*> saved;
    for (int i = 0; i < transform.childCount(); ++i) {
        const SceneObject& child = transform.Child(i)->object();
        if (child.readFromFile()) {
            saved.push_back(&child);
        }
    }
    return saved;
}

// Keeps the order of the scene's roots; WriteScene matches this list to the written array by
// index.
std::vector<const SceneObject*> SavedRoots(const Scene& scene) {
    std::vector<const SceneObject*> saved;
    for (const SceneObject* root : scene.roots()) {
        if (root->readFromFile()) {
            saved.push_back(root);
        }
    }
    return saved;
}

// With withEntryKeys set, a field whose name the entry itself uses goes into a nested object.
// Fields "speed" and "type" give {"speed": ..., "fields": {"type": ...}}; left flat, the second
// would overwrite the component's type when WriteObject merges the result into its entry.
nlohmann::json WriteFields(const Component& component, SceneRefWriter& writer, bool withEntryKeys) {
    nlohmann::json fields = nlohmann::json::object();
    nlohmann::json named = nlohmann::json::object();
    for (const FieldInfo<Component>& field : component.type().fields) {
        nlohmann::json value = field.write(component, writer);
        (withEntryKeys && IsEntryKey(field.name) ? named : fields)[field.name] = std::move(value);
    }
    if (!named.empty()) {
        fields["fields"] = std::move(named);
    }
    return fields;
}

nlohmann::json WritePlacement(const Transform& transform) {
    const auto vector = [](Vector3 v) { return nlohmann::json::array({v.x, v.y, v.z}); };
    return {{"position", vector(transform.localPosition())},
            {"angles", vector(transform.localAngles())},
            {"scale", vector(transform.localScale())}};
}

// Writes an object and, depth first, its saved children. Ids are not in the result yet, as an
// object written later may still refer to this one.
nlohmann::json WriteObject(const SceneObject& object, SceneRefWriter& writer) {
    nlohmann::json data = {{"name", object.name},
                           {"tag", object.tag},
                           {"layer", object.layer()},
                           {"active", object.active()}};
    const Transform& transform = object.transform();
    // An exact type test: a type derived from Transform takes the other branch and is written
    // through its described fields.
    if (&transform.type() == &TypeInfoOf<Transform>()) {
        data["transform"] = WritePlacement(transform);
    } else {
        data["uiRect"] = WriteFields(transform, writer, false);
    }
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        if (component.get() == &transform) {
            continue;
        }
        nlohmann::json entry = {{"type", component->type().name}};
        entry.update(WriteFields(*component, writer, true));
        components.push_back(std::move(entry));
    }
    // An empty list leaves no key behind, so PlaceIds may index "components" only where an entry
    // was written.
    if (!components.empty()) {
        data["components"] = std::move(components);
    }
    nlohmann::json children = nlohmann::json::array();
    for (const SceneObject* child : SavedChildren(transform)) {
        children.push_back(WriteObject(*child, writer));
    }
    if (!children.empty()) {
        data["children"] = std::move(children);
    }
    return data;
}

// The written tree mirrors the scene's, so the two are walked side by side.
void PlaceIds(const SceneObject& object, nlohmann::json& data,
              const std::unordered_map<const Entity*, std::string>& ids) {
    if (const auto id = ids.find(&object); id != ids.end()) {
        data["id"] = id->second;
    }
    // Counts written entries, not components, as WriteObject skips the transform too. With the
    // components transform, A and B, B is at index 1 of the written array.
    std::size_t entry = 0;
    for (const auto& component : object.components()) {
        if (component.get() == &object.transform()) {
            continue;
        }
        if (const auto id = ids.find(component.get()); id != ids.end()) {
            data["components"][entry]["id"] = id->second;
        }
        ++entry;
    }
    // This must be the same filter and order WriteObject used, or ids would land on the wrong
    // children.
    const std::vector<const SceneObject*> children = SavedChildren(object.transform());
    for (std::size_t i = 0; i < children.size(); ++i) {
        PlaceIds(*children[i], data["children"][i], ids);
    }
}

} // namespace

// Goes over the same roots twice: the first pass writes the tree and gathers ids, the second
// places them once every reference has been seen. The scene must not change in between.
nlohmann::json WriteScene(const World& world, const Scene& scene, const nlohmann::json& settings) {
    SceneRefWriter writer(world, scene);
    const std::vector<const SceneObject*> roots = SavedRoots(scene);
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* root : roots) {
        objects.push_back(WriteObject(*root, writer));
    }
    for (std::size_t i = 0; i < roots.size(); ++i) {
        PlaceIds(*roots[i], objects[i], writer.ids());
    }
    nlohmann::json file = {{"scene", scene.name()}};
    if (!settings.is_null()) {
        file["settings"] = settings;
    }
    file["objects"] = std::move(objects);
    return file;
}

void SaveSceneFile(const World& world, const Scene& scene, const std::filesystem::path& file) {
    // Stays null when there is no old file or it has no settings, and WriteScene then leaves the
    // key out.
    nlohmann::json settings;
    if (std::filesystem::exists(file)) {
        const nlohmann::json old = ReadJsonFile(file);
        if (old.is_object() && old.contains("settings")) {
            settings = old["settings"];
        }
    }
    // The whole text is built before the write begins, so a SceneWriteError leaves the old file as
    // it was.
    WriteFileAtomically(file, WriteScene(world, scene, settings).dump(1) + "\n");
}

} // namespace engine
