/*
 * Checks the board set-up: neighbour tables and their index forms, edge distances, edge points and
 * corner zones for several board sizes, and that moving to a smaller board leaves nothing of a
 * larger one. It also checks that initialisationavantcoup puts back every piece of state a
 * request's analyses change, with a byte snapshot compared before and after. It then drives the
 * level rules through a substituted clock and a trace hook, and last checks the order in which
 * registered resets run. Each test calls prepare with a board size before reading the global
 * tables, since they depend on it.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/moteur.h"
#include "tests/engine/board/preparation.h"

namespace moteur {
namespace {

using essai::prepare;

// Copies entries 1 to nombre out of the list, which is indexed from 1.
std::vector<TPoint> points(const TListe liste) {
  std::vector<TPoint> v;
  for (int32_t k = 1; k <= liste.nombre(); ++k) v.push_back(liste[k]);
  return v;
}

TEST(Initialisation, NeighbourTablesOnNineteen) {
  prepare(19);
  // The order is (x+1,y), (x,y-1), (x-1,y), (x,y+1), with off-board points dropped and the rest
  // kept in order.
  EXPECT_EQ(points(tablevoisins[indice(10, 10)]),
            (std::vector<TPoint>{{11, 10}, {10, 9}, {9, 10}, {10, 11}}));
  EXPECT_EQ(points(tablevoisins[indice(1, 10)]), (std::vector<TPoint>{{2, 10}, {1, 9}, {1, 11}}));
  EXPECT_EQ(points(tablevoisins[indice(19, 19)]), (std::vector<TPoint>{{19, 18}, {18, 19}}));
  EXPECT_EQ(points(tablevoisins[indice(1, 1)]), (std::vector<TPoint>{{2, 1}, {1, 2}}));
  EXPECT_EQ(points(tablevoisins[indice(10, 19)]),
            (std::vector<TPoint>{{11, 19}, {10, 18}, {9, 19}}));
}

TEST(Initialisation, EightNeighbourOrders) {
  prepare(9);
  struct Cas {
    int x, y;
    std::vector<TPoint> attendus;
  };
  // Edge and corner points list only their on-board neighbours as one unbroken run around the
  // point, so consecutive entries stay adjacent; the cases fix both the first entry and the
  // direction.
  const Cas cas[] = {
      {5, 5, {{6, 5}, {6, 4}, {5, 4}, {4, 4}, {4, 5}, {4, 6}, {5, 6}, {6, 6}}},
      {5, 1, {{6, 1}, {6, 2}, {5, 2}, {4, 2}, {4, 1}}},
      {5, 9, {{6, 9}, {6, 8}, {5, 8}, {4, 8}, {4, 9}}},
      {1, 5, {{1, 4}, {2, 4}, {2, 5}, {2, 6}, {1, 6}}},
      {9, 5, {{9, 4}, {8, 4}, {8, 5}, {8, 6}, {9, 6}}},
      {1, 1, {{2, 1}, {2, 2}, {1, 2}}},
      {1, 9, {{2, 9}, {2, 8}, {1, 8}}},
      {9, 9, {{9, 8}, {8, 8}, {8, 9}}},
      {9, 1, {{8, 1}, {8, 2}, {9, 2}}},
  };
  for (const Cas& c : cas)
    EXPECT_EQ(points(tablehuitvoisins[indice(c.x, c.y)]), c.attendus) << c.x << "," << c.y;
}

TEST(Initialisation, NothingBeyondANineByNineBoard) {
  // Preparing 19 x 19 first shows that no table keeps values from a larger board.
  prepare(19);  // a larger board first: nothing of it may stay
  prepare(9);
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y) {
      const int i = indice(x, y);
      if (x <= 9 && y <= 9) {
        // The distance to the nearest edge, counting from 0 on the edge itself; on 19 x 19, (3,7)
        // gives 2.
        EXPECT_EQ(distanceaubord[i], std::min({x - 1, 9 - x, y - 1, 9 - y}));
        EXPECT_EQ(pointsdubord[i], (x == 1 || x == 9 || y == 1 || y == 9) ? 1 : 0);
        for (const TPoint& p : points(tablevoisins[i])) EXPECT_TRUE(p.x <= 9 && p.y <= 9);
        for (const TPoint& p : points(tablehuitvoisins[i])) EXPECT_TRUE(p.x <= 9 && p.y <= 9);
      } else {
        EXPECT_EQ(distanceaubord[i], 0);
        EXPECT_EQ(pointsdubord[i], 0);
        EXPECT_EQ(tablevoisins[i].nombre(), 0);
        EXPECT_EQ(tablehuitvoisins[i].nombre(), 0);
      }
    }
  prepare(19);
  EXPECT_EQ(distanceaubord[indice(10, 10)], 9);
  EXPECT_EQ(distanceaubord[indice(1, 7)], 0);
  EXPECT_EQ(distanceaubord[indice(3, 7)], 2);
}

// The index forms are what the hot loops read: after a change of size they must list the very
// points of the coordinate tables, in their order, and nothing left from the larger board.
TEST(Initialisation, IndexTablesFollowTheCoordinateTablesAcrossSizes) {
  // The index form holds nombre valid entries from position 0 in i.
  const auto indices = [](const TVoisinsIndices& v) {
    return std::vector<int>(v.i.begin(), v.i.begin() + v.nombre);
  };
  const auto depuispoints = [](const std::vector<TPoint>& v) {
    std::vector<int> r;
    for (const TPoint& p : v) r.push_back(indice(p.x, p.y));
    return r;
  };
  // The sizes shrink, grow and shrink again, so both directions of change are covered.
  for (const int taillegoban : {19, 9, 13, 9}) {
    prepare(taillegoban);
    for (int i = 0; i < 361; ++i) {
      EXPECT_EQ(indices(tablevoisinsindices[i]), depuispoints(points(tablevoisins[i])))
          << taillegoban << " at " << i;
      EXPECT_EQ(indices(tablehuitvoisinsindices[i]), depuispoints(points(tablehuitvoisins[i])))
          << taillegoban << " at " << i;
    }
  }
  // On 9 x 9, (9, 5) has no neighbour (10, 5) any more, though 19 x 19 gave it one.
  EXPECT_EQ(indices(tablevoisinsindices[indice(9, 5)]),
            (std::vector<int>{indice(9, 4), indice(8, 5), indice(9, 6)}));
}

TEST(Initialisation, CornerZones) {
  const auto compte = [] {
    int total = 0;
    for (uint8_t v : zonesdecoin) total += v;
    return total;
  };
  prepare(4);
  // 4 x 4 has no corner zone; from 5 to 8 every point is in one.
  EXPECT_EQ(compte(), 0);
  for (int n = 5; n <= 8; ++n) {
    prepare(n);
    EXPECT_EQ(compte(), n * n) << n;
  }
  prepare(9);
  // On 9 x 9 the middle row and column, 9 + 9 - 1 = 17 points, are outside every zone.
  EXPECT_EQ(compte(), 81 - 17);
  for (int k = 1; k <= 9; ++k) {
    EXPECT_EQ(zonesdecoin[indice(5, k)], 0);
    EXPECT_EQ(zonesdecoin[indice(k, 5)], 0);
  }
  prepare(19);
  // On 19 x 19 there are 64 zone points, with (4,16) inside and (5,16) outside.
  EXPECT_EQ(compte(), 64);
  EXPECT_EQ(zonesdecoin[indice(4, 16)], 1);
  EXPECT_EQ(zonesdecoin[indice(5, 16)], 0);
  EXPECT_EQ(zonesdecoin[indice(16, 16)], 1);
}

TEST(Initialisation, Colours) {
  // The computer's colour follows couleurajouer; the player's is the other one, and 1 when
  // couleurajouer is 2.
  const struct { uint8_t ajouer, ordi, joueur; } cas[] = {{0, 0, 1}, {1, 1, 0}, {2, 2, 1}};
  for (const auto& c : cas) {
    prepare(19);
    couleurajouer = c.ajouer;
    initialisationavantcoup();
    EXPECT_EQ(couleurordi, c.ordi);
    EXPECT_EQ(couleurjoueur, c.joueur);
  }
}

// The bytes of the state a set-up decides (the chain table is the entry's to rebuild).
std::vector<uint8_t> instantane() {
  // Takes raw bytes of whole objects; for the group tables, caches and capture results only the
  // listed fields enter the comparison.
  std::vector<uint8_t> octets;
  const auto ajoute = [&](const auto& objet) {
    const auto* p = reinterpret_cast<const uint8_t*>(&objet);
    octets.insert(octets.end(), p, p + sizeof(objet));
  };
  ajoute(gobancourant);
  ajoute(gobanvide);
  ajoute(cartezero);
  ajoute(cartenulle);
  ajoute(cartenulleentiers);
  ajoute(cartenulleentiers2);
  ajoute(carteuns);
  ajoute(infochainesvides);
  ajoute(tablevoisins);
  ajoute(tablehuitvoisins);
  ajoute(pointsdubord);
  ajoute(distanceaubord);
  ajoute(zonesdecoin);
  for (const TCarte* c : {&pionsmorts, &carteterritoire, &carteinfluence, &carteterritoiresauvee,
                          &carteparcampsauvee1, &cartecouleur3, &carteyeux,
                          &pionsmortsstatutgroupes, &pointscandidatsordi, &pointscandidatsjoueur,
                          &faiblesordi, &faiblesjoueur, &cartenullelecture, &marquesvoisinsfaibles})
    ajoute(*c);
  for (const TCarteEntiers* c : {&drapeauxko, &statutchainesentiers, &statutchainesentiers2,
                                 &regionsterritoirea, &regionsterritoireb, &cartedebugaffichage})
    ajoute(*c);
  for (const auto* groupes : {&groupesconnexes, &grandsgroupes})
    for (const TAppartenanceGroupe& g : *groupes)
      ajoute(g.numero), ajoute(g.nombre), ajoute(g.couleur);
  for (const TPoint& p : resultatscaptureparpoint) ajoute(p.x);
  for (const auto& moitie : cachelectureparpoint)
    for (const TCacheLecture& c : moitie) ajoute(c[0].valeur);
  ajoute(tablelecturetactique);
  ajoute(tablecoupsspeciaux);
  ajoute(historiquehash[0]);
  for (uint8_t v :
       {couleurordi, couleurjoueur, couleurprivilegiee, strategiecourante, autoriselectureliaison,
        evaluationprofondeactive, optioncriteresparcamp, autorisesurvie, drapeaupassecapture,
        passesstatut, coupbasetrouve, lectureincomplete, capturebudgetdepasse, lecturebudgetdepasse,
        modejoseki, affichagedebugactif, tablelectureactive, tablecaptureactive})
    ajoute(v);
  for (int32_t v :
       {maxcritereordi1,         maxcriterejoueur6,  maxsurvie,           coupforcemin,
        etatfinpartie,           seuilstatutchaine,  compteurdebug,       noeudsdecision,
        noeudslecturelocale,     resteterritoire[0], resteterritoire[1],  compteurslecture[0],
        compteurslecture2[1],    nombredecoups,      niveaureel,          profondeurlecturecapture,
        largeurlecture,          profondeurlecture,  profondeurrecherche, largeurtesttue,
        rayoninfluence,          margeevaluation,    profondeurlimite,    niveauaumoins3,
        optionbordureterritoire, testprojetactif})
    ajoute(v);
  return octets;
}

// Counts the runs of the reset this file registers below.
int reinitialisationsvues = 0;

TEST(Initialisation, TwoSetUpsInARowLeaveTheSameState) {
  // Static, so the reset is registered only once however often the test runs.
  static const bool enregistre = enregistrereinitialisation([] { ++reinitialisationsvues; });
  ASSERT_TRUE(enregistre);
  TPlateau position;
  position.fill(vide);
  position[indice(4, 4)] = noir;
  position[indice(16, 16)] = blanc;
  prepare(19, &position);
  const int vues = reinitialisationsvues;
  // The state right after a full set-up on a position with two stones.
  const std::vector<uint8_t> premier = instantane();

  // What a request's analyses leave behind.
  pionsmorts[indice(4, 4)] = 1;
  carteterritoire.fill(noir);
  drapeauxko[7] = 5;
  tablelecturetactique[1][20][30] = 1;
  cachelectureparpoint[0][100][0].valeur = 42;
  groupesconnexes[3] = TAppartenanceGroupe{4, 5, 0};
  tablevoisins[indice(5, 5)].vide();
  gobancourant[0] = blanc;
  maxsurvie = 99;
  autorisesurvie = 0;
  noeudsdecision = 12345;
  historiquehash[0] = 3;
  profondeurlecture = 1;

  niveaureel = 7;
  initialisationavantcoup();
  // Each initialisationavantcoup runs the registered resets once more.
  EXPECT_EQ(reinitialisationsvues, vues + 1);  // the other subsystems' resets ran too
  // The chain table is left out of the snapshot and is rebuilt here, as the entry has to do.
  calculeinfochaines(gobancourant);
  EXPECT_TRUE(instantane() == premier);
}

TEST(Initialisation, MoveCountIsClearedAfterTheLevelStep) {
  prepare(19);
  nombredecoups = 40;
  initialisationavantcoup();
  EXPECT_EQ(nombredecoups, 0);
}

// ---------------------------------------------------------------------------
// The level rules, with a clock that reports a chosen benchmark time.

struct HorlogeChoisie {
  // The clock gives 5000 on even calls and 5000 + ecoule on odd ones, so each pair of readings
  // measures ecoule; the counter sits in a shared_ptr so every copy of the function shares the
  // count.
  explicit HorlogeChoisie(uint32_t ecoule) {
    auto appels = std::make_shared<int>(0);
    remplacehorloge([appels, ecoule] { return 5000u + (((*appels)++ % 2) ? ecoule : 0u); });
  }
  // An empty function puts the usual clock back.
  ~HorlogeChoisie() { remplacehorloge({}); }
};

std::vector<std::string> lignes;
void garde(std::string_view ligne) { lignes.emplace_back(ligne); }

struct CasNiveau {
  const char* nom;
  uint32_t ecoule;
  int32_t temps, restants, coups, niveauutilisateur, taille;
  uint8_t comptage;
  int32_t attendu;
};

TEST(Niveau, RulesWithAChosenClock) {
  // Fields: benchmark time, time budget (-1 for none), moves left, moves played, user level, board
  // size, final count flag, expected level.
  const CasNiveau cas[] = {
      {"no budget, user level 7", 50, -1, 0, 0, 7, 19, 0, 7},
      {"budget 0", 1, 0, 0, 0, 7, 19, 0, 1},
      {"budget of 60 with moves left", 1, 60, 5, 0, 7, 19, 0, 1},
      {"budget of 60 for the last move", 1, 60, 1, 30, 7, 19, 0, 7},
      {"budget 90, slow machine", 100, 90, 0, 10, 7, 19, 0, 1},
      {"budget 90, fast machine, capped at 3", 5, 90, 0, 10, 7, 19, 0, 3},
      {"early moves on a big board are capped at 5", 1, 500, 0, 10, 10, 19, 0, 5},
      {"later moves are not", 1, 500, 0, 30, 10, 19, 0, 10},
      {"small boards are not", 1, 500, 0, 10, 10, 13, 0, 10},
      {"budget 150 caps at 4", 1, 150, 0, 30, 10, 19, 0, 4},
      {"budget 250 caps at 5", 1, 250, 0, 30, 10, 19, 0, 5},
      {"clock that does not move: 10, then the user's level", 0, -1, 0, 0, 4, 19, 0, 4},
      {"clock that does not move, no user level", 0, -1, 0, 0, 0, 19, 0, 10},
      {"final count at least 7", 50, -1, 0, 0, 1, 19, 1, 7},
  };
  for (const CasNiveau& c : cas) {
    SCOPED_TRACE(c.nom);
    prepare(c.taille);
    HorlogeChoisie horloge(c.ecoule);
    configpartie.niveau = c.niveauutilisateur;
    niveaureel = c.niveauutilisateur;
    tempsdisponible = c.temps;
    coupsrestants = c.restants;
    nombredecoups = c.coups;
    modecomptage = c.comptage;
    initialisationavantcoup();
    EXPECT_EQ(niveaureel, c.attendu);
  }
}

TEST(Niveau, SpeedLevelBeforeTheCapAndTheTrace) {
  prepare(19);
  HorlogeChoisie horloge(5);
  lignes.clear();
  crochettrace = garde;
  configpartie.niveau = 7;
  niveaureel = 7;
  tempsdisponible = 90;
  coupsrestants = 0;
  nombredecoups = 10;
  initialisationavantcoup();
  crochettrace = nullptr;
  // coef 20, 278 moves left, m = 139: e = 90 / 139 * 20, about 12.9, is level 5.
  ASSERT_EQ(lignes.size(), 2u);
  // Consistent with a coefficient of 100 over the benchmark time: 100 / 5 = 20 here, 100 / 30 =
  // 3.3 below; it is written with a decimal comma.
  EXPECT_EQ(lignes[0], "coef vitesse ordi : 20,0 niveauavtmodif=5");
  // The budget of 90 then caps the level at 3, as in the case "budget 90, fast machine" above.
  EXPECT_EQ(lignes[1], "niveau reel=3");

  HorlogeChoisie autre(30);  // coef 3.33...
  lignes.clear();
  crochettrace = garde;
  // With no budget the level before change stays at the user's 7.
  tempsdisponible = -1;
  niveaureel = 7;
  initialisationavantcoup();
  crochettrace = nullptr;
  ASSERT_EQ(lignes.size(), 2u);
  EXPECT_EQ(lignes[0], "coef vitesse ordi : 3,3 niveauavtmodif=7");
}

TEST(Niveau, ParametersOfTheLevel) {
  HorlogeChoisie horloge(50);
  // Sets both the configured and the actual level so the level rules start from the same value.
  const auto fixe = [](int32_t niveau, int32_t taille, uint8_t comptage) {
    prepare(taille);
    configpartie.niveau = niveau;
    niveaureel = niveau;
    modecomptage = comptage;
    initialisationavantcoup();
  };
  fixe(7, 19, 0);
  EXPECT_EQ(tablelectureactive, 1);
  EXPECT_EQ(tablecaptureactive, 1);
  EXPECT_EQ(profondeurlecturecapture, 8);
  EXPECT_EQ(largeurlecture, 3);
  EXPECT_EQ(profondeurlecture, 12);
  EXPECT_EQ(profondeurrecherche, 10);
  EXPECT_EQ(profondeurlimite, 4);
  EXPECT_EQ(rayoninfluence, 5);

  fixe(7, 9, 0);
  EXPECT_EQ(profondeurlimite, 5);  // small boards search one level deeper

  fixe(2, 19, 0);
  // Levels 2 and 3 share their depths and widths; only the evaluation margin and the level-3 flag
  // differ.
  const int32_t d2[] = {profondeurlecturecapture, largeurlecture, profondeurlecture,
                        profondeurrecherche};
  EXPECT_EQ(margeevaluation, 10);
  EXPECT_EQ(niveauaumoins3, 0);
  EXPECT_EQ(tablelectureactive, 0);
  fixe(3, 19, 0);
  const int32_t d3[] = {profondeurlecturecapture, largeurlecture, profondeurlecture,
                        profondeurrecherche};
  EXPECT_EQ(margeevaluation, 1);
  EXPECT_EQ(niveauaumoins3, 1);
  EXPECT_EQ(std::memcmp(d2, d3, sizeof d2), 0);

  fixe(1, 19, 0);
  EXPECT_EQ(margeevaluation, 20);
  EXPECT_EQ(rayoninfluence, 3);
  EXPECT_EQ(largeurlecture, 1);

  fixe(10, 19, 0);
  EXPECT_EQ(largeurtesttue, 3);
  EXPECT_EQ(largeurlecture, 5);

  // The final count: at least 7, fixed parameters, profondeurlimite left as it was.
  profondeurlimite = 99;
  configpartie.niveau = 1;
  niveaureel = 1;
  modecomptage = 1;
  initialisationavantcoup();
  EXPECT_EQ(niveaureel, 7);
  EXPECT_EQ(profondeurlimite, 99);
  EXPECT_EQ(profondeurlecture, 12);
  EXPECT_EQ(largeurtesttue, 2);
  // Back to the normal mode so later tests do not run as a final count.
  modecomptage = 0;
}

TEST(Niveau, BenchmarkLeavesTheCornerOfTheChainTableCleared) {
  prepare(19);
  // Every cell starts as {3, 1} so the test can see which cells the benchmark clears.
  infochaines.fill(TInfoChaine{3, 1});
  mesurevitesseordi();
  for (int x = 1; x <= 19; ++x)
    for (int y = 1; y <= 19; ++y)
      EXPECT_EQ(infochaines[indice(x, y)],
                (x <= 9 && y <= 9) ? TInfoChaine{} : (TInfoChaine{3, 1}));
}

}  // namespace
}  // namespace moteur

namespace moteur {
namespace {

// Records the order in which the resets registered below run.
std::vector<std::string> ordrevu;

// Resets run by rank, whatever the order of registration: here the choice's is registered
// first, the foundation's last, and one without a rank in between.
TEST(Initialisation, RegisteredResetsRunByRankThenInOrderOfRegistration) {
  // Static, so the five resets are registered once; && stops at the first registration that fails.
  static const bool enregistre =
      enregistrereinitialisation(TRangReinitialisation::choix,
                                 [] { ordrevu.push_back("choix"); }) &&
      enregistrereinitialisation([] { ordrevu.push_back("sans rang"); }) &&
      enregistrereinitialisation(TRangReinitialisation::lecture,
                                 [] { ordrevu.push_back("lecture 1"); }) &&
      enregistrereinitialisation(TRangReinitialisation::lecture,
                                 [] { ordrevu.push_back("lecture 2"); }) &&
      enregistrereinitialisation(TRangReinitialisation::plateau,
                                 [] { ordrevu.push_back("plateau"); });
  ASSERT_TRUE(enregistre);
  // Cleared after registration, so only the runs caused by prepare are recorded.
  ordrevu.clear();
  prepare(9);
  // Plateau first, then lecture, then choix, equal ranks in order of registration, and resets
  // without a rank last.
  EXPECT_EQ(ordrevu,
            (std::vector<std::string>{"plateau", "lecture 1", "lecture 2", "choix", "sans rang"}));
}

}  // namespace
}  // namespace moteur
