#pragma once
// Helpers of the move-choice tests: a small referee of their own (legal moves, captures, simple
// ko) to play random games and judge the engine's answers, move lists built from moves, and the
// engine's answer asked on a worker thread (`lancesurfiltravail`) as the game asks it.

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/moteur.h"
#include "tests/common/diagram.h"
#include "tests/engine/board/preparation.h"

namespace moteur::essai {

// The Go rules, written apart from the engine: a stone is played, the enemy chains it leaves
// without liberties are taken, a suicide is refused, and the point of a single stone just taken
// by a single stone in atari may not be retaken at once.
struct TArbitre {
  int n = 9;
  std::array<uint8_t, 361> p{};
  TPoint ko{};
  int prisesnoir = 0, prisesblanc = 0;
  THistoriqueCoups coups{};

  explicit TArbitre(int taille) : n(taille) { p.fill(vide); }

  bool sur(int x, int y) const { return x >= 1 && x <= n && y >= 1 && y <= n; }
  uint8_t& at(int x, int y) { return p[static_cast<size_t>(indice(x, y))]; }
  uint8_t at(int x, int y) const { return p[static_cast<size_t>(indice(x, y))]; }

  // The chain through (x, y) and its liberty count.
  int chaine(int x, int y, std::vector<TPoint>& pierres) const {
    const uint8_t c = at(x, y);
    std::array<uint8_t, 361> vu{};
    std::vector<TPoint> pile{{x, y}};
    vu[static_cast<size_t>(indice(x, y))] = 1;
    int libertes = 0;
    pierres.clear();
    while (!pile.empty()) {
      const TPoint q = pile.back();
      pile.pop_back();
      pierres.push_back(q);
      const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int a = q.x + dx[k], b = q.y + dy[k];
        if (!sur(a, b) || vu[static_cast<size_t>(indice(a, b))]) continue;
        vu[static_cast<size_t>(indice(a, b))] = 1;
        if (at(a, b) == vide)
          ++libertes;
        else if (at(a, b) == c)
          pile.push_back({a, b});
      }
    }
    return libertes;
  }

  // Whether `c` may play (x, y) now.
  bool legal(int x, int y, uint8_t c) const {
    if (!sur(x, y) || at(x, y) != vide || (ko.x == x && ko.y == y)) return false;
    TArbitre essai = *this;
    return essai.joue(x, y, c, false);
  }

  // Plays (x, y) for `c` (x = 0: a pass); false, and nothing changed, when it is not legal.
  bool joue(int x, int y, uint8_t c, bool note = true) {
    if (x == 0) {
      ko = TPoint{};
      if (note) ajoutecoupalaliste(0, 0, c, coups);
      return true;
    }
    if (!sur(x, y) || at(x, y) != vide || (ko.x == x && ko.y == y)) return false;
    const std::array<uint8_t, 361> avant = p;
    at(x, y) = c;
    const uint8_t e = c == noir ? blanc : noir;
    std::vector<TPoint> prises, pierres;
    const int dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
    for (int k = 0; k < 4; ++k) {
      const int a = x + dx[k], b = y + dy[k];
      if (!sur(a, b) || at(a, b) != e) continue;
      if (chaine(a, b, pierres) == 0)
        for (const TPoint& q : pierres) {
          at(q.x, q.y) = vide;
          prises.push_back(q);
        }
    }
    if (chaine(x, y, pierres) == 0) {
      p = avant;
      return false;
    }
    ko = TPoint{};
    if (prises.size() == 1 && pierres.size() == 1 && chaine(x, y, pierres) == 1) ko = prises[0];
    (c == noir ? prisesnoir : prisesblanc) += static_cast<int>(prises.size());
    if (note) ajoutecoupalaliste(x, y, c, coups);
    return true;
  }

  // A random legal move for `c`, or a pass when there is none or `passe` draws it.
  TPoint aleatoire(uint8_t c, std::mt19937& g, int passepourmille = 30) {
    if (std::uniform_int_distribution<int>(0, 999)(g) < passepourmille) return {};
    std::vector<TPoint> legaux;
    for (int x = 1; x <= n; ++x)
      for (int y = 1; y <= n; ++y)
        if (legal(x, y, c)) legaux.push_back({x, y});
    if (legaux.empty()) return {};
    return legaux[std::uniform_int_distribution<size_t>(0, legaux.size() - 1)(g)];
  }

  TPlateau plateau() const { return p; }
};

// An empty board (the engine's template is only set once a request ran).
inline TPlateau plateauvide() {
  TPlateau p;
  p.fill(vide);
  return p;
}

// Settings of a game.
inline TConfig reglages(int taille, int niveau, uint8_t regle = 0, int handicap = 0,
                        int superko = 0) {
  TConfig r;
  r.taille = taille;
  r.niveau = niveau;
  r.regle = regle;
  r.handicap = handicap;
  r.komi = 6.5;
  r.modesuperko = superko;
  return r;
}

// The first 20 moves of the first game of the 1941 title match among the recorded professional
// games the books and the 19 x 19 pattern bases learn from (Hon-41-1: Q16 D17 Q4 F4 D15 E15 E14
// E16 D13 C5 C17 C16 D16 C15 D14 B17 E17 C18 D18 C17), x the column from the left and y the row
// from the bottom.
inline const std::vector<TCoupJoue>& partie1941() {
  static const std::vector<TCoupJoue> coups = {
      {noir, 16, 16}, {blanc, 4, 17}, {noir, 16, 4},  {blanc, 6, 4},  {noir, 4, 15},
      {blanc, 5, 15}, {noir, 5, 14},  {blanc, 5, 16}, {noir, 4, 13},  {blanc, 3, 5},
      {noir, 3, 17},  {blanc, 3, 16}, {noir, 4, 16},  {blanc, 3, 15}, {noir, 4, 14},
      {blanc, 2, 17}, {noir, 5, 17},  {blanc, 3, 18}, {noir, 4, 18},  {blanc, 3, 17}};
  return coups;
}

// A move list from (colour, x, y) triples.
inline THistoriqueCoups liste(std::initializer_list<TCoupJoue> coups) {
  THistoriqueCoups h{};
  for (const TCoupJoue& c : coups) ajoutecoupalaliste(c.x, c.y, c.couleur, h);
  return h;
}

// A fresh search context on the position (the engine set up on it), the computer black.
inline TContexteRecherche& contexteneuf(const TPlateau& goban) {
  couleurordi = noir;
  couleurjoueur = blanc;
  videcontexterecherche();
  TContexteRecherche& c = contexterecherche;
  c.plateaurecherche = goban;
  calculeinfochaines(c.plateaurecherche);
  c.ordi = noir;
  c.joueur = blanc;
  return c;
}

// The engine's move on the thread of a worker.
inline TCoupJoue demandecoup(uint8_t couleur, const TConfig& r, const THistoriqueCoups& h,
                             int modecontexte = 1) {
  TCoupJoue resultat{};
  lancesurfiltravail([&] { choisitcoupgo(couleur, r, h, modecontexte, -1, 0, resultat); });
  return resultat;
}

}  // namespace moteur::essai
