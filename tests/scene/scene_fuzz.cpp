// libFuzzer target: any text given to the scene loader, in a world of the game's own types and
// asset folder, is either loaded (and runs a frame) or refused with a SceneError; nothing else
// may happen.
#include "app/program_setup.h"
#include "engine/core/world.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_loader.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::unique_ptr<engine::World> world = game_app::MakeWorld({}, false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const nlohmann::json parsed = engine::ParseJsonText(text, "fuzz.scene.json");
        engine::Scene& scene = engine::ReadSceneData(*world, parsed, "fuzz.scene.json", "Fuzz");
        engine::StartScene(*world, scene);
        world->Frame(0.02f);
    } catch (const engine::SceneError&) {
    }
    return 0;
}
