// The 9 x 9 position base: loading its four tables, the player's winning reply, and the
// consultation the opening dispatcher runs during the first moves.

#include "engine/choice/base99.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/atarigo/bases.h"
#include "engine/board/chaines.h"
#include "engine/board/hachage.h"
#include "engine/board/hasard.h"
#include "engine/board/trace.h"
#include "engine/choice/etat.h"

namespace moteur {

namespace {

// Per key table ([0] black, [1] white), the 1-based indices of the keys that the next key does
// not exceed. Such a table is refused; the consultation shows where it breaks.
using TDesordres = std::array<std::vector<int32_t>, 2>;

int32_t entierle(const std::string& octets, size_t i) {
  uint32_t v = 0;
  for (int k = 3; k >= 0; --k)
    v = (v << 8) | static_cast<uint8_t>(octets[i * 4 + static_cast<size_t>(k)]);
  return static_cast<int32_t>(v);
}

// Loads a key table into cles[0..n]; returns n (0 for a missing or refused table). The table
// is as long as its resource: unlike the Atari Go tables it has no key limit.
int32_t chargecles(const std::string& nom, std::vector<int32_t>& cles,
                   std::vector<int32_t>& ruptures) {
  // Entry 0 is a placeholder, so keys sit at 1..n as the lookup indexes them. A refused table is
  // left holding only this entry.
  cles.assign(1, 0);
  ruptures.clear();
  const std::optional<std::string> octets = lisbaseatarigo(nom);
  if (!octets || octets->empty()) return 0;
  const size_t n = octets->size() / 4;
  // n + 1 entries must be indexable by an int32_t.
  if (n > static_cast<size_t>(INT32_MAX) - 1) {
    tracedebug("base 9x9 : table " + nom + " refusee, trop de cles");
    return 0;
  }
  std::vector<int32_t> lues(n + 1, 0);
  for (size_t i = 1; i <= n; ++i) lues[i] = entierle(*octets, i - 1);
  // The order breaks are collected before the size test, so a table refused for its size still
  // reports them. With exactly two keys the loop is skipped and the pair is tested below. Example:
  // the keys 5, 9, 9 give the break 2.
  if (n > 2)
    for (size_t i = 2; i <= n; ++i)
      if (lues[i] <= lues[i - 1]) ruptures.push_back(static_cast<int32_t>(i - 1));
  if (octets->size() % 4 != 0) {
    tracedebug("base 9x9 : table " + nom + " refusee, " + std::to_string(octets->size()) +
               " octets ne font pas des cles de 4 octets");
    return 0;
  }
  // Lookups need ascending keys; a table out of order would find wrong entries.
  if (!ruptures.empty() || (n == 2 && lues[2] <= lues[1])) {
    // The reported key is the 1-based position of the first key that fails to exceed the one
    // before it: the first break plus one, or 2 for a two-key table.
    tracedebug("base 9x9 : table " + nom + " refusee, cle " +
               std::to_string(ruptures.empty() ? 2 : ruptures.front() + 1) +
               " hors de l'ordre croissant");
    return 0;
  }
  // Only an accepted table replaces `cles`.
  cles = std::move(lues);
  return static_cast<int32_t>(n);
}

// Loads the results of n keys into resultats[0..n]; a key past the end of the table gets 0.
void chargeresultats(const std::string& nom, int32_t n, std::vector<int32_t>& resultats) {
  // Every key gets a result slot that defaults to 0, so a missing or refused result table leaves
  // all keys at 0.
  resultats.assign(static_cast<size_t>(n) + 1, 0);
  if (n == 0) return;
  const std::optional<std::string> octets = lisbaseatarigo(nom);
  if (!octets) {
    tracedebug("base 9x9 : table " + nom + " absente, resultats 0");
    return;
  }
  if (octets->size() % 4 != 0) {
    tracedebug("base 9x9 : table " + nom + " refusee, " + std::to_string(octets->size()) +
               " octets ne font pas des entiers de 4 octets");
    return;
  }
  const int32_t lus =
      static_cast<int32_t>(std::min<size_t>(octets->size() / 4, static_cast<size_t>(n)));
  for (int32_t i = 1; i <= lus; ++i) {
    const int32_t r = entierle(*octets, static_cast<size_t>(i - 1));
    if (r < -limiteresultatbase99 || r > limiteresultatbase99) {
      tracedebug("base 9x9 : table " + nom + " refusee, resultat " + std::to_string(i) + " (" +
                 std::to_string(r) + ") hors des bornes");
      // One out-of-range result zeroes the whole table, not just that entry.
      resultats.assign(static_cast<size_t>(n) + 1, 0);
      return;
    }
    resultats[static_cast<size_t>(i)] = r;
  }
  if (lus < n)
    tracedebug("base 9x9 : table " + nom + " : " + std::to_string(lus) + " resultats pour " +
               std::to_string(n) + " cles, les autres comptent 0");
}

// The result of the position `goban` in the table of `couleur` (the colour that just moved),
// 0 when the table does not hold it.
int32_t resultatbase99(const TPlateau& goban, uint8_t couleur, int32_t nombrenoir,
                       int32_t nombreblanc) {
  const bool estnoir = couleur == noir;
  const std::vector<int32_t>& cles = estnoir ? clesbase99noir : clesbase99blanc;
  const std::vector<int32_t>& resultats = estnoir ? resultatsbase99noir : resultatsbase99blanc;
  const int32_t n =
      std::min<int32_t>(estnoir ? nombrenoir : nombreblanc, static_cast<int32_t>(cles.size()) - 1);
  if (n < 1) return 0;
  int32_t cle = 0;
  clepositionsymetrique(cle, goban);
  uint8_t trouve = 0;
  int32_t index = 0;
  cherchecledanstable(trouve, index, cle, n, cles);
  if (trouve == 0 || index <= 0 || index >= static_cast<int32_t>(resultats.size())) return 0;
  return resultats[static_cast<size_t>(index)];
}

void charge(int32_t& nombrenoir, int32_t& nombreblanc, TDesordres& desordres) {
  // Freeing first means a table that fails to load holds nothing from a previous consultation.
  liberebase99();
  nombrenoir = chargecles("BASE99NOIRCLE", clesbase99noir, desordres[0]);
  nombreblanc = chargecles("BASE99BLANCCLE", clesbase99blanc, desordres[1]);
  chargeresultats("BASE99NOIRRESULT", nombrenoir, resultatsbase99noir);
  chargeresultats("BASE99BLANCRESULT", nombreblanc, resultatsbase99blanc);
}

}  // namespace

void chargebase99(int32_t& nombrenoir, int32_t& nombreblanc) {
  TDesordres desordres;
  charge(nombrenoir, nombreblanc, desordres);
}

void liberebase99() {
  std::vector<int32_t>().swap(clesbase99noir);
  std::vector<int32_t>().swap(resultatsbase99noir);
  std::vector<int32_t>().swap(clesbase99blanc);
  std::vector<int32_t>().swap(resultatsbase99blanc);
}

bool reponsegagnantebase99(const TPlateau& plateauapres, const TInfoChaines& infochainesapres,
                           int32_t nombrenoir, int32_t nombreblanc, uint8_t joueur, uint8_t ordi) {
  if ((joueur == noir ? nombrenoir : nombreblanc) < 1) return false;
  // Playing a trial move updates the global chain table, so it is saved here and restored before
  // returning.
  const TInfoChaines sauvees = infochaines;
  infochaines = infochainesapres;
  TPlateau essai = plateauapres;
  bool gagnante = false;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n && !gagnante; ++x)
    for (int32_t y = 1; y <= n && !gagnante; ++y) {
      const int32_t i = indice(x, y);
      if (essai[i] != vide) continue;
      TListe300 captures;
      captures.vide();
      jouecoupmajlibertes(captures, essai, x, y, joueur, ordi);
      // A trial after which the point does not hold the player's stone is not counted.
      if (essai[i] != joueur) continue;
      const int32_t r = resultatbase99(essai, joueur, nombrenoir, nombreblanc);
      essai = plateauapres;
      infochaines = infochainesapres;
      // The loops stop at the first reply with a positive result.
      gagnante = r > 0;
    }
  infochaines = sauvees;
  return gagnante;
}

