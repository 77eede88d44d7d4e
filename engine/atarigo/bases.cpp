// The Atari Go databases: crosscut recognition, the position class, the table names and
// windows, the lookup, and the key-array side of the builder (tools/ writes the tables).

#include "engine/atarigo/bases.h"

#include <algorithm>
#include <utility>

#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/hasard.h"
#include "engine/board/symetries.h"

namespace moteur {

namespace {

// A function-local static, created on first use, holds the installed reader; an empty function
// tests false, which is how lookups see that none is installed.
TLecteurBaseAtariGo& lecteur() {
  static TLecteurBaseAtariGo l;
  return l;
}

// Sets the engine's board size for a scope, so that symmetries and keys cover an area.
class TailleTemporaire {
 public:
  // The destructor restores the saved size on every way out of the scope, early returns included;
  // copies are deleted so only one object restores it.
  explicit TailleTemporaire(int32_t taille) : ancienne_(configpartie.taille) {
    configpartie.taille = taille;
  }
  ~TailleTemporaire() { configpartie.taille = ancienne_; }
  TailleTemporaire(const TailleTemporaire&) = delete;
  TailleTemporaire& operator=(const TailleTemporaire&) = delete;

 private:
  int32_t ancienne_;
};

// Type 1 when (a, b) are white and (c, d) black, type 2 for the opposite colours, else 0.
uint8_t typebloc(const TPlateau& g, TPoint a, TPoint b, TPoint c, TPoint d) {
  const auto v = [&](TPoint p) { return g[indice(p.x, p.y)]; };
  if (v(a) == blanc && v(b) == blanc && v(c) == noir && v(d) == noir) return 1;
  if (v(a) == noir && v(b) == noir && v(c) == blanc && v(d) == blanc) return 2;
  return 0;
}

}  // namespace

void fixelecteurbaseatarigo(TLecteurBaseAtariGo l) { lecteur() = std::move(l); }

std::optional<std::string> lisbaseatarigo(const std::string& nom) {
  if (!lecteur()) return std::nullopt;
  return lecteur()(nom);
}

// Each key is assembled from the last of its four bytes to the first, so the first byte is least
// significant: 01 02 00 00 gives 513. The keys fill a fresh vector whose slot 0 stays 0, and
// `cles` is replaced only after every check passes.
bool decodebaseatarigo(std::string_view octets, std::vector<int32_t>& cles, std::string& erreur) {
  if (octets.size() % 4 != 0) {
    erreur = "Atari Go table of " + std::to_string(octets.size()) +
             " bytes: not a whole number of 4-byte keys";
    return false;
  }
  const size_t n = octets.size() / 4;
  if (n > static_cast<size_t>(maxclesbaseatarigo)) {
    erreur = "Atari Go table of " + std::to_string(n) + " keys: more than " +
             std::to_string(maxclesbaseatarigo);
    return false;
  }
  std::vector<int32_t> lues(n + 1, 0);
  for (size_t i = 0; i < n; ++i) {
    uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
      v = (v << 8) | static_cast<uint8_t>(octets[i * 4 + static_cast<size_t>(k)]);
    lues[i + 1] = static_cast<int32_t>(v);
    // The first key is not compared with slot 0, so it may be negative; equal neighbours fail as
    // well.
    if (i > 0 && lues[i + 1] <= lues[i]) {
      erreur = "Atari Go table: key " + std::to_string(i + 1) + " is out of ascending order";
      return false;
    }
  }
  cles = std::move(lues);
  return true;
}

// A type other than 1 or 2 adds no word and any colour but white reads NOIR: type 1, area 9,
// white, 5 stones gives PTITCROSSCUT9BLANC5.
std::string nombaseatarigo(int32_t typecrosscut, int32_t n, uint8_t couleurordi, int32_t pierres) {
  std::string nom;
  if (typecrosscut == 1) nom = "PTITCROSSCUT";
  if (typecrosscut == 2) nom = "GRANDCROSSCUT";
  nom += std::to_string(n);
  nom += couleurordi == blanc ? "BLANC" : "NOIR";
  nom += std::to_string(pierres);
  return nom;
}

bool fenetrebaseatarigo(int32_t n, int32_t typecrosscut, uint8_t couleurordi, int32_t pierres) {
  const bool estblanc = couleurordi == blanc;
  if (pierres < 0) return false;
  // Example: area 7 with a crosscut needs 3 to 9 white stones or 2 to 9 black ones; area 9 has
  // crosscut tables only.
  switch (n) {
    case 5: return typecrosscut == 0 && pierres <= 6;
    case 6: return typecrosscut == 0 && pierres <= 7;
    case 7:
      if (typecrosscut != 0) return pierres <= 9 && pierres >= (estblanc ? 3 : 2);
      return pierres <= 6 && (!estblanc || pierres >= 2);
    case 8: return typecrosscut == 0 && pierres <= 9 && pierres >= (estblanc ? 3 : 2);
    case 9:
      if (typecrosscut == 0) return false;
      if (!estblanc) return pierres <= 7 && pierres >= 2;
      return pierres <= 7 && pierres >= (typecrosscut == 1 ? 5 : 3);
    default: return false;
  }
}

bool crosscutreconnu(const TPlateau& goban, uint8_t& type, int32_t taille) {
  type = 0;
  // On 8 x 8 the block is tested once, as it stands, without symmetry images.
  if (taille == 8) {
    type = typebloc(goban, {5, 5}, {4, 4}, {5, 4}, {4, 5});
    return type != 0;
  }
  if (taille != 7 && taille != 9) return false;
  // The symmetry images are taken with the engine size set to the area's.
  const TailleTemporaire portee(taille);
  // The second point is the centre in every image; the others are the block's corners.
  const std::array<TPoint, 4> bloc = taille == 7
                                         ? std::array<TPoint, 4>{{{3, 3}, {4, 4}, {3, 4}, {4, 3}}}
                                         : std::array<TPoint, 4>{{{5, 5}, {4, 4}, {5, 4}, {4, 5}}};
  // The first image holding a crosscut sets the type; when none does, the last test has left it at
  // 0.
  for (int32_t t = 0; t < 8; ++t) {
    std::array<TPoint, 4> image{};
    for (size_t i = 0; i < 4; ++i) symetrieplateau(bloc[i].x, bloc[i].y, t, image[i].x, image[i].y);
    type = typebloc(goban, image[0], image[1], image[2], image[3]);
    if (type != 0) return true;
  }
  return false;
}

int32_t classepositionatarigo(const TPlateau& goban) {
  const int32_t n = taille();
  uint8_t type = 0;
  switch (n) {
    case 5:
    case 6: return 1;
    case 7: return crosscutreconnu(goban, type, 7) ? 1 : 2;
    case 8:
    case 9: {
      // A crosscut takes class 2 before the edge test; any stone on an edge point then rules out
      // the inner-area class.
      if (crosscutreconnu(goban, type, n)) return 2;
      for (int32_t k = 1; k <= n; ++k)
        for (const TPoint p : {TPoint{1, k}, TPoint{n, k}, TPoint{k, 1}, TPoint{k, n}})
          if (goban[indice(p.x, p.y)] != vide) return 0;
      return 4;
    }
    default: return 0;
  }
}

void consultebaseatarigo(int32_t appel, const TCarte& autorises, const TPlateau& goban,
                         uint8_t couleurordi, TPoint& coup) {
  coup = TPoint{};
  const int32_t classe = classepositionatarigo(goban);
  if (classe == 0) return;
  // Class 4 answers only call 2, classes 1 and 2 only call 1.
  if ((classe == 4) != (appel == 2)) return;

  const int32_t taillepartie = taille();
  int32_t pierres = 0;
  for (int32_t x = 1; x <= taillepartie; ++x)
    for (int32_t y = 1; y <= taillepartie; ++y)
      if (goban[indice(x, y)] == couleurordi) ++pierres;

  // The area, copied to the top-left corner of a board of its own.
  const int32_t decalage = classe == 4 ? 1 : 0;
  // Class 4 strips the edge: on 9 x 9 the area is 7 x 7, and board point (x + 1, y + 1) becomes
  // zone point (x, y).
  const int32_t n = taillepartie - 2 * decalage;
  TPlateau zone;
  zone.fill(vide);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) zone[indice(x, y)] = goban[indice(x + decalage, y + decalage)];

