// The Atari Go exhaustive solver (`calcultout`) and its quick forced-capture search
// (`capturerapide`).
//
// Knowledge carried between the nodes of one call, per depth: sorted transposition tables
// keyed by the position hash relative to the root (the same stones at the same depth are the
// same position with the same side to move), killer moves, cut counts and refutation depths.
// Move order: liberties of the weakest enemy chains first, then the points ring by ring from
// the centre, each group with contact moves first. Forward pruning (full mode only where it
// could throw a win away for the opponent) keeps the search within a move's time.

#include "engine/atarigo/solveur.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/atarigo/bases.h"
#include "engine/atarigo/etat.h"
#include "engine/board/hachage.h"
#include "engine/board/jeu.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/coupentete.h"

namespace moteur {

namespace {

constexpr int32_t P = profondeurmaxatarigo;
constexpr int32_t capacitetable = 16384;
constexpr int32_t gardeapresdebordement = 5000;
// Transposition tables exist for the depths a line without passes reaches; the rare deeper
// nodes (after passes) are searched without them.
constexpr int32_t profondeurtablemax = 81;

struct TEntree {
  int32_t resultat;
  int32_t hash;
};
using TTable = std::array<TEntree, capacitetable + 1>;  // entries 1..n, ascending hash

// Generation flags.
constexpr int32_t drapeaunormal = 0;
constexpr int32_t drapeauprise = 1;      // the mover captures at once
constexpr int32_t drapeaufuite = 2;      // the mover has a chain in atari: its liberties only
constexpr int32_t drapeauprisesure = 3;  // a two-liberty chain that cannot escape
constexpr int32_t drapeaurien = 4;       // nothing worth attacking (quick search)

// ---------------------------------------------------------------------------------------
// Sorted tables.

// Minus the stored result when the hash is present (0 or -1), else its insertion index.
int32_t chercheclecalcul(int32_t hash, const TTable& table, int32_t n) {
  const TEntree* debut = table.data() + 1;
  const TEntree* fin = debut + n;
  const TEntree* p =
      std::lower_bound(debut, fin, hash, [](const TEntree& e, int32_t h) { return e.hash < h; });
  if (p != fin && p->hash == hash) return -p->resultat;
  return static_cast<int32_t>(p - debut) + 1;
}

// Inserts at index `pos` (from chercheclecalcul). A full table keeps the first 5,000 of its
// 16,385 entries, the new one among them only when it falls there.
void inserecalcul(TTable& table, int32_t& n, int32_t pos, int32_t resultat, int32_t hash) {
  int32_t dernier = n;
  if (n >= capacitetable) {
    n = gardeapresdebordement;
    if (pos > gardeapresdebordement) return;
    dernier = gardeapresdebordement - 1;
  } else {
    ++n;
  }
  std::copy_backward(table.begin() + pos, table.begin() + dernier + 1, table.begin() + dernier + 2);
  table[static_cast<size_t>(pos)] = TEntree{resultat, hash};
}

// The result of the position `hash` from the table when it is there; otherwise `recherche()`
// decides it and the result goes into the table. The search below may have filled the table
// meanwhile, so the insertion point is looked up again.
template <class Recherche>
int32_t resultatmemorise(TTable& table, int32_t& n, int32_t hash, Recherche&& recherche) {
  const int32_t pos = chercheclecalcul(hash, table, n);
  if (pos <= 0) return -pos;
  const int32_t resultat = recherche();
  const int32_t pos2 = chercheclecalcul(hash, table, n);
  if (pos2 > 0) inserecalcul(table, n, pos2, resultat, hash);
  return resultat;
}

// ---------------------------------------------------------------------------------------
// Frames. One solver call and one quick search at a time; the quick search runs inside
// solver nodes and never calls the solver.

struct TCadreCalcul {
  const TCarte* autorises = nullptr;
  TPlateau* goban = nullptr;
  int32_t limite = 0;
  bool complet = false;
  bool bases = false;
  bool filtreracine = false;
  uint8_t racine = noir;
  uint8_t autre = blanc;
  int32_t vides = 0;
  int32_t anneaux = 0;
  int32_t classe = 1;
  int32_t essais = 8;  // T
  int32_t p1 = 0, p2 = 0, p3 = 0;
  bool reduit = false;
  std::array<int32_t, profondeurtablemax + 1> nombres{};
  std::array<TCarte, P + 2> marques{};
  std::array<TCarte, P + 2> coupures{};
  std::array<TPoint, P + 2> tueurs{};
  std::array<TPoint, P + 2> coupsjoues{};
  // compteurs[e][d]: wins of the root player at depth d under the opponent node of depth e;
  // compteurs[1][d]: refutations at depth d below the current root move.
  std::array<std::array<uint64_t, P + 2>, P + 2> compteurs{};
  std::array<uint64_t, P + 2> pluslongnombre{};
  std::array<int32_t, P + 2> pluslongprofondeur{};
  TPoint moinsmauvais1{};
  int32_t profondeur1 = 0;
  TPoint moinsmauvais2{};
  TPoint coup{};
};

struct TCadreRapide {
  TListe candidats{nullptr, 0};
  bool restreint = false;
  uint8_t racine = noir;  // R'
  uint8_t autre = blanc;  // O'
  TPlateau* goban = nullptr;
  int32_t decalage = 0;
  int32_t budget = 2;
  int32_t anneaux = 0;
  bool gagne = false;
  TPoint coup{};
  std::array<int32_t, 9> nombres{};  // tables of depths 3..8
  std::array<TCarte, P + 2> marques{};
  // The move list of each depth, kept here rather than made (and cleared) at every node.
  std::array<TListeCoords<82>, P + 2> listes{};
  std::array<TPoint, P + 2> tueurs{};
  std::array<TPoint, P + 2> coupsjoues{};
  std::array<uint8_t, P + 2> fuites{};
};

TCadreCalcul F;
TCadreRapide Q;
std::array<TTable, profondeurtablemax + 1> tablescalcul;
std::array<TTable, 9> tablesrapides;

inline int32_t idx(const TPoint& p) { return indice(p.x, p.y); }

// One more candidate tried; past the builder's budget every node answers a loss.
inline void comptenoeud() {
  ++noeudsatarigo;
  if (limitenoeudsatarigo != 0 && noeudsatarigo > limitenoeudsatarigo) abandonrecherche = 1;
}

// ---------------------------------------------------------------------------------------
// Plain scans.

// The point holds a stone of the colour whose chain has one liberty.
inline bool enatari(const TPlateau& g, int32_t i, uint8_t couleur) {
  return g[i] == couleur && infochaines[i].libertes == 1;
}

// The first liberty of the first chain of the colour in atari, in scan order.
TPoint libertedelachaineenatari(const TPlateau& g, uint8_t couleur) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (enatari(g, indice(x, y), couleur)) {
        TListeCoords<81> libertes;
        TCarte vus = cartezero;
        listelibertesdelachaine(g, libertes, vus, x, y, 0);
        if (libertes.nombre() > 0) return libertes[1];
      }
  return TPoint{};
}

// Which points touch the mover, on the board a generator reads: its several orderings all
// read that one board, so the maps are made once, when first asked.
class TContacts {
 public:
  TContacts(const TPlateau& g, uint8_t joueur) : g_(g), joueur_(joueur) {}

