// Move ameliorator.

#include "engine/territory/ameliorator.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/board/chaineliee.h"
#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/influence.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/connection/lectureconnexion.h"
#include "engine/reading/misajourmorts.h"
#include "engine/strength/survie.h"
#include "engine/territory/ajustementsreponse.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

bool estgote(uint8_t classe) { return classe == 1 || classe == 3; }
// The player's verdict marks a point of his survival: a survival point where his stone stands,
// or a computer answer that spoils one.
bool pointsurviejoueur(uint8_t verdict) {
  return verdict == essaiechappe || verdict == essaireponsegate;
}

// The local state of one call: the points appended, the points whose answers were replayed,
// the blocked flag, the list's length at entry.
struct TEtat {
  // k and goban are references, so replays and board swaps made through the state land in the
  // caller's maps and board; secondepasse is a reference too, so a successful append reaches the
  // caller's flag.
  TCartesAmeliorator& k;
  TPlateau& goban;
  TListe candidats;
  uint8_t& secondepasse;
  // c is the chosen root move; ko is the ko point, which the scanning loops never propose.
  TPoint c;
  TPoint ko;
  uint8_t couleur;
  uint8_t ennemi;
  // Set to 1 at each point appended in this call, and by ameliorator at the chosen move, so that
  // propose and the scans never append a point twice.
  TCarte ajoutes = cartezero;
  // Set by ajuste once a point's answers have been replayed, so each point is replayed at most
  // once through ajuste in a call.
  TCarte faits = cartezero;
  // Set when an invasion stopper is proposed while the chosen move has a group objective; it then
  // clears the chosen move's first answer malus, makes part B of the fortification search return,
  // and makes step 3 skip already appended points.
  bool bloque = false;
  // Points after this index are the ones appended during this call; steps 5 and 8 walk from
  // longueur + 1.
  int32_t longueur = 0;

  // Appends p to the root list (refused when the list is full) and asks for a second pass.
  bool ajoute(const TPoint& p) {
    // On refusal neither the second pass flag nor ajoutes is touched, so a later proposal may try
    // the same point again.
    if (candidats.pleine() || !candidats.ajoute(p.x, p.y)) return false;
    secondepasse = 1;
    ajoutes[indice(p.x, p.y)] = 1;
    return true;
  }
  // Replays only while the candidate's first answer malus is still below its fortification value;
  // faits is set even when the replay raises nothing.
  void ajuste(const TPoint& p) {
    const int32_t i = indice(p.x, p.y);
    if (k.malusreponse1[i] < k.fortificationordi[i] && faits[i] == 0) {
      ajustereponsescandidat(goban, k.classegote[i], k.marquesfortification[i], c, p,
                             k.fortificationordi, k.malusreponse1, k.malusreponse2, k.bonusdebutfin,
                             k.survieordi, couleur, ennemi);
      faits[i] = 1;
    }
  }
  // Appends p and replays the answers to it.
  void propose(const TPoint& p) {
    // An already appended point is left alone, and a point the list refuses gets no replay.
    if (ajoutes[indice(p.x, p.y)] != 0) return;
    if (ajoute(p)) ajuste(p);
  }
};

// The weak computer stones that the record of the move on p marks.
TCarte faiblesmarques(int32_t p) {
  // A point counts when faiblesordi is positive there, it holds the computer's colour on the
  // current board and the record of the move on p marks it.
  TCarte m = cartezero;
  const TAnalysePoint& a = analysesparpointordi[p];
  for (int32_t s = 0; s < 361; ++s)
    if (faiblesordi[s] > 0 && gobancourant[s] == couleurordi && a.marquespoint[s] != 0) m[s] = 1;
  return m;
}

