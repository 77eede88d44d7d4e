/*
 * Scores every empty point of the board as a move for one side (`cote` 1 is the computer, any
 * other value the player) and feeds the best into the candidate list. For each point,
 * criteresparcamp plays a trial stone, reads the dead stones and chain statuses after it at
 * several thresholds, and writes the resulting maps and flags into the per-point records of that
 * side and sometimes of the other side. It then builds a score from the kill value, move terms,
 * captures and board margin. The computer's pass fills the criterion maps that the player's pass
 * reads. The shared globals `pionsmorts` and `infochaines` are reset before every trial stone and
 * restored on return by TRestauration. classementparcamp ranks the scores and decides between
 * passing and adding candidates, and valeurprisesavantfuite is a separate pass that values capture
 * points.
 */
#include "engine/territory/parcamp.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hachage.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/territoire.h"
#include "engine/board/voisins.h"
#include "engine/connection/liaisons.h"
#include "engine/connection/nouvellescoupures.h"
#include "engine/reading/comptage.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturelocale.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/prenables.h"
#include "engine/reading/regionsvoisines.h"
#include "engine/reading/relectures.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/statutgroupes.h"
#include "engine/strength/comptage.h"
#include "engine/strength/montecarlo.h"
#include "engine/strength/risqueseparation.h"
#include "engine/territory/analysepoint.h"
#include "engine/territory/etat.h"
#include "engine/territory/fourchette.h"
#include "engine/territory/ko.h"
#include "engine/territory/motifs.h"
#include "engine/territory/phase.h"
#include "engine/territory/satellites.h"
#include "engine/territory/termesparcamp.h"

namespace moteur {

namespace {

// Puts `pionsmorts` and `infochaines` back as they were on entry, on every exit.
class TRestauration {
 public:
  // Copies both globals on construction; criteresparcamp builds one before its loop, so the early
  // return on zero entries restores them too.
  TRestauration() : morts_(pionsmorts), chaines_(infochaines) {}
  ~TRestauration() {
    pionsmorts = morts_;
    infochaines = chaines_;
  }
  TRestauration(const TRestauration&) = delete;
  TRestauration& operator=(const TRestauration&) = delete;
  // The entry snapshot of the dead map, read-only; the globals themselves may change freely while
  // this object lives.
  const TCarte& morts() const { return morts_; }
  // criteresparcamp copies this back into `infochaines` before each trial stone, so every point is
  // read from the same chain information.
  const TInfoChaines& chaines() const { return chaines_; }

 private:
  // Const, so later writes to the globals cannot reach the copy that the destructor puts back.
  const TCarte morts_;
  const TInfoChaines chaines_;
};

// Clamps into the byte range before narrowing, e.g. 300 gives 255 and -5 gives 0, so growing
// counts saturate instead of wrapping.
uint8_t octet(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// Linear scan of a 1-based list; an empty list gives false.
bool danslaliste(TListe liste, int32_t x, int32_t y) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x == x && liste[k].y == y) return true;
  return false;
}

// A map with only point i set, used as both dead maps of a point where the trial stone could not
// be placed.
TCarte carteseule(int32_t i) {
  TCarte c = cartezero;
  c[i] = 1;
  return c;
}

// own - opponent of a count given as (black, white).
int32_t difference(uint8_t couleur, int32_t noirs, int32_t blancs) {
  // E.g. black with 60 against 55 gives 5; white with the same counts gives -5.
  return couleur == noir ? noirs - blancs : blancs - noirs;
}

// The margin of the position: the influence count before the end is near, the point-by-point
// count (with the move's point) once it is.
int32_t marge(const TPlateau& goban, uint8_t couleur, int32_t declenchementfin, int32_t x,
              int32_t y) {
  // With `declenchementfin` at 0 the influence count runs with fixed arguments 4 and 50; otherwise
  // the two-camp count gets `declenchementfin` + 5 and the move, which is (0, 0) for the baseline
  // entry.
  int32_t noirs = 0, blancs = 0;
  if (declenchementfin == 0)
    comptageinfluence(noirs, blancs, 4, 50, goban);
  else
    comptageterritoiredeuxcamps(noirs, blancs, 50, declenchementfin + 5, x, y, goban);
  return difference(couleur, noirs, blancs);
}

// The count takes an empty dead map and fills white before black, as its argument order shows, so
// the pair is swapped back before the difference.
int32_t margeregions(const TPlateau& goban, uint8_t couleur) {
  TCarte mortes = cartezero;
  int32_t noirs = 0, blancs = 0;
  comptageterritoire(mortes, goban, blancs, noirs);
  return difference(couleur, noirs, blancs);
}

// The exchange order of the engine's lists: entries i and j swap when j's key is smaller.
template <class Cle, class Echange>
void trieechange(int32_t n, Cle cle, Echange echange) {
  // Every pair is tried in both orders, which leaves entries 1..n in non-increasing key order.
  // Entry 0 is never touched. E.g. keys 3, 1, 2 end as 3, 2, 1.
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = 1; j <= n; ++j)
      if (cle(j) < cle(i)) echange(i, j);
}

void prepareinfluence(const TCarte& d0, const TPlateau& goban, uint8_t couleur,
                      TCarteEntiers& influence, int32_t& noirs, int32_t& blancs) {
  // Fills `influence` and the two counts and, when a capturing race is found, writes the race's
  // dead stones into the globals `pionsmorts` and `carteterritoire`.
  uint8_t course = 0;
  TCarte marques = cartezero;
  detectesemaimorts(d0, course, marques, statutchainesentiers, goban);
  TCarteEntiers frontiere{};
  estimeterritoireinfluence(influence, frontiere, couleur, 0, goban, noirs, blancs, rayoninfluence);
  // No race found: the dead map and territory keep what the influence estimate left.
  if (course == 0) return;
  for (int32_t q = 0; q < 361; ++q)
    if (marques[q] == 1) {
      // A race's dead stone is dead, holds no influence and belongs to no territory.
      pionsmorts[q] = 1;
      influence[q] = 0;
      carteterritoire[q] = vide;
    }
}

