/*
 * Turns the JSON of a clip into a MotionClip and throws a FieldError naming the place of the first
 * mistake. Read goes through the curves, ReadCurve through one curve's settings and ReadKeys
 * through its keys, each level adding its part of the place. The order matters: the length is
 * known before the key times are checked against it, and a curve's property and interpolation
 * before its keys, because they decide how values are read and whether tangents are allowed.
 */
#include "engine/animation/asset_json.h"
#include "engine/animation/motion_clip.h"
#include "engine/core/json_place.h"

#include <string>

namespace engine {

namespace {

using Json = nlohmann::json;

// Clip files hold plain values only.
class NoReferences : public FieldReader {
public:
    Entity* ReadRef(const Json&, const RefTarget&) override {
        // FieldTraits asks for a reader even when the type is plain, so this one is passed along
        // and turns any reference into an error.
        throw FieldError("a clip holds no references");
    }
};

template <class T> T ValueOf(const Json& json, const std::string& place) {
    NoReferences none;
    T value{};
    ReadAt(place, [&] { FieldTraits<T>::Read(value, json, none); });
    return value;
}

// Only a missing key gives the fallback. A key that is present is read as a T, even when it holds
// null.
template <class T> T Optional(const Json& object, const char* key, T fallback) {
    const auto found = object.find(key);
    return found == object.end() ? fallback : ValueOf<T>(*found, std::string("/") + key);
}

// A key's value, or one of its tangents, in the curve's four floats.
Vector4 ReadValue(const ClipCurve& curve, const Json& json, const std::string& place) {
    switch (curve.property) {
    case CurveProperty::Position:
    case CurveProperty::Scale:
        return {ValueOf<Vector3>(json, place), 0.0f};
    case CurveProperty::Rotation: {
        // Angles become a quaternion here, so whole turns between keys are lost: from 0 to 270
        // degrees about one axis, sampling takes the shortest arc, 90 degrees the other way.
        const Quaternion rotation = Quaternion::Euler(ValueOf<Vector3>(json, place));
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    case CurveProperty::Active:
        return {ValueOf<bool>(json, place) ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    case CurveProperty::MaterialColor: {
        const Color colour = ValueOf<Color>(json, place);
        return {colour.r, colour.g, colour.b, colour.a};
    }
    case CurveProperty::ImageAlpha:
    case CurveProperty::GroupAlpha:
        return {ValueOf<float>(json, place), 0.0f, 0.0f, 0.0f};
    }
    return {};
}

// A missing tangent takes the key's other one; with neither, keys between two others follow
// the slope from the one before to the one after, and the first and last lie flat.
void FillTangents(ClipCurve& curve, const std::vector<int>& given) {
    const std::size_t count = curve.keys.size();
    for (std::size_t i = 0; i < count; ++i) {
        ClipKey& key = curve.keys[i];
        const bool hasIn = (given[i] & 1) != 0;
        const bool hasOut = (given[i] & 2) != 0;
        // Exactly one side was written, so it is copied to the other and the curve passes the key
        // without a kink.
        if (hasIn != hasOut) {
            (hasIn ? key.outTangent : key.inTangent) = hasIn ? key.inTangent : key.outTangent;
        } else if (!hasIn && i > 0 && i + 1 < count) {
            const ClipKey& before = curve.keys[i - 1];
            const ClipKey& after = curve.keys[i + 1];
            // For x values 0, 2 and 6 at 0, 1 and 3 s, the middle key gets (6 - 0) / (3 - 0) = 2
            // per second. Strictly increasing times keep the divisor above zero.
            key.inTangent = (after.value - before.value) / (after.time - before.time);
            key.outTangent = key.inTangent;
        }
    }
}

void ReadKeys(ClipCurve& curve, const Json& keys, float length) {
    // Sampling reads the first and last key without checking, so an empty curve must not get past
    // here.
    if (!keys.is_array() || keys.empty()) {
        throw FieldError("/keys: expected a list of at least one key");
    }
    // Cubic rotations ease along the arc and never look at tangents, so writing one is an error
    // instead of being ignored.
    const bool takesTangents =
        curve.interpolation == KeyBlend::Cubic && curve.property != CurveProperty::Rotation;
    std::vector<int> given; // bit 1: "in" written, bit 2: "out" written
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const Json& json = keys[i];
        ReadAt("/keys/" + std::to_string(i), [&] {
            asset_json::ExpectKeys(json, {"time", "value", "in", "out"});
            if (!json.contains("time") || !json.contains("value")) {
                throw FieldError("expected a key {\"time\": seconds, \"value\": ...}");
            }
            ClipKey key;
            key.time = ValueOf<float>(json["time"], "/time");
            if (key.time < 0.0f || key.time > length) {
                throw FieldError("/time: expected a time from 0 to the clip's length, " +
                                 std::to_string(length) + " s");
            }
            // Equal times are refused too: sampling divides by the time between neighbouring keys,
            // and its search relies on sorted keys.
            if (!curve.keys.empty() && key.time <= curve.keys.back().time) {
                throw FieldError("/time: expected keys in order of time; " +
                                 std::to_string(key.time) + " s does not come after " +
                                 std::to_string(curve.keys.back().time) + " s");
            }
            key.value = ReadValue(curve, json["value"], "/value");
            int written = 0;
            for (const char* side : {"in", "out"}) {
                if (!json.contains(side)) {
                    continue;
                }
                if (!takesTangents) {
                    throw FieldError(std::string("/") + side +
                                     ": only cubic curves of vectors, colours and alphas take "
                                     "tangents");
                }
                // The first letter tells the two names apart. A key with both sides written ends
                // up with 3, one with only "out" with 2.
                const bool isIn = side[0] == 'i';
                (isIn ? key.inTangent : key.outTangent) =
                    ReadValue(curve, json[side], std::string("/") + side);
                written |= isIn ? 1 : 2;
            }
            curve.keys.push_back(key);
            given.push_back(written);
        });
    }
    // This waits until all keys are read, because a slope needs the key after as well as the one
    // before.
    if (takesTangents) {
        FillTangents(curve, given);
    }
    // Comes last because it may flip the sign of a rotation key and stores the arc to the next
    // one, so later changes to the keys would make that stale.
    curve.Prepare();
}

ClipCurve ReadCurve(const Json& json, float length) {
    asset_json::ExpectKeys(json, {"path", "property", "materialProperty", "interpolation", "keys"});
    ClipCurve curve;
    curve.path = Optional(json, "path", std::string());
    if (!json.contains("property")) {
        throw FieldError("/property: expected what the curve drives");
    }
    curve.property = ValueOf<CurveProperty>(json["property"], "/property");
    const bool isActive = curve.property == CurveProperty::Active;
    // The default depends on the property, so an active curve that names no interpolation passes
    // the check below, while one that asks for linear does not.
    curve.interpolation =
        Optional(json, "interpolation", isActive ? KeyBlend::Step : KeyBlend::Linear);
    if (isActive && curve.interpolation != KeyBlend::Step) {
        throw FieldError("/interpolation: an active flag only steps from key to key");
    }
    // Curves of other properties keep the field's default name, which makes them compare equal in
    // the duplicate check in Read.
    if (json.contains("materialProperty")) {
        if (curve.property != CurveProperty::MaterialColor) {
            throw FieldError("/materialProperty: only materialColor curves name one");
        }
        curve.materialProperty =
            ValueOf<std::string>(json["materialProperty"], "/materialProperty");
    }
    const auto keys = json.find("keys");
    // Missing keys are passed on as a null value, which ReadKeys refuses with the same message as
    // an empty list.
    ReadKeys(curve, keys == json.end() ? Json() : *keys, length);
    return curve;
}

} // namespace

std::unique_ptr<Asset> MotionClip::Read(const Json& data, FieldReader&) {
    asset_json::ExpectKeys(data, {"kind", "length", "loop", "curves"});
    auto clip = std::make_unique<MotionClip>();
    clip->length = Optional(data, "length", 1.0f);
    // Written as a negation so that a value that is not a number fails too. A looping clip wraps
    // its time by dividing by this length.
    if (!(clip->length > 0.0f)) {
        throw FieldError("/length: expected a number of seconds above 0");
    }
    clip->loop = Optional(data, "loop", false);
    // A clip without curves is accepted; one whose curves are not a list is not.
    if (const auto curves = data.find("curves"); curves != data.end()) {
        if (!curves->is_array()) {
            throw FieldError("/curves: expected a list of curves");
        }
        for (std::size_t i = 0; i < curves->size(); ++i) {
            ReadAt("/curves/" + std::to_string(i), [&] {
                ClipCurve curve = ReadCurve((*curves)[i], clip->length);
                for (std::size_t before = 0; before < clip->curves.size(); ++before) {
                    const ClipCurve& other = clip->curves[before];
                    // Two colour curves on one path are fine as long as they name different
                    // material properties. Otherwise both would drive one mixer track, which holds
                    // a single curve per clip.
                    if (other.path == curve.path && other.property == curve.property &&
                        other.materialProperty == curve.materialProperty) {
                        throw FieldError("expected one curve for each property; curve " +
                                         std::to_string(before) + " drives this one already");
                    }
                }
                clip->curves.push_back(std::move(curve));
            });
        }
    }
    return clip;
}

} // namespace engine
