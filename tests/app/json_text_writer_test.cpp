/*
 * Compares JsonTextWriter with the JSON library: for the same value both must give the same text
 * at each indent tried. Repaired builds a form the library can dump, because its default dump
 * throws on text that is not valid UTF-8, while the writer is handed the raw value. A second test
 * builds an object through single calls instead of handing over a whole value.
 */
#include "app/json_text_writer.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using nlohmann::json;

// The value as the dump must show it: every text, keys too, made valid UTF-8 first.
json Repaired(const json& value) {
    if (value.is_string()) {
        return engine::ValidUtf8(value.get_ref<const std::string&>());
    }
    if (value.is_array()) {
        json repaired = json::array();
        for (const json& item : value) {
            repaired.push_back(Repaired(item));
        }
        return repaired;
    }
    if (value.is_object()) {
        json repaired = json::object();
        for (const auto& [key, item] : value.items()) {
            // Items come in the byte order of the original keys, and a later one replaces an
            // earlier one with the same repaired key. In the last case below, the key spelled with
            // a backslash and the value 3 comes first, the raw byte 0xff with 1 comes after it, so
            // 1 stays.
            repaired[engine::ValidUtf8(key)] = Repaired(item);
        }
        return repaired;
    }
    return value;
}

std::string Written(const json& value, int indent) {
    std::string text;
    game_app::JsonTextWriter(text, indent).Value(value);
    return text;
}

TEST(JsonTextWriter, WritesEveryValueAsTheLibraryDumpsItsRepairedForm) {
    const json cases[] = {
        nullptr,
        true,
        json::object(),
        json::array(),
        {{"empty", json::object()}, {"none", json::array()}, {"deep", {{"a", {1, {2, 3}}}}}},
        // Whole numbers take a short way; the rest, and the largest, the library's digits.
        {0.0, -0.0, 1.0, -3.0, 100.0, 16777216.0, 999999999999999.0, 1e15, -1e16, 1e300},
        {0.1, -2.5, 1e-5, 0.3333333432674408, 123456.789, 5e-324},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()},
        {std::numeric_limits<std::int64_t>::min(), -1, 0, 42},
        json(std::numeric_limits<std::uint64_t>::max()),
        "quote \" backslash \\ controls \b\f\n\r\t \x01\x1f delete \x7f",
        "caf\xc3\xa9 \xf0\x9f\x8e\xae",
        "bad \377 and cut \xe2\x82",
        // A repaired key sorts anew, and one that becomes another's keeps the later value.
        {{"\xff", 1}, {"a", 2}, {"\\xff", 3}, {"z\x80", 4}},
    };
    for (const json& value : cases) {
        const json expected = Repaired(value);
        // An indent of -1 gives one line without added spaces, 0 gives line breaks without
        // indentation.
        for (const int indent : {-1, 0, 2, 4}) {
            SCOPED_TRACE(expected.dump() + " indent " + std::to_string(indent));
            EXPECT_EQ(Written(value, indent), expected.dump(indent));
        }
    }
}

TEST(JsonTextWriter, ObjectsWrittenPieceByPieceReadAsTheirValue) {
    for (const int indent : {-1, 2}) {
        std::string text;
        game_app::JsonTextWriter out(text, indent);
        out.BeginObject();
        out.Member("count", 3);
        out.Member("flag", false);
        // Key alone is for a value that follows in pieces; Member writes key and value together.
        out.Key("list");
        out.BeginArray();
        out.Text("one");
        out.BeginObject();
        out.EndObject();
        out.Value(json::array({1.5}));
        out.EndArray();
        out.Member("name", std::string("ti\xe9"));
        out.Member("value", json({{"x", 1}}));
        out.EndObject();
        // The library sorts the keys of an object, so the members above are written in
        // alphabetical order to give the same text.
        const json expected = {{"count", 3},
                               {"flag", false},
                               {"list", {"one", json::object(), {1.5}}},
                               {"name", "ti\\xe9"},
                               {"value", {{"x", 1}}}};
        EXPECT_EQ(text, expected.dump(indent));
    }
}

} // namespace
