#pragma once

#include "engine/animation/motion_clip.h"
#include "engine/core/ref.h"

#include <string>
#include <vector>

namespace engine {

class Component;
class SceneObject;

// Mixes weighted samples of clips into the properties of one object's tree: each property that
// some bound clip drives is a track, with the value it had when it was first bound as its rest.
// A frame is Begin, one Add per playing clip, then Write; weights short of 1 are made up from
// the rest values, and weights above 1 are scaled down to 1.
class ClipMixer {
public:
    // Binds the clip's curves to the objects under root, once per clip. Curves whose path
    // leads nowhere are left out, with one warning for the clip. Returns the binding.
    int Bind(SceneObject& root, MotionClip& clip);
    // Forgets every binding and track, for a new set of clips.
    void Clear();
    bool empty() const { return tracks_.empty(); }

    void Begin();
    void Add(int binding, float clipSeconds, float weight);
    // Sets every track, also those no clip of this frame drives (to their rest values).
    void Write();
    // The same as Begin, Add at full weight and Write for one clip, in one pass.
    void WriteOnly(int binding, float clipSeconds);

private:
    struct Track {
        CurveProperty property = CurveProperty::Position;
        // The transform, or the renderer, image or canvas group the property belongs to.
        Ref<Component> target;
        std::string materialProperty;
        Vector4 rest;
        // A rotation track's last input and the rotation setting it left: setting a rotation
        // normalises it, and the same input onto an unchanged rotation would change nothing.
        bool turned = false;
        Vector4 turnedFrom{};
        Quaternion turnedTo{};
    };
    // What a frame's samples add up to on a track; apart from the track, so that adding
    // walks a short array.
    struct Mix {
        Vector4 sum;
        float weight = 0.0f;
        bool turns = false; // a rotation
    };
    struct Binding {
        Ref<MotionClip> clip;
        std::vector<int> trackOfCurve; // -1 for a curve left out
        std::vector<int> curveOfTrack; // -1 for a track the clip does not drive
        // Each curve's key span at its latest sample: playing moves on through the keys.
        std::vector<std::size_t> spanOfCurve;
    };

    // The track of the property on the object; -1 when the object lacks what it needs.
    int TrackOf(SceneObject& object, const ClipCurve& curve);
    static void Set(Track& track, const Vector4& value);
    // The properties that do not belong to the transform.
    static void SetOnComponent(Component& holder, const Track& track, const Vector4& value);

    std::vector<Track> tracks_;
    std::vector<Mix> mixes_; // one per track
    std::vector<Binding> bindings_;
};

} // namespace engine
