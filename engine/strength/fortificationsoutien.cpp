// Shared tests of the fortification criteria.

#include "engine/strength/fortificationsoutien.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/board/chaines.h"
#include "engine/board/etat.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutchaine.h"
#include "engine/strength/outils.h"

namespace moteur {

using force::chaquepoint;
using force::surplateau;
using force::voisinstable;

namespace {

// The colour's space: its own region map is 0 next to its stones, so the other colour's count
// holds its room.
const TCarteEntiers& regionsdelacouleur(uint8_t couleur) {
  return couleur == noir ? regionsterritoirea : regionsterritoireb;
}

// Gives byte rang of valeur, counted from the low byte: octet(0x0304, 1) is 3.
int32_t octet(int32_t valeur, int32_t rang) { return (valeur >> (8 * rang)) & 0xff; }

// Reads the computer's weak map whatever colour the caller tests.
bool faibleordi(int32_t x, int32_t y) { return faiblesordi[indice(x, y)] != 0; }

// A stone stands alone in a record when the trial stone there forms a chain of one stone.
bool seul(const std::array<TAnalysePoint, 361>& analyses, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  return analyses[p].infochainesapres[p].pierres == 1;
}

}  // namespace

bool fenetrefaibleetvivant(const TCarte& faibles, const TPlateau& goban, const TCarte& morts,
                           int32_t d, int32_t x, int32_t y, uint8_t couleur) {
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  fenetre(xmin, xmax, ymin, ymax, d, x, y);
  bool faible = false, vivant = false;
  for (int32_t i = xmin; i <= xmax; ++i)
    for (int32_t j = ymin; j <= ymax; ++j) {
      const int32_t p = indice(i, j);
      if (goban[p] != couleur) continue;
      if (faibles[p] != 0)
        faible = true;
      else if (morts[p] == 0)
        vivant = true;
      // Returns as soon as both kinds are seen. A stone that is not weak but is dead counts as
      // neither.
      if (faible && vivant) return true;
    }
  return false;
}

// Looks at the two horizontal neighbours. A stone of the colour there counts directly; otherwise
// the two diagonals beyond it are checked, and weak ones become partners. Any non-weak stone seen
// clears toutfaible.
bool formediagonaleyeux(const TPlateau& goban, uint8_t couleur, TListe partenaires, int32_t,
                        int32_t x, int32_t y) {
  if (goban[indice(x, y)] != vide) return true;
  partenaires.vide();
  bool toutfaible = true;
  for (const int32_t nx : {x + 1, x - 1}) {
    if (!surplateau(nx, y)) continue;
    if (goban[indice(nx, y)] == couleur) {
      if (!faibleordi(nx, y)) toutfaible = false;
      continue;
    }
    for (const int32_t ny : {y + 1, y - 1}) {
      if (!surplateau(nx, ny) || goban[indice(nx, ny)] != couleur) continue;
      if (faibleordi(nx, ny)) {
        if (!partenaires.pleine()) partenaires.ajoute(nx, ny);
      } else {
        toutfaible = false;
      }
    }
  }
  const int32_t n = partenaires.nombre();
  // On the edge one weak partner is enough, and inside two are. A single partner needs some
  // non-weak stone of the colour among those looked at: one partner with a strong stone above
  // gives true, one partner alone gives false.
  if (pointsdubord[indice(x, y)] == 1) return n > 0;
  if (n == 0) return false;
  if (n >= 2) return true;
  for (const int32_t ny : {y - 1, y + 1})
    if (surplateau(x, ny) && goban[indice(x, ny)] == couleur && !faibleordi(x, ny))
      toutfaible = false;
  return !toutfaible;
}

// V marks the empty points that voisinmarque2 finds next to the weak stones. A point outside V and
// outside the colour's stones, territory and influence adds 1 to every non-V point of its window
// (half-width 3 near the edge, else 2). This happens only when that window holds no living stone,
// territory, influence or weak stone of the colour, so overlapping windows give counts above 1.
void cartezoneevasion(const TPlateau& goban, const TCarte& faibles, TCarte& sortie, uint8_t couleur,
                      uint8_t) {
  TCarte V = cartezero;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (goban[p] == vide && voisinmarque2(faibles, x, y)) V[p] = 1;
    return false;
  });
  sortie = cartezero;
  chaquepoint([&](int32_t x, int32_t y, int32_t q) {
    if (V[q] != 0 || goban[q] == couleur || carteterritoire[q] == couleur ||
        carteinfluence[q] == couleur)
      return false;
    int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    fenetre(xmin, xmax, ymin, ymax, distanceaubord[q] <= 1 ? 3 : 2, x, y);
    for (int32_t i = xmin; i <= xmax; ++i)
      for (int32_t j = ymin; j <= ymax; ++j) {
        const int32_t r = indice(i, j);
        if ((goban[r] == couleur && pionsmorts[r] == 0) || carteterritoire[r] == couleur ||
            carteinfluence[r] == couleur || faibles[r] != 0)
          return false;
      }
    for (int32_t i = xmin; i <= xmax; ++i)
      for (int32_t j = ymin; j <= ymax; ++j)
        if (V[indice(i, j)] == 0) ++sortie[indice(i, j)];
    return false;
  });
}

