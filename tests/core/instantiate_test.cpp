/*
 * Copies a small template and checks what the copy holds and where it is placed. TemplateFixture
 * builds Bullet with a child Part as dormant objects under the world's templates, then links them
 * to each other and to a live outsider. The tests instantiate the root and compare the copy's
 * references, fields and position with the template's.
 */
#include "engine/core/detail/world_hooks.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Linked : public Behaviour {
public:
    static void Describe(TypeBuilder<Linked>& t) {
        t.Extends<Behaviour>();
        t.Field("inside", &Linked::inside);
        t.Field("outside", &Linked::outside);
        t.Field("sibling", &Linked::sibling);
        t.Field("count", &Linked::count);
        // Registered like the other fields, so the copy must carry its value over too.
        t.Private("_secret", &Linked::_secret);
    }
    Ref<SceneObject> inside;
    Ref<SceneObject> outside;
    Ref<Linked> sibling;
    int count = 0;
    float _secret = 0.0f;
};

struct TemplateFixture {
    World world;
    SceneObject& outsider = world.CreateObject("Outsider");
    // Created dormant under the templates parent, so the originals are not live, while an
    // instantiated copy is.
    SceneObject& root = engine::detail::WorldHooks::CreateDormantObject(world, world.templates(),
                                                                        "Bullet", nullptr);
    SceneObject& part = engine::detail::WorldHooks::CreateDormantObject(world, world.templates(),
                                                                        "Part", &root.transform());
    Linked& rootLink = root.Add<Linked>();
    Linked& partLink = part.Add<Linked>();

    TemplateFixture() {
        // This offset of one unit along X shows in the placement test whether the template's own
        // position was used.
        root.transform().SetLocalPosition({1, 0, 0});
        rootLink.inside = Ref<SceneObject>(&part);
        rootLink.outside = Ref<SceneObject>(&outsider);
        rootLink.sibling = Ref<Linked>(&partLink);
        rootLink.count = 7;
        rootLink._secret = 2.5f;
    }
};

TEST(Instantiate, InternalReferencesPointIntoTheCopyExternalOnesStay) {
    TemplateFixture fixture;
    SceneObject& copy = fixture.world.Instantiate(fixture.root);
    Linked* link = copy.Get<Linked>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(copy.name, "Bullet");
    // The template's field points to its own Part; in the copy it must point to the copied Part,
    // reached here as the first child.
    EXPECT_EQ(link->inside.Get(), &copy.transform().Child(0)->object());
    EXPECT_EQ(link->outside.Get(), &fixture.outsider);
    EXPECT_EQ(link->sibling.Get(), copy.transform().Child(0)->object().Get<Linked>());
    EXPECT_EQ(link->count, 7);
    EXPECT_FLOAT_EQ(link->_secret, 2.5f);
    EXPECT_FALSE(fixture.root.isLive());
    EXPECT_TRUE(copy.isLive());
}

TEST(Instantiate, ThreePlacements) {
    TemplateFixture fixture;
    World& world = fixture.world;
    SceneObject& parent = world.CreateObject("Parent");
    parent.transform().SetPosition({0, 0, 10});
    parent.transform().SetAngles({0, 90, 0});

    // Without a parent, the template's local position becomes the world position.
    EXPECT_EQ(world.Instantiate(fixture.root).transform().position(), Vector3(1, 0, 0));
    // Local placement under the parent: one unit along the parent's local X.
    const Vector3 underParent =
        world.Instantiate(fixture.root, &parent.transform()).transform().position();
    // A quarter turn about Y sends local +X to world -Z, so (0, 0, 10) plus (0, 0, -1) gives z =
    // 9. The rotation rounds, hence the tolerance.
    EXPECT_NEAR(underParent.x, 0.0f, 1e-5f);
    EXPECT_NEAR(underParent.z, 9.0f, 1e-5f);
    // A given position and rotation replace the template's own: x is 3, not 4, and the half turn
    // makes forward point along -Z.
    const SceneObject& placed =
        world.Instantiate(fixture.root, Vector3(3, 4, 5), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(placed.transform().position(), Vector3(3, 4, 5));
    EXPECT_EQ(placed.transform().forward(), Vector3(0, 0, -1));
}

} // namespace
