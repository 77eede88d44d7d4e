// Dead-stone marks and small groups.

#include "engine/board/marquesmorts.h"

#include <algorithm>

#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"

namespace moteur {

// ---------------------------------------------------------------------------
// Chain-wide markers.

namespace {

// Writes `mort` on the chain through (x, y), entering unvisited stones of the same value.
void marquechaine(const TPlateau& goban, TCarte& vus, uint8_t mort, int32_t x, int32_t y,
                  int32_t depuis) {
  // Each call marks (x, y) in `vus` before looking at neighbours, so no point is entered twice.
  // The flood follows the board value found here, so on an empty point it spreads over the
  // connected empty region rather than a chain.
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  pionsmorts[ici] = mort;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] == v) marquechaine(goban, vus, mort, nx, ny, d);
    return false;
  });
}

// Writes `mort` on the stones of the chain marked 1 in `marques`, consuming the marks.
void marquesurcarte(const TPlateau& goban, TCarte& marques, uint8_t mort, int32_t x, int32_t y,
                    int32_t depuis) {
  const int32_t ici = indice(x, y);
  // The mark is cleared before the neighbours are read, so the recursion cannot come back here.
  // Only marks equal to 1 are followed, so points carrying another non-zero value stop the walk.
  marques[ici] = 0;
  pionsmorts[ici] = mort;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (marques[i] == 1 && goban[i] == v) marquesurcarte(goban, marques, mort, nx, ny, d);
    return false;
  });
}

}  // namespace

// The caller's `vus` is shared with the walk, so points already set there are skipped and
// everything the walk enters stays set for the caller's next walks.
void marquemorte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  marquechaine(goban, vus, 1, x, y, depuis);
}

void marquechainemorte(const TPlateau& goban, int32_t x, int32_t y) {
  // A fresh zero map, so the whole chain through (x, y) is reached whatever earlier walks visited.
  TCarte vus = cartezero;
  marquemorte(goban, vus, x, y, 0);
}

// Same walk as marquemorte, writing 0 into pionsmorts instead of 1.
void marquevivante(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y, int32_t depuis) {
  marquechaine(goban, vus, 0, x, y, depuis);
}

void marquechainevivante(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  marquevivante(goban, vus, x, y, 0);
}

// Only chain stones that carry mark 1 in `marques` are written, and their marks are cleared, so
// calling it again on the same map does nothing.
void marquemortesurcarte(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                         int32_t depuis) {
  marquesurcarte(goban, marques, 1, x, y, depuis);
}

void marquevivantesurcarte(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                           int32_t depuis) {
  marquesurcarte(goban, marques, 0, x, y, depuis);
}

// Identical in effect to marquevivantesurcarte.
void marquevivantesurcarte2(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                            int32_t depuis) {
  marquesurcarte(goban, marques, 0, x, y, depuis);
}

void marquemortesurcarte2(const TPlateau& goban, TCarte& marques, int32_t x, int32_t y,
                          int32_t depuis) {
  const int32_t ici = indice(x, y);
  // Visited stones get 2 rather than 0. The recursion only follows marks equal to 1, so a stone
  // set to 2 is not entered again and stays visible in the map.
  marques[ici] = 2;
  pionsmorts[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // Empty neighbours get mark 1 and are never entered, so after the walk the map holds the
    // chain's stones as 2 and its empty neighbours as 1.
    if (goban[i] == vide)
      marques[i] = 1;
    else if (goban[i] == v && marques[i] == 1)
      marquemortesurcarte2(goban, marques, nx, ny, d);
    return false;
  });
}

void marquevivantepartiemorte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                              int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  pionsmorts[ici] = 0;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    // The walk only passes through stones of the same value that are still marked dead, so a stone
    // already alive stops it. The start point is set alive whatever its mark.
    if (vus[i] == 0 && goban[i] == v && pionsmorts[i] != 0)
      marquevivantepartiemorte(goban, vus, nx, ny, d);
    return false;
  });
}

