#pragma once
// Small routines shared by the rules, the saved games, the settings and the network frame:
// the word splitter of the text formats, two checks on text fields, the executable's
// folder, today's date and opening a web page.

#include <filesystem>
#include <string>
#include <string_view>

namespace tessaro {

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

}  // namespace tessaro
