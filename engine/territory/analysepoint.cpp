/*
 * Reads one trial stone's effect on territory for the per-side criteria pass. Both readings run
 * detectesemaimorts and estimeterritoireinfluence on the board with the stone, store the sign of
 * the new influence in the point's territoireavant, and share comptes for the attack, defence, won
 * and lost counts and pointsgagnes for the neutral points handed to the side. analysecriterespoint
 * then turns the gains into the computer's flou score by strategiecourante and the opening rules,
 * updates resteterritoire and the consolidation gain, and may clear the from-behind flags.
 * analysecriteresjoueur first filters points by their neighbourhood and leaves pionsmorts as it
 * found it. The opening helpers place a temporary blocking stone near an edge and grant the corner
 * bonus.
 */
#include "engine/territory/analysepoint.h"

#include <algorithm>
#include <cmath>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hasard.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/territoire.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/seki.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// True when v lies strictly on the side given by signe (callers pass 1 for black, -1 for white);
// zero is on neither side, so points with no influence count for nobody.
bool cote(int32_t v, int32_t signe) { return v * signe > 0; }

// The counts of step "points won and lost": `defense` also counts them for the computer.
void comptes(const TPlateau& goban, uint8_t couleur, int32_t signe, const TCarteEntiers& i2,
             const TCarteEntiers& x2, bool defense, TAnalysePoint& r, int32_t& gagnes,
             int32_t& perdus) {
  const int32_t n = taille();
  const uint8_t adversaire = autrecouleur(couleur);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t q = indice(x, y);
      if (goban[q] == vide) {
        // Empty points that the side's new influence covers outside its known territory;
        // compteattaque also needs voisinsinfluencecouleur to report the side's influence around
        // the point.
        if (carteterritoire[q] != couleur && cote(i2[q], signe)) {
          if (defense) ++r.comptedefense;
          if (voisinsinfluencecouleur(goban, i2, couleur, x, y)) ++r.compteattaque;
        }
        // perdus counts points of the side's old influence map that x2 no longer puts on its side,
        // gagnes the reverse; both add to the values the caller passed in.
        if (carteinfluence[q] == couleur && !cote(x2[q], signe))
          ++perdus;
        else if (carteinfluence[q] != couleur && cote(x2[q], signe))
          ++gagnes;
      } else if (defense && pionsmorts[q] != 0 && goban[q] == adversaire &&
                 pionsmortscritereordi[q] == 0 && cote(i2[q], signe)) {
        // Opponent stones dead now, though alive by the criterion map, that lie on the side's side
        // of i2 also count as defended.
        ++r.comptedefense;
      }
    }
  // A move whose influence shifts a lot is not taken as a plain attack: gagnes 2, perdus 0 gives 2
  // - 0 >= 2 and clears compteattaque, while gagnes 1, perdus 0 keeps it. The counts in r are
  // added to, not reset here.
  if (r.compteattaque > 0 && (gagnes >= 3 || perdus >= 3 || gagnes - perdus >= 2))
    r.compteattaque = 0;
}

// The neutral points the move wins, given the side's colour in `sauvee` and `parpoint`.
void pointsgagnes(const TPlateau& goban, uint8_t couleur, int32_t signe, const TCarteEntiers& i2,
                  TCarte& marques, int32_t compteattaque, TCarte& sauvee, TCarte& parpoint) {
  const int32_t n = taille();
  // Without an attack count, only neutral points that marquelachainesigne marks with 1 from empty
  // points of the side's territory are won; with one, every empty neutral point on the side's side
  // is.
  if (compteattaque <= 0) {
    marques = cartezero;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t q = indice(x, y);
        if (goban[q] == vide && marques[q] == 0 && carteterritoire[q] == couleur &&
            cote(i2[q], signe))
          marquelachainesigne(goban, marques, i2, x, y, signe, 0);
      }
    for (int32_t q = 0; q < 361; ++q)
      if (marques[q] == 1 && carteterritoire[q] == vide) {
        sauvee[q] = couleur;
        parpoint[q] = couleur;
      }
  } else {
    for (int32_t q = 0; q < 361; ++q)
      if (goban[q] == vide && carteterritoire[q] == vide && cote(i2[q], signe)) {
        sauvee[q] = couleur;
        parpoint[q] = couleur;
      }
  }
}

