// Chain-status analysis of a whole board.
//
// For each colour in turn the position is copied and that colour's walls are closed: weak wall
// stones come off (lone stones with two liberties, pairs of two-liberty chains that share room,
// chains already dead), gaps are filled, and in full mode the link points of the walls are
// found. Every region of the other colour that the closed walls shut in, with at most 100
// empty points, is then judged by the life decision. The board and the chain table are given
// back exactly; what remains are the dead flags, the count, and the status codes the criteria
// asked for.

#include "engine/reading/statutchaine.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/board/chaines.h"
#include "engine/board/extension.h"
#include "engine/board/jeu.h"
#include "engine/board/liens.h"
#include "engine/board/murs.h"
#include "engine/board/mursliens.h"
#include "engine/board/parcours.h"
#include "engine/board/regions.h"
#include "engine/board/remplissages.h"
#include "engine/board/voisins.h"
#include "engine/reading/cartesstatut.h"
#include "engine/reading/course.h"
#include "engine/reading/decisionvie.h"
#include "engine/reading/escaliers.h"
#include "engine/reading/etat.h"

namespace moteur {

namespace {

inline uint8_t adversaire(uint8_t c) { return c == noir ? blanc : noir; }

constexpr int32_t regionmaximum = 100;  // larger regions are not judged (alive)
constexpr int32_t petiteregion = 32;

}  // namespace

// ---------------------------------------------------------------------------
// Board-closing routines.

void remplitvoisinsvidessurs(TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const TPoint n = v[k];
    const int32_t i = indice(n.x, n.y);
    if (goban[i] != vide || infochaines[i].libertes != 0) continue;
    const TListeVoisins& w = tablevoisins[i];
    for (int32_t m = 1; m <= w.nombre(); ++m) {
      const int32_t j = indice(w[m].x, w[m].y);
      if (goban[j] == couleur && pionsmorts[j] == 0 && infochaines[j].libertes > 1) {
        goban[i] = couleur;
        break;
      }
    }
  }
}

void retirepierresisolees(TPlateau& goban, const TCarte& avant, uint8_t couleur, int32_t x,
                          int32_t y, TListe liste) {
  static TPlateau copie;
  const uint8_t autre = adversaire(couleur);
  const bool pose = x != 0 && goban[indice(x, y)] == vide;
  if (pose) goban[indice(x, y)] = couleur;
  copie = goban;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (copie[i] != couleur || infochaines[i].pierres != 1 || infochaines[i].libertes != 2 ||
          avant[i] != 0)
        continue;
      bool soutenue = false;
      const TListeVoisins& v = tablevoisins[i];
      for (int32_t k = 1; k <= v.nombre(); ++k) {
        const int32_t j = indice(v[k].x, v[k].y);
        if (copie[j] == autre && avant[j] != 0) soutenue = true;
      }
      if (soutenue || voisinenatari2(copie, a, b, autre)) continue;
      copie[i] = vide;  // the stone itself is not its own friend
      const bool proche = voisinprochedecouleurnonmarque(copie, cartenulle, a, b, couleur) != 0;
      copie[i] = couleur;
      if (proche || liste.pleine()) continue;
      liste.ajoute(a, b);
      goban[i] = vide;
    }
  if (pose) goban[indice(x, y)] = vide;
}

