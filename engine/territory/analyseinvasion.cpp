// The invasion analysis: the territory at stake, the answer candidates and their playouts.

#include "engine/territory/analyseinvasion.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/extension.h"
#include "engine/board/hasard.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/board/territoire.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/territory/etat.h"
#include "engine/territory/outilsinvasion.h"
#include "engine/territory/reponseinvasion.h"

namespace moteur {

using invasions::ajouteunique;
using invasions::surleplateau;

namespace {

// Turns a flat index into 1-based coordinates, always with a row stride of 19: i / 19 gives x - 1
// and i % 19 gives y - 1, so i = 20 gives (2, 2).
TPoint pointde(int32_t i) { return TPoint{i / 19 + 1, i % 19 + 1}; }

// Within 3 lines of an edge.
bool pres3lignes(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x < 4 || x >= n - 2 || y < 4 || y >= n - 2;
}

// Takes the entry holding p out of the free list, the last entry taking its place.
void retirelibre(TListeCoords<300>& libres, const TPoint& p) {
  // The entry count lives in e[0].x. Only the first match is removed, and list order is not kept.
  // If p is absent, nothing changes.
  const int32_t n = libres.nombre();
  for (int32_t i = 1; i <= n; ++i)
    if (libres[i] == p) {
      libres[i] = libres[n];
      libres.e[0].x = n - 1;
      return;
    }
}

void ajoutecaptures(TListeCoords<300>& libres, const TListeCoords<300>& captures) {
  // Points freed by a capture become playable again; once the list is full, further captures are
  // silently dropped.
  for (const TPoint& p : captures.points())
    if (!libres.pleine()) libres.ajoute(p.x, p.y);
}

// The walk of the territory at stake.
struct TParcours {
  // Shared working data. The walk writes `vus`, `zone` and reads `b0`, `w2`, the invader point and
  // the global `carteterritoire`.
  TTravailInvasion& t;
  // Points of computer territory reached, leaving out those marked 2 in `w2`.
  int32_t compte = 0;
  // Label of the latest zone opened. It never exceeds `zonesmax`, so any zones beyond that share
  // the last label.
  int32_t zonecourante = 0;

