// Attack points, the end phase and the opening big points.

#include "engine/territory/phasefin.h"

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/expansions.h"
#include "engine/board/parcours.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"
#include "engine/territory/candidats.h"
#include "engine/territory/etat.h"
#include "engine/territory/ko.h"

namespace moteur {

namespace {

// Appends (x, y) unless listed; a full list takes nothing more.
void ajouteunique(TListe liste, int32_t x, int32_t y) {
  // A point already in the list is skipped; when the list is full, ajoutesiplace refuses it and it
  // is dropped.
  if (positiondansliste(liste, x, y) != 0) return;
  ajoutesiplace(liste, x, y);
}

// Appends the points of `source` to `liste`, each once, within the capacity.
void ajouteliste(TListe liste, TListe source) {
  for (int32_t k = 1; k <= source.nombre(); ++k) ajouteunique(liste, source[k].x, source[k].y);
}

bool estcandidatordi(int32_t i) { return pointscandidatsordi[i] != 0; }

// Whether a record shows a fight: kills, revivals, kill or life values, status changes.
bool recordcombat(const TAnalysePoint& a) {
  return a.comptemorts != 0 || a.compteinvasion != 0 || a.valeurtue != 0 || a.valeurvit != 0 ||
         a.changementsstatut > 0;
}
// Its fortification part: stones killed or revived against the snapshot, a status flag.
bool recordfortification(const TAnalysePoint& a) {
  return a.mortsfortif != 0 || a.vivantsfortif != 0 || a.drapeaustatut != 0;
}

// The best "somme" value above 99 among the side's candidates and the threshold it gives;
// false when no candidate reaches 100.
bool seuilgrandspoints(const TCarteEntiers& s, const TCarte& candidats, int32_t& seuil) {
  // Starting at 99 ignores any value of 99 or less. Up to 200 the threshold is a third of the
  // best, above it the best minus 150: 180 gives 60, 300 gives 150.
  int32_t meilleur = 99;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (candidats[i] != 0 && s[i] > meilleur) meilleur = s[i];
    }
  if (meilleur <= 99) return false;
  seuil = meilleur <= 200 ? meilleur / 3 : meilleur - 150;
  return true;
}

}  // namespace

void coupdattaque(const TCarteEntiers& faitmortjoueur, const TCarteEntiers& faitmortordi,
                  const TCarteEntiers& fourchettejoueur, const TCarteEntiers& fourchetteordi,
                  uint8_t ordi, uint8_t joueur, TListe liste, const TPlateau& goban,
                  const TCarte& testtueordi, const TCarte& testtuejoueur, TCarte& pointsattaqueordi,
                  TCarte& pointsattaquejoueur) {
  // Both attack maps are rebuilt from scratch. `listes` mirrors the points already in `liste`, so
  // none is appended twice.
  pointsattaqueordi = cartezero;
  pointsattaquejoueur = cartezero;
  TCarte listes = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x != 0) listes[indice(liste[k].x, liste[k].y)] = 1;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // A computer attack point kills (positive kill value and the kill test set) in the player's
      // territory, or forks anywhere; it is appended when the list has room.
      if (faitmortordi[i] > 0 && testtueordi[i] != 0 &&
          (carteterritoire[i] == joueur || fourchetteordi[i] > 0)) {
        pointsattaqueordi[i] = 1;
        if (listes[i] == 0 && ajoutesiplace(liste, x, y)) listes[i] = 1;
      }
    }
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // A fork of the player is an attack point by itself.
      if ((faitmortjoueur[i] > 0 && testtuejoueur[i] != 0 && carteterritoire[i] == ordi) ||
          fourchettejoueur[i] > 0) {
        pointsattaquejoueur[i] = 1;
        // The point and its eight neighbours, gathered apart so that a full list stays whole.
        TListeCoords<9> autour;
        ajoutevides8voisinsnonmarques(listes, goban, autour, x, y);
        // A point the full list refuses is unmarked again in `listes`, so that map keeps matching
        // the list.
        for (const TPoint& p : autour.points())
          if (!ajoutesiplace(liste, p.x, p.y)) listes[indice(p.x, p.y)] = 0;
      }
    }
  tracedebug("coupdattaque");
}

