#include "physics_scene.h"

#include <cmath>

namespace physics_test {
namespace {

using engine::Vector3;

// A free sphere of radius 0.5 placed against a 2 x 2 x 2 box turned about Y; the contact the
// sphere is told of after the first step, seen in the box's own frame.
struct SphereBoxCase {
    const char* name;
    Vector3 centre; // box frame
    Vector3 normal; // box frame, from the box towards the sphere
    float separation;
    float turn; // degrees about Y
    bool boxFirst;
};

class SphereAgainstBox : public PhysicsScene,
                         public ::testing::WithParamInterface<SphereBoxCase> {};

TEST_P(SphereAgainstBox, GivesTheExactNormalPointAndSeparation) {
    const SphereBoxCase& c = GetParam();
    const engine::Quaternion turn = engine::Quaternion::Euler(0, c.turn, 0);
    engine::SceneObject* box = nullptr;
    if (c.boxFirst) {
        box = &Object("Box", {0, 0, 0});
        Box(*box, {2, 2, 2});
    }
    auto& ball = Object("Ball", turn * c.centre);
    Sphere(ball, 0.5f);
    Body(ball, false, false);
    Probe& probe = Listen(ball);
    if (!c.boxFirst) {
        box = &Object("Box", {0, 0, 0});
        Box(*box, {2, 2, 2});
    }
    box->transform().SetRotation(turn);
    Step();

    ASSERT_EQ(Count("Ball.ContactEnter:Box"), 1);
    ASSERT_EQ(probe.lastContact.points.size(), 1u);
    const engine::TouchPoint& contact = probe.lastContact.points.front();
    const Vector3 normal = turn * c.normal;
    ExpectNear(contact.normal, normal, 1e-5f);
    EXPECT_NEAR(contact.separation, c.separation, 1e-5f);
    // Halfway between the box's surface and the sphere's.
    const Vector3 onSphere = turn * c.centre - normal * 0.5f;
    ExpectNear(contact.point, onSphere - normal * (c.separation * 0.5f), 1e-5f);
}

const float kDiagonal = std::sqrt(0.5f);
const float kEdgeGap = std::sqrt(0.18f) - 0.5f; // centre 0.3 off the edge along two axes

INSTANTIATE_TEST_SUITE_P(
    Table, SphereAgainstBox,
    ::testing::Values(
        SphereBoxCase{"face", {0.2f, 0, -1.45f}, {0, 0, -1}, -0.05f, 0, true},
        SphereBoxCase{"face_sphere_first", {0.2f, 0, -1.45f}, {0, 0, -1}, -0.05f, 0, false},
        SphereBoxCase{"turned_face", {0, 0.3f, 1.4f}, {0, 0, 1}, -0.1f, 30, true},
        SphereBoxCase{"edge", {1.3f, 0, -1.3f}, {kDiagonal, 0, -kDiagonal}, kEdgeGap, 0, false},
        SphereBoxCase{"centre_inside", {0.2f, 0, -0.8f}, {0, 0, -1}, -0.7f, 0, true},
        SphereBoxCase{"centre_inside_turned", {0.7f, 0.1f, 0}, {1, 0, 0}, -0.8f, 45, false}),
    [](const ::testing::TestParamInfo<SphereBoxCase>& info) { return info.param.name; });

} // namespace
} // namespace physics_test