  uint8_t type = 0;
  // Only areas 7 and 9 get their crosscut type again from the zone; other sizes keep type 0, the
  // plain tables.
  if (n == 7 || n == 9) crosscutreconnu(zone, type, n);
  if (!fenetrebaseatarigo(n, type, couleurordi, pierres)) return;

  if (!lecteur()) return;
  const std::optional<std::string> octets =
      lecteur()(nombaseatarigo(type, n, couleurordi, pierres));
  if (!octets) return;
  std::vector<int32_t> cles;
  std::string erreur;
  if (!decodebaseatarigo(*octets, cles, erreur)) return;
  // Slot 0 is unused, so the key count is the size less one; an empty table finds nothing.
  const int32_t nombre = static_cast<int32_t>(cles.size()) - 1;
  if (nombre < 1) return;

  TListeCoords<81> touches;
  {
    const TailleTemporaire portee(n);
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (zone[i] != vide) continue;
        if (classe == 4 && autorises[indice(x + decalage, y + decalage)] == 0) continue;
        // Each empty point holds the computer's stone only while its key is taken, with the engine
        // size set to the area's, and is emptied before the next point.
        zone[i] = couleurordi;
        int32_t cle = 0;
        clepositionsymetrique(cle, zone);
        zone[i] = vide;
        uint8_t trouve = 0;
        int32_t index = 0;
        cherchecledanstable(trouve, index, cle, nombre, cles);
        // Hits are kept in board coordinates, through the offset; 81 entries cover any area.
        if (trouve) touches.ajoute(x + decalage, y + decalage);
      }
  }
  if (touches.nombre() == 0) return;
  // Reseeding from the clock lets equal positions draw different hits.
  fixegrainehorloge();
  coup = touches[tirage(touches.nombre())];
}