void retirechainesdeuxlibertes(TPlateau& goban, uint8_t couleur, uint8_t ennemi, int32_t x,
                               int32_t y, TListe liste) {
  static TCarte retirees, vuslibertes, chaines;
  static TListeChaine libertes;
  retirees = cartezero;
  vuslibertes = cartezero;
  libertes.vide();
  const int32_t n = taille();
  // `chaines` only keeps one point from marking the same chain twice; most points mark none,
  // so the map is cleared after a point that marked one rather than before every point.
  chaines = cartezero;
  bool chainesmarquees = false;
  bool retireesmarquees = false;  // most calls take nothing off: no board pass then
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != vide || (a == x && b == y)) continue;
      // At least two chains of exactly two liberties must touch the point, so at least two
      // such stones; most points have fewer around them and mark nothing.
      const TVoisinsIndices& vi = tablevoisinsindices[i];
      int32_t candidates = 0;
      for (int32_t k = 0; k < vi.nombre; ++k) {
        const int32_t j = vi.i[static_cast<size_t>(k)];
        if (goban[j] == couleur && infochaines[j].libertes == 2) ++candidates;
      }
      if (candidates < 2) continue;
      const TListeVoisins& v = tablevoisins[i];
      int32_t place = 0;
      TListeVoisins trouvees;
      if (chainesmarquees) {
        chaines = cartezero;
        chainesmarquees = false;
      }
      for (int32_t k = 1; k <= v.nombre(); ++k) {
        const TPoint q = v[k];
        const int32_t j = indice(q.x, q.y);
        if (goban[j] == vide) {
          ++place;
        } else if (goban[j] == ennemi && infochaines[j].libertes > 1) {
          place += infochaines[j].libertes - 1;
        } else if (goban[j] == couleur && infochaines[j].libertes == 2 && chaines[j] == 0) {
          marquelachaine(goban, chaines, q.x, q.y, 0);
          chainesmarquees = true;
          trouvees.ajoute(q.x, q.y);
        }
      }
      if (trouvees.nombre() < 2 || place < 2) continue;
      for (int32_t k = 1; k <= trouvees.nombre(); ++k) {
        const TPoint q = trouvees[k];
        if (retirees[indice(q.x, q.y)] != 0) continue;
        marquelachaine(goban, retirees, q.x, q.y, 0);
        retireesmarquees = true;
        // Each liberty listed once over all the chains taken off.
        static TCarte vus;
        vus = vuslibertes;
        listelibertesdelachaine(goban, libertes, vus, q.x, q.y, 0);
        for (int32_t m = 1; m <= libertes.nombre(); ++m)
          vuslibertes[indice(libertes[m].x, libertes[m].y)] = 1;
      }
    }
  for (int32_t m = 1; m <= libertes.nombre(); ++m) liste.ajoute(libertes[m].x, libertes[m].y);
  if (retireesmarquees)
    for (int32_t i = 0; i < 361; ++i)
      if (retirees[i] != 0) goban[i] = vide;
}

void retirechainesmortes(const TCarte& avant, TPlateau& goban, TListe liste, uint8_t couleur,
                         uint8_t autre, uint8_t complet) {
  static TCarte retirees, vus;
  static TListeChaine libertes;
  retirees = cartezero;
  vus = cartezero;
  libertes.vide();
  bool retireesmarquees = false;  // most calls find no dead chain: no board pass then
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != couleur || retirees[i] != 0) continue;
      const uint8_t l = infochaines[i].libertes;
      const bool morte = complet != 0 ? avant[i] != 0 && l <= 7 : l == 1;
      if (!morte) continue;
      marquelachaine(goban, retirees, a, b, 0);
      retireesmarquees = true;
      listelibertesdelachaine(goban, libertes, vus, a, b, 0);
    }
  // Every listed liberty gets `autre`, also one that the fill around an earlier liberty gave
  // to `couleur`: the dead chain's liberties are the capturer's points.
  for (int32_t m = 1; m <= libertes.nombre(); ++m) {
    const TPoint p = libertes[m];
    goban[indice(p.x, p.y)] = autre;
    liste.ajoute(p.x, p.y);
    remplitvoisinsvidessurs(goban, couleur, p.x, p.y);
  }
  if (retireesmarquees)
    for (int32_t i = 0; i < 361; ++i)
      if (retirees[i] != 0) goban[i] = vide;
}

void remplitchainesmortes(TPlateau& goban, const TCarte& avant, uint8_t couleur, uint8_t /*camp*/,
                          uint8_t remplissage) {
  if (evaluationprofondeactive == 0) return;
  static TCarte chaine;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != couleur || avant[i] == 0) continue;
      chaine = cartezero;
      marquelachaine(goban, chaine, a, b, 0);
      for (int32_t j = 0; j < 361; ++j)
        if (chaine[j] != 0) goban[j] = vide;
      for (int32_t c = 1; c <= n; ++c)
        for (int32_t d = 1; d <= n; ++d) {
          if (chaine[indice(c, d)] == 0) continue;
          const TListeVoisins& v = tablevoisins[indice(c, d)];
          for (int32_t k = 1; k <= v.nombre(); ++k) {
            const int32_t j = indice(v[k].x, v[k].y);
            if (chaine[j] == 0 && goban[j] == vide) goban[j] = remplissage;
          }
        }
    }
}

