// Chain escape detection: the chain extends on one of its liberties, the opponent answers on
// one of the new liberties, and so on, until the chain has as many liberties as the threshold
// of its depth (escaped) or is left with one (caught). No tables and no ordering beyond a
// quick sort of the liberties: a cheap second opinion for the passes over the whole board.

#include <algorithm>
#include <array>

#include "engine/board/jeu.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/verification.h"
#include "engine/reading/prenables.h"

namespace moteur {

namespace {

// Depth limits beyond this are read as this one (the callers pass half the reading depth).
constexpr int32_t profondeurfuitemax = 60;

// The record of one detection, read by every node.
struct TFuite {
  // The board every node plays on; each trial stone and its captures are taken back as its branch
  // ends, so siblings and callers read the position they were given.
  TPlateau* plateau = nullptr;
  // adverse is the side trying to catch the chain and couleur the chain's own colour, passed to
  // every trial move in that order.
  uint8_t adverse = 0, couleur = 0;
  // Map of the chain's stones; an extension that connects swaps in the joined chain's map for its
  // subtree, and rendchaine restores the saved one.
  TCarte* chaine = nullptr;
  // profondeur is the limit past which a node counts as an escape (see the check before the
  // answers); largeur caps every threshold.
  int32_t profondeur = 0, largeur = 0;
  // Thresholds indexed by depth 1 to profondeurfuitemax + 1, so the deepest clamped depth still
  // has a slot; index 0 is never read.
  std::array<int32_t, profondeurfuitemax + 2> seuils{};
};

// Lists here are 1-based, hence k from 1 to nombre().
template <class L>
bool dansliste(const L& liste, const TPoint& p) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k] == p) return true;
  return false;
}

// The liberties of the weakest enemy chain around a chain: stops below 2; 100 without enemy.
int32_t libertesennemiplusfaible(const TPlateau& goban, TListe ennemis) {
  // 100 with no enemy keeps the callers' "< 2" tests false; a single enemy is counted with no
  // marking map.
  if (ennemis.nombre() == 0) return 100;
  if (ennemis.nombre() == 1) {
    int32_t nombre = 0;
    TCarte vus = cartezero;
    comptelibertesdelachaine(goban, nombre, vus, ennemis[1].x, ennemis[1].y, 0);
    return nombre;
  }
  // chaines marks the stones of each chain already counted, so an enemy listed through several of
  // its stones is counted once.
  TCarte chaines = cartezero;
  int32_t plusfaible = 100;
  for (int32_t k = 1; k <= ennemis.nombre(); ++k) {
    const TPoint e = ennemis[k];
    if (chaines[indice(e.x, e.y)] != 0) continue;
    int32_t nombre = 0;
    TCarte vus = cartezero;
    comptelibertesetmarquechaine(goban, nombre, chaines, vus, e.x, e.y, 0);
    plusfaible = std::min(plusfaible, nombre);
    // Callers only ask whether the result is below 2, so the first such chain settles it.
    if (nombre < 2) break;
  }
  return plusfaible;
}

