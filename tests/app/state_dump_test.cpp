#include "app/state_dump.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/testkit/test_types.h"

#include <gtest/gtest.h>

namespace {

using engine::testkit::TestSampler;

TEST(StateDump, WritesReferencesAsPathsTemplatesAndAssetsByNameAndGoneOnesAsNull) {
    engine::World world;
    engine::SceneObject& first = world.CreateObject("Twin");
    engine::SceneObject& second = world.CreateObject("Twin");
    engine::SceneObject& held = world.CreateObject("Held", &second.transform());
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
    sampler.mover = &doomed.Add<engine::testkit::TestMover>();
    engine::detail::WorldHooks::DestroyNow(world, &doomed);

    const nlohmann::json dump = game_app::DumpState(world);
    const nlohmann::json& fields = dump["objects"][0]["components"][1]["fields"];
    EXPECT_EQ(fields["other"], "Twin[1]/Held");
    EXPECT_EQ(fields["place"], "Twin[1]");
    EXPECT_EQ(fields["spawn"], nlohmann::json({{"template", "Bolt"}}));
    EXPECT_EQ(fields["asset"], nlohmann::json({{"asset", "sounds/Hit"}}));
    EXPECT_EQ(fields["mover"], nullptr);
    EXPECT_EQ(dump["objects"].size(), 3u); // templates are not scene objects
}

} // namespace
