// The connection readings of one and of two chains (see lectureconnexion.h).
//
// Both readings share one search. In the one-chain reading the target is the caller's map; in
// the two-chain reading it is the second chain's own map (B), built here, and every test that
// concerns the chain is also made for B. Each node keeps its listed map T, whose marks say how
// the node's moves went (1 listed or forbidden, 2 played without capture, 3 refused, 5 played
// with captures); the two nodes below read it to recognise a quiet move that already failed
// two plies earlier.

#include "engine/connection/lectureconnexion.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/hachage.h"
#include "engine/board/liens.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/connection/distances.h"
#include "engine/connection/etat.h"
#include "engine/connection/generateurs.h"
#include "engine/connection/outils.h"
#include "engine/connection/testslocaux.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/etat.h"
#include "engine/reading/tactique.h"

namespace moteur {

using connexion::libertes;
using connexion::voisinstable;

namespace {

constexpr int32_t connecte = 1000;      // the owner connects
constexpr int32_t profondeurpile = 20;  // the deepest depth the table keeps, and the search reads

// Listed-map marks of a node.
constexpr uint8_t marqueliste = 1;
constexpr uint8_t jouesanscapture = 2;
constexpr uint8_t refuse = 3;
constexpr uint8_t jouecapture = 5;

bool estpasse(const TPoint& p) { return p.x == 0; }
int32_t ind(const TPoint& p) { return indice(p.x, p.y); }

// One node of the search, kept by depth in static storage rather than on the stack.
struct TNoeud {
  TCarte listes{};  // T
  TListePlateau coups{};
  TListePlateau captures{};
  TCarte copiechaine{};
  TCarte copiecible{};
  TInfoChaines copieinfo{};
};

// The context of one reading, shared by every node.
struct TContexte {
  TPlateau* goban = nullptr;
  const TCarte* morts = nullptr;
  const TCarte* captures = nullptr;
  TCarte* cible = nullptr;  // the caller's target map, or `chaineb`
  int32_t mode = 0;
  TPoint a{}, b{};  // the chain's point; the second chain's (two-chain reading)
  TPoint koracine{};
  bool deuxchaines = false;
  uint8_t ami = noir, ennemi = blanc;
  int32_t profondeurmax = 4;

  TCarte distancecible{};   // to the target (to B)
  TCarte distancechaine{};  // to the chain (to A)
  TCarte somme{};
  TCarte chaine{};   // the chain's stones (A)
  TCarte chaineb{};  // B's stones, the target of the two-chain reading
  TCarte controle{};
  TListePlateau chemins{};   // the chain's path candidates
  TListePlateau cheminsb{};  // B's, towards A
  TListePlateau candidatsdistance{};
  TListePlateau coupantes{};
  TPoint contact{}, contactb{};

