// The 9 x 9 winning search: the runs with a falling target, the AND/OR node, the move
// generation around the moves played, and the zones they are confined to.

#include "engine/choice/gagnante99.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/hachage.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

constexpr int32_t cote = 9;

bool surplateau99(int32_t x, int32_t y) { return x >= 1 && x <= cote && y >= 1 && y <= cote; }

}  // namespace

int32_t decalagekomi99(uint8_t ordi) {
  const int32_t k = static_cast<int32_t>(configpartie.komi);  // truncates towards zero
  return ordi == blanc ? k : -(k + 1);
}

void zonedecoup99(const TPlateau& plateau, TCarte& zone, int32_t x, int32_t demilargeur,
                  int32_t /*profondeur*/, int32_t y) {
  zone.fill(0);
  TCarte vus{};
  TListe81 libertes;
  for (int32_t a = x - demilargeur; a <= x + demilargeur; ++a)
    for (int32_t b = y - demilargeur; b <= y + demilargeur; ++b) {
      if (!surplateau99(a, b)) continue;
      const int32_t i = indice(a, b);
      zone[i] = 1;
      if (plateau[i] == vide || vus[i] != 0) continue;
      // Each chain once: its stones stay marked in `vus`; its liberties are unmarked again so
      // that the next chain lists the ones they share.
      libertes.vide();
      listelibertesdelachaine(plateau, libertes, vus, a, b, 0);
      for (const TPoint& p : libertes.points()) {
        zone[indice(p.x, p.y)] = 1;
        vus[indice(p.x, p.y)] = 0;
      }
    }
}

void TRecherche99::generecoups99(TCarte& carte, TListe liste, int32_t d) {
  const TPlateau& g = *plateau;
  liste.vide();
  if (d == 2 || d == 3) {
    // The liberties of the chains of the moves played and of their weak enemy neighbours. The
    // collector marks what it lists (and the stones it walks) in the move map.
    for (int32_t k = 1; k < d; ++k) {
      const TPoint m = chemin[static_cast<size_t>(k)];
      if (m.x == 0 || g[indice(m.x, m.y)] == vide) continue;
      chainelibertesetvoisinsfaibles(g, liste, carte, m.x, m.y, 0);
    }
  }
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] != vide || carte[i] != 0) continue;
      for (int32_t k = 1; k < d; ++k)
        if (zones[static_cast<size_t>(k)][i] != 0) {
          if (liste.ajoute(x, y)) carte[i] = 1;
          break;
        }
    }
  if (d == 2) {
    // The opponent's first reply looks at the whole board: the centre first, then the edges.
    for (const bool centre : {true, false})
      for (int32_t x = 1; x <= cote; ++x)
        for (int32_t y = 1; y <= cote; ++y) {
          const int32_t i = indice(x, y);
          if (g[i] != vide || carte[i] != 0 || (distanceaubord[i] > 2) != centre) continue;
          if (liste.ajoute(x, y)) carte[i] = 1;
        }
  }
}

