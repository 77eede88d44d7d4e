/*
 * Computes a shape mask for a stone just placed on (x, y). A scan of its neighbours flags enemy
 * chains with one or two liberties, an own chain that was in atari before the move, and empty
 * neighbours that make eyes or near eyes. Small offset patterns are then matched in each of the
 * eight orientations that `symetrie` gives. The mask is ORed into the record of the side named by
 * `cote`, so bits from earlier calls stay set. Liberty tests read `infochaines`, which must
 * already describe the position after the move.
 */
#include "engine/territory/motifs.h"

#include <array>

#include "engine/board/symetries.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace {

// An offset from the move, turned by `symetrie` for each orientation before use.
struct TDecalage {
  int32_t a, b;
};

// The conditions of one pattern; a point off the board fails whatever its condition. Each
// list ends at its first (0, 0) entry.
struct TMotif {
  std::array<TDecalage, 4> propres;      // own stones
  int32_t libertesmin;                   // their chains' liberties at least
  std::array<TDecalage, 3> vides;        // empty points
  std::array<TDecalage, 3> pasadverses;  // no enemy stone
};

bool fin(TDecalage d) { return d.a == 0 && d.b == 0; }

// Maps offset d under orientation t; off the board it fails and leaves i unchanged.
bool point(int32_t x, int32_t y, TDecalage d, int32_t t, int32_t& i) {
  int32_t u = 0, v = 0;
  symetrie(x, y, d.a, d.b, t, u, v);
  if (u < 1 || v < 1 || u > taille() || v > taille()) return false;
  i = indice(u, v);
  return true;
}

// Every listed condition must hold. A `libertesmin` of 0 lets any liberty count pass, and a
// `pasadverses` point may be empty or own but not off the board.
bool tient(const TPlateau& goban, const TMotif& m, int32_t x, int32_t y, int32_t t, uint8_t couleur,
           uint8_t adversaire) {
  int32_t i = 0;
  for (TDecalage d : m.propres)
    if (fin(d))
      break;
    else if (!point(x, y, d, t, i) || goban[i] != couleur ||
             infochaines[i].libertes < m.libertesmin)
      return false;
  for (TDecalage d : m.vides)
    if (fin(d))
      break;
    else if (!point(x, y, d, t, i) || goban[i] != vide)
      return false;
  for (TDecalage d : m.pasadverses)
    if (fin(d))
      break;
    else if (!point(x, y, d, t, i) || goban[i] == adversaire)
      return false;
  return true;
}

}  // namespace

int32_t drapeauxvoisinsforme(const TPlateau& goban, const TInfoChaines& chainesavant,
                             uint8_t /*couleur*/, uint8_t adversaire, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t propre = goban[ici];
  int32_t masque = 0;
  bool premiereexception = true;
  const TListeVoisins& vois = tablevoisins[ici];
  for (int32_t k = 1; k <= vois.nombre(); ++k) {
    const TPoint n = vois[k];
    const int32_t j = indice(n.x, n.y);
    if (goban[j] == adversaire) {
      if (infochaines[j].libertes == 1) masque |= 0x8;
      if (infochaines[j].libertes == 2) masque |= 0x10;
    } else if (goban[j] == propre) {
      if (chainesavant[j].libertes == 1) masque |= 0x20;
    } else if (goban[j] == vide) {
      // An empty neighbour is judged by its other neighbours. An own chain with two or more
      // liberties is fine, an empty point or a weaker own chain is an exception, and an enemy
      // stone or a second exception rules the point out.
      int32_t exceptions = 0;
      bool exclu = false;
      const TListeVoisins& autour = tablevoisins[j];
      for (int32_t l = 1; l <= autour.nombre() && !exclu; ++l) {
        const int32_t m = indice(autour[l].x, autour[l].y);
        if (m == ici) continue;
        if (goban[m] == propre && infochaines[m].libertes >= 2) continue;
        if (goban[m] == vide || goban[m] == propre) {
          if (++exceptions > 1) exclu = true;
        } else {
          exclu = true;
        }
      }
      if (exclu) continue;
      // No exception makes an eye (0x1); the uncontrolled test runs only until 0x800 is first set.
      if (exceptions == 0) {
        masque |= 0x1;
        if ((masque & 0x800) == 0 && pointnoncontroleparvivants(goban, adversaire, n.x, n.y))
          masque |= 0x800;
      } else {
        // One exception makes a near eye: the first such neighbour sets 0x2, every later one 0x4.
        masque |= premiereexception ? 0x2 : 0x4;
        premiereexception = false;
      }
    }
  }
  return masque;
}