  std::array<TPoint, profondeurpile + 4> sequence{};
  std::array<TPoint, profondeurpile + 4> tueurs{};
  std::array<int32_t, profondeurpile + 1> comptes{};
  int32_t noeuds = 0;
  uint8_t tablesauvee = 0;
};

TContexte contexte;
std::array<TNoeud, profondeurpile + 1> pile;

// The chain's liberties satisfy `test`, and B's too in the two-chain reading.
template <class F>
bool chaquechaine(F&& test) {
  const TContexte& z = contexte;
  return test(libertes(z.a)) && (!z.deuxchaines || test(libertes(z.b)));
}
// The chain has exactly one liberty, or B has in the two-chain reading.
bool unechaineenatari() {
  return !chaquechaine([](int32_t l) { return l != 1; });
}

// More than one point apart in x or in y.
bool loin(const TPoint& m, const TPoint& p) {
  return std::abs(m.x - p.x) > 1 || std::abs(m.y - p.y) > 1;
}

// Puts (resultat, cle) at `index` of depth d's sorted entries, unless the block is full.
void stocke(int32_t d, int32_t index, int32_t resultat, int32_t cle) {
  int32_t& n = contexte.comptes[static_cast<size_t>(d)];
  if (n >= capacitetablepaires || index < 1 || index > n + 1) return;
  TTablePaires& table = tabletranspositionliaison[static_cast<size_t>(d - profondeurtablemin)];
  std::copy_backward(table.begin() + index, table.begin() + n + 1, table.begin() + n + 2);
  table[static_cast<size_t>(index)] = TPaire{resultat, cle};
  ++n;
}

// The table lookup of depth d: true and the stored result when found, else the insertion
// index in `insertion`.
bool cherche(int32_t d, int32_t cle, int32_t& resultat, int32_t& insertion) {
  const int32_t r = cherchepairetriee(cle, d, contexte.comptes[static_cast<size_t>(d)],
                                      tabletranspositionliaison);
  if (r <= 0) {
    resultat = -r;
    return true;
  }
  insertion = r;
  return false;
}

// The owner's generator of the chain on p, with the distance map towards the other side.
bool generateurproprio(TNoeud& f, const TPoint& p, const TCarte& distances) {
  const TPlateau& goban = *contexte.goban;
  if (libertes(p) <= 2)
    coupsconnexionchainefaible(goban, f.coups, f.listes, distances, p.x, p.y, 0);
  else
    coupsvoisinsfaiblesconnexion(goban, f.coups, f.listes, distances, p.x, p.y, 0);
  return f.coups.nombre() < 0;
}

void generateurennemi(TNoeud& f, const TPoint& p) {
  const TPlateau& goban = *contexte.goban;
  if (libertes(p) <= 2)
    coupscoupurechainefaible(goban, f.coups, f.listes, p.x, p.y, 0);
  else
    chainelibertesvoisinsunoudeux(goban, f.coups, f.listes, p.x, p.y, 0);
}

// The empty point n next to a stone of `carte` can be played by the owner: the owner's chain
// has room, or the point is no self-atari.
bool jouablepourlier(const TPoint& n, const TCarte& carte, int32_t libertesdelachaine) {
  const TContexte& z = contexte;
  const TPlateau& goban = *z.goban;
  const bool touche = voisinstable(
      n.x, n.y, [&](int32_t, int32_t, int32_t i) { return carte[i] == 1 && goban[i] == z.ami; });
  return touche && (libertesdelachaine > 2 || jouablesansatari(goban, z.ennemi, n.x, n.y));
}

// A contact liberty still open.
bool contactouvert(const TPoint& contact, const TCarte& carte, int32_t libertesdelachaine,
                   const TPoint& ko) {
  if (contact.x == 0 || contact == ko || (*contexte.goban)[ind(contact)] != vide) return false;
  return jouablepourlier(contact, carte, libertesdelachaine);
}

// An earlier owner's move m of the chain map `depart` left an empty neighbour (not the ko point)
// next to a stone of `arrivee` that the owner can play.
bool accroche(const TPoint& m, const TCarte& depart, const TCarte& arrivee,
              int32_t libertesdelachaine, const TPoint& ko) {
  const TPlateau& goban = *contexte.goban;
  if (estpasse(m) || depart[ind(m)] == 0) return false;
  return voisinstable(m.x, m.y, [&](int32_t nx, int32_t ny, int32_t i) {
    const TPoint n{nx, ny};
    return goban[i] == vide && !(n == ko) && jouablepourlier(n, arrivee, libertesdelachaine);
  });
}

// Appends e to the node's list, listed, when it is empty, not yet listed and passes the limit
// test (near the depth limit only moves next to the target, the chain or a chain in atari).
void ajoutecandidat(TNoeud& f, const TPoint& e, bool prochelimite, const TCarte& ciblelimite,
                    const TCarte& chainelimite) {
  const int32_t i = ind(e);
  if ((*contexte.goban)[i] != vide || f.listes[i] != 0) return;
  if (prochelimite && !voisinciblechaineouatari(ciblelimite, chainelimite, e.x, e.y)) return;
  f.listes[i] = marqueliste;
  f.coups.ajoute(e.x, e.y);
}

// Some stone that joined `carte` with the last move (not in `avant`) is linked to `autre`. The
// scan runs in index order, which is the board's scan order; eight points at a time are passed
// over where the map is empty or unchanged, which is almost everywhere (this runs at most owner
// moves of every connection search).
bool nouvellepierreliee(const TCarte& carte, const TCarte& avant, const TCarte& autre) {
  const TPlateau& goban = *contexte.goban;
  const int32_t n = taille();
  const auto nouvelle = [&](int32_t i) {
    if (carte[i] == 0 || avant[i] != 0) return false;
    const int32_t x = i / 19 + 1, y = i % 19 + 1;
    return x <= n && y <= n && pionlieaunemarque2(goban, autre, x, y) != 0;
  };
  constexpr int32_t bloc = 8;
  constexpr int32_t blocs = 361 / bloc;
  for (int32_t k = 0; k < blocs; ++k) {
    uint64_t mot, motavant;
    std::memcpy(&mot, carte.data() + k * bloc, bloc);
    std::memcpy(&motavant, avant.data() + k * bloc, bloc);
    if (mot == 0 || mot == motavant) continue;
    for (int32_t i = k * bloc; i < (k + 1) * bloc; ++i)
      if (nouvelle(i)) return true;
  }
  for (int32_t i = blocs * bloc; i < 361; ++i)
    if (nouvelle(i)) return true;
  return false;
}

// The capture/escape reading at the readings' usual depth and width.
bool prenable(const TPoint& p, uint8_t couleur, const TPoint& ko) {
  return lecturetactique(*contexte.goban, p.x, p.y, profondeurlecture - 1, largeurlecture + 2,
                         couleur, ko);
}

// Rules after an owner's move m: true when they settle it, with the result in `resultat`.
bool reglesproprio(const TNoeud& f, const TPoint& m, bool captures, const TPoint& nouveauko,
                   int32_t d, bool calme, const TCarte* p2, int32_t& resultat) {
  TContexte& z = contexte;
  TPlateau& goban = *z.goban;
  const TCarte& cible = *z.cible;
  const int32_t im = ind(m);
  const auto regle = [&](int32_t r) {
    resultat = r;
    return true;
  };

  if (unechaineenatari()) return regle(0);
  // A connection that needs a ko never counts.
  if (nouveauko.x != 0 && autoriselectureliaison != 0) return regle(0);
  if (z.chaine[im] != 0) {
    if (cible[im] != 0) return regle(connecte);
    if (nouvellepierreliee(z.chaine, f.copiechaine, cible)) return regle(connecte);
  }
  if (z.deuxchaines && cible[im] != 0 && nouvellepierreliee(cible, f.copiecible, z.chaine))
    return regle(connecte);
  // The same quiet move failed two plies earlier.
  if (calme && (*p2)[im] == jouesanscapture && !captures && loin(m, z.sequence[d - 1]) &&
      !voisinaunoudeuxlibertes(goban, f.copieinfo, m.x, m.y))
    return regle(0);

  if (d == 2) {
    // The cutting chains found before the search: one taken (or takeable) connects.
    z.controle = cartezero;
    for (int32_t k = 1; k <= z.coupantes.nombre(); ++k) {
      const TPoint e = z.coupantes[k];
      if (z.controle[ind(e)] != 0) continue;
      if (goban[ind(e)] == vide || prenable(e, z.ami, nouveauko)) return regle(connecte);
      if (k < z.coupantes.nombre()) marquelachaine(goban, z.controle, e.x, e.y, 0);
    }
    // The enemy's first move cut with an isolated stone that the owner can take.
    const TPoint m1 = z.sequence[1];
    if (!estpasse(m1)) {
      const int32_t i1 = ind(m1);
      if (infochaines[i1].pierres != 1 && z.controle[i1] == 0 && goban[i1] == z.ennemi &&
          pierrecoupanteisolee(goban, z.chaine, cible, *z.morts, *z.captures, m1.x, m1.y) &&
          prenable(m1, z.ami, nouveauko))
        return regle(connecte);
    }
    return false;
  }

  // A weak enemy chain next to the move that touches both sides and can be taken connects.
  bool premier = true;
  return voisinstable(m.x, m.y, [&](int32_t nx, int32_t ny, int32_t i) {
    if (goban[i] != z.ennemi || libertes(i) > 2) return false;
    if (premier) {
      z.controle = cartezero;
      premier = false;
    }
    if (z.controle[i] != 0) return false;
    int32_t contact = 0;
    contactschaineennemie(goban, z.controle, cible, z.chaine, nx, ny, 0, contact);
    if (contact != 3) return false;
    const bool pris = d <= 4 ? lecturetactique(goban, nx, ny, 8, 3, z.ami, nouveauko)
                             : lecturetactique(goban, nx, ny, 4, 2, z.ami, nouveauko);
    return pris && regle(connecte);
  });
}

// Rules after an enemy's move m (maybe the pass).
bool reglesennemi(const TNoeud& f, const TPoint& m, bool captures, const TPoint& nouveauko,
                  int32_t d, bool calme, const TCarte* p2, int32_t& resultat) {
  TContexte& z = contexte;
  TPlateau& goban = *z.goban;
  if (goban[ind(z.a)] == vide || (z.deuxchaines && goban[ind(z.b)] == vide)) {
    resultat = 0;
    return true;
  }
  if (estpasse(m)) return false;
  const int32_t im = ind(m);
  // The same quiet cut failed two plies earlier.
  const bool dejarate = calme && (*p2)[im] == jouesanscapture && !captures &&
                        chaquechaine([](int32_t l) { return l > 1; }) &&
                        loin(m, z.sequence[d - 1]) &&
                        !voisinaunoudeuxlibertes(goban, f.copieinfo, m.x, m.y);
  // The cutting stone is lost: in atari, or short of liberties and taken by the owner.
  const bool perdue = !captures && libertes(im) <= 2 &&
                      (libertes(im) == 1 ||
                       (coupantesanscontreattaque(z.chaine, *z.cible, goban, z.ami, m.x, m.y) &&
                        lecturetactique(goban, m.x, m.y, 4, 2, z.ennemi, nouveauko)));
  if (dejarate || perdue) {
    resultat = connecte;
    return true;
  }
  return false;
}

// One node at depth d: c1 moves, c2 answers; p1 and p2 are the listed maps of the two nodes
// above. `resultat` gets 1000 when the owner connects against every cut, else 0.
void rechercheconnexion(const TCarte* p1, const TCarte* p2, int32_t& resultat, uint8_t c1,
                        uint8_t c2, int32_t extension, int32_t d, const TPoint& ko, int32_t cle) {
  TContexte& z = contexte;
  if (abandonrecherche != 0 || d > profondeurpile) {
    resultat = 0;
    return;
  }
  TPlateau& goban = *z.goban;
  TCarte& cible = *z.cible;
  TCarte& chaine = z.chaine;
  TNoeud& f = pile[static_cast<size_t>(d)];
  const bool proprio = c1 == z.ami;
  const int32_t lim = z.profondeurmax + extension;

  // Quiet: the last two moves of the line were plain moves that captured nothing.
  bool calme = false;
  if (d >= 6) {
    const auto simple = [](const TCarte* t, const TPoint& m) {
      return !estpasse(m) && (*t)[ind(m)] == jouesanscapture;
    };
    const TPoint m1 = z.sequence[static_cast<size_t>(d - 1)];
    const TPoint m2 = z.sequence[static_cast<size_t>(d - 2)];
    if (proprio)
      calme = (chaquechaine([](int32_t l) { return l >= 2; }) || d >= z.profondeurmax - 2) &&
              simple(p2, m2) && simple(p1, m1);
    else
      calme = (estpasse(m2) || simple(p2, m2)) && simple(p1, m1);
  }

  f.listes = cartezero;
  f.coups.vide();
  f.copiechaine = chaine;
  f.copiecible = cible;
  const auto regle = [&](int32_t r) { resultat = r; };

  if (proprio) {
    if (ko.x != 0) {
      // The owner may not retake the ko: its point and the enemy stone in atari beside it
      // are out of the node's moves.
      f.listes[ind(ko)] = marqueliste;
      voisinstable(ko.x, ko.y, [&](int32_t nx, int32_t ny, int32_t i) {
        if (goban[i] != z.ennemi || libertes(i) != 1) return false;
        marquelachaine(goban, f.listes, nx, ny, 0);
        return true;
      });
    }
    if (generateurproprio(f, z.a, z.distancecible) ||
        (z.deuxchaines && generateurproprio(f, z.b, z.distancechaine)))
      return regle(connecte);
    if (contactouvert(z.contact, cible, libertes(z.a), ko) ||
        (z.deuxchaines && contactouvert(z.contactb, cible, libertes(z.b), ko)))
      return regle(connecte);
    for (int32_t k = 2; k <= d - 2; k += 2) {
      const TPoint m = z.sequence[static_cast<size_t>(k)];
      if (accroche(m, chaine, cible, libertes(z.a), ko) ||
          (z.deuxchaines && accroche(m, cible, chaine, libertes(z.b), ko)))
        return regle(connecte);
    }
  } else {
    if (ko.x != 0) f.listes[ind(ko)] = marqueliste;
    generateurennemi(f, z.a);
    if (z.deuxchaines) generateurennemi(f, z.b);
  }

  // The liberties of the weak chains the line has played.
  for (int32_t k = 1; k <= d - 1; ++k) {
    const TPoint m = z.sequence[static_cast<size_t>(k)];
    if (!estpasse(m) && goban[ind(m)] != vide && libertes(m) <= 2)
      listelibertesdelachaine(goban, f.coups, f.listes, m.x, m.y, 0);
  }

  // Near the depth limit only moves next to the target, the chain or a chain in atari; at the
  // limit itself the one-chain reading drops the target.
  const bool prochelimite = d >= lim - 2;
  const bool horizon = d == lim;
  const TCarte& ciblelimite = horizon && !z.deuxchaines ? cartezero : cible;
  if (prochelimite) {
    int32_t gardes = 0;
    for (int32_t k = 1; k <= f.coups.nombre(); ++k) {
      const TPoint e = f.coups[k];
      if (voisinciblechaineouatari(ciblelimite, chaine, e.x, e.y))
        f.coups[++gardes] = e;
      else
        f.listes[ind(e)] = 0;
    }
    f.coups[0].x = gardes;
  }

  for (int32_t k = 1; k <= z.chemins.nombre(); ++k)
    ajoutecandidat(f, z.chemins[k], prochelimite, horizon ? cartezero : cible, chaine);
  if (z.deuxchaines)
    for (int32_t k = 1; k <= z.cheminsb.nombre(); ++k)
      ajoutecandidat(f, z.cheminsb[k], prochelimite, horizon ? cartezero : chaine, cible);

  if (proprio && d < z.profondeurmax &&
      connexionenuncoup(goban, z.ami, z.ennemi, cible, chaine, f.coups, z.candidatsdistance, z.a.x,
                        z.a.y, d))
    return regle(connecte);

  for (int32_t k = 1; k <= z.candidatsdistance.nombre(); ++k) {
    const TPoint e = z.candidatsdistance[k];
    if (z.somme[ind(e)] <= 6 || presdechaineetcible(goban, cible, chaine, e.x, e.y))
      ajoutecandidat(f, e, prochelimite, ciblelimite, chaine);
  }

  const TPoint tueursauve = z.tueurs[static_cast<size_t>(d)];
  if (f.coups.nombre() > 1 &&
      (d >= z.profondeurmax - 2 || chaquechaine([](int32_t l) { return l > 1; })) &&
      tueursauve.x != 0 && f.listes[ind(tueursauve)] == marqueliste)
    coupentete(goban, tueursauve, f.coups, 1);

  if (proprio && f.coups.nombre() == 0) return regle(0);
  if (!proprio) f.coups.ajoute(0, 0);  // the cutter may pass

  if (ko.x != 0) xorclepoint(cle, ko.x, ko.y);
  const int32_t clesauvee = cle;
  int32_t essais = 0;
  int32_t dernier = 0;
  f.copieinfo = infochaines;
  for (int32_t k : {d, d + 1, d + 3}) z.tueurs[static_cast<size_t>(k)] = TPoint{};

  for (int32_t i = 1; i <= f.coups.nombre(); ++i) {
    ++z.noeuds;
    if (proprio && z.noeuds > budgetconnexion) {
      tablelectureactive = 0;
      const int32_t n = f.coups.nombre();
      if (n > i && n > 5) {
        for (int32_t k = i + 1; k <= n; ++k) f.listes[ind(f.coups[k])] = 0;
        f.coups[0].x = 5;
      }
      if (i == 1)
        bilanconnexion.largeurapresbudget =
            std::max(bilanconnexion.largeurapresbudget, f.coups.nombre());
    }

    const TPoint m = f.coups[i];
    const bool passe = estpasse(m);
    const int32_t im = passe ? 0 : ind(m);
    int32_t r = 0;
    {
      // The move stands until the end of this block; the table comes back from the node's
      // copy. A pass plays nothing.
      const TCoupDessai coup(f.captures, goban, m.x, m.y, c1, c2, &f.copieinfo);
      if (!passe && !coup.pose()) {
        z.sequence[static_cast<size_t>(d)] = TPoint{};
        f.listes[im] = refuse;
        continue;
      }
      z.sequence[static_cast<size_t>(d)] = m;
      ++essais;
      const bool prend = f.captures.nombre() > 0;
      int32_t extensioncoup = extension;

      if (!passe) {
        if (proprio)
          // The move joins whichever side its own neighbours belong to (both, when it links).
          voisinstable(m.x, m.y, [&](int32_t, int32_t, int32_t i) {
            if (goban[i] != z.ami) return false;
            if (chaine[i] != 0 && chaine[im] == 0)
              marquelachaine(goban, chaine, m.x, m.y, 0);
            else if (cible[i] != 0 && cible[im] == 0)
              marquelachaine(goban, cible, m.x, m.y, 0);
            return false;
          });
        if (!prend) {
          f.listes[im] = jouesanscapture;
        } else {
          if (!z.deuxchaines)
            for (int32_t k = 1; k <= f.captures.nombre(); ++k) cible[ind(f.captures[k])] = 0;
          f.listes[im] = jouecapture;
          if (proprio) {
            etendciblecaptures(goban, cible, f.captures, z.ami);
            if (z.deuxchaines) etendciblecaptures(goban, chaine, f.captures, z.ami);
            // Taking the cutter's last stone while gaining room earns the line two more plies.
            const TPoint precedent = z.sequence[static_cast<size_t>(d - 1)];
            if (libertes(im) > 2 && !estpasse(precedent) && goban[ind(precedent)] == vide &&
                extension <= 4)
              extensioncoup = extension + 2;
          }
        }
      }

      TPoint nouveauko{};
      if (!passe && f.captures.nombre() == 1 && libertes(im) == 1 && infochaines[im].pierres == 1)
        nouveauko = f.captures[1];

      int32_t clecoup = clesauvee;
      if (!passe) {
        xorclepierre(clecoup, m.x, m.y, c1);
        for (int32_t k = 1; k <= f.captures.nombre(); ++k)
          xorclepierre(clecoup, f.captures[k].x, f.captures[k].y, c2);
        if (nouveauko.x != 0) xorclepoint(clecoup, nouveauko.x, nouveauko.y);
      }

      int32_t insertion = 0;
      const bool trouve = d >= 3 && d <= 5 && cherche(d, clecoup, r, insertion);
      if (!trouve) {
        const bool tranche = proprio ? reglesproprio(f, m, prend, nouveauko, d, calme, p2, r)
                                     : reglesennemi(f, m, prend, nouveauko, d, calme, p2, r);
        if (!tranche) {
          if (d >= lim)
            r = 0;
          else if (!(d >= 6 && d <= profondeurpile && cherche(d, clecoup, r, insertion)))
            rechercheconnexion(&f.listes, p1, r, c2, c1, extensioncoup, d + 1, nouveauko, clecoup);
        }
      }
      if (insertion > 0) stocke(d, insertion, r, clecoup);

      if (!passe) {
        // Only the owner's moves grow the maps; captures shrink (one chain) or grow the target.
        if (proprio && (chaine[im] != 0 || (z.deuxchaines && prend))) chaine = f.copiechaine;
        const bool ciblechangee = z.deuxchaines ? proprio && (cible[im] != 0 || prend)
                                                : (proprio && cible[im] != 0) || prend;
        if (ciblechangee) cible = f.copiecible;
      }
    }

    dernier = r;
    if ((proprio && r == connecte) || (!proprio && r == 0)) {
      z.tueurs[static_cast<size_t>(d)] = m;
      return regle(r);
    }

    // While the table is on, the refutations found one ply deeper come back as moves here.
    if (tablelectureactive != 0 && d <= 2) {
      const TPoint refutation = z.tueurs[static_cast<size_t>(d + 1)];
      const auto ajoute = [&](const TPoint& p) {
        if (goban[ind(p)] != vide || f.listes[ind(p)] != 0) return;
        f.listes[ind(p)] = marqueliste;
        f.coups.ajoute(p.x, p.y);
      };
      if (refutation.x != 0) ajoute(refutation);
      const TPoint m1 = z.sequence[1];
      if (d == 2 && !estpasse(m1))
        voisinstable(m1.x, m1.y, [&](int32_t nx, int32_t ny, int32_t) {
          ajoute(TPoint{nx, ny});
          return false;
        });
    }

    // The next move: a refutation of this depth or of two plies deeper, or the node's killer.
    if (i <= f.coups.nombre() - 2) {
      const std::array<std::pair<TPoint, bool>, 3> suivants = {
          std::pair{z.tueurs[static_cast<size_t>(d + 1)], true},
          std::pair{z.tueurs[static_cast<size_t>(d + 3)], true}, std::pair{tueursauve, false}};
      for (const auto& [p, saufko] : suivants) {
        if (p.x == 0 || (saufko && p == ko) || f.listes[ind(p)] != marqueliste) continue;
        coupentete(goban, p, f.coups, i + 1);
        break;
      }
    }
  }

  if (essais == 0) {
    ++z.noeuds;
    dernier = 0;
  }
  resultat = dernier;
}

// Step 4 of both readings: the reading's own context, counts and killers from zero.
void preparecontexte(TPlateau& goban, const TCarte& morts, const TCarte& captures, TCarte& cible,
                     int32_t mode, const TPoint& a, const TPoint& b, bool deuxchaines) {
  TContexte& z = contexte;
  z.goban = &goban;
  z.morts = &morts;
  z.captures = &captures;
  z.cible = &cible;
  z.mode = mode;
  z.a = a;
  z.b = b;
  z.deuxchaines = deuxchaines;
  z.comptes.fill(0);
  z.noeuds = 0;
  z.tueurs.fill(TPoint{});
  z.sequence.fill(TPoint{});
  z.tablesauvee = tablelectureactive;
  z.ami = goban[ind(a)];
  z.ennemi = connexion::autrecouleur(z.ami);
  z.contact = TPoint{};
  z.contactb = TPoint{};
  z.chemins.vide();
  z.cheminsb.vide();
}

// The liberty of `libertesdelachaine` that touches the other side (distance 2) becomes the
// contact liberty; true when there are two: two ways to connect.
bool deuxcontacts(const TListePlateau& libertesdelachaine, const TCarte& distances,
                  TPoint& contact) {
  for (int32_t k = 1; k <= libertesdelachaine.nombre(); ++k) {
    const TPoint l = libertesdelachaine[k];
    if (distances[ind(l)] != 2) continue;
    if (contact.x != 0) return true;
    contact = l;
  }
  return false;
}

// A chain stone other than the chain's point is linked to the target, or a dead stone touches
// both sides.
bool lienimmediat() {
  const TContexte& z = contexte;
  const TPlateau& goban = *z.goban;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (TPoint{x, y} == z.a) continue;
      if (z.chaine[p] != 0) {
        if (pionlieaunemarque2(goban, *z.cible, x, y) != 0) return true;
      } else if ((*z.morts)[p] != 0 && z.distancecible[p] == 2 && z.distancechaine[p] == 2) {
        return true;
      }
    }
  return false;
}

// Steps 11 to 15 of both readings: the distance candidates and cutting chains, then the search.
uint8_t lancerecherche() {
  TContexte& z = contexte;
  TPlateau& goban = *z.goban;
  const int32_t n = taille();
  z.controle = cartezero;
  z.somme = cartezero;
  z.candidatsdistance.vide();
  z.coupantes.vide();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t p = indice(x, y);
      if (z.distancecible[p] == 0 || z.distancechaine[p] == 0) continue;
      const int32_t somme = z.distancecible[p] + z.distancechaine[p];
      z.somme[p] = static_cast<uint8_t>(somme);
      if (somme > 7) continue;
      if (goban[p] == vide) {
        z.candidatsdistance.ajoute(x, y);
      } else if (goban[p] == z.ennemi && z.controle[p] == 0 && somme == 4) {
        // An enemy chain touching both sides: is it capturable, the owner moving first?
        marquelachaine(goban, z.controle, x, y, 0);
        const bool prise =
            z.mode == 2 ? (*z.captures)[p] != 0 : prenable(TPoint{x, y}, z.ennemi, coupnul);
        if (prise) z.coupantes.ajoute(x, y);
      }
    }
  z.profondeurmax = profondeurmaxconnexion();
  int32_t resultat = 0;
  rechercheconnexion(nullptr, nullptr, resultat, z.ennemi, z.ami, 0, 1, z.koracine, 0);
  if (z.noeuds > budgetconnexion) {
    tablelectureactive = z.tablesauvee;
    lectureconnexionfaite = 1;
  }
  bilanconnexion.noeuds = z.noeuds;
  return resultat == connecte ? 1 : 0;
}

