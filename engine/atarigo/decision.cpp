// The Atari Go move decision. Every trial stone is put with the Atari Go play, which keeps the
// chain table current and removes nothing; the table is saved and restored around each trial.

#include "engine/atarigo/decision.h"

#include <algorithm>

#include "engine/atarigo/bases.h"
#include "engine/atarigo/etat.h"
#include "engine/atarigo/parties.h"
#include "engine/atarigo/solveur.h"
#include "engine/board/chaines.h"
#include "engine/board/hasard.h"
#include "engine/board/initialisation.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"

namespace moteur {

namespace {

// A filter's (0, 0) means no move and is refused before the legality test.
inline bool estlegal(const TPlateau& goban, uint8_t c, uint8_t e, const TPoint& p) {
  return p.x != 0 && coupatarigolegal(goban, c, e, p.x, p.y);
}

// True when the colour has no legal point; otherwise the first one in scan order.
bool aucuncoupjouable(TPoint& coup, const TPlateau& goban, uint8_t couleur, uint8_t ennemi) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (coupatarigolegal(goban, couleur, ennemi, x, y)) {
        coup = TPoint{x, y};
        return false;
      }
  return true;
}

// The forced reply: the liberty of the first enemy chain in atari (the capture wins), else that
// of the last own chain in atari.
void coupforceatari(const TPlateau& goban, uint8_t ordi, uint8_t /*joueur*/, TPoint& coup) {
  coup = TPoint{};
  const int32_t n = taille();
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Only stones of a chain with one liberty that no earlier chain has marked in `vus` are
      // examined, so each chain is listed once.
      if (goban[i] == vide || infochaines[i].libertes != 1 || vus[i]) continue;
      TListeCoords<81> libertes;
      listelibertesdelachaine(goban, libertes, vus, x, y, 0);
      if (libertes.nombre() == 0) continue;
      // Only the chains stay marked: an enemy chain whose liberty an own chain in atari
      // shares must still be found, and stop the scan with its capture.
      for (int32_t k = 1; k <= libertes.nombre(); ++k)
        vus[indice(libertes[k].x, libertes[k].y)] = 0;
      // An enemy chain ends the scan with its capture; an own chain only holds the move, so a
      // later enemy chain still replaces it, and otherwise the last own one stays.
      coup = libertes[1];
      if (goban[i] != ordi) return;
    }
}

// The computer's stone on (x, y) is unsafe: refused, or, when it does not capture, the
// opponent then has a winning line within `profondeur`.
bool coupdangereux(const TPlateau& goban, uint8_t ordi, uint8_t joueur, int32_t profondeur,
                   int32_t x, int32_t y) {
  TPlateau copie = goban;
  // jouecoupatarigo changes the global chain table even when it plays on a copy of the board, so
  // the table is saved and restored.
  const TInfoChaines sauve = infochaines;
  uint8_t prise = 0;
  jouecoupatarigo(prise, copie, x, y, ordi, joueur);
  bool danger;
  // A capture wins the game, so it is never dangerous; a stone that did not stay was refused.
  if (prise) {
    danger = false;
  } else if (copie[indice(x, y)] != ordi) {
    danger = true;
  } else {
    TPoint ligne{};
    lignegagnante(joueur, ordi, copie, ligne, profondeur);
    danger = ligne.x != 0;
  }
  infochaines = sauve;
  return danger;
}