void marquemortedirecte(const TPlateau& goban, int32_t x, int32_t y, int32_t depuis) {
  // No visited map: a stone turns dead before its neighbours are read, and the test pionsmorts ==
  // 0 keeps it from being entered again. Stones of the chain already dead stop the walk.
  const int32_t ici = indice(x, y);
  pionsmorts[ici] = 1;
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (goban[i] == v && pionsmorts[i] == 0) marquemortedirecte(goban, nx, ny, d);
    return false;
  });
}

void marquemorterevivevoisins(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y,
                              int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  pionsmorts[ici] = 1;
  const uint8_t v = goban[ici];
  // `vus` holds both the dead chain and any point revived beside it, so neither walk enters the
  // other's points. A neighbour of another value that is marked dead is revived together with
  // everything of its value reachable through unvisited points.
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return false;
    if (goban[i] == v)
      marquemorterevivevoisins(goban, vus, nx, ny, d);
    else if (pionsmorts[i] != 0)
      marquevivante(goban, vus, nx, ny, d);
    return false;
  });
}

void marquechainemorterevivevoisins(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  marquemorterevivevoisins(goban, vus, x, y, 0);
}

// ---------------------------------------------------------------------------
// Local tests.

void pierreisoleemorte(TPlateau& goban, int32_t x, int32_t y) {
  // Only acts on a stone not yet dead whose surroundings, as voisin8decouleur sees them, hold
  // neither noir nor blanc.
  const int32_t ici = indice(x, y);
  if (pionsmorts[ici] != 0) return;
  if (voisin8decouleur(goban, noir, x, y) || voisin8decouleur(goban, blanc, x, y)) return;
  const uint8_t s = goban[ici];
  const int32_t n = taille();
  // The stone is lifted for the scan so that it does not sway proprietairepoint. Every return
  // below puts `s` back first.
  goban[ici] = vide;
  int32_t neutres = 0, ennemis = 0;
  // A 5 x 5 window clipped to the board: at x = 1 the columns run from 1 to 3.
  for (int32_t px = std::max(1, x - 2); px <= std::min(n, x + 2); ++px)
    for (int32_t py = std::max(1, y - 2); py <= std::min(n, y + 2); ++py) {
      const int32_t i = indice(px, py);
      if (goban[i] == s && pionsmorts[i] == 0) {
        goban[ici] = s;  // a living friend is near
        return;
      }
      // Any living stone of `s` in the window, or any point whose owner is `s`, keeps the stone
      // alive. Otherwise each point counts as neutral when no owner is found, or as enemy for any
      // other owner.
      const uint8_t p = proprietairepoint(goban, px, py, 6);
      if (p == vide) {
        ++neutres;
      } else if (p == s) {
        goban[ici] = s;
        return;
      } else {
        ++ennemis;
      }
    }
  goban[ici] = s;
  // With 9 neutral and 16 enemy points in a full window, 9 < 16 and the stone is marked dead. With
  // a tie it is not.
  if (neutres < ennemis) pionsmorts[ici] = 1;
}

namespace {

void seulesmortesrec(int32_t& resultat, const TPlateau& goban, uint8_t c, TCarte& vus, int32_t x,
                     int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  // Empty points in c's territory are boundaries and are not expanded. The flood crosses only
  // points that do not hold c.
  if (goban[ici] == vide && carteterritoire[ici] == c) return;
  // Reaching any non-empty point that is not marked dead ends the search with a non-zero result.
  if (goban[ici] != vide && pionsmorts[ici] == 0) {
    resultat = 1000;
    return;
  }
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] != c) seulesmortesrec(resultat, goban, c, vus, nx, ny, d);
    return resultat != 0;
  });
}

}  // namespace

void marquepierresseulesmortes(const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t c = goban[ici];
  const uint8_t o = static_cast<uint8_t>(1 - c);
  // `o` is 1 - c, so the colours are taken to be 0 and 1. Nothing is done from a dead stone or a
  // one-stone chain.
  if (pionsmorts[ici] != 0 || infochaines[ici].pierres == 1) return;
  const TListeVoisins& v = tablevoisins[ici];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (infochaines[i].pierres != 1 || goban[i] != o || pionsmorts[i] != 0) continue;
    // The lone neighbour is marked dead before the flood starts from it. Otherwise the start stone
    // itself would count as a living stone at the first step and always be revived.
    pionsmorts[i] = 1;
    TCarte vus = cartezero;
    int32_t resultat = 0;
    seulesmortesrec(resultat, goban, c, vus, v[k].x, v[k].y, 0);
    // Stones marked dead earlier in this loop count as dead in later floods, so the order of the
    // neighbour list can change the outcome.
    if (resultat != 0) pionsmorts[i] = 0;
  }
}

