// The late reasons of the computer's fortification: eye growth of class-1 weak chains, the
// values the iterated and reference readings correct, the moves after which the player can no
// longer kill, and the cuts that separate the enemy around a weak group.

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/fortificationinterne.h"
#include "engine/strength/fortificationsoutien.h"
#include "engine/strength/outils.h"
#include "engine/strength/survie.h"

namespace moteur::fortif {

using force::chaquepoint;
using force::voisinstable;

namespace {

// True when p and q carry the same nonzero group number in grandsgroupes and the same colour
// there. Number 0 never matches, so a point outside any numbered group pairs with nothing, not
// even itself.
bool memegroupe(int32_t p, int32_t q) {
  return grandsgroupes[p].numero != 0 && grandsgroupes[p].numero == grandsgroupes[q].numero &&
         grandsgroupes[p].couleur == grandsgroupes[q].couleur;
}

}  // namespace

// Y holds the computer's class-1 weak stones with a whole-chain status of at most 16 whose own
// point record has bit 8 set and bit 2 clear. With Y empty the scan is skipped, but finraison
// still runs. A move serves a Y stone that stays alive after it, that the player's first reading
// kills, and whose status after the move rises above the current one.
void raisonnouveauxyeux(TFortification& f) {
  TCarte Y = cartezero;
  bool unY = false;
  for (int32_t q = 0; q < 361; ++q) {
    const uint8_t propre = analysesparpointordi[q].marquespoint[q];
    if (f.goban[q] == f.O && faiblesordi[q] == 1 && statutchainesentiers[q] <= 16 &&
        (propre & 8) != 0 && (propre & 2) == 0) {
      Y[q] = 1;
      unY = true;
    }
  }
  if (unY)
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      const TAnalysePoint& a = analysesparpointordi[p];
      const TAnalysePoint& aj = analysesparpointjoueur[p];
      if (pointscandidatsordi[p] == 0 || pointscandidatsjoueur[p] == 0 || refuse(f, p) ||
          a.touchefaible == 0 || aj.valeurtue <= 0)
        return false;
      // The status test is strict: a stone whose status after the move only equals its current
      // status is not served.
      auto eligible = [&](int32_t q) {
        return Y[q] != 0 && a.cartemortsapres[q] == 0 && aj.mortspremierelecture[q] != 0 &&
               statutchainesentiers[q] < a.statutsapres[q] && danszone(x, y, q);
      };
      TCarte S = cartezero;
      int32_t H = 0;
      auto prend = [&](int32_t q) {
        S[q] = 1;
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 7);
      };
      // Only a stone with bit 0x20 in the move's flag map starts a take. Its group mates then join
      // without that bit if they are eligible. S keeps a mate taken this way from being counted
      // again when the outer loop reaches it.
      for (int32_t q = 0; q < 361; ++q) {
        if (S[q] != 0 || (a.cartedrapeaux[q] & 0x20) == 0 || !eligible(q)) continue;
        prend(q);
        for (int32_t r = 0; r < 361; ++r)
          if (S[r] == 0 && memegroupe(q, r) && eligible(r)) prend(r);
      }
      // The value is the larger of the count and tv. For example, 3 stones with tv 5 give 5, and 6
      // stones with tv 5 give 6.
      if (H > 0) accepte(f, x, y, std::max(H, tv(f, p)), 7);
      return false;
    });
  finraison(f, "COUP DE FORTIFICATION par nouveau AUGMENTATION DES YEUX: ");
}

