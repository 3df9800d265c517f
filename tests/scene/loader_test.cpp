/*
 * Checks what well-formed scene files turn into: objects with placement and children, component
 * fields, references, templates, assets and scene settings. The fixture's tests write JSON into
 * the asset folder, load it through the SceneManager and read the objects back through their C++
 * types, so parsing, type descriptions and reference resolution are tested together. The last test
 * instead hands JSON straight to ReadSceneData in a world without the engine installed, to see a
 * key refused because the type it needs is absent.
 */
#include "scene_files.h"

#include "engine/input/input_settings.h"
#include "engine/input/input_system.h"
#include "engine/render/light.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

using testkit::TestMover;
using testkit::TestSampler;

// Installs before the test body runs, because a scene can name only component types that are
// already registered.
class Loader : public SceneFiles {
protected:
    Loader() { Install(); }

    // Writes the same Test.scene.json at each call, so a second call in one test replaces the
    // first file. The world owns the scene behind the returned reference.
    engine::Scene& Load(const std::string& text) {
        return engine::SceneManager::Of(world).LoadFileNow(Write("scenes/Test.scene.json", text));
    }
};

TEST_F(Loader, ReadsObjectsWithTheirPlacementFlagsAndChildren) {
    engine::Scene& scene = Load(R"({"scene": "Yard", "objects": [
        {"name": "Crate", "tag": "Obstacle", "layer": 11, "active": false,
         "transform": {"position": [1, 2, 3], "angles": [0, 90, 0], "scale": [2, 2, 2]},
         "children": [{"name": "Lid", "transform": {"position": [0, 1, 0]}}]},
        {"name": "Floor"}]})");

    EXPECT_EQ(scene.name(), "Yard");
    EXPECT_EQ(&world.activeScene(), &scene);
    ASSERT_EQ(scene.roots().size(), 2u);
    const engine::SceneObject& crate = *scene.roots()[0];
    EXPECT_EQ(crate.tag, "Obstacle");
    EXPECT_EQ(crate.layer(), 11);
    EXPECT_FALSE(crate.active());
    // Live is not the same as active: Crate was loaded with active false and is live all the same.
    EXPECT_TRUE(crate.isLive());
    EXPECT_EQ(crate.transform().localPosition(), engine::Vector3(1, 2, 3));
    EXPECT_NEAR(crate.transform().localAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(crate.transform().localScale(), engine::Vector3(2, 2, 2));
    ASSERT_EQ(crate.transform().childCount(), 1);
    const engine::Transform& lid = *crate.transform().Child(0);
    EXPECT_EQ(lid.object().Path(), "Crate/Lid");
    // Crate's height of 2 plus Lid's local height of 1 times the scale of 2 gives 4. The turn of
    // 90 degrees is about the y axis and does not change the height.
    EXPECT_NEAR(lid.position().y, 4.0f, 1e-4f); // the parent's scale applies
    // Floor gives no tag, so this is the default one.
    EXPECT_EQ(scene.roots()[1]->tag, "Untagged");
}

