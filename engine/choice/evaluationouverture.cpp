// The opening evaluator: side extensions of the groups, star points, the centre.

#include "engine/choice/evaluationouverture.h"

#include <algorithm>
#include <string>

#include "engine/board/etat.h"
#include "engine/board/etatterritoire.h"
#include "engine/board/influence.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/choice/ouverture.h"
#include "engine/reading/etat.h"

namespace moteur {

namespace {

// The guard's state of one evaluation.
struct TGarde {
  // Set by evaluationouverture when the computer trails in territory under strategy 2.
  // urgenceouverture then uses its looser thresholds and returns before marking J or K.
  bool influence = false;  // influence-loss mode
  // Set whenever J or K gets a marked point. evaluationouverture then zeroes both extension maps
  // at each marked point.
  bool drapeau = false;    // J or K holds points
  // J marks each point where the player's strong-invasion map is 0, and only when
  // maxinvasionjoueur > 4 outside the early game. K marks points whose computer move has both a
  // death count and an invasion count below maxcritereordi1 - 1.
  TCarte j{}, k{};         // J: not the player's strong invasion area; K: a serious fight elsewhere
};

// A computer candidate whose move kills and has a kill value, or (when `invasion`) revives its
// invaded stones, or (in influence-loss mode) has a life value; `seuil` the territory swing it
// needs (0: any).
bool candidaturgent(const TPlateau& plateau, bool influence, int32_t seuil) {
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0) continue;
      const TAnalysePoint& r = analysesparpointordi[i];
      // A killing candidate: the move leaves dead stones and has a positive kill value.
      const bool paire = r.comptemorts > 0 && r.valeurtue > 0;
      // In influence mode any positive life value qualifies; otherwise the move must also revive
      // invaded stones.
      const bool vie = influence ? r.valeurvit > 0 : (r.compteinvasion > 0 && r.valeurvit > 0);
      if (!paire && !vie) continue;
      // With seuil 0 the first qualifying candidate answers true. Otherwise its territory swing
      // for the computer (camp 1) must reach seuil, e.g. 8 points in influence mode.
      if (seuil == 0 || ecartterritoirecoup(plateau, x, y, 1) >= seuil) return true;
    }
  return false;
}

// urgenceouverture: whether a fight elsewhere is more urgent than the opening.
bool urgenceouverture(TGarde& g, const TPlateau& plateau, const TCarteEntiers& invasionforte) {
  // Cleared on every call, since one evaluation may call this up to three times with different
  // modes.
  g.j = cartezero;
  g.k = cartezero;
  g.drapeau = false;
  const int32_t n = taille();
  // Influence mode only looks for a clear emergency, and leaves J, K and drapeau cleared.
  if (g.influence) {
    return maxcoupurejoueur > 60 || maxsurvie > 3 || maxcritereordi2 > 3 ||
           candidaturgent(plateau, true, 8);
  }
  // Outside influence mode a set opening flag always counts as urgent.
  if (drapeauouverture != 0) return true;
  // Early game: the same thresholds as influence mode, but a candidate swing of 4 is enough. Later
  // the limits are tighter.
  if (estdebutpartie != 0) {
    if (maxcoupurejoueur > 60 || maxsurvie > 3 || maxcritereordi2 > 3 ||
        candidaturgent(plateau, false, 4))
      return true;
  } else {
    if (maxfortification > 2 || maxcoupurejoueur > 40 || maxsurvie > 2) return true;
    // A strong player invasion does not make the opening urgent, but it restricts the opening to
    // the player's strong invasion area by marking everything else in J.
    if (maxinvasionjoueur > 4) {
      g.drapeau = true;
      for (int32_t x = 1; x <= n; ++x)
        for (int32_t y = 1; y <= n; ++y)
          if (invasionforte[indice(x, y)] == 0) g.j[indice(x, y)] = 1;
    }
    // Later in the game, any killing or reviving candidate is urgent, whatever its swing.
    if (maxcritereordi2 > 2 || candidaturgent(plateau, false, 0)) return true;
  }
  // K marks every point where neither count reaches maxcritereordi1 - 1. For example,
  // maxcritereordi1 = 4 marks points whose counts are both at most 2.
  if (maxcritereordi1 > 2)
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        const TAnalysePoint& r = analysesparpointordi[i];
        if (r.comptemorts < maxcritereordi1 - 1 && r.compteinvasion < maxcritereordi1 - 1) {
          g.k[i] = 1;
          g.drapeau = true;
        }
      }
  // False even when J or K were marked; drapeau tells the caller to mask those points.
  return false;
}

