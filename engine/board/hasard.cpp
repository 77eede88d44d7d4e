// The engine's generator: a 32-bit Mersenne twister with our own reduction to a range, so that
// the draws do not depend on the standard library's distributions.

#include "engine/board/hasard.h"

#include <random>

#include "engine/board/niveau.h"

namespace moteur {

namespace {
std::mt19937& generateur() {
  static std::mt19937 g(5489u);
  return g;
}
}  // namespace

void fixegraine(uint32_t graine) { generateur().seed(graine); }

void fixegrainehorloge() { fixegraine(compteurms()); }

int32_t tirage(int32_t n) {
  if (n <= 1) return 1;
  // Rejection keeps the draw uniform for every n.
  const uint32_t borne = static_cast<uint32_t>(n);
  const uint32_t limite = UINT32_MAX - UINT32_MAX % borne;
  uint32_t v;
  do v = generateur()();
  while (v >= limite);
  return static_cast<int32_t>(v % borne) + 1;
}

}  // namespace moteur
