// Move generation of the capture/escape reading. Each node asks the owner's generator
// (`generecoupsdefense`) or the attacker's (`generecoupsattaque`) for its candidates. Besides
// listing moves, a generator applies the cheap knowledge that ends a node early: an escape
// that already reaches enough liberties, a single escape caught by a ladder, a chain enclosed
// without eye space, a two-liberty chain caught in a net, an edge shape with one eye. The
// first moves of a list are the likely answers.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/expansions.h"
#include "engine/board/jeu.h"
#include "engine/board/libertesliees.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/tactiqueinterne.h"

namespace moteur {

namespace {

inline uint8_t libertesde(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }

// Calls f(nx, ny) for the neighbours x + 1, x - 1, y + 1, y - 1 that lie on the board.
template <class F>
void quatre(int32_t x, int32_t y, F&& f) {
  const int32_t n = taille();
  if (x < n) f(x + 1, y);
  if (x > 1) f(x - 1, y);
  if (y < n) f(x, y + 1);
  if (y > 1) f(x, y - 1);
}

// Scores of a candidate list: one per entry the list can hold.
using TScores = std::array<int32_t, lecture::TListeCandidats::capacite + 1>;

}  // namespace

// ---------------------------------------------------------------------------
// Collectors shared with the other readings.

void libertesetvoisinsfaibles(const TPlateau& goban, TListe libertes, TListe faibles, TCarte& vus,
                              int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  const uint8_t couleur = goban[indice(x, y)];
  const int32_t n = taille();
  auto regarde = [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t i = indice(nx, ny);
    if (vus[i] != 0) return;
    vus[i] = 1;
    const uint8_t v = goban[i];
    if (v == vide)
      libertes.ajoute(nx, ny);
    else if (v == couleur)
      libertesetvoisinsfaibles(goban, libertes, faibles, vus, nx, ny, direction);
    else if (infochaines[i].libertes <= 2)
      faibles.ajoute(nx, ny);
  };
  if (depuis != 3 && x < n) regarde(x + 1, y, 1);
  if (depuis != 1 && x > 1) regarde(x - 1, y, 3);
  if (depuis != 4 && y < n) regarde(x, y + 1, 2);
  if (depuis != 2 && y > 1) regarde(x, y - 1, 4);
}

void voisinsfaiblesdelaliste(const TPlateau& goban, TListe liste, TListe faibles,
                             const TPoint& extra) {
  static TCarte prive;
  prive = cartezero;
  auto examine = [&](int32_t px, int32_t py) {
    // Stones are written after the list's entries and taken in only when no empty neighbour
    // stopped the examination of this point.
    int32_t ecrits = faibles.nombre();
    const int32_t n = taille();
    const TPoint voisins[4] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
    for (const TPoint& v : voisins) {
      if (v.x < 1 || v.x > n || v.y < 1 || v.y > n) continue;
      const int32_t i = indice(v.x, v.y);
      if (goban[i] == vide) return;
      if (prive[i] == 0 && infochaines[i].libertes <= 2) {
        prive[i] = 1;
        if (ecrits < faibles.capacite()) faibles[++ecrits] = v;
      }
    }
    faibles[0].x = ecrits;
  };
  for (int32_t k = 1; k <= liste.nombre(); ++k) examine(liste[k].x, liste[k].y);
  if (lecture::estpoint(extra)) examine(extra.x, extra.y);
}

void voisinsfaiblesdelaliste2(const TPlateau& goban, TListe liste, TListe faibles,
                              const TPoint& extra) {
  static TCarte prive;
  prive = cartezero;
  auto examine = [&](int32_t px, int32_t py) {
    quatre(px, py, [&](int32_t nx, int32_t ny) {
      const int32_t i = indice(nx, ny);
      if (goban[i] == vide || prive[i] != 0 || infochaines[i].libertes > 2) return;
      prive[i] = 1;
      faibles.ajoute(nx, ny);
      chaineennemisenatari(goban, faibles, prive, nx, ny, 0);
    });
  };
  for (int32_t k = 1; k <= liste.nombre(); ++k) examine(liste[k].x, liste[k].y);
  if (lecture::estpoint(extra)) examine(extra.x, extra.y);
}

void voisinsdiagonauxfaibles(const TPlateau& goban, TListe faibles, int32_t x, int32_t y) {
  const int32_t n = taille();
  const TPoint diagonales[4] = {{x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x - 1, y - 1}};
  for (const TPoint& d : diagonales) {
    if (d.x < 1 || d.x > n || d.y < 1 || d.y > n) continue;
    const int32_t i = indice(d.x, d.y);
    if (goban[i] != vide && infochaines[i].libertes <= 2) faibles.ajoute(d.x, d.y);
  }
}

namespace lecture {

// ---------------------------------------------------------------------------
// Ordering. Every entry of a list is scored, whatever its length.

// Owner's moves: liberties that open onto free points, moves next to weak attacker chains.
void triecoupsdefense(uint8_t& mode, int32_t n, const TPlateau& goban, const TCarte& carte,
                      uint8_t proprietaire, TListe liste) {
  mode = 1;
  static TScores scores;
  const int32_t taillegoban = taille();
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint m = liste[i];
    scores[i] = 0;
    if (!estpoint(m)) continue;  // the final pass is not scored
    int32_t score = 0;
    bool deux = false, trois = false, ferme = true;
    const TPoint voisins[4] = {{m.x + 1, m.y}, {m.x, m.y + 1}, {m.x - 1, m.y}, {m.x, m.y - 1}};
    for (const TPoint& v : voisins) {
      if (v.x < 1 || v.x > taillegoban || v.y < 1 || v.y > taillegoban) continue;
      const int32_t k = indice(v.x, v.y);
      const uint8_t c = goban[k];
      if (c != vide && c != proprietaire) {
        const uint8_t l = infochaines[k].libertes;
        if (l == 1) score += 3;
        if (l == 2) deux = true;
        if (l == 3) trois = true;
        ferme = false;
      } else {
        if (carte[k] == 0) score += i <= n ? 3 : 2;
        if (c == vide) ferme = false;
      }
    }
    if (i <= n) score += (deux ? 2 : 0) + (trois ? 1 : 0);
    if (score > 0) mode = 0;
    if (ferme) score = -30;
    scores[i] = score;
  }
  trielistecoups(liste, std::span<int32_t>(scores.data(), static_cast<size_t>(liste.nombre()) + 1));
}

// Attacker's moves: points touching the target chain, not self-ataris.
void triecoupsattaque(const TPlateau& goban, const TCarte& carte, uint8_t proprietaire,
                      TListe liste) {
  static TScores scores;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint m = liste[i];
    int32_t contacts = 0, libertes = 0, vides = 0;
    if (estpoint(m))
      quatre(m.x, m.y, [&](int32_t nx, int32_t ny) {
        const int32_t k = indice(nx, ny);
        if (goban[k] == vide)
          ++vides;
        else if (goban[k] == proprietaire && carte[k] != 0)
          ++contacts;
        else
          libertes += infochaines[k].libertes;
      });
    int32_t score = 0;
    if (contacts > 0) score = (libertes == 1 && vides <= 1) ? 0 : contacts + 1;
    scores[i] = score;
  }
  trielistecoups(liste, std::span<int32_t>(scores.data(), static_cast<size_t>(liste.nombre()) + 1));
}