void pointdefermeture(const TPlateau& goban, int32_t x, int32_t y, TPoint& sortie) {
  sortie = TPoint{};
  const int32_t n = taille();
  const uint8_t c = goban[indice(x, y)];
  const uint8_t o = adversaire(c);
  auto sur = [n](int32_t a, int32_t b) { return a >= 1 && a <= n && b >= 1 && b <= n; };
  for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    const int32_t nx = x + dx, ny = y + dy;
    if (!sur(nx, ny) || goban[indice(nx, ny)] != vide) continue;
    // The side points: beside the stone and beside the neighbour, on each side of the step.
    const int32_t sx = dy, sy = dx;  // perpendicular step
    const TPoint cote[2][2] = {{{x + sx, y + sy}, {nx + sx, ny + sy}},
                               {{x - sx, y - sy}, {nx - sx, ny - sy}}};
    bool dedans[2];
    for (int32_t s = 0; s < 2; ++s) dedans[s] = sur(cote[s][0].x, cote[s][0].y);
    auto v = [&](TPoint p) { return goban[indice(p.x, p.y)]; };
    bool amie = false;
    for (int32_t s = 0; s < 2; ++s)
      if (dedans[s] && (v(cote[s][0]) == c || v(cote[s][1]) == c)) amie = true;
    if (amie) continue;
    bool fermee;
    if (dedans[0] && dedans[1]) {
      fermee =
          (v(cote[0][0]) == o && v(cote[1][1]) == o) || (v(cote[0][1]) == o && v(cote[1][0]) == o);
    } else {
      const int32_t s = dedans[0] ? 0 : 1;
      fermee = v(cote[s][0]) == o || v(cote[s][1]) == o;
    }
    if (fermee) {
      sortie = TPoint{nx, ny};
      return;
    }
  }
}

void retirechaineanalysee(uint8_t& drapeau, const TCarte& avant, TListe liste, int32_t x, int32_t y,
                          uint8_t remplissage, uint8_t murs, TPlateau& goban) {
  static TListeChaine libertes;
  static TCarte vus;
  const int32_t i = indice(x, y);
  if (goban[i] == vide) return;
  const uint8_t l = infochaines[i].libertes;
  if (l == 1 || (avant[i] != 0 && l >= 2 && l <= 4)) {
    libertes.vide();
    vus = cartezero;
    enlevechaineetlistelibertes(goban, libertes, vus, x, y, 0);
    for (int32_t k = 1; k <= libertes.nombre(); ++k) {
      const TPoint p = libertes[k];
      goban[indice(p.x, p.y)] = remplissage;
      if (std::abs(p.x - x) > 1 || std::abs(p.y - y) > 1) liste.ajoute(p.x, p.y);
      remplitvoisinsvidessurs(goban, murs, p.x, p.y);
    }
    return;
  }
  goban[i] = vide;
  drapeau = 1;
}

void remetpierreanalysee(TPlateau& goban, uint8_t couleur, uint8_t autre, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  if (!(finpartieencours != 0 && infochaines[i].pierres == 1)) goban[i] = couleur;
  const TListeVoisins& v = tablevoisins[i];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    if (goban[j] == vide) goban[j] = autre;
  }
}