// The chain-status analysis of the whole board at the threshold `seuil`, started from `d0`.
void statutseuil(TPlateau& goban, const TCarte& d0, uint8_t couleur, int32_t seuil) {
  // The global threshold stays set after the call; the caller puts it back to 0 once both passes
  // are done.
  seuilstatutchaine = seuil;
  pionsmorts = d0;
  int32_t nombre = 0;
  // Coordinates (0, 0) with full mode read every chain rather than the surroundings of one move.
  statutchaine(nombre, goban, 0, 0, 0, 1, couleur);
}

}  // namespace

// Marks in the other side's records, with flag 0x200, each opponent stone of the current board
// that is dead or whose point is empty after the move. It does so only when the move's stone
// counts. It returns how many of the side's stones are alive here but dead in `pionsmortsfinordi`.
int32_t marquesseuilbas(const TPlateau& b, const TCarte& mortsanalyse, uint8_t lie, uint8_t couleur,
                        uint8_t adversaire, int32_t x, int32_t y,
                        std::array<TAnalysePoint, 361>& autres) {
  // `lie` is the link value from pionlieousaut; a linked stone counts even near the edge or in the
  // opponent's area.
  const int32_t i = indice(x, y);
  // The move's stone survives its analysis and counts: linked, or off the opponent's area and
  // away from the edge.
  const bool compte = mortsanalyse[i] == 0 &&
                      (lie != 0 || (carteterritoire[i] != adversaire && distanceaubord[i] > 2));
  int32_t vivants = 0;
  for (int32_t q = 0; q < 361; ++q) {
    if (gobancourant[q] == adversaire && (pionsmorts[q] != 0 || b[q] == vide) && compte)
      autres[q].cartedrapeaux[q] |= 0x200;
    if (gobancourant[q] == couleur && pionsmorts[q] == 0 && pionsmortsfinordi[q] != 0) ++vivants;
  }
  return vivants;
}

// Acts only on a stone that died in the analysis though alive right after the move, sits in
// opponent territory with status -2, and has no kill value, no link and no fortification deaths
// while the position changed. On an early return nothing is written.
void sauvepierreperdue(TPlateau& b, TAnalysePoint& r, TCarte& mortsanalyse, const TCarte& l,
                       const TCarte& critere, bool ordi, uint8_t couleur, uint8_t adversaire,
                       int32_t faitmort, int32_t change, uint8_t lie, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  if (!(pionsmorts[i] != 0 && l[i] == 0 && carteterritoire[i] == adversaire &&
        r.statutsapres[i] == -2 && faitmort <= 0 && change != 0 && lie == 0 && r.mortsfortif == 0))
    return;
  // The retry starts from `l`, the dead map right after the move, and marks the lone stone and an
  // encircled stone dead where the helpers find them.
  pionsmorts = l;
  if (infochaines[i].pierres == 1) pierreisoleemorte(b, x, y);
  if (!ordi && pionsmorts[i] == 0 && consolidationfaite == 0 && infochaines[i].libertes <= 4)
    marquemorteencerclee(b, couleur, 0, x, y);
  // Only the verdict is kept; the trial's map is dropped and the analysis map put back before
  // anything else is written.
  const bool toujoursmorte = pionsmorts[i] != 0;
  pionsmorts = mortsanalyse;
  if (!toujoursmorte) return;
  // Still lost: the enemy stones its analysis killed on their way to dying anyway come back.
  for (int32_t q = 0; q < 361; ++q)
    if (b[q] == adversaire && r.statutsapres[q] == -1 && critere[q] == 0 &&
        r.cartemortsseuil[q] == 0) {
      // These stones go back to their whole-board status, and the updated map replaces the point's
      // analysis map.
      pionsmorts[q] = 0;
      r.statutsapres[q] = statutchainesentiers[q];
    }
  mortsanalyse = pionsmorts;
}

// Gives 10 to a linked stone with more than two liberties outside the side's territory. A single
// stone gets more: +1 on a neutral point and +3 in the opponent's territory, each +1 again if the
// stone is dead. E.g. a dead lone stone in the opponent's area scores 10 + 3 + 1 = 14.
void marqueconsolidation(TCarteEntiers& consolidation, const TPlateau& b, uint8_t couleur,
                         uint8_t adversaire, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  if (infochaines[i].libertes <= 2 || carteterritoire[i] == couleur ||
      pionlie(b, x, y, couleur, adversaire) == 0)
    return;
  consolidation[i] = 10;
  if (infochaines[i].pierres != 1) return;
  const int32_t mort = pionsmorts[i] != 0 ? 1 : 0;
  if (carteterritoire[i] == vide) consolidation[i] += 1 + mort;
  if (carteterritoire[i] == adversaire) consolidation[i] += 3 + mort;
}

// Returns false and writes nothing unless the move is a lone stone that kills without capturing
// and has no kill value, no fortification deaths and status other than -4. It must also be in
// opponent territory, or neutral with no connection count and no link. The strategy must not be 0
// for the computer or 1 for the player.
bool recontrolesekiunepierre(TPlateau& b, TAnalysePoint& r, TCarte& mortsanalyse, const TCarte& l,
                             TListe ravives, uint8_t testtue, int32_t faitmort, int32_t prises,
                             uint8_t lie, bool ordi, uint8_t couleur, uint8_t adversaire, int32_t x,
                             int32_t y) {
  const int32_t i = indice(x, y);
  if (!(infochaines[i].pierres == 1 && testtue > 0 && faitmort <= 0 && r.mortsfortif == 0 &&
        r.statutsapres[i] != -4 &&
        (carteterritoire[i] == adversaire ||
         (carteterritoire[i] == vide && r.compteconnexion == 0 && lie == 0)) &&
        prises == 0 && strategiecourante != (ordi ? 0 : 1)))
    return false;
  // The reading starts from the dead map right after the move, with the stone itself counted dead.
  pionsmorts = l;
  pionsmorts[i] = 1;
  int32_t regions = 0;
  // Full mode; no stone was captured, and the capture count goes in as every caller passes it
  // (1 would first extend the stone out of atari and judge another position).
  statutchaine2(regions, b, prises, x, y, 1, lie, couleur);
  int32_t seki = 0;
  detectseki(seki, l, b, 0);
  // Afterwards the stone, every own stone alive in the first analysis and every revived stone are
  // alive, whatever the reading said.
  pionsmorts[i] = 0;
  for (int32_t q = 0; q < 361; ++q)
    if (b[q] == couleur && mortsanalyse[q] == 0) pionsmorts[q] = 0;
  for (int32_t k = 1; k <= ravives.nombre(); ++k)
    pionsmorts[indice(ravives[k].x, ravives[k].y)] = 0;
  // The result becomes both the point's analysis map and its cut map, and stays in `pionsmorts`.
  mortsanalyse = pionsmorts;
  r.cartecoupe = pionsmorts;
  return true;
}