  // For a generator that scans the board anyway: `debutpierres`, then `pierre` on every
  // stone of the mover, before `voisindecouleur` or `voisinvidedecouleur` is asked.
  void debutpierres() {
    cartes_ = cartezero;
    pret_ = true;
  }
  // The stone of the mover on point i: its neighbours touch the mover, and the neighbours of
  // its empty neighbours touch an empty point that does.
  void pierre(int32_t i) {
    const TVoisinsIndices& v = tablevoisinsindices[static_cast<size_t>(i)];
    for (int32_t k = 0; k < v.nombre; ++k) {
      const int32_t j = v.i[static_cast<size_t>(k)];
      if ((cartes_[j] & bitpierre) != 0) continue;
      cartes_[j] |= bitpierre;
      if (g_[j] == vide) marquevoisins(j, videtouchant);
    }
  }

  // A neighbour of point i is a stone of the mover.
  bool voisindecouleur(int32_t i) {
    if (!pret_) calcule();
    return (cartes_[static_cast<size_t>(i)] & bitpierre) != 0;
  }
  // An empty neighbour of point i touches a stone of the mover.
  bool voisinvidedecouleur(int32_t i) {
    if (!pret_) calcule();
    return (cartes_[static_cast<size_t>(i)] & videtouchant) != 0;
  }

 private:
  static constexpr uint8_t bitpierre = 1, videtouchant = 2;

  void marquevoisins(int32_t i, uint8_t bit) {
    const TVoisinsIndices& v = tablevoisinsindices[static_cast<size_t>(i)];
    for (int32_t k = 0; k < v.nombre; ++k) cartes_[v.i[static_cast<size_t>(k)]] |= bit;
  }
  void calcule() {
    debutpierres();
    const int32_t n = taille();
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y)
        if (g_[indice(x, y)] == joueur_) pierre(indice(x, y));
  }

  const TPlateau& g_;
  uint8_t joueur_;
  bool pret_ = false;
  TCarte cartes_;
};

// Contact moves of the mover first, then moves next to an empty point that touches the mover.
void ordonnecoups(TListe liste, int32_t debut, int32_t fin, TContacts& contacts) {
  if (fin - debut < 1) return;
  int32_t bloc = debut;
  for (int32_t i = debut; i <= fin; ++i)
    if (contacts.voisindecouleur(idx(liste[i]))) std::swap(liste[i], liste[bloc++]);
  for (int32_t i = bloc; i <= fin; ++i)
    if (contacts.voisinvidedecouleur(idx(liste[i]))) std::swap(liste[i], liste[bloc++]);
}

// L is a dead end for the chased chain (marked in `chaine`): no empty neighbour, no attacker
// chain in atari next to it, no other defender chain with more than one liberty.
bool impassedefenseur(const TPlateau& g, uint8_t chasse, const TCarte& chaine, TPoint l) {
  const TListeVoisins& v = tablevoisins[idx(l)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = idx(v[k]);
    if (g[i] == vide) return false;
    if (g[i] != chasse && infochaines[i].libertes == 1) return false;
    if (g[i] == chasse && chaine[i] == 0 && infochaines[i].libertes > 1) return false;
  }
  return true;
}

// Appends the liberties of the two-liberty chain through (x, y) and tests the sure capture:
// the attacker can take one liberty without being left in atari while the other is a dead
// end for the chain.
bool libertesdeuxetprisesure(const TPlateau& g, TCarte& marques, TListe liste, int32_t x, int32_t y,
                             uint8_t /*attaquant*/, uint8_t chasse, bool tester) {
  const int32_t avant = liste.nombre();
  listelibertesdelachaine(g, liste, marques, x, y, 0);
  if (!tester || liste.nombre() - avant != 2) return false;
  const TPoint l1 = liste[avant + 1], l2 = liste[avant + 2];
  TCarte chaine = cartezero;
  static TListeCoords<81> rebut;  // only the marks of the walk are wanted
  rebut.vide();
  listelibertesdelachaine(g, rebut, chaine, x, y, 0);
  return (jouablesansatari(g, chasse, l1.x, l1.y) && impassedefenseur(g, chasse, chaine, l2)) ||
         (jouablesansatari(g, chasse, l2.x, l2.y) && impassedefenseur(g, chasse, chaine, l1));
}

// The liberties of the other side's chains with a liberty count in [bas, haut], chain by chain
// in scan order; the marks double as the visited map.
void libertesdeschaines(const TPlateau& g, TCarte& marques, TListe liste, uint8_t autre,
                        int32_t bas, int32_t haut) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] != autre || marques[i] != 0) continue;
      const int32_t l = infochaines[i].libertes;
      if (l >= bas && l <= haut) listelibertesdelachaine(g, liste, marques, x, y, 0);
    }
}

// Every empty point not yet listed, ring by ring from the innermost to the edge (each ring in
// scan order). One scan sorts the points into their rings (a stable counting sort).
void pointsparanneau(const TPlateau& g, TCarte& marques, TListe liste, int32_t anneaux,
                     TContacts& contacts) {
  const int32_t n = taille();
  constexpr int32_t anneauxmax = 10;  // distanceaubord of a 19 x 19 board is at most 9
  std::array<int32_t, anneauxmax + 1> debuts{};
  std::array<int16_t, 361> trouves, tries;
  int32_t nombre = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] == vide && marques[i] == 0 && distanceaubord[i] <= anneaux) {
        trouves[static_cast<size_t>(nombre++)] = static_cast<int16_t>(i);
        ++debuts[static_cast<size_t>(distanceaubord[i]) + 1];
      }
    }
  for (int32_t r = 1; r <= anneauxmax; ++r)
    debuts[static_cast<size_t>(r)] += debuts[static_cast<size_t>(r - 1)];
  std::array<int32_t, anneauxmax + 1> places = debuts;
  for (int32_t k = 0; k < nombre; ++k) {
    const int16_t i = trouves[static_cast<size_t>(k)];
    tries[static_cast<size_t>(places[distanceaubord[static_cast<size_t>(i)]]++)] = i;
  }
  for (int32_t r = anneaux; r >= 0; --r) {
    const int32_t debut = liste.nombre() + 1;
    if (r < anneauxmax)
      for (int32_t k = debuts[static_cast<size_t>(r)]; k < debuts[static_cast<size_t>(r) + 1];
           ++k) {
        const int32_t i = tries[static_cast<size_t>(k)];
        marques[static_cast<size_t>(i)] = 1;
        liste.ajoute(i / 19 + 1, i % 19 + 1);
      }
    ordonnecoups(liste, debut, liste.nombre(), contacts);
  }
}

