// Node generators of the connection readings (see generateurs.h). The four floods differ only
// in what they do with an empty side and with a side in an enemy chain in atari, and in
// whether a negative count ends them.

#include "engine/connection/generateurs.h"

#include "engine/board/collecteurs.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/connection/outils.h"

namespace moteur {

namespace {

enum class TVide { ajoute, ignore };

// The flood shared by the generators. `atari(nx, ny, direction)` handles a side in a chain of
// one liberty; a side in a chain of two gives its liberties; `arret` ends the flood as soon as
// the list count is negative.
template <class FAtari>
bool generateur(const TPlateau& goban, TListe liste, TCarte& listes, TVide vides, bool arret,
                int32_t x, int32_t y, int32_t depuis, FAtari&& atari) {
  const int32_t ici = indice(x, y);
  const uint8_t couleur = goban[ici];
  listes[ici] = 1;
  return pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (listes[i] != 0) return false;
    if (goban[i] == couleur) {
      generateur(goban, liste, listes, vides, arret, nx, ny, d, atari);
    } else if (goban[i] == vide) {
      if (vides == TVide::ajoute) {
        listes[i] = 1;
        liste.ajoute(nx, ny);
      }
    } else if (connexion::libertes(i) == 1) {
      atari(nx, ny, d);
    } else if (connexion::libertes(i) == 2) {
      listelibertesdelachaine(goban, liste, listes, nx, ny, d);
    }
    return arret && liste.nombre() < 0;
  });
}

}  // namespace

void coupsconnexionchainefaible(const TPlateau& goban, TListe liste, TCarte& listes,
                                const TCarte& distances, int32_t x, int32_t y, int32_t depuis) {
  generateur(goban, liste, listes, TVide::ajoute, true, x, y, depuis,
             [&](int32_t nx, int32_t ny, int32_t d) {
               libertesatariversconnexion(goban, liste, listes, distances, nx, ny, d);
             });
}

void coupsvoisinsfaiblesconnexion(const TPlateau& goban, TListe liste, TCarte& listes,
                                  const TCarte& distances, int32_t x, int32_t y, int32_t depuis) {
  generateur(goban, liste, listes, TVide::ignore, true, x, y, depuis,
             [&](int32_t nx, int32_t ny, int32_t d) {
               libertesatariversconnexion(goban, liste, listes, distances, nx, ny, d);
             });
}

void coupscoupurechainefaible(const TPlateau& goban, TListe liste, TCarte& listes, int32_t x,
                              int32_t y, int32_t depuis) {
  generateur(goban, liste, listes, TVide::ajoute, false, x, y, depuis,
             [&](int32_t nx, int32_t ny, int32_t d) {
               chainesenatarilibertes(goban, liste, listes, nx, ny, d);
             });
}

void libertesatariversconnexion(const TPlateau& goban, TListe liste, TCarte& listes,
                                const TCarte& distances, int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  listes[ici] = 1;
  if (distances[ici] == 2) {
    liste[0].x = connexionparcapture;
    return;
  }
  const uint8_t couleur = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (listes[i] != 0) return false;
    if (goban[i] == vide) {
      listes[i] = 1;
      liste.ajoute(nx, ny);
    } else if (goban[i] == couleur) {
      libertesatariversconnexion(goban, liste, listes, distances, nx, ny, d);
    }
    return liste.nombre() < 0;
  });
}

}  // namespace moteur
