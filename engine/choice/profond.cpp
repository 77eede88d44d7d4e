// The deepest level of the move search: every candidate is played, the dead stones brought up
// to date, the move terms and a static score of the position added, and the best value for the
// colour to move kept, with cut-offs against the shallower levels.

#include <algorithm>

#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/etat.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/voisins.h"
#include "engine/choice/etat.h"
#include "engine/choice/noeud.h"
#include "engine/choice/recherche.h"
#include "engine/reading/course.h"
#include "engine/reading/etat.h"
#include "engine/reading/misajourmorts.h"
#include "engine/reading/relectures.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"
#include "engine/strength/evaluation.h"
#include "engine/territory/ajustementsreponse.h"
#include "engine/territory/bilanschemin.h"
#include "engine/territory/candidats.h"
#include "engine/territory/etat.h"
#include "engine/territory/termesparcamp.h"
#include "engine/territory/termesposition.h"
#include "engine/territory/termestactiques.h"
#include "engine/territory/termesterritoire.h"

namespace moteur {

namespace {

// Index of a point as int32_t for the maps, and as size_t (below) for the per-level arrays.
inline int32_t ip(const TPoint& p) { return indice(p.x, p.y); }
inline size_t is(const TPoint& p) { return static_cast<size_t>(indice(p.x, p.y)); }

// A ko retaken on the path, judged against the dead maps after the reply and the computer's next
// move, or the criteria maps for a pass among them (or a line too short). Kept out of line: the
// node loop is large enough already.
[[gnu::noinline]] void bonusdecisifduchemin(const TContexteRecherche& c, int32_t d,
                                            int32_t& valeur) {
  // Paths shorter than 2 or 3 moves give a pass in the missing slot. When both slots are passes,
  // there is nothing to judge.
  const TPoint deuxieme = d >= 2 ? c.cheminrecherche[2] : TPoint{};
  const TPoint troisieme = d >= 3 ? c.cheminrecherche[3] : TPoint{};
  if (deuxieme.x == 0 && troisieme.x == 0) return;
  // When the reply is a pass, the criterion dead map of the player stands in for the dead map
  // after that reply. The same holds for the computer's next move in `b`. For example, at d = 2,
  // `b` is always pionsmortscritereordi.
  const TCarte& a =
      deuxieme.x != 0 ? c.pionsmortsaprescoupjoueur[is(deuxieme)] : pionsmortscriterejoueur;
  const TCarte& b =
      troisieme.x != 0 ? c.pionsmortsaprescoupordi[is(troisieme)] : pionsmortscritereordi;
  bonusdecisifchemin(a, b, c.prisesparniveau, 20, d, valeur, c.koparniveau, c.cheminrecherche,
                     c.plateaurecherche, c.ordi);
}

// The first cut-off bound: the entry value of the nearest shallower level of the mover whose
// parent tried more than one candidate.
int32_t bornecoupure(const TContexteRecherche& c, int32_t d, bool ordi) {
  // ±12027 means there is no bound, and it disables the cut-off tests in the node loop.
  const int32_t depart = ordi ? 12027 : -12027;
  // Only levels of the same mover are visited (d, d-2, ... down to 2), including this level's
  // entry, which is stored just before the call. For example, at d = 6 with
  // coupsessayesparniveau[5] = 1 and [3] = 4, the bound is valeursparniveau[4].
  for (int32_t k = d; k >= 2; k -= 2) {
    const int32_t v = c.valeursparniveau[static_cast<size_t>(k)];
    if (c.coupsessayesparniveau[static_cast<size_t>(k - 1)] > 1 &&
        (ordi ? v <= depart : v >= depart))
      return v;
  }
  return depart;
}

// B: the deepest list.
void listedeplusprofonde(TContexteRecherche& c, TListeCoords<301>& liste, TCarte& listes, int32_t d,
                         uint8_t joueur, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         const TPoint& pointko) {
  TPlateau& goban = c.plateaurecherche;
  const bool ordi = joueur == c.ordi;
  const auto ajoutevidedanszone = [&](const TPoint& p) {
    if (p.x != 0 && goban[ip(p)] == vide && zonecoupsjoues[ip(p)] != 0)
      ajoutesiplace(liste, p.x, p.y);
  };
  // At shallow depth or in the endgame procedure, the life-or-death points are used, limited to
  // empty points in the played-move zone. Deeper, the depth-2 chain list is used without the zone
  // test.
  if (d <= 2 || procedurefinpartie != 0) {
    for (int32_t k = 1; k <= c.listevieoumort.nombre(); ++k)
      ajoutevidedanszone(c.listevieoumort[k]);
  } else {
    for (int32_t k = 1; k <= c.listechaineprofondeur2.nombre(); ++k) {
      const TPoint p = c.listechaineprofondeur2[k];
      if (p.x != 0 && goban[ip(p)] == vide) ajoutesiplace(liste, p.x, p.y);
    }
  }
  TCarte travail;
  // The kill tests of the mover's map add their moves to the list. `travail` is scratch.
  testtue(1, ordi ? c.cartes.testtueordi : c.cartes.testtuejoueur, travail, goban, c.plateauracine,
          liste, joueur, x1, y1, x2, y2, pointko);
  // Two passes just before this level leave only the pass, so the line ends here.
  if (d > 2 && c.cheminrecherche[static_cast<size_t>(d - 1)].x == 0 &&
      c.cheminrecherche[static_cast<size_t>(d - 2)].x == 0)
    liste.vide();
  // The pass is always there, so that the level always gets a value.
  ajoutepasse(liste);
  // The dead map at level entry, before any candidate. The take-back restores it, and the
  // self-atari test and bonuspierresmortes compare against it.
  c.pionsmortsparniveau[static_cast<size_t>(d)] = pionsmorts;
  if (c.secondepasse != 0 && (d <= 4 || niveaureel >= 9))
    for (int32_t k = 1; k <= c.candidatsprofonds.nombre(); ++k) {
      const TPoint p = c.candidatsprofonds[k];
      if (p.x != 0 && goban[ip(p)] == vide && !liste.pleine()) ajoutecoup(p.x, p.y, liste);
    }
  // `listes` marks listed points with 1. The node loop sets a point to 2 once it has been tried.
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x != 0) listes[ip(liste[k])] = 1;
  // For the player only, zone points are added where the player's kill test or the computer's life
  // test exceeds 1.
  if (!ordi) {
    const int32_t n = taille();
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (zonecoupsjoues[i] == 0 || goban[i] != vide || listes[i] != 0) continue;
        if (c.cartes.testtuejoueur[i] > 1 || c.cartes.testvitordi[i] > 1) {
          listes[i] = 1;
          ajoutesiplace(liste, x, y);
        }
      }
  }
  remontecoupdunautreniveau(listes, goban, c.meilleurscoupsparniveau, liste, d, 1);
  const TPoint racine = c.cheminrecherche[1];
  // At d <= 4, on the player's move with a live computer stone at the root, the root chain's
  // liberties and weak neighbours are marked. mortsapresprofond then reads the root tactically
  // only for a player move on this map.
  if (c.drapeaudefense > 0 && d <= 4 && estpierre(goban, racine) && !ordi && !pointmort(racine) &&
      goban[ip(racine)] == c.ordi) {
    c.cartedefense4 = cartezero;
    chainemarquelibertesetvoisinsfaibles(goban, c.cartedefense4, racine.x, racine.y, 0);
  }
}

}  // namespace

