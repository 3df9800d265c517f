// A mover enters a static trigger area, crosses it through its centre, leaves through the far
// side and stops just outside. The steps of enter and leave come from the shapes' geometry.
#include "physics_scene.h"

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <tuple>

namespace physics_test {
namespace {

using engine::Vector3;

enum class Kind { Box, Sphere, Capsule, Controller };

// Every shape stands upright on y = 0 and is tall enough to reach across the other's height, so
// whether two of them overlap is decided by their outlines seen from above: a disc, or a
// rectangle for a box.
struct Shape {
    Kind kind;
    Vector3 size; // box
    float radius; // sphere, capsule and controller
    float height; // capsule and controller, end to end
    bool round() const { return kind != Kind::Box; }
};

Shape BoxOf(Vector3 size) {
    return {Kind::Box, size, 0.0f, 0.0f};
}
Shape SphereOf(float radius) {
    return {Kind::Sphere, {}, radius, 0.0f};
}
Shape CapsuleOf(float radius, float height) {
    return {Kind::Capsule, {}, radius, height};
}
Shape ControllerOf(float radius, float height) {
    return {Kind::Controller, {}, radius, height};
}

// Signed gap between the outlines of a at the origin and b at (x, z); negative when they overlap.
float Gap(const Shape& a, const Shape& b, float x, float z) {
    if (a.round() && b.round()) {
        return std::hypot(x, z) - a.radius - b.radius;
    }
    if (!a.round() && !b.round()) {
        return std::max(std::abs(x) - (a.size.x + b.size.x) * 0.5f,
                        std::abs(z) - (a.size.z + b.size.z) * 0.5f);
    }
    const Shape& box = a.round() ? b : a;
    const float radius = a.round() ? a.radius : b.radius;
    const float outX = std::abs(x) - box.size.x * 0.5f;
    const float outZ = std::abs(z) - box.size.z * 0.5f;
    const float outside = std::hypot(std::max(outX, 0.0f), std::max(outZ, 0.0f));
    return (outside > 0.0f ? outside : std::max(outX, outZ)) - radius;
}

struct PairCase {
    const char* name;
    Shape mover; // on a kinematic body, unless it is a controller
    bool moverIsTrigger;
    Shape area; // a static trigger
};

struct Travel {
    const char* name;
    Vector3 direction; // unit length, in the ground plane
};

void PrintTo(const PairCase& pair, std::ostream* out) {
    *out << pair.name;
}
void PrintTo(const Travel& travel, std::ostream* out) {
    *out << travel.name;
}

class OverlapExit : public PhysicsScene,
                    public ::testing::WithParamInterface<std::tuple<PairCase, Travel>> {
protected:
    void Make(engine::SceneObject& object, const Shape& shape, bool trigger) {
        switch (shape.kind) {
        case Kind::Box:
            Box(object, shape.size, trigger);
            return;
        case Kind::Sphere:
            Sphere(object, shape.radius, trigger);
            return;
        case Kind::Capsule: {
            auto& capsule = object.Add<engine::CapsuleCollider>();
            capsule.SetRadius(shape.radius);
            capsule.SetHeight(shape.height);
            capsule.SetTrigger(trigger);
            return;
        }
        case Kind::Controller: {
            auto& controller = object.Add<engine::CharacterController>();
            controller.SetRadius(shape.radius);
            controller.SetHeight(shape.height);
            return;
        }
        }
    }
};

TEST_P(OverlapExit, LeaveComesOnTheFirstStepAfterTheShapesPart) {
    const auto& [pair, travel] = GetParam();
    const auto gapAt = [&](float t) {
        return Gap(pair.area, pair.mover, travel.direction.x * t, travel.direction.z * t);
    };
    // The shapes are symmetric about their centres: they overlap while |t| < reach.
    float inside = 0.0f;
    float outside = 10.0f;
    for (int i = 0; i < 40; ++i) {
        const float middle = (inside + outside) * 0.5f;
        (gapAt(middle) < 0.0f ? inside : outside) = middle;
    }
    const float reach = inside;
    // At most 0.1 a step, both crossings halfway between two steps so neither sits on a touch,
    // and three steps before the shapes meet.
    const int stepsAcross = static_cast<int>(std::ceil(2.0f * reach / 0.1f));
    const float stride = 2.0f * reach / static_cast<float>(stepsAcross);
    const float start = -reach - 3.5f * stride;
    const int last = 4 + stepsAcross; // the first step apart again: the mover stops there

    auto& area = Object("Area", {0, 0, 0});
    Make(area, pair.area, true);
    Listen(area);
    auto& mover = Object("Mover", travel.direction * start);
    Make(mover, pair.mover, pair.moverIsTrigger);
    auto* controller = mover.Get<engine::CharacterController>();
    if (controller == nullptr) {
        Body(mover, true, false);
    }

    int expectedEnter = -1;
    int expectedLeave = -1;
    int entered = -1;
    int left = -1;
    for (int step = 0; step <= last + 20; ++step) {
        const float t = start + stride * static_cast<float>(std::min(step, last));
        const Vector3 target = travel.direction * t;
        if (controller != nullptr) {
            controller->Move(target - mover.transform().position());
        } else {
            mover.transform().SetPosition(target);
        }
        const bool overlapping = gapAt(t) < 0.0f;
        if (overlapping && expectedEnter < 0) {
            expectedEnter = step;
        }
        if (!overlapping && expectedEnter >= 0 && expectedLeave < 0) {
            expectedLeave = step;
        }

        const int enters = Count("Area.OverlapEnter:Mover");
        const int leaves = Count("Area.OverlapLeave:Mover");
        Step();
        if (Count("Area.OverlapEnter:Mover") > enters && entered < 0) {
            entered = step;
        }
        if (Count("Area.OverlapLeave:Mover") > leaves && left < 0) {
            left = step;
        }
    }
    ASSERT_EQ(expectedLeave, last);
    EXPECT_EQ(entered, expectedEnter);
    EXPECT_EQ(left, expectedLeave);
    EXPECT_EQ(Count("Area.OverlapEnter:Mover"), 1);
    EXPECT_EQ(Count("Area.OverlapLeave:Mover"), 1);
    EXPECT_EQ(Count("Area.OverlapStay:Mover"), expectedLeave - expectedEnter);
}

const Shape kBox = BoxOf({2.0f, 3.0f, 1.4f});
const Shape kSphere = SphereOf(0.9f);
const Shape kCapsule = CapsuleOf(0.7f, 3.0f);
const Shape kSmallBox = BoxOf({0.6f, 1.0f, 0.8f});
const Shape kSmallSphere = SphereOf(0.4f);
const Shape kSmallCapsule = CapsuleOf(0.35f, 1.6f);
const Shape kController = ControllerOf(0.45f, 1.8f);

const PairCase kPairs[] = {
    {"sphere_box", kSmallSphere, true, kBox}, // a unit's grass sphere and a grass patch
    {"sphere_sphere", kSmallSphere, true, kSphere},
    {"sphere_capsule", kSmallSphere, false, kCapsule},
    {"solid_sphere_box", kSmallSphere, false, kBox},
    {"box_box", kSmallBox, false, kBox},
    {"box_sphere", kSmallBox, true, kSphere},
    {"box_capsule", kSmallBox, false, kCapsule},
    {"capsule_box", kSmallCapsule, true, kBox},
    {"capsule_sphere", kSmallCapsule, false, kSphere},
    {"capsule_capsule", kSmallCapsule, true, kCapsule},
    {"controller_box", kController, false, kBox},
    {"controller_sphere", kController, false, kSphere},
    {"controller_capsule", kController, false, kCapsule},
};

const float kHalfRoot2 = std::sqrt(0.5f);
const Travel kTravels[] = {
    {"plus_x", {1, 0, 0}},
    {"minus_x", {-1, 0, 0}},
    {"plus_z", {0, 0, 1}},
    {"minus_z", {0, 0, -1}},
    {"diagonal", {kHalfRoot2, 0, -kHalfRoot2}},
};

INSTANTIATE_TEST_SUITE_P(Table, OverlapExit,
                         ::testing::Combine(::testing::ValuesIn(kPairs),
                                            ::testing::ValuesIn(kTravels)),
                         [](const ::testing::TestParamInfo<std::tuple<PairCase, Travel>>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// Nothing tests a pair whose parties all sleep, so it keeps its overlap.
class Overlaps : public PhysicsScene {};

TEST_F(Overlaps, ABodyFallenAsleepInATriggerStaysInside) {
    auto& floor = Object("Floor", {0, -0.5f, 0});
    Box(floor, {10, 1, 10});
    auto& area = Object("Area", {0, 0.5f, 0});
    Box(area, {3, 1, 3}, true);
    Listen(area);
    auto& crate = Object("Crate", {0.3f, 0.6f, 0});
    Box(crate, {0.5f, 0.5f, 0.5f});
    auto& body = Body(crate);

    for (int step = 0; step < 500 && !body.asleep(); ++step) {
        Step();
    }
    ASSERT_TRUE(body.asleep());
    const int stays = Count("Area.OverlapStay:Crate");
    Step(10);
    EXPECT_TRUE(body.asleep());
    EXPECT_EQ(Count("Area.OverlapEnter:Crate"), 1);
    EXPECT_EQ(Count("Area.OverlapLeave:Crate"), 0);
    EXPECT_EQ(Count("Area.OverlapStay:Crate"), stays + 10);
}

} // namespace
} // namespace physics_test
