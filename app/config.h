#pragma once
// TConfig2: the settings of a game as the user chose them. The new-game dialog, the
// settings file, the network frame, the rules and the saved-game reader all exchange it.

#include <cstdint>
#include <string>

namespace tessaro {

inline constexpr int32_t jeuGo = 0;
inline constexpr int32_t jeuAtariGo = 1;
inline constexpr int32_t adversaireOrdinateur = 0;
inline constexpr int32_t adversaireReseau = 1;
inline constexpr uint8_t regleJaponaise = 0;
inline constexpr uint8_t regleChinoise = 2;

struct TConfig2 {
  int32_t Game = jeuGo;  // 0 Go, 1 Atari Go
  int32_t Size = 9;
  bool Begin = true;                        // the local player begins and plays black
  int32_t Opponent = adversaireOrdinateur;  // 0 computer, 1 network
  int32_t Level = 1;                        // 1, 4 or 7
  std::string Komi = "5.5";                 // "0.5", "5.5" or "6.5"
  uint8_t Rule = regleJaponaise;            // 0 Japanese, 2 Chinese
  int32_t Handicap = 0;
  bool NetWorkCreate = true;  // create (true) or join (false) a network game
  std::u16string HostCreate = u"127.0.0.1";
  std::u16string HostJoin = u"127.0.0.1";
  bool Crosscut = true;      // Atari Go starts from a crosscut
  int32_t CrosscutType = 0;  // 0 or 1: which colour holds which diagonal
  bool OneColor = false;     // every stone drawn white

  friend bool operator==(const TConfig2&, const TConfig2&) = default;
};

// The values the program can play: Go on 9, 13 or 19, Atari Go on 3 to 9; levels 1, 4 and 7;
// the three komi texts; a handicap of 0 to 9; crosscut types 0 and 1.
bool TailleValide(int32_t game, int32_t size);
bool NiveauValide(int32_t level);
bool KomiValide(const std::string& komi);
// The text of a komi value as the settings and the saved games write it ("6.5").
std::string TexteKomi(double komi);
bool HandicapValide(int32_t handicap);
// The handicaps the new-game dialog offers: none, or 2 to 9 stones.
bool HandicapOffert(int32_t handicap);
bool TypeCrosscutValide(int32_t type);

}  // namespace tessaro
