/*
 * Checks two responses that alter what a mesh renderer draws: one writes a single property of a
 * material, at once or blended over time, and the other hands a whole material to an object and
 * its relatives. Each test loads a scene fragment together with the response's JSON, runs
 * ExecuteAction and reads the drawn materials or the log. Much depends on whether a renderer draws
 * the shared asset or a copy of its own, since writes to the asset reach every object that uses
 * it. Blends need the world to be stepped after ExecuteAction before their values appear.
 */
#include "trigger_world.h"

#include "engine/render/renderer.h"
#include "triggerbox/responses/modify_material_response.h"
#include "triggerbox/responses/set_material_property.h"

#include <gtest/gtest.h>

namespace triggerbox_test {
namespace {

using namespace Quillon::Component;

// Two cubes drawn with one shared material.
constexpr const char* kPair = R"({"name": "A", "id": "a", "components": [{"type": "MeshRenderer",
    "sharedMaterial": {"asset": "materials/gallery/Cube"}}]},
    {"name": "B", "components": [{"type": "MeshRenderer",
    "sharedMaterial": {"asset": "materials/gallery/Cube"}}]})";

// Aims the response at object A of the pair. The fields are JSON members without a leading comma,
// which is added here only when there are some, so that an empty string still gives valid JSON.
SetMaterialProperty& LoadedSetter(TriggerWorld& scene, const std::string& fields) {
    return Loaded<SetMaterialProperty>(
        scene, kPair,
        R"({"type": "Quillon.Component.SetMaterialProperty", "targetGameobject": {"object": "a"})" +
            (fields.empty() ? "" : ", " + fields) + "}");
}

// Looks the material up afresh on each call, which matters because a run may give the renderer a
// different copy. The object must have a renderer with a material, as both pointers are
// dereferenced.
engine::Material& Drawn(TriggerWorld& scene, const std::string& name) {
    return *scene.Find(name).Get<engine::MeshRenderer>()->drawnMaterial();
}

const engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

TEST(SetMaterialProperty, AFreshCopyChangesOneObjectAndTheSharedMaterialChangesAll) {
    struct Case {
        const char* fields;
        bool bChanges;
    };
    // Going through the object leaves B alone whether cloneMaterial is true or false. Naming the
    // material itself writes to the shared asset, so B turns red together with A.
    for (const Case c :
         {Case{R"("cloneMaterial": true)", false}, Case{R"("cloneMaterial": false)", false},
          Case{R"("referenceType": "Material",
                                 "targetMaterial": {"asset": "materials/gallery/Cube"})",
               true}}) {
        TriggerWorld scene;
        auto& setter = LoadedSetter(scene, std::string(c.fields) + R"(, "propertyName": "_Color",
            "propertyType": "Colour", "propertyColour": [1, 0, 0, 1])");
        setter.ExecuteAction(nullptr);
        EXPECT_EQ(Drawn(scene, "A").color(), kRed) << c.fields;
        EXPECT_EQ(Drawn(scene, "B").color() == kRed, c.bChanges) << c.fields;
    }
}

TEST(SetMaterialProperty, EveryCloningRunMakesAnotherCopyFromTheLast) {
    TriggerWorld scene;
    auto& setter = LoadedSetter(scene, R"("cloneMaterial": true, "propertyName": "_Color",
        "propertyType": "Colour", "propertyColour": [1, 0, 0, 1])");
    setter.ExecuteAction(nullptr);
    // This pointer is read again after A has moved on to its second copy, so the replaced copy
    // must stay alive. That it is still red shows that the second run wrote to a new material and
    // not to this one.
    const engine::Material* first = &Drawn(scene, "A");
    setter.propertyColour = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    setter.ExecuteAction(nullptr);
    EXPECT_NE(&Drawn(scene, "A"), first);
    EXPECT_EQ(first->color(), kRed);
    EXPECT_EQ(Drawn(scene, "A").color(), engine::Color(0.0f, 1.0f, 0.0f, 1.0f));
}

// What the property holds at each step, until it stops changing.
template <class T, class Read> std::vector<T> Steps(TriggerWorld& scene, Read read) {
    // Starts with the value before any step, so the count includes the starting value.
    std::vector<T> seen{read()};
    // The blend has to fit into these 4 seconds of game time; a longer one would be cut off and
    // look as if it had ended early.
    while (scene.world().clock.gameTime() < 4.0f) {
        scene.Step();
        // Only neighbouring repeats are dropped: 0, 0, 0.04, 0.04 is kept as 0, 0.04. A value that
        // comes back later would be recorded again.
        if (read() != seen.back()) {
            seen.push_back(read());
        }
    }
    return seen;
}

