/*
 * Builds small worlds in memory, passes them to DumpState and compares the JSON it returns. The
 * tests cover how references are written, how object paths stay distinct and how text that is not
 * valid UTF-8 is escaped. The worlds are made by direct calls, without a scene file.
 */
#include "app/state_dump.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "tests/support/test_types.h"

#include <gtest/gtest.h>

namespace {

using testkit::TestSampler;

TEST(StateDump, WritesReferencesAsPathsTemplatesAndAssetsByNameAndGoneOnesAsNull) {
    engine::World world;
    engine::SceneObject& first = world.CreateObject("Twin");
    engine::SceneObject& second = world.CreateObject("Twin");
    engine::SceneObject& held = world.CreateObject("Held", &second.transform());
    // Created under the world's templates instead of in the scene, so the dump writes it by its
    // template name and leaves it out of objects.
    engine::SceneObject& bolt =
        engine::detail::WorldHooks::CreateDormantObject(world, world.templates(), "Bolt", nullptr);
    auto& sampler = first.Add<TestSampler>();
    sampler.other = &held;
    sampler.place = &second.transform();
    sampler.spawn = &bolt;
    auto clip = std::make_unique<engine::Asset>();
    clip->name = "sounds/Hit";
    sampler.asset = &world.assets.Add(std::move(clip));
    engine::SceneObject& doomed = world.CreateObject("Doomed");
    sampler.mover = &doomed.Add<testkit::TestMover>();
    // The sampler's field was set before this and is not reset by the test; the dump must still
    // give null for it.
    engine::detail::WorldHooks::DestroyNow(world, &doomed);

    const nlohmann::json dump = game_app::DumpState(world);
    // Object 0 is first, and its component 0 is the Transform, so the sampler added to it is
    // component 1.
    const nlohmann::json& fields = dump["objects"][0]["components"][1]["fields"];
    EXPECT_EQ(fields["other"], "Twin[1]/Held");
    EXPECT_EQ(fields["place"], "Twin[1]");
    EXPECT_EQ(fields["spawn"], nlohmann::json({{"template", "Bolt"}}));
    EXPECT_EQ(fields["asset"], nlohmann::json({{"asset", "sounds/Hit"}}));
    EXPECT_EQ(fields["mover"], nullptr);
    EXPECT_EQ(dump["objects"].size(), 3u); // templates are not scene objects
}

std::vector<std::string> PathsOf(const nlohmann::json& dump) {
    std::vector<std::string> paths;
    for (const nlohmann::json& object : dump["objects"]) {
        paths.push_back(object["path"]);
    }
    return paths;
}

TEST(StateDump, PathsStayUniqueWhateverTheNames) {
    engine::World world;
    engine::Transform& box = world.CreateObject("Box").transform();
    // The cast gives both list items one type, which the loop needs to deduce the list. The null
    // parent puts the names at the root, the second round puts them under Box.
    for (engine::Transform* parent : {static_cast<engine::Transform*>(nullptr), &box}) {
        // The third name looks exactly like the path of the second X; the bracket in the name is
        // escaped so that the two differ.
        for (const char* name : {"X", "X", "X[1]"}) {
            world.CreateObject(name, parent);
        }
    }
    world.CreateObject("B", &world.CreateObject("A").transform());
    world.CreateObject("A/B");
    world.CreateObject("Back\\slash");

    const std::vector<std::string> paths = PathsOf(game_app::DumpState(world));
    // Box's children come before the root X, though they were created later: the dump finishes one
    // root's tree before the next root.
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Box", "Box/X", "Box/X[1]", "Box/X\\[1]", "X", "X[1]",
                                        "X\\[1]", "A", "A/B", "A\\/B", "Back\\\\slash"}));
}

TEST(StateDump, TextsThatAreNotUtf8HaveTheirBadBytesEscaped) {
    const struct {
        std::string text;
        std::string dumped;
    } cases[] = {
        {"plain", "plain"},
        {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xae"},
        {"pr\377efs", "pr\\xffefs"},
        {"cut \xe2\x82", "cut \\xe2\\x82"},           // a sequence that ends too soon
        {"\xc0\xaf", "\\xc0\\xaf"},                   // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},          // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"}, // past the last code point
        {"\200a", "\\x80a"},                          // a lone continuation byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dumped);
        engine::World world;
        world.CreateObject(c.text).tag = c.text;
        world.log.Warning(c.text);
        const nlohmann::json dump = game_app::DumpState(world);
        // The library's dump throws on invalid UTF-8 by default, so this fails if a bad byte is
        // left anywhere in the state.
        EXPECT_NO_THROW(static_cast<void>(dump.dump()));
        EXPECT_EQ(dump["objects"][0]["name"], c.dumped);
        EXPECT_EQ(dump["objects"][0]["tag"], c.dumped);
        EXPECT_EQ(dump["log"][0]["text"], c.dumped);
        EXPECT_EQ(world.log.lines().front().text, c.dumped); // the echo to the terminal, too
    }
}

} // namespace
