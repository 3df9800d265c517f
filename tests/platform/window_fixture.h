#pragma once

#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/platform/run_windowed.h"
#include "engine/scene/scene_manager.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace platform_test {

struct Pixel {
    int r, g, b;
};

// A PNG read back: rows from the top, as the file holds them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    // x from the left, y from the bottom, like screen positions.
    Pixel At(int x, int y) const {
        const std::size_t at = (static_cast<std::size_t>(height - 1 - y) * width + x) * 4;
        return {rgba[at], rgba[at + 1], rgba[at + 2]};
    }
};

inline Picture ReadPicture(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
    if (data == nullptr) {
        ADD_FAILURE() << "no picture at " << file;
        return picture;
    }
    picture.rgba.assign(data, data + static_cast<std::size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

inline bool DisplayAvailable() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

// Files in a folder of the test's own.
class TempFolder {
public:
    TempFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::temp_directory_path() /
                ("platform-test-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
    }
    ~TempFolder() { std::filesystem::remove_all(root_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    std::filesystem::path Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    const std::filesystem::path& root() const { return root_; }

private:
    std::filesystem::path root_;
};

// A world with the engine installed on an asset folder the test fills in, run in a window
// (a virtual display under the test wrapper). Skipped when no display can be had.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DisplayAvailable()) {
            GTEST_SKIP() << "no display: " << SDL_GetError();
        }
    }

    // Installs the engine and loads the scene: its "objects" and "settings" as JSON text.
    void LoadScene(const std::string& objects, const std::string& settings = "{}") {
        engine::InstallEngine(world, {files.root(), {}});
        const std::filesystem::path scene =
            files.Write("scenes/Test.scene.json", R"({"scene": "Test", "settings": )" + settings +
                                                      R"(, "objects": )" + objects + "}");
        engine::SceneManager::Of(world).LoadFileNow(scene);
    }

    engine::WindowOptions Options() const {
        engine::WindowOptions options;
        options.assets = files.root();
        options.sound = false;
        return options;
    }

    // Runs until the frame and returns the picture of it.
    Picture Shoot(int frame = 3) {
        engine::WindowOptions options = Options();
        options.frameLimit = frame;
        options.screenshotFile = files.root() / "shot.png";
        options.screenshotFrame = frame;
        engine::RunWindowed(world, options);
        return ReadPicture(options.screenshotFile);
    }

    TempFolder files;
    engine::World world;
};

// Channels within a tolerance of the expected colour.
inline ::testing::AssertionResult Near(Pixel actual, Pixel expected, int tolerance = 4) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "pixel (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// The camera every drawing test looks through: 5 units in front of the origin, looking at
// it, over a black background.
inline std::string CameraObject(const std::string& extra = "") {
    return R"({"name": "Main Camera", "tag": "MainCamera",
               "transform": {"position": [0, 0, -5]},
               "components": [{"type": "Camera", "background": [0, 0, 0, 1])" +
           extra + "}]}";
}

} // namespace platform_test
