// The 19 x 19 pattern bases: table names and window, loading, the moyo key, the left-out
// candidates and the consultation of the root.

#include "engine/choice/base1919.h"

#include <algorithm>
#include <array>
#include <optional>

#include "engine/atarigo/bases.h"
#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/regions.h"
#include "engine/board/symetries.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/etat.h"

namespace moteur {

namespace {

// Whether (x, y) is one of the eight third-line key points of the moyo key: the 3-3 points and
// the third-line points in the middle of each side.
bool pointclemoyo(int32_t x, int32_t y) {
  const int32_t n = taille();
  const int32_t m = n / 2 + 1;
  const bool bordx = x == 3 || x == n - 2;
  const bool bordy = y == 3 || y == n - 2;
  // For n = 19, m is 10 and the third lines are 3 and 17, so the eight points are (3,3), (3,17),
  // (17,3), (17,17), (3,10), (17,10), (10,3) and (10,17).
  return (bordx && (bordy || y == m)) || (bordy && x == m);
}

// Looks the key up in the loaded table of n keys.
bool trouvecle(int32_t cle, int32_t n) {
  uint8_t trouve = 0;
  int32_t index = 0;
  // The search covers entries 1..n of `clesbase1919`; an index of 0 is not a key slot, so it
  // counts as a miss even when `trouve` is set.
  cherchecledanstable(trouve, index, cle, n, clesbase1919);
  return trouve != 0 && index != 0;
}

}  // namespace

bool fenetrebase1919(int32_t noirs, int32_t blancs) {
  if (noirs < 1 || noirs > 14 || blancs < 1 || blancs > 6) return false;
  // From 10 black stones on, white needs b - 8 stones: with 12 black at least 4 white, and with 14
  // black all 6.
  return noirs < 10 || blancs >= noirs - 8;
}

std::string nombase1919(int32_t noirs, int32_t blancs, bool moyo) {
  return std::to_string(100 * noirs + blancs) + (moyo ? "BASE1919CLEMOYO" : "BASE1919CLE");
}

int32_t chargebase1919(const std::string& nom) {
  // Freeing first means a missing or refused table leaves nothing behind from the previous count.
  liberebase1919();
  const std::optional<std::string> octets = lisbaseatarigo(nom);
  if (!octets) return -1;
  std::string erreur;
  if (!decodebaseatarigo(*octets, clesbase1919, erreur)) {
    tracedebug("base 19x19: table " + nom + " refusée (" + erreur + ")");
    liberebase1919();
    return -1;
  }
  return static_cast<int32_t>(clesbase1919.size()) - 1;
}

void liberebase1919() { std::vector<int32_t>().swap(clesbase1919); }

void clemoyo(int32_t& cle, uint8_t couleur, const TPlateau& goban, const TCarte& cartemoyo) {
  const int32_t n = taille();
  const uint8_t autre = couleur == noir ? blanc : noir;
  const std::array<int32_t, 361>& tablepropre = couleur == noir ? clezobristnoir : clezobristblanc;
  const std::array<int32_t, 361>& tableautre = couleur == noir ? clezobristblanc : clezobristnoir;
  // Each accumulator starts at zero, so a position that selects no point at all gets the key 0.
  std::array<int32_t, 8> accumulateurs{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const std::array<int32_t, 361>* table = nullptr;
      if (goban[i] == couleur)
        table = &tablepropre;
      else if (goban[i] == autre) {
        // An enemy stone inside the side's own framework, or one that touches none of its stones,
        // is left out of the key.
        if (cartemoyo[i] != couleur && voisin8decouleur(goban, couleur, x, y)) table = &tableautre;
      } else if (goban[i] == vide && cartemoyo[i] == couleur && pointclemoyo(x, y)) {
        table = &clezobristvide;
      }
      if (table == nullptr) continue;
      // Accumulator t collects the keys of the board turned by symmetry t. The minimum over the
      // eight is therefore the same for every rotated or mirrored copy of the position.
      for (int32_t t = 0; t < 8; ++t) {
        int32_t xs = x, ys = y;
        symetrieplateau(x, y, t, xs, ys);
        accumulateurs[static_cast<size_t>(t)] ^= (*table)[indice(xs, ys)];
      }
    }
  cle = *std::min_element(accumulateurs.begin(), accumulateurs.end());
}

bool exclusbase1919(const TPlateau& plateauapres, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  const int32_t distance = distanceaubord[i];
  // Moves at distance 2 or more from the edge are never left out.
  if (distance >= 2) return false;
  const TAnalysePoint& a = analysesparpointordi[i];
  // A move that kills or saves something is kept wherever it stands.
  if (a.valeurtue > 0 || a.valeurvit > 0) return false;
  if (distance == 0 && voisin8decouleur(plateauapres, couleurordi, x, y)) return false;
  if (distance == 1 && fenetrecontientcouleur2(plateauapres, 2, x, y, couleurordi)) return false;
  return true;
}

void consultebase1919(TPoint& coupchoisi, TCarte& marques, const TPlateau& goban, TListe candidats,
                      TCarteEntiers& bonus) {
  const int32_t n = taille();
  if (n != 19) return;
  int32_t noirs = 0, blancs = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      noirs += goban[indice(x, y)] == noir;
      blancs += goban[indice(x, y)] == blanc;
    }
  (couleurordi == noir ? noirs : blancs) += 1;
  int32_t touches = 0;
  // Both maps are static, so they are reset on every call, including calls that stop at the window
  // test just below.
  static TCarte trouves, exclus;
  trouves = cartezero;
  exclus = cartezero;
  if (!fenetrebase1919(noirs, blancs)) return;

  const auto marque = [&](int32_t x, int32_t y) {
    bonus[indice(x, y)] += 1001;
    coupbasetrouve = 1;
    coupspecialtrouve = 1;
    trouves[indice(x, y)] = 1;
    ajoutecoup(x, y, candidats);
    ++touches;
  };

  int32_t nombre = chargebase1919(nombase1919(noirs, blancs, false));
  // An empty exact table ends the consultation without trying the moyo table. A missing one (-1)
  // still runs the loop, so that the exclusions are recorded for the moyo pass.
  if (nombre == 0) return;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0) continue;
      const TPlateau& apres = analysesparpointordi[i].plateauapres;
      if (exclusbase1919(apres, x, y)) {
        exclus[i] = 1;
        continue;
      }
      // With no exact table, the loop only records the exclusions.
      if (nombre < 0) continue;
      int32_t cle = 0;
      clepositionsymetrique(cle, apres);
      if (trouvecle(cle, nombre)) marque(x, y);
    }

  if (touches == 0) {
    // The moyo table is tried only when the exact keys gave no hit. Loading it frees the exact
    // table, and the exclusions found above are reused.
    nombre = chargebase1919(nombase1919(noirs, blancs, true));
    if (nombre <= 0) return;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (pointscandidatsordi[i] == 0 || exclus[i] != 0) continue;
        const TAnalysePoint& a = analysesparpointordi[i];
        int32_t cle = 0;
        clemoyo(cle, couleurordi, a.plateauapres, a.cartemoyoapres);
        if (trouvecle(cle, nombre)) marque(x, y);
      }
    if (touches == 0) return;
  }

  // A single hit is located by scanning `trouves` and is played at once.
  if (touches == 1) {
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if (trouves[indice(x, y)] == 1) {
          coupchoisi = {x, y};
          return;
        }
  }
  // With several hits, every other point is marked, which confines the search to the hits.
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (trouves[indice(x, y)] != 1) marques[indice(x, y)] = 1;
}

}  // namespace moteur