  // Recursive flood fill. `proprietaire` tells whether the previous point was computer territory.
  // `sens` is 1 + the index of the step that leads back, or 0 for a walk started without arrival.
  void parcours(uint8_t proprietaire, int32_t px, int32_t py, int32_t sens) {
    const int32_t p = indice(px, py);
    t.vus[p] = 1;
    // An empty point more than one step from the invader, reached from a neighbour and touching a
    // live player stone of `b0`, is marked 2 and ends the branch: it is a frontier, not part of
    // the zone.
    if ((std::abs(px - t.x) > 1 || std::abs(py - t.y) > 1) && sens != 0 && (*t.goban)[p] == vide) {
      const TListeVoisins& v = tablevoisins[p];
      for (int32_t k = 1; k <= v.nombre(); ++k) {
        const int32_t j = indice(v[k].x, v[k].y);
        if (t.b0[j] == t.joueur && pionsmorts[j] == 0) {
          t.vus[p] = 2;
          return;
        }
      }
    }
    const bool zoneordi = carteterritoire[p] == t.ordi;
    if (zoneordi) {
      // Stepping onto computer territory from a point that was not computer territory opens a new
      // zone.
      if (proprietaire != t.ordi && zonecourante < TTravailInvasion::zonesmax) ++zonecourante;
      t.zone[p] = static_cast<uint8_t>(zonecourante);
      if (t.w2[p] != 2) ++compte;
    }
    // Larger x, smaller x, larger y, smaller y; the direction of arrival skipped.
    const int32_t dx[] = {1, -1, 0, 0};
    const int32_t dy[] = {0, 0, 1, -1};
    for (int32_t d = 0; d < 4; ++d) {
      const int32_t nx = px + dx[d], ny = py + dy[d];
      // Direction index d is undone by d ^ 1 (0 with 1, 2 with 3). For example, a step +x (d = 0)
      // arrives with sens 2, and the new point then skips d = 1, the step back.
      if (d + 1 == sens || !surleplateau(nx, ny)) continue;
      const int32_t j = indice(nx, ny);
      if (t.vus[j] != 0 || t.b0[j] != vide || carteterritoire[j] == t.joueur) continue;
      // From inside a computer zone, the walk never leaves it.
      if (carteterritoire[j] != t.ordi && zoneordi) continue;
      // Seen from n, p lies in the opposite direction.
      parcours(carteterritoire[p] == t.ordi ? t.ordi : vide, nx, ny, (d ^ 1) + 1);
    }
  }
};

// Counts the zones the invading chain reaches on `goban` after a playout.
void comptezones(const TTravailInvasion& t, const TPlateau& goban, const TCarte& w2,
                 TComptesZones& c) {
  // Once the invader stone is gone from its point after the playout, it reaches nothing, so
  // nothing is counted.
  if (goban[indice(t.x, t.y)] != t.joueur) return;
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, t.x, t.y, 0);
  std::array<uint8_t, TTravailInvasion::zonesmax + 1> atteinte{};
  for (const TPoint& q : t.pointszone.points()) {
    const int32_t i = indice(q.x, q.y);
    // `pa[z]` counts zone points the invading chain covers, summed over playouts. `a[z]` counts
    // the playouts in which it covers at least one point of z.
    const int32_t z = t.zone[i];
    if (z == 0 || chaine[i] != 1 || w2[i] == 2) continue;
    ++c.pa[z];
    atteinte[z] = 1;
  }
  for (int32_t z = 1; z <= t.nombrezones; ++z) c.a[z] += atteinte[z];
}

// Puts back the board and the four global maps saved at the start of `analyseinvasion`.
void restaure(const TTravailInvasion& t, const TPlateau& goban, const TCarte& influence,
              const TInfoChaines& chaines, const TCarte& territoire, const TCarte& morts) {
  *t.goban = goban;
  carteinfluence = influence;
  infochaines = chaines;
  carteterritoire = territoire;
  pionsmorts = morts;
}

// The territory before the last move, for the computer, into `carteterritoire`.
void territoireavantcoup(TTravailInvasion& t) {
  // The board before the last move is re-read on a copy. The global chain info is rebuilt for it
  // and restored at the end, but `carteterritoire` keeps the additions below until the final
  // `restaure`.
  TPlateau avant = gobanavantderniercoup;
  const TInfoChaines chaines = infochaines;
  calculeinfochaines(avant);
  marquechainesprenables(avant, profondeurlecture - 1, largeurlecture + 2, t.ordi);
  int32_t nombre = 0;
  statutchaine(nombre, avant, 0, 0, 0, 1, t.ordi);
  int32_t seki = 0;
  detectseki(seki, cartezero, avant, 0);
  // The estimate runs in opening mode whatever the phase, and the phase flag is then put back.
  // Near an edge the influence radius grows by one.
  const uint8_t debut = estdebutpartie;
  estdebutpartie = 1;
  TCarteEntiers tt, ff;
  int32_t noirs = 0, blancs = 0;
  estimeterritoireinfluence(tt, ff, t.ordi, 1, avant, noirs, blancs,
                            pres3lignes(t.x, t.y) ? rayoninfluence + 1 : rayoninfluence);
  estdebutpartie = debut;
  for (int32_t i = 0; i < 361; ++i)
    if (avant[i] == vide && carteinfluence[i] == t.ordi) carteterritoire[i] = t.ordi;
  // The invasion is "from inside" only when the invader point and every one of its liberties lie
  // on computer territory.
  t.interieur = carteterritoire[indice(t.x, t.y)] == t.ordi;
  for (const TPoint& l : t.libertes.points())
    if (carteterritoire[indice(l.x, l.y)] != t.ordi) t.interieur = false;
  infochaines = chaines;
}

// The weak-neighbour dismissal: the invader touches a weak computer stone of the area, the
// window holds more weak stones than strong ones and an empty point that fortifies or saves.
bool rejetvoisinsfaibles(const TTravailInvasion& t) {
  // Without any survival or fortification value, there is nothing to protect, so the dismissal
  // never applies.
  if (!(maxsurvie > 0 || maxfortification > 0)) return false;
  if (!voisinpierreenzonemarque(*t.goban, t.x, t.y, t.ordi)) return false;
  int32_t c1 = 0, c2 = 0;
  bool utile = false;
  for (int32_t i = 0; i < 361; ++i) {
    if (t.w1[i] == 0) continue;
    const uint8_t v = (*t.goban)[i];
    if (v == t.ordi && carteterritoire[i] == t.ordi) {
      if (faiblesordi[i] >= 1 && faiblesordi[i] <= 3)
        ++c1;
      else if (pionsmortscritereordi[i] == 0)
        ++c2;
    } else if (v == vide &&
               ((*t.cartes.fortificationordi)[i] > 0 || (*t.cartes.survieordi)[i] > 0)) {
      utile = true;
    }
  }
  // Requires c1 > c2 - 2. For example, with 3 stable stones (c2), at least 2 weak ones are needed.
  // With 1 stable stone, none are.
  return utile && c2 - 2 < c1;
}

// The playouts and the grading, candidate by candidate.
void playouts(TTravailInvasion& t, int32_t p1, int32_t p2, int32_t d) {
  // Playouts per candidate: 50 at real level 1, 200 otherwise.
  const int32_t b = budgetplayouts();
  const int32_t n = t.reponsespossibles.nombre();
  // The k = 0 counts, with no answer played. They persist across restarts and are overwritten when
  // k = 0 runs again.
  auto reference = std::make_unique<TComptesZones>();
  TPlateau& goban = *t.goban;
  // Every playout starts from this copy and the board is reset after each one.
  const TPlateau plateau = goban;
  for (int32_t k = 0; k <= n && t.enjeu > 0; ++k) {
    auto ca = std::make_unique<TComptesZones>();
    auto cb = std::make_unique<TComptesZones>();
    for (int32_t r = 0; r < b; ++r) {
      TCarte w2 = t.w2;
      // Computer answers at candidate k, then the player fills first. With k = 0 nothing is
      // answered.
      partiealeatoireinvasion(0, w2, goban, t.reponsespossibles, t.joueur, t.ordi, k, t.x, t.y);
      comptezones(t, goban, w2, *ca);
      goban = plateau;
      if (k >= 1) {
        w2 = t.w2;
        // Player takes the candidate point, then the computer fills first.
        partiealeatoireinvasion(1, w2, goban, t.reponsespossibles, t.ordi, t.joueur, k, t.x, t.y);
        comptezones(t, goban, w2, *cb);
        goban = plateau;
      }
    }
    if (notezonesinvasion(t, k, *ca, *cb, *reference, {b, p1, p2, d})) {
      // After a zone is dropped, the loop restarts at k = 0. Each restart removes a positive size
      // from `enjeu`, so the restarts are bounded.
      k = -1;
      continue;
    }
    const TPoint ck = k >= 1 ? t.reponsespossibles[k] : TPoint{};
    const int32_t ik = k >= 1 ? indice(ck.x, ck.y) : 0;
    if (k >= 1 && (*t.reponses)[ik] > 0) {
      const int32_t v =
          repondinvasion(t.h, 1000, t.lecture, goban, t.f0, ck.x, ck.y, t.x, t.y, t.ordi, t.joueur);
      noteplafond(t, v);
      (*t.reponses)[ik] += v;
      bool zonelibre = false;
      for (int32_t z = 1; z <= t.nombrezones; ++z)
        if (t.sz[z] > 0 && ca->pa[z] == 0) zonelibre = true;
      // A non-negative reading value earns 15 more when the computer's answer leaves some zone at
      // stake untouched in every playout, or when the first candidate faces a known entry.
      if (v >= 0 && (zonelibre || (k == 1 && t.entree.x != 0))) (*t.reponses)[ik] += 15;
    }
  }
}

}  // namespace

