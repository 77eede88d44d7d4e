// Re-readings of a few chains after a trial move, and the whole-board enclosed-region pass.

#include "engine/reading/relectures.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/marquesmorts.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/reading/etat.h"
#include "engine/reading/prenables.h"
#include "engine/reading/regionfermee.h"
#include "engine/reading/tactique.h"

namespace moteur {

namespace {

// Bit 4 of a record's flag words: the point lies in the zone studied for the record's move.
bool danszone(const TAnalysePoint& a, int32_t p) { return (a.cartedrapeaux[p] & 4) != 0; }

bool lisible(int32_t p, int32_t largeur) { return infochainessauvees[p].libertes <= largeur; }

// The reading maps that single out the chains worth a reading: `cartenullelecture` for black,
// `marquesvoisinsfaibles` for white.
bool marqueelecture(const TPlateau& goban, int32_t p) {
  return (goban[p] == noir ? cartenullelecture[p] : marquesvoisinsfaibles[p]) != 0;
}

}  // namespace

void relitchaine(uint8_t couleur, TPlateau& goban, int32_t& resultat, int32_t profondeur, int32_t x,
                 int32_t y, int32_t largeur) {
  resultat = 0;
  libertesreelles(goban);
  const int32_t n = taille();
  // The other side moves next: a chain of the mover in atari is lost without a reading.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (goban[p] == couleur && infochaines[p].libertes == 1 && pionsmorts[p] == 0) {
        pionsmorts[p] = 1;
        resultat = 1;
      }
    }
  if (x == 0) return;
  const int32_t p = indice(x, y);
  if (goban[p] == vide || pionsmorts[p] != 0 || !lisible(p, largeur)) return;
  if (lecturetactique(goban, x, y, profondeur, largeur, couleur, coupnul)) {
    marquechainemorte(goban, x, y);
    resultat = 1;
  }
}

void relitchainesdugroupe(TPlateau& goban, uint8_t couleur, int32_t profondeur, int32_t largeur,
                          int32_t x, int32_t y, int32_t x2, int32_t y2, uint8_t exclut,
                          int32_t mode, int32_t& resultat, const TPoint& premiercoup) {
  const int32_t n = taille();
  TCarte traitees = cartezero;
  TCarte vus = cartezero;
  // The chains of the computer that escape, by number (entry k holds chain number k).
  TListePlateau numerotees;
  auto numerote = [&](int32_t a, int32_t b) {
    if (!numerotees.ajoute(a, b)) return;
    const auto numero = static_cast<uint8_t>(std::min(numerotees.nombre(), 255));
    marquelachainevaleur(goban, traitees, numero, a, b, 0);
  };
  // Reads every live stone of `proprietaire` (on the board and at the start of the turn) in
  // the zone of record `a` that is not handled yet; `escape` handles a chain that escapes.
  auto litzone = [&](const TAnalysePoint& a, uint8_t proprietaire, auto&& escape) {
    for (int32_t i = 1; i <= n; ++i)
      for (int32_t j = 1; j <= n; ++j) {
        const int32_t p = indice(i, j);
        if (traitees[p] != 0 || goban[p] != proprietaire || gobancourant[p] != proprietaire ||
            pionsmorts[p] != 0 || !danszone(a, p))
          continue;
        if (lecturetactique(goban, i, j, profondeur, largeur, couleur, premiercoup)) {
          marquemorte(goban, vus, i, j, 0);
          resultat = 1;
        } else {
          escape(i, j);
        }
      }
  };

  bool premiereetape = false;
  if (mode != 1 && x2 != 0) {
    const int32_t p2 = indice(x2, y2);
    if (danszone(analysesparpointjoueur[p2], p2)) {
      premiereetape = true;
      if (exclut == 1 && x != 0 && goban[indice(x, y)] != vide)
        marquelachainevaleur(goban, traitees, 255, x, y, 0);
      litzone(analysesparpointjoueur[p2], couleurordi, numerote);

      // Double threat: the answer may attack two of the computer's chains at once, each of
      // which would escape alone.
      if (numerotees.nombre() >= 2 && couleur == couleurjoueur && goban[p2] == couleurjoueur &&
          pionsmorts[p2] == 0) {
        for (const TPoint& v : tablevoisins[p2].points()) {
          const int32_t q = indice(v.x, v.y);
          if (goban[q] == couleurordi && infochaines[q].libertes == 1 && traitees[q] == 0 &&
              pionsmorts[q] == 0)
            numerote(v.x, v.y);
        }
        TCarte menacees = cartezero;
        int32_t nombremenacees = 0;
        for (int32_t k = 1; k <= numerotees.nombre(); ++k) {
          const TPoint c = numerotees[k];
          const int32_t q = indice(c.x, c.y);
          if (infochaines[q].libertes == 1 ||
              lecturetactique(goban, c.x, c.y, profondeur, largeur, couleurordi, coupnul)) {
            marquelachaine(goban, menacees, c.x, c.y, 0);
            ++nombremenacees;
          }
        }
        if (nombremenacees >= 2) {
          for (int32_t q = 0; q < 361; ++q)
            if (menacees[q] != 0) pionsmorts[q] = 1;
          resultat = 1;
        }
      }
    }
  }

  if (mode != 2 && x != 0) {
    const int32_t p = indice(x, y);
    if (danszone(analysesparpointordi[p], p)) {
      if (!premiereetape) traitees = cartezero;
      litzone(analysesparpointordi[p], couleurjoueur,
              [&](int32_t a, int32_t b) { marquelachaine(goban, traitees, a, b, 0); });
    }
  }
}