// Proposes non-gote candidates whose first-pass value reaches 90% of the chosen move's, in a zone
// that widens with that value.
void ameliorationparvaleur(TEtat& e) {
  const int32_t ic = indice(e.c.x, e.c.y);
  const int32_t b = e.k.valeurspremierepasse[ic] * 9 / 10;
  TCarte zone;
  // b above 100 searches the whole board, 51 to 100 radius 2, at most 50 radius 1; a first-pass
  // value of 60 gives b = 54 (integer division), hence radius 2.
  if (b > 100)
    zone.fill(1);
  else
    zoneautourducoup(zone, gobancourant, e.c.x, e.c.y, b <= 50 ? 1 : 2);
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t p = indice(x, y);
      if (p == ic || zone[p] == 0 || pointscandidatsordi[p] == 0 || estgote(e.k.classegote[p]) ||
          (zonesparpoint[p][p] & 0x1) == 0 || e.k.valeurspremierepasse[p] < b || e.ajoutes[p] != 0)
        continue;
      // A successful append raises p's own entry by a tenth of its first-pass value, 8 for a value
      // of 80.
      if (e.ajoute(TPoint{x, y})) cartesentiersparpoint[p][p] += e.k.valeurspremierepasse[p] / 10;
    }
}

void ameliorationfortification(TEtat& e) {
  TCartesAmeliorator& k = e.k;
  const int32_t ic = indice(e.c.x, e.c.y);
  const TAnalysePoint& ac = analysesparpointordi[ic];
  const int32_t n = taille();
  // A computer candidate other than the chosen move, with some fortification or survival value.
  auto candidat = [&](int32_t p) {
    return pointscandidatsordi[p] != 0 && (k.fortificationordi[p] > 0 || k.survieordi[p] > 0) &&
           p != ic;
  };
  // Part A: a candidate that covers the same weak stones for a better net value.
  if (k.malusreponse1[ic] > 0 && k.survieordi[ic] == 0) {
    const int32_t d = k.fortificationordi[ic] - k.malusreponse1[ic];
    const TCarte m = faiblesmarques(ic);
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        // Needs a strictly better net value: chosen fortification 30 with malus 20 gives d = 10,
        // so a candidate at 25 + 0 - 10 = 15 passes.
        if (!candidat(p) || TPoint{x, y} == e.ko ||
            k.fortificationordi[p] + k.survieordi[p] - k.malusreponse1[p] <= d)
          continue;
        const TAnalysePoint& ap = analysesparpointordi[p];
        bool couvre = true;
        // Every weak stone marked for the chosen move must be marked for p as well; an empty mark
        // map lets every candidate cover.
        for (int32_t s = 0; s < 361 && couvre; ++s) couvre = m[s] == 0 || ap.marquespoint[s] != 0;
        if (!couvre) continue;
        // The answers are replayed first, and the append that follows does not recheck the net
        // value after the replay.
        e.ajuste(TPoint{x, y});
        if (e.ajoutes[p] == 0) e.ajoute(TPoint{x, y});
      }
  }
  // Part B: an equivalent candidate that leaves the computer more territory.
  if ((k.fortificationordi[ic] == 0 && k.survieordi[ic] == 0) || e.bloque || k.surviejoueur[ic] > 0)
    return;
  const TCarte m = faiblesmarques(ic);
  if (m == cartezero) return;
  // The board, dead map and chain info are saved because the link check swaps in each candidate's
  // after-position.
  const TPlateau gobansauve = e.goban;
  const TCarte mortssauves = pionsmorts;
  const TInfoChaines chainessauvees = infochaines;
  TListeCoords<362> liste;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // p may not carry larger answer maluses or a smaller opening and ending bonus than the
      // chosen move, and may not be gote.
      if (!candidat(p) || k.malusreponse1[ic] < k.malusreponse1[p] ||
          k.malusreponse2[ic] < k.malusreponse2[p] || k.bonusdebutfin[ic] > k.bonusdebutfin[p] ||
          estgote(k.classegote[p]))
        continue;
      const TAnalysePoint& ap = analysesparpointordi[p];
      bool equivalent = true;
      // Equivalent means covering every marked weak stone and, away from the two move points,
      // having the same cut map and after-board as the chosen move.
      for (int32_t s = 0; s < 361 && equivalent; ++s) {
        if (m[s] != 0 && ap.marquespoint[s] == 0) equivalent = false;
        if (s != ic && s != p &&
            (ap.cartecoupe[s] != ac.cartecoupe[s] || ap.plateauapres[s] != ac.plateauapres[s]))
          equivalent = false;
      }
      if (!equivalent) continue;
      // Without a direct connection, the link to a marked stone is checked on p's after-position,
      // and the globals are put back before the verdict is used.
      if (!testconnexionchaine(m, x, y)) {
        e.goban = ap.plateauapres;
        infochaines = ap.infochainesapres;
        pionsmorts = ap.cartemortsapres;
        const bool lie = pionlieaunemarque(e.goban, m, x, y) != 0;
        e.goban = gobansauve;
        infochaines = chainessauvees;
        pionsmorts = mortssauves;
        if (!lie) continue;
      }
      // The replay here does not set faits; p is kept only if both its maluses stay no larger than
      // the chosen move's afterwards.
      if (k.malusreponse1[p] < k.fortificationordi[p] && e.faits[p] == 0)
        ajustereponsescandidat(e.goban, k.classegote[p], k.marquesfortification[p], e.c,
                               TPoint{x, y}, k.fortificationordi, k.malusreponse1, k.malusreponse2,
                               k.bonusdebutfin, k.survieordi, e.couleur, e.ennemi);
      if (k.malusreponse1[ic] >= k.malusreponse1[p] && k.malusreponse2[ic] >= k.malusreponse2[p])
        liste.ajoute(x, y);
    }
  if (liste.nombre() == 0) return;
  // Baseline territory is taken on the current board with the criterion dead map and diffusion
  // step 5; pionsmorts is restored at the end.
  pionsmorts = pionsmortscritereordi;
  const int32_t d = territoireordiapresmorts(e.goban, 5);
  // The chosen move goes last and is scored only when some alternative gained territory.
  liste.ajoute(e.c.x, e.c.y);
  bool releve = false;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    // With two alternatives plus the chosen move, the count is 3, so at i = 3 the loop stops
    // unless releve was set.
    if (i == liste.nombre() && !releve) break;
    const TPoint q = liste[i];
    const int32_t iq = indice(q.x, q.y);
    e.goban = analysesparpointordi[iq].plateauapres;
    pionsmorts = analysesparpointordi[iq].cartecoupe;
    const int32_t t = territoireordiapresmorts(e.goban, 5);
    if (t <= d) continue;
    // t = 14 against d = 11 gives 30, halved to 15 on the edge line.
    int32_t hausse = (t - d) * 10;
    if (distanceaubord[iq] == 0) hausse /= 2;
    // Every entry of the list has survival or fortification above zero, so one of the two branches
    // always takes the raise.
    if (k.survieordi[iq] > 0)
      k.survieordi[iq] += hausse;
    else if (k.fortificationordi[iq] > 0)
      k.fortificationordi[iq] += hausse;
    tracedebug("augmentation fortifameliorator:" + std::to_string(q.x) + "-" + std::to_string(q.y));
    // A raised point is appended if it is not in the list yet, which asks for a second pass.
    if (e.ajoutes[iq] == 0) e.ajoute(q);
    releve = true;
  }
  e.goban = gobansauve;
  pionsmorts = mortssauves;
  infochaines = chainessauvees;
}

}  // namespace

