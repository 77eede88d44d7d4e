// Life-and-death decision of an enclosed region.
//
// The region is explored from its start point: its empty points are listed as eye candidates
// (at most 10, a larger space lives without search), the points next to the surrounding
// stones are tried with the enclosed colour (capturing what was expected dead). Eye spaces of
// at most one point, or two adjacent points, are dead; a square of four is dead; otherwise the
// decision looks for two listed points that can both become eyes, with the possible-eye test.
// Dead regions have their enclosed stones flagged in `pionsmorts`.

#include "engine/reading/decisionvie.h"

#include "engine/board/marquesmorts.h"
#include "engine/board/oeil.h"
#include "engine/board/parcours.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"

namespace moteur {

namespace {

constexpr int32_t vivant = 1000;
constexpr int32_t carreinterieur = 500;
constexpr int32_t listemaximum = 10;  // more listed points than this: alive without search

// The working set of one decision. The eye list receives, besides the explored points, the
// stones that voisinenemia1 takes, so it has room for a whole board; the "more than 10
// points is alive" rule is applied after each stage.
struct TDecision {
  TPlateau B0{};
  TPlateau B1{};
  TCarte codes{};
  TCarte codes1{};
  TListeChaine oeils{};
  TListeChaine ataris{};
};
TDecision travail;

bool voisins4(const TPoint& a, const TPoint& b) {
  return (a.x == b.x && (a.y - b.y == 1 || b.y - a.y == 1)) ||
         (a.y == b.y && (a.x - b.x == 1 || b.x - a.x == 1));
}

bool touchecode(const TCarte& codes, uint8_t code, int32_t x, int32_t y) {
  const TListeVoisins& v = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= v.nombre(); ++k)
    if (codes[indice(v[k].x, v[k].y)] == code) return true;
  return false;
}

// Codes 10 (a stone in the chain table, emptied by the wall closing) and 8 (occupied when the
// decision started) on the listed points.
void codepointslistes(TDecision& d) {
  TListeChaine& L = d.oeils;
  for (int32_t k = 1; k <= L.nombre(); ++k) {
    const int32_t i = indice(L[k].x, L[k].y);
    if (infochaines[i].libertes != 0)
      d.codes[i] = 10;
    else if (d.B0[i] != vide)
      d.codes[i] = 8;
  }
}

// Outcome of the eye analysis once the region is explored: `vivant`, 0 (dead) or a positive
// eye score. `score` is true when the caller wants scores (the status maps are being filled);
// the boolean twin never does and stops at the first proof of life.
int32_t jugeespace(TDecision& d, TPlateau& goban, const TPlateau& S, uint8_t e, uint8_t c,
                   bool score) {
  TListeChaine& L = d.oeils;
  const int32_t n = L.nombre();
  if (n == -1 || n == 0 || n == 1) return 0;
  if (n == 2 && voisins4(L[1], L[2])) return 0;

  int32_t resultat = vivant;
  if (n >= 4) {
    testcarrevide(goban, d.codes, L, resultat);
    if (resultat == 0) return 0;
    if (resultat == carreinterieur) {
      resultat = 0;
      codepointslistes(d);
      int32_t compteur = 0;
      for (int32_t k = 1; k <= L.nombre(); ++k) {
        TPoint vital{};
        if (!testoeilpossible(S, d.B0, vital, coupnul, d.codes, goban, e, c, L[k].x, L[k].y))
          continue;
        compteur += touchecode(d.codes, 2, L[k].x, L[k].y) ? 1 : 2;
        if (compteur >= 2) {
          if (!score) return vivant;
          resultat += compteur / 2;
        }
      }
      if (score && resultat > 0) resultat += L[0].y;
      return resultat;
    }
  }

  // Two non-adjacent points, three points, or no square: look for two eyes.
  d.B1 = goban;
  resultat = 0;
  int32_t pierres = 0;
  for (int32_t k = 1; k <= L.nombre(); ++k)
    if (infochaines[indice(L[k].x, L[k].y)].libertes != 0) ++pierres;
  if (pierres > 0 && pierres < L.nombre()) {
    // Points that were stones in the chain table first, in their order, then the others.
    TListeChaine tri{};
    for (int32_t passe = 0; passe < 2; ++passe)
      for (int32_t k = 1; k <= L.nombre(); ++k)
        if ((infochaines[indice(L[k].x, L[k].y)].libertes != 0) == (passe == 0))
          tri.ajoute(L[k].x, L[k].y);
    tri[0].y = L[0].y;
    L = tri;
  }
  codepointslistes(d);
  d.codes1 = d.codes;

  const int32_t total = L.nombre();
  for (int32_t a = 1; a < total; ++a) {
    const TPoint p = L[a];
    const int32_t ip = indice(p.x, p.y);
    TPoint vital{};
    if (testoeilpossible(S, d.B0, vital, coupnul, d.codes, goban, e, c, p.x, p.y)) {
      if (infochaines[ip].libertes == 0)
        remplitvoisinsvides(d.codes, goban, e, p.x, p.y);
      else
        remplitvoisinsvideselargi(d.codes, goban, e, p.x, p.y);

      for (int32_t b = a + 1; b <= total; ++b) {
        const TPoint q = L[b];
        if (goban[indice(q.x, q.y)] != vide) continue;
        TPoint paire = vital;
        int32_t secondsyeux = 0;
        if (testoeilpossible(S, d.B0, paire, p, d.codes, goban, e, c, q.x, q.y) &&
            (paire.x == 0 || (c != e && d.codes[ip] != 10))) {
          secondsyeux = 1;
        } else {
          // The same test, keeping the vital pair it left, on the points after q.
          for (int32_t r = b + 1; r <= total; ++r) {
            const TPoint t = L[r];
            if (goban[indice(t.x, t.y)] != vide) continue;
            if (testoeilpossible(S, d.B0, paire, p, d.codes, goban, e, c, t.x, t.y)) {
              ++secondsyeux;
              if (!score) break;
            }
          }
        }
        if (secondsyeux > 0) {
          if (!score) return vivant;
          resultat += secondsyeux;
        }
      }
      goban = d.B1;
    }
    d.codes = d.codes1;
  }
  return resultat;
}

// Explores the region from (x, y): region codes, the eye list and the atari points.
void exploreregion(TDecision& d, TPlateau& goban, uint8_t e, uint8_t f, int32_t tailleregion,
                   int32_t x, int32_t y) {
  d.codes = cartezero;
  d.oeils[0] = TPoint{};
  d.ataris.vide();
  int32_t nombre = 0;
  zonevideexploreoeil(nombre, d.oeils, 0, d.ataris, 0, e, f, goban, d.codes, x, y, 0, tailleregion);
}

// The last liberties of surrounding chains left in atari by the exploration may take those
// chains; the taken stones join the eye space.
void prendchainesenatari(TDecision& d, TPlateau& goban, uint8_t e, uint8_t f) {
  if (d.oeils.nombre() < 0) return;
  for (int32_t k = 1; k <= d.ataris.nombre(); ++k) {
    const int32_t i = indice(d.ataris[k].x, d.ataris[k].y);
    if (d.codes[i] == 0 && goban[i] == vide)
      voisinenemia1(d.oeils, goban, goban, d.codes, d.ataris[k].x, d.ataris[k].y, e, f);
  }
}

}  // namespace

