// The local tactical reading map (see lecturelocale.h).
//
// One pass reads one defended side S against the invader O = 1 - S. The search is an
// alpha-beta over O's invasion moves (next to S chains short of liberties) and S's answers
// (saving its chains in atari, answering in contact); O's moves inside S's area and its
// captures of S's stones accumulate bonus points down the line, and the accumulated value at
// the end of a line is its score.

#include "engine/reading/lecturelocale.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/board/chaines.h"
#include "engine/board/collecteurs.h"
#include "engine/board/coupdessai.h"
#include "engine/board/parcours.h"
#include "engine/board/remplissages.h"
#include "engine/board/trace.h"
#include "engine/board/voisins.h"
#include "engine/reading/etat.h"

namespace moteur {

namespace {

constexpr int32_t profondeurlocale = 15;     // plies of the search
constexpr int32_t noeudslocauxmax = 100000;  // moves of one call beyond which every value is 0

bool surleplateau(int32_t x, int32_t y) {
  const int32_t n = taille();
  return x >= 1 && x <= n && y >= 1 && y <= n;
}

// The state of one pass, shared by the nested search.
struct TPasseLocale {
  uint8_t couleur = 0;  // the colour argument of the call
  uint8_t s = 0;        // the defended side
  uint8_t o = 0;        // the invader
  bool modecarte = true;
  TCarte* sortie = nullptr;
  int32_t* compteur = nullptr;
  TPlateau travail{};  // the search's board
  TPlateau origine{};  // the position before the pass
  TCarte couverts{};   // points of regions already read
  TCarte faibles{};    // 1 next to a weak S chain, 2 between two S chains of 3 liberties
  TListePlateau region{};
  std::array<int32_t, profondeurlocale + 2> joues{};    // moves played by the node of depth d
  std::array<int32_t, profondeurlocale + 2> entrees{};  // shared value on entry at depth d
  std::array<TPoint, profondeurlocale + 2> coups{};     // move being tried at depth d
  std::array<TPoint, profondeurlocale + 2> meilleurs{};
  int32_t valeur = 0;  // the shared value of the search
};

TPasseLocale passe;

// The invader's moves: at depth 1 the region's points next to a weak S chain; deeper, the
// liberties of the S chains its earlier moves touch.
void coupsinvasionlocale(TListe liste, int32_t d, const TPoint& ko) {
  TPasseLocale& p = passe;
  const TPlateau& goban = p.travail;
  auto retenu = [&](int32_t x, int32_t y, bool troislibertes) {
    const uint8_t m = minlibertesvoisins(goban, p.s, x, y);
    return m == 2 || (m == 1 && cartenonprenable[indice(x, y)] != 0) ||
           (troislibertes && m == 3 && deuxchainestroislibertes(goban, p.s, x, y));
  };
  if (d == 1) {
    for (int32_t k = 1; k <= p.region.nombre(); ++k) {
      const TPoint q = p.region[k];
      if (goban[indice(q.x, q.y)] == vide && retenu(q.x, q.y, true)) liste.ajoute(q.x, q.y);
    }
    return;
  }
  TCarte marques = cartezero;
  for (int32_t j = 1; j < d; j += 2) {
    const TPoint m = p.coups[static_cast<size_t>(j)];
    if (m.x != 0) chainemarquepierreslibertes1(p.s, goban, marques, m.x, m.y, 0);
  }
  if (ko.x != 0) marques[indice(ko.x, ko.y)] = 0;
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (marques[i] != 0 && goban[i] == vide && retenu(x, y, false)) liste.ajoute(x, y);
    }
  }
}

// The defender's answers to atari: the liberties of its chains in atari around the last move.
void coupsreponseatari(TListe liste, TCarte& vus, const TPoint& precedent) {
  chainesenatarilibertes2(passe.travail, liste, vus, precedent.x, precedent.y, 0);
}

