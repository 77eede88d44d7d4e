// The SGF reader of the recorded games the opening knowledge learns from (tools/parties):
// any bytes give games or a refusal, never a crash.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/parties/sgf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<tessaro::parties::PartieSgf> parties;
  std::string erreur;
  tessaro::parties::lissgf(std::string_view(reinterpret_cast<const char*>(data), size), parties,
                           erreur);
  return 0;
}
