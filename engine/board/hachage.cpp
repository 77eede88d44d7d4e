// Position hashing and the sorted-key searches: binary search down to a window of at most
// five entries, linear below ten entries.

#include "engine/board/hachage.h"

#include <algorithm>

#include "engine/board/symetries.h"
#include "engine/board/verification.h"

namespace moteur {

// XOR is its own inverse, so a second call with the same point and colour removes the stone's key
// again; any colour other than `blanc` takes the black table.
void xorclepierre(int32_t& hash, int32_t x, int32_t y, uint8_t couleur) {
  hash ^= (couleur == blanc ? clezobristblanc : clezobristnoir)[indice(x, y)];
}

void xorclepoint(int32_t& hash, int32_t x, int32_t y) { hash ^= clezobristvide[indice(x, y)]; }

// Rebuilds the hash from nothing, so it should equal the XOR of `xorclepierre` calls for every
// stone on the board; empty points add no key, so an empty board gives 0.
void hashpositionsimple(int32_t& hash, const TPlateau& goban) {
  hash = 0;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t v = goban[indice(x, y)];
      if (v == noir)
        hash ^= clezobristnoir[indice(x, y)];
      else if (v == blanc)
        hash ^= clezobristblanc[indice(x, y)];
    }
}

void clepositionsymetrique(int32_t& hash, const TPlateau& goban) {
  // One running hash per symmetry s (0..7): each stone's key goes into h[s] at the point that
  // symmetry maps it to.
  std::array<int32_t, 8> h{};
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const uint8_t v = goban[indice(x, y)];
      if (v == vide) continue;
      const std::array<int32_t, 361>& k = v == noir ? clezobristnoir : clezobristblanc;
      for (int32_t s = 0; s < 8; ++s) {
        int32_t sx = x, sy = y;
        symetrieplateau(x, y, s, sx, sy);
        h[static_cast<size_t>(s)] ^= k[indice(sx, sy)];
      }
    }
  // The signed minimum of the eight is kept; an empty board leaves all eight at 0 and gives 0.
  hash = *std::min_element(h.begin(), h.end());
}

namespace {

struct Resultat {
  // `index` is the matching entry when `trouve`, otherwise the first entry whose key is larger,
  // which is the insertion index.
  bool trouve;
  int32_t index;
};

// The search shared by the three lookups, over keys 1..n given by cle(i).
template <class Cle>
Resultat recherche(int32_t cible, int32_t n, Cle cle) {
  // Scans keys in ascending order and stops at the first key >= cible; running past `fin` gives
  // fin + 1.
  const auto lineaire = [&](int32_t debut, int32_t fin) -> Resultat {
    for (int32_t i = debut; i <= fin; ++i) {
      const int32_t k = cle(i);
      if (k == cible) return {true, i};
      if (k > cible) return {false, i};
    }
    return {false, fin + 1};
  };
  // Empty table: not found, insert at 1.
  if (n <= 0) return {false, 1};
  if (n < 10) return lineaire(1, n);
  int32_t bas = 1, haut = n;
  // Narrows while the window holds six or more keys. For n = 20 and a target below key 10 and
  // above key 5: milieu 10 gives haut 9, milieu 5 gives bas 6, and 9 - 6 = 3 ends the loop,
  // leaving keys 6..9 to the linear scan.
  do {
    const int32_t milieu = (bas + haut) / 2;
    const int32_t k = cle(milieu);
    if (cible < k)
      haut = milieu - 1;
    else if (cible > k)
      bas = milieu + 1;
    else
      return {true, milieu};
  } while (haut - bas >= 5);
  // If haut has passed below bas, the range is empty and the answer is bas, the insertion index.
  return lineaire(bas, haut);
}

}  // namespace

