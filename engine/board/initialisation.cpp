// The per-move set-up. The order of the steps matters in two places: the level step reads
// the move count the entry left before it is cleared, and it uses the neighbour table built
// just before it. Each global is reset once: the counters and switches in fixedrapeaux, the
// maps and tables below, the other subsystems' state in their registered resets.

#include "engine/board/initialisation.h"

#include <algorithm>
#include <vector>

#include "engine/board/etat.h"
#include "engine/board/niveau.h"
#include "engine/board/verification.h"

namespace moteur {

namespace {

struct TReinitialisationRangee {
  TRangReinitialisation rang;
  TReinitialisation reinitialisation;
};

// Kept sorted by rank, each rank in order of registration.
std::vector<TReinitialisationRangee>& reinitialisations() {
  static std::vector<TReinitialisationRangee> liste;
  return liste;
}

// The per-request switches (the privileged colour and the strategy neutral, the readings and
// criteria that are on by default on, every other flag off), the maxima and counters of the
// criteria and readings at zero, the hash history empty.
void fixedrapeaux() {
  couleurprivilegiee = 2;
  strategiecourante = 2;
  autoriselectureliaison = 1;
  evaluationprofondeactive = 1;
  optioncriteresparcamp = 1;
  autorisesurvie = 1;
  drapeaupassecapture = 1;
  for (uint8_t* d :
       {&passesstatut,         &coupbasetrouve,        &hashzonecalcule,   &evaluationprofonde,
        &cachelectureactif,    &lectureconnexionfaite, &lectureincomplete, &drapeauinvasion,
        &capturebudgetdepasse, &lecturebudgetdepasse,  &gagneafond,        &fortificationurgente,
        &sansfortification,    &consolidationfaite,    &attaqueafond,      &yadudanger,
        &testprojetretenu,     &finpartieencours,      &modejoseki,        &affichagedebugactif,
        &drapeauouverture,     &peudevidesennemi})
    *d = 0;
  for (int32_t* v : {&maxcritereordi1,      &maxcritereordi2,        &maxcritereordi3,
                     &maxcritereordi4,      &maxcritereordi5,        &maxcritereordi6,
                     &maxcriterejoueur1,    &maxcriterejoueur2,      &maxcriterejoueur3,
                     &maxcriterejoueur4,    &maxcriterejoueur5,      &maxcriterejoueur6,
                     &maxcoupureordi,       &maxcoupurejoueur,       &maxempechecoupure,
                     &maxfortification,     &maxfortificationjoueur, &maxinvasion,
                     &maxinvasionordi,      &maxinvasionjoueur,      &maxsurvie,
                     &maxlecturelocaleordi, &maxlecturelocalejoueur, &coupforcemin,
                     &tentativeinvasion,    &coupspecialtrouve,      &procedurefinpartie,
                     &etatfinpartie,        &etatterritoireflou,     &etatstatutchaines,
                     &ecartterritoire,      &ecartconsolidation,     &seuilstatutchaine,
                     &hashzonelecture,      &compteurdebug,          &noeudsdecision,
                     &noeudslecturelocale})
    *v = 0;
  resteterritoire = {0, 0};
  historiquehash[0] = 0;
}

// The four orthogonal neighbours on the board, in the order (x+1,y), (x,y-1), (x-1,y), (x,y+1).
void construitvoisins(int32_t x, int32_t y, int32_t n) {
  TListeVoisins& l = tablevoisins[indice(x, y)];
  l.vide();
  if (x < n) l.ajoute(x + 1, y);
  if (y > 1) l.ajoute(x, y - 1);
  if (x > 1) l.ajoute(x - 1, y);
  if (y < n) l.ajoute(x, y + 1);
}

// A neighbour list as indexes, in its order.
template <class Points>
void copieindices(const Points& points, TVoisinsIndices& indices) {
  indices = TVoisinsIndices{};
  for (const TPoint& p : points)
    indices.i[static_cast<size_t>(indices.nombre++)] = static_cast<int16_t>(indice(p.x, p.y));
}

// The eight surrounding points; each kind of point has its own order.
void construithuitvoisins(int32_t x, int32_t y, int32_t n) {
  TListeVoisins8& l = tablehuitvoisins[indice(x, y)];
  l.vide();
  const auto met = [&](std::initializer_list<TPoint> points) {
    for (const TPoint& p : points) l.ajoute(p.x, p.y);
  };
  if (n < 2) return;
  const bool haut = x == 1, bas = x == n, gauche = y == 1, droite = y == n;
  if (haut && gauche)
    met({{2, 1}, {2, 2}, {1, 2}});
  else if (haut && droite)
    met({{2, n}, {2, n - 1}, {1, n - 1}});
  else if (bas && droite)
    met({{n, n - 1}, {n - 1, n - 1}, {n - 1, n}});
  else if (bas && gauche)
    met({{n - 1, 1}, {n - 1, 2}, {n, 2}});
  else if (gauche)
    met({{x + 1, 1}, {x + 1, 2}, {x, 2}, {x - 1, 2}, {x - 1, 1}});
  else if (droite)
    met({{x + 1, n}, {x + 1, n - 1}, {x, n - 1}, {x - 1, n - 1}, {x - 1, n}});
  else if (haut)
    met({{1, y - 1}, {2, y - 1}, {2, y}, {2, y + 1}, {1, y + 1}});
  else if (bas)
    met({{n, y - 1}, {n - 1, y - 1}, {n - 1, y}, {n - 1, y + 1}, {n, y + 1}});
  else
    met({{x + 1, y},
         {x + 1, y - 1},
         {x, y - 1},
         {x - 1, y - 1},
         {x - 1, y},
         {x - 1, y + 1},
         {x, y + 1},
         {x + 1, y + 1}});
}

}  // namespace

bool enregistrereinitialisation(TRangReinitialisation rang, TReinitialisation reinitialisation) {
  std::vector<TReinitialisationRangee>& liste = reinitialisations();
  const auto apres = std::upper_bound(
      liste.begin(), liste.end(), rang,
      [](TRangReinitialisation r, const TReinitialisationRangee& e) { return r < e.rang; });
  liste.insert(apres, {rang, reinitialisation});
  return true;
}

bool enregistrereinitialisation(TReinitialisation reinitialisation) {
  return enregistrereinitialisation(TRangReinitialisation::autres, reinitialisation);
}

void initialisationavantcoup() {
  // Every loop below is bounded by the size: keep it on the 19 x 19 grid whatever came in.
  VERIFIEMOTEUR(configpartie.taille >= 1 && configpartie.taille <= 19, "board size out of range");
  configpartie.taille = std::clamp(configpartie.taille, 1, 19);
  const int32_t n = configpartie.taille;

  // Counters, switches and per-request values start from their defaults (fixedrapeaux lists
  // them), so that two identical requests read identically; the colours come from the entry.
  compteurslecture = {0, 0};
  compteurslecture2 = {0, 0};
  fixedrapeaux();
  couleurordi = couleurajouer;
  couleurjoueur = couleurordi == 1 ? 0 : 1;

  // The working board is the game position; the readings play their trial moves on it.
  gobancourant = gobanpartie;
  coupnul = TPoint{0, 0};

  // The special moves the driver finds during a request, and the empty chain-table entry.
  tablecoupsspeciaux.fill(TPoint{0, 0});
  infochainevide = TInfoChaine{0, 0};

  // The templates the routines copy from, and the per-point maps and records an earlier
  // request may have filled, over the whole grid (a smaller board must not read what a larger
  // one left); the distance to the edge on the board.
  cartezero.fill(0);
  cartenulle.fill(0);
  cartenulleentiers.fill(0);
  cartenulleentiers2.fill(0);
  carteuns.fill(1);
  gobanvide.fill(vide);
  infochainesvides.fill(TInfoChaine{0, 0});
  for (TCarte* c : {&carteterritoire, &carteinfluence, &carteterritoiresauvee, &carteparcampsauvee1,
                    &carteparcampsauvee2, &cartecouleur3})
    c->fill(vide);
  pionsmorts.fill(0);
  carteyeux.fill(0);
  pointsdubord.fill(0);
  groupesconnexes.fill(TAppartenanceGroupe{});
  grandsgroupes.fill(TAppartenanceGroupe{});
  for (TPoint& p : resultatscaptureparpoint) p.x = 0;
  for (auto& moitie : cachelectureparpoint)
    for (TCacheLecture& cache : moitie) cache[0].valeur = 0;
  distanceaubord.fill(0);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      distanceaubord[indice(x, y)] = static_cast<uint8_t>(std::min({x - 1, n - x, y - 1, n - y}));

  // The remaining maps of this subsystem, copied from the templates just set; then the state
  // of every other subsystem through its registered reset, by rank.
  drapeauxko = cartenulleentiers;
  pionsmortsstatutgroupes = cartezero;
  for (auto& moitie : tablelecturetactique)
    for (TCarte& carte : moitie) carte = cartezero;
  for (TCarte* c : {&pointscandidatsordi, &pointscandidatsjoueur, &faiblesordi, &faiblesjoueur,
                    &cartenullelecture, &marquesvoisinsfaibles})
    *c = cartezero;
  for (TCarteEntiers* c : {&statutchainesentiers, &statutchainesentiers2, &regionsterritoirea,
                           &regionsterritoireb, &cartedebugaffichage})
    *c = cartenulleentiers;
  for (const TReinitialisationRangee& r : reinitialisations()) r.reinitialisation();

  // The corner blocks of the territory estimate.
  zonesdecoin.fill(0);
  if (n > 4)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if ((x <= 4 || x >= n - 3) && (y <= 4 || y >= n - 3)) zonesdecoin[indice(x, y)] = 1;

  // The edge points.
  for (int32_t k = 1; k <= n; ++k) {
    pointsdubord[indice(1, k)] = pointsdubord[indice(n, k)] = 1;
    pointsdubord[indice(k, 1)] = pointsdubord[indice(k, n)] = 1;
  }

  // The neighbour tables of this size; points off the board get empty lists, so that no list
  // left from a larger board is ever read.
  for (TListeVoisins& l : tablevoisins) l.vide();
  for (TListeVoisins8& l : tablehuitvoisins) l.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      construitvoisins(x, y, n);
      construithuitvoisins(x, y, n);
    }
  for (int32_t i = 0; i < 361; ++i) {
    copieindices(tablevoisins[i].points(), tablevoisinsindices[i]);
    copieindices(tablehuitvoisins[i].points(), tablehuitvoisinsindices[i]);
  }

  // The level and its search parameters, from the move count as the entry left it and with
  // the neighbour tables just built.
  fixeniveaureel();

  // The entry recounts the moves as it replays them.
  nombredecoups = 0;
}

}  // namespace moteur
