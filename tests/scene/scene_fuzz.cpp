// libFuzzer target: any text given to the scene loader is either loaded (and runs a frame) or
// refused with a SceneError; nothing else may happen.
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_loader.h"
#include "tests/support/test_types.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World world;
    testkit::RegisterTestTypes(world.types);
    world.AddSystem(std::make_unique<engine::InputSystem>(world));
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json parsed = engine::ParseJsonText(text, "fuzz.scene.json");
        engine::Scene& scene = engine::ReadSceneData(world, parsed, "fuzz.scene.json", "Fuzz");
        engine::StartScene(world, scene);
        world.Frame(0.02f);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
