// Editing a level: fields set by hand (a value of the wrong kind changes nothing), and the scene
// saved back to a file that loads to the same state.
#include "level_world.h"

#include "app/state_dump.h"
#include "engine/core/field_edit.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_writer.h"
#include "world/decal_shift.h"
#include "world/wall_selector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using level_test::LevelWorld;

const std::string kLevel2 = std::string(LEVEL_TEST_ASSETS) + "/scenes/Level2.scene.json";

// The name must be one of the fields the component's type lists, since the result of the search is
// used unchecked.
const engine::FieldInfo<engine::Component>& FieldOf(const engine::Component& component,
                                                    const std::string& name) {
    return *component.type().FindField(name);
}

// Numbers that went through a file and back may differ in their last bits; angles also by a
// whole turn (359.9999 and 0.0001), and rotations by their sign (q and -q turn alike).
void ExpectSame(const nlohmann::json& a, const nlohmann::json& b, const std::string& at) {
    // For unit quaternions the dot product is 1 when they are equal and -1 for q and -q, so its
    // absolute value covers both. This has to come before the array branch, which would compare
    // the four numbers one by one and reject -q.
    if (at.ends_with("/localRotation") && a.size() == 4 && b.size() == 4) {
        double dot = 0.0;
        for (std::size_t i = 0; i < 4; ++i) {
            dot += a[i].get<double>() * b[i].get<double>();
        }
        EXPECT_NEAR(std::abs(dot), 1.0, 1e-4) << at;
        return;
    }
    // Numbers are handled before the types are compared, because the JSON library gives 3 and 3.0
    // different types.
    if (a.is_number() && b.is_number()) {
        const double difference = a.get<double>() - b.get<double>();
        const bool angle = at.find("/angles/") != std::string::npos;
        // The remainder brings a difference to the nearest whole turn: 359.9999 against 0.0001
        // differs by 359.9998, which becomes -0.0002 and passes.
        EXPECT_NEAR(angle ? std::remainder(difference, 360.0) : difference, 0.0, 1e-3) << at;
        return;
    }
    // A failed assertion leaves only this call; the caller goes on with the next key or element,
    // so one run can report several differences.
    ASSERT_EQ(a.type(), b.type()) << at;
    if (a.is_object()) {
        // Equal sizes, together with each key of one found in the other, mean that both have the
        // same keys. The check for the key also guards b[key], which must not be used on a
        // constant object without it.
        ASSERT_EQ(a.size(), b.size()) << at;
        for (const auto& [key, value] : a.items()) {
            ASSERT_TRUE(b.contains(key)) << at << "/" << key;
            ExpectSame(value, b[key], at + "/" + key);
        }
    } else if (a.is_array()) {
        ASSERT_EQ(a.size(), b.size()) << at;
        for (std::size_t i = 0; i < a.size(); ++i) {
            // The index becomes part of the path, as in "objects/0", and the tests for rotations
            // and angles above go by that path.
            ExpectSame(a[i], b[i], at + "/" + std::to_string(i));
        }
    } else {
        EXPECT_EQ(a, b) << at;
    }
}

class SavedScene : public testing::Test {
protected:
    // The process id keeps test processes that run at the same time from sharing a file.
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("level2_saved_" + std::to_string(getpid()) + ".scene.json");
    // Removing a file that does not exist is no error, so a test may stop before it has written
    // one.
    void TearDown() override { std::filesystem::remove(file); }
};

