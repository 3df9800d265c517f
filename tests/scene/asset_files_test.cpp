/*
 * Loads scenes whose one object uses a doubtful asset file and checks the SceneError that comes
 * back. One fixture runs a table of bad asset texts; the other varies the file that an asset
 * names, with folders and links leading inside and outside the root. In both, the asset file is
 * written before the scene that refers to it is loaded. A refusal must name the asset file and the
 * place in it, and leave no asset of that name in the store.
 */
#include "scene_files.h"

#include "engine/render/render_assets.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_manager.h"

namespace scene_test {
namespace {

// A scene whose only object refers to the asset things/Bad.
constexpr const char* kUser = R"({"objects": [{"name": "User", "components": [
    {"type": "testkit.TestSampler", "asset": {"asset": "things/Bad"}}]}]})";

struct BadAsset {
    const char* what;
    const char* text;
    const char* place;    // follows the asset file's name in the message
    const char* expected; // expected in the message
};

// gtest finds this by argument-dependent lookup and prints the short name in place of raw bytes,
// so it must stay in the namespace of BadAsset.
void PrintTo(const BadAsset& bad, std::ostream* out) {
    *out << bad.what;
}

// Places are JSON pointers: list entries count from 0, so the second state's length is
// /states/1/length. A slash inside a key is written ~1 and a tilde ~0, which turns a/b~c into
// a~1b~0c. A missing name is reported at the place it would have had.
const BadAsset kBadAssets[] = {
    {"material key", R"({"kind": "Material", "colour": [1, 1, 1, 1]})", "/colour",
     "unknown key of a Material"},
    {"material shader", R"({"kind": "Material", "shader": "Glow"})", "/shader",
     "expected one of Standard"},
    {"material table value", R"({"kind": "Material", "floats": {"_Glossiness": "high"}})",
     "/floats/_Glossiness", "expected a number"},
    {"material texture entry", R"({"kind": "Material", "textures": {"_MainTex": {"tiling": 1}}})",
     "/textures/_MainTex", "unknown field 'tiling'"},
    {"pointer steps escaped", R"({"kind": "Material", "ints": {"a/b~c": 0.5}})", "/ints/a~1b~0c",
     "expected a whole number"},
    {"texture field", R"({"kind": "Texture", "width": "wide"})", "/width",
     "expected a whole number"},
    {"texture unknown field", R"({"kind": "Texture", "depth": 2})", "/depth",
     "expected a field of Texture; it has no field 'depth'"},
    {"sprite field", R"({"kind": "Sprite", "rect": [0, 0]})", "/rect", "expected a Vector4"},
    {"clip length", R"({"kind": "AudioClip", "length": -1})", "/length",
     "expected 0 or more seconds"},
    {"graph state", R"({"kind": "AnimatorGraph", "states": [{"name": "Idle"},
        {"name": "Run", "length": 0}]})",
     "/states/1/length", "expected a number of seconds above 0"},
    {"graph event", R"({"kind": "AnimatorGraph", "states": [{"name": "Idle",
        "events": [{"message": "Step", "argument": [1]}]}]})",
     "/states/0/events/0/argument", "expected a number, true or false, or a string"},
    {"graph unknown key", R"({"kind": "AnimatorGraph", "states": [{"name": "Idle"}],
        "layers": []})",
     "/layers", "unknown key"},
    {"graph condition", R"({"kind": "AnimatorGraph", "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "speed"}]}]})",
     "/transitions/0/conditions/0/parameter", "no parameter named 'speed'"},
    {"graph missing name", R"({"kind": "AnimatorGraph", "states": [{"loop": true}]})",
     "/states/0/name", "expected a string"},
    {"input settings", R"({"kind": "InputSettings", "buttons": {"Use": ["Nope"]}})", "/buttons/Use",
     "expected one of"},
};

class AssetErrors : public SceneFiles, public ::testing::WithParamInterface<BadAsset> {
protected:
    AssetErrors() { Install(); }
};