int32_t TRecherche99::recugagnante99(int32_t d, uint8_t c, uint8_t o, TPoint dernier) {
  TPlateau& g = *plateau;
  const size_t sd = static_cast<size_t>(d);
  const bool ordijoue = c == ordi;

  // 1, 2: the moves, each marked 1 in the move map; the last move or ko point is never one.
  TCarte carte{};
  if (dernier.x != 0) carte[indice(dernier.x, dernier.y)] = 1;
  TListe81 liste;
  liste.vide();
  if (d == 1) {
    for (int32_t k = 1; k <= candidats.nombre(); ++k) {
      const TPoint m = candidats[k];
      // A pass or a point off the 9 x 9 board is not a first move of this search.
      if (!surplateau99(m.x, m.y)) continue;
      const int32_t i = indice(m.x, m.y);
      if (carte[i] != 0) continue;
      const int32_t v = (*valeurs)[i];
      bool pris = false;
      if (mode == 1) {
        pris = v == nonevalue99;
      } else {
        const TAnalysePoint& a = analysesparpointordi[i];
        pris = v >= cible && (a.cartecoupe[i] == 0 || a.comptemorts > 0 || a.comptebord > 0);
      }
      if (pris && liste.ajoute(m.x, m.y)) carte[i] = 1;
    }
  } else {
    generecoups99(carte, liste, d);
  }

  // 3: before any fifth move, the static test may answer.
  if (d == profondeurmax && liste.nombre() > 0 &&
      prefiltrefeuille99(carte, liste, chemin, ordi, joueur, g, cible, decalagekomi) < 0)
    return cible;
  // 4.
  if (liste.nombre() == 0) return ordijoue ? 0 : cible;

  // 5: the killer of this depth first.
  const TPoint tueur = meurtriers[sd];
  if (tueur.x != 0 && carte[indice(tueur.x, tueur.y)] == 1 && tueur != dernier)
    coupentete(g, tueur, liste, 1);
  meurtriers[sd] = TPoint{};
  meurtriers[sd + 1] = TPoint{};
  const TInfoChaines chaines = infochaines;
  int32_t meilleur = -1;
  bool joue = false;
  int32_t dernierscore = cible;

  // 6.
  TListe81 prises;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint m = liste[k];
    const int32_t i = indice(m.x, m.y);
    if (d == 1 && (drapeauxko[i] & 0x1) != 0) continue;  // forbidden by ko or superko
    // Only an empty point can take the stone; anything else is refused like a suicide.
    const bool libre = g[i] == vide;
    if (libre) jouecoupmajlibertes(prises, g, m.x, m.y, c, o);
    carte[i] = 2;
    if (!libre || g[i] != c) {
      carte[i] = 3;
      continue;
    }
    TPoint ko{};
    if (prises.nombre() == 1 && infochaines[i].pierres == 1 && infochaines[i].libertes == 1)
      ko = prises[1];
    chemin[sd] = m;

    int32_t score = 0;
    bool entable = false;
    int32_t cle = 0, place = 1;
    if (d == 3) {
      hashpositionsimple(cle, g);
      if (ko.x != 0) xorclepoint(cle, ko.x, ko.y);
      entable = cherchepairetrieetable(cle, nombretable, table, score, place);
    }
    if (!entable) {
      if (d < profondeurmax) {
        zonedecoup99(g, zones[sd], m.x, 1, d, m.y);
        if (d == 3) {
          marquechainesprenables(g, 11, 5, c);
          mortsprofondeur3 = pionsmorts;
        } else if (d == 4) {
          pionsmorts = mortsprofondeur3;
          if (pointouvoisinmort(g, c, m.x, m.y) ||
              (infochaines[i].libertes <= 3 && lecturetactique(g, m.x, m.y, 8, 3, c, ko)))
            marquechainemorte(g, m.x, m.y);
          else if (infochaines[i].pierres != 1)
            marquechainevivante(g, m.x, m.y);
          mortsprofondeur4 = pionsmorts;
        }
        score = recugagnante99(d + 1, o, c, ko);
      } else {
        pionsmorts = mortsprofondeur4;
        score = evaluationfeuille99(chemin, ordi, c, o, g, m.x, m.y, decalagekomi, cible);
      }
      if (d == 3 && nombretable < capacitetable99)
        inserepairetrieetable(score, cle, place, nombretable, table);
    }

    // Take the move back.
    g[i] = vide;
    infochaines = chaines;
    for (int32_t p = 1; p <= prises.nombre(); ++p) g[indice(prises[p].x, prises[p].y)] = o;

    if (ordijoue) {
      if (score >= cible) {
        meurtriers[sd] = m;
        if (d > 1) return score;
        trouve = true;
        (*gagnants)[i] = 1;
      }
      if (d == 1) {
        (*valeurs)[i] = score;
      } else if (score > meilleur) {
        meilleur = score;
        meurtriers[sd] = m;
      }
    } else {
      if (score < cible) {
        meurtriers[sd] = m;
        return score;
      }
      joue = true;
      dernierscore = score;
    }

    // The reply that refuted this move is tried next.
    const TPoint refutation = meurtriers[sd + 1];
    if (liste.nombre() - k >= 2 && refutation.x != 0 &&
        carte[indice(refutation.x, refutation.y)] == 1 && refutation != dernier)
      coupentete(g, refutation, liste, k + 1);
  }

  // 7.
  if (ordijoue) return meilleur;
  return joue ? dernierscore : cible;
}