TEST_F(SavedScene, LoadEditSaveLoadGivesTheSameDump) {
    LevelWorld edited(kLevel2);
    edited.world().editing = true;
    auto& wall = *edited.Find("WallWest0").Get<WallSelector>();
    ASSERT_TRUE(EditField(edited.world(), wall, FieldOf(wall, "selectedStyle"), 3));
    wall.UpdateStyle();
    auto& poster = *edited.Find("PosterSea").Get<decal_shift>();
    ASSERT_TRUE(EditField(edited.world(), poster, FieldOf(poster, "Bias"), 0.2));
    edited.Step(); // the posters press themselves onto their walls while editing
    // The save goes over a copy, which leaves the level's own file alone and gives the save a file
    // that already holds the settings checked at the end.
    std::filesystem::copy_file(kLevel2, file);
    engine::SaveSceneFile(edited.world(), edited.world().activeScene(), file);

    LevelWorld loaded(file.string());
    // Set before the step, so that both worlds are dumped after exactly one step in edit mode.
    loaded.world().editing = true;
    loaded.Step();
    ExpectSame(game_app::DumpState(edited.world())["objects"],
               game_app::DumpState(loaded.world())["objects"], "objects");
    EXPECT_EQ(loaded.Find("WallWest0").Get<WallSelector>()->selectedStyle, 3);
    EXPECT_EQ(loaded.Errors(), 0);

    const nlohmann::json saved = nlohmann::json::parse(std::ifstream(file));
    const nlohmann::json original = nlohmann::json::parse(std::ifstream(kLevel2));
    EXPECT_EQ(saved["settings"], original["settings"]) << "the scene's settings are kept";
}

TEST_F(SavedScene, AReferenceIntoAnotherSceneRefusesTheSaveAndLeavesTheFile) {
    LevelWorld level(kLevel2);
    engine::SceneManager::Of(level.world())
        .LoadFileNow(std::string(LEVEL_TEST_DATA) + "/annex.scene.json", engine::LoadMode::Add);
    auto& wall = *level.Find("AnnexWall").Get<WallSelector>();
    // The added scene's wall now refers to an object of the first scene, which a file of the added
    // scene alone cannot express.
    wall.assets.emplace_back(level.Find("Player"));
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // save is tried. Its empty object list would no longer be empty if the refused save had
    // written the wall.
    std::ofstream(file) << "{\"scene\": \"Annex\", \"objects\": []}\n";
    EXPECT_THROW(engine::SaveSceneFile(level.world(), wall.object().scene(), file),
                 engine::SceneWriteError);
    EXPECT_EQ(nlohmann::json::parse(std::ifstream(file))["objects"].size(), 0u);
}

TEST_F(SavedScene, ObjectsMadeWhileRunningAreLeftOutAndReferencesToThemAreNull) {
    LevelWorld level(std::string(LEVEL_TEST_DATA) + "/annex.scene.json");
    auto& wall = *level.Find("AnnexWall").Get<WallSelector>();
    // The new object is both a child of the wall and an entry in its assets, so one save shows
    // both results: no children are written, and the entry stays in the list as null.
    wall.assets.emplace_back(level.world().CreateObject("Made", &wall.transform()));
    engine::SaveSceneFile(level.world(), wall.object().scene(), file);
    const nlohmann::json saved = nlohmann::json::parse(std::ifstream(file));
    ASSERT_EQ(saved["objects"].size(), 1u);
    EXPECT_FALSE(saved["objects"][0].contains("children"));
    EXPECT_EQ(saved["objects"][0]["components"][0]["assets"], nlohmann::json::array({nullptr}));
}

struct WrongValue {
    const char* field;
    nlohmann::json value;
};

// The selector case begins with one entry and follows it with an unknown key: the value must be
// refused as a whole, with nothing of the first entry kept.
TEST(EditField, AValueOfTheWrongKindIsOneErrorAndTheFieldKeepsItsValue) {
    LevelWorld level(kLevel2);
    auto& wall = *level.Find("WallEast1").Get<WallSelector>();
    const nlohmann::json before = game_app::DumpState(level.world())["objects"];
    const WrongValue cases[] = {
        {"selectedStyle", "two"},
        {"gizmoOffset", nlohmann::json::array({1, 2})},
        {"selector", nlohmann::json::array({{{"includeAssets", {0}}}, {{"nosuch", 1}}})},
        {"assets", nlohmann::json::array()},
    };
    // The error count runs on through all cases, so the first must bring it to 1 and the fourth to
    // 4. This also requires that loading the level logged none.
    int errors = 0;
    for (const WrongValue& c : cases) {
        EXPECT_FALSE(EditField(level.world(), wall, FieldOf(wall, c.field), c.value)) << c.field;
        EXPECT_EQ(level.Errors(), ++errors) << c.field;
    }
    // Compared exactly, without the tolerance used elsewhere, because nothing here has gone
    // through a file in between.
    EXPECT_EQ(game_app::DumpState(level.world())["objects"], before);
}

} // namespace
