#pragma once

#include "common/math.h"
#include "engine/render/renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles of one built-in mesh, in the sizes the render module gives them: a unit cube, a
// sphere of diameter 1, a capsule and a cylinder 1 wide and 2 tall, a 10 × 10 plane facing up,
// a 1 × 1 quad facing -Z. Normals have unit length.
struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

MeshData BuildPrimitive(PrimitiveMesh mesh);

} // namespace engine
