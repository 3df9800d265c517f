// The arena's clips on screen: the loading window pops in and fades out, units bob, run
// leaning forward and recoil when they shoot.
#include "arena/scene/scene_controller.h"
#include "arena/unit/unit_item_base_ctrl.h"
#include "arena_world.h"

#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

using arena_test::ArenaWorld;

namespace {

engine::Transform& BodyOf(UnitItemBaseCtrl& unit) {
    return *unit.Model->transform().FindChild("Body");
}

TEST(Motion, WindowsFadeAndUnitsMoveByTheirClips) {
    // The navigation stick pushed forward from 3 s to 4 s.
    const arena_test::Stroke walk{
        1, 3.0f, arena_test::kNavigator, {{3.05f, {200.0f, 240.0f}}}, 4.0f};
    ArenaWorld arena(arena_test::DataFile("Arena"), 1, arena_test::TouchScript({walk}));
    engine::World& world = arena.world();
    arena.Step();
    arena.Step();
    engine::SceneObject* loading = world.FindByName("LoadingWindow");
    ASSERT_NE(loading, nullptr);
    const auto& group = *loading->Get<engine::CanvasGroup>();
    EXPECT_GT(group.alpha, 0.0f);
    EXPECT_LT(group.alpha, 1.0f);
    EXPECT_GT(loading->transform().localScale().x, 1.0f) << "it settles from a little larger";
    arena.StepUntil(1.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    EXPECT_FLOAT_EQ(loading->transform().localScale().x, 1.0f);

    // Once the battle starts, the loading window fades out while it closes.
    float fading = 1.0f;
    while (world.FindByName("LoadingWindow") != nullptr) {
        fading = group.alpha;
        arena.Step();
        ASSERT_LT(arena.time(), 2.0f);
    }
    EXPECT_LT(fading, 0.5f);

    UnitItemBaseCtrl& unit = *SceneController::instance(world)->player;
    engine::Transform& body = BodyOf(unit);
    float lowest = 10.0f;
    float highest = 0.0f;
    while (arena.time() < 2.9f) {
        arena.Step();
        lowest = std::min(lowest, body.localPosition().y);
        highest = std::max(highest, body.localPosition().y);
    }
    EXPECT_GT(highest - lowest, 0.04f) << "idle breathes up and down";

    arena.StepUntil(3.5f);
    EXPECT_NEAR(body.localAngles().x, 14.0f, 1.0f) << "running leans forward";
    arena.StepUntil(4.5f);
    EXPECT_NEAR(body.localAngles().x, 0.0f, 0.5f);

    unit.Attack();
    arena.StepUntil(arena.time() + 0.1f);
    EXPECT_LT(body.localPosition().z, -0.1f) << "a shot knocks the body back";
}

} // namespace
