#pragma once

// Tags the platformer kit's objects are found and told apart by.
inline constexpr const char* kPlayerTag = "Player";
inline constexpr const char* kEnemyTag = "Enemy";
inline constexpr const char* kWaterTag = "Water";
