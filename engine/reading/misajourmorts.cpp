// The dead-stone updates after a move and the twin's reading layer.

#include "engine/reading/misajourmorts.h"

#include <algorithm>

#include "engine/board/collecteurs.h"
#include "engine/board/hachage.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

// Everything one update reads and keeps: the arguments, the colour c of the side the update
// works for, the handled map M and the list of chains to re-read.
struct TMiseAJour {
  TMiseAJour(TPlateau& g, const TInfoChaines& avant, int32_t& r)
      : goban(g), chainesavant(avant), resultat(r) {}
  TPlateau& goban;
  const TInfoChaines& chainesavant;
  int32_t& resultat;
  int32_t profondeur = 0;
  int32_t reduite = 0;  // depth of the readings of other chains
  int32_t largeur = 0;
  int32_t modea = 0;
  int32_t modeb = 0;
  TPoint coup, deuxieme, troisieme, premiercoup;
  uint8_t pierre = noir;  // the moved stone's colour; the computer's when there is no move
  uint8_t c = noir;
  bool inverse = false;
  // The twin: its search line, its capture records and its search depth.
  bool jumeau = false;
  std::span<const TPoint> chemin;
  std::span<const TListeCaptures> captures;
  int32_t d = 0;

  TCarte traitees{};  // M: 1 handled, 2 set aside for the first pass
  TListePlateau liste;
  bool mobilepremier = false;
  bool troisiemeleve = false;

  bool lit(int32_t x, int32_t y, int32_t prof, int32_t larg) {
    return jumeau ? lecturetactiqueavecchemin(chemin, captures, goban, d, x, y, prof, larg, c,
                                              premiercoup)
                  : lecturetactique(goban, x, y, prof, larg, c, premiercoup);
  }
  // Whether the move of the twin's own depth captured.
  bool acapture() const {
    return d >= 1 && d < static_cast<int32_t>(captures.size()) &&
           captures[static_cast<size_t>(d)].nombre() >= 1;
  }
  // The mover's dead chains are read again (the side c, or the other one when inverted).
  bool relitmortesde(uint8_t couleur) const { return (couleur == c) != inverse; }
  // Live chains are read unless mode A spares the side c.
  bool litvivantesde(uint8_t couleur) const { return modea < 1 || couleur != c || inverse; }
};

bool lisible(int32_t p, int32_t largeur) { return infochainessauvees[p].libertes <= largeur; }

// Floods the chain through (x, y); 1000 as soon as a neighbour marked in `vus` holds the other
// colour.
void chainetoucheautrecouleur(const TPlateau& goban, const TCarte& vus, TCarte& chaine,
                              int32_t& resultat, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  chaine[p] = 1;
  for (const TPoint& v : tablevoisins[p].points()) {
    if (resultat == 1000) return;
    const int32_t q = indice(v.x, v.y);
    if (goban[q] == vide || chaine[q] != 0) continue;
    if (goban[q] != goban[p]) {
      if (vus[q] != 0) resultat = 1000;
    } else {
      chainetoucheautrecouleur(goban, vus, chaine, resultat, v.x, v.y);
    }
  }
}

