// The Bear scene as it ships: props follow the states they leave, each bear its own, and the
// demo input plays every key without a warning.
#include "bear_world.h"

#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <set>

using bear_test::BearWorld;
using engine::Key;

namespace {

// Paths run from the bear's own transform down to the hand. This one ends in a slash so that a
// prop's name can be added; the rifle's path below is complete.
constexpr const char* kHand = "root_bear/bear__pelvis/bear__spine/bear__spine1/bear__l_clavicle/"
                              "bear__l_upperarm/bear__l_forearm/bear__l_hand/";
constexpr const char* kRifle = "root_bear/bear__pelvis/bear__spine/bear__spine1/bear__r_clavicle/"
                               "bear__r_upperarm/bear__r_forearm/bear__r_hand/InHandR_Gun";

// Building the struct loads the scene: the first Find does it while bear is set up, and the one
// for twin then finds the scene in place. The world has to be declared first, because both
// references point into it.
struct Showcase {
    BearWorld bears;
    engine::SceneObject& bear;
    engine::SceneObject& twin;

    Showcase() : bear(Find("Bear")), twin(Find("DarkBear")) {}
    engine::SceneObject& Find(const char* name) {
        // Loads only when another scene is in front. Loading again for the second bear would
        // replace the scene and leave the first reference dangling.
        if (bears.world().scenes().front()->name() != "Bear") {
            bears.Load("Bear");
        }
        engine::SceneObject* found = bears.world().FindByName(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    static engine::Animator& AnimatorOf(engine::SceneObject& object) {
        return *object.Get<engine::Animator>();
    }
    static bool Shown(engine::SceneObject& object, const std::string& path) {
        return object.transform().FindChild(path)->object().active();
    }
};

TEST(BearScene, APropShowsWhenItsStateIsLeftNotWhenItBegins) {
    Showcase show;
    engine::Animator& animator = Showcase::AnimatorOf(show.bear);
    const std::string bottle = std::string(kHand) + "InHandL_Bottle";
    show.bears.Step(10);
    EXPECT_FALSE(Showcase::Shown(show.bear, bottle));
    show.bears.Press({Key::V});
    // The reach for the bottle: the state runs, the bottle stays hidden.
    bool reached = false;
    while (animator.CurrentStateName() != "drink") {
        reached = reached || animator.CurrentStateName() == "drink_votka";
        // Checked only outside transitions, because the bottle may appear as soon as the state is
        // being left.
        if (animator.CurrentStateName() == "drink_votka" && !animator.inTransition()) {
            EXPECT_FALSE(Showcase::Shown(show.bear, bottle));
        }
        show.bears.Step();
        // Bounds the loop: if the state never comes, the test fails after 3 s of game time, about
        // 180 frames, instead of running forever.
        ASSERT_LT(show.bears.world().clock.gameTime(), 3.0f);
    }
    // Without this the test could pass on a path that skips the reaching state, where the hidden
    // bottle would never have been checked.
    EXPECT_TRUE(reached);
    EXPECT_TRUE(Showcase::Shown(show.bear, bottle));
    // Drinking and putting it back keep it shown until the put-back state is left.
    while (animator.CurrentStateName() != "n_idle") {
        show.bears.Step();
        if (animator.CurrentStateName() == "drink_votka0") {
            EXPECT_TRUE(Showcase::Shown(show.bear, bottle));
        }
        ASSERT_LT(show.bears.world().clock.gameTime(), 8.0f);
    }
    EXPECT_FALSE(Showcase::Shown(show.bear, bottle));
}

TEST(BearScene, EachBearShowsOnlyItsOwnProps) {
    Showcase show;
    show.bears.Step();
    // Set straight on one animator, since a key would act on both bears and could not show that
    // their props are separate.
    Showcase::AnimatorOf(show.twin).SetBool("gun_idle", true);
    show.bears.StepUntil(2.0f);
    EXPECT_TRUE(Showcase::Shown(show.twin, kRifle));
    EXPECT_FALSE(Showcase::Shown(show.bear, kRifle));
    EXPECT_EQ(Showcase::AnimatorOf(show.twin).CurrentStateName(), "a_idle");
    EXPECT_EQ(Showcase::AnimatorOf(show.bear).CurrentStateName(), "n_idle");

    Showcase::AnimatorOf(show.twin).SetBool("gun_idle", false);
    // The time is counted from the start of the game, not from this call, so the twin gets about
    // two seconds to put the rifle away.
    show.bears.StepUntil(4.0f);
    EXPECT_FALSE(Showcase::Shown(show.twin, kRifle));
}

TEST(BearScene, TheDemoPressesEveryKeyAndBothBearsFollow) {
    Showcase show;
    show.bears.Follow(std::string(BEAR_ASSETS) + "/input/bear_demo.json");
    engine::Animator& bear = Showcase::AnimatorOf(show.bear);
    engine::Animator& twin = Showcase::AnimatorOf(show.twin);
    std::set<std::string> visited;
    while (show.bears.world().clock.gameTime() < 60.0f) {
        show.bears.Step();
        // Collected every frame, so that even a state which lasts a short while is noted.
        visited.insert(bear.CurrentStateName());
        EXPECT_EQ(bear.CurrentStateName(), twin.CurrentStateName())
            << "one key acts on both, at " << show.bears.world().clock.gameTime() << " s";
    }
    // The list comes from the graph itself: a state added to it fails this test until the demo
    // input reaches it.
    for (const auto& state :
         show.bears.world().assets.Find<engine::AnimatorGraph>("animators/Bear")->states) {
        EXPECT_TRUE(visited.contains(state.name)) << state.name << " never played";
    }
    EXPECT_EQ(show.bears.world().log.CountOf(engine::LogLevel::Warning), 0);
    EXPECT_EQ(show.bears.world().log.CountOf(engine::LogLevel::Error), 0);
    // Every worn item is back on; Z left both bears at the origin.
    for (const char* item : {"mesh_dejurny", "mesh_kompass", "mesh_rukzak", "mesh_belt"}) {
        EXPECT_TRUE(show.bear.transform().FindChild(item)->object().active()) << item;
    }
    EXPECT_EQ(show.bear.transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(show.twin.transform().position(), engine::Vector3(0.0f, 0.0f, 0.0f));
}

} // namespace
