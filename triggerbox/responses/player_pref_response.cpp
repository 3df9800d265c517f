/*
 * Writes a configured text into the preference store as an integer, a float or a string, and
 * checks the same settings ahead of time. `ExecuteAction` first asks `StepOf` whether the text is
 * a step; if not, it parses the text according to the chosen type. `Validation` follows the same
 * order, so a step text is not reported as a malformed number.
 */
#include "triggerbox/responses/player_pref_response.h"

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"

namespace Quillon::Component {

namespace {

constexpr const char* kIncrement = "++";
constexpr const char* kDecrement = "--";

// +1, -1, or 0 when the text is a value of its own.
int StepOf(const std::string& text) {
    // The whole text has to match, so "++" gives 1 and "--" gives -1, while "+1" or "++ " gives 0
    // and goes on to the parser.
    return text == kIncrement ? 1 : text == kDecrement ? -1 : 0;
}

} // namespace

void PlayerPrefResponse::Describe(engine::TypeBuilder<PlayerPrefResponse>& t) {
    t.Extends<ResponseComponent>();
    t.Field("setPlayerPrefKey", &PlayerPrefResponse::setPlayerPrefKey);
    t.Field("setPlayerPrefType", &PlayerPrefResponse::setPlayerPrefType);
    t.Field("setPlayerPrefVal", &PlayerPrefResponse::setPlayerPrefVal);
}

bool PlayerPrefResponse::ExecuteAction() {
    // Without a key there is nowhere to write, so the run ends before the store is fetched and
    // without a log entry.
    if (setPlayerPrefKey.empty()) {
        return true;
    }
    engine::Preferences& store = engine::Preferences::Of(world());
    const int step = StepOf(setPlayerPrefVal);
    // A number that does not parse leaves the stored value as it was; validation reports it.
    const auto unparsed = [&](const char* kind) {
        world().log.Warning("'" + object().Path() + "': the preference value '" + setPlayerPrefVal +
                            "' is not " + kind + "; '" + setPlayerPrefKey + "' was left as it was");
    };
    switch (setPlayerPrefType) {
    case ParameterType::Int:
        if (step != 0) {
            // A step reads the stored number and writes it back: a stored 4 becomes 3 with "--".
            store.WriteInt(setPlayerPrefKey, store.ReadInt(setPlayerPrefKey) + step);
        } else if (const auto value = ParseInt(setPlayerPrefVal)) {
            store.WriteInt(setPlayerPrefKey, *value);
        } else {
            unparsed("an integer");
        }
        break;
    case ParameterType::Float:
        if (step != 0) {
            store.WriteFloat(setPlayerPrefKey,
                             store.ReadFloat(setPlayerPrefKey) + static_cast<float>(step));
        } else if (const auto value = ParseFloat(setPlayerPrefVal)) {
            store.WriteFloat(setPlayerPrefKey, *value);
        } else {
            unparsed("a number");
        }
        break;
    case ParameterType::String:
        // The step is ignored here, so "++" is stored as those two characters, and an empty text
        // is written as it is.
        store.WriteString(setPlayerPrefKey, setPlayerPrefVal);
        break;
    }
    // Also reached when the text did not parse; the warning in the log is the sole sign of that.
    return true;
}

void PlayerPrefResponse::Validation(engine::ValidationReport& report) const {
    if (setPlayerPrefKey.empty() && !setPlayerPrefVal.empty()) {
        report.Warn("You have entered a value to save to a player pref but you haven't specified "
                    "which player pref to save it to!");
    } else if (!setPlayerPrefKey.empty() && setPlayerPrefVal.empty()) {
        report.Warn("You have set the player pref key but the value to save in it is empty!");
    }
    // An empty text was dealt with above, and a step is handled before any parsing when the
    // response runs, so neither goes to the number checks below.
    if (setPlayerPrefVal.empty() || StepOf(setPlayerPrefVal) != 0) {
        return;
    }
    if (setPlayerPrefType == ParameterType::Int && !ParseInt(setPlayerPrefVal)) {
        report.Warn("Unable to parse player pref value to a integer. Make sure you have entered a "
                    "valid integer.");
    } else if (setPlayerPrefType == ParameterType::Float && !ParseFloat(setPlayerPrefVal)) {
        report.Warn("Unable to parse player pref value to a float. Make sure you have entered a "
                    "valid float.");
    }
}

} // namespace Quillon::Component
