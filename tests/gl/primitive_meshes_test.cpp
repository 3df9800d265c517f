#include "engine/gl/primitive_meshes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::PrimitiveMesh;
using engine::Vector3;

struct MeshCase {
    PrimitiveMesh mesh;
    Vector3 low;
    Vector3 high;
};

class PrimitiveMeshes : public ::testing::TestWithParam<MeshCase> {};

// The sizes the render module's bounds promise, unit normals, and triangles that index real
// vertices.
TEST_P(PrimitiveMeshes, MatchTheirDocumentedBoxAndAreWellFormed) {
    const MeshCase& c = GetParam();
    const engine::MeshData data = engine::BuildPrimitive(c.mesh);
    ASSERT_FALSE(data.vertices.empty());
    ASSERT_EQ(data.indices.size() % 3, 0u);
    Vector3 low{1e9f, 1e9f, 1e9f};
    Vector3 high{-1e9f, -1e9f, -1e9f};
    for (const engine::MeshVertex& v : data.vertices) {
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], v.position[axis]);
            high[axis] = std::max(high[axis], v.position[axis]);
        }
        EXPECT_NEAR(engine::Magnitude(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(low[axis], c.low[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(high[axis], c.high[axis], 1e-4f) << "axis " << axis;
    }
    for (const auto index : data.indices) {
        ASSERT_LT(index, data.vertices.size());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Each, PrimitiveMeshes,
    ::testing::Values(MeshCase{PrimitiveMesh::Cube, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveMesh::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      MeshCase{PrimitiveMesh::Capsule, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveMesh::Cylinder, {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}},
                      MeshCase{PrimitiveMesh::Plane, {-5.0f, 0.0f, -5.0f}, {5.0f, 0.0f, 5.0f}},
                      MeshCase{PrimitiveMesh::Quad, {-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}}),
    [](const ::testing::TestParamInfo<MeshCase>& info) {
        return std::string(engine::EnumName(info.param.mesh));
    });

// Every vertex normal of a face points away from the centre, so lighting works from outside.
TEST(PrimitiveMeshNormals, PointOutwardsOnClosedShapes) {
    for (const PrimitiveMesh mesh : {PrimitiveMesh::Cube, PrimitiveMesh::Sphere,
                                     PrimitiveMesh::Capsule, PrimitiveMesh::Cylinder}) {
        for (const engine::MeshVertex& v : engine::BuildPrimitive(mesh).vertices) {
            EXPECT_GE(engine::Dot(v.normal, v.position), 0.0f);
        }
    }
}

TEST(PrimitiveMeshNormals, FlatShapesFaceTheirDocumentedWay) {
    for (const engine::MeshVertex& v : engine::BuildPrimitive(PrimitiveMesh::Plane).vertices) {
        EXPECT_EQ(v.normal, (Vector3{0, 1, 0}));
    }
    for (const engine::MeshVertex& v : engine::BuildPrimitive(PrimitiveMesh::Quad).vertices) {
        EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
    }
}

} // namespace