int32_t budgetplayouts() { return niveaureel == 1 ? 50 : 200; }

// Grades zone by zone. With b = 200 and d = 3, a zone stays at stake only when the invader reaches
// it in more than 66 of the no-answer playouts.
bool notezonesinvasion(TTravailInvasion& t, int32_t k, const TComptesZones& ca,
                       const TComptesZones& cb, TComptesZones& reference,
                       const TParametresPlayouts& p) {
  const TPoint ck = k >= 1 ? t.reponsespossibles[k] : TPoint{};
  const int32_t ik = k >= 1 ? indice(ck.x, ck.y) : 0;
  // The candidate's own diagonal entry in the computer analysis is nonzero.
  const bool reponsemorte = k >= 1 && (*t.cartes.analyseordi)[ik][ik] != 0;
  const int32_t b = p.budget, d = p.diviseur;
  for (int32_t z = 1; z <= t.nombrezones; ++z) {
    if (t.sz[z] <= 0) continue;
    const int32_t a = ca.a[z], pa = ca.pa[z], bc = cb.a[z], pb = cb.pa[z];
    const int32_t a0 = reference.a[z], pa0 = reference.pa[z];
    if (k == 0) {
      reference.a[z] = a;
      reference.pa[z] = pa;
      if (t.lien != 0) {
        t.grade = 3;
      } else if (a > b / d) {
        // Each zone overwrites the grade, so the last zone kept decides it.
        t.grade = p.pourcentage1 <= 50 ? 2 : 1;
      } else {
        t.enjeu -= t.sz[z];
        t.sz[z] = 0;
      }
    } else if (t.lien != 0 || pb != 0 || pa != 0 || reponsemorte) {
      // With an entry point and no link, a first candidate after which the player, moving first,
      // reaches the zone in no more than b / d playouts clears the grade and the zone's size.
      if (k == 1 && t.entree.x != 0 && t.lien == 0 && bc <= b / d) {
        t.grade = 0;
        t.sz[z] = 0;
      } else if (!reponsemorte &&
                 ((pa < pb - pb * p.pourcentage1 / 100 && bc >= b / (d + 1)) ||
                  pa < pa0 - pa0 * p.pourcentage2 / 100 || a < a0 - a0 * p.pourcentage2 / 100)) {
        (*t.reponses)[ik] += nombredecoups < 10 ? 20 : 5 * t.sz[z];
        ajouteunique(t.liste(), ck.x, ck.y);
        tentativeinvasion = t.enjeuinitial;
      }
    } else {
      // The answer leaves this zone out of the invader's reach whoever moves first: the zone
      // was never at stake. Everything graded with it is dropped at once, the zones after it
      // included, and the answers are tried again against the zones that remain.
      t.enjeu -= t.sz[z];
      t.sz[z] = 0;
      t.grade = 0;
      tentativeinvasion = 0;
      *t.reponses = cartenulleentiers;
      return true;
    }
  }
  return false;
}

