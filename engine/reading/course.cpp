// Capturing races between groups found dead by the chain-status analysis.
//
// Each dead group is counted once: the empty points of its region, the liberties of its stones
// outside it, the further liberties that an eye brings (the chains around a one-point eye join
// when it is filled), and the extra moves the enemy needs where filling a liberty would put its
// own stone in atari. The group with more liberties wins; the race is decided (-1 / -2) when
// its region touches a living stone of the stronger colour or the weaker colour cannot hold
// four of the region's points, judged on a wider view (-3 / -4) otherwise, and left open (-5)
// when the counts are too close.

#include "engine/reading/course.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/remplissages.h"
#include "engine/reading/cartesstatut.h"
#include "engine/reading/etat.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace {

inline uint8_t adversaire(uint8_t c) { return c == noir ? blanc : noir; }

// Flagged dead by the running analysis (not before it).
inline bool mortici(const TCarte& avant, int32_t i) { return pionsmorts[i] != 0 && avant[i] == 0; }

// The working set of one count; static, the stage is not re-entrant.
struct TComptage {
  TCarte region{};     // the group's region
  TCarte libertes{};   // the liberty walk: listed liberties, eye chains
  TCarte joues{};      // points the enemy played during approaches
  TCarte approches{};  // approach points already counted
  TCarte ataris{};     // enemy stones in atari next to the region, listed once
  TCarte vus{};
  TListeChaine liste{};
  TListeChaine pile{};
  TListeChaine pierresenatari{};
  TListeChaine captures{};
  TPlateau goban{};
  TInfoChaines chaines{};
};
TComptage travail;

// The enemy plays q, then keeps playing the last liberty of its stone while that stone is in
// atari. Returns the points played that were not counted before. Board and chain table are
// given back by the caller.
int32_t approche(TComptage& t, TPlateau& goban, uint8_t couleur, uint8_t ennemi, TPoint q) {
  int32_t nouveaux = 0;
  for (int32_t pas = 0; pas < 361; ++pas) {
    const int32_t i = indice(q.x, q.y);
    if (goban[i] != vide) break;
    t.captures.vide();
    jouecoupmajlibertes(t.captures, goban, q.x, q.y, ennemi, couleur);
    if (goban[i] != ennemi) break;
    t.joues[i] = 1;
    if (t.libertes[i] == 0 && t.approches[i] == 0) {
      t.approches[i] = 1;
      ++nouveaux;
    }
    if (infochaines[i].libertes != 1) break;
    TPoint suivante{};
    t.vus = cartezero;
    chaineseuleliberte(goban, suivante, t.vus, q.x, q.y, 0);
    if (suivante.x == 0 || suivante.x == 1000) break;
    q = suivante;
  }
  return nouveaux;
}

}  // namespace

