// The saved-game reader on arbitrary bytes: it must refuse or load, never crash, and a
// refused file must leave the game in progress untouched, with a message. A file it loads
// holds no NUL: one would have ended the text early and loaded the game short.

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/fichierpartie.h"
#include "widgets/unistrings.h"

using namespace tessaro;

namespace {

// Every text exists, so that every refusal has a message.
class HoteTextes : public THoteMuet {
 public:
  std::u16string Text(int32_t n) override {
    return u"text " + WideString(1, static_cast<char16_t>(u'0' + n % 10));
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  HoteTextes hote;
  TPartie partie(hote);
  TConfig2 depart;
  depart.Size = 9;
  if (!partie.StartGame(depart)) std::abort();
  const moteur::TPlateau avant = partie.PlateauJeu;
  TConfig2 settings = depart;
  std::string error;
  if (!LoadGameBytesInto(partie, bytes, settings, error)) {
    if (partie.PlateauJeu != avant || !(settings == depart) || error.empty()) std::abort();
  } else {
    TTextEncoding encoding = TTextEncoding::teAnsi;
    if (DecodeStreamText(bytes, encoding).find(u'\0') != WideString::npos) std::abort();
  }
  // The tree reader alone, on the same bytes.
  TArbre root;
  TConfig2 s2 = depart;
  LoadGameBytes(bytes, root, s2, hote, error);
  return 0;
}
