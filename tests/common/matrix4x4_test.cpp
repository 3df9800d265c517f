/*
 * Checks the 4x4 matrix from its storage layout up to the projections. Points are mapped through
 * known matrices, and inverses are multiplied back to the identity. The poses in one table feed
 * both the TRS and the inverse tests, so a pose added there is tried in both.
 */
#include "common/math.h"
#include "printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Compares element by element, so a failure names the row and column; a tolerance of 0 demands
// equal values.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            EXPECT_NEAR(actual.At(row, col), expected.At(row, col), tolerance)
                << "row " << row << " col " << col;
        }
    }
}

struct Pose {
    Vector3 t;
    Quaternion r;
    Vector3 s;
};

// The last two poses scale unevenly, and the last one also mirrors x, which a shortcut for pure
// rotations or uniform scale would get wrong.
const Pose kPoses[] = {
    {{0, 0, 0}, Quaternion::Identity(), {1, 1, 1}},
    {{2.756f, 2.25f, 2.756f}, Quaternion::Euler(30, 45, 0), {1, 1, 1}},
    {{-3, 1, 7}, Quaternion::Euler(10, -120, 75), {2, 0.5f, 3}},
    {{100, -50, 0.25f}, Quaternion::Euler(-80, 10, 190), {-1, 1, 0.1f}},
};

TEST(Matrix4x4, LayoutIsColumnMajor) {
    const Matrix4x4 t = Matrix4x4::Translation(Vector3{4, 5, 6});
    // An element sits at column * 4 + row, so the translation in column 3 fills m[12] to m[14],
    // and At(1, 3) reads m[13].
    EXPECT_EQ(t.m[12], 4.0f);
    EXPECT_EQ(t.m[13], 5.0f);
    EXPECT_EQ(t.m[14], 6.0f);
    EXPECT_EQ(t.At(1, 3), 5.0f);
    Matrix4x4 a;
    a.At(2, 1) = 9;
    EXPECT_EQ(a.m[1 * 4 + 2], 9.0f);
    EXPECT_THROW(a.At(4, 0), std::out_of_range);
    EXPECT_THROW(a.At(0, -1), std::out_of_range);
    EXPECT_EQ(Transpose(t).At(3, 1), 5.0f);
}

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation) {
    const Vector3 p{0.5f, -2, 1.5f};
    for (const Pose& pose : kPoses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.t, pose.r, pose.s);
        const Vector3 expected = pose.t + pose.r * Scale(pose.s, p);
        EXPECT_EQ(trs.MapPoint(p), expected);
        EXPECT_EQ(trs.MapPointAffine(p), expected);
        // A direction is scaled and turned but not moved.
        EXPECT_EQ(trs.MapDirection(p), pose.r * Scale(pose.s, p));
        ExpectMatrixNear(trs,
                         Matrix4x4::Translation(pose.t) * Matrix4x4::Rotation(pose.r) *
                             Matrix4x4::Scaling(pose.s),
                         1e-5f);
    }
}

TEST(Matrix4x4, InverseUndoesTRS) {
    for (const Pose& pose : kPoses) {
        const Matrix4x4 trs = Matrix4x4::TRS(pose.t, pose.r, pose.s);
        // Both orders are tried, since each product has to come out as the identity.
        ExpectMatrixNear(trs * Inverse(trs), Matrix4x4::Identity(), 1e-4f);
        ExpectMatrixNear(Inverse(trs) * trs, Matrix4x4::Identity(), 1e-4f);
    }
}

TEST(Matrix4x4, InverseOfGeneralAndSingularMatrices) {
    // Read by columns, the bottom row is 3, 0, 1, 5, so an inverse that assumes 0, 0, 0, 1 there
    // would fail.
    const Matrix4x4 general{{2, 1, 0, 3, -1, 4, 2, 0, 0.5f, 0, 3, 1, 1, 2, -2, 5}};
    ExpectMatrixNear(general * Inverse(general), Matrix4x4::Identity(), 1e-5f);
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    ExpectMatrixNear(projection * Inverse(projection), Matrix4x4::Identity(), 1e-4f);

    EXPECT_FLOAT_EQ(Determinant(Matrix4x4::Scaling(Vector3{2, 3, 4})), 24.0f);
    const Matrix4x4 flat = Matrix4x4::Scaling(Vector3{1, 0, 1});
    EXPECT_EQ(Determinant(flat), 0.0f);
    // A singular matrix has no inverse; the result must then equal a default-constructed matrix
    // exactly.
    ExpectMatrixNear(Inverse(flat), Matrix4x4{}, 0);
}

TEST(Matrix4x4, ProductAppliesRightOperandFirst) {
    const Matrix4x4 move = Matrix4x4::Translation(Vector3{10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotation(Quaternion::Euler(0, 90, 0));
    // Turning first takes (0, 0, 1) to (1, 0, 0), and moving adds 10. In the other order the moved
    // point (10, 0, 1) is turned to (1, 0, -10).
    EXPECT_EQ((move * turn).MapPoint(Vector3{0, 0, 1}), (Vector3{11, 0, 0}));
    EXPECT_EQ((turn * move).MapPoint(Vector3{0, 0, 1}), (Vector3{1, 0, -10}));
    // With w = 0 the translation has no effect.
    const Vector4 h = move * Vector4{1, 2, 3, 0};
    EXPECT_EQ(h, (Vector4{1, 2, 3, 0}));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float fov = 60;
    const float aspect = 2;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, 0.5f, 50);
    const Vector4 nearCenter = p * Vector4{0, 0, 0.5f, 1};
    // The clip w carries the view depth, so dividing by it puts the near plane at -1 and the far
    // plane at 1.
    EXPECT_FLOAT_EQ(nearCenter.w, 0.5f);
    EXPECT_NEAR(nearCenter.z / nearCenter.w, -1.0f, 1e-5f);
    EXPECT_NEAR(p.MapPoint(Vector3{0, 0, 50}).z, 1.0f, 1e-5f);

    const float z = 10;
    // At depth 10 the half height is 10 * tan 30° = 5.77, and the aspect of 2 doubles it for the
    // half width.
    const float halfHeight = std::tan(fov * 0.5f * kDeg2Rad) * z;
    const Vector3 corner = p.MapPoint(Vector3{halfHeight * aspect, -halfHeight, z});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, -1.0f, 1e-5f);

    // Each call breaks one condition: no field of view, no aspect, near at 0, near equal to far,
    // and NaN, which a plain "<= 0" test would let through.
    EXPECT_THROW(Matrix4x4::Perspective(0, 1, 0.1f, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 0, 0.1f, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 0, 10), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(60, 1, 5, 5), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Perspective(std::nanf(""), 1, 0.1f, 10), std::invalid_argument);
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    // The box is off centre in y and z, so the offsets are tested as well as the scale; its middle
    // (0, 0.5, 6) must land on the origin.
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 3, 1, 11);
    EXPECT_EQ(o.MapPoint(Vector3{-4, -2, 1}), (Vector3{-1, -1, -1}));
    EXPECT_EQ(o.MapPoint(Vector3{4, 3, 11}), (Vector3{1, 1, 1}));
    EXPECT_EQ(o.MapPoint(Vector3{0, 0.5f, 6}), (Vector3{0, 0, 0}));
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(0, 1, 0, 1, 2, 2), std::invalid_argument);
}

} // namespace
} // namespace engine