// Scans for chains in atari: flag 1 when the other side has one, else flag 2 with the
// liberties of the mover's last chain in atari in `liste`, else 0.
int32_t scanatari(const TPlateau& g, TCarte& marques, TListe liste, uint8_t /*joueur*/,
                  uint8_t autre) {
  const int32_t n = taille();
  TPoint dernier{};
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] == vide || infochaines[i].libertes != 1) continue;
      if (g[i] == autre) return drapeauprise;
      dernier = TPoint{x, y};
    }
  if (dernier.x == 0) return drapeaunormal;
  liste.vide();
  listelibertesdelachaine(g, liste, marques, dernier.x, dernier.y, 0);
  return drapeaufuite;
}

// The other side's stones by the liberty count of their chain (2, 3, 4, 5 and more), each
// class in scan order: the passes of a generator walk from them in that order. The board and
// the chain table stay as they are while a generator runs, so one scan serves every pass.
struct TPierresParLibertes {
  std::array<std::array<int16_t, 361>, 4> pierres;
  std::array<int32_t, 4> nombre{};

  void ajoute(int32_t i, int32_t libertes) {
    const size_t c = static_cast<size_t>(std::min(libertes, 5) - 2);
    pierres[c][static_cast<size_t>(nombre[c]++)] = static_cast<int16_t>(i);
  }
  std::span<const int16_t> classe(int32_t libertes) const {
    const size_t c = static_cast<size_t>(libertes - 2);
    return std::span<const int16_t>(pierres[c]).first(static_cast<size_t>(nombre[c]));
  }
};

// The full move generation of the solver. One board scan does what scanatari would and sorts
// the other side's chains for the passes that follow.
int32_t generecoups(bool prisesure, int32_t anneaux, TCarte& marques, TListe liste,
                    const TPlateau& g, uint8_t joueur, uint8_t autre) {
  TContacts contacts(g, joueur);
  liste.vide();
  const int32_t n = taille();
  TPoint dernier{};  // the mover's last stone in atari
  TPierresParLibertes parlibertes;
  contacts.debutpierres();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] == vide) continue;
      if (g[i] == joueur) contacts.pierre(i);
      const int32_t l = infochaines[i].libertes;
      if (l == 1) {
        if (g[i] == autre) return drapeauprise;
        dernier = TPoint{x, y};
      } else if (l >= 2 && g[i] == autre) {
        parlibertes.ajoute(i, l);
      }
    }
  if (dernier.x != 0) {
    listelibertesdelachaine(g, liste, marques, dernier.x, dernier.y, 0);
    ordonnecoups(liste, 1, liste.nombre(), contacts);
    return drapeaufuite;
  }
  for (const int16_t i : parlibertes.classe(2))
    if (marques[i] == 0 && libertesdeuxetprisesure(g, marques, liste, i / 19 + 1, i % 19 + 1,
                                                   joueur, autre, prisesure))
      return drapeauprisesure;
  ordonnecoups(liste, 1, liste.nombre(), contacts);
  for (const int32_t classe : {3, 4, 5}) {
    const int32_t debut = liste.nombre() + 1;
    for (const int16_t i : parlibertes.classe(classe))
      if (marques[i] == 0) listelibertesdelachaine(g, liste, marques, i / 19 + 1, i % 19 + 1, 0);
    ordonnecoups(liste, debut, liste.nombre(), contacts);
  }
  pointsparanneau(g, marques, liste, anneaux, contacts);
  return drapeaunormal;
}

// One ply before the horizon: a capture, or the forced escape.
int32_t generecoupshorizon(TListe liste, const TPlateau& g, uint8_t joueur, uint8_t autre) {
  TCarte vus = cartezero;
  liste.vide();
  return scanatari(g, vus, liste, joueur, autre);
}

// Two plies before the horizon: a capture, or the liberties of the two-liberty chains.
int32_t generecoupsavanthorizon(TListe liste, const TPlateau& g, uint8_t autre) {
  liste.vide();
  if (chaineenatari(g, autre)) return drapeauprise;
  TCarte vus = cartezero;
  libertesdeschaines(g, vus, liste, autre, 2, 2);
  return drapeaunormal;
}

// Drops the candidates after `debut` that are not marked 1 or touch no two-liberty chain of
// the colour (keeping, after a move on the edge, that move's first inner empty neighbour);
// true when nothing stays.
bool filtrecoupslocaux(const TPlateau& g, TListe liste, int32_t debut, TPoint dernier,
                       TCarte& marques, uint8_t couleur) {
  TPoint garde{};
  if (dernier.x != 0 && pointsdubord[idx(dernier)]) {
    const TListeVoisins& v = tablevoisins[idx(dernier)];
    for (int32_t k = 1; k <= v.nombre(); ++k) {
      const int32_t i = idx(v[k]);
      if (!pointsdubord[i] && g[i] == vide && marques[i] == 1) {
        garde = v[k];
        break;
      }
    }
  }
  int32_t n = debut;
  for (int32_t j = debut + 1; j <= liste.nombre(); ++j) {
    const TPoint p = liste[j];
    if (marques[idx(p)] != 1) continue;
    if (p == garde || voisindeuxlibertes(g, couleur, p.x, p.y))
      liste[++n] = p;
    else
      marques[idx(p)] = 2;
  }
  const bool rien = n == debut;
  liste[0].x = n;
  return rien;
}

// The stone of the colour on (x, y) would capture nothing and keep at most one liberty.
bool pointsansissue(TPlateau& g, uint8_t couleur, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  int32_t videsvoisins = 0;
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t i = idx(v[k]);
    if (g[i] == vide) {
      if (++videsvoisins >= 2) return false;
    } else if (g[i] == couleur) {
      if (infochaines[i].libertes >= 3) return false;
    } else if (infochaines[i].libertes == 1) {
      return false;
    }
  }
  const int32_t i = indice(x, y);
  g[i] = couleur;
  TListeCoords<81> libertes;
  TCarte vus = cartezero;
  listelibertesdelachaine(g, libertes, vus, x, y, 0);
  g[i] = vide;
  return libertes.nombre() <= 1;
}

void compacte(TListe liste, int32_t n) { liste[0].x = n; }