// Saves both status maps, the dead map and etatstatutchaines, and forces etatstatutchaines to 1
// for the scan. Y leaves out stones already in pionsfaibleslies, so stones served by a reason run
// earlier are not served again here. Every exit after charge goes through remet, so the next point
// starts from the saved board.
void raisonaugmentationyeux(TFortification& f) {
  const TCarteEntiers statuts = statutchainesentiers;
  const TCarteEntiers statuts2 = statutchainesentiers2;
  const TCarte mortssauves = pionsmorts;
  const int32_t etat = etatstatutchaines;
  etatstatutchaines = 1;
  TCarte Y = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && faiblesordi[q] == 1 && statuts[q] <= 16 && f.pionsfaibleslies[q] == 0)
      Y[q] = 1;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (pointscandidatsordi[p] == 0 || refuse(f, p) || !fenetrecontientun(f.goban, Y, 2, x, y))
      return false;
    const TAnalysePoint& a = analysesparpointordi[p];
    charge(f, x, y);
    if (pionlieaunemarque(f.goban, Y, x, y) == 0) {
      remet(f);
      return false;
    }
    // First test: a move whose eye value passes 20 serves the Y stones alive after it in its zone.
    // The fresh status reading below runs only when this finds none.
    const int32_t e = valeuryeuxpoint(f.goban, x, y, f.O);
    TCarte U = cartezero;
    int32_t H = 0;
    if (e > 20) {
      TCarte S = cartezero;
      zone(f, S, x, y);
      for (int32_t q = 0; q < 361; ++q)
        if (Y[q] != 0 && S[q] != 0 && f.goban[q] == f.O && a.cartemortsapres[q] == 0) {
          U[q] = 1;
          ++H;
        }
    }
    if (H == 0) {
      // The status analysis of the position after the move: the chains it makes stronger.
      pionsmorts = pionsmortssiordijoue;
      // statutchaine refills this global map from zero, judged with the dead map of the computer's
      // move. The real dead map returns at once, before the comparison with the saved statuses.
      statutchainesentiers = cartenulleentiers;
      int32_t nombre = 0;
      statutchaine(nombre, f.goban, 0, 0, 0, 1, f.O);
      pionsmorts = mortssauves;
      for (int32_t q = 0; q < 361; ++q)
        if (Y[q] != 0 && a.cartemortsapres[q] == 0 && statutchainesentiers[q] > statuts[q] &&
            danszone(x, y, q)) {
          U[q] = 1;
          ++H;
        }
    }
    remet(f);
    // Restored before faible and danszone are read below and before the next point, so that no
    // later test sees the statuses of this trial position.
    statutchainesentiers = statuts;
    statutchainesentiers2 = statuts2;
    if (H <= 0) return false;
    // H counts every stone of U, but only those still weak and in zone are linked and marked. The
    // accepted value can therefore exceed the number of marked stones.
    for (int32_t q = 0; q < 361; ++q)
      if (U[q] != 0 && faible(q) && danszone(x, y, q)) {
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 7);
      }
    accepte(f, x, y, std::max(H, tv(f, p)), 7);
    return false;
  });
  remet(f);
  etatstatutchaines = etat;
  statutchainesentiers = statuts;
  statutchainesentiers2 = statuts2;
  pionsmorts = mortssauves;
  finraison(f, "COUP DE FORTIFICATION par AUGMENTATION DES YEUX: ");
}

// For moves with positive vivantsfinaux, this counts the computer's weak stones in zone that the
// final dead map kills and that the iterated reading keeps alive after the move. The value is the
// bare count, and pionsfaibleslies is left untouched.
void raisoniteration(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (pointscandidatsordi[p] == 0 || a.vivantsfinaux <= 0) return false;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (f.goban[q] == f.O && faible(q) && danszone(x, y, q) && pionsmortsfinordi[q] != 0 &&
          a.mortsiteration[q] == 0) {
        ++H;
        marque(p, q, 25);  // served here, yet free for later reasons
      }
    if (H > 0) accepte(f, x, y, H, 25);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION_vit meme avec iteration: ");
}

