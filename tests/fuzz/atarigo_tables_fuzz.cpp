// Fuzz target: an Atari Go table from arbitrary bytes. A table is either refused with a
// message, leaving the caller's keys alone, or decoded into strictly ascending keys; a lookup
// through a reader serving those bytes never fails.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moteur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace moteur;
  const std::string octets(reinterpret_cast<const char*>(data), size);
  const std::vector<int32_t> avant = {0, 7};
  std::vector<int32_t> cles = avant;
  std::string erreur;
  if (decodebaseatarigo(octets, cles, erreur)) {
    if (cles.size() != size / 4 + 1) std::abort();
    for (size_t i = 2; i < cles.size(); ++i)
      if (cles[i - 1] >= cles[i]) std::abort();
  } else if (cles != avant || erreur.empty()) {
    std::abort();
  }

  static const bool pret = [] {
    configpartie = TConfig{};
    configpartie.taille = 5;
    configpartie.niveau = 7;
    initialisationavantcoup();
    return true;
  }();
  (void)pret;
  fixelecteurbaseatarigo([&](const std::string&) { return octets; });
  TPlateau g;
  g.fill(vide);
  TPoint coup{};
  consultebaseatarigo(1, carteuns, g, noir, coup);
  fixelecteurbaseatarigo({});
  if (coup.x != 0 && (coup.x < 1 || coup.x > 5 || coup.y < 1 || coup.y > 5)) std::abort();
  return 0;
}