// Keeps the first of the candidates that lead to the same position up to symmetry.
void filtrepositionssymetriques(TListe liste, TPlateau& g, uint8_t joueur) {
  std::array<int32_t, 82> cles{};
  int32_t n = 0;
  for (int32_t j = 1; j <= liste.nombre(); ++j) {
    const TPoint p = liste[j];
    g[idx(p)] = joueur;
    int32_t cle = 0;
    clepositionsymetrique(cle, g);
    g[idx(p)] = vide;
    if (std::find(cles.begin(), cles.begin() + n, cle) != cles.begin() + n) continue;
    cles[static_cast<size_t>(n)] = cle;
    liste[++n] = p;
  }
  compacte(liste, n);
}

// Full mode keeps only the allowed candidates; otherwise they go first.
void filtrecoupsautorises(TListe liste, const TCarte& autorises, bool complet) {
  TListeCoords<82> autres;
  int32_t n = 0;
  for (int32_t j = 1; j <= liste.nombre(); ++j) {
    const TPoint p = liste[j];
    if (autorises[idx(p)])
      liste[++n] = p;
    else if (!complet)
      autres.ajoute(p.x, p.y);
  }
  for (int32_t j = 1; j <= autres.nombre(); ++j) liste[++n] = autres[j];
  compacte(liste, n);
}

// Drops the opponent's candidates already tried two plies up, unless they touch a two-liberty
// chain of the root player.
void filtrecoupsrefutes(TListe liste, const TCarte& essayes, const TPlateau& g, uint8_t racine) {
  int32_t n = 0;
  for (int32_t j = 1; j <= liste.nombre(); ++j) {
    const TPoint p = liste[j];
    if (essayes[idx(p)] == 2 && !voisindeuxlibertes(g, racine, p.x, p.y)) continue;
    liste[++n] = p;
  }
  compacte(liste, n);
}

// The candidate with the highest cut count at this depth goes first when it passed 2.
void meilleurcoupentete(const TPlateau& g, TListe liste, const TCarte& coupures) {
  int32_t meilleur = 2, choisi = 0;
  for (int32_t j = 1; j <= liste.nombre(); ++j)
    if (coupures[idx(liste[j])] > meilleur) {
      meilleur = coupures[idx(liste[j])];
      choisi = j;
    }
  if (choisi > 1) coupentete(g, liste[choisi], liste, 1);
}

void comptecoupure(TCarte& coupures, const TPoint& p) {
  uint8_t& c = coupures[idx(p)];
  if (c < 255) ++c;
}

// The kept (count, depth) pair of depth d: along e0, e0 + 2, ... while the line has a count
// there, each count above the kept one is kept with its depth.
void majpluslong(int32_t d, int32_t ligne, int32_t e0) {
  for (int32_t e = e0;
       e <= P && F.compteurs[static_cast<size_t>(ligne)][static_cast<size_t>(e)] > 0; e += 2) {
    const uint64_t c = F.compteurs[static_cast<size_t>(ligne)][static_cast<size_t>(e)];
    if (c > F.pluslongnombre[static_cast<size_t>(d)]) {
      F.pluslongnombre[static_cast<size_t>(d)] = c;
      F.pluslongprofondeur[static_cast<size_t>(d)] = e;
    }
  }
}

void comptevictoire(int32_t d) {
  for (int32_t e = d - 1; e >= 2; e -= 2)
    ++F.compteurs[static_cast<size_t>(e)][static_cast<size_t>(d)];
}

// Moves the child's killer (or its first suitable neighbour) just after position i.
void reordonnetueur(TPlateau& g, TListe liste, int32_t i, const TPoint& tueur,
                    const TCarte& marques,
                    bool (*convient)(const TPlateau&, uint8_t, int32_t, int32_t),
                    uint8_t couleurtest) {
  if (liste.nombre() - i < 2 || tueur.x == 0) return;
  if (marques[idx(tueur)] == 1) {
    coupentete(g, tueur, liste, i + 1);
    return;
  }
  const TListeVoisins& v = tablevoisins[idx(tueur)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (marques[idx(v[k])] == 1 && convient(g, couleurtest, v[k].x, v[k].y)) {
      coupentete(g, v[k], liste, i + 1);
      return;
    }
}

bool troisissuesconvient(const TPlateau& g, uint8_t c, int32_t x, int32_t y) {
  return troisissues(g, c, x, y);
}
bool jouableconvient(const TPlateau& g, uint8_t c, int32_t x, int32_t y) {
  return jouablesansatari(g, c, x, y);
}

// ---------------------------------------------------------------------------------------
// The quick forced-capture search.

int32_t generecoupsrapide(int32_t d, int32_t budget, int32_t anneaux, TCarte& marques, TListe liste,
                          const TPlateau& g, uint8_t joueur, uint8_t autre) {
  TContacts contacts(g, joueur);
  const int32_t n = taille();
  liste.vide();
  int32_t drapeau = drapeaunormal;
  TPoint dernier{};
  std::array<int32_t, 7> parlibertes{};  // O's chains with 2, 3, 4, 5, 6+ liberties
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] == vide) continue;
      const int32_t l = infochaines[i].libertes;
      if (l == 1) {
        if (g[i] == autre) return drapeauprise;
        dernier = TPoint{x, y};
      } else if (g[i] == autre && infochaines[i].pierres != 0) {
        ++parlibertes[static_cast<size_t>(std::min(l, 6))];
      }
    }
  const int32_t r = budget - d;
  const int32_t plafond = r == 1 ? 2 : r == 3 ? 3 : r == 5 ? 4 : r == 7 ? 5 : 6;
  bool cible = false;
  for (int32_t l = 2; l <= plafond; ++l) cible = cible || parlibertes[static_cast<size_t>(l)] > 0;
  if (!cible) return drapeaurien;
  if (dernier.x != 0) {
    listelibertesdelachaine(g, liste, marques, dernier.x, dernier.y, 0);
    ordonnecoups(liste, 1, liste.nombre(), contacts);
    return drapeaufuite;
  }
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (g[i] == autre && marques[i] == 0 && infochaines[i].libertes == 2 &&
          libertesdeuxetprisesure(g, marques, liste, x, y, joueur, autre, true))
        return drapeauprise;
    }
  ordonnecoups(liste, 1, liste.nombre(), contacts);
  if (r == 1) return drapeau;
  int32_t debut = liste.nombre() + 1;
  libertesdeschaines(g, marques, liste, autre, 3, 3);
  ordonnecoups(liste, debut, liste.nombre(), contacts);
  if (r == 3) return drapeau;
  libertesdeschaines(g, marques, liste, autre, 4, 4);
  if (r == 5) return drapeau;
  debut = liste.nombre() + 1;
  libertesdeschaines(g, marques, liste, autre, 5, 5);
  ordonnecoups(liste, debut, liste.nombre(), contacts);
  if (r == 7) return drapeau;
  debut = liste.nombre() + 1;
  libertesdeschaines(g, marques, liste, autre, 6, 255);
  ordonnecoups(liste, debut, liste.nombre(), contacts);
  pointsparanneau(g, marques, liste, anneaux, contacts);
  return drapeau;
}

