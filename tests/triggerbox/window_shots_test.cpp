// Trigger boxes that change the light, the sky, the ambient colour and a material, seen in the
// game's window: a box fires on the first frame and the screenshot is taken once it has.
#include "tests/app/game_program.h"

#include <stb_image.h>

#include <cstdlib>

namespace game_test {
namespace {

struct Colour {
    float r, g, b;
};

// Writes a small project into the test's folder, runs the real game program on it and measures
// colours in the screenshot. SetUp lays down the build list and materials, WriteScene adds the
// scene with the response under test, and Shoot runs the game, so a test has to call WriteScene
// before Shoot.
class TriggerBoxShots : public GameProgram {
protected:
    void SetUp() override {
        if (std::getenv("DISPLAY") == nullptr) {
            // A skip in SetUp also keeps the test body from running, so Shoot is not reached
            // without a display.
            GTEST_SKIP() << "no display for a window";
        }
        Write("scenes/build.json", R"({"scenes": ["Shot"], "default": "Shot"})");
        Write("materials/White.json", R"({"kind": "Material", "color": [1, 1, 1, 1]})");
        Write(
            "materials/Day.json",
            R"({"kind": "Material", "shader": "Skybox", "colors": {"_Tint": [0.2, 0.4, 0.9, 1]}})");
        Write(
            "materials/Dusk.json",
            R"({"kind": "Material", "shader": "Skybox", "colors": {"_Tint": [0.9, 0.4, 0.2, 1]}})");
    }

    void Write(const std::string& relative, const std::string& text) const {
        const std::filesystem::path file = folder / "assets" / relative;
        // An output stream does not create missing folders, so they are made first.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // A white cube before the camera in a point light, under the day sky, and a box around a
    // body tagged Player that runs `response` as soon as the body is found inside.
    void WriteScene(const std::string& response, float lampIntensity = 1.0f) const {
        // The response has to carry the id "r", which the box's list of responses refers to. The
        // visitor starts at the same place as the box, so nothing needs to move for it to be
        // inside, and both sit 20 units below the cube, away from what is measured. A lamp
        // intensity of 0 leaves the cube to the ambient colour.
        Write("scenes/Shot.scene.json", R"({"scene": "Shot", "settings": {"lighting": {
            "ambientColor": [0.1, 0.1, 0.1, 1], "skyMaterial": {"asset": "materials/Day"}}},
            "objects": [
            {"name": "Camera", "tag": "MainCamera", "transform": {"position": [0, 0, -4]},
             "components": [{"type": "Camera"}]},
            {"name": "Lamp", "transform": {"position": [0, 0, -2]},
             "components": [{"type": "Light", "id": "lamp", "range": 10, "color": [1, 1, 1, 1],
                             "intensity": )" +
                                            std::to_string(lampIntensity) + R"(}]},
            {"name": "Cube", "id": "cube", "transform": {"angles": [0, 0, 0]},
             "components": [{"type": "MeshRenderer", "sharedMaterial": {"asset": "materials/White"}}]},
            {"name": "Visitor", "tag": "Player", "transform": {"position": [0, -20, 0]}, "components": [
             {"type": "RigidBody", "kinematic": true, "gravity": false}, {"type": "SphereCollider"}]},
            {"name": "Box", "transform": {"position": [0, -20, 0]}, "components": [
             {"type": "BoxCollider", "trigger": true, "size": [2, 2, 2]},
             {"type": "Quillon.Quillon", "triggerTags": "Player", "responses": [{"component": "r"}]},
             )" + response + R"(]}]})");
    }

