/*
 * Turns typed values into JSON and back and copies them between objects, with the code chosen at
 * compile time from the value's type. Lists and maps call the traits of their element type, so
 * kinds nest. References go through the FieldWriter and FieldReader passed down, and copying takes
 * a CloneMap that redirects them to cloned entities. A value that does not fit throws FieldError.
 * Lists and maps are read into a temporary first, so a failure leaves the target as it was.
 */
#pragma once

#include "common/math.h"
#include "engine/core/field_io.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <array>
#include <concepts>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// How a value of each field kind is written, read and copied. One specialisation a kind;
// scene loading, the dump and cloning all go through these.
template <class T> struct FieldTraits;

// Null stands for NaN and infinity, which JSON cannot express.
nlohmann::json FloatToJson(float value);
float JsonToFloat(const nlohmann::json& value);
int JsonToInt(const nlohmann::json& value);
// The result has exactly count entries; kind goes only into the error text.
std::vector<float> JsonToFloats(const nlohmann::json& value, std::size_t count, const char* kind);

// Plain values copy as they are.
template <class T> struct PlainCopy {
    // The clone map is ignored, so this suits only types that hold no reference to an entity.
    static void Copy(T& destination, const T& source, const CloneMap&) { destination = source; }
};

template <> struct FieldTraits<bool> : PlainCopy<bool> {
    static const char* Kind() { return "bool"; }
    static nlohmann::json Write(bool value, FieldWriter&) { return value; }
    static void Read(bool& value, const nlohmann::json& json, FieldReader&) {
        // No conversion is tried: 0, 1 and the text "true" are refused.
        if (!json.is_boolean()) {
            throw FieldError("expected true or false");
        }
        value = json.get<bool>();
    }
};

template <> struct FieldTraits<int> : PlainCopy<int> {
    static const char* Kind() { return "int"; }
    static nlohmann::json Write(int value, FieldWriter&) { return value; }
    static void Read(int& value, const nlohmann::json& json, FieldReader&) {
        value = JsonToInt(json);
    }
};

template <> struct FieldTraits<float> : PlainCopy<float> {
    static const char* Kind() { return "float"; }
    static nlohmann::json Write(float value, FieldWriter&) { return FloatToJson(value); }
    static void Read(float& value, const nlohmann::json& json, FieldReader&) {
        value = JsonToFloat(json);
    }
};

template <> struct FieldTraits<std::string> : PlainCopy<std::string> {
    static const char* Kind() { return "string"; }
    static nlohmann::json Write(const std::string& value, FieldWriter&) { return value; }
    static void Read(std::string& value, const nlohmann::json& json, FieldReader&) {
        if (!json.is_string()) {
            throw FieldError("expected a string");
        }
        value = json.get<std::string>();
    }
};

// Fixed-size float groups: vectors, rotations and colours are written as arrays.
template <class T, std::size_t N, const char* KindName> struct FloatGroupTraits : PlainCopy<T> {
    static const char* Kind() { return KindName; }
    static nlohmann::json Write(const T& value, FieldWriter&) {
        // Relies on T being N floats in a row, with no padding or other member before them; the
        // array follows their order in memory.
        const float* components = reinterpret_cast<const float*>(&value);
        nlohmann::json json = nlohmann::json::array();
        for (std::size_t i = 0; i < N; ++i) {
            json.push_back(FloatToJson(components[i]));
        }
        return json;
    }
    static void Read(T& value, const nlohmann::json& json, FieldReader&) {
        // The whole list is checked before the copy, so a bad entry leaves value unchanged.
        const std::vector<float> components = JsonToFloats(json, N, KindName);
        std::copy(components.begin(), components.end(), reinterpret_cast<float*>(&value));
    }
};

// Named arrays rather than literals, because a string literal cannot be a template argument.
inline constexpr char kVector2Kind[] = "Vector2";
inline constexpr char kVector3Kind[] = "Vector3";
inline constexpr char kVector4Kind[] = "Vector4";
inline constexpr char kQuaternionKind[] = "Quaternion";
inline constexpr char kColorKind[] = "Color";

// N must match the number of floats in the type: a larger one would reach past the object, a
// smaller one would leave components out.
template <> struct FieldTraits<Vector2> : FloatGroupTraits<Vector2, 2, kVector2Kind> {};
template <> struct FieldTraits<Vector3> : FloatGroupTraits<Vector3, 3, kVector3Kind> {};
template <> struct FieldTraits<Vector4> : FloatGroupTraits<Vector4, 4, kVector4Kind> {};
template <> struct FieldTraits<Quaternion> : FloatGroupTraits<Quaternion, 4, kQuaternionKind> {};
template <> struct FieldTraits<Color> : FloatGroupTraits<Color, 4, kColorKind> {};

