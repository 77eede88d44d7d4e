// Fuzz target: the four tables of the 9 x 9 position base from arbitrary bytes. The first two
// bytes say where the input is cut into the black keys, black results, white keys and white
// results. Whatever they hold, each key table is either loaded in strictly ascending order or
// refused (no keys), each result table has exactly one entry per key, and a consultation over a
// few candidates only appends known points and never reads past a table.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/moteur.h"

namespace {

bool croissante(const std::vector<int32_t>& cles) {
  if (cles.empty()) return false;
  for (size_t i = 2; i < cles.size(); ++i)
    if (cles[i - 1] >= cles[i]) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace moteur;
  if (size < 2) return 0;
  const std::string reste(reinterpret_cast<const char*>(data) + 2, size - 2);
  // Cut points: a at data[0] * 4 + small shifts so that sizes not multiple of 4 come up too.
  const size_t n = reste.size();
  const size_t c1 = std::min(n, static_cast<size_t>(data[0]) * 2);
  const size_t c2 = std::min(n, c1 + static_cast<size_t>(data[1] & 0x3f) * 2);
  const size_t c3 = std::min(n, c2 + (n - c2) / 2);
  const std::string tables[4] = {reste.substr(0, c1), reste.substr(c1, c2 - c1),
                                 reste.substr(c2, c3 - c2), reste.substr(c3)};
  const bool absente = (data[1] & 0x40) != 0;  // one table missing altogether

  static const bool pret = [] {
    configpartie = TConfig{};
    configpartie.taille = 9;
    configpartie.niveau = 1;
    initialisationavantcoup();
    return true;
  }();
  (void)pret;
  fixelecteurbaseatarigo([&](const std::string& nom) -> std::optional<std::string> {
    if (nom == "BASE99NOIRCLE") return tables[0];
    if (nom == "BASE99NOIRRESULT") return absente ? std::nullopt : std::optional(tables[1]);
    if (nom == "BASE99BLANCCLE") return tables[2];
    if (nom == "BASE99BLANCRESULT") return tables[3];
    return std::nullopt;
  });

  int32_t nn = -1, nb = -1;
  chargebase99(nn, nb);
  if (nn < 0 || nb < 0) std::abort();
  if (clesbase99noir.size() != static_cast<size_t>(nn) + 1 || !croissante(clesbase99noir))
    std::abort();
  if (clesbase99blanc.size() != static_cast<size_t>(nb) + 1 || !croissante(clesbase99blanc))
    std::abort();
  if (resultatsbase99noir.size() != clesbase99noir.size() ||
      resultatsbase99blanc.size() != clesbase99blanc.size())
    std::abort();
  if (tables[0].size() % 4 == 0 && nn != 0 && static_cast<size_t>(nn) != tables[0].size() / 4)
    std::abort();

  // A consultation on a small position, the computer black, three candidates.
  TPlateau plateau;
  plateau.fill(vide);
  plateau[indice(3, 3)] = noir;
  plateau[indice(7, 7)] = blanc;
  couleurordi = (data[1] & 0x80) ? blanc : noir;
  couleurjoueur = couleurordi == noir ? blanc : noir;
  nombredecoups = data[0] % 22;
  pointscandidatsordi = cartezero;
  for (const TPoint p : {TPoint{3, 7}, TPoint{5, 5}, TPoint{6, 2}}) {
    const int32_t i = indice(p.x, p.y);
    pointscandidatsordi[i] = 1;
    TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i)];
    r.plateauapres = plateau;
    r.plateauapres[i] = couleurordi;
    calculeinfochaines(r.plateauapres);
    r.infochainesapres = infochaines;
  }
  calculeinfochaines(plateau);
  TListeCoords<361> candidats;
  candidats.vide();
  TCarteEntiers flou{}, bonus{};
  TCarte marques{};
  consultebase99(marques, plateau, candidats, flou, bonus, 20);
  liberebase99();
  fixelecteurbaseatarigo({});
  if (candidats.nombre() > 3) std::abort();
  for (int32_t k = 1; k <= candidats.nombre(); ++k)
    if (pointscandidatsordi[indice(candidats[k].x, candidats[k].y)] == 0) std::abort();
  return 0;
}