// The board with every stone and liberty of each live chain of `couleur` set to that colour.
void epaissit(const TPlateau& plateau, uint8_t couleur, TPlateau& epais) {
  // Static so the map is not built on the stack; it is cleared on each call.
  static TCarte marques;
  marques = cartezero;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // A chain counts as live when its stones are not dead if the computer plays. The marks stop
      // a chain from being traced again from its other stones.
      if (plateau[i] == couleur && pionsmortssiordijoue[i] == 0 && marques[i] == 0)
        chainemarquepierreslibertes1(couleur, plateau, marques, x, y, 0);
    }
  epais = plateau;
  // 361 covers a 19 x 19 map, so every board size is copied in full.
  for (int32_t i = 0; i < 361; ++i)
    if (marques[i] != 0) epais[i] = couleur;
}

// The points of one side's groups and their extensions along the edges.
void extensionsducamp(const TPlateau& plateau, const TPlateau& epais, uint8_t camp, uint8_t ennemi,
                      const TCarte& morts, TCarteEntiers& extensions) {
  const int32_t n = taille();
  // Half the board plus one: 10 on 19 x 19, 5 on 9 x 9.
  const int32_t h = n / 2 + 1;
  static TCarte w1, w2;
  w1 = cartezero;
  w2 = cartezero;
  // Chains are numbered from 1 by groupesconnexes. The scan ends at the first number with no stone
  // of this side, and skips numbers whose stones are all dead.
  for (int32_t g = 1;; ++g) {
    bool existe = false, vivant = false;
    int32_t xmin = n + 1, xmax = 0, ymin = n + 1, ymax = 0;
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (plateau[i] != camp || groupesconnexes[i].numero != g) continue;
        existe = true;
        if (morts[i] != 0) continue;
        vivant = true;
        xmin = std::min(xmin, x);
        xmax = std::max(xmax, x);
        ymin = std::min(ymin, y);
        ymax = std::max(ymax, y);
      }
    if (!existe) return;
    if (!vivant) continue;
    for (int32_t x = xmin; x <= xmax; ++x)
      for (int32_t y = ymin; y <= ymax; ++y) extensions[indice(x, y)] = -1;
    // A box spanning h or more in either direction, e.g. 10 columns on 19 x 19, gets no edge
    // extensions.
    if (xmax - xmin >= h || ymax - ymin >= h) continue;
    // w1 records the box height on its left and right columns, and w2 its width on its top and
    // bottom rows. Each keeps the maximum over groups and skips enemy stones. These are the scan
    // limits in extensionsundebord.
    for (int32_t y = ymin; y <= ymax; ++y)
      for (const int32_t x : {xmin, xmax})
        if (plateau[indice(x, y)] != ennemi)
          w1[indice(x, y)] =
              static_cast<uint8_t>(std::max<int32_t>(w1[indice(x, y)], ymax - ymin + 1));
    for (int32_t x = xmin; x <= xmax; ++x)
      for (const int32_t y : {ymin, ymax})
        if (plateau[indice(x, y)] != ennemi)
          w2[indice(x, y)] =
              static_cast<uint8_t>(std::max<int32_t>(w2[indice(x, y)], xmax - xmin + 1));
    extensionsbord(epais, xmax, xmin, ymax, ymin, camp, ennemi, extensions, w2, w1);
  }
}

