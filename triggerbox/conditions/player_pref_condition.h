#pragma once

#include "triggerbox/component/parameter_type.h"
#include "triggerbox/component/quillon_component.h"
#include "triggerbox/conditions/comparison.h"

#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class Preferences;
}

namespace Quillon::Component {

// A stored preference compares with a given value: numbers by `playerPrefCondition`, texts
// only by equality.
class PlayerPrefCondition : public ConditionComponent {
public:
    using PrefCondition = Comparison;

    static void Describe(engine::TypeBuilder<PlayerPrefCondition>& t);

    PrefCondition playerPrefCondition = PrefCondition::GreaterThan;
    std::string playerPrefKey;
    ParameterType playerPrefType = ParameterType::Int;
    std::string playerPrefVal;
    bool refreshEveryFrame = true; // false: the store is read once, at preparation

    void OnAwake() override;
    bool ExecuteAction() override;
    void Validation(engine::ValidationReport& report) const override;

    void GetUpdatedPlayerPrefs();

private:
    // The store, kept once found: systems last as long as the world, and a lookup by type on
    // every evaluation would cost more than the comparison.
    const engine::Preferences& Store();

    const engine::Preferences* store = nullptr;
    // What the stored value was last read for: the same store revision, key and kind give
    // the same value, and a read is a lookup by key.
    struct ReadFor {
        std::uint64_t revision = 0;
        std::string key;
        ParameterType type = ParameterType::Int;
    };
    std::optional<ReadFor> lastRead;
    float playerPrefFloat = 0.0f;
    std::int32_t playerPrefInt = 0;
    std::string playerPrefString;
    float playerPrefValFloat = 0.0f;
    std::int32_t playerPrefValInt = 0;
};

} // namespace Quillon::Component
