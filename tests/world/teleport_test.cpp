// Teleport pads met through real trigger volumes: the paired link, the one-way pad and its sound.
#include "level_world.h"

#include "engine/audio/audio_source.h"
#include "engine/core/field_io.h"
#include "world/teleport.h"
#include "world/teleport2.h"

#include <gtest/gtest.h>

namespace {

using level_test::LevelWorld;

// Two trigger pads 10 apart, each the target of the other. The level comes first because Pad,
// which initialises both references, already uses it.
struct Link {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    Teleport& a = Pad("A", {0.0f, 1.0f, 0.0f});
    Teleport& b = Pad("B", {10.0f, 1.0f, 0.0f});

    // The links are set in the body because A is built before B exists.
    Link() {
        a.target = &b;
        b.target = &a;
    }
    Teleport& Pad(const std::string& name, engine::Vector3 at) {
        engine::SceneObject& pad = level.Add(name, at);
        level.AddBox(pad, {2.0f, 2.0f, 2.0f}, true);
        return pad.Add<Teleport>();
    }
};

// Writes each reference as null. DescribeState asks for a writer, but the tests read only a number
// from its result.
struct NoReferences : engine::FieldWriter {
    nlohmann::json WriteRef(const engine::Entity*) override { return nullptr; }
};

// A starting place clear of the pads, so that a mover gets onto one by a later move and not by
// being created there.
engine::Vector3 Far() {
    return {-20.0f, 1.0f, 0.0f};
}

TEST(Teleport, ThePairDoesNotBounceThePlayerBackUntilItLeavesThePad) {
    Link link;
    engine::SceneObject& player = link.level.AddMover("Player", Far());
    // This frame runs with the player still far away, which makes the next move an entry into the
    // trigger.
    link.level.Step();
    player.transform().SetPosition({0.0f, 1.0f, 0.0f});
    link.level.Step(2);
    EXPECT_EQ(player.transform().position(), link.b.transform().position());
    // The mark goes on the pad that receives the player, not on the one that sends it; that is how
    // B knows not to send it straight back.
    EXPECT_TRUE(link.b.teleported);
    EXPECT_FALSE(link.a.teleported);

    link.level.Step(10); // standing on B
    EXPECT_EQ(player.transform().position(), link.b.transform().position());

    // B is at x 10, so x 15 is off the pad. Only this exit clears the mark and lets the next entry
    // count as a new trip.
    player.transform().SetPosition({15.0f, 1.0f, 0.0f});
    link.level.Step(2);
    EXPECT_FALSE(link.b.teleported) << "cleared by leaving";
    player.transform().SetPosition({10.0f, 1.0f, 0.0f});
    link.level.Step(2);
    // Entering B afresh now sends the player to A, so the link works in both directions.
    EXPECT_EQ(player.transform().position(), link.a.transform().position());
}

TEST(Teleport, OthersPassAndAMarkedPartnerStillReceives) {
    Link link;
    engine::SceneObject& crate = link.level.AddMover("Crate", Far(), "Untagged");
    link.level.Step();
    // On pad A but off its centre, so the check below would notice even a small shift. The crate
    // lacks the Player tag and must stay put.
    crate.transform().SetPosition({0.2f, 1.0f, 0.0f});
    link.level.Step(2);
    EXPECT_EQ(crate.transform().position(), (engine::Vector3{0.2f, 1.0f, 0.0f}));
    EXPECT_FALSE(link.b.teleported);

    // Marked by hand, as if someone had just arrived on B. A must look at its own mark and not at
    // its partner's, so the player is still sent.
    link.b.teleported = true;
    engine::SceneObject& player = link.level.AddMover("Player", Far());
    link.level.Step();
    player.transform().SetPosition({0.0f, 1.0f, 0.0f});
    link.level.Step(2);
    EXPECT_EQ(player.transform().position(), link.b.transform().position());
}

TEST(Teleport, APadWithoutPartnerLogsOneErrorAndKeepsThePlayer) {
    Link link;
    link.a.target = nullptr;
    engine::SceneObject& player = link.level.AddMover("Player", Far());
    link.level.Step();
    player.transform().SetPosition({0.0f, 1.0f, 0.0f});
    // Five frames on the pad but one error: the failure belongs to the entry and is not repeated
    // for each frame spent there.
    link.level.Step(5);
    EXPECT_EQ(player.transform().position(), (engine::Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(link.level.Errors(), 1);
}

// A pad that sends to a plain object 30 away and 5 higher, which has no trigger of its own. The
// pad gets no audio source here; each test adds one or leaves it out on purpose.
struct OneWay {
    LevelWorld level{LevelWorld::Frames::PhysicsSteps};
    engine::SceneObject& pad = level.Add("Pad", {0.0f, 1.0f, 0.0f});
    engine::SceneObject& destination = level.Add("Destination", {0.0f, 6.0f, 30.0f});
    Teleport2& teleport = pad.Add<Teleport2>();

    OneWay() {
        level.AddBox(pad, {2.0f, 2.0f, 2.0f}, true);
        teleport.tl = &destination;
        auto clip = std::make_unique<engine::AudioClip>();
        clip->length = 2.0f;
        // The clip is moved into the world's assets, which own it from here on; the component
        // keeps only a pointer.
        teleport.clip = &level.world().assets.Add(std::move(clip));
    }
    // Reads the count out of the source's described state. The pad must have an audio source,
    // since the pointer is used without a check; the case without one never calls this.
    int OneShots() {
        NoReferences writer;
        return engine::AudioSource::DescribeState(*pad.Get<engine::AudioSource>(), writer)
            .at("oneShots")
            .get<int>();
    }
};

TEST(Teleport2, EachTripMovesThePlayerAndPlaysTheClipOnce) {
    OneWay oneWay;
    auto& source = oneWay.pad.Add<engine::AudioSource>();
    // Keeps activation from starting any sound, so the trips alone account for what is played.
    source.playOnActivate = false;
    engine::SceneObject& player = oneWay.level.AddMover("Player", Far());
    oneWay.level.Step();
    for (int trip = 1; trip <= 2; ++trip) {
        // After the first trip the player stands at the destination, off the pad, so putting it
        // back is a new entry and the count goes from 1 to 2.
        player.transform().SetPosition({0.0f, 1.0f, 0.0f});
        oneWay.level.Step(2);
        EXPECT_EQ(player.transform().position(), oneWay.destination.transform().position());
        EXPECT_EQ(oneWay.OneShots(), trip);
    }
}

TEST(Teleport2, WithoutDestinationOrSourceItFailsWithOneError) {
    {
        // Each case has its own block and so its own world and log, which lets both expect exactly
        // one error.
        OneWay noDestination;
        noDestination.pad.Add<engine::AudioSource>().playOnActivate = false;
        noDestination.teleport.tl = nullptr;
        engine::SceneObject& player = noDestination.level.AddMover("Player", Far());
        noDestination.level.Step();
        player.transform().SetPosition({0.0f, 1.0f, 0.0f});
        noDestination.level.Step(3);
        EXPECT_EQ(player.transform().position(), (engine::Vector3{0.0f, 1.0f, 0.0f}));
        // A missing destination stops the trip before the sound, so nothing is played.
        EXPECT_EQ(noDestination.OneShots(), 0);
        EXPECT_EQ(noDestination.level.Errors(), 1);
    }
    {
        // Without an audio source the move still happens, because it comes before the sound in the
        // trip.
        OneWay silent;
        engine::SceneObject& player = silent.level.AddMover("Player", Far());
        silent.level.Step();
        player.transform().SetPosition({0.0f, 1.0f, 0.0f});
        silent.level.Step(3);
        EXPECT_EQ(player.transform().position(), silent.destination.transform().position())
            << "moved before the sound failed";
        EXPECT_EQ(silent.level.Errors(), 1);
    }
}

} // namespace