// The defender's contact answers: the empty points next to the last move and the liberties of
// its chains of two liberties there.
void coupsreponsecontact(TListe liste, TCarte& vus, const TPoint& precedent) {
  const TPlateau& goban = passe.travail;
  const TListeVoisins& voisins = tablevoisins[indice(precedent.x, precedent.y)];
  for (int32_t v = 1; v <= voisins.nombre(); ++v) {
    const TPoint q = voisins[v];
    const int32_t i = indice(q.x, q.y);
    if (vus[i] != 0) continue;
    if (goban[i] == vide) {
      liste.ajoute(q.x, q.y);
      vus[i] = 1;
    } else if (goban[i] == passe.s && infochaines[i].libertes == 2) {
      listelibertesdelachaine(goban, liste, vus, q.x, q.y, 0);
    }
  }
}

// Bonus of an invader's move of depth d on `coup`, with its captures.
int32_t bonusinvasion(int32_t d, const TPoint& coup, TListe captures) {
  TPasseLocale& p = passe;
  int32_t bonus = 0;
  const int32_t ici = indice(coup.x, coup.y);
  if (d > 1 && (p.o == p.couleur || infochaines[ici].libertes > 1) && p.faibles[ici] != 1 &&
      (d <= 3 || carteterritoire[ici] == p.s || carteinfluence[ici] == p.s))
    bonus += 10;
  for (int32_t k = 1; k <= captures.nombre(); ++k) {
    const int32_t i = indice(captures[k].x, captures[k].y);
    const bool pierredorigine = p.origine[i] == p.s;
    const bool danszone = carteterritoire[i] == p.s;
    if (pierredorigine && danszone)
      bonus += 30;
    else if (pierredorigine && pionsmorts[i] == 0)
      bonus += 10;
    else if (!pierredorigine && danszone)
      bonus += 10;
  }
  return bonus;
}