bool surleplateau(int32_t x, int32_t y) {
  return x >= 1 && x <= taille() && y >= 1 && y <= taille();
}

}  // namespace

int32_t profondeurmaxconnexion() {
  int32_t p = std::max(profondeurrecherche - 2, 4);
  if (p % 2 != 0) --p;
  return p;
}

uint8_t lectureconnexion(TPlateau& goban, const TCarte& morts, const TCarte& captures,
                         TCarte& cible, int32_t mode, int32_t x, int32_t y, const TPoint& ko) {
  bilanconnexion = TBilanConnexion{};
  if (!surleplateau(x, y) || goban[indice(x, y)] == vide) return 0;
  const int32_t ia = indice(x, y);
  if (morts[ia] != 0) return 0;
  if (niveaureel <= 3) return pionlieaunemarque2(goban, cible, x, y);
  if (pionlieaunemarque2(goban, cible, x, y) != 0) return 1;

  TContexte& z = contexte;
  preparecontexte(goban, morts, captures, cible, mode, TPoint{x, y}, TPoint{}, false);
  z.koracine = ko;
  cartedistancesconnexion(goban, morts, cible, z.distancecible, z.ennemi);
  candidatschemin(goban, cible, z.chemins, z.ami, z.ennemi, x, y);
  if (z.chemins.nombre() == 0 && z.distancecible[ia] == 0) return 0;
  if (z.distancecible[ia] == 2) return 1;

  // The chain map holds the chain's stones only; its liberties are listed on the way.
  static TListePlateau libertesdelachaine;
  libertesdelachaine.vide();
  z.chaine = cartezero;
  listelibertesdelachaine(goban, libertesdelachaine, z.chaine, x, y, 0);
  for (int32_t k = 1; k <= libertesdelachaine.nombre(); ++k)
    z.chaine[ind(libertesdelachaine[k])] = 0;
  if (deuxcontacts(libertesdelachaine, z.distancecible, z.contact)) return 1;

  cartedistancesconnexion(goban, morts, z.chaine, z.distancechaine, z.ennemi);
  if (lienimmediat()) return 1;
  return lancerecherche();
}

