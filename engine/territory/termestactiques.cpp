// Capture, atari and ladder terms of a candidate stone. The cheap tests from the chain table,
// the dead flags and the territory owner come first; ladders and capture readings run only
// after them.

#include "engine/territory/termestactiques.h"

#include <cassert>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

inline int32_t poidsescalier(int32_t profondeur) {
  // Depths 5 and beyond, like depth 4's successors, weigh 2. bonusesca never calls this with a
  // depth of 1 or less.
  return profondeur == 2 ? 7 : profondeur == 3 ? 5 : profondeur == 4 ? 3 : 2;
}

// The enemy stones next to the candidate: the whole chain's enemy neighbours when `chaine`,
// else the orthogonal neighbours of (x, y) that hold `adverse`, in neighbour-table order.
void voisinsennemis(const TPlateau& goban, bool chaine, uint8_t adverse, int32_t x, int32_t y,
                    TListeCoords<300>& liste) {
  // The list is emptied first, so the callers' static lists start fresh on each call.
  liste.vide();
  if (chaine) {
    TCarte vus = cartezero;
    chaineennemisadjacents(goban, liste, vus, x, y, 0);
    return;
  }
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  // The neighbour table is indexed from 1.
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (goban[indice(v[k].x, v[k].y)] == adverse) liste.ajoute(v[k].x, v[k].y);
}

// Whether a chain next to the chain of (x, y) is in atari (it could capture back).
bool voisinenatari(const TPlateau& goban, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  int32_t drapeau = 0;
  chainesansvoisinatarirec(goban, drapeau, vus, x, y, 0);
  return drapeau != 0;
}

}  // namespace

int32_t poidsprofondeur(int32_t profondeur) {
  // Depth 0 or less falls through to the third test and weighs 2.
  return profondeur == 1 ? 5 : profondeur == 2 ? 3 : profondeur <= 4 ? 2 : 1;
}

void bonusesca(const TCarte& morts, TPlateau& goban, int32_t& score, uint8_t reference,
               int32_t prises, int32_t profondeur, int32_t x, int32_t y) {
  if (profondeur <= 1) return;
  const int32_t ici = indice(x, y);
  uint8_t chasseur = goban[ici];
  uint8_t chasse = autrecouleur(chasseur);
  static TListeCoords<300> liste;
  // The whole chain's neighbours are used only when `prises` is set and the candidate's chain has
  // more than two liberties. Otherwise only the direct neighbours of (x, y) are looked at.
  voisinsennemis(goban, prises != 0 && infochaines[ici].libertes > 2, chasse, x, y, liste);
  TCarte faits = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    const int32_t i = indice(p.x, p.y);
    // `faits` is marked by the recursion below, so each enemy chain is read at most once per call.
    // Chains not in atari, or already dead in `morts`, are skipped.
    if (infochaines[i].libertes != 1 || faits[i] != 0 || morts[i] != 0) continue;
    int32_t drapeau = 0;
    chainesansvoisinatarirec(goban, drapeau, faits, p.x, p.y, 0);
    if (drapeau != 0) continue;  // a neighbour in atari: the chain captures back
    TCarte vus = cartezero;
    int32_t pierres = 0;
    TPoint liberte{};
    chaineseulelibertetaille(pierres, goban, liberte, vus, p.x, p.y, 0);
    if (liberte.x == 0 || liberte.x == 1000) {
      // The chain table disagrees with the board: no ladder can be read from a second
      // liberty (or none), so the chain is left out.
      affichecartedebug(goban, std::to_string(p.x) + "bonusesca" + std::to_string(p.y));
      assert(!"chain table out of step with the board");
      continue;
    }
    int32_t resultat = 0;
    lectureescalier(vus, goban, chasseur, chasse, liberte.x, liberte.y, resultat);
    // Each chased chain read as caught adds its stone count times the depth weight. Three stones
    // at depth 2 give 21, signed by the candidate's colour.
    if (resultat == 1000) {
      const int32_t v = pierres * poidsescalier(profondeur);
      score += goban[ici] == reference ? v : -v;
    }
  }
}

void bonuspierresenatari(const TPlateau& goban, int32_t& score, int32_t profondeur, int32_t prises,
                         int32_t enatariavant, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t reference) {
  const int32_t ici = indice(x, y);
  const uint8_t pierre = goban[ici];
  // A non-reference stone on territory of its own colour earns nothing.
  if (pierre != reference && carteterritoire[ici] == pierre) return;
  int32_t montant = 0;
  if (profondeur < 4) {
    if (enatariavant == 0) return;
    // Below depth 4, the term pays for the drop in `couleur` stones in atari. For example, 3
    // before and 1 now at depth 2 gives 3 * 2 = 6. A count that stays the same or grows pays
    // nothing.
    const int32_t f = enatariavant - pierresenatari(goban, couleur);
    if (f <= 0) return;
    montant = poidsprofondeur(profondeur) * f;
  } else {
    montant = poidsprofondeur(profondeur) * prises;
  }
  score += pierre == reference ? montant : -montant;
}

