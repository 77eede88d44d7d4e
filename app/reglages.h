#pragma once
// The settings file "Tessaro3D.ini": the settings of the last new-game dialog (section
// CONFIGURATION) and the interface language (section GENERAL), as key=value lines. The
// reader keeps every line it does not own, so writing back changes only our keys: the file
// may have been edited by hand, in any editor.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config.h"
#include "app/hote.h"
#include "widgets/unistrings.h"

namespace tessaro {

inline constexpr const char* nomFichierIni = "Tessaro3D.ini";
inline constexpr int32_t nombreLanguesDefaut = 3;  // French, English, Japanese
inline constexpr int32_t langueDefaut = 1;         // English

// Interface texts of the settings file's refusals.
inline constexpr int32_t texteReglagesIgnores = 112;
inline constexpr int32_t texteFichierDeuxMarques = 113;
inline constexpr int32_t texteFichierCaractereNul = 114;
inline constexpr int32_t texteReglagesNonEnregistres = 115;
inline constexpr int32_t texteReglagesSansPlace = 169;
inline constexpr int32_t texteFichierEncodageFaux = 170;
inline constexpr int32_t texteFichierCaractereMarque = 173;

// A profile file: [section] headers and key=value lines; sections and keys compare without
// regard to case; spaces round keys and values are ignored. The file is read through the
// same encoding detection as every text file of the game (a UTF-8 or UTF-16 mark, else
// 8-bit text) and written back in that encoding, mark included; every line that is not one
// of the keys written stays byte for byte as it was, line end included. Lines end at CR LF,
// LF or CR; new lines end as the file's first line does. A header without its closing
// bracket is a damaged line: it is kept, and read as neither header nor key.
//
// The reader refuses a file larger than 1 MiB, one with a second byte-order mark or, after its
// mark, a U+FEFF or U+FFFE in a line, one whose text is not in the encoding its mark names,
// and one holding a NUL: read anyway, such a file would give every setting its default. The
// writer never writes what the reader would refuse.
class TFichierIni {
 public:
  explicit TFichierIni(std::filesystem::path file);

  // Reads the file; a missing file gives an empty profile. False, with the reason from the
  // interface texts, when the file exists but cannot be read, is not a regular file or is
  // refused (see above); the profile then stays as it was.
  bool Charge(TSourceTextes& textes, std::string& error);
  // The same over the bytes of a file already read.
  bool ChargeOctets(std::string_view bytes, TSourceTextes& textes, std::string& error);
  // Takes the bytes as the profile, whatever their size. Empty bytes give an empty profile
  // in the game's own encoding: UTF-8 without a mark, LF line ends.
  void ChargeTexte(std::string_view bytes);
  // The bytes of the profile as it would be written.
  std::string Texte() const;
  TTextEncoding Encodage() const { return encodage_; }

  bool Existe(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key,
                         const std::string& def) const;
  // A decimal number with an optional sign; anything else gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // A number, true when not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // An existing key keeps its place (and its line, unchanged, when the value is the same);
  // a new key goes at the end of its section, a new section at the end of the file. Values
  // are UTF-8.
  void WriteString(std::string_view section, std::string_view key, const std::string& value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // A key and the widest value (UTF-8) it may be written with.
  struct CleLarge {
    std::string_view section, key, valeur;
  };
  // The largest the profile's bytes can grow to when each of these keys is written with a
  // value no wider than its own: a key written again keeps its line or takes one no longer
  // than the widest; a missing key adds a line, and its section's header when missing.
  size_t TailleAuPlus(const std::vector<CleLarge>& cles) const;

  // Writes the profile to its file (see WriteFileAtomically). False, with the reason from
  // the interface texts, when the file cannot be written or the reader would refuse what
  // would be written (a profile grown past the size limit); the file then stays as it was.
  bool UpdateFile(TSourceTextes& textes, std::string& error) const;
  const std::filesystem::path& FileName() const { return file_; }

 private:
  struct Ligne {
    std::string brut;     // the line's bytes in the file's encoding, without its line end
    std::string fin;      // its line end as read (none on a last line without one)
    std::string section;  // the section the line belongs to
    std::string cle;      // empty for a header, comment, blank or damaged line
    std::string valeur;   // UTF-8 (8-bit files: the bytes as they are)
  };
  int Trouve(std::string_view section, std::string_view key) const;
  bool Utf16() const {
    return encodage_ == TTextEncoding::teUtf16LE || encodage_ == TTextEncoding::teUtf16BE;
  }
  // The code unit at byte `at`: a byte, or two in the file's UTF-16 order.
  char16_t Unite(std::string_view bytes, size_t at) const;
  std::string Encode(std::string_view text) const;
  std::string Decode(std::string_view brut) const;
  Ligne Nouvelle(std::string section, std::string texte, std::string cle = {},
                 std::string valeur = {}) const;
  void Insere(size_t index, Ligne ligne);

  std::filesystem::path file_;
  TTextEncoding encodage_ = TTextEncoding::teAnsi;
  std::string marque_;           // the byte-order mark as read
  std::string finLigne_ = "\n";  // how new lines end (UTF-8): as the file's first line does
  std::string reste_;            // an odd last byte of a UTF-16 file, written back as it was
  std::vector<Ligne> lignes_;
};

// The longest host names the file keeps room for, in characters of the widest encoding
// (six bytes as host names are written in UTF-8, four in UTF-16): a host name has 253 at the
// most. A longer one
// typed in the dialog is saved while the file keeps room for the other keys at their widest,
// and refused with its reason when it would not.
inline constexpr size_t longueurHoteReservee = 255;

// The largest the profile can grow to when the game writes its fifteen keys into it, each
// with the widest value it can take (host names up to longueurHoteReservee characters).
size_t TailleAvecLesCles(const TFichierIni& ini);

// Where the settings file lives: beside the executable, or under
// $XDG_CONFIG_HOME/Tessaro3D/ (~/.config/Tessaro3D/) when that folder is not writable.
std::filesystem::path SettingsFilePath();

// Creates (or replaces) the file with the fifteen defaults, in their order. False, with the
// reason, when it cannot be written.
bool CreateIniDefaults(TFichierIni& ini, TSourceTextes& textes, std::string& error);

// Opens the settings file, creating it with the defaults when it does not exist yet. Null,
// with the reason, when it cannot be read or created; a file that is refused is left as it
// was, and the message names it (and the copy of its new content that a save cut short left
// beside it, when this same check would open that copy). A file that has no room left for
// the game's keys (one that TailleAvecLesCles takes past the size limit) is refused too:
// every save of the settings would be refused, so the game runs on the defaults and never
// writes it.
std::unique_ptr<TFichierIni> OpenSettingsFile(const std::filesystem::path& file,
                                              TSourceTextes& textes, std::string& error);

// Reads every key into the edited settings and the language index. A value out of range
// falls back to its default (language, size, level, komi, handicap, crosscut type); Game,
// Opponnent and Rule values outside their codes leave the field as it was.
void ReadIni(const TFichierIni& ini, TConfig2& edited, int32_t& language,
             int32_t languageCount = nombreLanguesDefaut);

// Writes the edited settings and the language, then the file. False, with the reason, when
// the file cannot be written, or when the next start would refuse what would be written (one
// without room left for the keys at their widest, see OpenSettingsFile); the file then stays
// as it was (the caller shows "IniFile Error"), and the settings in memory stay.
bool WriteIni(TFichierIni& ini, const TConfig2& edited, int32_t language, TSourceTextes& textes,
              std::string& error);

}  // namespace tessaro
