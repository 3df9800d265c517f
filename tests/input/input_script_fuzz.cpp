// libFuzzer target: any text as an input script is either refused with an InputScriptError or
// plays into a world's input for a few seconds of frames; nothing else may happen.
#include "engine/core/world.h"
#include "engine/input/input_script.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int kFrames = 12;
constexpr float kFrameTime = 0.25f; // seconds, so the script plays for three seconds

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const nlohmann::json parsed = nlohmann::json::parse(data, data + size, nullptr, false);
    if (parsed.is_discarded()) {
        return 0;
    }
    engine::World world;
    auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(world));
    try {
        engine::InputScript script = engine::InputScript::Parse(parsed, "fuzz.input.json");
        for (int frame = 1; frame <= kFrames; ++frame) {
            script.QueueDue(input, frame, frame * kFrameTime);
            world.Frame(kFrameTime);
        }
    } catch (const engine::InputScriptError&) {
    }
    return 0;
}
