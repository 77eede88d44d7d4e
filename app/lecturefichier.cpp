#include "app/lecturefichier.h"

#include "app/langues.h"
#include "widgets/unifiles.h"
#include "widgets/unisystem.h"

namespace tessaro {

std::string MessageTexte(TSourceTextes& textes, int32_t n,
                         std::initializer_list<std::u16string_view> valeurs) {
  return WideToUTF8(FormatTexte(textes.Text(n), valeurs));
}

bool LitFichierBorne(const std::filesystem::path& file, size_t maxBytes, TSourceTextes& textes,
                     std::string& bytes, std::string& error) {
  try {
    bytes = ReadFileBytes(file, maxBytes);
    return true;
  } catch (const EFNotRegularError&) {
    error = MessageTexte(textes, texteFichierPasOrdinaire);
  } catch (const EFTooLargeError&) {
    error = MessageTexte(textes, texteFichierTropGrand);
  } catch (const std::exception& e) {
    error = e.what();
  }
  return false;
}

}  // namespace tessaro
