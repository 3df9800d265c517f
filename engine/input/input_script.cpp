/*
 * Reads timed input events from JSON and feeds them to the input system as a run reaches their
 * frame or time. Both ReadFile and Parse check the shape, turn each entry into an event holding a
 * ready-made action, and call Finish, which must come last because it prepares the bounds that
 * QueueDue uses to stop early. Events may stand in any order of time in the file. QueueDue is then
 * called as the run advances and hands over each event once.
 */
#include "engine/input/input_script.h"

#include "engine/core/field_io.h"
#include "engine/core/field_traits.h"
#include "engine/core/file_text.h"
#include "engine/core/json_place.h"
#include "engine/core/json_text.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {

// Input scripts hold no references.
class NoReferences : public FieldReader {
public:
    Entity* ReadRef(const nlohmann::json&, const RefTarget&) override {
        throw FieldError("expected no reference here");
    }
};

// The key has to be checked first, since indexing a constant JSON object with a missing key is
// undefined. ReadWithin adds the key to the place named in an error.
template <class T> T ReadValue(const nlohmann::json& entry, const char* key) {
    if (!entry.contains(key)) {
        throw FieldError(PointerTo(key) + ": missing");
    }
    T value{};
    NoReferences none;
    ReadWithin(key, [&] { FieldTraits<T>::Read(value, entry[key], none); });
    return value;
}

// Refuses misspelt keys by name: with "dwon" in a key event, the error lists frame, time, key and
// down as the choices.
void CheckKeys(const nlohmann::json& entry, std::initializer_list<const char*> allowed) {
    for (const auto& [key, value] : entry.items()) {
        bool known = false;
        for (const char* name : allowed) {
            known = known || key == name;
        }
        if (!known) {
            std::string expected;
            for (const char* name : allowed) {
                expected += std::string(expected.empty() ? "" : ", ") + name;
            }
            throw FieldError(PointerTo(key) + ": unknown key; expected one of " + expected);
        }
    }
}

} // namespace

InputScript::Event InputScript::ParseEvent(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw FieldError("expected an event object");
    }
    Event event;
    // The two are equal when both keys are present or both are missing, and either case is
    // refused.
    if (entry.contains("frame") == entry.contains("time")) {
        throw FieldError("expected either \"frame\" or \"time\"");
    }
    if (entry.contains("frame")) {
        event.frame = ReadValue<int>(entry, "frame");
    } else {
        event.time = ReadValue<float>(entry, "time");
    }

    if (entry.contains("key")) {
        // The first kind found decides the allowed keys, so an entry that mixes "key" with "mouse"
        // is refused here. Checking before the values are read reports a misspelt key as unknown
        // and not as a missing one.
        CheckKeys(entry, {"frame", "time", "key", "down"});
        const Key key = ReadValue<Key>(entry, "key");
        const bool down = ReadValue<bool>(entry, "down");
        // The action keeps copies of the values, because it runs long after the JSON entry may be
        // gone.
        event.apply = [key, down](InputSystem& input) { input.QueueKey(key, down); };
    } else if (entry.contains("mouse") || entry.contains("button")) {
        CheckKeys(entry, {"frame", "time", "mouse", "button", "down"});
        const bool moves = entry.contains("mouse");
        const Vector2 position = moves ? ReadValue<Vector2>(entry, "mouse") : Vector2{};
        const bool presses = entry.contains("button");
        const int button = presses ? ReadValue<int>(entry, "button") : 0;
        // "down" is required only along with a button; a plain move does without it.
        const bool down = presses && ReadValue<bool>(entry, "down");
        if (presses && (button < 0 || button >= kMouseButtonCount)) {
            throw FieldError(PointerTo("button") + ": expected a mouse button from 0 to 2");
        }
        // One entry can both move and press; the move is queued first so that the press follows it
        // at the new position.
        event.apply = [=](InputSystem& input) {
            if (moves) {
                input.QueueMousePosition(position);
            }
            if (presses) {
                input.QueueMouseButton(button, down);
            }
        };
    } else if (entry.contains("touch")) {
        CheckKeys(entry, {"frame", "time", "touch", "stage", "position"});
        const int id = ReadValue<int>(entry, "touch");
        if (id < 1) {
            throw FieldError(PointerTo("touch") + ": expected a touch id from 1");
        }
        const TouchStage stage = ReadValue<TouchStage>(entry, "stage");
        const Vector2 position = ReadValue<Vector2>(entry, "position");
        event.apply = [=](InputSystem& input) { input.QueueTouch(id, stage, position); };
    } else {
        throw FieldError("expected a \"key\", \"mouse\", \"button\" or \"touch\" event");
    }
    return event;
}

