/*
 * Gives scene tests a world and a temporary asset folder, which Write fills and the destructor
 * removes. The constructor only prepares the folder; a test or derived fixture calls Install
 * itself, so it can write files first that the engine should find.
 */
#pragma once

#include "engine/core/world.h"
#include "engine/engine.h"
#include "tests/support/test_types.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace scene_test {

// A world with the engine installed on an asset folder of its own that a test fills in.
class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() {
        // The process id keeps parallel runs apart. A parameterized test's name contains a slash,
        // so the folder can be nested and needs create_directories.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("scene-test-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~SceneFiles() override { std::filesystem::remove_all(root_); }

    void Install(const std::filesystem::path& prefsFile = {}) {
        testkit::RegisterTestTypes(world.types);
        engine::InstallEngine(world, {root_, prefsFile});
    }

    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the path is returned.
        std::ofstream(file) << text;
        return file;
    }

    const std::filesystem::path& root() const { return root_; }

    engine::World world;

private:
    std::filesystem::path root_;
};

inline int CountObjects(const engine::World& world) {
    int count = 0;
    world.ForEachObject([&](engine::SceneObject&) { ++count; });
    return count;
}

} // namespace scene_test