bool pionposelieaunemarque(TPlateau& goban, const TCarte& cible, uint8_t couleur, int32_t mode,
                           int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  const uint8_t pierre = goban[p];
  const uint8_t libertes = infochaines[p].libertes;
  // A point with no recorded liberties reads 3 during the test, and both the byte and the point go
  // back afterwards. An occupied point is tested with its own stone.
  if (libertes == 0) infochaines[p].libertes = 3;
  if (pierre == vide) goban[p] = couleur;
  const uint8_t lie =
      mode == 1 ? pionlieaunemarque2(goban, cible, x, y) : pionlieaunemarque(goban, cible, x, y);
  goban[p] = pierre;
  infochaines[p].libertes = libertes;
  return lie != 0;
}

int32_t valeuryeuxpoint(const TPlateau& goban, int32_t x, int32_t y, uint8_t couleur) {
  const TCarteEntiers& R = regionsdelacouleur(couleur);
  const int32_t p = indice(x, y);
  int32_t v = octet(R[p], 0) != 0 ? -1 : 0;
  voisinstable(x, y, [&](int32_t, int32_t, int32_t n) {
    if (goban[n] == vide && octet(R[n], 0) != 0) ++v;
    return false;
  });
  // Example: a counted point with three counted empty neighbours gives -1 + 3 = 2. With byte 1
  // equal to 4 and byte 3 equal to 2, the result is (7 - 4) * 2 * 2 = 12.
  if (v > 0) v = (7 - octet(R[p], 1)) * v * octet(R[p], 3);
  return v;
}

void cartelibertesgroupes(const TCarte& groupe, const TPlateau& goban, int32_t x, int32_t y,
                          TCarte& sortie) {
  const uint8_t couleur = goban[indice(x, y)];
  if (couleur == vide) return;
  const TCarteEntiers& R = regionsdelacouleur(couleur);
  TCarte A = groupe;
  int32_t nombre = 0;
  // Each step grows from a copy, so it adds one ring of empty points of the colour's space next to
  // the marked set rather than a run of them.
  for (int32_t etape = 0; etape < 2; ++etape) {
    const TCarte copie = A;
    chaquepoint([&](int32_t i, int32_t j, int32_t p) {
      if (goban[p] == vide && copie[p] == 0 && octet(R[p], 0) != 0 &&
          voisindecouleur2(copie, 1, i, j)) {
        A[p] = 1;
        nombre += pointsdubord[p] == 1 ? 2 : 1;
      }
      return false;
    });
  }
  // An empty growth writes nothing. sortie is not cleared, so points outside the grown group keep
  // their values.
  if (nombre <= 0) return;
  const uint8_t valeur = static_cast<uint8_t>(std::min(nombre, 255));
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (A[p] != 0 && goban[p] == couleur) sortie[p] = valeur;
    return false;
  });
}