bool motifcolonnevide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                      uint8_t adversaire) {
  constexpr TMotif a{{{{2, 1}, {0, 2}}}, 2, {{{1, 1}, {1, 0}, {1, 2}}}, {{{2, 0}, {0, 1}, {2, 2}}}};
  constexpr TMotif b{
      {{{2, -1}, {2, 1}}}, 2, {{{1, 0}, {1, -1}, {1, 1}}}, {{{0, -1}, {0, 1}, {2, 0}}}};
  for (int32_t t = 0; t < 8; ++t)
    if (tient(goban, a, x, y, t, couleur, adversaire) ||
        tient(goban, b, x, y, t, couleur, adversaire))
      return true;
  return false;
}

bool motifenclosvide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                     uint8_t adversaire) {
  constexpr TMotif c{{{{2, 0}, {2, 1}, {0, 2}, {1, 2}}}, 2, {{{1, 0}, {0, 1}, {1, 1}}}, {}};
  for (int32_t t = 0; t < 8; ++t)
    if (tient(goban, c, x, y, t, couleur, adversaire)) return true;
  return false;
}

bool motifdiagonalecoupe(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t adversaire) {
  const int32_t ici = indice(x, y);
  if (pionsmorts[ici] != 0 || infochaines[ici].libertes < 3) return false;
  constexpr TMotif d{{{{-1, 1}}}, 3, {{{0, 1}}}, {}};
  for (int32_t t = 0; t < 8; ++t) {
    if (!tient(goban, d, x, y, t, couleur, adversaire)) continue;
    int32_t i = 0;
    // The diagonal stone must not be marked dead either, and the point beside both must hold an
    // enemy stone.
    if (!point(x, y, {-1, 1}, t, i) || pionsmorts[i] != 0) continue;
    if (!point(x, y, {-1, 0}, t, i) || goban[i] != adversaire) continue;
    return true;
  }
  return false;
}

bool motiftrianglevide(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                       uint8_t adversaire) {
  if (pointsdubord[indice(x, y)] != 0) return false;
  constexpr TMotif e{{{{1, 0}, {0, -1}}}, 0, {{{1, -1}}}, {}};
  constexpr TMotif f{{{{0, 1}, {1, 1}}}, 0, {{{1, 0}}}, {}};
  for (int32_t t = 0; t < 8; ++t)
    if (tient(goban, e, x, y, t, couleur, adversaire) ||
        tient(goban, f, x, y, t, couleur, adversaire))
      return true;
  return false;
}

void motifssymetriques(const TPlateau& goban, const TInfoChaines& chainesavant, uint8_t couleur,
                       uint8_t adversaire, int32_t x, int32_t y, uint8_t cote) {
  int32_t masque = drapeauxvoisinsforme(goban, chainesavant, couleur, adversaire, x, y);
  if (motifcolonnevide(goban, x, y, couleur, adversaire)) masque |= 0x80;
  if (motifenclosvide(goban, x, y, couleur, adversaire)) masque |= 0x100;
  if (motifdiagonalecoupe(goban, x, y, couleur, adversaire)) masque |= 0x200;
  // The empty triangle is tested only when no eye bit (0x1, 0x2 or 0x4) is set.
  if ((masque & 0x7) == 0 && motiftrianglevide(goban, x, y, couleur, adversaire)) masque |= 0x400;
  (cote == 1 ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)].masqueforme |= masque;
}

}  // namespace moteur
