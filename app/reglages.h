#pragma once
// The settings file "Tessaro3D.ini": the settings of the last new-game dialog (section
// CONFIGURATION) and the interface language (section GENERAL), as key=value lines. The
// reader keeps every line it does not own, so writing back changes only our keys.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/config.h"

namespace tessaro {

inline constexpr const char* nomFichierIni = "Tessaro3D.ini";
inline constexpr int32_t nombreLanguesDefaut = 3;  // French, English, Japanese
inline constexpr int32_t langueDefaut = 1;         // English

// A profile file: [section] headers and key=value lines; sections and keys compare without
// regard to case; spaces round keys and values are ignored.
class TFichierIni {
 public:
  explicit TFichierIni(std::filesystem::path file);

  // Reads the file; a missing file gives an empty profile. False, with the reason, when
  // the file exists but cannot be read; the profile is then empty.
  bool Charge(std::string& error);
  void ChargeTexte(std::string_view text);
  std::string Texte() const;

  bool Existe(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, const std::string& def) const;
  // A decimal number with an optional sign; anything else gives the default.
  int32_t ReadInteger(std::string_view section, std::string_view key, int32_t def) const;
  // A number, true when not 0.
  bool ReadBool(std::string_view section, std::string_view key, bool def) const;

  // An existing key keeps its place; a new key goes at the end of its section, a new
  // section at the end of the file.
  void WriteString(std::string_view section, std::string_view key, const std::string& value);
  void WriteInteger(std::string_view section, std::string_view key, int32_t value);
  void WriteBool(std::string_view section, std::string_view key, bool value);

  // Writes the profile to its file (through a temporary file); raises EFCreateError.
  void UpdateFile() const;
  const std::filesystem::path& FileName() const { return file_; }

 private:
  struct Ligne {
    std::string texte;    // the line as read, for lines that are not key=value
    std::string section;  // the section the line belongs to
    std::string cle;      // empty for a header, comment or blank line
    std::string valeur;
  };
  int Trouve(std::string_view section, std::string_view key) const;

  std::filesystem::path file_;
  std::vector<Ligne> lignes_;
};

// Where the settings file lives: beside the executable, or under
// $XDG_CONFIG_HOME/Tessaro3D/ (~/.config/Tessaro3D/) when that folder is not writable.
std::filesystem::path SettingsFilePath();

// Creates (or replaces) the file with the fifteen defaults, in their order. False, with the
// reason, when it cannot be written.
bool CreateIniDefaults(TFichierIni& ini, std::string& error);

// Opens the settings file, creating it with the defaults when it does not exist yet.
std::unique_ptr<TFichierIni> OpenSettingsFile(const std::filesystem::path& file, std::string& error);

// Reads every key into the edited settings and the language index. A value out of range
// falls back to its default (language, size, level, komi, handicap, crosscut type); Game,
// Opponnent and Rule values outside their codes leave the field as it was.
void ReadIni(const TFichierIni& ini, TConfig2& edited, int32_t& language,
             int32_t languageCount = nombreLanguesDefaut);

// Writes the edited settings and the language, then the file. False, with the reason, when
// the file cannot be written (the caller shows "IniFile Error"); the settings in memory stay.
bool WriteIni(TFichierIni& ini, const TConfig2& edited, int32_t language, std::string& error);

}  // namespace tessaro