// Ranks the scores and fills the candidate list. Entry 0 holds the no-move margin and is the bar
// that each move must reach. When no move reaches it, the side passes.
void classementparcamp(TScoresParcamp& s, uint8_t cote, int32_t parscore, int32_t extras,
                       int32_t tuesvies, int32_t& declenchementfin, TListe candidats,
                       TListe meilleurscoupsjoueur) {
  const bool ordi = cote == 1;
  const int32_t n = s.n;
  // Score, bonus and point move together so that an entry keeps its own point.
  auto echange = [&s](int32_t i, int32_t j) {
    std::swap(s.score[i], s.score[j]);
    std::swap(s.bonus[i], s.bonus[j]);
    std::swap(s.point[i], s.point[j]);
  };
  trieechange(
      n, [&s](int32_t i) { return s.score[i]; }, echange);
  // The sort leaves entry 0 in place, so the baseline survives it.
  const int32_t base = s.score[0];
  if (ordi) {
    // The computer turns the end trigger on when there are at most 20 entries or the 20th is below
    // the baseline.
    if (n <= 20 || s.score[20] < base) declenchementfin = 10;
  } else {
    // The player records at most the first two moves that reach the baseline.
    for (int32_t i = 1; i <= std::min(n, 2) && s.score[i] >= base; ++i)
      if (!meilleurscoupsjoueur.pleine()) meilleurscoupsjoueur.ajoute(s.point[i].x, s.point[i].y);
  }
  // After the descending sort entry 1 is the best, so no move beats standing still: pass.
  if (s.score[1] < base) {
    if (ordi) procedurefinpartie = 1;
    ordipasse = 1;
    return;
  }
  // A missing fifth entry counts below every score.
  const bool cinquiemesous = n < 5 || base > s.score[5];
  // The best move only ties the baseline and few others reach it: pass code 5, though candidates
  // are still added below.
  if (base == s.score[1] && cinquiemesous) ordipasse = 5;
  int32_t x = 0;
  // The end-phase branch needs at least 10 entries, and either a computer pass with fewer than
  // four moves that kill or save, or a player pass with the end procedure already running.
  if (((ordi && tuesvies < 4) || (!ordi && procedurefinpartie != 0)) && n >= 10) {
    // Fewer than five moves reach the baseline: each unlisted such move raises the end procedure,
    // and `x` widens the first pass by `extras`.
    if (s.score[5] < base) {
      for (int32_t i = 1; i <= n && s.score[i] >= base; ++i)
        if (!danslaliste(candidats, s.point[i].x, s.point[i].y)) ++procedurefinpartie;
      x = extras;
    } else if (!ordi) {
      // Five or more reach it, so the player's end procedure is switched off.
      procedurefinpartie = 0;
    }
  }
  int32_t ajoutes = 0;
  // Adds at most `parscore` + `x` new points that reach the baseline, skipping listed ones and
  // stopping when the list is full.
  for (int32_t i = 1; i <= n && ajoutes < parscore + x && !candidats.pleine(); ++i) {
    if (s.score[i] < base || danslaliste(candidats, s.point[i].x, s.point[i].y)) continue;
    candidats.ajoute(s.point[i].x, s.point[i].y);
    ++ajoutes;
  }
  // When `extras` went into the score pass, the bonus pass is skipped.
  if (x != 0) return;
  // This sort moves only bonus and point; the scores stay in their order and are not read again
  // here.
  trieechange(
      n, [&s](int32_t i) { return s.bonus[i]; },
      [&s](int32_t i, int32_t j) {
        std::swap(s.bonus[i], s.bonus[j]);
        std::swap(s.point[i], s.point[j]);
      });
  ajoutes = 0;
  for (int32_t i = 1; i <= n && ajoutes < extras && !candidats.pleine(); ++i) {
    // Only bonuses of at least 2 qualify, so the -1000 self-atari penalty never does.
    if (s.bonus[i] < 2 || danslaliste(candidats, s.point[i].x, s.point[i].y)) continue;
    candidats.ajoute(s.point[i].x, s.point[i].y);
    ++ajoutes;
  }
}

