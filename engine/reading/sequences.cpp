// Scoring of the lines of the count readings (see sequences.h).
//
// The target chain as it stands at the end of the line, and everything the defender's moves
// reach from it through the attacker's territory, make one marked area. Defender moves inside
// it are gains; a defender move outside it means the line cut the defender in two, and then
// only attacker moves on the marked area still count.

#include "engine/reading/sequences.h"

#include <algorithm>

#include "engine/board/autoatari.h"
#include "engine/board/parcours.h"

namespace moteur {

namespace {

bool surleplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

// What step 3 of the scoring found: the gains counted straight into the counter, the half
// points of the influence area, the empty points next to the gains and whether some defender
// move lay outside the marked area.
struct TGains {
  int32_t demipoints = 0;
  int32_t vides = 0;
  bool deconnecte = false;
};

// Walks the defender's moves of the line (depths 2, 4, ... up to g). `groupes` selects the
// group form: any non-zero area value scores 1 and the area grows through values 1 and 2.
TGains comptecoupsdefenseur(const TCarte& masque, const TPlateau& goban,
                            const TSequenceCoups& sequence, TCarte& marques, int32_t& compteur,
                            int32_t g, uint8_t couleurdefenseur, bool comptevides, bool groupes) {
  TGains gains;
  for (int32_t k = 2; k <= g && k <= profondeursequencemax; k += 2) {
    const TPoint coup = sequence[static_cast<size_t>(k)];
    if (coup.x == 0) continue;
    const int32_t i = indice(coup.x, coup.y);
    if (marques[i] == 0) {
      gains.deconnecte = true;
      continue;
    }
    if (groupes) {
      if (masque[i] != 0) ++compteur;
    } else if (masque[i] == zoneterritoire) {
      ++compteur;
    } else if (masque[i] == zoneinfluence) {
      ++gains.demipoints;
    }
    const TListeVoisins& voisins = tablevoisins[i];
    for (int32_t v = 1; v <= voisins.nombre(); ++v) {
      const int32_t n = indice(voisins[v].x, voisins[v].y);
      const bool danszone = masque[n] == zoneterritoire || (groupes && masque[n] == zoneinfluence);
      if (marques[n] != 0 || !danszone || goban[n] == couleurdefenseur) continue;
      marques[n] = 1;
      if (comptevides && goban[n] == vide) ++gains.vides;
    }
  }
  return gains;
}

// The empty points next to the gains, for a leaf: the defender fills a few of them later.
int32_t valeurvides(int32_t vides) {
  if (vides <= 0) return 0;
  if (vides <= 5) return 1;
  return std::min(vides / 2 - 1, 3);
}

// The same for a cut-off estimate: as many as the defender can still play before the horizon.
int32_t valeurvidesborne(int32_t vides, int32_t h, int32_t g) {
  const int32_t r = (h - g) / 2;
  return r >= vides ? vides : r + 1;
}

// The attacker's moves (depths 3, 5, ... up to g): filling its own area costs it a point; once
// the defender is cut off, only its moves on the marked area do.
void comptecoupsattaquant(const TCarte& masque, const TSequenceCoups& sequence,
                          const TCarte& marques, int32_t& compteur, int32_t g, bool deconnecte,
                          bool groupes) {
  for (int32_t k = 3; k <= g && k <= profondeursequencemax; k += 2) {
    const TPoint coup = sequence[static_cast<size_t>(k)];
    if (coup.x == 0) continue;
    const int32_t i = indice(coup.x, coup.y);
    if (deconnecte) {
      if (marques[i] != 0) ++compteur;
    } else if (masque[i] == zoneterritoire || (groupes && masque[i] == zoneinfluence)) {
      ++compteur;
    }
  }
}

// The marked area of the group form: the defender's groups through the points of the list
// that are linked to a strong group. False when there is none.
bool marquegroupesliesaunfort(const TPlateau& goban, TListe points, uint8_t couleurdefenseur,
                              TCarte& marques) {
  static TListePlateau groupes;
  groupes.vide();
  marques = cartezero;
  for (int32_t k = 1; k <= points.nombre(); ++k) {
    const TPoint p = points[k];
    if (p.x == 0 || goban[indice(p.x, p.y)] != couleurdefenseur) continue;
    if (marques[indice(p.x, p.y)] != 0) continue;  // already flooded with an earlier point
    ajoutegroupelieaunfort(goban, marques, groupes, couleurdefenseur, p.x, p.y);
  }
  if (groupes.nombre() == 0) return false;
  marques = cartezero;
  for (int32_t k = 1; k <= groupes.nombre(); ++k) marques[indice(groupes[k].x, groupes[k].y)] = 1;
  return true;
}

void comptegaingroupescommun(const TCarte& masque, const TPlateau& goban,
                             const TSequenceCoups& sequence, TListe points, int32_t& compteur,
                             int32_t g, uint8_t couleurdefenseur, bool comptevides,
                             const int32_t* horizon) {
  if (g < 2) return;
  TCarte marques;
  if (!marquegroupesliesaunfort(goban, points, couleurdefenseur, marques)) return;
  const TGains gains = comptecoupsdefenseur(masque, goban, sequence, marques, compteur, g,
                                            couleurdefenseur, comptevides, true);
  compteur += horizon ? valeurvidesborne(gains.vides, *horizon, g) : valeurvides(gains.vides);
  if (compteur <= 0 || g < 3) return;
  comptecoupsattaquant(masque, sequence, marques, compteur, g, gains.deconnecte, true);
}

// Flood of ajoutegroupelieaunfort.
void ajoutegroupelieaunfortrec(const TPlateau& goban, TCarte& vus, TListe liste, const TCarte& fort,
                               uint8_t couleur, uint8_t adversaire, uint8_t& lieaufort, int32_t x,
                               int32_t y) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  liste.ajoute(x, y);
  if (fort[ici] == 1) lieaufort = 1;