void consultebase99(TCarte& cartemarquesbase, const TPlateau& plateau, TListe candidats,
                    TCarteEntiers& flou, TCarteEntiers& bonus, int32_t limite) {
  if (nombredecoups >= limite) return;
  int32_t nombrenoir = 0, nombreblanc = 0;
  TDesordres desordres;
  charge(nombrenoir, nombreblanc, desordres);
  // The keys found out of order are shown on the board in the debug display.
  for (const int32_t i : desordres[0])
    affichecartedebug(plateau, "bug cle noir " + std::to_string(i));
  for (const int32_t i : desordres[1])
    affichecartedebug(plateau, "bug cle blanc " + std::to_string(i));
  if ((couleurordi == noir ? nombrenoir : nombreblanc) < 1) return;

  const int32_t n = taille();
  int32_t maximum = 0;
  bool sansreponse = false;
  TCarte sansreponses = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0) continue;
      const TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(i)];
      const int32_t v = resultatbase99(r.plateauapres, couleurordi, nombrenoir, nombreblanc);
      // Losing moves are pushed down by ten times their result: -6 becomes -60.
      // `limiteresultatbase99` keeps this product within 32 bits.
      if (v < 0) {
        flou[i] = 0;
        bonus[i] = v * 10;
      } else if (v > 0) {
        ajoutecoup(x, y, candidats);
        bonus[i] = v;
        maximum = std::max(maximum, v);
        // The player's reply is only checked while at least one more move remains inside the
        // `limite` window.
        if (nombredecoups < limite - 1 &&
            !reponsegagnantebase99(r.plateauapres, r.infochainesapres, nombrenoir, nombreblanc,
                                   couleurjoueur, couleurordi)) {
          sansreponse = true;
          sansreponses[i] = 1;
        }
      }
    }

  // A winner the player cannot answer from the base is preferred to every other.
  if (sansreponse) {
    tracedebug("COUPBASE99SANsREPONSEPOURJOUEUR");
    maximum = 0;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        // Winners that leave the player a winning reply lose their bonus, and the maximum is taken
        // over the remaining winners only.
        if (pointscandidatsordi[i] == 0 || bonus[i] <= 0) continue;
        if (sansreponses[i] == 0)
          bonus[i] = 0;
        else
          maximum = std::max(maximum, bonus[i]);
      }
  }

  fixegrainehorloge();
  if (maximum <= 0) return;
  coupbasetrouve = 1;
  const int32_t g = nombredecoups > 4 ? tirage(4) - 1 : tirage(6) - 1;
  // Reading `tirage(k) - 1` as 0..k-1, g is at most 3 after move 4 and at most 5 before it. With a
  // best result of 2112, g = 5 gives 2112 - 1056 = 1056, and g = 3 gives 2112 - 633 = 1479.
  const int32_t seuil = maximum - (g * maximum) / 10;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0) continue;
      // The threshold is at least 1 whenever the maximum is positive, so candidates with bonus 0
      // or below are always marked.
      if (bonus[i] < seuil)
        cartemarquesbase[i] = 1;
      else
        bonus[i] += 1000 + tirage(500) - 1;
    }
  coupspecialtrouve = 1;
}

}  // namespace moteur