void declenchefin(int32_t seuil, const TPlateau& /*goban*/, const TCarteEntiers& carte) {
  // The opening never counts as end game. Past a quarter of the board in moves (90 on 19x19,
  // integer division) the end game always starts; otherwise it starts when every value of `carte`
  // stays below `seuil`.
  if (estdebutpartie == 1) {
    estfinpartie = 0;
    return;
  }
  const int32_t n = taille();
  if (nombredecoups > n * n / 4) {
    estfinpartie = 1;
    return;
  }
  estfinpartie = 0;
  int32_t plusgrand = -1000;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) plusgrand = std::max(plusgrand, carte[indice(x, y)]);
  if (plusgrand < seuil) estfinpartie = 1;
}

void testplusriendimportant(const TPlateau& goban, TListe liste) {
  const int32_t maxima[] = {maxcriterejoueur3, maxempechecoupure,      maxlecturelocaleordi,
                            maxcoupureordi,    maxcoupurejoueur,       maxsurvie,
                            maxfortification,  maxfortificationjoueur, maxinvasion,
                            maxcritereordi2,   maxcriterejoueur2,      maxcritereordi3,
                            maxinvasionjoueur, maxinvasionordi};
  // Any remaining maximum of 1 or more, or an urgent fortification, gives state 2 at once, and no
  // liberty is added to the list.
  if (fortificationurgente != 0 ||
      std::any_of(std::begin(maxima), std::end(maxima), [](int32_t m) { return m >= 1; })) {
    etatfinpartie = 2;
    return;
  }
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (!estcandidatordi(i)) continue;
      const TAnalysePoint& a = analysesparpointordi[i];
      // A computer candidate with a kill or life value also gives state 2, but the scan goes on
      // and the dead-chain step below still runs.
      if (a.valeurtue > 0 || a.valeurvit > 0) etatfinpartie = 2;
    }

  TListe300 libertes;
  TCarte vus = cartezero;
  bool mortjoueur = false;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Every chain flagged dead in the computer's criteria map has its liberties pooled. The
      // shared `vus` map passes over stones already walked.
      if (goban[i] == vide || pionsmortscritereordi[i] == 0 || vus[i] != 0) continue;
      if (goban[i] == couleurjoueur) mortjoueur = true;
      TListeChaine chaine;
      listelibertesdelachaine(goban, chaine, vus, x, y, 0);
      ajouteliste(libertes, chaine);
    }
  // With no player stone dead the state becomes 4, replacing a 2 set by the candidate loop;
  // otherwise the state is left as it stands.
  if (!mortjoueur) etatfinpartie = 4;
  for (int32_t k = 1; k <= libertes.nombre(); ++k) {
    const TPoint p = libertes[k];
    // Only the pooled liberties that are computer candidates join the list, each once.
    if (estcandidatordi(indice(p.x, p.y))) ajouteunique(liste, p.x, p.y);
  }
}

void zonegrandspoints(int32_t depuis, int32_t y, int32_t x, int32_t limite, int32_t pas,
                      TCarte& marques, const TPlateau& goban) {
  // Takes y before x. The start point is marked whatever it holds, and each call reaches one empty
  // neighbour further: from pas 0 with limite 2, the empty points up to two steps away are marked.
  // A point already marked is not entered again.
  marques[indice(x, y)] = 1;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const TPoint q = v[k];
    // Directions: 1 larger x, 2 smaller y, 3 smaller x, 4 larger y.
    const int32_t sens = q.x > x ? 1 : q.y < y ? 2 : q.x < x ? 3 : 4;
    if (sens == depuis) continue;
    const int32_t j = indice(q.x, q.y);
    if (goban[j] == vide) {
      if (pas < limite && marques[j] == 0) {
        // Seen from q, (x, y) lies in the opposite direction: 1 <-> 3, 2 <-> 4.
        zonegrandspoints((sens + 1) % 4 + 1, q.y, q.x, limite, pas + 1, marques, goban);
      }
    } else if (infochaines[j].libertes < 4) {
      // A neighbouring chain with fewer than four liberties gets every point its helper gathers
      // marked. This happens at any depth and never recurses further.
      TListeChaine autour;
      TCarte vus = cartezero;
      chainelibertesetvoisinsfaibles(goban, autour, vus, q.x, q.y, 0);
      for (const TPoint& p : autour.points()) marques[indice(p.x, p.y)] = 1;
    }
  }
}