void lecturelocale(int32_t& valeur, uint8_t joueur, int32_t accumule, int32_t d,
                   const TPoint& precedent, const TPoint& ko) {
  TPasseLocale& p = passe;
  TPlateau& goban = p.travail;
  const bool invasion = joueur == p.o;
  const uint8_t autre = joueur == noir ? blanc : noir;

  TListePlateau liste;
  if (invasion) {
    coupsinvasionlocale(liste, d, ko);
  } else {
    TCarte vus = cartezero;
    if (ko.x != 0) vus[indice(ko.x, ko.y)] = 1;
    coupsreponseatari(liste, vus, precedent);
    if (d <= 6) coupsreponsecontact(liste, vus, precedent);
    if (liste.nombre() > 0) liste.ajoute(0, 0);
  }
  if (liste.nombre() == 0) {
    valeur = accumule;
    return;
  }
  p.joues[d] = 0;
  p.entrees[d] = valeur;
  const TInfoChaines sauvegarde = infochaines;
  TListeCoords<300> captures;
  int32_t meilleur = 0;

  for (int32_t k = 1; k <= liste.nombre(); ++k) {
    const TPoint m = liste[k];
    if (d == 1) valeur = 0;
    if (noeudslecturelocale > noeudslocauxmax) {
      valeur = 0;
      return;
    }
    const int32_t ici = m.x != 0 ? indice(m.x, m.y) : -1;
    TCoupDessai essai(captures, goban, m.x, m.y, joueur, autre, &sauvegarde);
    ++noeudslecturelocale;
    if (m.x != 0 && !essai.pose()) continue;

    p.coups[d] = m;
    ++p.joues[d];
    TPoint nouveauko{};
    if (m.x != 0 && captures.nombre() == 1 && infochaines[ici].libertes == 1 &&
        infochaines[ici].pierres == 1)
      nouveauko = captures[1];

    int32_t v = accumule;
    if (invasion && m.x != 0) v += bonusinvasion(d, m, captures);

    if (d == 6 && p.o == noir) {
      static constexpr std::array<TPoint, 5> suivie = {
          TPoint{11, 18}, TPoint{11, 19}, TPoint{12, 19}, TPoint{13, 19}, TPoint{14, 19}};
      bool memeligne = m == TPoint{16, 18};
      for (size_t j = 0; j < suivie.size() && memeligne; ++j)
        memeligne = p.coups[j + 1] == suivie[j];
      if (memeligne) {
        tracedebug("debug");
        affichecartedebug(goban, std::to_string(m.x) + " " + std::to_string(m.y));
      }
    }

    if (d < profondeurlocale)
      lecturelocale(valeur, autre, v, d + 1, m, nouveauko);
    else
      valeur = v + 10;

    essai.reprend();

    const int32_t resultat = valeur;
    if (p.joues[d] == 1) {
      meilleur = resultat;
      p.meilleurs[d] = m;
    }
    if (d == 1) {
      if (p.modecarte) {
        (*p.sortie)[ici] = static_cast<uint8_t>(resultat >= 250 ? 254 : std::max(resultat, 0));
        if (resultat > 0) {
          int32_t& maximum = p.o != p.couleur ? maxlecturelocaleordi : maxlecturelocalejoueur;
          maximum = std::max(maximum, resultat / 10);
          // The defender's weak chains next to a move that gains: their liberties are worth
          // reading as first moves too.
          const TListeVoisins& voisins = tablevoisins[ici];
          for (int32_t n = 1; n <= voisins.nombre(); ++n) {
            const TPoint q = voisins[n];
            const int32_t i = indice(q.x, q.y);
            if (goban[i] != p.s || carteterritoire[i] != p.s || infochaines[i].libertes > 2)
              continue;
            listecoupslocaux.vide();
            gobanlecturelocale = cartezero;
            listelibertesdelachaine(goban, listecoupslocaux, gobanlecturelocale, q.x, q.y, 0);
            for (int32_t e = 1; e <= listecoupslocaux.nombre(); ++e)
              ajoutecoup(listecoupslocaux[e].x, listecoupslocaux[e].y, liste);
          }
        }
      } else {
        *p.compteur += resultat;
      }
    } else if (invasion) {
      for (int32_t j = d; j >= 2; j -= 2) {
        if (p.joues[j - 1] > 1 && p.entrees[j] <= resultat) {
          valeur = p.entrees[j];
          return;
        }
      }
      if (resultat > meilleur) {
        meilleur = resultat;
        p.meilleurs[d] = m;
      }
    } else {
      if (resultat <= accumule) {
        valeur = resultat;
        return;
      }
      for (int32_t j = d; j >= 4; j -= 2) {
        if (p.joues[j - 1] > 1 && p.entrees[j] >= resultat) {
          valeur = p.entrees[j];
          return;
        }
      }
      if (resultat < meilleur) {
        meilleur = resultat;
        p.meilleurs[d] = m;
      }
    }
  }
  valeur = p.joues[d] == 0 ? accumule : meilleur;
}

// cartenonprenable and the weakness map of the defended side on the working board.
void cartesfaiblesse() {
  TPasseLocale& p = passe;
  const int32_t n = taille();
  cartenonprenable = cartezero;
  p.faibles = cartezero;
  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (p.travail[i] != vide) continue;
      if (!voisinprenable(p.travail, p.s, x, y)) cartenonprenable[i] = 1;
      if (voisinfaibledecouleur2(p.travail, x, y, p.s))
        p.faibles[i] = 1;
      else if (deuxchainestroislibertes(p.travail, p.s, x, y))
        p.faibles[i] = 2;
    }
  }
}

// One pass over the defended side's area.
void passelocale() {
  TPasseLocale& p = passe;
  cartesfaiblesse();
  const int32_t n = taille();
  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t i = indice(x, y);
      if (p.travail[i] != vide || p.couverts[i] != 0 || carteterritoire[i] != p.s) continue;
      p.region.vide();
      regionlecturelocale(p.s, p.travail, p.region, p.couverts, p.faibles, x, y, 0);
      p.valeur = 0;
      p.coups.fill(TPoint{});
      lecturelocale(p.valeur, p.o, 0, 1, TPoint{}, coupnul);
    }
  }
}

}  // namespace