// One side's full pass over the board. `records` are this side's per-point records, `autres` the
// other side's, which receive the cross marks. Board, dead maps and chain information are reset at
// every point.
void criteresparcamp(TCartesPartagees& partagees, TCartesCamp& cartes, uint8_t cote,
                     int32_t parscore, int32_t extras, int32_t largeur, uint8_t couleur,
                     uint8_t adversaire, int32_t x1, int32_t y1, TPlateau goban, TListe candidats,
                     TListe meilleurscoupsjoueur, TScoresParcamp* scores) {
  const int32_t n = taille();
  const bool ordi = cote == 1;
  std::array<TAnalysePoint, 361>& records = ordi ? analysesparpointordi : analysesparpointjoueur;
  std::array<TAnalysePoint, 361>& autres = ordi ? analysesparpointjoueur : analysesparpointordi;
  // Deep reading is used from level 7 for the computer and from level 8 for the player.
  const uint8_t lecture = (ordi ? niveaureel >= 7 : niveaureel >= 8) ? 1 : 0;
  const int32_t profondeur = profondeurlecture - 1;
  TCartesCamp& m = cartes;
  TCartesPartagees& p = partagees;
  TPlateau& b = goban;

  // Preparation.
  const TCarte t0 = carteterritoire;
  finpartieencours = 1;
  m.separation = cartenulleentiers;
  m.faitmort = cartenulleentiers;
  m.testvit = cartezero;
  m.testtue = cartezero;
  int32_t tuesvies = 0;
  meilleurscoupsjoueur.vide();
  // From here any return puts the dead map and chain information back as they were on entry.
  const TRestauration restauration;
  const TInfoChaines& chainessauvees = restauration.chaines();

  // A copy, since `pionsmorts` and both side maps are rewritten by the readings below.
  const TCarte d0 = ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue;
  const TCarte& dautre = ordi ? pionsmortssijoueurjoue : pionsmortssiordijoue;  // Do
  const TCarte& dmoi = ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue;    // Dm
  pionsmorts = d0;

  // Bit 1 or 2 marks the whole-board status pass of this side while it runs and is cleared right
  // after it.
  const uint8_t bitpasse = ordi ? 1 : 2;
  if (ordi) etatstatutchaines = 1;
  passesstatut |= bitpasse;
  int32_t nombre = 0;
  statutchaine(nombre, b, 0, 0, 0, 1, couleur);
  // The statuses before any move, passed to statutgroupes with each trial.
  TCarteEntiers statutssauves = statutchainesentiers;
  if (ordi) {
    int32_t drapeau = 0;
    statutgroupes(b, statutchainesentiers, statutssauves, d0, 0, 0, drapeau, couleur);
    etatstatutchaines = 0;
  } else {
    int32_t seki = 0;
    detectseki2(seki, d0, b, 0, 0, 0);
  }
  passesstatut &= static_cast<uint8_t>(~bitpasse);

  TCarteEntiers influence{};
  int32_t noirsinfluence = 0, blancsinfluence = 0;
  int32_t valeurconsolidation = 0;
  uint8_t consolide = 0;
  TCarte masqueadverse = cartezero;
  if (!ordi) {
    // The player's criterion map is the whole-board result; the computer also prepares influence,
    // phase and weakness maps.
    pionsmortscriterejoueur = pionsmorts;
  } else {
    pionsmortscritereordi = pionsmorts;
    prepareinfluence(d0, b, couleur, influence, noirsinfluence, blancsinfluence);
    carteparcampsauvee1 = carteterritoire;
    carteparcampsauvee2 = carteterritoire;
    // The phase check runs with the opening flag cleared; if it changes the flag, influence is
    // recomputed so it matches the new phase.
    const uint8_t ancien = estdebutpartie;
    estdebutpartie = 0;
    phasedebut(b);
    if (estdebutpartie != ancien) {
      prepareinfluence(d0, b, couleur, influence, noirsinfluence, blancsinfluence);
      carteparcampsauvee1 = carteterritoire;
    }
    estimeecartterritoire(b);
    consolidation(valeurconsolidation, influence, b, couleur, adversaire, noirsinfluence,
                  blancsinfluence);
    p.faiblesse = cartezero;
    int32_t compteur = 0;
    cartelecturelocale(p.faiblesse, couleur, b, compteur);
    filtrefaiblesse(p.faiblesse, couleur);
    masquezonecouleur(masqueadverse, b, adversaire, couleur, 2);
    // Consolidation applies only when the strategy is not 1; the value is stored at the corner
    // index, and `consolide` turns on the per-move marks.
    if (strategiecourante != 1 && valeurconsolidation > 0) {
      p.consolidation[indice(1, 1)] = valeurconsolidation;
      consolide = 1;
    }
  }
  // The dead map before any trial stone, the base that each move's changes are measured against.
  const TCarte d1 = pionsmorts;
  int32_t nb = 0, nw = 0;
  // Dead counts before the moves, compared with the counts after each move to get kill and life
  // values.
  comptepionsmorts(b, nb, nw);

  // The dead maps at the side's status threshold and with the other side's dead added.
  statutseuil(b, d0, couleur, ordi ? 4 : 8);
  // The threshold map keeps only stones that are also dead in `d1`.
  for (int32_t q = 0; q < 361; ++q)
    if (d1[q] == 0) pionsmorts[q] = 0;
  (ordi ? carteparcampfortif : pionsmortsfinjoueur2) = pionsmorts;
  statutseuil(b, d0, couleur, -1);
  // The -1 map adds every stone of `d1`, so it is the union where the threshold-4/8 map is the
  // intersection.
  for (int32_t q = 0; q < 361; ++q)
    if (d1[q] != 0) pionsmorts[q] = 1;
  (ordi ? pionsmortsfinordi : pionsmortsfinjoueur) = pionsmorts;
  seuilstatutchaine = 0;
  pionsmorts = d1;

  TScoresParcamp s;
  // The baseline at (0, 0), the bar that classementparcamp holds every move to.
  s.score[0] = marge(b, couleur, p.declenchementfin, 0, 0);
  if (p.declenchementfin != 0) s.score[0] += margeregions(b, couleur);
  // Each trial ends by copying this back, so every point is tried on the same board.
  const TPlateau b0 = b;

  // Only the player's pass flags with 0x80 the stones dead in neither criterion map, in the
  // owner's record; the computer's pass has filled its map by then.
  if (!ordi)
    for (int32_t q = 0; q < 361; ++q)
      if (b[q] != vide && pionsmortscritereordi[q] == 0 && pionsmortscriterejoueur[q] == 0)
        (b[q] == couleurordi ? analysesparpointordi : analysesparpointjoueur)[q].marquespoint[q] |=
            0x80;
  hashzonelecture = 0;

  TCarte& candidatsducote = ordi ? pointscandidatsordi : pointscandidatsjoueur;
  TCarte& fortifsnapshot = ordi ? carteparcampfortif : pionsmortsfinjoueur2;
  const TCarte& critere = ordi ? pionsmortscritereordi : pionsmortscriterejoueur;

  // Visits every empty point; the record index comes from indice(x, y).
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (b[i] != vide) continue;
      TAnalysePoint& r = records[i];
      // B1 - B3: the trial stone.
      pionsmorts = d0;
      (ordi ? cartesparpoint1 : cartesparpoint2)[i] = carteterritoire;
      int32_t bonusbase = 0;
      infochaines = chainessauvees;
      TListeCaptures captures;
      jouecoupdessai(captures, b, x, y, couleur, adversaire);
      // The stone was not placed: the computer avoids the point, both dead maps hold only this
      // point, and no score entry is made.
      if (b[i] == vide) {
        if (ordi) p.coupsaeviter[i] = 1;
        m.mortsanalyse[i] = carteseule(i);
        m.mortsapres[i] = carteseule(i);
        b = b0;
        continue;
      }
      // A refused move leaves its record as it was: the territory before the move goes in
      // only now (the trial stone does not touch `carteterritoire`).
      r.territoireavant = carteterritoire;
      candidatsducote[i] = 1;
      int32_t prises = captures.nombre();
      majinfochainesautourdupoint(b, prises, x, y);
      coupreliedeuxgroupes(b, cote, x, y, couleur);
      if (ordi) {
        testsuperko(x, y, captures);
        zonesparpoint[i] = cartezero;
      }
      r.plateauapres = b;
      r.infochainesapres = infochaines;
      r.statutsapres = cartenulleentiers;
      r.valeursstatutapres = cartenulleentiers;
      // The capture count, read by the rest of the engine from the record.
      r.comptebord = prises;
      r.changementsstatut = 0;
      r.masqueforme = 0;
      r.compteattaque = 0;
      r.comptedefense = 0;
      r.drapeaustatut = 0;
      if (prises > 0) {
        // Flag 0x8 marks the move point and each captured point.
        r.cartedrapeaux[i] |= 0x8;
        for (int32_t k = 1; k <= prises; ++k)
          r.cartedrapeaux[indice(captures[k].x, captures[k].y)] |= 0x8;
      }

      // B7 - B13: the dead stones after the move.
      hashzonelecture = 0;
      // The zone key covers the trial stone and the stones it took, so cached readings are keyed
      // to this position.
      xorclepierre(hashzonelecture, x, y, couleur);
      for (int32_t k = 1; k <= prises; ++k)
        xorclepierre(hashzonelecture, captures[k].x, captures[k].y, adversaire);
      // No side key here: the readings add it for each black move, so an entry's key tells
      // the side that moved last, as the search's lookups expect. A side key for a black trial
      // stone turned that round for black's trials, and the search took an entry with the
      // other side to move for its own position.
      hashzonecalcule = 1;
      // The reading cache is on only from the dead-map update to the neighbour readings, and off
      // again at 488.
      cachelectureactif = 1;
      int32_t change = 0;
      misajourmortsaprescoup(chainessauvees, b, change, profondeur, profondeur, x, y, 0, 0, 0, 0,
                             largeur, prises, lecture);
      hashzonecalcule = 0;
      // A stone left in atari: without captures its chain is read again; after taking one stone as
      // a lone stone, a ko is marked.
      if (infochaines[i].libertes == 1) {
        if (prises == 0)
          reverifiechainemorte(ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue, b, profondeur,
                               x, y, largeur);
        else if (prises == 1 && infochaines[i].pierres == 1)
          marqueko(b, cote, prises, x, y);
      }
      vieregionfermeevoisines(d0, dautre, b, couleur, change, x, y, prises);
      motifssymetriques(b, chainessauvees, couleur, adversaire, x, y, cote);
      // With shape bit 0x20, `listea` gathers own stones in atari before the move that have more
      // liberties now, with the index turned back into coordinates (q / 19 + 1, q % 19 + 1).
      const bool s20 = (r.masqueforme & 0x20) != 0;
      TListeCoords<361> listea;
      if (s20)
        for (int32_t q = 0; q < 361; ++q)
          if (b[q] == couleur && chainessauvees[q].libertes == 1 && infochaines[q].libertes > 1)
            listea.ajoute(q / 19 + 1, q % 19 + 1);
      cachelectureactif = 0;
      hashzonelecture = 0;
      r.cartemortsapres = pionsmorts;
      if (ordi)
        groupesconcernesparcoup(b, b0, x, y);
      else
        testconnexioncache2(b, x, y);
      // `l`, the dead map right after the move and before any status analysis, is the reference
      // for what the analysis itself killed.
      const TCarte l = pionsmorts;
      if (change != 0) reportemarquesparcouleur(b, pionsmorts);
      m.mortsapres[i] = pionsmorts;

      // B14: the chains next to the move.
      lecturechainesvoisines(b, dautre, r.cartedrapeaux[i], profondeur, x, y, largeur, lecture);
      // Flags each opponent stone dead here: 0x1 always; 0x4 on it and the move when the other
      // side's map left it alive, or the side's own map did but the post-move map kills it; 0x40
      // as well for the computer when the criterion map left it alive.
      for (int32_t q = 0; q < 361; ++q) {
        if (b[q] != adversaire || pionsmorts[q] == 0) continue;
        if (dautre[q] == 0 || (dmoi[q] == 0 && r.cartemortsapres[q] != 0)) {
          r.cartedrapeaux[q] |= 0x4;
          r.cartedrapeaux[i] |= 0x4;
          if (ordi && pionsmortscritereordi[q] == 0) {
            r.cartedrapeaux[q] |= 0x40;
            r.cartedrapeaux[i] |= 0x40;
          }
        }
        r.cartedrapeaux[q] |= 0x1;
        // 0x2 marks stones killed only by the neighbour reading, in the opponent's territory and
        // alive in the other side's map.
        if (carteterritoire[q] == adversaire && m.mortsapres[i][q] == 0 && dautre[q] == 0) {
          r.cartedrapeaux[q] |= 0x2;
          r.cartedrapeaux[i] |= 0x2;
        }
      }
      // The neighbour reading's changes are dropped; only its flags are kept.
      pionsmorts = m.mortsapres[i];

      // B15 - B17: the kill value and the fork.
      const bool vueordi = !ordi && attaqueafond == 0 && strategiecourante != 1;
      if (vueordi) carteterritoire = carteparcampsauvee1;
      m.faitmort[i] = valeurfaitmort(captures, cote, x, y, d1, d0, m.testtue[i], m.testvit[i],
                                     couleur, adversaire, b);
      m.faitmort[i] += criterefourchette(cote, x, y, 8, largeur, m.testtue, m.fourchette[i], b);
      // `f`: the move lands in the opponent's territory, stays alive and has a positive kill
      // value.
      const bool f = carteterritoire[i] == adversaire && pionsmorts[i] == 0 && m.faitmort[i] > 0;
      if (vueordi) carteterritoire = t0;

      // B18 - B20: the status analysis of the move.
      etatstatutchaines = ordi ? 2 : 3;
      const uint8_t bitstatut = ordi ? 4 : 8;
      passesstatut |= bitstatut;
      nombre = 0;
      statutchaine(nombre, b, prises, x, y, 1, couleur);
      passesstatut &= static_cast<uint8_t>(~bitstatut);
      if (ordi) {
        int32_t drapeau = 0;
        statutgroupes(b, r.statutsapres, statutssauves, l, x, y, drapeau, couleur);
      } else {
        int32_t seki = 0;
        detectseki2(seki, l, b, 0, x, y);
      }
      etatstatutchaines = 0;
      r.mortsiteration = pionsmorts;
      marquepierresseulesmortes(b, x, y);
      // A stone that the analysis killed is revived when it is linked to a living stone.
      if (pionsmorts[i] != 0 && l[i] == 0 && pionlieapionvivant(b, x, y) != 0)
        marquechainevivante(b, x, y);
      TListeCoords<361> ravives;
      // Above level 8, or always for the computer, a stone killed by the analysis gets a capture
      // reading, and the stones it saves stay alive.
      if ((niveaureel > 8 || ordi) && pionsmorts[i] != 0 && l[i] == 0) {
        lecturecapturecoupjoue(b, m.verdictcapture, ravives, l, prises, x, y, couleur, adversaire);
        for (int32_t k = 1; k <= ravives.nombre(); ++k)
          pionsmorts[indice(ravives[k].x, ravives[k].y)] = 0;
      }
      m.mortsanalyse[i] = pionsmorts;
      r.mortspremierelecture = pionsmorts;
      // Reapplied after each threshold pass, so the revived stones are never dead in a stored map.
      auto oteravives = [&]() {
        for (int32_t k = 1; k <= ravives.nombre(); ++k)
          pionsmorts[indice(ravives[k].x, ravives[k].y)] = 0;
      };

      // B21 - B23: the stone's link and the dead maps at the thresholds.
      const uint8_t v = pionlieousaut(b, x, y, couleur, adversaire);
      r.pionvivant = v;
      // The -1 pass starts from the post-move map; when it reports a change, the first reading's
      // dead are added and the cross marks are made.
      seuilstatutchaine = -1;
      pionsmorts = m.mortsapres[i];
      nombre = 0;
      statutchaine(nombre, b, prises, x, y, 1, couleur);
      seuilstatutchaine = 0;
      const bool change22 = nombre != 0;
      if (change22)
        for (int32_t q = 0; q < 361; ++q)
          if (m.mortsanalyse[i][q] != 0) pionsmorts[q] = 1;
      oteravives();
      r.vivantsfinaux =
          change22 ? marquesseuilbas(b, m.mortsanalyse[i], v, couleur, adversaire, x, y, autres)
                   : 0;
      r.mortsdeuxiemelecture = pionsmorts;

      pionsmorts = m.mortsapres[i];
      // The 4/8 pass keeps only stones also dead in the first reading, so it can only shrink that
      // set.
      seuilstatutchaine = ordi ? 4 : 8;
      nombre = 0;
      statutchaine(nombre, b, prises, x, y, 1, couleur);
      seuilstatutchaine = 0;
      if (nombre != 0)
        for (int32_t q = 0; q < 361; ++q)
          if (m.mortsanalyse[i][q] == 0) pionsmorts[q] = 0;
      oteravives();
      r.cartemortsseuil = pionsmorts;
      r.mortsfortif = 0;
      r.vivantsfortif = 0;
      // Counts against the fortification snapshot: opponent stones of the current board newly dead
      // or taken, and own stones it had dead that are alive now. The other side's records get 0x4
      // and 0x8 on stones not dead in `d1`.
      for (int32_t q = 0; q < 361; ++q) {
        if (gobancourant[q] == adversaire) {
          if ((pionsmorts[q] != 0 || b[q] == vide) && fortifsnapshot[q] == 0) {
            ++r.mortsfortif;
            if (d1[q] == 0) autres[q].marquespoint[q] |= 0x4;
          }
          if ((m.mortsanalyse[i][q] != 0 || b[q] == vide) && d1[q] == 0)
            autres[q].marquespoint[q] |= 0x8;
        } else if (gobancourant[q] == couleur && pionsmorts[q] == 0 && fortifsnapshot[q] != 0) {
          ++r.vivantsfortif;
        }
      }
      if (ordi) {
        maxcritereordi5 = std::max(maxcritereordi5, r.mortsfortif);
        maxcritereordi6 = std::max(maxcritereordi6, r.vivantsfortif);
      } else {
        maxcriterejoueur5 = std::max(maxcriterejoueur5, r.mortsfortif);
        maxcriterejoueur6 = std::max(maxcriterejoueur6, r.vivantsfortif);
      }
      pionsmorts = m.mortsanalyse[i];

      // B25 - B26: a lost stone in the enemy's territory.
      sauvepierreperdue(b, r, m.mortsanalyse[i], l, critere, ordi, couleur, adversaire,
                        m.faitmort[i], change, v, x, y);
      r.cartecoupe = pionsmorts;

      // B27 - B31: the player's reading, links, the balance and the life test.
      if (!ordi && pionsmorts[i] == 0) analysecriteresjoueur(l, couleur, b, prises, x, y);
      // The liberty link bonus is computed for every placed stone, whatever its status.
      bonusliaisonlibertes(m.bonusliaison[i], captures, b, couleur, adversaire, x, y);
      // `v2` is set only when the stone is both linked by pionlieousaut and tied by pionlie.
      const uint8_t v2 = v != 0 && pionlie(b, x, y, couleur, adversaire) != 0 ? 1 : 0;
      if (v != 0 && pionsmorts[i] != 0 && l[i] == 0) marquechainevivante(b, x, y);
      int32_t ab = 0, aw = 0;
      bilanmortsapres(b, ab, aw, cote, x, y);
      // The life test runs outside the opening or inside the window up to (x1 + 1, y1 + 1), for a
      // living stone with more than one liberty; the player also skips points to avoid.
      if ((estdebutpartie == 0 || (x1 != 0 && x <= x1 + 1 && y <= y1 + 1)) && pionsmorts[i] == 0 &&
          infochaines[i].libertes > 1 && (ordi || p.coupsaeviter[i] == 0)) {
        const int32_t mc =
            testviemontecarlo(listea, v, cote, f ? 1 : 0, b, m.separation[i], x, y, 3);
        // Adds the test's result, saturating at 255.
        m.invasiondefense[i] = octet(m.invasiondefense[i] + mc);
        bonuscoupureseparation(l, d1, listea, b, b0, x, y, m.separation[i], cote);
        if (ordi && v != 0 && pionsmorts[i] == 0) {
          const int32_t e = valeurpierrebord(masqueadverse, b, couleur, adversaire, x, y);
          if (e > m.invasiondefense[i]) m.invasiondefense[i] = octet(e);
        }
      }

      // B32 - B35: consolidation marks, kill and life counts.
      if (ordi && consolide != 0)
        marqueconsolidation(p.consolidation, b, couleur, adversaire, x, y);
      int32_t k = 0;
      bool vie = false;
      // E.g. black with 2 white stones dead before and 5 after: `testtue` 3 and `k` 9.
      const int32_t tuesapres = couleur == noir ? aw : ab, tuesavant = couleur == noir ? nw : nb;
      const int32_t mortsapres = couleur == noir ? ab : aw, mortsavant = couleur == noir ? nb : nw;
      if (tuesapres > tuesavant) {
        m.testtue[i] = octet(tuesapres - tuesavant);
        k = 3 * (tuesapres - tuesavant);
        ++tuesvies;
      }
      // Own stones saved: the life value counts them and one more move is known to kill or save.
      if (mortsapres < mortsavant) {
        m.testvit[i] = octet(mortsavant - mortsapres);
        vie = true;
        ++tuesvies;
      }
      if (ordi) {
        maxcritereordi3 = std::max<int32_t>(maxcritereordi3, m.testtue[i]);
        maxcritereordi2 = std::max<int32_t>(maxcritereordi2, m.testvit[i]);
      } else {
        maxcriterejoueur2 = std::max<int32_t>(maxcriterejoueur2, m.testvit[i]);
      }
      // The option flag notes that some move kills or revives; the record keeps its counts,
      // which the strength and territory criteria read.
      if (optioncriteresparcamp != 0 &&
          (r.comptemorts > 0 || r.compteinvasion > 0 || r.mortsfortif > 0 || r.vivantsfortif > 0))
        optioncriteresparcamp = 0;
      r.valeurvit = vie ? m.testvit[i] : 0;
      r.valeurtue = k > 0 ? m.testtue[i] : 0;
      // Counts own stones that the computer's criterion had dead and this move keeps alive.
      if (!ordi && vie && m.testvit[i] > maxcriterejoueur3) {
        int32_t vivants = 0;
        for (int32_t q = 0; q < 361; ++q)
          if (b[q] == couleur && pionsmortscritereordi[q] != 0 && pionsmorts[q] == 0) ++vivants;
        maxcriterejoueur3 = std::max(maxcriterejoueur3, vivants);
      }

      // B36: the seki re-check of a one-stone killing move.
      recontrolesekiunepierre(b, r, m.mortsanalyse[i], l, ravives, m.testtue[i], m.faitmort[i],
                              prises, v, ordi, couleur, adversaire, x, y);

      // B37 - B41: terms of the move and the self-atari penalty.
      const bool vivante = pionsmorts[i] == 0;
      if (vivante && infochaines[i].libertes > 1) {
        const int32_t avant = k;
        bonusprisecertainevoisine(b, k, couleur, s20 ? 1 : 0, 1, x, y);
        // The bonus alone is scaled: from `k` 0 a bonus of 2 becomes 10, while a kill value
        // already in `k` keeps the bonus unscaled.
        if (avant == 0) k *= 5;
      }
      // A lone stone deep in enemy ground that neither kills nor saves is counted dead.
      if (vivante && k == 0 && m.testvit[i] == 0 && infochaines[i].pierres == 1 &&
          pierreisoleeenzoneennemie(b, 3, x, y))
        pionsmorts[i] = 1;
      if (procedurefinpartie != 0 || p.declenchementfin != 0)
        bonuspierreenzoneadverse(b, k, couleur, 0, x, y, ordi ? p.faiblesse[i] : 1);
      if (prises == 0 && m.faitmort[i] <= 0) {
        const uint8_t libs = infochaines[i].libertes;
        // Self-atari without gain: one liberty and no unmarked dead enemy among the eight
        // neighbours, or two liberties caught by a ladder while the change count is below 100.
        if ((libs == 1 && !voisin8ennemimortnonmarque(b, x, y, d1)) ||
            (libs == 2 && change < 100 && detectesca(b, 1, x, y))) {
          m.testtue[i] = 0;
          bonusbase = -1000;
          k = -1000;
          if (ordi && p.faiblesse[i] == 0 && m.testvit[i] == 0) p.coupsaeviter[i] = 1;
        }
      }
      // The computer also avoids a stone that dies without capturing, killing, saving or covering
      // a weakness.
      if (ordi && pionsmorts[i] != 0 && prises == 0 && m.testtue[i] == 0 && k == 0 &&
          m.testvit[i] == 0 && p.faiblesse[i] == 0)
        p.coupsaeviter[i] = 1;

      // B42: the computer's territorial reading of the move.
      if (ordi) {
        // An opening move on the first two lines with no opponent stone in its window is skipped.
        const bool basouverture = estdebutpartie != 0 &&
                                  (x < 3 || x > n - 2 || y < 3 || y > n - 2) &&
                                  !fenetrecontientcouleur2(b, 1, x, y, adversaire);
        const bool rien = v == 0 && !f && k <= 0 && m.testtue[i] == 0 && m.testvit[i] == 0 &&
                          !horszonecouleur(adversaire, b, x, y);
        if (!basouverture && !rien) {
          const TCarte d2 = pionsmorts;
          // The re-read from `l` runs unless the strategy is not 1 and the move kills on a point
          // that is neither opponent territory nor opponent influence.
          if (!(strategiecourante != 1 && m.testtue[i] > 0 && carteterritoire[i] != adversaire &&
                carteinfluence[i] != adversaire)) {
            pionsmorts = l;
            pierreisoleemorte(b, x, y);
            int32_t regions = 0;
            statutchaine2(regions, b, prises, x, y, 1, v, couleur);
            int32_t seki = 0;
            detectseki(seki, l, b, 0);
            marquepierresseulesmortes(b, x, y);
            oteravives();
            if (v != 0 && pionsmorts[i] != 0 && l[i] == 0) marquechainevivante(b, x, y);
          }
          analysecriterespoint(l, consolide, v2, couleur, adversaire, b, p.gainconsolidation[i],
                               p.flou[i], influence, x, y, noirsinfluence, blancsinfluence,
                               valeurconsolidation, vie ? 1 : 0);
          // The re-read served only this analysis; the dead map goes back to its state before it.
          pionsmorts = d2;
        }
      }

      // B43: the cost of a self-atari, by the answer that takes the stone.
      coutautoatari(b, x, y, couleur, adversaire, prises);

      // B44: the candidate entry.
      if (const int32_t e = entreeparcamp(s, b, bonusbase, couleur, x, y); e != 0) {
        // E.g. kill value 20, `k` 9, no capture and a margin of 4 score 33; a self-atari's
        // negative `prises` lowers it.
        s.score[e] = m.faitmort[i] + k + prises + marge(b, couleur, p.declenchementfin, x, y);
        if (ordi) testmodejoseki(x, y);
        // A kill that costs the stone still gets 50.
        if (m.faitmort[i] > 0 && pionsmorts[i] != 0) s.score[e] += 50;
        if (p.declenchementfin != 0) s.score[e] += prises + margeregions(b, couleur);
      }
      // The board is restored only after scoring, so each score sees the answer to a self-atari.
      b = b0;
    }

  // The caller gets the scores in move order, before the ranking reorders them.
  if (scores != nullptr) *scores = s;
  // Nothing was placed: no ranking and no pass decision.
  if (s.n == 0) return;
  // Only the player's pass, which runs after the computer's, gathers the maxima over both sides'
  // candidate points.
  if (!ordi) {
    for (int32_t q = 0; q < 361; ++q) {
      if (b[q] != vide) continue;
      for (int32_t a = 0; a < 2; ++a) {
        const bool marque = a == 0 ? pointscandidatsordi[q] != 0 : pointscandidatsjoueur[q] != 0;
        if (!marque) continue;
        const TAnalysePoint& r = (a == 0 ? analysesparpointordi : analysesparpointjoueur)[q];
        if (r.comptemorts > 0) {
          maxcritereordi1 = std::max(maxcritereordi1, r.comptemorts);
          maxcritereordi4 = std::max(maxcritereordi4, std::min(r.comptemorts, r.valeurtue));
        }
        if (r.compteinvasion > 0) {
          maxcritereordi1 = std::max(maxcritereordi1, r.compteinvasion);
          maxcritereordi4 = std::max(maxcritereordi4, std::min(r.compteinvasion, r.valeurvit));
        }
        maxcriterejoueur4 = std::max({maxcriterejoueur4, r.valeurtue, r.valeurvit});
        maxcriterejoueur1 = std::max({maxcriterejoueur1, r.mortsfortif, r.vivantsfortif});
      }
    }
  }
  classementparcamp(s, cote, parscore, extras, tuesvies, p.declenchementfin, candidats,
                    meilleurscoupsjoueur);
}