  auto entre = [&](int32_t nx, int32_t ny) {
    return surleplateau(nx, ny) && vus[indice(nx, ny)] == 0 && goban[indice(nx, ny)] == couleur;
  };
  static constexpr int32_t directs[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  for (const auto& d : directs) {
    if (entre(x + d[0], y + d[1]))
      ajoutegroupelieaunfortrec(goban, vus, liste, fort, couleur, adversaire, lieaufort, x + d[0],
                                y + d[1]);
  }
  // A diagonal stone belongs to the group when the opponent cannot cut between them: both
  // points between are free, or cutting on the free one would put the cutter in atari.
  static constexpr int32_t diagonales[4][2] = {{1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
  for (const auto& d : diagonales) {
    const int32_t nx = x + d[0], ny = y + d[1];
    if (!entre(nx, ny)) continue;
    const int32_t a = indice(x + d[0], y), b = indice(x, y + d[1]);
    const bool suit = (goban[a] == vide &&
                       (goban[b] == vide || testautoatari(goban, adversaire, x + d[0], y) != 0)) ||
                      (goban[b] == vide && testautoatari(goban, adversaire, x, y + d[1]) != 0);
    if (suit && vus[indice(nx, ny)] == 0)
      ajoutegroupelieaunfortrec(goban, vus, liste, fort, couleur, adversaire, lieaufort, nx, ny);
  }
}

}  // namespace

void comptegainsequence(const TCarte& masque, const TPlateau& goban, const TSequenceCoups& sequence,
                        int32_t& compteur, int32_t g, int32_t x, int32_t y,
                        uint8_t couleurdefenseur, uint8_t comptevides) {
  if (g < 2) return;
  TCarte marques = cartezero;
  if (goban[indice(x, y)] != vide) marquelachaine(goban, marques, x, y, 0);
  const TGains gains = comptecoupsdefenseur(masque, goban, sequence, marques, compteur, g,
                                            couleurdefenseur, comptevides != 0, false);
  if (gains.demipoints > 1) compteur += gains.demipoints / 2;
  compteur += valeurvides(gains.vides);
  if (g < 3) return;
  comptecoupsattaquant(masque, sequence, marques, compteur, g, gains.deconnecte, false);
}

void comptegainsequenceborne(const TCarte& masque, const TPlateau& goban,
                             const TSequenceCoups& sequence, int32_t& compteur, int32_t h,
                             int32_t g, int32_t x, int32_t y, uint8_t couleurdefenseur,
                             uint8_t /*inutilise*/) {
  // A target in atari may still be lost: no estimate of gains for it.
  if (g < 2 || infochaines[indice(x, y)].libertes == 1) return;
  TCarte marques = cartezero;
  if (goban[indice(x, y)] != vide) marquelachaine(goban, marques, x, y, 0);
  const TGains gains = comptecoupsdefenseur(masque, goban, sequence, marques, compteur, g,
                                            couleurdefenseur, true, false);
  if (gains.demipoints > 1) compteur += gains.demipoints / 2;
  compteur += valeurvidesborne(gains.vides, h, g);
  if (g < 3) return;
  comptecoupsattaquant(masque, sequence, marques, compteur, g, gains.deconnecte, false);
}

void comptegaingroupes(const TCarte& masque, const TPlateau& goban, const TSequenceCoups& sequence,
                       TListe points, int32_t& compteur, int32_t g, uint8_t couleurdefenseur,
                       uint8_t comptevides) {
  comptegaingroupescommun(masque, goban, sequence, points, compteur, g, couleurdefenseur,
                          comptevides != 0, nullptr);
}

void comptegaingroupesborne(const TCarte& masque, const TPlateau& goban,
                            const TSequenceCoups& sequence, TListe points, int32_t& compteur,
                            int32_t h, int32_t g, uint8_t couleurdefenseur, uint8_t /*inutilise*/) {
  comptegaingroupescommun(masque, goban, sequence, points, compteur, g, couleurdefenseur, true, &h);
}

void ajoutegroupelieaunfort(const TPlateau& goban, TCarte& vus, TListe liste, uint8_t couleur,
                            int32_t x, int32_t y) {
  const int32_t ancien = liste.nombre();
  uint8_t lieaufort = 0;
  const TCarte& fort = couleur == couleurordi ? liesaunfortordi : liesaunfortjoueur;
  const uint8_t adversaire = couleur == noir ? blanc : noir;
  ajoutegroupelieaunfortrec(goban, vus, liste, fort, couleur, adversaire, lieaufort, x, y);
  // A group with no strong link is only marked: the points appended for it are dropped.
  if (lieaufort == 0) liste[0].x = ancien;
}

}  // namespace moteur