// The chains a move can affect, one stone each, the moved chain first when it is to be read.
void listechainesarelire(TMiseAJour& m) {
  const TPlateau& goban = m.goban;
  const int32_t x = m.coup.x;
  const int32_t y = m.coup.y;
  const int32_t p = indice(x, y);
  const uint8_t s = goban[p];
  const uint8_t o = autrecouleur(s);
  TCarte vus = cartezero;
  TCarte vus2 = cartezero;
  TListeChaine libertes;
  TListeChaine ennemis;
  TListePlateau mortes;  // D: own dead chains and chains reached through weak ones
  libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
  for (int32_t i = 1; i <= libertes.nombre(); ++i) {
    const int32_t l = indice(libertes[i].x, libertes[i].y);
    for (const TPoint& v : tablevoisins[l].points()) {
      const int32_t q = indice(v.x, v.y);
      if (vus[q] != 0 || !lisible(q, m.largeur)) continue;
      if (goban[q] == o)
        ajoutecoup(v.x, v.y, ennemis);
      else if (goban[q] == s && pionsmorts[q] != 0)
        ajoutecoup(v.x, v.y, mortes);
    }
  }

  vus = cartezero;
  m.liste.vide();
  if (lisible(p, m.largeur) && (infochaines[p].libertes != 1 || m.premiercoup.x != 0)) {
    marquelachaine(goban, vus, x, y, 0);
    m.liste.ajoute(x, y);
    m.mobilepremier = true;
  }

  for (int32_t i = 1; i <= ennemis.nombre(); ++i) {
    const TPoint e = ennemis[i];
    const int32_t q = indice(e.x, e.y);
    if (!lisible(q, m.largeur) || vus[q] != 0) continue;
    const bool faible = infochaines[q].libertes <= 2;
    if (m.modea == 5) {
      if (faible) chainesfaiblesreliees(goban, mortes, vus2, e.x, e.y, 0);
      marquelachaine(goban, vus, e.x, e.y, 0);
      if (pionsmorts[q] == 0) m.liste.ajoute(e.x, e.y);
    } else {
      chainesfaiblesconnexes(goban, mortes, 0, vus2, e.x, e.y, 0, m.largeur);
      if (faible) {
        chainesfaiblesreliees(goban, m.liste, vus, e.x, e.y, 0);
      } else {
        marquelachaine(goban, vus, e.x, e.y, 0);
        m.liste.ajoute(e.x, e.y);
      }
    }
  }

  for (int32_t i = 1; i <= mortes.nombre(); ++i) {
    const TPoint e = mortes[i];
    const int32_t q = indice(e.x, e.y);
    if (vus[q] != 0) continue;
    if ((goban[q] == s && pionsmorts[q] != 0) || (goban[q] == o && pionsmorts[q] == 0)) {
      marquelachaine(goban, vus, e.x, e.y, 0);
      m.liste.ajoute(e.x, e.y);
    }
  }

  chaineszonefenetre(vus, m.liste, 0, goban, m.modea, m.modea == 5 ? 1 : 4, m.largeur, x, y);

  const bool libertesachangees = m.jumeau ? m.acapture() : m.modeb != 0;
  if (libertesachangees) {
    const int32_t n = taille();
    for (int32_t a = 1; a <= n; ++a)
      for (int32_t b = 1; b <= n; ++b) {
        const int32_t q = indice(a, b);
        if (goban[q] != s || pionsmorts[q] == 0 || vus[q] != 0 ||
            infochaines[q].libertes == m.chainesavant[q].libertes)
          continue;
        marquelachaine(goban, vus, a, b, 0);
        m.liste.ajoute(a, b);
      }
  }

  const TPoint t = m.troisieme;
  if (niveaureel > 5 && t.x != 0) {
    const int32_t q = indice(t.x, t.y);
    if (vus[q] == 0 && goban[q] == s && lisible(q, m.largeur) && carteyeux[q] == 0 &&
        (pionsmorts[q] != 0 || m.modea < 1 || infochaines[q].libertes < 4)) {
      if (niveaureel >= 9) {
        m.troisiemeleve = true;
      } else {
        // Below level 9 only when it touches an enemy chain the list already holds.
        TCarte chaine = cartezero;
        int32_t touche = 0;
        chainetoucheautrecouleur(goban, vus, chaine, touche, t.x, t.y);
        m.troisiemeleve = touche == 1000;
      }
    }
  }
}

// The mover's chains that the enclosed-region pass had found dead at the start of the turn
// (and are still dead): set aside (2 in M) for the first pass. True when any was.
bool marquemortsdebutdetour(TMiseAJour& m) {
  const bool ordi = m.c == couleurordi;
  const uint8_t couleur = ordi ? couleurordi : couleurjoueur;
  const TCarte& debut = ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue;
  const auto& analyses = ordi ? analysesparpointordi : analysesparpointjoueur;
  // The stone must still be there: when it was taken since the start of the turn, the point
  // is empty or the other colour's, and there is no chain of the side to set aside.
  auto acarter = [&](int32_t a, int32_t b) {
    const int32_t q = indice(a, b);
    if (m.goban[q] != couleur || gobancourant[q] != couleur || debut[q] == 0 ||
        (analyses[q].cartedrapeaux[q] & 0x80) == 0 || pionsmorts[q] == 0 || m.traitees[q] != 0)
      return false;
    marquelachainevaleur(m.goban, m.traitees, 2, a, b, 0);
    return true;
  };
  bool carte = false;
  for (int32_t i = 2; i <= m.liste.nombre(); ++i)
    if (acarter(m.liste[i].x, m.liste[i].y)) carte = true;
  if (!carte) return false;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) acarter(a, b);
  return true;
}