void noteplafond(TTravailInvasion& t, int32_t v) {
  // The first value sets the ceiling and later values can only raise it.
  t.plafond = t.plafondnote ? std::max(t.plafond, v) : v;
  t.plafondnote = true;
}

// Checks the eight surrounding points, not the centre.
bool voisin8marquedecouleur(uint8_t c, const TPlateau& goban, int32_t x, int32_t y,
                            const TCarte& marques) {
  for (int32_t i = x - 1; i <= x + 1; ++i)
    for (int32_t j = y - 1; j <= y + 1; ++j) {
      if ((i == x && j == y) || !surleplateau(i, j)) continue;
      const int32_t q = indice(i, j);
      if (goban[q] == c && marques[q] != 0) return true;
    }
  return false;
}

// Unlike the function above, this one includes the centre point in its 3 by 3 square.
bool prochezonecouleur(uint8_t c, const TPlateau& goban, int32_t x, int32_t y) {
  for (int32_t i = x - 1; i <= x + 1; ++i)
    for (int32_t j = y - 1; j <= y + 1; ++j) {
      if (!surleplateau(i, j)) continue;
      const int32_t q = indice(i, j);
      if (goban[q] == vide && carteterritoire[q] == c) return true;
    }
  return false;
}

void zonesreponseinvasion(TTravailInvasion& t, TListe libertes) {
  const TPlateau& goban = *t.goban;
  // `w1` is the wide window around the invader and the threatening liberties. `w2` is the answer
  // zone. In `w2`, a 2 marks points left out of every count.
  t.w1 = cartezero;
  t.w2 = cartezero;
  auto carre = [&](int32_t cx, int32_t cy, int32_t r, auto f) {
    for (int32_t i = std::max(1, cx - r); i <= std::min(taille(), cx + r); ++i)
      for (int32_t j = std::max(1, cy - r); j <= std::min(taille(), cy + r); ++j) f(i, j);
  };
  carre(t.x, t.y, 3, [&](int32_t i, int32_t j) {
    t.w1[indice(i, j)] = 1;
    if (std::abs(i - t.x) <= 1 && std::abs(j - t.y) <= 1) t.w2[indice(i, j)] = 1;
  });
  // Only liberties whose player analysis kills something, or that touch a computer stone it marks,
  // widen the windows.
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    const TPoint q = libertes[k];
    const int32_t iq = indice(q.x, q.y);
    const TCarte& tues = (*t.cartes.analysejoueur)[iq];
    if (!((*t.cartes.faitmortjoueur)[iq] > 0 ||
          voisin8marquedecouleur(t.ordi, goban, q.x, q.y, tues)))
      continue;
    if (t.lien == 0 && prochezonecouleur(t.ordi, goban, q.x, q.y)) t.lien = 1;
    carre(q.x, q.y, 2, [&](int32_t i, int32_t j) {
      const int32_t s = indice(i, j);
      // Computer stones that this liberty's analysis marks as killed get their chain and its
      // liberties added to the answer zone.
      if (goban[s] == t.ordi && t.w2[s] == 0 && tues[s] != 0)
        chainemarquepierreslibertes1(t.ordi, goban, t.w2, i, j, 0);
      t.w1[s] = 1;
      if (std::abs(i - q.x) <= 1 && std::abs(j - q.y) <= 1) t.w2[s] = 1;
    });
  }
  const TListeVoisins& v = tablevoisins[indice(t.x, t.y)];
  // The invader's direct neighbours are set to 2, so the walk, the playout counts and the zone
  // sizes skip them.
  for (int32_t k = 1; k <= v.nombre(); ++k) t.w2[indice(v[k].x, v[k].y)] = 2;
}

