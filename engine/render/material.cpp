/*
 * Stores a shader choice, a draw order and five tables of named properties, and builds materials
 * from JSON. Getters look a name up and fall back to a default, while setters create the entry
 * they need. Reading from JSON starts from a default material and lays the file's values over it
 * in a fixed order, because some steps overwrite what earlier ones set.
 */
#include "engine/render/material.h"

#include "engine/core/json_place.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// Standard and Unlit both take the default branch and share the opaque queue.
int QueueOf(ShaderKind shader) {
    switch (shader) {
    case ShaderKind::Transparent:
    case ShaderKind::Sprite:
        return Material::kTransparentQueue;
    case ShaderKind::Skybox:
        return Material::kSkyQueue;
    default:
        return Material::kOpaqueQueue;
    }
}

template <class V>
V ValueOr(const std::map<std::string, V>& values, const std::string& key, V fallback) {
    // Uses find rather than indexing, so asking for a missing property never adds it to the table.
    const auto found = values.find(key);
    return found == values.end() ? fallback : found->second;
}

} // namespace

// The queue is taken from the parameter, not from shader_: drawOrder is declared first and so is
// initialised while shader_ is still unset.
Material::Material(ShaderKind shader) : drawOrder(QueueOf(shader)), shader_(shader) {
    // Gives every new material a white main colour; without it color() would return the fallback,
    // transparent black.
    colors_[kColor] = Color::White();
}

// Discards any custom drawOrder, so a caller who wants one must set it after the shader.
void Material::SetShader(ShaderKind shader) {
    shader_ = shader;
    drawOrder = QueueOf(shader);
}

Color Material::GetColor(const std::string& property) const {
    return ValueOr(colors_, property, Color(0.0f, 0.0f, 0.0f, 0.0f));
}

float Material::GetFloat(const std::string& property) const {
    return ValueOr(floats_, property, 0.0f);
}

int Material::GetInt(const std::string& property) const {
    return ValueOr(ints_, property, 0);
}

Vector4 Material::GetVector(const std::string& property) const {
    return ValueOr(vectors_, property, Vector4());
}

// The returned pointer does not own the texture.
Texture* Material::GetTexture(const std::string& property) const {
    return ValueOr(textures_, property, TextureSlot{}).texture.Get();
}

// Keeps the offset and scale already in the slot; a new slot starts at offset (0, 0) and scale (1,
// 1).
void Material::SetTexture(const std::string& property, Ref<Texture> texture) {
    textures_[property].texture = texture;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    return ValueOr(textures_, property, TextureSlot{}).offset;
}

// May be called before a texture is set. The slot it creates then has no texture, yet HasProperty
// reports the name as present.
void Material::SetTextureOffset(const std::string& property, Vector2 offset) {
    textures_[property].offset = offset;
}

// A missing property gives (1, 1) here, not zero, since the fallback is a default slot.
Vector2 Material::GetTextureScale(const std::string& property) const {
    return ValueOr(textures_, property, TextureSlot{}).scale;
}

void Material::SetTextureScale(const std::string& property, Vector2 scale) {
    textures_[property].scale = scale;
}

// Each count is 0 or 1. The tables are separate, so one name can be present in several of them at
// once.
bool Material::HasProperty(const std::string& property) const {
    return floats_.count(property) + ints_.count(property) + colors_.count(property) +
               vectors_.count(property) + textures_.count(property) >
           0;
}

Material& Material::Copy(World& world, const Material& source) {
    auto copy = std::make_unique<Material>(source.shader_);
    copy->name = source.name + " (copy)";
    // The constructor has just set the shader's own queue; this restores a custom order such as
    // 2600.
    copy->drawOrder = source.drawOrder;
    copy->floats_ = source.floats_;
    copy->ints_ = source.ints_;
    copy->colors_ = source.colors_;
    copy->vectors_ = source.vectors_;
    copy->textures_ = source.textures_;
    // Ownership moves to the world's assets; the caller gets only a reference.
    return world.assets.Add(std::move(copy));
}

// This material may itself be a or b: the names written then already exist in its tables, so
// nothing is inserted during the walk. With floats 2 and 6, t = 0.25 gives 3, and t = 1.5 is
// clamped to 1 and gives 6.
void Material::Lerp(const Material& a, const Material& b, float t) {
    const float share = Clamp01(t);
    for (const auto& [property, from] : a.colors_) {
        if (const auto to = b.colors_.find(property); to != b.colors_.end()) {
            colors_[property] = from + (to->second - from) * share;
        }
    }
    for (const auto& [property, from] : a.floats_) {
        if (const auto to = b.floats_.find(property); to != b.floats_.end()) {
            floats_[property] = from + (to->second - from) * share;
        }
    }
}

