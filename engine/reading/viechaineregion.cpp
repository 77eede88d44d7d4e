// The life search of one undecided chain inside its region (the whole-board group life pass,
// statutgroupes.cpp). The region is the chain with the undecided and dead stones and the empty
// points around it, plus the liberties of the weak chains it touches; every empty point of it
// is a candidate. The defender (the chain's colour) tries to keep its chain out of atari and
// to capture an undecided attacker chain (list B); the attacker tries to capture the target or
// another undecided defender chain (list A). A ply stops at the first move that reaches its
// mover's goal; the liberty counts of the depth table stop a side that cannot empty the
// target in time.

#include <algorithm>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/hachage.h"
#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/trace.h"
#include "engine/board/verification.h"
#include "engine/reading/coupentete.h"
#include "engine/reading/decisionvie.h"
#include "engine/reading/etat.h"
#include "engine/reading/statutgroupes.h"

namespace moteur {

namespace {

// The region limits by level: at most 16 empty points, so a maximum depth of at most 16,
// which passes and recaptures may take 6 further.
inline constexpr int32_t limitechainemax = 16;
inline constexpr int32_t profondeurchainemax = limitechainemax + 6;
// Per-depth slots: depth 1..profondeurchainemax, and the killer of one depth below.
inline constexpr int32_t tailleprofondeurs = profondeurchainemax + 2;
// The transposition tables serve depths 3 to 20; deeper plies neither look up nor store.
inline constexpr int32_t profondeurtablemax = 20;

inline bool estpoint(const TPoint& p) { return p.x != 0; }
inline int32_t ind(const TPoint& p) { return indice(p.x, p.y); }
inline uint8_t libertes(const TPoint& p) { return infochaines[ind(p)].libertes; }

int32_t limitechaine() {
  if (niveaureel <= 2) return 4;
  if (niveaureel <= 4) return 12;
  if (niveaureel <= 6) return 14;
  return limitechainemax;
}

struct TRechercheChaine {
  TPlateau* goban = nullptr;
  const TCarteEntiers* statuts = nullptr;
  TPoint cible;
  uint8_t defenseur = 0, attaquant = 0;
  TListePlateau region;
  TCarte V{};
  TListePlateau listeA;  // the defender's other undecided chains of the region
  TListePlateau listeB;  // the attacker's undecided chains of the region
  TCarte poids{};        // W2: stone counts of the settled chains, on one stone each
  bool drapeaupoids = false;
  int32_t seuilcapture = 0;
  std::array<int32_t, 41> tableprofondeur{};
  int32_t profondeurmax = 0, base = 0, plafond = 0;
  std::array<TPoint, tailleprofondeurs> tueurs{};
  std::array<TPoint, tailleprofondeurs> coups{};
  std::array<int32_t, profondeurtablemax + 1> entrees{};
  int32_t noeuds = 0;
};

bool pierreseule(const TPlateau& goban, const TPoint& p) {
  const uint8_t c = goban[ind(p)];
  const TListeVoisins& v = tablevoisins[ind(p)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (goban[ind(v[k])] == c) return false;
  return true;
}

// Some chain of the list still stands in atari.
bool chaineenatari(const TPlateau& goban, const TListePlateau& liste, uint8_t couleur) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (goban[ind(liste[k])] == couleur && libertes(liste[k]) == 1) return true;
  return false;
}

// Some chain of the list was taken.
bool chaineprise(const TPlateau& goban, const TListePlateau& liste, uint8_t couleur) {
  for (int32_t k = 1; k <= liste.nombre(); ++k)
    if (goban[ind(liste[k])] != couleur) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Region.

bool zonechaineregionrec(TRechercheChaine& r, int32_t x, int32_t y, int32_t depuis, int32_t limite,
                         int32_t& vides) {
  const TPlateau& goban = *r.goban;
  const int32_t i = indice(x, y);
  r.V[i] = 1;
  r.region.ajoute(x, y);
  if (goban[i] == vide && ++vides > limite) return true;
  return pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t j = indice(nx, ny);
    if (r.V[j] != 0) return false;
    if (goban[j] != vide && (*r.statuts)[j] >= 0 && pionsmorts[j] == 0) return false;
    return zonechaineregionrec(r, nx, ny, d, limite, vides);
  });
}

// False when the region holds more than `limite` empty points. `vides` := their number.
bool zonechaineregion(TRechercheChaine& r, int32_t limite, int32_t& vides) {
  vides = 0;
  return !zonechaineregionrec(r, r.cible.x, r.cible.y, 0, limite, vides);
}

// Whether, once the chain on p is filled and taken by the other colour, the filling side's
// stones around it would live. A chain whose capture would not save them changes nothing
// and is dropped from its list.
bool chainecomptee(const TRechercheChaine& r, const TPoint& p) {
  TPlateau copie = *r.goban;
  const TInfoChaines entree = infochaines;
  const uint8_t couleur = copie[ind(p)];
  const uint8_t remplisseur = couleur == blanc ? noir : blanc;
  TListePlateau libertesliste;
  TCarte vus = cartezero;
  listelibertesdelachaine(copie, libertesliste, vus, p.x, p.y, 0);
  TListeChaine prises;
  auto remplit = [&] {
    for (int32_t k = 1; k <= libertesliste.nombre(); ++k)
      jouecoupmajlibertes(prises, copie, libertesliste[k].x, libertesliste[k].y, remplisseur,
                          couleur);
  };
  remplit();
  remplit();
  if (copie[ind(p)] == couleur) {
    enlevechaineetrendlibertes(copie, couleur, remplisseur, p.x, p.y);
    remplit();
  }
  bool garde = true;
  if (copie[ind(p)] != couleur)
    garde = decisionviesansmarque(*r.statuts, libertesliste, 0, copie, remplisseur, couleur,
                                  remplisseur, p.x, p.y);
  infochaines = entree;
  return garde;
}

// Lists A and B and the weights W2.
void analysechainesregion(TRechercheChaine& r) {
  const TPlateau& goban = *r.goban;
  TCarte vues = cartezero;
  marquelachaine(goban, vues, r.cible.x, r.cible.y, 0);
  for (int32_t k = 1; k <= r.region.nombre(); ++k) {
    const TPoint p = r.region[k];
    const int32_t i = ind(p);
    if (goban[i] == vide || vues[i] != 0) continue;
    int32_t pierres = 0;
    comptepierreschaine(pierres, goban, vues, p.x, p.y, 0);
    if ((*r.statuts)[i] < 0) {
      (goban[i] == r.defenseur ? r.listeA : r.listeB).ajoute(p.x, p.y);
    } else {
      r.poids[i] = static_cast<uint8_t>(std::min(pierres, 255));
      r.drapeaupoids = true;
    }
  }
  if (r.listeA.nombre() == 0 && r.listeB.nombre() == 0) return;
  bool retiree = false;
  auto trie = [&](TListePlateau& liste) {
    TListePlateau gardees;
    for (int32_t k = 1; k <= liste.nombre(); ++k) {
      const TPoint p = liste[k];
      if (chainecomptee(r, p)) {
        gardees.ajoute(p.x, p.y);
      } else {
        // Its capture settles nothing: it weighs like a settled chain, by its whole stone
        // count, whichever of its stones the chain table counts on.
        retiree = true;
        r.poids[ind(p)] =
            static_cast<uint8_t>(std::min(nombrepierresdelachaine(goban, p.x, p.y), 255));
        r.drapeaupoids = true;
      }
    }
    return gardees;
  };
  TListePlateau gardeesB = trie(r.listeB);
  TListePlateau gardeesA = trie(r.listeA);
  if (retiree) {
    r.listeA = gardeesA;
    r.listeB = gardeesB;
  }
}

// ---------------------------------------------------------------------------
// Search.

// Appends the escape moves of the chain on p that are not the forbidden point; false when
// there are none.
bool ajoutefuites(const TPlateau& goban, TListePlateau& candidats, const TPoint& p,
                  const TPoint& interdit) {
  TListePlateau fuites;
  TCarte vus = cartezero;
  if (estpoint(interdit)) vus[ind(interdit)] = 1;
  coupsfuite(goban, fuites, vus, p.x, p.y, 0);
  for (int32_t k = 1; k <= fuites.nombre(); ++k) ajoutecoup(fuites[k].x, fuites[k].y, candidats);
  return fuites.nombre() > 0;
}

// Step 1 and 2: the ply's verdict before any move (0 or 1), or -1 to go on; `force` when only
// the escape moves listed in `candidats` count.
int32_t avantcoups(TRechercheChaine& r, TListePlateau& candidats, bool& force, int32_t d,
                   uint8_t poidspris, const TPoint& interdit, bool defenseur) {
  const TPlateau& goban = *r.goban;
  const int32_t lib = libertes(r.cible);
  auto table = [&](int32_t k) { return r.tableprofondeur[static_cast<size_t>(k)]; };
  if (defenseur) {
    if (lib == 1) {
      if (!ajoutefuites(goban, candidats, r.cible, interdit)) return 1;
      force = true;
      return -1;
    }
    if (d >= r.base && r.listeA.nombre() == 0) return 0;
    if (chaineenatari(goban, r.listeB, r.attaquant)) return 0;  // the defender takes it
    for (int32_t k = 1; k <= r.listeA.nombre(); ++k) {
      const TPoint a = r.listeA[k];
      if (goban[ind(a)] != r.defenseur || libertes(a) != 1) continue;
      if (!ajoutefuites(goban, candidats, a, interdit)) return 1;
      force = true;
    }
    if (force) return -1;
    if (d >= r.base) return 0;
    const int32_t k = table(r.base - d);
    if (r.drapeaupoids && d > 5 && poidspris >= r.seuilcapture) return 0;
    if (k < lib) {
      bool atteignable = false;
      for (int32_t t = 1; t <= r.listeA.nombre(); ++t)
        if (goban[ind(r.listeA[t])] == r.defenseur && libertes(r.listeA[t]) <= k)
          atteignable = true;
      if (!atteignable) return 0;  // the attacker cannot empty any of them in time
    }
    return -1;
  }
  if (lib == 1 || chaineenatari(goban, r.listeA, r.defenseur)) return 1;
  const int32_t k = d <= r.base ? table(r.base - d) + 1 : 2;
  if (k < lib) {
    bool atteignable = false;
    if (d < r.profondeurmax - 1)
      for (int32_t t = 1; t <= r.listeA.nombre(); ++t)
        if (goban[ind(r.listeA[t])] == r.defenseur && libertes(r.listeA[t]) <= k)
          atteignable = true;
    if (!atteignable) return 0;
  }
  return -1;
}

void viechaineregionrec(TRechercheChaine& r, int32_t& resultat, uint8_t& poidspris, int32_t d,
                        int32_t cle, const TPoint& interdit, uint8_t joueur, uint8_t autre) {
  VERIFIEMOTEUR(d >= 1 && d <= profondeurchainemax, "reading depth out of range");
  TPlateau& goban = *r.goban;
  const bool defenseur = joueur == r.defenseur;
  const size_t du = static_cast<size_t>(d);

  // 1 - 3.
  TListePlateau candidats;
  bool force = false;
  const int32_t avant = avantcoups(r, candidats, force, d, poidspris, interdit, defenseur);
  if (avant >= 0) {
    resultat = avant;
    return;
  }
  if (!force) {
    for (int32_t k = 1; k <= r.region.nombre(); ++k) {
      const TPoint p = r.region[k];
      if (goban[ind(p)] == vide && !(estpoint(interdit) && p == interdit))
        candidats.ajoute(p.x, p.y);
    }
    if (defenseur && d != r.profondeurmax) candidats.ajoute(0, 0);  // the pass
  }

  // 4.
  if (estpoint(r.tueurs[du])) coupentete(goban, r.tueurs[du], candidats, 1);
  r.tueurs[du] = TPoint{};
  r.tueurs[du + 1] = TPoint{};
  r.coups[du] = TPoint{};

  // 5.
  const TInfoChaines chaines = infochaines;
  int32_t essayes = 0;
  int32_t dernier = 0;
  for (int32_t k = 1; k <= candidats.nombre(); ++k) {
    const TPoint m = candidats[k];
    const bool passe = !estpoint(m);
    if (!passe && estpoint(interdit) && m == interdit) {
      tracedebug("bug coup interdit");
      continue;
    }
    ++r.noeuds;
    const int32_t maxavant = r.profondeurmax;
    const uint8_t poidsavant = poidspris;
    TListeChaine prises;
    if (passe) {
      if (r.profondeurmax + 2 <= r.plafond) r.profondeurmax += 2;
    } else {
      jouecoupmajlibertes(prises, goban, m.x, m.y, joueur, autre);
      if (goban[ind(m)] != joueur) continue;  // refused
    }
    ++essayes;
    auto annule = [&] {
      if (!passe) {
        goban[ind(m)] = vide;
        for (int32_t c = 1; c <= prises.nombre(); ++c) goban[ind(prises[c])] = autre;
      }
      poidspris = poidsavant;
      infochaines = chaines;
      r.profondeurmax = maxavant;
    };
    auto termine = [&](int32_t valeur) {
      annule();
      r.tueurs[du] = m;
      resultat = valeur;
    };

    if (defenseur && libertes(r.cible) == 1) {
      dernier = 1;
      annule();
      continue;
    }
    if (goban[ind(r.cible)] == vide) return termine(1);
    TPoint ko{};
    if (!passe && prises.nombre() == 1 && libertes(m) == 1 && pierreseule(goban, m)) ko = prises[1];
    if (!defenseur) {
      if (chaineprise(goban, r.listeA, r.defenseur)) return termine(1);
      const TPoint precedent = r.coups[du - 1];
      if (d > 1 && estpoint(precedent) && goban[ind(precedent)] == vide && !estpoint(ko) &&
          r.profondeurmax + 2 <= r.plafond)
        r.profondeurmax += 2;
    } else if (chaineprise(goban, r.listeB, r.attaquant)) {
      return termine(0);
    }
    if (r.drapeaupoids)
      for (int32_t c = 1; c <= prises.nombre(); ++c)
        poidspris = static_cast<uint8_t>(std::min(poidspris + r.poids[ind(prises[c])], 255));
    r.coups[du] = m;

    int32_t valeur = 0;
    if (d < r.profondeurmax) {
      int32_t clefils = cle;
      bool table = false, trouve = false;
      int32_t index = 0;
      if (d <= profondeurtablemax) {
        if (!passe) {
          xorclepierre(clefils, m.x, m.y, joueur);
          for (int32_t c = 1; c <= prises.nombre(); ++c)
            xorclepierre(clefils, prises[c].x, prises[c].y, autre);
        }
        if (estpoint(ko)) xorclepoint(clefils, ko.x, ko.y);
        table = d >= profondeurtablemin;
        trouve = table && trouvepairetriee(clefils, d, r.entrees[du], tabletranspositiontactique,
                                           valeur, index);
      }
      if (!trouve) {
        viechaineregionrec(r, valeur, poidspris, d + 1, clefils, ko, autre, joueur);
        if (table && r.entrees[du] < capacitetablepaires)
          inserepairetriee(valeur, clefils, d, index, r.entrees[du], tabletranspositiontactique);
      }
    } else {
      valeur = chaineenatari(goban, r.listeA, r.defenseur) ? 1 : 0;
    }
    dernier = valeur;
    annule();
    if (valeur == (defenseur ? 0 : 1)) {
      r.tueurs[du] = m;
      resultat = valeur;
      return;
    }
    if (estpoint(r.tueurs[du + 1]) && k < candidats.nombre())
      coupentete(goban, r.tueurs[du + 1], candidats, k + 1);
  }

  // 6.
  if (essayes > 0)
    resultat = dernier;
  else
    resultat = force && defenseur ? 1 : 0;
}

// Steps 1 - 3: the search state of the chain through (x, y), its region and the weak chains'
// liberties around it; false when the region holds more empty points than the level reads.
// `vides` := the empty points of the region before the liberties were added.
bool preparerecherche(TRechercheChaine& r, const TCarteEntiers& statuts, TPlateau& goban, int32_t x,
                      int32_t y, int32_t limite, int32_t& vides) {
  r.goban = &goban;
  r.statuts = &statuts;
  r.cible = TPoint{x, y};
  r.defenseur = goban[indice(x, y)];
  r.attaquant = r.defenseur == blanc ? noir : blanc;
  if (!zonechaineregion(r, limite, vides)) return false;
  const int32_t taillezone = r.region.nombre();
  for (int32_t k = 1; k <= taillezone; ++k) {
    const TPoint p = r.region[k];
    if (goban[ind(p)] == vide) chainesfaibleslibertes(goban, r.region, r.V, p.x, p.y, 0);
  }
  return true;
}

}  // namespace

