/*
 * Carries a character on a tagged platform by parenting it to a connector object placed under that
 * platform. The three contact callbacks all lead to Touch, which attaches the character and zeroes
 * a step counter. Physics steps raise the counter and keep the connector matched to the platform,
 * and OnFrame releases the character once the counter is high enough. Repeated contact is what
 * keeps the character attached.
 */
#include "world/moving_platform_controller_standalone.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/contacts.h"

#include <stdexcept>

namespace {

constexpr const char* kConnectorName = "PlatformPlayerConnector";
constexpr float kStepsBeforeRelease = 5.0f;

// Multiplied with the platform's scale this gives 1 on each axis: a scale of (2, 1, 4) yields
// (0.5, 1, 0.25).
engine::Vector3 Inverse(engine::Vector3 scale) {
    return {1.0f / scale.x, 1.0f / scale.y, 1.0f / scale.z};
}

// Turns the connector back by the platform's quaternion parts read as degrees: a slight turn, so
// the character turns almost fully with a spinning platform.
engine::Quaternion ConnectorRotation(const engine::Transform& platform) {
    const engine::Quaternion turn = platform.localRotation();
    return engine::Quaternion::Euler({-turn.x, -turn.y, -turn.z});
}

} // namespace

void MovingPlatformController_Standalone::Describe(
    engine::TypeBuilder<MovingPlatformController_Standalone>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("allowMovingPlatformSupport",
            &MovingPlatformController_Standalone::allowMovingPlatformSupport);
    t.Field("movingPlatformTag", &MovingPlatformController_Standalone::movingPlatformTag);
    t.Field("noCollisionWithPlatformTimer",
            &MovingPlatformController_Standalone::noCollisionWithPlatformTimer);
    t.Field("oldParent", &MovingPlatformController_Standalone::oldParent);
    t.Field("emptyObject", &MovingPlatformController_Standalone::emptyObject);
    t.Field("emptyObjectParent", &MovingPlatformController_Standalone::emptyObjectParent);
}

void MovingPlatformController_Standalone::OnControllerHit(const engine::ControllerHit& hit) {
    Touch(hit.collider->object());
}

void MovingPlatformController_Standalone::OnContactStay(const engine::Contact& contact) {
    Touch(contact.collider->object());
}

void MovingPlatformController_Standalone::OnOverlapStay(engine::Collider& other) {
    Touch(other.object());
}

// Runs for every reported contact, so it has to be repeatable: it sets the same parents and scale
// again while contact lasts.
void MovingPlatformController_Standalone::Touch(engine::SceneObject& other) {
    if (!other.HasTag(movingPlatformTag) || !allowMovingPlatformSupport) {
        return;
    }
    noCollisionWithPlatformTimer = 0.0f;

    engine::Transform& platform = other.transform();
    // One connector is reused while it exists. Touching a second platform moves it, and the
    // character with it, under that one.
    if (emptyObject == nullptr) {
        emptyObject = &world().CreateObject(kConnectorName);
        emptyObject->transform().SetPosition(platform.position());
    }
    emptyObject->name = kConnectorName;
    engine::Transform& connector = emptyObject->transform();
    connector.SetParent(&platform);
    connector.SetLocalScale(Inverse(platform.localScale()));
    connector.SetLocalRotation(ConnectorRotation(platform));
    transform().SetParent(&connector);
}

void MovingPlatformController_Standalone::OnPhysicsStep() {
    noCollisionWithPlatformTimer += 1.0f;
    MovingPlatformParenting();
}

// Repeats the scale and rotation correction every physics step, so a platform that turns or
// changes size stays compensated between contacts.
void MovingPlatformController_Standalone::MovingPlatformParenting() {
    if (emptyObject != nullptr) {
        engine::Transform& connector = emptyObject->transform();
        engine::Transform* platform = connector.parent();
        // Touch puts the connector under a platform, so one without a parent has been detached by
        // something else.
        if (platform == nullptr) {
            throw std::runtime_error("the platform connector '" + emptyObject->Path() +
                                     "' has no platform above it");
        }
        emptyObjectParent = &platform->object();
        connector.SetLocalScale(Inverse(platform->localScale()));
        connector.SetLocalRotation(ConnectorRotation(*platform));
    } else {
        emptyObjectParent = nullptr;
    }

    const engine::Transform* parent = transform().parent();
    // The connector does not count as a former parent. While the character hangs under it
    // oldParent is cleared, and the release then puts the character at the top level.
    if (parent == nullptr || (emptyObject != nullptr && &parent->object() == emptyObject.Get())) {
        oldParent = nullptr;
    } else {
        oldParent = &parent->object();
    }
}

void MovingPlatformController_Standalone::OnFrame() {
    if (!allowMovingPlatformSupport || noCollisionWithPlatformTimer < kStepsBeforeRelease ||
        emptyObject == nullptr) {
        return;
    }
    Release();
}

void MovingPlatformController_Standalone::Release() {
    engine::Transform& connector = emptyObject->transform();
    engine::Transform* const formerParent =
        oldParent != nullptr ? &oldParent->transform() : nullptr;
    // A character that has been given another parent in the meantime is not pulled away from it.
    if (transform().parent() == &connector) {
        transform().SetParent(formerParent);
    }
    // The connector is destroyed only when nothing hangs under it and the character is at the top
    // level.
    if (transform().parent() != &connector && connector.childCount() == 0 &&
        transform().parent() == nullptr) {
        transform().SetParent(nullptr);
        world().Destroy(emptyObject.Get());
        transform().SetParent(formerParent);
    }
}
