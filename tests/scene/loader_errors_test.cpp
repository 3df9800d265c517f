/*
 * Feeds the scene loader a table of malformed scene texts and checks that each one is refused with
 * a SceneError of a single line that names the file, the place and the reason, while the world
 * keeps what it had. Each row of kBadFiles becomes a test of its own: a good scene is loaded,
 * counts are taken, the bad text is loaded, and the world is compared with those counts. A
 * separate test covers a fault inside a template that a scene pulls in, where the message has to
 * name the template's file.
 */
#include "scene_files.h"

#include "engine/scene/scene_error.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

struct BadFile {
    // Also the source of the test's name, so two rows must still differ once everything but
    // letters and digits has become an underscore.
    const char* what;
    const char* text;
    const char* place;    // expected in the message
    const char* expected; // expected in the message
};

// GoogleTest finds this function by argument-dependent lookup when it prints a parameter; without
// it a failing row would be shown as raw bytes.
void PrintTo(const BadFile& bad, std::ostream* out) {
    *out << bad.what;
}

// Places count from 0, so /objects/0/components/1/type is the type of the first object's second
// component. Some values sit just past a limit: layer 32 where 31 is the last, and the key code
// 4294967296, which is 2^32 and would turn into 0 if it were cut to 32 bits before the range
// check. 1e999 is beyond the largest double, so it fails as a number before any field is looked
// at.
const BadFile kBadFiles[] = {
    {"syntax error", R"({"objects": [
        {"name": "A",}]})",
     "line 2, column", "expected valid JSON"},
    {"number too large for any number type", R"({"objects": [{"name": "A", "layer": 1e999}]})",
     ": /: ", "number overflow"},
    {"unknown component", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestMover"}, {"type": "Jetpack"}]}]})",
     "/objects/0/components/1/type", "there is none named 'Jetpack'"},
    {"unknown field", R"({"objects": [{"name": "A"}, {"name": "B", "components": [
        {"type": "testkit.TestMover", "sped": 3}]}]})",
     "/objects/1/components/0/sped", "it has no field 'sped'"},
    {"wrong kind of value", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestSampler", "offset": [1, 2]}]}]})",
     "/objects/0/components/0/offset", "expected a Vector3 as a list of 3 numbers"},
    {"wrong kind inside a list", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestSampler", "numbers": [1, "two"]}]}]})",
     "/objects/0/components/0/numbers", "entry 1: expected a whole number"},
    {"dangling reference", R"({"objects": [{"name": "A", "children": [{"name": "B",
        "components": [{"type": "testkit.TestSampler", "other": {"object": "ghost"}}]}]}]})",
     "/objects/0/children/0/components/0/other", "there is no object 'ghost'"},
    {"duplicate id", R"({"objects": [{"id": "x", "name": "A"}, {"id": "x", "name": "B"}]})",
     "/objects/1/id", "'x' is used twice"},
    {"duplicate id across an object and a component", R"({"objects": [{"id": "x", "name": "A",
        "components": [{"id": "x", "type": "testkit.TestMover"}]}]})",
     "/objects/0/components/0/id", "'x' is used twice"},
    {"reference of the wrong type", R"({"objects": [{"name": "A", "components": [
        {"id": "s", "type": "testkit.TestSampler", "mover": {"component": "s"}}]}]})",
     "/objects/0/components/0/mover", "is a testkit.TestSampler"},
    {"object without a name", R"({"objects": [{"tag": "Player"}]})", "/objects/0/name",
     "expected the object's name"},
    {"unknown object key", R"({"objects": [{"name": "A", "colour": 3}]})", "/objects/0/colour",
     "expected an object key"},
    {"layer out of range", R"({"objects": [{"name": "A", "layer": 32}]})", "/objects/0/layer",
     "from 0 to 31"},
    {"transform and screen rectangle together",
     R"({"objects": [{"name": "A", "transform": {}, "uiRect": {}}]})", "/objects/0/uiRect",
     "either transform or uiRect"},
    {"unknown settings key", R"({"settings": {"weather": {}}, "objects": []})", "/settings/weather",
     "none reads 'weather'"},
    {"missing template", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestSampler", "spawn": {"template": "Nope"}}]}]})",
     "/objects/0/components/0/spawn", "there is no template 'Nope'"},
    // Keys of an older spelling are refused like any other unknown key, never read as the new.
    {"old placement key", R"({"objects": [{"name": "A", "transform": {"rotation": [0, 9, 0]}}]})",
     "/objects/0/transform/rotation", "expected a placement key (position, angles, scale)"},
    {"old screen rectangle key", R"({"objects": [{"name": "A", "rectTransform": {}}]})",
     "/objects/0/rectTransform", "expected an object key"},
    {"old component type", R"({"objects": [{"name": "A", "components": [
        {"type": "Rigidbody"}]}]})",
     "/objects/0/components/0/type", "there is none named 'Rigidbody'"},
    {"old trigger field", R"({"objects": [{"name": "A", "components": [
        {"type": "BoxCollider", "isTrigger": true}]}]})",
     "/objects/0/components/0/isTrigger", "it has no field 'isTrigger'"},
    {"old body field", R"({"objects": [{"name": "A", "components": [
        {"type": "RigidBody", "useGravity": false}]}]})",
     "/objects/0/components/0/useGravity", "it has no field 'useGravity'"},
    {"old physics setting", R"({"settings": {"physics": {"ignoreLayerCollisions": []}},
        "objects": []})",
     "/settings/physics", "unknown physics setting 'ignoreLayerCollisions'"},
    // An enumeration read by number takes only the numbers of its members.
    {"light type out of range", R"({"objects": [{"name": "A", "components": [
        {"type": "Light", "fields": {"type": 99}}]}]})",
     "/objects/0/components/0/fields/type", "expected one of Directional, Point, Spot"},
    {"body interpolation out of range", R"({"objects": [{"name": "A", "components": [
        {"type": "RigidBody", "interpolation": 7}]}]})",
     "/objects/0/components/0/interpolation", "expected one of None, Interpolate, Extrapolate"},
    {"negative enumeration number", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestSampler", "mood": -1}]}]})",
     "/objects/0/components/0/mood", "expected one of Calm, Busy"},
    {"key code past the last key", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestKeyCounter", "key": 4294967296}]}]})",
     "/objects/0/components/0/key", "expected one of None, A, B"},
    {"asset outside the asset folder", R"({"objects": [{"name": "A", "components": [
        {"type": "testkit.TestSampler", "asset": {"asset": "../../secret"}}]}]})",
     "/objects/0/components/0/asset", "no such asset"},
};

