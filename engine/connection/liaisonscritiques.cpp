// Critical link points (see liaisonscritiques.h).

#include "engine/connection/liaisonscritiques.h"

#include <array>
#include <vector>

#include "engine/board/chaines.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/connection/etat.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/connection/liaisons.h"
#include "engine/connection/outils.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"

namespace moteur {

using connexion::chargeposition;
using connexion::TSauvegarde;

namespace {

int32_t ind(const TPoint& p) { return indice(p.x, p.y); }

// One side's view: its colour, candidates, records and table bits, and the opponent's.
struct TCote {
  bool ordi;
  uint8_t couleur, ennemi;
  const TCarte& candidats;
  const TCarte& candidatsadverses;
  std::array<TAnalysePoint, 361>& analyses;
  std::array<TAnalysePoint, 361>& adverses;
  uint8_t paire, gain, critique;
  const TCarte& mortsreference;  // the dead map of the start of the turn when the side moves
};

// Each opponent field mirrors the side's own, so the computer's view and the player's differ only
// in which globals they bind.
TCote cote(uint8_t c) {
  if (c == 1)
    return {true,
            couleurordi,
            couleurjoueur,
            pointscandidatsordi,
            pointscandidatsjoueur,
            analysesparpointordi,
            analysesparpointjoueur,
            liaisonordi,
            gainordi,
            critiqueordi,
            pionsmortssiordijoue};
  return {false,
          couleurjoueur,
          couleurordi,
          pointscandidatsjoueur,
          pointscandidatsordi,
          analysesparpointjoueur,
          analysesparpointordi,
          liaisonjoueur,
          gainjoueur,
          critiquejoueur,
          pionsmortssijoueurjoue};
}

// Whether some candidate point of the side in the 3 x 3 window of (x, y), the point included,
// already links the pair in the table.
bool paireliedanslafenetre(const TCote& s, int32_t x, int32_t y, int32_t a, int32_t b) {
  int32_t xmin, xmax, ymin, ymax;
  fenetre(xmin, xmax, ymin, ymax, 1, x, y);
  for (int32_t wx = xmin; wx <= xmax; ++wx)
    for (int32_t wy = ymin; wy <= ymax; ++wy) {
      const int32_t w = indice(wx, wy);
      if (s.candidats[w] != 0 && (liaison(w, a, b) & s.paire) != 0) return true;
    }
  return false;
}

}  // namespace

// Writes 1 on the empty points of the 3 x 3 window of (x, y) and on each `couleur` chain with a
// stone there, then 2 on the unmarked empty points and chains of the 5 x 5 window; other stones
// stay 0. Marked points are skipped, so the inner 1s survive the outer pass.
void marquezonelocale(const TPlateau& goban, TCarte& zone, uint8_t couleur, int32_t x, int32_t y) {
  zone = cartezero;
  for (const uint8_t valeur : {uint8_t{1}, uint8_t{2}}) {
    int32_t xmin, xmax, ymin, ymax;
    fenetre(xmin, xmax, ymin, ymax, valeur, x, y);
    for (int32_t px = xmin; px <= xmax; ++px)
      for (int32_t py = ymin; py <= ymax; ++py) {
        const int32_t p = indice(px, py);
        if (zone[p] != 0) continue;
        if (goban[p] == vide)
          zone[p] = valeur;
        else if (goban[p] == couleur)
          marquelachainevaleur(goban, zone, valeur, px, py, 0);
      }
  }
}

// Both chains inner gives 1; one inner and one outer gives 1 only if they are in different
// connected groups (za = 1, zb = 2 in groups 4 and 7 gives 1). Both outer, or either unmarked,
// gives 0.
uint8_t pairedanszone(const TPoint& a, const TPoint& b, const TCarte& zone) {
  const uint8_t za = zone[ind(a)], zb = zone[ind(b)];
  if (za == 0 || zb == 0) return 0;
  if (za == 1 && zb == 1) return 1;
  if (za + zb == 3 && groupesconnexes[ind(a)].numero != groupesconnexes[ind(b)].numero) return 1;
  return 0;
}

// Runs the two-chain reading on the post-move board of each candidate of side `c` not yet tried on
// the pair. Each success is then recorded in the table both ways, gets the lienspaires flag, and
// is listed in `alternatives` while there is room.
void autrespointsdeliaison(TListe alternatives, const TPoint& a, const TPoint& b, uint8_t c) {
  const TCote s = cote(c);
  const int32_t ia = ind(a), ib = ind(b);
  const TCarte mortssauves = pionsmorts;
  static TCarte trouves;
  trouves = cartezero;
  const int32_t n = taille();
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (s.candidats[q] == 0) continue;
      TAnalysePoint& r = s.analyses[q];
      // Both chains concerned by this move means the group-link pass already read the pair here.
      if ((r.cartedrapeaux[ia] & groupeconcerne) != 0 &&
          (r.cartedrapeaux[ib] & groupeconcerne) != 0)
        continue;
      // A chain judged dead is read only next to a point that already links the pair.
      const bool vivantes = s.mortsreference[ia] == 0 && s.mortsreference[ib] == 0 &&
                            r.cartemortsapres[ia] == 0 && r.cartemortsapres[ib] == 0;
      if (!vivantes && !paireliedanslafenetre(s, qx, qy, ia, ib)) continue;
      // The reading needs the chain info and dead map after the move. Both globals are put back
      // right after, so each candidate starts from the turn's state.
      infochaines = r.infochainesapres;
      pionsmorts = r.cartemortsapres;
      if (lectureconnexiondeuxchaines(r.plateauapres, pionsmorts, pionsmorts, 0, a.x, a.y, b.x, b.y,
                                      coupnul) != 0)
        trouves[q] = 1;
      infochaines = infochainespartie;
      pionsmorts = mortssauves;
    }
  // Writing in a second pass keeps the table as it was on entry while `paireliedanslafenetre` is
  // tested. So a point found here cannot let a dead pair through at its neighbours.
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (trouves[q] == 0) continue;
      ajouteliaison(q, ia, ib, s.paire);
      ajouteliaison(q, ib, ia, s.paire);
      ajouteliaison(q, ia, ia, s.gain);
      ajouteliaison(q, ib, ib, s.gain);
      s.analyses[q].drapeauxpoint |= lienspaires;
      if (!alternatives.pleine()) alternatives.ajoute(qx, qy);
    }
}

