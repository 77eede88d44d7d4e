#pragma once
// Helpers of the Atari Go tests: engine set-up from a diagram, and an independent referee
// (plain flood fills, no engine code) that tells legal moves and captures.

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/moteur.h"
#include "tests/common/diagram.h"

namespace moteur::essai {

// The engine state an Atari Go request leaves before its search: settings, set-up, chain
// table of `gobanpartie`. The level is written as its class, as the decision does.
inline void prepareatarigo(const TPlateau& position, int32_t taille, int32_t niveau = 7,
                           uint8_t trait = noir) {
  configpartie = TConfig{};
  configpartie.taille = taille;
  configpartie.niveau = niveau;
  couleurajouer = trait;
  modecomptage = 0;
  niveaureel = niveau;
  tempsdisponible = -1;
  coupsrestants = 0;
  nombredecoups = 0;
  gobanpartie = position;
  initialisationavantcoup();
  configpartie.niveau = classeniveauatarigo(niveau);
  calculeinfochaines(gobanpartie);
}

inline TPlateau diagramme(std::string_view texte, int32_t* taille = nullptr) {
  int t = 0;
  const TPlateau g = tessaro::test::boardFromDiagram(texte, &t);
  if (taille) *taille = t;
  return g;
}

inline TPlateauAtariGo versatarigo(const TPlateau& g, int32_t n) {
  TPlateauAtariGo p;
  p.fill(vide);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) p[static_cast<size_t>((x - 1) * 9 + y - 1)] = g[indice(x, y)];
  return p;
}

// The referee: what a stone of `c` on the empty point (x, y) does on an n x n board.
struct Arbitre {
  int32_t n;
  explicit Arbitre(int32_t taille) : n(taille) {}

  int32_t libertes(const TPlateau& g, int32_t x0, int32_t y0) const {
    std::array<uint8_t, 361> vu{};
    std::vector<TPoint> pile{{x0, y0}};
    vu[static_cast<size_t>(indice(x0, y0))] = 1;
    const uint8_t c = g[indice(x0, y0)];
    int32_t l = 0;
    while (!pile.empty()) {
      const TPoint p = pile.back();
      pile.pop_back();
      const TPoint v[4] = {{p.x + 1, p.y}, {p.x - 1, p.y}, {p.x, p.y + 1}, {p.x, p.y - 1}};
      for (const TPoint& q : v) {
        if (q.x < 1 || q.y < 1 || q.x > n || q.y > n) continue;
        const auto i = static_cast<size_t>(indice(q.x, q.y));
        if (vu[i]) continue;
        if (g[i] == vide) {
          vu[i] = 1;
          ++l;
        } else if (g[i] == c) {
          vu[i] = 1;
          pile.push_back(q);
        }
      }
    }
    return l;
  }
  // 0 illegal (occupied or suicide), 1 legal without capture, 2 captures.
  int32_t joue(TPlateau& g, int32_t x, int32_t y, uint8_t c) const {
    if (x < 1 || y < 1 || x > n || y > n || g[indice(x, y)] != vide) return 0;
    g[indice(x, y)] = c;
    const TPoint v[4] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
    for (const TPoint& q : v)
      if (q.x >= 1 && q.y >= 1 && q.x <= n && q.y <= n && g[indice(q.x, q.y)] == 1 - c &&
          libertes(g, q.x, q.y) == 0)
        return 2;
    if (libertes(g, x, y) == 0) {
      g[indice(x, y)] = vide;
      return 0;
    }
    return 1;
  }
  // A chain of colour c is in atari.
  bool enatari(const TPlateau& g, uint8_t c) const {
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if (g[indice(x, y)] == c && libertes(g, x, y) == 1) return true;
    return false;
  }
  bool aunlegal(const TPlateau& g, uint8_t c) const {
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        TPlateau h = g;
        if (joue(h, x, y, c)) return true;
      }
    return false;
  }
};

inline std::string dessin(const TPlateau& g, int32_t n) {
  return tessaro::test::diagramFromBoard(g, n);
}

inline TCoupAtariGo demandeatarigo(const TPlateau& g, int32_t n, uint8_t couleur, int32_t niveau) {
  TCoupAtariGo r;
  choisitcoupatarigo(couleur, TConfigAtariGo{n, 0, niveau}, versatarigo(g, n), r);
  return r;
}

// Every game from a position in which the engine plays `ordi` at level 7 and the opponent
// tries every legal move; the engine must capture first in all of them. Positions with the
// engine to move are met once each.
class Exploration {
 public:
  Exploration(int32_t n, uint8_t ordi) : n_(n), ordi_(ordi), arbitre_(n) {}
  // An empty string when the engine won every game, else what went wrong.
  std::string explore(const TPlateau& g, uint8_t trait) {
    if (!echec_.empty()) return echec_;
    const uint8_t adverse = static_cast<uint8_t>(1 - ordi_);
    if (trait == ordi_) {
      if (!vus_.insert(dessin(g, n_)).second) return echec_;
      const TCoupAtariGo r = demandeatarigo(g, n_, ordi_, 7);
      if (r.x == 0) {
        if (arbitre_.aunlegal(g, ordi_))
          return echec_ = "passes with a legal point\n" + dessin(g, n_);
        return explore(g, adverse);
      }
      TPlateau h = g;
      const int32_t res = arbitre_.joue(h, r.x, r.y, ordi_);
      if (res == 0)
        return echec_ = "illegal answer " + std::to_string(r.x) + "," + std::to_string(r.y) + "\n" +
                        dessin(g, n_);
      if (res == 2) {
        ++gagnees_;
        return echec_;
      }
      return explore(h, adverse);
    }
    bool joue = false;
    for (int32_t x = 1; x <= n_ && echec_.empty(); ++x)
      for (int32_t y = 1; y <= n_ && echec_.empty(); ++y) {
        TPlateau h = g;
        const int32_t res = arbitre_.joue(h, x, y, adverse);
        if (res == 0) continue;
        joue = true;
        if (res == 2)
          return echec_ = "the opponent captures at " + std::to_string(x) + "," +
                          std::to_string(y) + "\n" + dessin(g, n_);
        explore(h, ordi_);
      }
    if (!joue) explore(g, ordi_);
    return echec_;
  }
  int64_t gagnees() const { return gagnees_; }
  size_t positions() const { return vus_.size(); }

 private:
  int32_t n_;
  uint8_t ordi_;
  Arbitre arbitre_;
  std::set<std::string> vus_;
  int64_t gagnees_ = 0;
  std::string echec_;
};

}  // namespace moteur::essai
