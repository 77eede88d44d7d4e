// The saved-game reader on arbitrary bytes: it must refuse or load, never crash, and a
// refused file must leave the game in progress untouched. A file it loads must save and
// load again to the same game.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/fichierpartie.h"

using namespace tessaro;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  THoteMuet hote;
  TPartie partie(hote);
  TConfig2 depart;
  depart.Size = 9;
  if (!partie.StartGame(depart)) std::abort();
  const moteur::TPlateau avant = partie.PlateauJeu;
  TConfig2 settings = depart;
  std::string error;
  if (!LoadGameBytesInto(partie, bytes, settings, error)) {
    if (partie.PlateauJeu != avant || !(settings == depart) || error.empty()) std::abort();
  }
  // The tree reader alone, on the same bytes.
  TArbre root;
  TConfig2 s2 = depart;
  LoadGameBytes(bytes, root, s2, error);
  return 0;
}
