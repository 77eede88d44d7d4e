// Fuzz target: the 19 x 19 pattern tables from arbitrary bytes, served under both names. A
// consultation either refuses them or searches them; it never fails, chooses a point of the
// board or none, and marks points with 1 only.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/moteur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace moteur;
  const std::string octets(reinterpret_cast<const char*>(data), size);
  static TPlateau goban;
  static const bool pret = [] {
    configpartie = TConfig{};
    configpartie.taille = 19;
    configpartie.niveau = 7;
    initialisationavantcoup();
    goban.fill(vide);
    goban[indice(16, 16)] = noir;
    goban[indice(4, 4)] = blanc;
    couleurordi = noir;
    // Candidates everywhere but the stones, each with its position after the move.
    for (int32_t x = 1; x <= 19; ++x)
      for (int32_t y = 1; y <= 19; ++y) {
        const int32_t i = indice(x, y);
        if (goban[i] != vide) continue;
        pointscandidatsordi[i] = 1;
        analysesparpointordi[i].plateauapres = goban;
        analysesparpointordi[i].plateauapres[i] = noir;
        analysesparpointordi[i].cartemoyoapres.fill(2);
      }
    return true;
  }();
  (void)pret;
  fixelecteurbaseatarigo([&](const std::string&) { return octets; });
  TPoint choisi{};
  static TCarte marques;
  static TCarteEntiers bonus;
  static TListeNoeud candidats;
  marques.fill(0);
  candidats.vide();
  consultebase1919(choisi, marques, goban, candidats, bonus);
  liberebase1919();
  fixelecteurbaseatarigo({});
  if (choisi.x != 0 && (choisi.x < 1 || choisi.x > 19 || choisi.y < 1 || choisi.y > 19))
    std::abort();
  for (const uint8_t m : marques)
    if (m > 1) std::abort();
  return 0;
}
