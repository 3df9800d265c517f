#pragma once

#include "common/math.h"
#include "engine/core/component.h"
#include "engine/core/field_traits.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

template <> struct EnumNames<LightType> {
    static constexpr std::array entries{
        EnumEntry<LightType>{LightType::Directional, "Directional"},
        EnumEntry<LightType>{LightType::Point, "Point"},
        EnumEntry<LightType>{LightType::Spot, "Spot"},
    };
};

// A light source. Directional lights shine along the object's forward axis; point and spot
// lights reach `range` world units, spot lights within `spotAngle` degrees.
class Light : public SwitchableComponent {
public:
    static void Describe(TypeBuilder<Light>& t);
    static nlohmann::json DescribeState(const Light& light, FieldWriter& writer);

    LightType type = LightType::Point;
    Color color = Color::White();
    float intensity = 1.0f;
    float bounceIntensity = 1.0f; // share of indirect light
    float range = 10.0f;
    float spotAngle = 30.0f;
    bool shadows = false; // directional only: what it cannot reach gets ambient light alone

private:
    void OnLive() override;
    void OnRetire() override;
};

} // namespace engine
