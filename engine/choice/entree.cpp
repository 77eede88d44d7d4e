// The Go engine's entries: the move request and the count request.

#include "engine/choice/entree.h"

#include <algorithm>
#include <utility>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/hachage.h"
#include "engine/board/hasard.h"
#include "engine/board/initialisation.h"
#include "engine/board/jeu.h"
#include "engine/board/ouverture.h"
#include "engine/board/regions.h"
#include "engine/board/trace.h"
#include "engine/choice/base99.h"
#include "engine/choice/comptage.h"
#include "engine/choice/etat.h"
#include "engine/choice/livres.h"
#include "engine/choice/pilote.h"
#include "engine/territory/etat.h"
#include "engine/territory/passe.h"

namespace moteur {

namespace {

// The copies of the caller's move list (12 kB: static storage).
THistoriqueCoups coupsrecus;

bool tailleacceptee(const TConfig& reglages) {
  return reglages.taille >= 1 && reglages.taille <= 19;
}

// An entry that puts a stone: a colour and a point of the board.
bool posepierre(const TCoupJoue& e) {
  const int32_t n = taille();
  return (e.couleur == blanc || e.couleur == noir) && e.x >= 1 && e.x <= n && e.y >= 1 && e.y <= n;
}

// The caller's settings as the engine reads them: a level outside 0..10 is brought to the
// nearest one (0 reads as 7).
TConfig reglagesmoteur(const TConfig& reglages) {
  TConfig r = reglages;
  r.niveau = std::clamp(r.niveau, 0, 10);
  return r;
}

// Opening-phase length by board size.
int32_t longueurouverture(int32_t n) {
  if (n >= 19) return 50;
  if (n >= 17) return 35;
  if (n >= 13) return 30;
  if (n >= 11) return 25;
  if (n >= 5) return 20;
  return 3;
}

// Replays the move list on the empty board: the position, the position before the last entry,
// the prisoners, the stones the last entry took and, under superko, the hashes of the last 21
// positions.
void rejouepartie(int32_t nombre) {
  nombredecoups = 0;
  passesconsecutives = 0;
  prisonniersnoir = prisonniersblanc = 0;
  gobanpartie = gobanvide;
  gobanavantderniercoup = gobanvide;
  historiquehash[0] = 0;
  const int32_t superko = configpartie.modesuperko;
  int32_t hash = 0;
  prisesderniercoup = 0;
  for (int32_t k = 1; k <= nombre; ++k) {
    const TCoupJoue e = coupsrecus[static_cast<size_t>(k)];
    ++nombredecoups;
    passesconsecutives = e.x == 0 && e.y == 0 ? passesconsecutives + 1 : 0;
    coupsdelapartie[static_cast<size_t>(nombredecoups)] = e;
    TListeChaine captures;
    const bool pierre = posepierre(e);
    if (pierre) {
      rejouecoupdelapartie(captures, gobanpartie, e.x, e.y, e.couleur,
                           e.couleur == noir ? blanc : noir);
      (e.couleur == noir ? prisonniersnoir : prisonniersblanc) += captures.nombre();
    }
    prisesderniercoup = captures.nombre();
    if (k == nombre - 1) gobanavantderniercoup = gobanpartie;
    if (superko > 1) {
      if (pierre && gobanpartie[indice(e.x, e.y)] == e.couleur)
        xorclepierre(hash, e.x, e.y, e.couleur);
      if (superko == 3) hash ^= clezobristtrait;
      for (int32_t j = 1; j <= captures.nombre(); ++j)
        xorclepierre(hash, captures[j].x, captures[j].y, e.couleur == noir ? blanc : noir);
      if (nombre - k <= 20 && historiquehash[0] < capacitehistoriquehash)
        historiquehash[static_cast<size_t>(++historiquehash[0])] = hash;
    }
  }
  coupsdelapartie[0].x = nombredecoups;
}

// The last and second-last stones played, as the context mode selects them. Entries that put
// no stone on the board are no context.
void coupscontexte(int32_t modecontexte) {
  const int32_t n = taille();
  derniercoup = TCoupJoue{0, 1, 1};
  avantderniercoup = TCoupJoue{0, n, n};
  if (modecontexte == 0) return;
  int32_t trouve = 0;
  for (int32_t k = nombredecoups; k >= 1; --k) {
    const TCoupJoue& e = coupsdelapartie[static_cast<size_t>(k)];
    if (e.x == 0) passesconsecutives = 1;
    if (e.x == 0 || !posepierre(e)) continue;
    derniercoup = e;
    trouve = k;
    break;
  }
  if (modecontexte != 2 || trouve <= 1) return;
  for (int32_t k = trouve - 1; k >= 1; --k) {
    const TCoupJoue& e = coupsdelapartie[static_cast<size_t>(k)];
    if (e.x == 0 || !posepierre(e)) continue;
    avantderniercoup = e;
    return;
  }
}

// The r-th point marked in `cartefuseki`, in row order.
TPoint pointfuseki(int32_t r) {
  const int32_t n = taille();
  int32_t vus = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (cartefuseki[indice(x, y)] != 0 && ++vus == r) return TPoint{x, y};
  return TPoint{};
}

// The whole-board book step of the first four moves: a candidate drawn from `cartefuseki`,
// dropped when its quarter is already taken while corners are still free, moved to a classic
// corner point when it is none. The book map is empty in this build, so it never chooses.
TPoint coupfuseki() {
  while (nombredecoups <= 4 && nombrecoupsfuseki > 0) {
    TPoint p = pointfuseki(nombrecoupsfuseki == 1 ? 1 : tirage(nombrecoupsfuseki));
    if (p.x == 0) return TPoint{};
    const auto abandonne = [&]() {
      cartefuseki[indice(p.x, p.y)] = 0;
      --nombrecoupsfuseki;
    };
    if (coinsoccupes == 0 && quartdeplateauoccupe(gobanpartie, p.x, p.y)) {
      tracedebug("suppression fuseki car prise de coins pas fini");
      abandonne();
      continue;
    }
    uint8_t garde = 1;
    if (corrigecoinfuseki(gobanpartie, garde, p)) {
      if (p.x == 0) continue;  // dropped; draw again
      tracedebug("modification prise de coin fuseki en 44");
    }
    if (gobanpartie[indice(p.x, p.y)] != vide) {
      abandonne();
      continue;
    }
    return p;
  }
  return TPoint{};
}

// The first move of a game goes to the canonical eighth of the board: m <= y <= x.
void premiercoupcanonique(int32_t& x, int32_t& y) {
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  if (y < m || x < y) {
    if (x < m) x = n + 1 - x;
    if (y < m) y = n + 1 - y;
  }
  if (!(m <= y && y <= x)) std::swap(x, y);
}

}  // namespace

void consultejoseki(uint8_t couleur, const TConfig& reglages, const TPlateau& goban,
                    TCarte& drapeaux) {
  if (!LivreJoseki) {
    drapeaux = cartezero;
    return;
  }
  if (LivreJoseki->Taille != reglages.taille) LivreJoseki->ChangeTaille(reglages.taille);
  int32_t nombre = 0;
  LivreJoseki->MarquerCoupsDuLivre(couleur, reglages.taille, goban, drapeaux, nombre);
}

void consultefuseki(uint8_t /*couleur*/, const TConfig& /*reglages*/, const TPlateau& /*goban*/,
                    TCarte& carte) {
  carte = cartezero;
}

TPoint preparedecisiongo() {
  gobancourant = gobanpartie;
  coinsoccupes = coinsjoues(gobanpartie) ? 1 : 0;
  optionbordurecouleur = 1;
  optionreprisepierre = 0;
  optionremontecoup = 1;
  affichagedebugactif = 0;
  tentativeinvasion = 0;
  maxsurvie = 0;
  modejoseki = 0;

  const TPoint livre = coupfuseki();

  calculeinfochaines(gobanpartie);
  infochainespartie = infochaines;
  numerotepointsetchaines();

  estdebutpartie = nombredecoups <= longueurouverture(taille()) ? 1 : 0;
  estfinpartie = 0;
  procedurefinpartie = 0;
  ordipasse = 0;
  return livre;
}

void decidecoupgo(int32_t& x, int32_t& y) {
  const TPoint livre = preparedecisiongo();
  TPoint coup = livre;
  if (livre.x == 0) {
    choixducoupordi(coup, couleurajouer, gobanpartie, derniercoup.x, derniercoup.y,
                    avantderniercoup.x, avantderniercoup.y);
    if (ordipasse != 0) coup = TPoint{};
  }
  // Whatever step chose it, the answer is a point the rules accept, or a pass.
  if (coup.x != 0 && !coupjouable(gobanpartie, coup.x, coup.y, couleurajouer)) coup = TPoint{};
  x = coup.x;
  y = coup.y;
  if (x == 0) {
    y = 0;
    return;
  }
  bool plateauvide = true;
  for (int32_t i = 0; i < 361; ++i)
    if (gobanpartie[i] != vide) plateauvide = false;
  if (nombredecoups == 0 && plateauvide) premiercoupcanonique(x, y);
}

bool preparecoupgo(uint8_t couleur, const TConfig& reglages, const THistoriqueCoups& coups,
                   int32_t modecontexte, int32_t temps, int32_t restants) {
  if (!tailleacceptee(reglages)) return false;
  coupsrecus = coups;
  const int32_t nombre = std::clamp(coupsrecus[0].x, 0, maxcoupshistorique);

  couleurajouer = couleur == blanc ? blanc : noir;
  passesconsecutives = 0;
  configpartie = reglagesmoteur(reglages);
  modecomptage = 0;
  modecandidatsimposes = 0;
  niveaureel = configpartie.niveau;
  tempsdisponible = temps;
  coupsrestants = restants;
  nombredecoups = nombre == 0 ? 1 : nombre;
  initialisationavantcoup();

  nombrecoupsfuseki = 0;
  compteurfuseki2 = 0;
  rejouepartie(nombre);
  if (comptageparzone(configpartie.regle) && configpartie.handicap > 0)
    prisonniersblanc += configpartie.handicap;
  coupscontexte(modecontexte);

  consultejoseki(couleurajouer, configpartie, gobanpartie, cartejoseki);
  consultefuseki(couleurajouer, configpartie, gobanpartie, cartefuseki);
  nombrecoupsfuseki = 0;
  for (int32_t x = 1; x <= taille(); ++x)
    for (int32_t y = 1; y <= taille(); ++y)
      if (cartefuseki[indice(x, y)] != 0) ++nombrecoupsfuseki;
  return true;
}

void choisitcoupgo(uint8_t couleur, const TConfig& reglages, const THistoriqueCoups& coups,
                   int32_t modecontexte, int32_t temps, int32_t restants, TCoupJoue& resultat) {
  resultat = TCoupJoue{couleur, 0, 0};
  if (!preparecoupgo(couleur, reglages, coups, modecontexte, temps, restants)) return;
  int32_t x = 0, y = 0;
  decidecoupgo(x, y);
  resultat.x = x;
  resultat.y = y;
}

void comptepartiego(const TPlateau& plateau, const TConfig& reglages, int32_t& scorenoir,
                    int32_t& scoreblanc, TCarteEntiers& territoire, int32_t prisesblanc,
                    int32_t prisesnoir, const THistoriqueCoups& coups) {
  scorenoir = scoreblanc = 0;
  territoire.fill(0);
  if (!tailleacceptee(reglages)) return;
  coupsrecus = coups;
  couleurajouer = vide;
  passesconsecutives = 0;
  configpartie = reglagesmoteur(reglages);
  configpartie.niveau = std::max(configpartie.niveau, 7);
  modecomptage = 1;
  modecandidatsimposes = 0;
  niveaureel = configpartie.niveau;
  tempsdisponible = -1;
  coupsrestants = 0;
  initialisationavantcoup();

  nombredecoups = 0;
  passesconsecutives = 0;
  // Only stones of the game's board are counted; any other value is an empty point.
  const int32_t n = taille();
  gobanpartie = gobanvide;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t v = plateau[static_cast<size_t>(indice(x, y))];
      if (v == blanc || v == noir) gobanpartie[static_cast<size_t>(indice(x, y))] = v;
    }
  gobancourant = gobanpartie;
  prisonniersblanc = prisesblanc;
  prisonniersnoir = prisesnoir;
  if (comptageparzone(configpartie.regle) && configpartie.handicap > 0)
    prisonniersblanc += configpartie.handicap;
  calculeinfochaines(gobanpartie);
  infochainespartie = infochaines;
  coupsrecus[0].x = std::clamp(coupsrecus[0].x, 0, maxcoupshistorique);
  comptagefinal(gobanpartie, scorenoir, scoreblanc, territoire, coupsrecus);
  liberebase99();
}

}  // namespace moteur