// The empty neighbours of (x, y) in neighbour-table order; the flag tells whether its chain is
// in atari.
void libertesouprise(int32_t& drapeau, TListe liste, const TPlateau& g, int32_t x, int32_t y) {
  liste.vide();
  drapeau = infochaines[indice(x, y)].libertes == 1 ? 1 : 0;
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (g[idx(v[k])] == vide) liste.ajoute(v[k].x, v[k].y);
}

int32_t capturerapiderec(int32_t d, uint8_t joueur, uint8_t autre, int32_t hash) {
  if (abandonrecherche || d >= P) return 0;
  TPlateau& g = *Q.goban;
  const bool ou = joueur == Q.racine;
  const auto ud = static_cast<size_t>(d);
  TListeCoords<82>& liste = Q.listes[ud];
  liste.vide();
  TCarte& marques = Q.marques[ud];
  marques = cartezero;
  int32_t drapeau = drapeaunormal;
  if (ou) {
    if (d < Q.budget) {
      drapeau = generecoupsrapide(d, Q.budget, Q.anneaux, marques, liste, g, joueur, autre);
      if (drapeau == drapeauprise) {
        if (d == 1) Q.gagne = true;
        return 1;
      }
      if (drapeau == drapeaurien) return 0;
      if (d == 1 && Q.restreint) {
        TCarte permis = cartezero;
        for (int32_t j = 1; j <= Q.candidats.nombre(); ++j) permis[idx(Q.candidats[j])] = 1;
        int32_t n = 0;
        for (int32_t j = 1; j <= liste.nombre(); ++j)
          if (permis[idx(liste[j])]) liste[++n] = liste[j];
        compacte(liste, n);
      }
    } else {
      const TPoint dernier = Q.coupsjoues[ud - 1];
      int32_t enatari = 0;
      if (dernier.x != 0) libertesouprise(enatari, liste, g, dernier.x, dernier.y);
    }
  } else {
    if (d < Q.budget) {
      drapeau = generecoups(true, Q.anneaux, marques, liste, g, joueur, autre);
      if (drapeau == drapeauprise || drapeau == drapeauprisesure) return 0;
      Q.fuites[ud] = drapeau == drapeaufuite && (d == 2 || Q.fuites[ud - 2]);
    } else {
      drapeau = generecoupshorizon(liste, g, joueur, autre);
      if (drapeau != drapeaufuite) return 0;
    }
  }

  marques = cartezero;
  for (int32_t j = 1; j <= liste.nombre(); ++j) marques[idx(liste[j])] = 1;
  if (Q.tueurs[ud].x != 0 && marques[idx(Q.tueurs[ud])] == 1) coupentete(g, Q.tueurs[ud], liste, 1);
  if (d + 6 <= 8 && Q.nombres[ud + 6] > 1024) Q.nombres[ud + 6] = 0;
  if (d + 4 <= 8 && Q.nombres[ud + 4] > 2048) Q.nombres[ud + 4] = 0;
  Q.tueurs[ud] = Q.tueurs[ud + 1] = TPoint{};
  const TInfoChaines sauve = infochaines;

  int32_t resultat = ou ? 0 : 1;
  bool essai = false;
  int32_t poses = 0;
  for (int32_t i = 1; i <= liste.nombre(); ++i) {
    const TPoint m = liste[i];
    const int32_t im = idx(m);
    if (marques[im] != 1) continue;
    comptenoeud();
    uint8_t prise = 0;
    jouecoupatarigo(prise, g, m.x, m.y, joueur, autre);
    marques[im] = 2;
    const bool pose = g[im] == joueur;
    if (prise) {
      if (pose) g[im] = vide;
      infochaines = sauve;
      Q.tueurs[ud] = m;
      if (ou && d == 1) {
        Q.gagne = true;
        Q.coup = m;
      }
      return ou ? 1 : 0;
    }
    if (pose) {
      essai = true;
      ++poses;
      if (infochaines[im].libertes == 1) {
        g[im] = vide;
        infochaines = sauve;
        resultat = ou ? 0 : 1;
        continue;
      }
      Q.coupsjoues[ud] = m;
      int32_t valeur = -1;
      bool decide = false;
      if (!ou && d >= Q.budget) {
        // The ladder beyond the budget: the chased side must keep exactly two liberties
        // without threatening the chaser.
        if (d == Q.budget && Q.budget > 2 && !Q.fuites[static_cast<size_t>(Q.budget - 2)])
          valeur = chaineenatari(g, joueur) ? 1 : 0;
        else if (chaineenatari(g, joueur))
          valeur = 1;
        else if (infochaines[im].libertes != 2)
          valeur = 0;
        else if (voisinenatari2(g, m.x, m.y, Q.racine))
          valeur = 0;
        decide = valeur >= 0;
      }
      int32_t hfils = hash;
      if (!decide) {
        if (d < Q.budget) {
          xorclepierre(hfils, m.x, m.y, joueur);
          if (d >= 3) {
            valeur = resultatmemorise(tablesrapides[ud], Q.nombres[ud], hfils, [&] {
              return capturerapiderec(d + 1, autre, joueur, hfils);
            });
          } else {
            valeur = capturerapiderec(d + 1, autre, joueur, hfils);
          }
        } else {
          valeur = capturerapiderec(d + 1, autre, joueur, hash);
        }
      }
      g[im] = vide;
      infochaines = sauve;
      // Proven wins of the first two plies serve the running solver.
      const int32_t t = Q.decalage + d - 1;
      if (Q.decalage > 0 && d <= 2 && valeur == 1 && !decide && d < Q.budget && t >= 3 &&
          t <= profondeurtablemax) {
        const int32_t pos = chercheclecalcul(hfils, tablescalcul[static_cast<size_t>(t)],
                                             F.nombres[static_cast<size_t>(t)]);
        if (pos > 0)
          inserecalcul(tablescalcul[static_cast<size_t>(t)], F.nombres[static_cast<size_t>(t)], pos,
                       Q.decalage % 2 == 1 ? 1 : 0, hfils);
      }
      resultat = valeur;
      if (ou) {
        if (valeur == 1) {
          Q.tueurs[ud] = m;
          if (d == 1) {
            Q.gagne = true;
            Q.coup = m;
          }
          return 1;
        }
        if (poses > 5 && d > 1 &&
            filtrecoupslocaux(g, liste, i, Q.coupsjoues[ud - 1], marques, autre))
          return 0;
      } else if (valeur == 0) {
        Q.tueurs[ud] = m;
        return 0;
      }
    } else {
      marques[im] = 3;
    }
    reordonnetueur(g, liste, i, Q.tueurs[ud + 1], marques, jouableconvient, autre);
  }
  if (!essai) {
    if (drapeau == drapeaufuite) return ou ? 0 : 1;
    Q.coupsjoues[ud] = TPoint{};
    return capturerapiderec(d + 1, autre, joueur, hash);
  }
  return resultat;
}