bool propagationbordpossible(uint8_t cote, TPlateau& goban, int32_t x0, int32_t y0, int32_t x1,
                             int32_t x2, int32_t y1, int32_t y2, int32_t direction, uint8_t a,
                             uint8_t b) {
  const auto& analysesA = cote == 1 ? analysesparpointordi : analysesparpointjoueur;
  const auto& analysesB = cote == 1 ? analysesparpointjoueur : analysesparpointordi;
  const int32_t n = taille();
  // The strip is clipped to the board, and Z marks it. B's filling in the crawl below reaches the
  // real board only inside Z.
  x1 = std::max(x1, 1);
  y1 = std::max(y1, 1);
  x2 = std::min(x2, n);
  y2 = std::min(y2, n);
  TCarte Z = cartezero;
  for (int32_t i = x1; i <= x2; ++i)
    for (int32_t j = y1; j <= y2; ++j) Z[indice(i, j)] = 1;

  // The crawl line: A's trial stones there must each stand alone.
  const bool lelongdex = direction == 1 || direction == 3;
  {
    int32_t debut = 0, fin = 0;
    if (direction == 1) debut = x1 + 1, fin = x2;
    if (direction == 3) debut = x1, fin = x2 - 1;
    if (direction == 2) debut = y1 + 1, fin = y2;
    if (direction == 4) debut = y1, fin = y2 - 1;
    // Each crawl-line point past the start must be on the board, with A's trial stone there
    // forming a one-stone chain.
    for (int32_t k = debut; k <= fin; ++k) {
      const int32_t i = lelongdex ? k : x0;
      const int32_t j = lelongdex ? y0 : k;
      if (!surplateau(i, j) || !seul(analysesA, i, j)) return false;
    }
  }

  // The two parallel lines, inward of the crawl line.
  const int32_t fixe = lelongdex ? y0 : x0;
  // A fixed coordinate of 4 or less steps the lines toward larger values; any other steps them
  // toward smaller ones.
  const int32_t sens = fixe <= 4 ? 1 : -1;
  bool fini = false;
  for (int32_t distance = 1; distance <= 2 && !fini; ++distance) {
    const int32_t ligne = fixe + sens * distance;
    if (ligne < 1 || ligne > n) break;
    const int32_t bas = lelongdex ? x1 : y1;
    const int32_t haut = lelongdex ? x2 : y2;
    const bool montant = direction == 1 || direction == 2;
    // The scan runs in the crawl's direction. An empty point where B's trial stone would not stand
    // alone, or a B stone, ends the check; an A trial stone that does not stand alone, or an A
    // stone, fails the crawl.
    for (int32_t k = montant ? bas : haut; montant ? k <= haut : k >= bas; k += montant ? 1 : -1) {
      const int32_t i = lelongdex ? k : ligne;
      const int32_t j = lelongdex ? ligne : k;
      const uint8_t v = goban[indice(i, j)];
      if (v == vide) {
        if (!seul(analysesB, i, j)) {
          fini = true;
          break;
        }
        if (!seul(analysesA, i, j)) return false;
      } else if (v == b) {
        fini = true;
        break;
      } else if (v == a) {
        return false;
      }
    }
  }

  // The crawl itself: B answers everywhere it touches while A runs along the line.
  const TPlateau plateausauve = goban;
  const TInfoChaines chainessauvees = infochaines;
  const TCarte mortssauves = pionsmorts;
  const TCarteEntiers statuts = statutchainesentiers;
  const TCarteEntiers statuts2 = statutchainesentiers2;
  const TAnalysePoint& depart = analysesA[indice(x0, y0)];
  goban = depart.plateauapres;
  infochaines = depart.infochainesapres;
  pionsmorts = depart.cartemortsapres;
  TPlateau V = goban;
  const int32_t dx = direction == 1 ? 1 : direction == 3 ? -1 : 0;
  const int32_t dy = direction == 2 ? 1 : direction == 4 ? -1 : 0;
  // In each step, B first fills every empty point of V next to its living stones and keeps those
  // inside Z on the real board; then A extends one point. The crawl stops on an occupied or
  // off-board point, or once it reaches the edge line.
  for (int32_t k = 1; k <= n; ++k) {
    const TPlateau copie = V;
    chaquepoint([&](int32_t i, int32_t j, int32_t p) {
      if (copie[p] == vide && voisinvivantdecouleur(copie, i, j, b)) {
        V[p] = b;
        if (Z[p] != 0) goban[p] = b;
      }
      return false;
    });
    const int32_t i = x0 + k * dx;
    const int32_t j = y0 + k * dy;
    if (!surplateau(i, j) || goban[indice(i, j)] != vide) break;
    goban[indice(i, j)] = a;
    V[indice(i, j)] = a;
    // The crawl ends with its stone on the edge line it runs into.
    if ((direction == 1 && i == n) || (direction == 2 && j == n) || (direction == 3 && i == 1) ||
        (direction == 4 && j == 1))
      break;
  }
  // The stones were put down without a move: the chain table follows the board before the
  // analysis reads it.
  calculeinfochaines(goban);
  int32_t nombre = 0;
  statutchaine(nombre, goban, 0, 0, 0, 1, a);
  // The answer is whether the start stone is unmarked in pionsmorts after statutchaine has run for
  // a on the crawled position.
  const bool vivant = pionsmorts[indice(x0, y0)] == 0;
  goban = plateausauve;
  infochaines = chainessauvees;
  pionsmorts = mortssauves;
  statutchainesentiers = statuts;
  statutchainesentiers2 = statuts2;
  return vivant;
}

