// The chain table and the play primitives. The play primitive handles the common moves (next
// to no own chain, next to one single stone, capturing one single stone) from the neighbour
// table alone; bigger merges and captures recount the chains they touch.

#include "engine/board/chaines.h"

#include <algorithm>

#include "engine/board/parcours.h"
#include "engine/board/pas.h"
#include "engine/board/remplissages.h"
#include "engine/board/verification.h"

namespace moteur {

namespace {

// A count byte never wraps: a chain of more than 255 stones keeps 255 on its head.
inline uint8_t octetpierres(int32_t n) {
  return static_cast<uint8_t>(std::min<int32_t>(n, pierresmax));
}
inline uint8_t octetlibertes(int32_t n) { return static_cast<uint8_t>(std::min<int32_t>(n, 255)); }

// Writes a listed chain into the table: the liberties on every stone, the count on the first.
void ecritchaine(const TListeChaine& chaine, int32_t libertes) {
  const uint8_t lib = octetlibertes(libertes);
  for (int32_t k = 1; k <= chaine.nombre(); ++k) {
    TInfoChaine& info = infochaines[indice(chaine[k].x, chaine[k].y)];
    info.libertes = lib;
    info.pierres = 0;
  }
  if (chaine.nombre() > 0)
    infochaines[indice(chaine[1].x, chaine[1].y)].pierres = octetpierres(chaine.nombre());
}

// Lists the chain through (x, y) into `vus` and writes it with (x, y) as head; on return `vus`
// holds the chain's stones and liberties. `chaine` is static scratch: the walks never nest.
TListeChaine& recompte(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y) {
  static TListeChaine chaine;
  chaine.vide();
  int32_t libertes = 0;
  chaineetlibertes(goban, chaine, vus, x, y, 0, libertes);
  ecritchaine(chaine, libertes);
  return chaine;
}

}  // namespace

void calculeinfochaines(const TPlateau& goban) {
  infochaines = infochainesvides;
  const int32_t n = taille();
  // Chains already written, so that a chain without liberties (a position no legal game
  // reaches) is still listed once.
  TCarte traite = cartezero;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (goban[i] == vide || traite[i] != 0) continue;
      TCarte vus = cartezero;
      const TListeChaine& chaine = recompte(goban, vus, x, y);
      for (int32_t k = 1; k <= chaine.nombre(); ++k) traite[indice(chaine[k].x, chaine[k].y)] = 1;
    }
}

void recalculeinfodelachaine(const TPlateau& goban, uint8_t /*couleur*/, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  recompte(goban, vus, x, y);
}

void recalculeinfochainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  TCarte faits = cartezero;  // stones of the chains already recounted
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const TPoint p = voisins[k];
    const int32_t i = indice(p.x, p.y);
    if (goban[i] != couleur || faits[i] != 0) continue;
    TCarte vus = cartezero;
    const TListeChaine& chaine = recompte(goban, vus, p.x, p.y);
    for (int32_t j = 1; j <= chaine.nombre(); ++j) faits[indice(chaine[j].x, chaine[j].y)] = 1;
  }
}

namespace {

void oteliberterec(const TPlateau& goban, uint8_t couleur, TCarte& vus, int32_t x, int32_t y,
                   int32_t depuis) {
  const int32_t ici = indice(x, y);
  vus[ici] = 1;
  --infochaines[ici].libertes;
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] == couleur) oteliberterec(goban, couleur, vus, nx, ny, d);
    return false;
  });
}

void ajouteliberterec(const TPlateau& goban, uint8_t couleur, TCarte& vus, int32_t x, int32_t y,
                      int32_t depuis) {
  vus[indice(x, y)] = 1;
  pas::voisinsrapide(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (vus[i] == 0 && goban[i] == couleur) {
      ++infochaines[i].libertes;
      ajouteliberterec(goban, couleur, vus, nx, ny, d);
    }
    return false;
  });
}

}  // namespace

void oteunelibertechainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  // Most neighbours are empty, enemy or single stones: the walk map is only cleared for the
  // first neighbour that needs a walk, not on every move played.
  TCarte vus;
  bool vusprete = false;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (goban[i] != couleur) return false;
    if (infochaines[i].pierres == 1) {
      --infochaines[i].libertes;
      return false;
    }
    if (!vusprete) {
      vus = cartezero;
      vusprete = true;
    }
    if (vus[i] == 0) oteliberterec(goban, couleur, vus, nx, ny, d);
    return false;
  });
}

void ajouteunelibertechainesvoisines(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  TCarte vus = cartezero;
  ajouteliberterec(goban, couleur, vus, x, y, 0);
}

namespace {

// Takes the chain through (x, y) off the board and out of the table; its points go to
// `enleves` in walk order.
void enleverec(TPlateau& goban, uint8_t couleur, TListeChaine& enleves, int32_t x, int32_t y,
               int32_t depuis) {
  const int32_t ici = indice(x, y);
  goban[ici] = vide;
  infochaines[ici] = infochainevide;
  enleves.ajoute(x, y);
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (goban[indice(nx, ny)] == couleur) enleverec(goban, couleur, enleves, nx, ny, d);
    return false;
  });
}

}  // namespace

void enlevechaineetrendlibertes(TPlateau& goban, uint8_t couleurenlevee, uint8_t couleurpreneur,
                                int32_t x, int32_t y) {
  if (goban[indice(x, y)] != couleurenlevee) return;
  static TListeChaine enleves;
  enleves.vide();
  enleverec(goban, couleurenlevee, enleves, x, y, 0);
  for (int32_t k = 1; k <= enleves.nombre(); ++k)
    ajouteunelibertechainesvoisines(goban, couleurpreneur, enleves[k].x, enleves[k].y);
}

void enlevechaine(TPlateau& goban, int32_t x, int32_t y) {
  const uint8_t couleur = goban[indice(x, y)];
  if (couleur == vide) return;
  static TListeChaine enleves;
  enleves.vide();
  enleverec(goban, couleur, enleves, x, y, 0);
}

int32_t infotaillechaine(const TPlateau& goban, int32_t x, int32_t y) {
  const int32_t i = indice(x, y);
  const uint8_t octet = infochaines[i].pierres;
  if (octet == pierresmax) return nombrepierresdelachaine(goban, x, y);
  if (octet != 0) return octet;
  if (goban[i] == vide) return 0;
  // Another stone of the chain carries the count: say so with 1.
  static TListeChaine chaine;
  chaine.vide();
  TCarte vus = cartezero;
  int32_t libertes = 0;
  chaineetlibertes(goban, chaine, vus, x, y, 0, libertes);
  for (int32_t k = 1; k <= chaine.nombre(); ++k)
    if (infochaines[indice(chaine[k].x, chaine[k].y)].pierres != 0) return 1;
  return 0;
}

void numerotepointsetchaines() {
  const int32_t n = taille();
  int32_t vides = 0, noirs = 0, blancs = 0;
  for (int32_t x = 1; x <= n; ++x)
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      const uint8_t v = gobancourant[i];
      if (v == vide)
        numerospoints[i] = vides++;
      else if (infochaines[i].pierres == 0)
        numerospoints[i] = -1;
      else if (v == noir)
        numerospoints[i] = noirs++;
      else
        numerospoints[i] = blancs++;
    }
}

// ---------------------------------------------------------------------------
// The play primitive.