// Enumerations list their members once, by specialising EnumNames:
//   template <> struct engine::EnumNames<Common::State> {
//       static constexpr std::array entries{EnumEntry<Common::State>{Common::State::IDLE, "IDLE"},
//       ...};
//   };
template <class E> struct EnumEntry {
    E value;
    // Held as a pointer, so the text must live as long as the table, as a literal does.
    const char* name;
};
// Declared without a body, so an enum with no specialisation fails NamedEnum and does not get the
// enum traits below.
template <class E> struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::entries;
};

// The first match wins: when two entries share a value, the earlier name is the one written. Null
// means that the value is not in the table.
template <NamedEnum E> const char* EnumName(E value) {
    for (const auto& entry : EnumNames<E>::entries) {
        if (entry.value == value) {
            return entry.name;
        }
    }
    return nullptr;
}

template <NamedEnum E> struct FieldTraits<E> : PlainCopy<E> {
    static std::string Kind() { return "enum " + TypeNameOf<E>(); }
    static nlohmann::json Write(E value, FieldWriter&) {
        if (const char* name = EnumName(value)) {
            return name;
        }
        // A value outside the table is written as its number; Read takes back only numbers that
        // are in the table.
        return static_cast<long long>(value);
    }
    // By name or by number, either of them a member's.
    static void Read(E& value, const nlohmann::json& json, FieldReader&) {
        // Points into json, without copying the string; null means that the entries are compared
        // by number instead.
        const std::string* name = json.is_string() ? &json.get_ref<const std::string&>() : nullptr;
        for (const auto& entry : EnumNames<E>::entries) {
            if (name != nullptr ? *name == entry.name : IsNumberOf(json, entry.value)) {
                value = entry.value;
                return;
            }
        }
        std::string members;
        for (const auto& entry : EnumNames<E>::entries) {
            members += (members.empty() ? "" : ", ") + std::string(entry.name);
        }
        throw FieldError("expected one of " + members + " (or its number)");
    }

private:
    // Compared whole, so a number past the range of E is no member rather than cut short.
    static bool IsNumberOf(const nlohmann::json& json, E member) {
        // For an enum stored as unsigned char, 256 cast to that type would become 0 and match a
        // member of value 0. cmp_equal compares the full values, and also gets a negative against
        // an unsigned number right.
        const auto number = static_cast<std::underlying_type_t<E>>(member);
        if (json.is_number_unsigned()) {
            return std::cmp_equal(json.get<unsigned long long>(), number);
        }
        // A number stored as floating point, such as 1.0, matches no member, although JsonToInt
        // would take it.
        return json.is_number_integer() && std::cmp_equal(json.get<long long>(), number);
    }
};

template <class T> struct FieldTraits<Ref<T>> {
    static std::string Kind() { return "reference to " + TypeNameOf<T>(); }
    static nlohmann::json Write(const Ref<T>& value, FieldWriter& writer) {
        return writer.WriteRef(value.Get());
    }
    static void Read(Ref<T>& value, const nlohmann::json& json, FieldReader& reader) {
        // One target for each T, built on first use; through accepts a reader can test a candidate
        // without knowing T.
        static const RefTarget target{TypeNameOf<T>(), [](const Entity* candidate) {
                                          return dynamic_cast<const T*>(candidate) != nullptr;
                                      }};
        // The cast is unchecked: it depends on ReadRef returning null or an entity that passes
        // accepts.
        value = Ref<T>(static_cast<T*>(reader.ReadRef(json, target)));
    }
    static void Copy(Ref<T>& destination, const Ref<T>& source, const CloneMap& clones) {
        // When a template with objects A and B is cloned to A2 and B2, a reference from A to B
        // becomes one from A2 to B2. A target that is not in the map is kept, so the copy and its
        // source share it. The cast relies on a clone having the type of its original.
        const auto found = clones.find(source.Get());
        destination = found == clones.end() ? source : Ref<T>(static_cast<T*>(found->second));
    }
};