void territoireenjeu(TTravailInvasion& t) {
  const TPlateau& goban = *t.goban;
  // Excluded points are pre-seen while the liberties of the weak neighbours are listed. The map is
  // cleared again before the walk.
  t.vus = t.exclus;
  t.chemin.vide();
  t.sz.fill(0);
  t.nombrezones = 0;
  t.entree = TPoint{};
  t.zone = cartezero;
  for (const TPoint& f : t.faibles.points()) {
    TListeChaine l;
    if (infochaines[indice(f.x, f.y)].libertes == 1)
      chainesenatarilibertes(goban, l, t.vus, f.x, f.y, 0);
    else
      listelibertesdelachaine(goban, l, t.vus, f.x, f.y, 0);
    for (const TPoint& p : l.points()) {
      ajouteunique(t.chemin, p.x, p.y);
      // Listed points are set empty in `b0`.
      t.b0[indice(p.x, p.y)] = vide;
    }
  }

  t.vus = cartezero;
  TParcours w{t};
  // The walk from the invader, direction by direction: the first direction that brings the
  // count above 1 is the entry E.
  const int32_t p = indice(t.x, t.y);
  t.vus[p] = 1;
  if (carteterritoire[p] == t.ordi) {
    ++w.zonecourante;
    t.zone[p] = 1;
    if (t.w2[p] != 2) ++w.compte;
  }
  int32_t compteentree = 0;
  const int32_t dx[] = {1, -1, 0, 0};
  const int32_t dy[] = {0, 0, 1, -1};
  auto marche = [&](TParcours& m, bool note) {
    for (int32_t d = 0; d < 4; ++d) {
      const int32_t nx = t.x + dx[d], ny = t.y + dy[d];
      if (!surleplateau(nx, ny)) continue;
      const int32_t j = indice(nx, ny);
      if (t.vus[j] != 0 || t.b0[j] != vide || carteterritoire[j] == t.joueur) continue;
      if (carteterritoire[j] != t.ordi && carteterritoire[p] == t.ordi) continue;
      m.parcours(carteterritoire[p] == t.ordi ? t.ordi : vide, nx, ny, (d ^ 1) + 1);
      // Records the first direction whose walk brings the count above 1.
      if (note && t.entree.x == 0 && m.compte > 1) {
        t.entree = TPoint{nx, ny};
        compteentree = m.compte;
      }
    }
  };
  marche(w, true);
  // The entry is kept only if no later direction added points after it.
  if (t.entree.x != 0 && w.compte != compteentree) t.entree = TPoint{};
  if (t.entree.x != 0) {
    const TCarte vus = t.vus, zone = t.zone;
    t.vus = cartezero;
    t.vus[p] = 1;
    t.vus[indice(t.entree.x, t.entree.y)] = 1;
    TParcours bloque{t};
    if (carteterritoire[p] == t.ordi) {
      bloque.zonecourante = 1;
      if (t.w2[p] != 2) bloque.compte = 1;
    }
    marche(bloque, false);
    // The walk is redone with the entry blocked. The entry survives only if blocking it cuts off
    // at least 3 points; for example, counts of 10 and 8 drop it. The blocked walk's marks are
    // then discarded.
    if (std::abs(w.compte - bloque.compte) < 3) t.entree = TPoint{};
    t.vus = vus;
    t.zone = zone;
  }
  for (const TPoint& q : t.chemin.points()) {
    const int32_t i = indice(q.x, q.y);
    if (pointscandidatsjoueur[i] != 0 && t.w2[i] == 0) t.w2[i] = 1;
    // A walk that starts on the computer's territory starts a new zone.
    if (t.vus[i] == 0) w.parcours(vide, q.x, q.y, 0);
  }
  t.nombrezones = w.zonecourante;
  t.enjeu = w.compte;
  // Zone sizes leave out the invader's neighbours marked 2.
  for (int32_t i = 0; i < 361; ++i)
    if (t.zone[i] != 0 && t.w2[i] != 2) ++t.sz[t.zone[i]];
}