void lancerecherche99(TRecherche99& r, TCarteEntiers& valeurs, int32_t mode, bool& trouve,
                      TCarte& gagnants, TListe candidats, uint8_t ordi, uint8_t joueur,
                      TPlateau& plateau, TPoint dernier, int32_t& cible, int32_t& profondeurmax) {
  r.valeurs = &valeurs;
  r.gagnants = &gagnants;
  r.candidats = candidats;
  r.plateau = &plateau;
  r.ordi = ordi;
  r.joueur = joueur;
  r.mode = mode;
  r.cible = cible;
  r.profondeurmax = std::clamp(profondeurmax, 1, profondeurgagnante99);
  r.decalagekomi = decalagekomi99(ordi);
  r.trouve = false;
  r.chemin = TChemin99{};
  r.nombretable = 0;
  r.meurtriers[1] = TPoint{};
  r.meurtriers[2] = TPoint{};
  // The root's own score is not used: the value map, the winners and the flag carry the run.
  r.recugagnante99(1, ordi, joueur, dernier);
  trouve = r.trouve;
}

void recherchegagnante99(TCarte& cartemarquesbase, TPlateau& plateau, TListe candidats) {
  if (coupbasetrouve != 0 || taille() != cote || niveaureel < 5) return;

  // The run's state holds the depth-3 table: static storage, never on the stack.
  static TRecherche99 run;
  TCarte gagnants{};
  const TCarte mortssauves = pionsmorts;
  const TCarte yeuxsauves = carteyeux;
  carteyeux.fill(0);
  TCarteEntiers valeurs;
  valeurs.fill(nonevalue99);
  int32_t cible = 5;
  int32_t profondeur = profondeurgagnante99;
  bool trouve = false;

  bool nonessaye = false;  // some candidate still has its first value
  for (;;) {
    lancerecherche99(run, valeurs, 0, trouve, gagnants, candidats, couleurordi, couleurjoueur,
                     plateau, coupnul, cible, profondeur);
    if (trouve) break;
    // The next target: the best value some first move reached. A run that reached nothing
    // lower ends the search.
    bool vu = false;
    int32_t nouvelle = 0;
    nonessaye = false;
    for (int32_t k = 1; k <= candidats.nombre(); ++k) {
      const TPoint m = candidats[k];
      if (!surplateau99(m.x, m.y)) continue;
      const int32_t v = valeurs[indice(m.x, m.y)];
      if (v >= nonevalue99) {
        nonessaye = true;
      } else if (!vu || v > nouvelle) {
        nouvelle = v;
        vu = true;
      }
    }
    cible = vu && nouvelle < cible ? nouvelle : 0;
    if (cible == 0) break;
  }
  if (!trouve && nonessaye) {
    cible = 1;
    lancerecherche99(run, valeurs, 1, trouve, gagnants, candidats, couleurordi, couleurjoueur,
                     plateau, coupnul, cible, profondeur);
  }

  pionsmorts = mortssauves;
  carteyeux = yeuxsauves;

  if (!trouve) return;
  tracedebug("YA SOLUTION GAGNANTE 99!!!!!");
  for (int32_t x = 1; x <= cote; ++x)
    for (int32_t y = 1; y <= cote; ++y)
      if (gagnants[indice(x, y)] != 0)
        ajoutecoup(x, y, candidats);
      else
        cartemarquesbase[indice(x, y)] = 1;
}

bool candidatelimine99(int32_t& score, int32_t /*x*/, int32_t /*y*/, int32_t combatsemai,
                       int32_t fortificationordi, int32_t survieordi, int32_t surviejoueur,
                       int32_t coupuredangereuse, int32_t coupforceordi,
                       int32_t fortificationjoueur, int32_t fourchettejoueur) {
  const int32_t survie = survieordi + surviejoueur;
  if (survie > 60) {
    score -= 2 * survie / 10;
    return false;
  }
  const int32_t autres = combatsemai + fortificationordi + coupuredangereuse + coupforceordi +
                         fortificationjoueur + fourchettejoueur;
  if (autres > 100) {
    score -= 8 * autres / 10;
    return false;
  }
  return true;
}

}  // namespace moteur