bool coinouverture(int32_t x, int32_t y) {
  const int32_t s = taille();
  // The 3-4 points of the four corners in 1-based coordinates; on 19x19, s - 3 = 16 and s - 2 =
  // 17, so (16, 17) is the far corner's point.
  const TPoint coins[8] = {{3, 4},     {4, 3},     {s - 3, s - 2}, {s - 2, s - 3},
                           {s - 3, 3}, {3, s - 3}, {s - 2, 4},     {4, s - 2}};
  for (const TPoint& c : coins)
    if (c.x == x && c.y == y) return true;
  // On 9x9 the 3-3 points count as well: (3, 3), (7, 7), (7, 3) and (3, 7).
  if (s == 9) {
    const TPoint petits[4] = {{3, 3}, {s - 2, s - 2}, {s - 2, 3}, {3, s - 2}};
    for (const TPoint& c : petits)
      if (c.x == x && c.y == y) return true;
  }
  return false;
}

}  // namespace

bool aucunvoisininfluence(const TPlateau& goban, const TCarteEntiers& valeurs, int32_t x,
                          int32_t y) {
  const int32_t ici = indice(x, y);
  // The side comes from the stone on (x, y): black gives 1, any other value -1.
  const int32_t signe = goban[ici] == noir ? 1 : -1;
  const TListeVoisins& vois = tablevoisins[ici];
  for (int32_t k = 1; k <= vois.nombre(); ++k) {
    const int32_t j = indice(vois[k].x, vois[k].y);
    if (goban[j] == vide && cote(valeurs[j], signe)) return false;
  }
  return true;
}

void pierresbordouverture(TPlateau& goban, uint8_t c, int32_t x, int32_t y) {
  const int32_t s = taille();
  const uint8_t o = c == noir ? blanc : noir;
  auto vide_ = [&](int32_t u, int32_t v) { return goban[indice(u, v)] == vide; };
  // The probe along the line from (u, v) in direction (du, dv): the first stone within three
  // points, or the third point, or the edge point the probe runs into. Only the coordinate the
  // probe moves along can reach the edge: the line itself may be the first line.
  auto sonde = [&](int32_t u, int32_t v, int32_t du, int32_t dv) {
    int32_t a = u, b = v;
    for (int32_t d = 1; d <= 3; ++d) {
      a = u + d * du;
      b = v + d * dv;
      const int32_t avance = du != 0 ? a : b;
      // The probe stops on the first stone, at the third step or on an edge line, and only a stop
      // on a stone of o counts; an empty stopping point does not.
      if (!vide_(a, b) || d == 3 || avance == 1 || avance == s) break;
    }
    return goban[indice(a, b)] == o;
  };
  // One edge: (ex, ey) steps from the move towards the edge; the lines run across it.
  auto bord = [&](int32_t ex, int32_t ey) {
    const int32_t lx = ey != 0 ? 1 : 0, ly = ex != 0 ? 1 : 0;  // direction along a line
    // The blocking stone is only considered when every point between the move and the edge is
    // empty.
    for (int32_t u = x + ex, v = y + ey; u >= 1 && u <= s && v >= 1 && v <= s; u += ex, v += ey)
      if (!vide_(u, v)) return;
    for (int32_t u = x + ex, v = y + ey; u >= 1 && u <= s && v >= 1 && v <= s; u += ex, v += ey) {
      const int32_t along = lx != 0 ? x : y;
      const bool bas = along > 1, haut = along < s;
      // A hit places o on the point right next to the move, not on the probed point. E.g. on 19x19
      // a move at (10, 3) needs (10, 2) and (10, 1) empty; a stone of o first met within three
      // points left or right of either puts o on (10, 2).
      if ((bas && sonde(u, v, -lx, -ly)) || (haut && sonde(u, v, lx, ly))) {
        goban[indice(x + ex, y + ey)] = o;
        return;
      }
    }
  };
  // A move on the 2nd to 4th line tries that edge; near a corner two edges may each place a stone.
  if (y >= 2 && y <= 4) bord(0, -1);
  if (x >= 2 && x <= 4) bord(-1, 0);
  if (y >= s - 3 && y <= s - 1) bord(0, 1);
  if (x >= s - 3 && x <= s - 1) bord(1, 0);
}

