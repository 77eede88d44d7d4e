// The capture reading: the entry sets up the reading context, the node routine searches.
// Each depth has one static frame (candidate list, marks, verdicts, captures, saved chain
// table): a depth-first search uses one node per depth at a time.

#include "engine/reading/lecturecapture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/verification.h"
#include "engine/reading/captureinterne.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/fuitestatique.h"
#include "engine/reading/yeux.h"

namespace moteur {

namespace capture {

// The single reading context, shared by the entry and every depth of the recursion. lecturecapture
// resets the fields the search reads before each reading.
TContexte contexte;

namespace {

// Marks of a node's points.
constexpr uint8_t marquecandidat = 1;
constexpr uint8_t marquejoue = 2;    // tried, the stone stayed and captured nothing
constexpr uint8_t marquerefuse = 3;  // the stone did not stay
// Only this mark exceeds 4, so the quiet test's `<= 4` checks reject exactly the moves that
// captured.
constexpr uint8_t marqueprise = 5;   // tried and captured

// One frame per depth: the node at depth u touches only noeuds[u], so a child at u + 1 never
// overwrites its parent's frame while the parent is still iterating.
struct TNoeud {
  // Per-point marks of this node (0, or marquecandidat, marquejoue, marquerefuse, marqueprise).
  // The two nodes below read them as their parent and grandparent maps.
  TCarte marques{};
  // Cached static-test category per point, with 0 meaning not tested yet. It is read and reset
  // only at defender nodes.
  TCarte verdicts{};
  TCandidats candidats{};
  // Stones removed by the move being tried, filled when it is played and read both for the child's
  // key and to put the stones back.
  TListeChaine captures{};
  // The chain table as it was before any move of this node; it is restored after each move.
  TInfoChaines chaines{};
};
std::array<TNoeud, tailleparprofondeur> noeuds;
// An all-zero map passed as parent and grandparent at the root, so marque() there reads 0 for
// every point.
TCarte marquesnulles{};

// x == 0 encodes a pass, and also the default TPoint{}, so killers, ko points and sequence entries
// use it for "none".
bool estpasse(const TPoint& p) { return p.x == 0; }
uint8_t marque(const TCarte& carte, const TPoint& p) {
  // A pass reads as mark 0, so it never counts as already tried.
  return estpasse(p) ? 0 : carte[indice(p.x, p.y)];
}
uint8_t libertes(int32_t x, int32_t y) { return infochaines[indice(x, y)].libertes; }

// The attacker stones of the current line that are still on the board, flagged dead for the
// static test; `anciens` keeps their old flags.
void marquemortsdelaligne(const TContexte& c, int32_t u, TCarte& anciens) {
  // The whole map is saved so the caller can restore every flag after the static test.
  anciens = pionsmorts;
  for (int32_t d = 1; d < u; ++d) {
    const TPoint p = c.sequence[d];
    if (estpasse(p)) continue;
    // Only depths 1..u-1 form the line; a point whose stone was captured since no longer holds the
    // attacker's colour and is skipped.
    if ((*c.goban)[indice(p.x, p.y)] == c.attaquant) pionsmorts[indice(p.x, p.y)] = 1;
  }
}

// Inserts (resultat, cle) at index `position` of the depth's sorted table, unless it is full.
void insere(TContexte& c, int32_t u, int32_t position, int32_t resultat, int32_t cle) {
  VERIFIEMOTEUR(u >= profondeurtablemin && u <= profondeurmax, "depth outside the tables");
  int32_t& n = c.comptes[u];
  // Entries sit at 1..n. A full table or a position outside 1..n+1 drops the pair silently.
  if (n >= capacitetablepaires || position < 1 || position > n + 1) return;
  TTablePaires& table = tabletranspositioncapture[static_cast<size_t>(u - profondeurtablemin)];
  TPaire* debut = table.data() + position;
  // Shifts entries position..n up by one. With n = 3 and position = 2, entries 2 and 3 move to 3
  // and 4, the new pair lands at 2, and n becomes 4.
  std::copy_backward(debut, table.data() + n + 1, table.data() + n + 2);
  *debut = TPaire{resultat, cle};
  ++n;
}

// Appends a fed-back point to the node's list, marked 1, when it is unmarked here (and empty
// unless `sansvide`).
void ajouterefutation(TNoeud& f, const TPlateau& goban, const TPoint& p, bool sansvide = false) {
  if (estpasse(p)) return;
  const int32_t i = indice(p.x, p.y);
  // Any nonzero mark means the point is already a candidate or was tried here, so no point is
  // appended twice.
  if (f.marques[i] != 0) return;
  if (!sansvide && goban[i] != vide) return;
  if (f.candidats.nombre() >= TCandidats::capacite) return;
  f.candidats.ajoute(p.x, p.y);
  f.marques[i] = marquecandidat;
}

}  // namespace

// Searches one node at depth u with m to move and o the other colour. parent and grandparent are
// the marks of the two nodes above, used to spot a repeated quiet move. ko is the point made a ko
// by the move above, and koaudessus the one from two plies up. resultat receives resultatcapture
// or resultatevasion.
void recucapture(const TCarte& parent, const TCarte& grandparent, int32_t& resultat, int32_t hash,
                 TPoint ko, TPoint koaudessus, int32_t precy, int32_t precx, int32_t u, uint8_t o,
                 uint8_t m, TContexte& c) {
  VERIFIEMOTEUR(u >= 1 && u <= profondeurmax, "reading depth out of range");
  TPlateau& goban = *c.goban;
  TNoeud& f = noeuds[static_cast<size_t>(u)];
  TCandidats& liste = f.candidats;
  const bool defense = m == c.defenseur;
  const int32_t L = c.limite;

  f.marques = cartezero;
  liste.vide();
  // Verdicts survive at attacker nodes only because they are never read there.
  if (defense) f.verdicts = cartezero;

  // Quiet: the last moves captured nothing, so a repeated move is a repetition.
  bool calme = false;
  // The test needs two earlier moves of this line, so it starts at depth 6. The liberty floor is 2
  // for the defender and 3 for the attacker, and it is waived within two plies of the horizon.
  if (u >= 6) {
    const uint8_t lib = libertes(c.x0, c.y0);
    const TPoint avant1 = c.sequence[u - 1], avant2 = c.sequence[u - 2];
    if (defense)
      calme = (lib >= 2 || u >= L - 2) && marque(grandparent, avant2) <= 4 &&
              (estpasse(avant1) || marque(parent, avant1) <= 4);
    else
      calme = (lib >= 3 || u >= L - 2) && (estpasse(avant2) || marque(grandparent, avant2) <= 4) &&
              marque(parent, avant1) <= 4;
  }

  // Candidates.
  if (u > L) {
    // Beyond the horizon only forced moves are generated.
    coupsforcesauhorizon(goban, f.marques, u, liste, c.sequence, 50, koaudessus, ko, m, c.defenseur,
                         c.x0, c.y0, L);
    if (liste.nombre() > 1) {
      if (defense && u < profondeurhorizon) {
        pretestdefenses(f.marques, f.verdicts, c.A, goban, c.gobancopie, c.chainescopie, c.pretest,
                        1, liste, c.defenseur, c.attaquant, c.sequence, 50, c.listec, c.tueurs[u],
                        u, c.x0, c.y0);
        // A nonzero pretest means an escape was already found, so the node answers without playing
        // anything.
        if (c.pretest != 0) {
          resultat = resultatevasion;
          return;
        }
      } else if (!defense) {
        trisansautoatari(goban, c.tueurs[u], liste, m, o, u);
      }
    } else if (liste.nombre() == 0) {
      c.tueurs[u] = TPoint{};
      resultat = resultatcapture;
      return;
    }
  } else if (!defense) {
    genereattaques(f.marques, liste, ko, precy, precx, u, c);
    // Region threshold 7 for the attacker near the root, 6 from depth 5 on.
    filtrecoupsparregion(goban, c.B, f.marques, u < 5 ? 7 : 6, liste, o);
    trisansautoatari(goban, c.tueurs[u], liste, m, o, u);
  } else {
    generedefenses(f.marques, liste, precy, precx, u, ko, koaudessus, c);
    if (u < L) {
      pretestdefenses(f.marques, f.verdicts, c.A, goban, c.gobancopie, c.chainescopie, c.pretest, 1,
                      liste, c.defenseur, c.attaquant, c.sequence, 50, c.listec, c.tueurs[u], u,
                      c.x0, c.y0);
      if (c.pretest != 0) {
        resultat = resultatevasion;
        return;
      }
    }
    const bool large = c.candidatsaudessus[u] >= 10;
    // The filter tightens with depth. At u = 3 with 12 candidates at the parent, large holds and
    // seuil is 4; at u = 8 seuil is 2 whatever the count.
    const int32_t seuil = u <= 2 ? (large ? 6 : 7) : u <= 4 ? (large ? 4 : 5) : u <= 6 ? 3 : 2;
    filtrecoupsparregion(goban, c.C, f.marques, seuil, liste, o);
    if (liste.nombre() == 0) {
      c.tueurs[u] = TPoint{};
      resultat = resultatcapture;
      return;
    }
  }
  // Appended after filtering and sorting, so the pass is tried after every real move unless a
  // later promotion moves a point ahead of it.
  if (!defense) liste.ajoute(0, 0);  // the attacker may always pass, last

  // A raised global abort ends the node as a capture before any move is played.
  if (abandonrecherche != 0) {
    resultat = resultatcapture;
    return;
  }
  if (u <= L)
    for (int32_t k = 1; k <= liste.nombre(); ++k)
      if (!estpasse(liste[k])) f.marques[indice(liste[k].x, liste[k].y)] = marquecandidat;
  const TPoint tueur = c.tueurs[u];
  // The killer is promoted only if it is still a candidate here; an unmarked killer is not in this
  // list.
  if (liste.nombre() > 1 && !estpasse(tueur) && marque(f.marques, tueur) == marquecandidat)
    coupentete(goban, tueur, liste, 1);
  if (!estpasse(ko)) {
    // Marking the ko point, and the ko from two plies up at defender nodes, keeps ajouterefutation
    // from ever adding them.
    f.marques[indice(ko.x, ko.y)] = marquecandidat;
    xorclepoint(hash, ko.x, ko.y);  // takes back the key the node above added
  }
  if (!estpasse(koaudessus) && defense)
    f.marques[indice(koaudessus.x, koaudessus.y)] = marquecandidat;

  // Key of the node after the ko is taken back; every child key is derived from it.
  const int32_t hashnoeud = hash;
  f.chaines = infochaines;
  int32_t joues = 0;
  c.tueurs[u] = TPoint{};
  // Both killers are cleared, so after each child returns they hold only what that search found.
  c.tueurs[u + 1] = TPoint{};
  // The root starts with no ko run. Deeper, the inherited count is restored before each move, so
  // sibling moves do not add to each other's run.
  const int32_t kosauve = u == 1 ? 0 : c.compteurko;
  // The child uses this count for its large test.
  c.candidatsaudessus[u + 1] = liste.nombre();

  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint P = liste[k];
    if (u == 1) c.listea.vide();
    if (u == 2) c.listeb.vide();
    c.compteurko = kosauve;
    const bool passe = estpasse(P);
    if (!passe) jouecoupmajlibertes(f.captures, goban, P.x, P.y, m, o);
    const int32_t prises = passe ? 0 : f.captures.nombre();
    ++c.noeuds;

    // Past the budget the defender keeps at most five candidates.
    if (defense && c.noeuds > budgetlecturecapture) {
      tablecaptureactive = 0;
      if (liste.nombre() > 5 && k < liste.nombre()) {
        for (int32_t j = k + 1; j <= liste.nombre(); ++j)
          if (!estpasse(liste[j])) f.marques[indice(liste[j].x, liste[j].y)] = 0;
        liste[0].x = 5;
      }
    }
    // The point does not hold m's stone after the play. The move is marked refused and left out of
    // the line and of joues.
    if (!passe && goban[indice(P.x, P.y)] != m) {
      f.marques[indice(P.x, P.y)] = marquerefuse;
      c.sequence[u] = TPoint{};
      continue;
    }
    c.sequence[u] = P;
    ++joues;
    if (!passe) f.marques[indice(P.x, P.y)] = prises == 0 ? marquejoue : marqueprise;
    bool extension = false;
    // A defender capture that emptied the attacker's last move point extends the horizon by 2
    // while the extension so far is at most 2. With limite0 = 8, limite goes 8 → 10 → 12 along a
    // line and then stops.
    if (defense && prises > 0) {
      const TPoint avant = c.sequence[u - 1];
      if (!estpasse(avant) && goban[indice(avant.x, avant.y)] == vide && u <= L &&
          c.limite - c.limite0 <= 2) {
        c.limite += 2;
        extension = true;
      }
    }
    TPoint kocree{};
    // A single capture that leaves the played stone's chain info equal to {1, 1} makes the
    // captured point a ko; any other move ends the run of consecutive ko captures.
    if (prises == 1 && infochaines[indice(P.x, P.y)] == TInfoChaine{1, 1}) {
      ++c.compteurko;
      kocree = TPoint{f.captures[1].x, f.captures[1].y};
    } else {
      c.compteurko = 0;
    }
    // Child key: this node's key xor the new stone, xor each captured stone of colour o, xor the
    // new ko point.
    int32_t h = hashnoeud;
    if (!passe) {
      xorclepierre(h, P.x, P.y, m);
      for (int32_t j = 1; j <= prises; ++j) xorclepierre(h, f.captures[j].x, f.captures[j].y, o);
      if (!estpasse(kocree)) xorclepoint(h, kocree.x, kocree.y);
    }

    bool cherche = false, regle = false;
    int32_t insertion = 0;
    // At depths 3 to 5 the table is probed before the decisions below; deeper depths probe only
    // just before recursing. r <= 0 carries a stored result as -r, and r > 0 is the insertion
    // position.
    if (u >= 3 && u <= 5) {
      const int32_t r = cherchepairetriee(h, u, c.comptes[u], tabletranspositioncapture);
      if (r <= 0) {
        resultat = -r;
        regle = true;
      } else {
        insertion = r;
        cherche = true;
      }
    }
    const bool trouve = regle;

    // Decisions after the move.
    if (!trouve) {
      const int32_t ici = indice(c.x0, c.y0);
      if (defense) {
        // A ko made by the defender counts as captured while the link reading is allowed.
        if (!estpasse(kocree) && autoriselectureliaison != 0) {
          resultat = resultatcapture;
          regle = true;
        } else if (u > L && prises == 0 && libertes(P.x, P.y) <= 2) {
          resultat = resultatcapture;
          regle = true;
        } else if (infochaines[ici].libertes == 1) {
          resultat = resultatcapture;
          regle = true;
        }
        // The static test runs once per point per defender node. Category 0 is stored as 5, so the
        // cache keeps 0 for "untested".
        if (!regle && f.verdicts[indice(P.x, P.y)] == 0) {
          // Static storage is safe here because the flags are restored before any deeper call.
          static TCarte anciens;
          marquemortsdelaligne(c, u, anciens);
          int32_t score = 0, categorie = 0, x0 = c.x0, y0 = c.y0, px = P.x, py = P.y;
          const bool sauf = generecoupscapture(goban, x0, y0, px, py, score, categorie, c.A);
          f.verdicts[indice(P.x, P.y)] = static_cast<uint8_t>(categorie == 0 ? 5 : categorie);
          pionsmorts = anciens;
          if (sauf) {
            resultat = resultatevasion;
            regle = true;
          }
        }
        // A third ko capture in a row is cut off as a capture, stepping the count back by one.
        if (!regle && c.compteurko >= 3) {
          --c.compteurko;
          resultat = resultatcapture;
          regle = true;
        }
        // Repeating, in a quiet line, a move the node two plies up tried without capturing is
        // treated as a repetition that fails, unless its verdict is 4.
        if (!regle && calme && marque(grandparent, P) == marquejoue && prises == 0 &&
            f.verdicts[indice(P.x, P.y)] != 4) {
          resultat = resultatcapture;
          regle = true;
        }
        // Near the horizon an urgent point fails if it is not adjacent to the attacker's last move
        // and has not been played earlier in this line.
        if (!regle && c.urgents[indice(P.x, P.y)] == 1 && u >= c.limite - 2) {
          const TPoint a = c.sequence[u - 1];
          const bool loin = estpasse(a) || std::abs(a.x - P.x) > 1 || std::abs(a.y - P.y) > 1;
          bool dejajoue = false;
          for (int32_t d = 1; d < u; ++d) dejajoue = dejajoue || c.sequence[d] == P;
          if (loin && !dejajoue) {
            resultat = resultatcapture;
            regle = true;
          }
        }
      } else {
        // An empty target point means the chain was taken.
        if ((*c.goban)[ici] == vide) {
          resultat = resultatcapture;
          regle = true;
        } else if (calme && !passe && marque(grandparent, P) == marquejoue && prises == 0 &&
                   infochaines[ici].libertes >= 2) {
          resultat = resultatevasion;
          regle = true;
        } else if (!passe && infochaines[indice(P.x, P.y)] == TInfoChaine{1, 1} &&
                   infochaines[ici].libertes >= 3 && prises == 0 && joues > 1 &&
                   !(c.tueurs[u + 1] == P && libertedelapierreisolee(goban, m, P.x, P.y))) {
          resultat = resultatevasion;  // a useless sacrifice
          regle = true;
        }
      }
    }

    if (!regle) {
      // The horizon as this move left it: a depth extension counts from here on.
      bool continuer = true;
      // Uses the horizon including any extension made by this move.
      if (u >= c.limite) {
        if (u >= profondeurhorizon)
          continuer = false;
        else if (defense)
          continuer = dernierscoupsenatari(goban, c.attaquant, c.limite, 50, c.sequence);
        if (!continuer) resultat = resultatcapture;
      }
      if (continuer) {
        bool connu = false;
        if (u >= 6 && u <= profondeurmax) {
          const int32_t r = cherchepairetriee(h, u, c.comptes[u], tabletranspositioncapture);
          if (r <= 0) {
            resultat = -r;
            connu = true;
          } else {
            insertion = r;
            cherche = true;
          }
        }
        // This node's marks become the child's parent map and the parent's become its grandparent
        // map. kocree is the child's ko and this ko its koaudessus, and the colours swap.
        if (!connu)
          recucapture(f.marques, parent, resultat, h, kocree, ko, P.y, P.x, u + 1, m, o, c);
      }
    }
    // Stores whatever result this move got, decided here or below, at the position the missed
    // probe returned.
    if (cherche) insere(c, u, insertion, resultat, h);

    // Take the move back.
    if (!passe) {
      goban[indice(P.x, P.y)] = vide;
      // Restoring the saved chain table undoes the liberty updates of the move and of the child's
      // search.
      infochaines = f.chaines;
      for (int32_t j = 1; j <= prises; ++j) goban[indice(f.captures[j].x, f.captures[j].y)] = o;
    }
    if (extension) c.limite -= 2;

    // Cut-offs.
    if (defense && resultat == resultatevasion) {
      // The defender stops at its first escape and the attacker at its first capture; the refuting
      // move becomes this depth's killer.
      c.tueurs[u] = P;
      c.evasiontrouvee = 1;
      return;
    }
    if (!defense && resultat == resultatcapture) {
      c.tueurs[u] = P;
      return;
    }

    // Refutations found deeper become candidates here.
    if (tablelectureactive != 0) {
      if (u == 1) {
        // At the root, the killer of depth 2 and the points gathered in listea while this
        // candidate was searched become new candidates.
        ajouterefutation(f, goban, c.tueurs[2]);
        for (int32_t j = 1; j <= c.listea.nombre(); ++j) ajouterefutation(f, goban, c.listea[j]);
      } else if (u == 2 && c.evasiontrouvee != 0) {
        ajouterefutation(f, goban, c.tueurs[3]);
        if (tablecaptureactive != 0)
          for (int32_t j = 1; j <= c.listeb.nombre(); ++j) ajouterefutation(f, goban, c.listeb[j]);
      } else if (u == 3) {
        const TPoint t4 = c.tueurs[4];
        ajouterefutation(f, goban, t4);
        if (!estpasse(t4)) {
          // Killers of depth 4 are collected for depths 1 and 2, which clear their lists before
          // each of their own candidates.
          ajoutecoup(t4.x, t4.y, c.listea);
          ajoutecoup(t4.x, t4.y, c.listeb);
        }
      }
    }
    if ((!defense || c.evasiontrouvee != 0) && u <= 6)
      for (int32_t j = 1; j <= c.listec.nombre(); ++j) ajouterefutation(f, goban, c.listec[j]);
    // After an attacker pass, the defender's answer is added without the emptiness check.
    if (!defense && passe && tablecaptureactive != 0)
      ajouterefutation(f, goban, c.tueurs[u + 1], true);

    // The refutation of the next depth is tried next.
    const TPoint suivant = c.tueurs[u + 1];
    // The next depth's killer is promoted only if at least two candidates remain after this one.
    if (liste.nombre() - k >= 2 && !estpasse(suivant) &&
        marque(f.marques, suivant) == marquecandidat)
      coupentete(goban, suivant, liste, k + 1);
  }