// Sets drapeau when a liberty gives an obvious escape; otherwise it leaves the liberties ordered
// by gain for the extension loop.
void precontrolefuite(bool& drapeau, int32_t seuil, const TCarte& cartelibertes, TListe libertes,
                      const TFuite& f) {
  const TPlateau& goban = *f.plateau;
  const int32_t n = libertes.nombre();
  // One gain per liberty the list can hold.
  static std::array<int32_t, TListeChaine::capacite + 1> gains;
  for (int32_t k = 1; k <= n; ++k) {
    gains[k] = 0;
    const TListeVoisins& voisins = tablevoisins[indice(libertes[k].x, libertes[k].y)];
    for (int32_t j = 1; j <= voisins.nombre(); ++j) {
      const int32_t i = indice(voisins[j].x, voisins[j].y);
      if (goban[i] == vide && cartelibertes[i] == 0) ++gains[k];
    }
    // Extending on liberty k keeps the other n - 1 and adds gains[k] fresh ones: with n = 3, seuil
    // = 4 and two fresh empty neighbours, 2 + 2 = 4 reaches the threshold.
    if (n - 1 + gains[k] >= seuil) {
      drapeau = true;
      return;
    }
  }
  // Second pass: own stones outside the chain next to a liberty add to its gain, and one of them
  // on a nonzero carteyeux point ends the check as an escape.
  for (int32_t k = 1; k <= n; ++k) {
    const TListeVoisins& voisins = tablevoisins[indice(libertes[k].x, libertes[k].y)];
    for (int32_t j = 1; j <= voisins.nombre(); ++j) {
      const int32_t i = indice(voisins[j].x, voisins[j].y);
      if (goban[i] != f.couleur || (*f.chaine)[i] != 0) continue;
      ++gains[k];
      if (carteyeux[i] != 0) {
        drapeau = true;
        return;
      }
    }
  }
  // The span covers n + 1 entries so the 1-based gains line up with the liberties.
  trielistecoups(libertes, std::span<int32_t>(gains.data(), static_cast<size_t>(n) + 1));
}

// Puts back what a trial move of `couleur` on p took.
void reprend(TPlateau& goban, const TPoint& p, TListe captures, uint8_t couleurprise) {
  // The point is emptied before the captured stones come back.
  goban[indice(p.x, p.y)] = vide;
  for (int32_t k = 1; k <= captures.nombre(); ++k)
    goban[indice(captures[k].x, captures[k].y)] = couleurprise;
}

// Declared ahead because it and reponsesadverses call each other.
void detectfuite(TListeChaine libertes, int32_t& verdict, int32_t profondeur, const TFuite& f);

// The opponent's answers on the chain's liberties N: 1000 as soon as one catches the chain.
void reponsesadverses(const TListeChaine& nouvelles, int32_t& verdict, int32_t profondeur,
                      const TFuite& f) {
  TPlateau& goban = *f.plateau;
  // Stops at the first answer that catches the chain.
  for (int32_t k = 1; k <= nouvelles.nombre() && verdict != 1000; ++k) {
    const TPoint m = nouvelles[k];
    // The chain's liberties left once the opponent holds m.
    TListeChaine reste;
    for (int32_t j = 1; j <= nouvelles.nombre(); ++j)
      if (j != k) reste.ajoute(nouvelles[j].x, nouvelles[j].y);
    TListeChaine captures;
    jouecoupsansinfochaines(captures, goban, m.x, m.y, f.adverse, f.couleur);
    // An answer whose stone did not stay on m is skipped.
    if (goban[indice(m.x, m.y)] != f.adverse) continue;
    TPoint sortie{};
    int32_t nombre = 0;
    TCarte vus = cartezero;
    // nombre counts the answering stone's liberties up to two; with exactly one, sortie holds it.
    libertesjusquadeux(goban, sortie, nombre, vus, m.x, m.y, 0);
    // A safe answer: the chain reads on one level deeper with its remaining liberties.
    if (nombre >= 2) {
      detectfuite(reste, verdict, profondeur + 1, f);
    } else if (nombre == 1 && goban[indice(sortie.x, sortie.y)] == vide &&
               !dansliste(nouvelles, sortie)) {
      TListeChaine captures2;
      jouecoupsansinfochaines(captures2, goban, sortie.x, sortie.y, f.adverse, f.couleur);
      if (goban[indice(sortie.x, sortie.y)] == f.adverse) {
        detectfuite(reste, verdict, profondeur + 1, f);
        reprend(goban, sortie, captures2, f.couleur);
      }
    }
    reprend(goban, m, captures, f.couleur);
  }
}

