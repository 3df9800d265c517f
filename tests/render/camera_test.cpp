/*
 * Checks how a camera converts between world, viewport and screen, which boxes it sees, which
 * camera counts as the main one, and whether its results follow changed settings. Each test builds
 * its own scene, and the expected numbers rest on a screen of 1280 by 720. The last test runs the
 * same measurements on a used camera and on a fresh twin, so its cases need no expected numbers of
 * their own.
 */
#include "engine/core/detail/world_hooks.h"
#include "render_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using engine::Vector3;
using render_test::RenderWorld;

namespace {

// The tolerance is absolute and applies to each component alone, so larger values such as pixels
// need a wider one.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, APointInFrontMapsToTheViewportCentre) {
    RenderWorld scene;
    auto& camera = scene.MainCamera({1.0f, 2.0f, 3.0f});
    camera.transform().SetAngles({30.0f, 45.0f, 0.0f});
    const Vector3 ahead = camera.transform().position() + camera.transform().forward() * 7.0f;
    // The third component is the distance in front of the camera in world units, here 7, not a
    // depth scaled to between 0 and 1.
    ExpectNear(camera.WorldToViewport(ahead), {0.5f, 0.5f, 7.0f});
    ExpectNear(camera.WorldToScreen(ahead), {640.0f, 360.0f, 7.0f}, 1e-2f);
}

TEST(Camera, ViewportAndWorldConvertBothWays) {
    RenderWorld scene;
    auto& camera = scene.MainCamera({0.0f, 5.0f, -10.0f});
    camera.transform().SetAngles({20.0f, -30.0f, 0.0f});
    // The same points must survive the round trip in both projections, including points on the
    // viewport's edges.
    for (const bool orthographic : {false, true}) {
        camera.orthographic = orthographic;
        for (const Vector3 viewport : {Vector3{0.5f, 0.5f, 1.0f}, Vector3{0.0f, 0.0f, 10.0f},
                                       Vector3{1.0f, 0.25f, 3.0f}, Vector3{0.9f, 1.0f, 100.0f}}) {
            const Vector3 world = camera.ViewportToWorld(viewport);
            ExpectNear(camera.WorldToViewport(world), viewport, 1e-3f);
        }
    }
    // At distance d the view is 2 d tan(30°) tall with the default 60° field of view.
    camera.orthographic = false;
    camera.transform().SetAngles({});
    camera.transform().SetPosition({});
    // Viewport y 1 is the top edge, half the view's height above the centre: 10 tan(30°) = 5.7735.
    ExpectNear(camera.ViewportToWorld({0.5f, 1.0f, 10.0f}), {0.0f, 5.7735f, 10.0f});
    camera.orthographic = true;
    // The half height of 5 holds at any distance, and the half width follows from the screen's
    // shape: 5 * 1280 / 720 = 8.89.
    ExpectNear(camera.ViewportToWorld({1.0f, 1.0f, 2.0f}), {5.0f * 1280.0f / 720.0f, 5.0f, 2.0f});
}

TEST(Camera, ScreenRaysLeaveThroughThePointer) {
    RenderWorld scene;
    auto& camera = scene.MainCamera({0.0f, 1.0f, 0.0f});
    const engine::Ray centre = camera.ScreenRay({640.0f, 360.0f, 0.0f});
    ExpectNear(centre.direction, {0.0f, 0.0f, 1.0f});
    // The ray starts 0.3 in front of the camera, not at the camera's own position.
    ExpectNear(centre.origin, {0.0f, 1.0f, 0.3f});

    const Vector3 corner = camera.ScreenToWorld({1280.0f, 0.0f, 10.0f});
    const engine::Ray ray = camera.ScreenRay({1280.0f, 0.0f, 0.0f});
    // The same pixel taken 10 units deep is a second point on the ray, so the line from the camera
    // to it gives the expected direction.
    ExpectNear(ray.direction, engine::Normalize(corner - camera.transform().position()));
}

TEST(Camera, FrustumTestsBoxes) {
    RenderWorld scene;
    auto& camera = scene.MainCamera();
    // Puts the box at z 200 beyond the far plane.
    camera.farPlane = 100.0f;
    const struct {
        Vector3 centre;
        Vector3 size;
        bool seen;
    } cases[] = {
        {{0.0f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f}, true},
        {{0.0f, 0.0f, -10.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 0.0f, 200.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 0.0f, 0.1f}, {1.0f, 1.0f, 0.1f}, false}, // closer than the near plane
        {{0.0f, 20.0f, 10.0f}, {1.0f, 1.0f, 1.0f}, false},
        {{0.0f, 20.0f, 10.0f}, {1.0f, 30.0f, 1.0f}, true},    // reaches into the view
        {{0.0f, 0.0f, 0.0f}, {500.0f, 500.0f, 500.0f}, true}, // holds the camera
    };
    // At z 10 the view reaches up to about y 5.77. The box of height 1 around y 20 stays above
    // that, while the one of height 30 reaches down to y 5 and is seen, although its centre lies
    // outside.
    for (const auto& box : cases) {
        EXPECT_EQ(camera.SeesBounds(engine::Bounds(box.centre, box.size)), box.seen)
            << box.centre.x << " " << box.centre.y << " " << box.centre.z;
    }
}