TEST_P(AssetErrors, NameTheAssetFileAndAJsonPointerPlace) {
    const auto asset = Write("things/Bad.json", GetParam().text);
    try {
        engine::SceneManager::Of(world).LoadFileNow(Write("scenes/User.scene.json", kUser));
        FAIL() << GetParam().what << " was not refused";
    } catch (const engine::SceneError& error) {
        const std::string message = error.what();
        // The path looked for is the asset's, not that of the scene that was loaded.
        EXPECT_NE(message.find(asset.string() + ": " + GetParam().place + ": "), std::string::npos)
            << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    EXPECT_EQ(world.assets.Find<engine::Asset>("things/Bad"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, AssetErrors, ::testing::ValuesIn(kBadAssets), [](const auto& info) {
    std::string name = info.param.what;
    // gtest accepts letters, digits and underscores in these names, so "material key" becomes
    // material_key. Two rows must not end up with the same name. The cast is needed because
    // isalnum is undefined for negative char values.
    for (char& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
});

// The files that textures, fonts and sounds name are read by the window; each must lie
// inside the asset folder, symbolic links followed.
class NamedFiles : public SceneFiles {
protected:
    NamedFiles() {
        Install();
        // A sibling whose path begins with the text of the root's path, so comparing the two as
        // plain strings would take it for a place inside.
        outside_ = root().string() + "-outside";
        std::filesystem::create_directories(outside_);
        std::ofstream(outside_ / "secret.png") << "not yours";
        std::filesystem::create_directories(root() / "textures");
        std::ofstream(root() / "textures" / "wall.png") << "png";
        // Both links lie in the root, but linked leads out of it and alias to a folder within it:
        // the target decides, not the fact that it is a link.
        std::filesystem::create_directory_symlink(outside_, root() / "linked");
        std::filesystem::create_directory_symlink(root() / "textures", root() / "alias");
    }
    // The folder lies beside the root and not in it, so it needs its own removal.
    ~NamedFiles() override { std::filesystem::remove_all(outside_); }

    // Loads a scene that uses a new asset of this kind naming this file: the message of the
    // refusal, empty when the scene loaded.
    std::string Refusal(const std::string& kind, const std::string& file) {
        // A new number gives this call its own asset and scene names, so an asset loaded earlier
        // cannot answer for it. AssetName() refers to the latest use, which is why the tests call
        // it after Refusal.
        ++uses_;
        Write(AssetName() + ".json", nlohmann::json{{"kind", kind}, {"file", file}}.dump());
        // The extra braces matter: nlohmann reads a list of name and value pairs as an object, and
        // one more pair of braces around that makes an array with one object in it.
        const nlohmann::json scene = {
            {"objects",
             {{{"name", "User"},
               {"components",
                {{{"type", "testkit.TestSampler"}, {"asset", {{"asset", AssetName()}}}}}}}}}};
        try {
            engine::SceneManager::Of(world).LoadFileNow(
                Write("scenes/User" + std::to_string(uses_) + ".scene.json", scene.dump()));
            return "";
        } catch (const engine::SceneError& error) {
            return error.what();
        }
    }
    std::string AssetName() const { return "things/Named" + std::to_string(uses_); }

private:
    std::filesystem::path outside_;
    int uses_ = 0;
};

TEST_F(NamedFiles, AFileOutsideTheAssetFolderIsRefusedWithTheAssetAndTheName) {
    // The rows leave the folder by parent steps, by an absolute path and through a link.
    // sounds/../../secret.wav goes down one folder and up two, so it ends beside the root.
    const struct {
        const char* kind;
        std::string file;
    } cases[] = {
        {"Texture", "../../../../etc/passwd"},
        {"AudioClip", "sounds/../../secret.wav"},
        {"Font", "/etc/passwd"},
        {"Texture", "linked/secret.png"},
        {"AudioClip", "linked/new.wav"}, // need not exist yet
    };
    for (const auto& bad : cases) {
        const std::string message = Refusal(bad.kind, bad.file);
        EXPECT_NE(message.find((root() / (AssetName() + ".json")).string() + ": /file: "),
                  std::string::npos)
            << bad.kind << " " << bad.file << ": " << message;
        EXPECT_NE(message.find("'" + bad.file + "' is outside the asset folder"), std::string::npos)
            << message;
        EXPECT_EQ(world.assets.Find<engine::Asset>(AssetName()), nullptr);
    }
}

TEST_F(NamedFiles, FilesInsideTheAssetFolderAreKept) {
    for (const std::string file :
         {"textures/wall.png", "alias/wall.png", "textures/later.png", ""}) {
        EXPECT_EQ(Refusal("Texture", file), "") << file;
        const auto* texture = world.assets.Find<engine::Texture>(AssetName());
        ASSERT_NE(texture, nullptr) << file;
        // The name is kept as written: alias/wall.png is not replaced by the path it leads to.
        // textures/later.png is accepted although no such file has been made.
        EXPECT_EQ(texture->file, file);
    }
}

} // namespace
} // namespace scene_test
