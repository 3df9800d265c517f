#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game_app {

// Writes JSON text straight into a string, byte for byte as nlohmann's dump() writes the same
// value, compact or indented, with every text (keys too) made valid UTF-8 as it is written:
// bytes that are not become \xNN. Keys go out in the order they are given, so a caller that
// writes objects itself gives them in sorted order, as the library's objects keep them.
class JsonTextWriter {
public:
    // An indent below 0 writes compact text, as dump() without arguments does.
    JsonTextWriter(std::string& out, int indent) : out_(out), indent_(indent) {}

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();
    void Key(std::string_view key);

    void Text(std::string_view text);
    void Bool(bool value);
    void Integer(std::int64_t value);
    void Value(const nlohmann::json& value);

    template <class T> void Member(std::string_view key, const T& value) {
        Key(key);
        // The library's value first: it converts to almost anything.
        if constexpr (std::is_same_v<T, nlohmann::json>) {
            Value(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            Bool(value);
        } else if constexpr (std::is_integral_v<T>) {
            Integer(value);
        } else {
            Text(value);
        }
    }

private:
    // The separator and the line break before a value, or nothing right after its key.
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);
    void NewLine(std::size_t depth);
    void Quoted(std::string_view text);
    void Float(double value);

    std::string& out_;
    int indent_;
    std::vector<int> counts_; // values written so far in each open object or array
    bool afterKey_ = false;
};

} // namespace game_app
