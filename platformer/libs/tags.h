#pragma once

// Tags the platformer kit's objects are found and told apart by, and the messages they send.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kWaterTag = "Water";

// Sent to the player's object with the hearts it costs.
inline constexpr const char* kDamageMessage = "Damage";
