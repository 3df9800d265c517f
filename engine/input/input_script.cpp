#include "engine/input/input_script.h"

#include "engine/core/field_io.h"
#include "engine/core/field_traits.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <sstream>

namespace engine {

namespace {

// Input scripts hold no references.
class NoReferences : public FieldReader {
public:
    Entity* ReadRef(const nlohmann::json&, const RefTarget&) override {
        throw FieldError("expected no reference here");
    }
};

template <class T> T ReadValue(const nlohmann::json& entry, const char* key) {
    if (!entry.contains(key)) {
        throw FieldError(std::string("/") + key + ": missing");
    }
    T value{};
    NoReferences none;
    try {
        FieldTraits<T>::Read(value, entry[key], none);
    } catch (const FieldError& error) {
        throw FieldError(std::string("/") + key + ": " + error.what());
    }
    return value;
}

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
            throw FieldError("/" + key + ": unknown key; expected one of " + expected);
        }
    }
}

} // namespace

InputScript::Event InputScript::ParseEvent(const nlohmann::json& entry) {
    if (!entry.is_object()) {
        throw FieldError(": expected an event object");
    }
    Event event;
    if (entry.contains("frame") == entry.contains("time")) {
        throw FieldError(": expected either \"frame\" or \"time\"");
    }
    if (entry.contains("frame")) {
        event.frame = ReadValue<int>(entry, "frame");
    } else {
        event.time = ReadValue<float>(entry, "time");
    }

    if (entry.contains("key")) {
        CheckKeys(entry, {"frame", "time", "key", "down"});
        const Key key = ReadValue<Key>(entry, "key");
        const bool down = ReadValue<bool>(entry, "down");
        event.apply = [key, down](InputSystem& input) { input.QueueKey(key, down); };
    } else if (entry.contains("mouse") || entry.contains("button")) {
        CheckKeys(entry, {"frame", "time", "mouse", "button", "down"});
        const bool moves = entry.contains("mouse");
        const Vector2 position = moves ? ReadValue<Vector2>(entry, "mouse") : Vector2{};
        const bool presses = entry.contains("button");
        const int button = presses ? ReadValue<int>(entry, "button") : 0;
        const bool down = presses && ReadValue<bool>(entry, "down");
        if (presses && (button < 0 || button >= kMouseButtonCount)) {
            throw FieldError("/button: expected a mouse button from 0 to 2");
        }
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
            throw FieldError("/touch: expected a touch id from 1");
        }
        const TouchStage stage = ReadValue<TouchStage>(entry, "stage");
        const Vector2 position = ReadValue<Vector2>(entry, "position");
        event.apply = [=](InputSystem& input) { input.QueueTouch(id, stage, position); };
    } else {
        throw FieldError(": expected a \"key\", \"mouse\", \"button\" or \"touch\" event");
    }
    return event;
}

InputScript InputScript::Parse(const nlohmann::json& data, const std::string& fileName) {
    if (!data.is_object() || !data.contains("events") || !data["events"].is_array() ||
        data.size() != 1) {
        throw InputScriptError(fileName + ": /: expected {\"events\": [ ... ]}");
    }
    InputScript script;
    const nlohmann::json& events = data["events"];
    for (std::size_t i = 0; i < events.size(); ++i) {
        try {
            script.events_.push_back(ParseEvent(events[i]));
        } catch (const FieldError& error) {
            throw InputScriptError(fileName + ": /events/" + std::to_string(i) + error.what());
        }
    }
    int soonestFrame = std::numeric_limits<int>::max();
    double soonestTime = std::numeric_limits<double>::infinity();
    for (auto event = script.events_.rbegin(); event != script.events_.rend(); ++event) {
        if (event->frame >= 0) {
            soonestFrame = std::min(soonestFrame, event->frame);
        } else {
            soonestTime = std::min(soonestTime, event->time);
        }
        event->soonestFrame = soonestFrame;
        event->soonestTime = soonestTime;
    }
    return script;
}

InputScript InputScript::ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw InputScriptError(file.string() + ": cannot open the input script");
    }
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (data.is_discarded()) {
        throw InputScriptError(file.string() + ": expected valid JSON");
    }
    return Parse(data, file.string());
}

void InputScript::QueueDue(InputSystem& input, int frame, double realTime) {
    // Real times are sums of 1/fps; the tolerance keeps rounding from slipping a frame.
    constexpr double kTolerance = 1e-6;
    for (std::size_t i = firstPending_; i < events_.size(); ++i) {
        Event& event = events_[i];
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
    while (firstPending_ < events_.size() && events_[firstPending_].queued) {
        ++firstPending_;
    }
}

} // namespace engine