namespace {

template <class V>
void ReadTable(const nlohmann::json& data, const char* key, std::map<std::string, V>& into,
               FieldReader& references) {
    // An absent table is allowed and leaves the target as it was. Entries that are present are
    // read over existing ones of the same name, such as the white main colour from the
    // constructor.
    const auto found = data.find(key);
    if (found == data.end()) {
        return;
    }
    ReadWithin(key, [&] {
        if (!found->is_object()) {
            throw FieldError("expected an object of named values");
        }
        for (const auto& property : found->items()) {
            ReadWithin(property.key(), [&] {
                FieldTraits<V>::Read(into[property.key()], property.value(), references);
            });
        }
    });
}

} // namespace

// A texture entry of a material file: {"asset": ..., "offset": [x, y], "scale": [x, y]}.
struct TextureEntry {
    // Only the placement is described here; the "asset" key is read separately and removed before
    // this record is used.
    static void Describe(RecordBuilder<TextureEntry>& r) {
        r.Field("offset", &TextureEntry::offset);
        r.Field("scale", &TextureEntry::scale);
    }
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
};

std::unique_ptr<Asset> Material::Read(const nlohmann::json& data, FieldReader& references) {
    // "kind" is accepted as a key but not used in this function.
    static constexpr std::array kKeys{"kind", "shader", "color",   "drawOrder", "floats",
                                      "ints", "colors", "vectors", "textures"};
    // Checked before anything is built, so a misspelt key fails the read instead of being ignored.
    // A new top-level key must be added to the list above as well.
    for (const auto& [key, value] : data.items()) {
        if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) {
            throw FieldError(PointerTo(key) + ": unknown key of a Material");
        }
    }
    auto material = std::make_unique<Material>();
    if (const auto shader = data.find("shader"); shader != data.end()) {
        ShaderKind kind = ShaderKind::Standard;
        ReadWithin(shader.key(), [&] { FieldTraits<ShaderKind>::Read(kind, *shader, references); });
        // Must come before "drawOrder" is read, since it resets the order. A Transparent shader
        // gives 3000; a "drawOrder" of 2600 then replaces that and still counts as transparent,
        // being above 2500.
        material->SetShader(kind);
    }
    if (const auto queue = data.find("drawOrder"); queue != data.end()) {
        ReadWithin(queue.key(), [&] { material->drawOrder = JsonToInt(*queue); });
    }
    ReadTable(data, "floats", material->floats_, references);
    ReadTable(data, "ints", material->ints_, references);
    ReadTable(data, "colors", material->colors_, references);
    ReadTable(data, "vectors", material->vectors_, references);
    // Read after the "colors" table, so the short form wins when both give the main colour.
    if (const auto color = data.find("color"); color != data.end()) {
        ReadWithin(color.key(), [&] {
            FieldTraits<Color>::Read(material->colors_[kColor], *color, references);
        });
    }
    if (const auto textures = data.find("textures"); textures != data.end()) {
        ReadWithin(textures.key(), [&] {
            if (!textures->is_object()) {
                throw FieldError("expected an object of named textures");
            }
            for (const auto& property : textures->items()) {
                ReadWithin(property.key(), [&] {
                    const nlohmann::json& value = property.value();
                    if (!value.is_object()) {
                        throw FieldError(
                            "expected {\"asset\": ..., \"offset\": [x, y], \"scale\": [x, y]}");
                    }
                    TextureSlot& slot = material->textures_[property.key()];
                    // The input is const, so a copy is made from which "asset" can be erased.
                    nlohmann::json placement = value;
                    if (const auto asset = value.find("asset"); asset != value.end()) {
                        ReadWithin(asset.key(), [&] {
                            // The bare value is wrapped in an object again, because the reference
                            // reader is given the form with an "asset" key.
                            FieldTraits<Ref<Texture>>::Read(
                                slot.texture, nlohmann::json{{"asset", *asset}}, references);
                        });
                        placement.erase("asset");
                    }
                    // Starts from the defaults, so an entry without "offset" or "scale" gets (0,
                    // 0) or (1, 1).
                    TextureEntry entry;
                    FieldTraits<TextureEntry>::Read(entry, placement, references);
                    slot.offset = entry.offset;
                    slot.scale = entry.scale;
                });
            }
        });
    }
    return material;
}

} // namespace engine
