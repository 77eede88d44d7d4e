// Territory terms of a candidate. The prepared board G is a copy; `infochaines` and (at the
// last full level) `pionsmorts` are put back before the terms return.

#include "engine/territory/termesterritoire.h"

#include <algorithm>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/extension.h"
#include "engine/board/influence.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/murs.h"
#include "engine/board/regions.h"
#include "engine/board/territoire.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/soutien.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// Out-of-range indices give the zero point, and callers skip any entry whose x is 0, so a path
// shorter than `profondeur` is read safely.
inline TPoint entree(std::span<const TPoint> chemin, int32_t j) {
  return j >= 0 && static_cast<size_t>(j) < chemin.size() ? chemin[static_cast<size_t>(j)]
                                                          : TPoint{};
}

// The path as a coordinate list for the routines that take one (entries 1..n are read).
TListe listechemin(std::span<const TPoint> chemin) {
  // The count is size minus 1 because entry 0 is not part of the list and entries 1..n are read.
  return TListe(const_cast<TPoint*>(chemin.data()), static_cast<int32_t>(chemin.size()) - 1);
}

// Shared with the opening variant: the status analysis of the opponent's chains, with the root
// move's dead test (`complet`: the territory term's full test, else the plain dead flag).
void preparation(TPlateau& g, std::span<const uint8_t> drapeaux, std::span<const TPoint> chemin,
                 uint8_t ordi, uint8_t m, uint8_t profond, uint8_t& mortracine, bool complet) {
  const uint8_t o = autrecouleur(m);
  // The status analysis runs only at the last full level; deeper, G leaves preparation unchanged
  // and `mortracine` is untouched.
  if (profond == 0) {
    int32_t trouve = 0;
    statutchainevariante(o, m, trouve, g, 0, 0, 0, niveauaumoins3 != 0 ? 1 : 0);
    if (niveauaumoins3 != 0) {
      detectseki(trouve, carteyeuxstatut, g, 0);
      // Entry 1 of the path is the root move; an x of 0 means there is none to test.
      const TPoint r = entree(chemin, 1);
      if (r.x != 0) {
        const int32_t i = indice(r.x, r.y);
        const auto drapeau = [&](size_t k) { return k < drapeaux.size() && drapeaux[k] != 0; };
        // The full test also counts the stone dead when flag 6 is set while flags 4 and 2 are
        // clear.
        const bool mort = complet ? pionsmorts[i] != 0 || (drapeau(6) && !drapeau(4) && !drapeau(2))
                                  : pionsmorts[i] != 0;
        // `mortracine` is only ever set here, never cleared. It needs the stone to be the
        // computer's, on the point, and without an eye-status mark.
        if (mort && carteyeuxstatut[i] == 0 && m == ordi && g[i] == m &&
            (attaqueafond == 0 || maxsurvie > 2 || maxfortification > 2))
          mortracine = 1;
      }
    }
  }
}

// The dead stones and the mover's chains in atari taken off G and F; with `etend`, the mover's
// stones extended into its area on G.
void otelesmorts(const TPlateau& goban, TPlateau& g, TPlateau& f, uint8_t m, bool etend) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      // Dead stones of either colour, and every chain of the mover with one liberty, leave both G
      // and F. F gets no extension, so the influence map later sees stones only.
      if (pionsmorts[p] != 0 || (infochaines[p].libertes == 1 && g[p] == m)) {
        g[p] = vide;
        f[p] = vide;
      } else if (etend && goban[p] == m && optionbordureterritoire == 1) {
        etendpierredanssazone(g, m, x, y);
      }
    }
}

}  // namespace

void comptebordure(TCarte& vus, int32_t& nombre, const TPlateau& goban, uint8_t couleur, int32_t x,
                   int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    // `vus` is shared across calls, so a border stone next to several counted points adds 1 only
    // once.
    if (goban[i] != couleur || vus[i] != 0 || pionsmorts[i] != 0) continue;
    vus[i] = 1;
    ++nombre;
  }
}

void bonuspierreschemin(int32_t profondeur, int32_t& score, std::span<const TPoint> chemin,
                        const TPlateau& g, uint8_t joueur, uint8_t ordi) {
  for (int32_t j = 1; j <= profondeur; ++j) {
    const TPoint p = entree(chemin, j);
    if (p.x == 0) continue;
    const int32_t i = indice(p.x, p.y);
    // Counts only path stones still of the mover's colour on G, outside the mover's territory, for
    // which `voisin8sanslibertes` holds.
    if (g[i] != joueur || carteterritoire[i] == joueur || !voisin8sanslibertes(g, joueur, p.x, p.y))
      continue;
    int32_t c = 0;
    // c is 2 on a neutral point under strategy 1 or an opponent-owned point under strategy 0, else
    // 1. For example, entry 2, neutral, strategy 1 gives c 2, f 3, so 6.
    if (carteterritoire[i] == vide)
      c = strategiecourante == 1 ? 2 : 1;
    else
      c = strategiecourante == 0 ? 2 : 1;
    const int32_t f = j == 1 ? 5 : j <= 3 ? 3 : j <= 5 ? 2 : 1;
    score += joueur == ordi ? c * f : -c * f;
  }
}