void regionlecturelocale(uint8_t camp, const TPlateau& goban, TListe liste, TCarte& couverts,
                         const TCarte& faibles, int32_t x, int32_t y, int32_t depuis) {
  const int32_t ici = indice(x, y);
  couverts[ici] = 1;
  if (goban[ici] != camp) liste.ajoute(x, y);
  // Order x + 1, x - 1, y + 1, y - 1; the direction codes say where the step went.
  static constexpr int32_t pas[4][3] = {{1, 0, 1}, {-1, 0, 3}, {0, 1, 2}, {0, -1, 4}};
  static constexpr int32_t retour[5] = {0, 3, 4, 1, 2};
  for (const auto& s : pas) {
    if (depuis != 0 && s[2] == retour[depuis]) continue;
    const int32_t nx = x + s[0], ny = y + s[1];
    if (!surleplateau(nx, ny)) continue;
    const int32_t i = indice(nx, ny);
    if (couverts[i] != 0) continue;
    if (goban[i] == camp || carteterritoire[i] == camp || pionsmorts[i] != 0 || faibles[i] != 0)
      regionlecturelocale(camp, goban, liste, couverts, faibles, nx, ny, s[2]);
  }
}

bool deuxchainestroislibertes(const TPlateau& goban, uint8_t couleur, int32_t x, int32_t y) {
  const TListeVoisins& voisins = tablevoisins[indice(x, y)];
  int32_t libres = 0;
  TListeVoisins troislibertes;
  for (int32_t v = 1; v <= voisins.nombre(); ++v) {
    const int32_t i = indice(voisins[v].x, voisins[v].y);
    if (goban[i] == vide) {
      ++libres;
    } else if (goban[i] == couleur) {
      if (infochaines[i].libertes == 3) troislibertes.ajoute(voisins[v].x, voisins[v].y);
    } else if (infochaines[i].libertes > 1) {
      libres += infochaines[i].libertes;
    }
  }
  if (libres <= 1 || troislibertes.nombre() < 2) return false;
  TCarte chaine = cartezero;
  marquelachaine(goban, chaine, troislibertes[1].x, troislibertes[1].y, 0);
  for (int32_t k = 2; k <= troislibertes.nombre(); ++k)
    if (chaine[indice(troislibertes[k].x, troislibertes[k].y)] == 0) return true;
  return false;
}