void testcarrevide(const TPlateau& goban, TCarte& codes, TListe liste, int32_t& resultat) {
  resultat = vivant;
  const int32_t n = taille();
  for (int32_t x = 2; x <= n; ++x)
    for (int32_t y = 2; y <= n; ++y) {
      const std::array<TPoint, 4> bloc{TPoint{x, y}, {x - 1, y}, {x - 1, y - 1}, {x, y - 1}};
      bool carre = true;
      for (const TPoint& p : bloc) {
        const int32_t i = indice(p.x, p.y);
        if (codes[i] != 1 || goban[i] != vide) carre = false;
      }
      if (!carre) continue;
      if (liste.nombre() == 4) {
        resultat = 0;
        return;
      }
      for (const TPoint& p : bloc) codes[indice(p.x, p.y)] = 2;
      resultat = carreinterieur;
      int32_t garde = 0;
      for (int32_t k = 1; k <= liste.nombre(); ++k)
        if (codes[indice(liste[k].x, liste[k].y)] == 1) liste[++garde] = liste[k];
      liste[0].x = garde;
      if (etatstatutchaines > 0) {
        // Fewer points beside the square that the opponent holds or can reach: a safer eye.
        int32_t bonus = 3;
        for (const TPoint& p : bloc) {
          const TListeVoisins& v = tablevoisins[indice(p.x, p.y)];
          for (int32_t t = 1; t <= v.nombre(); ++t) {
            const uint8_t code = codes[indice(v[t].x, v[t].y)];
            if (code == 5 || code == 10) --bonus;
          }
        }
        liste[0].y = bonus < 0 ? 0 : bonus;
      }
      return;
    }
}

