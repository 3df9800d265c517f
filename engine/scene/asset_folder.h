#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Names from scene data stay inside the asset folder: relative, without "." or ".." steps.
inline bool IsPlainAssetName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\0') != std::string::npos) {
        return false;
    }
    for (const auto& step : std::filesystem::path(name)) {
        if (step == "." || step == ".." || step.empty()) {
            return false;
        }
    }
    return true;
}

// Where the files of scenes, templates and assets are, by name:
//   scenes/<Name>.scene.json, templates/<Name>.template.json, <asset name>.json
class AssetFolder {
public:
    AssetFolder() = default;
    explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& root() const { return root_; }
    std::filesystem::path SceneFile(const std::string& name) const {
        return root_ / "scenes" / (name + ".scene.json");
    }
    std::filesystem::path BuildListFile() const { return root_ / "scenes" / "build.json"; }
    std::filesystem::path TemplateFile(const std::string& name) const {
        return root_ / "templates" / (name + ".template.json");
    }
    std::filesystem::path AssetFile(const std::string& name) const {
        return root_ / (name + ".json");
    }

private:
    std::filesystem::path root_;
};

} // namespace engine