void jouecoupmajlibertes(TListe captures, TPlateau& goban, int32_t x, int32_t y, uint8_t couleur,
                         uint8_t ennemi) {
  captures.vide();
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;

  constexpr int32_t plusieurs = -1;  // the marker s: "more than one single own stone"
  int32_t e = 0;                     // empty neighbours
  bool f = false;                    // an enemy neighbour not in atari
  int32_t m = 0;                     // largest liberty byte of the own neighbours
  int32_t s = 0;                     // 0 none, plusieurs, or 1 + index of the single stone
  int32_t capture = -1;              // index of the single stone captured

  const TListeVoisins& voisins = tablevoisins[ici];
  for (int32_t k = 1; k <= voisins.nombre(); ++k) {
    const int32_t i = indice(voisins[k].x, voisins[k].y);
    const uint8_t v = goban[i];
    const TInfoChaine info = infochaines[i];
    if (v == vide) {
      ++e;
    } else if (v == couleur) {
      m = std::max<int32_t>(m, info.libertes);
      s = (s == 0 && info.pierres == 1) ? 1 + i : plusieurs;
    } else if (info.libertes != 1) {
      f = true;
    } else if (info.pierres == 1 && capture < 0) {
      capture = i;
    } else {
      jouecoupmajlibertesgeneral(captures, goban, x, y, couleur, ennemi);
      return;
    }
  }

  if (capture >= 0) {
    if (captures.capacite() < 1) {
      VERIFIEMOTEUR(false, "capture list full");
      return;
    }
    const int32_t cx = capture / 19 + 1, cy = capture % 19 + 1;
    goban[capture] = vide;
    infochaines[capture] = infochainevide;
    captures.ajoute(cx, cy);
    if (m == 0) {
      if (f) oteunelibertechainesvoisines(goban, ennemi, x, y);
      infochaines[ici] = TInfoChaine{octetlibertes(e + 1), 1};
      ajouteunelibertechainesvoisines(goban, couleur, cx, cy);
      goban[ici] = couleur;
    } else if (s == plusieurs) {
      if (f) oteunelibertechainesvoisines(goban, ennemi, x, y);
      goban[ici] = couleur;
      recalculeinfochainesvoisines(goban, couleur, cx, cy);
    } else {
      const int32_t g = s - 1;
      // g loses (x, y) and the new stone gains (cx, cy): the two cancel.
      const uint8_t l = octetlibertes(e + infochaines[g].libertes);
      infochaines[g] = TInfoChaine{l, 0};
      infochaines[ici] = TInfoChaine{l, 2};
      if (f) oteunelibertechainesvoisines(goban, ennemi, x, y);
      ajouteunelibertechainesvoisines(goban, couleur, cx, cy);
      goban[ici] = couleur;
    }
    return;
  }

  if (m == 0) {
    const bool ennemis = voisins.nombre() > e;
    if (!ennemis) {
      goban[ici] = couleur;
      infochaines[ici] = TInfoChaine{octetlibertes(e), 1};
      return;
    }
    if (e == 0) return;  // suicide
    goban[ici] = couleur;
    oteunelibertechainesvoisines(goban, ennemi, x, y);
    infochaines[ici] = TInfoChaine{octetlibertes(e), 1};
    return;
  }

  if (e == 0 && m == 1) return;  // suicide: (x, y) was the last liberty of every own neighbour
  goban[ici] = couleur;
  if (f) oteunelibertechainesvoisines(goban, ennemi, x, y);
  if (s == plusieurs) {
    recalculeinfodelachaine(goban, couleur, x, y);
  } else {
    const int32_t g = s - 1;
    const uint8_t l = octetlibertes(e + infochaines[g].libertes - 1);
    infochaines[g] = TInfoChaine{l, 0};
    infochaines[ici] = TInfoChaine{l, 2};
  }
}

namespace {

// Stamps of the general path: int stamps, so that no number of recounted chains can wrap.
std::array<int32_t, 361> tampons;
TListeChaine aprendre;  // the stones to take off, in flood order

void floodatari(const TPlateau& goban, uint8_t ennemi, int32_t x, int32_t y, int32_t depuis) {
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (tampons[i] != 0) return false;
    tampons[i] = 1;
    if (goban[i] == ennemi && infochaines[i].libertes == 1) {
      aprendre.ajoute(nx, ny);
      floodatari(goban, ennemi, nx, ny, d);
    }
    return false;
  });
}

void recomptetampons(const TPlateau& goban, int32_t g, TListeChaine& chaine, int32_t& libertes,
                     int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  tampons[ici] = g;
  chaine.ajoute(x, y);
  const uint8_t v = goban[ici];
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    const int32_t i = indice(nx, ny);
    if (tampons[i] == g) return false;
    if (goban[i] == vide) {
      tampons[i] = g;
      ++libertes;
    } else if (goban[i] == v) {
      recomptetampons(goban, g, chaine, libertes, nx, ny, d);
    }
    return false;
  });
}

}  // namespace