void bonuscoinouverture(const TPlateau& goban, int32_t& flou, int32_t x, int32_t y) {
  const int32_t s = taille();
  // The random part is tirage(c), with c 50 from size 14, 30 from size 10, else 10.
  const int32_t c = s >= 14 ? 50 : s >= 10 ? 30 : 10;
  if (fenetrecontientpierre(goban, s >= 10 ? 2 : 1, x, y)) return;
  flou += 600 + tirage(c) - 1;
  const uint8_t propre = goban[indice(x, y)];
  // The row is scanned from coordinate 1, skipping the move, so the stone judged is the first one
  // from that end, not the one nearest the move; the column works alike, so at most 200 is taken
  // off.
  for (int32_t u = 1; u <= s; ++u) {
    if (u == x) continue;
    const uint8_t v = goban[indice(u, y)];
    if (v == vide) continue;
    if (v == propre) flou -= 100;
    break;
  }
  for (int32_t v = 1; v <= s; ++v) {
    if (v == y) continue;
    const uint8_t w = goban[indice(x, v)];
    if (w == vide) continue;
    if (w == propre) flou -= 100;
    break;
  }
}

void analysecriterespoint(const TCarte& morts, uint8_t consolide, uint8_t lieevivante,
                          uint8_t couleur, uint8_t adversaire, TPlateau& goban,
                          int32_t& gainconsolidation, int32_t& flou, const TCarteEntiers& influence,
                          int32_t x, int32_t y, int32_t noirs, int32_t blancs,
                          int32_t valeurconsolidation, uint8_t vie) {
  const int32_t s = taille();
  const int32_t ici = indice(x, y);
  const int32_t signe = couleur == noir ? 1 : -1;
  // The point's global record, written in place.
  TAnalysePoint& r = analysesparpointordi[ici];
  bool bordure = false, fenetre = false;
  // Under strategy 2 on boards of 13 and up, points within four lines of an edge are bordure,
  // others fenetre; a fenetre stone with no stone of its colour within half-width 3 scores 0 and
  // returns before r, the board or pionsmorts is touched.
  if (strategiecourante == 2 && s >= 13) {
    if (x <= 4 || x >= s - 3 || y <= 4 || y >= s - 3) {
      bordure = true;
    } else {
      fenetre = true;
      if (!fenetrecontientcouleur(goban[ici], goban, 3, x, y)) {
        flou = 0;
        return;
      }
    }
  }
  // In the opening a low move is read with the blocking stone of pierresbordouverture on the
  // board; sauve takes it off again before the corner bonus and the remaining-territory count.
  const bool bordouverture = estdebutpartie == 1 && bordure;
  const TPlateau sauve = goban;
  if (bordouverture) pierresbordouverture(goban, goban[ici], x, y);

  uint8_t course = 0;
  TCarte marques = cartezero;
  detectesemaimorts(morts, course, marques, r.statutsapres, goban);
  TCarteEntiers i2{}, x2{};
  int32_t noirs2 = 0, blancs2 = 0;
  estimeterritoireinfluence(i2, x2, couleur, 0, goban, noirs2, blancs2, rayoninfluence);
  // Stones marked 1 by a lost capturing race become dead in pionsmorts and lose their influence
  // before any count, so every later count sees them as gone.
  if (course != 0)
    for (int32_t q = 0; q < 361; ++q)
      if (marques[q] == 1) {
        pionsmorts[q] = 1;
        i2[q] = 0;
      }
  // Points with zero influence keep whatever territoireavant held before.
  for (int32_t q = 0; q < 361; ++q) {
    if (i2[q] > 0) r.territoireavant[q] = 1;
    if (i2[q] < 0) r.territoireavant[q] = 0;
  }
  // The stone's point is no longer empty, so comptes cannot see it; it starts perdus at 1 when it
  // lay in the side's influence.
  int32_t gagnes = 0, perdus = carteinfluence[ici] == couleur ? 1 : 0;
  comptes(goban, couleur, signe, i2, x2, true, r, gagnes, perdus);

  const int32_t avant = couleur == noir ? noirs : blancs;
  const int32_t apres = couleur == noir ? noirs2 : blancs2;
  const int32_t adverseavant = couleur == noir ? blancs : noirs;
  const int32_t adverseapres = couleur == noir ? blancs2 : noirs2;

  // When the move revives own stones, somme adds 2 per empty point won from the opponent and 1 per
  // neutral one, and 2 per stone whose dead status turns in the side's favour; reaching the size
  // of evaluationglobale (somme 8 against -7) clears both from-behind flags.
  if (gagneafond != 0 && vie != 0) {
    int32_t somme = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (goban[q] == vide) {
        if (cote(i2[q], signe)) {
          if (carteterritoire[q] == adversaire) somme += 2;
          if (carteterritoire[q] == vide) somme += 1;
        }
      } else if (goban[q] == couleur) {
        if (pionsmortscritereordi[q] != 0 && pionsmorts[q] == 0) somme += 2;
      } else if (pionsmortscritereordi[q] == 0 && pionsmorts[q] != 0) {
        somme += 2;
      }
    }
    if (somme >= std::fabs(evaluationglobale)) {
      gagneafond = 0;
      attaqueafond = 0;
    }
  }
  // Neutral points are handed out only when the side's count grows.
  if (apres > avant)
    pointsgagnes(goban, couleur, signe, i2, marques, r.compteattaque, carteparcampsauvee1,
                 cartesparpoint1[ici]);

  const int32_t o = apres - avant;
  const int32_t d = adverseavant - adverseapres;
  // Strategy 0 scores own gain plus the opponent's loss.
  if (strategiecourante == 0) {
    flou = o + d;
  } else if (strategiecourante == 1) {
    // Strategy 1 adds to the incoming flou the empty points, once dead stones and own stones in
    // atari are lifted, that had no base influence and now lie on the side.
    TPlateau sans = goban;
    for (int32_t q = 0; q < 361; ++q)
      if (pionsmorts[q] != 0 || (goban[q] == couleur && infochaines[q].libertes == 1))
        sans[q] = vide;
    for (int32_t u = 1; u <= s; ++u)
      for (int32_t v = 1; v <= s; ++v) {
        const int32_t q = indice(u, v);
        if (sans[q] == vide && influence[q] == 0 && cote(i2[q], signe)) ++flou;
      }
  } else {
    flou = o;
    // Other strategies add the opponent's loss only when the stone is not dead and it gains,
    // stands outside black's territory or is linked and alive.
    if (pionsmorts[ici] == 0 && (o > 0 || carteterritoire[ici] != noir || lieevivante != 0))
      flou += d;
  }
  // In the opening, a move outside its side's influence that wins nothing scores 0, and one that
  // wins with no empty neighbour on its side keeps only its own gain.
  if (estdebutpartie == 1 && carteinfluence[ici] != couleur) {
    if (apres == avant)
      flou = 0;
    else if (apres > avant && aucunvoisininfluence(goban, i2, x, y))
      flou = o;
  }
  // A centre stone under strategy 2 scores 0 unless rejointamiparinfluence finds a friend it
  // reaches by influence.
  if (fenetre && flou > 0 && !rejointamiparinfluence(i2, goban[ici], goban, 3, x, y)) flou = 0;
  // An unlinked stone in atari, inside territory held by the other colour, is capped at 5.
  if (strategiecourante != 0 && lieevivante == 0 && flou > 5 && infochaines[ici].libertes == 1 &&
      carteterritoire[ici] != vide && carteterritoire[ici] != goban[ici])
    flou = 5;
  if (bordouverture) goban = sauve;
  // The corner bonus reads the restored board and applies only while coinsoccupes is 0.
  if (coinsoccupes == 0 && coinouverture(x, y)) bonuscoinouverture(goban, flou, x, y);

  // total counts empty points with no base influence that the side now covers, bord those within
  // four lines of an edge; resteterritoire keeps the largest of each over the calls.
  if (flou > 0) {
    int32_t total = 0, bord = 0;
    for (int32_t u = 1; u <= s; ++u)
      for (int32_t v = 1; v <= s; ++v) {
        const int32_t q = indice(u, v);
        if (goban[q] != vide || influence[q] != 0 || !cote(i2[q], signe)) continue;
        ++total;
        if (u <= 4 || u >= s - 3 || v <= 4 || v >= s - 3) ++bord;
      }
    resteterritoire[1] = std::max(resteterritoire[1], total);
    resteterritoire[0] = std::max(resteterritoire[0], bord);
  }
  // w starts at 2 inside the opponent's territory, else 1, and each empty neighbour not on the
  // side adds 1 if neutral or 2 if the opponent's; o = 3 and w = 2 reach a target of 8 and set
  // gainconsolidation to 80.
  if (consolide != 0 && pionsmorts[ici] == 0 && flou > 0) {
    int32_t w = carteterritoire[ici] == adversaire ? 2 : 1;
    const TListeVoisins& vois = tablevoisins[ici];
    for (int32_t k = 1; k <= vois.nombre(); ++k) {
      const int32_t j = indice(vois[k].x, vois[k].y);
      if (goban[j] != vide || cote(i2[j], signe)) continue;
      if (carteterritoire[j] == vide) w += 1;
      if (carteterritoire[j] == adversaire) w += 2;
    }
    if (2 * o + w >= valeurconsolidation) gainconsolidation = 10 * valeurconsolidation;
  }
}

