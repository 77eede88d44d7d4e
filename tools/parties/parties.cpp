// Reading the recorded games and drawing the books' lines and the pattern bases' keys from them.

#include "tools/parties/parties.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include "engine/moteur.h"
#include "tools/livres/sourceslivres.h"
#include "tools/parties/sgf.h"

namespace tessaro::parties {

using namespace moteur;
using livres::ajoutesuite;
using livres::Suites;

namespace {

bool lisfichier(const std::filesystem::path& chemin, std::string& texte) {
  std::ifstream f(chemin, std::ios::binary);
  if (!f) return false;
  texte.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return true;
}

// Plays a move of a record with the ko rule: `ko` is the point a single stone was just taken
// from by a single stone (0 when none), which the other side may not fill at once by taking
// that stone back. False when the point is taken, the stone would not stand, or the ko forbids
// it.
bool jouelegal(TPlateau& plateau, const TCoupJoue& coup, TPoint& ko) {
  if (plateau[indice(coup.x, coup.y)] != vide) return false;
  if (ko.x == coup.x && ko.y == coup.y) return false;
  TListeChaine captures;
  captures.vide();
  rejouecoupdelapartie(captures, plateau, coup.x, coup.y, coup.couleur, autrecouleur(coup.couleur));
  if (plateau[indice(coup.x, coup.y)] != coup.couleur) return false;
  ko = TPoint{};
  if (captures.nombre() == 1) {
    // The stone just played is alone with one liberty, the point it took: a ko.
    int32_t voisinsamis = 0, libertes = 0;
    const int32_t d[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& e : d) {
      const int32_t x = coup.x + e[0], y = coup.y + e[1];
      if (x < 1 || y < 1 || x > 19 || y > 19) continue;
      voisinsamis += plateau[indice(x, y)] == coup.couleur;
      libertes += plateau[indice(x, y)] == vide;
    }
    if (voisinsamis == 0 && libertes == 1) ko = captures[1];
  }
  return true;
}

// Whether (x, y) lies in the m x m block nearest the corner point of corner k (1..4, as the
// corner book numbers them: 1 x and y low, 2 x high, 3 both high, 4 y high).
bool dansbloc(int32_t k, int32_t x, int32_t y, int32_t m) {
  const bool xbas = x <= m, xhaut = x >= 20 - m, ybas = y <= m, yhaut = y >= 20 - m;
  switch (k) {
    case 1: return xbas && ybas;
    case 2: return xhaut && ybas;
    case 3: return xhaut && yhaut;
    default: return xbas && yhaut;
  }
}

}  // namespace

bool lisparties(const std::filesystem::path& dossier, std::vector<Partie>& parties, Bilan& bilan,
                std::string& erreur) {
  std::vector<std::filesystem::path> fichiers;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dossier, ec)) {
    const std::string ext = e.path().extension().string();
    if (e.is_regular_file() && (ext == ".sgf" || ext == ".mgt")) fichiers.push_back(e.path());
  }
  std::sort(fichiers.begin(), fichiers.end());
  if (fichiers.empty()) {
    erreur = dossier.string() + ": no .sgf or .mgt record";
    return false;
  }
  livres::prepare19();
  std::set<std::vector<int32_t>> vues;
  for (const auto& fichier : fichiers) {
    ++bilan.fichiers;
    std::string texte;
    std::vector<PartieSgf> sgf;
    if (!lisfichier(fichier, texte) || !lissgf(texte, sgf, erreur)) {
      erreur = fichier.string() + ": " + (texte.empty() ? "cannot be read" : erreur);
      return false;
    }
    for (size_t n = 0; n < sgf.size(); ++n) {
      ++bilan.lues;
      const PartieSgf& s = sgf[n];
      Partie partie;
      partie.nom = fichier.filename().string() + (sgf.size() > 1 ? "#" + std::to_string(n + 1) : "");
      if (s.taille != 19) {
        ++bilan.autretaille;
        continue;
      }
      if (s.handicap > 1 || s.pierresposees > 0) {
        ++bilan.handicap;
        continue;
      }
      TPlateau plateau;
      plateau.fill(vide);
      TPoint ko{};
      uint8_t couleur = noir;
      for (size_t i = 0; i < s.coups.size(); ++i) {
        const CoupSgf& c = s.coups[i];
        if (c.colonne == 0) break;  // a pass ends what the opening knowledge learns from
        const TCoupJoue coup{c.couleur == 'B' ? noir : blanc, c.colonne, 20 - c.rangee};
        std::string raison;
        if (coup.couleur != couleur)
          raison = "two moves of one colour";
        else if (!jouelegal(plateau, coup, ko))
          raison = "a move that cannot be played";
        if (!raison.empty()) {
          ++bilan.coupees;
          bilan.notes.push_back(partie.nom + ": cut before move " + std::to_string(i + 1) + " (" +
                                raison + ")");
          break;
        }
        partie.coups.push_back(coup);
        couleur = autrecouleur(couleur);
      }
      std::vector<int32_t> signature;
      for (const TCoupJoue& c : partie.coups) signature.push_back(c.x * 32 + c.y);
      if (partie.coups.empty() || !vues.insert(signature).second) {
        ++bilan.doubles;
        bilan.notes.push_back(partie.nom + ": the same moves as an earlier game, left out");
        continue;
      }
      ++bilan.gardees;
      parties.push_back(std::move(partie));
    }
  }
  return true;
}

