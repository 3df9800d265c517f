/*
 * Defines a key enumeration with its own names for digits, arrows and mouse buttons, and the table
 * that pairs the members with those names. The members are numbered without gaps from 0, so a
 * value can index an array of kKeyCodeCount elements. A compile-time check compares the table's
 * size with that count.
 */
#pragma once

#include "engine/core/field_traits.h"

#include <array>

namespace engine {

// Keys and mouse buttons, named in scene files and input scripts by their member names.
// clang-format off
enum class KeyCode {
    // Value 0, so a value-initialised KeyCode is None and the real keys start at 1.
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    // The digits are consecutive, with Alpha0 at 27 and Alpha9 at 36, so the member for digit 7 is
    // 27 + 7 = 34. Inserting a member before or among them shifts the numbers of those that
    // follow.
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    // Arrow names end in Arrow here, whereas Key puts the word first: UpArrow against ArrowUp. The
    // position in the order is the same, 49 to 52.
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    Minus, Equals, Comma, Period, Slash,
    // Mouse2 has to remain the last member, because kKeyCodeCount is taken from it: Mouse0 is 75
    // and Mouse2 is 77, which makes 78 codes including None. A member placed after it would not be
    // counted.
    Mouse0, Mouse1, Mouse2,
};
// clang-format on

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Mouse2) + 1;
inline constexpr int kMouseButtonCount = 3;

// Specialises EnumNames for KeyCode, separately from the table for Key, so a name such as "Alpha1"
// belongs to this enumeration and "Digit1" to the other.
template <> struct EnumNames<KeyCode> {
    using E = KeyCode;
    // The array's length is deduced from the entries, which is what lets the check below notice
    // one too many or too few.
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
        EnumEntry<E>{E::Alpha0, "Alpha0"},
        EnumEntry<E>{E::Alpha1, "Alpha1"},
        EnumEntry<E>{E::Alpha2, "Alpha2"},
        EnumEntry<E>{E::Alpha3, "Alpha3"},
        EnumEntry<E>{E::Alpha4, "Alpha4"},
        EnumEntry<E>{E::Alpha5, "Alpha5"},
        EnumEntry<E>{E::Alpha6, "Alpha6"},
        EnumEntry<E>{E::Alpha7, "Alpha7"},
        EnumEntry<E>{E::Alpha8, "Alpha8"},
        EnumEntry<E>{E::Alpha9, "Alpha9"},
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
        EnumEntry<E>{E::UpArrow, "UpArrow"},
        EnumEntry<E>{E::DownArrow, "DownArrow"},
        EnumEntry<E>{E::LeftArrow, "LeftArrow"},
        EnumEntry<E>{E::RightArrow, "RightArrow"},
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
        EnumEntry<E>{E::Mouse0, "Mouse0"},
        EnumEntry<E>{E::Mouse1, "Mouse1"},
        EnumEntry<E>{E::Mouse2, "Mouse2"},
    };
};

// Adding a member means adding its entry in the same change, or the build stops here. Equal counts
// do not prove that the values are distinct or the names spelled like the members.
static_assert(EnumNames<KeyCode>::entries.size() == kKeyCodeCount, "every key has a name");

// The key of a name as scene files write it; false when there is none.
bool KeyCodeFromName(const std::string& name, KeyCode& key);

} // namespace engine
