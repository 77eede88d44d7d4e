// Second-degree attack and defence, and the influence loss, in the opening.

#include "engine/choice/seconddegre.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/coupdessai.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/expansions.h"
#include "engine/board/liens.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/livres.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// The corners of the second-degree steps, middle lines left out, in the order they are
// visited, with their bit in the joseki flag map.
struct TCoinSecond {
  // Inclusive bounds of the corner rectangle, in board coordinates running from 1 to the board
  // size.
  int32_t xmin, xmax, ymin, ymax;
  uint8_t bit;
  // True when (x, y) lies inside the rectangle, its edges included.
  bool contient(int32_t x, int32_t y) const {
    return x >= xmin && x <= xmax && y >= ymin && y <= ymax;
  }
};

std::array<TCoinSecond, 4> coinssecond() {
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  return {{{1, m - 1, 1, m - 1, josekicoin1},
           {m + 1, n, 1, m - 1, josekicoin2},
           {1, m - 1, m + 1, n, josekicoin4},
           {m + 1, n, m + 1, n, josekicoin3}}};
}

// The same corner with its middle lines.
TCoinSecond large(const TCoinSecond& c) {
  // Each bound next to the middle moves onto line m: for n = 19 the corner 1..9 × 11..19 becomes
  // 1..10 × 10..19, so a middle-line point falls in two widened corners, the centre in all four.
  const int32_t m = taille() / 2 + 1;
  return {c.xmin == 1 ? 1 : m, c.xmax == m - 1 ? m : c.xmax, c.ymin == 1 ? 1 : m,
          c.ymax == m - 1 ? m : c.ymax, c.bit};
}

// An own book move scored by the joseki play, not a catch-up one.
bool coupdulivrepropre(int32_t i) {
  // All three conditions are needed: a positive book score, the requested-colour flag, and no
  // catch-up flag.
  const uint8_t f = cartejoseki[i];
  return cartejosekientiers[i] > 0 && (f & josekicouleurdemandee) && !(f & josekirattrapage);
}

// Trace label "x-y" of a point.
std::string point(int32_t x, int32_t y) { return std::to_string(x) + "-" + std::to_string(y); }

}  // namespace

bool pierreisoleeliable(TPlateau& plateau, const TCarte& proprietaires, const TCarte& morts,
                        const TMortsParCoup& mortsparcoup, uint8_t c1, uint8_t c2, int32_t x,
                        int32_t y) {
  // A stone on the edge line, in a chain of more than one stone, or with more than one connected
  // group is refused before any trial move is made.
  const int32_t s = indice(x, y);
  if (pointsdubord[s] != 0 || infotaillechaine(plateau, x, y) > 1 || groupesconnexes[s].nombre > 1)
    return false;
  // A stone more than three lines from the edge goes on only when quartdeplateauvide returns
  // nonzero for it.
  if (distanceaubord[s] > 3 && quartdeplateauvide(plateau, x, y, 0) == 0) return false;
  // A stone that pionlieousautsauvegarde already finds linked needs no extra move, so it does not
  // count here.
  if (pionlieousautsauvegarde(morts, plateau, x, y, c1, c2) != 0) return false;
  // Alone on the low lines around it, and pressed by the other side there. The stone's own
  // point is not looked at: its owner mark is its own colour.
  int32_t xmin, xmax, ymin, ymax;
  // Both scans use the radius-2 window that fenetre builds around the stone.
  fenetre(xmin, xmax, ymin, ymax, 2, x, y);
  bool presse = false;
  for (int32_t u = xmin; u <= xmax; ++u)
    for (int32_t v = ymin; v <= ymax; ++v) {
      const int32_t i = indice(u, v);
      if (i == s || distanceaubord[i] >= 3) continue;
      // One own stone, own owner mark or own influence on a low point of the window ends the test
      // at once with false.
      if (plateau[i] == c1 || proprietaires[i] == c1 || carteinfluence[i] == c1) return false;
      presse = presse || proprietaires[i] == c2 || carteinfluence[i] == c2;
    }
  if (!presse) return false;
  // One more stone of its owner, higher up and not next to it, would link it.
  for (int32_t u = xmin; u <= xmax; ++u)
    for (int32_t v = ymin; v <= ymax; ++v) {
      const int32_t q = indice(u, v);
      if (distanceaubord[q] < 3 || (std::abs(u - x) <= 1 && std::abs(v - y) <= 1)) continue;
      // The map's entry at q itself says the linking stone would die there; such points are
      // skipped without a trial.
      if (mortsparcoup[static_cast<size_t>(q)][q] != 0) continue;
      TListeChaine captures;
      // Each trial object lives for one inner iteration, so the link test reads the board with
      // only the stone at (u, v) added, against the dead map of a c1 move at q.
      TCoupDessai essai(captures, plateau, u, v, c1, c2);
      if (essai.pose() &&
          pionlieousautsauvegarde(mortsparcoup[static_cast<size_t>(q)], plateau, x, y, c1, c2) != 0)
        return true;
    }
  return false;
}

