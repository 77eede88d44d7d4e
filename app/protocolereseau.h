#pragma once
// The line protocol two copies of the game speak over TCP, as plain routines: what a line
// received from the peer asks for, the settings line the creating side sends, the escape
// that keeps typed chat from being read as a command, and the text a received line shows.
// The network frame (framechat.h) calls them; they need no window and no socket, so that
// every line a peer can send is checked here, the fuzz target included.
//
// Lines are UTF-8 text ended by CR LF (a lone LF is taken too):
//   "#!conf <game> <size> <begin> <komi> <rule> <handicap> <crosscut> <type> <one colour> "
//       from the creating side, once connected;
//   "#!play <x> <y>"   each move of the sender's player (x = 0: a pass);
//   anything else      chat.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/config.h"
#include "app/hote.h"

namespace tessaro {

// The TCP port both sides use.
inline constexpr const char* kPortReseau = "2201";
// The longest line taken from the peer, its end not counted; a longer one is dropped whole.
inline constexpr int kLongueurLigneMax = 4096;

// Interface texts of the network frame's memo.
inline constexpr int32_t texteCoupIllisible = 95;
inline constexpr int32_t texteCoupAvantPartie = 96;
inline constexpr int32_t texteCoupHorsTour = 97;
inline constexpr int32_t texteCoupApresFin = 98;
inline constexpr int32_t texteCoupRefuse = 99;
inline constexpr int32_t texteConfigurationRefusee = 100;
inline constexpr int32_t texteLigneTropLongue = 101;
inline constexpr int32_t texteEnvoiImpossible = 102;
inline constexpr int32_t texteEcouteImpossible = 103;
inline constexpr int32_t texteAucuneAdresse = 104;
inline constexpr int32_t texteConnexionImpossible = 105;
inline constexpr int32_t texteAppelImpossible = 106;
inline constexpr int32_t texteVeilleImpossible = 107;
inline constexpr int32_t texteLigneInachevee = 108;

// What the handling of a line depends on.
struct TEtatReseau {
  bool Createur = true;             // this side created the game
  bool PartieCommencee = false;     // the game is under way (the joiner: once its settings came)
  bool ConfigurationRecue = false;  // the joiner has had its one settings line
  uint8_t Trait = 2;                // the colour to move; 2 when the game is over
  uint8_t CouleurAdversaire = 0;    // the peer's colour
  TConfig2 Base;                    // what a settings line starts from (the joiner's settings)
};

enum class TGenreLigne : uint8_t {
  Discussion,             // chat: show Ligne
  Coup,                   // play X, Y for the peer
  Configuration,          // start the game of Config
  ConfigurationInvalide,  // a bad settings line: Champ is its last bad word; Config holds
                          // what its good words said, ChampsLus which words those were
  Refus,                  // a line that changes nothing: memo text Texte, with Ligne
};

// The words of a settings line that were read, bit n for word n (2 to 10).
using TChampsLus = uint16_t;
inline constexpr TChampsLus kTousLesChamps = 0x7FC;

struct TDecisionLigne {
  TGenreLigne Genre = TGenreLigne::Discussion;
  std::string Ligne;  // the line without its end; chat with its escape taken off
  int32_t X = 0;
  int32_t Y = 0;
  TConfig2 Config;    // a settings line's words read, over the joiner's settings
  int32_t Champ = 0;  // 2 to 10
  int32_t Texte = 0;
  TChampsLus ChampsLus = 0;  // the words of a settings line that were read
};

// The line without its line end: the LF, then a CR before it; nothing else is cut. NUL
// bytes are kept (a line goes by its length).
std::string LigneSansFin(std::string_view brute);

// A decimal number of digits only that fits 32 bits; false for anything else.
bool LitEntierReseau(std::string_view texte, int32_t& valeur);

// What a line received from the peer (its line end included or not) asks for, in the state.
TDecisionLigne AnalyseLigne(std::string_view brute, const TEtatReseau& etat);

// The creating side's settings line, without its line end; "begin" is "0" when the creator
// begins, "1" when the joiner does.
std::string LigneConfiguration(const TConfig2& config);

// The memo lines that describe received settings: the game and size, who begins, komi,
// rule and handicap for Go, the crosscut for Atari Go, one colour; each only when its word was
// read (`lus`).
std::vector<std::u16string> DecritConfiguration(const TConfig2& config, TSourceTextes& textes,
                                                TChampsLus lus = kTousLesChamps);

// Whether typed chat holds nothing to send: no character but blanks (and line breaks).
bool DiscussionVide(std::u16string_view tapee);

// Typed chat as it goes on the wire (UTF-8, without its line end): CR and LF become spaces,
// and a first word of "#"s then "!" gets one more "#", so that the peer never takes it for
// a command. The receiver takes one off again (AnalyseLigne).
std::string LigneDiscussion(std::u16string_view tapee);
std::string EchappeDiscussion(std::string_view texte);
std::string DesechappeDiscussion(std::string_view texte);

// UTF-8 bytes as one memo line: what is not UTF-8 and every control or line-breaking
// character show as the replacement character U+FFFD.
std::u16string TexteAffichable(std::string_view utf8);

// True when connecting to the dotted address would reach this computer: 0.0.0.0/8,
// 127.0.0.0/8 or one of the local addresses.
bool EstAdresseLocale(std::string_view adresse, const std::vector<std::string>& locales);

}  // namespace tessaro
