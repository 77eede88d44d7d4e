// The per-move set-up. The order of the steps matters in two places: the level step reads
// the move count the entry left before it is cleared, and it uses the neighbour table built
// just before it.

#include "engine/board/initialisation.h"

#include <algorithm>
#include <vector>

#include "engine/board/etat.h"
#include "engine/board/niveau.h"
#include "engine/board/verification.h"

namespace moteur {

namespace {

std::vector<TReinitialisation>& reinitialisations() {
  static std::vector<TReinitialisation> liste;
  return liste;
}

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

bool enregistrereinitialisation(TReinitialisation reinitialisation) {
  reinitialisations().push_back(reinitialisation);
  return true;
}

void initialisationavantcoup() {
  // Every loop below is bounded by the size: keep it on the 19 x 19 grid whatever came in.
  VERIFIEMOTEUR(configpartie.taille >= 1 && configpartie.taille <= 19, "board size out of range");
  configpartie.taille = std::clamp(configpartie.taille, 1, 19);
  const int32_t n = configpartie.taille;

  // 1. Counters, flags and values; the colours.
  compteurslecture = {0, 0};
  compteurslecture2 = {0, 0};
  fixedrapeaux();
  couleurordi = couleurajouer;
  couleurjoueur = couleurordi == 1 ? 0 : 1;

  // 2. The working board.
  gobancourant = gobanpartie;
  coupnul = TPoint{0, 0};

  // 3.
  tablecoupsspeciaux.fill(TPoint{0, 0});
  strategiecourante = 2;
  compteurdebug = noeudsdecision = noeudslecturelocale = 0;
  infochainevide = TInfoChaine{0, 0};

  // 4. Templates and per-point records over the whole grid, the edge distance on the board.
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

  // 5. The remaining maps, and the state of the other subsystems.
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
  for (TReinitialisation r : reinitialisations()) r();

  // 6. The corner blocks.
  zonesdecoin.fill(0);
  if (n > 4)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if ((x <= 4 || x >= n - 3) && (y <= 4 || y >= n - 3)) zonesdecoin[indice(x, y)] = 1;

  // 7. The edges.
  for (int32_t k = 1; k <= n; ++k) {
    pointsdubord[indice(1, k)] = pointsdubord[indice(n, k)] = 1;
    pointsdubord[indice(k, 1)] = pointsdubord[indice(k, n)] = 1;
  }

  // 8. The neighbour tables; points off the board get empty lists, so that no list left from
  // a larger board is ever read.
  for (TListeVoisins& l : tablevoisins) l.vide();
  for (TListeVoisins8& l : tablehuitvoisins) l.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      construitvoisins(x, y, n);
      construithuitvoisins(x, y, n);
    }

  // 9.
  compteurdebug = noeudsdecision = noeudslecturelocale = 0;

  // 10. The level, from the move count as the entry left it.
  fixeniveaureel();

  // 11. The entry recounts the moves as it replays them.
  nombredecoups = 0;
}

}  // namespace moteur