void exclusioncoinsjoseki(TCarte& exclusion) {
  // Starts from all zeros, so with modejoseki at 0 no point is excluded.
  exclusion = cartezero;
  if (modejoseki == 0) return;
  for (const TCoinSecond& c : coinssecond()) {
    bool joseki = false;
    // The scan stops at the first own book move of the narrow corner; one is enough to mark the
    // whole widened corner.
    for (int32_t x = c.xmin; x <= c.xmax && !joseki; ++x)
      for (int32_t y = c.ymin; y <= c.ymax && !joseki; ++y)
        joseki = coupdulivrepropre(indice(x, y));
    if (!joseki) continue;
    const TCoinSecond l = large(c);
    // Every non-book point of the widened corner, middle lines included, is excluded; a point
    // shared by two corners just gets 1 again.
    for (int32_t x = l.xmin; x <= l.xmax; ++x)
      for (int32_t y = l.ymin; y <= l.ymax; ++y)
        if (!coupdulivrepropre(indice(x, y))) exclusion[indice(x, y)] = 1;
  }
}

void attaquedefense2degre(const TCarte& zone, const TCarteEntiers& flou,
                          const TCarteEntiers& joseki, uint8_t ordi, uint8_t joueur,
                          const TMortsParCoup& mortsordi, const TMortsParCoup& mortsjoueur,
                          TCarteEntiers& bonus, TPlateau& plateau, TListe candidats,
                          int32_t xdernier, int32_t ydernier) {
  // Nothing is done before a corner is occupied; outside the opening start the step also needs the
  // player's cut maximum and the survival and second criterion maxima to be low.
  if (coinsoccupes == 0) return;
  if (estdebutpartie == 0 && !(maxcoupurejoueur <= 60 && maxsurvie <= 3 && maxcritereordi2 <= 3))
    return;
  const int32_t n = taille();
  // Kept static so large maps are not rebuilt each call; each is reset before use, exclusionjoseki
  // by exclusioncoinsjoseki and seule once per stone.
  static TCarteEntiers valeurs;
  static TCarte vivantes, exclues, exclusionjoseki, seule;
  valeurs = cartenulleentiers;
  vivantes = cartezero;
  exclues = cartezero;
  int32_t haut = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // vivantes marks the computer stones the criterion pass did not mark dead; a defence move
      // touching the player's stone must link to one of them.
      if (plateau[i] == ordi && pionsmortscritereordi[i] == 0) vivantes[i] = 1;
      const TAnalysePoint& r = analysesparpointordi[i];
      // Example: maxcritereordi1 = 5 excludes every point whose dead count and invasion count are
      // both below 4.
      if (maxcritereordi1 > 2 && r.comptemorts < maxcritereordi1 - 1 &&
          r.compteinvasion < maxcritereordi1 - 1)
        exclues[i] = 1;
      // haut lifts every retained move above every flou+joseki total: a board maximum of 30 gives
      // each retained move 80.
      haut = std::max(haut, flou[i] + joseki[i]);
    }
  haut += 50;
  bool trouve = false;
  // retient records one move in the candidate list, sets its value to haut, raises the global
  // special-move flag and traces it; a point retained twice still holds haut once.
  auto retient = [&](int32_t x, int32_t y, const char* titre) {
    ajoutecoup(x, y, candidats);
    valeurs[indice(x, y)] = haut;
    coupspecialtrouve = 1;
    trouve = true;
    tracedebug(std::string(titre) + point(x, y));
  };
  auto ajoutevaleurs = [&] {
    // Only positive entries are added, so points never retained leave bonus unchanged.
    for (int32_t i = 0; i < 361; ++i)
      if (valeurs[i] > 0) bonus[i] += valeurs[i];
  };

  // Defence: take away the link of the player's lone low stones.
  for (const TCoinSecond& c : coinssecond()) {
    // The corner is examined when its corner point lies in the zone.
    const int32_t xc = c.xmin == 1 ? 1 : n, yc = c.ymin == 1 ? 1 : n;
    // A corner goes on only when zone reads zero at its corner point: (1,1), (n,1), (1,n), (n,n)
    // in the visiting order.
    if (zone[indice(xc, yc)] != 0) continue;
    bool fini = false;
    for (int32_t sx = c.xmin; sx <= c.xmax && !fini; ++sx)
      for (int32_t sy = c.ymin; sy <= c.ymax && !fini; ++sy) {
        if (plateau[indice(sx, sy)] != joueur) continue;
        // After the opening start only the player's last move is checked; at the opening start
        // every player stone of the corner is.
        if (!((sx == xdernier && sy == ydernier) || estdebutpartie == 1)) continue;
        if (!pierreisoleeliable(plateau, carteparcampsauvee1, pionsmortscritereordi, mortsjoueur,
                                joueur, ordi, sx, sy))
          continue;
        bool parlelivre = false;
        // In joseki mode every free, non-excluded own book move of this corner carrying the
        // corner's bit is retained; if any is, the local search around the stone is skipped.
        if (modejoseki != 0) {
          for (int32_t x = c.xmin; x <= c.xmax; ++x)
            for (int32_t y = c.ymin; y <= c.ymax; ++y) {
              const int32_t i = indice(x, y);
              if (pointscandidatsordi[i] == 0 || exclues[i] != 0 || !coupdulivrepropre(i) ||
                  !(cartejoseki[i] & c.bit))
                continue;
              retient(x, y, "COUP DE DEFENSE A 2 DEGRE: ");
              parlelivre = true;
            }
          if (parlelivre) {
            // Setting fini and continuing ends both stone loops, since each tests !fini.
            fini = true;
            continue;
          }
        }
        int32_t xmin, xmax, ymin, ymax;
        fenetre(xmin, xmax, ymin, ymax, 2, sx, sy);
        for (int32_t x = xmin; x <= xmax; ++x)
          for (int32_t y = ymin; y <= ymax; ++y) {
            const int32_t q = indice(x, y);
            if (exclues[q] != 0 || pointscandidatsordi[q] == 0 || pointsdubord[q] != 0) continue;
            if (mortsordi[static_cast<size_t>(q)][q] != 0) continue;
            TListeChaine captures;
            TCoupDessai essai(captures, plateau, x, y, ordi, joueur);
            if (!essai.pose()) continue;
            // A point touching the player's stone counts only when it links to a living computer
            // stone, so a bare contact move is refused.
            if (std::abs(x - sx) <= 1 && std::abs(y - sy) <= 1 &&
                pionlieaunemarque2(plateau, vivantes, x, y) == 0)
              continue;
            // The test runs with the computer's trial stone still on the board: the point is
            // retained when the player's stone stops being linkable after it.
            if (!pierreisoleeliable(plateau, carteparcampsauvee1, pionsmortscritereordi,
                                    mortsjoueur, joueur, ordi, sx, sy))
              retient(x, y, "COUP DE DEFENSE A 2 DEGRE: ");
          }
      }
  }
  // A defence ends the step: its values are added and no attack is looked for.
  if (trouve) {
    ajoutevaleurs();
    return;
  }

  // Attack: link a lone low stone of the computer's, away from the corners of a joseki.
  if (estdebutpartie == 1) {
    exclusioncoinsjoseki(exclusionjoseki);
    for (int32_t sx = 1; sx <= n; ++sx)
      for (int32_t sy = 1; sy <= n; ++sy) {
        const int32_t s = indice(sx, sy);
        if (plateau[s] != ordi || zone[s] != 0) continue;
        // Owner and dead maps are now the computer's: carteparcampsauvee2 and mortsordi.
        if (!pierreisoleeliable(plateau, carteparcampsauvee2, pionsmortscritereordi, mortsordi,
                                ordi, joueur, sx, sy))
          continue;
        // seule holds only this stone, so pionlieaunemarque below asks whether the trial stone
        // links to it alone.
        seule = cartezero;
        seule[s] = 1;
        int32_t xmin, xmax, ymin, ymax;
        fenetre(xmin, xmax, ymin, ymax, 2, sx, sy);
        for (int32_t x = xmin; x <= xmax; ++x)
          for (int32_t y = ymin; y <= ymax; ++y) {
            const int32_t q = indice(x, y);
            // Points a joseki corner excludes, and those in the 3×3 square around the stone, are
            // skipped.
            if (exclusionjoseki[q] != 0 || (std::abs(x - sx) <= 1 && std::abs(y - sy) <= 1))
              continue;
            if (pointscandidatsordi[q] == 0 || pointsdubord[q] != 0 || exclues[q] != 0) continue;
            if (mortsordi[static_cast<size_t>(q)][q] != 0) continue;
            TListeChaine captures;
            TCoupDessai essai(captures, plateau, x, y, ordi, joueur);
            if (essai.pose() && pionlieaunemarque(plateau, seule, x, y) != 0)
              retient(x, y, "COUP D ATTAQUE A 2 DEGRE: ");
          }
      }
  }
  // coupspecialtrouve is the flag retient sets, so the values are added when it reads 1.
  if (coupspecialtrouve == 1) ajoutevaleurs();
}