namespace {

// ---------------------------------------------------------------------------
// Small tests.

// A point the owner cannot use: no empty neighbour, no attacker chain in atari, no other owner
// chain with more than one liberty.
bool pointferme(const TCarte& carte, const TPlateau& goban, uint8_t proprietaire, int32_t x,
                int32_t y) {
  if (x == 0) return false;
  bool ferme = true;
  quatre(x, y, [&](int32_t nx, int32_t ny) {
    const int32_t k = indice(nx, ny);
    const uint8_t c = goban[k];
    if (c == vide)
      ferme = false;
    else if (c != proprietaire && infochaines[k].libertes == 1)
      ferme = false;
    else if (c == proprietaire && carte[k] == 0 && infochaines[k].libertes > 1)
      ferme = false;
  });
  return ferme;
}

// Outer liberties that the attacker fills for nothing are filled (the node restores the board);
// two points enclosed by the chain are two eyes.
void comblelibertesexterieures(TListe liste, int32_t n, TGeneration& sortie) {
  TPlateau& goban = *etat.plateau;
  int32_t enclos = 0;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint l = liste[k];
    const int32_t r = libertecomblable(goban, etat.couleurchaine, etat.couleurattaquant,
                                       etat.cartetravail, 4, l.x, l.y);
    if (r == 1) {
      if (!sortie.plateaumodifie) {
        *sortie.copieplateau = goban;
        *sortie.copieinfochaines = infochaines;
        sortie.plateaumodifie = true;
      }
      goban[indice(l.x, l.y)] = etat.couleurattaquant;
      majinfochainesautourdupoint(goban, 0, l.x, l.y);
      if (libertescible() == 4) return;
    } else if (r == 2) {
      if (++enclos == 2) {
        sortie.code = 1;
        return;
      }
    }
  }
}

