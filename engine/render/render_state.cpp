/*
 * Turns live render components into JSON snapshots, mixing plain fields with answers worked out at
 * the moment of asking. A renderer asks the render system whether it is seen, and a camera is
 * compared with the world's main one. The helpers flatten a material's property maps, and the same
 * FieldWriter is passed down to nested values so that references are written in one way.
 */
#include "engine/core/state_value.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

template <class V>
nlohmann::json PropertyValues(const std::map<std::string, V>& properties, FieldWriter& writer) {
    // Starts as an object so that a material without such properties gives {} rather than null.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [property, value] : properties) {
        values[property] = StateValue(value, writer);
    }
    return values;
}

nlohmann::json TextureValues(const Material& material, FieldWriter& writer) {
    // Each slot becomes a nested object, so a texture stays together with its own offset and
    // scale.
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [property, slot] : material.textures()) {
        values[property] = {{"texture", StateValue(slot.texture, writer)},
                            {"offset", StateValue(slot.offset, writer)},
                            {"scale", StateValue(slot.scale, writer)}};
    }
    return values;
}

} // namespace

nlohmann::json Renderer::DescribeState(const Renderer& renderer, FieldWriter& writer) {
    // Reads drawnMaterial() because material() would make a private copy and so change the
    // renderer being described.
    const Material* material = renderer.drawnMaterial();
    // Asking visible() may run the visibility pass for the latest Draw, if nothing has asked for
    // it yet.
    nlohmann::json state = {{"visible", renderer.visible()},
                            {"material", writer.WriteRef(material)},
                            {"privateCopy", renderer.own_ != nullptr}};
    // Without a material the state ends at the three keys above; the property groups are absent,
    // not empty.
    if (material != nullptr) {
        state["shader"] = StateValue(material->shader(), writer);
        state["drawOrder"] = material->drawOrder;
        state["colors"] = PropertyValues(material->colors(), writer);
        state["floats"] = PropertyValues(material->floats(), writer);
        state["ints"] = PropertyValues(material->ints(), writer);
        state["vectors"] = PropertyValues(material->vectors(), writer);
        state["textures"] = TextureValues(*material, writer);
    }
    return state;
}

// As the render system hands the light to drawing: only a light enabled in the tree is lit.
nlohmann::json Light::DescribeState(const Light& light, FieldWriter& writer) {
    return {{"lit", light.enabledInTree()},
            {"position", StateValue(light.transform().position(), writer)},
            {"direction", StateValue(light.transform().forward(), writer)},
            {"color", StateValue(light.color, writer)},
            {"intensity", StateValue(light.intensity, writer)},
            {"range", StateValue(light.range, writer)},
            {"spotAngle", StateValue(light.spotAngle, writer)}};
}

nlohmann::json ParticleSystem::DescribeState(const ParticleSystem& system, FieldWriter& writer) {
    return {{"playing", system.playing()},
            {"alive", system.IsAlive()},
            {"particleCount", system.particles().size()},
            {"time", StateValue(system.time(), writer)}};
}

nlohmann::json Camera::DescribeState(const Camera& camera, FieldWriter& writer) {
    // Every camera draws over the whole screen.
    const Vector2 size = camera.screenSize();
    // Compares addresses, so only the very object Camera::Main returns reports true.
    return {{"main", Camera::Main(camera.world()) == &camera},
            {"viewport",
             {{"x", StateValue(0.0f, writer)},
              {"y", StateValue(0.0f, writer)},
              {"width", StateValue(size.x, writer)},
              {"height", StateValue(size.y, writer)}}},
            {"aspect", StateValue(camera.aspect(), writer)}};
}

} // namespace engine