TPlateau positionpartie(const Partie& partie, size_t n) {
  TPlateau plateau;
  plateau.fill(vide);
  TPoint ko{};
  for (size_t i = 0; i < n && i < partie.coups.size(); ++i) jouelegal(plateau, partie.coups[i], ko);
  return plateau;
}

void lignescoins(const std::vector<Partie>& parties, const RegleCoins& regle, Suites& suites) {
  livres::prepare19();
  TJoseki joseki(19, 10);
  for (const Partie& partie : parties) {
    TPlateau plateau;
    plateau.fill(vide);
    TPoint ko{};
    bool commence[5] = {false, false, false, false, false};
    const size_t fin = std::min(partie.coups.size(), static_cast<size_t>(regle.coupsmax));
    for (size_t i = 0; i < fin; ++i) {
      const TCoupJoue& coup = partie.coups[i];
      for (int32_t k = 1; k <= 4; ++k) {
        if (!dansbloc(k, coup.x, coup.y, 10)) continue;
        if (!commence[k] && !dansbloc(k, coup.x, coup.y, regle.coinpropre)) continue;
        commence[k] = true;
        TPlateau cadre;
        joseki.ExtraitCoin(plateau, k, 10, cadre);
        int32_t s = 0;
        std::string cle;
        joseki.CodeDeCoin(cadre, s, cle);
        int32_t u = 0, v = 0;
        if (cle.empty()) {
          // The empty corner's moves are stored in the high corner, which the lookup turns into
          // the corner it looks at (corner 1 by 180 degrees, 2 by 90, 4 by 270).
          const int32_t angle = k == 1 ? 180 : k == 2 ? 90 : k == 4 ? 270 : 0;
          for (int32_t a = 10; a <= 19; ++a)
            for (int32_t b = 10; b <= 19; ++b) {
              int32_t x, y;
              joseki.RotationDeCoin(angle, a, b, x, y);
              if (x == coup.x && y == coup.y) u = a, v = b;
            }
        } else {
          joseki.Transforme(s, coup.x, coup.y, u, v);
        }
        // A region whose stones all stand on a middle line may be turned away from the high
        // corner; the book keeps only moves of the high corner's region.
        if (u >= 10 && v >= 10) ajoutesuite(suites, cle, codepoint(u, v, coup.couleur));
      }
      jouelegal(plateau, coup, ko);
    }
  }
}

void lignesouvertures(const std::vector<Partie>& parties, int32_t coupsmax, Suites& suites) {
  livres::prepare19();
  TFuseki fuseki(19);
  for (const Partie& partie : parties) {
    TPlateau plateau;
    plateau.fill(vide);
    TPoint ko{};
    const size_t fin = std::min(partie.coups.size(), static_cast<size_t>(coupsmax));
    for (size_t i = 0; i < fin; ++i) {
      const TCoupJoue& coup = partie.coups[i];
      const int32_t s = fuseki.SymetrieCanonique(plateau);
      const std::string cle = fuseki.CodeSymetrique(s);
      int32_t u, v;
      fuseki.Transforme(s, coup.x, coup.y, u, v);
      ajoutesuite(suites, cle, codepoint(u, v, coup.couleur));
      jouelegal(plateau, coup, ko);
    }
  }
}

std::vector<base1919::ClesPosition> clesbase1919(const std::vector<Partie>& parties) {
  livres::prepare19();
  static TCarte moyo;
  std::vector<base1919::ClesPosition> cles;
  for (const Partie& partie : parties) {
    TPlateau plateau;
    plateau.fill(vide);
    TPoint ko{};
    for (const TCoupJoue& coup : partie.coups) {
      int32_t noirs = 0, blancs = 0;
      base1919::comptesapres(plateau, coup.couleur, noirs, blancs);
      // Past the window's white stones no later position of an even game comes back into it.
      if (blancs > 6) break;
      jouelegal(plateau, coup, ko);
      if (!fenetrebase1919(noirs, blancs)) continue;
      base1919::ClesPosition c;
      c.code = 100 * noirs + blancs;
      clepositionsymetrique(c.cle, plateau);
      calculmoyo(plateau, moyo, cartezero);
      clemoyo(c.clemoyo, coup.couleur, plateau, moyo);
      cles.push_back(c);
    }
  }
  return cles;
}

}  // namespace tessaro::parties