void bonusbordureterritoire(TCarte& territoire, const TPoint& point,
                            std::span<const uint8_t> drapeaux, int32_t profondeur,
                            std::span<const TPoint> chemin, const TPlateau& goban, int32_t& score,
                            uint8_t ordi, uint8_t joueur, uint8_t profond, uint8_t& mortracine) {
  // Cleared first, so the opening branch returns it all zero.
  territoire = cartezero;
  const uint8_t m = joueur, o = autrecouleur(m);
  if (estdebutpartie != 0) {
    bonusdedebut(point, drapeaux, profondeur, mortracine, profond, m, ordi, score, goban, chemin);
    return;
  }
  TPlateau g = goban, f = goban;
  // These copies are taken before `preparation` and the wall closing change the shared tables.
  // `infochaines` is put back at once after the walls; `pionsmorts` only at profond 0, the one
  // level where the analysis rewrote it.
  const TInfoChaines chaines = infochaines;
  const TCarte morts = pionsmorts;
  preparation(g, drapeaux, chemin, ordi, m, profond, mortracine, true);

  // The reply's stone spreads for the opponent when the reply invades or attacks.
  const TPoint deuxieme = entree(chemin, 2);
  const auto drapeau = [&](size_t k) { return k < drapeaux.size() && drapeaux[k] != 0; };
  // Only when the computer moved and the reply stone is live and the opponent's: its empty
  // neighbours turn to the opponent on G, which keeps them out of the mover's count.
  if (m == ordi && deuxieme.x != 0) {
    const int32_t i = indice(deuxieme.x, deuxieme.y);
    if (pionsmorts[i] == 0 && goban[i] == o &&
        (drapeau(7) || (strategiecourante == 1 && drapeau(3)))) {
      const TListeVoisins& v = tablevoisins[i];
      for (int32_t k = 1; k <= v.nombre(); ++k) {
        const int32_t q = indice(v[k].x, v[k].y);
        if (goban[q] == vide) g[q] = o;
      }
    }
  }
  // Runs after the spreading, so a spread point next to a removed stone stays the opponent's.
  otelesmorts(goban, g, f, m, true);
  retirepetitsgroupes(point, drapeaux, profondeur, listechemin(chemin), g, o);

  TCarteEntiers influence{};
  if (niveaureel != 1) {
    // With radius n the diffusion repeats (n-1)n+1 times: 7 at radius 3, 13 at radius 4. At
    // `niveaureel` 1 the map stays zero and only the enclosed test below counts.
    const int32_t n = profond != 0 ? 3 : 4;
    plateauencarteinfluence(f, influence, n);
    repetediffusioninfluence(influence, (n - 1) * n + 1);
  }
  fermeturemurs(0, g, m, o);
  infochaines = chaines;

  bonuspierreschemin(profondeur, score, chemin, g, m, ordi);

  // Empty regions of G that meet no stone of another colour become the mover's.
  const int32_t taillen = taille();
  TCarte vus = cartezero;
  for (int32_t x = 1; x <= taillen; ++x)
    for (int32_t y = 1; y <= taillen; ++y) {
      const int32_t p = indice(x, y);
      if (g[p] != vide || vus[p] != 0) continue;
      // Each fill is tried on a copy and kept only if `peint` is still 1. `vus` is passed so that
      // points already reached are not started again.
      TPlateau essai = g;
      uint8_t peint = 1;
      zonevideremplitcouleur(peint, m, essai, vus, x, y, 0);
      if (peint == 1) g = essai;
    }

  // The count.
  TCarte bord = cartezero;
  // The mover's path stones are marked in advance, so they never add to the border count.
  for (int32_t j = 1; j <= profondeur; ++j) {
    const TPoint p = entree(chemin, j);
    if (p.x != 0 && goban[indice(p.x, p.y)] == m) bord[indice(p.x, p.y)] = 1;
  }
  int32_t points = 0, bordure = 0;
  for (int32_t x = 1; x <= taillen; ++x)
    for (int32_t y = 1; y <= taillen; ++y) {
      const int32_t p = indice(x, y);
      if (goban[p] == m) continue;
      // Positive influence is black's.
      const bool influent = m == noir ? influence[p] > 0 : influence[p] < 0;
      // A point counts when the influence favours the mover, or when G holds the mover's colour
      // there and `voisinstousdecouleur2` holds.
      if (!influent && !(g[p] == m && voisinstousdecouleur2(g, m, x, y))) continue;
      ++points;
      territoire[p] = 1;
      comptebordure(bord, bordure, goban, m, x, y);
    }
  if (points > 0) {
    // For example, 10 points and 4 border stones give 58 at the end of the game and 14 otherwise.
    const int32_t montant = estfinpartie != 0 ? 5 * points + 2 * bordure : points + bordure;
    score += m == ordi ? montant : -montant;
  }
  if (profond == 0) pionsmorts = morts;
}