void decisionvie(TListe P, TPlateau& goban, const TPlateau& S, uint8_t e, uint8_t f, uint8_t c,
                 int32_t& resultat, int32_t tailleregion, int32_t x, int32_t y) {
  TDecision& d = travail;
  if (c == vide) c = goban[indice(x, y)];
  ++noeudsdecision;
  resultat = vivant;
  d.B0 = goban;
  oeiltrouve = 0;
  exploreregion(d, goban, e, f, tailleregion, x, y);

  // Liberties of the chains the wall closing removed.
  for (int32_t k = 1; k <= P.nombre(); ++k) {
    const int32_t i = indice(P[k].x, P[k].y);
    if (statutchainecouleur == 0) {
      d.codes[i] = 5;
    } else if (d.codes[i] != 5) {
      const TListeVoisins& v = tablevoisins[i];
      for (int32_t t = 1; t <= v.nombre(); ++t) {
        const int32_t j = indice(v[t].x, v[t].y);
        if (S[j] == f && pionsmortsavantstatut[j] != 0) {
          d.codes[i] = 6;
          break;
        }
      }
    }
  }

  if (d.oeils.nombre() > listemaximum) {
    goban = d.B0;
    return;
  }
  prendchainesenatari(d, goban, e, f);
  if (d.oeils.nombre() > listemaximum) {
    goban = d.B0;
    return;
  }

  resultat = jugeespace(d, goban, S, e, c, etatstatutchaines > 0);
  if (resultat == vivant || (etatstatutchaines > 0 && resultat > 0)) {
    goban = d.B0;
    return;
  }

  // Dead.
  resultat = 0;
  const int32_t n = taille();
  auto passe = [&](auto&& traite) {
    for (int32_t a = 1; a <= n; ++a)
      for (int32_t b = 1; b <= n; ++b) traite(a, b, indice(a, b));
  };
  if (oeiltrouve == 0) {
    passe([&](int32_t, int32_t, int32_t i) {
      if (d.codes[i] == 1 && S[i] == e && pionsmorts[i] == 0) pionsmorts[i] = 1;
    });
  } else {
    // A living group of the enclosed colour reaches into the region: only the chains that are
    // not part of it die.
    resultat = vivant;
    passe([&](int32_t a, int32_t b, int32_t i) {
      if (d.codes[i] == 1 && carteyeux[i] == 0 && gobancourant[i] == e && S[i] == e &&
          pionsmorts[i] == 0) {
        resultat = 0;
        marquemortesurcarte(S, d.codes, a, b, 0);
      }
    });
    passe([&](int32_t a, int32_t b, int32_t i) {
      if (d.codes[i] == 1 && carteyeux[i] != 0 && S[i] == e && pionsmorts[i] == 0)
        demarquelachainesiun(S, d.codes, a, b, 0);
    });
    passe([&](int32_t a, int32_t b, int32_t i) {
      if (d.codes[i] == 1 && S[i] == e && pionsmorts[i] == 0) {
        resultat = 0;
        marquemortesurcarte(S, d.codes, a, b, 0);
      }
    });
  }
  goban = d.B0;
}

bool decisionviesansmarque(const TCarteEntiers& marques, TListe P, int32_t /*inutilise*/,
                           TPlateau& goban, uint8_t e, uint8_t f, uint8_t c, int32_t x, int32_t y) {
  if (P.nombre() == 0) return false;
  TDecision& d = travail;
  if (c == vide) c = goban[indice(x, y)];
  d.B0 = goban;
  exploreregion(d, goban, e, f, 64, x, y);

  const int32_t n = taille();
  bool vit = false;
  for (int32_t a = 1; a <= n && !vit; ++a)
    for (int32_t b = 1; b <= n && !vit; ++b) {
      const int32_t i = indice(a, b);
      if (d.codes[i] == 1 && d.B0[i] == e && marques[i] > 0) vit = true;
    }
  if (!vit) vit = d.oeils.nombre() > listemaximum;
  if (!vit) {
    prendchainesenatari(d, goban, e, f);
    vit = d.oeils.nombre() > listemaximum;
  }
  if (!vit) vit = jugeespace(d, goban, d.B0, e, c, false) == vivant;
  goban = d.B0;
  return vit;
}

}  // namespace moteur