void bonusatarisanscontreprise(const TPlateau& goban, int32_t& score, uint8_t reference,
                               int32_t prises, int32_t profondeur, int32_t x, int32_t y) {
  const uint8_t s = goban[indice(x, y)];
  static TListeCoords<300> liste;
  voisinsennemis(goban, prises != 0, autrecouleur(s), x, y, liste);
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    const int32_t i = indice(p.x, p.y);
    if (infochaines[i].libertes != 1 || pionsmorts[i] != 0 || voisinenatari(goban, p.x, p.y))
      continue;
    int32_t m = poidsprofondeur(profondeur);
    // The double weight depends on the first-line flag of the enemy neighbour, not of the
    // candidate. Only the first qualifying chain counts, then the loop returns.
    if (pointsdubord[i] != 0) m *= 2;
    score += s == reference ? m : -m;
    return;
  }
}

void bonuspierresmortes(const TPlateau& goban, int32_t& score, int32_t profondeur, uint8_t joueur,
                        uint8_t reference, const TCarte& morts, const TCarte& mortsparent,
                        const TListeCaptures* prises) {
  if (profondeur <= 1) return;
  const uint8_t c = autrecouleur(joueur);
  int32_t d = 0, revenues = 0;
  for (int32_t i = 0; i < 361; ++i) {
    if (goban[i] != c) continue;
    // At depth 2, a stone counts only if it is dead now and is marked in neither map. At depth 2
    // no stone that came back to life is counted.
    if (profondeur == 2) {
      if (pionsmorts[i] != 0 && morts[i] == 0 && mortsparent[i] == 0) ++d;
      continue;
    }
    if (pionsmorts[i] != 0 && morts[i] == 0) {
      d += 1;
      if (mortsparent[i] != 0) d += 2;
    } else if (pionsmorts[i] == 0 && mortsparent[i] != 0) {
      ++revenues;
    }
  }
  // Captured stones are no longer on the board, so the capture list adds them by the same rules.
  if (prises != nullptr)
    for (int32_t k = 1; k <= prises->nombre(); ++k) {
      const int32_t i = indice((*prises)[k].x, (*prises)[k].y);
      if (profondeur == 2) {
        if (morts[i] == 0 && mortsparent[i] == 0) ++d;
      } else if (morts[i] == 0) {
        d += 1;
        if (mortsparent[i] != 0) d += 2;
      }
    }
  if (d == 0 && revenues == 0) return;
  int32_t montant = 0;
  // For example, depth 4 with d = 5 and one stone back to life gives 5 - 4 = 1. Depth 5 with d = 5
  // and none gives 2, since d / 2 uses integer division.
  if (profondeur == 2)
    montant = 4 * d;
  else if (profondeur == 3)
    montant = 3 * d;
  else if (profondeur == 4)
    montant = d - 4 * revenues;
  else
    montant = d / 2 - 3 * revenues;
  score += joueur == reference ? montant : -montant;
}

void malusvoisinsprenables(int32_t& score, TPlateau& goban, int32_t garde, int32_t x, int32_t y,
                           uint8_t p, uint8_t q) {
  const int32_t ici = indice(x, y);
  // Only a live two-liberty chain on the first line is judged, and only when `garde` is 0 or less.
  // An enemy neighbour in atari ends the term at once.
  if (infochaines[ici].libertes != 2 || pointsdubord[ici] == 0 || pionsmorts[ici] != 0 || garde > 0)
    return;
  const TListeVoisins& v = tablevoisins[ici];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (goban[i] == q && infochaines[i].libertes == 1) return;
  }
  TPoint interieur{}, long_{};
  voisinsdebord(interieur, long_, goban, x, y, p);
  if (interieur.x == 0 || long_.x == 0 || goban[indice(interieur.x, interieur.y)] != vide) return;

  const TPlateau avant = goban;
  const auto donnea = [](const TPoint& a, uint8_t couleur) {
    const int32_t i = indice(a.x, a.y);
    return carteterritoire[i] == couleur || carteinfluence[i] == couleur;
  };
  int32_t m = 0, k = 0;
  TPoint e = long_, j = interieur;
  bool bloque = false;
  // The walk lays `p` stones along the edge. Each step adds 1 to m, plus 1 when the inner point is
  // empty, and 2 more when that point is `p`'s territory or influence. Meeting `q`'s territory or
  // influence ends the term with no malus.
  for (;;) {
    if (donnea(e, q)) {
      bloque = true;
      break;
    }
    ++m;
    ++k;
    goban[indice(e.x, e.y)] = p;
    if (j.x != 0 && goban[indice(j.x, j.y)] == vide) {
      m += 1;
      if (donnea(j, p)) m += 2;
    }
    voisinsdebord(j, long_, goban, e.x, e.y, p);
    e = long_;
    if (!(j.x != 0 && goban[indice(j.x, j.y)] != p && e.x != 0)) break;
  }
  const bool dernierp = j.x != 0 && goban[indice(j.x, j.y)] == p;
  // The board is put back before the reading. The stones laid by the walk only decide m.
  goban = avant;
  if (bloque) return;
  if (k <= 2 && (dernierp || (k == 1 && long_.x == 0 && long_.y == 1))) return;
  if (m <= 0) return;
  const TInfoChaines chaines = infochaines;
  TListeCoords<300> captures;
  // `q` is played on the inner point. If that stone stands with more than one liberty and the
  // reading returns false, the malus is 5 per unit of m; m = 4 costs 20. The chain table and the
  // board are then restored.
  jouecoupmajlibertes(captures, goban, interieur.x, interieur.y, q, p);
  const int32_t i = indice(interieur.x, interieur.y);
  if (goban[i] == q && infochaines[i].libertes > 1 &&
      !lecturetactique(goban, interieur.x, interieur.y, 5, 4, q, coupnul))
    score -= 5 * m;
  infochaines = chaines;
  goban = avant;
}

