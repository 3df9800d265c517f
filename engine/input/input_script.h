#pragma once

#include "engine/input/input_system.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A file's input script could not be read; the text names the file, the place and what
// was expected.
class InputScriptError : public std::runtime_error {
public:
    explicit InputScriptError(const std::string& what) : std::runtime_error(what) {}
};

// Timed input for headless runs:
//   {"events": [{"time": 1.5, "key": "W", "down": true},
//               {"frame": 10, "mouse": [100, 100], "button": 0, "down": true},
//               {"time": 2.0, "touch": 1, "stage": "down", "position": [300, 200]}]}
// An event is due at the first frame whose number reaches its frame, or whose real time
// (seconds since the start, at the frame's end) reaches its time.
class InputScript {
public:
    // A file that is missing, not a plain file, above the file size limit or not valid JSON is
    // refused like a bad event, with the line and column of a syntax error.
    static InputScript ReadFile(const std::filesystem::path& file);
    static InputScript Parse(const nlohmann::json& data, const std::string& fileName);

    // Queues, in file order, every event that is due by this frame and not yet queued.
    void QueueDue(InputSystem& input, int frame, double realTime);
    bool finished() const { return queued_ == events_.size(); }

private:
    struct Event {
        int frame = -1;    // due by frame number, when not negative
        double time = 0.0; // else due by real time
        std::function<void(InputSystem&)> apply;
        bool queued = false;
        // The earliest frame and time among this event and those after it, so a scan
        // stops where nothing further can be due.
        int soonestFrame = 0;
        double soonestTime = 0.0;
    };
    static constexpr const char* kEventsKey = "events";

    static Event ParseEvent(const nlohmann::json& entry);
    static void CheckShape(const nlohmann::json& data, const std::string& fileName);
    // Reads the entry as the next event; its place is /events/<number>.
    void Add(const nlohmann::json& entry, const std::string& fileName);
    // Sets the soonest frame and time of every event once all are read.
    void Finish();

    std::vector<Event> events_;
    std::size_t queued_ = 0;
    std::size_t firstPending_ = 0; // every event before it is queued
};

} // namespace engine