// One pass: the list, then the weak chains of the whole board.
void passe(TMiseAJour& m) {
  TPlateau& goban = m.goban;
  for (int32_t i = m.mobilepremier ? 2 : 1; i <= m.liste.nombre(); ++i) {
    const TPoint e = m.liste[i];
    const int32_t q = indice(e.x, e.y);
    if ((carteyeux[q] != 0 && !m.inverse) || m.traitees[q] != 0) continue;
    if (pionsmorts[q] == 0) {
      if (m.litvivantesde(goban[q]) && m.lit(e.x, e.y, m.reduite, m.largeur)) {
        marquechainemorte(goban, e.x, e.y);
        m.resultat = 1;
      }
      marquelachaine(goban, m.traitees, e.x, e.y, 0);
    } else if (m.modea < 0 || m.relitmortesde(goban[q])) {
      if (!m.lit(e.x, e.y, m.profondeur, m.largeur)) {
        marquechainevivante(goban, e.x, e.y);
        m.resultat = 1;
      }
      marquelachaine(goban, m.traitees, e.x, e.y, 0);
    }
  }

  const bool relitmortes = m.jumeau ? m.acapture() : m.modeb > 0;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t q = indice(a, b);
      if (goban[q] == vide || infochaines[q].libertes > 2 || m.traitees[q] != 0 ||
          carteyeux[q] != 0)
        continue;
      if (pionsmorts[q] == 0) {
        if (!m.litvivantesde(goban[q])) continue;
        // A narrow reading first; under the zone hashing a capture is confirmed widely.
        bool prise = m.lit(a, b, m.reduite, 2);
        if (prise && hashzonecalcule != 0 && !m.jumeau)
          prise = m.lit(a, b, m.profondeur, m.largeur);
        if (prise) {
          marquemorte(goban, m.traitees, a, b, 0);
          m.resultat = 1;
        } else {
          marquelachaine(goban, m.traitees, a, b, 0);
        }
      } else if (relitmortes && m.relitmortesde(goban[q])) {
        if (!m.lit(a, b, m.profondeur, m.largeur)) {
          marquevivante(goban, m.traitees, a, b, 0);
          m.resultat = 1;
        } else {
          marquelachaine(goban, m.traitees, a, b, 0);
        }
      }
    }
}

// An enemy stone of the side c dead now that the start-of-turn map of c's side had alive.
bool nouvelennemimort(const TMiseAJour& m) {
  const bool ordi = m.c == couleurordi;
  const uint8_t ennemi = ordi ? couleurjoueur : couleurordi;
  const TCarte& debut = ordi ? pionsmortssiordijoue : pionsmortssijoueurjoue;
  for (int32_t p = 0; p < 361; ++p)
    if (m.goban[p] == ennemi && pionsmorts[p] != 0 && debut[p] == 0) return true;
  return false;
}