void comptelibertesgroupemort(TPlateau& goban, uint8_t couleur, uint8_t ennemi, const TCarte& avant,
                              TCarte& course, int32_t X, int32_t Y, int32_t x, int32_t y) {
  TComptage& t = travail;
  t.region = cartezero;
  t.libertes = cartezero;
  t.joues = cartezero;
  t.approches = cartezero;
  t.ataris = cartezero;
  t.liste.vide();
  t.pierresenatari.vide();

  // 1. The region: connected points of the same race-map value.
  const uint8_t valeur = course[indice(x, y)];
  t.pile.vide();
  t.pile.ajoute(x, y);
  t.region[indice(x, y)] = 1;
  while (t.pile.nombre() > 0) {
    const TPoint p = t.pile[t.pile.nombre()];
    t.pile[0].x -= 1;
    pas::quatrevoisins(p.x, p.y, [&](int32_t a, int32_t b, int32_t) {
      const int32_t i = indice(a, b);
      if (t.region[i] == 0 && course[i] == valeur) {
        t.region[i] = 1;
        t.pile.ajoute(a, b);
      }
      return false;
    });
  }
  const int32_t n = taille();
  auto ajouteliberte = [&](int32_t a, int32_t b) {
    const int32_t i = indice(a, b);
    if (t.libertes[i] != 0) return;
    t.libertes[i] = 1;
    t.liste.ajoute(a, b);
  };
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (t.region[i] == 0) continue;
      if (goban[i] == vide) ajouteliberte(a, b);
      pas::quatrevoisins(a, b, [&](int32_t c, int32_t d, int32_t) {
        const int32_t j = indice(c, d);
        if (t.region[j] != 0) return false;
        if (goban[i] == couleur && goban[j] == vide) ajouteliberte(c, d);
        if (goban[j] == ennemi && infochaines[j].libertes == 1 && t.ataris[j] == 0) {
          t.ataris[j] = 1;
          t.pierresenatari.ajoute(c, d);
        }
        return false;
      });
    }

  // 2. Eyes bring the liberties of the chains around them; approach points cost the enemy
  // extra moves.
  int32_t supplement = 0;
  bool sauve = false;
  auto sauvegarde = [&] {
    if (sauve) return;
    sauve = true;
    t.goban = goban;
    t.chaines = infochaines;
  };
  auto restaure = [&] {
    goban = t.goban;
    infochaines = t.chaines;
  };
  for (int32_t k = 1; k <= t.liste.nombre(); ++k) {
    const TPoint p = t.liste[k];
    const TListeVoisins& v = tablevoisins[indice(p.x, p.y)];
    int32_t autres = 0;
    bool atari = false;
    for (int32_t m = 1; m <= v.nombre(); ++m) {
      const int32_t j = indice(v[m].x, v[m].y);
      if (goban[j] != couleur)
        ++autres;
      else if (infochaines[j].libertes == 1)
        atari = true;
    }
    if (atari) continue;
    if (autres == 0) {
      goban[indice(p.x, p.y)] = couleur;
      listelibertesdelachaine(goban, t.liste, t.libertes, p.x, p.y, 0);
      goban[indice(p.x, p.y)] = vide;
    } else if (autres == 1) {
      sauvegarde();
      supplement += approche(t, goban, couleur, ennemi, p);
      restaure();
    }
  }

  // 3. Enemy chains in atari next to the region that no approach played on.
  for (int32_t k = 1; k <= t.pierresenatari.nombre(); ++k) {
    const TPoint s = t.pierresenatari[k];
    if (goban[indice(s.x, s.y)] != ennemi || infochaines[indice(s.x, s.y)].libertes != 1) continue;
    TPoint liberte{};
    t.vus = cartezero;
    chaineseuleliberte(goban, liberte, t.vus, s.x, s.y, 0);
    if (liberte.x == 0 || liberte.x == 1000 || t.joues[indice(liberte.x, liberte.y)] != 0) continue;
    sauvegarde();
    supplement += approche(t, goban, couleur, ennemi, liberte);
    restaure();
  }

  // 4. The analysed point, when it is a stone of the group outside its region: the enemy
  // chains in atari beside it are set apart in the liberty walk's map.
  if (X >= 1 && Y >= 1 && goban[indice(X, Y)] == couleur && t.region[indice(X, Y)] == 0) {
    const TListeVoisins& v = tablevoisins[indice(X, Y)];
    for (int32_t m = 1; m <= v.nombre(); ++m) {
      const int32_t j = indice(v[m].x, v[m].y);
      if (goban[j] == ennemi && infochaines[j].libertes == 1)
        marquelachainevaleur(goban, t.libertes, 4, v[m].x, v[m].y, 0);
    }
  }

  // 5. The count on the group's points. A byte map holds at most 255.
  const int32_t compte = std::min(t.liste.nombre() + supplement, 255);
  for (int32_t i = 0; i < 361; ++i) {
    const bool marque = t.region[i] == 1 || t.libertes[i] == 1;
    if (marque && (goban[i] == vide || (goban[i] == couleur && mortici(avant, i))))
      course[i] = static_cast<uint8_t>(compte);
    else if (t.region[i] == 1 && course[i] == 1)
      course[i] = 0;
  }
}