// ---------------------------------------------------------------------------------------
// The solver's node.

int32_t calcultoutrec(int32_t d, uint8_t joueur, uint8_t autre, int32_t hash);

// What a step of a solver node answers when it does not decide the node.
constexpr int32_t continuer = -1;

// The state of one solver node, shared by its steps.
struct TNoeudSolveur {
  int32_t d;
  uint8_t joueur, autre;
  int32_t hash;
  TPlateau& g = *F.goban;
  bool estracine;     // the root's side moves
  size_t ud;          // d, as an index
  bool limite;        // a depth limit is set
  int32_t D;          // that limit
  bool avanthorizon;  // tables and quick tests in use
  TListeCoords<82> liste;
  TCarte& marques;  // 1 to try, 2 tried, 3 refused, 4 quiet move put off
  int32_t drapeau = drapeaunormal;
  bool fuite = false;  // the generator found an escape
  // The loop over the moves.
  int32_t resultat = 0;
  bool essai = false;    // some move stood
  bool reporte = false;  // some quiet move waits for the second pass
  int32_t poses = 0;

  TNoeudSolveur(int32_t d_, uint8_t joueur_, uint8_t autre_, int32_t hash_)
      : d(d_),
        joueur(joueur_),
        autre(autre_),
        hash(hash_),
        estracine(joueur_ == F.racine),
        ud(static_cast<size_t>(d_)),
        limite(F.limite > 0),
        D(F.limite),
        avanthorizon(!limite || d_ < D - 2),
        marques(F.marques[static_cast<size_t>(d_)]) {}
};

// The moves: at the limit only whether a chain is in atari; one ply before it the moves of
// the horizon; two plies before it the moves before the horizon and a quick capture; else the
// full generator (at the root once more without the sure-capture shortcut).
int32_t generecoupsnoeud(TNoeudSolveur& n) {
  TPlateau& g = n.g;
  const int32_t d = n.d;
  if (n.limite && d >= n.D) return chaineenatari(g, n.autre) ? 1 : 0;
  if (n.limite && d == n.D - 1) {
    n.drapeau = generecoupshorizon(n.liste, g, n.joueur, n.autre);
    if (n.drapeau == drapeauprise) return n.estracine ? 1 : 0;
    if (n.drapeau != drapeaufuite) return 0;
  } else if (n.limite && d == n.D - 2) {
    n.drapeau = generecoupsavanthorizon(n.liste, g, n.autre);
    if (n.drapeau == drapeauprise) {
      if (d == 1 && n.estracine) F.coup = libertedelachaineenatari(g, n.autre);
      return n.estracine ? 1 : 0;
    }
    TPoint m{};
    if (capturerapide(n.liste, false, n.joueur, n.autre, g, d, 6, n.hash, m)) {
      if (d == 1) F.coup = m;
      return n.estracine ? 1 : 0;
    }
    if (n.liste.nombre() == 0) return 0;
  } else {
    n.drapeau = generecoups(true, F.anneaux, n.marques, n.liste, g, n.joueur, n.autre);
    if (n.drapeau == drapeauprisesure && d == 1) {
      // No capture point yet at the root: search it normally.
      n.marques = cartezero;
      n.drapeau = generecoups(false, F.anneaux, n.marques, n.liste, g, n.joueur, n.autre);
    }
  }
  return continuer;
}

// The root's filters: symmetric positions in the first plies; at the root the allowed moves,
// a single one of which is the least bad move.
int32_t filtreracine(TNoeudSolveur& n) {
  if (!F.filtreracine) return continuer;
  if (n.d <= 4) filtrepositionssymetriques(n.liste, n.g, n.joueur);
  if (n.d == 1) {
    filtrecoupsautorises(n.liste, *F.autorises, F.complet);
    if (n.liste.nombre() == 1) {
      F.moinsmauvais1 = n.liste[1];
      return 0;
    }
  }
  return continuer;
}

// A capture the generator found: won for the root's side (the root notes the liberty).
int32_t captureparlegenerateur(TNoeudSolveur& n) {
  if (n.drapeau != drapeauprise && n.drapeau != drapeauprisesure) return continuer;
  if (!n.estracine) return 0;
  if (n.d == 1) F.coup = libertedelachaineenatari(n.g, n.autre);
  return 1;
}

// The depth table: a move whose position is known good for the mover decides; known bad ones
// and moves into dead ends leave the list.
int32_t consultetable(TNoeudSolveur& n) {
  const size_t ud = n.ud;
  if (!(n.d >= 3 && n.d <= profondeurtablemax && F.nombres[ud] > 0 && n.avanthorizon))
    return continuer;
  const TTable& t = tablescalcul[ud];
  int32_t k = 0;
  for (int32_t j = 1; j <= n.liste.nombre(); ++j) {
    const TPoint p = n.liste[j];
    if (pointsansissue(n.g, n.joueur, p.x, p.y)) continue;
    int32_t h = n.hash;
    xorclepierre(h, p.x, p.y, n.joueur);
    const int32_t pos = chercheclecalcul(h, t, F.nombres[ud]);
    if (pos <= 0) {
      const bool bonpourjoueur = (-pos == 1) == n.estracine;
      if (!bonpourjoueur) continue;
      comptecoupure(F.coupures[ud], p);
      if (n.estracine) comptevictoire(n.d);
      return n.estracine ? 1 : 0;
    }
    n.liste[++k] = p;
  }
  compacte(n.liste, k);
  if (k == 0) return n.estracine ? 0 : 1;
  return continuer;
}

// A quick forced capture for the mover, away from the horizon and the last empty points.
int32_t captureforcee(TNoeudSolveur& n) {
  if (!(!n.fuite && n.d > 1 && n.avanthorizon)) return continuer;
  const int32_t budget = n.d < F.vides - 12 ? 6 : n.d < F.vides - 10 ? 2 : 0;
  TPoint m{};
  if (budget > 0 && capturerapide(n.liste, true, n.joueur, n.autre, n.g, n.d, budget, n.hash, m)) {
    if (!n.estracine) return 0;
    comptevictoire(n.d);
    return 1;
  }
  return continuer;
}

