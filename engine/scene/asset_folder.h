#pragma once

#include <algorithm>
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
    // Whether a file named relative to the root lies inside the folder, symbolic links
    // followed; the file itself need not exist yet.
    bool Holds(const std::string& relative) const {
        if (!IsPlainAssetName(relative)) {
            return false;
        }
        std::error_code failed;
        const std::filesystem::path root = std::filesystem::weakly_canonical(root_, failed);
        if (failed) {
            return false;
        }
        const std::filesystem::path file =
            std::filesystem::weakly_canonical(root_ / relative, failed);
        if (failed) {
            return false;
        }
        const auto [rootEnd, fileStep] =
            std::mismatch(root.begin(), root.end(), file.begin(), file.end());
        return rootEnd == root.end() && fileStep != file.end();
    }

private:
    std::filesystem::path root_;
};

} // namespace engine