void maluspierrebordprenable(TPlateau& goban, int32_t x, int32_t y, int32_t& score, uint8_t propre,
                             uint8_t ennemi) {
  const int32_t ici = indice(x, y);
  // Only single-stone chains are judged.
  if (infochaines[ici].pierres != 1) return;
  const int32_t n = taille();
  struct TCas {
    bool vrai;
    TPoint contre, hane1, hane2;
  };
  const bool horscoiny = y != 1 && y != n, horscoinx = x != 1 && x != n;
  // One case per nearby edge: `contre` is the neighbour away from that edge, and the two hane
  // points are its neighbours along the edge. Stones on the line parallel to that edge's
  // neighbours, such as y = 1 or y = n for the x edges, are left out.
  const TCas cas[4] = {
      {x <= 3 && horscoiny, {x + 1, y}, {x, y + 1}, {x, y - 1}},
      {y <= 3 && horscoinx, {x, y + 1}, {x + 1, y}, {x - 1, y}},
      {x >= n - 2 && horscoiny, {x - 1, y}, {x, y + 1}, {x, y - 1}},
      {y >= n - 2 && horscoinx, {x, y - 1}, {x + 1, y}, {x - 1, y}},
  };
  bool premier = true;
  for (const TCas& c : cas) {
    if (!c.vrai || carteterritoire[ici] == ennemi) continue;
    const int32_t contre = indice(c.contre.x, c.contre.y);
    if (goban[contre] != ennemi || pionsmorts[contre] != 0) continue;
    // The dead test and the link test run only at the first case with a live enemy stone against
    // the candidate. A saving link ends the whole term.
    if (premier) {
      premier = false;
      if (pionsmorts[ici] != 0) {
        score -= 10;
        return;
      }
      if (pionlieousautsauvegarde(pionsmortscritereordi, goban, x, y, propre, ennemi) != 0) return;
    }
    const TPlateau avant = goban;
    const TInfoChaines chaines = infochaines;
    for (const TPoint& h : {c.hane1, c.hane2}) {
      if (goban[indice(h.x, h.y)] != vide) continue;
      TListeCoords<300> captures;
      jouecoupmajlibertes(captures, goban, h.x, h.y, ennemi, propre);
    }
    // The stone counts as lost if the hane captured it or the reading returns true. The dead flag
    // set here stays after the board is restored.
    if (goban[ici] == vide || lecturetactique(goban, x, y, 11, 5, ennemi, coupnul)) {
      pionsmorts[ici] = 1;
      score -= 10;
    }
    infochaines = chaines;
    goban = avant;
  }
}

void pierremortedanslazone(uint8_t garde, uint8_t ravive, int32_t /*inutilise*/, int32_t x,
                           int32_t y, const TPlateau& goban, uint8_t reference, uint8_t joueur) {
  // This term changes neither the score nor the board; it only updates the status maps, and only
  // for the reference mover.
  if (joueur != reference) return;
  const int32_t ici = indice(x, y);
  if (ravive != 0) {
    if (strategiecourante == 1 && evaluationglobale > 1.0 && carteyeuxstatut[ici] == 0 &&
        pionsmorts[ici] != 0 && deuxyeuxaccessibles(goban, joueur, x, y))
      marquechainevivante(goban, x, y);
    return;
  }
  // Without a revival flag, a lone dead stone of the reference colour on its own territory, with
  // no eye status yet, gets status 1 when `garde` is 0.
  if (garde == 0 && carteterritoire[ici] == reference && infochaines[ici].pierres == 1 &&
      pionsmorts[ici] != 0 && carteyeuxstatut[ici] == 0)
    carteyeuxstatut[ici] = 1;
}

}  // namespace moteur
