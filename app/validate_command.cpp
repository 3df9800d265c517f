/*
 * Validates the given files one after another, printing their warnings and a total to standard
 * output. A file that throws is reported to standard error and the loop goes on. Warnings leave
 * the exit code at 0; a single refused file makes it 1.
 */
#include "app/commands.h"

#include "engine/core/world.h"
#include "engine/scene/validation.h"

#include <iostream>

namespace game_app {

int ValidateCommand(const ProgramPaths& paths, const std::vector<std::string>& files) {
    int refused = 0;
    for (const std::string& file : files) {
        // MakeWorld is inside the try too, so a failure to build the world counts against the
        // file.
        try {
            // A world of its own, so files never see each other's templates.
            std::unique_ptr<engine::World> world = MakeWorld(paths, false);
            const engine::ValidationReport report = engine::ValidateFile(*world, file);
            for (const auto& warning : report.warnings()) {
                std::cout << file << ": warning: " << warning.objectPath << " (" << warning.typeName
                          << "): " << warning.text << "\n";
            }
            std::cout << file << ": " << report.warnings().size() << " warnings\n";
        } catch (const std::exception& error) {
            std::cerr << "game validate: " << error.what() << "\n";
            ++refused;
        }
    }
    return refused == 0 ? 0 : 1;
}

} // namespace game_app
