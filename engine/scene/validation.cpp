/*
 * Runs the designer-time checks over a scene or template file, told apart by a "template" key at
 * the top. ValidateFile reads the file, ValidateTree walks its objects and sets the report's
 * subject before each check, and Warn files warnings under that subject.
 */
#include "engine/scene/validation.h"

#include "engine/core/detail/world_hooks.h"
#include "engine/core/world.h"
#include "engine/scene/json_file.h"
#include "engine/scene/scene_error.h"
#include "engine/scene/scene_loader.h"

namespace engine {

// Path and type name are copied, so a warning outlives its component; without a subject both are
// empty.
void ValidationReport::Warn(const std::string& text) {
    warnings_.push_back({subject_ != nullptr ? subject_->object().Path() : std::string(),
                         subject_ != nullptr ? subject_->type().name : std::string(), text});
}

namespace {

void ValidateTree(const SceneObject& object, ValidationReport& report) {
    for (const auto& component : object.components()) {
        // Validatable is not derived from Component, so this casts across to another base of the
        // same object.
        if (const auto* checked = dynamic_cast<const Validatable*>(component.get())) {
            report.SetSubject(component.get());
            checked->Validate(report);
        }
    }
    for (const Transform* child : object.transform().children()) {
        ValidateTree(child->object(), report);
    }
}

} // namespace

ValidationReport ValidateFile(World& world, const std::filesystem::path& file) {
    const nlohmann::json data = ReadJsonFile(file);
    ValidationReport report;
    if (data.is_object() && data.contains("template")) {
        const nlohmann::json& name = data["template"];
        if (!name.is_string()) {
            throw SceneError(file.string(), "/template",
                             "expected the template's name as a string");
        }
        ValidateTree(ReadTemplate(world, file, name.get<std::string>()), report);
    } else {
        Scene& scene = ReadSceneData(world, data, file.string(), file.stem().string());
        for (const SceneObject* root : scene.roots()) {
            ValidateTree(*root, report);
        }
        detail::WorldHooks::UnloadScene(world, scene);
    }
    // The subject may have gone with the unloaded scene, so the pointer must not leave with the
    // report.
    report.SetSubject(nullptr);
    return report;
}

} // namespace engine