// The chain's liberties are dead ends: played out, the chain cannot get out. 3 when proved,
// 0 for no verdict.
int32_t testenfermementfin(TListe libertes, TListe suivants, int32_t l) {
  TPlateau& goban = *etat.plateau;
  const uint8_t p = etat.couleurchaine, a = etat.couleurattaquant;
  TListeChaine captures;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    jouecoupmajlibertes(captures, goban, libertes[k].x, libertes[k].y, p, a);
    if (captures.nombre() != 0) return 0;
  }
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    bool libre = false;
    quatre(libertes[k].x, libertes[k].y, [&](int32_t nx, int32_t ny) {
      const int32_t i = indice(nx, ny);
      if (goban[i] != a) return;
      if (infochaines[i].libertes <= (l <= 3 ? 1 : 2)) libre = true;
    });
    if (libre) return 0;
  }
  if (suivants.nombre() == 0) return 3;
  for (int32_t k = 1; k <= suivants.nombre(); ++k) {
    const TPoint s = suivants[k];
    jouecoupmajlibertes(captures, goban, s.x, s.y, a, p);
    if (goban[indice(s.x, s.y)] != a || infochaines[indice(s.x, s.y)].libertes <= 2) return 0;
  }
  if (goban[indice(etat.xcible, etat.ycible)] == p && libertescible() > 1) return 0;
  for (int32_t k = 1; k <= suivants.nombre(); ++k) {
    const TPoint s = suivants[k];
    if (goban[indice(s.x, s.y)] != a || infochaines[indice(s.x, s.y)].libertes <= 2) return 0;
  }
  return 3;
}

// A chain whose every liberty is a dead end (own stones, strong attacker chains, at most one
// further empty point) is captured when playing it out proves it.
int32_t testenfermement(TListe liste, int32_t n) {
  const TPlateau& goban = *etat.plateau;
  const uint8_t p = etat.couleurchaine;
  // Every empty point beyond the liberties can reach it; a full list ends without verdict.
  TListeChaine suivants;
  TListeChaine libertes;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint l = liste[k];
    libertes.ajoute(l.x, l.y);
    bool sansverdict = false, videouattaquant = false;
    int32_t vides = 0;
    quatre(l.x, l.y, [&](int32_t nx, int32_t ny) {
      if (sansverdict) return;
      const int32_t i = indice(nx, ny);
      const uint8_t c = goban[i];
      if (c == p) {
        if (etat.cartetravail[i] == 0) sansverdict = true;
      } else if (c == vide) {
        // Another liberty of the chain counts too: liberties that touch each other are room
        // the owner can shape into an eye, so they are no dead end.
        videouattaquant = true;
        if (++vides > 1) {
          sansverdict = true;
          return;
        }
        if (!ajoutecoup(nx, ny, suivants)) sansverdict = true;
      } else {
        videouattaquant = true;
        if (infochaines[i].libertes < 4) sansverdict = true;
      }
    });
    if (sansverdict || !videouattaquant) return 0;
  }
  const TPlateau sauvegarde = goban;
  const TInfoChaines sauvegardeinfo = infochaines;
  const int32_t code = testenfermementfin(libertes, suivants, libertescible());
  *etat.plateau = sauvegarde;
  infochaines = sauvegardeinfo;
  return code;
}

// Floods the attacker chain through (x, y) (visited map `vus`): its empty unmarked neighbours
// are appended; `contact` gets bit 1 when it touches a liberty of the target chain (marked in
// `carte`) and bit 2 when it touches one of its stones.
void libertescontact(const TPlateau& goban, TListe liste, const TCarte& carte, TCarte& vus,
                     int32_t& contact, int32_t x, int32_t y, int32_t depuis) {
  vus[indice(x, y)] = 1;
  const uint8_t couleur = goban[indice(x, y)];
  const int32_t n = taille();
  auto regarde = [&](int32_t nx, int32_t ny, int32_t direction) {
    const int32_t i = indice(nx, ny);
    const uint8_t c = goban[i];
    if (carte[i] != 0) {
      if (c == vide)
        contact |= 1;
      else if (c != couleur)
        contact |= 2;
    }
    if (vus[i] != 0) return;
    if (c == vide) {
      vus[i] = 1;
      liste.ajoute(nx, ny);
    } else if (c == couleur) {
      libertescontact(goban, liste, carte, vus, contact, nx, ny, direction);
    }
  };
  if (depuis != 3 && x < n) regarde(x + 1, y, 1);
  if (depuis != 1 && x > 1) regarde(x - 1, y, 3);
  if (depuis != 4 && y < n) regarde(x, y + 1, 2);
  if (depuis != 2 && y > 1) regarde(x, y - 1, 4);
}

