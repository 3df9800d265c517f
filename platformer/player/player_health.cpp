/*
 * Counts the player's hearts and puts the player back when they run out or the fall goes too deep.
 * The timer _invulnerableFor links the calls: Damage starts it, OnFrame runs it down and blinks
 * the model by it, and Respawn clears it. Both ways of losing end in Respawn, which uses the start
 * position from OnBegin until SetCheckpoint replaces it.
 */
#include "platformer/player/player_health.h"

#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "platformer/libs/play_sound.h"
#include "platformer/libs/tags.h"
#include "platformer/player/player_mover.h"

#include <cmath>

void PlayerHealth::Describe(engine::TypeBuilder<PlayerHealth>& t) {
    t.Extends<engine::Behaviour>();
    t.Field("maxHearts", &PlayerHealth::maxHearts);
    t.Field("invulnerableTime", &PlayerHealth::invulnerableTime);
    t.Field("blinkRate", &PlayerHealth::blinkRate);
    t.Field("killHeight", &PlayerHealth::killHeight);
    t.Field("model", &PlayerHealth::model);
    t.Field("hurtSound", &PlayerHealth::hurtSound);
    t.Field("hearts", &PlayerHealth::hearts);
    t.Private("_invulnerableFor", &PlayerHealth::_invulnerableFor);
    t.Private("_respawnPoint", &PlayerHealth::_respawnPoint);
    t.Private("_respawns", &PlayerHealth::_respawns);
    t.Method(kDamageMessage, &PlayerHealth::Damage);
    t.Method("Respawn", &PlayerHealth::Respawn);
}

void PlayerHealth::OnBegin() {
    if (maxHearts < 1) {
        world().log.Error("PlayerHealth on '" + object().Path() +
                          "': maxHearts must be at least 1 (" + std::to_string(maxHearts) +
                          "); using 1");
        maxHearts = 1;
    }
    hearts = std::clamp(hearts, 1, maxHearts);
    _respawnPoint = transform().position();
}

void PlayerHealth::Damage(int amount) {
    if (amount <= 0 || invulnerable() || !enabled()) {
        return;
    }
    hearts = std::max(0, hearts - amount);
    // Played before a possible Respawn moves the player, so the sound comes from where the hit
    // happened.
    PlaySound(world(), hurtSound, transform().position());
    if (hearts == 0) {
        Respawn();
        return;
    }
    _invulnerableFor = invulnerableTime;
}

void PlayerHealth::SetCheckpoint(engine::Vector3 position) {
    _respawnPoint = position;
}

void PlayerHealth::Respawn() {
    hearts = maxHearts;
    _invulnerableFor = 0.0f;
    // A respawn during a blink may find the body hidden, and with the timer at 0 OnFrame would not
    // show it again.
    ShowModel(true);
    ++_respawns;
    // Teleport also clears the mover's speed, hold and crouch, which a bare change of position
    // would leave behind.
    if (PlayerMover* mover = object().Get<PlayerMover>()) {
        mover->Teleport(_respawnPoint);
    } else {
        transform().SetPosition(_respawnPoint);
    }
}

void PlayerHealth::OnFrame() {
    if (transform().position().y < killHeight) {
        Respawn();
        return;
    }
    if (_invulnerableFor <= 0.0f) {
        return;
    }
    _invulnerableFor = std::max(0.0f, _invulnerableFor - world().clock.frameTime());
    // At blinkRate 12, 0.45 s left gives 5.4, whose fraction 0.4 shows the body; 0.46 s gives 5.52
    // and hides it.
    const bool shown =
        _invulnerableFor == 0.0f || std::fmod(_invulnerableFor * blinkRate, 1.0f) < 0.5f;
    ShowModel(shown);
}

void PlayerHealth::ShowModel(bool shown) {
    if (model == nullptr) {
        return;
    }
    for (engine::Renderer* renderer : model->object().GetAllInChildren<engine::Renderer>()) {
        renderer->SetEnabled(shown);
    }
}