void analysecriteresjoueur(const TCarte& morts, uint8_t couleur, TPlateau& goban, int32_t prises,
                           int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  // Points already in the player's territory or influence, and points with no empty neighbour, are
  // not read.
  if (carteterritoire[ici] == couleur || carteinfluence[ici] == couleur) return;
  const int32_t signe = couleur == noir ? 1 : -1;
  const TListeVoisins& vois = tablevoisins[ici];
  bool videvoisin = false;
  for (int32_t k = 1; k <= vois.nombre(); ++k)
    if (goban[indice(vois[k].x, vois[k].y)] == vide) videvoisin = true;
  if (!videvoisin) return;
  // Without the attack-from-behind flag or captures, the 3x3 window needs an opponent stone that
  // survives the player's move, plus 3 stones of the colour, or 2 on an edge point.
  if (attaqueafond == 0 && prises == 0) {
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    fenetre(xmin, xmax, ymin, ymax, 1, x, y);
    int32_t a = 0, b = 0;
    for (int32_t u = xmin; u <= xmax; ++u)
      for (int32_t v = ymin; v <= ymax; ++v) {
        const int32_t q = indice(u, v);
        if (goban[q] == couleur) ++a;
        if (goban[q] == autrecouleur(couleur) && pionsmortssijoueurjoue[q] == 0) ++b;
      }
    const bool assez = b >= 1 && (a >= 3 || (a >= 2 && pointsdubord[ici] != 0));
    if (!assez) return;
  }
  // pionsmorts is saved here and restored on both exits, so the race marks last only for
  // pointsgagnes.
  const TCarte sauve = pionsmorts;
  TAnalysePoint& r = analysesparpointjoueur[ici];
  uint8_t course = 0;
  TCarte marques = cartezero;
  detectesemaimorts(morts, course, marques, r.statutsapres, goban);
  TCarteEntiers i2{}, x2{};
  int32_t noirs2 = 0, blancs2 = 0;
  estimeterritoireinfluence(i2, x2, couleur, 0, goban, noirs2, blancs2, rayoninfluence);
  for (int32_t q = 0; q < 361; ++q) {
    if (i2[q] > 0) r.territoireavant[q] = 1;
    if (i2[q] < 0) r.territoireavant[q] = 0;
  }
  int32_t gagnes = 0, perdus = 0;
  comptes(goban, couleur, signe, i2, x2, false, r, gagnes, perdus);
  // The move must put an empty neighbour on the player's side, else nothing is won.
  bool gagne = false;
  for (int32_t k = 1; k <= vois.nombre(); ++k) {
    const int32_t j = indice(vois[k].x, vois[k].y);
    if (goban[j] == vide && cote(i2[j], signe)) gagne = true;
  }
  if (!gagne) {
    pionsmorts = sauve;
    return;
  }
  // Unlike the computer's reading, the race marks apply after territoireavant and the counts, so
  // only the won points see them, and any nonzero mark counts.
  if (course != 0)
    for (int32_t q = 0; q < 361; ++q)
      if (marques[q] != 0) {
        pionsmorts[q] = 1;
        i2[q] = 0;
      }
  // The points are handed out without checking that the player's count grew.
  pointsgagnes(goban, couleur, signe, i2, marques, r.compteattaque, carteparcampsauvee2,
               cartesparpoint2[ici]);
  pionsmorts = sauve;
}

}  // namespace moteur