TEST(SetMaterialProperty, BlendsFromTheValueItFindsAndNeverWritesTheEnd) {
    TriggerWorld floats;
    auto& setter = LoadedSetter(floats, R"("propertyName": "_Glossiness", "propertyType": "Float",
        "propertyFloat": 1, "duration": 0.5)");
    // Must come before ExecuteAction, since the blend starts from the value it finds; this makes
    // it run from 0 to 1.
    Drawn(floats, "A").SetFloat("_Glossiness", 0.0f);
    setter.ExecuteAction(nullptr);
    const auto glossy =
        Steps<float>(floats, [&] { return Drawn(floats, "A").GetFloat("_Glossiness"); });
    // Values 0.04 apart, which is 0.02 s out of 0.5 s, run 0, 0.04 and so on to 0.96. That makes
    // 25 with the starting 0, and the target 1 is never among them.
    EXPECT_EQ(glossy.size(), 25u);
    EXPECT_NEAR(glossy.back(), 0.96f, 1e-6f);

    TriggerWorld ints;
    auto& counter = LoadedSetter(ints, R"("propertyName": "_Mode", "propertyType": "Int",
        "propertyInt": 3, "duration": 1)");
    // Calling material() first gives A its own copy, and this reference stays useful only because
    // the run writes into that same copy. With cloneMaterial on, the run would move A to another
    // one and the readings would stand still.
    engine::Material& material = *ints.Find("A").Get<engine::MeshRenderer>()->material();
    material.SetInt("_Mode", 0);
    counter.ExecuteAction(nullptr);
    std::vector<int> written;
    material.SetInt("_Mode", 0);
    while (ints.world().clock.gameTime() < 4.0f) {
        ints.Step();
        // Repeats are kept here, unlike in Steps, because the test compares how long each whole
        // number lasts.
        written.push_back(material.GetInt("_Mode"));
    }
    // 0.5 × 3 = 1.5 lands on 2, and 2.5 on 2: halves go to the even neighbour.
    const auto at = [&](int value) { return std::count(written.begin(), written.end(), value); };
    EXPECT_GT(at(0), 0);
    EXPECT_GT(at(2), at(1));
    // The end isn't written here either, but the last blended value, 0.98 × 3 = 2.94, already
    // rounds to 3.
    EXPECT_EQ(written.back(), 3);
}

TEST(SetMaterialProperty, ATextureIsSetAtOnceWhateverTheDuration) {
    TriggerWorld scene;
    auto& setter = LoadedSetter(scene, R"("propertyName": "_MainTex", "propertyType": "Texture",
        "propertyTexture": {"asset": "textures/gallery/Stripes"}, "duration": 2)");
    Drawn(scene, "A");
    // Clearing the texture first makes the later check meaningful, as the name can then only come
    // from the response.
    scene.Find("A").Get<engine::MeshRenderer>()->material()->SetTexture("_MainTex", nullptr);
    setter.ExecuteAction(nullptr);
    EXPECT_EQ(Drawn(scene, "A").GetTexture("_MainTex")->name, "textures/gallery/Stripes");
    // No coroutine is left running, so the duration of 2 was ignored and the texture didn't wait
    // for a step.
    EXPECT_EQ(setter.activeCoroutineCount(), 0u);
}

