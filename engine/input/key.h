/*
 * Defines the keys the input code works with and the table that ties them to their names. The
 * numeric values serve as indices into the input system's key sets, so they must run from 0
 * without gaps. KeyFromName searches the table to turn a name from data into a key, and a
 * compile-time check compares the table's size with the number of keys.
 */
#pragma once

#include "engine/core/field_traits.h"

#include <array>

namespace engine {

// Keys and mouse buttons, named in scene files and input scripts by their member names.
// clang-format off
enum class Key {
    // Has value 0 and stands for no key: the input system reads it as up and ignores events that
    // carry it.
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // Values follow the order of declaration: None is 0, A to Z are 1 to 26, and Digit0 to Digit9
    // are 27 to 36.
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    ArrowUp, ArrowDown, ArrowLeft, ArrowRight,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    // These must stay last and in this order. The input system treats values from MouseLeft
    // upwards as mouse buttons and adds the button number to MouseLeft. MouseLeft is 75 and
    // MouseMiddle 77, so kKeyCount is 78; a key added after MouseMiddle would fall outside that
    // count.
    MouseLeft, MouseRight, MouseMiddle,
};
// clang-format on

inline constexpr int kKeyCount = static_cast<int>(Key::MouseMiddle) + 1;
// Must match the run of mouse members above, as it bounds the number added to MouseLeft.
inline constexpr int kMouseButtonCount = 3;

// Supplies the names for Key. Lookup compares names and takes the value stored beside them, so it
// does not depend on the order of the entries.
template <> struct EnumNames<Key> {
    using E = Key;
    static constexpr std::array entries{
        EnumEntry<E>{E::None, "None"},
        EnumEntry<E>{E::A, "A"},
        EnumEntry<E>{E::B, "B"},
        EnumEntry<E>{E::C, "C"},
        EnumEntry<E>{E::D, "D"},
        EnumEntry<E>{E::E, "E"},
        EnumEntry<E>{E::F, "F"},
        EnumEntry<E>{E::G, "G"},
        EnumEntry<E>{E::H, "H"},
        EnumEntry<E>{E::I, "I"},
        EnumEntry<E>{E::J, "J"},
        EnumEntry<E>{E::K, "K"},
        EnumEntry<E>{E::L, "L"},
        EnumEntry<E>{E::M, "M"},
        EnumEntry<E>{E::N, "N"},
        EnumEntry<E>{E::O, "O"},
        EnumEntry<E>{E::P, "P"},
        EnumEntry<E>{E::Q, "Q"},
        EnumEntry<E>{E::R, "R"},
        EnumEntry<E>{E::S, "S"},
        EnumEntry<E>{E::T, "T"},
        EnumEntry<E>{E::U, "U"},
        EnumEntry<E>{E::V, "V"},
        EnumEntry<E>{E::W, "W"},
        EnumEntry<E>{E::X, "X"},
        EnumEntry<E>{E::Y, "Y"},
        EnumEntry<E>{E::Z, "Z"},
        EnumEntry<E>{E::Digit0, "Digit0"},
        EnumEntry<E>{E::Digit1, "Digit1"},
        EnumEntry<E>{E::Digit2, "Digit2"},
        EnumEntry<E>{E::Digit3, "Digit3"},
        EnumEntry<E>{E::Digit4, "Digit4"},
        EnumEntry<E>{E::Digit5, "Digit5"},
        EnumEntry<E>{E::Digit6, "Digit6"},
        EnumEntry<E>{E::Digit7, "Digit7"},
        EnumEntry<E>{E::Digit8, "Digit8"},
        EnumEntry<E>{E::Digit9, "Digit9"},
        EnumEntry<E>{E::F1, "F1"},
        EnumEntry<E>{E::F2, "F2"},
        EnumEntry<E>{E::F3, "F3"},
        EnumEntry<E>{E::F4, "F4"},
        EnumEntry<E>{E::F5, "F5"},
        EnumEntry<E>{E::F6, "F6"},
        EnumEntry<E>{E::F7, "F7"},
        EnumEntry<E>{E::F8, "F8"},
        EnumEntry<E>{E::F9, "F9"},
        EnumEntry<E>{E::F10, "F10"},
        EnumEntry<E>{E::F11, "F11"},
        EnumEntry<E>{E::F12, "F12"},
        EnumEntry<E>{E::ArrowUp, "ArrowUp"},
        EnumEntry<E>{E::ArrowDown, "ArrowDown"},
        EnumEntry<E>{E::ArrowLeft, "ArrowLeft"},
        EnumEntry<E>{E::ArrowRight, "ArrowRight"},
        EnumEntry<E>{E::Space, "Space"},
        EnumEntry<E>{E::LeftShift, "LeftShift"},
        EnumEntry<E>{E::RightShift, "RightShift"},
        EnumEntry<E>{E::LeftControl, "LeftControl"},
        EnumEntry<E>{E::RightControl, "RightControl"},
        EnumEntry<E>{E::LeftAlt, "LeftAlt"},
        EnumEntry<E>{E::RightAlt, "RightAlt"},
        EnumEntry<E>{E::Escape, "Escape"},
        EnumEntry<E>{E::Return, "Return"},
        EnumEntry<E>{E::Tab, "Tab"},
        EnumEntry<E>{E::Backspace, "Backspace"},
        EnumEntry<E>{E::Delete, "Delete"},
        EnumEntry<E>{E::Insert, "Insert"},
        EnumEntry<E>{E::Home, "Home"},
        EnumEntry<E>{E::End, "End"},
        EnumEntry<E>{E::PageUp, "PageUp"},
        EnumEntry<E>{E::PageDown, "PageDown"},
        EnumEntry<E>{E::Minus, "Minus"},
        EnumEntry<E>{E::Equals, "Equals"},
        EnumEntry<E>{E::Comma, "Comma"},
        EnumEntry<E>{E::Period, "Period"},
        EnumEntry<E>{E::Slash, "Slash"},
        EnumEntry<E>{E::MouseLeft, "MouseLeft"},
        EnumEntry<E>{E::MouseRight, "MouseRight"},
        EnumEntry<E>{E::MouseMiddle, "MouseMiddle"},
    };
};

// Stops the build when a key is added without an entry, or an entry without a key. It compares
// counts, not contents, so a new entry's value and spelling still need care.
static_assert(EnumNames<Key>::entries.size() == kKeyCount, "every key has a name");

// The key of a name as scene files write it; false when there is none.
bool KeyFromName(const std::string& name, Key& key);

} // namespace engine
