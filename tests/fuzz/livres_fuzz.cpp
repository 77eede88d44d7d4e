// Fuzz target: an opening book from arbitrary bytes. The book is either refused with a reason
// and left empty, or loaded with its lines sorted by key, the empty position first; lookups
// in the loaded book, on the empty board and on positions drawn from the bytes, on 19 x 19,
// 13 x 13 and 9 x 9, mark only points of the board and count what they mark.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/moteur.h"

namespace {

using namespace moteur;

void verifie(TFuseki& livre, uint8_t couleur, int32_t taille, const TPlateau& plateau, bool coin) {
  TCarte carte;
  int32_t nombre = -1;
  livre.MarquerCoupsDuLivre(couleur, taille, plateau, carte, nombre);
  int32_t marques = 0;  // the corner book counts the marked empty points
  for (int32_t x = 1; x <= 19; ++x)
    for (int32_t y = 1; y <= 19; ++y) {
      if (carte[indice(x, y)] == 0) continue;
      if (x > taille || y > taille) std::abort();
      marques += plateau[indice(x, y)] == vide;
    }
  if (nombre < 0 || (coin && nombre != marques)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view octets(reinterpret_cast<const char*>(data), size);
  TJoseki joseki(19, 10);
  TFuseki fuseki(19);
  std::string erreur;
  const bool charge = joseki.ChargeDepuisFlux(octets, &erreur);
  if (fuseki.ChargeDepuisFlux(octets) != charge) std::abort();
  if (!charge) {
    if (erreur.empty() || !joseki.Lignes.empty()) std::abort();
  } else {
    if (!TFuseki::CleDeLigne(joseki.Lignes[0]).empty()) std::abort();
    for (size_t i = 1; i < joseki.Lignes.size(); ++i)
      if (!(TFuseki::CleDeLigne(joseki.Lignes[i - 1]) < TFuseki::CleDeLigne(joseki.Lignes[i])))
        std::abort();
  }
  // Positions from the bytes: each byte a point and a colour.
  TPlateau plateau;
  plateau.fill(vide);
  for (size_t i = 0; i < size && i < 40; ++i) {
    const int32_t p = data[i] % 361;
    plateau[static_cast<size_t>(p)] = (data[i] & 0x80) ? noir : blanc;
  }
  TPlateau videp;
  videp.fill(vide);
  for (const int32_t taille : {19, 13, 9}) {
    TPlateau petit = videp;
    for (int32_t x = 1; x <= taille; ++x)
      for (int32_t y = 1; y <= taille; ++y) petit[indice(x, y)] = plateau[indice(x, y)];
    verifie(joseki, noir, taille, videp, true);
    verifie(joseki, blanc, taille, petit, true);
    verifie(fuseki, noir, taille, petit, false);
  }
  return 0;
}