void miseajour(TMiseAJour& m, int32_t profondeur2) {
  TPlateau& goban = m.goban;
  const int32_t x = m.coup.x;
  const int32_t y = m.coup.y;
  const int32_t p = x != 0 ? indice(x, y) : 0;

  // 1. The eye map would shield chains the move may have changed.
  const bool sansyeux = m.modea != 0 && niveaureel > 5;
  const TCarte yeux = carteyeux;
  if (sansyeux) carteyeux = cartenulle;

  // 2, 3.
  libertesreelles(goban);
  m.inverse = m.resultat == 64;
  m.pierre = x != 0 ? goban[p] : couleurordi;
  m.c = m.inverse ? autrecouleur(m.pierre) : m.pierre;
  m.resultat = 0;
  m.reduite = m.profondeur < profondeur2 ? m.profondeur - 1 : profondeur2;

  // 4. A moved chain too strong to read that was dead lives.
  if (x != 0 && goban[p] != vide && !lisible(p, m.largeur) &&
      pointouvoisinmort(goban, goban[p], x, y)) {
    TCarte vus = cartezero;
    marquevivantepartiemorte(goban, vus, x, y, 0);
    m.resultat = 1;
  }

  // 5. A lone stone left in atari is read with its last liberty played first.
  if (!m.jumeau && m.modeb == 1 && x != 0 && goban[p] != vide && infochaines[p].pierres == 1 &&
      infochaines[p].libertes == 1) {
    for (const TPoint& v : tablevoisins[p].points())
      if (goban[indice(v.x, v.y)] == vide) {
        m.premiercoup = v;
        break;
      }
  }

  // 6.
  if (x != 0 && goban[p] != vide) listechainesarelire(m);

  // 7. The opponent moves next: c's chains in atari are lost without a reading.
  m.traitees = cartezero;
  for (int32_t q = 0; q < 361; ++q)
    if (goban[q] == m.c && infochaines[q].libertes == 1) {
      if (pionsmorts[q] == 0) {
        pionsmorts[q] = 1;
        m.resultat = 1;
      }
      m.traitees[q] = 1;
    }

  // 8. The moved chain, fully.
  if (m.mobilepremier) {
    const uint8_t s = goban[p];
    if (m.lit(x, y, m.profondeur, m.largeur)) {
      if (pointouvoisinvivant(goban, s, x, y)) {
        marquechainemorte(goban, x, y);
        m.resultat = 1;
      }
    } else if (pointouvoisinmort(goban, s, x, y)) {
      marquechainevivante(goban, x, y);
      m.resultat = 1;
    }
    marquelachaine(goban, m.traitees, x, y, 0);
  }

  // 9.
  if (!m.jumeau) cachelectureactif = 0;

  // 10. The second point is read last, and may only die.
  bool deuxiemeretenu = false;
  if (m.deuxieme.x != 0) {
    const int32_t q = indice(m.deuxieme.x, m.deuxieme.y);
    if (goban[q] != vide && lisible(q, m.largeur) && carteyeux[q] == 0 && goban[q] != m.pierre) {
      deuxiemeretenu = true;
      marquelachaine(goban, m.traitees, m.deuxieme.x, m.deuxieme.y, 0);
    }
  }
  // 11. The third point is read last, and may die or live.
  bool troisiemeretenu = false;
  if (m.troisiemeleve) {
    const int32_t q = indice(m.troisieme.x, m.troisieme.y);
    if (m.traitees[q] == 0) {
      troisiemeretenu = true;
      marquelachaine(goban, m.traitees, m.troisieme.x, m.troisieme.y, 0);
    }
  }

  // 12. The passes. The chains set aside are read only when the first pass killed a new
  // enemy stone.
  int32_t compteur = 1;
  if (!m.jumeau && x != 0 && pionsmorts[p] != 0 && m.modeb == 0 && !voisinennemimort(goban, x, y) &&
      marquemortsdebutdetour(m))
    compteur = 0;
  for (;;) {
    ++compteur;
    passe(m);
    if (m.jumeau || compteur != 1 || m.resultat == 0 || !nouvelennemimort(m)) break;
    for (uint8_t& t : m.traitees)
      if (t == 2) t = 0;
  }

  // 13.
  if (deuxiemeretenu) {
    const TPoint e = m.deuxieme;
    if (pionsmorts[indice(e.x, e.y)] == 0 && m.lit(e.x, e.y, m.profondeur, m.largeur)) {
      marquemortesurcarte(goban, m.traitees, e.x, e.y, 0);
      m.resultat = 1;
    }
  }
  // 14.
  if (troisiemeretenu) {
    const TPoint e = m.troisieme;
    if (pionsmorts[indice(e.x, e.y)] != 0) {
      if (!m.lit(e.x, e.y, m.profondeur, m.largeur)) {
        marquevivantesurcarte2(goban, m.traitees, e.x, e.y, 0);
        m.resultat = 1;
      }
    } else if (m.lit(e.x, e.y, m.reduite, 3)) {
      marquemortesurcarte(goban, m.traitees, e.x, e.y, 0);
      m.resultat = 1;
    }
  }

  // 15.
  if (sansyeux) carteyeux = yeux;
}

}  // namespace

void misajourmortsaprescoup(const TInfoChaines& chainesavant, TPlateau& goban, int32_t& resultat,
                            int32_t profondeur2, int32_t profondeur, int32_t x, int32_t y,
                            int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t largeur,
                            int32_t modeb, int32_t modea) {
  TMiseAJour m(goban, chainesavant, resultat);
  m.profondeur = profondeur;
  m.largeur = largeur;
  m.modea = modea;
  m.modeb = modeb;
  m.coup = {x, y};
  m.deuxieme = {x2, y2};
  m.troisieme = {x3, y3};
  miseajour(m, profondeur2);
}

void misajourmortsaprescoup2(std::span<const TPoint> chemin,
                             std::span<const TListeCaptures> captures,
                             const TInfoChaines& chainesavant, TPlateau& goban, int32_t& resultat,
                             int32_t d, int32_t profondeur2, int32_t profondeur, int32_t x,
                             int32_t y, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                             int32_t largeur, int32_t modea, const TPoint& premiercoup) {
  TMiseAJour m(goban, chainesavant, resultat);
  m.profondeur = profondeur;
  m.largeur = largeur;
  m.modea = modea;
  m.coup = {x, y};
  m.deuxieme = {x2, y2};
  m.troisieme = {x3, y3};
  m.premiercoup = premiercoup;
  m.jumeau = true;
  m.chemin = chemin;
  m.captures = captures;
  m.d = d;
  miseajour(m, profondeur2);
}

