#pragma once

#include "engine/core/field_traits.h"
#include "engine/core/message.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

class World;

// Listeners of an event: bindings from scene data (target object, method, optional argument)
// and functions added in code. Invoking calls them all in order; an error in one is logged
// and the rest still run.
class EventList {
public:
    struct Binding {
        Ref<SceneObject> target;
        std::string method;
        MessageArg argument;
    };

    std::vector<Binding> bindings;

    void Listen(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
    void ClearListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return bindings.size() + listeners_.size(); }

    void Raise(World& world) const;

private:
    std::vector<std::function<void()>> listeners_;
};

template <> struct FieldTraits<EventList> {
    static const char* Kind() { return "event list"; }
    static nlohmann::json Write(const EventList& value, FieldWriter& writer);
    static void Read(EventList& value, const nlohmann::json& json, FieldReader& reader);
    // Copies the bindings only: listeners added in code belong to the original.
    static void Copy(EventList& destination, const EventList& source, const CloneMap& clones);
};

// A set of layers, 32 bits; the default holds every layer.
struct LayerMask {
    int value = -1;

    bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (static_cast<unsigned>(value) >> layer & 1u) != 0;
    }
    static LayerMask Of(std::initializer_list<int> layers) {
        unsigned bits = 0;
        for (int layer : layers) {
            bits |= 1u << layer;
        }
        return {static_cast<int>(bits)};
    }
};

// Written as the mask's number; read from a number or from a list of layer numbers.
template <> struct FieldTraits<LayerMask> : PlainCopy<LayerMask> {
    static const char* Kind() { return "layer mask"; }
    static nlohmann::json Write(LayerMask value, FieldWriter&) { return value.value; }
    static void Read(LayerMask& value, const nlohmann::json& json, FieldReader&);
};

} // namespace engine