// A pass marks the whole board; otherwise the zone is the square of radius r clipped to the board
// plus every liberty of each chain standing in the 3x3 around the move, however far those
// liberties reach.
void zoneautourducoup(TCarte& zone, const TPlateau& goban, int32_t x, int32_t y, int32_t r) {
  if (x == 0) {
    zone.fill(1);
    return;
  }
  zone = cartezero;
  const int32_t n = taille();
  for (int32_t i = std::max(1, x - r); i <= std::min(n, x + r); ++i)
    for (int32_t j = std::max(1, y - r); j <= std::min(n, y + r); ++j) zone[indice(i, j)] = 1;
  TCarte vus = cartezero;
  for (int32_t i = std::max(1, x - 1); i <= std::min(n, x + 1); ++i)
    for (int32_t j = std::max(1, y - 1); j <= std::min(n, y + 1); ++j) {
      // Empty points and points already in vus are skipped, so a chain is not listed again from a
      // point the listing marked.
      if (goban[indice(i, j)] == vide || vus[indice(i, j)] != 0) continue;
      TListeCoords<361> libertes;
      listelibertesdelachaine(goban, libertes, vus, i, j, 0);
      for (const TPoint& l : libertes.points()) {
        zone[indice(l.x, l.y)] = 1;
        vus[indice(l.x, l.y)] = 0;
      }
    }
}