// The territory the computer's move at (x, y) gains, read on its record's position without
// the stones that the move does not keep.
int32_t gainterritoirecoup(int32_t x, int32_t y) {
  const int32_t n = taille();
  const TAnalysePoint& r = analysesparpointordi[indice(x, y)];
  static TPlateau a, b;
  static TCarteEntiers influence;
  static TCarte territoire;
  // infochaines is replaced by the move's chain table for the fill-in code, and restored before
  // returning so later code sees the game's chains.
  a = r.plateauapres;
  infochaines = r.infochainesapres;
  b = a;
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t i = indice(u, v);
      if (a[i] == vide) continue;
      const bool ordi = a[i] == couleurordi;
      // Removed: own stones on the move's cut map, enemy stones dead by criterion or after the
      // move, and single stones for which fenetrecontientcouleur with 4 finds no stone of their
      // colour.
      if (ordi && r.cartecoupe[i] != 0) b[i] = vide;
      if (!ordi && (pionsmortscritereordi[i] != 0 || r.cartemortsapres[i] != 0)) b[i] = vide;
      if (infochaines[i].pierres == 1 && !fenetrecontientcouleur(a[i], a, 4, u, v)) b[i] = vide;
    }
  // Positive influence favours black and negative favours white, as read below.
  diffusioninfluence(b, influence, 6);
  territoire = carteterritoire;
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t i = indice(u, v);
      // Only empty points that are neutral in the game's territory map are reassigned, and only
      // when they touch no opposing stone on the reduced board.
      if (carteterritoire[i] != vide || a[i] != vide) continue;
      if (influence[i] > 0 && !voisindecouleur(b, blanc, u, v))
        territoire[i] = noir;
      else if (influence[i] < 0 && !voisindecouleur(b, noir, u, v))
        territoire[i] = blanc;
    }
  // Counts points newly the computer's plus points the player loses, both against
  // carteterritoiresauvee. For example, 3 gained and 2 removed gives 5.
  int32_t gain = 0;
  for (int32_t i = 0; i < 361; ++i) {
    gain += territoire[i] == couleurordi && carteterritoiresauvee[i] != couleurordi;
    gain += carteterritoiresauvee[i] == couleurjoueur && territoire[i] != couleurjoueur;
  }
  infochaines = infochainespartie;
  return gain;
}

// True when at least two neighbours are computer candidates whose move links to a strong group or
// touches a weak one.
bool deuxvoisinslies(int32_t x, int32_t y) {
  int32_t lies = 0;
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t j = 1; j <= voisins.nombre(); ++j) {
    const int32_t q = indice(voisins[j].x, voisins[j].y);
    const TAnalysePoint& r = analysesparpointordi[q];
    if (pointscandidatsordi[q] != 0 && (r.lieaufort != 0 || r.touchefaible != 0)) ++lies;
  }
  return lies >= 2;
}