// 1 when, after the opponent has taken (x, y), another link point of side `c` still joins a and b:
// its stone survives the tactical reading, neither chain is lost, and the chains are joined by
// that stone's living chain or by the two-chain reading. Otherwise 0. The two flags are the pair's
// cells in the caller's extension table.
uint8_t liaisonremplacable(TPlateau& goban, uint8_t& extensionab, uint8_t& extensionba, int32_t x,
                           int32_t y, const TPoint& a, const TPoint& b, uint8_t c) {
  const TCote s = cote(c);
  const int32_t p = indice(x, y), ia = ind(a), ib = ind(b);
  const int32_t n = taille();
  // Every other candidate point that links the pair; room for every point of the board.
  static TListeChaine alternatives;
  alternatives.vide();
  for (int32_t qx = 1; qx <= n; ++qx)
    for (int32_t qy = 1; qy <= n; ++qy) {
      const int32_t q = indice(qx, qy);
      if (q != p && s.candidats[q] != 0 && (s.analyses[q].drapeauxpoint & lienspaires) != 0 &&
          (liaison(q, ia, ib) & s.paire) != 0)
        alternatives.ajoute(qx, qy);
    }
  // Both flags are set before the widening runs, so it runs at most once per pair and side.
  const auto etend = [&] {
    extensionab = 1;
    extensionba = 1;
    autrespointsdeliaison(alternatives, a, b, c);
  };
  // With no known alternative, the widening is tried at once unless it already ran for this pair.
  if (alternatives.nombre() == 0 && extensionab == 0) etend();
  if (alternatives.nombre() == 0) return 0;

  TSauvegarde sauvegarde(goban);
  static TCarte vivantes;
  static TListeChaine captures;
  // The opponent's record of (x, y) holds the position after its stone there; every alternative is
  // tried from it.
  const TAnalysePoint& prise = s.adverses[p];  // the opponent has taken the point
  for (int32_t k = 1;; ++k) {
    // The alternatives are used up. If the widening already ran, the link is not replaceable.
    // Otherwise the board is put back, the widening runs, and the loop goes on only if the list
    // now reaches past k.
    if (k > alternatives.nombre()) {
      if (extensionab != 0) return 0;
      sauvegarde.restaure();
      etend();
      if (k > alternatives.nombre()) return 0;
    }
    const TPoint q = alternatives[k];
    chargeposition(goban, prise, prise.cartemortsapres);
    if (goban[ind(q)] != vide) continue;
    jouecoupmajlibertes(captures, goban, q.x, q.y, s.couleur, s.ennemi);
    if (goban[ind(q)] != s.couleur) continue;
    vivantes = cartezero;
    // The tactical reading, one level shallower and two wider than the usual settings, with the
    // side's colour passed.
    const auto capturee = [&](const TPoint& t) {
      return lecturetactique(goban, t.x, t.y, profondeurlecture - 1, largeurlecture + 2, s.couleur,
                             coupnul);
    };
    if (capturee(q)) continue;
    marquevivante(goban, vivantes, q.x, q.y, 0);
    // The new stone's living chain already holds both chains, so no connection reading is needed.
    if (vivantes[ia] != 0 && vivantes[ib] != 0) return 1;
    bool perdue = false;
    for (const TPoint& t : {a, b}) {
      if (vivantes[ind(t)] != 0) continue;
      // A chain the opponent's stone took is not joined by any move.
      if (goban[ind(t)] != s.couleur || capturee(t)) {
        perdue = true;
        break;
      }
      marquevivante(goban, vivantes, t.x, t.y, 0);
    }
    if (perdue) continue;
    // Only chains still on the board and not capturable reach the full reading.
    if (lectureconnexiondeuxchaines(goban, pionsmorts, pionsmorts, 0, a.x, a.y, b.x, b.y,
                                    coupnul) != 0)
      return 1;
  }
}