bool ajoutecleabase(std::vector<int32_t>& cles, int32_t cle) {
  // Slot 0 is created for an empty array so that keys start at slot 1. The lower bound keeps the
  // order: {3, 9} with 5 gives {3, 5, 9}; a key already present returns true unchanged, and the
  // limit stops only a new key.
  if (cles.empty()) cles.push_back(0);
  const auto debut = cles.begin() + 1;
  const auto place = std::lower_bound(debut, cles.end(), cle);
  if (place != cles.end() && *place == cle) return true;
  if (static_cast<int32_t>(cles.size()) - 1 >= maxclesbaseatarigo) return false;
  cles.insert(place, cle);
  return true;
}

std::string ecritbaseatarigo(const std::vector<int32_t>& cles) {
  std::string octets;
  // An empty vector gives n = -1 and so no bytes; keys past the limit are dropped.
  const int32_t n = std::min<int32_t>(static_cast<int32_t>(cles.size()) - 1, maxclesbaseatarigo);
  for (int32_t i = 1; i <= n; ++i) {
    const uint32_t v = static_cast<uint32_t>(cles[static_cast<size_t>(i)]);
    // Least significant byte first, the inverse of the decoding: 513 becomes 01 02 00 00.
    for (int k = 0; k < 4; ++k) octets.push_back(static_cast<char>((v >> (8 * k)) & 0xff));
  }
  return octets;
}

}  // namespace moteur