// Example: a position status of -5, with one candidate giving -6 and another -1, ends at -1. Any
// positive status, in the position or after a candidate, returns 1 at once.
int32_t statutfaibleclasse2(uint8_t cote, int32_t x, int32_t y) {
  const int32_t p = indice(x, y);
  int32_t v = statutchainesentiers[p];
  if (v > 0) return 1;
  if (v != -1 && v != -6 && v != -5) v = -10;
  const TCarte& candidats = cote == 1 ? pointscandidatsordi : pointscandidatsjoueur;
  const auto& analyses = cote == 1 ? analysesparpointordi : analysesparpointjoueur;
  for (int32_t q = 0; q < 361; ++q) {
    if (candidats[q] == 0) continue;
    const int32_t c = analyses[q].statutsapres[p];
    if (c > 0) return 1;
    if (c == -6 && v != -1) v = -6;
    if (c == -5 && v != -1 && v != -6) v = -5;
    if (c == -1) v = -1;
  }
  return v;
}

bool oeilcreeparcoup(int32_t x, int32_t y) {
  const TAnalysePoint& a = analysesparpointordi[indice(x, y)];
  return voisinstable(x, y, [&](int32_t ex, int32_t ey, int32_t e) {
    if (a.plateauapres[e] != vide) return false;
    // The inner scan reports a neighbour that is not a computer stone or has one liberty; the
    // empty point is an eye only when none does.
    return !voisinstable(ex, ey, [&](int32_t, int32_t, int32_t m) {
      return a.plateauapres[m] != couleurordi || a.infochainesapres[m].libertes == 1;
    });
  });
}

bool testzonegroupe(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const int32_t q = indice(x2, y2);
  // This uses bit 0x100 of the flag map. If (x2, y2)'s own record does not set it there, any move
  // passes; otherwise only a move whose record sets it on (x2, y2) does.
  if ((analysesparpointordi[q].cartedrapeaux[q] & 0x100) == 0) return true;
  return (analysesparpointordi[indice(x1, y1)].cartedrapeaux[q] & 0x100) != 0;
}

namespace {

// Marks in `carte` the weak stones of the large groups of the weak stones that the computer's
// move on p serves and saves (from its record, whose position and chain table are in place).
void marquesauvesparcoup(TPlateau& goban, int32_t px, int32_t py, TCarte& carte) {
  const int32_t p = indice(px, py);
  const TAnalysePoint& a = analysesparpointordi[p];
  TCarte K = cartezero;
  // K holds the chain of the move's stone in the record's position, for the link test below.
  marquelachaine(goban, K, px, py, 0);
  chaquepoint([&](int32_t qx, int32_t qy, int32_t q) {
    if (faiblesordi[q] == 0 || a.marquespoint[q] == 0 || carte[q] != 0) return false;
    // A marked weak stone is saved when the record flags it 0x20 or 0x100, when it dies if the
    // computer plays but not after this move, or when it links to the move's chain.
    const bool sauve = (a.cartedrapeaux[q] & 0x20) != 0 ||
                       (pionsmortssiordijoue[q] != 0 && a.cartemortsapres[q] == 0) ||
                       (a.cartedrapeaux[q] & 0x100) != 0 ||
                       pionlieaunemarque(goban, K, qx, qy) != 0;
    if (!sauve) return false;
    const TAppartenanceGroupe g = grandsgroupes[q];
    carte[q] = 1;
    // Group number 0 means no large group. Otherwise every weak stone with the same number and
    // colour is marked too.
    if (g.numero == 0) return false;
    chaquepoint([&](int32_t, int32_t, int32_t r) {
      if (faiblesordi[r] != 0 && grandsgroupes[r].numero == g.numero &&
          grandsgroupes[r].couleur == g.couleur)
        carte[r] = 1;
      return false;
    });
    return false;
  });
}

}  // namespace