void grandspointsdebut(const TPlateau& goban, TListe liste, const TCarteEntiers& somme,
                       const TCarteEntiers& sommejoueur, TCarte& zonegrandspointsordi,
                       TCarte& zonegrandspointsjoueur, const TCarte& pointsattaqueordi,
                       const TCarte& pointsattaquejoueur, uint8_t& grandspointsjoueur,
                       uint8_t& grandspointsordi) {
  TCarteEntiers s = somme;
  zonegrandspointsordi = cartezero;
  zonegrandspointsjoueur = cartezero;
  grandspointsordi = 0;
  grandspointsjoueur = 0;
  const int32_t n = taille();
  // Only the opening on a board other than 9x9, with a special move found, no base move and more
  // than five entries, goes further. Otherwise both zones are empty and both flags 0.
  if (n == 9 || coupbasetrouve != 0 || estdebutpartie != 1 || coupspecialtrouve == 0 ||
      liste.nombre() <= 5)
    return;

  // The superko-resume flag is read on point (1, 1). When it is set, forbidden computer candidates
  // lose their score in the copy `s`, so they cannot set the threshold. The player's scores are
  // not filtered.
  const bool superko = (drapeauxko[indice(1, 1)] & koresumeinterdit) != 0;
  if (superko)
    for (int32_t i = 0; i < 361; ++i)
      if (pointscandidatsordi[i] != 0 && s[i] > 0 && (drapeauxko[i] & kointerdit) != 0) s[i] = 0;

  int32_t seuil = 0;
  if (seuilgrandspoints(s, pointscandidatsordi, seuil)) {
    grandspointsordi = 1;
    for (int32_t i = 0; i < 361; ++i)
      if (pointscandidatsordi[i] != 0 && s[i] >= seuil) zonegrandspointsordi[i] = 1;
  }
  TCarte travail = cartezero;
  // Around each of the player's big points, `travail` marks the nearby empty points and weak
  // chains for the computer's zone below.
  if (seuilgrandspoints(sommejoueur, pointscandidatsjoueur, seuil)) {
    grandspointsjoueur = 1;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (pointscandidatsjoueur[i] == 0 || sommejoueur[i] < seuil) continue;
        zonegrandspointsjoueur[i] = 1;
        zonegrandspoints(0, y, x, 2, 0, travail, goban);
      }
  }
  if (grandspointsordi == 0 && grandspointsjoueur == 0) return;

  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Stones join both zones. A computer candidate joins its zone when its record shows a fight,
      // and for fortification or an attack only when the computer has no big point. A player's
      // candidate with any of these joins both zones.
      if (goban[i] != vide) {
        zonegrandspointsordi[i] = 1;
        zonegrandspointsjoueur[i] = 1;
      }
      if (pointscandidatsordi[i] != 0) {
        const TAnalysePoint& a = analysesparpointordi[i];
        if (recordcombat(a) ||
            (grandspointsordi == 0 && (recordfortification(a) || pointsattaqueordi[i] != 0)))
          zonegrandspointsordi[i] = 1;
      }
      if (pointscandidatsjoueur[i] != 0) {
        const TAnalysePoint& a = analysesparpointjoueur[i];
        if (recordcombat(a) || recordfortification(a) || pointsattaquejoueur[i] != 0) {
          zonegrandspointsordi[i] = 1;
          zonegrandspointsjoueur[i] = 1;
        }
      }
    }
  // Without a computer big point the zones are kept, but the list is not filtered.
  if (grandspointsordi == 0) return;

  for (int32_t i = 0; i < 361; ++i) {
    if (pointscandidatsordi[i] == 0) continue;
    // A computer candidate near a player's big point joins the zone. A superko-forbidden one
    // leaves it, even when marked above.
    if (grandspointsjoueur != 0 && goban[i] == vide && travail[i] != 0) zonegrandspointsordi[i] = 1;
    if (superko && (drapeauxko[i] & kointerdit) != 0) zonegrandspointsordi[i] = 0;
  }
  // The first five entries always stay. A later entry stays only with a point in the computer's
  // zone, so pass entries past the fifth drop, and the count goes to liste[0].x: 12 entries with 3
  // zone points among entries 6 to 12 leave 8.
  if (liste.nombre() > 5) {
    int32_t garde = 5;
    for (int32_t k = 6; k <= liste.nombre(); ++k) {
      const TPoint p = liste[k];
      if (p.x != 0 && zonegrandspointsordi[indice(p.x, p.y)] != 0) liste[++garde] = p;
    }
    liste[0].x = garde;
  }
}

