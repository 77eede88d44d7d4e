// Connection and eye terms of a candidate stone.

#include "engine/territory/termesliaison.h"

#include <string>
#include <vector>

#include "engine/board/connexions.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/lecturecapture.h"
#include "engine/reading/seki.h"
#include "engine/reading/statutchaine.h"
#include "engine/territory/etat.h"

namespace moteur {

namespace {

// The bounds run from 1 to the current board size.
inline bool sur(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

// The stones killed inside the enemy's area (step 4 of the connecting-move term).
int32_t tuesenzone(const std::array<TCarte, 361>& mortsjoueur, const TCarte& morts,
                   const TListeCaptures& captures, TPlateau& goban, uint8_t m, uint8_t o, int32_t c,
                   const TValeursCandidat& v, int32_t x, int32_t y) {
  const int32_t ici = indice(x, y);
  const uint8_t t = carteterritoire[ici];
  // The term goes on only in one of three cases: the point is in the enemy's territory, or a
  // capturing move's captured stones lie in the enemy's zone or have favourable neighbours, or a
  // kill test finds a marked stone in the zone. `liste[0].x` carries the count.
  bool suite = t == o;
  if (!suite && c > 0) {
    std::vector<TPointValeur> liste(static_cast<size_t>(captures.nombre()) + 1);
    liste[0].x = captures.nombre();
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      liste[static_cast<size_t>(k)] = TPointValeur{captures[k].x, captures[k].y, 0};
    suite = listedanszone(goban, o, liste) || voisinsfavorableszone(goban, x, y, o, m);
  }
  if (!suite && v.testtue > 0)
    suite = pierremarqueeenzone(goban, pionsmortscritereordi, morts, o, goban);
  if (!suite) return 0;

  // The player's dead stones that one of its candidate answers around the point would save.
  TCarte mm = pionsmortscriterejoueur;
  // Clears from `mm` each of the player's criterion-dead stones that some candidate answer of the
  // player in the 3x3 around the point would leave alive.
  for (int32_t a = x - 1; a <= x + 1; ++a)
    for (int32_t b = y - 1; b <= y + 1; ++b) {
      if (!sur(a, b) || pointscandidatsjoueur[indice(a, b)] == 0) continue;
      const TCarte& apres = mortsjoueur[static_cast<size_t>(indice(a, b))];
      for (int32_t i = 0; i < 361; ++i)
        if (goban[i] == o && mm[i] != 0 && apres[i] == 0) mm[i] = 0;
    }

  // `k1` is the current dead map. `k2` adds the enemy stones flagged 0x1 in the record. `k3` is
  // the result after the status and seki readings. The global map goes back to `k1` afterwards.
  const TCarte k1 = pionsmorts;
  const TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(ici)];
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == o && (r.cartedrapeaux[i] & 0x1) != 0) pionsmorts[i] = 1;
  const TCarte k2 = pionsmorts;
  int32_t nombre = 0;
  statutchaine(nombre, goban, c, x, y, 1, m);
  int32_t trouve = 0;
  detectseki(trouve, k2, goban, 0);
  const TCarte k3 = pionsmorts;
  pionsmorts = k1;

  int32_t a1 = 0, a2 = 0, a3 = 0;
  // Counts the live-by-criterion enemy stones inside their own territory that the computer's move
  // kills, or that the readings kill with no player save. They are classed by the earliest map
  // already holding them dead: `a1`, `a2`, then `a3`.
  for (int32_t i = 0; i < 361; ++i) {
    if (goban[i] != o || carteterritoire[i] != o || pionsmortscritereordi[i] != 0) continue;
    if (!((mm[i] == 0 && morts[i] == 0 && k3[i] != 0) || morts[i] != 0)) continue;
    if (k1[i] != 0)
      ++a1;
    else if (k2[i] != 0)
      ++a2;
    else
      ++a3;
  }
  if (a1 == 0 && c == 0 && v.fortification == 0 && v.survie1 == 0 && v.survie2 == 0 &&
      v.invasionforte == 0) {
    if (sansfortification != 0)
      a2 = a3 = 0;
    else if (a2 == 0)
      a3 = 0;
  }
  if (a1 == 0 && a2 == 0 && a3 == 0 && c == 0) return 0;
  int32_t valeur = 0;
  // Weights are highest when the point is the player's territory and the stone lives after the
  // move. Example: c = 1 and a1 = 2 there give 40 + 80 = 120.
  if (t != couleurjoueur)
    valeur = 20 * c + 4 * a1 + 3 * a2;
  else if (morts[ici] == 0)
    valeur = 40 * c + 40 * a1 + 20 * a2 + 5 * a3;
  else if (pionsmorts[ici] == 0)
    valeur = 30 * c + 20 * a1 + 10 * a2 + a3;
  else if (k3[ici] == 0)
    valeur = 20 * c + 8 * a1 + 6 * a2;
  else
    valeur = 20 * c + 4 * a1 + 3 * a2;
  // Each own stone that would die if the computer played, but that `k2` keeps alive, adds 5.
  for (int32_t i = 0; i < 361; ++i)
    if (goban[i] == m && pionsmortssiordijoue[i] != 0 && k2[i] == 0) valeur += 5;
  return valeur;
}

}  // namespace

