// The look-ahead re-ranking of the root list and the one-move ordering of the deeper lists.
// Trial moves are played with `jouecoupdessai` and taken back with `annulecoupdessai`; the chain
// table goes back from the copy each level takes on entry.

#include "engine/choice/anticipation.h"

#include <algorithm>
#include <array>
#include <vector>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/expansions.h"
#include "engine/board/parcours.h"
#include "engine/choice/etat.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/prenables.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/evaluation.h"
#include "engine/territory/candidats.h"
#include "engine/territory/etat.h"
#include "engine/territory/termesparcamp.h"
#include "engine/territory/termesposition.h"

namespace moteur {

namespace {

inline int32_t ip(int32_t x, int32_t y) { return indice(x, y); }

// The position score of a trial line's end for `camp`, `couleurnoeud` to move.
int32_t scoreposition(TPlateau& goban, uint8_t camp, uint8_t couleurnoeud, int32_t x, int32_t y) {
  // The full position evaluation runs while the end-game procedure is on, and it also takes the
  // last move (x, y). Otherwise the stone-and-ladder count is used, which ignores the point.
  return procedurefinpartie != 0 ? evalposition(goban, camp, couleurnoeud, x, y)
                                 : evalpionsetescaliers(goban, camp, couleurnoeud);
}

// What the levels of one root candidate's look-ahead share: the levels' tried counts, entry
// values and the stones captured by the move that led to each.
struct TAnticipation {
  // Added to the level number k to give the depth passed to the territory line score, so level k
  // of a depth-2 node is scored at depth 2 + k.
  int32_t profondeur = 1;
  int32_t dernier = 2;  // the last level: 2 at the root, 1 elsewhere
  uint8_t joueur = 0;   // the root's opponent, whose view the values take
  // Its empty points seed the candidates of levels 1 and 2.
  TListe listevieoumort;
  // essayes[k] counts the candidates actually played at level k. The cut-off test reads it for the
  // level above.
  std::array<int32_t, 4> essayes{};
  // entree[k] is resultat as it stood when level k began, that is, the value the previous
  // candidate of level k - 1 returned.
  std::array<int32_t, 4> entree{};
  // prises[k] is the number of stones captured by the move that opened level k. A value of 0 there
  // lets an immediate retake end the line.
  std::array<int32_t, 4> prises{};

