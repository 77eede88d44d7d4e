// The wide string list loader and the UTF-8 / UTF-7 decoders on arbitrary bytes: loading
// never fails, and what was loaded saves and loads back to the same lines.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "widgets/unistrings.h"
#include "widgets/unisystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tessaro;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  TUniStringList list;
  list.LoadFromStream(bytes);
  TUniStringList back;
  back.LoadFromStream(list.SaveToStream());
  if (!back.Equals(list)) std::abort();

  const WideString utf8 = UTF8ToWide(bytes);
  if (!utf8.empty() && UTF8ToWide(WideToUTF8(utf8)) != utf8) std::abort();

  try {
    const WideString utf7 = UTF7ToWide(bytes);
    if (UTF7ToWide(WideToUTF7(utf7)) != utf7) std::abort();
  } catch (const EUniGeneralError&) {
    // corrupt UTF-7 is reported, not decoded
  }
  return 0;
}