void restreintcandidatsdebut(TListe meilleuresreponses, const TPlateau& /*goban*/, TListe liste,
                             const TCarteEntiers& /*somme*/, const TCarteEntiers& /*sommejoueur*/,
                             const TCarte& /*zonegrandspointsordi*/,
                             const TCarte& zonegrandspointsjoueur, uint8_t grandspointsjoueur,
                             uint8_t /*grandspointsordi*/, int32_t /*x*/, int32_t /*y*/) {
  // Runs only in the opening, when the player has big points, a special move was found and the
  // list holds more than five entries.
  if (grandspointsjoueur == 0 || estdebutpartie != 1 || coupspecialtrouve == 0 ||
      liste.nombre() <= 5)
    return;
  int32_t garde = 0;
  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint p = liste[k];
    // Unlike grandspointsdebut, no entry is kept by position. A pass entry stays, and so does a
    // point in the saved played zone, the player's big-point zone or the best answers.
    bool reste = p.x == 0;
    if (!reste) {
      const int32_t i = indice(p.x, p.y);
      reste = zonecoupsjouessauvee[i] != 0 || zonegrandspointsjoueur[i] != 0 ||
              positiondansliste(meilleuresreponses, p.x, p.y) != 0;
    }
    if (reste) liste[++garde] = p;
  }
  liste[0].x = garde;
}

void coupsdefensechainefaible(TPlateau& goban, uint8_t secondepasse, TListe liste,
                              const TPoint& pointko, int32_t x, int32_t y) {
  const int32_t r = indice(x, y);
  const uint8_t ordi = couleurordi;
  const uint8_t joueur = couleurjoueur;
  // (x, y) must hold a computer stone whose chain has at most three liberties and is not flagged
  // dead; otherwise nothing is added.
  if (goban[r] != ordi || infochaines[r].libertes >= 4 || pionsmorts[r] != 0) return;
  const bool ko = pointko.x != 0;
  const int32_t n = taille();
  TListe300 gardes;

  if (secondepasse == 0) {
    TListe300 points;
    TCarte vus = cartezero;
    {
      // The chain's liberties, then the weak enemy stones next to it: the chains around
      // those stones are looked at below, and a stone point is never played.
      TListeChaine libertes;
      TListeChaine voisins;
      libertesetvoisinsfaibles(goban, libertes, voisins, vus, x, y, 0);
      for (const TPoint& p : libertes.points())
        if (!(ko && p == pointko)) ajouteunique(points, p.x, p.y);
      for (const TPoint& p : voisins.points()) ajouteunique(points, p.x, p.y);
    }
    // For a two-liberty chain, each liberty that jouablesansatari does not accept for the player
    // adds its empty neighbours. Around neighbouring chains of at most two liberties, it also adds
    // the helper's points.
    if (infochaines[r].libertes == 2) {
      TListeChaine libertes;
      TCarte v = cartezero;
      listelibertesdelachaine(goban, libertes, v, x, y, 0);
      for (const TPoint& l : libertes.points()) {
        if (jouablesansatari(goban, joueur, l.x, l.y)) continue;
        const TListeVoisins& vl = tablevoisins[indice(l.x, l.y)];
        for (int32_t k = 1; k <= vl.nombre(); ++k) {
          const TPoint q = vl[k];
          const int32_t j = indice(q.x, q.y);
          if (goban[j] == vide) {
            ajouteunique(points, q.x, q.y);
          } else if (infochaines[j].libertes < 3) {
            TListeChaine autour;
            TCarte va = cartezero;
            chainelibertesetvoisinsatari(goban, autour, va, q.x, q.y, 0);
            ajouteliste(points, autour);
          }
        }
      }
    }
    {
      TListeChaine voisins;
      voisinsfaiblesdelaliste(goban, points, voisins, pointko);
      for (const TPoint& f : voisins.points()) {
        TListeChaine autour;
        TCarte va = cartezero;
        // A weak neighbour with two liberties gives all its liberties; any other gives what the
        // atari helper returns.
        if (infochaines[indice(f.x, f.y)].libertes == 2)
          listelibertesdelachaine(goban, autour, va, f.x, f.y, 0);
        else
          chainesenatarilibertes(goban, autour, va, f.x, f.y, 0);
        ajouteliste(points, autour);
      }
    }
    {
      TCarte marques = cartezero;
      for (const TPoint& p : points.points()) marques[indice(p.x, p.y)] = 1;
      TListeChaine autour;
      // A single point beside a ko, or exactly two points without one, is widened by the empty
      // points around the pair.
      if (points.nombre() == 1 && ko)
        ajoutevidesautourde2points(marques, goban, autour, pointko.x, pointko.y, points[1].x,
                                   points[1].y);
      else if (points.nombre() == 2 && !ko)
        ajoutevidesautourde2points(marques, goban, autour, points[1].x, points[1].y, points[2].x,
                                   points[2].y);
      ajouteliste(points, autour);
    }

    // Board and `infochaines` are restored after each trial, so every trial starts from the same
    // position.
    const TPlateau plateau = goban;
    const TInfoChaines chaines = infochaines;
    for (const TPoint& m : points.points()) {
      const int32_t j = indice(m.x, m.y);
      if (goban[j] != vide) continue;
      TListeChaine captures;
      jouecoupmajlibertes(captures, goban, m.x, m.y, joueur, ordi);
      if (goban[j] == joueur) {
        // The player's stone threatens the chain when the root stone is gone, the chain is down to
        // one liberty, or the tactical reading returns true. That reading runs one level shallower
        // and two wider, for the player. Each such point is kept, and bit 0x20 is set in the
        // chain's zone record.
        const bool prise = goban[r] != ordi || infochaines[r].libertes <= 1 ||
                           lecturetactique(goban, x, y, profondeurlecture - 1, largeurlecture + 2,
                                           joueur, coupnul);
        if (prise) {
          ajoutesiplace(gardes, m.x, m.y);
          zonesparpoint[r][j] |= 0x20;
        }
      }
      goban = plateau;
      infochaines = chaines;
    }
  } else {
    // The second pass reads nothing: it takes the empty points whose 0x20 bit an earlier first
    // pass left in this chain's record. Nothing here clears the bit, so marks from every earlier
    // first pass remain.
    for (int32_t px = 1; px <= n; ++px)
      for (int32_t py = 1; py <= n; ++py) {
        const int32_t j = indice(px, py);
        if (goban[j] == vide && (zonesparpoint[r][j] & 0x20) != 0) ajoutesiplace(gardes, px, py);
      }
  }
  ajouteliste(liste, gardes);
}