// Returns false when a weak computer stone marked by the chosen move's record survives the chosen
// move's threshold dead map but is dead in the proposal's; with no such stone, including when none
// is marked, it returns true.
bool testfaiblespreserves(const TPlateau& goban, int32_t xc, int32_t yc, int32_t xp, int32_t yp) {
  const TAnalysePoint& ac = analysesparpointordi[indice(xc, yc)];
  const TAnalysePoint& ap = analysesparpointordi[indice(xp, yp)];
  for (int32_t s = 0; s < 361; ++s)
    if (faiblesordi[s] > 0 && goban[s] == couleurordi && ac.marquespoint[s] != 0 &&
        ac.cartemortsseuil[s] == 0 && ap.cartemortsseuil[s] != 0)
      return false;
  return true;
}

// Works on a copy with the dead stones of the global pionsmorts lifted, so the caller's board is
// not changed.
int32_t territoireordiapresmorts(const TPlateau& goban, int32_t pas) {
  TPlateau b = goban;
  for (int32_t q = 0; q < 361; ++q)
    if (pionsmorts[q] != 0) b[q] = vide;
  TCarteEntiers influence = cartenulleentiers;
  diffusioninfluence(b, influence, pas);
  const int32_t signe = couleurordi == noir ? 1 : -1;
  int32_t somme = 0;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t q = indice(x, y);
      if (b[q] != vide || influence[q] == 0) continue;
      const int32_t d = distanceaubord[q];
      // A computer point scores 1 on the edge, 3 at distance 1 or 2 and 4 further in; an opponent
      // point costs 1 except on the edge; points with zero influence count for nothing.
      if (influence[q] * signe > 0)
        somme += d == 0 ? 1 : d <= 2 ? 3 : 4;
      else if (d != 0)
        somme -= 1;
    }
  // Three inner computer points (12) and two inner opponent points (-2) give 10 / 2 = 5; the
  // division truncates toward zero.
  return somme / 2;
}

