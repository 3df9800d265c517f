/*
 * Exercises references that outlive their target, calls to methods by name, and event lists.
 * Listener counts what reaches it, and Family puts one on each object of a three-level chain, so a
 * test can send from the middle and see how far a call travelled. Failed calls are judged by what
 * the world's log holds afterwards.
 */
#include "engine/core/detail/world_hooks.h"
#include "test_behaviours.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class Listener : public Behaviour {
public:
    // The strings given here are the names that Call and the event bindings use to find a method.
    static void Describe(TypeBuilder<Listener>& t) {
        t.Extends<Behaviour>();
        t.Method("Ping", &Listener::Ping);
        t.Method("Add", &Listener::Add);
        t.Method("Scale", &Listener::Scale);
    }
    int pings = 0;
    int total = 0;
    float scale = 0.0f;
    void Ping() { ++pings; }
    void Add(int amount) { total += amount; }
    void Scale(float factor) { scale = factor; }
};

// Members are initialised in the order they are declared: the world must come first, each parent
// before its child, and the objects before their listeners.
struct Family {
    World world;
    SceneObject& root = world.CreateObject("Root");
    SceneObject& middle = world.CreateObject("Middle", &root.transform());
    SceneObject& leaf = world.CreateObject("Leaf", &middle.transform());
    Listener& atRoot = root.Add<Listener>();
    Listener& atMiddle = middle.Add<Listener>();
    Listener& atLeaf = leaf.Add<Listener>();
};

TEST(Handles, ReadEmptyAfterDestroyAndThrowANamedError) {
    World world;
    SceneObject& object = world.CreateObject("A");
    Ref<Listener> listener(&object.Add<Listener>());
    Ref<Transform> transform(&object.transform());
    EXPECT_TRUE(listener);
    // Destroys at once, with no frame run, so both handles must already read empty on the next
    // lines.
    engine::detail::WorldHooks::DestroyNow(world, &object);
    EXPECT_EQ(listener, nullptr);
    EXPECT_EQ(transform, nullptr);
    try {
        // The arrow itself throws on an empty reference, so position() is not reached.
        transform->position();
        FAIL() << "no error";
    } catch (const EngineError& error) {
        EXPECT_STREQ(error.what(), "missing reference to Transform");
    }
    // A new object in the freed slot is not reachable through the old handle.
    world.CreateObject("B").Add<Listener>();
    EXPECT_EQ(listener, nullptr);
}

TEST(Messages, ArgumentReachesAMethodWithoutArgumentsAndIntsWidenToFloat) {
    Family family;
    // The unused 5 is dropped for Ping, which takes nothing; for Scale below, the int 2 arrives as
    // 2.0f.
    EXPECT_TRUE(family.middle.Call("Ping", 5));
    EXPECT_TRUE(family.middle.Call("Add", 5));
    EXPECT_TRUE(family.middle.Call("Scale", 2));
    EXPECT_EQ(family.atMiddle.pings, 1);
    EXPECT_EQ(family.atMiddle.total, 5);
    EXPECT_FLOAT_EQ(family.atMiddle.scale, 2.0f);
    EXPECT_EQ(family.world.log.CountOf(LogLevel::Error), 0);
}

TEST(Messages, ReachObjectUpwardsAndDownwards) {
    Family family;
    // The starting object is included: Middle and Root each get one call, Leaf none.
    family.middle.CallUpwards("Ping");
    EXPECT_EQ(family.atRoot.pings, 1);
    EXPECT_EQ(family.atMiddle.pings, 1);
    EXPECT_EQ(family.atLeaf.pings, 0);
    family.middle.CallDownwards("Ping");
    EXPECT_EQ(family.atRoot.pings, 1);
    // One call from each direction, since Middle is the start of both.
    EXPECT_EQ(family.atMiddle.pings, 2);
    EXPECT_EQ(family.atLeaf.pings, 1);
}

TEST(Messages, DisabledBehavioursReceiveInactiveObjectsDoNot) {
    Family family;
    // Disabling the behaviour does not stop messages, but deactivating its object does.
    family.atMiddle.SetEnabled(false);
    family.leaf.SetActive(false);
    family.middle.CallDownwards("Ping");
    EXPECT_EQ(family.atMiddle.pings, 1);
    EXPECT_EQ(family.atLeaf.pings, 0);
}

TEST(Messages, NoReceiverIsAnErrorOnlyWhenRequired) {
    Family family;
    // By default a call that finds no method returns false and logs nothing; the same call with
    // Required logs one error.
    EXPECT_FALSE(family.leaf.Call("Nobody"));
    EXPECT_EQ(family.world.log.CountOf(LogLevel::Error), 0);
    family.leaf.Call("Nobody", {}, MessageReceiver::Required);
    EXPECT_EQ(family.world.log.CountOf(LogLevel::Error), 1);
}

TEST(Messages, WrongArgumentKindIsALoggedError) {
    Family family;
    family.leaf.Call("Add", std::string("five"));
    // The mismatch is found before Add runs, so the total is untouched.
    EXPECT_EQ(family.atLeaf.total, 0);
    EXPECT_TRUE(family.world.log.Contains("Listener.Add takes a int argument"));
}

TEST(Messages, EventListCallsBindingsAndCodeListeners) {
    Family family;
    EventList list;
    // A binding holds the target object, the method name and the argument, here Leaf's Add with 3.
    list.bindings.push_back({Ref<SceneObject>(&family.leaf), "Add", 3});
    int called = 0;
    list.Listen([&] { ++called; });
    // Stands between two counting listeners: called reaches 2 only if the throw is caught for this
    // listener alone and the third still runs.
    list.Listen([] { throw EngineError("listener failed"); });
    list.Listen([&] { ++called; });
    list.Raise(family.world);
    EXPECT_EQ(family.atLeaf.total, 3);
    EXPECT_EQ(called, 2);
    EXPECT_TRUE(family.world.log.Contains("listener failed"));
}

} // namespace
