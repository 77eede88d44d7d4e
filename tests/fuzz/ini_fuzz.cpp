// The settings reader on arbitrary bytes: reading refuses only what is too large, holds a
// NUL, holds a second byte-order mark or is not in the encoding its mark names, and then
// keeps the profile it had; it gives back the
// very bytes it read while nothing is written, hands out values in range, and writing our
// keys into whatever was read gives a profile that reads back the same settings, that the
// reader takes unless it has grown past the size limit (the writer would not write it), and
// that a second write leaves byte for byte as it is (no second section, no drift). Whatever
// the writer accepts to write, the next start opens; a write it refuses leaves the file as
// it was.

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/reglages.h"
#include "widgets/unifiles.h"
#include "widgets/unistrings.h"

using namespace tessaro;

namespace {

constexpr size_t kLimite = size_t(1) << 20;

class Textes : public TSourceTextes {
 public:
  std::u16string Text(int32_t) override { return u"text"; }
};

bool enPlage(const TConfig2& c, int32_t language) {
  return language >= 0 && language < nombreLanguesDefaut && TailleValide(c.Game, c.Size) &&
         NiveauValide(c.Level) && KomiValide(c.Komi) && HandicapValide(c.Handicap) &&
         TypeCrosscutValide(c.CrosscutType);
}

// A file with a byte-order mark that the reader may refuse: a second mark anywhere, or text
// not in the mark's encoding (malformed UTF-8; UTF-16 with a lone surrogate or without a
// single character below U+0080). A file without a mark is 8-bit text and has neither.
bool marqueDouteuse(std::string_view bytes) {
  TTextEncoding encodage = TTextEncoding::teAnsi;
  const std::u16string texte = DecodeStreamText(bytes, encodage);
  if (encodage == TTextEncoding::teAnsi) return false;
  const size_t marque = encodage == TTextEncoding::teUtf8 ? 3 : 2;
  if (encodage == TTextEncoding::teUtf8 && bytes.size() > marque && texte.empty()) return true;
  bool ascii = false;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char16_t u = texte[i];
    if (u == 0xFEFF || u == 0xFFFE) return true;
    ascii = ascii || u < 0x80;
    if (u >= 0xDC00 && u <= 0xDFFF) return true;  // a low surrogate without its high one
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 == texte.size() || texte[i + 1] < 0xDC00 || texte[i + 1] > 0xDFFF) return true;
      ++i;
    }
  }
  return encodage != TTextEncoding::teUtf8 && bytes.size() >= marque + 2 && !ascii;
}

// The file the writer writes, in a folder of this process's own; on tmpfs when there is one,
// since the writer syncs every file it writes. Never destroyed: the folder goes at exit.
const std::filesystem::path& Fichier() {
  static const std::filesystem::path* const fichier = [] {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path dossier = ::access("/dev/shm", W_OK) == 0 ? fs::path("/dev/shm")
                                                       : fs::temp_directory_path();
    dossier /= "tessaro_ini_fuzz_" + std::to_string(::getpid());
    fs::create_directories(dossier, ec);
    std::atexit([] {
      std::error_code e;
      fs::remove_all(Fichier().parent_path(), e);
    });
    return new fs::path(dossier / nomFichierIni);
  }();
  return *fichier;
}

}  // namespace

// Writes the settings into the profile and its file, which holds `bytes`: whatever the writer
// accepts, the next start opens (that profile is given back); a write it refuses leaves the file
// as it was (null).
std::unique_ptr<TFichierIni> Ecrit(TFichierIni& ini, std::string_view bytes, const TConfig2& c,
                                   int32_t language, Textes& textes) {
  std::ofstream(Fichier(), std::ios::binary | std::ios::trunc) << bytes;
  std::string error;
  if (!WriteIni(ini, c, language, textes, error)) {
    if (error.empty() || ReadFileBytes(Fichier()) != bytes) std::abort();
    return nullptr;
  }
  auto relu = OpenSettingsFile(Fichier(), textes, error);
  if (!relu) std::abort();
  return relu;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  Textes textes;
  std::string error;
  TFichierIni ini(Fichier());
  ini.ChargeTexte("[GENERAL]\nLanguage=2\n");
  const std::string avant = ini.Texte();
  if (!ini.ChargeOctets(bytes, textes, error)) {
    if (error.empty() || ini.Texte() != avant) std::abort();
    if (size <= kLimite && bytes.find('\0') == std::string_view::npos && !marqueDouteuse(bytes))
      std::abort();
    return 0;
  }
  if (ini.Texte() != bytes) std::abort();
  TConfig2 edited;
  int32_t language = -1;
  ReadIni(ini, edited, language);
  if (!enPlage(edited, language)) std::abort();

  // A joining host as wide as the creating one, as a host name typed in the dialog would be.
  if (edited.HostJoin != edited.HostCreate) {
    TFichierIni large(Fichier());
    if (!large.ChargeOctets(bytes, textes, error)) std::abort();
    TConfig2 elargi = edited;
    elargi.HostJoin = edited.HostCreate;
    Ecrit(large, bytes, elargi, language, textes);
  }

  // The settings as read, into the file that holds the bytes read. What the reader refuses is
  // never written, but stays in the profile in memory.
  std::unique_ptr<TFichierIni> again = Ecrit(ini, bytes, edited, language, textes);
  const std::string once = ini.Texte();
  if (!again) {
    again = std::make_unique<TFichierIni>(Fichier());
    if (!again->ChargeOctets(once, textes, error)) {
      if (once.size() <= kLimite) std::abort();  // the writer added what the reader refuses
      again->ChargeTexte(once);
    }
  } else if (again->Texte() != once) {
    std::abort();
  }
  TConfig2 relu;
  int32_t langue = -1;
  ReadIni(*again, relu, langue);
  // Host names lose line breaks, NULs and outer blanks on the way; everything else comes back.
  relu.HostCreate = edited.HostCreate;
  relu.HostJoin = edited.HostJoin;
  if (!(relu == edited) || langue != language) std::abort();
  WriteIni(*again, edited, language, textes, error);
  if (again->Texte() != once) std::abort();
  return 0;
}