  void niveau(int32_t& resultat, int32_t valeur, int32_t k, uint8_t m, uint8_t o, TPlateau& goban,
              int32_t x, int32_t y, int32_t tx, int32_t ty);
};

// A minimax over the levels, alternating m and o. The mover maximises when it is joueur and
// minimises otherwise. resultat returns the best value found, or its entry value when no candidate
// could be played. (x, y) is the move that led here and (tx, ty) the one before.
void TAnticipation::niveau(int32_t& resultat, int32_t valeur, int32_t k, uint8_t m, uint8_t o,
                           TPlateau& goban, int32_t x, int32_t y, int32_t tx, int32_t ty) {
  const size_t sk = static_cast<size_t>(k);
  essayes[sk] = 0;
  entree[sk] = resultat;
  const int32_t v0 = valeur;
  // The chain table as found on entry. Every trial after the first, and every exit, restores it,
  // because trial moves update it in place.
  const TInfoChaines chaines = infochaines;

  TListeCoords<361> liste;
  if (k < 3)
    for (int32_t j = 1; j <= listevieoumort.nombre(); ++j) {
      const TPoint p = listevieoumort[j];
      if (p.x != 0 && goban[ip(p.x, p.y)] == vide) liste.ajoute(p.x, p.y);
    }
  TCarte sortie;
  // Appends to the seeded list the answers around the last two moves. prises[k] lets it drop an
  // immediate single-stone retake.
  candidatsanticipation(sortie, goban, liste, 361, m, x, y, tx, ty, prises[sk]);

  int32_t meilleur = resultat;
  for (int32_t j = 1; j <= liste.nombre() && abandonrecherche == 0; ++j) {
    const TPoint q = liste[j];
    if (q.x == 0) continue;
    // Scored before the play so that notecoupdessai counts only the territory the move gains.
    const int32_t avant = scorelignesterritoire(goban, q.x, q.y, 3, profondeur + k, joueur);
    if (essayes[sk] > 0) infochaines = chaines;
    TListeCaptures captures;
    jouecoupdessai(captures, goban, q.x, q.y, m, o);
    // The stone is not on the board after the trial, so the move was refused. It is neither
    // counted nor scored.
    if (goban[ip(q.x, q.y)] != m) continue;
    majinfochainesautourdupoint(goban, captures.nombre(), q.x, q.y);
    ++essayes[sk];
    valeur = v0;
    notecoupdessai(goban, valeur, joueur, m, captures, q.x, q.y, avant, profondeur + k);

    // The stone just played taken back at once.
    if (captures.nombre() > 0 && goban[ip(x, y)] == vide && prises[sk] == 0) {
      const int32_t i = ip(q.x, q.y);
      // The candidate captures while the previous move's point is empty and that move captured
      // nothing. Unless the new stone is dead-flagged inside a longer chain, the line ends at
      // ±1000 for the mover, with the board and the chain table put back.
      if (pionsmorts[i] == 0 || infochaines[i].pierres == 1) {
        annulecoupdessai(captures, goban, q.x, q.y, o);
        infochaines = chaines;
        resultat = m == joueur ? 1000 : -1000;
        return;
      }
      // A retake by a dead-flagged stone of a longer chain only earns 10 for the mover.
      valeur += m == joueur ? 10 : -10;
    }

    // With dernier 2, level 1 recurses into level 2 with the roles swapped and this move as the
    // new last move. The last level scores the line's end with o to move.
    if (k < dernier) {
      prises[sk + 1] = captures.nombre();
      niveau(resultat, valeur, k + 1, o, m, goban, q.x, q.y, x, y);
    } else {
      resultat = valeur + scoreposition(goban, joueur, o, q.x, q.y);
    }
    valeur = v0;
    annulecoupdessai(captures, goban, q.x, q.y, o);

    // After the first played candidate, meilleur holds only values this level produced. The entry
    // value survives only when nothing is played.
    if (essayes[sk] == 1) meilleur = resultat;
    // Cut-offs against the levels above that tried more than one candidate.
    for (int32_t kk = k; kk >= 2; kk -= 2) {
      const size_t s = static_cast<size_t>(kk);
      if (essayes[s - 1] <= 1) continue;
      // kk runs over the levels that share this level's mover. Example: entree[2] = 5, and joueur,
      // moving at level 2, reaches 7. The minimising level above already has 5 from an earlier
      // candidate, so level 2 stops and returns 5.
      if ((m == joueur && entree[s] <= resultat) || (m != joueur && entree[s] >= resultat)) {
        resultat = entree[s];
        infochaines = chaines;
        return;
      }
    }
    if ((m == joueur && resultat > meilleur) || (m != joueur && resultat < meilleur))
      meilleur = resultat;
  }
  infochaines = chaines;
  resultat = meilleur;
}

// Whether (x, y) stands in entries 1..n of the list.
bool dansliste(TListe liste, int32_t x, int32_t y) { return positiondansliste(liste, x, y) != 0; }

}  // namespace

void notecoupdessai(TPlateau& goban, int32_t& score, uint8_t evalue, uint8_t joue,
                    TListeCaptures captures, int32_t x, int32_t y, int32_t scoreavant,
                    int32_t profondeur) {
  const int32_t i = ip(x, y);
  // The territory, edge, low-stone and region terms are left out during the end-game procedure and
  // for a stone that is dead-flagged or in atari. Captures count in every case.
  if (procedurefinpartie == 0 && pionsmorts[i] == 0 && infochaines[i].libertes != 1) {
    score += scorelignesterritoire(goban, x, y, 3, profondeur, evalue) - scoreavant;
    if (estfinpartie == 0) bonusdistancebord(goban, score, evalue, x, y);
    bonuspierrebasse(goban, score, evalue, x, y);
    bonusregionvide(goban, score, joue, evalue, x, y, 2);
  }
  const int32_t n = captures.nombre();
  if (n > 0) {
    // Example: 3 stones captured with the first dead-flagged gives 24. It is added when joue is
    // evalue and taken off otherwise.
    const int32_t v = (captures[1].mort != 0 ? 8 : 10) * n;
    score += joue == evalue ? v : -v;
  }
}

// valeurs is indexed from 1, like the list. Entries with x = 0 get -1000, as refused moves do, and
// trieparechange sorts highest first.
void classecoupsparessai(const TCarteEntiers& carte, uint8_t joueur, uint8_t adversaire,
                         TListe liste, TPlateau& goban, int32_t profondeur) {
  const int32_t n = liste.nombre();
  if (n < 2) return;
  const TInfoChaines chaines = infochaines;
  std::vector<int32_t> valeurs(static_cast<size_t>(n) + 1, 0);
  for (int32_t j = 1; j <= n; ++j) {
    const TPoint p = liste[j];
    int32_t& v = valeurs[static_cast<size_t>(j)];
    if (p.x == 0) {
      v = -1000;
      continue;
    }
    const int32_t avant = scorelignesterritoire(goban, p.x, p.y, 3, profondeur, joueur);
    TListeCaptures captures;
    jouecoupdessai(captures, goban, p.x, p.y, joueur, adversaire);
    if (goban[ip(p.x, p.y)] != joueur) {
      v = -1000;
      continue;
    }
    majinfochainesautourdupoint(goban, captures.nombre(), p.x, p.y);
    v = 0;
    notecoupdessai(goban, v, joueur, joueur, captures, p.x, p.y, avant, profondeur);
    v += scoreposition(goban, joueur, adversaire, p.x, p.y);
    if (profondeur == 2 && carte[ip(p.x, p.y)] > 0) v += carte[ip(p.x, p.y)];
    // The chain table is restored before the take-back.
    infochaines = chaines;
    annulecoupdessai(captures, goban, p.x, p.y, adversaire);
  }
  trieparechange(liste, valeurs, true);
}

void candidatsanticipation(TCarte& sortie, const TPlateau& goban, TListe liste, int32_t capacite,
                           uint8_t joueur, int32_t x, int32_t y, int32_t tx, int32_t ty,
                           int32_t prises) {
  sortie = cartezero;
  // Maps zeroed on each call. listes marks points already listed or handled, vus the stones of
  // chains already read, refutes the capture points of opponent chains in atari, and
  // libertesmortes the liberties of dead own chains.
  static TCarte listes, vus, refutes, libertesmortes;
  listes = cartezero;
  vus = cartezero;
  refutes = cartezero;
  libertesmortes = cartezero;
  // A view of the list limited to capacite entries. Appends stop when it is full.
  const TListe l(&liste[0], std::min(capacite, liste.capacite()));
  for (int32_t j = 1; j <= l.nombre(); ++j)
    if (l[j].x != 0) listes[ip(l[j].x, l[j].y)] = 1;
  // With 16 or more entries, only chains in atari give liberties. Otherwise chains with up to
  // largeurtesttue liberties do.
  const int32_t limite = l.nombre() >= 16 ? 1 : largeurtesttue;
  const bool avantvide = tx == 0 || goban[ip(tx, ty)] == vide;
  // Bit 1 waits for the chain of (x, y) and bit 2 for that of (tx, ty), which is only looked for
  // when its point is occupied. A bit is cleared once its chain has been read, and that chain's
  // liberties are kept in decote when there are at most 4.
  uint8_t attente = avantvide ? 1 : 3;
  TListeCoords<8> decote;  // the liberties of the last two moves' chains, four at most each
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t p = ip(a, b);
      if (goban[p] == vide || vus[p] != 0) continue;
      const bool coup = (a == x && b == y) || (a == tx && b == ty);
      if (infochaines[p].libertes > limite && !coup) continue;
      // Taken before the chain is read: a move's point that this read newly marks belongs to this
      // chain.
      const bool tvu = tx != 0 && vus[ip(tx, ty)] != 0;
      const bool xvu = x != 0 && vus[ip(x, y)] != 0;
      TListeCoords<361> q;
      listelibertesdelachaine(goban, q, vus, a, b, 0);
      const auto decoteliberte = [&]() {
        if (q.nombre() <= 4)
          for (int32_t j = 1; j <= q.nombre(); ++j) decote.ajoute(q[j].x, q[j].y);
      };
      if ((attente & 2) != 0 && tx != 0 && !tvu && vus[ip(tx, ty)] != 0) {
        attente &= static_cast<uint8_t>(~2);
        decoteliberte();
      } else if ((attente & 1) != 0 && x != 0 && !xvu && vus[ip(x, y)] != 0) {
        attente &= static_cast<uint8_t>(~1);
        decoteliberte();
      }
      // Liberties are unmarked again so that other chains can list them; vus keeps only stones.
      for (int32_t j = 1; j <= q.nombre(); ++j) vus[ip(q[j].x, q[j].y)] = 0;
      const bool propre = goban[p] == joueur;
      // A dead-flagged own chain. If its single liberty is not a capture point, it is removed when
      // already listed and only marked otherwise. All its liberties are kept out of later
      // additions.
      if (propre && pionsmorts[p] != 0) {
        if (q.nombre() == 1) {
          const int32_t li = ip(q[1].x, q[1].y);
          if (refutes[li] == 0) {
            if (listes[li] != 0) {
              const int32_t k = positiondansliste(l, q[1].x, q[1].y);
              if (k != 0) retireentree(l, k);
            } else {
              listes[li] = 1;
            }
          }
        }
        for (int32_t j = 1; j <= q.nombre(); ++j) libertesmortes[ip(q[j].x, q[j].y)] = 1;
        continue;
      }
      if (q.nombre() > limite) continue;
      for (int32_t j = 1; j <= q.nombre(); ++j) {
        const TPoint lq = q[j];
        const int32_t li = ip(lq.x, lq.y);
        bool prise = false;
        // An own chain in atari: its extension is read as a ladder on a copy. A result other than
        // 1000 puts the chain's stone count, capped at 255, on that point in sortie. A result of
        // 1000 drops the extension from the list unless it is a capture point.
        if (q.nombre() == 1 && propre) {
          const int32_t pierres = nombrepierresdelachaine(goban, a, b);
          TPlateau essai = goban;
          TCarte chasse = cartezero;
          marquelachaine(essai, chasse, a, b, 0);
          uint8_t chasseur = autrecouleur(joueur), chassee = joueur;
          int32_t resultat = 0;
          lectureescalier(chasse, essai, chasseur, chassee, lq.x, lq.y, resultat);
          if (resultat != 1000) {
            sortie[li] = static_cast<uint8_t>(std::min(pierres, 255));
          } else {
            prise = true;
            if (listes[li] != 0 && refutes[li] == 0) {
              const int32_t k = positiondansliste(l, lq.x, lq.y);
              if (k != 0) retireentree(l, k);
            }
          }
        } else if (q.nombre() == 1) {
          refutes[li] = 1;
          if (listes[li] != 0 && !dansliste(l, lq.x, lq.y)) listes[li] = 0;
        }
        if (listes[li] == 0) {
          listes[li] = 1;
          if (!prise) ajoutesiplace(l, lq.x, lq.y);
        }
      }
    }
  // The dead chains' liberties are marked only now, so the decote liberties and the window skip
  // them.
  for (int32_t i = 0; i < 361; ++i)
    if (libertesmortes[i] != 0) listes[i] = 1;
  for (int32_t j = 1; j <= decote.nombre(); ++j) {
    const int32_t i = ip(decote[j].x, decote[j].y);
    if (listes[i] != 0) continue;
    listes[i] = 1;
    ajoutesiplace(l, decote[j].x, decote[j].y);
  }
  // The window centres on (x, y) and (tx, ty), each falling back on the other when zero. Nothing
  // is added when both are zero.
  const int32_t ax = x != 0 ? x : tx, ay = x != 0 ? y : ty;
  const int32_t bx = tx != 0 ? tx : ax, by = tx != 0 ? ty : ay;
  if (ax != 0) {
    // The window helpers append without a bound: they fill a whole-board copy of the list, and
    // the list takes what it has room for.
    TListeCoords<361> tout;
    tout.vide();
    for (int32_t j = 1; j <= l.nombre(); ++j) tout.ajoute(l[j].x, l[j].y);
    const int32_t avant = tout.nombre();
    // A list of more than 10 entries gets only the empty points around the two moves; a shorter
    // one gets a window of radius 2.
    if (l.nombre() > 10)
      ajoutevidesautourde2points(listes, goban, tout, ax, ay, bx, by);
    else
      expansionfenetrevides(listes, goban, tout, ax, ay, bx, by, 2);
    for (int32_t j = avant + 1; j <= tout.nombre(); ++j) ajoutesiplace(l, tout[j].x, tout[j].y);
  }
  // No immediate retake of a single stone just taken.
  if (prises == 1 && x != 0) {
    TPoint e{};
    unseulvoisinvide(e, goban, x, y);
    // This applies when (x, y) holds a stone that is not joueur's and the point e found next to it
    // is listed. e is tried on a copy with (x, y) emptied and joueur on e. If unseulvoisinvide
    // then also finds a point next to e, e is dropped.
    if (e.x != 0 && goban[ip(x, y)] != joueur && dansliste(l, e.x, e.y)) {
      TPlateau essai = goban;
      essai[ip(x, y)] = vide;
      essai[ip(e.x, e.y)] = joueur;
      TPoint f{};
      unseulvoisinvide(f, essai, e.x, e.y);
      if (f.x != 0) retireentree(l, positiondansliste(l, e.x, e.y));
    }
  }
}