void lecturechainesvoisinescarte(const TCarte& traitees, TCarte& sortie, TPlateau& goban,
                                 uint8_t couleur2, uint8_t couleur1, int32_t profondeur, int32_t x,
                                 int32_t y, int32_t x2, int32_t y2, int32_t largeur) {
  sortie = pionsmorts;
  libertesreelles(goban);
  const bool hautniveau = niveaureel > 7;

  // The enemy chains next to the chain on (cx, cy); for the second chain only those the
  // reading maps mark and the caller has not handled, whatever their liberties. Dead and alive
  // are as `pionsmorts` has them: each chain's side reads what it finds, whatever the other
  // side wrote into the copy.
  auto litvoisines = [&](int32_t cx, int32_t cy, int32_t prof, uint8_t couleur, bool second) {
    TListeChaine libertes;
    TListeChaine ennemis;
    TCarte vus = cartezero;
    libertesetvoisinsadverses(goban, libertes, ennemis, vus, cx, cy, 0);
    TCarte prises = cartezero;     // chains taken for a reading
    TCarte regardees = cartezero;  // dead neighbours already read again
    for (int32_t i = 1; i <= ennemis.nombre(); ++i) {
      const TPoint e = ennemis[i];
      const int32_t p = indice(e.x, e.y);
      if (prises[p] != 0 || !lisible(p, largeur) || pionsmorts[p] != 0) continue;
      const bool marquee = marqueelecture(goban, p);
      if (second ? (traitees[p] != 0 || !marquee) : (infochaines[p].libertes > 2 && !marquee))
        continue;
      marquelachaine(goban, prises, e.x, e.y, 0);
      if (!lecturetactique(goban, e.x, e.y, prof, largeur, couleur, coupnul)) continue;
      marquelachainevaleur(goban, sortie, 1, e.x, e.y, 0);
      lecturevoisinesfaite = 1;
      // Its dead neighbours may live once it is caught: read them again. The second chain's
      // side skips those the caller has handled already.
      TListeChaine libertes2;
      TListeChaine voisines;
      TCarte vus2 = cartezero;
      libertesetvoisinsadverses(goban, libertes2, voisines, vus2, e.x, e.y, 0);
      for (int32_t k = 1; k <= voisines.nombre(); ++k) {
        const TPoint v = voisines[k];
        const int32_t q = indice(v.x, v.y);
        if (pionsmorts[q] == 0 || regardees[q] != 0 || (second && traitees[q] != 0)) continue;
        marquelachaine(goban, regardees, v.x, v.y, 0);
        if (!lecturetactique(goban, v.x, v.y, prof, largeur, couleur, coupnul))
          demarquelachaine(goban, sortie, v.x, v.y, 0);
      }
    }
  };

  if (x != 0 && goban[indice(x, y)] != vide)
    litvoisines(x, y, profondeur - (hautniveau ? 0 : 2), couleur1, false);
  if (x2 != 0 && goban[indice(x2, y2)] != vide)
    litvoisines(x2, y2, profondeur + (hautniveau ? 2 : 0), couleur2, true);
}