// For the computer and then the player, marks the pairs whose link at a point open to both sides
// cannot be made elsewhere. Each such pair gets critical bits both ways, and the point's record
// gets liencritique. Runs only above level 3.
void cartecoupuresliaisons() {
  if (niveaureel <= 3) return;
  const int32_t c = tableliaisonsgroupes.chaines();
  // One flag per ordered pair of chain numbers: the search for other link points of the pair
  // has run for the side. Each colour numbers its chains from 0, so the flags start clear for
  // each side: a pair of the computer's must not pass for the player's pair of the same numbers.
  static std::vector<uint8_t> extensions;
  // Row `numerospoints[a]`, column `numerospoints[b]`, row length c: with c = 5 and numbers 2 and
  // 3, (a, b) is cell 13 and (b, a) cell 17.
  const auto extension = [&](int32_t a, int32_t b) -> uint8_t& {
    return extensions[static_cast<size_t>(numerospoints[a]) * static_cast<size_t>(c) +
                      static_cast<size_t>(numerospoints[b])];
  };
  const int32_t n = taille();
  static TListeChaine chaines;
  static TCarte zone;
  for (const uint8_t cote1 : {uint8_t{1}, uint8_t{0}}) {
    const TCote s = cote(cote1);
    extensions.assign(static_cast<size_t>(c) * static_cast<size_t>(c), 0);
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        TAnalysePoint& r = s.analyses[p];
        // A critical link needs a point both sides may play, where the move links new pairs.
        if (s.candidats[p] == 0 || s.candidatsadverses[p] == 0 ||
            (r.drapeauxpoint & lienspaires) == 0)
          continue;
        // The side's chains that gain a link by the move and that it reaches.
        chaines.vide();
        for (int32_t cx = 1; cx <= n; ++cx)
          for (int32_t cy = 1; cy <= n; ++cy) {
            const int32_t i = indice(cx, cy);
            // The diagonal gain bit together with the concerned mark keeps the chains that the
            // move both reaches and newly links.
            if (originedechaine(i, s.couleur) && (liaison(p, i, i) & s.gain) != 0 &&
                (r.cartedrapeaux[i] & groupeconcerne) != 0)
              chaines.ajoute(cx, cy);
          }
        if (chaines.nombre() < 2) continue;
        marquezonelocale(gobancourant, zone, s.couleur, x, y);
        int32_t critiques = 0;
        for (int32_t i = 1; i <= chaines.nombre(); ++i)
          for (int32_t j = i + 1; j <= chaines.nombre(); ++j) {
            const TPoint a = chaines[i], b = chaines[j];
            const int32_t ia = ind(a), ib = ind(b);
            // A pair counts only if the move links it and the zone test finds both chains close to
            // the point.
            if ((liaison(p, ia, ib) & s.paire) == 0 || pairedanszone(a, b, zone) == 0) continue;
            if (liaisonremplacable(gobancourant, extension(ia, ib), extension(ib, ia), x, y, a, b,
                                   cote1) != 0)
              continue;
            ajouteliaison(p, ia, ib, s.critique);
            ajouteliaison(p, ib, ia, s.critique);
            ++critiques;
          }
        if (critiques > 0) r.drapeauxpoint |= liencritique;
      }
  }
}

}  // namespace moteur