// Result 1000 means caught and 0 escaped. The chain to move tries each liberty as an extension;
// the first one that escapes returns 0, so leaving the loop always means 1000.
void detectfuite(TListeChaine libertes, int32_t& verdict, int32_t profondeur, const TFuite& f) {
  TPlateau& goban = *f.plateau;
  TCarte& chaine = *f.chaine;
  verdict = 0;
  ++noeudsdecision;
  TCarte prive = cartezero;
  // prive marks the current liberties, for the gain count and the trial-move test.
  for (int32_t k = 1; k <= libertes.nombre(); ++k) prive[indice(libertes[k].x, libertes[k].y)] = 1;
  // Depths past profondeurfuitemax + 1 read the last threshold.
  const int32_t seuil = f.seuils[static_cast<size_t>(std::min(profondeur, profondeurfuitemax + 1))];
  // The quick check needs two liberties or more and runs at depths below 4 or with more than two
  // liberties.
  if ((profondeur < 4 || libertes.nombre() > 2) && libertes.nombre() > 1) {
    bool drapeau = false;
    precontrolefuite(drapeau, seuil, prive, libertes, f);
    if (drapeau) return;
  }
  int32_t extensions = 0, enclos = 0;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    const TPoint p = libertes[k];
    const int32_t ip = indice(p.x, p.y);
    if (goban[ip] != vide) {
      affichecartedebug(goban, "erreur dans detect");
      continue;
    }
    // The extension point joins the chain map before the trial move is tested.
    chaine[ip] = 1;
    int32_t classe = 0;
    testecoupataricarte(classe, prive, goban, p.x, p.y, f.couleur, f.adverse);
    // classe 1 ends the node as an escape at once; two classe -1 liberties do too; a stone not
    // left on p is not an extension.
    if (classe == 1) {
      goban[ip] = vide;
      verdict = 0;
      return;
    }
    if (classe == -1) {
      if (++enclos == 2) {
        verdict = 0;
        return;
      }
      continue;
    }
    if (goban[ip] != f.couleur) continue;
    ++extensions;
    // The new liberty list: the extension's own empty neighbours, then the older liberties;
    // or, when the extension joins another chain, the liberties of the joined chain.
    TListeChaine nouvelles;
    bool sauvee = false;
    // One saved map per depth, so a nested node's join does not overwrite the map a shallower node
    // must restore.
    static std::array<TCarte, profondeurfuitemax + 2> sauvegardes;
    TCarte& sauvegarde =
        sauvegardes[static_cast<size_t>(std::min(profondeur, profondeurfuitemax + 1))];
    bool rejoint = false;
    const TListeVoisins& voisins = tablevoisins[ip];
    for (int32_t j = 1; j <= voisins.nombre(); ++j) {
      const int32_t i = indice(voisins[j].x, voisins[j].y);
      // A stone of the chain's colour outside the chain map means this extension connects.
      if (goban[i] == f.couleur && chaine[i] == 0) rejoint = true;
    }
    // Every exit of this extension takes the stone back and gives the chain map back, so the
    // next liberty and the caller see the chain as it was.
    auto rendchaine = [&] {
      if (sauvee) chaine = sauvegarde;
    };
    if (rejoint) {
      sauvegarde = chaine;
      sauvee = true;
      chaine = cartezero;
      TListeChaine ennemis;
      libertesetvoisinsadverses(goban, nouvelles, ennemis, chaine, p.x, p.y, 0);
      // The joined chain escapes with more than one liberty if it reaches the threshold, passes
      // the depth limit or touches an enemy chain with fewer than two liberties.
      if (nouvelles.nombre() > 1 && (nouvelles.nombre() >= seuil || profondeur > f.profondeur ||
                                     libertesennemiplusfaible(goban, ennemis) < 2)) {
        goban[ip] = vide;
        rendchaine();
        verdict = 0;
        return;
      }
    } else {
      // Example: liberties {a, b}, extension on a with fresh empty neighbours c and d gives {c, d,
      // b}, three liberties.
      for (int32_t j = 1; j <= voisins.nombre(); ++j) {
        const TPoint v = voisins[j];
        if (goban[indice(v.x, v.y)] == vide && !dansliste(libertes, v)) nouvelles.ajoute(v.x, v.y);
      }
      for (int32_t j = 1; j <= libertes.nombre(); ++j)
        if (j != k) nouvelles.ajoute(libertes[j].x, libertes[j].y);
    }
    // One liberty left means this extension is caught; the next liberty is still tried.
    if (nouvelles.nombre() == 1) {
      verdict = 1000;
      goban[ip] = vide;
      rendchaine();
      continue;
    }
    if (nouvelles.nombre() >= seuil || profondeur > f.profondeur || classe == 2) {
      goban[ip] = vide;
      rendchaine();
      verdict = 0;
      return;
    }
    // Reset so that only a catching answer below can set 1000.
    verdict = 0;
    reponsesadverses(nouvelles, verdict, profondeur, f);
    goban[ip] = vide;
    rendchaine();
    if (verdict != 1000) {
      verdict = 0;
      return;
    }
  }
  // No extension could be played, so the chain cannot get out.
  if (extensions == 0) verdict = 1000;
}

}  // namespace

