#pragma once

#include "app/runner.h"

#include <filesystem>

namespace game_app {

// Runs the frames in a window of the platform module, on the real clock.
class WindowRunner final : public Runner {
public:
    explicit WindowRunner(std::filesystem::path assets) : assets_(std::move(assets)) {}
    void Run(engine::World& world, const RunPlan& plan) override;

private:
    std::filesystem::path assets_;
};

} // namespace game_app
