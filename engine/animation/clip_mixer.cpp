/*
 * Poses an object's tree from one or more motion clips. Bind resolves a clip's curves to tracks,
 * one for each distinct property of a component, and clips that drive the same property share its
 * track. A blended pose takes Begin, then an Add for each clip, then Write; WriteOnly poses from a
 * single clip without the sums. Each track keeps the value its property had when the track was
 * made, and that rest value fills in wherever the clips give less than full weight.
 */
#include "engine/animation/clip_mixer.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace engine {

namespace {

Vector4 FromVector(const Vector3& v) {
    return {v, 0.0f};
}

Vector3 ToVector(const Vector4& v) {
    return {v.x, v.y, v.z};
}

Vector4 FromColor(const Color& c) {
    return {c.r, c.g, c.b, c.a};
}

Color ToColor(const Vector4& v) {
    return {v.x, v.y, v.z, v.w};
}

// What a track needs on its object, named for the warning about a curve left out.
const char* NeedOf(CurveProperty property) {
    switch (property) {
    case CurveProperty::MaterialColor:
        return "a Renderer";
    case CurveProperty::ImageAlpha:
        return "an Image";
    case CurveProperty::GroupAlpha:
        return "a CanvasGroup";
    default:
        return nullptr;
    }
}

// The component that holds the property on the object, or null when it has none.
Component* HolderOf(SceneObject& object, CurveProperty property) {
    switch (property) {
    case CurveProperty::MaterialColor:
        return object.Get<Renderer>();
    case CurveProperty::ImageAlpha:
        return object.Get<Image>();
    case CurveProperty::GroupAlpha:
        return object.Get<CanvasGroup>();
    default:
        return &object.transform();
    }
}

// Packs every property into four floats so that all tracks blend with the same arithmetic. Single
// numbers sit in x. The holder must come from HolderOf for the same property, as the casts are
// unchecked.
Vector4 ValueOf(Component& holder, CurveProperty property, const std::string& materialProperty) {
    switch (property) {
    case CurveProperty::Position:
        return FromVector(static_cast<Transform&>(holder).localPosition());
    case CurveProperty::Rotation: {
        const Quaternion rotation = static_cast<Transform&>(holder).localRotation();
        return {rotation.x, rotation.y, rotation.z, rotation.w};
    }
    case CurveProperty::Scale:
        return FromVector(static_cast<Transform&>(holder).localScale());
    case CurveProperty::Active:
        return {holder.object().active() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
    case CurveProperty::MaterialColor: {
        const Material* material = static_cast<Renderer&>(holder).drawnMaterial();
        return FromColor(material != nullptr ? material->GetColor(materialProperty)
                                             : Color::White());
    }
    case CurveProperty::ImageAlpha:
        return {static_cast<Image&>(holder).color.a, 0.0f, 0.0f, 0.0f};
    case CurveProperty::GroupAlpha:
        return {static_cast<CanvasGroup&>(holder).alpha, 0.0f, 0.0f, 0.0f};
    }
    return {};
}

} // namespace

int ClipMixer::TrackOf(SceneObject& object, const ClipCurve& curve) {
    Component* holder = HolderOf(object, curve.property);
    if (holder == nullptr) {
        return -1;
    }
    // The material property is part of the match, so two colours of one renderer get separate
    // tracks.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_[i];
        if (track.target == holder && track.property == curve.property &&
            track.materialProperty == curve.materialProperty) {
            return static_cast<int>(i);
        }
    }
    // The rest value is taken here, once. A clip bound later that reaches this track uses the same
    // rest value, not the pose at its own binding.
    tracks_.push_back({curve.property, holder, curve.materialProperty,
                       ValueOf(*holder, curve.property, curve.materialProperty)});
    // Keeps mixes_ parallel to tracks_: one index serves both.
    mixes_.push_back({{}, 0.0f, curve.property == CurveProperty::Rotation});
    return static_cast<int>(tracks_.size()) - 1;
}

// Binding a clip again returns its earlier index. The root plays no part in that match, so
// bindings made for one root must be cleared before using another.
int ClipMixer::Bind(SceneObject& root, MotionClip& clip) {
    for (std::size_t i = 0; i < bindings_.size(); ++i) {
        if (bindings_[i].clip == &clip) {
            return static_cast<int>(i);
        }
    }
    Binding binding;
    binding.clip = clip;
    std::string leftOut;
    for (const ClipCurve& curve : clip.curves) {
        // An empty path means the root itself.
        Transform* at =
            curve.path.empty() ? &root.transform() : root.transform().FindChild(curve.path);
        const int track = at != nullptr ? TrackOf(at->object(), curve) : -1;
        binding.trackOfCurve.push_back(track);
        if (track < 0) {
            const char* need = NeedOf(curve.property);
            // Builds a list such as "'Arm' (no such child), 'Leg' (no such child)", so one warning
            // covers the whole clip.
            leftOut += (leftOut.empty() ? "'" : ", '") + curve.path + "' (" +
                       (at == nullptr ? std::string("no such child")
                                      : std::string(EnumName(curve.property)) + " needs " + need) +
                       ")";
        }
    }
    // Sized only after the loop above has added this clip's tracks, so each of them has a slot.
    // Tracks this clip does not drive stay at -1.
    binding.curveOfTrack.assign(tracks_.size(), -1);
    binding.spanOfCurve.assign(clip.curves.size(), 0);
    for (std::size_t curve = 0; curve < binding.trackOfCurve.size(); ++curve) {
        if (const int track = binding.trackOfCurve[curve]; track >= 0) {
            binding.curveOfTrack[static_cast<std::size_t>(track)] = static_cast<int>(curve);
        }
    }
    if (!leftOut.empty()) {
        root.world().log.Warning("Clip '" + clip.name + "' on '" + root.Path() +
                                 "' leaves out curves it cannot bind: " + leftOut + ".");
    }
    bindings_.push_back(std::move(binding));
    return static_cast<int>(bindings_.size()) - 1;
}