    // The mean colour of a square of the picture, 0 to 1 a channel.
    Colour Shoot(int x, int y) const {
        const std::string shot = (folder / "shot.png").string();
        // The picture is taken at frame 30 of 40, which leaves the box time to fire first.
        const Outcome outcome =
            Run(GAME_PROGRAM, {"--assets", (folder / "assets").string(), "run", "--prefs",
                               (folder / "prefs.json").string(), "--frames", "40", "--screenshot",
                               shot, "--at-frame", "30"});
        // Fatal assertions need a function returning void, so failures here are recorded and the
        // function goes on.
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        int width = 0, height = 0, channels = 0;
        // Asking for 3 channels gives three bytes a pixel whatever the file holds, which the
        // offsets below count on.
        unsigned char* pixels = stbi_load(shot.c_str(), &width, &height, &channels, 3);
        if (pixels == nullptr) {
            ADD_FAILURE() << "no picture";
            return {};
        }
        Colour sum{0, 0, 0};
        constexpr int kHalf = 10;
        // Covers 20 by 20 pixels around the point. There is no clamping, so the point must lie at
        // least 10 pixels inside the picture.
        for (int row = y - kHalf; row < y + kHalf; ++row) {
            for (int column = x - kHalf; column < x + kHalf; ++column) {
                const unsigned char* at =
                    pixels + (static_cast<std::size_t>(row) * width + column) * 3;
                sum.r += at[0];
                sum.g += at[1];
                sum.b += at[2];
            }
        }
        stbi_image_free(pixels);
        // 4 * 10 * 10 is the 400 pixels of the square, and 255 scales bytes to 0 to 1: an
        // all-white square sums to 102000 a channel and gives 1.
        const float count = 255.0f * 4 * kHalf * kHalf;
        return {sum.r / count, sum.g / count, sum.b / count};
    }
};

constexpr int kCentreX = 640, kCentreY = 360; // the cube
constexpr int kCornerX = 40, kCornerY = 40;   // the sky

TEST_F(TriggerBoxShots, ALightTurnedRedShadesTheCubeRed) {
    WriteScene(R"({"type": "Quillon.Component.LightingResponse", "id": "r",
        "targetLight": {"component": "lamp"}, "changeColourType": "EditColor", "setColour": [1, 0, 0, 1]})");
    const Colour cube = Shoot(kCentreX, kCentreY);
    // The cube is white, so it shows the colour of its light. The grey ambient colour of 0.1 stays
    // on, which is why green and blue are held below 0.15 and not to zero.
    EXPECT_GT(cube.r, 0.5f);
    EXPECT_LT(cube.g, 0.15f);
    EXPECT_LT(cube.b, 0.15f);
}

TEST_F(TriggerBoxShots, TheSkyMaterialChangesTheBackgroundAndTheAmbientColourTintsTheScene) {
    WriteScene(
        R"({"type": "Quillon.Component.LightingResponse", "id": "r", "editType": "SceneLighting",
        "setSkybox": {"asset": "materials/Dusk"}, "changeAmbientLightColour": "EditColor",
        "ambientLightColour": [0, 0.8, 0, 1]})",
        0.0f);
    // Day and Dusk share a green of 0.4, so it is red going from 0.2 to 0.9 and blue from 0.9 to
    // 0.2 that show the change.
    const Colour sky = Shoot(kCornerX, kCornerY);
    EXPECT_NEAR(sky.r, 0.9f, 0.02f);
    EXPECT_NEAR(sky.g, 0.4f, 0.02f);
    EXPECT_NEAR(sky.b, 0.2f, 0.02f);
    const Colour cube = Shoot(kCentreX, kCentreY);
    EXPECT_NEAR(cube.g, 0.8f, 0.03f) << "lit by the green ambient colour alone";
    // Below the 0.1 of the scene's first ambient colour, so the new colour has replaced the old
    // one and was not added to it.
    EXPECT_LT(cube.r, 0.03f);
}

TEST_F(TriggerBoxShots, AMaterialColourSetOnTheCubeIsDrawn) {
    WriteScene(R"({"type": "Quillon.Component.SetMaterialProperty", "id": "r",
        "targetGameobject": {"object": "cube"}, "propertyName": "_Color", "propertyType": "Colour",
        "propertyColour": [0, 0, 1, 1]})");
    // Under the white lamp an unchanged white cube would be equally bright in the three channels,
    // so low red and green show that the new colour is drawn.
    const Colour cube = Shoot(kCentreX, kCentreY);
    EXPECT_GT(cube.b, 0.5f);
    EXPECT_LT(cube.r, 0.15f);
    EXPECT_LT(cube.g, 0.15f);
}

} // namespace
} // namespace game_test