void reclassementparanticipation(const TCarteEntiers& somme, const TCarte& candidatsracine,
                                 int32_t profondeur, int32_t dx, int32_t dy, uint8_t joueur,
                                 uint8_t adversaire, TListe liste, TListe listevieoumort,
                                 TPlateau& goban) {
  const int32_t n = liste.nombre();
  if (n < 2) return;
  // Each candidate starts from these saved dead flags and chain table, because its trial clears
  // the captured stones' dead flags and updates the chains.
  const TCarte morts = pionsmorts;
  const TInfoChaines chaines = infochaines;
  // At depth 1 the look-ahead has two levels, adversaire's answer and then joueur's reply; deeper
  // nodes have one. Values take adversaire's view.
  TAnticipation a{profondeur, profondeur == 1 ? 2 : 1, adversaire, listevieoumort, {}, {}, {}};
  std::vector<int32_t> valeurs(static_cast<size_t>(n) + 1, 0);
  for (int32_t j = 1; j <= n; ++j) {
    const TPoint p = liste[j];
    int32_t& r = valeurs[static_cast<size_t>(j)];
    // The point the capture test below watches: the opponent's last move, or the candidate itself
    // when dx is 0.
    const TPoint cible = dx != 0 ? TPoint{dx, dy} : p;
    pionsmorts = morts;
    if (j > 1) infochaines = chaines;
    if (p.x == 0) {
      // Empty entries and refused moves get 1000, so they sort last in this lowest-first order.
      r = 1000;
      continue;
    }
    const int32_t avant = scorelignesterritoire(goban, p.x, p.y, 3, profondeur, adversaire);
    TListeCaptures captures;
    jouecoupdessai(captures, goban, p.x, p.y, joueur, adversaire);
    for (int32_t k = 1; k <= captures.nombre(); ++k)
      pionsmorts[ip(captures[k].x, captures[k].y)] = 0;
    r = 0;
    if (goban[ip(p.x, p.y)] != joueur) {
      r = 1000;
      continue;
    }
    majinfochainesautourdupoint(goban, captures.nombre(), p.x, p.y);
    int32_t change = 0;
    // Reads the chains around the trial with half the reading depth, using a larger depth argument
    // and width at depth 1.
    analysechaine(goban, change, profondeurlecture / 2, 0, profondeur == 1 ? 4 : 3,
                  largeurlecture + (profondeur == 1 ? 2 : 1), cible.y, cible.x, p.y, p.x);
    int32_t nombre = 0;
    statutchaine(nombre, goban, captures.nombre(), p.x, p.y, 0, vide);
    const int32_t ic = ip(cible.x, cible.y);
    // A move that captures while the watched point is empty and not a root candidate gets -1000
    // and sorts first.
    if (captures.nombre() > 0 && goban[ic] == vide && candidatsracine[ic] == 0) {
      r = -1000;
    } else {
      int32_t v = 0;
      notecoupdessai(goban, v, adversaire, joueur, captures, p.x, p.y, avant, profondeur);
      bonusespaceouvert(goban, v, adversaire, p.x, p.y);
      // At depths 1 and 2, somme's value at the move is taken off.
      if (profondeur <= 2) v -= somme[ip(p.x, p.y)];
      a.prises[1] = captures.nombre();
      a.niveau(r, v, 1, adversaire, joueur, goban, p.x, p.y, cible.x, cible.y);
    }
    annulecoupdessai(captures, goban, p.x, p.y, adversaire);
  }
  pionsmorts = morts;
  infochaines = chaines;
  // Sorted lowest first, so the line worst for adversaire leads.
  trieparechange(liste, valeurs, false);
}

}  // namespace moteur