void bonusdedebut(const TPoint& point, std::span<const uint8_t> drapeaux, int32_t profondeur,
                  uint8_t& mortracine, uint8_t profond, uint8_t joueur, uint8_t ordi,
                  int32_t& score, const TPlateau& goban, std::span<const TPoint> chemin) {
  // A guard for direct calls; the territory term reaches here only in the opening.
  if (estdebutpartie == 0) return;
  const uint8_t m = joueur, o = autrecouleur(m);
  TPlateau g = goban, f = goban;
  const TCarte morts = pionsmorts;
  preparation(g, drapeaux, chemin, ordi, m, profond, mortracine, false);
  otelesmorts(goban, g, f, m, false);
  retirepetitsgroupes(point, drapeaux, profondeur, listechemin(chemin), g, o);
  // The score is the mover's: it counts for the computer only when the computer moved.
  const int32_t zones = scoreinfluencezones(g, m);
  score += m == ordi ? zones : -zones;
  if (profond == 0) pionsmorts = morts;
}

namespace {

// The computer's weak groups counted dead: the status analysis and seki detection of the
// mover, then the stones it killed that its own records show escaping come back, unless they
// are in W, cut by the candidate or dead for the computer's criteria.
void estimationfaiblesmortes(TPlateau& goban, const TCarte& w, const TAnalysePoint& r, uint8_t m,
                             TCarteEntiers& a1, TCarteEntiers& a2) {
  int32_t nombre = 0, trouve = 0;
  const TCarte avant = pionsmorts;
  // The seki detection gets the dead map from before the status analysis.
  statutchaine(nombre, goban, 0, 0, 0, 1, m);
  detectseki(trouve, avant, goban, 0);
  // A dead stone of the mover revives when bit 0x100 of its own flags or bit 0x10 of its own marks
  // is set.
  for (int32_t q = 0; q < 361; ++q) {
    if (goban[q] != m || pionsmorts[q] == 0 || w[q] != 0 || r.cartecoupe[q] != 0 ||
        pionsmortscritereordi[q] != 0)
      continue;
    const TAnalysePoint& propre = analysesparpointordi[static_cast<size_t>(q)];
    if ((propre.cartedrapeaux[q] & 0x100) != 0 || (propre.marquespoint[q] & 0x10) != 0)
      pionsmorts[q] = 0;
  }
  int32_t noirs = 0, blancs = 0;
  estimeterritoireinfluence(a1, a2, vide, 0, goban, noirs, blancs, rayoninfluence);
}

// The empty points the estimate A gives away from the mover while B keeps them.
int32_t pointsperdus(const TPlateau& goban, uint8_t m, const TCarteEntiers& a1,
                     const TCarteEntiers& a2, const TCarteEntiers& b1, const TCarteEntiers& b2) {
  const int32_t s = m == noir ? 1 : -1;
  int32_t k = 0;
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == vide && (a1[i] * s < 0 || a2[i] * s < 0) && b1[i] * s >= 0 && b2[i] * s >= 0)
      ++k;
  return k;
}

}  // namespace

