/*
 * Checks three pieces that the trigger box components share: splitting type names into words, the
 * list of component names, and the timed change that responses run over several frames. The first
 * two are plain calls compared with fixed results. For the third, TimedProbe records each progress
 * value it is handed, so a test can add it to a scene, run it, step the world and count what
 * arrived. Running and finished changes alike are dropped through EndComponentCoroutine.
 */
#include "trigger_world.h"

#include "engine/core/world.h"
#include "triggerbox/component/component_list.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/quillon.h"

#include <gtest/gtest.h>

#include <vector>

namespace triggerbox_test {
namespace {

struct SpacingCase {
    const char* text;
    bool preserveAcronyms;
    const char* spaced;
};

TEST(AddSpacesToSentence, PutsABlankBeforeEachNewWord) {
    // A capital after a small letter starts a word. With acronyms preserved, the last capital of a
    // run also does when a small letter follows: "UIButton" splits before the B, while "ABC" has
    // no such place. The accented rows need letter case to be known beyond ASCII.
    const SpacingCase cases[] = {
        {"", true, ""},
        {"PlayerPrefCondition", true, "Player Pref Condition"},
        {"UIButton", true, "UI Button"},
        {"UIButton", false, "UIButton"},
        {"aB", false, "a B"},
        {"ABC", true, "ABC"},
        {"ABC", false, "ABC"},
        {"Already Spaced", true, "Already Spaced"},
        {"ÉtéÀLaPlage", true, "Été À La Plage"},
        {"straßeÖl", false, "straße Öl"},
    };
    for (const SpacingCase& c : cases) {
        EXPECT_EQ(Quillon::Quillon::AddSpacesToSentence(c.text, c.preserveAcronyms), c.spaced)
            << c.text;
    }
}

TEST(ComponentList, ListsConditionsAndResponsesOnceBehindAPlaceholder) {
    const Quillon::ComponentList& list = Quillon::ComponentList::Instance();
    // Equal addresses mean that both calls hand out the same list and not a rebuilt copy.
    EXPECT_EQ(&list, &Quillon::ComponentList::Instance());
    EXPECT_EQ(list.conditionNames,
              (std::vector<std::string>{"Select A Condition", "Camera Condition", "Input Condition",
                                        "Player Pref Condition", "Transform Condition"}));
    EXPECT_EQ(list.responseNames,
              (std::vector<std::string>{
                  "Select A Response", "Animation Response", "Audio Response", "Lighting Response",
                  "Load Level Response", "Modify Gameobject Response", "Modify Material Response",
                  "Modify Rigidbody Response", "Modify Transform Response", "Player Pref Response",
                  "Send Message Response", "Set Material Property", "Spawn Gameobject Response",
                  "Teleport Response"}));
}

// A response with a timed change of its own, to watch the shared routine.
class TimedProbe : public Quillon::Component::ResponseComponent {
public:
    static void Describe(engine::TypeBuilder<TimedProbe>& t) {
        t.Extends<Quillon::Component::ResponseComponent>();
    }
    // Progress values in the order they were applied, one entry per step.
    std::vector<float> applied;
    // Returns at once, before the change has finished. The callback holds a pointer to this probe,
    // so the probe must stay alive while the change runs.
    bool ExecuteAction() override {
        StartTimedChange(duration, [this](float progress) { applied.push_back(progress); });
        return true;
    }
};

TEST(TimedChange, StepsInSinglePrecisionAndNeverAppliesTheEnd) {
    struct Case {
        float duration;
        std::size_t applications;
        float last;
    };
    // Progress grows by 0.02 / duration and is applied while it is below 1. For 0.5 that is 0.04 a
    // step: 0 to 0.96 makes 25 values, and the next would be 1. For 1.0 the rounded sum of fifty
    // steps is 0.9999996, still below 1, so a 51st value is applied.
    for (const Case c :
         {Case{0.5f, 25, 0.96f}, Case{1.0f, 51, 0.9999996f}, Case{0.3f, 16, 0.99999994f},
          Case{0.7f, 35, 0.9714286f}, Case{2.0f, 101, 0.9999993f}}) {
        TriggerWorld scene;
        scene.Load(R"([{"name": "Holder"}])");
        TimedProbe& probe = scene.Find("Holder").Add<TimedProbe>();
        probe.duration = c.duration;
        probe.ExecuteAction();
        // Steps wait 0.02 s, which at 60 frames a second is every second frame.
        scene.StepUntil(3.0f * c.duration + 0.5f);
        // Has to stop the test on a mismatch, because front() and back() below need a list that is
        // not empty.
        ASSERT_EQ(probe.applied.size(), c.applications) << c.duration;
        EXPECT_EQ(probe.applied.front(), 0.0f);
        EXPECT_NEAR(probe.applied.back(), c.last, 1e-6f) << c.duration;
        EXPECT_EQ(probe.activeCoroutineCount(), 1u) << "only EndComponentCoroutine forgets it";
        probe.EndComponentCoroutine();
        EXPECT_EQ(probe.activeCoroutineCount(), 0u);
    }
}

TEST(TimedChange, EndComponentCoroutineStopsARunningChange) {
    TriggerWorld scene;
    scene.Load(R"([{"name": "Holder"}])");
    TimedProbe& probe = scene.Find("Holder").Add<TimedProbe>();
    probe.duration = 1.0f;
    probe.EndComponentCoroutine(); // nothing running: nothing to do
    probe.ExecuteAction();
    // Six frames are a tenth of a second, so the one second change is still under way when it is
    // ended.
    scene.Step(6);
    const std::size_t before = probe.applied.size();
    probe.EndComponentCoroutine();
    // Long enough for many more steps, had the change gone on.
    scene.Step(30);
    EXPECT_EQ(probe.applied.size(), before);
}

} // namespace
} // namespace triggerbox_test