// Clamps the depth, fills the thresholds and reads with the chain to move from depth depart.
void lancedetectfuite(TListe libertes, TCarte& chaine, TPlateau& goban, uint8_t& adverse,
                      uint8_t& couleurchaine, int32_t& verdict, int32_t depart, int32_t profondeur,
                      int32_t largeur) {
  VERIFIEMOTEUR(profondeur <= profondeurfuitemax, "reading depth past the limit");
  profondeur = std::min(profondeur, profondeurfuitemax);
  TFuite f;
  f.plateau = &goban;
  f.adverse = adverse;
  f.couleur = couleurchaine;
  f.chaine = &chaine;
  f.profondeur = profondeur;
  f.largeur = largeur;
  // Thresholds per depth. A node one step past the limit (after the opponent's answer at the
  // limit) reads the same formula carried one step on: 2 for a limit up to 4, min(W, 3) for a
  // longer one.
  auto& t = f.seuils;
  // Example, limit 3 and largeur 6: depths 1 to 4 get min(8, 6) = 6, min(6, 6) = 6, 4 and 2; with
  // a limit of 8, depths 1-2 get 6, 3-5 get 4, deeper ones 3.
  for (int32_t d = 1; d <= profondeurfuitemax + 1; ++d) {
    int32_t s = 2;
    if (profondeur <= 4)
      s = std::min(2 * (profondeur - d) + 4, largeur);
    else if (d <= 2)
      s = largeur;
    else if (d <= 5)
      s = std::min(largeur, 4);
    else
      s = std::min(largeur, 3);
    t[static_cast<size_t>(d)] = s;
  }
  TListeChaine liste;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) liste.ajoute(libertes[k].x, libertes[k].y);
  detectfuite(liste, verdict, depart, f);
}

// Reads the chain with the opponent to move: 1000 as soon as one attack on a liberty leads to a
// catch.
void detectfuiteadverse(TPlateau& goban, uint8_t& adverse, uint8_t& couleurchaine, int32_t& verdict,
                        int32_t x, int32_t y, int32_t profondeur, int32_t largeur) {
  TListeChaine libertes;
  TCarte vus = cartezero;
  listelibertesdelachaine(goban, libertes, vus, x, y, 0);
  verdict = 0;
  if (libertes.nombre() == 1) {
    verdict = 1000;
    return;
  }
  // largeur liberties or more count as an escape without reading.
  if (libertes.nombre() >= largeur) return;
  TCarte pierres = cartezero;
  marquelachaine(goban, pierres, x, y, 0);
  for (int32_t k = 1; k <= libertes.nombre() && verdict != 1000; ++k) {
    const TPoint m = libertes[k];
    TListeChaine reste;
    for (int32_t j = 1; j <= libertes.nombre(); ++j)
      if (j != k) reste.ajoute(libertes[j].x, libertes[j].y);
    TListeChaine captures;
    jouecoupsansinfochaines(captures, goban, m.x, m.y, adverse, couleurchaine);
    if (goban[indice(m.x, m.y)] != adverse) continue;
    TPoint sortie{};
    int32_t nombre = 0;
    TCarte vus2 = cartezero;
    libertesjusquadeux(goban, sortie, nombre, vus2, m.x, m.y, 0);
    if (nombre >= 2) {
      // A fresh copy of the stone map for each attack, since the detection rewrites it.
      TCarte chaine = pierres;
      lancedetectfuite(reste, chaine, goban, adverse, couleurchaine, verdict, 2, profondeur,
                       largeur);
    } else if (nombre == 1 && goban[indice(sortie.x, sortie.y)] == vide &&
               !dansliste(libertes, sortie)) {
      TListeChaine captures2;
      jouecoupsansinfochaines(captures2, goban, sortie.x, sortie.y, adverse, couleurchaine);
      if (goban[indice(sortie.x, sortie.y)] == adverse) {
        TCarte chaine = pierres;
        lancedetectfuite(reste, chaine, goban, adverse, couleurchaine, verdict, 2, profondeur,
                         largeur);
        reprend(goban, sortie, captures2, couleurchaine);
      }
    }
    reprend(goban, m, captures, couleurchaine);
  }
}