void differenceterritoirefaibles(const std::array<TCarte, 361>& mortsaprescoup,
                                 const TInfoChaines& chaines, int32_t& score, TPlateau& goban,
                                 uint8_t joueur, uint8_t autre, int32_t testtue, int32_t x,
                                 int32_t y, int32_t survie, int32_t fortification,
                                 int32_t sansreajustement) {
  if (tentativeinvasion > 2 || maxfortification == 0 || modejoseki != 0 || coinsoccupes == 0 ||
      nombredecoups < 5)
    return;
  const int32_t ici = indice(x, y);
  const TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(ici)];
  const uint8_t m = joueur, o = autre;

  bool strict = false, etroit = false;
  // Strict keeps only classes other than 1 and 4. Narrow also keeps those of classes 1 and 4 with
  // bit 0x4.
  if (strategiecourante == 0 || maxempechecoupure > 5) {
    strict = etroit = true;
  } else {
    int32_t plusgrand = 0;
    for (int32_t q = 0; q < 361; ++q)
      if (pointscandidatsordi[q] != 0)
        plusgrand = std::max(plusgrand, analysesparpointordi[static_cast<size_t>(q)].valeurvit);
    // For example, a largest value of 3 with the candidate's at 3 and survie plus fortification at
    // 50 gives narrow, since 50 is below 60.
    etroit = r.valeurvit < plusgrand || survie + fortification < 20 * plusgrand;
  }

  // The weak stones the candidate links.
  TCarte w = cartezero;
  int32_t n = 0, s = 0;
  bool milieu = false, tresfaible = false, peufaible = false;
  for (int32_t q = 0; q < 361; ++q) {
    const uint8_t classe = faiblesordi[q];
    if (classe == 0 || r.marquespoint[q] == 0) continue;
    ++n;
    if (classe != 1 && classe != 4) {
      milieu = true;
      ++s;
      w[q] = 1;
    } else if (!strict) {
      if ((analysesparpointordi[static_cast<size_t>(q)].marquespoint[q] & 0x4) != 0) {
        tresfaible = true;
        ++s;
        w[q] = 1;
      } else if (!etroit) {
        peufaible = true;
        ++s;
        w[q] = 1;
      }
    }
  }
  // Leaves when no weak stone is reached or kept, or when `maxcritereordi3` exceeds s plus
  // `testtue`.
  if (n == 0 || s == 0 || maxcritereordi3 > s + testtue) return;

  // All three are put back at the end; the estimates run on the current game position with the
  // node's chain table.
  const TCarte mortssauves = pionsmorts;
  const TInfoChaines chainessauvees = infochaines;
  const TPlateau plateausauve = goban;
  goban = gobancourant;
  infochaines = chaines;
  pionsmorts = pionsmortssiordijoue;
  for (int32_t q = 0; q < 361; ++q)
    if (w[q] != 0) pionsmorts[q] = 1;

  TCarteEntiers a1{}, a2{}, b1{}, b2{};
  estimationfaiblesmortes(goban, w, r, m, a1, a2);

  // The weak groups alive.
  pionsmorts = mortsaprescoup[static_cast<size_t>(ici)];
  pionsmorts[ici] = 0;
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] == couleurjoueur && pionsmorts[q] != 0 && pionsmortscritereordi[q] == 0 &&
        r.cartemortsapres[q] == 0)
      pionsmorts[q] = 0;
  // With a middle-class group the second estimate is made afresh. Otherwise B1 comes from the
  // territory and influence maps only, and B2 stays zero.
  if (milieu) {
    for (int32_t q = 0; q < 361; ++q)
      if (w[q] != 0) pionsmorts[q] = 0;
    int32_t noirs = 0, blancs = 0;
    estimeterritoireinfluence(b1, b2, vide, 0, goban, noirs, blancs, rayoninfluence);
  } else {
    for (int32_t q = 0; q < 361; ++q)
      if (goban[q] == vide && (carteterritoire[q] == o || carteinfluence[q] == o))
        b1[q] = o == noir ? 1 : -1;
  }

  int32_t k = pointsperdus(goban, m, a1, a2, b1, b2);
  score += 5 * k;

  if (sansreajustement == 0 && maxsurvie <= 2 && (milieu || tresfaible) &&
      k > maxinvasionjoueur + 2 && k > maxinvasionordi + 2) {
    // When lightly weak groups are linked, A is re-estimated with only classes 2 and 3 and bit-0x4
    // stones dead, so those groups no longer inflate the loss.
    if (peufaible) {
      pionsmorts = pionsmortssiordijoue;
      for (int32_t q = 0; q < 361; ++q) {
        if (w[q] == 0) continue;
        const uint8_t classe = faiblesordi[q];
        if (classe == 2 || classe == 3 ||
            (analysesparpointordi[static_cast<size_t>(q)].marquespoint[q] & 0x4) != 0)
          pionsmorts[q] = 1;
      }
      estimationfaiblesmortes(goban, w, r, m, a1, a2);
      k = pointsperdus(goban, m, a1, a2, b1, b2);
    }
    if (k > 0) score += 15 * k;
  }

  // Restored in the reverse order of the save.
  pionsmorts = mortssauves;
  infochaines = chainessauvees;
  goban = plateausauve;
}

}  // namespace moteur
