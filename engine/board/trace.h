#pragma once
// The engine's trace output: French text lines and titled dumps of criterion maps. Every
// trace ends in a sink that shows nothing; a test may watch the text lines through
// `crochettrace`. The map dumps still change `cartedebugaffichage` and `affichagedebugactif`,
// which is why they are kept.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/board/etat.h"
#include "engine/board/types.h"

namespace moteur {

// The sinks.
void sortietracevide(std::string_view texte);
void sortiepointvide(int32_t x, int32_t y, int32_t genre);
void sortiecartevide(const TCarte& a, const TCarte& b, const TCarteEntiers& c,
                     const TCarteEntiers& d, const TCarteEntiers& e);
template <class... A>
inline void sortiebonusvide(const A&...) {}

// Watches the text lines (tests); null by default.
extern void (*crochettrace)(std::string_view texte);

// A fixed test variation of six moves; `fin` is its closing field.
struct TSequenceTest {
  std::array<TPoint, 6> coups{};
  int32_t fin = 0;
};
extern TSequenceTest sequencetestdebug;

// Text traces.
void tracedebug(std::string_view texte);
// title followed by "x-y;" for each point; nothing for an empty list.
void tracelistecoups(TListe liste, std::string_view titre);

// Board displays.
void affichecartedebug(const TPlateau& goban, std::string_view titre);
void affichecarteentiersdebug(const TCarteEntiers& carte, uint8_t couleur, const TPlateau& goban,
                              std::string_view nom);
void affichecartecouleurdebug(const TCarteEntiers& carte, uint8_t couleur, const TPlateau& goban,
                              std::string_view nom);
void affichecarteoctetsdebug(const TCarte& carte, uint8_t couleur, const TPlateau& goban,
                             std::string_view nom);
void afficheyeuxdebug(const TCarte& yeux, const TPlateau& goban, std::string_view nom);
// Displays the board when the first `profondeur` moves of the two variations agree.
void affichesivariantetest(std::string_view titre, const TPlateau& goban,
                           std::span<const TPoint> variante, std::span<const TPoint> test,
                           int32_t profondeur, int32_t valeur);
void marquepierresdebug(const TPlateau& goban);

// Test hooks.
void initsequencetestdebug();
// Adds (10, 13) to the list when drapeau is -1 and that point is empty.
void ajoutepointtestdebug(const TPlateau& goban, TListe liste, int32_t drapeau);
template <class... A>
inline void pointarretdebug(const A&...) {}
template <class... A>
inline void pointarretdebug2(const A&...) {}
template <class... A>
inline void pointarretdebug3(const A&...) {}
template <class... A>
inline void affichagedebugvide(const A&...) {}
template <class... A>
inline void statistiquesdebug(const A&...) {}

// Engine glue: the convex hull fill for the moyo computation.
void relaisenveloppeconvexe(const TCarte& pierres, TCarte& enveloppe, int32_t n);

}  // namespace moteur