void marquepetitesregions(const TCarte& avant, const TCarte& region, int32_t X, int32_t Y) {
  const int32_t s = seuilstatutchaine;
  if (s != 1 && s != 2 && s != 4 && s != 8) return;
  if ((s == 4 || s == 8) && X < 1) return;
  for (int32_t i = 0; i < 361; ++i) {
    if (region[i] == 0 || avant[i] != 0) continue;
    if (s == 1 || s == 2) {
      if (gobancourant[i] == vide) continue;
      TAnalysePoint& a = (s == 1 ? analysesparpointordi : analysesparpointjoueur)[i];
      a.cartedrapeaux[i] |= 0x800;
    } else {
      TAnalysePoint& a = (s == 4 ? analysesparpointordi : analysesparpointjoueur)[indice(X, Y)];
      if (a.plateauapres[i] != vide) a.cartedrapeaux[i] |= 0x800;
    }
  }
}

// ---------------------------------------------------------------------------
// The analysis.

namespace {

// What a caller of the common half asks for.
struct TAnalyse {
  int32_t mode = 2;
  int32_t x = 0, y = 0;
  uint8_t complet = 0;
  uint8_t camp = 2;
  bool statuts = false;       // status maps, side marks, small-region marks
  bool capture = true;        // the analysed chain in atari is captured; closing stone
  bool retirepierres = true;  // retirepierresisolees when the walls are the side's
  int32_t gardepierre = -1;   // statutchaine2: 0 lifts the analysed stone
  bool analysee = false;      // statutchainevariante: the analysed chain set aside
  TCarte* course = nullptr;   // dead regions of the enclosed colour, for the races
  int32_t* nombre = nullptr;
  bool* trouve = nullptr;
};

struct TTravail {
  TPlateau S{};
  TInfoChaines chaines{};
  TCarte regions{};
  TCarte avantregion{};
  TCarte sortie{};
  TCarte vus{};
  TListeChaine P{};
  TListeChaine libertesanalysees{};
  TListeChaine captures{};
  bool cent = false;  // the +100 was given
};
TTravail travail;

// The side marks of passesstatut on the stones of `couleur` of the closed board.
void marquespasses(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (goban[i] != couleur) continue;
      if (passesstatut & 1) analysesparpointordi[i].cartedrapeaux[i] |= 0x1000;
      if (passesstatut & 2) analysesparpointjoueur[i].cartedrapeaux[i] |= 0x2000;
      if (x >= 1 && !(a == x && b == y)) {
        if (passesstatut & 4) analysesparpointordi[indice(x, y)].cartedrapeaux[i] |= 0x1000;
        if (passesstatut & 8) analysesparpointjoueur[indice(x, y)].cartedrapeaux[i] |= 0x2000;
      }
    }
}

