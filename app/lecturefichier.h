#pragma once
// Reading a file the game is given (a saved game, the settings file): the whole of a regular
// file, up to a size limit. A named pipe, a directory or a device is refused before any read,
// so that choosing one never hangs the game; every refusal says why in the player's language,
// as does every failure of the widget layer's file routines (MessageErreurFichier).

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "app/hote.h"
#include "widgets/unifiles.h"

namespace tessaro {

// Interface texts of the readers' refusals.
inline constexpr int32_t texteFichierTropGrand = 87;
inline constexpr int32_t texteFichierPasOrdinaire = 88;
// A file that cannot be opened, written or replaced, and the commonest reasons why.
inline constexpr int32_t texteOuvertureImpossible = 109;
inline constexpr int32_t texteEcritureImpossible = 110;
inline constexpr int32_t texteFichierLectureSeule = 111;
inline constexpr int32_t texteRaisonAbsent = 116;
inline constexpr int32_t texteRaisonPermission = 117;
inline constexpr int32_t texteRaisonDisquePlein = 118;
inline constexpr int32_t texteRaisonDisqueLectureSeule = 119;
// A refusal, then the copy of the file's new content that a save cut short left beside it.
inline constexpr int32_t texteCopieGardee = 171;
// A refusal, then where a copy may be when the file has other names (hard links).
inline constexpr int32_t texteCopieAutreNom = 172;

// Interface text n with its "%s" filled in order, in UTF-8, for an error message.
std::string MessageTexte(TSourceTextes& textes, int32_t n,
                         std::initializer_list<std::u16string_view> valeurs = {});

// A file's name as a message shows it; bytes that are no UTF-8 show as U+FFFD.
std::u16string NomFichierAffiche(const std::filesystem::path& file);

// The message of a file the widget layer could not read or write, in the player's language:
// the file, and why in the interface's words where it has them (else the system's text).
std::string MessageErreurFichier(TSourceTextes& textes, const EFileError& e);

// Every byte of the file into `bytes`. False, with the reason in `error`, when the file
// cannot be opened or read, is not a regular file, or holds more than maxBytes bytes.
bool LitFichierBorne(const std::filesystem::path& file, size_t maxBytes, TSourceTextes& textes,
                     std::string& bytes, std::string& error);

// The refusal of a file, naming the newest copy of its new content that a save cut short left
// beside it (KeptCopies) and that `accepte`, the reader's own check, takes from at most
// maxBytes bytes: the player can find the game or the settings there. Only the newest few
// copies are read, so that many leftovers cannot make a refusal slow. Without such a copy, a
// file with other names whose rewrite was cut short gets a word that its copy may sit beside
// another of them (MayKeepCopyBesideAnotherName); any other refusal stays as it is.
std::string RefusAvecCopieGardee(TSourceTextes& textes, const std::filesystem::path& file,
                                 const std::string& refus, size_t maxBytes,
                                 const std::function<bool(std::string_view)>& accepte);

}  // namespace tessaro
