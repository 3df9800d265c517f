#include "common/bounds.h"

#include <gtest/gtest.h>

namespace {

// The box must hold every corner of the turned, stretched and moved box, and touch the
// outermost ones: an off-centre box (a sprite's pivot) shows a centre that was not moved.
TEST(Bounds, TransformedBoundsHoldTheMovedCornersExactly) {
    const engine::Bounds local({0.5f, -1.0f, 0.25f}, {2.0f, 1.0f, 3.0f});
    const engine::Matrix4x4 toWorld = engine::Matrix4x4::TRS(
        {4.0f, -2.0f, 7.0f}, engine::Quaternion::Euler({30.0f, 45.0f, -60.0f}),
        {2.0f, 0.5f, -1.5f});

    engine::Bounds corners(toWorld.MapPointAffine(local.min()), {});
    for (int i = 0; i < 8; ++i) {
        const engine::Vector3 corner{(i & 1) != 0 ? local.max().x : local.min().x,
                                     (i & 2) != 0 ? local.max().y : local.min().y,
                                     (i & 4) != 0 ? local.max().z : local.min().z};
        corners.Encapsulate(toWorld.MapPointAffine(corner));
    }
    const engine::Bounds world = engine::TransformBounds(local, toWorld);
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(world.min()[axis], corners.min()[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(world.max()[axis], corners.max()[axis], 1e-4f) << "axis " << axis;
    }
}

} // namespace