namespace {

// The window flood of lecturechainesvoisines: through empty points and stones of chains with
// at most `largeur` liberties, listing each live stone of `o` met whose chain is not visited.
struct TFenetreVoisines {
  const TPlateau* goban;
  TListe* liste;
  TCarte* visitees;  // chains listed or set aside
  TCarte vus;        // points of the flood
  int32_t xmin, xmax, ymin, ymax, largeur;
  uint8_t o;
};

void fenetrechainesvoisinesrec(TFenetreVoisines& f, int32_t x, int32_t y) {
  const TPlateau& goban = *f.goban;
  const int32_t p = indice(x, y);
  f.vus[p] = 1;
  if (goban[p] == f.o && (*f.visitees)[p] == 0 && pionsmorts[p] == 0) {
    marquelachaine(goban, *f.visitees, x, y, 0);
    ajoutecoup(x, y, *f.liste);
  }
  for (const TPoint& v : tablevoisins[p].points()) {
    if (v.x < f.xmin || v.x > f.xmax || v.y < f.ymin || v.y > f.ymax) continue;
    const int32_t q = indice(v.x, v.y);
    if (f.vus[q] != 0) continue;
    if (goban[q] == vide || infochaines[q].libertes <= f.largeur)
      fenetrechainesvoisinesrec(f, v.x, v.y);
    else
      f.vus[q] = 1;  // a strong chain stops the flood
  }
}

void fenetrechainesvoisines(const TPlateau& goban, TListe liste, TCarte& visitees, int32_t x,
                            int32_t y, int32_t demitaille, int32_t largeur, uint8_t o) {
  const int32_t n = taille();
  TFenetreVoisines f{&goban,
                     &liste,
                     &visitees,
                     cartezero,
                     std::max(x - demitaille, 1),
                     std::min(x + demitaille, n),
                     std::max(y - demitaille, 1),
                     std::min(y + demitaille, n),
                     largeur,
                     o};
  fenetrechainesvoisinesrec(f, x, y);
}

void listechainesvoisines(const TPlateau& goban, TListe liste, int32_t x, int32_t y,
                          int32_t largeur, int32_t modefenetre) {
  const uint8_t o = autrecouleur(goban[indice(x, y)]);
  TListeChaine libertes;
  TListeChaine ennemis;
  TCarte vus = cartezero;
  libertesetvoisinsadverses(goban, libertes, ennemis, vus, x, y, 0);
  // The enemy stones next to the liberties can take them away as well.
  for (int32_t i = 1; i <= libertes.nombre(); ++i) {
    const int32_t l = indice(libertes[i].x, libertes[i].y);
    for (const TPoint& v : tablevoisins[l].points()) {
      const int32_t q = indice(v.x, v.y);
      if (goban[q] == o && lisible(q, largeur)) ajoutecoup(v.x, v.y, ennemis);
    }
  }
  TCarte visitees = cartezero;
  for (int32_t i = 1; i <= ennemis.nombre(); ++i) {
    const TPoint e = ennemis[i];
    const int32_t p = indice(e.x, e.y);
    if (!lisible(p, largeur) || visitees[p] != 0) continue;
    marquelachaine(goban, visitees, e.x, e.y, 0);
    if (pionsmorts[p] == 0) ajoutecoup(e.x, e.y, liste);
    if (infochaines[p].libertes > 2) continue;
    TListePlateau faibles;
    TCarte vusfaibles = cartezero;
    chainesfaiblesreliees(goban, faibles, vusfaibles, e.x, e.y, 0);
    for (int32_t k = 1; k <= faibles.nombre(); ++k) {
      const TPoint f = faibles[k];
      const int32_t q = indice(f.x, f.y);
      if (goban[q] != o || pionsmorts[q] != 0 || visitees[q] != 0) continue;
      marquelachaine(goban, visitees, f.x, f.y, 0);
      ajoutecoup(f.x, f.y, liste);
    }
  }
  fenetrechainesvoisines(goban, liste, visitees, x, y, modefenetre >= 1 ? 1 : 2, largeur, o);
}

}  // namespace