// The liberties of an attacker chain of few liberties, kept only when that chain touches both
// the target chain and one of its liberties.
void ajoutelibertescontact(TListe liste, const TPoint& p) {
  const int32_t avant = liste.nombre();
  int32_t contact = 0;
  libertescontact(*etat.plateau, liste, etat.copietravail, etat.cartetravail, contact, p.x, p.y, 0);
  if (contact == 3) return;
  for (int32_t k = avant + 1; k <= liste.nombre(); ++k)
    etat.cartetravail[indice(liste[k].x, liste[k].y)] = 0;
  liste[0].x = avant;
}

// ---------------------------------------------------------------------------
// Edge shapes with at most one eye (levels 1 to 3).

// The inward neighbour of a second-line point; (0, 0) near a corner where none applies.
TPoint interieur(int32_t x, int32_t y) {
  const int32_t n = taille();
  if (x == 2) return {3, y};
  if (x == n - 1) return {n - 2, y};
  if (y == 2) return {x, 3};
  if (y == n - 1) return {x, n - 2};
  return {};
}

// An open third-line point: empty or an attacker stone in atari.
bool pointouvert(const TPlateau& goban, const TPoint& p) {
  if (!estpoint(p)) return false;
  const int32_t i = indice(p.x, p.y);
  if (distanceaubord[i] != 2) return false;
  return goban[i] == vide || (goban[i] == etat.couleurattaquant && infochaines[i].libertes == 1);
}

struct TMotifBord {
  bool abandon = false;
  TCarte marques{};
  TCarte murs{};
  TListeChaine espace;
  uint8_t proprietaire = 0, attaquant = 0;
  int32_t mode = 0;
};
TMotifBord motif;

void motifbordrec(const TPlateau& goban, int32_t x, int32_t y, int32_t depuis) {
  const int32_t i = indice(x, y);
  if (distanceaubord[i] == 1 && pointouvert(goban, interieur(x, y))) {
    motif.abandon = true;
    return;
  }
  const uint8_t c = goban[i];
  if (c == motif.proprietaire) {
    motif.marques[i] = 1;
  } else if (c == motif.attaquant) {
    const uint8_t l = infochaines[i].libertes;
    if (l == 1) {
      if (distanceaubord[i] > 1) {
        motif.abandon = true;
        return;
      }
      motif.marques[i] = 2;
      motif.espace.ajoute(x, y);
    } else {
      if (l >= motif.mode + 4 || motif.murs[i] == 1) return;
      if (motif.murs[i] == 2) {
        motif.marques[i] = 2;
        motif.espace.ajoute(x, y);
      } else {
        const int32_t limite = l == 2 ? motif.mode + 5 : motif.mode + 4;
        int32_t compteur = 0;
        TCarte vus = cartezero;
        comptelibertesjusqua(goban, vus, compteur, 0, limite, x, y);
        if (compteur >= limite) {
          marquelachaine(goban, motif.murs, x, y, 0);
          return;
        }
        if (l == 2 && distanceaubord[i] <= 1) {
          marquelachainevaleur(goban, motif.murs, 2, x, y, 0);
          motif.marques[i] = 2;
          motif.espace.ajoute(x, y);
        } else {
          motif.abandon = true;
          return;
        }
      }
    }
  } else {
    if (distanceaubord[i] > 1) {
      motif.abandon = true;
      return;
    }
    motif.marques[i] = 1;
    motif.espace.ajoute(x, y);
  }
  const int32_t n = taille();
  auto va = [&](int32_t nx, int32_t ny, int32_t direction) {
    if (motif.abandon) return;
    if (nx < 1 || nx > n || ny < 1 || ny > n) return;
    if (motif.marques[indice(nx, ny)] != 0) return;
    motifbordrec(goban, nx, ny, direction);
  };
  const bool premierelignecolonne = pointsdubord[i] != 0 && x != 1 && x != n;
  if (!premierelignecolonne) {
    if (depuis != 3) va(x + 1, y, 1);
    if (depuis != 1) va(x - 1, y, 3);
    if (depuis != 4) va(x, y + 1, 2);
    if (depuis != 2) va(x, y - 1, 4);
  } else {
    if (depuis != 4) va(x, y + 1, 2);
    if (depuis != 2) va(x, y - 1, 4);
    if (depuis != 3) va(x + 1, y, 1);
    if (depuis != 1) va(x - 1, y, 3);
  }
}

