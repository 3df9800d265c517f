// Clip and graph files read through the asset folder: refusals name the file and the place.
#include "engine/animation/animator_graph.h"
#include "engine/core/world.h"
#include "engine/engine.h"
#include "engine/scene/scene_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Gives a test its own folder of JSON files and a world whose assets are read from it, so a load
// goes through the file on disk and not only through the parser.
class ClipFiles : public ::testing::Test {
protected:
    // The folders must exist before Write is called, because an ofstream creates a file but not
    // its directories. An asset name may therefore use "clips/" and no other subfolder.
    ClipFiles() {
        std::filesystem::create_directories(root_ / "clips");
        engine::InstallEngine(world_, {root_, ""});
    }
    ~ClipFiles() override { std::filesystem::remove_all(root_); }

    // Takes the asset name as Load does, without ".json". The temporary stream closes at the end
    // of the statement, so the text is on disk before the next load.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root_ / (name + ".json")) << text;
    }
    // The refusal of loading the asset, or empty when it loads.
    template <class A> std::string Refusal(const std::string& name) {
        // Only a SceneError counts as a refusal; another kind of exception escapes and fails the
        // test.
        try {
            world_.assets.Load<A>(name);
            return {};
        } catch (const engine::SceneError& error) {
            return error.what();
        }
    }
    std::string File(const std::string& name) const { return (root_ / (name + ".json")).string(); }

    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path root_ =
        std::filesystem::temp_directory_path() / ("clip-files-" + std::to_string(::getpid()));
    engine::World world_;
};

// The last key is at 0.4 s but the length is 0.8 s, so a length taken from the keys would not pass
// for the written one.
constexpr const char* kWalk = R"({"kind": "MotionClip", "length": 0.8, "loop": true, "curves": [
    {"path": "Legs", "property": "rotation", "keys": [
        {"time": 0, "value": [20, 0, 0]}, {"time": 0.4, "value": [-20, 0, 0]}]}]})";

TEST_F(ClipFiles, AGraphStatePlaysTheClipItNamesForTheClipsLength) {
    Write("clips/walk", kWalk);
    Write("bear", R"({"kind": "AnimatorGraph", "states": [
        {"name": "walk", "clip": {"asset": "clips/walk"}},
        {"name": "hold", "clip": {"asset": "clips/walk"}, "length": 2, "loop": false}]})");
    const auto* graph = world_.assets.Load<engine::AnimatorGraph>("bear");
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->states[0].clip->name, "clips/walk");
    // The first state writes neither length nor loop and gets both from the clip; the second
    // overrides both.
    EXPECT_FLOAT_EQ(graph->states[0].length, 0.8f);
    EXPECT_TRUE(graph->states[0].loop);
    EXPECT_FLOAT_EQ(graph->states[1].length, 2.0f);
    EXPECT_FALSE(graph->states[1].loop);
}

TEST_F(ClipFiles, KeysOutOfOrderAreRefusedWithTheFileAndPlace) {
    Write("clips/limp", R"({"kind": "MotionClip", "curves": [
        {"path": "Legs", "property": "position", "keys": [
            {"time": 0.5, "value": [0, 0, 0]}, {"time": 0.25, "value": [0, 1, 0]}]}]})");
    EXPECT_EQ(Refusal<engine::MotionClip>("clips/limp"),
              File("clips/limp") +
                  ": /curves/0/keys/1/time: expected keys in order of time; 0.250000 s does "
                  "not come after 0.500000 s");
    // A refused clip must not stay behind half read, where a later lookup would find it.
    EXPECT_EQ(world_.assets.Find<engine::MotionClip>("clips/limp"), nullptr);

    // A graph naming it is refused for the clip's own fault.
    Write("limping", R"({"kind": "AnimatorGraph", "states": [
        {"name": "limp", "clip": {"asset": "clips/limp"}}]})");
    // Both messages name clips/limp.json, although the second load asked for the graph.
    EXPECT_EQ(Refusal<engine::AnimatorGraph>("limping"), Refusal<engine::MotionClip>("clips/limp"));
}

TEST_F(ClipFiles, AStateNamingAMissingClipIsRefused) {
    Write("bear", R"({"kind": "AnimatorGraph", "states": [
        {"name": "idle"}, {"name": "walk", "clip": {"asset": "clips/strut"}}]})");
    // Here the reference itself is at fault, so the message names the graph file and the state.
    // State 0 has no clip and is accepted.
    EXPECT_EQ(Refusal<engine::AnimatorGraph>("bear"),
              File("bear") + ": /states/1/clip: expected the name of an asset of kind "
                             "MotionClip; there is no such asset 'clips/strut'");
}

} // namespace
