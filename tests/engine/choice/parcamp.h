#pragma once
// The per-side criteria pass run as the root runs it, on a drawn position, and its ranking on
// scores made up by hand.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tests/engine/choice/outils.h"

namespace moteur::essai {

// The maps of one run, as the root owns them.
struct TBanc {
  std::array<TCarte, 361> analyse{}, apres{};
  TCarteEntiers liaison{}, faitmort{}, fourchette{}, separation{}, consolidation{}, gain{}, flou{};
  TCarte invasiondefense{}, tue{}, vit{}, verdict{}, faiblesse{}, eviter{};
  int32_t declenchement = 0;
  TListeNoeud liste;
  TListe300 meilleurs;
  TScoresParcamp scores;

  TBanc() {
    liste.vide();
    meilleurs.vide();
  }

  void lance(uint8_t cote, const TPlateau& goban, uint8_t couleur) {
    TCartesPartagees p{consolidation, gain, declenchement, flou, faiblesse, eviter};
    TCartesCamp m{analyse,    apres,           liaison, faitmort, fourchette,
                  separation, invasiondefense, tue,     vit,      verdict};
    criteresparcamp(p, m, cote, cote == 1 ? 10 : 6, cote == 1 ? 1 : 2, largeurlecture + 2, couleur,
                    autrecouleur(couleur), 0, 0, goban, liste, meilleurs, &scores);
  }

  void fin(const TPlateau& goban, uint8_t couleur) {
    criteresfinpartie(analyse, apres, declenchement, faitmort, faiblesse, tue, vit, eviter, 10, 1,
                      couleur, autrecouleur(couleur), goban, liste, &scores);
  }

  bool candidat(int x, int y) const {
    for (int k = 1; k <= liste.nombre(); ++k)
      if (liste[k] == (TPoint{x, y})) return true;
    return false;
  }
  // The entry of (x, y) among the scored points, 0 when it has none.
  int entree(int x, int y) const {
    for (int k = 1; k <= scores.n; ++k)
      if (scores.point[static_cast<size_t>(k)] == (TPoint{x, y})) return k;
    return 0;
  }
};

// The engine set up on a diagram with black as the computer.
inline TPlateau installe(std::string_view diagramme, int niveau = 4) {
  int32_t n = 0;
  const TPlateau goban = tessaro::test::boardFromDiagram(diagramme, &n);
  prepare(n, &goban, niveau);
  couleurordi = noir;
  couleurjoueur = blanc;
  return gobancourant;
}

// The ranking alone, on scores made up by hand.
struct TClassement {
  TScoresParcamp s;
  TListeNoeud liste;
  TListe300 meilleurs;
  int32_t declenchement = 0;

  explicit TClassement(std::initializer_list<int32_t> valeurs, int32_t base) {
    liste.vide();
    meilleurs.vide();
    s.score[0] = base;
    for (int32_t v : valeurs) {
      ++s.n;
      s.point[static_cast<size_t>(s.n)] = TPoint{1 + (s.n - 1) / 19, 1 + (s.n - 1) % 19};
      s.score[static_cast<size_t>(s.n)] = v;
    }
  }
};

}  // namespace moteur::essai