// Returns false at the first neighbour not of `couleur`, so a true result needs all neighbours of
// that colour.
bool oeilentourecouleur(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  bool marque = false;
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (goban[i] != couleur) return false;
    if (carteyeux[i] != 0) marque = true;
  }
  return marque;
}

void bonuscoupquirelie(const std::array<TCarte, 361>& mortsjoueur, const TCarte& morts,
                       int32_t& score, const std::array<uint8_t, 8>& drapeaux,
                       const TListeCaptures& captures, TPlateau& goban, uint8_t joueur,
                       uint8_t autre, int32_t prises, const TValeursCandidat& v, int32_t x,
                       int32_t y) {
  const int32_t ici = indice(x, y);
  const TAnalysePoint& r = analysesparpointordi[static_cast<size_t>(ici)];
  const uint8_t m = joueur, o = autre;
  const uint8_t t = carteterritoire[ici];

  // Groups joined.
  const int32_t n = r.compteconnexion;
  // Each group joined beyond the first adds 10, and touching both a strong and a weak group adds
  // 10 more. Example: 3 groups with both flags give 30.
  if (n > 1) {
    if (r.connecteaufort != 0 && r.touchefaible != 0) score += 10;
    score += 10 * (n - 1);
    tracedebug(std::to_string(x) + " " + std::to_string(y) + ":coup qui relie " +
               std::to_string(n) + " groupes");
  }

  // A defender with a small lead does not play inside its own territory.
  if (strategiecourante == 1 && evaluationglobale < 5.0) {
    const bool tuechezlui = t == o && morts[ici] != 0;
    if (evaluationglobale < 1.0) {
      if (t == m || tuechezlui) score -= 50;
    } else if (evaluationglobale < 2.0) {
      if (t == m)
        score -= 20;
      else if (tuechezlui)
        score -= 10;
    } else if (evaluationglobale < 3.0) {
      if (t == m) score -= 10;
    } else if (t == m) {
      score -= 5;
    }
  }

  // A safe extension.
  if (procedurefinpartie == 0 && pionsmorts[ici] == 0 && infochaines[ici].libertes > 1) {
    if (strategiecourante == 0) {
      if (carteinfluence[ici] == o || t == o) score += 5;
    } else if (strategiecourante == 1) {
      if (carteinfluence[ici] == m || (t != m && pionliesimple(goban, x, y, m, o) != 0))
        score += 10;
    }
  }

  // Enemy stones killed inside the enemy's area.
  if (passesconsecutives == 0 && testprojetretenu == 0 && strategiecourante == 0 &&
      ((maxinvasionordi == 0 && fortificationurgente == 0) || v.fortification > 0 ||
       v.survie1 > 0 || v.survie2 > 0 || v.invasionforte > 0)) {
    int32_t valeur = tuesenzone(mortsjoueur, morts, captures, goban, m, o, prises, v, x, y);
    if (valeur > 0) {
      if (maxinvasionordi > 0 || fortificationurgente != 0) valeur /= 5;
      score += valeur;
    }
  }

  // A link left pending for the deeper levels.
  if (lecturevoisinesfaite == 0 && (maxsurvie > 2 || maxfortification > 2) && morts[ici] != 0 &&
      pionsmorts[ici] == 0 && prises == 0 && v.testtue > 2 && v.testvit <= 1 &&
      v.bonuscombatsemai == 0) {
    // `relieenattente` is set to 1 and survives the routine. It drops back to 0 when the readings
    // leave any enemy stone dead that the criterion did not hold dead. Only `pionsmorts` is
    // restored.
    const TCarte sauve = pionsmorts;
    relieenattente = 1;
    marquechainemorte(goban, x, y);
    int32_t nombre = 0;
    statutchaine(nombre, goban, prises, x, y, 1, m);
    int32_t trouve = 0;
    detectseki(trouve, sauve, goban, 0);
    marquepierresseulesmortes(goban, x, y);
    for (int32_t i = 0; i < 361; ++i)
      if (goban[i] == o && pionsmorts[i] != 0 && pionsmortscritereordi[i] == 0) {
        relieenattente = 0;
        break;
      }
    pionsmorts = sauve;
  }

  // A lone stone played in contact without purpose.
  if (infochaines[ici].pierres == 1 && infochaines[ici].libertes <= 3 && v.survie1 == 0 &&
      prises == 0 && v.faitmort == 0 && v.joseki <= 0 && v.antiinvasion <= 0 && drapeaux[4] == 0) {
    const TListeVoisins& vs = tablevoisins[ici];
    bool atari = false, faibles = true;
    // `faibles` stays true when no enemy neighbour has more than two liberties, including when
    // there is no enemy neighbour at all.
    for (int32_t k = 1; k <= vs.nombre(); ++k) {
      const int32_t i = indice(vs[k].x, vs[k].y);
      if (goban[i] != o) continue;
      if (infochaines[i].libertes == 1) atari = true;
      if (infochaines[i].libertes > 2) faibles = false;
    }
    // No penalty applies when the stone ataris an enemy chain, or when all its enemy neighbours
    // are weak and an unmarked own stone is near.
    if (!atari && !(faibles && voisinprochedecouleurnonmarque(goban, pionsmorts, x, y, m) != 0)) {
      if (v.iajoueur > 0 && v.fortification == 0) score -= v.iajoueur / 2;
      if (v.testvit == 0 && drapeaux[2] == 0) score -= 10;
    }
  }
}