template <class T> struct FieldTraits<std::vector<T>> {
    static std::string Kind() { return std::string("list of ") + FieldTraits<T>::Kind(); }
    static nlohmann::json Write(const std::vector<T>& values, FieldWriter& writer) {
        nlohmann::json json = nlohmann::json::array();
        for (const T& value : values) {
            json.push_back(FieldTraits<T>::Write(value, writer));
        }
        return json;
    }
    static void Read(std::vector<T>& values, const nlohmann::json& json, FieldReader& reader) {
        if (!json.is_array()) {
            throw FieldError("expected a list");
        }
        // Elements start value-initialised, so record fields that the data leaves out get their
        // defaults, not what values held before.
        std::vector<T> read(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            try {
                FieldTraits<T>::Read(read[i], json[i], reader);
            } catch (const FieldError& error) {
                // Nested lists build up a path from the outside in, such as "entry 2: entry 0:
                // expected a number".
                throw FieldError("entry " + std::to_string(i) + ": " + error.what());
            }
        }
        values = std::move(read);
    }
    static void Copy(std::vector<T>& destination, const std::vector<T>& source,
                     const CloneMap& clones) {
        // Copied element by element rather than assigned, so that references inside are redirected
        // through clones.
        destination.resize(source.size());
        for (std::size_t i = 0; i < source.size(); ++i) {
            FieldTraits<T>::Copy(destination[i], source[i], clones);
        }
    }
};

// A map keyed by a 32-bit id, written as an object whose keys are the ids in decimal.
template <class V> struct FieldTraits<std::map<int, V>> {
    static std::string Kind() { return "map from int to " + std::string(FieldTraits<V>::Kind()); }
    static nlohmann::json Write(const std::map<int, V>& values, FieldWriter& writer) {
        nlohmann::json json = nlohmann::json::object();
        for (const auto& [key, value] : values) {
            json[std::to_string(key)] = FieldTraits<V>::Write(value, writer);
        }
        return json;
    }
    static void Read(std::map<int, V>& values, const nlohmann::json& json, FieldReader& reader) {
        if (!json.is_object()) {
            throw FieldError("expected an object keyed by integer ids");
        }
        std::map<int, V> read;
        for (const auto& [key, item] : json.items()) {
            std::size_t used = 0;
            int id = 0;
            try {
                id = std::stoi(key, &used);
            } catch (const std::exception&) {
                // stoi throws on text without a number and on a number beyond an int; 0 sends both
                // to the refusal below.
                used = 0;
            }
            // stoi stops at the first character it cannot use: "12ab" gives used = 2 against a
            // size of 4 and is refused.
            if (used == 0 || used != key.size()) {
                throw FieldError("the key '" + key + "' is not an integer id");
            }
            // read[id] creates the entry, which is then filled. The keys "7" and "07" give the
            // same id, so the second is read over the first.
            FieldTraits<V>::Read(read[id], item, reader);
        }
        values = std::move(read);
    }
    static void Copy(std::map<int, V>& destination, const std::map<int, V>& source,
                     const CloneMap& clones) {
        // Entries that source lacks must go. The two have to be different maps, since source is
        // read after the clear.
        destination.clear();
        for (const auto& [key, value] : source) {
            FieldTraits<V>::Copy(destination[key], value, clones);
        }
    }
};

// A running routine: shown as its id, or null when there is none. A copy runs nothing, and
// scene data cannot name a routine.
template <> struct FieldTraits<RoutineHandle> {
    static const char* Kind() { return "routine handle"; }
    static nlohmann::json Write(RoutineHandle value, FieldWriter&) {
        return value ? nlohmann::json(value.id) : nlohmann::json(nullptr);
    }
    static void Read(RoutineHandle& value, const nlohmann::json& json, FieldReader&) {
        if (!json.is_null()) {
            throw FieldError("a routine handle can only be null in scene data");
        }
        value = {};
    }
    static void Copy(RoutineHandle& destination, const RoutineHandle&, const CloneMap&) {
        // Keeping the id would leave the copy with a handle to the original's routine.
        destination = {};
    }
};

template <class T>
concept FieldKind = requires(T& value, const T& constValue, const nlohmann::json& json,
                             FieldWriter& writer, FieldReader& reader, const CloneMap& clones) {
    // Only the declarations are checked, not the bodies: a list of an unsupported type passes here
    // and fails to compile once its functions are used.
    FieldTraits<T>::Kind();
    FieldTraits<T>::Write(constValue, writer);
    FieldTraits<T>::Read(value, json, reader);
    FieldTraits<T>::Copy(value, constValue, clones);
};

} // namespace engine