void perteinfluence(TCarteEntiers& bonus, const TPlateau& plateau, const TMortsParCoup& mortsordi,
                    const TMortsParCoup& /*mortsjoueur*/, uint8_t ordi, uint8_t joueur,
                    TListe candidats) {
  // Every gate condition must hold, among them no special move found yet, no joseki mode and
  // strategy 2.
  if (!(maxcritereordi2 <= 2 && coinsoccupes != 0 && modejoseki == 0 && maxfortification <= 2 &&
        maxinvasion <= resteterritoire[1] + 2 && nombredecoups >= 4 && fortificationurgente == 0 &&
        peudevidesennemi == 0 && strategiecourante == 2 && coupspecialtrouve == 0 &&
        maxinvasionjoueur <= 3 && maxsurvie <= 2 && procedurefinpartie == 0 &&
        tentativeinvasion <= 2))
    return;
  const int32_t n = taille();
  // neutres counts the empty points that the saved territory map leaves empty too.
  int32_t neutres = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      neutres += plateau[indice(x, y)] == vide && carteterritoiresauvee[indice(x, y)] == vide;
  // Example: ecartterritoire = −8 with 5 neutral points sums to −3, so the step goes on with
  // deficit 3; a sum of 0 goes on with deficit 0, every value below then computes to 0 and is
  // skipped.
  if (ecartterritoire + neutres > 0) return;
  const int32_t deficit = -(ecartterritoire + neutres);
  // The deficit is stored in coupspecialtrouve before the depth check, so it stays set even when
  // no point is valued.
  coupspecialtrouve = deficit;
  tracedebug("je perd en INFLUENCE");

  // The free area and its depth: how far each point lies inside it.
  static TCarte libre, suivante;
  libre = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (carteterritoiresauvee[i] == ordi) continue;
      // Depth 1: points outside the computer's saved territory holding a computer stone, or empty
      // with no player stone among their eight neighbours.
      if (plateau[i] == ordi || (plateau[i] == vide && !voisin8decouleur(plateau, joueur, x, y)))
        libre[i] = 1;
    }
  // Each round deepens the points whose four neighbours are as deep. A board with no point
  // outside the area would deepen without end: the depth stops at the board size.
  int32_t t = 1;
  // Round t raises to t+1 each point at t whose neighbours all read t in libre; the writes go to
  // suivante, so a round's changes do not feed the same round.
  while (t < n) {
    suivante = libre;
    bool change = false;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (libre[i] == t && voisinstousdecouleur(plateau, libre, static_cast<uint8_t>(t), x, y)) {
          suivante[i] = static_cast<uint8_t>(t + 1);
          change = true;
        }
      }
    // When the loop ends, t is the largest depth reached.
    if (!change) break;
    ++t;
    libre = suivante;
  }
  // t of 1 means no point rose above depth 1, so nothing is valued.
  if (t <= 1) return;
  for (int32_t x = 3; x <= n - 2; ++x)
    for (int32_t y = 3; y <= n - 2; ++y) {
      const int32_t i = indice(x, y);
      if (plateau[i] != vide || carteterritoiresauvee[i] != joueur) continue;
      const int32_t d = libre[i];
      const bool presdubord = x <= 4 || y <= 4 || x >= n - 3 || y >= n - 3;
      // Example with t = 5: depth 5 anywhere, or depth 3 or 4 within four lines of the edge.
      if (!(d == t || (d >= t - 2 && d >= 2 && presdubord))) continue;
      if (distanceaubord[i] <= 1 || pointscandidatsordi[i] == 0) continue;
      int32_t v = 10 * deficit;
      // Example with deficit 3: v = 30; where the computer stone would die it becomes 0 at depth 2
      // or less and 15 deeper; a computer stone among the eight neighbours halves again, 15 to 7.
      if (mortsordi[static_cast<size_t>(i)][i] != 0) v = d <= 2 ? 0 : v / 2;
      if (voisin8decouleur(plateau, ordi, x, y)) v /= 2;
      if (v < 1) continue;
      ajoutecoup(x, y, candidats);
      // The bonus is set, not added, so an earlier bonus at the point is replaced.
      bonus[i] = v;
    }
}

}  // namespace moteur