// Full sets a value for many kinds of field, while Bare gives only its mood and shows what the
// omitted fields keep. The target of onUse is Bare, which comes later in the file.
TEST_F(Loader, ReadsEveryFieldKindAndKeepsDefaultsOfOmittedFields) {
    engine::Scene& scene = Load(R"({"objects": [
        {"name": "Full", "components": [{"type": "testkit.TestSampler",
            "count": 3, "ratio": 0.25, "flag": true, "text": "hi", "mood": "Busy", "key": "F5",
            "offset": [1, 2, 3], "tint": [0.5, 0.25, 0, 1], "numbers": [4, 5],
            "record": {"label": "r", "weight": 9}, "records": [{"label": "a"}, {"weight": 2}],
            "mask": [0, 3], "_secret": 11, "enabled": false,
            "onUse": [{"target": {"object": "bare"}, "method": "Bump", "argument": {"int": 2}}]}]},
        {"id": "bare", "name": "Bare", "components": [{"type": "testkit.TestSampler", "mood": 1}]}]})");

    const auto& full = *scene.roots()[0]->Get<TestSampler>();
    EXPECT_EQ(full.count, 3);
    EXPECT_FLOAT_EQ(full.ratio, 0.25f);
    EXPECT_TRUE(full.flag);
    EXPECT_EQ(full.text, "hi");
    EXPECT_EQ(full.mood, testkit::TestMood::Busy);
    EXPECT_EQ(full.key, engine::Key::F5);
    EXPECT_EQ(full.offset, engine::Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(full.tint.g, 0.25f);
    EXPECT_EQ(full.numbers, (std::vector<int>{4, 5}));
    EXPECT_EQ(full.record.weight, 9);
    ASSERT_EQ(full.records.size(), 2u);
    EXPECT_EQ(full.records[0].weight, 1); // omitted inside a record: the record's default
    EXPECT_EQ(full.records[1].weight, 2);
    // The list names single layers, not a range: [0, 3] holds 0 and 3, but not 1.
    EXPECT_TRUE(full.mask.Contains(3));
    EXPECT_FALSE(full.mask.Contains(1));
    EXPECT_FALSE(full.enabled());
    ASSERT_EQ(full.onUse.bindings.size(), 1u);
    EXPECT_EQ(full.onUse.bindings[0].target.Get(), scene.roots()[1]);

    const auto& bare = *scene.roots()[1]->Get<TestSampler>();
    // The file says nothing about these fields of Bare, so 7 and "fresh" are the values a new
    // TestSampler starts with.
    EXPECT_EQ(bare.count, 7);
    EXPECT_EQ(bare.text, "fresh");
    EXPECT_EQ(bare.mood, testkit::TestMood::Busy); // by number
    EXPECT_TRUE(bare.enabled());
    // Raising the event calls Bump on Bare with the argument 2 from the file, which takes its
    // count from 7 to 9. This works although the component that holds the event is disabled.
    full.onUse.Raise(world);
    EXPECT_EQ(bare.count, 9);
}

// Target is last in the list, so the references of the two objects before it can be resolved only
// once all the objects have been created.
TEST_F(Loader, ResolvesReferencesForwardsByIdAndByWantedType) {
    engine::Scene& scene = Load(R"({"objects": [
        {"name": "Pointer", "components": [{"type": "testkit.TestSampler",
            "other": {"object": "target"}, "place": {"object": "target"},
            "mover": {"component": "second"}}]},
        {"name": "Pointer2", "components": [{"type": "testkit.TestSampler",
            "mover": {"object": "target"}, "other": null}]},
        {"id": "target", "name": "Target", "components": [
            {"type": "testkit.TestMover"}, {"id": "second", "type": "testkit.TestMover"}]}]})");

    engine::SceneObject& target = *scene.roots()[2];
    const auto movers = target.GetAll<TestMover>();
    const auto& first = *scene.roots()[0]->Get<TestSampler>();
    EXPECT_EQ(first.other.Get(), &target);
    // One id gives different results by the type of the field: other receives the object itself,
    // place receives its transform.
    EXPECT_EQ(first.place.Get(), &target.transform());
    // A component id picks exactly that component, here the second of two movers of the same type.
    EXPECT_EQ(first.mover.Get(), movers[1]);
    const auto& second = *scene.roots()[1]->Get<TestSampler>();
    EXPECT_EQ(second.mover.Get(), movers[0]); // the object's first component of the type
    // An explicit null is a valid value that leaves the reference empty.
    EXPECT_EQ(second.other, nullptr);
}

// TestRider requires a TestMover, so one already exists when the entry for the mover is read. That
// entry must fill in the existing mover, giving one mover with velocity (2, 0, 0), not a second
// one beside a mover with defaults. The object Two shows the limit of the rule: two entries of the
// same type with no requirement involved still make two components.
TEST_F(Loader, AComponentAddedByARequirementIsTheOneALaterEntryDescribes) {
    engine::Scene& scene = Load(R"({"objects": [{"name": "Cart", "components": [
        {"type": "testkit.TestRider"}, {"type": "testkit.TestMover", "velocity": [2, 0, 0]}]},
        {"name": "Two", "components": [{"type": "testkit.TestMover"}, {"type": "testkit.TestMover"}]}]})");
    const auto movers = scene.roots()[0]->GetAll<TestMover>();
    ASSERT_EQ(movers.size(), 1u);
    EXPECT_EQ(movers[0]->velocity, engine::Vector3(2, 0, 0));
    EXPECT_EQ(scene.roots()[1]->GetAll<TestMover>().size(), 2u);
}