void jouecoupmajlibertesgeneral(TListe captures, TPlateau& goban, int32_t x, int32_t y,
                                uint8_t couleur, uint8_t ennemi) {
  captures.vide();
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;

  // Find the stones to take off first, so that a list too small for them refuses the move
  // before anything has changed.
  tampons.fill(0);
  aprendre.vide();
  tampons[ici] = 1;
  floodatari(goban, ennemi, x, y, 0);
  if (aprendre.nombre() > captures.capacite()) {
    VERIFIEMOTEUR(false, "capture list full");
    return;
  }
  if (aprendre.nombre() == 0) {
    // Nothing to take: only a merge. A stone without any liberty would be a suicide.
    bool liberte = false;
    pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
      const int32_t i = indice(nx, ny);
      liberte = liberte || goban[i] == vide || (goban[i] == couleur && infochaines[i].libertes > 1);
      return liberte;
    });
    if (!liberte) return;
  }

  goban[ici] = couleur;
  for (int32_t k = 1; k <= aprendre.nombre(); ++k) {
    const int32_t i = indice(aprendre[k].x, aprendre[k].y);
    goban[i] = vide;
    infochaines[i] = infochainevide;
    captures.ajoute(aprendre[k].x, aprendre[k].y);
  }

  // Recount every chain that holds a stamped stone: the played stone's and every chain
  // bordering a removed stone.
  const int32_t n = taille();
  int32_t g = 1;
  static TListeChaine chaine;
  for (int32_t px = 1; px <= n; ++px)
    for (int32_t py = 1; py <= n; ++py) {
      const int32_t i = indice(px, py);
      if (tampons[i] != 1 || goban[i] == vide) continue;
      ++g;
      chaine.vide();
      int32_t libertes = 0;
      recomptetampons(goban, g, chaine, libertes, px, py, 0);
      ecritchaine(chaine, libertes);
    }
}

// ---------------------------------------------------------------------------
// The trial move.

namespace {

void prendrec(TPlateau& goban, uint8_t ennemi, TListeCaptures& captures, int32_t x, int32_t y,
              int32_t depuis) {
  const int32_t ici = indice(x, y);
  goban[ici] = vide;
  const int32_t n = captures.e[0].x + 1;  // never beyond 360: the list holds a whole board
  captures.e[n] = TCapture{x, y, pionsmorts[ici]};
  captures.e[0].x = n;
  pionsmorts[ici] = 0;
  pas::voisins(x, y, depuis, [&](int32_t nx, int32_t ny, int32_t d) {
    if (goban[indice(nx, ny)] == ennemi) prendrec(goban, ennemi, captures, nx, ny, d);
    return false;
  });
}

}  // namespace

void jouecoupdessai(TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y,
                    uint8_t couleur, uint8_t ennemi) {
  captures.vide();
  const int32_t ici = indice(x, y);
  if (goban[ici] != vide) return;
  goban[ici] = couleur;

  bool liberte = false, ennemis = false;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    const uint8_t v = goban[i];
    if (v == vide) {
      liberte = true;
    } else if (v == ennemi) {
      ennemis = true;
      if (infochaines[i].libertes == 1) prendrec(goban, ennemi, captures, nx, ny, 0);
    } else if (v == couleur && pionsmorts[i] != 0) {
      pionsmorts[ici] = 1;
    }
    return false;
  });
  if (liberte || captures.nombre() > 0) return;

  bool amie_libre = false;
  pas::quatrevoisins(x, y, [&](int32_t nx, int32_t ny, int32_t) {
    const int32_t i = indice(nx, ny);
    amie_libre = amie_libre || (goban[i] == couleur && infochaines[i].libertes > 1);
    return amie_libre;
  });
  if (!amie_libre) {  // suicide
    goban[ici] = vide;
    pionsmorts[ici] = 0;
    return;
  }
  if (ennemis) return;

  // Every neighbour is an own stone: refuse the move when they all form one chain (an eye).
  goban[ici] = vide;
  const TListeVoisins& voisins = tablevoisins[ici];
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, voisins[1].x, voisins[1].y, 0);
  for (int32_t k = 2; k <= voisins.nombre(); ++k)
    if (chaine[indice(voisins[k].x, voisins[k].y)] == 0) {
      goban[ici] = couleur;
      return;
    }
  pionsmorts[ici] = 0;
}

