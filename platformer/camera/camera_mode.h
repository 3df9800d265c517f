/*
 * Lists the camera modes and the text name of each one.
 */
#pragma once

#include "engine/core/field_traits.h"

#include <array>

// How the player's camera rig places the camera this frame.
enum class CameraMode { Follow, Orbit, FirstPerson, SideScroll, LockOn };

// A new mode needs an entry here as well as in the enum, because the pairs are written by hand.
template <> struct engine::EnumNames<CameraMode> {
    static constexpr std::array entries{
        EnumEntry<CameraMode>{CameraMode::Follow, "Follow"},
        EnumEntry<CameraMode>{CameraMode::Orbit, "Orbit"},
        EnumEntry<CameraMode>{CameraMode::FirstPerson, "FirstPerson"},
        EnumEntry<CameraMode>{CameraMode::SideScroll, "SideScroll"},
        EnumEntry<CameraMode>{CameraMode::LockOn, "LockOn"},
    };
};
