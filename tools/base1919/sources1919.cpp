// Reading the authored openings of the 19 x 19 pattern bases and keying their positions.

#include "tools/base1919/sources1919.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/moteur.h"
#include "tools/livres/sourceslivres.h"

namespace tessaro::base1919 {

using namespace moteur;
using livres::joue;
using livres::prepare19;

namespace {

// Strips spaces, tabs and carriage returns from both ends, the last for lines ending in CR LF. A
// line of nothing else gives the empty string.
std::string nettoie(const std::string& s) {
  const auto debut = s.find_first_not_of(" \t\r");
  if (debut == std::string::npos) return {};
  const auto fin = s.find_last_not_of(" \t\r");
  return s.substr(debut, fin - debut + 1);
}

// "D4" -> column 4, row 4; false for anything that is not a point of the 19 x 19 board.
bool lispoint(const std::string& mot, int32_t& x, int32_t& y) {
  if (mot.size() < 2 || mot.size() > 3) return false;
  char c = mot[0];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c < 'A' || c > 'T' || c == 'I') return false;
  // The columns skip I: 'H' gives 8, 'J' gives 9 and 'T' gives 19.
  x = c < 'I' ? c - 'A' + 1 : c - 'A';
  // A leading zero is refused, so "D0" and "D04" fail here.
  if (mot[1] == '0') return false;
  y = 0;
  for (size_t i = 1; i < mot.size(); ++i) {
    if (mot[i] < '0' || mot[i] > '9') return false;
    y = y * 10 + (mot[i] - '0');
  }
  // Digits beyond the board still parse: "D20" gives 20 and is refused here.
  return y >= 1 && y <= 19;
}

TPlateau depart(const Partie& partie) {
  TPlateau plateau;
  plateau.fill(vide);
  for (const TPoint& p : partie.pierreshandicap) plateau[indice(p.x, p.y)] = noir;
  return plateau;
}

}  // namespace

std::vector<TPoint> pierresdehandicap(int32_t n) {
  // Corners first (upper right, lower left, lower right, upper left), then the side star
  // points and the centre as the count asks.
  const TPoint ur{16, 16}, ll{4, 4}, lr{16, 4}, ul{4, 16};
  const TPoint centre{10, 10}, gauche{4, 10}, droite{16, 10}, bas{10, 4}, haut{10, 16};
  switch (n) {
    // Each count n gives n points: 5 is the four corners and the centre, 6 the corners and the two
    // side points on row 10.
    case 2: return {ur, ll};
    case 3: return {ur, ll, lr};
    case 4: return {ur, ll, lr, ul};
    case 5: return {ur, ll, lr, ul, centre};
    case 6: return {ur, ll, lr, ul, gauche, droite};
    case 7: return {ur, ll, lr, ul, gauche, droite, centre};
    case 8: return {ur, ll, lr, ul, gauche, droite, bas, haut};
    case 9: return {ur, ll, lr, ul, gauche, droite, bas, haut, centre};
    // 0, 1 and counts past 9 give no stones, which lisparties reports as an error.
    default: return {};
  }
}

bool lisparties(const std::filesystem::path& dossier, std::vector<Partie>& parties,
                std::string& erreur) {
  const auto fichiers = livres::fichierstexte(dossier);
  if (fichiers.empty()) {
    erreur = dossier.string() + ": no source file";
    return false;
  }
  for (const auto& fichier : fichiers) {
    std::ifstream entree(fichier);
    if (!entree) {
      erreur = fichier.string() + ": cannot be read";
      return false;
    }
    std::string ligne;
    for (int numero = 1; std::getline(entree, ligne); ++numero) {
      // Built before any check, with the 1-based line number, so every message below points at the
      // file and line; skipped lines still count.
      const std::string origine = fichier.filename().string() + ":" + std::to_string(numero);
      ligne = nettoie(ligne);
      if (ligne.empty() || ligne[0] == '#') continue;
      const size_t deuxpoints = ligne.find(':');
      if (deuxpoints == std::string::npos) {
        erreur = origine + ": expected 'name: moves'";
        return false;
      }
      Partie partie;
      partie.nom = nettoie(ligne.substr(0, deuxpoints));
      partie.origine = origine;
      std::string reste = nettoie(ligne.substr(deuxpoints + 1));
      if (partie.nom.empty()) {
        erreur = origine + ": an opening without a name";
        return false;
      }
      uint8_t couleur = noir;
      // A prefix test: rfind from position 0 matches only at the start of the text.
      if (reste.rfind("handicap", 0) == 0) {
        const size_t pointvirgule = reste.find(';');
        // 8 is the length of "handicap": the count is what lies between it and the ';', e.g.
        // "handicap 4; D16" gives "4".
        const std::string nombre = nettoie(reste.substr(
            8, pointvirgule == std::string::npos ? std::string::npos : pointvirgule - 8));
        // Only one character counts. "12" gives 0 and "x" a value far past 9, and
        // pierresdehandicap answers both with no stones.
        partie.handicap = nombre.size() == 1 ? nombre[0] - '0' : 0;
        partie.pierreshandicap = pierresdehandicap(partie.handicap);
        if (pointvirgule == std::string::npos || partie.pierreshandicap.empty()) {
          erreur = origine + ": expected 'handicap N;' with N from 2 to 9";
          return false;
        }
        reste = reste.substr(pointvirgule + 1);
        couleur = blanc;
      }
      std::istringstream mots(reste);
      std::string mot;
      while (mots >> mot) {
        int32_t x = 0, y = 0;
        if (!lispoint(mot, x, y)) {
          erreur = origine + ": '" + mot + "' is not a point (A1..T19)";
          return false;
        }
        partie.coups.push_back({couleur, x, y});
        // Colours alternate strictly, and every word must be a point, so a pass cannot be written.
        couleur = couleur == noir ? blanc : noir;
      }
      if (partie.coups.empty()) {
        erreur = origine + ": an opening without moves";
        return false;
      }
      parties.push_back(std::move(partie));
    }
  }
  return true;
}

