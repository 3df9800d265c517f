/*
 * Turns the state of a world into JSON text, or into a JSON value by parsing that same text. A
 * first walk over the scene trees gives each object a unique path and fixes the order of the dump.
 * A second pass then streams clock, log, objects and settings to the text, writing references
 * between objects as those paths. The paths and order hold plain pointers, so the world must not
 * gain, lose or rename objects while a dump is being written.
 */
#include "app/state_dump.h"

#include "app/json_text_writer.h"
#include "engine/core/json_text.h"
#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace game_app {

namespace {

using engine::Entity;
using engine::SceneObject;

// A name as one step of a path: each backslash, "/" and "[" in it gets a backslash before it,
// so that no name reads as a deeper path or as a twin's "[n]".
std::string PathStepOf(const std::string& name) {
    // For example, "A/B" becomes "A\/B" and "X[1]" becomes "X\[1]". A closing bracket needs no
    // escape, because only an unescaped "[" starts a twin number.
    std::string step;
    step.reserve(name.size());
    for (const char c : name) {
        if (c == '\\' || c == '/' || c == '[') {
            step += '\\';
        }
        step += c;
    }
    return step;
}

// Paths unique among siblings: a repeated name gets "[n]", n counting its earlier twins. With
// the names escaped, neither twins nor names such as "X[1]" or "A/B" can share a path.
class PathWriter : public engine::FieldWriter {
public:
    explicit PathWriter(const engine::World& world) {
        // One count serves the roots of all scenes, so two scenes that each have a root "Camera"
        // give "Camera" and "Camera[1]".
        std::map<std::string, int> rootNames;
        for (const auto& scene : world.scenes()) {
            for (const SceneObject* root : scene->roots()) {
                Name(*root, "", rootNames);
            }
        }
    }

    // Parents come before their children, and siblings keep the order of the tree.
    const std::vector<const SceneObject*>& order() const { return order_; }
    // Throws for an object outside the scenes; the dump asks only for objects taken from order().
    const std::string& PathOf(const SceneObject& object) const { return paths_.at(&object); }

    // The form of the result tells what the target is: null for none, a plain string for an object
    // in a scene, and an object with the key "asset" or "template" for the others. A reference to
    // a component is written as the path of its object, so references to two components of one
    // object look alike.
    nlohmann::json WriteRef(const Entity* target) override {
        if (target == nullptr) {
            return nullptr;
        }
        if (const auto* asset = dynamic_cast<const engine::Asset*>(target)) {
            return {{"asset", asset->name}};
        }
        const SceneObject* object = dynamic_cast<const SceneObject*>(target);
        if (const auto* component = dynamic_cast<const engine::Component*>(target)) {
            object = &component->object();
        }
        if (object == nullptr) {
            return nullptr;
        }
        const auto found = paths_.find(object);
        if (found != paths_.end()) {
            return found->second;
        }
        return {{"template", object->Path()}}; // outside every scene: in the template store
    }

private:
    void Name(const SceneObject& object, const std::string& parentPath,
              std::map<std::string, int>& siblingNames) {
        // The count is read before it is raised, so the first of a name gets 0 and no suffix.
        // Three siblings "Crate" under "Room" become "Room/Crate", "Room/Crate[1]" and
        // "Room/Crate[2]".
        const int twins = siblingNames[object.name]++;
        std::string path = parentPath;
        if (!path.empty()) {
            path += '/';
        }
        path += PathStepOf(object.name);
        if (twins > 0) {
            path += '[';
            path += std::to_string(twins);
            path += ']';
        }
        paths_[&object] = path;
        order_.push_back(&object);
        // Each parent starts a new count, as names need to differ only among siblings.
        std::map<std::string, int> childNames;
        for (const engine::Transform* child : object.transform().children()) {
            Name(child->object(), path, childNames);
        }
    }

    std::unordered_map<const SceneObject*, std::string> paths_;
    std::vector<const SceneObject*> order_;
};

// Writes the dump as text. Every object below is written with its keys in sorted order, as
// the JSON library keeps an object's keys, so the text reads as that library writes a value.
class StateWriter {
public:
    StateWriter(const engine::World& world, std::string& text, int indent)
        : paths_(world), out_(text, indent) {}

