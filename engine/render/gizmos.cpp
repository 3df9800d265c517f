/*
 * Collects shapes in a list, each drawing call passing a partly filled item to one private step
 * that stamps the current frame and colour on it.
 */
#include "engine/render/gizmos.h"

namespace engine {

void Gizmos::Add(GizmoItem item) {
    // Stored as copies, so later changes to matrix or color leave earlier shapes alone.
    item.matrix = matrix;
    item.color = color;
    items_.push_back(item);
}

void Gizmos::Line(Vector3 from, Vector3 to) {
    Add({GizmoShape::Line, {}, {}, from, to, {}, 0.0f});
}

void Gizmos::Box(Vector3 center, Vector3 size) {
    Add({GizmoShape::Box, {}, {}, center, {}, size, 0.0f});
}

void Gizmos::WireBox(Vector3 center, Vector3 size) {
    Add({GizmoShape::WireBox, {}, {}, center, {}, size, 0.0f});
}

void Gizmos::Sphere(Vector3 center, float radius) {
    Add({GizmoShape::Sphere, {}, {}, center, {}, {}, radius});
}

void Gizmos::WireSphere(Vector3 center, float radius) {
    Add({GizmoShape::WireSphere, {}, {}, center, {}, {}, radius});
}

void Gizmos::Clear() {
    items_.clear();
    // Otherwise the next shapes would start with the last colour and frame set.
    color = Color::White();
    matrix = Matrix4x4::Identity();
}

} // namespace engine