void reportereponseslocales(TCarte& carte, uint8_t couleur, const TPlateau& goban) {
  const uint8_t autre = couleur == noir ? blanc : noir;
  TPlateau copie = goban;
  const TInfoChaines sauvegarde = infochaines;
  TCarte resultats = cartezero;
  TListeCoords<300> captures;
  TListeCoords<300> captures2;
  const int32_t n = taille();

  // Plays `joueur` on q, runs `essai` when the stone stays, and takes everything back.
  auto joue = [&](TListeCoords<300>& prises, uint8_t joueur, const TPoint& q) {
    prises.vide();
    jouecoupmajlibertes(prises, copie, q.x, q.y, joueur, joueur == couleur ? autre : couleur);
    return copie[indice(q.x, q.y)] == joueur;
  };
  auto reprend = [&](TListeCoords<300>& prises, uint8_t joueur, const TPoint& q) {
    copie[indice(q.x, q.y)] = vide;
    const uint8_t pris = joueur == couleur ? autre : couleur;
    for (int32_t k = 1; k <= prises.nombre(); ++k) copie[indice(prises[k].x, prises[k].y)] = pris;
  };

  for (int32_t x = 1; x <= n; ++x) {
    for (int32_t y = 1; y <= n; ++y) {
      const int32_t ip = indice(x, y);
      const uint8_t v = carte[ip];
      if (v == 0 || carteterritoire[ip] != couleur) continue;
      carte[ip] = 0;
      const TPoint p{x, y};

      // The liberties of the chains in atari around p once colour has played there, p first.
      // A move colour cannot play (a suicide) still lists p: the other side's move there is
      // then the strongest reply.
      TListePlateau reponses;
      if (copie[ip] == vide) {
        const bool reste = joue(captures, couleur, p);
        reponses.ajoute(x, y);
        TCarte vus = cartezero;
        vus[ip] = 1;
        chainesenatarilibertes(copie, reponses, vus, x, y, 0);
        if (reste) reprend(captures, couleur, p);
      }
      infochaines = sauvegarde;

      for (int32_t k = 1; k <= reponses.nombre(); ++k) {
        const TPoint q = reponses[k];
        const int32_t iq = indice(q.x, q.y);
        if (resultats[iq] != 0 || copie[iq] != vide) continue;
        if (joue(captures, autre, q)) {
          if (!voisinfaibledecouleur2(copie, x, y, couleur)) resultats[iq] = v;
          reprend(captures, autre, q);
        }
        infochaines = sauvegarde;
      }
      const TListeVoisins& voisins = tablevoisins[ip];
      for (int32_t k = 1; k <= voisins.nombre(); ++k) {
        const TPoint q = voisins[k];
        const int32_t iq = indice(q.x, q.y);
        if (resultats[iq] != 0 || copie[iq] != vide) continue;
        if (joue(captures, autre, q)) {
          if (infochaines[iq].libertes > 1 && copie[ip] == vide) {
            // Colour's stone on p left with fewer than two liberties, or none (a suicide that
            // stays off the board): q takes p away.
            const bool reste = joue(captures2, couleur, p);
            if (!reste || infochaines[ip].libertes < 2) resultats[iq] = v;
            if (reste) reprend(captures2, couleur, p);
          }
          reprend(captures, autre, q);
        }
        infochaines = sauvegarde;
      }
    }
  }
  for (int32_t i = 0; i < 361; ++i)
    if (resultats[i] != 0) carte[i] = resultats[i];
}

void cartelecturelocale(TCarte& carte, uint8_t couleur, const TPlateau& goban, int32_t& compteur) {
  TPasseLocale& p = passe;
  const TInfoChaines infoavant = infochaines;
  p.couleur = couleur;
  p.travail = goban;
  p.origine = goban;
  p.modecarte = compteur == 0;
  p.sortie = &carte;
  p.compteur = &compteur;
  noeudslecturelocale = 0;

  if (!p.modecarte) {
    // One pass over colour's area; the points the caller left at 0 count as its area.
    const TCarte territoireavant = carteterritoire;
    p.s = couleur;
    p.o = couleur == noir ? blanc : noir;
    p.couverts = carte;
    const int32_t n = taille();
    for (int32_t x = 1; x <= n; ++x)
      for (int32_t y = 1; y <= n; ++y) {
        const int32_t i = indice(x, y);
        if (goban[i] == vide && p.couverts[i] == 0) carteterritoire[i] = couleur;
      }
    passelocale();
    carteterritoire = territoireavant;
    infochaines = infoavant;
    --compteur;
    return;
  }

  carte = cartezero;
  TCarte premiere = cartezero;  // the pass in which the invader is `couleur`
  TCarte seconde = cartezero;
  for (const uint8_t s : {noir, blanc}) {
    p.s = s;
    p.o = s == noir ? blanc : noir;
    p.couverts = cartezero;
    passelocale();
    (p.o == couleur ? premiere : seconde) = carte;
    carte = cartezero;
  }
  infochaines = infoavant;
  reportereponseslocales(seconde, couleur, goban);
  infochaines = infoavant;
  for (int32_t i = 0; i < 361; ++i)
    if (premiere[i] > 0 || seconde[i] > 0) carte[i] = std::max(premiere[i], seconde[i]);
}

}  // namespace moteur
