#pragma once

#include "engine/core/entity.h"
#include "engine/core/field_io.h"
#include "engine/core/type_name.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Shared data that scenes refer to by name: materials, animator graphs, clips, fonts, …
class Asset : public Entity {
public:
    // The key of an asset file that names a file of its own ("file": "sounds/boom.wav").
    static constexpr const char* kFileKey = "file";

    // That file, relative to the asset root, for assets that the window reads one for; the
    // loader refuses an asset whose file lies outside the asset folder.
    virtual const std::string* namedFile() const { return nullptr; }

    std::string name;
};

// The world's assets, found by name and type; a loader fills in what is asked for and missing.
class AssetStore {
public:
    using Loader = std::function<Asset*(const std::string& name, const RefTarget& target)>;

    explicit AssetStore(HandleTable& handles) : handles_(handles) {}

    template <class T> T& Add(std::unique_ptr<T> asset) {
        T& added = *asset;
        asset->Register(handles_);
        assets_.push_back(std::move(asset));
        return added;
    }
    template <class T> T* Find(const std::string& name) const {
        for (const auto& asset : assets_) {
            if (asset->name == name) {
                if (T* match = dynamic_cast<T*>(asset.get())) {
                    return match;
                }
            }
        }
        return nullptr;
    }
    Asset* Find(const std::string& name, const RefTarget& target) const;
    // Found, or loaded through the loader; null when neither has it.
    Asset* Load(const std::string& name, const RefTarget& target);
    template <class T> T* Load(const std::string& name) {
        static const RefTarget target{TypeNameOf<T>(), [](const Entity* candidate) {
                                          return dynamic_cast<const T*>(candidate) != nullptr;
                                      }};
        return static_cast<T*>(Load(name, target));
    }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }

    // Asset files name their kind ("kind": "Material"); each kind has one reader.
    using KindReader =
        std::function<std::unique_ptr<Asset>(const nlohmann::json& data, FieldReader& references)>;
    void RegisterKind(const std::string& kind, KindReader reader) {
        kinds_[kind] = std::move(reader);
    }
    const KindReader* FindKind(const std::string& kind) const {
        const auto found = kinds_.find(kind);
        return found == kinds_.end() ? nullptr : &found->second;
    }
    const std::vector<std::unique_ptr<Asset>>& all() const { return assets_; }

private:
    HandleTable& handles_;
    std::vector<std::unique_ptr<Asset>> assets_;
    Loader loader_;
    std::map<std::string, KindReader> kinds_;
};

} // namespace engine
