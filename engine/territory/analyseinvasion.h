#pragma once
// The analysis of the player's last move as an invasion of the computer's area. It measures
// the territory at stake and its zones, lists the computer's candidate answers, tests each
// with random playouts (does the invading chain still reach a zone?), grades the attempt and
// writes the answers' values into the "IAjoueur" map; the answer values and the later raises
// are reponseinvasion.h. The board, `infochaines`, `carteterritoire`, `carteinfluence` and
// `pionsmorts` come back as they were.

#include <array>
#include <cstdint>

#include "engine/board/types.h"

namespace moteur {

// The maps the analysis reads, as the root shows them.
struct TCartesAnalyseInvasion {
  const TCarteEntiers* invasionjoueur;  // the player's "invasionforte"
  const TCarteEntiers* faitmortjoueur;
  const TCarteEntiers* faitmortordi;
  const TCarteEntiers* survieordi;
  const TCarteEntiers* surviejoueur;
  const TCarteEntiers* fortificationordi;
  const TCarteEntiers* fortificationjoueur;
  const TCarte* faiblesse;
  const TCarte* testvitordi;
  const std::array<TCarte, 361>* analyseordi;    // dead maps after each move's full analysis
  const std::array<TCarte, 361>* analysejoueur;  // the same for the player
  const std::array<TCarte, 361>* apresjoueur;    // the player's dead maps right after each move
};

// The working data of one analysis, shared with the answer passes.
struct TTravailInvasion {
  static constexpr int32_t zonesmax = 300;

  int32_t x = 0, y = 0;
  uint8_t ordi = 0, joueur = 0;
  TPlateau* goban = nullptr;
  TCarteEntiers* reponses = nullptr;  // the answer map
  int32_t* resultat = nullptr;
  TPoint* candidats = nullptr;  // the search's candidate list and its capacity
  int32_t capacite = 0;
  TListe liste() const { return TListe(candidats, capacite); }
  TCartesAnalyseInvasion cartes{};

  TPlateau b0{};  // the board without the computer's stones dead at the start of the move
  TCarte k{};     // points where a computer answer stone would die
  TCarte exclus{};
  TCarte w1{}, w2{};  // the reading window and the answer zone
  TCarte vus{};       // the walk's visited map (2: stopped next to a player stone)
  TCarte zone{};      // zone number of each walked territory point
  TCarte lecture{};   // the reading area
  TCarte territoireentree{};
  int32_t xmin = 0, xmax = 0, ymin = 0, ymax = 0;  // the square of half-width 3

  TListeCoords<300> libertes;           // the invading group's liberties
  TListeCoords<300> faibles;            // the computer's stones next to it with at most 2 liberties
  TListeCoords<300> chemin;             // the liberties gathered for the walk
  TListeCoords<300> reponsespossibles;  // the answer candidates
  TListeCoords<300> pointszone;         // the candidates in the computer's area

  int32_t nombrezones = 0;
  std::array<int32_t, zonesmax + 1> sz{};  // territory count of each zone
  int32_t enjeu = 0;                       // S
  int32_t enjeuinitial = 0;                // Sw
  int32_t grade = 0;                       // G
  TPoint entree{};                         // E, x = 0 when none
  uint8_t lien = 0;                        // L
  bool suicide = false;
  bool interieur = false;

  // Reading area, reference value and life value of the invader; `lu` once they are read.
  bool lu = false;
  int32_t f0 = 0;
  int32_t h = 0;
  int32_t plafond = 0;  // C, the best answer value of the playouts (0 while none)
  bool plafondnote = false;
};

// Notes an answer value of the playouts: the best of them caps the later answer values, even
// when every one is negative.
void noteplafond(TTravailInvasion& t, int32_t v);

// The analysis of the player's stone at (x, y); `resultat` := the attempt's value (0 when none);
// `candidats` receives the answers worth trying.
void analyseinvasion(const TCartesAnalyseInvasion& cartes, int32_t& resultat, TPlateau& goban,
                     TCarteEntiers& reponses, TListe candidats, uint8_t ordi, uint8_t joueur,
                     int32_t x, int32_t y);

// The playout budget per candidate and run kind: 50 at level 1, 200 above.
int32_t budgetplayouts();

// Per zone, the playouts of one answer in which the invading chain reaches the zone, and the
// zone points it covers.
struct TComptesZones {
  std::array<int32_t, TTravailInvasion::zonesmax + 1> a{}, pa{};
};

// The playouts' budget and the percentages and divisor that the invader's place sets.
struct TParametresPlayouts {
  int32_t budget, pourcentage1, pourcentage2, diviseur;
};

// Grades every zone still at stake after the playouts of answer k (0: no answer; `ca` the
// runs with the player first after the answer, `cb` those where the player takes the answer's
// point first). At k = 0 the counts become the `reference` of the later answers. True when a
// zone was written off: the answer map is then cleared and the answers must be tried again
// from k = 0.
bool notezonesinvasion(TTravailInvasion& t, int32_t k, const TComptesZones& ca,
                       const TComptesZones& cb, TComptesZones& reference,
                       const TParametresPlayouts& p);

// The windows W1 (half-width 3) and W2 (half-width 1, the invader's neighbours 2) around the
// invader, widened around the listed liberties where the player's move kills computer stones;
// sets `lien` when such a liberty is next to the computer's area.
void zonesreponseinvasion(TTravailInvasion& t, TListe libertes);

// Some 8-neighbour of (x, y) holds c and is marked in `marques`.
bool voisin8marquedecouleur(uint8_t c, const TPlateau& goban, int32_t x, int32_t y,
                            const TCarte& marques);
// (x, y) or an 8-neighbour is an empty point of c's territory.
bool prochezonecouleur(uint8_t c, const TPlateau& goban, int32_t x, int32_t y);

// The territory at stake: the computer's territory reachable from the invader through empty
// points, in zones; sets `enjeu`, the zone counts, `entree` and `chemin`.
void territoireenjeu(TTravailInvasion& t);

// One playout on `goban`: after the computer's answer on candidate k (k >= 1; run kind
// `drapeau` 1: the player takes candidate k first and the computer replies next to it), the
// two colours, `premier` first, fill the empty points of the candidates at random.
void partiealeatoireinvasion(uint8_t drapeau, TCarte& w2, TPlateau& goban,
                             const TListeCoords<300>& candidats, uint8_t premier, uint8_t second,
                             int32_t k, int32_t x, int32_t y);

// Plays c on (x, y) without the chain table; when the stone captures nothing and leaves a
// diagonal link of c open to a cut, c takes the cutting point too (taken out of `libres`).
void jouecoupalea(TListeCoords<300>& captures, TPlateau& goban, int32_t x, int32_t y, uint8_t c,
                  uint8_t autre, TListeCoords<300>& libres);

}  // namespace moteur