int32_t mortsapresprofond(TContexteRecherche& c, const TInfoChaines& chaines, int32_t d,
                          uint8_t joueur, int32_t x1, int32_t y1) {
  TPlateau& goban = c.plateaurecherche;
  const size_t sd = static_cast<size_t>(d);
  const TPoint m = c.cheminrecherche[sd];
  const TPoint racine = c.cheminrecherche[1];
  // The readings start with the other side: only the ko the move took restricts its first
  // move, not the one the node received (that one bound the mover).
  const TPoint kolecture = kopris(c.capturesparniveau[sd], m);
  // Nonzero on return when pionsmorts was changed and must be restored from the level's saved map.
  int32_t restaure = 0;
  // A move updates the dead stones around it and around the same side's previous move (path slot d
  // - 2). A pass rereads only the chain at (x1, y1).
  if (m.x != 0)
    misajourmortsaprescoup2(c.cheminrecherche, c.capturesparniveau, chaines, goban, restaure, d, 5,
                            profondeurlecture - d, m.x, m.y, x1, y1, c.cheminrecherche[sd - 2].x,
                            c.cheminrecherche[sd - 2].y, c.largeurboucle, 5, kolecture);
  else
    relitchaine(joueur, goban, restaure, profondeurlecture - d, x1, y1, c.largeurboucle);
  const auto racineordivivante = [&] {
    return estpierre(goban, racine) && goban[ip(racine)] == c.ordi && !pointmort(racine);
  };
  // When the neighbour reading was not done and a link is pending, a live computer root chain is
  // counted dead.
  if (lecturevoisinesfaite == 0 && relieenattente != 0 && racineordivivante()) {
    marquechainemorte(goban, racine.x, racine.y);
    restaure = 1;
  }
  if (d <= 4) {
    uint8_t lu = 0;
    // lu = 1 tells relitchainesdugroupe that the root was already read tactically. Its mode is 0
    // up to depth 3 and 2 at depth 4.
    if (c.drapeaudefense > 0 && racineordivivante() &&
        (joueur == c.ordi || (m.x != 0 && c.cartedefense4[ip(m)] == 1))) {
      lu = 1;
      if (lecturetactique(goban, racine.x, racine.y, profondeurlecture, c.largeurboucle, joueur,
                          kolecture)) {
        marquechainemorte(goban, racine.x, racine.y);
        restaure = 1;
      }
    }
    relitchainesdugroupe(goban, joueur, profondeurlecture, c.largeurboucle, racine.x, racine.y,
                         c.cheminrecherche[2].x, c.cheminrecherche[2].y, lu, d <= 3 ? 0 : 2,
                         restaure, kolecture);
  }
  return restaure;
}