void ecritstatutcourse(const TPlateau& goban, TCarte& region, const TCarte& avant, uint8_t fort,
                       uint8_t faible, int32_t genre, int32_t X, int32_t Y, int32_t difference) {
  const int32_t n = taille();
  if (evaluationprofonde != 0) {
    if (genre != 1) return;
    for (int32_t a = 1; a <= n; ++a)
      for (int32_t b = 1; b <= n; ++b) {
        const int32_t i = indice(a, b);
        if (region[i] == 1 && goban[i] == fort && mortici(avant, i) &&
            pionsmortscritereordi[i] != 0 && gobancourant[i] == fort)
          marquevivantesurcarte(goban, region, a, b, 0);
      }
    return;
  }
  const TCartesStatut cartes = cartesstatut(etatstatutchaines, X, Y);
  if (!cartes) return;
  TCarteEntiers& statut = *cartes.statut;
  TCarteEntiers& second = *cartes.second;
  for (int32_t i = 0; i < 361; ++i) {
    if (region[i] == 0 || goban[i] == vide || !mortici(avant, i)) continue;
    int32_t& s = statut[i];
    int32_t& d = second[i];
    if (genre == 3) {
      if (s == 0) {
        s = -5;
        d = std::max(d, 0);
      }
    } else if (goban[i] == fort) {
      if (genre == 1) {
        s = -1;
        d = std::max(d, difference);
      } else if (s == 0) {
        s = -3;
        d = -100;
      }
    } else if (goban[i] == faible) {
      if (genre == 1) {
        if (s == 0) {
          s = -2;
          d = -difference;
        } else if (s != -1) {
          s = -2;
          d = std::max(d, -difference);
        }
      } else if (s == 0) {
        s = -4;
        d = -difference;
      } else if (s == -4) {
        d = std::max(d, -difference);
      }
    }
  }
}

void jugecourse(const TPlateau& goban, uint8_t fort, uint8_t faible, TCarte& traites,
                const TCarte& cartefort, const TCarte& cartefaible, const TCarte& avant, int32_t X,
                int32_t Y, int32_t comptefort, int32_t comptefaible, int32_t x, int32_t y) {
  static TCarte region;
  static TPlateau copie;
  static TListeChaine liste, pile;
  region = cartezero;
  copie = goban;
  liste.vide();
  pile.vide();
  bool fortvivant = false;

  // 1. The race region: the points of either count, and the weak colour's stones dead before.
  // A count of 0 cannot tell a group's points from the rest of the map, so it matches nothing.
  auto entre = [&](int32_t i) {
    return (comptefort != 0 && cartefort[i] == comptefort) ||
           (comptefaible != 0 && cartefaible[i] == comptefaible) ||
           (goban[i] == faible && avant[i] != 0);
  };
  auto visite = [&](int32_t a, int32_t b) {
    const int32_t i = indice(a, b);
    region[i] = 1;
    pile.ajoute(a, b);
    if (goban[i] == vide) {
      liste.ajoute(a, b);
      if (comptefort != 0 && cartefort[i] == comptefort && comptefaible != 0 &&
          cartefaible[i] == comptefaible)
        traites[i] = 1;
    } else if (goban[i] == faible && pionsmorts[i] != 0) {
      liste.ajoute(a, b);
      copie[i] = vide;
    } else if (goban[i] == fort && pionsmorts[i] == 0) {
      fortvivant = true;
    }
  };
  visite(x, y);
  while (pile.nombre() > 0) {
    const TPoint p = pile[pile.nombre()];
    pile[0].x -= 1;
    pas::quatrevoisins(p.x, p.y, [&](int32_t a, int32_t b, int32_t) {
      const int32_t i = indice(a, b);
      if (region[i] != 0) return false;
      if (goban[i] == fort && pionsmorts[i] == 0) fortvivant = true;
      if (entre(i)) visite(a, b);
      return false;
    });
  }

  // 2. and 3. The kind of race.
  int32_t genre;
  if (comptefort == comptefaible ||
      (comptefort <= 4 && comptefaible <= 4 && comptefort - comptefaible <= 2)) {
    if (evaluationprofonde != 0) return;
    genre = 3;
  } else if (fortvivant) {
    genre = 1;
  } else if (liste.nombre() <= 4) {
    genre = 2;
  } else {
    // Can the weak colour still hold four of the region's points?
    int32_t noncontroles = 0;
    const int32_t total = liste.nombre();
    for (int32_t k = 1; k <= total && noncontroles < 4 && noncontroles + (total - k + 1) >= 4;
         ++k) {
      const TPoint p = liste[k];
      const TPlateau& plateau = goban[indice(p.x, p.y)] == vide ? goban : copie;
      if (pointnoncontrole(plateau, faible, p.x, p.y)) ++noncontroles;
    }
    genre = noncontroles >= 4 ? 1 : 2;
  }
  ecritstatutcourse(goban, region, avant, fort, faible, genre, X, Y,
                    genre == 3 ? 0 : comptefort - comptefaible);
}

