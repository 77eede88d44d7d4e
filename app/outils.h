#pragma once
// Small routines shared by the rules, the saved games, the settings and the network frame:
// the opening books' loading, the word splitter of the text formats, two checks on text
// fields, the executable's folder, today's date and opening a web page.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/langues.h"

namespace tessaro {

// The opening books the engine reads all game long (moteur::LivreJoseki, moteur::LivreFuseki).
// Each loader frees the book it replaces, creates the new one and fills it from its resource:
// the corner book from "JOSEKI", the whole-board book from "FUSEKI" and the size ("FUSEKI19").
// A missing or malformed resource gives false with the reason in `error` and leaves an empty
// book, which marks no move: the game plays on without it. The books load before the language
// is known, so the reason is an interface text to word when it is shown: text 156 (missing) or
// 157 (damaged), with the book's name and, when damaged, the reader's own reason. `lookup`
// finds an RCDATA resource by name; by default the executable's.
inline constexpr int32_t texteLivreAbsent = 156;
inline constexpr int32_t texteLivreAbime = 157;
using BookLookup = std::function<std::optional<std::string>(const std::string& name)>;
bool LoadJosekiBook(int size, TTexteDiffere* error = nullptr, const BookLookup& lookup = {});
bool LoadFusekiBook(int size, TTexteDiffere* error = nullptr, const BookLookup& lookup = {});
// Free the book and clear its variable.
void FreeJosekiBook();
void FreeFusekiBook();

// The n-th word (from 1) of the first `length` characters of the line; words are separated
// by runs of spaces. Empty when the line is empty, n < 1, or there are fewer than n words.
std::string NthWord(std::string_view line, int n, int length);
std::u16string NthWord(std::u16string_view line, int n, int length);

// Not empty and only the digits 0 to 9.
bool EstNombreEntier(std::string_view text);
// Not empty and only digits, ',', '-' or '.'.
bool EstNombreDecimal(std::string_view text);

// The folder of the running executable, ending with the path separator.
std::filesystem::path ExecutableFolder();

// Today's local date, "yyyy-mm-dd".
std::string TodayText();

// Asks the desktop to open the address in the user's browser; false when it could not.
bool OpenUrl(const std::string& address);

// Does nothing (the network frame's collapse action).
void NeRienFaire();

// The font face of the main window, the about box and the network frame.
inline constexpr char kPoliceFenetres[] = "Tahoma";

}  // namespace tessaro