// One half: the regions of `e` inside the closed walls of `w`.
void moitie(TPlateau& goban, uint8_t e, uint8_t w, const TAnalyse& o, bool& chainessauvees) {
  TTravail& t = travail;
  const int32_t n = taille();
  const int32_t ia = o.x >= 1 ? indice(o.x, o.y) : -1;
  const bool analyseeE = ia >= 0 && goban[ia] == e;
  bool coupjoue = false;

  // a. The analysed chain of e in atari is captured.
  if (o.capture && analyseeE && infochaines[ia].libertes == 1) {
    TPoint liberte{};
    t.vus = cartezero;
    chaineseuleliberte(goban, liberte, t.vus, o.x, o.y, 0);
    if (liberte.x != 0 && liberte.x != 1000) {
      t.captures.vide();
      jouecoupsansinfochaines(t.captures, goban, liberte.x, liberte.y, w, e);
      if (goban[indice(liberte.x, liberte.y)] == w) {
        if (o.nombre) *o.nombre += 1;
        for (int32_t k = 1; k <= t.captures.nombre(); ++k)
          pionsmorts[indice(t.captures[k].x, t.captures[k].y)] = 1;
        if (!chainessauvees) {
          t.chaines = infochaines;
          chainessauvees = true;
        }
        majinfochainesautourdupoint(goban, t.captures.nombre(), liberte.x, liberte.y);
        coupjoue = true;
      }
    }
  }

  // b. Weak wall stones off.
  t.P.vide();
  if (o.retirepierres && o.camp == w)
    retirepierresisolees(goban, pionsmortsavantstatut, w, o.x, o.y, t.P);
  retirechainesdeuxlibertes(goban, w, e, o.x, o.y, t.P);
  retirechainesmortes(pionsmortsavantstatut, goban, t.P, w, e, o.complet);

  // The analysed chain set aside while the walls are closed.
  uint8_t leve = 0;
  bool pierreenlevee = false;
  if (o.analysee && ia >= 0) {
    retirechaineanalysee(leve, pionsmortsavantstatut, t.P, o.x, o.y, e, w, goban);
  } else if (o.gardepierre == 0 && analyseeE) {
    goban[ia] = vide;
    pierreenlevee = true;
  } else if (o.gardepierre >= 0 && o.complet != 0 && ia >= 0 && goban[ia] == w) {
    retirechaineanalysee(leve, pionsmortsavantstatut, t.P, o.x, o.y, e, w, goban);
  }

  // c. The walls.
  int32_t liens = 0;
  if (o.complet == 0) {
    fermeturemurs(1, goban, w, e);
  } else {
    t.sortie = cartezero;
    fermeturemursavecliaisons(t.sortie, pionsmortsavantstatut, 1, goban, w, e, o.camp, liens);
  }
  if (leve != 0) remetpierreanalysee(goban, t.S[ia], adversaire(t.S[ia]), o.x, o.y);
  if (pierreenlevee) goban[ia] = e;

  // d. A closing stone next to the analysed chain.
  if (o.capture && o.mode == 0 && analyseeE && goban[ia] == e) {
    TPoint q{};
    pointdefermeture(t.S, o.x, o.y, q);
    if (q.x != 0) {
      // The closing point gets the wall colour whatever the closing left there (a fill, or
      // the other colour given to the liberty of a chain in atari); a closing stone that
      // cannot hold is taken back, which leaves q as it was.
      const int32_t iq = indice(q.x, q.y);
      const uint8_t avant = goban[iq];
      goban[iq] = w;
      const bool protegee =
          infochaines[ia].libertes == 1 || (o.complet != 0 && pionsmortsavantstatut[ia] != 0);
      if (!protegee) {
        const int32_t l = comptelibertesrapide(goban, q.x, q.y);
        if (l == 1 || (l == 2 && detectesca(goban, 1, q.x, q.y))) goban[iq] = avant;
      }
    }
  }

  // e. Chains of e dead before the analysis are emptied.
  if (o.complet != 0) remplitchainesmortes(goban, pionsmortsavantstatut, e, o.camp, w);

  // f. Side marks.
  if (o.statuts && o.camp == w && passesstatut != 0) marquespasses(goban, w, o.x, o.y);

  // g. The regions of e.
  const TCartesStatut cartes = o.statuts && etatstatutchaines > 0
                                   ? cartesstatut(etatstatutchaines, o.x, o.y)
                                   : TCartesStatut{};
  t.regions = cartezero;
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (t.S[i] != e || t.regions[i] != 0 || pionsmorts[i] != 0 || carteyeux[i] != 0) continue;
      t.avantregion = t.regions;
      int32_t vides = 0;
      if (liens > 1)
        zonehorscouleurvidesremplit(vides, w, goban, t.sortie, t.regions, a, b, 0, 0);
      else
        zonehorscouleurvides(vides, w, goban, t.regions, a, b, 0);
      int32_t resultat = 1000;
      if (vides <= regionmaximum) {
        decisionvie(t.P, goban, t.S, e, w, o.camp, resultat, vides, a, b);
        if (o.statuts && seuilstatutchaine > 0 && vides <= petiteregion)
          marquepetitesregions(t.avantregion, t.regions, o.x, o.y);
      }
      if (resultat == 0) {
        if (o.nombre) *o.nombre += 1;
        if (o.trouve) *o.trouve = true;
        // The analysed chain's last liberties inside this dead region?
        TListeChaine& L = t.libertesanalysees;
        if (L.nombre() > 0) {
          int32_t dedans = 0;
          while (dedans < L.nombre() && t.regions[indice(L[dedans + 1].x, L[dedans + 1].y)] != 0 &&
                 t.avantregion[indice(L[dedans + 1].x, L[dedans + 1].y)] == 0)
            ++dedans;
          if (dedans == L.nombre()) {
            if (!t.cent && o.nombre) *o.nombre += 100;
            t.cent = true;
          } else if (dedans > 0) {
            L.vide();
          }
        }
        if (o.course)
          for (int32_t j = 0; j < 361; ++j)
            if (t.regions[j] != 0 && t.avantregion[j] == 0) (*o.course)[j] = 1;
      }
      if (cartes)
        for (int32_t j = 0; j < 361; ++j)
          if (t.regions[j] != 0 && t.avantregion[j] == 0 && t.S[j] == e && pionsmorts[j] == 0)
            (*cartes.statut)[j] = resultat;
    }

  // h. The board back.
  goban = t.S;
  if (coupjoue) infochaines = t.chaines;
}