bool formeoeilbord(const TCarte& carte, int32_t x, int32_t y) {
  const int32_t n = taille();
  const uint8_t v = carte[indice(x, y)];
  bool bon = true;
  quatre(x, y, [&](int32_t nx, int32_t ny) {
    const uint8_t w = carte[indice(nx, ny)];
    if (v == 1 ? w != 1 : w == 0) bon = false;
  });
  if (!bon) return false;
  int32_t zeros = 0;
  const TPoint diagonales[4] = {{x + 1, y + 1}, {x + 1, y - 1}, {x - 1, y + 1}, {x - 1, y - 1}};
  for (const TPoint& d : diagonales) {
    if (d.x < 1 || d.x > n || d.y < 1 || d.y > n) continue;
    if (carte[indice(d.x, d.y)] == 0) ++zeros;
  }
  return pointsdubord[indice(x, y)] != 0 ? zeros == 0 : zeros <= 1;
}

// Reads the target chain's space along the edge: 3 when it holds at most one eye.
void motifbord(const TPlateau& goban, int32_t mode, int32_t x, int32_t y, int32_t& code) {
  motif.abandon = false;
  motif.marques = cartezero;
  motif.murs = cartezero;
  motif.espace.vide();
  motif.mode = mode;
  motif.proprietaire = goban[indice(x, y)];
  motif.attaquant = motif.proprietaire == noir ? blanc : noir;
  motifbordrec(goban, x, y, 0);
  if (motif.abandon) return;
  const int32_t n = motif.espace.nombre();
  if (n < 2) {
    code = 3;
    return;
  }
  TListeChaine yeux;
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint p = motif.espace[k];
    if (k == n && yeux.nombre() == 0) break;
    if (!formeoeilbord(motif.marques, p.x, p.y)) continue;
    for (int32_t j = 1; j <= yeux.nombre(); ++j)
      if (std::abs(yeux[j].x - p.x) + std::abs(yeux[j].y - p.y) != 1) return;
    yeux.ajoute(p.x, p.y);
  }
  code = 3;
}

void motifdecisif(TListe liste, const TPoint& interdit, int32_t mode, int32_t& code) {
  if (niveaureel > 3) return;
  const TPlateau& goban = *etat.plateau;
  if (estpoint(interdit) && distanceaubord[indice(interdit.x, interdit.y)] > 1) return;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (estpoint(liste[k]) && distanceaubord[indice(liste[k].x, liste[k].y)] > 1) return;
  for (int32_t k = 1; k <= etat.pionsfaibles.nombre(); ++k) {
    const int32_t i = indice(etat.pionsfaibles[k].x, etat.pionsfaibles[k].y);
    if (infochaines[i].libertes == 1 && distanceaubord[i] > 1) return;
  }
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint m = liste[k];
    if (estpoint(m) && distanceaubord[indice(m.x, m.y)] == 1 &&
        pointouvert(goban, interieur(m.x, m.y)))
      return;
  }
  motifbord(goban, mode, etat.xcible, etat.ycible, code);
}

// The threshold of the owner's generator at depth d.
int32_t seuildefense(int32_t d) {
  const auto& t = etat.seuilslibertes;
  if (d > etat.profondeurmax) return 2;
  if (d + 2 > etat.profondeurmax) return t[d];
  return std::min(t[d], t[d + 2] + 1);
}

// The owner tries (x, y) on the board without the chain table and counts the target chain's
// liberties; the move is taken back.
int32_t libertesapres(int32_t x, int32_t y, bool& reste) {
  TPlateau& goban = *etat.plateau;
  // Scratch, not a local: a new whole-board list is zeroed (361 points) on every call, and
  // this runs for each candidate of the owner. The play empties it first; it never nests.
  static TListeChaine captures;
  jouecoupsansinfochaines(captures, goban, x, y, etat.couleurchaine, etat.couleurattaquant);
  reste = goban[indice(x, y)] == etat.couleurchaine;
  if (!reste) return 0;
  const int32_t l = comptelibertesrapide(goban, etat.xcible, etat.ycible);
  goban[indice(x, y)] = vide;
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    goban[indice(captures[k].x, captures[k].y)] = etat.couleurattaquant;
  return l;
}

}  // namespace

// ---------------------------------------------------------------------------
// The owner's generator.