bool chainesregion(const TCarteEntiers& statuts, TPlateau& goban, int32_t x, int32_t y,
                   TChainesRegion& chaines) {
  static TRechercheChaine r;
  r = TRechercheChaine{};
  int32_t n = 0;
  if (!preparerecherche(r, statuts, goban, x, y, limitechaine(), n)) return false;
  analysechainesregion(r);
  chaines.listeA = r.listeA;
  chaines.listeB = r.listeB;
  chaines.poids = r.poids;
  chaines.drapeaupoids = r.drapeaupoids;
  return true;
}

int32_t viechaineregion(const TCarteEntiers& statuts, TPlateau& goban, int32_t x, int32_t y,
                        uint8_t couleur, const TPoint& dernier) {
  TRechercheChaine r;

  // 1 - 4. The region and the weak chains' liberties around it.
  const int32_t limite = limitechaine();
  int32_t n = 0;
  if (!preparerecherche(r, statuts, goban, x, y, limite, n)) return chaineindecise;
  if (estpoint(dernier) && r.V[ind(dernier)] == 0) return chainehorsregion;

  // 5 - 7.
  r.seuilcapture = std::max(limite - n, 3);
  analysechainesregion(r);
  for (int32_t k = 0; k <= 40; ++k)
    r.tableprofondeur[static_cast<size_t>(k)] = k % 2 == 0 ? k / 2 + 1 : (k - 1) / 2 + 2;

  // 8. The last ply is always the defender's.
  const bool defenseurdabord = couleur == r.attaquant;
  const bool impair = limite % 2 != 0;
  r.profondeurmax = defenseurdabord == impair ? limite : limite - 1;
  r.base = r.profondeurmax - 6;
  r.plafond = r.profondeurmax + 6;
  VERIFIEMOTEUR(r.plafond <= profondeurchainemax, "depth ceiling past the tables");

  // 9.
  int32_t resultat = 0;
  uint8_t poidspris = 0;
  const uint8_t joueur = defenseurdabord ? r.defenseur : r.attaquant;
  const uint8_t autre = defenseurdabord ? r.attaquant : r.defenseur;
  viechaineregionrec(r, resultat, poidspris, 1, 0, coupnul, joueur, autre);
  noeudslecturelocale += r.noeuds;
  return resultat;
}

}  // namespace moteur