TEST(SetMaterialProperty, BadSetUpsSayWhyAndChangeNothing) {
    struct Case {
        const char* fields;
        const char* line;
    };
    const Case cases[] = {
        {R"("referenceType": "GameObjectName", "targetGameobjectName": "Nobody")",
         "Unable to execute Set Material Property Response. Missing gameobject reference!"},
        {R"("referenceType": "CollisionGameObject")",
         "Unable to execute Set Material Property Response. Missing gameobject reference!"},
        {R"("propertyName": "")",
         "Unable to execute Set Material Property Response. Missing material or property name!"},
        {R"("propertyName": "_Shine", "propertyType": "Float", "propertyFloat": 3)",
         "Unable to execute Set Material Property Response. The material "
         "'materials/gallery/Cube (copy)' has no property '_Shine'."},
        {R"("propertyName": "_MainTex", "propertyType": "Texture")",
         "Unable to execute Set Material Property Response. Missing texture for the property "
         "'_MainTex'!"},
    };
    for (const Case& c : cases) {
        TriggerWorld scene;
        auto& setter = LoadedSetter(scene, c.fields);
        const engine::Color before = Drawn(scene, "A").color();
        // The null argument means that no object collided, which is exactly what the
        // CollisionGameObject case needs to fail. The other cases don't depend on it.
        setter.ExecuteAction(nullptr);
        // The expected text for _Shine names "Cube (copy)", so by the time the property is looked
        // up A already has its own copy. The missing property must not be created by the attempt.
        EXPECT_TRUE(scene.Logged(c.line)) << c.fields;
        EXPECT_EQ(Drawn(scene, "A").color(), before);
        EXPECT_FALSE(Drawn(scene, "A").HasProperty("_Shine"));
    }
    // Kept apart from the table because LoadedSetter always loads the pair, whose objects both
    // have renderers.
    TriggerWorld bare;
    auto& setter = Loaded<SetMaterialProperty>(
        bare, R"({"name": "Empty", "id": "empty"})",
        R"({"type": "Quillon.Component.SetMaterialProperty", "targetGameobject": {"object": "empty"},
            "propertyName": "_Color"})");
    setter.ExecuteAction(nullptr);
    EXPECT_TRUE(bare.Logged(
        "Unable to execute Set Material Property Response. Missing mesh renderer component!"));
}

// A parent with a renderer, the target with one, and two children with one each, one of them
// inactive.
constexpr const char* kFamily = R"({"name": "Parent", "components": [{"type": "MeshRenderer"}],
    "children": [{"name": "Target", "id": "target", "components": [{"type": "MeshRenderer"}],
        "children": [{"name": "Child", "components": [{"type": "MeshRenderer"}]},
                     {"name": "Asleep", "active": false, "components": [{"type": "MeshRenderer"}]}]}]})";

TEST(ModifyMaterialResponse, GivesTheMaterialToTheChosenRelatives) {
    struct Case {
        const char* affect;
        std::vector<std::string> changed;
    };
    // Children and Parents both include the target itself. Asleep is in no row, because renderers
    // on inactive children are passed over.
    const Case cases[] = {
        {"Self", {"Target"}},
        {"Children", {"Target", "Child"}},
        {"Parents", {"Parent", "Target"}},
        {"ChildrenAndParents", {"Parent", "Target", "Child"}},
        {"SelfAndChildren", {"Target", "Child"}},
    };
    for (const Case& c : cases) {
        TriggerWorld scene;
        auto& response = Loaded<ModifyMaterialResponse>(
            scene, kFamily,
            std::string(R"({"type": "Quillon.Component.ModifyMaterialResponse",
                "targetGameObject": {"object": "target"}, "material": {"asset": "materials/gallery/Gold"},
                "affectOthers": ")") +
                c.affect + "\"}");
        response.ExecuteAction(nullptr);
        std::vector<std::string> changed;
        // The names are visited in the same order as the rows list them; the vectors are compared
        // element by element, so a different order would fail.
        for (const char* name : {"Parent", "Target", "Child", "Asleep"}) {
            const engine::Material* drawn =
                scene.Find(name).Get<engine::MeshRenderer>()->drawnMaterial();
            // The family's renderers are loaded without a material, so those the response didn't
            // reach may have none to draw.
            if (drawn != nullptr && drawn->name == "materials/gallery/Gold") {
                changed.push_back(name);
            }
        }
        EXPECT_EQ(changed, c.changed) << c.affect;
    }
}

TEST(ModifyMaterialResponse, WithoutTargetOrMaterialSaysSo) {
    TriggerWorld scene;
    // The target is valid and only the material is left out, so the shared message is reached
    // through its second half.
    auto& response = Loaded<ModifyMaterialResponse>(
        scene, kFamily,
        R"({"type": "Quillon.Component.ModifyMaterialResponse", "targetGameObject": {"object": "target"}})");
    response.ExecuteAction(nullptr);
    EXPECT_TRUE(scene.Logged("Unable to execute Modify Material Response. Missing gameobject or "
                             "material reference!"));
}

} // namespace
} // namespace triggerbox_test