void InputScript::CheckShape(const nlohmann::json& data, const std::string& fileName) {
    // The order of the tests matters: the value must be an object before a key is looked up, and
    // the key must exist before it is indexed. The size test makes "events" the only key allowed.
    if (!data.is_object() || !data.contains(kEventsKey) || !data[kEventsKey].is_array() ||
        data.size() != 1) {
        throw InputScriptError(fileName + ": /: expected {\"events\": [ ... ]}");
    }
}

void InputScript::Add(const nlohmann::json& entry, const std::string& fileName) {
    try {
        ReadWithin(kEventsKey, [&] {
            // The size before the push is the new event's index, so the first entry is reported at
            // /events/0.
            ReadWithin(std::to_string(events_.size()),
                       [&] { events_.push_back(ParseEvent(entry)); });
        });
    } catch (const FieldError& error) {
        throw InputScriptError(fileName + ": " + error.what());
    }
}

// Walks backwards so that each event gets the minimum over itself and all that follow. For frame
// 10, time 1.5 and frame 5 in file order, the last gets frame 5 and an infinite time, and the two
// before it get frame 5 and time 1.5.
void InputScript::Finish() {
    int soonestFrame = std::numeric_limits<int>::max();
    double soonestTime = std::numeric_limits<double>::infinity();
    for (auto event = events_.rbegin(); event != events_.rend(); ++event) {
        if (event->frame >= 0) {
            soonestFrame = std::min(soonestFrame, event->frame);
        } else {
            soonestTime = std::min(soonestTime, event->time);
        }
        event->soonestFrame = soonestFrame;
        event->soonestTime = soonestTime;
    }
}

InputScript InputScript::Parse(const nlohmann::json& data, const std::string& fileName) {
    CheckShape(data, fileName);
    InputScript script;
    for (const nlohmann::json& entry : data[kEventsKey]) {
        script.Add(entry, fileName);
    }
    script.Finish();
    return script;
}

InputScript InputScript::ReadFile(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    std::string text;
    try {
        text = ReadFileText(file);
    } catch (const FileTextError& error) {
        throw InputScriptError(fileName + ": " + error.what());
    }

    // Each event is read as soon as it is parsed and then dropped from the tree, which so
    // never holds the whole list.
    InputScript script;
    std::string topKey;
    bool inEvents = false;
    // Depth 1 is the level of the top object's keys and of the event list's brackets; depth 2 is
    // one whole entry of the list. Keys inside an event lie deeper and leave topKey alone.
    const auto readEvent = [&](int depth, nlohmann::json::parse_event_t step,
                               nlohmann::json& parsed) {
        using Step = nlohmann::json::parse_event_t;
        if (depth == 1 && step == Step::key) {
            topKey = parsed.get<std::string>();
        } else if (depth == 1 && (step == Step::array_start || step == Step::array_end)) {
            inEvents = step == Step::array_start && topKey == kEventsKey;
        } else if (inEvents && depth == 2 &&
                   (step == Step::object_end || step == Step::array_end || step == Step::value)) {
            script.Add(parsed, fileName);
            // Returning false drops the entry from the tree.
            return false;
        }
        return true;
    };
    nlohmann::json rest;
    try {
        rest = ParseJson(text, readEvent);
    } catch (const JsonSyntaxError& error) {
        throw InputScriptError(fileName + ": " + error.place() + ": " + error.what());
    }
    // The events are gone from the tree by now, but their emptied array remains, so the shape can
    // still be checked.
    CheckShape(rest, fileName);
    script.Finish();
    return script;
}

void InputScript::QueueDue(InputSystem& input, int frame, double realTime) {
    // Real times are sums of 1/fps; the tolerance keeps rounding from slipping a frame.
    constexpr double kTolerance = 1e-6;
    for (std::size_t i = firstPending_; i < events_.size(); ++i) {
        Event& event = events_[i];
        // Both bounds must lie ahead before the scan may stop, since a later event can come due by
        // either one. The tolerance matches the one in the due test; without it, the scan could
        // stop short of an event that is due.
        if (event.soonestFrame > frame && event.soonestTime > realTime + kTolerance) {
            break;
        }
        const bool due =
            event.frame >= 0 ? event.frame <= frame : event.time <= realTime + kTolerance;
        if (!event.queued && due) {
            event.queued = true;
            ++queued_;
            event.apply(input);
        }
    }
    // An event still waiting holds this index back even when later ones are queued; their flags
    // keep them from being queued twice when the next scan passes them again.
    while (firstPending_ < events_.size() && events_[firstPending_].queued) {
        ++firstPending_;
    }
}

} // namespace engine
