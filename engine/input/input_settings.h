#pragma once

#include "engine/core/asset.h"
#include "engine/input/key.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Named buttons and the keys that press them: an asset of kind "InputSettings",
//   {"kind": "InputSettings", "buttons": {"Use": ["E"], "Pause": ["Escape", "P"]}}
class InputSettings : public Asset {
public:
    std::map<std::string, std::vector<Key>> buttons;

    // Null when the name is not defined.
    const std::vector<Key>* Find(const std::string& button) const;
};

std::unique_ptr<Asset> ReadInputSettings(const nlohmann::json& data, FieldReader& references);

} // namespace engine
