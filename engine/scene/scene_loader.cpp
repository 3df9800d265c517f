/*
 * Reads scene, template and asset files into a World. Scenes and templates go through an
 * ObjectTreeReader, in the order CreateTree, ReadFields, Keep, so a refused file takes its objects
 * with it; assets go to the reader registered for their kind. InstallFileLoaders connects
 * templates and assets to the world's look-ups by name, so reading the fields of one file can load
 * further files on the way. The objects of a scene stay dormant until StartScene is called.
 */
#include "engine/scene/scene_loader.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/json_place.h"
#include "engine/core/world.h"
#include "engine/scene/json_file.h"
#include "engine/scene/object_tree_reader.h"
#include "engine/scene/scene_error.h"

namespace engine {

namespace {

// Refuses keys outside the allowed ones but does not ask for any to be present; callers test for
// those they need. The shape completes the error text for both failures.
void CheckTopKeys(const nlohmann::json& data, const std::string& fileName,
                  std::initializer_list<const char*> allowed, const std::string& shape) {
    if (!data.is_object()) {
        throw SceneError(fileName, "", "expected " + shape);
    }
    for (auto item = data.begin(); item != data.end(); ++item) {
        const std::string& key = item.key();
        if (std::find_if(allowed.begin(), allowed.end(),
                         [&](const char* name) { return key == name; }) == allowed.end()) {
            throw SceneError(fileName, "/" + key, "expected only the keys of " + shape);
        }
    }
}

// Each key selects the reader of one system, which gets the value under it. This has to run while
// the tree still exists, because its references know the ids of the file and a setting may point
// to one of its objects.
void ApplySettings(World& world, const nlohmann::json& settings, ObjectTreeReader& tree) {
    if (!settings.is_object()) {
        tree.Refuse("/settings", "expected an object of settings by system");
    }
    // All readers are found before any runs, so an unknown key changes nothing.
    for (const auto& [key, value] : settings.items()) {
        if (detail::WorldHooks::FindSceneSetting(world, key) == nullptr) {
            tree.Refuse("/settings/" + key, "expected the settings key of a system of this "
                                            "program; none reads '" +
                                                key + "'");
        }
    }
    // nlohmann::json keeps object keys sorted, so settings are applied in the order of their keys,
    // not in that of the file.
    for (const auto& [key, value] : settings.items()) {
        try {
            (*detail::WorldHooks::FindSceneSetting(world, key))(value, tree.references());
        } catch (const SceneError&) {
            throw;
        } catch (const std::exception& error) {
            tree.Refuse("/settings/" + key, error.what());
        }
    }
}

// A FieldError of a kind reader may start with its own place, "/buttons/Use: ...".
[[noreturn]] void RefuseAsset(const std::string& fileName, const std::string& what) {
    // With "/buttons/Use: expected a key" the split is at 12, so the place is "/buttons/Use" and
    // the text starts at 14, behind the colon and the space. A text that does not start with a
    // slash is reported for the whole file.
    const std::size_t split = what.find(": ");
    if (!what.empty() && what[0] == '/' && split != std::string::npos) {
        throw SceneError(fileName, what.substr(0, split), what.substr(split + 2));
    }
    throw SceneError(fileName, "", what);
}

} // namespace

// All three keys are optional: {} gives an empty scene called fallbackName. The checks above
// CreateScene throw before the world has been changed; whatever is refused after it is undone in
// the catch block.
Scene& ReadSceneData(World& world, const nlohmann::json& data, const std::string& fileName,
                     const std::string& fallbackName) {
    CheckTopKeys(data, fileName, {"scene", "settings", "objects"},
                 "a scene {\"scene\": name, \"settings\": {...}, \"objects\": [...]}");
    std::string name = fallbackName;
    if (const auto given = data.find("scene"); given != data.end()) {
        if (!given->is_string()) {
            throw SceneError(fileName, "/scene", "expected the scene's name as a string");
        }
        name = given->get<std::string>();
    }

    Scene& scene = detail::WorldHooks::CreateScene(world, name);
    try {
        ObjectTreeReader tree(world, scene, fileName);
        if (const auto objects = data.find("objects"); objects != data.end()) {
            if (!objects->is_array()) {
                tree.Refuse("/objects", "expected a list of objects");
            }
            for (std::size_t i = 0; i < objects->size(); ++i) {
                tree.CreateTree((*objects)[i], "/objects/" + std::to_string(i));
            }
        }
        tree.ReadFields();
        if (const auto settings = data.find("settings"); settings != data.end()) {
            ApplySettings(world, *settings, tree);
        }
        // Comes after the settings, so a refused setting discards the objects as well.
        tree.Keep();
    } catch (...) {
        // The tree is local to the try block, so its destructor has already destroyed the roots
        // when the scene is unloaded here.
        detail::WorldHooks::UnloadScene(world, scene);
        throw;
    }
    return scene;
}

Scene& ReadScene(World& world, const std::filesystem::path& file) {
    std::string stem = file.filename().string();
    // Cuts at the first dot, not the last: "Arena.scene.json" gives "Arena". Without a dot, find
    // returns npos and the whole name is kept.
    stem = stem.substr(0, stem.find('.'));
    return ReadSceneData(world, ReadJsonFile(file), file.string(), stem);
}

void StartScene(World& world, Scene& scene) {
    // Loops over a copy, so the loop is not disturbed if bringing an object to life changes the
    // scene's list of roots.
    for (SceneObject* root : std::vector<SceneObject*>(scene.roots())) {
        detail::WorldHooks::BringToLife(world, *root);
    }
}

SceneObject& ReadTemplate(World& world, const std::filesystem::path& file,
                          const std::string& name) {
    const nlohmann::json data = ReadJsonFile(file);
    const std::string fileName = file.string();
    CheckTopKeys(data, fileName, {"template", "object"},
                 "a template {\"template\": name, \"object\": {...}}");
    // The name inside the file may be left out, but when given it must equal the one the template
    // was asked for by.
    if (const auto given = data.find("template");
        given != data.end() && (!given->is_string() || given->get<std::string>() != name)) {
        throw SceneError(fileName, "/template", "expected the template's name, '" + name + "'");
    }
    if (!data.contains("object")) {
        throw SceneError(fileName, "/object", "expected the template's object");
    }
    // The objects are created in the world's scene of templates and are not brought to life here.
    // On an exception the tree's destructor removes them again.
    ObjectTreeReader tree(world, world.templates(), fileName);
    SceneObject& root = tree.CreateTree(data["object"], "/object");
    root.name = name; // before the fields, so a template may refer to itself
    tree.ReadFields();
    tree.Keep();
    return root;
}

Asset& ReadAsset(World& world, const AssetFolder& folder, const std::string& name) {
    const std::filesystem::path file = folder.AssetFile(name);
    const nlohmann::json data = ReadJsonFile(file);
    const std::string fileName = file.string();
    if (!data.is_object() || !data.contains("kind") || !data["kind"].is_string()) {
        throw SceneError(fileName, "/kind", "expected an asset {\"kind\": name, ...}");
    }
    const std::string kind = data["kind"].get<std::string>();
    const AssetStore::KindReader* reader = world.assets.FindKind(kind);
    if (reader == nullptr) {
        throw SceneError(fileName, "/kind",
                         "expected an asset kind of this program; none reads '" + kind + "'");
    }
    // A new reader with no ids declared: in an asset file, null, template and asset references can
    // be resolved, while an object or component id is refused as unknown.
    ReferenceReader references(world);
    std::unique_ptr<Asset> asset;
    try {
        asset = (*reader)(data, references);
    } catch (const SceneError&) {
        throw;
    } catch (const std::exception& error) {
        RefuseAsset(fileName, error.what());
    }
    // A kind reader may also fail by returning null; this has to be caught before the asset is
    // used below.
    if (asset == nullptr) {
        throw SceneError(fileName, "", "expected an asset of kind " + kind);
    }
    // The window opens that file; it must not reach beyond the asset folder.
    if (const std::string* named = asset->namedFile();
        named != nullptr && !named->empty() && !folder.Holds(*named)) {
        throw SceneError(fileName, PointerTo(Asset::kFileKey),
                         "'" + *named + "' is outside the asset folder; expected a file inside it");
    }
    // Set before the move into the store, which leaves this pointer empty.
    asset->name = name;
    return world.assets.Add(std::move(asset));
}

// Both loaders copy the folder, so the caller's may go away, but hold the world by reference, so
// it must outlive them. They return null for a name they cannot serve, while a file that exists
// but is damaged throws a SceneError.
void InstallFileLoaders(World& world, const AssetFolder& folder) {
    detail::WorldHooks::SetTemplateLoader(
        world, [&world, folder](const std::string& name) -> SceneObject* {
            const std::filesystem::path file = folder.TemplateFile(name);
            std::error_code missing;
            // With an error_code, exists returns false instead of throwing when the query fails,
            // so such a file counts as not there.
            if (!IsPlainAssetName(name) || !std::filesystem::exists(file, missing)) {
                return nullptr;
            }
            return &ReadTemplate(world, file, name);
        });
    world.assets.SetLoader(
        [&world, folder](const std::string& name, const RefTarget& target) -> Asset* {
            std::error_code missing;
            // A name already taken by an asset of another kind is not read twice.
            if (!IsPlainAssetName(name) || world.assets.Find<Asset>(name) != nullptr ||
                !std::filesystem::exists(folder.AssetFile(name), missing)) {
                return nullptr;
            }
            Asset& asset = ReadAsset(world, folder, name);
            // The kind is known only once the file has been read. An asset that does not fit the
            // target stays in the store under its name, and the caller gets null.
            return target.accepts(&asset) ? &asset : nullptr;
        });
}

} // namespace engine