// The analysed chain's liberties, when it is of `couleur` with at most 3 of them.
void libertesanalysees(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  TTravail& t = travail;
  t.libertesanalysees.vide();
  if (x < 1) return;
  const int32_t i = indice(x, y);
  if (goban[i] != couleur || infochaines[i].libertes > 3) return;
  t.vus = cartezero;
  listelibertesdelachaine(goban, t.libertesanalysees, t.vus, x, y, 0);
}

// The extension of a single stone in atari (mode 1); returns the extension point.
TPoint etend(TPlateau& goban, int32_t x, int32_t y, TInfoChaines& sauvees) {
  const int32_t i = indice(x, y);
  if (goban[i] == vide || infochaines[i].libertes != 1 || infochaines[i].pierres != 1)
    return TPoint{};
  const TListeVoisins& v = tablevoisins[i];
  for (int32_t k = 1; k <= v.nombre(); ++k) {
    const int32_t j = indice(v[k].x, v[k].y);
    if (goban[j] != vide) continue;
    goban[j] = goban[i];
    sauvees = infochaines;
    majinfochainesautourdupoint(goban, 0, v[k].x, v[k].y);
    return v[k];
  }
  return TPoint{};
}

// Both halves, with the extension and the board given back.
void deuxmoities(int32_t& nombre, TPlateau& goban, TAnalyse& o, TCarte* courseblanc,
                 TCarte* coursenoir) {
  TTravail& t = travail;
  t.cent = false;
  static TInfoChaines avantextension;
  TPoint extension{};
  if (o.mode == 1 && o.x >= 1) extension = etend(goban, o.x, o.y, avantextension);
  bool chainessauvees = extension.x != 0;
  if (chainessauvees) t.chaines = avantextension;

  o.nombre = &nombre;
  libertesanalysees(goban, noir, o.x, o.y);
  t.S = goban;
  o.course = courseblanc;
  moitie(goban, blanc, noir, o, chainessauvees);
  libertesanalysees(goban, blanc, o.x, o.y);
  o.course = coursenoir;
  moitie(goban, noir, blanc, o, chainessauvees);

  if (extension.x != 0) {
    const int32_t i = indice(extension.x, extension.y);
    goban[i] = vide;
    infochaines = avantextension;
    pionsmorts[i] = 0;
    if (o.statuts && etatstatutchaines > 0)
      if (const TCartesStatut c = cartesstatut(etatstatutchaines, o.x, o.y)) (*c.statut)[i] = 0;
  }
}

}  // namespace

void statutchaine(int32_t& nombre, TPlateau& goban, int32_t mode, int32_t x, int32_t y,
                  uint8_t complet, uint8_t camp) {
  static TCarte courseblanc, coursenoir;
  statutchainecouleur = complet;
  bool course = false;
  if (complet != 0) {
    pionsmortsavantstatut = pionsmorts;
    if (etatstatutchaines != 0) {
      courseblanc = cartezero;
      coursenoir = cartezero;
      course = true;
    }
  }
  TAnalyse o;
  o.mode = mode;
  o.x = x;
  o.y = y;
  o.complet = complet;
  o.camp = camp;
  o.statuts = true;
  deuxmoities(nombre, goban, o, course ? &courseblanc : nullptr, course ? &coursenoir : nullptr);

  if (etatstatutchaines > 0)
    for (int32_t i = 0; i < 361; ++i)
      if (carteyeux[i] != 0) statutchainesentiers[i] = 1000;
  if (course) etapecourses(goban, courseblanc, coursenoir, pionsmortsavantstatut, x, y);
}

