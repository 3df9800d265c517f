#pragma once

#include "common/math.h"
#include "engine/core/asset.h"
#include "engine/core/field_traits.h"

#include <array>
#include <string>
#include <vector>

namespace engine {

// What a curve drives on the object at its path.
enum class CurveProperty {
    Position,      // local position
    Rotation,      // local rotation; keys written as Euler degrees
    Scale,         // local scale
    Active,        // the object's own active flag
    MaterialColor, // a colour property of the renderer's own material
    ImageAlpha,    // the alpha of the image's colour
    GroupAlpha,    // the alpha of the canvas group
};

template <> struct EnumNames<CurveProperty> {
    static constexpr std::array entries{
        EnumEntry<CurveProperty>{CurveProperty::Position, "position"},
        EnumEntry<CurveProperty>{CurveProperty::Rotation, "rotation"},
        EnumEntry<CurveProperty>{CurveProperty::Scale, "scale"},
        EnumEntry<CurveProperty>{CurveProperty::Active, "active"},
        EnumEntry<CurveProperty>{CurveProperty::MaterialColor, "materialColor"},
        EnumEntry<CurveProperty>{CurveProperty::ImageAlpha, "imageAlpha"},
        EnumEntry<CurveProperty>{CurveProperty::GroupAlpha, "groupAlpha"},
    };
};

// Step holds a key until the next; linear and cubic blend between keys. Rotations turn by the
// shortest arc; a cubic rotation eases in and out of each key.
enum class KeyBlend { Step, Linear, Cubic };

template <> struct EnumNames<KeyBlend> {
    static constexpr std::array entries{
        EnumEntry<KeyBlend>{KeyBlend::Step, "step"},
        EnumEntry<KeyBlend>{KeyBlend::Linear, "linear"},
        EnumEntry<KeyBlend>{KeyBlend::Cubic, "cubic"},
    };
};

// Every value is held in four floats: a vector in x, y, z; a rotation as a quaternion; a
// colour as r, g, b, a; an alpha in x; an active flag as 1 or 0 in x.
struct ClipKey {
    float time = 0.0f; // seconds from the clip's start
    Vector4 value;
    Vector4 inTangent;  // change per second arriving at the key, for cubic curves
    Vector4 outTangent; // change per second leaving the key
    // Rotation curves: the arc to the next key in radians and one over its sine, from Prepare.
    float arcToNext = 0.0f;
    float inverseSinArc = 0.0f;
};

struct ClipCurve {
    std::string path; // child path from the animated object; empty for the object itself
    CurveProperty property = CurveProperty::Position;
    std::string materialProperty = "_Color"; // for MaterialColor curves
    KeyBlend interpolation = KeyBlend::Linear;
    std::vector<ClipKey> keys; // at least one, in strictly increasing time

    // The value at a time in seconds; before the first key the first, after the last the last.
    Vector4 Sample(float time) const {
        std::size_t span = 0;
        return Sample(time, span);
    }
    // The same, for a caller that samples the curve again and again at nearby times: span is
    // the key that began the span used last, and the keys are searched only when the time
    // has left it.
    Vector4 Sample(float time, std::size_t& span) const;
    // Works out once what sampling a rotation curve needs: each key on the same side as the one
    // before (q and -q are one rotation) and the arcs between them. Clip files are prepared as
    // they are read; curves built in code are prepared after their keys are set.
    void Prepare();
};

// A clip of keyed curves (asset kind "MotionClip"). Animator states and the clip player play it.
class MotionClip : public Asset {
public:
    float length = 1.0f; // seconds
    bool loop = false;
    std::vector<ClipCurve> curves;

    // Where a clip played for elapsedSeconds stands: wrapped into the clip when it loops,
    // held at its end when it does not.
    float TimeAt(float elapsedSeconds) const;

    // Reads the "MotionClip" asset kind; throws FieldError "/curves/1/keys/2/time: ...".
    static std::unique_ptr<Asset> Read(const nlohmann::json& data, FieldReader& references);
};

} // namespace engine