    // Keys go out in the order of the calls, so a new key must be put at its alphabetical place
    // here, and likewise in the two methods below. "time" comes before "timeScale" because a
    // prefix sorts first.
    void Write(const engine::World& world) {
        // Either system may be absent from a world. The dump then shows default lighting and an
        // empty object for the preferences, so its keys stay the same.
        const auto* prefs = world.GetSystem<engine::Preferences>();
        const auto* render = world.GetSystem<engine::RenderSystem>();
        const engine::SceneLighting lighting =
            render != nullptr ? render->settings : engine::SceneLighting{};
        out_.BeginObject();
        out_.Member("frame", world.clock.frameCount());
        out_.Member("lighting",
                    engine::FieldTraits<engine::SceneLighting>::Write(lighting, paths_));
        out_.Key("log");
        out_.BeginArray();
        for (const engine::LogLine& line : world.log.lines()) {
            out_.BeginObject();
            out_.Member("frame", line.frame);
            out_.Member("level", engine::LogLevelName(line.level));
            out_.Member("text", line.text);
            out_.EndObject();
        }
        out_.EndArray();
        out_.Key("objects");
        out_.BeginArray();
        for (const SceneObject* object : paths_.order()) {
            WriteObject(*object);
        }
        out_.EndArray();
        out_.Member("prefs", prefs != nullptr ? prefs->ToJson() : nlohmann::json::object());
        out_.Member("realTime", engine::FloatToJson(world.clock.realTime()));
        out_.Key("scenes");
        out_.BeginArray();
        for (const auto& scene : world.scenes()) {
            out_.Text(scene->name());
        }
        out_.EndArray();
        out_.Member("time", engine::FloatToJson(world.clock.gameTime()));
        out_.Member("timeScale", engine::FloatToJson(world.clock.timeScale()));
        out_.EndObject();
    }

private:
    using Field = engine::FieldInfo<engine::Component>;

    void WriteObject(const SceneObject& object) {
        const engine::Transform& transform = object.transform();
        out_.BeginObject();
        out_.Member("active", object.active());
        out_.Member("activeInTree", object.activeInTree());
        out_.Member("angles", Vector(transform.angles()));
        out_.Key("components");
        out_.BeginArray();
        for (const auto& component : object.components()) {
            WriteComponent(*component);
        }
        out_.EndArray();
        out_.Member("layer", object.layer());
        out_.Member("name", object.name);
        out_.Member("path", paths_.PathOf(object));
        out_.Member("position", Vector(transform.position()));
        // This is the local scale, without that of the parents.
        out_.Member("scale", Vector(transform.localScale()));
        out_.Member("tag", object.tag);
        out_.EndObject();
    }

    void WriteComponent(const engine::Component& component) {
        const engine::TypeInfo& type = component.type();
        const auto* switchable = dynamic_cast<const engine::SwitchableComponent*>(&component);
        out_.BeginObject();
        // A component that can't be switched off is written as enabled.
        out_.Member("enabled", switchable == nullptr || switchable->enabled());
        out_.Key("fields");
        out_.BeginObject();
        for (const Field* field : SortedFields(type)) {
            out_.Member(field->name, field->write(component, paths_));
        }
        out_.EndObject();
        // The key "state" is left out for types that supply no state function.
        if (type.state) {
            out_.Member("state", type.state(component, paths_));
        }
        out_.Member("type", type.name);
        out_.EndObject();
    }

    // A type's fields by name; of two with one name, the later (a derived type's) is shown.
    const std::vector<const Field*>& SortedFields(const engine::TypeInfo& type) {
        // The list is built at a type's first component and reused for later ones. It points into
        // the type's own fields, so these must not change while the writer lives. Adding other
        // types to the map leaves the returned reference valid.
        const auto [found, added] = sortedFields_.try_emplace(&type);
        std::vector<const Field*>& sorted = found->second;
        if (added) {
            // Going backwards puts the later of two equal names first; the stable sort keeps it
            // there, and unique keeps the first of each group. Fields speed, mass, speed thus end
            // as mass and the second speed. A plain sort could leave either one in front.
            for (auto field = type.fields.rbegin(); field != type.fields.rend(); ++field) {
                sorted.push_back(&*field);
            }
            std::stable_sort(sorted.begin(), sorted.end(),
                             [](const Field* a, const Field* b) { return a->name < b->name; });
            sorted.erase(
                std::unique(sorted.begin(), sorted.end(),
                            [](const Field* a, const Field* b) { return a->name == b->name; }),
                sorted.end());
        }
        return sorted;
    }

    nlohmann::json Vector(engine::Vector3 value) {
        return engine::FieldTraits<engine::Vector3>::Write(value, paths_);
    }

    PathWriter paths_;
    JsonTextWriter out_;
    std::unordered_map<const engine::TypeInfo*, std::vector<const Field*>> sortedFields_;
};

} // namespace

std::string DumpStateText(const engine::World& world, int indent) {
    std::string text;
    // The writer lives for this statement only, so paths are worked out afresh for each dump.
    StateWriter(world, text, indent).Write(world);
    return text;
}

nlohmann::json DumpState(const engine::World& world) {
    // Going through the text keeps one definition of the dump, at the cost of writing and parsing
    // it.
    return engine::ParseJson(DumpStateText(world));
}

} // namespace game_app