// A large empty neutral centre: the moves that extend the computer's stones towards it.
void extensionverslecentre(TCarteEntiers& bonus, const TCarte& j, const TCarte& k,
                           TListe candidats) {
  const int32_t n = taille();
  static TPlateau ouvert;
  static TCarteEntiers tailles, gains;
  // Every empty point next to a stone that is not dead by criterion is painted, so central regions
  // keep one point away from all live stones.
  ouvert = gobancourant;
  for (int32_t i = 0; i < 361; ++i) {
    if (gobancourant[i] == vide || pionsmortscritereordi[i] != 0) continue;
    const TListeVoisins& voisins = tablevoisins[i];
    for (int32_t v = 1; v <= voisins.nombre(); ++v) {
      const int32_t q = indice(voisins[v].x, voisins[v].y);
      if (gobancourant[q] == vide) ouvert[q] = couleurordi;
    }
  }
  // Ten percent of the area, in integer division: 36 on 19 x 19, 8 on 9 x 9.
  const int32_t limite = n * n * 10 / 100;
  auto central = [&](int32_t i) {
    // Central means unpainted, neutral territory, and at least 3 from the edge.
    return ouvert[i] == vide && carteterritoire[i] == vide && distanceaubord[i] >= 3;
  };
  tailles = cartenulleentiers;
  bool grande = false;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      if (!central(indice(x, y)) || tailles[indice(x, y)] != 0) continue;
      // tailleregioncentrale: the 4-connected central points through (x, y).
      TListeChaine region;
      region.vide();
      region.ajoute(x, y);
      // -1 marks a point queued by the flood. Once the region is complete, each of its points
      // takes the region size.
      tailles[indice(x, y)] = -1;
      for (int32_t r = 1; r <= region.nombre(); ++r) {
        const TListeVoisins& voisins = tablevoisins[indice(region[r].x, region[r].y)];
        for (int32_t v = 1; v <= voisins.nombre(); ++v) {
          const int32_t q = indice(voisins[v].x, voisins[v].y);
          if (central(q) && tailles[q] == 0) {
            tailles[q] = -1;
            region.ajoute(voisins[v].x, voisins[v].y);
          }
        }
      }
      for (int32_t r = 1; r <= region.nombre(); ++r)
        tailles[indice(region[r].x, region[r].y)] = region.nombre();
      grande = grande || region.nombre() > limite;
    }
  if (!grande) return;
  gains = cartenulleentiers;
  int32_t meilleur = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const TAnalysePoint& r = analysesparpointordi[i];
      // Only candidates inside a large central region, not the player's saved territory, and
      // outside J and K are measured.
      if (pointscandidatsordi[i] == 0 || distanceaubord[i] < 3 || r.cartemortsapres[i] != 0)
        continue;
      if (tailles[i] <= limite || carteterritoiresauvee[i] == couleurjoueur || j[i] != 0 ||
          k[i] != 0)
        continue;
      // The move must touch a live stone, link or press, or have two such neighbours.
      if (r.pionvivant == 0 && r.lieaufort == 0 && r.touchefaible == 0 &&
          !deuxvoisinslies(x, y))
        continue;
      const int32_t v = gainterritoirecoup(x, y);
      // A measured move with no gain is stored as -1, so it is dropped below.
      gains[i] = v == 0 ? -1 : v;
      meilleur = std::max(meilleur, v);
    }
  // The best gain must be at least 3 points.
  if (meilleur <= 2) return;
  coupspecialtrouve = 1;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      // Moves within 90% of the best are kept, in integer division: best 7 gives 63 / 10 = 6, so
      // gains of 6 or 7 each get 500.
      if (gains[i] <= 0 || gains[i] < meilleur * 9 / 10) continue;
      tracedebug("etendsespionsverlecentre: " + std::to_string(x) + "-" + std::to_string(y));
      ajoutecoup(x, y, candidats);
      bonus[i] += 500;
    }
}

// One edge of the board seen as lines counted from it (line 1 the edge) and columns along it.
struct TBord {
  // For example on 19 x 19 with haut set and transpose unset, point(5, 1) is (5, 19). With
  // transpose set, the line becomes x.
  int32_t n;
  bool transpose;  // the x edges: lines run along x
  bool haut;       // the high edge: line 1 is x or y = n
  TPoint point(int32_t colonne, int32_t ligne) const {
    const int32_t l = haut ? n + 1 - ligne : ligne;
    return transpose ? TPoint{l, colonne} : TPoint{colonne, l};
  }
};

