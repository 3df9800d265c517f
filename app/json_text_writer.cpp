/*
 * Builds JSON text in one pass by appending to the caller's string. A stack with one count for
 * each open object or array decides where commas and line breaks go, and a key sets a flag that
 * lets its value follow directly. Values of every kind go through that same preparation before
 * their own bytes are written. Begin and end calls must pair up and a key must be followed by its
 * value, since the nesting is not checked here.
 */
#include "app/json_text_writer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>

namespace game_app {

namespace {

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// For each byte, whether a text writes it as an escape: quotes, backslashes and controls.
constexpr std::array<bool, 256> kEscaped = [] {
    std::array<bool, 256> escaped{};
    // Bytes from 0x80 up stay false: they belong to UTF-8 sequences, which go out unchanged.
    for (int c = 0; c < 0x20; ++c) {
        escaped[c] = true;
    }
    escaped['"'] = true;
    escaped['\\'] = true;
    return escaped;
}();

// The escape the library writes for one of those bytes.
std::string_view EscapeOf(unsigned char c, std::array<char, 6>& scratch) {
    switch (c) {
    case '"':
        return "\\\"";
    case '\\':
        return "\\\\";
    case '\b':
        return "\\b";
    case '\f':
        return "\\f";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    case '\t':
        return "\\t";
    default:
        break;
    }
    constexpr char kHexDigits[] = "0123456789abcdef";
    scratch = {'\\', 'u', '0', '0', kHexDigits[c >> 4], kHexDigits[c & 0xF]};
    // The view points into the caller's scratch buffer, so it must be used before the next call
    // overwrites it.
    return {scratch.data(), scratch.size()};
}

template <class N> void AppendDigits(std::string& out, N value) {
    // The longest 64-bit integers take 20 characters, sign included, so the conversion cannot run
    // out of room.
    std::array<char, 24> digits{};
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    out.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

} // namespace

void JsonTextWriter::NewLine(std::size_t depth) {
    out_ += '\n';
    out_.append(depth * static_cast<std::size_t>(indent_), ' ');
}

void JsonTextWriter::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // With nothing open this is the top-level value, which gets neither comma nor line break.
    if (counts_.empty()) {
        return;
    }
    // Tests and counts in one step: the first entry sees 0 and gets no comma, the second sees 1
    // and does. In an object it is the key that is counted, because its value returns early above.
    if (counts_.back()++ > 0) {
        out_ += ',';
    }
    if (indent_ >= 0) {
        NewLine(counts_.size());
    }
}

void JsonTextWriter::Open(char bracket) {
    // The bracket is itself an entry of the enclosing container, so it is prepared before its own
    // count is pushed; the other way round it would be counted inside itself.
    BeforeValue();
    out_ += bracket;
    counts_.push_back(0);
}

void JsonTextWriter::Close(char bracket) {
    // Read before the pop discards it. An empty container closes on the same line, as {} or [].
    // Otherwise the pop comes first, so the closing bracket is indented to the parent's depth:
    // with indent 2, one nested in the outermost object closes after two spaces.
    const bool empty = counts_.back() == 0;
    counts_.pop_back();
    if (indent_ >= 0 && !empty) {
        NewLine(counts_.size());
    }
    out_ += bracket;
}

void JsonTextWriter::BeginObject() {
    Open('{');
}

void JsonTextWriter::EndObject() {
    Close('}');
}

void JsonTextWriter::BeginArray() {
    Open('[');
}

void JsonTextWriter::EndArray() {
    Close(']');
}

void JsonTextWriter::Key(std::string_view key) {
    BeforeValue();
    Quoted(key);
    out_ += indent_ >= 0 ? ": " : ":";
    afterKey_ = true;
}

void JsonTextWriter::Text(std::string_view text) {
    BeforeValue();
    Quoted(text);
}

void JsonTextWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
}

void JsonTextWriter::Integer(std::int64_t value) {
    BeforeValue();
    AppendDigits(out_, value);
}

void JsonTextWriter::Float(double value) {
    BeforeValue();
    if (!std::isfinite(value)) {
        // JSON has no notation for infinity or NaN.
        out_ += "null";
        return;
    }
    // A whole number the library writes as its digits and ".0" (up to 15 digits); that is
    // most numbers of a scene, and its general routine is slow.
    if (value == 0.0) {
        // Zero has its own branch because the integer cast below would lose the sign of -0.0.
        out_ += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // Below 1e15 the cast to a 64-bit integer is exact, so 42.0 is written as 42 and then .0.
    // Larger whole numbers and fractions go to the library's routine.
    if (std::trunc(value) == value && std::fabs(value) < 1e15) {
        AppendDigits(out_, static_cast<std::int64_t>(value));
        out_ += ".0";
        return;
    }
    // The library's own shortest digits, so a number reads as its dump() writes it.
    std::array<char, 64> digits{};
    char* end = nlohmann::detail::to_chars(digits.data(), digits.data() + digits.size(), value);
    out_.append(digits.data(), static_cast<std::size_t>(end - digits.data()));
}

void JsonTextWriter::Quoted(std::string_view text) {
    // Outside bytes are rare: only a text with bytes past ASCII can need the repair.
    std::string repaired;
    if (!IsAscii(text)) {
        // The repaired string is declared outside this block because the view points into it until
        // the function ends.
        repaired = engine::ValidUtf8(text);
        text = repaired;
    }
    out_ += '"';
    std::array<char, 6> scratch{};
    std::size_t plain = 0; // start of the bytes not yet written
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Plain bytes are copied in runs, not one at a time: for ab"c this writes ab and then the
        // escape, and the last append after the loop writes c.
        if (kEscaped[c]) {
            out_.append(text.substr(plain, i - plain));
            out_.append(EscapeOf(c, scratch));
            plain = i + 1;
        }
    }
    out_.append(text.substr(plain));
    out_ += '"';
}

void JsonTextWriter::Value(const nlohmann::json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
    case Type::null:
    case Type::discarded:
        BeforeValue();
        out_ += "null";
        return;
    case Type::boolean:
        Bool(value.get<bool>());
        return;
    case Type::number_integer:
        Integer(value.get<std::int64_t>());
        return;
    case Type::number_unsigned:
        BeforeValue();
        // Handled apart from signed integers because a value above the signed 64-bit maximum would
        // turn negative on the way through Integer.
        AppendDigits(out_, value.get<std::uint64_t>());
        return;
    case Type::number_float:
        Float(value.get<double>());
        return;
    case Type::string:
        Text(value.get_ref<const std::string&>());
        return;
    case Type::binary:
        // Text appended before this throw stays in the output string.
        throw std::invalid_argument("binary values have no JSON text");
    case Type::array:
        BeginArray();
        for (const nlohmann::json& item : value) {
            Value(item);
        }
        EndArray();
        return;
    case Type::object:
        break;
    }
    BeginObject();
    // ASCII keys need no repair, so their stored order still holds and they can be written
    // straight from the object.
    const bool keysAscii = std::all_of(value.items().begin(), value.items().end(),
                                       [](const auto& item) { return IsAscii(item.key()); });
    if (keysAscii) {
        for (const auto& [key, item] : value.items()) {
            Key(key);
            Value(item);
        }
    } else {
        // Repaired keys sort anew, and two that become one keep the later value.
        std::map<std::string, const nlohmann::json*> repaired;
        for (const auto& [key, item] : value.items()) {
            // The map holds pointers into the value being written, so no subtree is copied.
            repaired[engine::ValidUtf8(key)] = &item;
        }
        for (const auto& [key, item] : repaired) {
            Key(key);
            Value(*item);
        }
    }
    EndObject();
}

} // namespace game_app