void generecoupsdefense(TListe liste, const TPoint& interdit, const TPoint& precedent, int32_t d,
                        TGeneration& sortie) {
  TPlateau& goban = *etat.plateau;
  const int32_t x = etat.xcible, y = etat.ycible;
  const uint8_t proprietaire = etat.couleurchaine, attaquant = etat.couleurattaquant;
  const int32_t l = libertescible();
  const int32_t s = seuildefense(d);
  if (d <= 2 && d <= etat.profondeurmax) {
    etat.escalierpermis = 1;
    etat.fuitesracine = cartezero;
    etat.profondeurmax -= etat.profondeurbonus;
    etat.profondeurbonus = 0;
  }
  liste.vide();
  etat.cartetravail = cartezero;
  etat.pionsfaibles.vide();
  if (estpoint(interdit)) etat.cartetravail[indice(interdit.x, interdit.y)] = 1;

  if (l == 1) {
    sortie.elargissement = 0;
    coupsfuite(goban, liste, etat.cartetravail, x, y, 0);
    int32_t essayees = 0;
    if (liste.nombre() > 1) {
      for (int32_t k = 1; k <= liste.nombre(); ++k) {
        bool reste = false;
        const int32_t apres = libertesapres(liste[k].x, liste[k].y, reste);
        if (!reste) continue;
        ++essayees;
        if (d <= 2) etat.fuitesracine[indice(liste[k].x, liste[k].y)] = 1;
        if (apres > s) {
          sortie.code = 1;
          return;
        }
      }
      if (essayees > 1) {
        uint8_t mode = 0;
        triecoupsdefense(mode, 1, goban, etat.cartetravail, proprietaire, liste);
      }
    }
    if (d <= 2 && (liste.nombre() == 1 || essayees == 1)) {
      etat.profondeurbonus = 2;
      etat.profondeurmax += 2;
    }
    if (d <= 4 && !estpoint(interdit) && liste.nombre() == 1 &&
        (etat.escalierpermis != 0 || d <= 2)) {
      if (d <= 2) etat.escalierpermis = 0;
      if (lectureescaliernouveau(goban, liste[1].x, liste[1].y, proprietaire, attaquant) == 1) {
        sortie.code = 3;
        return;
      }
    }
    if (etat.motiftrouve != 0 || d <= 6) {
      etat.pionsfaibles.vide();
      motifdecisif(liste, interdit, 1, sortie.code);
      if (sortie.code != 0) etat.motiftrouve = 1;
    }
    return;
  }

  sortie.elargissement = 1;
  libertesetvoisinsfaibles(goban, liste, etat.pionsfaibles, etat.cartetravail, x, y, 0);
  const int32_t n = liste.nombre();
  if (etat.motiftrouve != 0 || d <= 6) {
    motifdecisif(liste, interdit, 1, sortie.code);
    if (sortie.code != 0) {
      etat.motiftrouve = 1;
      return;
    }
  }
  if (etat.pionsfaibles.nombre() == 0 && !estpoint(interdit) && l > 2 &&
      etat.zonelocale.nombre() == 0) {
    sortie.code = testenfermement(liste, n);
    if (sortie.code != 0) return;
  }
  // The fills narrow the reading below this node; the thresholds below still judge the
  // liberties the chain had when the node began, so a chain already past them escapes.
  if (l > 4) {
    comblelibertesexterieures(liste, n, sortie);
    if (sortie.code != 0) return;
  }
  if (estpoint(precedent)) {
    const int32_t i = indice(precedent.x, precedent.y);
    if (etat.cartetravail[i] == 0 && goban[i] != vide && infochaines[i].libertes <= 2)
      etat.pionsfaibles.ajoute(precedent.x, precedent.y);
  }
  if (l > s) {
    sortie.code = 1;
    return;
  }

  // Captures that gain liberties.
  TCarte vus2 = cartezero;
  etat.copietravail = etat.cartetravail;
  for (int32_t k = 1; k <= etat.pionsfaibles.nombre(); ++k) {
    const TPoint w = etat.pionsfaibles[k];
    const int32_t i = indice(w.x, w.y);
    if (vus2[i] != 0 || infochaines[i].libertes != 1) continue;
    TPoint c{};
    chaineseuleliberte(goban, c, vus2, w.x, w.y, 0);
    if (c.x == 1000) tracedebug(" 3dangercoupa1000:");
    if (c.x == 0 || c.x == 1000 || c == interdit) continue;
    bool reste = false;
    const int32_t apres = libertesapres(c.x, c.y, reste);
    if (reste && apres > s) {
      sortie.code = 1;
      return;
    }
    if (d <= 2) etat.fuitesracine[indice(c.x, c.y)] = 1;
  }

  // Extensions: the liberties after the move, estimated from the empty points around it.
  for (int32_t k = 1; k <= n; ++k) {
    const TPoint m = liste[k];
    if (vus2[indice(m.x, m.y)] != 0) continue;
    int32_t estimation = l - 1;
    const TListeVoisins& voisins = tablevoisins[indice(m.x, m.y)];
    for (int32_t j = 1; j <= voisins.nombre(); ++j) {
      const int32_t i = indice(voisins[j].x, voisins[j].y);
      if (etat.cartetravail[i] != 0) continue;
      if (goban[i] == vide) {
        ++estimation;
      } else if (goban[i] == proprietaire && infochaines[i].libertes > 1) {
        bool reste = false;
        estimation = libertesapres(m.x, m.y, reste);
        break;
      }
    }
    if (estimation > s) {
      sortie.code = 1;
      return;
    }
    if (d <= 2 && estimation > l) etat.fuitesracine[indice(m.x, m.y)] = 1;
  }

  if (l == 2)
    voisinsfaiblesdelaliste2(goban, liste, etat.pionsfaibles, interdit);
  else
    voisinsfaiblesdelaliste(goban, liste, etat.pionsfaibles, interdit);
  if (d <= 2) voisinsdiagonauxfaibles(goban, etat.pionsfaibles, x, y);

  // Captures and counter-ataris.
  for (int32_t k = 1; k <= etat.pionsfaibles.nombre(); ++k) {
    const TPoint w = etat.pionsfaibles[k];
    if (goban[indice(w.x, w.y)] == vide) continue;
    if (infochaines[indice(w.x, w.y)].libertes == 2)
      listelibertesdelachaine(goban, liste, etat.cartetravail, w.x, w.y, 0);
    else
      chainesenatarilibertes(goban, liste, etat.cartetravail, w.x, w.y, 0);
  }
  if (d == 2 && estpoint(precedent) && etat.cartetravail[indice(precedent.x, precedent.y)] == 0)
    ajoutevides8voisinsnonmarques(etat.cartetravail, goban, liste, precedent.x, precedent.y);

  uint8_t mode = 0;
  triecoupsdefense(mode, n, goban, etat.copietravail, proprietaire, liste);

  // Counter-attack on the attacker's last stone.
  if (estpoint(precedent)) {
    const int32_t i = indice(precedent.x, precedent.y);
    if (etat.cartetravail[i] == 0 && goban[i] == attaquant && infochaines[i].libertes == 3) {
      if (d <= 3)
        listelibertesdelachaine(goban, liste, etat.cartetravail, precedent.x, precedent.y, 0);
      else if (d < etat.profondeurmax - 2 || niveaureel > 7 || l == 2)
        ajoutelibertescontact(liste, precedent);
    }
  }
  // Counter-attack on older attacker stones.
  if (d > 3) {
    const int32_t k = d <= 8 ? 2 : 1;
    for (int32_t e = d - 3; e >= 1; --e) {
      const TPoint c = etat.coupsjoues[e];
      if (!estpoint(c)) continue;
      const int32_t i = indice(c.x, c.y);
      if (goban[i] != attaquant || etat.cartetravail[i] != 0 || infochaines[i].libertes > k)
        continue;
      if (infochaines[i].libertes == 1)
        listelibertesdelachaine(goban, liste, etat.cartetravail, c.x, c.y, 0);
      else
        ajoutelibertescontact(liste, c);
    }
  }
  if (l == 2) liste.ajoute(0, 0);
}