void annulecoupdessai(const TListeCaptures& captures, TPlateau& goban, int32_t x, int32_t y,
                      uint8_t ennemi) {
  const int32_t ici = indice(x, y);
  goban[ici] = vide;
  pionsmorts[ici] = 0;
  for (int32_t k = 1; k <= captures.nombre(); ++k) {
    const int32_t i = indice(captures[k].x, captures[k].y);
    goban[i] = ennemi;
    pionsmorts[i] = captures[k].mort;
  }
}

// ---------------------------------------------------------------------------
// Repair after a trial move.

namespace {

// Lists the chain through (x, y) into `vus`, writes it with (x, y) as head, then clears the
// liberty marks so that `vus` keeps only stones.
void recomptepierres(const TPlateau& goban, TCarte& vus, int32_t x, int32_t y) {
  const TListeChaine& chaine = recompte(goban, vus, x, y);
  for (int32_t k = 1; k <= chaine.nombre(); ++k) {
    const TListeVoisins& voisins = tablevoisins[indice(chaine[k].x, chaine[k].y)];
    for (int32_t j = 1; j <= voisins.nombre(); ++j) {
      const int32_t i = indice(voisins[j].x, voisins[j].y);
      if (goban[i] == vide) vus[i] = 0;
    }
  }
}

}  // namespace

void majinfochainesautourdupoint(const TPlateau& goban, int32_t captures, int32_t x, int32_t y) {
  const int32_t n = taille();
  if (captures > 0) {
    static TCarte a, b;
    a = cartezero;
    // Neighbours in the order x + 1, y + 1, x - 1, y - 1.
    const auto zone = [&](int32_t nx, int32_t ny) {
      if (nx < 1 || nx > n || ny < 1 || ny > n) return;
      const int32_t i = indice(nx, ny);
      if (goban[i] == vide && infochaines[i].libertes != 0 && a[i] == 0) {
        zonevideetbordure(goban, a, nx, ny, 0);
        a[i] = 1;
      }
    };
    zone(x + 1, y);
    zone(x, y + 1);
    zone(x - 1, y);
    zone(x, y - 1);

    b = cartezero;
    recomptepierres(goban, b, x, y);
    for (int32_t px = 1; px <= n; ++px)
      for (int32_t py = 1; py <= n; ++py) {
        const int32_t i = indice(px, py);
        if (a[i] == 0) continue;
        if (goban[i] == vide)
          infochaines[i] = infochainevide;
        else if (b[i] == 0)
          recomptepierres(goban, b, px, py);
      }
    // The enemy chains next to the stone lost (x, y) too; when they do not border a captured
    // stone the region above misses them, so recount those not yet done.
    const auto ennemi = [&](int32_t nx, int32_t ny) {
      if (nx < 1 || nx > n || ny < 1 || ny > n) return;
      const int32_t i = indice(nx, ny);
      if (goban[i] != vide && b[i] == 0) recomptepierres(goban, b, nx, ny);
    };
    ennemi(x + 1, y);
    ennemi(x, y + 1);
    ennemi(x - 1, y);
    ennemi(x, y - 1);
    return;
  }

  TCarte jouee = cartezero;
  recompte(goban, jouee, x, y);
  // The adjacent enemy chains, each recounted once, in the order x + 1, y - 1, x - 1, y + 1.
  std::array<TCarte, 4> faites;
  int32_t nfaites = 0;
  const auto voisin = [&](int32_t nx, int32_t ny) {
    if (nx < 1 || nx > n || ny < 1 || ny > n) return;
    const int32_t i = indice(nx, ny);
    if (goban[i] == vide || jouee[i] != 0) return;
    for (int32_t k = 0; k < nfaites; ++k)
      if (faites[k][i] != 0) return;
    faites[nfaites] = cartezero;
    recompte(goban, faites[nfaites], nx, ny);
    ++nfaites;
  };
  voisin(x + 1, y);
  voisin(x, y - 1);
  voisin(x - 1, y);
  voisin(x, y + 1);
}

}  // namespace moteur