// For each player candidate that threatens the weak stones marked by the chosen move, plays it on
// n's after-position, updates the dead stones and lets the first-pass status term raise n's answer
// maluses; the board, chains and dead map are saved on the first threat and restored at the end.
void ajustereponsescandidat(TPlateau& goban, uint8_t gote, uint8_t fortif, const TPoint& c,
                            const TPoint& n, const TCarteEntiers& fortification,
                            TCarteEntiers& malusreponse1, TCarteEntiers& malusreponse2,
                            const TCarteEntiers& bonusdebutfin, const TCarteEntiers& survieordi,
                            uint8_t couleur, uint8_t ennemi) {
  const int32_t ic = indice(c.x, c.y);
  const int32_t in = indice(n.x, n.y);
  const TAnalysePoint& ac = analysesparpointordi[ic];
  const TAnalysePoint& an = analysesparpointordi[in];
  bool sauve = false;
  TPlateau gobansauve;
  TInfoChaines chainessauvees;
  TCarte mortssauves;
  // All eight flag bytes are 1, including byte 5, the flag for a reply linked to a strong stone.
  const std::array<uint8_t, 8> drapeaux{1, 1, 1, 1, 1, 1, 1, 1};
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y) {
      const int32_t a = indice(x, y);
      if (pointscandidatsjoueur[a] == 0) continue;
      const TAnalysePoint& ja = analysesparpointjoueur[a];
      const TAnalysePoint& oa = analysesparpointordi[a];
      // Within one point of n, diagonals included.
      const bool proche = std::abs(x - n.x) <= 1 && std::abs(y - n.y) <= 1;
      if (!(ja.valeurtue > 0 || (oa.valeurvit > 0 && proche))) continue;
      if ((zonesparpoint[ic][a] & 0x1) == 0) continue;
      // Skipped when n has its own zone entry set and a lies in bit 0 of n's zone.
      if (zonesparpoint[in][in] != 0 && (zonesparpoint[in][a] & 0x1) != 0) continue;
      bool menace = false;
      // Kill threat: a marked weak stone that is alive by the criterion and that the player's move
      // at a cuts.
      if (ja.valeurtue > 0)
        for (int32_t s = 0; s < 361 && !menace; ++s)
          menace = faiblesordi[s] > 0 && ac.marquespoint[s] != 0 && pionsmortscritereordi[s] == 0 &&
                   ja.cartecoupe[s] != 0;
      // Revival threat: a marked weak stone that is dead by the criterion and that the computer's
      // move at a does not cut.
      if (!menace && oa.valeurvit > 0)
        for (int32_t s = 0; s < 361 && !menace; ++s)
          menace = faiblesordi[s] > 0 && ac.marquespoint[s] != 0 && pionsmortscritereordi[s] != 0 &&
                   oa.cartecoupe[s] == 0;
      if (!menace) continue;
      if (!sauve) {
        gobansauve = goban;
        chainessauvees = infochaines;
        mortssauves = pionsmorts;
        sauve = true;
      }
      // Each threat starts again from n's after-position, not from the previous threat's board.
      goban = an.plateauapres;
      infochaines = an.infochainesapres;
      pionsmorts = an.cartemortsapres;
      TListeChaine captures;
      // The player's colour plays a here; the colour arguments are the reverse of the computer's
      // move in step 3.
      jouecoupmajlibertes(captures, goban, x, y, ennemi, couleur);
      int32_t change = 0;
      // Reads two levels shallower and two points wider than the main reading, passing the number
      // of captured stones.
      misajourmortsaprescoup(an.infochainesapres, goban, change, profondeurlecture - 2,
                             profondeurlecture - 2, x, y, 0, 0, 0, 0, largeurlecture + 2,
                             captures.nombre(), 0);
      int32_t valeurlocale = 0;
      // Pass 0 lets the term run and raise n's two answer maluses; the local score it adds to is
      // dropped.
      ajustementstatutreponse(0, gote, fortif, 0, 0, 0, goban, bonusdebutfin[in], fortification[in],
                              survieordi[in], n.x, n.y, x, y, couleur, ennemi, malusreponse1[in],
                              malusreponse2[in], valeurlocale, drapeaux);
      // Stops at the first threat that lifts the first answer malus up to n's fortification value.
      if (malusreponse1[in] >= fortification[in]) break;
    }
  if (sauve) {
    goban = gobansauve;
    infochaines = chainessauvees;
    pionsmorts = mortssauves;
  }
}