// In a component entry the key type names the component, so Light's own field called type can be
// given only inside fields. The range field has no such clash and may stay beside it.
TEST_F(Loader, FieldsNamedLikeTheEntryKeysGoInsideFields) {
    engine::Scene& scene = Load(R"({"objects": [{"name": "Lamp", "components": [
        {"type": "Light", "fields": {"type": "Spot"}, "range": 12}]}]})");
    const auto& light = *scene.roots()[0]->Get<engine::Light>();
    EXPECT_EQ(light.type, engine::LightType::Spot);
    EXPECT_FLOAT_EQ(light.range, 12.0f);
}

TEST_F(Loader, LoadsTemplatesAndAssetsOnFirstUse) {
    // Bolt's sampler refers to Bolt, so the loader has to recognise a template that it is still
    // reading; starting the file again at each mention would never end.
    Write("templates/Bolt.template.json", R"({"template": "Bolt", "object": {"name": "anything",
        "components": [{"type": "testkit.TestSampler", "spawn": {"template": "Bolt"}}],
        "children": [{"name": "Tip"}]}})");
    // The scene asks for this file as input/Keys, without the extension, and the loaded asset
    // carries that same name.
    Write("input/Keys.json", R"({"kind": "InputSettings", "buttons": {"Use": ["E"]}})");
    engine::Scene& scene = Load(R"({"objects": [{"name": "Gun", "components": [
        {"type": "testkit.TestSampler", "spawn": {"template": "Bolt"},
         "asset": {"asset": "input/Keys"}}]}]})");

    const auto& gun = *scene.roots()[0]->Get<TestSampler>();
    // The list of roots may be empty if the template was not read; the null then fails the
    // assertion below instead of indexing past the end.
    engine::SceneObject* bolt =
        world.templates().roots().empty() ? nullptr : world.templates().roots()[0];
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(bolt->name, "Bolt"); // a template's root takes the template's name
    EXPECT_FALSE(bolt->isLive());
    EXPECT_EQ(gun.spawn.Get(), bolt);
    EXPECT_EQ(bolt->Get<TestSampler>()->spawn.Get(), bolt); // refers to itself
    // The field holds a general asset type, so the cast proves that the file's kind selected the
    // InputSettings class.
    const auto* keys = dynamic_cast<const engine::InputSettings*>(gun.asset.Get());
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->name, "input/Keys");
    EXPECT_EQ(keys->Find("Use")->front(), engine::Key::E);

    engine::SceneObject& copy = world.Instantiate(*bolt);
    // A reference from a template to itself follows the copy: the new object's spawn field points
    // to the copy and no longer to Bolt.
    EXPECT_EQ(copy.Get<TestSampler>()->spawn.Get(), &copy);
    EXPECT_EQ(world.templates().roots().size(), 1u); // read once
}

// The scene has no objects, so the setting can be seen only through its effect: Space acts as the
// Jump button that the asset defines.
TEST_F(Loader, AppliesSceneSettingsThroughTheirSystems) {
    Write("input/Pad.json", R"({"kind": "InputSettings", "buttons": {"Jump": ["Space"]}})");
    Load(R"({"settings": {"inputSettings": {"asset": "input/Pad"}}, "objects": []})");
    engine::InputSystem& input = engine::InputSystem::Of(world);
    // A queued key takes effect in the next frame, so the button is asked about after Frame.
    input.QueueKey(engine::Key::Space, true);
    world.Frame(0.02f);
    EXPECT_TRUE(input.ButtonPressed("Jump"));
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 0);
}

// A plain TEST with a world of its own, because the SceneFiles tests install the engine and this
// message is for a world that has no UiRect type.
TEST(LoaderWithoutScreenInterface, RefusesScreenRectanglesByName) {
    engine::World bare;
    try {
        // The JSON comes from memory and no such file exists; the file name is passed in so that
        // the message can begin with it.
        engine::ReadSceneData(bare, nlohmann::json::parse(R"({"objects": [
            {"name": "Panel", "uiRect": {}}]})"),
                              "ui.scene.json", "Ui");
        FAIL() << "a screen rectangle was loaded without a UiRect type";
    } catch (const engine::SceneError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("ui.scene.json: /objects/0/uiRect: "
                            "expected the screen-interface module's "
                            "UiRect type"),
                  std::string::npos)
            << error.what();
    }
    // The one scene is the start-up scene that a new world already has, so the refused scene was
    // not left behind.
    EXPECT_EQ(bare.scenes().size(), 1u);
}

} // namespace
} // namespace scene_test
