#pragma once
// Keeping a wide text with its 8-bit twin. Some objects of the window layer keep a text
// only as 8-bit text in the system code page, and the Unicode classes keep the real wide
// text beside it. Reading goes through SyncWideFromAnsi, so that a change made to the
// 8-bit text by code that knows nothing of the wide one wins; writing goes through
// AssignWideWithAnsiTwin, which keeps both in step.

#include <functional>
#include <string>
#include <string_view>

#include "widgets/unisystem.h"

namespace tessaro {

// When the stored wide text, converted to the system code page, is no longer the current
// 8-bit text, the stored text becomes the 8-bit text widened. Returns the stored text.
const WideString& SyncWideFromAnsi(WideString& stored, std::string_view currentAnsi);

// Sets the wide text and its twin. Nothing happens when the new text is the stored one
// (brought up to date first). A text the code page cannot hold whose lossy 8-bit form is
// already the current 8-bit text makes the setter first run with an empty text, so that
// the twin's owner sees a change; then the new text is stored and the setter runs with
// its 8-bit form.
void AssignWideWithAnsiTwin(const WideString& newText, WideString& stored,
                            std::string_view currentAnsi,
                            const std::function<void(const std::string&)>& setAnsi);

}  // namespace tessaro