namespace {

bool lectureavecchemin(std::span<const TPoint> chemin, std::span<const TListeCaptures> captures,
                       TPlateau& goban, int32_t d, int32_t x, int32_t y, int32_t profondeur,
                       int32_t largeur, uint8_t couleur, const TPoint& premiercoup) {
  const int32_t p = indice(x, y);
  const uint8_t s = goban[p];
  // The plain reading starts from the key in `hashzonelecture`: what it caches is keyed by the
  // moves of the line inside the chain's zone, so that the entries name the position reached.
  auto ordinaire = [&] {
    return lecturetactique(goban, x, y, profondeur, largeur, couleur, premiercoup);
  };
  if (s == vide) return ordinaire();
  // 1. The attacker is to move on a chain in atari.
  if (infochaines[p].libertes == 1 && s == couleur && premiercoup.x == 0) return true;
  // 2. Nothing cached for the chain: the caller's key stands.
  const int32_t k = s == noir ? 1 : 2;
  const TCacheLecture& cache = cachelectureparpoint[static_cast<size_t>(k - 1)][p];
  if (cache[0].valeur <= 0) return ordinaire();
  // 3. Without a candidate mark, a move next to the chain by its owner changes it.
  const bool ordi = s == couleurordi;
  const uint8_t cand = (ordi ? pointscandidatsordi : pointscandidatsjoueur)[p];
  TCarte contour{};
  if (cand == 0) {
    contour = cartezero;
    marquechaineetcontour(goban, contour, x, y, 0);
  }
  // 4. The moves of the line inside the chain's reading zone, folded into the key.
  const TCarte& zone = tablelecturetactique[static_cast<size_t>(k - 1)][p];
  hashzonelecture = 0;
  int32_t propres = 0;
  int32_t adverses = 0;
  const int32_t dmax = std::min<int32_t>(d, static_cast<int32_t>(chemin.size()) - 1);
  for (int32_t j = 1; j <= dmax; ++j) {
    const TPoint m = chemin[static_cast<size_t>(j)];
    if (m.x <= 0) continue;
    const int32_t q = indice(m.x, m.y);
    if (zone[q] == 1) {
      const uint8_t joueur = j % 2 == 1 ? couleurordi : couleurjoueur;
      if (joueur == s)
        ++propres;
      else
        ++adverses;
      xorclepierre(hashzonelecture, m.x, m.y, joueur);
      if (j < static_cast<int32_t>(captures.size())) {
        const TListeCaptures& prises = captures[static_cast<size_t>(j)];
        for (int32_t i = 1; i <= prises.nombre(); ++i)
          xorclepierre(hashzonelecture, prises[i].x, prises[i].y, autrecouleur(joueur));
      }
      if (j == d && premiercoup.x != 0) xorclepoint(hashzonelecture, premiercoup.x, premiercoup.y);
    } else if (cand == 0 && contour[q] != 0 && goban[q] == s) {
      return ordinaire();
    }
  }
  // 5. Two own moves more than the enemy's: the chain has changed too much.
  if (propres >= adverses + 2) return ordinaire();
  // 6. The same moves in the zone were read before.
  if (hashzonelecture != 0 && hashzonelecture != -1 && propres + adverses > 0) {
    if (couleur == noir) hashzonelecture ^= clezobristtrait;
    const int32_t r = cherchepairetrieecase(hashzonelecture, cachelectureparpoint, k, x, y);
    if (r == -1 || r == 0) return r == -1;
  }
  // 7. Nothing of the enemy's and at most one own move there: the start-of-turn verdict holds.
  if (adverses == 0 && propres <= 1 && cache[0].valeur > 10) {
    if (cand != 0)
      return (ordi ? analysesparpointordi : analysesparpointjoueur)[p].cartemortsapres[p] != 0;
    if (propres == 0)
      return (couleur == couleurordi ? pionsmortssiordijoue : pionsmortssijoueurjoue)[p] != 0;
  }
  // 8.
  return ordinaire();
}

}  // namespace

bool lecturetactiqueavecchemin(std::span<const TPoint> chemin,
                               std::span<const TListeCaptures> captures, TPlateau& goban, int32_t d,
                               int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                               uint8_t couleur, const TPoint& premiercoup) {
  const bool prise = lectureavecchemin(chemin, captures, goban, d, x, y, profondeur, largeur,
                                       couleur, premiercoup);
  hashzonelecture = 0;  // the line's key belongs to this call only
  return prise;
}

}  // namespace moteur
