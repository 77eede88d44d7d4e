/*
 * Keeps a wide text in step with its 8-bit system-code-page twin.
 */
#include "widgets/widetwin.h"

namespace tessaro {

const WideString& SyncWideFromAnsi(WideString& stored, std::string_view currentAnsi) {
  if (WideToStringCP(stored, SystemCodePage) != currentAnsi)
    stored = StringToWideCP(currentAnsi, SystemCodePage);
  return stored;
}

void AssignWideWithAnsiTwin(const WideString& newText, WideString& stored,
                            std::string_view currentAnsi,
                            const std::function<void(const std::string&)>& setAnsi) {
  if (newText == SyncWideFromAnsi(stored, currentAnsi)) return;
  const std::string ansi = WideToStringCP(newText, SystemCodePage);
  // A lossy newText whose 8-bit form is already current would otherwise reach the owner as an
  // unchanged value.
  if (StringToWideCP(ansi, SystemCodePage) != newText && ansi == currentAnsi)
    setAnsi(std::string());
  stored = newText;
  setAnsi(ansi);
}

}  // namespace tessaro