// Every point loses: rate each by how long the opponent needs to capture after it, mark the
// best ones in the allowed map and draw one of them as the fallback move.
void eloignementperte(TPoint& coup, TCarte& autorises, TPlateau& goban, int32_t profondeur,
                      uint8_t ordi, uint8_t joueur) {
  const int32_t n = taille();
  TCarteEntiers notes = cartenulleentiers;
  int32_t meilleure = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] != vide) continue;
      const TInfoChaines sauve = infochaines;
      uint8_t prise = 0;
      // The trial is on the real board; the point is emptied and the table restored after the
      // rating.
      jouecoupatarigo(prise, goban, x, y, ordi, joueur);
      int32_t note = 0;
      // Higher ratings mean a slower loss: -1 refused, 1 left in atari, 2 to 5 for a quick capture
      // within budget 2 to 8 (budget 6 gives 4).
      if (goban[i] != ordi) {
        note = -1;
      } else if (infochaines[i].libertes == 1) {
        note = 1;
      } else {
        TListeCoords<1> aucun;
        TPoint m{};
        for (const int32_t budget : {2, 4, 6, 8}) {
          if (capturerapide(aucun, false, joueur, ordi, goban, 0, budget, 0, m)) {
            note = 1 + budget / 2;
            break;
          }
        }
        if (note == 0) {
          // Deeper lines of 3, 5, ... plies are tried while depth - 2 allows: with depth 7, k = 3
          // gives 6, k = 5 gives 7, and a point no line breaks gets 8.
          int32_t k = 3;
          note = 5;
          bool trouve = false;
          while (profondeur - 2 >= k && !trouve) {
            ++note;
            lignegagnante(joueur, ordi, goban, m, k);
            if (m.x != 0)
              trouve = true;
            else
              k += 2;
          }
          if (!trouve) ++note;
        }
      }
      goban[i] = vide;
      infochaines = sauve;
      notes[i] = note;
      meilleure = std::max(meilleure, note);
    }
  int32_t nombre = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // When every point was refused the best rating stays 0, nothing is marked and the move stays
      // as it was.
      if (goban[i] == vide && notes[i] == meilleure && meilleure > 0) {
        autorises[i] = 1;
        ++nombre;
      }
    }
  if (nombre == 0) return;
  // The draw counts down over the same scan order, so a value k from 1 upward picks the k-th best
  // point.
  int32_t r = tirage(nombre);
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide && notes[i] == meilleure && --r == 0) {
        coup = TPoint{x, y};
        return;
      }
    }
}

}  // namespace

int32_t classeniveauatarigo(int32_t niveau) {
  if (niveau <= 3) return 1;
  if (niveau <= 6) return 4;
  return 7;
}

bool coupatarigolegal(const TPlateau& goban, uint8_t couleur, uint8_t ennemi, int32_t x,
                      int32_t y) {
  const int32_t n = taille();
  // Bounds and emptiness first; the stone is then tried on a copy and the chain table restored,
  // and a capture makes the point legal even when the stone is left with no liberty.
  if (x < 1 || y < 1 || x > n || y > n) return false;
  if (goban[indice(x, y)] != vide) return false;
  TPlateau copie = goban;
  const TInfoChaines sauve = infochaines;
  uint8_t prise = 0;
  jouecoupatarigo(prise, copie, x, y, couleur, ennemi);
  const bool legal = prise != 0 || copie[indice(x, y)] == couleur;
  infochaines = sauve;
  return legal;
}

void lignegagnante(uint8_t a, uint8_t b, TPlateau& goban, TPoint& coup, int32_t profondeur) {
  int32_t genre = calculrien;
  TPoint m{};
  calcultout(carteuns, genre, profondeur, false, false, false, a, b, goban, m);
  // Only calculgagne yields a move; any other outcome gives (0, 0).
  coup = genre == calculgagne ? m : TPoint{};
}

