/*
 * Generates the vertices and indices of the built-in shapes in code. Round shapes come from a
 * profile, a list of points from bottom to top, which is turned about the Y axis into rings joined
 * by quads; flat shapes come from subdivided rectangles. The helpers append to a mesh and offset
 * their indices by the vertices already there, so one mesh can be put together from several parts.
 */
#include "engine/gl/primitive_meshes.h"

#include <cmath>

namespace engine {

namespace {

// These counts set the mesh sizes. A sphere has 26 rings of 25 vertices, 650 in all, well within
// 16-bit indices.
constexpr int kSegments = 24; // around the Y axis
constexpr int kRings = 12;    // per half sphere
constexpr float kPi = 3.14159265f;

// A point of a profile turned about the Y axis: distance from the axis, height, the normal
// in the profile's plane and the texture's v.
struct ProfilePoint {
    float radius;
    float y;
    float normalOut;
    float normalUp;
    float v;
};

// Splits the quad along the diagonal from a to c. Corners must be given in order around the quad.
// Indices are narrowed to 16 bits, so a mesh may hold at most 65536 vertices.
void AddQuadIndices(MeshData& mesh, int a, int b, int c, int d) {
    for (const int index : {a, b, c, a, c, d}) {
        mesh.indices.push_back(static_cast<std::uint16_t>(index));
    }
}

// Rings of the profile, bottom to top, joined by quads.
void Lathe(MeshData& mesh, const std::vector<ProfilePoint>& profile) {
    const int first = static_cast<int>(mesh.vertices.size());
    for (const ProfilePoint& point : profile) {
        // The inclusive bound repeats the first position at the end of the ring, giving 25
        // vertices. The two differ in u, 0 and 1, so the texture meets at a seam instead of
        // running backwards across the last segment.
        for (int segment = 0; segment <= kSegments; ++segment) {
            const float u = static_cast<float>(segment) / kSegments;
            const float angle = u * 2.0f * kPi;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            mesh.vertices.push_back(
                {{point.radius * c, point.y, point.radius * s},
                 Normalize(Vector3{point.normalOut * c, point.normalUp, point.normalOut * s}),
                 {u, point.v}});
        }
    }
    const int row = kSegments + 1;
    for (int ring = 0; ring + 1 < static_cast<int>(profile.size()); ++ring) {
        for (int segment = 0; segment < kSegments; ++segment) {
            // With first 0, ring 1 and segment 2, a is 27 and the quad is 27, 28, 53, 52.
            const int a = first + ring * row + segment;
            AddQuadIndices(mesh, a, a + 1, a + row + 1, a + row);
        }
    }
}

// A half sphere's rings from its equator towards the pole (up: +1, down: -1), centred at y.
void AddCap(std::vector<ProfilePoint>& profile, float centreY, float up, float vFrom, float vTo) {
    // Both ends are included, so a cap adds 13 points. At ring 6 the latitude is 45 degrees:
    // radius and height offset are both about 0.354, and v is halfway from vFrom to vTo.
    for (int ring = 0; ring <= kRings; ++ring) {
        const float share = static_cast<float>(ring) / kRings;
        const float latitude = share * 0.5f * kPi;
        const float out = std::cos(latitude);
        const float height = std::sin(latitude) * up;
        profile.push_back(
            {0.5f * out, centreY + 0.5f * height, out, height, vFrom + (vTo - vFrom) * share});
    }
}

// AddCap runs from equator to pole. A lower cap is reversed so that the whole profile runs from
// bottom to top, as Lathe needs.
std::vector<ProfilePoint> Reversed(std::vector<ProfilePoint> points) {
    return {points.rbegin(), points.rend()};
}

MeshData Sphere() {
    std::vector<ProfilePoint> lower;
    AddCap(lower, 0.0f, -1.0f, 0.5f, 0.0f);
    // Both caps contribute the equator, with equal position, normal and v, so the band between
    // those two rings has no height.
    std::vector<ProfilePoint> profile = Reversed(lower);
    AddCap(profile, 0.0f, 1.0f, 0.5f, 1.0f);
    MeshData mesh;
    Lathe(mesh, profile);
    return mesh;
}

MeshData Capsule() {
    std::vector<ProfilePoint> lower;
    // The caps' equators lie at y -0.5 and 0.5, and the quads joining them form the straight side.
    // The capsule spans y -1 to 1, with v from 0.25 to 0.75 along the side.
    AddCap(lower, -0.5f, -1.0f, 0.25f, 0.0f);
    std::vector<ProfilePoint> profile = Reversed(lower);
    AddCap(profile, 0.5f, 1.0f, 0.75f, 1.0f);
    MeshData mesh;
    Lathe(mesh, profile);
    return mesh;
}

// A flat disc at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float y, float up) {
    const int centre = static_cast<int>(mesh.vertices.size());
    mesh.vertices.push_back({{0.0f, y, 0.0f}, {0.0f, up, 0.0f}, {0.5f, 0.5f}});
    // The rim gets its own vertices, even where it meets a cylinder's side, because the disc's
    // normal points along Y and the side's points outwards.
    for (int segment = 0; segment <= kSegments; ++segment) {
        const float angle = static_cast<float>(segment) / kSegments * 2.0f * kPi;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        mesh.vertices.push_back(
            {{0.5f * c, y, 0.5f * s}, {0.0f, up, 0.0f}, {0.5f + 0.5f * c, 0.5f + 0.5f * s}});
    }
    for (int segment = 0; segment < kSegments; ++segment) {
        for (const int index : {centre, centre + 1 + segment, centre + 2 + segment}) {
            mesh.indices.push_back(static_cast<std::uint16_t>(index));
        }
    }
}

MeshData Cylinder() {
    MeshData mesh;
    // Two profile points are enough for a straight side: radius 0.5, from y -1 to 1, with normals
    // pointing straight out.
    Lathe(mesh, {{0.5f, -1.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 1.0f, 0.0f, 1.0f}});
    AddDisc(mesh, 1.0f, 1.0f);
    AddDisc(mesh, -1.0f, -1.0f);
    return mesh;
}

// A flat rectangle: corner, the two edge vectors (u then v) and its normal.
void AddFace(MeshData& mesh, Vector3 corner, Vector3 uEdge, Vector3 vEdge, Vector3 normal,
             int cells = 1) {
    // cells must be at least 1, since u and v are divided by it. With 10 cells there are 11
    // vertices a side, 121 in all, and 200 triangles.
    const int first = static_cast<int>(mesh.vertices.size());
    for (int j = 0; j <= cells; ++j) {
        for (int i = 0; i <= cells; ++i) {
            const float u = static_cast<float>(i) / cells;
            const float v = static_cast<float>(j) / cells;
            mesh.vertices.push_back({corner + uEdge * u + vEdge * v, normal, {u, v}});
        }
    }
    const int row = cells + 1;
    for (int j = 0; j < cells; ++j) {
        for (int i = 0; i < cells; ++i) {
            const int a = first + j * row + i;
            AddQuadIndices(mesh, a, a + 1, a + row + 1, a + row);
        }
    }
}

// Faces share no vertices, which makes 24 rather than 8, so each keeps its own flat normal and
// full texture range. In each call the cross product of the u and v edges points against the
// normal; swapping the edges would flip the winding.
MeshData Cube() {
    MeshData mesh;
    const float h = 0.5f;
    AddFace(mesh, {h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0});
    AddFace(mesh, {-h, -h, h}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0});
    AddFace(mesh, {-h, h, -h}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    AddFace(mesh, {-h, -h, h}, {1, 0, 0}, {0, 0, -1}, {0, -1, 0});
    AddFace(mesh, {h, -h, h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    AddFace(mesh, {-h, -h, -h}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
    return mesh;
}

} // namespace

MeshData BuildPrimitive(PrimitiveMesh mesh) {
    switch (mesh) {
    case PrimitiveMesh::Cube:
        return Cube();
    case PrimitiveMesh::Sphere:
        return Sphere();
    case PrimitiveMesh::Capsule:
        return Capsule();
    case PrimitiveMesh::Cylinder:
        return Cylinder();
    case PrimitiveMesh::Plane: {
        MeshData plane;
        // Ten cells a side, so point and spot lights fall off across it.
        AddFace(plane, {-5.0f, 0.0f, -5.0f}, {10, 0, 0}, {0, 0, 10}, {0, 1, 0}, 10);
        return plane;
    }
    case PrimitiveMesh::Quad: {
        MeshData quad;
        AddFace(quad, {-0.5f, -0.5f, 0.0f}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1});
        return quad;
    }
    }
    // Reached only by a value that matches none of the cases, which gets a cube.
    return Cube();
}

} // namespace engine
