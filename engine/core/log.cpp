#include "engine/core/log.h"

#include <algorithm>

namespace engine {

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "info";
}

void Log::Write(LogLevel level, const std::string& text) {
    lines_.push_back({frame_, level, text});
    if (sink_) {
        sink_(lines_.back());
    }
}

int Log::CountOf(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(),
                      [level](const LogLine& line) { return line.level == level; }));
}

bool Log::Contains(const std::string& fragment) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& line) {
        return line.text.find(fragment) != std::string::npos;
    });
}

} // namespace engine
