// The settings reader on arbitrary text: reading never fails, the values it hands out are
// in range, and writing the profile back and reading it again gives the same text.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/reglages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace tessaro;
  TFichierIni ini("/nonexistent/Tessaro3D.ini");
  ini.ChargeTexte(std::string_view(reinterpret_cast<const char*>(data), size));
  TConfig2 edited;
  int32_t language = -1;
  ReadIni(ini, edited, language);
  if (language < 0 || language >= nombreLanguesDefaut) std::abort();
  if (!TailleValide(edited.Game, edited.Size) || !NiveauValide(edited.Level) || !KomiValide(edited.Komi) ||
      !HandicapValide(edited.Handicap) || !TypeCrosscutValide(edited.CrosscutType))
    std::abort();
  const std::string once = ini.Texte();
  TFichierIni again("/nonexistent/Tessaro3D.ini");
  again.ChargeTexte(once);
  if (again.Texte() != once) std::abort();
  // Writing our keys into whatever was read keeps the profile readable.
  ini.WriteString("CONFIGURATION", "Komi", edited.Komi);
  ini.WriteInteger("GENERAL", "Language", language);
  TFichierIni third("/nonexistent/Tessaro3D.ini");
  third.ChargeTexte(ini.Texte());
  if (third.ReadString("CONFIGURATION", "Komi", "") != edited.Komi) std::abort();
  return 0;
}