// Both directions along one edge of a group box given in the edge's terms (columns cmin..cmax,
// lines lmin..lmax from the edge).
void extensionsundebord(const TBord& bord, const TPlateau& epais, int32_t cmin, int32_t cmax,
                        int32_t lmin, int32_t lmax, uint8_t propre, uint8_t ennemi,
                        TCarteEntiers& extensions, const TCarte& w) {
  const int32_t n = bord.n;
  if (!(lmin < 5 && lmax > 2)) return;
  auto a = [&](int32_t c, int32_t l) {
    return epais[indice(bord.point(c, l).x, bord.point(c, l).y)];
  };
  auto valeur = [&](int32_t c, int32_t l) -> int32_t& {
    return extensions[indice(bord.point(c, l).x, bord.point(c, l).y)];
  };
  // 1 scans the columns past cmax and -1 those before cmin. A box already at the board's side in
  // that direction is skipped.
  for (const int32_t sens : {1, -1}) {
    const int32_t cote = sens == 1 ? cmax : cmin;
    if ((sens == 1 && cmax == n) || (sens == -1 && cmin == 1)) continue;
    // The scan may go the box height plus 2 columns, e.g. 5 for a box three lines tall. If an
    // enemy stone sits on that corner, w is 0 and the limit is 2.
    int32_t limite = w[indice(bord.point(cote, lmin).x, bord.point(cote, lmin).y)] + 2;
    int32_t profondeur = std::max(lmax, 4);
    // A group low on its near line is blocked by an enemy stone on its own column between it
    // and the edge (the near line itself counts on the low edges only).
    if (lmin > 1) {
      bool bloque = false;
      for (int32_t l = 1; l <= (bord.haut ? lmin - 1 : lmin); ++l)
        bloque = bloque || a(cote, l) == ennemi;
      if (bloque) continue;
    }
    // The scanned column must stay short of the board's side column.
    auto dedans = [&](int32_t d) { return sens == 1 ? cmax + d < n : cmin - d > 1; };
    bool arrete = false, ennemiligne4 = false;
    bool troisquatre = false;  // an own stone met on the third or fourth line
    int32_t dernier = 0;       // L: the last column holding an own stone
    int32_t d = 1;
    for (;; ++d) {
      // The first column is always scanned; later ones stop on a block, past the limit, or at the
      // side.
      if (d > 1 && (arrete || d > limite || !dedans(d))) break;
      const int32_t c = cote + sens * d;
      bool evalue = true;
      for (int32_t l = 1; l <= profondeur; ++l) {
        const uint8_t v = a(c, l);
        if (v == propre && l <= lmax && l < 6) {
          dernier = d;
          if (l == 3 || l == 4) troisquatre = true;
        }
        if (v == ennemi) {
          if (l <= 3) {
            arrete = true;
          } else {
            profondeur = l - 1;
            limite = l - lmin + 2;
            if (l == 4) ennemiligne4 = true;
            if (d > limite) {
              arrete = true;
              evalue = false;
            }
          }
          break;
        }
      }
      if (arrete || !evalue) {
        arrete = true;
        break;
      }
      if (lmax == 3 && a(c, 4) == propre) {
        dernier = d;
        troisquatre = true;
      }
      if (lmax == 4 && a(c, 5) == propre) dernier = d;
      if (dernier == d) {
        for (int32_t e = 1; e <= d; ++e)
          for (const int32_t l : {3, 4}) valeur(cote + sens * e, l) = -1;
      } else if (!troisquatre && d > 2) {
        const int32_t ecart = d - dernier;
        gardeplusproche(valeur(c, 3), c, 3, ecart);
        if (!ennemiligne4 || (ecart == 3 && lmax > 3)) gardeplusproche(valeur(c, 4), c, 4, ecart);
      }
    }
    // The column after the last one scanned, for a group whose near line is the fourth.
    const bool fin = sens == 1 ? cote + d < n - 2 : cote - d > 3;
    // Only boxes whose near line is 4, after an unblocked scan leaving a gap of at least 2, with
    // the next column at least 3 from the side.
    if (arrete || ennemiligne4 || d - dernier <= 1 || !fin || lmin != 4) continue;
    const int32_t c = cote + sens * d;
    if (a(c, 3) == propre && a(c, 1) != ennemi && a(c, 2) != ennemi) {
      for (int32_t e = 1; e <= d; ++e)
        for (const int32_t l : {3, 4}) valeur(cote + sens * e, l) = -1;
    } else if (a(c, 3) == vide && valeur(c, 3) >= 0 && a(c, 1) == vide && a(c, 2) == vide &&
               a(c, 4) == vide) {
      valeur(c, 3) = d - dernier;
    }
  }
}

}  // namespace

// Negative values are blocked points (group boxes, closed gaps, and the -2 to -8 marks of
// evaluationouverture) and stay as they are. 0 means unset. Otherwise the smallest gap wins.
void gardeplusproche(int32_t& valeur, int32_t /*x*/, int32_t /*y*/, int32_t ecart) {
  if (valeur < 0) return;
  if (valeur == 0 || valeur > ecart) valeur = ecart;
}

void extensionsbord(const TPlateau& epaissi, int32_t xmax, int32_t xmin, int32_t ymax, int32_t ymin,
                    uint8_t propre, uint8_t ennemi, TCarteEntiers& extensions, const TCarte& w2,
                    const TCarte& w1) {
  const int32_t n = taille();
  // Low y, high y, low x, high x; lines counted from each edge.
  extensionsundebord({n, false, false}, epaissi, xmin, xmax, ymin, ymax, propre, ennemi, extensions,
                     w1);
  extensionsundebord({n, false, true}, epaissi, xmin, xmax, n + 1 - ymax, n + 1 - ymin, propre,
                     ennemi, extensions, w1);
  extensionsundebord({n, true, false}, epaissi, ymin, ymax, xmin, xmax, propre, ennemi, extensions,
                     w2);
  extensionsundebord({n, true, true}, epaissi, ymin, ymax, n + 1 - xmax, n + 1 - xmin, propre,
                     ennemi, extensions, w2);
}