  // The attacker's pass is always played, so this can only happen at a defender node whose every
  // move was refused.
  if (joues == 0) {
    // A defender that could play none of its candidates is captured.
    ++c.noeuds;
    c.compteurko = 0;
    resultat = resultatcapture;
  }
}

}  // namespace capture

// Returns true when the chain at (x, y) escapes capture. mode 1 on a chain with info {1, 1} takes
// its first empty neighbour as the root ko point.
bool lecturecapture(TPlateau& goban, int32_t x, int32_t y, int32_t mode) {
  using namespace capture;
  TContexte& c = contexte;
  c.goban = &goban;
  c.x0 = x;
  c.y0 = y;
  c.noeuds = 0;
  c.comptes.fill(0);
  c.evasiontrouvee = 0;
  c.pretest = 0;
  c.compteurko = 0;
  c.sequence.fill(TPoint{});
  c.candidatsaudessus.fill(0);
  c.urgents = cartezero;
  c.listea.vide();
  c.listeb.vide();
  TPoint koracine{};

  const int32_t ici = indice(x, y);
  if (mode == 1 && x != 0 && infochaines[ici] == TInfoChaine{1, 1}) {
    const TListeVoisins& v = tablevoisins[ici];
    for (int32_t k = 1; k <= v.nombre() && koracine.x == 0; ++k)
      if (goban[indice(v[k].x, v[k].y)] == vide) koracine = v[k];
  }
  // A chain already at one liberty, with no root ko, is captured without any search.
  if (koracine.x == 0 && infochaines[ici].libertes == 1) return false;

  c.tueurs.fill(TPoint{});
  c.defenseur = goban[ici];
  c.attaquant = c.defenseur == noir ? blanc : noir;

  // Region values of the space the defender may make its own: the count for the attacker's
  // colour (its values are 0 next to the attacker's stones and positive where the attacker does
  // not reach). The count for the defender's own colour is 0 next to every defender stone, so
  // none of the chain's liberties would ever have a value. Stones count 1 everywhere.
  const TCarteEntiers& regions = c.attaquant == blanc ? regionsterritoirea : regionsterritoireb;
  for (int32_t i = 0; i < 361; ++i) {
    if (goban[i] != vide) {
      c.A[i] = c.B[i] = c.C[i] = 1;
      continue;
    }
    // Each entry packs three bytes. For v = 0x030502, A = 2, C = 5 and B = 3.
    const uint32_t v = static_cast<uint32_t>(regions[i]);
    c.A[i] = static_cast<uint8_t>(v & 0xFF);
    c.C[i] = static_cast<uint8_t>((v >> 8) & 0xFF);
    c.B[i] = static_cast<uint8_t>((v >> 16) & 0xFF);
  }

  // The flag stays 0 throughout the reading and is set back to 1 at both exits.
  drapeaupassecapture = 0;
  int32_t score = 0, categorie = 0, mx = 0, my = 0, x0 = x, y0 = y;
  const bool sauf = generecoupscapture(goban, x0, y0, mx, my, score, categorie, c.A);
  // A sure escape by the static test, or a depth of at most 1, ends the reading with no search.
  if (profondeurlecturecapture <= 1 || sauf) {
    drapeaupassecapture = 1;
    return sauf;
  }

  c.zone.vide();
  zoneautourdelachaine(c.B, goban, c.zone, 4, x, y);
  c.listec.vide();
  c.gobancopie = goban;
  c.chainescopie = infochaines;
  c.tablecaptureactivesauvee = tablecaptureactive;
  // The depth is rounded down to even (7 gives 6, 8 stays 8) and then capped.
  c.limite0 = profondeurlecturecapture - (profondeurlecturecapture % 2 != 0 ? 1 : 0);
  if (c.limite0 > horizondepartmax) c.limite0 = horizondepartmax;
  c.limite = c.limite0;

  c.resultat = resultatcapture;
  // The root is the defender to move at depth 1, with zero mark maps, key 0 and the root ko.
  recucapture(marquesnulles, marquesnulles, c.resultat, 0, koracine, TPoint{}, 0, 0, 1, c.defenseur,
              c.attaquant, c);

  drapeaupassecapture = 1;
  noeudslecturelocale += c.noeuds;
  if (c.noeuds > budgetlecturecapture) capturebudgetdepasse = 1;
  // Restores the table flag that the budget cut-off may have cleared during the search.
  tablecaptureactive = c.tablecaptureactivesauvee;
  return c.resultat == resultatevasion;
}

}  // namespace moteur