int32_t cherchepairetriee(int32_t cle, int32_t profondeur, int32_t n,
                          const TTablesParProfondeur& tables) {
  const int32_t t = profondeur - profondeurtablemin;
  VERIFIEMOTEUR(t >= 0 && t < static_cast<int32_t>(tables.size()), "depth outside the tables");
  // A depth without a table answers "insert at 1".
  if (t < 0 || t >= static_cast<int32_t>(tables.size())) return 1;
  const TTablePaires& table = tables[static_cast<size_t>(t)];
  n = std::min(n, capacitetablepaires);
  const Resultat r =
      recherche(cle, n, [&](int32_t i) { return table[static_cast<size_t>(i)].cle; });
  // A found entry comes back as minus its value, so every result <= 0 means found.
  return r.trouve ? -table[static_cast<size_t>(r.index)].valeur : r.index;
}

void inserepairetriee(int32_t valeur, int32_t cle, int32_t profondeur, int32_t index, int32_t& n,
                      TTablesParProfondeur& tables) {
  const int32_t t = profondeur - profondeurtablemin;
  if (t < 0 || t >= static_cast<int32_t>(tables.size())) return;
  // n must stay below capacity, so the table has room for entry n + 1.
  if (n < 0 || n >= capacitetablepaires || index < 1 || index > n + 1) return;
  TTablePaires& table = tables[static_cast<size_t>(t)];
  // Entries index..n move up one place. For n = 3 and index 2, entries 2 and 3 become 3 and 4, the
  // new pair goes to 2, and n becomes 4.
  std::copy_backward(table.begin() + index, table.begin() + n + 1, table.begin() + n + 2);
  table[static_cast<size_t>(index)] = TPaire{valeur, cle};
  ++n;
}

bool cherchepairetrieetable(int32_t cle, int32_t n, std::span<const TPaire> table, int32_t& valeur,
                            int32_t& index) {
  // Entry 0 is unused, so at most size - 1 keys can be searched.
  n = std::clamp<int32_t>(n, 0, static_cast<int32_t>(table.size()) - 1);
  const Resultat r =
      recherche(cle, n, [&](int32_t i) { return table[static_cast<size_t>(i)].cle; });
  if (r.trouve) {
    valeur = table[static_cast<size_t>(r.index)].valeur;
    return true;
  }
  index = r.index;
  return false;
}

bool inserepairetrieetable(int32_t valeur, int32_t cle, int32_t index, int32_t& n,
                           std::span<TPaire> table) {
  const int32_t capacite = static_cast<int32_t>(table.size()) - 1;
  if (n < 0 || n >= capacite || index < 1 || index > n + 1) return false;
  std::copy_backward(table.begin() + index, table.begin() + n + 1, table.begin() + n + 2);
  table[static_cast<size_t>(index)] = TPaire{valeur, cle};
  ++n;
  return true;
}

int32_t cherchepairetrieecase(const int32_t& cle, const TCachesParPoint& caches,
                              int32_t indicecouleur, int32_t x, int32_t y) {
  VERIFIEMOTEUR(indicecouleur == 1 || indicecouleur == 2, "colour index not 1 or 2");
  if (indicecouleur != 1 && indicecouleur != 2) return 1;
  const TCacheLecture& cache = caches[static_cast<size_t>(indicecouleur - 1)][indice(x, y)];
  // The record's entry 0 stores the key count, clamped into 0..capacitecachelecture.
  const int32_t n = std::clamp(cache[0].valeur, 0, capacitecachelecture);
  const Resultat r =
      recherche(cle, n, [&](int32_t i) { return cache[static_cast<size_t>(i)].cle; });
  return r.trouve ? -cache[static_cast<size_t>(r.index)].valeur : r.index;
}

void cherchecledanstable(uint8_t& trouve, int32_t& index, int32_t cle, int32_t n,
                         std::span<const int32_t> cles, int32_t /*inutilise*/) {
  // Keys 1..n live at cles[1..n]: never read past the array whatever n says.
  n = std::min<int32_t>(n, static_cast<int32_t>(cles.size()) - 1);
  // The last argument plays no part in the search.
  const Resultat r = recherche(cle, n, [&](int32_t i) { return cles[static_cast<size_t>(i)]; });
  trouve = r.trouve ? 1 : 0;
  index = r.index;
}

}  // namespace moteur