// camp 1 measures the computer's move and any other value the player's. The result counts points
// the mover gains plus points the other side loses, over points empty on plateau.
int32_t ecartterritoirecoup(const TPlateau& plateau, int32_t x, int32_t y, int32_t camp) {
  const int32_t n = taille();
  const uint8_t moi = camp == 1 ? couleurordi : couleurjoueur;
  const uint8_t lui = camp == 1 ? couleurjoueur : couleurordi;
  const TAnalysePoint& r =
      (camp == 1 ? analysesparpointordi : analysesparpointjoueur)[indice(x, y)];
  int32_t ecart = 0;
  for (int32_t u = 1; u <= n; ++u)
    for (int32_t v = 1; v <= n; ++v) {
      const int32_t i = indice(u, v);
      if (plateau[i] != vide) continue;
      const uint8_t apres = r.territoireavant[i];
      ecart += apres == moi && carteterritoire[i] != moi;
      ecart += carteterritoire[i] == lui && apres != lui;
    }
  return ecart;
}

void prisehochiennemis(const TPlateau& /*plateau*/, TCarteEntiers& bonus, TListe candidats,
                       const TListeCoords<4>& etoiles) {
  // 19 x 19 only, and only when no special move has been found. After the early game the usual
  // emergencies also hold it back.
  if (taille() != 19 || coupspecialtrouve != 0) return;
  if (estdebutpartie == 0 && (maxcoupurejoueur > 60 || maxsurvie > 3 || maxcritereordi2 > 3))
    return;
  if (etoiles.nombre() == 0) return;
  for (int32_t k = 1; k <= etoiles.nombre(); ++k) prendetoilecote(etoiles[k], bonus, candidats);
  tracedebug("prise hochi 2 coins ennemis");
}