void ameliorator(TCartesAmeliorator& k, TPlateau& goban, int32_t& maxameliorator,
                 TPoint& coupchoisi, TListe candidats, TListe meilleuresreponses,
                 TListe candidatsprofonds, uint8_t& secondepasse, uint8_t couleur, uint8_t ennemi,
                 const TPoint& ko) {
  // The root asks from level 4 on, for a stone.
  if (niveaureel < 4 || coupchoisi.x == 0) return;
  TEtat e{k, goban, candidats, secondepasse, coupchoisi, ko, couleur, ennemi};
  const TPoint c = coupchoisi;
  const int32_t ic = indice(c.x, c.y);
  const int32_t n = taille();
  candidatsprofonds.vide();
  const bool gote = estgote(k.classegote[ic]);
  // Strong invasion: a gote choice with no anti-invasion value (below 1) and an invasion value
  // above 40.
  const bool invasionforte = gote && k.valeurantiinvasion[ic] < 1 && k.invasionforteordi[ic] > 40;
  const bool zoneadverse = carteterritoire[ic] == ennemi || carteinfluence[ic] == ennemi;
  e.longueur = candidats.nombre();
  // The chosen move goes to the end of the list so that a second pass evaluates it again
  // against the proposals; it is taken off again when nothing is proposed.
  const bool choisiajoute = !candidats.pleine() && candidats.ajoute(c.x, c.y);
  // Marked as appended even when the list refused it, so propose never adds the chosen move.
  e.ajoutes[ic] = 1;
  // Raise of a neighbour's flou: 15 when the chosen move stops invasions, 10 when both points
  // stand in the opponent's territory or influence, 5 when p's flou is already higher, otherwise
  // 0.
  auto hausse = [&](int32_t p) {
    if (k.valeurantiinvasion[ic] > 0) return 15;
    if (zoneadverse && (carteterritoire[p] == ennemi || carteinfluence[p] == ennemi)) return 10;
    if (k.flou[p] > k.flou[ic]) return 5;
    return 0;
  };

  // 1. The neighbours of the chosen move. A choice that captures has none to offer: no
  // neighbour takes the same stones, at best it nets them and leaves the opponent forcing
  // moves against the net, and at the second pass's deeper bound such a net can score as much
  // as the capture and take its place on a few points of noise.
  const TListeVoisins& voisins = tablevoisins[ic];
  // With a capture the loop bound becomes 0, so no neighbour is looked at.
  const bool prise = pierrescapturees(infochaines, goban, c.x, c.y, ennemi) > 0;
  for (int32_t v = 1; v <= (prise ? 0 : voisins.nombre()); ++v) {
    const TPoint q = voisins[v];
    const int32_t p = indice(q.x, q.y);
    if (goban[p] != vide || pointscandidatsordi[p] == 0 || k.coupsaeviter[p] != 0 || q == ko)
      continue;
    // A non-gote neighbour of a plain gote choice is proposed whatever its flou, when its invasion
    // value is within 20 below the choice's and its anti-invasion value is at least as high; a
    // choice at 50 accepts 30.
    if (gote && !invasionforte && !estgote(k.classegote[p]) &&
        k.invasionforteordi[p] >= k.invasionforteordi[ic] - 20 &&
        k.valeurantiinvasion[p] >= k.valeurantiinvasion[ic]) {
      k.flou[p] += hausse(p);
      e.propose(q);
      continue;
    }
    // A sente choice lowers the flou of a gote neighbour that is no better on both invasion
    // values.
    if (!gote && estgote(k.classegote[p]) &&
        k.invasionforteordi[p] <= k.invasionforteordi[ic] + 20 &&
        k.valeurantiinvasion[p] <= k.valeurantiinvasion[ic])
      k.flou[p] -= hausse(p);
    // Proposed when its flou reaches the choice's; a non-gote neighbour strictly above gains 5
    // more.
    if (k.flou[p] >= k.flou[ic]) {
      if (!estgote(k.classegote[p]) && k.flou[p] > k.flou[ic]) k.flou[p] += 5;
      e.propose(q);
    }
  }

  const bool objectifgroupe = (k.survieordi[ic] > 0 || k.fortificationordi[ic] > 0) &&
                              !pointsurviejoueur(k.verdictcapturecoupjoueur[ic]);

  // 2. Points that stop more of the opponent's invasions.
  const TEnregistrementInvasion& ec = enregistrementsinvasion[ic];
  if (k.valeurantiinvasion[ic] > 0 && ec.arretees + ec.reussies > 0) {
    // A copy keeps the comparisons fixed while proposals raise valeurantiinvasion during the loop.
    const TCarteEntiers v = k.valeurantiinvasion;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (pointscandidatsordi[p] == 0 || zonesinvasion[p][ic] == 0 || v[p] < v[ic] ||
            TPoint{x, y} == ko)
          continue;
        const TCarte& gp = enregistrementsinvasion[p].grades;
        int32_t s = 0;
        // Sums the player's invasion points lying in both points' invasion zones by the grade
        // pair; z = 4 and w = 1 with vq = 30 takes 30 off, so p's anti-invasion value gains 30.
        for (int32_t q = 0; q < 361; ++q) {
          const int32_t vq = k.invasionfortejoueur[q];
          if (vq <= 0 || zonesinvasion[q][p] == 0 || zonesinvasion[q][ic] == 0) continue;
          const uint8_t z = ec.grades[q];
          const uint8_t w = gp[q];
          if (z == 1 && w != 1)
            s += vq;
          else if (z == 2 && w == 1)
            s -= vq / 2;
          else if (z == 2 && w == 4)
            s += vq / 2;
          else if (z == 4 && w == 1)
            s -= vq;
          else if (z == 4 && w == 2)
            s -= vq / 2;
        }
        // Only a negative total means p does better than the chosen move.
        if (s >= 0) continue;
        k.valeurantiinvasion[p] -= s;
        e.propose(TPoint{x, y});
        tracedebug("ameliorator stoppe plus dinvasion :" + std::to_string(x) + "-" +
                   std::to_string(y));
        if (objectifgroupe) e.bloque = true;
      }
  }

  if (objectifgroupe) {
    // 3. Invasion stoppers inside the chosen move's group area.
    const TPlateau gobansauve = goban;
    const TInfoChaines chainessauvees = infochaines;
    TListeChaine captures;
    jouecoupmajlibertes(captures, goban, c.x, c.y, couleur, ennemi);
    TCarte zone = cartezero;
    const TCarte territoire = carteterritoire;
    // The area is marked against the saved territory map, and the live map is put back right
    // after.
    carteterritoire = carteparcampsauvee1;
    marquezonedecouleur(goban, zone, couleur, c.x, c.y, 0);
    carteterritoire = territoire;
    TCarte liees = cartezero;
    metlachainelieen2coupatest1(goban, liees, c.x, c.y);
    // Frozen copies keep the growth to a single step of empty neighbours.
    const TCarte zoneavant = zone;
    const TCarte lieesavant = liees;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t q = indice(x, y);
        if (goban[q] != vide) continue;
        // The area grows only onto empty points that are neutral in the territory map.
        if (carteterritoire[q] == vide && voisinmarque(goban, zoneavant, x, y)) zone[q] = 1;
        if (voisinmarque(goban, lieesavant, x, y)) liees[q] = 1;
      }
    goban = gobansauve;
    infochaines = chainessauvees;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (k.valeurantiinvasion[p] <= 0 || (e.ajoutes[p] != 0 && e.bloque) || TPoint{x, y} == ko)
          continue;
        if (liees[p] == 0 && !voisinmarque(goban, liees, x, y) && zone[p] == 0) continue;
        // A stopper that lets a marked weak stone die is rejected.
        if (!testfaiblespreserves(goban, c.x, c.y, x, y)) continue;
        e.propose(TPoint{x, y});
        e.bloque = true;
      }

    // 4. Points of the same net value that revive at least as much.
    auto net = [&](int32_t p) {
      return k.survieordi[p] + k.fortificationordi[p] + k.bonusdebutfin[p] - k.malusreponse1[p] -
             k.malusreponse2[p];
    };
    const TAnalysePoint& ac = analysesparpointordi[ic];
    // Runs only when the chosen move carries answer maluses and revives stones.
    if (k.malusreponse1[ic] + k.malusreponse2[ic] > 0 && ac.valeurvit > 0) {
      const int32_t t = net(ic);
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y) {
          const int32_t p = indice(x, y);
          const TAnalysePoint& ap = analysesparpointordi[p];
          // Needs at least the same revival and a net value within 10 of the choice: t = 40 admits
          // 30.
          if (pointscandidatsordi[p] == 0 || ap.valeurvit < ac.valeurvit || p == ic ||
              e.ajoutes[p] != 0 || TPoint{x, y} == ko || net(p) < t - 10)
            continue;
          bool perd = false;
          // Rejects p when a computer stone dead by the criterion, which the choice's cut map
          // leaves untouched, is marked in p's.
          for (int32_t s = 0; s < 361 && !perd; ++s)
            perd = goban[s] == couleur && pionsmortscritereordi[s] != 0 && ac.cartecoupe[s] == 0 &&
                   ap.cartecoupe[s] != 0;
          if (perd) continue;
          e.ajuste(TPoint{x, y});
          // Checked again after the replay: a net of 32 whose malus rises by 5 falls to 27 and is
          // not appended.
          if (net(p) >= t - 10) e.ajoute(TPoint{x, y});
        }
    }

    // 5. Fortification alternatives; a blocked choice keeps no first answer malus and lifts
    // `maxameliorator` to the best net survival value around the proposals.
    ameliorationfortification(e);
    if (e.bloque) {
      if (k.malusreponse1[ic] > 0) k.malusreponse1[ic] = 0;
      // Takes, over a window of radius argument 3 around each entry beyond the entry length, the
      // best survival plus fortification less first malus; maxameliorator only rises.
      for (int32_t i = e.longueur + 1; i <= candidats.nombre(); ++i) {
        int32_t xa = 0, xb = 0, ya = 0, yb = 0;
        fenetre(xa, xb, ya, yb, 3, candidats[i].x, candidats[i].y);
        for (int32_t x = xa; x <= xb; ++x)
          for (int32_t y = ya; y <= yb; ++y) {
            const int32_t q = indice(x, y);
            maxameliorator = std::max(
                maxameliorator, k.survieordi[q] + k.fortificationordi[q] - k.malusreponse1[q]);
          }
      }
    }
  }

  // 6. Points of almost the same search value around a gote choice.
  if (gote) ameliorationparvaleur(e);

  // 7.
  if (secondepasse == 0 && choisiajoute) candidats[0].x = candidats.nombre() - 1;

  // 8. Local points for the deeper nodes.
  if (niveaureel >= 7 && secondepasse != 0) {
    auto ajouteprofond = [&](int32_t x, int32_t y) {
      if (!candidatsprofonds.pleine()) ajoutecoup(x, y, candidatsprofonds);
    };
    TCarte proche = cartezero;
    TCarte vus = cartezero;
    // The near map holds the 3x3 around each appended point plus the liberties of each chain
    // standing there.
    for (int32_t i = e.longueur + 1; i <= candidats.nombre(); ++i) {
      const TPoint a = candidats[i];
      for (int32_t x = std::max(1, a.x - 1); x <= std::min(n, a.x + 1); ++x)
        for (int32_t y = std::max(1, a.y - 1); y <= std::min(n, a.y + 1); ++y) {
          const int32_t q = indice(x, y);
          proche[q] = 1;
          if (goban[q] == vide || vus[q] != 0) continue;
          TListeCoords<361> libertes;
          listelibertesdelachaine(goban, libertes, vus, x, y, 0);
          for (const TPoint& l : libertes.points()) {
            proche[indice(l.x, l.y)] = 1;
            vus[indice(l.x, l.y)] = 0;
          }
        }
    }
    for (int32_t i = e.longueur + 1; i <= candidats.nombre(); ++i) {
      // Adds the refutations of each appended candidate that fall in the near map; a full list
      // ignores further points.
      const TCarte& refutations = k.refutationsparcoup[indice(candidats[i].x, candidats[i].y)];
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (proche[indice(x, y)] != 0 && refutations[indice(x, y)] != 0) ajouteprofond(x, y);
    }
    // Best responses join only when they are on-board moves on an empty near point; passes (x = 0)
    // are skipped.
    for (int32_t i = 1; i <= meilleuresreponses.nombre(); ++i) {
      const TPoint r = meilleuresreponses[i];
      if (r.x != 0 && goban[indice(r.x, r.y)] == vide && proche[indice(r.x, r.y)] != 0)
        ajouteprofond(r.x, r.y);
    }
  }

  // 9.
  meilleuresreponses.vide();
}

}  // namespace moteur
