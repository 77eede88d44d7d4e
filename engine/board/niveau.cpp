// Effective level and machine speed.

#include "engine/board/niveau.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"

namespace moteur {

namespace {

// Times a fixed benchmark, turns the elapsed time and the time budget into a level from 1 to 10,
// and sets the search depths, widths and switches from that level. compteurms reads an installed
// clock if there is one, else the steady clock in milliseconds. mesurevitesseordi times bancdessai
// between two readings and maps time per move times speed through niveaupourvitesse.
// fixeniveaureel calls it, caps the level by budget, board size, game stage and configured level,
// then writes the shared search globals; counting mode instead forces a fixed strong setting.
std::function<uint32_t()>& horlogecourante() {
  static std::function<uint32_t()> horloge;
  return horloge;
}

// Depths and widths per level 1..10.
struct TParametresNiveau {
  int32_t profondeurlecturecapture, largeurlecture, profondeurlecture, profondeurrecherche;
};
// Row k holds the values for level k + 1, read at index niveau - 1.
constexpr std::array<TParametresNiveau, 10> parametresniveau{{
    {4, 1, 6, 4},
    {4, 2, 8, 6},
    {4, 2, 8, 6},
    {6, 3, 9, 8},
    {6, 3, 10, 8},
    {6, 3, 11, 10},
    {8, 3, 12, 10},
    {8, 4, 12, 10},
    {10, 4, 13, 12},
    {10, 5, 14, 12},
}};

// The benchmark: a fixed 9 x 9 pattern played with the chain table, each chain marked.
void bancdessai() {
  static TPlateau goban;
  static TCarte carte;
  static TListeCoords<361> captures;
  const auto effacecoin = [] {
    for (int32_t x = 1; x <= 9; ++x)
      for (int32_t y = 1; y <= 9; ++y) infochaines[indice(x, y)] = infochainevide;
  };
  // Each round starts from an empty board and clears the 9 x 9 corner of the chain table, since
  // jouecoupmajlibertes updates that table as it plays.
  for (int32_t tour = 0; tour < 1200; ++tour) {
    goban = gobanvide;
    carte = cartezero;
    effacecoin();
    for (int32_t x = 1; x <= 9; ++x)
      for (int32_t y = 1; y <= 9; ++y) {
        const bool impair = (x + y) % 2 == 1;
        const uint8_t c = ((x < 5 && impair) || (x >= 5 && !impair)) ? noir : blanc;
        jouecoupmajlibertes(captures, goban, x, y, c, static_cast<uint8_t>(1 - c));
        if (goban[indice(x, y)] != vide)
          marquelachainevaleur(goban, carte, static_cast<uint8_t>(x + y), x, y, 0);
      }
    // Cleared once more after the last round so the chain table does not keep the benchmark
    // stones.
    effacecoin();
  }
}

void tracecoef(double coef) {
  const auto entier = static_cast<int64_t>(coef);
  // The tenths are truncated, not rounded: 2.37 is traced as "2,3".
  const auto dixieme = static_cast<int64_t>((coef - static_cast<double>(entier)) * 10.0);
  tracedebug("coef vitesse ordi : " + std::to_string(entier) + "," + std::to_string(dixieme) +
             " niveauavtmodif=" + std::to_string(niveaureel));
}

// Returns the level of the first threshold above e: 12 gives 5, since 11 <= 12 < 14; 220 or more
// gives 10.
int32_t niveaupourvitesse(double e) {
  constexpr std::array<std::pair<double, int32_t>, 9> seuils{
      {{2, 1}, {6, 2}, {8, 3}, {11, 4}, {14, 5}, {20, 6}, {60, 7}, {110, 8}, {220, 9}}};
  for (const auto& [seuil, niveau] : seuils)
    if (e < seuil) return niveau;
  return 10;
}

}  // namespace

uint32_t compteurms() {
  // An installed clock always takes precedence over the system clock.
  if (const auto& horloge = horlogecourante()) return horloge();
  using namespace std::chrono;
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void remplacehorloge(std::function<uint32_t()> horloge) { horlogecourante() = std::move(horloge); }

void mesurevitesseordi() {
  const uint32_t t0 = compteurms();
  bancdessai();
  const uint32_t ecoule = compteurms() - t0;  // unsigned: a wrapped counter still subtracts
  // A run too fast to measure gives level 10 at once and skips the trace.
  if (ecoule == 0) {
    niveaureel = 10;
    return;
  }
  // 100 over the milliseconds: a 50 ms benchmark gives 2.0, so faster machines get larger
  // coefficients.
  const double coef = 100.0 / ecoule;
  if (tempsdisponible >= 0) {
    // With a negative budget the level is left as it was; only the trace follows.
    if (tempsdisponible == 0 || (tempsdisponible <= 60 && coupsrestants != 1)) {
      niveaureel = 1;
      return;
    }
    double t;
    if (coupsrestants > 0) {
      t = static_cast<double>(tempsdisponible) / coupsrestants;
    } else {
      const int32_t n = taille();
      if (nombredecoups <= 0) {
        int32_t pierres = 0;
        for (int32_t x = 1; x <= n; ++x)
          for (int32_t y = 1; y <= n; ++y) pierres += gobanpartie[indice(x, y)] != vide;
        nombredecoups = pierres;
      }
      // About 80% of the points are taken as played moves. On 19 x 19 with 40 moves played, 361 *
      // 80 / 100 = 288, 288 - 40 = 248 remain, and m = 124 moves share the budget; m is never
      // below 5.
      const int32_t restants = n * n * 80 / 100 - nombredecoups;
      const int32_t m = std::max(restants, 10) / 2;
      t = static_cast<double>(tempsdisponible) / m;
    }
    // With one or two moves left, the time per move is cut by a third before mapping.
    if (coupsrestants > 0 && coupsrestants < 3 && niveaureel > 1) t /= 1.5;
    niveaureel = niveaupourvitesse(t * coef);
  }
  tracecoef(coef);
}

void fixeniveaureel() {
  mesurevitesseordi();
  // A level of 0 from the measurement is read as 7.
  int32_t niveau = niveaureel == 0 ? 7 : niveaureel;

  const int32_t n = taille();
  const bool budget60 = tempsdisponible >= 60 && coupsrestants != 1;
  // On boards of 17 or more, while 25 moves or fewer are played, the level is capped at 5 outside
  // counting mode.
  if (niveau > 5 && modecomptage != 1 && tempsdisponible >= 0 && n >= 17 && nombredecoups <= 25)
    niveau = 5;
  // Budgets of 60 to 120 cap at 3, up to 180 at 4, up to 300 at 5; each cap only lowers.
  if (niveau > 3 && budget60 && tempsdisponible <= 120) niveau = 3;
  if (niveau > 4 && budget60 && tempsdisponible <= 180) niveau = 4;
  if (niveau > 5 && budget60 && tempsdisponible <= 300) niveau = 5;
  // The configured level can only lower the result, never raise it.
  if (configpartie.niveau >= 1 && configpartie.niveau <= 10 && configpartie.niveau < niveau)
    niveau = configpartie.niveau;
  niveaureel = niveau;
  tracedebug("niveau reel=" + std::to_string(niveaureel));

  // Counting mode returns here, so none of the level-based settings below apply.
  if (modecomptage == 1) {
    niveaureel = std::max(niveaureel, 7);
    tablecaptureactive = tablelectureactive = 1;
    niveauaumoins3 = testprojetactif = optionbordureterritoire = 1;
    margeevaluation = 1;
    profondeurlecturecapture = 8;
    largeurlecture = 3;
    profondeurlecture = 12;
    profondeurrecherche = 10;
    largeurtesttue = 2;
    rayoninfluence = 5;
    return;
  }

  if (niveau <= 4) {
    tablecaptureactive = tablelectureactive = 0;
    profondeurlimite = 4;
  } else {
    tablecaptureactive = tablelectureactive = 1;
    profondeurlimite = n < 13 ? 5 : 4;
    if (niveau > 10) profondeurlimite = 6;
  }
  largeurtesttue = niveau == 10 ? 3 : 2;
  niveauaumoins3 = niveau >= 3;
  testprojetactif = niveau >= 4;
  optionbordureterritoire = niveau >= 3;
  if (niveau >= 3)
    margeevaluation = 1;
  else if (niveau == 2)
    margeevaluation = 10;
  else if (niveau == 1)
    margeevaluation = 20;
  rayoninfluence = niveau == 1 ? 3 : 5;
  // The table fills the depths only for levels 1 to 10; other levels keep the previous values.
  if (niveau >= 1 && niveau <= 10) {
    const TParametresNiveau& p = parametresniveau[static_cast<size_t>(niveau - 1)];
    profondeurlecturecapture = p.profondeurlecturecapture;
    largeurlecture = p.largeurlecture;
    profondeurlecture = p.profondeurlecture;
    profondeurrecherche = p.profondeurrecherche;
  }
}

}  // namespace moteur
