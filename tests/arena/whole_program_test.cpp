// A few runs through the game program itself, its command line, the files it writes and its exit
// code: each gives the same state, frame by frame, as the run inside the test that the other arena
// tests rely on.
#include "arena_world.h"
#include "game_run.h"

#include <gtest/gtest.h>

using namespace arena_test;

namespace {

// The differences as a JSON patch, so a failure names the changed fields only.
nlohmann::json Differences(const nlohmann::json& program, const nlohmann::json& inside) {
    return nlohmann::json::diff(program, inside);
}

TEST(WholeProgram, RunsEachSceneAsTheTestsRunItInside) {
    const struct {
        const char* what;
        GameRun run;
    } cases[] = {
        {"a duel with a shot",
         {.scene = SceneVariant("duel.scene.json", {{"enemy0", {3, 0, 0}}}),
          .frames = 100,
          .seed = 3,
          .input = TouchScript({Tap(2, 1.5f, kAttacker)}),
          .traceEvery = 25}},
        {"a broken stage",
         {.scene = DataFile("broken_arena.scene.json"),
          .frames = 60,
          .input = {},
          .traceEvery = 20}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameResult program = RunGame(c.run);
        const GameResult inside =
            RunInside(c.run, Frames(c.run.traceEvery, c.run.frames, c.run.traceEvery));

        EXPECT_EQ(program.dump.at("frame"), c.run.frames);
        EXPECT_EQ(Differences(program.dump, inside.dump), nlohmann::json::array());
        ASSERT_EQ(program.trace.size(), static_cast<std::size_t>(c.run.frames / c.run.traceEvery));
        ASSERT_EQ(program.trace.size(), inside.trace.size());
        for (std::size_t i = 0; i < program.trace.size(); ++i) {
            EXPECT_EQ(Differences(program.trace[i], inside.trace[i]), nlohmann::json::array())
                << "trace line " << i;
        }
    }
}

} // namespace