void lecturechainesvoisines(TPlateau& goban, const TCarte& reference, int32_t& resultat,
                            int32_t profondeur, int32_t x, int32_t y, int32_t largeur,
                            int32_t modefenetre) {
  if (x == 0 || goban[indice(x, y)] == vide) return;
  const TCarte yeux = carteyeux;
  carteyeux = cartenulle;
  libertesreelles(goban);
  const uint8_t o = autrecouleur(goban[indice(x, y)]);
  TListePlateau liste;
  listechainesvoisines(goban, liste, x, y, largeur, modefenetre);

  TCarte traitees = cartezero;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint e = liste[i];
    const int32_t p = indice(e.x, e.y);
    if (goban[p] != o || traitees[p] != 0 || pionsmorts[p] != 0) continue;
    if (lecturetactique(goban, e.x, e.y, profondeur, largeur, o, coupnul)) {
      marquechainemorte(goban, e.x, e.y);
      if (reference[p] == 0) resultat |= 1;
    }
    marquelachaine(goban, traitees, e.x, e.y, 0);
  }

  const int32_t n = taille();
  // What the reference had dead stays dead unless a reading above said otherwise.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (goban[p] == o && reference[p] != 0 && traitees[p] == 0)
        marquemorte(goban, traitees, a, b, 0);
    }
  // The weak enemy chains of the whole board, read narrowly.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (goban[p] != o || infochaines[p].libertes > 2 || traitees[p] != 0 || pionsmorts[p] != 0)
        continue;
      if (lecturetactique(goban, a, b, profondeur, 2, o, coupnul)) {
        marquemorte(goban, traitees, a, b, 0);
        if (reference[p] == 0) resultat |= 1;
      } else {
        marquelachaine(goban, traitees, a, b, 0);
      }
    }
  carteyeux = yeux;
}

void reverifiechainemorte(const TCarte& reference, TPlateau& goban, int32_t profondeur, int32_t x,
                          int32_t y, int32_t largeur) {
  const int32_t p = indice(x, y);
  if (x == 0 || goban[p] == vide || pionsmorts[p] == 0) return;
  const uint8_t s = goban[p];
  const uint8_t o = autrecouleur(s);
  // An enemy neighbour that died only in this line of play: the dead flag is not to be doubted.
  for (const TPoint& v : tablevoisins[p].points()) {
    const int32_t q = indice(v.x, v.y);
    if (goban[q] == o && pionsmorts[q] != 0 && reference[q] == 0) return;
  }
  const TPlateau gobanavant = goban;
  const TInfoChaines chainesavant = infochaines;
  TPoint liberte;
  TCarte vus = cartezero;
  chainepremiereliberte(goban, liberte, vus, x, y, 0);
  if (liberte.x == 0) return;
  TListeChaine prises;
  jouecoupmajlibertes(prises, goban, liberte.x, liberte.y, o, s);
  const int32_t l = indice(liberte.x, liberte.y);
  // A refused fill (a suicide: the liberty is an eye) leaves no filled position to verify the
  // flag on, and no stone to read.
  if (goban[l] == vide) return;

  const bool seule = nombrepierresdelachaine(goban, liberte.x, liberte.y) == 1;
  if (seule || !lecturetactique(goban, liberte.x, liberte.y, profondeur, largeur, o, coupnul)) {
    analysesdelacouleur(s)[p].masqueforme |= 0x40;
    const TCarte& r = s == couleurordi ? pionsmortssijoueurjoue : pionsmortssiordijoue;
    TCarte examinees = cartezero;
    marquelachaine(goban, examinees, liberte.x, liberte.y, 0);
    const int32_t n = taille();
    for (int32_t a = 1; a <= n; ++a)
      for (int32_t b = 1; b <= n; ++b) {
        const int32_t q = indice(a, b);
        if (goban[q] == vide || examinees[q] != 0) continue;
        const bool amiedouteuse = goban[q] == s && reference[q] != 0 && pionsmorts[q] == 0;
        const bool ennemiedouteuse = goban[q] == o && reference[q] == 0 && pionsmorts[q] != 0;
        if (!amiedouteuse && !ennemiedouteuse) continue;
        const uint8_t couleur = r[q] != 0 ? s : o;
        const bool prise = lecturetactique(goban, a, b, profondeur, largeur, couleur, coupnul);
        if (amiedouteuse && prise)
          marquemorte(goban, examinees, a, b, 0);
        else if (ennemiedouteuse && !prise)
          marquevivante(goban, examinees, a, b, 0);
        else
          marquelachaine(goban, examinees, a, b, 0);
      }
    pionsmorts[l] = 0;
  }
  goban = gobanavant;
  infochaines = chainesavant;
}