// Indices handed out by Bind are void after this. The next Bind takes new rest values from
// whatever pose the object then has.
void ClipMixer::Clear() {
    tracks_.clear();
    mixes_.clear();
    bindings_.clear();
}

// Without this reset, Add would pile onto the previous pose's sums. The turns flag belongs to the
// track and stays.
void ClipMixer::Begin() {
    for (Mix& mix : mixes_) {
        mix.sum = {};
        mix.weight = 0.0f;
    }
}

// Expects the clip to have the same curves as when it was bound, since the binding's lists are
// indexed by curve.
void ClipMixer::Add(int binding, float clipSeconds, float weight) {
    Binding& bound = bindings_[static_cast<std::size_t>(binding)];
    const MotionClip* clip = bound.clip.Get();
    if (clip == nullptr || weight <= 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const int index = bound.trackOfCurve[i];
        if (index < 0) {
            continue;
        }
        Mix& mix = mixes_[static_cast<std::size_t>(index)];
        Vector4 value = clip->curves[i].Sample(clipSeconds, bound.spanOfCurve[i]);
        // q and -q are one rotation: summed, they must lie on the same side.
        if (mix.turns && mix.weight > 0.0f && Dot(value, mix.sum) < 0.0f) {
            value = -value;
        }
        // Clips fading at 0.75 and 0.25 with x values 4 and 8 add up to 3 + 2 = 5 at a total
        // weight of 1, which Write passes on unchanged.
        mix.sum += value * weight;
        mix.weight += weight;
    }
}

void ClipMixer::Write() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Mix& mix = mixes_[i];
        Vector4 value = mix.sum;
        // The rest value takes up the missing weight. A sum of 1 at weight 0.25 with a rest of 2
        // gives 1 + 2 * 0.75 = 2.5, and a track no clip touched returns fully to rest.
        if (mix.weight < 1.0f) {
            Vector4 rest = tracks_[i].rest;
            if (mix.turns && Dot(rest, value) < 0.0f) {
                rest = -rest;
            }
            value += rest * (1.0f - mix.weight);
        } else if (mix.weight > 1.0f) {
            // Brings the sum back to a weighted average: 6 at weight 1.5 becomes 4.
            value /= mix.weight;
        }
        Set(tracks_[i], value);
    }
}

// Leaves mixes_ alone, so it needs no Begin. Tracks the clip does not drive are set to rest, which
// keeps another clip's pose from lingering; if the clip is gone, that is all of them.
void ClipMixer::WriteOnly(int binding, float clipSeconds) {
    Binding& bound = bindings_[static_cast<std::size_t>(binding)];
    const MotionClip* clip = bound.clip.Get();
    // Tracks added by clips bound later are not this clip's.
    const std::size_t driven = clip != nullptr ? bound.curveOfTrack.size() : 0;
    // Setting a property adds no track: the count is read once.
    const std::size_t count = tracks_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const int curve = i < driven ? bound.curveOfTrack[i] : -1;
        // For -1 this wraps to a huge number, which is used only when curve is 0 or more.
        const auto index = static_cast<std::size_t>(curve);
        Set(tracks_[i], curve >= 0
                            ? clip->curves[index].Sample(clipSeconds, bound.spanOfCurve[index])
                            : tracks_[i].rest);
    }
}

void ClipMixer::Set(Track& track, const Vector4& value) {
    Component* holder = track.target.Get();
    // The component is gone, so its track is skipped. It keeps its place because bindings refer to
    // tracks by index.
    if (holder == nullptr) {
        return;
    }
    switch (track.property) {
    case CurveProperty::Position:
        static_cast<Transform*>(holder)->SetLocalPosition(ToVector(value));
        break;
    case CurveProperty::Rotation: {
        auto* transform = static_cast<Transform*>(holder);
        // Skips a repeated write only if the transform also still holds the result of the last
        // one. If something else has turned the object since, the second test fails and the
        // rotation is set again.
        if (track.turned && SameBits(value, track.turnedFrom) &&
            SameBits(transform->localRotation(), track.turnedTo)) {
            break;
        }
        transform->SetLocalRotation({value.x, value.y, value.z, value.w});
        track.turned = true;
        track.turnedFrom = value;
        // Read back instead of copied from value, so the test above compares with what the
        // transform really stores.
        track.turnedTo = transform->localRotation();
        break;
    }
    case CurveProperty::Scale:
        static_cast<Transform*>(holder)->SetLocalScale(ToVector(value));
        break;
    default:
        SetOnComponent(*holder, track, value);
        break;
    }
}

// Apart from Set: the material's map insert would make every transform write pay for the
// registers it needs.
void ClipMixer::SetOnComponent(Component& holder, const Track& track, const Vector4& value) {
    switch (track.property) {
    case CurveProperty::Active:
        // A blend cannot be half active: 1 at weight 0.4 over a rest of 0 gives 0.4 and switches
        // the object off, while 0.5 switches it on.
        holder.object().SetActive(value.x >= 0.5f);
        break;
    case CurveProperty::MaterialColor:
        static_cast<Renderer&>(holder).material()->SetColor(track.materialProperty, ToColor(value));
        break;
    case CurveProperty::ImageAlpha:
        static_cast<Image&>(holder).color.a = value.x;
        break;
    case CurveProperty::GroupAlpha:
        static_cast<CanvasGroup&>(holder).alpha = value.x;
        break;
    default:
        break;
    }
}

} // namespace engine
