#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// The text as valid UTF-8: each byte that is not part of a well-formed sequence is written
// as \xNN (hex), so file names and other outside bytes can go into the log and the dump.
std::string ValidUtf8(std::string_view text);

struct LogLine {
    int frame = 0;
    LogLevel level = LogLevel::Info;
    std::string text;
};

// The engine's log: every line is kept (the state dump shows them all) and may be
// echoed to a sink, such as the terminal. Lines are kept as valid UTF-8.
class Log {
public:
    void Info(const std::string& text) { Write(LogLevel::Info, text); }
    void Warning(const std::string& text) { Write(LogLevel::Warning, text); }
    void Error(const std::string& text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, const std::string& text);

    const std::vector<LogLine>& lines() const { return lines_; }
    int CountOf(LogLevel level) const;
    bool Contains(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

    void SetFrame(int frame) { frame_ = frame; }
    void SetSink(std::function<void(const LogLine&)> sink) { sink_ = std::move(sink); }

private:
    std::vector<LogLine> lines_;
    std::function<void(const LogLine&)> sink_;
    int frame_ = 0;
};

} // namespace engine
