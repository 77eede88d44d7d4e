#pragma once
// Reading a file the game is given (a saved game, the settings file): the whole of a regular
// file, up to a size limit. A named pipe, a directory or a device is refused before any read,
// so that choosing one never hangs the game; every refusal says why in the player's language.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/hote.h"

namespace tessaro {

// Interface texts of the readers' refusals.
inline constexpr int32_t texteFichierTropGrand = 87;
inline constexpr int32_t texteFichierPasOrdinaire = 88;

// Interface text n with its "%s" filled in order, in UTF-8, for an error message.
std::string MessageTexte(TSourceTextes& textes, int32_t n,
                         std::initializer_list<std::u16string_view> valeurs = {});

// Every byte of the file into `bytes`. False, with the reason in `error`, when the file
// cannot be opened or read, is not a regular file, or holds more than maxBytes bytes.
bool LitFichierBorne(const std::filesystem::path& file, size_t maxBytes, TSourceTextes& textes,
                     std::string& bytes, std::string& error);

}  // namespace tessaro
