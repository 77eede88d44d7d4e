// Edge invasions: the monkey jump and the bamboo joint.

#include "engine/territory/invasionbord.h"

#include <algorithm>
#include <string>

#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/territory/outilsinvasion.h"
#include "engine/territory/termesparcamp.h"

namespace moteur {

using invasions::ajouteunique;
using invasions::surleplateau;

namespace {

void releve(TCarteEntiers& protection, int32_t p, int32_t v) {
  protection[p] = std::max(protection[p], v);
}

void tracepoints(const char* titre, const TListeCoords<300>& liste) {
  std::string s = titre;
  for (const TPoint& p : liste.points()) s += " " + std::to_string(p.x) + "-" + std::to_string(p.y);
  tracedebug(s);
}

}  // namespace

void invasionbord(const TCarte& exclusion, const TCarte& /*testvitordi*/,
                  const TCarte& /*testtueordi*/, const TCarte& /*testvitjoueur*/,
                  const TCarte& /*testtuejoueur*/, const std::array<TCarte, 361>& analyseordi,
                  const std::array<TCarte, 361>& analysejoueur, TPlateau& goban,
                  TCarteEntiers& protection, TListe candidats, uint8_t ordi, uint8_t joueur) {
  // The map is cleared before the early return, so when any of these game-state conditions holds
  // the caller gets all zeros and no new candidates.
  protection = cartenulleentiers;
  // pionsmorts is replaced by each point's dead map in both scans below; this copy puts it back
  // after each scan.
  const TCarte morts = pionsmorts;
  if (maxsurvie > 2 || modejoseki != 0 || coinsoccupes == 0 || passesconsecutives != 0 ||
      nombredecoups <= 4 || tentativeinvasion > 2 || maxinvasionjoueur > 0)
    return;

  const int32_t n = taille();
  TCarte masque;
  masquezonecouleur(masque, goban, ordi, joueur, 2);
  TCarte bande, possibles = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // The band is 4 on the three lines next to each edge and 2 inside, and it multiplies the
      // value; on a 19 board x = 17 is in the band since 17 >= 19 - 2.
      bande[i] = (x < 4 || x >= n - 2 || y < 4 || y >= n - 2) ? 4 : 2;
      // A point can answer only if it is empty, not excluded, and the computer's own stone there
      // is not dead in its analysis.
      if (goban[i] == vide && exclusion[i] == 0 && analyseordi[i][i] == 0) possibles[i] = 1;
    }
  // The grade divides the value: 2 when pionlieousautsauvegarde gives a nonzero result for the
  // player's stone, 8 when it gives 0. With band 4 and local value 3 that is 4 * 3 * 5 / 2 = 30
  // against 60 / 8 = 7.
  auto grade = [&](int32_t x, int32_t y) {
    return pionlieousautsauvegarde(pionsmortscritereordi, goban, x, y, joueur, ordi) != 0 ? 2 : 8;
  };
  // The link tests of an empty edge point judge the player's stone there: it stands on the
  // point, with its liberties in the chain table, for the time of a test.
  auto avecpierre = [&](int32_t x, int32_t y, auto test) {
    const int32_t i = indice(x, y);
    const TInfoChaine avant = infochaines[i];
    // The liberties are recounted because the chain table still describes the empty point; both
    // the point and its record are restored afterwards, so later tests see the board unchanged.
    goban[i] = joueur;
    infochaines[i].libertes = static_cast<uint8_t>(comptelibertesrapide(goban, x, y));
    const auto r = test();
    goban[i] = vide;
    infochaines[i] = avant;
    return r;
  };
  auto lieabord = [&](int32_t x, int32_t y) {
    return avecpierre(x, y, [&] { return lieapionsvivants(goban, x, y, joueur, ordi) != 0; });
  };

  // Monkey jumps: the first-line points, corners excepted.
  for (int32_t k = 2; k <= n - 1; ++k)
    for (const TPoint& pq : {TPoint{k, 1}, TPoint{n, k}, TPoint{k, n}, TPoint{1, k}}) {
      const int32_t i = indice(pq.x, pq.y);
      if (goban[i] != vide || masque[i] == 0 || pointscandidatsjoueur[i] == 0) continue;
      // The link test reads the player's dead map after its move at this point.
      pionsmorts = analysejoueur[i];
      if (!lieabord(pq.x, pq.y)) continue;
      const int32_t g = avecpierre(pq.x, pq.y, [&] { return grade(pq.x, pq.y); });
      tracedebug("INVASION SINGE: " + std::to_string(pq.x) + "-" + std::to_string(pq.y));
      const int32_t v = valeurzonelocale(goban, masque, ordi, pq.x, pq.y);
      // Each empty point of the 5 by 5 window is tried as a computer stone and kept when it is the
      // jump point itself or when the link fails with it there. For r == i the link is not
      // retested.
      for (int32_t rx = pq.x - 2; rx <= pq.x + 2; ++rx)
        for (int32_t ry = pq.y - 2; ry <= pq.y + 2; ++ry) {
          if (!surleplateau(rx, ry)) continue;
          const int32_t r = indice(rx, ry);
          if (possibles[r] == 0) continue;
          goban[r] = ordi;
          if (r == i || !lieabord(pq.x, pq.y)) {
            ajouteunique(candidats, rx, ry);
            releve(protection, r, bande[i] * v * 5 / g);
          }
          goban[r] = vide;
        }
    }
  pionsmorts = morts;

  // Bamboo joints: a player stone linked by a jump or a knight's move.
  TListeCoords<300> bord, centre;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide || pointscandidatsjoueur[i] == 0) continue;
      // In the edge band the point must be in the two-colour mask; inside, the computer must own
      // it in the territory or the influence map.
      const bool zone = bande[i] == 4 ? masque[i] != 0
                                      : (carteterritoire[i] == ordi || carteinfluence[i] == ordi);
      if (!zone) continue;
      pionsmorts = analysejoueur[i];
      goban[i] = joueur;
      // Unlike the monkey jump, the player's stone stays for the whole 3 by 3 search, so each
      // trial computer stone is judged against it.
      infochaines[i].libertes = static_cast<uint8_t>(comptelibertesrapide(goban, x, y));
      if (testliensaut(goban, x, y, joueur, ordi) != 0) {
        const int32_t g = grade(x, y);
        TListeCoords<300>& trace = bande[i] == 4 ? bord : centre;
        if (!trace.pleine()) trace.ajoute(x, y);
        const int32_t w = valeurzonelocale(goban, masque, ordi, x, y);
        for (int32_t rx = x - 1; rx <= x + 1; ++rx)
          for (int32_t ry = y - 1; ry <= y + 1; ++ry) {
            if (!surleplateau(rx, ry)) continue;
            const int32_t r = indice(rx, ry);
            if (possibles[r] == 0) continue;
            // The centre holds the player's stone and is not overwritten; it is always listed and
            // valued.
            if (r != i) goban[r] = ordi;
            if (r == i || testliensaut(goban, x, y, joueur, ordi) == 0) {
              ajouteunique(candidats, rx, ry);
              releve(protection, r, bande[i] * w * 5 / g);
            }
            if (r != i) goban[r] = vide;
          }
      }
      infochaines[i].libertes = 0;
      goban[i] = vide;
    }
  pionsmorts = morts;
  tracepoints("INVASION BAMBOU BORD: ", bord);
  tracepoints("INVASION BAMBOU CENTRE: ", centre);
}

}  // namespace moteur