// Acts only on a stone that took nothing and has one liberty. The opponent plays that liberty, and
// `prises` becomes -(stones taken) - 10 * (stones flagged dead) - 1. E.g. taking 3 with one
// flagged dead gives -3 - 10 - 1 = -14.
void coutautoatari(TPlateau& b, int32_t x, int32_t y, uint8_t couleur, uint8_t adversaire,
                   int32_t& prises) {
  if (prises != 0 || infochaines[indice(x, y)].libertes != 1) return;
  TListeCoords<361> libertes;
  TCarte vus = cartezero;
  listelibertesdelachaine(b, libertes, vus, x, y, 0);
  if (libertes.nombre() != 1) return;
  const TPoint lib = libertes[1];
  TListeCaptures reponse;
  jouecoupdessai(reponse, b, lib.x, lib.y, adversaire, couleur);
  // The answer was refused: no cost and the board is unchanged.
  if (b[indice(lib.x, lib.y)] != adversaire) return;
  int32_t mortes = 0;
  for (int32_t c = 1; c <= reponse.nombre(); ++c)
    if (reponse[c].mort != 0) ++mortes;
  prises = -reponse.nombre() - 10 * mortes - 1;
  majinfochainesautourdupoint(b, reponse.nombre(), lib.x, lib.y);
}

