// The positions at the end of the 9 x 9 winning search: the success and failure tests against
// the first move's expected dead stones, and the influence count that scores the rest.

#include <array>

#include "engine/board/influence.h"
#include "engine/board/marquesmorts.h"
#include "engine/choice/gagnante99.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutchaine.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

constexpr int32_t cote = 9;

// Step 1: a point left empty carries no dead flag.
void effacemortsvides(const TPlateau& b) {
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y)
      if (b[indice(x, y)] == vide) pionsmorts[indice(x, y)] = 0;
}

// Step 3: the status of the player's chains over the whole position, then the computer's
// (at (x, y) when given).
void statuts99(TPlateau& b, uint8_t ordi, uint8_t joueur, int32_t x, int32_t y) {
  int32_t trouve = 0;
  carteyeuxstatut = pionsmorts;
  statutchainevariante(joueur, joueur, trouve, b, 0, 0, 0, 1);
  carteyeuxstatut = pionsmorts;
  statutchainevariante(ordi, ordi, trouve, b, 0, x, y, 1);
}

bool mort(int32_t i) { return pionsmorts[i] != 0; }

// A player's stone that was taken or now dies: m qualifies when reponseinoffensive99 holds.
bool qualifie(const TCarte& r, const TPlateau& b, uint8_t joueur, const TPoint& m) {
  if (m.x == 0) return false;
  const int32_t i = indice(m.x, m.y);
  return (mort(i) || b[i] != joueur) && reponseinoffensive99(r, b, m.x, m.y);
}

// Step 4. -1: the test is not made; 0: it fails; 1: it holds.
int32_t testsucces(const TChemin99& chemin, uint8_t ordi, uint8_t joueur, const TPlateau& b) {
  const TPoint m1 = chemin[1];
  if (m1.x == 0) return -1;
  const int32_t i1 = indice(m1.x, m1.y);
  const TCarte& r = analysesparpointordi[i1].cartecoupe;
  if (r[i1] == 0 && (b[i1] == vide || (b[i1] == ordi && mort(i1)))) return -1;
  if (!qualifie(r, b, joueur, chemin[2]) && !qualifie(r, b, joueur, chemin[4])) return 0;
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) {
      const int32_t p = indice(x, y);
      if (gobancourant[p] == ordi && (mort(p) || b[p] != ordi) && r[p] == 0) return 0;
      if (gobancourant[p] == joueur && r[p] != 0 && b[p] == joueur && !mort(p)) return 0;
    }
  return 1;
}

// Step 5: true when the first or the third move's stone is lost and nothing was won for it.
bool testechec(const TChemin99& chemin, uint8_t ordi, uint8_t joueur, const TPlateau& b) {
  bool perdu = false;
  for (const size_t k : {size_t{1}, size_t{3}}) {
    const TPoint m = chemin[k];
    if (m.x == 0) continue;
    const int32_t i = indice(m.x, m.y);
    if (b[i] != ordi || mort(i)) perdu = true;
  }
  if (!perdu) return false;
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) {
      const int32_t p = indice(x, y);
      if (gobancourant[p] == joueur && (mort(p) || b[p] != joueur) && pionsmortscritereordi[p] == 0)
        return false;
      if (gobancourant[p] == ordi && pionsmortscritereordi[p] != 0 && b[p] == ordi && !mort(p))
        return false;
    }
  return true;
}

bool acquis(int32_t v, uint8_t ordi) { return ordi == noir ? v > 0 : v < 0; }

}  // namespace

void diffusioninfluence99(const TPlateau& plateau, TCarteEntiers& carte, int32_t etapes) {
  carte.fill(0);
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) {
      const int32_t i = indice(x, y);
      if (plateau[i] == vide) continue;
      const bool faible = infochaines[i].pierres == 1 || infochaines[i].libertes <= 2;
      const int32_t v = faible ? 1 : 50;
      carte[i] = plateau[i] == noir ? v : -v;
    }
  // Each step adds to every point the signs its four neighbours had when the step began
  // (spreading +-1 from each point to its neighbours, gathered at the receiving end). Only
  // the 9 x 9 block counts: a copy of the signs with a border of zeros stands for the edges,
  // and on a larger board for the points past the block.
  constexpr int32_t large = cote + 2;
  std::array<int32_t, large * large> signes{};
  for (int32_t e = 0; e < etapes; ++e) {
    for (int32_t x = 1; x <= cote; ++x)
      for (int32_t y = 1; y <= cote; ++y) {
        const int32_t v = carte[indice(x, y)];
        signes[static_cast<size_t>(x * large + y)] = (v > 0) - (v < 0);
      }
    for (int32_t x = 1; x <= cote; ++x)
      for (int32_t y = 1; y <= cote; ++y) {
        const size_t s = static_cast<size_t>(x * large + y);
        carte[indice(x, y)] +=
            signes[s + large] + signes[s - large] + signes[s + 1] + signes[s - 1];
      }
  }
}