namespace {

void encerclee(const TPlateau& goban, uint8_t couleur, int32_t xmin, int32_t xmax, int32_t ymin,
               int32_t ymax, TCarte& carte, bool& drapeau, int32_t x, int32_t y) {
  const auto voisin = [&](int32_t nx, int32_t ny) {
    // Points outside the box act as walls. Once `drapeau` is set, every further call returns at
    // once.
    if (drapeau || nx < xmin || nx > xmax || ny < ymin || ny > ymax) return;
    const int32_t i = indice(nx, ny);
    if (carte[i] != 0) return;
    if (goban[i] == vide) {
      carte[i] = 1;
      encerclee(goban, couleur, xmin, xmax, ymin, ymax, carte, drapeau, nx, ny);
    } else if (goban[i] == couleur || infochaines[i].libertes <= 2) {
      drapeau = true;
    }
  };
  voisin(x + 1, y);
  voisin(x - 1, y);
  voisin(x, y + 1);
  voisin(x, y - 1);
}

}  // namespace

void marquemorteencerclee(const TPlateau& goban, uint8_t couleur, uint8_t /*inutilise*/, int32_t x,
                          int32_t y) {
  TCarte carte = cartezero;
  marquelachaine(goban, carte, x, y, 0);
  const int32_t n = taille();
  bool drapeau = false;
  // The box spans two points around (x, y) on each side, clipped to the board.
  encerclee(goban, couleur, std::max(1, x - 2), std::min(n, x + 2), std::max(1, y - 2),
            std::min(n, y + 2), carte, drapeau, x, y);
  // Empty points set to 1 by the flood hold a different board value from the chain, so only the
  // chain's own stones are written dead.
  if (!drapeau) marquemortesurcarte(goban, carte, x, y, 0);
}

// ---------------------------------------------------------------------------
// Small groups.

void groupediagonaljusqua4(const TPlateau& goban, TListeVoisins& groupe, int32_t /*limite*/,
                           TCarte& vus, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  // `vus` is set before the size check, so a stone reached after the limit is still marked seen.
  // From then on the list is not extended.
  if (groupe.nombre() >= 3) {
    groupe[0].x = 4;  // four stones or more; only three are listed
    return;
  }
  groupe.ajoute(x, y);
  const uint8_t v = goban[ici];
  const int32_t n = taille();
  const auto dedans = [&](int32_t px, int32_t py) {
    return px >= 1 && px <= n && py >= 1 && py <= n;
  };
  const auto entre = [&](int32_t px, int32_t py) {
    return dedans(px, py) && vus[indice(px, py)] == 0 && goban[indice(px, py)] == v;
  };
  const int32_t dx[] = {1, -1, 0, 0}, dy[] = {0, 0, 1, -1};
  for (int k = 0; k < 4; ++k) {
    if (!entre(x + dx[k], y + dy[k])) continue;
    groupediagonaljusqua4(goban, groupe, 0, vus, x + dx[k], y + dy[k]);
    if (groupe.nombre() > 3) return;
  }
  const int32_t ex[] = {1, 1, -1, -1}, ey[] = {1, -1, 1, -1};
  for (int k = 0; k < 4; ++k) {
    const int32_t px = x + ex[k], py = y + ey[k];
    if (!entre(px, py)) continue;
    // A diagonal stone counts only when at least one of the two cutting points is empty. Both
    // points lie on the board because (x, y) and (px, py) do.
    if (goban[indice(px, y)] != vide && goban[indice(x, py)] != vide) continue;
    groupediagonaljusqua4(goban, groupe, 0, vus, px, py);
    if (groupe.nombre() > 3) return;
  }
}

