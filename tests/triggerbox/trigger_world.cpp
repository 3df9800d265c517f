/*
 * Runs scenes for trigger box tests in a windowless game world. A test puts a scene in place with
 * Load or LoadScene, queues keys or follows an input script, then advances frames with Step, which
 * hands the shared world and run plan to the runner. Find, Field, Logged and ReadInt read the
 * outcome afterwards. The two functions at the end build JSON objects to be joined with commas
 * inside the list given to Load.
 */
#include "trigger_world.h"

#include "app/program_setup.h"
#include "engine/input/input_system.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/asset_folder.h"
#include "engine/scene/scene_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace triggerbox_test {

namespace {

// Writes a reference as the path of its object, so a test can compare it with plain text. A null
// target fails both casts and becomes JSON null.
class PathWriter final : public engine::FieldWriter {
public:
    nlohmann::json WriteRef(const engine::Entity* target) override {
        if (const auto* object = dynamic_cast<const engine::SceneObject*>(target)) {
            return object->Path();
        }
        if (const auto* component = dynamic_cast<const engine::Component*>(target)) {
            return component->object().Path();
        }
        return nullptr;
    }
};

} // namespace

// The process id and test name keep tests running side by side out of one another's folder.
// current_test_info() is null outside a running test, so construct this inside one.
TriggerWorld::TriggerWorld()
    : world_(game_app::MakeWorld({kAssets.string(), ""}, false)),
      folder_(std::filesystem::temp_directory_path() /
              ("triggerbox-test-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
    std::filesystem::create_directories(folder_);
}

TriggerWorld::~TriggerWorld() {
    std::filesystem::remove_all(folder_);
}

void TriggerWorld::Load(const std::string& objects) {
    const std::filesystem::path file = folder_ / "Test.scene.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // scene is loaded from it.
    std::ofstream(file) << R"({"scene": "Test", "objects": )" << objects << "}";
    engine::SceneManager::Of(*world_).LoadFileNow(file);
}

void TriggerWorld::LoadScene(const std::string& name) {
    engine::SceneManager::Of(*world_).LoadFileNow(engine::AssetFolder(kAssets).SceneFile(name));
}

void TriggerWorld::Follow(const std::filesystem::path& script) {
    script_ = engine::InputScript::ReadFile(script);
    // The plan points into script_, so the script has to stay there for as long as frames are run.
    plan_.script = &*script_;
}

void TriggerWorld::Hold(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, true);
}

void TriggerWorld::Release(engine::Key key) {
    engine::InputSystem::Of(*world_).QueueKey(key, false);
}

void TriggerWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        runner_.Step(*world_, plan_);
    }
}

// Stops after the first frame that reaches or passes gameTime, and runs none if that time is
// already reached.
void TriggerWorld::StepUntil(float gameTime) {
    while (world_->clock.gameTime() < gameTime) {
        Step();
    }
}

engine::SceneObject& TriggerWorld::Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    world_->ForEachObject([&](engine::SceneObject& object) {
        if (found == nullptr && object.name == name) {
            found = &object;
        }
    });
    if (found == nullptr) {
        throw std::runtime_error("no object " + name);
    }
    return *found;
}

// Throws if the object or the component is absent. The field itself must exist, since the lookup
// result is used at once.
nlohmann::json TriggerWorld::Field(const std::string& object, const std::string& type,
                                   const std::string& field) {
    for (const auto& component : Find(object).components()) {
        if (component->type().name == type) {
            PathWriter writer;
            return component->type().FindField(field)->write(*component, writer);
        }
    }
    throw std::runtime_error("no " + type + " on " + object);
}

bool TriggerWorld::Logged(const std::string& text) const {
    return world_->log.Contains(text);
}

int TriggerWorld::ReadInt(const std::string& key) {
    return engine::Preferences::Of(*world_).ReadInt(key);
}

// `box` goes in after a comma, so give it bare members such as "triggerTags": "Player", without
// braces or a leading comma.
std::string TriggerBoxObject(const std::string& name, const std::string& box,
                             const std::string& components, const std::string& position) {
    return R"({"name": ")" + name + R"(", "transform": {"position": )" + position +
           R"(}, "components": [{"type": "BoxCollider", "trigger": true, "size": [2, 2, 2]},
           {"type": "Quillon.Quillon")" +
           (box.empty() ? "" : ", " + box) + "}" + (components.empty() ? "" : ", " + components) +
           "]}";
}

std::string EntrantObject(const std::string& name, const std::string& tag,
                          const std::string& position) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "transform": {"position": )" +
           position + R"(}, "components": [{"type": "RigidBody", "kinematic": true,
           "gravity": false}, {"type": "BoxCollider", "size": [0.5, 0.5, 0.5]}]})";
}

} // namespace triggerbox_test
