#include "engine/core/field_edit.h"

#include "engine/core/component.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A value with references in it cannot be put back by hand, so such a field is not edited.
class PlainValueWriter final : public FieldWriter {
public:
    nlohmann::json WriteRef(const Entity* target) override {
        if (target != nullptr) {
            throw FieldError("it holds references, which cannot be typed in");
        }
        return nullptr;
    }
};

class NoReferences final : public FieldReader {
public:
    Entity* ReadRef(const nlohmann::json&, const RefTarget& target) override {
        throw FieldError("a reference to " + target.typeName + " cannot be typed in");
    }
};

} // namespace

bool EditField(World& world, Component& component, const FieldInfo<Component>& field,
               const nlohmann::json& value) {
    const std::string place =
        component.object().Path() + ": " + component.type().name + "." + field.name;
    PlainValueWriter writer;
    nlohmann::json before;
    try {
        before = field.write(component, writer);
    } catch (const FieldError& error) {
        world.log.Error(place + " is not edited here: " + error.what());
        return false;
    }
    NoReferences reader;
    try {
        field.read(component, value, reader);
        return true;
    } catch (const std::exception& error) {
        field.read(component, before, reader); // a record may have taken part of the value
        world.log.Error(place + " keeps " + before.dump() + ": " + value.dump() +
                        " does not fit (" + error.what() + ")");
        return false;
    }
}

} // namespace engine
