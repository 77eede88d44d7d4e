/*
 * Turns file failures into messages in the player's language. MessageErreurFichier picks an
 * interface text by the kind of widget-layer error and, for open and write failures, adds a reason
 * mapped from the system error code. LitFichierBorne wraps the bounded read and turns any
 * exception into such a message. RefusAvecCopieGardee lengthens a refusal by naming a leftover
 * copy of the file that the caller's own check accepts.
 */
#include "app/lecturefichier.h"

#include <QString>

#include <cerrno>

#include "app/langues.h"
#include "widgets/unisystem.h"
#include "widgets/unisysutils.h"

namespace tessaro {

namespace {

// Why a file operation failed, in the interface's words for the reasons a player meets;
// the system's own text for the others.
std::u16string raison(TSourceTextes& textes, int code) {
  switch (code) {
    // ENOTDIR counts as absent: a path through something that is not a directory names no file.
    case ENOENT:
    case ENOTDIR: return textes.Text(texteRaisonAbsent);
    case EACCES:
    case EPERM: return textes.Text(texteRaisonPermission);
    case ENOSPC:
    case EDQUOT: return textes.Text(texteRaisonDisquePlein);
    case EROFS: return textes.Text(texteRaisonDisqueLectureSeule);
    default: return SysErrorMessageW(code);
  }
}

// The newest copies a refusal reads, at most: each costs a whole reading of the file.
constexpr size_t kCopiesLues = 3;

}  // namespace

std::string MessageTexte(TSourceTextes& textes, int32_t n,
                         std::initializer_list<std::u16string_view> valeurs) {
  return WideToUTF8(FormatTexte(textes.Text(n), valeurs));
}

std::u16string NomFichierAffiche(const std::filesystem::path& file) {
  return QString::fromUtf8(file.string()).toStdU16String();
}

std::string MessageErreurFichier(TSourceTextes& textes, const EFileError& e) {
  // These two texts carry no file name, so they are chosen before the name is built.
  if (dynamic_cast<const EFNotRegularError*>(&e))
    return MessageTexte(textes, texteFichierPasOrdinaire);
  if (dynamic_cast<const EFTooLargeError*>(&e)) return MessageTexte(textes, texteFichierTropGrand);
  const std::u16string nom = NomFichierAffiche(e.File());
  if (dynamic_cast<const EFReadOnlyError*>(&e))
    return MessageTexte(textes, texteFichierLectureSeule, {nom});
  // Any error of none of the kinds tested above is reported as a failure to open.
  const int32_t n =
      dynamic_cast<const EFCreateError*>(&e) ? texteEcritureImpossible : texteOuvertureImpossible;
  return MessageTexte(textes, n, {nom, raison(textes, e.Code())});
}

bool LitFichierBorne(const std::filesystem::path& file, size_t maxBytes, TSourceTextes& textes,
                     std::string& bytes, std::string& error) {
  try {
    bytes = ReadFileBytes(file, maxBytes);
    return true;
  } catch (const EFileError& e) {
    error = MessageErreurFichier(textes, e);
  } catch (const std::exception& e) {
    // Any other exception, an allocation failure among them, gives its own what() text rather than
    // an interface text.
    error = e.what();
  }
  return false;
}

std::string RefusAvecCopieGardee(TSourceTextes& textes, const std::filesystem::path& file,
                                 const std::string& refus, size_t maxBytes,
                                 const std::function<bool(std::string_view)>& accepte) {
  size_t essais = 0;
  for (const std::filesystem::path& copie : KeptCopies(file)) {
    // Every copy tried counts, unreadable ones too: with essais starting at 0, the fourth copy
    // meets 3 == 3 and stops the loop, so at most three reads happen.
    if (essais++ == kCopiesLues) break;
    std::string bytes;
    try {
      bytes = ReadFileBytes(copie, maxBytes);
    } catch (const std::exception&) {
      continue;  // gone since, or no longer a file to read
    }
    // The first accepted copy wins; older ones are not read.
    if (accepte(bytes))
      return MessageTexte(textes, texteCopieGardee, {UTF8ToWide(refus), NomFichierAffiche(copie)});
  }
  // Also reached when copies exist but none of the three tried was accepted.
  if (MayKeepCopyBesideAnotherName(file))
    return MessageTexte(textes, texteCopieAutreNom, {UTF8ToWide(refus)});
  return refus;
}

}  // namespace tessaro