// SceneFiles derives from plain testing::Test, so the parameter comes in through
// WithParamInterface; that lets TEST_F and TEST_P tests share the one fixture.
class LoaderErrors : public SceneFiles, public ::testing::WithParamInterface<BadFile> {
protected:
    LoaderErrors() { Install(); }
};

TEST_P(LoaderErrors, RefusesWithOneMessageAndKeepsTheLoadedScene) {
    engine::SceneManager& scenes = engine::SceneManager::Of(world);
    // LoadFileNow throws to its caller, unlike the queued Load, which reports a broken file in the
    // log. The reference is kept so that the scene's identity can be compared after the refusal.
    engine::Scene& before = scenes.LoadFileNow(Write("scenes/Good.scene.json", R"({"objects": [
        {"name": "Keeper", "components": [{"type": "testkit.TestMover"}]}]})"));
    // Taken after the good load, so both numbers include Keeper and its scene, which the refused
    // load must leave alone.
    const int objectsBefore = CountObjects(world);
    const std::size_t scenesBefore = world.scenes().size();

    const auto file = Write("scenes/Bad.scene.json", GetParam().text);
    try {
        scenes.LoadFileNow(file);
        // FAIL returns from the test body, so the checks on the world below run only after a
        // refusal. An exception of another type passes the handler and fails the test as well.
        FAIL() << GetParam().what << " was not refused";
    } catch (const engine::SceneError& error) {
        const std::string message = error.what();
        // Must hold even for the syntax error row, whose text itself spans two lines.
        EXPECT_EQ(message.find('\n'), std::string::npos) << message;
        EXPECT_NE(message.find(file.string()), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().place), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    // A scene that was half built and then abandoned would show up here as one scene or some
    // objects too many.
    EXPECT_EQ(world.scenes().size(), scenesBefore);
    // Compares addresses, so a fresh scene with the same content would not pass for the old one.
    EXPECT_EQ(&world.activeScene(), &before);
    EXPECT_EQ(CountObjects(world), objectsBefore);
    EXPECT_TRUE(before.roots()[0]->isLive());
    world.Frame(0.02f); // and the world goes on as before
    // The refusal reaches the caller as an exception, so neither it nor the frame after it may
    // leave an error in the log.
    EXPECT_EQ(world.log.CountOf(engine::LogLevel::Error), 0);
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so "layer out of
// range" becomes layer_out_of_range.
INSTANTIATE_TEST_SUITE_P(Table, LoaderErrors, ::testing::ValuesIn(kBadFiles), [](const auto& info) {
    std::string name = info.param.what;
    for (char& c : name) {
        // isalnum is undefined for negative values, which a plain char can hold, hence the cast.
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

// Nothing loads Bolt directly: its file is read because Gun's spawn field names it, so the fault
// surfaces in the middle of loading the Gun scene.
TEST_F(SceneFiles, ABrokenTemplateIsReportedWithItsOwnFile) {
    Install();
    const auto bolt = Write("templates/Bolt.template.json",
                            R"({"template": "Bolt", "object": {"name": "Bolt", "components": [
                                   {"type": "testkit.TestMover", "velocity": "fast"}]}})");
    const auto scene = Write("scenes/Gun.scene.json", R"({"objects": [{"name": "Gun",
        "components": [{"type": "testkit.TestSampler", "spawn": {"template": "Bolt"}}]}]})");
    try {
        engine::SceneManager::Of(world).LoadFileNow(scene);
        FAIL() << "a scene with a broken template was loaded";
    } catch (const engine::SceneError& error) {
        const std::string message = error.what();
        // The place starts at /object, since a template file holds a single object under that key
        // where a scene holds a list under objects.
        EXPECT_NE(message.find(bolt.string() + ": /object/components/0/velocity: expected a "
                                               "Vector3"),
                  std::string::npos)
            << message;
    }
    // The template that failed must not stay behind as a root, where a later reference to Bolt
    // could find it. No scene file was loaded before, so the object count is compared with 0.
    EXPECT_TRUE(world.templates().roots().empty());
    EXPECT_EQ(CountObjects(world), 0);
}

} // namespace
} // namespace scene_test