void jouecoupalea(TListeCoords<300>& captures, TPlateau& goban, int32_t x, int32_t y, uint8_t c,
                  uint8_t autre, TListeCoords<300>& libres) {
  captures.vide();
  jouecoupsansinfochaines(captures, goban, x, y, c, autre);
  // A refused move, or one that captured, ends here. The returned captures are only those of this
  // move.
  if (goban[indice(x, y)] != c || captures.nombre() != 0) return;
  TPoint q{};
  if (pointdecoupurediagonale(goban, q, x, y, c, autre) == 0 || q.x == 0) return;
  const int32_t iq = indice(q.x, q.y);
  if (goban[iq] != vide) return;
  // After a quiet move, the diagonal cut point it leaves is filled too, but only when the stone
  // there would have more than one liberty. The point then leaves the free list.
  goban[iq] = c;
  if (!chaineplusduneliberte(goban, q.x, q.y))
    goban[iq] = vide;
  else
    retirelibre(libres, q);
}

void partiealeatoireinvasion(uint8_t drapeau, TCarte& w2, TPlateau& goban,
                             const TListeCoords<300>& candidats, uint8_t premier, uint8_t second,
                             int32_t k, int32_t x, int32_t y) {
  // Every free point of the candidate list is filled, alternately by `premier` and `second`.
  TListeCoords<300> libres = candidats;
  TListeCoords<300> captures;
  auto marquevoisins = [&](const TPoint& p) {
    const TListeVoisins& v = tablevoisins[indice(p.x, p.y)];
    for (int32_t l = 1; l <= v.nombre(); ++l)
      if (w2[indice(v[l].x, v[l].y)] == 0) w2[indice(v[l].x, v[l].y)] = 1;
  };
  if (k >= 1) {
    const TPoint ck = candidats[k];
    jouecoupalea(captures, goban, ck.x, ck.y, second, premier, libres);
    ajoutecaptures(libres, captures);
    retirelibre(libres, ck);
    marquevoisins(ck);
    // When the player takes the answer point and it has a single empty neighbour, the computer
    // plays there. Then, if that stone is on the edge and the invader still stands with more than
    // one liberty, the player plays an inward empty neighbour.
    if (drapeau != 0) {
      TPoint seul{};
      int32_t vides = 0;
      const TListeVoisins& v = tablevoisins[indice(ck.x, ck.y)];
      for (int32_t l = 1; l <= v.nombre(); ++l)
        if (goban[indice(v[l].x, v[l].y)] == vide) {
          ++vides;
          seul = v[l];
        }
      if (vides == 1) {
        jouecoupalea(captures, goban, seul.x, seul.y, premier, second, libres);
        const int32_t in = indice(seul.x, seul.y);
        if (goban[in] != vide) {
          ajoutecaptures(libres, captures);
          w2[in] = 2;
          retirelibre(libres, seul);
          marquevoisins(seul);
          if (pointsdubord[in] != 0) {
            TPoint m{};
            const TListeVoisins& vn = tablevoisins[in];
            for (int32_t l = 1; l <= vn.nombre(); ++l) {
              const int32_t j = indice(vn[l].x, vn[l].y);
              if (goban[j] == vide && pointsdubord[j] == 0) m = vn[l];
            }
            if (m.x != 0 && goban[indice(x, y)] != vide && comptelibertesrapide(goban, x, y) > 1) {
              jouecoupalea(captures, goban, m.x, m.y, second, premier, libres);
              if (goban[indice(m.x, m.y)] != vide) {
                ajoutecaptures(libres, captures);
                retirelibre(libres, m);
              }
            }
          }
        }
      }
    }
    w2[indice(ck.x, ck.y)] = 2;
  }
  // Taking a point: a point outside the answer zone simply gets the stone; inside it the move
  // is played, and a refused move leaves the point to the other colour.
  auto prend = [&](const TPoint& p, uint8_t c, uint8_t autre, bool ajoute) {
    const int32_t i = indice(p.x, p.y);
    if (w2[i] == 0) {
      goban[i] = c;
    } else {
      jouecoupalea(captures, goban, p.x, p.y, c, autre, libres);
      if (goban[i] == vide)
        goban[i] = autre;
      else if (ajoute)
        ajoutecaptures(libres, captures);
    }
    retirelibre(libres, p);
  };
  // Captures can refill the list, so the loop runs only while more than two points remain. The
  // last one or two points are taken without re-adding captures, so the fill ends.
  while (libres.nombre() > 2) {
    prend(libres[tirage(libres.nombre())], premier, second, true);
    if (libres.nombre() == 0) break;
    prend(libres[tirage(libres.nombre())], second, premier, true);
  }
  if (libres.nombre() == 1) {
    prend(libres[1], premier, second, false);
  } else if (libres.nombre() == 2) {
    // The second point is read before the first take, because removal moves the last entry into
    // the freed slot.
    const TPoint deux = libres[2];
    prend(libres[1], premier, second, false);
    // The first stone may have closed a diagonal cut on the second point: it is taken then.
    const auto points = libres.points();
    if (std::find(points.begin(), points.end(), deux) != points.end())
      prend(deux, second, premier, false);
  }
}