void marquepetitsgroupes(int32_t n, TListe liste, const TPlateau& goban, TCarte& sortie,
                         uint8_t couleur) {
  // `n` is clipped to the list's capacity. Entries with x == 0 are empty slots and are skipped.
  n = std::min(n, liste.capacite());
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint p = liste[k];
    if (p.x == 0) continue;
    const int32_t i = indice(p.x, p.y);
    if (goban[i] != couleur || pionsmorts[i] != 0) continue;
    TListeVoisins groupe;
    // Each entry gets a fresh `vus`, so stones shared by two entries are walked twice and simply
    // set to 1 again in `sortie`.
    TCarte vus = cartezero;
    groupediagonaljusqua4(goban, groupe, 4, vus, p.x, p.y);
    // Groups reaching four stones are left out. A group of one to three stones has all its listed
    // stones set in `sortie`.
    if (groupe.nombre() > 3) continue;
    for (int32_t j = 1; j <= groupe.nombre(); ++j) sortie[indice(groupe[j].x, groupe[j].y)] = 1;
  }
}

bool pierrehorszonecontrefaible(const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t c = goban[ici];
  if (c == vide) return false;
  const uint8_t o = static_cast<uint8_t>(1 - c);
  // Only a living stone standing in the opponent's territory map qualifies.
  if (carteterritoire[ici] != o || pionsmorts[ici] != 0) return false;
  const TListeVoisins& v = tablevoisins[ici];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    // One touching enemy chain with two liberties or fewer is enough.
    if (goban[i] == o && infochaines[i].libertes <= 2) return true;
  }
  return false;
}

namespace {

// Empties (x, y) when it is not dead, touches no chain in atari and its group is small.
void retiresipetit(TPlateau& goban, int32_t x, int32_t y) {
  // Nothing happens to a dead stone or, as voisinquelconqueenatari reports, a stone next to a
  // chain in atari.
  if (pionsmorts[indice(x, y)] != 0 || voisinquelconqueenatari(x, y)) return;
  TListeVoisins groupe;
  TCarte vus = cartezero;
  groupediagonaljusqua4(goban, groupe, 4, vus, x, y);
  // Only the point (x, y) is emptied, not the rest of its group.
  if (groupe.nombre() < 4) goban[indice(x, y)] = vide;
}

}  // namespace

void retirepetitsgroupes(TPoint extra, std::span<const uint8_t> drapeaux, int32_t n, TListe liste,
                         TPlateau& goban, uint8_t couleur) {
  // Flags missing from a short span read as 0.
  const auto drapeau = [&](size_t k) { return k < drapeaux.size() && drapeaux[k] != 0; };
  n = std::min(n, liste.capacite());
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint p = liste[k];
    if (p.x == 0 || goban[indice(p.x, p.y)] != couleur) continue;
    // Entry 1 is kept when flag 0 is set. Entry 2 is kept when flag 1 is set or
    // pierrehorszonecontrefaible holds.
    if (k == 1 && drapeau(0)) continue;
    if (k == 2 && (drapeau(1) || pierrehorszonecontrefaible(goban, p.x, p.y))) continue;
    // Removals change `goban` while the loop runs, so later entries see smaller groups.
    retiresipetit(goban, p.x, p.y);
  }
  // `extra` is handled last, after the listed entries, under the same check that protects entry 2.
  if (extra.x != 0 && goban[indice(extra.x, extra.y)] == couleur &&
      !pierrehorszonecontrefaible(goban, extra.x, extra.y))
    retiresipetit(goban, extra.x, extra.y);
}

}  // namespace moteur

namespace moteur {

bool pointdansgroupesmarques(int32_t x, int32_t y) {
  // A computer stone is looked up in the player's candidates and analyses; any other point, empty
  // included, in the computer's.
  const bool pierreordi = gobancourant[indice(x, y)] == couleurordi;
  const TCarte& candidats = pierreordi ? pointscandidatsjoueur : pointscandidatsordi;
  const auto& analyses = pierreordi ? analysesparpointjoueur : analysesparpointordi;
  const int32_t n = configpartie.taille;
  // Scans every board point, so the cost grows as N squared. The answer is true as soon as one
  // candidate's flag map has bit 0x800 set at (x, y).
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py)
      if (candidats[indice(px, py)] != 0 &&
          (analyses[indice(px, py)].cartedrapeaux[indice(x, y)] & 0x800) != 0)
        return true;
  return false;
}

}  // namespace moteur