void rechercheatarigo(uint8_t ordi, uint8_t joueur, TPlateau& goban, TPoint& coup) {
  noeudsatarigo = 0;
  const int32_t n = taille();
  int32_t vides = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] == vide) ++vides;

  const int32_t classe = classeniveauatarigo(configpartie.niveau);
  // The engine level is replaced by its class for the rest of the decision.
  configpartie.niveau = classe;
  // Depth 5, or 7 at class 4 with at most 36 empty points; class 7 uses 7, and 9 from 36 empty
  // points down.
  int32_t D = 5, e = 0;
  if (classe == 4 && vides <= 36) D = 7;
  if (classe == 7) {
    D = 7;
    if (vides <= 36) e = 2;
  }
  // Databases serve class 7, and class 4 only while at most 8 stones stand on the board.
  const bool bases = classe == 7 || (classe == 4 && n * n - vides <= 8);

  coup = TPoint{};
  TPoint secours{};
  lescoupspossibles = cartezero;

  if (aucuncoupjouable(secours, goban, ordi, joueur)) return;

  TPoint m{};
  coupforceatari(goban, ordi, joueur, m);
  if (estlegal(goban, ordi, joueur, m)) {
    coup = m;
    return;
  }
  if (bases) {
    consultebaseatarigo(1, lescoupspossibles, goban, ordi, m);
    if (estlegal(goban, ordi, joueur, m)) {
      coup = m;
      return;
    }
  }
  lignegagnante(ordi, joueur, goban, m, D + e);
  if (estlegal(goban, ordi, joueur, m)) {
    coup = m;
    return;
  }
  TPoint ligneadverse{};
  lignegagnante(joueur, ordi, goban, ligneadverse, D + e);
  // The safety test searches at full depth only when the opponent already has a winning line, else
  // two plies less: D = 7 gives 5.
  const int32_t D2 = ligneadverse.x != 0 ? D : D - 2;

  int32_t permis = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] == vide && !coupdangereux(goban, ordi, joueur, D2, x, y)) {
        lescoupspossibles[indice(x, y)] = 1;
        ++permis;
      }
  const bool perdu = permis == 0;
  // With no safe point the game is lost; the delaying step marks the slowest losses and may
  // replace the fallback.
  if (perdu) eloignementperte(secours, lescoupspossibles, goban, D2, ordi, joueur);

  if (bases) {
    consultebaseatarigo(2, lescoupspossibles, goban, ordi, m);
    if (estlegal(goban, ordi, joueur, m)) {
      coup = m;
      return;
    }
  }
  if (classe >= 4) {
    // The node count restarts so that it measures the full calculation alone; in a lost game only
    // a proven win is kept.
    noeudsatarigo = 0;
    int32_t genre = calculrien;
    calcultout(lescoupspossibles, genre, 0, true, bases, true, ordi, joueur, goban, m);
    if (perdu && genre != calculgagne) m = TPoint{};
    if (estlegal(goban, ordi, joueur, m)) {
      coup = m;
      return;
    }
  }
  choixparpartiesaleatoires(goban, m, lescoupspossibles);
  // Random playouts over the allowed points come last; an illegal answer falls back to the first
  // legal point or the delaying move.
  coup = estlegal(goban, ordi, joueur, m) ? m : secours;
}

void choisitcoupatarigo(uint8_t couleur, const TConfigAtariGo& reglages,
                        const TPlateauAtariGo& plateau, TCoupAtariGo& resultat) {
  resultat = TCoupAtariGo{couleur, 0, 0};
  // The size is checked before any engine state changes; the level is clamped, so 12 counts as 10.
  if (reglages.taille < 3 || reglages.taille > 9) return;
  const int32_t niveau = std::clamp(reglages.niveau, 1, 10);

  couleurajouer = couleur != 0 ? noir : blanc;
  passesconsecutives = 0;
  configpartie.taille = reglages.taille;
  configpartie.niveau = niveau;
  modecomptage = 0;
  modecandidatsimposes = 0;
  niveaureel = niveau;
  tempsdisponible = -1;
  coupsrestants = 0;
  initialisationavantcoup();
  passesconsecutives = 0;
  nombredecoups = 0;
  prisonniersnoir = prisonniersblanc = 0;
  nombrecoupsfuseki = 0;
  compteurfuseki2 = 0;
  ordipasse = 0;

  gobanpartie.fill(vide);
  for (int32_t x = 1; x <= reglages.taille; ++x)
    for (int32_t y = 1; y <= reglages.taille; ++y) {
      // The caller's rows are nine wide at every size: (2, 3) is read at 1 * 9 + 2 = 11; each
      // stone counts as one move played.
      const uint8_t v = plateau[static_cast<size_t>((x - 1) * 9 + (y - 1))];
      if (v != blanc && v != noir) continue;  // empty, or a value no board holds
      gobanpartie[indice(x, y)] = v;
      ++nombredecoups;
    }
  gobancourant = gobanpartie;
  infochainespartie = infochaines;
  // The search needs a current chain table, built here from the board just copied.
  calculeinfochaines(gobanpartie);

  TPoint coup{};
  rechercheatarigo(couleurordi, couleurjoueur, gobanpartie, coup);
  resultat.x = coup.x;
  resultat.y = coup.y;
  // No move is answered as a pass, with y forced to 0 and the pass flag set.
  if (coup.x == 0) {
    resultat.y = 0;
    ordipasse = 1;
  }
}

}  // namespace moteur