// Counts the board before the move, then adds the mover's stone; stones the move will capture
// still count. With 4 black and 3 white and Black to play, this gives 5 and 3, code 503.
void comptesapres(const TPlateau& plateau, uint8_t couleur, int32_t& noirs, int32_t& blancs) {
  noirs = blancs = 0;
  for (const uint8_t v : plateau) {
    noirs += v == noir;
    blancs += v == blanc;
  }
  (couleur == noir ? noirs : blancs) += 1;
}

bool construittables(const std::vector<Partie>& parties, std::map<int32_t, Tables>& tables,
                     std::string& erreur) {
  prepare19();
  tables.clear();
  static TCarte moyo;
  for (const Partie& partie : parties) {
    TPlateau plateau = depart(partie);
    for (const TCoupJoue& coup : partie.coups) {
      int32_t noirs = 0, blancs = 0;
      // Counted before joue, which changes the board, so the code uses the counts before the move
      // plus the new stone.
      comptesapres(plateau, coup.couleur, noirs, blancs);
      if (!joue(plateau, coup)) {
        const char* lettres = "ABCDEFGHJKLMNOPQRST";
        erreur = partie.origine + " (" + partie.nom + "): " + lettres[coup.x - 1] +
                 std::to_string(coup.y) + " cannot be played there";
        return false;
      }
      // Moves outside the window are still played, since later positions build on them, but they
      // are not keyed.
      if (!fenetrebase1919(noirs, blancs)) continue;
      Tables& t = tables[100 * noirs + blancs];
      if (t.cles.empty()) t.cles.push_back(0);
      if (t.clesmoyo.empty()) t.clesmoyo.push_back(0);
      int32_t cle = 0;
      clepositionsymetrique(cle, plateau);
      ajoutecleabase(t.cles, cle);
      // The moyo map comes from the position after the move, the same board both keys are taken
      // from.
      calculmoyo(plateau, moyo, cartezero);
      // cle held the exact key, already stored, and is reused here for the moyo key.
      clemoyo(cle, coup.couleur, plateau, moyo);
      ajoutecleabase(t.clesmoyo, cle);
    }
  }
  return true;
}

void ajoutecles(const std::vector<ClesPosition>& cles, std::map<int32_t, Tables>& tables) {
  for (const ClesPosition& c : cles) {
    Tables& t = tables[c.code];
    if (t.cles.empty()) t.cles.push_back(0);
    if (t.clesmoyo.empty()) t.clesmoyo.push_back(0);
    ajoutecleabase(t.cles, c.cle);
    ajoutecleabase(t.clesmoyo, c.clemoyo);
  }
}

std::string ecritcles(const std::vector<ClesPosition>& cles) {
  std::string texte =
      "# Keys of the 19 x 19 pattern bases drawn from recorded professional games "
      "(tools/parties):\n# code (100 x black + white stones after the move), exact key, moyo "
      "key; one line per position.\n";
  for (const ClesPosition& c : cles)
    texte += std::to_string(c.code) + " " + std::to_string(c.cle) + " " +
             std::to_string(c.clemoyo) + "\n";
  return texte;
}

bool liscles(const std::filesystem::path& fichier, std::vector<ClesPosition>& cles,
                     std::string& erreur) {
  std::ifstream f(fichier);
  if (!f) {
    erreur = fichier.string() + ": cannot be read";
    return false;
  }
  std::string ligne;
  for (int numero = 1; std::getline(f, ligne); ++numero) {
    // Unlike the openings, lines are not trimmed: only a '#' in the first column starts a comment,
    // and a line of spaces alone fails.
    if (ligne.empty() || ligne[0] == '#') continue;
    std::istringstream s(ligne);
    ClesPosition c;
    std::string reste;
    // s >> reste succeeds only when text follows the third number, and that is refused. The window
    // check splits the code: 503 gives 5 black and 3 white.
    if (!(s >> c.code >> c.cle >> c.clemoyo) || (s >> reste) ||
        !fenetrebase1919(c.code / 100, c.code % 100)) {
      erreur = fichier.string() + ":" + std::to_string(numero) + ": expected 'code key moyo-key'";
      return false;
    }
    cles.push_back(c);
  }
  return true;
}

std::vector<int32_t> codesbase1919() {
  std::vector<int32_t> codes;
  // 100 x (white + gap) + white gives 54 codes from 101 to 1406; the loop yields them grouped by
  // white count, so the sort is needed to put them in ascending order.
  for (int32_t blancs = 1; blancs <= 6; ++blancs)
    for (int32_t ecart = 0; ecart <= 8; ++ecart) codes.push_back(100 * (blancs + ecart) + blancs);
  std::sort(codes.begin(), codes.end());
  return codes;
}

TPlateau positionapres(const Partie& partie, size_t n) {
  TPlateau plateau = depart(partie);
  // A count past the number of moves gives the position after the last one.
  for (size_t i = 0; i < n && i < partie.coups.size(); ++i) joue(plateau, partie.coups[i]);
  return plateau;
}

}  // namespace tessaro::base1919
