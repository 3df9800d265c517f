#pragma once

#include "common/math.h"
#include "engine/core/asset.h"
#include "engine/core/field_traits.h"
#include "engine/core/ref.h"
#include "engine/render/render_assets.h"

#include <map>
#include <string>

namespace engine {

class World;

enum class ShaderKind { Standard, Transparent, Unlit, Sprite, Skybox };

template <> struct EnumNames<ShaderKind> {
    static constexpr std::array entries{
        EnumEntry<ShaderKind>{ShaderKind::Standard, "Standard"},
        EnumEntry<ShaderKind>{ShaderKind::Transparent, "Transparent"},
        EnumEntry<ShaderKind>{ShaderKind::Unlit, "Unlit"},
        EnumEntry<ShaderKind>{ShaderKind::Sprite, "Sprite"},
        EnumEntry<ShaderKind>{ShaderKind::Skybox, "Skybox"},
    };
};

struct TextureSlot {
    Ref<Texture> texture;
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
};

// A shader and its named properties (asset kind "Material"). Reading a property the material
// does not have gives zero (and no texture); setting one adds it.
class Material : public Asset {
public:
    static constexpr const char* kColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;
    static constexpr int kSkyQueue = 1000;

    explicit Material(ShaderKind shader = ShaderKind::Standard);

    ShaderKind shader() const { return shader_; }
    // Also moves the draw order to the shader's own.
    void SetShader(ShaderKind shader);
    int drawOrder = kOpaqueQueue;
    // Drawn back to front after every opaque item.
    bool isTransparent() const { return drawOrder > (kOpaqueQueue + kTransparentQueue) / 2; }

    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    int GetInt(const std::string& property) const;
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    Vector4 GetVector(const std::string& property) const;
    void SetVector(const std::string& property, Vector4 value) { vectors_[property] = value; }
    Texture* GetTexture(const std::string& property) const;
    void SetTexture(const std::string& property, Ref<Texture> texture);
    Vector2 GetTextureOffset(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vector2 offset);
    Vector2 GetTextureScale(const std::string& property) const;
    void SetTextureScale(const std::string& property, Vector2 scale);
    bool HasProperty(const std::string& property) const;

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

    // A new material with the same shader and properties, added to the world's assets.
    static Material& Copy(World& world, const Material& source);
    // Every colour and float property that a and b both have is set here to their blend at t
    // (clamped to 0..1); everything else stays as it is.
    void Lerp(const Material& a, const Material& b, float t);

    // Reads the "Material" asset kind.
    static std::unique_ptr<Asset> Read(const nlohmann::json& data, FieldReader& references);

private:
    ShaderKind shader_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Color> colors_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, TextureSlot> textures_;
};

} // namespace engine
