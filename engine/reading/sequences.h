#pragma once
// Scoring of one line of the count readings: how many points of the attacker's area the
// defender took in it. A line is its move sequence (entry g = move at depth g, defender at even
// depths, attacker at odd ones), the reading's area mask and the board at the end of the line.
// The plain pair scores the leaves and cut-off estimates of the life/capture count readings;
// the group pair does the same for the weak-neighbour reading, where only gains that belong to
// groups linked to a strong group count.
//
// Every routine only adds to the caller's counter. The board, the chain table and the maps are
// read, never changed.

#include <array>
#include <cstdint>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The moves of one line by depth 0..20; x = 0 for a pass or no move. Entry 0 is not used.
inline constexpr int32_t profondeursequencemax = 20;
using TSequenceCoups = std::array<TPoint, profondeursequencemax + 1>;

// Area mask values of the count readings.
inline constexpr uint8_t zoneterritoire = 1;     // the attacker's territory
inline constexpr uint8_t zoneinfluence = 2;      // the attacker's influence area
inline constexpr uint8_t zonepierrevivante = 8;  // a live stone of the attacker

// Adds the value of the line of depth g to `compteur`: each defender move connected to the
// target chain (x, y) on territory scores 1, two on influence score 1, empty territory next to
// the gains scores when `comptevides` is set, and attacker moves that fill their own territory
// (or, when the defender got cut off, points the defender had reached) score 1 each.
void comptegainsequence(const TCarte& masque, const TPlateau& goban, const TSequenceCoups& sequence,
                        int32_t& compteur, int32_t g, int32_t x, int32_t y,
                        uint8_t couleurdefenseur, uint8_t comptevides);
// The estimate for cut-offs at depth g under horizon h: nothing while the target chain is in
// atari; the empty territory next to the gains counts only as far as the defender can still
// fill it before the horizon. `inutilise` is not read.
void comptegainsequenceborne(const TCarte& masque, const TPlateau& goban,
                             const TSequenceCoups& sequence, int32_t& compteur, int32_t h,
                             int32_t g, int32_t x, int32_t y, uint8_t couleurdefenseur,
                             uint8_t inutilise);
// As comptegainsequence, for the defender's groups through the points of `points` that are
// linked to a strong group: any area value scores, no half points.
void comptegaingroupes(const TCarte& masque, const TPlateau& goban, const TSequenceCoups& sequence,
                       TListe points, int32_t& compteur, int32_t g, uint8_t couleurdefenseur,
                       uint8_t comptevides);
// Its estimate for cut-offs, the empty points capped as in comptegainsequenceborne.
void comptegaingroupesborne(const TCarte& masque, const TPlateau& goban,
                            const TSequenceCoups& sequence, TListe points, int32_t& compteur,
                            int32_t h, int32_t g, uint8_t couleurdefenseur, uint8_t inutilise);

// Floods the group of `couleur` through (x, y) (chains and diagonal links the opponent cannot
// cut without self-atari) into `vus`, and appends its points to `liste` only when one of its
// stones is marked linked to a strong group (`liesaunfortordi` for `couleurordi`, else
// `liesaunfortjoueur`). The group stays marked in `vus` either way.
void ajoutegroupelieaunfort(const TPlateau& goban, TCarte& vus, TListe liste, uint8_t couleur,
                            int32_t x, int32_t y);

}  // namespace moteur
