/*
 * Compares a stored preference with a value typed in as text. OnAwake parses that text once for
 * the numeric kinds and makes a first read of the store; ExecuteAction reads again if
 * refreshEveryFrame is set and then compares. Each kind has its own pair of fields, so
 * playerPrefType must name the same kind when values are read, parsed and compared.
 */
#include "triggerbox/conditions/player_pref_condition.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace Quillon::Component {

void PlayerPrefCondition::Describe(engine::TypeBuilder<PlayerPrefCondition>& t) {
    t.Extends<ConditionComponent>();
    t.Field("playerPrefCondition", &PlayerPrefCondition::playerPrefCondition);
    t.Field("playerPrefKey", &PlayerPrefCondition::playerPrefKey);
    t.Field("playerPrefType", &PlayerPrefCondition::playerPrefType);
    t.Field("playerPrefVal", &PlayerPrefCondition::playerPrefVal);
    t.Field("refreshEveryFrame", &PlayerPrefCondition::refreshEveryFrame);
    t.Private("playerPrefFloat", &PlayerPrefCondition::playerPrefFloat);
    t.Private("playerPrefInt", &PlayerPrefCondition::playerPrefInt);
    t.Private("playerPrefString", &PlayerPrefCondition::playerPrefString);
    t.Private("playerPrefValFloat", &PlayerPrefCondition::playerPrefValFloat);
    t.Private("playerPrefValInt", &PlayerPrefCondition::playerPrefValInt);
}

void PlayerPrefCondition::GetUpdatedPlayerPrefs() {
    // Nothing is read without both a key and a value; the stored-value fields keep what they had,
    // which is 0 or empty text at the start.
    if (playerPrefVal.empty() || playerPrefKey.empty()) {
        return;
    }
    const std::uint64_t revision = Store().revision();
    // Skips the read when revision, key and kind all match the last one. At an unchanged revision
    // 7 repeated evaluations cost three comparisons, while a new key or kind forces a read even
    // though the revision is still 7.
    if (lastRead && lastRead->revision == revision && lastRead->type == playerPrefType &&
        lastRead->key == playerPrefKey) {
        return;
    }
    lastRead = ReadFor{revision, playerPrefKey, playerPrefType};
    switch (playerPrefType) {
    case ParameterType::Int:
        playerPrefInt = Store().ReadInt(playerPrefKey);
        break;
    case ParameterType::Float:
        playerPrefFloat = Store().ReadFloat(playerPrefKey);
        break;
    case ParameterType::String:
        playerPrefString = Store().ReadString(playerPrefKey);
        break;
    }
}

const engine::Preferences& PlayerPrefCondition::Store() {
    if (store == nullptr) {
        store = &engine::Preferences::Of(world());
    }
    return *store;
}

void PlayerPrefCondition::OnAwake() {
    GetUpdatedPlayerPrefs();
    if (playerPrefType == ParameterType::Int) {
        // Text that does not parse counts as 0, so "abc" with GreaterThan asks whether the
        // preference is above 0. Later changes to playerPrefVal do not reach the parsed number.
        playerPrefValInt = ParseInt(playerPrefVal).value_or(0);
    } else if (playerPrefType == ParameterType::Float) {
        playerPrefValFloat = ParseFloat(playerPrefVal).value_or(0.0f);
    }
}

bool PlayerPrefCondition::ExecuteAction() {
    if (refreshEveryFrame) {
        GetUpdatedPlayerPrefs();
    }
    // An empty value means never met; without this test a number would be compared with the 0 that
    // stands in for unparsed text.
    if (playerPrefVal.empty()) {
        return false;
    }
    switch (playerPrefType) {
    case ParameterType::Int:
        return Compare(playerPrefCondition, playerPrefInt, playerPrefValInt);
    case ParameterType::Float:
        return Compare(playerPrefCondition, playerPrefFloat, playerPrefValFloat);
    case ParameterType::String:
        // Uses playerPrefVal directly and ignores playerPrefCondition, which is why Validation
        // warns about any other comparison for texts.
        return playerPrefVal == playerPrefString;
    }
    return false;
}

void PlayerPrefCondition::Validation(engine::ValidationReport& report) const {
    if (playerPrefKey.empty()) {
        report.Warn("You have set up a player pref condition but haven't entered a player pref "
                    "key!");
    }
    if (playerPrefVal.empty()) {
        report.Warn("You have set up a player pref condition but haven't entered a value to be "
                    "compared against the player pref!");
    }
    if (playerPrefType == ParameterType::String && playerPrefCondition != PrefCondition::EqualTo) {
        report.Warn("You can only use the equal to Condition Type when the parameter is a "
                    "string.");
    }
}

} // namespace Quillon::Component