void statutchaine2(int32_t& nombre, TPlateau& goban, int32_t mode, int32_t x, int32_t y,
                   uint8_t complet, uint8_t gardepierre, uint8_t camp) {
  statutchainecouleur = complet;
  if (complet != 0) pionsmortsavantstatut = pionsmorts;
  const bool profonde = evaluationprofonde != 0;
  if (profonde) {
    marqueschainesstatut1 = cartezero;
    marqueschainesstatut2 = cartezero;
  }
  TAnalyse o;
  o.mode = mode;
  o.x = x;
  o.y = y;
  o.complet = complet;
  o.camp = camp;
  o.gardepierre = gardepierre;
  deuxmoities(nombre, goban, o, profonde ? &marqueschainesstatut1 : nullptr,
              profonde ? &marqueschainesstatut2 : nullptr);
}

void statutchainevariante(uint8_t murs, uint8_t camp, int32_t& trouve, TPlateau& goban,
                          int32_t mode, int32_t x, int32_t y, uint8_t complet) {
  TTravail& t = travail;
  statutchainecouleur = complet;
  if (complet != 0) pionsmortsavantstatut = carteyeuxstatut;
  static TInfoChaines avantextension;
  TPoint extension{};
  if (mode == 1 && x >= 1) extension = etend(goban, x, y, avantextension);
  bool chainessauvees = false;
  TAnalyse o;
  o.mode = mode;
  o.x = x;
  o.y = y;
  o.complet = complet;
  o.camp = camp;
  o.capture = false;
  o.analysee = x >= 1 && extension.x == 0;
  bool morte = false;
  o.trouve = &morte;
  t.libertesanalysees.vide();
  t.S = goban;
  moitie(goban, adversaire(murs), murs, o, chainessauvees);
  if (extension.x != 0) {
    goban[indice(extension.x, extension.y)] = vide;
    infochaines = avantextension;
    pionsmorts[indice(extension.x, extension.y)] = 0;
  }
  if (morte) trouve = 1;
}

void statutchainescouleur(uint8_t murs, TPlateau& goban) {
  TTravail& t = travail;
  const uint8_t e = adversaire(murs);
  statutchainecouleur = 1;
  pionsmortsavantstatut = pionsmortssiordijoue;
  t.S = goban;
  t.P.vide();
  retirechainesdeuxlibertes(goban, murs, e, 0, 0, t.P);
  retirechainesmortes(pionsmortsavantstatut, goban, t.P, murs, e, 1);
  fermeturemurssansmarques(pionsmortscritereordi, goban, murs, e);
  remplitchainesmortes(goban, pionsmortsavantstatut, e, 2, murs);
  t.regions = cartezero;
  const int32_t n = taille();
  for (int32_t a = 1; a <= n; ++a)
    for (int32_t b = 1; b <= n; ++b) {
      const int32_t i = indice(a, b);
      if (t.S[i] != e || t.regions[i] != 0 || pionsmorts[i] != 0 || carteyeux[i] != 0) continue;
      int32_t vides = 0;
      zonehorscouleurvides(vides, murs, goban, t.regions, a, b, 0);
      if (vides > regionmaximum) continue;
      int32_t resultat = 1000;
      decisionvie(t.P, goban, t.S, e, murs, 2, resultat, vides, a, b);
    }
  goban = t.S;
}

bool testechainemorte(TPlateau& goban, int32_t x, int32_t y) {
  static TCarte sauve;
  sauve = pionsmorts;
  carteyeuxstatut = pionsmorts;
  const uint8_t c = goban[indice(x, y)];
  int32_t trouve = 0;
  statutchainevariante(c == blanc ? noir : blanc, c, trouve, goban, 0, 0, 0, 1);
  const bool morte = pionsmorts[indice(x, y)] != 0;
  pionsmorts = sauve;
  return morte;
}

}  // namespace moteur