// In the full calculation, the opponent's moves that a root move already refuted two plies up
// leave the list; none left is a win for the root's side.
int32_t filtrerefutes(TNoeudSolveur& n) {
  if (!(F.complet && !n.fuite && !n.estracine && n.d != 2)) return continuer;
  filtrecoupsrefutes(n.liste, F.marques[n.ud - 2], n.g, F.racine);
  if (n.liste.nombre() == 0) return 1;
  n.marques = cartezero;
  for (int32_t j = 1; j <= n.liste.nombre(); ++j) n.marques[idx(n.liste[j])] = 1;
  return continuer;
}

// The refutation counters count under this node only; the longest pair of each depth is kept
// for the whole call, so a root move or a node is judged against the longest refutation met
// so far at its depth. The best refutation goes first; deeper tables too full are emptied;
// the killers and counters below are cleared.
void preparecoups(TNoeudSolveur& n) {
  const int32_t d = n.d;
  const size_t ud = n.ud;
  if (!n.estracine) F.compteurs[ud].fill(0);
  meilleurcoupentete(n.g, n.liste, F.coupures[ud]);
  if (d + 6 <= profondeurtablemax && F.nombres[ud + 6] > 4096) F.nombres[ud + 6] = 0;
  if (d + 4 <= profondeurtablemax && F.nombres[ud + 4] > 8192) F.nombres[ud + 4] = 0;
  F.tueurs[ud] = F.tueurs[ud + 1] = TPoint{};
  F.coupures[ud + 1] = cartezero;
}

// The value of the position after the move, from the depth table when it is in use.
int32_t valeurdufils(TNoeudSolveur& n, int32_t hfils) {
  if (n.avanthorizon && n.d >= 3 && n.d <= profondeurtablemax) {
    return resultatmemorise(tablescalcul[n.ud], F.nombres[n.ud], hfils,
                            [&] { return calcultoutrec(n.d + 1, n.autre, n.joueur, hfils); });
  }
  return calcultoutrec(n.d + 1, n.autre, n.joueur, hfils);
}

// What the child's value decides at the node: a win of the root's side ends a root node (the
// root itself keeps the least bad move), a refutation ends an opponent node; either may stop
// early when the local moves are exhausted.
int32_t juge(TNoeudSolveur& n, int32_t i, const TPoint& m, int32_t valeur) {
  const int32_t d = n.d;
  const size_t ud = n.ud;
  if (n.estracine) {
    if (valeur == 1) {
      comptevictoire(d);
      F.tueurs[ud] = m;
      comptecoupure(F.coupures[ud], m);
      if (d == 1) F.coup = m;
      return 1;
    }
    if (d == 1) {
      majpluslong(1, 1, 2);
      if ((*F.autorises)[idx(m)] && F.pluslongprofondeur[1] > F.profondeur1) {
        F.moinsmauvais1 = m;
        F.profondeur1 = F.pluslongprofondeur[1];
      }
    }
    if (d > 1 && !n.fuite && n.poses > F.essais &&
        filtrecoupslocaux(n.g, n.liste, i, F.coupsjoues[ud - 1], n.marques, n.autre))
      return 0;
  } else {
    if (valeur == 0) {
      ++F.compteurs[1][ud];
      F.tueurs[ud] = m;
      comptecoupure(F.coupures[ud], m);
      return 0;
    }
    majpluslong(d, d, d + 1);
    if (F.complet && d > F.p2 && !n.fuite && F.pluslongprofondeur[ud] - d > F.p3 &&
        n.poses > F.p1 &&
        filtrecoupslocaux(n.g, n.liste, i, F.coupsjoues[ud - 1], n.marques, F.racine))
      return 1;
  }
  return continuer;
}

// One move of the list: played, and then a capture decides at once, a suicide is marked, a
// self-atari counts as tried and lost, a quiet move is put off to the second pass; any other
// move is read and judged, and the killer found under it comes next.
int32_t essaiecoup(TNoeudSolveur& n, int32_t passe, int32_t i, const TInfoChaines& sauve) {
  TPlateau& g = n.g;
  const int32_t d = n.d;
  const size_t ud = n.ud;
  const TPoint m = n.liste[i];
  const int32_t im = idx(m);
  if (n.marques[im] != 1) return continuer;
  comptenoeud();
  if (F.complet && !F.reduit && (noeudsatarigo & (uint64_t{1} << 24))) {
    F.reduit = true;
    F.p1 = 0;
    F.essais = 4;
    F.p3 = 0;
  }
  if (d == 1) F.compteurs[1].fill(0);
  uint8_t prise = 0;
  jouecoupatarigo(prise, g, m.x, m.y, n.joueur, n.autre);
  n.marques[im] = 2;
  const bool pose = g[im] == n.joueur;
  if (prise) {
    if (pose) g[im] = vide;
    infochaines = sauve;
    F.tueurs[ud] = m;
    comptecoupure(F.coupures[ud], m);
    if (d == 1 && n.estracine) F.coup = m;
    return n.estracine ? 1 : 0;
  }
  if (!pose) {
    n.marques[im] = 3;
    return continuer;
  }
  if (infochaines[im].libertes == 1) {
    n.essai = true;
    ++n.poses;
    g[im] = vide;
    infochaines = sauve;
    n.resultat = n.estracine ? 0 : 1;
    return continuer;
  }
  // Quiet moves wait for a second pass behind the moves that threaten something.
  if (passe == 1 && !n.fuite && n.avanthorizon && !voisinenatari2(g, m.x, m.y, n.autre)) {
    const int32_t budget = d < F.vides - 16 ? 4 : d < F.vides - 14 ? 2 : 0;
    if (budget > 0) {
      TListeCoords<1> aucun;
      TPoint menace{};
      if (!capturerapide(aucun, false, n.joueur, n.autre, g, 0, budget, 0, menace)) {
        g[im] = vide;
        infochaines = sauve;
        n.marques[im] = 4;
        n.reporte = true;
        return continuer;
      }
    }
  }
  n.essai = true;
  ++n.poses;
  F.coupsjoues[ud] = m;
  int32_t hfils = n.hash;
  xorclepierre(hfils, m.x, m.y, n.joueur);
  const int32_t valeur = valeurdufils(n, hfils);
  g[im] = vide;
  infochaines = sauve;
  n.resultat = valeur;
  const int32_t decision = juge(n, i, m, valeur);
  if (decision != continuer) return decision;
  reordonnetueur(g, n.liste, i, F.tueurs[ud + 1], n.marques, troisissuesconvient, n.joueur);
  return continuer;
}

