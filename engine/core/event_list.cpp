/*
 * Raises an event to its listeners: first the bindings, which call a named method on an object
 * with a stored argument, then the functions added in code. Bindings are also written to and read
 * from JSON, and have their references remapped when copied; the functions take no part in either.
 * The layer mask reader at the end works apart from them.
 */
#include "engine/core/event_list.h"

#include "engine/core/world.h"

namespace engine {

void EventList::Raise(World& world) const {
    // Copies, so a listener may change the list it was called from.
    const std::vector<Binding> boundNow = bindings;
    // Taken before the first binding runs, so a function added during this raise is first heard at
    // the next one, and one removed during it is still called.
    const std::vector<std::function<void()>> listenersNow = listeners_;
    for (const Binding& binding : boundNow) {
        SceneObject* target = binding.target.Get();
        // A target that no longer exists costs only its own call; the bindings after it still run.
        if (target == nullptr) {
            world.log.Error("missing reference to the target of a listener of " + binding.method);
            continue;
        }
        target->Call(binding.method, binding.argument, MessageReceiver::Required);
    }
    for (const auto& listener : listenersNow) {
        try {
            // An error is reported with no owner, since a plain function belongs to no component,
            // and the loop goes on.
            listener();
        } catch (const std::exception& error) {
            world.ReportError(nullptr, "an event listener", error.what());
        }
    }
}

namespace {

// The key keeps int 1 and float 1 apart when read back, which the bare number might not.
nlohmann::json WriteArgument(const MessageArg& argument, FieldWriter& writer) {
    if (const int* number = std::get_if<int>(&argument)) {
        return {{"int", *number}};
    }
    if (const float* number = std::get_if<float>(&argument)) {
        return {{"float", FloatToJson(*number)}};
    }
    if (const bool* flag = std::get_if<bool>(&argument)) {
        return {{"bool", *flag}};
    }
    if (const std::string* text = std::get_if<std::string>(&argument)) {
        return {{"string", *text}};
    }
    if (const Ref<SceneObject>* object = std::get_if<Ref<SceneObject>>(&argument)) {
        return {{"object", writer.WriteRef(object->Get())}};
    }
    return nullptr;
}

// An argument is written with its kind: {"int": 3}, {"float": 0.5}, {"string": "x"},
// {"bool": true} or {"object": <reference>}.
MessageArg ReadArgument(const nlohmann::json& json, FieldReader& reader) {
    if (json.is_null()) {
        return {};
    }
    // Exactly one key is accepted, so {"int": 3, "bool": true} is refused rather than one being
    // picked, and begin() below has an entry to read.
    if (!json.is_object() || json.size() != 1) {
        throw FieldError("expected an argument such as {\"int\": 3}, {\"float\": 0.5}, "
                         "{\"string\": \"text\"}, {\"bool\": true} or {\"object\": ...}");
    }
    // Through the object's own iterator: the pair of items() would not outlive this line.
    const std::string kind = json.begin().key();
    const nlohmann::json& value = json.begin().value();
    if (kind == "int") {
        return JsonToInt(value);
    }
    if (kind == "float") {
        return JsonToFloat(value);
    }
    if (kind == "bool") {
        bool flag = false;
        FieldTraits<bool>::Read(flag, value, reader);
        return flag;
    }
    if (kind == "string") {
        std::string text;
        FieldTraits<std::string>::Read(text, value, reader);
        return text;
    }
    if (kind == "object") {
        Ref<SceneObject> object;
        FieldTraits<Ref<SceneObject>>::Read(object, value, reader);
        return object;
    }
    throw FieldError("unknown argument kind '" + kind + "'");
}

} // namespace

nlohmann::json FieldTraits<EventList>::Write(const EventList& value, FieldWriter& writer) {
    nlohmann::json json = nlohmann::json::array();
    for (const EventList::Binding& binding : value.bindings) {
        nlohmann::json entry = {{"target", writer.WriteRef(binding.target.Get())},
                                {"method", binding.method}};
        // An empty argument leaves the key out, and Read then keeps the binding's default.
        if (!std::holds_alternative<std::monostate>(binding.argument)) {
            entry["argument"] = WriteArgument(binding.argument, writer);
        }
        json.push_back(entry);
    }
    return json;
}

void FieldTraits<EventList>::Read(EventList& value, const nlohmann::json& json,
                                  FieldReader& reader) {
    if (!json.is_array()) {
        throw FieldError("expected a list of listeners {\"target\": ..., \"method\": ...}");
    }
    // Gathered aside and moved in at the end, so an error in a later entry leaves the old bindings
    // as they were.
    std::vector<EventList::Binding> bindings;
    for (const nlohmann::json& entry : json) {
        // The order of these tests matters: the entry is const, so [] may be used only on a key
        // known to exist.
        if (!entry.is_object() || !entry.contains("target") || !entry.contains("method") ||
            !entry["method"].is_string()) {
            throw FieldError("expected a listener {\"target\": ..., \"method\": \"Name\"}");
        }
        // A misspelt key such as "arguments" is refused here instead of being silently dropped.
        for (const auto& [key, item] : entry.items()) {
            if (key != "target" && key != "method" && key != "argument") {
                throw FieldError("unknown listener key '" + key + "'");
            }
        }
        EventList::Binding binding;
        FieldTraits<Ref<SceneObject>>::Read(binding.target, entry["target"], reader);
        binding.method = entry["method"].get<std::string>();
        if (entry.contains("argument")) {
            binding.argument = ReadArgument(entry["argument"], reader);
        }
        bindings.push_back(std::move(binding));
    }
    value.bindings = std::move(bindings);
}

void FieldTraits<EventList>::Copy(EventList& destination, const EventList& source,
                                  const CloneMap& clones) {
    // The copied bindings still hold the source's references, so each target and object argument
    // is then put through the clone map in place.
    destination.bindings = source.bindings;
    for (EventList::Binding& binding : destination.bindings) {
        FieldTraits<Ref<SceneObject>>::Copy(binding.target, binding.target, clones);
        if (auto* object = std::get_if<Ref<SceneObject>>(&binding.argument)) {
            FieldTraits<Ref<SceneObject>>::Copy(*object, *object, clones);
        }
    }
}

void FieldTraits<LayerMask>::Read(LayerMask& value, const nlohmann::json& json, FieldReader&) {
    // A number is taken as the finished mask, so -1 sets every bit.
    if (json.is_number_integer()) {
        value.value = json.get<int>();
        return;
    }
    if (json.is_array()) {
        // Unsigned, so layer 31 can set the top bit. The list [0, 3] gives 1 + 8 = 9, a repeated
        // layer changes nothing, and an empty list gives 0.
        unsigned bits = 0;
        for (const nlohmann::json& layer : json) {
            // The integer test comes first, so text never reaches get<int>(), which would throw
            // the library's own error instead of a FieldError.
            if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31) {
                throw FieldError("expected layer numbers from 0 to 31");
            }
            bits |= 1u << layer.get<int>();
        }
        value.value = static_cast<int>(bits);
        return;
    }
    throw FieldError("expected a layer mask as a number or a list of layers");
}

} // namespace engine