// Plays the opponent on each liberty in turn in one static copy, so the moves pile up; any capture
// answers false, and a second move that leaves its point empty answers true.
bool deuxlibertesinjouables(TListe libertes, const TPlateau& goban, uint8_t& adverse,
                            uint8_t& couleurchaine) {
  static TPlateau copie;
  copie = goban;
  int32_t refus = 0;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    TListeChaine captures;
    jouecoupsansinfochaines(captures, copie, libertes[k].x, libertes[k].y, adverse, couleurchaine);
    if (captures.nombre() > 0) return false;
    if (copie[indice(libertes[k].x, libertes[k].y)] == vide && ++refus == 2) return true;
  }
  return false;
}

// Fills pionsmorts with the chains found caught, reading each chain once; passe records the chains
// already handled.
void detectfuitechaines(TPlateau& goban, int32_t profondeur, int32_t largeur, uint8_t couleur) {
  pionsmorts = cartenulle;
  static TCarte passe;
  passe = cartezero;
  const int32_t n = taille();
  // With couleur not 2, chains of couleur in atari are marked into passe first and are never read.
  if (couleur != 2) {
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t p = indice(x, y);
        if (goban[p] == couleur && infochaines[p].libertes == 1 && passe[p] == 0)
          marquemorte(goban, passe, x, y, 0);
      }
  }
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // Stones on nonzero carteyeux points, and chains holding one, are left out.
      if (goban[p] == vide || passe[p] != 0 || carteyeux[p] != 0) continue;
      uint8_t c = goban[p];
      uint8_t o = c == noir ? blanc : noir;
      TListeChaine libertes, ennemis;
      TCarte vus = cartezero;
      libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
      TCarte pierres = cartezero;
      marquelachaine(goban, pierres, x, y, 0);
      bool exclue = false;
      for (int32_t i = 0; i < 361; ++i)
        if (pierres[i] != 0) {
          passe[i] = 1;
          if (carteyeux[i] != 0) exclue = true;
        }
      // Chains with many liberties, two liberties the opponent cannot play, or a weak enemy
      // neighbour are not read.
      if (exclue || libertes.nombre() > largeur) continue;
      if (libertes.nombre() >= 2 && deuxlibertesinjouables(libertes, goban, o, c)) continue;
      if (libertesennemiplusfaible(goban, ennemis) < 2) continue;
      int32_t verdict = 0;
      // The other colour's chains are read with the chain to move, from depth 1; couleur's chains
      // with one liberty are caught at once, the rest read with the opponent to move.
      if (c != couleur) {
        TCarte chaine = pierres;
        lancedetectfuite(libertes, chaine, goban, o, c, verdict, 1, profondeur, largeur);
      } else if (libertes.nombre() == 1) {
        verdict = 1000;
      } else {
        detectfuiteadverse(goban, o, c, verdict, x, y, profondeur, largeur);
      }
      if (verdict == 1000)
        for (int32_t i = 0; i < 361; ++i)
          if (pierres[i] != 0) pionsmorts[i] = 1;
    }
}

}  // namespace moteur
