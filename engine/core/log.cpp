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

namespace {

// The length of the well-formed UTF-8 sequence at the start of the text, 0 when there is none
// (a stray continuation byte, a lead byte that can start nothing, an overlong form, a surrogate,
// a code point past U+10FFFF, or a sequence cut short).
std::size_t SequenceLength(std::string_view text) {
    const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80; // the second byte's range
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string ValidUtf8(std::string_view text) {
    constexpr char kHexDigits[] = "0123456789abcdef";
    std::string valid;
    valid.reserve(text.size());
    while (!text.empty()) {
        const std::size_t length = SequenceLength(text);
        if (length > 0) {
            valid.append(text.substr(0, length));
            text.remove_prefix(length);
            continue;
        }
        const auto bad = static_cast<unsigned char>(text.front());
        valid += "\\x";
        valid += kHexDigits[bad >> 4];
        valid += kHexDigits[bad & 0xF];
        text.remove_prefix(1);
    }
    return valid;
}

void Log::Write(LogLevel level, const std::string& text) {
    lines_.push_back({frame_, level, ValidUtf8(text)});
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
