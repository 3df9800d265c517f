#include "app/state_dump.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "engine/render/render_system.h"

#include <map>
#include <unordered_map>

namespace game_app {

namespace {

using engine::Entity;
using engine::SceneObject;

// A name as one step of a path: each backslash, "/" and "[" in it gets a backslash before it,
// so that no name reads as a deeper path or as a twin's "[n]".
std::string PathStepOf(const std::string& name) {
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
        std::map<std::string, int> rootNames;
        for (const auto& scene : world.scenes()) {
            for (const SceneObject* root : scene->roots()) {
                Name(*root, "", rootNames);
            }
        }
    }

    const std::vector<const SceneObject*>& order() const { return order_; }
    const std::string& PathOf(const SceneObject& object) const { return paths_.at(&object); }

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
        std::map<std::string, int> childNames;
        for (const engine::Transform* child : object.transform().children()) {
            Name(child->object(), path, childNames);
        }
    }

    std::unordered_map<const SceneObject*, std::string> paths_;
    std::vector<const SceneObject*> order_;
};

nlohmann::json Vector(engine::Vector3 value, PathWriter& writer) {
    return engine::FieldTraits<engine::Vector3>::Write(value, writer);
}

nlohmann::json DumpComponent(const engine::Component& component, PathWriter& writer) {
    const auto* switchable = dynamic_cast<const engine::SwitchableComponent*>(&component);
    nlohmann::json fields = nlohmann::json::object();
    for (const auto& field : component.type().fields) {
        fields[field.name] = field.write(component, writer);
    }
    nlohmann::json entry = {{"type", component.type().name},
                            {"enabled", switchable == nullptr || switchable->enabled()},
                            {"fields", std::move(fields)}};
    if (component.type().state) {
        entry["state"] = component.type().state(component, writer);
    }
    return entry;
}

nlohmann::json DumpObject(const SceneObject& object, PathWriter& writer) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.components()) {
        components.push_back(DumpComponent(*component, writer));
    }
    const engine::Transform& transform = object.transform();
    return {{"path", writer.PathOf(object)},
            {"name", object.name},
            {"tag", object.tag},
            {"layer", object.layer},
            {"active", object.active()},
            {"activeInTree", object.activeInTree()},
            {"position", Vector(transform.position(), writer)},
            {"angles", Vector(transform.angles(), writer)},
            {"scale", Vector(transform.localScale(), writer)},
            {"components", std::move(components)}};
}

// Every text of the dump as valid UTF-8, keys too: names and fields may hold any bytes.
void MakeTextsValid(nlohmann::json& value) {
    if (value.is_string()) {
        value = engine::ValidUtf8(value.get_ref<const std::string&>());
    } else if (value.is_array()) {
        for (nlohmann::json& item : value) {
            MakeTextsValid(item);
        }
    } else if (value.is_object()) {
        nlohmann::json valid = nlohmann::json::object();
        for (auto& [key, item] : value.items()) {
            MakeTextsValid(item);
            valid[engine::ValidUtf8(key)] = std::move(item);
        }
        value = std::move(valid);
    }
}

} // namespace

nlohmann::json DumpState(const engine::World& world) {
    PathWriter writer(world);
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& scene : world.scenes()) {
        scenes.push_back(scene->name());
    }
    nlohmann::json objects = nlohmann::json::array();
    for (const SceneObject* object : writer.order()) {
        objects.push_back(DumpObject(*object, writer));
    }
    nlohmann::json log = nlohmann::json::array();
    for (const engine::LogLine& line : world.log.lines()) {
        log.push_back({{"frame", line.frame},
                       {"level", engine::LogLevelName(line.level)},
                       {"text", line.text}});
    }
    const auto* prefs = world.GetSystem<engine::Preferences>();
    const auto* render = world.GetSystem<engine::RenderSystem>();
    const engine::SceneLighting lighting =
        render != nullptr ? render->settings : engine::SceneLighting{};
    nlohmann::json state = {
        {"frame", world.clock.frameCount()},
        {"time", engine::FloatToJson(world.clock.gameTime())},
        {"realTime", engine::FloatToJson(world.clock.realTime())},
        {"timeScale", engine::FloatToJson(world.clock.timeScale())},
        {"lighting", engine::FieldTraits<engine::SceneLighting>::Write(lighting, writer)},
        {"scenes", std::move(scenes)},
        {"objects", std::move(objects)},
        {"log", std::move(log)},
        {"prefs", prefs != nullptr ? prefs->ToJson() : nlohmann::json::object()}};
    MakeTextsValid(state);
    return state;
}

} // namespace game_app