// Only points with no fortification value yet and testvitordi above 1 are tried. The count covers
// every linked stone that the criteria pass kills and the move's trial keeps alive, while only the
// weak ones among them are marked.
void raisonrectifievit(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (f.testvitordi[p] <= 1 || pointscandidatsordi[p] == 0 || f.fortification[p] != 0)
      return false;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (f.pionsfaibleslies[q] != 0 && danszone(x, y, q) && pionsmortscritereordi[q] != 0 &&
          f.mortsessaiordi[p][q] == 0) {
        ++H;
        if (faible(q)) marque(p, q, 8);
      }
    if (H > 0) accepte(f, x, y, H, 8);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION_rectifié par testordivit: ");
}

// Y takes linked stones of class 1 or 4 without a colour test. A zone is grown from each Y stone
// within 2 of the move on both axes that the move's trial keeps alive, unless an earlier zone
// already holds it. Y stones in those zones are then counted by cartemortsapres, a different
// record from the one that seeded them.
void raisonrectifietue(TFortification& f) {
  TCarte Y = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (f.pionsfaibleslies[q] != 0 && (faiblesordi[q] == 1 || faiblesordi[q] == 4)) Y[q] = 1;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (a.valeurtue <= 0 || pointscandidatsordi[p] == 0 || f.fortification[p] != 0 ||
        refuse(f, p) || !fenetrecontientun(f.goban, Y, 2, x, y))
      return false;
    TCarte S = cartezero;
    bool marqueS = false;
    for (int32_t q = 0; q < 361; ++q)
      if (Y[q] != 0 && S[q] == 0 && f.mortsessaiordi[p][q] == 0 && std::abs(px(q) - x) <= 2 &&
          std::abs(py(q) - y) <= 2) {
        zone(f, S, px(q), py(q));
        marqueS = true;
      }
    if (!marqueS) return false;
    // The move that kills nothing by its own record is told apart.
    const uint8_t k = a.comptemorts < 1 ? 10 : 9;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (S[q] != 0 && Y[q] != 0 && a.cartemortsapres[q] == 0) {
        ++H;
        if (faible(q)) marque(p, q, k);
      }
    if (H > 0) accepte(f, x, y, H, k);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION_rectifié par testorditue: ");
}

