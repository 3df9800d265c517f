#pragma once

#include "app/runner.h"
#include "engine/core/world.h"
#include "engine/input/input_script.h"
#include "engine/input/key.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace triggerbox_test {

inline const std::filesystem::path kAssets = TRIGGERBOX_ASSETS;

// A world set up as the game sets it up, on the project's assets, run at 60 frames a second,
// with a scene given as the JSON text of a scene file.
class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();

    engine::World& world() { return *world_; }
    // Loads the scene from `objects`, the JSON list of a scene file's objects.
    void Load(const std::string& objects);
    void LoadScene(const std::string& name);
    // Follows a timed input script from now on.
    void Follow(const std::filesystem::path& script);

    void Hold(engine::Key key);
    void Release(engine::Key key);
    void Step(int frames = 1);
    void StepUntil(float gameTime);

    engine::SceneObject& Find(const std::string& name);
    // A field of the first component of the type on the named object, as the dump writes it.
    nlohmann::json Field(const std::string& object, const std::string& type,
                         const std::string& field);
    // Whether some line of the log holds the text.
    bool Logged(const std::string& text) const;
    int ReadInt(const std::string& key);

    static constexpr float kFrame = 1.0f / 60.0f;

private:
    std::unique_ptr<engine::World> world_;
    std::optional<engine::InputScript> script_;
    game_app::HeadlessRunner runner_;
    game_app::RunPlan plan_;
    std::filesystem::path folder_;
};

// The JSON of a trigger volume with a Quillon and the given components. `box` holds the
// Quillon's fields; each component is written as in a scene file, with its id.
std::string TriggerBoxObject(const std::string& name, const std::string& box,
                             const std::string& components,
                             const std::string& position = "[0, 0, 0]");
// Loads `objects` (JSON objects, comma-separated, or nothing) and an object "Holder" with the
// component `response`, runs a frame and gives that component.
template <class R>
R& Loaded(TriggerWorld& scene, const std::string& objects, const std::string& response) {
    scene.Load("[" + objects + (objects.empty() ? "" : ",") +
               R"({"name": "Holder", "components": [)" + response + "]}]");
    scene.Step();
    return *scene.Find("Holder").Get<R>();
}

// A kinematic body that can enter trigger volumes.
std::string EntrantObject(const std::string& name, const std::string& tag,
                          const std::string& position);

} // namespace triggerbox_test
