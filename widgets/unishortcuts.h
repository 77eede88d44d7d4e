#pragma once
// Keyboard shortcuts and caption hotkeys as the interface shows them.
//
// A shortcut is one 16-bit word: the key's virtual-key code in the low byte and the
// modifier bits above it (shift 0x2000, control 0x4000, alt 0x8000), the form in which
// actions and menu items keep it. A caption marks its hotkey with "&" before the
// character; "&&" stands for a plain "&".

#include <cstdint>

#include <QKeySequence>

#include "widgets/unisystem.h"

namespace tessaro {

using TShortCut = uint16_t;

inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// Virtual-key codes of the keys the shortcuts and the combo box name.
inline constexpr uint16_t VK_BACK = 8;
inline constexpr uint16_t VK_TAB = 9;
inline constexpr uint16_t VK_RETURN = 13;
inline constexpr uint16_t VK_ESCAPE = 27;
inline constexpr uint16_t VK_SPACE = 32;
inline constexpr uint16_t VK_PRIOR = 33;
inline constexpr uint16_t VK_NEXT = 34;
inline constexpr uint16_t VK_END = 35;
inline constexpr uint16_t VK_HOME = 36;
inline constexpr uint16_t VK_LEFT = 37;
inline constexpr uint16_t VK_UP = 38;
inline constexpr uint16_t VK_RIGHT = 39;
inline constexpr uint16_t VK_DOWN = 40;
inline constexpr uint16_t VK_INSERT = 45;
inline constexpr uint16_t VK_DELETE = 46;
inline constexpr uint16_t VK_NUMPAD0 = 96;
inline constexpr uint16_t VK_MULTIPLY = 106;
inline constexpr uint16_t VK_ADD = 107;
inline constexpr uint16_t VK_SUBTRACT = 109;
inline constexpr uint16_t VK_DECIMAL = 110;
inline constexpr uint16_t VK_DIVIDE = 111;
inline constexpr uint16_t VK_F1 = 112;
inline constexpr uint16_t VK_F24 = 135;

// The shortcut of a key with modifier bits.
constexpr TShortCut ShortCut(uint16_t key, TShortCut modifiers) {
  return TShortCut((key & 0xFF) | modifiers);
}

// The shortcut's text: the modifier prefixes "Maj+", "Ctrl+", "Alt+" in that order, then
// the key's name. Letters, digits and number-pad digits are named by their character; the
// editing and function keys by their usual names; any other key by the window system's
// name for it. Empty for a key without a name.
WideString ShortCutToText(TShortCut shortcut);
// The same text for the wide interface (every text here is wide already).
WideString ShortCutToTextW(TShortCut shortcut);

// The window system's key sequence for the shortcut (empty for none or an unknown key).
QKeySequence ShortCutToKeySequence(TShortCut shortcut);

// 1-based position of the hotkey character: the character after the last "&" that is
// followed by a character, doubled "&&" pairs being skipped as a whole; 0 when none.
int HotkeyPosW(std::u16string_view caption);
// The hotkey character as a one-character text, empty when none.
WideString HotkeyCharW(std::u16string_view caption);
// The caption without its markers: each "&" is dropped and the character after it kept.
WideString StripHotkeyW(std::u16string_view caption);
// Captions compared without their markers, ignoring case / exactly.
bool SameCaptionText(std::u16string_view a, std::u16string_view b);
bool SameCaptionStr(std::u16string_view a, std::u16string_view b);

}  // namespace tessaro