uint8_t prisapresprises(TPlateau& goban, int32_t x, int32_t y, int32_t profondeur, int32_t largeur,
                        uint8_t proprietaire, uint8_t autre) {
  if (x == 0 || goban[indice(x, y)] == vide) return 0;
  TListeChaine captures;
  TCarte vus = cartezero;
  chainecapturesvoisines2(goban, captures, vus, x, y, 0);
  if (captures.nombre() == 0) return 0;
  const TPlateau gobanavant = goban;
  const TInfoChaines chainesavant = infochaines;
  for (int32_t i = 1; i <= captures.nombre(); ++i) {
    TListeChaine prises;
    jouecoupmajlibertes(prises, goban, captures[i].x, captures[i].y, proprietaire, autre);
  }
  const bool prise = goban[indice(x, y)] != vide &&
                     lecturetactique(goban, x, y, profondeur, largeur, proprietaire, coupnul);
  goban = gobanavant;
  infochaines = chainesavant;
  return prise ? 1 : 0;
}

void passevieregionfermee(TPlateau& goban, const TCarte& reference, uint8_t couleur) {
  const int32_t n = taille();
  // The stones the reader treats as dead: the given colour's as `pionsmorts` has them, the
  // other colour's as the reference has them.
  TCarte chainesmortes = cartezero;
  for (int32_t p = 0; p < 361; ++p) {
    if (goban[p] == vide || carteyeux[p] != 0) continue;
    chainesmortes[p] = (goban[p] == couleur ? pionsmorts[p] : reference[p]) != 0 ? 1 : 0;
  }
  const TCarte connusmorts = pionsmorts;

  TCarte resultats = cartezero;  // 1 dead, 4 alive by the reader, 2 anything else
  std::array<TPlateau, 2> mursfermes{};
  std::array<uint8_t, 2> mursfermesfaits{0, 0};
  TCarte region{};
  // Each chain once, at the stone that carries its count in the chain table: its dead flag and
  // eye mark there stand for the chain.
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = indice(a, b);
      if (goban[p] == vide || infochaines[p].pierres == 0 || resultats[p] != 0 || carteyeux[p] != 0)
        continue;
      const bool morte = pionsmorts[p] != 0;
      if (couleur == vide && morte) continue;
      const uint8_t c = goban[p];
      const int32_t r = vieregionfermee(goban, mursfermes[c], mursfermesfaits[c], connusmorts,
                                        region, chainesmortes, a, b, couleur == vide ? c : couleur,
                                        coupnul, coupnul, morte ? 1 : 0);
      const uint8_t marque = r == regionmeurt ? 1 : r == regionvit ? 4 : 2;
      marquelachainevaleur(goban, resultats, marque, a, b, 0);
    }

  std::array<TAnalysePoint, 361>* analyses =
      couleur == vide ? nullptr : &analysesdelacouleur(couleur);
  for (int32_t p = 0; p < 361; ++p) {
    if (resultats[p] == 1) pionsmorts[p] = 1;
    if (analyses != nullptr && (resultats[p] == 1 || resultats[p] == 4))
      (*analyses)[p].cartedrapeaux[p] |= 0x80;
  }
}

}  // namespace moteur