TEST(Camera, MainCameraAndCount) {
    RenderWorld scene;
    EXPECT_EQ(engine::Camera::Main(scene.world), nullptr);
    // Created first, yet never the main camera: it only adds to the count of enabled ones.
    auto& untagged = scene.world.CreateObject("Overview").Add<engine::Camera>();
    auto& first = scene.MainCamera();
    auto& second = scene.MainCamera();
    EXPECT_EQ(engine::Camera::Main(scene.world), &first);
    EXPECT_EQ(engine::Camera::EnabledCount(scene.world), 3);

    first.SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(scene.world), &second);
    // Switching off the whole object takes its camera out just as disabling the component does.
    // The untagged camera is still enabled, but does not step in as the main one.
    second.object().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(scene.world), nullptr);
    EXPECT_EQ(engine::Camera::EnabledCount(scene.world), 1);
    // The count has to drop at once, without a frame running in between.
    engine::detail::WorldHooks::DestroyNow(scene.world, &untagged.object());
    EXPECT_EQ(engine::Camera::EnabledCount(scene.world), 0);
}

// What a camera makes of a point and of boxes near, far and aside.
struct CameraView {
    Vector3 viewport;
    std::vector<bool> seen;
    // Floats are compared exactly here, which works because both cameras do the same calculation
    // on the same settings.
    friend bool operator==(const CameraView&, const CameraView&) = default;
};

CameraView ViewOf(const engine::Camera& camera) {
    CameraView view{camera.WorldToViewport({2.0f, 1.0f, 9.0f}), {}};
    // Moving the near or far plane leaves the viewport point as it is, so the boxes have to show
    // it: a near plane of 2 hides the first and a far plane of 20 the second. The third, off to
    // the side, drops out when the view gets narrower.
    for (const engine::Bounds& box : {engine::Bounds({0.0f, 0.0f, 1.0f}, {0.2f, 0.2f, 0.2f}),
                                      engine::Bounds({0.0f, 0.0f, 30.0f}, {1.0f, 1.0f, 1.0f}),
                                      engine::Bounds({6.5f, 0.0f, 10.0f}, {1.0f, 1.0f, 1.0f})}) {
        view.seen.push_back(camera.SeesBounds(box));
    }
    return view;
}

// The camera keeps its matrices between calls: every input they are made from must bring
// them up to date, so a used camera sees as a fresh one with the same settings does.
TEST(Camera, KeptMatricesFollowEveryChange) {
    using Change = std::function<void(engine::Camera&, engine::World&)>;
    const struct {
        const char* name;
        // The orthographic height has no effect in a perspective view, so that case has to start
        // out orthographic.
        bool orthographic; // at the start
        Change apply;
    } cases[] = {
        {"position", false,
         [](engine::Camera& c, auto&) {
             c.transform().SetPosition({1, 2, -3});
         }},
        {"rotation", false,
         [](engine::Camera& c, auto&) {
             c.transform().SetAngles({10, 25, 5});
         }},
        {"parent moved", false,
         [](engine::Camera& c, engine::World& world) {
             engine::SceneObject& rig = world.CreateObject("Rig");
             c.transform().SetParent(&rig.transform());
             // The rig moves after the camera is attached, so the camera's own local position
             // stays the same and the change reaches it only through its parent.
             rig.transform().SetPosition({0, 4, 0});
         }},
        {"field of view", false, [](engine::Camera& c, auto&) { c.fieldOfView = 35.0f; }},
        {"near plane", false, [](engine::Camera& c, auto&) { c.nearPlane = 2.0f; }},
        {"far plane", false, [](engine::Camera& c, auto&) { c.farPlane = 20.0f; }},
        {"orthographic", false, [](engine::Camera& c, auto&) { c.orthographic = true; }},
        {"ortho height", true, [](engine::Camera& c, auto&) { c.orthoHalfHeight = 9.0f; }},
        {"screen size", false,
         [](auto&, engine::World& world) { world.application.screenWidth = 640; }},
    };
    for (const auto& change : cases) {
        SCOPED_TRACE(change.name);
        RenderWorld used;
        engine::Camera& camera = used.MainCamera();
        camera.orthographic = change.orthographic;
        // This first look makes the camera compute its matrices; without it there would be nothing
        // outdated to catch after the change.
        const CameraView before = ViewOf(camera);
        change.apply(camera, used.world);

        RenderWorld fresh;
        engine::Camera& twin = fresh.MainCamera();
        twin.orthographic = change.orthographic;
        // The twin is changed before its first use, so it cannot hold matrices from the old
        // settings.
        change.apply(twin, fresh.world);
        const CameraView after = ViewOf(camera);
        // Guards the case itself: a change that altered nothing in the view would otherwise match
        // the twin and prove nothing.
        EXPECT_FALSE(after == before);
        EXPECT_TRUE(after == ViewOf(twin));
    }
}

} // namespace