// The moves in two passes, the quiet ones put off to the second; the node's value when no
// move decided it.
int32_t essaiecoups(TNoeudSolveur& n) {
  const TInfoChaines sauve = infochaines;
  n.resultat = n.estracine ? 0 : 1;
  for (int32_t passe = 1; passe <= 2; ++passe) {
    if (passe == 2) {
      if (!n.reporte) break;
      for (int32_t j = 1; j <= n.liste.nombre(); ++j)
        if (n.marques[idx(n.liste[j])] == 4) n.marques[idx(n.liste[j])] = 1;
    }
    for (int32_t i = 1; i <= n.liste.nombre(); ++i) {
      const int32_t r = essaiecoup(n, passe, i, sauve);
      if (r != continuer) return r;
    }
  }
  return continuer;
}

// The solver's node: the value of the position for the root's side (1 won, 0 not), with
// `joueur` to move at depth d.
int32_t calcultoutrec(int32_t d, uint8_t joueur, uint8_t autre, int32_t hash) {
  if (abandonrecherche || d >= P) return 0;
  TNoeudSolveur n(d, joueur, autre, hash);
  n.marques = cartezero;

  int32_t r = generecoupsnoeud(n);
  if (r == continuer) r = filtreracine(n);
  if (r == continuer) r = captureparlegenerateur(n);
  if (r != continuer) return r;
  n.fuite = n.drapeau == drapeaufuite;
  r = consultetable(n);
  if (r != continuer) return r;
  for (int32_t j = 1; j <= n.liste.nombre(); ++j) n.marques[idx(n.liste[j])] = 1;
  if (n.liste.nombre() == 0) return n.estracine ? 0 : 1;
  r = captureforcee(n);
  if (r == continuer) r = filtrerefutes(n);
  if (r != continuer) return r;
  preparecoups(n);
  r = essaiecoups(n);
  if (r != continuer) return r;

  // No move stood: an escape is lost for the attacker; otherwise the mover passes.
  if (!n.essai) {
    if (n.fuite) return n.estracine ? 0 : 1;
    F.coupsjoues[n.ud] = TPoint{};
    return calcultoutrec(d + 1, autre, joueur, hash);
  }
  return n.resultat;
}

// The P1, P2, P3 of full mode by empty points and class.
void fixeelagage(int32_t vides, int32_t classe) {
  struct Ligne {
    int32_t jusqua;
    std::array<int32_t, 3> c7, c4;
  };
  static constexpr std::array<Ligne, 5> table{{{25, {4, 8, 12}, {3, 6, 10}},
                                               {36, {2, 4, 8}, {2, 2, 4}},
                                               {49, {0, 2, 6}, {0, 2, 4}},
                                               {64, {0, 2, 4}, {0, 2, 2}},
                                               {81, {0, 2, 2}, {0, 2, 0}}}};
  for (const Ligne& l : table)
    if (vides <= l.jusqua) {
      const auto& p = classe >= 7 ? l.c7 : l.c4;
      F.p1 = p[0];
      F.p2 = p[1];
      F.p3 = p[2];
      return;
    }
}

}  // namespace

bool chaineenatari(const TPlateau& g, uint8_t couleur) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (enatari(g, indice(x, y), couleur)) return true;
  return false;
}

bool capturerapide(TListe candidats, bool restreint, uint8_t couleur, uint8_t autre,
                   TPlateau& goban, int32_t decalage, int32_t budget, int32_t hash, TPoint& coup) {
  coup = TPoint{};
  Q.candidats = candidats;
  Q.restreint = restreint;
  Q.racine = couleur;
  Q.autre = autre;
  Q.goban = &goban;
  Q.decalage = decalage;
  Q.budget = budget;
  Q.anneaux = (taille() - 1) / 2;
  Q.gagne = false;
  Q.coup = TPoint{};
  Q.nombres.fill(0);
  Q.fuites.fill(0);
  Q.tueurs.fill(TPoint{});
  Q.coupsjoues.fill(TPoint{});
  capturerapiderec(1, couleur, autre, hash);
  coup = Q.coup;
  return Q.gagne;
}

void calcultout(const TCarte& autorises, int32_t& genre, int32_t limite, bool complet, bool bases,
                bool filtreracine, uint8_t couleurracine, uint8_t autrecouleur, TPlateau& goban,
                TPoint& coup) {
  F.autorises = &autorises;
  F.goban = &goban;
  F.limite = limite;
  F.complet = complet;
  F.bases = bases;
  F.filtreracine = filtreracine;
  F.racine = couleurracine;
  F.autre = autrecouleur;
  F.classe = configpartie.niveau;
  F.anneaux = (taille() - 1) / 2;
  F.nombres.fill(0);
  for (auto& ligne : F.compteurs) ligne.fill(0);
  F.pluslongnombre.fill(0);
  F.pluslongprofondeur.fill(0);
  F.tueurs.fill(TPoint{});
  F.coupsjoues.fill(TPoint{});
  for (TCarte& c : F.coupures) c = cartezero;
  F.moinsmauvais1 = F.moinsmauvais2 = TPoint{};
  F.profondeur1 = 0;
  F.reduit = false;
  F.essais = 8;
  F.p1 = F.p2 = F.p3 = 0;
  F.coup = TPoint{};
  coup = TPoint{};
  genre = calculrien;
  const int32_t n = taille();
  F.vides = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y)
      if (goban[indice(x, y)] == vide) ++F.vides;
  const int32_t E = F.vides;

  // Near the end (or on the boards the databases prove), first look for a sure win without
  // the full mode's pruning; its proven wins stay in the tables for the main search.
  if (complet && F.classe == 7 &&
      (E <= 26 ||
       (E <= 30 && bases && couleurracine == noir && classepositionatarigo(goban) == 1))) {
    F.complet = false;
    if (calcultoutrec(1, couleurracine, autrecouleur, 0) == 1 && F.coup.x != 0) {
      genre = calculgagne;
      coup = F.coup;
      return;
    }
    F.complet = true;
    F.coup = TPoint{};
    F.moinsmauvais2 = F.moinsmauvais1;
    for (int32_t t = 3; t <= profondeurtablemax; ++t) {
      TTable& table = tablescalcul[static_cast<size_t>(t)];
      int32_t& nt = F.nombres[static_cast<size_t>(t)];
      int32_t k = 0;
      for (int32_t j = 1; j <= nt; ++j)
        if (table[static_cast<size_t>(j)].resultat == 1)
          table[static_cast<size_t>(++k)] = table[static_cast<size_t>(j)];
      nt = k;
    }
  }
  if (F.complet) fixeelagage(E, F.classe);

  if (calcultoutrec(1, couleurracine, autrecouleur, 0) == 1) {
    genre = calculgagne;
    coup = F.coup;
  } else if (F.moinsmauvais2.x != 0) {
    genre = calculmoinsmauvais;
    coup = F.moinsmauvais2;
  } else if (F.moinsmauvais1.x != 0) {
    genre = calculmoinsmauvais;
    coup = F.moinsmauvais1;
  }
}

}  // namespace moteur