uint8_t lectureconnexiondeuxchaines(TPlateau& goban, const TCarte& morts, const TCarte& captures,
                                    int32_t mode, int32_t x, int32_t y, int32_t x2, int32_t y2,
                                    const TPoint& ko) {
  bilanconnexion = TBilanConnexion{};
  if (!surleplateau(x, y) || !surleplateau(x2, y2)) return 0;
  const int32_t ia = indice(x, y), ib = indice(x2, y2);
  if (goban[ia] == vide || goban[ib] != goban[ia]) return 0;
  if (morts[ia] != 0 || morts[ib] != 0) return 0;

  TContexte& z = contexte;
  static TListePlateau libertesa, libertesb;
  libertesa.vide();
  libertesb.vide();
  // B's map holds B's stones and liberties for the static tests, its stones alone afterwards.
  z.chaineb = cartezero;
  listelibertesdelachaine(goban, libertesb, z.chaineb, x2, y2, 0);
  if (z.chaineb[ia] != 0) return 1;
  if (niveaureel <= 3) return pionlieaunemarque2(goban, z.chaineb, x, y);
  if (pionlieaunemarque2(goban, z.chaineb, x, y) != 0) return 1;
  z.chaine = cartezero;
  listelibertesdelachaine(goban, libertesa, z.chaine, x, y, 0);
  for (int32_t k = 1; k <= libertesa.nombre(); ++k) z.chaine[ind(libertesa[k])] = 0;
  for (int32_t k = 1; k <= libertesb.nombre(); ++k) z.chaineb[ind(libertesb[k])] = 0;

  preparecontexte(goban, morts, captures, z.chaineb, mode, TPoint{x, y}, TPoint{x2, y2}, true);
  z.koracine = ko;
  cartedistancesconnexion(goban, morts, z.chaineb, z.distancecible, z.ennemi);
  cartedistancesconnexion(goban, morts, z.chaine, z.distancechaine, z.ennemi);
  candidatschemin(goban, z.chaineb, z.chemins, z.ami, z.ennemi, x, y);
  if (z.chemins.nombre() == 0 && z.distancecible[ia] == 0) return 0;
  if (z.distancecible[ia] == 2) return 1;
  candidatschemin(goban, z.chaine, z.cheminsb, z.ami, z.ennemi, x2, y2);
  if (z.cheminsb.nombre() == 0 && z.distancechaine[ib] == 0) return 0;
  if (z.distancechaine[ib] == 2) return 1;
  if (deuxcontacts(libertesa, z.distancecible, z.contact)) return 1;
  if (deuxcontacts(libertesb, z.distancechaine, z.contactb)) return 1;
  if (lienimmediat()) return 1;
  return lancerecherche();
}

bool testconnexionchaine(const TCarte& carte, int32_t x, int32_t y) {
  if (!surleplateau(x, y)) return false;
  const TCarteEntiers& drapeaux = analysesparpointordi[indice(x, y)].cartedrapeaux;
  const int32_t n = taille();
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py)
      if (carte[indice(px, py)] != 0 && (drapeaux[indice(px, py)] & 0x20) != 0) return true;
  return false;
}

}  // namespace moteur
