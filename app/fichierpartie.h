#pragma once
// Saved games: a small UTF-16 text file (FF FE, CR LF lines) holding the game's settings and
// its moves in order, one per line. Set-up stones are not written: loading starts a fresh
// game with the same settings, which places them again, and replays the moves through the
// rules. The first line tells Go ("Tessaro3D Go File") from Atari Go
// ("Tessaro3D AtariGo File").
//
// Loading checks the whole file (header, numbers, ranges, every move legal in the replay)
// before it touches anything; a file that fails leaves the current game and the settings
// exactly as they were and gives a clear error. Saving goes through WriteFileAtomically, so a
// failed write never leaves a mix of two games: the file keeps the old game, or (a rewrite in
// place cut short) is refused, with the new game kept beside it, which the refusal names.

#include <filesystem>
#include <functional>
#include <string>

#include "app/arbre.h"
#include "app/config.h"
#include "app/regles.h"

namespace tessaro {

inline constexpr const char* enteteGo = "Tessaro3D Go File";
inline constexpr const char* enteteAtariGo = "Tessaro3D AtariGo File";

// Interface texts of a damaged saved game.
inline constexpr int32_t textePartieNul = 89;
inline constexpr int32_t textePartieLigneIllisible = 90;
// A record without its game information, which cannot be saved.
inline constexpr int32_t textePartieSansInformation = 124;
// The refusals of the readers: the file's text, its header, then a line's number and what it
// holds ("Line %s: ..."), the board size, the replay and the reasons a move is refused.
inline constexpr int32_t texteUtf16Tronque = 125;
inline constexpr int32_t texteUtf8Malforme = 126;
inline constexpr int32_t textePasUnePartie = 127;
inline constexpr int32_t textePasUnePartieGo = 128;
inline constexpr int32_t textePasUnePartieAtariGo = 129;
inline constexpr int32_t texteReglageDouble = 130;
inline constexpr int32_t texteReglageApresCoups = 131;
inline constexpr int32_t texteTailleNonNombre = 132;
inline constexpr int32_t texteTailleGo = 133;
inline constexpr int32_t texteTailleAtariGo = 134;
inline constexpr int32_t texteKomi = 135;
inline constexpr int32_t texteRegle = 136;
inline constexpr int32_t texteNiveau = 137;
inline constexpr int32_t texteCamp = 138;
inline constexpr int32_t texteHandicap = 139;
inline constexpr int32_t texteCrosscut = 140;
inline constexpr int32_t texteTypeCrosscut = 141;
inline constexpr int32_t texteCoupDeuxNombres = 142;
inline constexpr int32_t texteCoupHorsPlateau = 143;
inline constexpr int32_t texteSansTailleGo = 144;
inline constexpr int32_t texteSansTailleAtariGo = 145;
inline constexpr int32_t texteReglagesInjouables = 146;
inline constexpr int32_t texteCoupRejoueRefuse = 147;  // the move's number, its line, the reason
inline constexpr int32_t texteRaisonPartieFinie = 148;
inline constexpr int32_t texteRaisonPasSonTour = 149;
inline constexpr int32_t texteRaisonOccupe = 150;
inline constexpr int32_t texteRaisonSuicide = 151;
inline constexpr int32_t texteRaisonKo = 152;
inline constexpr int32_t texteRaisonHorsPlateau = 153;
inline constexpr int32_t texteRaisonListePleine = 154;
inline constexpr int32_t texteRaisonRefus = 155;

// Writers: walk the record from the root along first children; the game-information node
// writes the header (size, komi, handicap and rule from its TGameInfo; level and who is
// white from the settings; for Atari Go the crosscut lines from the settings), each move
// node a "B x y" or "W x y" line. False, with the reason in `error` (from `textes`), when
// writing fails; an existing file then stays as it was (see WriteFileAtomically for the one
// case where it is left refused, with the new game beside it).
bool SaveGoGame(const std::filesystem::path& file, const TArbre& root, const TConfig2& settings,
                TSourceTextes& textes, std::string& error);
bool SaveAtariGoGame(const std::filesystem::path& file, const TArbre& root,
                     const TConfig2& settings, TSourceTextes& textes, std::string& error);

// Readers. `settings` holds the edited settings on entry. On success the record `root` holds
// the root, the game-information node, a set-up node when the file asks for one and a move
// node per move line, and `settings` the game's settings. On failure both are left as they
// were and `error` (UTF-8) says why, from `textes` where the interface has a text for it;
// it also names the newest copy of the file's new content that a save cut short left beside
// it (KeptCopies) when the same reader takes that copy.
// A damaged file is refused whole, never loaded short: one that holds a NUL anywhere, or a
// line that is neither a setting, nor a move, nor blank (a damaged move such as "BB 3 3" or
// "B" and a no-break space, wherever it stands). Before the moves, a setting of the other
// game ("Komi" in Atari Go, "Crosscut" in Go) is passed over. Words may be separated by any
// run of spaces and tabs; blank lines are passed over.
bool LoadGameFile(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                  TSourceTextes& textes, std::string& error);
bool LoadGoGame(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                TSourceTextes& textes, std::string& error);
bool LoadAtariGoGame(const std::filesystem::path& file, TArbre& root, TConfig2& settings,
                     TSourceTextes& textes, std::string& error);
// The same readers over the bytes of a file already read.
bool LoadGameBytes(std::string_view bytes, TArbre& root, TConfig2& settings, TSourceTextes& textes,
                   std::string& error);

// Walks the first-child chain from `first` on a scratch board of the size, numbering each
// move node and filling its captured stones, then backs out and replays every variation.
void ReplayCaptures(TArbre* first, int32_t size);

// The game part of the Load action: reads and checks the file, replays it on a scratch
// game, and only then starts the game in `partie` with the file's settings (the computer
// does not start to play) and plays its moves. `settings` holds the edited settings on
// entry and the loaded game's settings on success. On failure nothing has changed; the
// messages come from the interface texts of the game's host, and name a copy of the new
// content left beside the file as the readers above do (one this same check takes).
// `avantRejeu`, when given, is called once the file has passed, before the replay touches
// `partie`, with the scratch game as the file left it: what the caller shows there comes
// before anything the replay announces through the host (the end of a finished game: its
// result, its count).
using TAvantRejeu = std::function<void(const TPartie& essai)>;
bool LoadGameInto(TPartie& partie, const std::filesystem::path& file, TConfig2& settings,
                  std::string& error, const TAvantRejeu& avantRejeu = {});
bool LoadGameBytesInto(TPartie& partie, std::string_view bytes, TConfig2& settings,
                       std::string& error, const TAvantRejeu& avantRejeu = {});

// The name a game chosen as `chosen` is saved under: its extension replaced by ".t3d".
std::filesystem::path SavedGameName(const std::filesystem::path& chosen);
// True when saving under `chosen` would replace another existing file than the one the user
// chose (its extension was changed onto an existing name): the caller must ask first.
bool SaveWouldReplaceOtherFile(const std::filesystem::path& chosen);

}  // namespace tessaro