namespace {

// C12: the root move's own terms at the deepest level.
void termesracineprofonds(TContexteRecherche& c, uint8_t joueur, int32_t& valeur) {
  TPlateau& goban = c.plateaurecherche;
  const TPoint racine = c.cheminrecherche[1];
  if (!estpierre(goban, racine)) return;
  const int32_t r = ip(racine);
  const TCartesCriteres& cr = c.cartes;
  const bool morte = pionsmorts[r] != 0;
  // A dead root on an isolated chain loses its made-dead value, even for class 1.
  if (c.chaineisolee != 0 && morte) valeur -= cr.faitmortordi[r];
  if (c.classegote[r] == 1) return;
  const int32_t f = cr.flou[r];
  // The blur term needs a value above 4, but 5 is spared on a computer-influence point. The
  // integer cut is f * 4 / 5, so f = 7 costs 5.
  if (etatterritoireflou > 0 && morte && f > 4 && !(carteinfluence[r] == c.ordi && f == 5)) {
    const bool applique = etatterritoireflou == 1 ||
                          (etatterritoireflou == 2 && cr.testtueordi[r] != 0) ||
                          (etatterritoireflou == 3 && cartejosekientiers[r] > 0);
    if (applique) valeur -= f * 4 / 5;
  }
  const int32_t t = c.menaceterritoire;
  // A living root that is not of class 3 earns 5 per threat unit (t = 3 gives 15). After a player
  // move, it earns this only when it has no dead neighbour and the tactical reading fails.
  if (t > 0 && c.classegote[r] != 3 && !morte) {
    if (joueur == c.ordi)
      valeur += 5 * t;
    else if (!pointouvoisinmort(goban, c.joueur, racine.x, racine.y) &&
             !lecturetactique(goban, racine.x, racine.y, 11, 3, c.joueur, coupnul))
      valeur += 5 * t;
  }
}

}  // namespace