void ajoutelibertessurvie(const TCarteEntiers& survieordi, const TCarteEntiers& surviejoueur,
                          const TPlateau& goban, int32_t /*profondeur*/, TListe liste,
                          const TPoint& pointko,
                          const std::array<TPoint, profondeursrecherche>& chemin) {
  // Works from the root move of the path; without one, nothing is added.
  const TPoint racine = chemin[1];
  if (racine.x == 0) return;
  const int32_t r = indice(racine.x, racine.y);
  const TAnalysePoint& a = analysesparpointordi[r];
  // Goes on only when the root's computer record counts kills or revivals, or either side's
  // survival map is set on it.
  const bool change = a.comptemorts != 0 || a.compteinvasion != 0;
  const bool survie = survieordi[r] != 0 || surviejoueur[r] != 0;
  if (!change && !survie) return;

  TCarte marques = cartezero;
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (liste[k].x != 0) marques[indice(liste[k].x, liste[k].y)] = 1;
  if (pointko.x != 0) marques[indice(pointko.x, pointko.y)] = 1;
  // Excluded are the points already listed, the ko point and every point outside zonecoupsjoues.
  for (int32_t i = 0; i < 361; ++i)
    if (zonecoupsjoues[i] == 0) marques[i] = 1;

  TListeChaine libertes;
  TCarte vus = cartezero;
  const int32_t n = taille();
  if (change)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        // A current-game stone still unchanged on `goban` has its chain's liberties collected when
        // its dead flag after the computer's move differs from the root record's dead map. Each
        // chain is taken once.
        if (gobancourant[i] == vide || goban[i] != gobancourant[i] || marques[i] != 0 ||
            vus[i] != 0)
          continue;
        if ((pionsmortssiordijoue[i] != 0) == (a.cartemortsapres[i] != 0)) continue;
        TListeChaine l;
        listelibertesdelachaine(goban, l, vus, x, y, 0);
        for (const TPoint& p : l.points())
          if (positiondansliste(libertes, p.x, p.y) == 0) ajoutesiplace(libertes, p.x, p.y);
      }
  // When the root point holds a stone and survival is at stake, its own chain's liberties are
  // collected as well.
  if (marques[r] == 0 && goban[r] != vide && survie) {
    TListeChaine l;
    TCarte v = cartezero;
    listelibertesdelachaine(goban, l, v, racine.x, racine.y, 0);
    for (const TPoint& p : l.points())
      if (positiondansliste(libertes, p.x, p.y) == 0) ajoutesiplace(libertes, p.x, p.y);
  }
  // Only unmarked liberties join `liste`, each once, within its capacity.
  for (const TPoint& p : libertes.points())
    if (marques[indice(p.x, p.y)] == 0) ajouteunique(liste, p.x, p.y);
}

}  // namespace moteur