void analyseinvasion(const TCartesAnalyseInvasion& cartes, int32_t& resultat, TPlateau& goban,
                     TCarteEntiers& reponses, TListe candidats, uint8_t ordi, uint8_t joueur,
                     int32_t x, int32_t y) {
  // Outputs start at zero, so every early return reports no invasion.
  reponses = cartenulleentiers;
  resultat = 0;
  tentativeinvasion = 0;
  if (estdebutpartie == 1) {
    // In the opening, unclaimed territory on the edge (`resteterritoire[0]`) or elsewhere above 4
    // postpones the analysis.
    if (resteterritoire[0] > 4) {
      tracedebug("Reste TERRITOIRE a PRENDRE SUR BORD");
      return;
    }
    if (resteterritoire[1] > 4) {
      tracedebug("Reste du TERRITOIRE a PRENDRE");
      return;
    }
  }
  if (modejoseki != 0 || coinsoccupes == 0 || passesconsecutives != 0 || nombredecoups < 5 ||
      x == 0 || goban[indice(x, y)] != joueur)
    return;
  // A player's chain in atari that would escape by extending is taken first: the analysis
  // waits, and runs again at the next move if the invasion is still there.
  if (chaineenatariavecechappee(goban, joueur)) return;

  // Big working data: static, never on the stack; one analysis at a time.
  static TTravailInvasion t;
  // The static work area is reset on each call. Every pointer it keeps refers to the caller's
  // objects for this call only.
  t = TTravailInvasion{};
  t.x = x;
  t.y = y;
  t.ordi = ordi;
  t.joueur = joueur;
  t.goban = &goban;
  t.reponses = &reponses;
  t.resultat = &resultat;
  t.candidats = &candidats[0];
  t.capacite = candidats.capacite();
  t.cartes = cartes;

  // Saved here and put back by `restaure` on every later exit.
  const TPlateau plateau = goban;
  const TCarte influence = carteinfluence;
  const TInfoChaines chaines = infochaines;
  const TCarte territoire = carteterritoire;
  const TCarte morts = pionsmorts;
  t.territoireentree = territoire;
  const int32_t p = indice(x, y);

  t.b0 = goban;
  // `b0`: the board with the stones marked in `pionsmortssiordijoue` removed.
  retirepierresmarquees(pionsmortssiordijoue, t.b0, ordi);
  t.suicide = pionlieousaut(goban, x, y, joueur, ordi) == 0;
  {
    TCarte vus = cartezero;
    libertesetvoisinsfaibles(goban, t.libertes, t.faibles, vus, x, y, 0);
  }
  t.xmin = std::max(1, x - 3);
  t.xmax = std::min(taille(), x + 3);
  t.ymin = std::max(1, y - 3);
  t.ymax = std::min(taille(), y + 3);

  territoireavantcoup(t);

  for (int32_t i = 0; i < 361; ++i) {
    if (goban[i] != vide) continue;
    const TPoint q = pointde(i);
    // `k` keeps each empty point's own entry in the computer analysis, zeroed when
    // `voisinenatari2` holds for the player there.
    t.k[i] = (*cartes.analyseordi)[i][i];
    if (voisinenatari2(goban, q.x, q.y, joueur)) t.k[i] = 0;
    const bool horscandidats = pointscandidatsjoueur[i] == 0;
    const bool inutile = (*cartes.analysejoueur)[i][i] != 0 && (*cartes.invasionjoueur)[i] == 0 &&
                         (carteterritoire[i] != ordi || (*cartes.faiblesse)[i] == 0) &&
                         ((*cartes.apresjoueur)[i][i] != 0 || (*cartes.faitmortjoueur)[i] == 0) &&
                         !voisinenatari2(goban, q.x, q.y, ordi);
    // Points that are not player candidates, or whose analyses show no use, are pre-seen so the
    // walk never lists them.
    if (horscandidats || inutile) t.exclus[i] = 1;
  }

  {
    TListeCoords<300> aucune;
    zonesreponseinvasion(t, aucune);
  }
  territoireenjeu(t);
  t.enjeuinitial = t.enjeu;
  // Fewer than 3 points at stake: no invasion.
  if (t.enjeu < 3) {
    restaure(t, plateau, influence, chaines, territoire, morts);
    return;
  }
  // The windows are rebuilt around the listed liberties. This may set `lien`.
  zonesreponseinvasion(t, t.chemin);

  if (estdebutpartie == 1 && t.lien == 0 && carteterritoire[p] != ordi && t.suicide &&
      t.territoireentree[p] == joueur) {
    t.enjeu = 0;
    resultat = 0;
    t.chemin.vide();
    tentativeinvasion = 0;
    restaure(t, plateau, influence, chaines, territoire, morts);
    return;
  }
  // The dismissal zeroes the stake but does not return: the grading below then finds nothing and
  // the final cleanup still runs.
  if (rejetvoisinsfaibles(t)) {
    t.enjeu = 0;
    resultat = 0;
    t.chemin.vide();
    t.enjeuinitial = 0;
    tentativeinvasion = 0;
  }

  // The parameters of the place.
  int32_t p1 = 70, p2 = 70, d = 3;
  // Inside computer territory, next to it, or near an edge, the thresholds are stricter. For
  // example, with b = 200 and d = 6, a zone must be reached in more than 33 playouts.
  if (carteterritoire[p] == ordi || voisinvidezone(goban, x, y, ordi) || pres3lignes(x, y)) {
    p1 = 20;
    p2 = 40;
    d = pointsdubord[p] != 0 ? 6 : 4;
  }
  if (carteterritoire[p] == ordi && strategiecourante == 1) {
    p1 = 10;
    p2 = 40;
    d = 6;
  }

  if (maxsurvie >= t.enjeu) {
    t.enjeu = 0;
  } else {
    // Before move 10 the stake is set to 4 whatever was counted, which caps the result at 20.
    if (nombredecoups < 10) t.enjeu = 4;
    lectureszoneinvasion(t);
    if (t.pointszone.nombre() > 0 && t.reponsespossibles.nombre() > 0) playouts(t, p1, p2, d);
  }

  if (t.enjeu > 0) {
    int32_t meilleur = 0;
    for (int32_t i = 0; i < 361; ++i) meilleur = std::max(meilleur, reponses[i]);
    // The best answer value, capped at 5 per point at stake; for example, a stake of 6 caps it at
    // 30.
    resultat = std::min(meilleur, 5 * t.enjeu);
  }
  if (resultat == 0) {
    tentativeinvasion = 0;
    t.grade = 0;
  }
  const bool interieurenjeu = t.enjeu > 0 && t.interieur && t.pointszone.nombre() > 0;
  // From inside, the invasion is treated as serious even without any answer value, and the result
  // defaults to 5 per point at stake.
  if (interieurenjeu) {
    t.grade = 3;
    if (resultat == 0) {
      resultat = 5 * t.enjeu;
      tentativeinvasion = t.enjeuinitial;
    }
    haussesenregistrements(t);
  }
  tracedebug(t.suicide ? "suicide" : " ");
  if (t.interieur) tracedebug(" de l interieur");
  if (t.grade == 3) {
    tracedebug("tentative d invasion serieuse ");
    tentativeinvasion = t.enjeuinitial;
  } else if (t.grade == 2) {
    tracedebug("tentative d invasion ");
    tentativeinvasion = t.enjeuinitial;
  } else if (t.grade == 1) {
    tracedebug("possibilit\xc3\xa9 d invasion ");
  }
  if (tentativeinvasion > 0) haussestentative(t);
  if (resultat > 0) haussepionseul(t);
  if (!t.interieur) {
    // Outside computer territory, before move 10, the recorded attempt is capped at 1.
    if (nombredecoups < 10 && tentativeinvasion > 1) tentativeinvasion = 1;
  } else {
    passeinterieure(t);
  }
  nettoyagereponses(t);
  // Every table the analysis swapped is given back, including the additions to `carteterritoire`.
  restaure(t, plateau, influence, chaines, territoire, morts);
}

}  // namespace moteur