void empechedefaire2yeux(int32_t& score, TPlateau& goban, uint8_t couleur, TCarte& cache, int32_t x,
                         int32_t y) {
  const int32_t ici = indice(x, y);
  // The cache is filled once per point: 2 for an eye shape of `couleur`, 8 otherwise.
  if (cache[ici] == 0) cache[ici] = oeilentourecouleur(goban, couleur, x, y) ? 2 : 8;
  if (cache[ici] == 100) {
    score -= 1000;
    return;
  }
  // The switch is set for the reading and put back on every way out.
  const uint8_t survie = autorisesurvie;
  autorisesurvie = 1;
  if (cache[ici] != 2) {
    autorisesurvie = survie;
    return;
  }
  // The point is set to 50 before reading, so a later call for the same move returns without
  // reading. Only a destroyed pair of eyes raises it to 100.
  cache[ici] = 50;
  if (voisinmarquedecouleur(goban, couleur, x, y) == 0) {
    autorisesurvie = survie;
    return;
  }
  // `faiblesordi` is emptied during the reading and restored afterwards.
  const TCarte faibles = faiblesordi;
  faiblesordi = cartezero;
  const TListeVoisins& v = tablevoisins[ici];
  // Only the first own neighbour on an eye is read, since the loop breaks whether or not the
  // reading succeeds.
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = indice(v[k].x, v[k].y);
    if (carteyeux[i] == 0 || goban[i] != couleur) continue;
    const TPoint cible = resultatscaptureparpoint[static_cast<size_t>(i)];
    if (cible.x == 0 || cible.y == 0) {
      // No chain recorded for that eye: nothing to read.
      affichecartedebug(goban, "erreur dans empechede faire 2 yeux");
      break;
    }
    const TCarte morts = pionsmorts;
    // The reading runs on the dead map recorded for the position after the move.
    pionsmorts = analysesparpointordi[static_cast<size_t>(ici)].cartemortsapres;
    if (lecturecapture(goban, cible.x, cible.y, 0)) {
      tracedebug("COUP empeche 2 yeux:" + std::to_string(x) + "_" + std::to_string(y));
      score -= 1000;
      cache[ici] = 100;
    }
    pionsmorts = morts;
    break;
  }
  faiblesordi = faibles;
  autorisesurvie = survie;
}

}  // namespace moteur