// Y holds the computer's class-1 linked stones, and when it is empty only finraison runs. The
// first scan plays every player move with a positive valeurtue onto the same board without undoing
// it: each capture clears its stones' dead marks, and the dead map is updated after each move.
void raisonjoueurpeutplustuer(TFortification& f) {
  TCarte Y = cartezero;
  bool unY = false;
  for (int32_t q = 0; q < 361; ++q)
    if (f.goban[q] == f.O && faiblesordi[q] == 1 && f.pionsfaibleslies[q] != 0) {
      Y[q] = 1;
      unY = true;
    }
  if (!unY) {
    finraison(f, "COUP DE FORTIFICATION car JOUEUR peut plus tuer: ");
    return;
  }
  const TCarte mortssauves = pionsmorts;
  pionsmorts = pionsmortssiordijoue;
  // Every killing move of the player, played together.
  chaquepoint([&](int32_t a, int32_t b, int32_t r) {
    if (f.goban[r] != vide || pointscandidatsjoueur[r] == 0 ||
        analysesparpointjoueur[r].valeurtue <= 0)
      return false;
    TListePlateau captures;
    jouecoupmajlibertes(captures, f.goban, a, b, f.J, f.O);
    // A move that did not leave the player's stone on its point is skipped. The moves before it
    // stay played.
    if (f.goban[r] != f.J) return false;
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      pionsmorts[indice(captures[k].x, captures[k].y)] = 0;
    int32_t resultat = 0;
    misajourmortsaprescoup(f.chainessauvees, f.goban, resultat, profondeurlecture - 1,
                           profondeurlecture - 1, a, b, 0, 0, 0, 0, 5, 0, 0);
    return false;
  });
  const TPlateau menaces = f.goban;
  const TInfoChaines chainesmenaces = infochaines;
  const TCarte mortsmenaces = pionsmorts;

  // Each computer move is tried on a fresh copy of the threat position, so the board, chain table
  // and dead map are reset first, because the previous trial changed all three.
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (menaces[p] != vide || pointscandidatsordi[p] == 0 || a.mortspremierelecture[p] != 0 ||
        !fenetrecontientun(menaces, Y, 2, x, y))
      return false;
    f.goban = menaces;
    infochaines = chainesmenaces;
    pionsmorts = mortsmenaces;
    TListePlateau captures;
    jouecoupmajlibertes(captures, f.goban, x, y, f.O, f.J);
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      pionsmorts[indice(captures[k].x, captures[k].y)] = 0;
    if (f.goban[p] != f.O) return false;
    int32_t resultat = 0;
    misajourmortsaprescoup(f.chainessauvees, f.goban, resultat, profondeurlecture - 1,
                           profondeurlecture - 1, x, y, 0, 0, 0, 0, 5, 0, 0);
    // If the computer's own stone is judged dead, all the player's stones are taken as alive
    // before the status reading from the player's side.
    if (pionsmorts[p] != 0)
      for (int32_t q = 0; q < 361; ++q)
        if (f.goban[q] == f.J) pionsmorts[q] = 0;
    carteyeuxstatut = pionsmorts;
    int32_t nombre = 0;
    statutchainevariante(f.J, f.O, nombre, f.goban, 0, 0, 0, 1);
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (Y[q] != 0 && danszone(x, y, q) && f.goban[q] == f.O && pionsmorts[q] == 0 &&
          a.cartemortsapres[q] == 0) {
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 11);
      }
    if (H <= 0) return false;
    accepte(f, x, y, H, 11);
    // The player's threats next to the move are worth as much to the computer.
    voisinstable(x, y, [&](int32_t tx, int32_t ty, int32_t t) {
      if (menaces[t] != f.J || f.plateausauve[t] != vide || pointscandidatsordi[t] == 0 ||
          analysesparpointjoueur[t].valeurtue <= 0 || a.cartemortsapres[t] != 0 ||
          f.fortification[t] >= 20 * H)
        return false;
      int32_t& F = f.fortification[t];
      F = 20 * H;
      if (f.cartesurvieordi[t] > 0 && f.marquesentree[t] == essaiechappe)
        F = std::max(0, F - f.cartesurvieordi[t]);
      ajoutecoup(tx, ty, f.candidats);
      if (f.coupsfortification[t] == 0) f.coupsfortification[t] = 11;
      // The threat's record gets every stone of Y the move keeps alive, wherever its zone.
      for (int32_t q = 0; q < 361; ++q)
        if (Y[q] != 0 && f.goban[q] == f.O && pionsmorts[q] == 0 && a.cartemortsapres[q] == 0)
          marque(t, q, 11);
      return false;
    });
    return false;
  });
  // The board goes back to its saved state here, and so does the dead map; the trials left the
  // threat position on the board.
  remet(f);
  pionsmorts = mortssauves;
  finraison(f, "COUP DE FORTIFICATION car JOUEUR peut plus tuer: ");
}

// Only points with no fortification value yet that the player marks with bit 4, that are alive in
// the first reading and that touch a weak stone are tried. Zones grow from eligible stones
// carrying bit 0x20. The count then takes every eligible stone in their union, including those
// without the bit. Stones whose own record has bit 0x10 are never eligible.
void raisoncouper(TFortification& f) {
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    const TAnalysePoint& a = analysesparpointordi[p];
    if (f.fortification[p] != 0 || pointscandidatsordi[p] == 0 || pointscandidatsjoueur[p] == 0 ||
        (analysesparpointjoueur[p].drapeauxpoint & 4) == 0 || a.mortspremierelecture[p] != 0 ||
        a.touchefaible == 0)
      return false;
    auto eligible = [&](int32_t q) {
      return f.goban[q] == f.O && faible(q) && a.mortspremierelecture[q] == 0 &&
             (analysesparpointordi[q].marquespoint[q] & 0x10) == 0 && danszone(x, y, q);
    };
    TCarte Z = cartezero;
    bool marqueZ = false;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] == 0 && (a.cartedrapeaux[q] & 0x20) != 0 && eligible(q)) {
        zone(f, Z, px(q), py(q));
        marqueZ = true;
      }
    if (!marqueZ) return false;
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] != 0 && eligible(q)) {
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 22);
      }
    if (H > 0) accepte(f, x, y, H, 22);
    return false;
  });
  finraison(f, "COUP DE FORTIFICATION couperpourmieuxregner ");
}