void evaluationnoeudsprofonds(int32_t& resultat, int32_t valeur, int32_t profondeur, uint8_t joueur,
                              uint8_t adversaire, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                              TPoint& pointko) {
  TContexteRecherche& c = contexterecherche;
  TPlateau& goban = c.plateaurecherche;
  // The depth is held below profondeursrecherche, so deeper calls share the last level's slots.
  const int32_t d = std::min(profondeur, profondeursrecherche - 1);
  const size_t sd = static_cast<size_t>(d);
  const bool ordi = joueur == c.ordi;

  // A. Entry.
  c.valeursparniveau[sd] = resultat;
  TCarte listes = cartezero;
  const int32_t borne = bornecoupure(c, d, ordi);
  // The played-move zone is the whole board at depth 2 and the path's neighbourhood at depths 3
  // and 4. Deeper, or in the endgame procedure, it stays as it was.
  if (procedurefinpartie == 0) {
    if (d == 2)
      zonecoupsjoues = carteuns;
    else if (d == 3 || d == 4)
      marquevoisinagecoupsjoues(goban, c.cheminrecherche, d, 1);
  }
  // `valeur` is put back to this value after each candidate, so the terms of one move never reach
  // the next.
  const int32_t valeurentree = valeur;
  int32_t evalues = 0;
  // The chain data at entry. It is copied back into infochaines before each candidate and is
  // passed to the trial move.
  const TInfoChaines chaines = infochaines;

  TListeCoords<301> liste;
  listedeplusprofonde(c, liste, listes, d, joueur, x1, y1, x2, y2, pointko);
  // The count of stones in atari is taken only up to depth 3; deeper it is 0.
  const int32_t enatari = d > 3 ? 0 : pierresenatari(goban, joueur);
  const TPoint racine = c.cheminrecherche[1];

  int32_t meilleur = resultat;
  for (int32_t index = 1; index <= liste.nombre() && abandonrecherche == 0; ++index) {
    const TPoint m = liste[index];
    if (pointko.x != 0 && m == pointko) continue;
    c.capturesparniveau[sd].vide();
    infochaines = chaines;
    int32_t scoreavant = 0, prises = 0;
    if (m.x != 0) {
      listes[ip(m)] = 2;
      // The line-territory score before the move. The move's gain is the difference after it.
      scoreavant = scorelignesterritoire(goban, m.x, m.y, 3, d, c.ordi);
      prises = pierrescapturees(chaines, goban, m.x, m.y, adversaire);
    }
    TCoupDessai essai(c.capturesparniveau[sd], goban, m.x, m.y, joueur, adversaire, &chaines);
    // A move the rules refuse is skipped and not counted. A pass is always played.
    if (m.x != 0 && !essai.pose()) continue;
    const TListeCaptures& captures = c.capturesparniveau[sd];
    c.prisesparniveau[sd] = captures.nombre();
    c.cheminrecherche[sd] = m;
    // `evalues` counts moves actually played, and the first of them always sets the best value.
    ++evalues;
    int32_t restaure = mortsapresprofond(c, chaines, d, joueur, x1, y1);

    // The status of the position after the move.
    TCarte statut = pionsmorts;
    // The two flags bracket the status, seki and eye-space readings, with active off only during
    // statutchaine2.
    evaluationprofondeactive = 0;
    evaluationprofonde = 1;
    int32_t regions = 0;
    statutchaine2(regions, goban, c.prisesparniveau[sd], m.x, m.y, 1, 1, joueur);
    if (regions != 0) restaure = 1;
    evaluationprofondeactive = 1;
    detectseki(restaure, statut, goban, 0);
    analyseespacesyeux(goban, statut, m.x, m.y);
    evaluationprofonde = 0;

    const TPoint deuxieme = c.cheminrecherche[2];
    if (d == 4 && estpierre(goban, deuxieme) && c.cartes.fourchettejoueur[ip(deuxieme)] > 0)
      malusvoisinmort(c.cartes.fourchettejoueur[ip(deuxieme)], deuxieme.x, deuxieme.y, m.x, m.y,
                      goban, valeur, c.ordi, c.joueur);
    termesracineprofonds(c, joueur, valeur);

    // The terms of the path.
    bonusvaleurscoupsprecedents(goban, valeur, c.cartes.separationordi, c.cartes.separationjoueur,
                                c.ordi, c.cheminrecherche);
    const int32_t invasion = c.resultatinvasion;
    if (invasion != 0 && racine.x != 0)
      ajustereponseinvasionjoueur(goban, c.classegote, valeur, c.cartes.iajoueur[ip(racine)],
                                  joueur, adversaire, c.ordi, c.joueur, c.prisesparniveau[1],
                                  derniercoup.x, derniercoup.y, racine.x, racine.y, invasion);
    const bool racineordivivante =
        estpierre(goban, racine) && goban[ip(racine)] == c.ordi && !pointmort(racine);
    if (c.menaceattente > 0 && !ordi && racineordivivante)
      bonuspierresrelieesautour(goban, c.menaceattente, valeur, c.ordi, c.classegote[ip(racine)],
                                c.cartes.survieordi[ip(racine)],
                                c.cartes.fortificationordi[ip(racine)], racine.x, racine.y);
    bonusregionmarquee(goban, valeur, joueur, c.ordi);
    if (procedurefinpartie == 0) {
      bonusbordureterritoire(c.territoirecoup, coupnul, c.drapeauxboucle, d, c.cheminrecherche,
                             goban, valeur, c.ordi, joueur, 1, c.coupracinemort);
      if (racine.x != 0)
        bonusanalysecoup(valeur, goban, c.ordi, c.joueur, c.coupavantajusteur, racine.x, racine.y);
    }

    // A self-atari that captures nothing costs its owner dearly, unless it kills a neighbour.
    if (m.x != 0 && infochaines[ip(m)].libertes == 1 && captures.nombre() == 0) {
      bool tue = false;
      const TListeVoisins& v = tablevoisins[ip(m)];
      for (int32_t j = 1; j <= v.nombre(); ++j) {
        const int32_t q = ip(v[j]);
        if (goban[q] == adversaire && pionsmorts[q] != 0 && c.pionsmortsparniveau[sd][q] == 0)
          tue = true;
      }
      const int32_t cout = procedurefinpartie != 0 || tue ? 8 : 2000;
      valeur += ordi ? -cout : cout;
    }
    bonuspierresmortes(goban, valeur, d, joueur, c.ordi, c.pionsmortsparniveau[sd],
                       c.pionsmortsparniveau[sd - 1], &c.capturesparniveau[sd]);
    if (m.x != 0 && procedurefinpartie == 0) {
      const bool mort = pionsmorts[ip(m)] != 0;
      if ((prises >= 1 && !mort) || (d <= 3 && captures.nombre() > 0))
        bonuspierresenatari(goban, valeur, d, prises, enatari, m.x, m.y, joueur, c.ordi);
      if (!mort) {
        if (d > 2) {
          bonusatarisanscontreprise(goban, valeur, c.ordi, prises, d, m.x, m.y);
          bonusesca(c.pionsmortsparniveau[sd], goban, valeur, c.ordi, prises, d, m.x, m.y);
        }
        valeur += scorelignesterritoire(goban, m.x, m.y, 3, d, c.ordi) - scoreavant;
        if (estfinpartie == 0) bonusdistancebord(goban, valeur, c.ordi, m.x, m.y);
        bonusregionvide(goban, valeur, joueur, c.ordi, m.x, m.y, 2);
        bonuspierrebasse(goban, valeur, c.ordi, m.x, m.y);
        bonusformepierre(goban, valeur, c.ordi, m.x, m.y);
      }
    }
    if (m.x != 0 && captures.nombre() > 0) {
      // Each captured stone is worth 10, or 8 when the first capture is flagged dead. For example,
      // 3 live stones give 30, counted for the computer and against the player.
      const int32_t gain = (captures[1].mort != 0 ? 8 : 10) * captures.nombre();
      valeur += ordi ? gain : -gain;
    }
    bonusdecisifduchemin(c, d, valeur);
    if (etatfinpartie == 1) bilanpertespierres(goban, statut, valeur);

    // The static score of the position.
    if (procedurefinpartie != 0) {
      termepionsenatari(valeur, goban, c.ordi, joueur);
      // From the computer's side whoever moved, as the last full level adds it (a score asked
      // for the mover would cancel that one).
      resultat = valeur + evalpositioncalcul(d, chemin(c), goban, c.ordi, c.ordi);
    } else {
      // The node's colour is the side to move next, the mover's opponent: a chain left in
      // atari weighs more when that side may take it.
      resultat = valeur + evalpionsetescaliers(goban, c.ordi, adversaire);
    }

    // Take-back.
    if (restaure != 0) pionsmorts = c.pionsmortsparniveau[sd];
    valeur = valeurentree;
    essai.reprend();

    // D: the best value for the mover, with cut-offs.
    const int32_t r = resultat;
    if (ordi) {
      // A computer line beating the threshold has its own path moves (levels 3, 5, ...) recorded
      // once each. The threshold then rises to r, so only better lines add more.
      if (niveaureel > 3 && c.coupsmeurtriersordi.ajoutes == 0 && m.x != 0 &&
          r > c.coupsmeurtriersordi.seuil && c.coupsessayesparniveau[1] > 1) {
        for (int32_t k = 3; k <= d; k += 2) {
          const TPoint p = c.cheminrecherche[static_cast<size_t>(k)];
          if (p.x == 0 || c.coupsmeurtriersordi.marques[ip(p)] != 0) continue;
          c.coupsmeurtriersordi.marques[ip(p)] = 1;
          ajoutesiplace(c.coupsmeurtriersordi.liste, p.x, p.y);
        }
        c.coupsmeurtriersordi.seuil = r;
      }
      // Cut-off: a value within margeevaluation of the bound ends the level at once with the bound
      // as its result, skipping the exit step.
      if (borne != 12027 && r + margeevaluation >= borne) {
        resultat = borne;
        c.meilleurscoupsparniveau[sd] = m;
        return;
      }
      if (evalues == 1 || r > meilleur) {
        meilleur = r;
        c.meilleurscoupsparniveau[sd] = m;
      }
    } else {
      if (niveaureel > 3 && m.x != 0 && c.coupsmeurtriersjoueur.ajoutes == 0 &&
          r < c.coupsmeurtriersjoueur.seuil && c.coupsessayesparniveau[2] > 1) {
        // The player's path moves sit on the even levels 4, 6, ... The threshold falls to r.
        for (int32_t k = 4; k <= d; k += 2) {
          const TPoint p = c.cheminrecherche[static_cast<size_t>(k)];
          if (p.x == 0 || c.coupsmeurtriersjoueur.marques[ip(p)] != 0) continue;
          c.coupsmeurtriersjoueur.marques[ip(p)] = 1;
          ajoutesiplace(c.coupsmeurtriersjoueur.liste, p.x, p.y);
        }
        c.coupsmeurtriersjoueur.seuil = r;
      }
      if (borne != -12027 && r - margeevaluation <= borne) {
        resultat = borne;
        c.meilleurscoupsparniveau[sd] = m;
        return;
      }
      if (evalues == 1 || r < meilleur) {
        meilleur = r;
        c.meilleurscoupsparniveau[sd] = m;
      }
    }
    // The rest of the list is reordered only while at least two candidates remain after this one.
    if (liste.nombre() - index >= 2)
      remontecoupdunautreniveau(listes, goban, c.meilleurscoupsparniveau, liste, d, index + 1);
  }

  // E. Exit.
  resultat = meilleur;
  const TPoint meilleurcoup = c.meilleurscoupsparniveau[sd];
  // On the first pass, the best reply found in the played zone is recorded as a refutation of the
  // root move.
  if (c.secondepasse == 0 && racine.x != 0 && meilleurcoup.x != 0 &&
      zonecoupsjoues[ip(meilleurcoup)] != 0)
    c.refutationsparcoup[static_cast<size_t>(ip(racine))][ip(meilleurcoup)] = 1;
}

}  // namespace moteur