bool coursedejadecidee(int32_t px, int32_t py, int32_t qx, int32_t qy, int32_t X, int32_t Y) {
  const TCartesStatut cartes = cartesstatut(etatstatutchaines, X, Y);
  if (!cartes) return false;
  const int32_t p = (*cartes.statut)[indice(px, py)];
  const int32_t q = (*cartes.statut)[indice(qx, qy)];
  return (p == -1 && q == -2) || (p == -3 && q == -4);
}

namespace {

// The contacts between the white (W) and black (B) dead regions. `profonde`: the deep node
// evaluation's variant (contacts 1 and 2 only, no "already decided" check, equal counts in
// contact 1 not judged).
void contactscourses(TPlateau& goban, TCarte& W, TCarte& B, const TCarte& avant, int32_t X,
                     int32_t Y, bool profonde) {
  static TCarte traites;
  traites = cartezero;
  const int32_t n = taille();
  auto compte = [&](TCarte& carte, uint8_t couleur, int32_t a, int32_t b) -> int32_t {
    if (carte[indice(a, b)] == 1)
      comptelibertesgroupemort(goban, couleur, adversaire(couleur), avant, carte, X, Y, a, b);
    return carte[indice(a, b)];
  };
  auto juge = [&](int32_t cb, int32_t cn, int32_t a, int32_t b) {
    if (cb >= cn)
      jugecourse(goban, blanc, noir, traites, W, B, avant, X, Y, cb, cn, a, b);
    else
      jugecourse(goban, noir, blanc, traites, B, W, avant, X, Y, cn, cb, a, b);
  };

  // 1. Empty points of both dead regions.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != vide || W[i] == 0 || B[i] == 0 || traites[i] != 0) continue;
      const int32_t cb = compte(W, blanc, a, b);
      const int32_t cn = compte(B, noir, a, b);
      if (profonde && cb == cn) continue;
      juge(cb, cn, a, b);
    }

  // 2. Dead stones of both colours side by side.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] == vide || !mortici(avant, i)) continue;
      TPoint q{};
      for (const TPoint c : {TPoint{a + 1, b}, TPoint{a, b + 1}}) {
        if (c.x > n || c.y > n) continue;
        const int32_t j = indice(c.x, c.y);
        if (goban[j] != vide && goban[j] != goban[i] && mortici(avant, j)) {
          q = c;
          break;
        }
      }
      if (q.x == 0) continue;
      const TPoint pb = goban[i] == blanc ? TPoint{a, b} : q;
      const TPoint pn = goban[i] == blanc ? q : TPoint{a, b};
      // Stones flagged without a dead region (a captured analysed chain) are in no race.
      if (W[indice(pb.x, pb.y)] == 0 || B[indice(pn.x, pn.y)] == 0) continue;
      const int32_t cb = compte(W, blanc, pb.x, pb.y);
      const int32_t cn = compte(B, noir, pn.x, pn.y);
      if (std::min(cb, cn) == 0) continue;
      const TPoint pfort = cb >= cn ? pb : pn;
      const TPoint pfaible = cb >= cn ? pn : pb;
      if (!profonde && coursedejadecidee(pfort.x, pfort.y, pfaible.x, pfaible.y, X, Y)) continue;
      juge(cb, cn, a, b);
    }
  if (profonde) return;

  // 3. Empty points of a white dead region beside empty points of a black one.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != vide || W[i] == 0 || B[i] != 0) continue;
      TPoint q{};
      const TListeVoisins& v = tablevoisins[i];
      for (int32_t m = 1; m <= v.nombre() && q.x == 0; ++m) {
        const int32_t j = indice(v[m].x, v[m].y);
        if (goban[j] == vide && B[j] != 0) q = v[m];
      }
      if (q.x == 0) continue;
      const int32_t cb = compte(W, blanc, a, b);
      const int32_t cn = compte(B, noir, q.x, q.y);
      juge(cb, cn, a, b);
    }
}

}  // namespace

void etapecourses(TPlateau& goban, TCarte& courseblanc, TCarte& coursenoir, const TCarte& avant,
                  int32_t X, int32_t Y) {
  contactscourses(goban, courseblanc, coursenoir, avant, X, Y, false);
}

void analyseespacesyeux(TPlateau& goban, const TCarte& avant, int32_t X, int32_t Y) {
  if (evaluationprofonde == 0) return;
  contactscourses(goban, marqueschainesstatut1, marqueschainesstatut2, avant, X, Y, true);
}

}  // namespace moteur
