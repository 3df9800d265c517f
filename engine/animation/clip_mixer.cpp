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

} // namespace

int ClipMixer::TrackOf(SceneObject& object, const ClipCurve& curve) {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        const Track& track = tracks_[i];
        if (track.object == &object && track.property == curve.property &&
            track.materialProperty == curve.materialProperty) {
            return static_cast<int>(i);
        }
    }
    Track track;
    track.property = curve.property;
    track.materialProperty = curve.materialProperty;
    track.object = object;
    track.transform = object.transform();
    switch (curve.property) {
    case CurveProperty::Position:
        track.rest = FromVector(object.transform().localPosition());
        break;
    case CurveProperty::Rotation: {
        const Quaternion rotation = object.transform().localRotation();
        track.rest = {rotation.x, rotation.y, rotation.z, rotation.w};
        break;
    }
    case CurveProperty::Scale:
        track.rest = FromVector(object.transform().localScale());
        break;
    case CurveProperty::Active:
        track.rest = {object.active() ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f};
        break;
    case CurveProperty::MaterialColor: {
        track.renderer = object.Get<Renderer>();
        const Material* material = track.renderer ? track.renderer->drawnMaterial() : nullptr;
        if (!track.renderer) {
            return -1;
        }
        track.rest = FromColor(material != nullptr ? material->GetColor(curve.materialProperty)
                                                   : Color::White());
        break;
    }
    case CurveProperty::ImageAlpha:
        track.image = object.Get<Image>();
        if (!track.image) {
            return -1;
        }
        track.rest = {track.image->color.a, 0.0f, 0.0f, 0.0f};
        break;
    case CurveProperty::GroupAlpha:
        track.group = object.Get<CanvasGroup>();
        if (!track.group) {
            return -1;
        }
        track.rest = {track.group->alpha, 0.0f, 0.0f, 0.0f};
        break;
    }
    tracks_.push_back(std::move(track));
    return static_cast<int>(tracks_.size()) - 1;
}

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
        Transform* at =
            curve.path.empty() ? &root.transform() : root.transform().FindChild(curve.path);
        const int track = at != nullptr ? TrackOf(at->object(), curve) : -1;
        binding.trackOfCurve.push_back(track);
        if (track < 0) {
            const char* need = NeedOf(curve.property);
            leftOut += (leftOut.empty() ? "'" : ", '") + curve.path + "' (" +
                       (at == nullptr ? std::string("no such child")
                                      : std::string(EnumName(curve.property)) + " needs " + need) +
                       ")";
        }
    }
    if (!leftOut.empty()) {
        root.world().log.Warning("Clip '" + clip.name + "' on '" + root.Path() +
                                 "' leaves out curves it cannot bind: " + leftOut + ".");
    }
    bindings_.push_back(std::move(binding));
    return static_cast<int>(bindings_.size()) - 1;
}

void ClipMixer::Clear() {
    tracks_.clear();
    bindings_.clear();
}

void ClipMixer::Begin() {
    for (Track& track : tracks_) {
        track.sum = {};
        track.weight = 0.0f;
    }
}

void ClipMixer::Add(int binding, float clipSeconds, float weight) {
    const Binding& bound = bindings_[static_cast<std::size_t>(binding)];
    const MotionClip* clip = bound.clip.Get();
    if (clip == nullptr || weight <= 0.0f) {
        return;
    }
    for (std::size_t i = 0; i < clip->curves.size(); ++i) {
        const int index = bound.trackOfCurve[i];
        if (index < 0) {
            continue;
        }
        Track& track = tracks_[static_cast<std::size_t>(index)];
        Vector4 value = clip->curves[i].Sample(clipSeconds);
        // q and -q are one rotation: summed, they must lie on the same side.
        if (track.property == CurveProperty::Rotation && track.weight > 0.0f &&
            Dot(value, track.sum) < 0.0f) {
            value = -value;
        }
        track.sum += value * weight;
        track.weight += weight;
    }
}

void ClipMixer::Write() {
    for (Track& track : tracks_) {
        Vector4 value = track.sum;
        if (track.weight < 1.0f) {
            Vector4 rest = track.rest;
            if (track.property == CurveProperty::Rotation && Dot(rest, value) < 0.0f) {
                rest = -rest;
            }
            value += rest * (1.0f - track.weight);
        } else if (track.weight > 1.0f) {
            value /= track.weight;
        }
        Set(track, value);
    }
}

void ClipMixer::Set(Track& track, const Vector4& value) {
    switch (track.property) {
    case CurveProperty::Position:
        if (Transform* transform = track.transform.Get()) {
            transform->SetLocalPosition(ToVector(value));
        }
        break;
    case CurveProperty::Rotation:
        if (Transform* transform = track.transform.Get()) {
            transform->SetLocalRotation({value.x, value.y, value.z, value.w});
        }
        break;
    case CurveProperty::Scale:
        if (Transform* transform = track.transform.Get()) {
            transform->SetLocalScale(ToVector(value));
        }
        break;
    case CurveProperty::Active:
        if (SceneObject* object = track.object.Get()) {
            object->SetActive(value.x >= 0.5f);
        }
        break;
    case CurveProperty::MaterialColor:
        if (Renderer* renderer = track.renderer.Get()) {
            renderer->material()->SetColor(track.materialProperty, ToColor(value));
        }
        break;
    case CurveProperty::ImageAlpha:
        if (Image* image = track.image.Get()) {
            image->color.a = value.x;
        }
        break;
    case CurveProperty::GroupAlpha:
        if (CanvasGroup* group = track.group.Get()) {
            group->alpha = value.x;
        }
        break;
    }
}

} // namespace engine
