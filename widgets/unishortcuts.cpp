/*
 * Turns shortcuts, a key code in the low byte plus the scShift, scCtrl and scAlt bits, into
 * display text and Qt key sequences, and finds, strips or compares the "&" hotkey markers of
 * captions. A key QtKeyOf does not map gives an empty sequence, and an empty text unless it is a
 * letter or digit.
 */
#include "widgets/unishortcuts.h"

#include "widgets/qttext.h"
#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

// The window system's key for a virtual-key code; 0 when it has none.
int QtKeyOf(uint16_t vk) {
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  // Keypad digits map to the plain Qt digit keys, with no keypad modifier.
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) return Qt::Key_0 + (vk - VK_NUMPAD0);
  if (vk >= VK_F1 && vk <= VK_F24) return Qt::Key_F1 + (vk - VK_F1);
  switch (vk) {
    case VK_BACK: return Qt::Key_Backspace;
    case VK_TAB: return Qt::Key_Tab;
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_SPACE: return Qt::Key_Space;
    case VK_PRIOR: return Qt::Key_PageUp;
    case VK_NEXT: return Qt::Key_PageDown;
    case VK_END: return Qt::Key_End;
    case VK_HOME: return Qt::Key_Home;
    case VK_LEFT: return Qt::Key_Left;
    case VK_UP: return Qt::Key_Up;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_DOWN: return Qt::Key_Down;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_MULTIPLY: return Qt::Key_Asterisk;
    case VK_ADD: return Qt::Key_Plus;
    case VK_SUBTRACT: return Qt::Key_Minus;
    case VK_DECIMAL: return Qt::Key_Period;
    case VK_DIVIDE: return Qt::Key_Slash;
    default: return 0;
  }
}

// The key's name: its character for letters and digits, the window system's name otherwise.
WideString KeyText(uint16_t vk) {
  // Letters and digits are their own virtual-key codes.
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return WideString(1, char16_t(vk));
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9)
    return WideString(1, char16_t(u'0' + (vk - VK_NUMPAD0)));
  const int key = QtKeyOf(vk);
  return key == 0 ? WideString() : WStr(QKeySequence(key).toString(QKeySequence::NativeText));
}

}  // namespace

WideString ShortCutToText(TShortCut shortcut) {
  const WideString key = KeyText(shortcut & 0xFF);
  if (key.empty()) return {};
  WideString text;
  // The modifier names always come in the order Maj, Ctrl, Alt, whatever order the bits were
  // combined in: Shift and Ctrl with S reads "Maj+Ctrl+S".
  if (shortcut & scShift) text += u"Maj+";
  if (shortcut & scCtrl) text += u"Ctrl+";
  if (shortcut & scAlt) text += u"Alt+";
  return text + key;
}

WideString ShortCutToTextW(TShortCut shortcut) { return ShortCutToText(shortcut); }

QKeySequence ShortCutToKeySequence(TShortCut shortcut) {
  const int key = QtKeyOf(shortcut & 0xFF);
  if (key == 0) return {};
  int modifiers = 0;
  if (shortcut & scShift) modifiers |= Qt::SHIFT;
  if (shortcut & scCtrl) modifiers |= Qt::CTRL;
  if (shortcut & scAlt) modifiers |= Qt::ALT;
  return QKeySequence(key | modifiers);
}

int HotkeyPosW(std::u16string_view caption) {
  int found = 0;
  size_t i = 0;
  // The last single marker wins and the result is one past the hotkey's index, 0 for none: in
  // "&Save && E&xit" the pair at 6 is skipped and the marker at 10 gives 12, so HotkeyCharW reads
  // 'x'. A trailing "&" is never a marker.
  while (i + 1 < caption.size()) {
    if (caption[i] != u'&') {
      ++i;
    } else if (caption[i + 1] == u'&') {
      i += 2;  // a doubled marker is a plain "&"
    } else {
      found = static_cast<int>(i) + 2;
      ++i;
    }
  }
  return found;
}

WideString HotkeyCharW(std::u16string_view caption) {
  const int at = HotkeyPosW(caption);
  return at == 0 ? WideString() : WideString(1, caption[static_cast<size_t>(at - 1)]);
}

WideString StripHotkeyW(std::u16string_view caption) {
  WideString out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&') {
      // A marker keeps the character after it, so "&&" yields one "&" and a trailing "&" is
      // dropped.
      if (i + 1 < caption.size()) out += caption[++i];
    } else {
      out += caption[i];
    }
  }
  return out;
}

bool SameCaptionText(std::u16string_view a, std::u16string_view b) {
  return WideSameText(StripHotkeyW(a), StripHotkeyW(b));
}

bool SameCaptionStr(std::u16string_view a, std::u16string_view b) {
  // Like SameCaptionText, but compared with WideSameStr instead of WideSameText.
  return WideSameStr(StripHotkeyW(a), StripHotkeyW(b));
}

}  // namespace tessaro
