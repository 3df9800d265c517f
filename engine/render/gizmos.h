#pragma once

#include "common/math.h"

#include <vector>

namespace engine {

enum class GizmoShape { Line, Box, WireBox, Sphere, WireSphere };

// One shape, in the drawing frame that was current when it was added.
struct GizmoItem {
    GizmoShape shape = GizmoShape::Line;
    Matrix4x4 matrix = Matrix4x4::Identity();
    Color color = Color::White();
    Vector3 from; // line start, or box/sphere centre
    Vector3 to;   // line end
    Vector3 size; // box size
    float radius = 0.0f;
};

// The immediate shapes that OnGizmos adds while gizmos are shown; cleared every Draw.
class Gizmos {
public:
    Color color = Color::White();
    Matrix4x4 matrix = Matrix4x4::Identity(); // the drawing frame, e.g. an object's localToWorld

    void Line(Vector3 from, Vector3 to);
    void Box(Vector3 center, Vector3 size);
    void WireBox(Vector3 center, Vector3 size);
    void Sphere(Vector3 center, float radius);
    void WireSphere(Vector3 center, float radius);

    const std::vector<GizmoItem>& items() const { return items_; }
    void Clear();

private:
    void Add(GizmoItem item);
    std::vector<GizmoItem> items_;
};

} // namespace engine