void evaluationouverture(const TPlateau& plateau, const TCarteEntiers& invasionfortejoueur,
                         TCarteEntiers& bonus, TListe candidats, const TListeCoords<4>& etoiles) {
  // No opening moves until a corner is occupied, or once another evaluator has found a special
  // move.
  if (coinsoccupes == 0 || coupspecialtrouve != 0) return;
  const int32_t n = taille();
  static TGarde g;
  g.influence = ecartterritoire < 0 && strategiecourante == 2;
  if (urgenceouverture(g, plateau, invasionfortejoueur)) return;
  bool differee = false;
  // In influence mode the normal urgency test also runs. If it fires, the first pass keeps only
  // points the player also wants. Its J and K are dropped.
  if (g.influence) {
    g.influence = false;
    differee = urgenceouverture(g, plateau, invasionfortejoueur);
    g.influence = true;
    g.j = cartezero;
    g.k = cartezero;
  }

  static TPlateau b1, b2;
  // p is the computer's map, read against the player's thickened board b1; q is the player's map,
  // read against b2.
  epaissit(plateau, couleurjoueur, b1);
  epaissit(plateau, couleurordi, b2);
  static TCarteEntiers p, q, q0, copie;
  // Points off distance 2 or 3 stay -4 and stones -8. marque gives -6 where the other side's
  // thickened board covers the point, -2 for a point settled for this side, and 0 for an open
  // point.
  p.fill(-4);
  q.fill(-4);
  bool actifordi = false, actifjoueur = false;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (distanceaubord[i] != 2 && distanceaubord[i] != 3) {
        p[i] = q[i] = -4;
        continue;
      }
      if (plateau[i] != vide) {
        p[i] = q[i] = -8;
        continue;
      }
      auto marque = [&](const TPlateau& epais, uint8_t moi, uint8_t lui) -> int32_t {
        if (epais[i] == lui) return -6;
        if ((carteterritoire[i] == moi && !voisinhorszone(plateau, x, y, moi)) ||
            voisin8decouleur(plateau, moi, x, y))
          return -2;
        return 0;
      };
      p[i] = marque(b1, couleurordi, couleurjoueur);
      q[i] = marque(b2, couleurjoueur, couleurordi);
      const bool libre = g.j[i] == 0 && g.k[i] == 0;
      // Extensions are computed only if some open point lies outside J and K.
      actifordi = actifordi || (p[i] >= 0 && libre);
      actifjoueur = actifjoueur || (q[i] >= 0 && libre);
    }
  if (actifordi) extensionsducamp(plateau, b1, couleurordi, couleurjoueur, pionsmortssiordijoue, p);
  if (actifjoueur)
    extensionsducamp(plateau, b2, couleurjoueur, couleurordi, pionsmortssijoueurjoue, q);

  // q0 keeps the player's gaps before J and K mask them, for the shared-point test.
  q0 = q;
  if (g.drapeau)
    for (int32_t i = 0; i < 361; ++i)
      if (g.j[i] != 0 || g.k[i] != 0) p[i] = q[i] = 0;
  // Only the local peaks of the computer's extension gaps.
  copie = p;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (copie[i] <= 0) continue;
      const TListeVoisins& voisins = tablevoisins[i];
      for (int32_t v = 1; v <= voisins.nombre(); ++v)
        if (copie[indice(voisins[v].x, voisins[v].y)] > copie[i]) {
          p[i] = 0;
          break;
        }
    }

  // First pass: the computer's own extension points, more where the player would extend too.
  int32_t premiers = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (pointscandidatsordi[i] == 0 || analysesparpointordi[i].cartemortsapres[i] != 0 ||
          p[i] <= 0)
        continue;
      // Shared when the player also has a gap here, or zonevideatteintpositif with 2 finds one
      // from this point.
      const bool communs = q0[i] >= 1 || zonevideatteintpositif(plateau, q0, 2, x, y);
      if (differee && !communs) continue;
      ajoutecoup(x, y, candidats);
      ++premiers;
      if (coupspecialtrouve == 0) coupspecialtrouve = 1;
      // For example, a shared gap of 3 scores 300 + 500 = 800.
      bonus[i] += 100 * p[i] + (communs ? 500 : 0);
    }
  // With no extension of its own, the computer falls back on the enemy-corner star-point moves.
  if (premiers == 0) prisehochiennemis(plateau, bonus, candidats, etoiles);

  // Second pass: block the player's extensions.
  int32_t seconds = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const TAnalysePoint& r = analysesparpointordi[i];
      if ((distanceaubord[i] != 2 && distanceaubord[i] != 3) || pointscandidatsordi[i] == 0)
        continue;
      const int32_t libertes = r.infochainesapres[i].libertes;
      // Skipped: moves that get cut, leave their chain 3 or fewer liberties, or lie in K.
      if (r.cartecoupe[i] != 0 || libertes <= 3 || g.k[i] != 0) continue;
      // Also skipped: a point with a player gap, no computer gap, in the player's territory, where
      // the move has at most 4 liberties.
      if (!(q[i] == 0 || p[i] > 0 || carteterritoire[i] != couleurjoueur || libertes > 4)) continue;
      // The best player gap at the point or beside it, scored 50 per unit: a neighbour gap of 4
      // gives 200.
      int32_t v = q[i];
      const TListeVoisins& voisins = tablevoisins[i];
      for (int32_t k = 1; k <= voisins.nombre(); ++k)
        v = std::max(v, q[indice(voisins[k].x, voisins[k].y)]);
      if (v <= 0) continue;
      ++seconds;
      if (coupspecialtrouve == 0) coupspecialtrouve = 1;
      bonus[i] += 50 * v;
      ajoutecoup(x, y, candidats);
    }

  // In influence mode the centre is tried only if maxcritereordi1 is at most 2 and the normal
  // urgency test passes; that test also rebuilds J and K for the centre.
  if (g.influence || maxcritereordi1 < 3) {
    if (g.influence) {
      if (maxcritereordi1 > 2) return;
      g.influence = false;
      if (urgenceouverture(g, plateau, invasionfortejoueur)) return;
    }
    // The centre extension is tried only when no other opening move was found.
    if (premiers == 0 && seconds == 0 && coupspecialtrouve == 0)
      extensionverslecentre(bonus, g.j, g.k, candidats);
  }
}

}  // namespace moteur