// Returns the new 1-based entry, or 0 when all 361 slots are used.
int32_t entreeparcamp(TScoresParcamp& s, TPlateau& b, int32_t bonusbase, uint8_t couleur, int32_t x,
                      int32_t y) {
  if (s.n >= 361) return 0;
  const int32_t e = ++s.n;
  const int32_t i = indice(x, y);
  s.point[e] = TPoint{x, y};
  s.bonus[e] = bonusbase;
  // Area and low-stone terms apply only when the point still holds a living own stone with more
  // than one liberty, which a self-atari answer may have taken.
  if (b[i] == couleur && pionsmorts[i] == 0 && infochaines[i].libertes > 1) {
    bonusregionvide(b, s.bonus[e], couleur, couleur, x, y, 3);
    bonuspierrebasse(b, s.bonus[e], couleur, x, y);
  }
  return e;
}

// Values capture points of the `joueur` chains for the computer's kill map. Each chain is read
// once, and an atari with an escape adds its stones to that capture point. Points already positive
// keep their value.
void valeurprisesavantfuite(TCarteEntiers& faitmortordi, const TPlateau& goban, uint8_t joueur) {
  // The stones each capture point takes (one move may take several such chains).
  TCarteEntiers prises = cartenulleentiers;
  TCarte vus = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != joueur || vus[i] != 0) continue;
      // Marks the whole chain as seen, so a chain is counted once whichever stone is met first.
      marquelachaine(goban, vus, x, y, 0);
      TPoint liberte{};
      int32_t pierres = 0;
      if (atariavecechappee(goban, x, y, &liberte, &pierres))
        prises[indice(liberte.x, liberte.y)] += pierres;
    }
  for (int32_t i = 0; i < 361; ++i)
    if (prises[i] > 0 && faitmortordi[i] <= 0) faitmortordi[i] = 20 * prises[i] + 10;
}

}  // namespace moteur