bool influenceacquise99(const TCarteEntiers& carte, uint8_t ordi, int32_t x, int32_t y) {
  if (!acquis(carte[indice(x, y)], ordi)) return true;
  for (const TPoint& v : tablevoisins[indice(x, y)].points())
    if (v.x <= cote && v.y <= cote && !acquis(carte[indice(v.x, v.y)], ordi)) return true;
  return false;
}

int32_t comptageinfluence99(const TPlateau& plateau, uint8_t ordi, int32_t decalagekomi,
                            TCarteEntiers& carte) {
  TPlateau b = plateau;
  const uint8_t joueur = autrecouleur(ordi);
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) {
      const int32_t i = indice(x, y);
      if (!mort(i)) continue;
      if (b[i] == ordi)
        b[i] = joueur;
      else if (b[i] == joueur)
        b[i] = vide;
    }
  diffusioninfluence99(b, carte, 5);
  diffusionbords(b, carte);
  int32_t score = decalagekomi;
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) score += acquis(carte[indice(x, y)], ordi) ? 1 : -1;
  return score;
}

bool reponseinoffensive99(const TCarte& morts, const TPlateau& plateau, int32_t x, int32_t y) {
  for (const TPoint& v : tablevoisins[indice(x, y)].points()) {
    const int32_t q = indice(v.x, v.y);
    if (plateau[q] != couleurordi || !mort(q)) continue;
    if (faiblesordi[q] != 0 || gobancourant[q] != couleurordi || morts[q] == 0) return false;
  }
  return true;
}

int32_t evaluationfeuille99(const TChemin99& chemin, uint8_t ordi, uint8_t c, uint8_t /*o*/,
                            TPlateau& plateau, int32_t x, int32_t y, int32_t decalagekomi,
                            int32_t cible) {
  TPlateau b = plateau;
  const uint8_t joueur = autrecouleur(ordi);
  effacemortsvides(b);

  // 2: the last stone, when it may simply be taken.
  const int32_t i = x != 0 ? indice(x, y) : -1;
  if (i >= 0 && !mort(i)) {
    const auto lue = [&] {
      return infochaines[i].libertes <= 3 && lecturetactique(b, x, y, 6, 3, c, coupnul);
    };
    if (infochaines[i].pierres == 1) {
      if (lue()) marquechainemorte(b, x, y);
    } else {
      for (const TPoint& v : tablevoisins[i].points()) {
        const int32_t q = indice(v.x, v.y);
        if (b[q] == c && mort(q)) {
          marquechainemorte(b, x, y);
          break;
        }
      }
      if (!mort(i) && lue()) marquechainemorte(b, x, y);
    }
  }

  statuts99(b, ordi, joueur, x, y);

  if ((i < 0 || !mort(i)) && testsucces(chemin, ordi, joueur, b) == 1) return cible;
  if (testechec(chemin, ordi, joueur, b)) return 0;
  TCarteEntiers carte;
  return comptageinfluence99(b, ordi, decalagekomi, carte);
}

int32_t prefiltrefeuille99(TCarte& carte, TListe liste, const TChemin99& chemin, uint8_t ordi,
                           uint8_t joueur, TPlateau& plateau, int32_t cible, int32_t decalagekomi) {
  TPlateau b = plateau;
  effacemortsvides(b);
  statuts99(b, ordi, joueur, 0, 0);
  if (testsucces(chemin, ordi, joueur, b) == 1) {
    liste.vide();
    return -1;
  }
  TCarteEntiers influence;
  if (comptageinfluence99(b, ordi, decalagekomi, influence) >= cible) {
    liste.vide();
    return -2;
  }
  // Only the points where the computer's influence is not yet firm stay to be tried.
  int32_t n = 0;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint m = liste[k];
    if (influenceacquise99(influence, ordi, m.x, m.y))
      liste[++n] = m;
    else
      carte[indice(m.x, m.y)] = 0;
  }
  liste[0].x = n;
  return n;
}

}  // namespace moteur