// ---------------------------------------------------------------------------
// The attacker's generator.

namespace {

// The net: the attacker fills one liberty safely and the other is a point the owner cannot use.
bool filet(const TPoint& l1, const TPoint& l2, const TPoint& interdit, const TCarte& carte,
           int32_t d) {
  const TPlateau& goban = *etat.plateau;
  const uint8_t p = etat.couleurchaine;
  if (estpoint(l1) && jouablesansatari(goban, p, l1.x, l1.y) &&
      pointferme(carte, goban, p, l2.x, l2.y)) {
    etat.refutations[d] = l1;
    return true;
  }
  if (!estpoint(interdit) && estpoint(l2) && jouablesansatari(goban, p, l2.x, l2.y) &&
      pointferme(carte, goban, p, l1.x, l1.y)) {
    etat.refutations[d] = l2;
    return true;
  }
  return false;
}

}  // namespace

void generecoupsattaque(TListe liste, const TPoint& interdit, const TPoint& precedent, int32_t d,
                        TGeneration& sortie) {
  TPlateau& goban = *etat.plateau;
  const int32_t x = etat.xcible, y = etat.ycible;
  const uint8_t proprietaire = etat.couleurchaine, attaquant = etat.couleurattaquant;
  const bool passeproprietaire = d > 1 && !estpoint(etat.coupsjoues[d - 1]);
  const int32_t s = d + 1 <= etat.profondeurmax ? etat.seuilslibertes[d + 1] : 2;
  liste.vide();
  etat.cartetravail = cartezero;
  etat.pionsfaibles.vide();
  if (estpoint(interdit)) etat.cartetravail[indice(interdit.x, interdit.y)] = 1;
  const int32_t l = libertescible();

  if (d < etat.profondeurmax && l <= s) {
    sortie.elargissement = 1;
    libertesetvoisinsfaibles(goban, liste, etat.pionsfaibles, etat.cartetravail, x, y, 0);
    const TPoint l1 = liste.nombre() >= 1 ? liste[1] : TPoint{};
    const TPoint l2 = liste.nombre() >= 2 ? liste[2] : interdit;
    if (l == 2) {
      etat.copietravail = etat.cartetravail;
      if (d < 9 || passeproprietaire) {
        for (const TPoint& a : {l2, l1}) {
          if (!estpoint(a) || jouablesansatari(goban, proprietaire, a.x, a.y)) continue;
          const TListeVoisins& voisins = tablevoisins[indice(a.x, a.y)];
          for (int32_t j = 1; j <= voisins.nombre(); ++j) {
            const TPoint v = voisins[j];
            const int32_t i = indice(v.x, v.y);
            if (goban[i] == vide) {
              if (etat.cartetravail[i] == 0) {
                etat.cartetravail[i] = 1;
                liste.ajoute(v.x, v.y);
              }
            } else if (infochaines[i].libertes <= 2) {
              chainelibertesetvoisinsatari(goban, liste, etat.cartetravail, v.x, v.y, 0);
            }
          }
        }
      }
    }
    if (etat.motiftrouve != 0 || d <= 6) {
      motifdecisif(liste, interdit, 0, sortie.code);
      if (sortie.code != 0) {
        etat.motiftrouve = 1;
        return;
      }
    }
    const int32_t k0 = liste.nombre();
    voisinsfaiblesdelaliste(goban, liste, etat.pionsfaibles, interdit);
    bool touspropres = true;
    for (int32_t k = 1; k <= etat.pionsfaibles.nombre(); ++k) {
      const TPoint w = etat.pionsfaibles[k];
      const int32_t i = indice(w.x, w.y);
      if (goban[i] == vide) continue;
      if (infochaines[i].libertes != 2) {
        chainesenatarilibertes(goban, liste, etat.cartetravail, w.x, w.y, 0);
        if (goban[i] == attaquant) touspropres = false;
      } else if (d < 9 || s > 2 || niveaureel > 8 || passeproprietaire) {
        listelibertesdelachaine(goban, liste, etat.cartetravail, w.x, w.y, 0);
      }
    }
    if (l == 2 && touspropres && filet(l1, l2, interdit, etat.copietravail, d)) {
      sortie.code = 3;
      return;
    }
    if (estpoint(precedent)) {
      const int32_t i = indice(precedent.x, precedent.y);
      if (etat.cartetravail[i] == 0 && goban[i] != vide && infochaines[i].libertes == 1) {
        TPoint c{};
        TCarte vus = cartezero;
        chainepremiereliberte(goban, c, vus, precedent.x, precedent.y, 0);
        // A marked liberty is listed already or is the forbidden point (the retake of a ko
        // the owner just took), which the attacker may not play.
        if (estpoint(c) && etat.cartetravail[indice(c.x, c.y)] == 0) {
          etat.cartetravail[indice(c.x, c.y)] = 1;
          liste.ajoute(c.x, c.y);
        }
      }
    }
    if (k0 <= 2 && (d < 9 || niveaureel > 8 || passeproprietaire)) {
      if (k0 == 1 && estpoint(interdit) && estpoint(l1))
        ajoutevidesautourde2points(etat.cartetravail, goban, liste, interdit.x, interdit.y, l1.x,
                                   l1.y);
      else if (k0 == 2 && !estpoint(interdit))
        ajoutevidesautourde2points(etat.cartetravail, goban, liste, l2.x, l2.y, l1.x, l1.y);
    }
    triecoupsattaque(goban, etat.cartetravail, proprietaire, liste);
    return;
  }

  sortie.elargissement = 0;
  if (l == 2) {
    uint8_t sansatari = 1;
    libertesettestvoisinatari(sansatari, goban, liste, etat.cartetravail, x, y, 0);
    if (sansatari != 0) {
      const TPoint l1 = liste.nombre() >= 1 ? liste[1] : TPoint{};
      const TPoint l2 = liste.nombre() >= 2 ? liste[2] : interdit;
      if (filet(l1, l2, interdit, etat.cartetravail, d)) {
        sortie.code = 3;
        return;
      }
    }
  } else {
    listelibertesdelachaine(goban, liste, etat.cartetravail, x, y, 0);
  }
  if (etat.motiftrouve != 0 || d <= 6) {
    etat.pionsfaibles.vide();
    motifdecisif(liste, interdit, 0, sortie.code);
    if (sortie.code != 0) etat.motiftrouve = 1;
  }
}

}  // namespace lecture

}  // namespace moteur