void comptepionssauves(const TCarteEntiers& cartesurviejoueur, const TCarteEntiers& cartesurvieordi,
                       TCarteEntiers& fortification, const TCarte&, TCarte& coupsfortification) {
  // M marks the moves with survival values, coupsfortification 1, or deaths or invasions in either
  // record, and these keep their values. O gathers the weak stones those moves mark.
  TCarte O = cartezero;
  TCarte M = cartezero;
  chaquepoint([&](int32_t, int32_t, int32_t p) {
    if (pointscandidatsordi[p] == 0) return false;
    const TAnalysePoint& ao = analysesparpointordi[p];
    const TAnalysePoint& aj = analysesparpointjoueur[p];
    if (cartesurvieordi[p] > 0 || coupsfortification[p] == 1 || cartesurviejoueur[p] > 0 ||
        ao.comptemorts > 0 || ao.compteinvasion > 0 || aj.comptemorts > 0 ||
        aj.compteinvasion > 0) {
      M[p] = 1;
      for (int32_t q = 0; q < 361; ++q)
        if (faiblesordi[q] != 0 && ao.marquespoint[q] != 0) O[q] = 1;
    }
    return false;
  });

  // Each record's board and chain table are loaded together because the link test reads
  // infochaines. Both go back to the game's after each move.
  TPlateau local = gobancourant;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (fortification[p] <= 0 || M[p] != 0) return false;
    local = analysesparpointordi[p].plateauapres;
    infochaines = analysesparpointordi[p].infochainesapres;
    marquesauvesparcoup(local, x, y, O);
    local = gobancourant;
    infochaines = infochainespartie;
    return false;
  });

  // A move drops the marks of weak stones it does not save itself but O holds. Example: with 3
  // marked stones, 2 of them in O and unsaved, l = 2 and k = 1, so the value is capped at 20. With
  // k = 0, value and code are cleared.
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (fortification[p] <= 0 || M[p] != 0) return false;
    TAnalysePoint& a = analysesparpointordi[p];
    local = a.plateauapres;
    infochaines = a.infochainesapres;
    TCarte S = cartezero;
    marquesauvesparcoup(local, x, y, S);
    int32_t k = 0, l = 0;
    for (int32_t q = 0; q < 361; ++q) {
      if (faiblesordi[q] == 0 || a.marquespoint[q] == 0) continue;
      if (S[q] != 1 && O[q] != 0) {
        ++l;
        a.marquespoint[q] = 0;
      } else {
        ++k;
      }
    }
    if (l > 0) {
      if (k == 0) {
        fortification[p] = 0;
        coupsfortification[p] = 0;
      } else {
        fortification[p] = std::min(fortification[p], 20 * k);
      }
    }
    local = gobancourant;
    infochaines = infochainespartie;
    return false;
  });
  infochaines = infochainespartie;
}

void harmonisationbonussurvie(TCarteEntiers& cartesurvieordi, const TCarteEntiers& fortification,
                              const TCarte& coupsfortification) {
  // Raises go into a copy, so every target is read from the unraised survival of q, while A keeps
  // p's best raise so far.
  TCarteEntiers A = cartesurvieordi;
  // The moves that take part, and for each the computer stones its record marks 1.
  TListePlateau moves;
  chaquepoint([&](int32_t x, int32_t y, int32_t p) {
    if (pointscandidatsordi[p] != 0 && (cartesurvieordi[p] > 0 || coupsfortification[p] == 1))
      moves.ajoute(x, y);
    return false;
  });
  // p covers q when every computer stone that q's record marks 1 is also marked 1 by p's record.
  auto couvre = [&](int32_t p, int32_t q) {
    const TCarte& mp = analysesparpointordi[p].marquespoint;
    const TCarte& mq = analysesparpointordi[q].marquespoint;
    for (int32_t r = 0; r < 361; ++r)
      if (gobancourant[r] == couleurordi && mq[r] == 1 && mp[r] != 1) return false;
    return true;
  };
  for (int32_t i = 1; i <= moves.nombre(); ++i) {
    const int32_t p = indice(moves[i].x, moves[i].y);
    for (int32_t j = 1; j <= moves.nombre(); ++j) {
      const int32_t q = indice(moves[j].x, moves[j].y);
      const int32_t cible = cartesurvieordi[q] + fortification[q];
      // Example: q with survival 30 and fortification 10 sets a target of 40, so a covering p with
      // survival 20 and fortification 15 rises to 25. Pairing a move with itself changes nothing.
      if (cible > A[p] + fortification[p] && couvre(p, q)) {
        A[p] = cible - fortification[p];
        force::tracepoint("harmonisationBONUSSURVIE: ", moves[i].x, moves[i].y);
      }
    }
  }
  cartesurvieordi = A;
}

}  // namespace moteur