// S holds the computer's class-2 stones that are not yet linked. S is recomputed before each pass,
// because sert links the stones it counts and so shrinks S. The passes stop as soon as S is empty.
void raisoncouper2(TFortification& f) {
  TCarte S = cartezero;
  auto calculeS = [&] {
    bool unS = false;
    for (int32_t q = 0; q < 361; ++q) {
      S[q] = f.goban[q] == f.O && faiblesordi[q] == 2 && f.pionsfaibleslies[q] == 0 ? 1 : 0;
      unS = unS || S[q] != 0;
    }
    return unS;
  };
  // The stones of S with the group bit and alive by `morts` (and in the group zone when
  // `zonedabord`), marked from, then counted in the group zone; served with code 23.
  auto sert = [&](int32_t x, int32_t y, const TCarte& morts, bool zonedabord) {
    const int32_t p = indice(x, y);
    const TAnalysePoint& a = analysesparpointordi[p];
    TCarte Z = cartezero;
    for (int32_t q = 0; q < 361; ++q)
      if (S[q] != 0 && Z[q] == 0 && (a.cartedrapeaux[q] & 0x20) != 0 && morts[q] == 0 &&
          (!zonedabord || danszone(x, y, q)))
        zone(f, Z, px(q), py(q));
    int32_t H = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (Z[q] != 0 && S[q] != 0 && morts[q] == 0 && danszone(x, y, q)) {
        ++H;
        f.pionsfaibleslies[q] = 1;
        marque(p, q, 23);
      }
    if (H > 0) accepte(f, x, y, H, 23);
  };
  if (calculeS()) {
    chaquepoint([&](int32_t x, int32_t y, int32_t p) {
      const TAnalysePoint& a = analysesparpointordi[p];
      // This first scan, judged by the first reading, does not fill faits, so a point served here
      // can be served again in the passes below, but only for stones still left in S.
      if (pointscandidatsordi[p] != 0 && a.valeurvit > 0 && a.touchefaible != 0)
        sert(x, y, a.mortspremierelecture, true);
      return false;
    });
    TCarte faits = cartezero;
    // faits keeps a point to one pass. Pass 3 therefore only reaches bit-4 points without a living
    // player neighbour, because the others were taken in pass 1.
    for (int32_t passe = 1; passe <= 4; ++passe) {
      if (!calculeS()) break;
      chaquepoint([&](int32_t x, int32_t y, int32_t p) {
        const TAnalysePoint& a = analysesparpointordi[p];
        if (pointscandidatsordi[p] == 0 || faits[p] != 0 || a.mortsdeuxiemelecture[p] != 0 ||
            a.touchefaible == 0)
          return false;
        bool ok = false;
        switch (passe) {
          case 1:
            ok = (a.drapeauxpoint & 4) != 0 && voisinvivantdecouleur(f.goban, x, y, f.J);
            break;
          case 2:
            ok = (a.drapeauxpoint & 2) != 0 && voisinvivantdecouleur(f.goban, x, y, f.J);
            break;
          case 3: ok = (a.drapeauxpoint & 4) != 0; break;
          default: ok = (a.masqueforme & (0x80 | 0x100 | 0x800)) != 0;
        }
        if (!ok) return false;
        faits[p] = 1;
        // The passes mark from every such stone; only the count keeps to the group zone.
        sert(x, y, a.mortsdeuxiemelecture, false);
        return false;
      });
    }
  }
  finraison(f, "COUP DE FORTIFICATION couperpourmieuxregner ");
}

}  // namespace moteur::fortif
